#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
// An SDL software renderer on a surface of its own, as the offscreen renderer is.
class SpriteAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        target.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(target);
        sdl = SDL_CreateSoftwareRenderer(target.get());
        ASSERT_TRUE(sdl);
    }
    void TearDown() override {
        SpriteAtlas::SetEnabled(true);
        Sprite::ReleaseAllTextures();
        SDL_DestroyRenderer(sdl);
    }
    // A w x h picture whose every pixel is its own colour.
    static SurfaceHandle Numbered(int w, int h) {
        SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) At(s.get(), x, y) = 0xff000000u | static_cast<uint32_t>(y * 256 + x + 1);
        return s;
    }
    static uint32_t& At(SDL_Surface* s, int x, int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch)[x];
    }
    SurfaceHandle target;
    SDL_Renderer* sdl = nullptr;
};

TEST_F(SpriteAtlasTest, PicturesShareAPageEachInsideItsOwnEdgeRepeatedTwice) {
    const SurfaceHandle a = Numbered(5, 3), b = Numbered(7, 4);
    const AtlasRegion ra = SpriteAtlas::Place(sdl, a.get()), rb = SpriteAtlas::Place(sdl, b.get());
    ASSERT_TRUE(ra && rb);
    EXPECT_EQ(ra.texture, rb.texture);
    EXPECT_EQ(SpriteAtlas::pageCount(), 1);
    EXPECT_EQ(SpriteAtlas::pageSize(), 2048);  // the software renderer sets no limit of its own
    EXPECT_EQ(ra.rect.w, 5);
    EXPECT_EQ(ra.rect.h, 3);
    // The texture coordinates are the pixel rectangle, exactly.
    EXPECT_EQ(ra.u0 * 2048.0f, static_cast<float>(ra.rect.x));
    EXPECT_EQ(ra.v1 * 2048.0f, static_cast<float>(ra.rect.y + ra.rect.h));
    // With their padding, the two rectangles do not meet.
    constexpr int p = SpriteAtlas::kPadding;
    const SDL_Rect pa{ra.rect.x - p, ra.rect.y - p, ra.rect.w + 2 * p, ra.rect.h + 2 * p};
    const SDL_Rect pb{rb.rect.x - p, rb.rect.y - p, rb.rect.w + 2 * p, rb.rect.h + 2 * p};
    EXPECT_FALSE(SDL_HasIntersection(&pa, &pb));
    EXPECT_GE(pa.x, 0);
    EXPECT_GE(pa.y, 0);

    // Copied out with its padding at its own size: the picture, ringed by its edge pixels.
    SDL_SetTextureBlendMode(ra.texture, SDL_BLENDMODE_NONE);
    const SDL_Rect dst{0, 0, pa.w, pa.h};
    SDL_RenderCopy(sdl, ra.texture, &pa, &dst);
    SDL_SetTextureBlendMode(ra.texture, SDL_BLENDMODE_BLEND);
    for (int y = 0; y < pa.h; ++y)
        for (int x = 0; x < pa.w; ++x)
            EXPECT_EQ(At(target.get(), x, y), At(a.get(), std::clamp(x - p, 0, 4), std::clamp(y - p, 0, 2))) << x << "," << y;
}

TEST_F(SpriteAtlasTest, AFullPageOpensTheNextAndTooBigAPictureKeepsItsOwnTexture) {
    // 500 pixels and padding: four to a shelf, four shelves to a page.
    const SurfaceHandle big = Numbered(500, 500);
    std::vector<AtlasRegion> placed;
    for (int i = 0; i < 17; ++i) placed.push_back(SpriteAtlas::Place(sdl, big.get()));
    EXPECT_EQ(SpriteAtlas::pageCount(), 2);
    EXPECT_EQ(placed[15].texture, placed[0].texture);
    EXPECT_NE(placed[16].texture, placed[0].texture);
    ASSERT_TRUE(placed[16]);

    // More than half a page: no place on one.
    const SurfaceHandle wide = Numbered(1100, 2);
    EXPECT_FALSE(SpriteAtlas::Place(sdl, wide.get()));
    auto sprite = std::make_shared<Sprite>("wide", Numbered(1100, 2));
    const AtlasRegion own = sprite->atlasRegion(sdl);
    EXPECT_EQ(own.texture, sprite->texture(sdl));
    EXPECT_EQ(own.rect.w, 1100);
    EXPECT_EQ(own.u1, 1.0f);
    EXPECT_EQ(sprite->atlasMask(sdl).texture, sprite->whiteMask(sdl));
}

TEST_F(SpriteAtlasTest, ASpriteFindsItsPlaceAgainAfterThePagesWentAndDrawsFromItsOwnTextureWithTheAtlasOff) {
    auto sprite = std::make_shared<Sprite>("small", Numbered(6, 6));
    const AtlasRegion first = sprite->atlasRegion(sdl);
    ASSERT_TRUE(first);
    EXPECT_NE(first.texture, sprite->texture(sdl));
    // The white copy sits on the same page, so a flash does not end the picture's run.
    const AtlasRegion white = sprite->atlasMask(sdl);
    EXPECT_EQ(white.texture, first.texture);
    EXPECT_FALSE(SDL_HasIntersection(&white.rect, &first.rect));

    SpriteAtlas::Release();
    EXPECT_EQ(SpriteAtlas::pageCount(), 0);
    const AtlasRegion again = sprite->atlasRegion(sdl);
    ASSERT_TRUE(again);
    EXPECT_EQ(SpriteAtlas::pageCount(), 1);

    SpriteAtlas::SetEnabled(false);
    EXPECT_EQ(SpriteAtlas::pageCount(), 0);
    EXPECT_EQ(sprite->atlasRegion(sdl).texture, sprite->texture(sdl));
    SpriteAtlas::SetEnabled(true);
    EXPECT_NE(sprite->atlasRegion(sdl).texture, sprite->texture(sdl));
}
}  // namespace
