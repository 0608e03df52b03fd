// What the save layout writes, it reads back: randomised records of every kind (the player record,
// equipment, materials, plain items, lists with empty entries) with extreme and non-finite numbers and long
// or odd strings, through JSON and through the save store. Numbers a record cannot hold as written (not
// finite, negative currencies) are clamped by the writer, and what it wrote then reads back equal.

#include "equipment/SaveLayout.h"

#include "equipment/DataPathManager.h"
#include "equipment/Equipment.h"
#include "equipment/PlayerData.h"
#include "equipment/SaveKeys.h"
#include "equipment/Material_Item.h"
#include "platform/store/SaveStore.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

using Json = nlohmann::ordered_json;

// A deterministic source of awkward values.
class Awkward {
public:
    explicit Awkward(uint32_t seed) : rng_(seed) {}

    int Int() {
        static const int kEdges[] = {0, 1, -1, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1, 10000, 20000, 50000};
        if (Chance(0.4)) return kEdges[Below(std::size(kEdges))];
        return static_cast<int>(rng_());
    }
    float Float() {
        static const float kEdges[] = {0.0f,      -0.0f,          1.0f,
                                       FLT_MAX,   -FLT_MAX,       FLT_MIN,
                                       -FLT_MIN,  FLT_TRUE_MIN,   std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(), std::nanf(""), 16777217.0f,
                                       1e-30f,    3.4028e38f,     0.1f};
        if (Chance(0.5)) return kEdges[Below(std::size(kEdges))];
        // Any bit pattern, NaNs and infinities included.
        uint32_t bits = rng_();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    bool Bool() { return Chance(0.5); }
    std::string Text() {
        static const char* const kPieces[] = {"",  "강철 장검", "\"", "\\", "\n", "\t", "\x01", "{\"$kind\":1}",
                                              "😀", "<color=#ff0000>", "null", "%s%n", "\xE2\x80\xAE", "한"};
        std::string out;
        const size_t parts = Chance(0.1) ? 2000 : Below(6);
        for (size_t i = 0; i < parts; ++i) out += kPieces[Below(std::size(kPieces))];
        if (Chance(0.2)) out.push_back('\0');  // an embedded NUL
        return out;
    }
    std::vector<int> IntList() {
        std::vector<int> v(Below(8));
        for (int& x : v) x = Int();
        return v;
    }
    size_t Below(size_t n) { return static_cast<size_t>(rng_() % n); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

private:
    std::mt19937 rng_;
};

void FillBase(Item& item, Awkward& a) {
    item.isStatus = a.Bool();
    item.id = a.Int();
    item.item_Name = a.Text();
    item.item_Eng_Name = a.Text();
    item.itemRank = a.Int();
    item.sprite = a.Text();
    item.info = a.Text();
    item.info2 = a.Text();
    item.maxNum = a.Int();
    item.num = a.Int();
}

std::shared_ptr<Equipment> RandomEquipment(Awkward& a) {
    auto e = std::make_shared<Equipment>();
    FillBase(*e, a);
    e->armorType = a.Int();
    for (size_t i = a.Below(12); i > 0; --i) e->stats[a.Int()] = a.Float();
    e->specialSkill_1 = a.Int();
    e->specialSkill_2 = a.Int();
    e->specialSkills = a.IntList();
    e->isLockPotential = a.Bool();
    e->potentialType = a.Int();
    e->potentials = a.IntList();
    e->upgradeNumber = a.Int();
    e->maxUpgradeNumber = a.Int();
    e->equipmentTier = a.Int();
    e->scrollNum = a.Int();
    e->usedMoney = a.Float();
    return e;
}

std::shared_ptr<Item> RandomItem(Awkward& a) {
    switch (a.Below(4)) {
        case 0: return RandomEquipment(a);
        case 1: {
            auto m = std::make_shared<Material_Item>();
            FillBase(*m, a);
            return m;
        }
        case 2: {
            auto i = std::make_shared<Item>();
            FillBase(*i, a);
            return i;
        }
        default: return nullptr;
    }
}

PlayerData RandomPlayer(Awkward& a) {
    PlayerData d;
    d.userName = a.Text();
    d.level = a.Int();
    for (float* f : {&d.money, &d.diamond, &d.weaponDamage, &d.attackSpeed, &d.moveSpeed, &d.defend, &d.health,
                     &d.critical, &d.criDamage, &d.ignoreDefend, &d.plusDamage, &d.damagePer, &d.evasion,
                     &d.skillDamage, &d.bossDamage, &d.bossIgnoreDefend, &d.skillcool, &d.minAttackPower,
                     &d.maxAttackPower})
        *f = a.Float();
    return d;
}

// The text a value is stored as, strict: what the store's reader will parse.
std::string Stored(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::strict); }

// Every number the writer produced is a finite JSON number (never a string standing for one).
void ExpectOnlyFiniteNumbers(const Json& j, const std::string& where) {
    if (j.is_number_float()) {
        EXPECT_TRUE(std::isfinite(j.get<double>())) << where;
    } else if (j.is_object()) {
        for (const auto& [k, v] : j.items()) {
            if (k == "money" || k == "diamond" || k == "usedMoney" || k == "stats") {
                EXPECT_FALSE(v.is_string()) << where << "." << k;
            }
            ExpectOnlyFiniteNumbers(v, where + "." + k);
        }
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) ExpectOnlyFiniteNumbers(j[i], where + "[" + std::to_string(i) + "]");
    }
}

