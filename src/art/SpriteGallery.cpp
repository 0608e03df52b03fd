/*
 * Builds a scene that shows the game's pictures and effects side by side, laid out in bands and
 * rows around one centre point. Build creates a root object, adds a camera if the scene has none,
 * and sends nearly every picture through Place, which creates the sprite object and scales it to a
 * wanted size. A few of the placed renderers, the burst points and the bolt are handed to a
 * GalleryLoop on the root. From then on its Start and Update drive the materials, bursts and bolt,
 * so Build has to fill its lists before Start runs.
 */
#include "art/SpriteGallery.h"

#include "art/BossPictures.h"
#include "art/GameArt.h"
#include "art/IconArt.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/EffectPlayer.h"
#include "platform/render/LightningBolt.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {
// Each word is used twice in a path, as folder and as file prefix: kind 2 at tier 3 gives
// Images/Equipments/Weapon/Weapon_3. The index also goes to GameArt::DescribeEquipment as the
// kind, so the order matters.
constexpr std::array<const char*, 5> kKinds{"Head", "Body", "Weapon", "Necklace", "Ring"};
constexpr std::array<const char*, 5> kButtons{"Blue", "Green", "Red", "Yellow", "Grey"};
constexpr std::array<const char*, 7> kShots{"Arrow", "FireBall", "Knife", "Stone", "Split", "ZigZag", "Missile"};
}  // namespace

namespace {
// Keeps the gallery alive: replays bursts and the bolt, and animates the material examples.
class GalleryLoop : public Component {
public:
    // Filled by Build. A renderer takes part in an effect just by being in its list; an empty list
    // costs nothing, and empty references are skipped.
    std::vector<Ref<SpriteRenderer>> flash, flicker, distort, twist, rotate;
    Ref<LightningBolt> bolt;
    std::vector<Vector2> burstPoints;
    // Due times on the clock that Update reads. Zero makes both due at the first Update.
    double nextBurst = 0.0, nextBolt = 0.0;
    // Runs on from round to round and is reduced modulo kEffectLookCount where it is used.
    int look = 0;

    void Start() override {
        // Keywords are switched on once here, while Update only changes the values. Flicker needs
        // nothing more than its keyword, as Update sends it no value.
        for (auto& r : flicker)
            if (r) r->material().EnableKeyword(Material::kFlicker);
        for (auto& r : flash)
            if (r) r->material().EnableKeyword(Material::kHitEffect);
        for (auto& r : distort)
            if (r) r->material().EnableKeyword(Material::kDistort);
        for (auto& r : twist)
            if (r) r->material().EnableKeyword(Material::kTwist);
        // Gives the materials their first values at once, so none is left with its keyword on and
        // its amount unset.
        Update();
    }
    void Update() override {
        const double t = Time::unscaledTime();
        // Swings between 0 and 1, one full swing in about 2.1 s (2π / 3).
        const float wave = 0.5f + 0.5f * static_cast<float>(std::sin(t * 3.0));
        // Full flash for the first 0.2 s of every 0.8 s, then a softer glow between 0 and 0.6 that
        // follows the wave.
        for (auto& r : flash)
            if (r) r->material().SetFloat(Material::kHitBlend, std::fmod(static_cast<float>(t), 0.8f) < 0.2f ? 1.0f : wave * 0.6f);
        for (auto& r : distort)
            if (r) r->material().SetFloat(Material::kDistortAmount, 0.6f + 1.2f * wave);
        for (auto& r : twist)
            if (r) r->material().SetFloat(Material::kTwistAmount, 0.4f + 1.1f * wave);
        // Two radians a second, so a turn takes about 3.14 s. The remainder is taken in double
        // before the cast, which keeps the angle exact enough after a long run.
        for (auto& r : rotate)
            if (r) r->material().SetFloat(Material::kRotateAmount, static_cast<float>(std::fmod(t * 2.0, 6.2831853)));
        if (t >= nextBurst && !burstPoints.empty()) {
            // Every look appears: each point plays the next one in turn.
            for (const Vector2& p : burstPoints) {
                // With four points the first round plays looks 0 to 3 and the next starts at 4.
                // Look 6 is tinted amber, the others stay white. The counter may only rise after
                // both uses, or look and tint would no longer match.
                EffectPlayer::PlayAt(static_cast<EffectLook>(look % kEffectLookCount), p, look % kEffectLookCount == 6 ? Color::Rgb8(255, 192, 0) : Color::white());
                ++look;
            }
            // Counted from now, not from the missed due time, so a long pause is followed by one
            // round and not by a burst of late ones.
            nextBurst = t + 0.7;
        }
        if (bolt && t >= nextBolt) {
            bolt->FireOnce();
            nextBolt = t + 0.5;
        }
    }
};

// Creates one sprite object named after the last part of its path and scales it, keeping its
// proportions, so that the longer side equals fit. Enlarging stops at 1.25 times: a 1 by 2 sprite
// with fit 1.2 becomes 0.6 by 1.2, but a 0.8 square one becomes 1.0, not 1.2. The position is a
// scene position, not an offset from the parent. The size can only be read once the sprite is set.
SpriteRenderer* Place(Scene& scene, Transform* parent, const std::string& path, Vector2 pos, float fit, int order = 0) {
    GameObject* o = scene.CreateObject(path.substr(path.rfind('/') + 1), parent);
    o->transform().SetPosition(pos);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(path);
    r->sortingOrder = order;
    const Vector2 s = r->size();
    const float k = fit / std::max(s.x, s.y);
    r->SetSize(s * std::min(k, 1.25f));
    return r;
}
}  // namespace

