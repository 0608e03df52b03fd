/*
 * Opens silver and gold equipment boxes for diamonds or keys, hands out keys, sells gold and fills
 * in the chance tables. A box goes through one chain: a check that the catalogue can supply a
 * piece, the payment, a random number turned into a tier and fusion count, the finished piece, the
 * inventory, then the result panel. Key counts and the gold box guarantee count live in the save,
 * and the screen is refreshed from there. SaveStore batches tie a price to what it buys. The gold
 * offers have to be worked out by SetMoneyText before BuyGold accepts a purchase.
 */
#include "economy/CashManager.h"

#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "equipment/SaveKeys.h"
#include "equipment/EquipmentInventory.h"
#include "inventory/InventoryManager.h"
#include "inventory/UpgradeCost.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "shell/EconomySeams.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteFactory.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/AlertManager.h"
#include "sound/AudioController.h"
#include "shell/GameController.h"

#include <algorithm>
#include <cmath>

namespace {
// Without a GameController the payment counts as refused, so callers that test the result give
// nothing away for free.
bool Pay(float diamonds) { return GameController::instance && GameController::instance->UseDiamond(diamonds); }

void PlaySfx(int id) {
    if (AudioController* audio = AudioController::instance.Get()) audio->PlayOnceSFXAudioById(id);
}

void RefreshInventoryScreen() {
    if (InventoryManager::view.refreshInventory) InventoryManager::view.refreshInventory();
}

std::string Percent(float value) { return Numbers::FloatToString(value); }

// A box opened by key with no key: where keys come from, rather than nothing.
void NoKey(const char* message) {
    if (AlertManager::instance) AlertManager::instance->OnToggleAlert(message);
}

// One "{name}\t\t\t{p}%\n" line per template of `tier`, sharing `share` percent.
std::string TierLines(int tier, float share) {
    const auto templates = DataManager::FetchEquipmentByRankAll(tier);
    std::string out;
    if (templates.empty()) return out;
    // The share is split evenly, so 80 percent over 4 templates prints 20 on each line. The early
    // return above keeps an empty tier from dividing by zero.
    const std::string p = Percent(share / static_cast<float>(templates.size()));
    for (const auto& t : templates) out += t->item_Name + "\t\t\t" + p + "%\n";
    return out;
}
}  // namespace

// [SECTION] Pure parts ----------------------------------------------------------------------------------------

CashManager::Draw CashManager::SilverDraw(float r) { return r <= 0.8f ? Draw{0, 0} : Draw{1, 1}; }

// The bands are cumulative: up to 0.5 gives tier 1, up to 0.94 tier 2, up to 0.975 tier 3, and
// above that tier 4. Tiers 3 and 4 both carry three fusions, which GetGoldBoxItem relies on to
// recognise a top draw.
CashManager::Draw CashManager::GoldDraw(float r) {
    if (r <= 0.5f) return {1, 1};
    if (r <= 0.94f) return {2, 2};
    return {r <= 0.975f ? 3 : 4, 3};
}

std::string CashManager::EpicCountdownText(int boxesLeft) {
    return "<color=" + DataManager::rank_Color_Code[3] + ">신비</color> 장비 <color=#ffc000><size=42>" +
           std::to_string(boxesLeft) + "</size></color>번에 획득";
}

// Rounds a third of the upgrade cost up to a whole hundred and scales it into six packs. A cost of
// 1000 gives ceil(3.33) * 100 = 400, so the packs are 400, 2400, 5200, 16000, 34000 and 72000. A
// cost of 0 makes all six 0.
std::array<float, 6> CashManager::GoldOffers(float upgradeGold) {
    const float a = std::ceil(upgradeGold / 300.0f) * 100.0f;
    return {a * 1, a * 6, a * 13, a * 40, a * 85, a * 180};
}

// Asked before a price or key is taken, so an empty tier cannot cost the player anything. It
// covers tiers 0 to 4, the combined range of both boxes, so one empty tier closes both.
bool CashManager::CanDraw() {
    for (int tier = 0; tier <= 4; ++tier)
        if (DataManager::FetchEquipmentByRankAll(tier).empty()) return false;
    return true;
}

// [SECTION] Boxes ---------------------------------------------------------------------------------------------

std::shared_ptr<Equipment> CashManager::MakePiece(Draw d) {
    std::shared_ptr<Equipment> piece = DataManager::FetchEquipmentByRank(d.tier);
    if (!piece) return nullptr;
    // The fusion count is the number of FusionUp calls, so {2, 2} is a tier 2 piece raised twice.
    for (int i = 0; i < d.fusions; ++i) piece->FusionUp(false);
    return piece;
}

