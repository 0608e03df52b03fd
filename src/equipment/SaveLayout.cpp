/*
 * Turns the player record and the item lists into ordered JSON and back, and moves them through
 * SaveStore. Saving builds the JSON and passes it to SaveJson. Loading runs through LoadStored,
 * which fetches the value and calls a parse callback; that ends in FromJson or ListFromJson, and
 * both read properties through PropReader. A failure travels back up as an error text, is logged,
 * and the stored value is set aside while the caller keeps its default. Writers and readers share
 * property names and nothing checks that they match, so a change to one must be made in its
 * counterpart.
 */
#include "equipment/SaveLayout.h"

#include "equipment/DataPathManager.h"
#include "equipment/Equipment.h"
#include "equipment/PlayerData.h"
#include "equipment/SaveKeys.h"
#include "equipment/Material_Item.h"
#include "platform/core/Log.h"
#include "platform/store/SaveStore.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>

namespace {
using Json = SaveLayout::Json;

constexpr const char* kKind = "$kind";
// LoadEquipedSet refuses a stored set of any other length, so a new value here makes saves of the
// old length count as corrupt. Its error message spells the number 6 out separately.
constexpr int kEquipedSlots = 6;

// Every float is written as a finite JSON number, so the reader takes back whatever was written: a value
// that is not a number becomes 0 and an infinite one the largest float of its sign.
float Finite(float v) {
    // The JSON library writes NaN and infinity as null, and FloatOf accepts no null, so one such
    // stat would make the whole record unreadable on the next load.
    if (std::isnan(v)) return 0.0f;
    if (std::isinf(v)) return v > 0 ? FLT_MAX : -FLT_MAX;
    return v;
}
Json FloatJson(float v) { return static_cast<double>(Finite(v)); }
// Gold and diamonds are never negative.
Json AmountJson(float v) { return static_cast<double>(std::max(0.0f, Finite(v))); }

// A stored number as a float: saturating at the float range (a cast of a larger double is undefined), and
// the strings older builds wrote for non-finite values taken as the writer now clamps them.
std::optional<float> FloatOf(const Json& v) {
    if (v.is_number()) {
        const double d = v.get<double>();
        // NaN compares false with both bounds and would pass through the clamp below, so it is
        // handled first. A stored 1e300 clamps to FLT_MAX.
        if (std::isnan(d)) return 0.0f;
        return static_cast<float>(std::clamp(d, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s == "NaN") return 0.0f;
        if (s == "Infinity") return FLT_MAX;
        if (s == "-Infinity") return -FLT_MAX;
    }
    return std::nullopt;
}

// Reads the properties of one record; a property that is absent keeps the value already in `out`, one of
// the wrong type makes the whole record unreadable.
class PropReader {
public:
    PropReader(const Json& j, std::string& error) : j_(j), error_(error) {}

    bool Ok() const { return ok_; }

    void Float(const char* name, float& out) {
        const Json* v = Find(name);
        if (!v) return;
        if (const auto f = FloatOf(*v))
            out = *f;
        else
            Fail(name, "a number");
    }
    // Gold and diamonds: a negative stored amount reads as none.
    void Amount(const char* name, float& out) {
        Float(name, out);
        if (out < 0) out = 0;
    }
    void Int(const char* name, int& out) {
        const Json* v = Find(name);
        if (!v) return;
        if (!IsInt(*v)) return Fail(name, "an int");
        out = v->get<int>();
    }
    void Bool(const char* name, bool& out) {
        const Json* v = Find(name);
        if (!v) return;
        if (!v->is_boolean()) return Fail(name, "a bool");
        out = v->get<bool>();
    }
    void Text(const char* name, std::string& out) {
        const Json* v = Find(name);
        if (!v) return;
        if (!v->is_string()) return Fail(name, "a text");
        out = v->get<std::string>();
    }
    void IntList(const char* name, std::vector<int>& out) {
        const Json* v = Find(name);
        if (!v) return;
        if (!v->is_array()) return Fail(name, "a list of int");
        // Filled aside so that a bad element late in the list leaves `out` as it was. An empty
        // stored list replaces the default with an empty one.
        std::vector<int> list;
        for (const auto& e : *v) {
            if (!IsInt(e)) return Fail(name, "a list of int");
            list.push_back(e.get<int>());
        }
        out = std::move(list);
    }
    void StatMap(const char* name, std::map<int, float>& out) {
        const Json* v = Find(name);
        if (!v) return;
        if (!v->is_object()) return Fail(name, "a map from int to float");
        std::map<int, float> map;
        for (const auto& [key, value] : v->items()) {
            int statId = 0;
            // The key must be a decimal int from start to end: "12" gives 12, while "12a" stops
            // early, an empty key has no digits and a key beyond int is out of range, all refused
            // by the test below.
            const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), statId);
            const auto f = FloatOf(value);
            if (ec != std::errc{} || end != key.data() + key.size() || !f) return Fail(name, "a map from int to float");
            map[statId] = *f;
        }
        out = std::move(map);
    }

private:
    // Checks the range in a wider type before callers narrow: 3000000000 is an integer to the JSON
    // library but exceeds INT_MAX, so it is refused instead of being cut down to an int. A stored
    // 2.0 is a float and is refused as well.
    static bool IsInt(const Json& v) {
        if (!v.is_number_integer()) return false;
        const long long x = v.get<long long>();
        return x >= INT_MIN && x <= INT_MAX;
    }
    const Json* Find(const char* name) {
        // After a failure each property looks absent, so the remaining reads do nothing and the
        // first error text survives. Callers can therefore test Ok once at the end.
        if (!ok_) return nullptr;
        const auto it = j_.find(name);
        // A property stored as null is present, not absent, so it fails the type test instead of
        // keeping the default.
        return it == j_.end() ? nullptr : &*it;
    }
    void Fail(const char* name, const char* expected) {
        ok_ = false;
        error_ = std::string("property \"") + name + "\" is not " + expected;
    }

