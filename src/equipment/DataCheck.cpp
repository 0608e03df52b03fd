/*
 * Checks the JSON tables for equipment, materials and run items, and collects what is wrong as a
 * list of problems instead of stopping at the first. The Read functions load a file and hand its
 * text to the matching Parse function, which takes each row through a RowReader, keeps the rows
 * without a message and then looks for gaps in the table as a whole. The two cross-checks work on
 * the parsed rows afterwards: ability runes against the game's effects, and equipment skills
 * against the runes they name. Problems are appended to the caller's list, so one list can gather
 * the results of several checks.
 */
#include "equipment/DataCheck.h"

#include "equipment/JsonHelper.h"
#include "equipment/RunItemData.h"
#include "equipment/SpecialSkillCode.h"
#include "platform/core/Assets.h"
#include "platform/render/SpriteFactory.h"

#include <optional>

#include <climits>
#include <initializer_list>
#include <map>
#include <ostream>
#include <set>

namespace {
using Json = nlohmann::ordered_json;

// Stands in the entry field when a problem belongs to the table as a whole and not to one row.
constexpr const char* kWholeFile = "(파일 전체)";

const char* KindName(int armorType) {
    static const char* const kNames[] = {"머리", "몸통", "무기", "목걸이", "반지"};
    // Must accept an unknown kind, because the label of a faulty row is built with it too.
    return armorType >= 0 && armorType < 5 ? kNames[armorType] : "?";
}

// Reads the fields of one row and collects what is wrong with it; the row's label is made once its id and
// name are known, so every message of the row names the same entry.
class RowReader {
public:
    // Keeps a reference to the row, so the parsed JSON must outlive the reader. A row that is not
    // an object gets this one message; the field readers then fail silently, which avoids a list
    // of missing fields.
    RowReader(const Json& row, int index) : row_(row), index_(index) {
        if (!row_.is_object()) messages_.push_back("행이 객체가 아닙니다");
    }

    bool IsObject() const { return row_.is_object(); }

    // Each reader returns true when the field was there and of the right type.
    bool Int(const char* name, int& out, bool required) {
        const Json* v = Find(name, required);
        if (!v) return false;
        // The value is read wide and compared before it is narrowed: 3000000000 is an integer but
        // above INT_MAX, so it is reported instead of wrapping. A number written as 2.0 is not an
        // integer here. On failure `out` keeps its default.
        if (!v->is_number_integer() || v->get<long long>() < INT_MIN || v->get<long long>() > INT_MAX) {
            messages_.push_back(std::string("\"") + name + "\"은(는) 정수여야 합니다");
            return false;
        }
        out = v->get<int>();
        return true;
    }
    bool Text(const char* name, std::string& out, bool required) {
        const Json* v = Find(name, required);
        if (!v) return false;
        if (!v->is_string()) {
            messages_.push_back(std::string("\"") + name + "\"은(는) 문자열이어야 합니다");
            return false;
        }
        out = v->get<std::string>();
        // An empty required text still returns true, as the field was there and of the right type,
        // but the message is enough to drop the row.
        if (required && out.empty()) messages_.push_back(std::string("\"") + name + "\"이(가) 비어 있습니다");
        return true;
    }
    bool Bool(const char* name, bool& out, bool required) {
        const Json* v = Find(name, required);
        if (!v) return false;
        if (!v->is_boolean()) {
            messages_.push_back(std::string("\"") + name + "\"은(는) true 또는 false여야 합니다");
            return false;
        }
        out = v->get<bool>();
        return true;
    }
    // A misspelt field would otherwise be skipped silently and its value left at the default.
    void RejectUnknown(std::initializer_list<const char*> known) {
        if (!row_.is_object()) return;
        for (const auto& [key, value] : row_.items()) {
            bool found = false;
            // Compares by content, as the key is a std::string.
            for (const char* k : known) found = found || key == k;
            if (!found) messages_.push_back("알 수 없는 필드 \"" + key + "\"");
        }
    }
    void Problem(std::string message) { messages_.push_back(std::move(message)); }
    bool Ok() const { return messages_.empty(); }