// Needs a non-null piece. With no inventory the piece is only logged, not kept, and the caller
// carries on as usual.
void CashManager::Store(const std::shared_ptr<Equipment>& piece) {
    if (EquipmentInventory* inv = EquipmentInventory::instance)
        inv->AddItem(piece);
    else
        LogWarn("box opened with no equipment inventory: {} not stored", piece->item_Name);
    RefreshInventoryScreen();
}

void CashManager::ShowOne(const std::shared_ptr<Equipment>& piece) {
    lastPiece = piece;
    // Toggled only when the panel is not already open, so a further box just replaces the
    // contents.
    if (!oneItemPanel.toggle) oneItemPanel.OnToggle();
    const std::string path = piece->sprite.empty() ? DataManager::GetImage(piece.get()) : piece->sprite;
    for (const Ref<Image>& img : {oneItemImage, oneItemImage2})
        if (img) img->sprite = SpriteFactory::Get(path);
    SetText(oneItemName, oneItemNameString, piece->GetNameString());
    SetText(oneItemRank, oneItemRankString, piece->GetRankString());
}

// Draws and stores a piece without charging or opening the panel; OpenSilverBox adds the panel.
std::shared_ptr<Equipment> CashManager::GiveSilverPiece() {
    std::shared_ptr<Equipment> piece = MakePiece(SilverDraw(Random::value()));
    if (!piece) {
        LogWarn("silver box: the catalogue has no piece to give");
        return nullptr;
    }
    Store(piece);
    return piece;
}

std::shared_ptr<Equipment> CashManager::OpenSilverBox() {
    std::shared_ptr<Equipment> piece = GiveSilverPiece();
    if (piece) ShowOne(piece);
    return piece;
}

bool CashManager::OpenSilverBoxForDia() {
    SaveStore::Batch batch;  // the price and the piece are one change of the save
    // The order matters: CanDraw runs first, and the short circuit means Pay is not reached when a
    // tier is empty.
    if (!CanDraw() || !Pay(kSilverBoxPrice)) return false;
    return OpenSilverBox() != nullptr;
}

bool CashManager::OpenSilverBoxForKey() {
    const int keys = SaveKeys::LoadSilverKey();
    if (keys <= 0) {
        NoKey("실버 열쇠가 없어요\n생존 보상(4분, 5분)으로 받을 수 있어요");
        return false;
    }
    if (!CanDraw()) return false;
    SaveStore::Batch batch;  // the key and the piece are one change of the save
    // The key is taken before the draw but inside the batch. The key display is refreshed only
    // after the box is opened.
    SaveKeys::SaveSilverKey(keys - 1);
    const bool opened = OpenSilverBox() != nullptr;
    RefreshSilverKey();
    return opened;
}

std::shared_ptr<Equipment> CashManager::GetGoldBoxItem() {
    // The count holds gold boxes opened since the last top draw; a negative saved value is read as
    // 0.
    const int c = std::max(0, SaveKeys::LoadCompleteEpicCount());
    SaveKeys::SaveCompleteEpicCount(c + 1);
    SetText(completeEpicText, completeEpicString, EpicCountdownText(kGuarantee - 1 - c));
    float r = Random::value();
    // On the guaranteed box the roll is replaced by one that lands in a top band: 0.95 gives tier
    // 3 and 1.0 gives tier 4. The chances are 0.9 / 1.4, about 64 percent, against about 36
    // percent.
    if (c + 1 >= kGuarantee) r = Random::Range(0.0f, 1.4f) < 0.9f ? 0.95f : 1.0f;
    const Draw d = GoldDraw(r);
    std::shared_ptr<Equipment> piece = MakePiece(d);
    // A lucky top draw restarts the countdown just as a guaranteed one does, and overwrites the
    // text set above.
    if (d.fusions == 3) {
        SaveKeys::SaveCompleteEpicCount(0);
        SetText(completeEpicText, completeEpicString, EpicCountdownText(kGuarantee));
    }
    if (!piece) {
        LogWarn("gold box: the catalogue has no tier-{} piece to give", d.tier);
        return nullptr;
    }
    Store(piece);
    return piece;
}

std::shared_ptr<Equipment> CashManager::OpenGoladBox() {
    items.clear();
    std::shared_ptr<Equipment> piece = GetGoldBoxItem();
    if (!piece) return nullptr;
    ShowOne(piece);
    if (piece->itemRank > static_cast<int>(ItemRank::Epic)) PlaySfx(9);
    return piece;
}

