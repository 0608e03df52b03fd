/*
 * Builds the item catalogue in static containers and hands out records made from it. Rows parsed
 * by DataCheck become shared template objects, and a separate pass derives image paths keyed by
 * id. The fetch methods narrow the templates by kind, tier or id, then copy the match, so a rolled
 * or counted record never alters its template. Lookups depend on the catalogue being filled first:
 * before that, or after Clear, the containers are empty and the searches end in null, zero or an
 * empty string.
 */
#include "equipment/DataManager.h"

#include "art/GameArt.h"
#include "equipment/DataCheck.h"
#include "equipment/DataPathManager.h"
#include "equipment/Equipment.h"
#include "equipment/SaveLayout.h"
#include "equipment/Material_Item.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/SaveStore.h"
#include "equipment/RunItemData.h"

// Empty until the catalogue is built, then exactly five lists; the bounds checks on kind use this
// size, so they also cover the unfilled state.
std::vector<std::vector<std::shared_ptr<Equipment>>> DataManager::equipmentData;
std::vector<std::shared_ptr<Material_Item>> DataManager::materialData;
std::vector<std::map<int, std::string>> DataManager::equipment_Images;
std::map<int, std::string> DataManager::head_Images;
std::map<int, std::string> DataManager::material_Images;
PlayerData DataManager::playerData;
// Set by the overload that takes rows, so once that has run, the file-reading Initialize returns
// at once until Clear resets the flag.
bool DataManager::isInitial = false;

// The colour tables are constant, so they are usable before Initialize (a name text drawn during start-up
// must not index an empty table).
const std::array<std::string, 6> DataManager::rank_Color_Code = {"#ffffff", "#28b62b", "#037afd",
                                                                 "#7103C3", "#ffc000", "#ba003B"};
const std::array<Color, 6> DataManager::rank_Color_Code2 = {Color::Rgb8(255, 255, 255), Color::Rgb8(10, 182, 43),
                                                            Color::Rgb8(3, 122, 253),   Color::Rgb8(113, 3, 211),
                                                            Color::Rgb8(255, 192, 0),   Color::Rgb8(186, 160, 59)};
const std::array<std::string, 4> DataManager::rank_Color_relic_Code = {"#28b62b", "#037afd", "#ffc000", "#c00000"};
// Indexed by kind, so the order must match the armorType numbers 0 to 4.
const std::array<std::string, 5> DataManager::equipmentFolders = {"Head", "Body", "Weapon", "Necklace", "Ring"};

// Both files are read before anything is built, and problems from both gather in one list, so a
// single run reports them all. Rows that passed are still built into the catalogue when others
// failed; only the return value tells the caller.
bool DataManager::Initialize() {
    if (isInitial) return true;
    std::vector<DataProblem> problems;
    const auto equipment = DataCheck::ReadEquipment(problems);
    const auto materials = DataCheck::ReadMaterial(problems);
    Initialize(equipment, materials);
    for (const auto& p : problems) LogError("{}", p.ToString());
    // Special skills are rolled and described from the run-item list, so the catalogue is not usable
    // without it.
    const bool runItemsOk = RunItemData::IsLoaded() || RunItemData::Load();

    if (SaveStore::Get().FileExists(DataPathManager::playerData_FilePath))
        playerData = SaveLayout::LoadPlayerData();
    else
        playerData = PlayerData();
    return problems.empty() && runItemsOk;
}