    // Emits the collected messages under "items[i] (detail)".
    void Flush(const std::string& file, const std::string& detail, std::vector<DataProblem>& problems) {
        // The index is the position in the file's list, counted from 0, so it matches the file
        // even after earlier rows were dropped.
        const std::string entry = "items[" + std::to_string(index_) + "]" + (detail.empty() ? "" : " (" + detail + ")");
        for (auto& m : messages_) problems.push_back({file, entry, std::move(m)});
        messages_.clear();
    }

private:
    // Returns a pointer into the row, or null when the field is absent; only a required field
    // leaves a message then. A field holding JSON null is found, and fails the type test of its
    // reader instead.
    const Json* Find(const char* name, bool required) {
        if (!row_.is_object()) return nullptr;
        const auto it = row_.find(name);
        if (it == row_.end()) {
            if (required) messages_.push_back(std::string("필드 \"") + name + "\"이(가) 없습니다");
            return nullptr;
        }
        return &*it;
    }

    const Json& row_;
    int index_;
    std::vector<std::string> messages_;
};

// An unreadable list gives one problem for the whole file and an empty optional, on which the
// parsers return early. That spares the reader a flood of missing entries caused by a single
// syntax error.
std::optional<Json> ReadItems(const std::string& file, std::string_view text, std::vector<DataProblem>& problems) {
    std::string error;
    auto items = JsonHelper::FromJson(text, error);
    if (!items) problems.push_back({file, kWholeFile, error});
    return items;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Shared by the three Read functions. The return type is deduced from both returns, so the empty
// result for an unreadable file must have exactly the type `parse` returns; decltype names it
// without calling the parser.
template <class Parse>
auto ReadFile(const char* file, Parse parse, std::vector<DataProblem>& problems) {
    const auto text = DataCheck::ReadForCheck(file, problems);
    if (!text) return decltype(parse(std::string_view{}, problems)){};
    return parse(*text, problems);
}
}  // namespace

std::string DataProblem::ToString() const { return file + ", " + entry + ": " + message; }

// Reports a failed read as a problem for the whole file and returns an empty optional; the caller
// need not add a message of its own.
std::optional<std::string> DataCheck::ReadForCheck(const char* file, std::vector<DataProblem>& problems) {
    std::string error;
    auto text = Assets::ReadText(file, &error);
    if (!text) problems.push_back({file, kWholeFile, "파일이 없거나 읽을 수 없습니다 (" + error + ")"});
    return text;
}

// Returns only the rows without a problem, so a non-empty result does not mean the table is right:
// the caller has to look at `problems`.
std::vector<EquipTemp> DataCheck::ParseEquipment(std::string_view text, std::vector<DataProblem>& problems) {
    const std::string file = DataManager::equipmentFile;
    std::vector<EquipTemp> rows;
    const auto items = ReadItems(file, text, problems);
    if (!items) return rows;

    std::map<std::pair<int, int>, int> firstIndex;  // (kind, id) -> row index
    int index = 0;
    for (const auto& row : *items) {
        RowReader r(row, index);
        EquipTemp t;
        // The flags keep the later range checks off values that were never read, so a missing
        // field is reported once and not also as an invalid default.
        const bool hasKind = r.Int("armorType", t.armorType, true);
        const bool hasId = r.Int("id", t.id, true);
        r.Text("item_Name", t.item_Name, true);
        r.Text("item_Eng_Name", t.item_Eng_Name, true);
        const bool hasTier = r.Int("itemRank", t.itemRank, true);
        r.Int("special", t.special, false);
        // This list must name each field read above: a new field left out here would be reported
        // as unknown in every row that has it.
        r.RejectUnknown({"armorType", "id", "item_Name", "item_Eng_Name", "itemRank", "special"});
        if (r.IsObject()) {
            const bool kindOk = hasKind && t.armorType >= 0 && t.armorType <= 4;
            if (hasKind && !kindOk)
                r.Problem("알 수 없는 장비 종류 " + std::to_string(t.armorType) + " (0 머리, 1 몸통, 2 무기, 3 목걸이, 4 반지)");
            if (hasTier && (t.itemRank < 0 || t.itemRank > 4))
                r.Problem("알 수 없는 티어 " + std::to_string(t.itemRank) + " (0에서 4까지)");
            if (hasId && t.id < 0) r.Problem("id는 0 이상이어야 합니다");
            // 0 means no special skill. By the form given in the message, 12003 is kind 1, count 2
            // and item id 3.
            if (t.special != 0 && !SpecialSkillCode::IsWellFormed(t.special))
                r.Problem("특수 스킬 코드 " + std::to_string(t.special) +
                          "의 형식이 틀렸습니다 (종류×10000 + 개수×1000 + 아이템 id, 종류는 1 또는 2)");
            // Only a valid kind and id are entered, as a default value would look like a
            // duplicate. emplace keeps the first index, so a third row with the same id also
            // points back to the first. A row faulty in another field still takes its id.
            if (hasId && t.id >= 0 && kindOk) {
                const auto [it, fresh] = firstIndex.emplace(std::make_pair(t.armorType, t.id), index);
                if (!fresh)
                    r.Problem("같은 종류에 id " + std::to_string(t.id) + "이(가) 두 번 있습니다 (처음은 items[" +
                              std::to_string(it->second) + "])");
            }
        }
        // Read before Flush, which empties the messages and would make each row look right.
        const bool ok = r.Ok();
        r.Flush(file, "종류 " + std::to_string(t.armorType) + " " + KindName(t.armorType) + ", id " + std::to_string(t.id) +
                          (t.item_Name.empty() ? "" : " " + Quoted(t.item_Name)),
                problems);
        // Moved only after the label above has used the row's name.
        if (ok) rows.push_back(std::move(t));
        ++index;
    }

    // Every kind needs a template of every tier: boxes and rewards draw a kind and a tier first and would
    // hand out nothing otherwise. Tier 0 of head, body and weapon is also the newbie kit.
    bool have[5][5] = {};
    // The indexes stay in bounds because kept rows have passed the checks for kind 0 to 4 and tier
    // 0 to 4. Widening either range means enlarging this array and the loops below.
    for (const auto& t : rows) have[t.armorType][t.itemRank] = true;
    // With no row kept this reports all 25 pairs. A row dropped for some other fault can also show
    // up here as a missing template, and goes once that fault is mended.
    for (int kind = 0; kind < 5; ++kind)
        for (int tier = 0; tier < 5; ++tier)
            if (!have[kind][tier])
                problems.push_back({file, kWholeFile,
                                    std::string(KindName(kind)) + " 장비(종류 " + std::to_string(kind) + ")에 티어 " +
                                        std::to_string(tier) + " 템플릿이 없습니다"});
    return rows;
}

// Works like ParseEquipment, but with one id space for the whole table.
std::vector<MaterTemp> DataCheck::ParseMaterial(std::string_view text, std::vector<DataProblem>& problems) {
    const std::string file = DataManager::materialFile;
    std::vector<MaterTemp> rows;
    const auto items = ReadItems(file, text, problems);
    if (!items) return rows;

    std::map<int, int> firstIndex;
    int index = 0;
    for (const auto& row : *items) {
        RowReader r(row, index);
        MaterTemp t;
        const bool hasId = r.Int("id", t.id, true);
        r.Text("item_Name", t.item_Name, true);
        r.Text("item_Eng_Name", t.item_Eng_Name, true);
        r.Int("itemRank", t.itemRank, true);
        r.Text("info", t.info, true);
        r.RejectUnknown({"id", "item_Name", "item_Eng_Name", "itemRank", "info"});
        if (r.IsObject()) {
            if (hasId && t.id < 0) r.Problem("id는 0 이상이어야 합니다");
            // Materials have one rank more than equipment tiers, 0 to 5.
            if (t.itemRank < 0 || t.itemRank > 5) r.Problem("알 수 없는 등급 " + std::to_string(t.itemRank) + " (0에서 5까지)");
            if (hasId && t.id >= 0) {
                // Remembers where an id first stood, so the message for a later row can point to
                // it.
                const auto [it, fresh] = firstIndex.emplace(t.id, index);
                if (!fresh)
                    r.Problem("id " + std::to_string(t.id) + "이(가) 두 번 있습니다 (처음은 items[" +
                              std::to_string(it->second) + "])");
            }
        }
        const bool ok = r.Ok();
        r.Flush(file, "id " + std::to_string(t.id) + (t.item_Name.empty() ? "" : " " + Quoted(t.item_Name)), problems);
        if (ok) rows.push_back(std::move(t));
        ++index;
    }

    // Matched by id alone; the names only make the message readable and are not compared with the
    // table. An id added here becomes compulsory in the data file.
    static const std::pair<int, const char*> kRequired[] = {
        {1, "머리·몸통 강화 주문서"}, {2, "무기 강화 주문서"},  {3, "목걸이·반지 강화 주문서"},
        {200, "변환석"},              {10000, "골드"},          {20000, "다이아"},
        {30000, "실버 열쇠"},         {40000, "골드 열쇠"},     {50000, "티켓"}};
    // Searches the kept rows, so a required material whose row has a fault is reported twice: for
    // the fault and as missing.
    for (const auto& [id, what] : kRequired) {
        bool found = false;
        for (const auto& t : rows) found = found || t.id == id;
        if (!found)
            problems.push_back({file, kWholeFile, std::string("꼭 필요한 재료 id ") + std::to_string(id) + " (" + what + ")이(가) 없습니다"});
    }
    return rows;
}

std::vector<RunItemRow> DataCheck::ParseRunItems(std::string_view text, std::vector<DataProblem>& problems) {
    const std::string file = RunItemData::fileName;
    std::vector<RunItemRow> rows;
    const auto items = ReadItems(file, text, problems);
    if (!items) return rows;

    // Stat and ability runes are numbered separately: stat rune 3 and ability rune 3 may both
    // exist, two stat runes 3 may not.
    std::map<std::pair<bool, int>, int> firstIndex;
    int index = 0;
    for (const auto& row : *items) {
        RowReader r(row, index);
        RunItemRow t;
        const bool hasKind = r.Bool("isStatus", t.isStatus, true);
        const bool hasId = r.Int("id", t.id, true);
        r.Text("item_Name", t.item_Name, true);
        r.Text("item_Eng_Name", t.item_Eng_Name, true);
        r.Int("itemRank", t.itemRank, true);
        r.Text("info", t.info, true);
        r.Text("info2", t.info2, true);
        r.Int("maxNum", t.maxNum, false);
        const bool hasIcon = r.Int("icon", t.icon, false);
        r.RejectUnknown({"isStatus", "id", "item_Name", "item_Eng_Name", "itemRank", "info", "info2", "maxNum", "icon"});
        if (r.IsObject()) {
            // The allowed ids depend on the kind, so both fields must have been read. Stat runes
            // use 0 to 11, ability runes start at 1 with no upper limit here.
            if (hasKind && hasId && t.isStatus && (t.id < 0 || t.id > 11))
                r.Problem("알 수 없는 스탯 룬 id " + std::to_string(t.id) + " (0에서 11까지)");
            if (hasKind && hasId && !t.isStatus && t.id < 1)
                r.Problem("능력 룬 id는 1 이상이어야 합니다 (" + std::to_string(t.id) + ")");
            // Checked only when the row gives an icon, since the field is optional.
            if (hasIcon && t.icon < 1) r.Problem("아이콘 번호는 1 이상이어야 합니다 (" + std::to_string(t.icon) + ")");
            // A rune without a drawn icon would show the missing picture in the level-up cards.
            const std::string icon = RunItemData::SpritePath(t.isStatus, t.IconId());
            // Skipped when SpriteFactory has no resolver, so the rest of the table can be checked
            // without drawing. The path is built from kind and id, which is why both are needed.
            if (hasKind && hasId && SpriteFactory::HasResolver() && !SpriteFactory::Knows(icon))
                r.Problem("아이콘 \"" + icon + "\"이(가) 게임에 그려져 있지 않습니다");
            if (t.itemRank < 0 || t.itemRank > 3) r.Problem("런 아이템 등급은 0에서 3까지입니다 (" + std::to_string(t.itemRank) + ")");
            if (hasKind && hasId) {
                const auto [it, fresh] = firstIndex.emplace(std::make_pair(t.isStatus, t.id), index);
                if (!fresh)
                    r.Problem(std::string(t.isStatus ? "스탯 룬" : "능력 룬") + " id " + std::to_string(t.id) +
                              "이(가) 두 번 있습니다 (처음은 items[" + std::to_string(it->second) + "])");
            }
        }
        // Taken before Flush clears the messages, as in the other parsers.
        const bool ok = r.Ok();
        r.Flush(file,
                std::string(t.isStatus ? "스탯 룬" : "능력 룬") + " id " + std::to_string(t.id) +
                    (t.item_Name.empty() ? "" : " " + Quoted(t.item_Name)),
                problems);
        if (ok) rows.push_back(std::move(t));
        ++index;
    }

    // The gaps are looked for by kind and by rank. `rank` counts both kinds of rune, `abilityRank`
    // ability runes alone: if the only rank 2 rune is a stat rune, the first is satisfied and the
    // second still reports rank 2.
    std::set<int> stat, ability;
    bool rank[4] = {};
    bool abilityRank[4] = {};
    for (const auto& t : rows) {
        (t.isStatus ? stat : ability).insert(t.id);
        // In bounds because rows with a rank outside 0 to 3 were dropped above.
        rank[t.itemRank] = true;
        if (!t.isStatus) abilityRank[t.itemRank] = true;
    }
    // Each of the 12 stat runes must be present, whereas ability runes only need to exist and
    // cover their ranks.
    for (int id = 0; id <= 11; ++id)
        if (!stat.count(id)) problems.push_back({file, kWholeFile, "스탯 룬 id " + std::to_string(id) + "이(가) 없습니다"});
    if (ability.empty()) problems.push_back({file, kWholeFile, "능력 룬이 하나도 없습니다"});
    for (int r = 0; r <= 3; ++r)
        if (!rank[r])
            problems.push_back({file, kWholeFile, "등급 " + std::to_string(r) + "의 런 아이템이 하나도 없습니다 (레벨업 뽑기에 필요)"});
    // Special skills roll ability runes of ranks 1 to 3 and have nothing to pick without them.
    for (int r = 1; r <= 3; ++r)
        if (!abilityRank[r])
            problems.push_back({file, kWholeFile, "등급 " + std::to_string(r) + "의 능력 룬이 없습니다 (특수 스킬 뽑기에 필요)"});
    return rows;
}

// The rows come back even when problems were added; an unreadable file gives an empty list.
std::vector<EquipTemp> DataCheck::ReadEquipment(std::vector<DataProblem>& problems) {
    return ReadFile(DataManager::equipmentFile, ParseEquipment, problems);
}
std::vector<MaterTemp> DataCheck::ReadMaterial(std::vector<DataProblem>& problems) {
    return ReadFile(DataManager::materialFile, ParseMaterial, problems);
}
std::vector<RunItemRow> DataCheck::ReadRunItems(std::vector<DataProblem>& problems) {
    return ReadFile(RunItemData::fileName, ParseRunItems, problems);
}

// The caller supplies the test for an effect, so this check does not depend on the code that runs
// the runes. `hasEffect` must hold a function: calling an empty one throws. Stat runes are not
// asked about.
void DataCheck::CheckAbilityEffects(const std::vector<RunItemRow>& runItems, const std::function<bool(int)>& hasEffect,
                                    std::vector<DataProblem>& problems) {
    for (const auto& t : runItems)
        if (!t.isStatus && !hasEffect(t.id))
            problems.push_back({RunItemData::fileName,
                                "능력 룬 id " + std::to_string(t.id) + (t.item_Name.empty() ? "" : " " + Quoted(t.item_Name)),
                                "능력 룬 id " + std::to_string(t.id) + "의 효과가 게임에 없습니다"});
}

// Needs both tables parsed first. A rune whose row was dropped counts as absent, so one faulty
// rune row can also bring up messages for the equipment that points to it.
void DataCheck::CheckSpecialSkills(const std::vector<EquipTemp>& equipment, const std::vector<RunItemRow>& runItems,
                                   std::vector<DataProblem>& problems) {
    // Keyed by kind as well as id, because the same number can belong to a stat rune and an
    // ability rune.
    std::set<std::pair<bool, int>> present;
    for (const auto& r : runItems) present.insert({r.isStatus, r.id});
    for (size_t i = 0; i < equipment.size(); ++i) {
        const EquipTemp& t = equipment[i];
        // No special skill, so there is no rune to look up.
        if (t.special == 0) continue;
        const bool isStat = SpecialSkillCode::IsStat(t.special);
        const int runeId = SpecialSkillCode::ItemId(t.special);
        if (present.count({isStat, runeId})) continue;
        // Labelled by kind, id and name instead of items[i]: dropped rows have shifted the
        // positions in this list, so `i` may not match the file.
        problems.push_back({DataManager::equipmentFile,
                            "종류 " + std::to_string(t.armorType) + " " + KindName(t.armorType) + ", id " +
                                std::to_string(t.id) + " " + Quoted(t.item_Name),
                            "특수 스킬 " + std::to_string(t.special) + "이(가) 없는 " + (isStat ? "스탯 룬" : "능력 룬") +
                                " id " + std::to_string(runeId) + "을(를) 가리킵니다 (" + RunItemData::fileName + ")"});
    }
}