bool CashManager::OpenGoldBoxForDia() {
    SaveStore::Batch batch;
    if (!CanDraw() || !Pay(kGoldBoxPrice)) return false;
    return OpenGoladBox() != nullptr;
}

bool CashManager::OpenGoldBoxForDia11() {
    SaveStore::Batch batch;  // the price, the eleven pieces and the guarantee count
    if (!CanDraw() || !Pay(kGoldBox11Price)) return false;
    items.clear();
    // Each of the eleven draws advances the guarantee count by itself, so the guaranteed piece can
    // fall anywhere in the run and the count can restart midway.
    for (int i = 0; i < 11; ++i)
        if (auto piece = GetGoldBoxItem()) items.push_back(piece);
    if (InventoryManager* inventory = InventoryManager::instance) inventory->ShowItem(items);
    RefreshInventoryScreen();
    return true;
}

bool CashManager::OpenGoldBoxForKey() {
    const int keys = SaveKeys::LoadGoldKey();
    if (keys <= 0) {
        NoKey("골드 열쇠가 없어요\n생존 보상(9분, 10분)으로 받을 수 있어요");
        return false;
    }
    if (!CanDraw()) return false;
    SaveStore::Batch batch;
    SaveKeys::SaveGoldKey(keys - 1);
    const bool opened = OpenGoladBox() != nullptr;
    RefreshGoldKey();
    return opened;
}

// [SECTION] Keys ----------------------------------------------------------------------------------------------

void CashManager::AddGoldKey(int num) {
    // The total is clamped at both ends: the addition saturates instead of overflowing, and a
    // negative num cannot push the count below 0. The save is written even when no CashManager
    // exists to refresh.
    SaveKeys::SaveGoldKey(std::max(0, Item::SaturatingAdd(SaveKeys::LoadGoldKey(), num)));
    if (CashManager* cash = instance.Get()) cash->RefreshGoldKey();
}

void CashManager::AddSilverKey(int num) {
    SaveKeys::SaveSilverKey(std::max(0, Item::SaturatingAdd(SaveKeys::LoadSilverKey(), num)));
    if (CashManager* cash = instance.Get()) cash->RefreshSilverKey();
}

void CashManager::GetKey() {
    AddGoldKey(1);
    AddSilverKey(1);
}

void CashManager::RefreshGoldKey() {
    const int n = std::max(0, SaveKeys::LoadGoldKey());
    goldKeysShown = n > 0;
    if (goldKeys) goldKeys->SetActive(goldKeysShown);
    // Reads as keys held over keys needed, so three keys show as 3/1.
    SetText(goldkeyText, goldKeyString, std::to_string(n) + "/1");
}

void CashManager::RefreshSilverKey() {
    const int n = std::max(0, SaveKeys::LoadSilverKey());
    silverKeysShown = n > 0;
    if (silverKeys) silverKeys->SetActive(silverKeysShown);
    SetText(silverKeyText, silverKeyString, std::to_string(n) + "/1");
}

// [SECTION] Gold offers ---------------------------------------------------------------------------------------

void CashManager::SetMoneyText() {
    // Sums the next upgrade price of the pieces in the inventory's equipments list, so the packs
    // grow with the player's gear. With no inventory the sum stays 0.
    float s = 0;
    if (EquipmentInventory* inv = EquipmentInventory::instance)
        for (const auto& piece : inv->equipments)
            if (piece) s += static_cast<float>(UpgradeCost::GetNeedMoney(piece->upgradeNumber));
    moneyValues = GoldOffers(s);
    for (size_t i = 0; i < moneyValues.size(); ++i)
        SetText(moneyTexts[i], moneyStrings[i], Numbers::FormatCustom(moneyValues[i], "0") + " 골드");
    moneyReady = true;
    // Nothing to upgrade (nothing worn, or every worn piece at its last step) offers 0 gold: not for sale.
    for (size_t i = 0; i < buyGoldButtons.size(); ++i)
        if (Button* b = buyGoldButtons[i].Get()) b->interactable = moneyValues[i] > 0.0f;
}