// Empties every container before filling, so a repeated call replaces the catalogue instead of
// appending to it.
void DataManager::Initialize(const std::vector<EquipTemp>& equipment, const std::vector<MaterTemp>& materials) {
    isInitial = true;
    // Five empty lists up front let each row be filed by armorType, and leave a kind without rows
    // as an empty list.
    equipmentData.assign(5, {});
    materialData.clear();
    equipment_Images.clear();
    head_Images.clear();
    material_Images.clear();

    for (const auto& row : materials) {
        auto m = std::make_shared<Material_Item>();
        m->Initialize(row);
        materialData.push_back(m);
        // emplace leaves an existing key alone, so a duplicate id keeps the first path. The second
        // template still joins materialData, but the search by id stops at the first.
        if (!material_Images.emplace(row.id, "Images/Materials/Material_" + std::to_string(row.id)).second)
            LogWarn("{}: material id {} occurs twice; the first image is kept", materialFile, row.id);
    }
    for (const auto& row : equipment) {
        // armorType is used as an index below, so rows handed in directly need this guard too.
        if (row.armorType < 0 || row.armorType > 4) {
            LogWarn("{}: template {} has the unknown kind {}; skipped", equipmentFile, row.id, row.armorType);
            continue;
        }
        auto e = std::make_shared<Equipment>();
        e->Initializing(row);
        equipmentData[row.armorType].push_back(e);
        // The drawn icon follows the template's tier, so a legend helmet looks like one.
        GameArt::DescribeEquipment(row.armorType, row.id, row.itemRank);
    }
    // One map is added per kind, even for a kind without templates, so that the position equals
    // the kind. Kind 2 with id 5 gives "Images/Equipments/Weapon/Weapon_5".
    for (int kind = 0; kind < 5; ++kind) {
        auto& images = equipment_Images.emplace_back();
        const std::string& folder = equipmentFolders[kind];
        for (const auto& temp : equipmentData[kind]) {
            const std::string path = "Images/Equipments/" + folder + "/" + folder + "_" + std::to_string(temp->id);
            if (!images.emplace(temp->id, path).second)
                LogWarn("{}: kind {} id {} occurs twice; the first image is kept", equipmentFile, kind, temp->id);
        }
    }
    // A duplicate head id keeps its first path here silently, since the loop above has already
    // logged it.
    for (const auto& temp : equipmentData[static_cast<int>(ArmorType::Head)])
        head_Images.emplace(temp->id, "Images/Equipments/HeadSlot/Head_Slot_" + std::to_string(temp->id));
}

// The run-item list is not touched, so the next Initialize loads it only if RunItemData does not
// report it as loaded.
void DataManager::Clear() {
    equipmentData.clear();
    materialData.clear();
    equipment_Images.clear();
    head_Images.clear();
    material_Images.clear();
    playerData = PlayerData();
    isInitial = false;
}

// The order matters: the image lookup needs the copied kind and id, and the tier must be saved
// before itemRank is reset. A template with itemRank 3 yields a piece with equipmentTier 3 and
// itemRank 0, and the statistics are rolled on that state.
std::shared_ptr<Equipment> DataManager::MakePiece(const Equipment& temp) {
    auto piece = std::make_shared<Equipment>();
    piece->CopyEquipment(temp);
    piece->sprite = GetImage(piece.get());
    piece->equipmentTier = piece->itemRank;
    piece->itemRank = 0;
    piece->GetRandomStat();
    return piece;
}

std::shared_ptr<Equipment> DataManager::FetchEquipmentByRankAndType(int type, int rank) {
    if (type < 0 || type >= static_cast<int>(equipmentData.size())) {
        LogDebug("FetchEquipmentByRankAndType Failed (no kind {})", type);
        return nullptr;
    }
    // Borrowed pointers suffice, as the catalogue keeps owning the templates while one is chosen.
    std::vector<const Equipment*> candidates;
    for (const auto& temp : equipmentData[type])
        if (temp->itemRank == rank) candidates.push_back(temp.get());
    if (candidates.empty()) {
        LogDebug("FetchEquipmentByRankAndType Failed (no template of kind {} and tier {})", type, rank);
        return nullptr;
    }
    // The upper bound is exclusive: three candidates give index 0, 1 or 2. The empty case has
    // already returned.
    return MakePiece(*candidates[Random::Range(0, static_cast<int>(candidates.size()))]);
}

// The kind is drawn before looking at what exists, so the result is null when that kind lacks the
// tier, even if another kind has it.
std::shared_ptr<Equipment> DataManager::FetchEquipmentByRank(int rank) {
    return FetchEquipmentByRankAndType(Random::Range(0, 5), rank);
}