    const Json& j_;
    std::string& error_;
    bool ok_ = true;
};

// The two flags pick the properties some kinds lack: both for Equipment, item_Eng_Name alone for
// Material_Item, neither for a plain Item. ReadItemBase must get the same flags for a kind, or a
// written property is silently skipped on reading.
void WriteItemBase(Json& j, const Item& item, bool withEngName, bool withInfo2) {
    j["isStatus"] = item.isStatus;
    j["id"] = item.id;
    j["item_Name"] = item.item_Name;
    if (withEngName) j["item_Eng_Name"] = item.item_Eng_Name;
    j["itemRank"] = item.itemRank;
    j["sprite"] = item.sprite;
    j["info"] = item.info;
    if (withInfo2) j["info2"] = item.info2;
    j["maxNum"] = item.maxNum;
    j["num"] = item.num;
}

void ReadItemBase(PropReader& r, Item& item, bool withEngName, bool withInfo2) {
    r.Bool("isStatus", item.isStatus);
    r.Int("id", item.id);
    r.Text("item_Name", item.item_Name);
    if (withEngName) r.Text("item_Eng_Name", item.item_Eng_Name);
    r.Int("itemRank", item.itemRank);
    r.Text("sprite", item.sprite);
    r.Text("info", item.info);
    if (withInfo2) r.Text("info2", item.info2);
    r.Int("maxNum", item.maxNum);
    r.Int("num", item.num);
}

std::string FileLabel(std::string_view file) { return file.empty() ? std::string("(기본 파일)") : std::string(file); }

// Loads a JSON value and hands it to `parse`. Absent: false and nothing logged. Unreadable: logged, moved
// aside, false.
template <class Parse>
bool LoadStored(std::string_view key, std::string_view file, Parse&& parse) {
    // The callers here ignore the result and return a default they prepared beforehand, so `parse`
    // must change the caller's object only when it succeeds.
    SaveStore& store = SaveStore::Get();
    if (!store.KeyExists(key, file)) return false;
    std::string error;
    const auto kind = store.KindOf(key, file);
    if (kind && *kind == SaveStore::Kind::Json) {
        if (const auto j = store.LoadJson(key, file)) {
            if (parse(*j, error)) return true;
        } else {
            error = "the stored text is not JSON";
        }
    } else {
        error = "the stored value is not a JSON record";
    }
    LogError("저장 데이터 손상: {} 의 \"{}\" ({}). 기본값으로 시작하고 원래 값은 따로 보관했습니다.", FileLabel(file),
             std::string(key), error);
    // Done before the caller goes on with defaults, because the next save under this key would
    // otherwise replace the value that could not be read.
    store.MoveAside(key, file, error);
    return false;
}
}  // namespace

Json SaveLayout::ToJson(const PlayerData& d) {
    // Insertion order becomes the order in the file. Reading goes by name, so reordering lines
    // does not affect old saves, but renaming a property makes its old value fall back to the
    // default.
    Json j = Json::object();
    j["userName"] = d.userName;
    j["level"] = d.level;
    j["money"] = AmountJson(d.money);
    j["diamond"] = AmountJson(d.diamond);
    j["weaponDamage"] = FloatJson(d.weaponDamage);
    j["attackSpeed"] = FloatJson(d.attackSpeed);
    j["moveSpeed"] = FloatJson(d.moveSpeed);
    j["defend"] = FloatJson(d.defend);
    j["health"] = FloatJson(d.health);
    j["critical"] = FloatJson(d.critical);
    j["criDamage"] = FloatJson(d.criDamage);
    j["ignoreDefend"] = FloatJson(d.ignoreDefend);
    j["plusDamage"] = FloatJson(d.plusDamage);
    j["damagePer"] = FloatJson(d.damagePer);
    j["evasion"] = FloatJson(d.evasion);
    j["skillDamage"] = FloatJson(d.skillDamage);
    j["bossDamage"] = FloatJson(d.bossDamage);
    j["bossIgnoreDefend"] = FloatJson(d.bossIgnoreDefend);
    j["skillcool"] = FloatJson(d.skillcool);
    j["minAttackPower"] = FloatJson(d.minAttackPower);
    j["maxAttackPower"] = FloatJson(d.maxAttackPower);
    return j;
}

