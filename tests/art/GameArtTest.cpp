// The game's art: every path of the scheme resolves to a drawn picture of the documented size, unknown
// paths give the fallback (logged once), headless use paints nothing, and the gallery draws offscreen.

#include "art/ArtPen.h"
#include "art/GameArt.h"
#include "art/MonsterPictures.h"
#include "art/SpriteGallery.h"
#include "inventory/InventoryManager.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>

namespace {
// A monster drawing of this test's own, registered as a drawing's file registers it.
void PaintBeetle(const ArtPen& p, int palette) {
    // The last number passed to the shape grows with the palette, from 30 at palette 0 to 38 at
    // palette 4, so the five palettes don't paint the same picture.
    p.Fill(p.C(50, 55, 30 + 2.0f * static_cast<float>(palette)), ArtShorthand::H(0x3a7bd5));
}
// Registered by the initialiser of a namespace constant, so it happens as the program starts and
// before a test asks for the catalogue. The result is kept for the monster test to assert on.
const bool kBeetle = MonsterPictures::Register("TestBeetle", &PaintBeetle);

// The art and the sprite factory are used through static calls, so what one test asks for or
// describes would still be there for the next. Clearing on both sides of a test keeps counts such
// as PaintedCount and descriptions such as a tier from leaking. The renderer stays unopened unless
// a test calls OpenOffscreen.
class SpriteFactoryTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameArt::Clear();
    }
    void TearDown() override {
        // The renderer goes first, while the art it may have drawn still exists; then the art,
        // then the engine underneath.
        renderer.Close();
        GameArt::Clear();
        EngineFixture::TearDown();
    }
    bool OpenOffscreen() {
        RendererOptions o;
        o.headless = true;
        o.offscreen = true;
        return renderer.Open(o);
    }
    Renderer renderer;
};

TEST_F(SpriteFactoryTest, EveryCatalogPathResolvesToItsOwnPicture) {
    const auto paths = GameArt::CatalogPaths();
    // A floor instead of an exact count, so adding pictures to the catalogue doesn't break the
    // test.
    EXPECT_GE(paths.size(), 150u);
    std::set<std::string> seen;
    for (const auto& p : paths) {
        EXPECT_TRUE(seen.insert(p).second) << "listed twice: " << p;
        EXPECT_TRUE(SpriteFactory::Knows(p)) << p;
        auto sp = SpriteFactory::Get(p);
        // Fatal, because the lines below dereference the sprite.
        ASSERT_TRUE(sp);
        EXPECT_FALSE(sp->isFallback) << p;
        EXPECT_EQ(sp->path(), p);
        EXPECT_GT(sp->width(), 0) << p;
    }
}

TEST_F(SpriteFactoryTest, TheGamesImagePathsAreKnown) {
    // Paths the catalogue and the run items build.
    for (const char* p : {"Images/Equipments/Head/Head_3", "Images/Equipments/Ring/Ring_17", "Images/Equipments/HeadSlot/Head_Slot_12",
                          "Images/Materials/Material_2", "Images/Materials/Material_200", "Images/Materials/Material_50000",
                          "Images/RunItems/Stat_11", "Images/RunItems/Ability_24"})
        EXPECT_FALSE(SpriteFactory::Get(p)->isFallback) << p;
}

TEST_F(SpriteFactoryTest, EachPotentialTierWearsABadgeOfItsOwn) {
    // What the equipment slots and reward rows draw: the lock, then one badge a tier, Rare to God.
    const std::vector<std::string> badges = InventoryManager().rankImages;
    // One lock and five tiers. It is fatal because badges[0] is read next, and a shorter list
    // would be read out of bounds.
    ASSERT_EQ(badges.size(), 6u);
    EXPECT_EQ(badges[0], "Images/UI/Lock");
    std::set<std::string> seen;
    for (size_t t = 1; t < badges.size(); ++t) {
        EXPECT_TRUE(seen.insert(badges[t]).second) << "tier " << t << " shares its badge: " << badges[t];
        // rfind with start position 0 can match at the front alone, so a result of 0 means "starts
        // with this prefix".
        EXPECT_EQ(badges[t].rfind("Images/UI/Potential_", 0), 0u) << badges[t];
        EXPECT_FALSE(SpriteFactory::Get(badges[t])->isFallback) << badges[t];
    }
    // The numbers just outside the five tiers, 1 to 5, must not resolve.
    EXPECT_FALSE(SpriteFactory::Knows("Images/UI/Potential_0"));
    EXPECT_FALSE(SpriteFactory::Knows("Images/UI/Potential_6"));
}

TEST_F(SpriteFactoryTest, ARegisteredMonsterDrawingIsAPictureInEachPaletteAndCatalogued) {
    ASSERT_TRUE(kBeetle);
    const auto paths = GameArt::CatalogPaths();
    for (int d = 0; d < 5; ++d) {
        const std::string path = "Images/Monsters/TestBeetle_" + std::to_string(d);
        EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << path;
        auto sp = SpriteFactory::Get(path);
        EXPECT_FALSE(sp->isFallback) << path;
        EXPECT_EQ(sp->width(), 84) << path;
    }
    // Near misses of a registered name: one past the last palette, a negative one, no palette, one
    // that isn't a number, a name nobody registered and no name at all.
    for (const char* p : {"Images/Monsters/TestBeetle_5", "Images/Monsters/TestBeetle_-1", "Images/Monsters/TestBeetle",
                          "Images/Monsters/TestBeetle_x", "Images/Monsters/Beetle_0", "Images/Monsters/_0"})
        EXPECT_FALSE(SpriteFactory::Knows(p)) << p;
}