// Lays everything out relative to c, roughly 9 units to each side and 16 up and down, and returns
// the root that holds the pictures.
GameObject* SpriteGallery::Build(Scene& scene, Vector2 c) {
    GameObject* root = scene.CreateObject("SpriteGallery");
    root->transform().SetPosition(c);
    Transform* parent = &root->transform();
    // A camera already in the scene is used as it stands and not moved to c. A new one is not a
    // child of the root.
    if (!scene.FindObjectOfType<Camera>()) {
        GameObject* camObj = scene.CreateObject("Main Camera");
        camObj->tag = "MainCamera";
        camObj->transform().SetPosition(c);
        camObj->AddComponent<Camera>();
    }
    auto at = [&](float x, float y) { return Vector2{c.x + x, c.y + y}; };

    // Five floor bands, one a dungeon, across the whole view.
    for (int d = 0; d < 5; ++d) {
        GameObject* band = scene.CreateObject("Floor", parent);
        // The pivot set below is the top left corner, so this point is too. Five bands of 6.4 fill
        // the height from 16 down to -16 without gaps.
        band->transform().SetPosition(at(-9.0f, 16.0f - d * 6.4f));
        auto* r = band->AddComponent<SpriteRenderer>();
        r->SetSprite("Images/Backgrounds/Floor_" + std::to_string(d));
        r->drawMode = SpriteRenderer::DrawMode::Tiled;
        r->sortingLayer = SpriteRenderer::kLayerBackground;
        r->SetPivot({0.0f, 1.0f});
        r->SetSize({18.0f, 6.4f});
    }

    auto loop = root->AddComponent<GalleryLoop>();
    // The archer, its parts and five helmets on its head.
    Place(scene, parent, "Images/Player/Archer", at(-7.6f, 14.3f), 2.2f);
    Place(scene, parent, "Images/Player/Body", at(-5.6f, 14.4f), 1.3f);
    Place(scene, parent, "Images/Player/Head", at(-4.2f, 14.4f), 1.3f);
    Place(scene, parent, "Images/Player/Bow", at(-2.8f, 14.4f), 1.3f);
    for (int i = 0; i < 5; ++i)
        Place(scene, parent, "Images/Equipments/HeadSlot/Head_Slot_" + std::to_string(i), at(-1.2f + i * 1.5f, 14.4f), 1.3f);
    {
        // The archer put together from its parts, as the run screen does, flickering as after a revive.
        SpriteRenderer* body = Place(scene, parent, "Images/Player/Body", at(7.6f, 13.9f), 1.2f, 1);
        // Head and bow are children of the body with local offsets, so they follow it. Sorting
        // orders 0, 1 and 2 put the bow behind the body and the head in front.
        GameObject* head = scene.CreateObject("Head", &body->transform());
        head->transform().SetLocalPosition({0, 0.7f});
        head->transform().SetLocalScale({0.9f, 0.9f});
        auto* hr = head->AddComponent<SpriteRenderer>();
        hr->SetSprite("Images/Equipments/HeadSlot/Head_Slot_2");
        hr->sortingOrder = 2;
        GameObject* bow = scene.CreateObject("Bow", &body->transform());
        bow->transform().SetLocalPosition({0.48f, 0.24f});
        bow->transform().SetLocalScale({0.8f, 0.8f});
        auto* br = bow->AddComponent<SpriteRenderer>();
        br->SetSprite("Images/Equipments/Weapon/Weapon_2");
        br->SetSize({1.2f, 1.2f});
        br->sortingOrder = 0;
        loop->flicker = {Ref<SpriteRenderer>(body), Ref<SpriteRenderer>(hr), Ref<SpriteRenderer>(br)};
    }

    // The monsters: a row per dungeon, a column per kind; the bosses beside them.
    for (int d = 0; d < 5; ++d)
        for (int k = 0; k < 5; ++k)
            Place(scene, parent, "Images/Monsters/Monster_" + std::to_string(d) + "_" + std::to_string(k),
                  at(-8.0f + k * 1.85f, 12.2f - d * 1.85f), 1.6f);
    // Every boss drawn, two a row in name order, an odd last one centred; more than three rows share the
    // same height at a smaller size.
    {
        // Seven bosses give four rows, a step of (11.2 - 4.3) / 3 = 2.3 and a size of about 2.19.
        // Up to three rows use the fixed heights, so rowY is never indexed past its end and the
        // division never meets a single row.
        const int n = static_cast<int>(BossPictures::All().size());
        const int rows = (n + 1) / 2;
        const std::array<float, 3> rowY{11.2f, 7.6f, 4.3f};
        const float step = rows > 3 ? (rowY[0] - rowY[2]) / static_cast<float>(rows - 1) : 0.0f;
        const float size = rows > 3 ? std::min(3.3f, step * 0.95f) : 3.3f;
        int i = 0;
        for (const auto& [name, paint] : BossPictures::All()) {
            const int row = i / 2;
            // 4.6 is midway between the two columns. With seven bosses, index 6 lands there in the
            // fourth row.
            const float x = (i == n - 1 && n % 2 == 1) ? 4.6f : (i % 2 == 0 ? 2.6f : 6.6f);
            const float y = rows > 3 ? rowY[0] - step * static_cast<float>(row) : rowY[static_cast<size_t>(row)];
            Place(scene, parent, "Images/Bosses/" + name, at(x, y), size);
            ++i;
        }
    }

    // Shots and pickups.
    float x = -8.3f;
    for (const char* s : kShots) {
        Place(scene, parent, std::string("Images/Projectiles/") + s, at(x, 2.4f), 1.2f);
        x += 1.3f;
    }
    // Carries on from the x the named shots left behind: seven steps of 1.3 from -8.3 reach 0.8.
    for (int i = 0; i < 5; ++i, x += 1.3f) Place(scene, parent, "Images/Projectiles/Shot_" + std::to_string(i), at(x, 2.4f), 0.9f);
    x = -8.3f;
    for (int i = 0; i < 4; ++i, x += 1.3f) Place(scene, parent, "Images/Pickups/ExpStone_" + std::to_string(i), at(x, 0.8f), 0.8f);
    for (const char* p : {"Coin", "HealthOrb", "RewardBox", "RuneDrop"}) {
        Place(scene, parent, std::string("Images/Pickups/") + p, at(x, 0.8f), 1.2f);
        x += 1.4f;
    }
    // Order -1 keeps the shadow under the monster placed next, which shares its x.
    Place(scene, parent, "Images/Fx/Shadow", at(x + 0.3f, 0.5f), 1.4f, -1);
    Place(scene, parent, "Images/Monsters/Monster_0_0", at(x + 0.3f, 0.85f), 1.3f);
    // The potential tiers' badges, Rare to God.
    for (int t = 1; t <= 5; ++t)
        Place(scene, parent, "Images/UI/Potential_" + std::to_string(t), at(x + 0.9f + 0.75f * static_cast<float>(t), 0.8f), 0.7f);

    // Equipment: a row per kind, tiers left to right, each on the slot frame of the same rank.
    for (int k = 0; k < 5; ++k)
        for (int t = 0; t < 5; ++t) {
            // Frame and item share this centre; the frame's order of -1 keeps it behind.
            const Vector2 p = at(-8.0f + t * 1.8f, -1.3f - k * 1.8f);
            Place(scene, parent, "Images/UI/Slot_" + std::to_string(t), p, 1.7f, -1);
            GameArt::DescribeEquipment(k, t, t);
            Place(scene, parent, std::string("Images/Equipments/") + kKinds[k] + "/" + kKinds[k] + "_" + std::to_string(t), p, 1.5f);
        }
    // Materials on the right, with the sixth rank's slot under the last.
    const std::array<int, 9> mats{1, 2, 3, 200, 10000, 20000, 30000, 40000, 50000};
    for (int i = 0; i < 9; ++i) {
        const Vector2 p = at(2.6f + (i % 3) * 2.1f, -1.3f - (i / 3) * 1.9f);
        // Ranks 0 to 4 repeat along the grid, and index 8 is forced to 5, where the remainder
        // would give 3.
        Place(scene, parent, "Images/UI/Slot_" + std::to_string(i == 8 ? 5 : i % 5), p, 1.7f, -1);
        Place(scene, parent, "Images/Materials/Material_" + std::to_string(mats[i]), p, 1.5f);
    }
    // The material effects: flash, flicker (the archer above), distortion, twist, rotation.
    loop->flash.emplace_back(Place(scene, parent, "Images/Monsters/Monster_1_0", at(2.0f, -7.3f), 1.5f));
    loop->distort.emplace_back(Place(scene, parent, "Images/Monsters/Monster_3_4", at(4.0f, -7.3f), 1.5f));
    loop->twist.emplace_back(Place(scene, parent, "Images/Monsters/Monster_4_3", at(6.0f, -7.3f), 1.5f));
    loop->rotate.emplace_back(Place(scene, parent, "Images/Bosses/Stone", at(8.0f, -7.3f), 1.5f));
    // The number of points is also the number of looks played in each round.
    loop->burstPoints = {at(1.8f, -9.0f), at(4.2f, -9.0f), at(6.6f, -9.0f), at(8.2f, -8.8f)};
    {
        GameObject* b = scene.CreateObject("Bolt", parent);
        auto* bolt = b->AddComponent<LightningBolt>();
        bolt->SetPoints(at(-8.6f, -10.0f), at(8.6f, -10.0f));
        bolt->width = 0.1f;
        bolt->duration = 0.6f;
        loop->bolt = bolt;
    }

    // Runes: rows of twelve, the twelve statistics' icons, then every drawn ability icon (three rows for 24).
    int abilityIcons = 0;
    while (IconArt::KnowsAbilityRune(abilityIcons + 1)) ++abilityIcons;
    // Ability numbers start at 1, so index 12 becomes Ability_1. The count above stops at the
    // first unknown number, so the icons must be numbered without gaps. A fourth row would fall at
    // -15.45, among the interface pieces.
    for (int i = 0; i < 12 + abilityIcons; ++i) {
        const std::string path = i < 12 ? "Images/RunItems/Stat_" + std::to_string(i) : "Images/RunItems/Ability_" + std::to_string(i - 11);
        Place(scene, parent, path, at(-8.25f + (i % 12) * 1.5f, -11.1f - (i / 12) * 1.45f), 1.35f);
    }
    // Interface pieces along the bottom.
    x = -8.2f;
    for (const char* b : kButtons) {
        Place(scene, parent, std::string("Images/UI/Button_") + b, at(x, -15.3f), 1.0f);
        x += 1.1f;
    }
    // From here x stays at -2.7, where the buttons ended, and each piece has its own offset from
    // it.
    Place(scene, parent, "Images/UI/Panel", at(x + 0.2f, -15.3f), 1.1f);
    Place(scene, parent, "Images/UI/PanelLight", at(x + 1.4f, -15.3f), 1.1f);
    Place(scene, parent, "Images/UI/Card", at(x + 2.6f, -15.2f), 1.3f);
    Place(scene, parent, "Images/UI/JoystickBase", at(x + 4.1f, -15.2f), 1.5f);
    Place(scene, parent, "Images/UI/JoystickKnob", at(x + 4.1f, -15.2f), 0.7f, 1);
    {
        SpriteRenderer* frame = Place(scene, parent, "Images/UI/BarFrame", at(x + 6.3f, -14.9f), 2.2f);
        // Replaces the size Place worked out, since a bar is stretched out of its proportions.
        frame->SetSize({2.2f, 0.45f});
        // Placed 0.3 left of the frame's centre so that the left edges meet, with both pictures
        // centred on their points: 6.3 - 1.1 and 6.0 - 0.8 are both 5.2. The bar looks about 73%
        // full.
        SpriteRenderer* fill = Place(scene, parent, "Images/UI/BarFill", at(x + 6.0f, -14.9f), 1.6f, 1);
        fill->SetSize({1.6f, 0.32f});
        fill->color = Color::Rgb8(255, 80, 96);
    }
    Place(scene, parent, "Images/UI/Close", at(x + 5.6f, -15.6f), 0.6f);
    Place(scene, parent, "Images/UI/Lock", at(x + 6.4f, -15.6f), 0.6f);
    Place(scene, parent, "Images/Fx/GodGlow", at(x + 7.3f, -15.5f), 0.9f);
    return root;
}