// The limits are cumulative, so the tests must stay in ascending order. A draw of 0.95 fails the
// first two and passes the third, giving tier 2; exactly 0.82f gives tier 1.
int DataManager::TierForDraw(float r) {
    if (r < 0.82f) return 0;
    if (r < 0.92f) return 1;
    if (r < 0.97f) return 2;
    if (r < 0.99f) return 3;
    return 4;
}

std::shared_ptr<Equipment> DataManager::FetchEquipmentAllRandom() {
    // Separate statements fix the order of the two draws; as call arguments their order would be
    // unspecified.
    const int kind = Random::Range(0, 5);
    const int tier = TierForDraw(Random::value());
    return FetchEquipmentByRankAndType(kind, tier);
}

std::vector<std::shared_ptr<Equipment>> DataManager::FetchEquipmentByRankAll(int rank) {
    std::vector<std::shared_ptr<Equipment>> out;
    for (const auto& kind : equipmentData)
        for (const auto& temp : kind)
            if (temp->itemRank == rank) out.push_back(temp);
    return out;
}

// Returns the first match in file order. The pointer is borrowed from the catalogue, so do not
// keep it across Clear or a rebuild.
const Equipment* DataManager::FindTemplate(int type, int id) {
    if (type < 0 || type >= static_cast<int>(equipmentData.size())) return nullptr;
    for (const auto& temp : equipmentData[type])
        if (temp->id == id) return temp.get();
    return nullptr;
}

std::shared_ptr<Equipment> DataManager::FetchEquipmentById(int type, int id) {
    const Equipment* temp = FindTemplate(type, id);
    if (!temp) {
        LogDebug("q버구{}", id);
        return nullptr;
    }
    return MakePiece(*temp);
}

// Zero is also the code for a template without a built-in skill, so only the log tells the two
// cases apart.
int DataManager::GetEquipSpecialSkill(int type, int id) {
    const Equipment* temp = FindTemplate(type, id);
    if (!temp) {
        LogWarn("GetEquipSpecialSkill: no template of kind {} with id {}", type, id);
        return 0;
    }
    return temp->specialSkill_1;
}

std::shared_ptr<Material_Item> DataManager::FetchMaterialById(int id) {
    for (const auto& temp : materialData) {
        if (temp->id != id) continue;
        auto m = std::make_shared<Material_Item>();
        m->CopyEquipment(*temp);
        // Overrides whatever count the copy brought along, so a fetched record starts as a single
        // unit.
        m->num = 1;
        m->sprite = GetMaterialImage(id);
        return m;
    }
    LogDebug("q버구 (no material with id {})", id);
    return nullptr;
}

std::shared_ptr<Material_Item> DataManager::GetRandomScroll() { return FetchMaterialById(Random::Range(1, 4)); }

// The runtime type picks the table, since equipment and material ids may overlap. Equipment is
// looked up in its own kind's map, because its ids are unique only within a kind.
std::string DataManager::GetImage(const Item* tem) {
    if (!tem) return {};
    if (const auto* e = dynamic_cast<const Equipment*>(tem)) {
        const int kind = e->GetSort();
        if (kind < 0 || kind >= static_cast<int>(equipment_Images.size())) return {};
        const auto it = equipment_Images[kind].find(e->id);
        return it == equipment_Images[kind].end() ? std::string{} : it->second;
    }
    if (dynamic_cast<const Material_Item*>(tem)) return GetMaterialImage(tem->id);
    return {};
}

std::string DataManager::GetMaterialImage(int id) {
    // Materials below 100 share images in blocks of 20 (23 shows scroll 3).
    const int key = id >= 100 ? id : id % 20;
    const auto it = material_Images.find(key);
    return it == material_Images.end() ? std::string{} : it->second;
}

// The range check keeps a bad rank from indexing outside the table; 6 or -1 falls back to entry 0.
std::string DataManager::RankColor(int rank) {
    if (rank < 0 || rank >= static_cast<int>(rank_Color_Code.size())) return rank_Color_Code[0];
    return rank_Color_Code[rank];
}