void CashManager::BuyGold(int id) {
    if (id < 0 || id >= static_cast<int>(moneyValues.size())) return;
    // Before the offers are worked out every amount reads 0: nothing is offered for diamonds then.
    if (!moneyReady) return;
    const float dia = diaValues[static_cast<size_t>(id)];
    const float gold = moneyValues[static_cast<size_t>(id)];
    if (gold <= 0.0f) return;  // diamonds for no gold
    const std::string question = Numbers::FormatCustom(dia, "0") + "다이아로 " + Numbers::FormatCustom(gold, "0") +
                                 " 골드를 구매하시겠습니까?";
    // The amounts are captured by value, so the player pays and receives exactly what the question
    // stated, even if the offers are recalculated while the dialog is open.
    auto buy = [dia, gold] {
        SaveStore::Batch batch;  // the diamonds and the gold
        // Gold is granted only after the diamonds are taken.
        if (Pay(dia) && GameController::instance) GameController::instance->GetMoney(gold);
    };
    if (AlertManager::instance)
        AlertManager::instance->OnToggleAddButtonListener(question, buy);
    else
        LogInfo("question without a dialog (not asked): {}", question);
}

// [SECTION] Chance tables -------------------------------------------------------------------------------------

void CashManager::ShowSilverPer() {
    std::string per = "\t\t\t\t\t\t\t\t\t일반\t80%\t\t\t<color=#28b62b>고급\t20%</color>\n";
    per += TierLines(0, 80.0f);
    per += "<color=#28b62b>";
    per += TierLines(1, 20.0f);
    per += "</color>";
    SetText(itemPer, itemPerString, per);
    // The silver table fits in one text, so the second is cleared of what ShowGoldPer may have
    // left there.
    SetText(itemPer2, itemPer2String, "");
}

void CashManager::ShowGoldPer() {
    const auto& code = DataManager::rank_Color_Code;
    std::string per = "\t\t\t\t\t\t<color=" + code[1] + ">고급\t50%\t\t\t</color><color=" + code[2] +
                      ">희귀\t44%\t\t\t</color><color=" + code[3] + ">신비\t6%</color>\n";
    per += "<color=" + code[1] + ">" + TierLines(1, 50.0f) + "</color>";
    per += "<color=" + code[2] + ">" + TierLines(2, 44.0f) + "</color>";
    std::string per2 = "\n";
    per2 += "<color=" + code[3] + ">" + TierLines(3, 4.0f) + "</color>";
    per2 += "<color=" + code[4] + ">" + TierLines(4, 2.0f) + "</color>";
    SetText(itemPer, itemPerString, per);
    SetText(itemPer2, itemPer2String, per2);
}

// [SECTION] Hidden bonus --------------------------------------------------------------------------------------

void CashManager::TouchEsterEgg() {
    esterEggCount += 1;
    // The first nine touches do nothing. The counter is not reset, so the saved mark is what stops
    // the tenth and later touches from paying again.
    if (esterEggCount < 10 || SaveKeys::LoadEsterEggReward()) return;
    // Marked first, so no path pays it twice; the mark and the payment are one commit, so a kill between
    // them cannot mark it paid with nothing paid.
    SaveStore::Batch batch;
    SaveKeys::SaveEsterEggReward(true);
    if (GameController* game = GameController::instance) {
        game->GetMoney(10000);
        game->GetDiamond(300);
    }
    SaveKeys::SaveFreeRevive(std::max(0, SaveKeys::LoadFreeRevive()) + 3);
    AddGoldKey(1);
    esterEggObject.OnToggle2();
    PlaySfx(19);
}

// [SECTION] Lifecycle -----------------------------------------------------------------------------------------

void CashManager::Awake() {
    instance = this;
    // The callback looks up the instance when it is called instead of capturing this, so it does
    // nothing once the manager is gone.
    EconomySeams::keyCountChanged = [](bool gold) {
        if (CashManager* cash = instance.Get()) gold ? cash->RefreshGoldKey() : cash->RefreshSilverKey();
    };
    RefreshGoldKey();
    RefreshSilverKey();
}

void CashManager::Start() {
    ShowGoldPer();
    // The buttons stay disabled until the delayed SetMoneyText below has worked out the offers and
    // decides which can be bought.
    for (const Ref<Button>& b : buyGoldButtons)
        if (b && !moneyReady) b->interactable = false;
    Invoke([this] { SetMoneyText(); }, 2.0f);
    SetText(completeEpicText, completeEpicString,
            EpicCountdownText(kGuarantee - std::max(0, SaveKeys::LoadCompleteEpicCount())));
    if (SaveKeys::LoadNoAds() && adsObject) adsObject->SetActive(false);
}

void CashManager::OnDestroy() {
    // Clears the pointer only if it still refers to this object, so a newer manager that has taken
    // over stays registered.
    if (instance == this) instance.Reset();
}

// The mirror string is updated even when the text widget is missing, so the current wording can be
// read without a screen. The value is moved, so the widget must copy from the mirror.
void CashManager::SetText(const Ref<Text>& text, std::string& mirror, std::string value) {
    mirror = std::move(value);
    if (text) text->text = mirror;
}