bool SameFloat(float x, float y) {
    return std::isfinite(x) ? x == y && std::signbit(x) == std::signbit(y) : false;
}

TEST(SaveRoundTrip, RandomisedRecordsOfEveryKindReadBackAsWritten) {
    Awkward a(1311);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The player record.
        const PlayerData player = RandomPlayer(a);
        const Json pj = SaveLayout::ToJson(player);
        ExpectOnlyFiniteNumbers(pj, "playerData");
        PlayerData back;
        std::string error;
        ASSERT_TRUE(SaveLayout::FromJson(Json::parse(Stored(pj)), back, error)) << error << "\n" << Stored(pj);
        EXPECT_EQ(Stored(SaveLayout::ToJson(back)), Stored(pj));
        // Currencies are never written negative.
        EXPECT_GE(back.money, 0.0f);
        EXPECT_GE(back.diamond, 0.0f);
        // A finite statistic comes back bit for bit.
        if (std::isfinite(player.health)) {
            EXPECT_TRUE(SameFloat(back.health, player.health));
        }
        EXPECT_EQ(back.userName, player.userName);
        EXPECT_EQ(back.level, player.level);

        // A list of every element kind with empty entries.
        std::vector<std::shared_ptr<Item>> list(a.Below(7));
        for (auto& e : list) e = RandomItem(a);
        const Json lj = SaveLayout::ListToJson(list);
        ExpectOnlyFiniteNumbers(lj, "list");
        std::vector<std::shared_ptr<Item>> listBack;
        ASSERT_TRUE(SaveLayout::ListFromJson(Json::parse(Stored(lj)), SaveLayout::ListKind::AnyItem, listBack, error))
            << error;
        ASSERT_EQ(listBack.size(), list.size());
        EXPECT_EQ(Stored(SaveLayout::ListToJson(listBack)), Stored(lj));
        for (size_t i = 0; i < list.size(); ++i) {
            ASSERT_EQ(!list[i], !listBack[i]);
            if (!list[i]) continue;
            EXPECT_EQ(typeid(*list[i]), typeid(*listBack[i]));
            EXPECT_EQ(listBack[i]->item_Name, list[i]->item_Name);
            EXPECT_EQ(listBack[i]->num, list[i]->num);
            if (auto* e = dynamic_cast<Equipment*>(list[i].get())) {
                auto* eb = dynamic_cast<Equipment*>(listBack[i].get());
                ASSERT_EQ(eb->stats.size(), e->stats.size());
                for (const auto& [id, v] : e->stats) {
                    if (std::isfinite(v)) {
                        EXPECT_TRUE(SameFloat(eb->stats.at(id), v)) << id;
                    }
                }
                EXPECT_EQ(eb->specialSkills, e->specialSkills);
                EXPECT_EQ(eb->potentials, e->potentials);
            }
        }
    }
}

// The fault drills' find: a piece with an infinite statistic was written as the text "Infinity", which the
// reader refused, and the whole equipped set was moved aside on the next start.
class SaveRoundTripStore : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SaveStore::Get().Open(folder_.path())); }
    void TearDown() override { SaveStore::Get().Close(); }
    TempDir folder_;
};

