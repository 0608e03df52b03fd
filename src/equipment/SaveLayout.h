#pragma once
// How the player record and the item lists are written into the save store.
//
// Records are JSON objects written property by property in a fixed order under fixed names (below); a
// property missing on reading keeps the record's default. List elements carry their concrete kind in a
// leading "$kind" property ("Item", "Equipment" or "Material_Item"); an empty entry is null. Every float is
// written as a finite number, so what is written reads back equal: a NaN is written as 0, an infinity as the
// largest float of its sign, and gold and diamonds never below 0. The reader saturates numbers beyond the
// float range and still takes the strings "NaN", "Infinity" and "-Infinity" of saves from older builds.
//
//   PlayerData:    userName level money diamond weaponDamage attackSpeed moveSpeed defend health critical
//                  criDamage ignoreDefend plusDamage damagePer evasion skillDamage bossDamage
//                  bossIgnoreDefend skillcool minAttackPower maxAttackPower
//   Equipment:     armorType stats specialSkill_1 specialSkill_2 specialSkills isLockPotential potentialType
//                  potentials upgradeNumber maxUpgradeNumber equipmentTier scrollNum usedMoney isStatus id
//                  item_Name item_Eng_Name itemRank sprite info info2 maxNum num
//   Material_Item: isStatus id item_Name item_Eng_Name itemRank sprite info maxNum num
//   Item:          isStatus id item_Name itemRank sprite info maxNum num
//
// A stored value that cannot be read back (not JSON, a property of the wrong type, an element of an
// unknown or unexpected kind) is corrupt: the Load* functions log it with its file and key, move the value
// aside in the store (SaveStore::MoveAside, for inspection) and return the default. Other keys are not
// touched.

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Item;
class Equipment;
class Material_Item;
class PlayerData;

class SaveLayout {
public:
    using Json = nlohmann::ordered_json;

    // Which element kinds a list may hold (null entries are always allowed).
    enum class ListKind { AnyItem, EquipmentOnly, MaterialOnly };

    static Json ToJson(const PlayerData& data);
    // False, with the reason in `error`, when `j` is not such a record; `out` is then unspecified.
    static bool FromJson(const Json& j, PlayerData& out, std::string& error);

    // One element with its "$kind"; the layout follows the element's concrete kind.
    static Json ToJson(const Item& item);
    // Null for a null element (and `error` empty); null with `error` set when the element is unreadable.
    static std::shared_ptr<Item> ItemFromJson(const Json& j, std::string& error);

    template <class T>
    static Json ListToJson(const std::vector<std::shared_ptr<T>>& list) {
        Json out = Json::array();
        for (const auto& element : list) out.push_back(element ? ToJson(static_cast<const Item&>(*element)) : Json());
        return out;
    }
    // False, with the reason in `error`, when `j` is not a list of elements of the allowed kinds.
    static bool ListFromJson(const Json& j, ListKind kind, std::vector<std::shared_ptr<Item>>& out, std::string& error);

    // ---- Through the save store ----
    // "playerData" in "Data/playerData.es3". Absent or corrupt: a new record.
    static PlayerData LoadPlayerData();
    static bool SavePlayerData(const PlayerData& data);
    // A list key. Absent or corrupt: an empty list.
    static std::vector<std::shared_ptr<Item>> LoadItemList(std::string_view key, std::string_view file, ListKind kind);
    template <class T>
    static bool SaveItemList(std::string_view key, std::string_view file, const std::vector<std::shared_ptr<T>>& list) {
        return SaveJson(key, file, ListToJson(list));
    }
    // The equipped set under "equipedData": six slots of pieces or null. Absent: six empty slots. Corrupt
    // (including a list that is not six long): six empty slots, the stored value moved aside.
    static std::vector<std::shared_ptr<Equipment>> LoadEquipedSet();
    static bool SaveEquipedSet(const std::vector<std::shared_ptr<Equipment>>& slots);

private:
    static bool SaveJson(std::string_view key, std::string_view file, const Json& j);
};
