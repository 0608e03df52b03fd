#pragma once
// The catalogue: every equipment and material template, their image paths, the rank colour tables and the
// one player record. Filled once by Initialize from data/Equipment.json and data/Material.json, then only
// read. Every fetch hands out a new record; templates are never changed (FetchEquipmentByRankAll lists the
// templates themselves, for display only: do not modify what it returns).
//
// Main thread only. Initialize must run before any fetch (a fetch on an empty catalogue finds nothing).

#include "equipment/PlayerData.h"
#include "platform/core/MathTypes.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Item;
class Equipment;
class Material_Item;

// One equipment template row of Equipment.json.
struct EquipTemp {
    int armorType = 0;  // 0 head, 1 body, 2 weapon, 3 necklace, 4 ring
    int id = 0;         // unique within its kind; also the image number
    std::string item_Name;
    std::string item_Eng_Name;
    int itemRank = 0;  // the tier, 0 Trash to 4 Legend
    int special = 0;   // built-in special skill code, 0 for none
};

// One material template row of Material.json.
struct MaterTemp {
    int id = 0;
    std::string item_Name;
    std::string item_Eng_Name;
    int itemRank = 0;  // frame colour
    std::string info;
};

class DataManager {
public:
    static constexpr const char* equipmentFile = "Equipment.json";
    static constexpr const char* materialFile = "Material.json";

    // Templates by kind (index = armorType), in file order.
    static std::vector<std::vector<std::shared_ptr<Equipment>>> equipmentData;
    static std::vector<std::shared_ptr<Material_Item>> materialData;
    // Image paths by kind and template id, head images drawn on the character, material images by id.
    static std::vector<std::map<int, std::string>> equipment_Images;
    static std::map<int, std::string> head_Images;
    static std::map<int, std::string> material_Images;
    // Text colours of ranks 0 to 5 (and, in names, of tiers 0 to 4).
    static const std::array<std::string, 6> rank_Color_Code;
    // The same ranks as 8-bit colours, for slot frames.
    static const std::array<Color, 6> rank_Color_Code2;
    // Text colours of run item ranks 0 to 3 in special skill texts.
    static const std::array<std::string, 4> rank_Color_relic_Code;
    static PlayerData playerData;
    static bool isInitial;

    // Fills the catalogue once (a second call returns at once): reads and checks both files, builds the
    // templates and image maps, loads the run-item list (RunItemData) unless it is loaded, and loads the
    // player record ("Data/playerData.es3"; a new record when the
    // file is absent, or when the stored record is corrupt, which is then moved aside). False when a data
    // file was missing or broken: the problems are logged and what read well is kept, but the game must not
    // start on it (RunDataCheck says why).
    static bool Initialize();
    // Builds the catalogue from rows already read (tests, tools); the player record is left as it is.
    static void Initialize(const std::vector<EquipTemp>& equipment, const std::vector<MaterTemp>& materials);
    // Back to the empty, uninitialised catalogue with a new player record.
    static void Clear();

    // A new piece of a random template of that kind and tier with rolled statistics; null (logged) if the
    // catalogue has none.
    static std::shared_ptr<Equipment> FetchEquipmentByRankAndType(int type, int rank);
    // The same with a random kind 0 to 4.
    static std::shared_ptr<Equipment> FetchEquipmentByRank(int rank);
    // Random kind, rolled tier (82 % tier 0, 10 % tier 1, 5 % tier 2, 2 % tier 3, 1 % tier 4).
    static std::shared_ptr<Equipment> FetchEquipmentAllRandom();
    // The templates of that tier, kinds 0 to 4 in order, file order within a kind.
    static std::vector<std::shared_ptr<Equipment>> FetchEquipmentByRankAll(int rank);
    // A new piece of that template with rolled statistics; null if absent (logs "q버구" and the id).
    static std::shared_ptr<Equipment> FetchEquipmentById(int type, int id);
    // The template's built-in skill; 0 (logged) when there is no such template.
    static int GetEquipSpecialSkill(int type, int id);
    // The template itself, or null.
    static const Equipment* FindTemplate(int type, int id);
    // A new material record with num 1; null if absent (logs "q버구" and the reason).
    static std::shared_ptr<Material_Item> FetchMaterialById(int id);
    // A random scroll: material 1, 2 or 3.
    static std::shared_ptr<Material_Item> GetRandomScroll();
    // The catalogue image of a record: equipment by kind and id, materials by GetMaterialImage; empty for
    // anything else, for null, or when the catalogue has no such image.
    static std::string GetImage(const Item* tem);
    // material_Images[id] for id >= 100, else material_Images[id mod 20]; empty when absent.
    static std::string GetMaterialImage(int id);

    // rank_Color_Code[rank], or white for a rank outside 0 to 5.
    static std::string RankColor(int rank);
    // The tier that FetchEquipmentAllRandom picks for a draw r in [0, 1].
    static int TierForDraw(float r);
    // Image folder names of the kinds 0 to 4 ("Head", "Body", "Weapon", "Necklace", "Ring").
    static const std::array<std::string, 5> equipmentFolders;

private:
    static std::shared_ptr<Equipment> MakePiece(const Equipment& temp);
};