bool SaveLayout::FromJson(const Json& j, PlayerData& d, std::string& error) {
    // Looking up a name in a non-object finds nothing, so without this test a stored list would
    // pass as a record made entirely of defaults.
    if (!j.is_object()) {
        error = "the player record is not an object";
        return false;
    }
    // A failure partway leaves the properties before it already assigned in `d`, which is why
    // LoadPlayerData reads into a separate record.
    PropReader r(j, error);
    r.Text("userName", d.userName);
    r.Int("level", d.level);
    r.Amount("money", d.money);
    r.Amount("diamond", d.diamond);
    r.Float("weaponDamage", d.weaponDamage);
    r.Float("attackSpeed", d.attackSpeed);
    r.Float("moveSpeed", d.moveSpeed);
    r.Float("defend", d.defend);
    r.Float("health", d.health);
    r.Float("critical", d.critical);
    r.Float("criDamage", d.criDamage);
    r.Float("ignoreDefend", d.ignoreDefend);
    r.Float("plusDamage", d.plusDamage);
    r.Float("damagePer", d.damagePer);
    r.Float("evasion", d.evasion);
    r.Float("skillDamage", d.skillDamage);
    r.Float("bossDamage", d.bossDamage);
    r.Float("bossIgnoreDefend", d.bossIgnoreDefend);
    r.Float("skillcool", d.skillcool);
    r.Float("minAttackPower", d.minAttackPower);
    r.Float("maxAttackPower", d.maxAttackPower);
    return r.Ok();
}

Json SaveLayout::ToJson(const Item& item) {
    Json j = Json::object();
    // The runtime type decides the layout, not the static type of the list. A class derived from
    // Equipment would be written as Equipment, without any fields of its own.
    if (const auto* e = dynamic_cast<const Equipment*>(&item)) {
        j[kKind] = "Equipment";
        j["armorType"] = e->armorType;
        Json stats = Json::object();
        for (const auto& [statId, value] : e->stats) stats[std::to_string(statId)] = FloatJson(value);
        j["stats"] = std::move(stats);
        j["specialSkill_1"] = e->specialSkill_1;
        j["specialSkill_2"] = e->specialSkill_2;
        j["specialSkills"] = e->specialSkills;
        j["isLockPotential"] = e->isLockPotential;
        j["potentialType"] = e->potentialType;
        j["potentials"] = e->potentials;
        j["upgradeNumber"] = e->upgradeNumber;
        j["maxUpgradeNumber"] = e->maxUpgradeNumber;
        j["equipmentTier"] = e->equipmentTier;
        j["scrollNum"] = e->scrollNum;
        j["usedMoney"] = FloatJson(e->usedMoney);
        WriteItemBase(j, item, true, true);
    } else if (dynamic_cast<const Material_Item*>(&item)) {
        j[kKind] = "Material_Item";
        WriteItemBase(j, item, true, false);
    } else {
        // Catches each type not matched above, so a new Item subclass needs its own branch here
        // and in ItemFromJson, or its extra fields are lost.
        j[kKind] = "Item";
        WriteItemBase(j, item, false, false);
    }
    return j;
}