TEST_F(SpriteFactoryTest, UnknownPathsGiveTheFallback) {
    for (const char* p : {"Images/Materials/Material_7", "Images/RunItems/Stat_12", "Images/RunItems/Ability_0",
                          "Images/RunItems/Ability_100",
                          "Images/Monsters/Monster_5_0", "Images/Equipments/Hat/Hat_1", "Images/Equipments/Head/Head_x", "",
                          "Images/Equipments/Head/Head_", "nothing/at/all"}) {
        EXPECT_FALSE(SpriteFactory::Knows(p)) << p;
        auto sp = SpriteFactory::Get(p);
        EXPECT_TRUE(sp->isFallback) << p;
        // Compares the pointers, not the contents: all unknown paths share a single fallback
        // sprite.
        EXPECT_EQ(sp, SpriteFactory::Missing());
        EXPECT_EQ(SpriteFactory::Get(p), sp);  // cached: asked again, not logged again
    }
}

TEST_F(SpriteFactoryTest, SizesAreKnownWithoutPaintingAndSharedBetweenUsers) {
    auto monster = SpriteFactory::Get("Images/Monsters/Monster_2_3");
    EXPECT_EQ(monster->width(), 84);
    // 84 pixels across 1.4 world units is 60 pixels to the unit.
    EXPECT_FLOAT_EQ(monster->worldSize().x, 1.4f);
    EXPECT_EQ(SpriteFactory::Get("Images/Bosses/Demon")->worldSize().y, 3.0f);
    EXPECT_FALSE(monster->painted());
    // Asking for a sprite and reading its sizes must not paint. The count can be compared with 0
    // because SetUp cleared the art.
    EXPECT_EQ(SpriteFactory::PaintedCount(), 0);
    EXPECT_EQ(SpriteFactory::Get("Images/Monsters/Monster_2_3"), monster);
    // A nine-slice piece says where its corners are.
    EXPECT_TRUE(SpriteFactory::Get("Images/UI/Panel")->border.any());
}

TEST_F(SpriteFactoryTest, PaintedPicturesAreOpaqueInTheMiddleAndClearAtTheCorners) {
    for (const char* p : {"Images/Monsters/Monster_0_0", "Images/Equipments/Body/Body_4", "Images/Materials/Material_20000",
                          "Images/RunItems/Ability_8"}) {
        // Asking for the pixels is what makes the sprite paint itself; Get alone leaves it
        // unpainted.
        SDL_Surface* s = SpriteFactory::Get(p)->pixels();
        ASSERT_NE(s, nullptr) << p;
        // Rows lie pitch bytes apart, which can be more than the width times four, so the row is
        // found in bytes before it is read as 32-bit pixels. Alpha is the top byte: 0xff3a7bd5 >>
        // 24 gives 255.
        auto alpha = [s](int x, int y) {
            const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
            return reinterpret_cast<const uint32_t*>(row)[x] >> 24;
        };
        EXPECT_GT(alpha(s->w / 2, s->h / 2), 200u) << p;
        EXPECT_EQ(alpha(0, 0), 0u) << p;
    }
}

TEST_F(SpriteFactoryTest, EquipmentTierFollowsTheDescription) {
    EXPECT_EQ(GameArt::EquipmentTier(2, 13), 3);  // undescribed: id mod 5
    GameArt::DescribeEquipment(2, 13, 0);
    EXPECT_EQ(GameArt::EquipmentTier(2, 13), 0);
    // A described tier past the end is held to the last one: 9 comes back as 4.
    GameArt::DescribeEquipment(2, 13, 9);
    EXPECT_EQ(GameArt::EquipmentTier(2, 13), 4);
}

TEST_F(SpriteFactoryTest, PaintAllPaintsEveryKnownPicture) {
    // Get puts each sprite in the factory without painting it, which leaves the painting to
    // PaintAll.
    for (const auto& p : GameArt::CatalogPaths()) SpriteFactory::Get(p);
    SpriteFactory::PaintAll();
    EXPECT_EQ(SpriteFactory::PaintedCount(), SpriteFactory::SpriteCount());
}

TEST_F(SpriteFactoryTest, GalleryDrawsOffscreenIntoACanvasSizedPng) {
    ASSERT_TRUE(OpenOffscreen());
    GameObject* root = SpriteGallery::Build(SceneManager::GetActiveScene());
    ASSERT_NE(root, nullptr);
    Step(20);
    // In line with the catalogue's floor of 150 paths: the sheet has to show the whole catalogue,
    // not a part of it.
    EXPECT_GT(renderer.lastSpriteCount(), 150);
    const std::string path = ::testing::TempDir() + "arrowstorm_gallery.png";
    ASSERT_TRUE(renderer.SaveScreenshot(path));
    // Reading the file back shows that a real PNG was written, which the return value of
    // SaveScreenshot alone would not. The surface belongs to the caller, hence the SDL_FreeSurface
    // below.
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, Renderer::kCanvasWidth);
    EXPECT_EQ(png->h, Renderer::kCanvasHeight);
    SDL_FreeSurface(png);
    // For looking at the sheet by hand.
    if (const char* out = std::getenv("ARROWSTORM_GALLERY")) {
        // The variable holds the path to write to; without it the test leaves just its temporary
        // file.
        EXPECT_TRUE(renderer.SaveScreenshot(out));
    }
}
}  // namespace
