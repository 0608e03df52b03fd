// The catalogue: filled once from the shipped data, fresh copies on every fetch, image paths, the random
// tier draw and the player record at start-up.

#include "equipment/DataManager.h"

#include "equipment/Equipment.h"
#include "equipment/TestProgress.h"
#include "equipment/Material_Item.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using DataManagerFixture = ProgressFixture;

// The catalogue is already filled when the body starts, as the first sizes show. Another
// Initialize must succeed and add nothing; reading the files again on top would give 30 per kind.
TEST_F(DataManagerFixture, InitializeRunsOnce) {
    std::vector<size_t> sizes;
    for (const auto& kind : DataManager::equipmentData) sizes.push_back(kind.size());
    const size_t materials = DataManager::materialData.size();
    EXPECT_EQ(sizes, (std::vector<size_t>{15, 15, 15, 15, 15}));
    EXPECT_EQ(materials, 9u);

    EXPECT_TRUE(DataManager::Initialize());
    for (int kind = 0; kind < 5; ++kind) EXPECT_EQ(DataManager::equipmentData[kind].size(), sizes[kind]);
    EXPECT_EQ(DataManager::materialData.size(), materials);
    EXPECT_EQ(DataManager::equipment_Images.size(), 5u);
}

TEST_F(DataManagerFixture, ImagePaths) {
    EXPECT_EQ(DataManager::equipment_Images[2].at(21), "Images/Equipments/Weapon/Weapon_21");
    EXPECT_EQ(DataManager::equipment_Images[3].at(0), "Images/Equipments/Necklace/Necklace_0");
    EXPECT_EQ(DataManager::head_Images.at(42), "Images/Equipments/HeadSlot/Head_Slot_42");
    EXPECT_EQ(DataManager::head_Images.size(), 15u);

    // Several materials can share a picture: 3 and 23 both give Material_3. An id without one,
    // such as 4 or 150, gives an empty path.
    struct Case {
        int id;
        const char* path;
    } cases[] = {
        {3, "Images/Materials/Material_3"},         {23, "Images/Materials/Material_3"},
        {200, "Images/Materials/Material_200"},     {10000, "Images/Materials/Material_10000"},
        {150, ""},                                  {4, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DataManager::GetMaterialImage(c.id), c.path) << c.id;

    // A plain Item, a null pointer and an equipment id the catalogue lacks all give an empty path,
    // so callers must be ready for one.
    Item plain;
    EXPECT_EQ(DataManager::GetImage(&plain), "");
    EXPECT_EQ(DataManager::GetImage(nullptr), "");
    Equipment unknown;
    unknown.armorType = 1;
    unknown.id = 999;
    EXPECT_EQ(DataManager::GetImage(&unknown), "");
}

TEST_F(DataManagerFixture, FetchedPiecesAreNewCopiesOfRankZero) {
    // The arguments are the kind and then the tier, the reverse of what the method name suggests:
    // this asks for kind 1, tier 3.
    auto piece = DataManager::FetchEquipmentByRankAndType(1, 3);
    ASSERT_TRUE(piece);
    // A template keeps its tier in itemRank. A fetched piece carries it in equipmentTier instead,
    // and its itemRank starts at 0 to count its own progress.
    EXPECT_EQ(piece->equipmentTier, 3);
    EXPECT_EQ(piece->itemRank, 0);
    EXPECT_EQ(piece->maxUpgradeNumber, 10);
    EXPECT_EQ(piece->armorType, 1);
    EXPECT_EQ(piece->sprite, "Images/Equipments/Body/Body_" + std::to_string(piece->id));
    const Equipment* temp = DataManager::FindTemplate(1, piece->id);
    ASSERT_TRUE(temp);
    EXPECT_EQ(piece->specialSkill_1, temp->specialSkill_1);

    // Changes the piece in two ways, then looks at the template: had the fetch shared the object,
    // each later piece would inherit the changes.
    piece->FusionUp(false);
    piece->item_Name = "바뀐 이름";
    EXPECT_TRUE(temp->stats.empty()) << "templates are never rolled or changed";
    EXPECT_EQ(temp->itemRank, 3);
    EXPECT_NE(temp->item_Name, "바뀐 이름");

    auto byId = DataManager::FetchEquipmentById(2, 41);
    ASSERT_TRUE(byId);
    EXPECT_EQ(byId->item_Name, "태양 사수의 장궁");
    EXPECT_EQ(byId->specialSkill_1, 21023);
    EXPECT_EQ(DataManager::GetEquipSpecialSkill(2, 41), 21023);
}

TEST_F(DataManagerFixture, MissingTemplatesAndMaterialsAreLoggedAndNull) {
    LogLines log;
    EXPECT_EQ(DataManager::FetchEquipmentById(2, 999), nullptr);
    EXPECT_TRUE(log.Contains("q버구999"));
    EXPECT_EQ(DataManager::FetchMaterialById(7), nullptr);
    EXPECT_TRUE(log.Contains("q버구"));
    // Kind 7 and tier 5 lie just outside or beyond the ranges 0 to 4 and must give null instead of
    // indexing past the tables.
    EXPECT_EQ(DataManager::FetchEquipmentByRankAndType(7, 0), nullptr);
    EXPECT_EQ(DataManager::FetchEquipmentByRankAndType(0, 5), nullptr);
    EXPECT_EQ(DataManager::GetEquipSpecialSkill(0, 999), 0);
}

TEST_F(DataManagerFixture, TierDraw) {
    // A boundary belongs to the higher tier: 0.8199 is still tier 0, 0.82 is tier 1. A draw of
    // exactly 1.0 still gives tier 4.
    struct Case {
        float r;
        int tier;
    } cases[] = {{0.0f, 0}, {0.8199f, 0}, {0.82f, 1}, {0.9199f, 1}, {0.92f, 2}, {0.95f, 2},
                 {0.97f, 3}, {0.9899f, 3}, {0.99f, 4}, {1.0f, 4}};
    for (const auto& c : cases) EXPECT_EQ(DataManager::TierForDraw(c.r), c.tier) << c.r;

    std::map<int, int> tiers;
    for (int i = 0; i < 5000; ++i) {
        auto piece = DataManager::FetchEquipmentAllRandom();
        ASSERT_TRUE(piece);
        tiers[piece->equipmentTier]++;
    }
    // At a share of 0.82 the spread over 5000 draws is about 0.005, so 0.03 leaves ample room for
    // chance. Tier 4 comes up about 50 times at 1 percent.
    EXPECT_NEAR(tiers[0] / 5000.0, 0.82, 0.03);
    EXPECT_GT(tiers[4], 0);
}

TEST_F(DataManagerFixture, RandomScrollIsOneOfTheThree) {
    std::set<int> ids;
    for (int i = 0; i < 300; ++i) {
        auto scroll = DataManager::GetRandomScroll();
        ASSERT_TRUE(scroll);
        EXPECT_EQ(scroll->num, 1);
        ids.insert(scroll->id);
    }
    // Comparing whole sets checks both directions: no other id was drawn, and each of the three
    // came up within 300 draws.
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3}));
    auto stone = DataManager::FetchMaterialById(200);
    ASSERT_TRUE(stone);
    EXPECT_EQ(stone->item_Name, "변환석");
    EXPECT_EQ(stone->GetNameString(), "변환석");
    EXPECT_EQ(stone->sprite, "Images/Materials/Material_200");
}