std::shared_ptr<Item> SaveLayout::ItemFromJson(const Json& j, std::string& error) {
    // ListFromJson tells a null element from an unreadable one by this text alone, since both
    // return null; a leftover message would turn an empty slot into an error.
    error.clear();
    if (j.is_null()) return nullptr;
    if (!j.is_object()) {
        error = "a list element is neither a record nor empty";
        return nullptr;
    }
    const auto kindIt = j.find(kKind);
    if (kindIt == j.end() || !kindIt->is_string()) {
        error = "a list element has no kind";
        return nullptr;
    }
    const std::string kind = kindIt->get<std::string>();
    PropReader r(j, error);
    std::shared_ptr<Item> out;
    if (kind == "Equipment") {
        auto e = std::make_shared<Equipment>();
        r.Int("armorType", e->armorType);
        r.StatMap("stats", e->stats);
        r.Int("specialSkill_1", e->specialSkill_1);
        r.Int("specialSkill_2", e->specialSkill_2);
        r.IntList("specialSkills", e->specialSkills);
        r.Bool("isLockPotential", e->isLockPotential);
        r.Int("potentialType", e->potentialType);
        r.IntList("potentials", e->potentials);
        r.Int("upgradeNumber", e->upgradeNumber);
        r.Int("maxUpgradeNumber", e->maxUpgradeNumber);
        r.Int("equipmentTier", e->equipmentTier);
        r.Int("scrollNum", e->scrollNum);
        r.Float("usedMoney", e->usedMoney);
        ReadItemBase(r, *e, true, true);
        out = e;
    } else if (kind == "Material_Item") {
        auto m = std::make_shared<Material_Item>();
        ReadItemBase(r, *m, true, false);
        out = m;
    } else if (kind == "Item") {
        auto i = std::make_shared<Item>();
        ReadItemBase(r, *i, false, false);
        out = i;
    } else {
        error = "a list element has the unknown kind \"" + kind + "\"";
        return nullptr;
    }
    if (!r.Ok()) return nullptr;
    return out;
}

bool SaveLayout::ListFromJson(const Json& j, ListKind kind, std::vector<std::shared_ptr<Item>>& out, std::string& error) {
    if (!j.is_array()) {
        error = "the value is not a list";
        return false;
    }
    // One bad element rejects the whole list, and `out` is assigned only after the last element
    // passed, so LoadItemList can hand in its result directly.
    std::vector<std::shared_ptr<Item>> list;
    list.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        std::string elementError;
        auto item = ItemFromJson(j[i], elementError);
        if (!elementError.empty()) {
            error = "element " + std::to_string(i) + ": " + elementError;
            return false;
        }
        // Null entries skip the kind tests and are kept in the list, so positions hold: a set with
        // only its third slot filled comes back with the piece at index 2.
        if (item && kind == ListKind::EquipmentOnly && !dynamic_cast<Equipment*>(item.get())) {
            error = "element " + std::to_string(i) + " is not equipment";
            return false;
        }
        if (item && kind == ListKind::MaterialOnly && !dynamic_cast<Material_Item*>(item.get())) {
            error = "element " + std::to_string(i) + " is not a material";
            return false;
        }
        list.push_back(std::move(item));
    }
    out = std::move(list);
    return true;
}

bool SaveLayout::SaveJson(std::string_view key, std::string_view file, const Json& j) {
    return SaveStore::Get().Save(key, j, file);
}

PlayerData SaveLayout::LoadPlayerData() {
    PlayerData data;
    LoadStored(SaveKeys::playerData, DataPathManager::playerData_FilePath, [&](const Json& j, std::string& error) {
        PlayerData read;
        if (!FromJson(j, read, error)) return false;
        data = std::move(read);
        return true;
    });
    return data;
}

bool SaveLayout::SavePlayerData(const PlayerData& data) {
    return SaveJson(SaveKeys::playerData, DataPathManager::playerData_FilePath, ToJson(data));
}

std::vector<std::shared_ptr<Item>> SaveLayout::LoadItemList(std::string_view key, std::string_view file, ListKind kind) {
    std::vector<std::shared_ptr<Item>> list;
    LoadStored(key, file, [&](const Json& j, std::string& error) { return ListFromJson(j, kind, list, error); });
    return list;
}

std::vector<std::shared_ptr<Equipment>> SaveLayout::LoadEquipedSet() {
    // These null slots are the answer whenever loading fails or finds nothing, so the callback
    // fills them only after its last check.
    std::vector<std::shared_ptr<Equipment>> slots(kEquipedSlots);
    LoadStored(SaveKeys::equipedData, DataPathManager::equipment_Inven_FilePath, [&](const Json& j, std::string& error) {
        std::vector<std::shared_ptr<Item>> list;
        if (!ListFromJson(j, ListKind::EquipmentOnly, list, error)) return false;
        // Must come before the copy, which indexes list[0] to list[5]; a stored list of five would
        // be read past its end.
        if (list.size() != kEquipedSlots) {
            error = "the equipped set has " + std::to_string(list.size()) + " slots instead of 6";
            return false;
        }
        for (int i = 0; i < kEquipedSlots; ++i) slots[i] = std::dynamic_pointer_cast<Equipment>(list[i]);
        return true;
    });
    return slots;
}

bool SaveLayout::SaveEquipedSet(const std::vector<std::shared_ptr<Equipment>>& slots) {
    // The vector is written at whatever length it has, and LoadEquipedSet accepts only six
    // entries, so pass null for an empty slot rather than leaving it out.
    return SaveItemList(SaveKeys::equipedData, DataPathManager::equipment_Inven_FilePath, slots);
}