TEST_F(SaveRoundTripStore, AnEquippedPieceWithANonFiniteStatisticSurvivesTheNextStart) {
    std::vector<std::shared_ptr<Equipment>> slots(6);
    slots[2] = std::make_shared<Equipment>();
    slots[2]->armorType = 2;
    slots[2]->item_Name = "강철 장검";
    slots[2]->stats[0] = std::numeric_limits<float>::infinity();
    slots[2]->stats[1] = std::nanf("");
    slots[2]->stats[3] = -std::numeric_limits<float>::infinity();
    slots[2]->usedMoney = std::numeric_limits<float>::infinity();
    ASSERT_TRUE(SaveLayout::SaveEquipedSet(slots));

    SaveStore::Get().Close();
    ASSERT_TRUE(SaveStore::Get().Open(folder_.path()));
    const auto back = SaveLayout::LoadEquipedSet();
    EXPECT_EQ(SaveStore::Get().QuarantineCount(), 0);
    ASSERT_TRUE(back[2]);
    EXPECT_EQ(back[2]->item_Name, "강철 장검");
    EXPECT_EQ(back[2]->stats.at(0), FLT_MAX);
    EXPECT_EQ(back[2]->stats.at(1), 0.0f);
    EXPECT_EQ(back[2]->stats.at(3), -FLT_MAX);
    EXPECT_EQ(back[2]->usedMoney, FLT_MAX);
}

TEST_F(SaveRoundTripStore, RandomisedListsAndRecordsSurviveTheStore) {
    Awkward a(77);
    for (int round = 0; round < 40; ++round) {
        std::vector<std::shared_ptr<Item>> list(a.Below(6));
        for (auto& e : list) e = RandomItem(a);
        ASSERT_TRUE(SaveLayout::SaveItemList("roundTrip", "Data/test.es3", list));
        const auto back = SaveLayout::LoadItemList("roundTrip", "Data/test.es3", SaveLayout::ListKind::AnyItem);
        EXPECT_EQ(Stored(SaveLayout::ListToJson(back)), Stored(SaveLayout::ListToJson(list)));

        const PlayerData player = RandomPlayer(a);
        ASSERT_TRUE(SaveLayout::SavePlayerData(player));
        EXPECT_EQ(Stored(SaveLayout::ToJson(SaveLayout::LoadPlayerData())), Stored(SaveLayout::ToJson(player)));
    }
    EXPECT_EQ(SaveStore::Get().QuarantineCount(), 0);
}

// Text that is not UTF-8 cannot be written as JSON. Refusing the save would lose the whole list over one
// name; the bad bytes are written as U+FFFD instead and everything else is kept.
TEST_F(SaveRoundTripStore, ANameThatIsNotUtf8DoesNotCostTheList) {
    auto broken = std::make_shared<Material_Item>();
    broken->item_Name = "주문서\xff\xfe";
    broken->num = 7;
    auto fine = std::make_shared<Material_Item>();
    fine->item_Name = "변환석";
    fine->num = 3;
    ASSERT_TRUE(SaveLayout::SaveItemList("materialSlots", DataPathManager::material_Inven_FilePath,
                                         std::vector<std::shared_ptr<Material_Item>>{broken, fine}));
    const auto back = SaveLayout::LoadItemList("materialSlots", DataPathManager::material_Inven_FilePath,
                                               SaveLayout::ListKind::MaterialOnly);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->item_Name, "주문서\uFFFD\uFFFD");
    EXPECT_EQ(back[0]->num, 7);
    EXPECT_EQ(back[1]->item_Name, "변환석");
}

// Older builds wrote non-finite numbers as strings; such a save still reads (clamped), never moved aside.
TEST(SaveRoundTrip, OldSavesWithNonFiniteStringsStillRead) {
    std::string error;
    auto e = SaveLayout::ItemFromJson(
        Json::parse(R"({"$kind":"Equipment","stats":{"0":"Infinity","3":"NaN"},"usedMoney":"-Infinity"})"), error);
    ASSERT_TRUE(e) << error;
    auto* piece = dynamic_cast<Equipment*>(e.get());
    EXPECT_EQ(piece->stats.at(0), FLT_MAX);
    EXPECT_EQ(piece->stats.at(3), 0.0f);
    EXPECT_EQ(piece->usedMoney, -FLT_MAX);

    PlayerData d;
    ASSERT_TRUE(SaveLayout::FromJson(Json::parse(R"({"money":"Infinity","diamond":-5,"health":1e300})"), d, error))
        << error;
    EXPECT_EQ(d.money, FLT_MAX);
    EXPECT_EQ(d.diamond, 0.0f);
    EXPECT_EQ(d.health, FLT_MAX);
}

}  // namespace