TEST_F(DataManagerFixture, TemplatesOfATierInKindOrder) {
    const auto legends = DataManager::FetchEquipmentByRankAll(4);
    ASSERT_EQ(legends.size(), 15u);
    for (size_t i = 0; i < legends.size(); ++i) {
        // Three templates per kind, so i / 3 is the kind: 0 to 2 are kind 0, 14 is kind 4.
        EXPECT_EQ(legends[i]->armorType, static_cast<int>(i / 3));
        EXPECT_EQ(legends[i]->itemRank, 4);
    }
    // The same address, not an equal copy: this method hands out the catalogue's own templates,
    // unlike the fetches of single pieces.
    EXPECT_EQ(legends[0].get(), DataManager::FindTemplate(0, 40));
}

TEST_F(DataManagerFixture, PlayerRecordAtStartUp) {
    EXPECT_EQ(DataManager::playerData.level, 1);
    EXPECT_EQ(DataManager::playerData.money, 0);

    DataManager::playerData.money = 321;
    DataManager::playerData.userName = "궁수";
    // Must come before Clear, which resets the record in memory. Initialize then brings the saved
    // values back.
    ASSERT_TRUE(DataManager::playerData.SavePlayer());
    DataManager::Clear();
    EXPECT_EQ(DataManager::playerData.money, 0);
    ASSERT_TRUE(DataManager::Initialize());
    EXPECT_EQ(DataManager::playerData.money, 321);
    EXPECT_EQ(DataManager::playerData.userName, "궁수");
}

TEST_F(DataManagerFixture, ColourTables) {
    EXPECT_EQ(DataManager::RankColor(3), "#7103C3");
    // A rank outside the table falls back to white.
    EXPECT_EQ(DataManager::RankColor(9), "#ffffff");
    EXPECT_EQ(DataManager::rank_Color_Code2[5], Color::Rgb8(186, 160, 59));
    EXPECT_EQ(DataManager::rank_Color_relic_Code[3], "#c00000");
    Item rune;
    rune.item_Name = "공격의 룬";
    rune.itemRank = 1;
    EXPECT_EQ(rune.GetNameString(), "<color=#28b62b>공격의 룬</color>");
    EXPECT_EQ(rune.GetRankString(), "<color=#28b62b>고급</color>");
}

}  // namespace
