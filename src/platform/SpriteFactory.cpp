#include "SpriteFactory.h"

#include "Assets.h"
#include "Camera.h"
#include "CharacterArt.h"
#include "EffectPlayer.h"
#include "GameObject.h"
#include "IconArt.h"
#include "LightningBolt.h"
#include "Log.h"
#include "Material.h"
#include "Raster.h"
#include "Scene.h"
#include "SceneryArt.h"
#include "Sprite.h"
#include "SpriteRenderer.h"
#include "Time.h"

#include <SDL_image.h>

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

// [SECTION] index
//   the cache and equipment descriptions
//   path parsing: one recipe per family (size, pivot, border, painter)
//   public calls
//   the gallery

namespace {
std::unordered_map<std::string, std::shared_ptr<Sprite>> g_cache;
// Maps (kind, id) to a tier from 0 to 4; kind is an index into kKinds.
std::map<std::pair<int, int>, int> g_tiers;
std::shared_ptr<Sprite> g_missing;

// The position in this list is the kind number used by Resolve, DescribeEquipment and the gallery,
// so reordering it changes which tiers and painters apply.
constexpr std::array<const char*, 5> kKinds{"Head", "Body", "Weapon", "Necklace", "Ring"};
// Resolve hands the index found here to CharacterArt::Boss, so the order must match the painter's
// numbering.
constexpr std::array<const char*, 5> kBosses{"Demon", "Magician", "Missile", "Stone", "Thunder"};
constexpr std::array<const char*, 5> kButtons{"Blue", "Green", "Red", "Yellow", "Grey"};
// Indexes run in parallel with the size table in Resolve and are also the painter's shot numbers;
// a new name needs an entry in both.
constexpr std::array<const char*, 7> kShots{"Arrow", "FireBall", "Knife", "Stone", "Split", "ZigZag", "Missile"};
// Used only to list catalogue paths. Resolve looks the names up in its own size map, so a name has
// to be in both to be listed and drawn.
constexpr std::array<const char*, 15> kFx{"Glow", "Spark", "Smoke", "Star", "Ring", "Plus", "Beam", "Shadow",
                                          "Flame", "BlackHole", "Explosion", "ElectricBall", "Reflect", "GodGlow",
                                          "ThunderStrike"};

// Accepts a whole decimal number and nothing else: "12" gives 12, while an empty text, "12a", "+3"
// or a value too large for int is refused. A minus sign is accepted, so callers with a limited
// range check the lower bound themselves.
bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars stops quietly at the first character it can't use, so the end pointer must be
    // compared as well: "12a" parses as 12 without an error but stops one character early.
    return ec == std::errc() && ptr == s.data() + s.size();
}

// "prefix" + rest: true with the rest when `s` starts with `prefix`.
bool Eat(std::string_view& s, std::string_view prefix) {
    // substr shortens itself when the text is shorter than the prefix, so short paths simply fail
    // to match. On failure the view is left untouched, which lets Resolve try one prefix after
    // another on the same text.
    if (s.substr(0, prefix.size()) != prefix) return false;
    s.remove_prefix(prefix.size());
    return true;
}

// Needs an exact, case-sensitive match; -1 means the name is not in the list.
int IndexOf(std::string_view name, const auto& list) {
    for (size_t i = 0; i < list.size(); ++i)
        if (name == list[i]) return static_cast<int>(i);
    return -1;
}

// What is needed to build a sprite without painting it. The default has no size, and Get and Knows
// read that as "not a drawn picture".
struct Recipe {
    Recipe() = default;
    Recipe(int width, int height, Sprite::Painter painter) : w(width), h(height), paint(std::move(painter)) {}
    int w = 0, h = 0;
    Sprite::Painter paint;
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
};

// A described tier wins; otherwise it is the id modulo 5.
int Tier(int kind, int id) {
    auto it = g_tiers.find({kind, id});
    if (it != g_tiers.end()) return it->second;
    // The remainder of a negative id is negative in C++, so 5 is added before the second modulo:
    // id 7 gives 2, and id -7 gives -2, then 3, then 3. The result always lies in 0 to 4.
    return ((id % 5) + 5) % 5;
}

// The drawn picture for `path`, or a recipe with w == 0 when the path is not ours.
Recipe Resolve(std::string_view path) {
    // Each Eat that succeeds shortens this view, so inside a branch it holds only what is left of
    // the path. A family that matches returns from its own block and never falls through to the
    // next.
    std::string_view s = path;
    if (!Eat(s, "Images/")) return {};
    int n = 0;
    if (Eat(s, "Equipments/")) {
        if (Eat(s, "HeadSlot/Head_Slot_")) {
            if (!ParseInt(s, n)) return {};
            // Kind 0 is Head, so the worn helmet takes the same tier as the icon with the same id.
            const int tier = Tier(0, n);
            // The painters run long after this call, so they capture plain values. Capturing the
            // path view would leave them reading text the caller may have freed.
            return {72, 72, [tier, n](Raster& r) { CharacterArt::PlayerHead(r, tier, n); }};
        }
        for (int k = 0; k < 5; ++k) {
            // Works on a copy, because a matching folder with a bad number would otherwise leave
            // the text cut short for the next kind. For "Weapon/Weapon_12" only k = 2 matches,
            // leaving "12".
            std::string_view t = s;
            const std::string folder = std::string(kKinds[k]) + "/" + kKinds[k] + "_";
            if (Eat(t, folder) && ParseInt(t, n)) {
                const int tier = Tier(k, n);
                return {120, 120, [k, tier, n](Raster& r) { IconArt::Equipment(r, k, tier, n); }};
            }
        }
        return {};
    }
    if (Eat(s, "Materials/Material_")) {
        // Material ids are sparse, so IconArt decides which exist instead of a range check here.
        if (!ParseInt(s, n) || !IconArt::KnowsMaterial(n)) return {};
        return {120, 120, [n](Raster& r) { IconArt::Material(r, n); }};
    }
    if (Eat(s, "RunItems/")) {
        if (Eat(s, "Stat_")) {
            if (!ParseInt(s, n) || n < 0 || n > 11) return {};
            return {120, 120, [n](Raster& r) { IconArt::StatRune(r, n); }};
        }
        if (Eat(s, "Ability_")) {
            if (!ParseInt(s, n) || n < 1 || n > 24) return {};
            return {120, 120, [n](Raster& r) { IconArt::AbilityRune(r, n); }};
        }
        return {};
    }
    if (Eat(s, "Player/")) {
        if (s == "Body") return {72, 72, [](Raster& r) { CharacterArt::PlayerBody(r); }};
        if (s == "Head") return {72, 72, [](Raster& r) { CharacterArt::PlayerHead(r); }};
        if (s == "Bow") return {72, 72, [](Raster& r) { CharacterArt::Bow(r, 0, 0); }};
        if (s == "Archer") return {108, 108, [](Raster& r) { CharacterArt::Archer(r); }};
        return {};
    }
    if (Eat(s, "Monsters/Monster_")) {
        int d = 0, k = 0;
        const size_t sep = s.find('_');
        // Splits at the first underscore: "3_4" gives dungeon 3 and kind 4. With "3_4_1" the
        // second part is "4_1", which ParseInt refuses.
        if (sep == std::string_view::npos || !ParseInt(s.substr(0, sep), d) || !ParseInt(s.substr(sep + 1), k)) return {};
        if (d < 0 || d > 4 || k < 0 || k > 4) return {};
        return {84, 84, [d, k](Raster& r) { CharacterArt::Monster(r, d, k); }};
    }
    if (Eat(s, "Bosses/")) {
        const int b = IndexOf(s, kBosses);
        if (b < 0) return {};
        return {180, 180, [b](Raster& r) { CharacterArt::Boss(r, b); }};
    }
    if (Eat(s, "Projectiles/")) {
        if (Eat(s, "Shot_")) {
            if (!ParseInt(s, n) || n < 0 || n > 4) return {};
            // The offset of 10 keeps numbered shots apart from the named ones, which use 0 to 6:
            // Shot_2 is drawn as projectile 12.
            return {36, 36, [n](Raster& r) { CharacterArt::Projectile(r, 10 + n); }};
        }
        // Width and height in kShots order: index 0, Arrow, is 24 by 72 pixels, and index 1,
        // FireBall, is 48 by 72.
        static constexpr std::array<std::array<int, 2>, 7> sizes{{{24, 72}, {48, 72}, {24, 60}, {40, 40}, {40, 40}, {30, 60}, {24, 60}}};
        const int i = IndexOf(s, kShots);
        if (i < 0) return {};
        return {sizes[i][0], sizes[i][1], [i](Raster& r) { CharacterArt::Projectile(r, i); }};
    }
    if (Eat(s, "Pickups/")) {
        if (Eat(s, "ExpStone_")) {
            if (!ParseInt(s, n) || n < 0 || n > 3) return {};
            return {30, 36, [n](Raster& r) { CharacterArt::Pickup(r, n); }};
        }
        // Pickup numbers continue after the stones, which take 0 to 3.
        if (s == "Coin") return {36, 36, [](Raster& r) { CharacterArt::Pickup(r, 4); }};
        if (s == "HealthOrb") return {40, 40, [](Raster& r) { CharacterArt::Pickup(r, 5); }};
        if (s == "RewardBox") return {72, 64, [](Raster& r) { CharacterArt::Pickup(r, 6); }};
        if (s == "RuneDrop") return {40, 40, [](Raster& r) { CharacterArt::Pickup(r, 7); }};
        return {};
    }
    if (Eat(s, "Backgrounds/Floor_")) {
        if (!ParseInt(s, n) || n < 0 || n > 4) return {};
        return {360, 480, [n](Raster& r) { SceneryArt::Floor(r, n); }};
    }
    if (Eat(s, "UI/")) {
        // Builds one interface recipe. The name is captured as a string of its own so the painter
        // can use it later, and arg carries the variant, such as the button colour or slot rank.
        // Without a border argument the recipe keeps an empty one.
        auto ui = [](int w, int h, std::string name, int arg, SpriteBorder b = {}) {
            Recipe rc{w, h, [name, arg](Raster& r) { SceneryArt::UI(r, name, arg); }};
            rc.border = b;
            return rc;
        };
        if (s == "Panel" || s == "PanelDark" || s == "PanelLight") return ui(96, 96, std::string(s), 0, {32, 32, 32, 32});
        if (Eat(s, "Button_")) {
            const int c = IndexOf(s, kButtons);
            if (c < 0) return {};
            return ui(120, 120, "Button", c, {40, 40, 40, 40});
        }
        if (Eat(s, "Slot_")) {
            if (!ParseInt(s, n) || n < 0 || n > 5) return {};
            return ui(120, 120, "Slot", n, {36, 36, 36, 36});
        }
        if (s == "JoystickBase") return ui(300, 300, "JoystickBase", 0);
        if (s == "JoystickKnob") return ui(140, 140, "JoystickKnob", 0);
        if (s == "BarFrame" || s == "BarFill") return ui(120, 40, std::string(s), 0, {18, 18, 18, 18});
        if (s == "White") return ui(1, 1, "White", 0);
        if (s == "Circle") return ui(128, 128, "Circle", 0);
        if (s == "Close" || s == "Lock") return ui(80, 80, std::string(s), 0);
        if (s == "Card") return ui(240, 340, "Card", 0, {60, 60, 60, 60});
        return {};
    }
    if (Eat(s, "Fx/")) {
        static const std::map<std::string_view, std::array<int, 2>> sizes{
            {"Glow", {64, 64}},      {"Spark", {16, 64}},        {"Smoke", {64, 64}},        {"Star", {48, 48}},
            {"Ring", {128, 128}},    {"Plus", {48, 48}},         {"Beam", {4, 64}},          {"Shadow", {96, 48}},
            {"Flame", {64, 96}},     {"BlackHole", {180, 180}},  {"Explosion", {180, 180}}, {"ElectricBall", {96, 96}},
            {"Reflect", {180, 180}}, {"GodGlow", {160, 160}},    {"ThunderStrike", {72, 360}}};
        auto it = sizes.find(s);
        if (it == sizes.end()) return {};
        // The name is copied out of the view because the painter outlives it.
        Recipe rc{it->second[0], it->second[1], [name = std::string(s)](Raster& r) { SceneryArt::Fx(r, name); }};
        // The other recipes keep the centred pivot; this one is anchored at the middle of one
        // short edge, so it extends from its position instead of around it.
        if (s == "ThunderStrike") rc.pivot = {0.5f, 0.0f};
        return rc;
    }
    if (s == "Missing") return {60, 60, [](Raster& r) { SceneryArt::Missing(r); }};
    return {};
}

// Takes both arguments by value so the path and painter can be moved into the sprite. Nothing is
// painted here; the sprite only receives the painter.
std::shared_ptr<Sprite> FromRecipe(std::string path, Recipe rc) {
    auto sp = std::make_shared<Sprite>(std::move(path), rc.w, rc.h, std::move(rc.paint));
    sp->pivot = rc.pivot;
    sp->border = rc.border;
    return sp;
}

// A PNG the project ships at data/<path>.png, read through SDL_RWops.
std::shared_ptr<Sprite> Shipped(const std::string& path) {
    const std::string file = path + ".png";
    if (!Assets::Exists(file)) return nullptr;
    auto bytes = Assets::ReadBytes(file);
    if (!bytes || bytes->empty()) return nullptr;
    // SDL reads straight from this memory without copying it, so bytes must stay alive until the
    // image has been loaded.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 makes SDL_image close the stream itself, whether or not loading succeeds, so rw must
    // not be closed again here.
    SurfaceHandle loaded(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!loaded) {
        LogWarn("The picture {} could not be read: {}", file, IMG_GetError());
        return nullptr;
    }
    // PNGs decode to various pixel formats; converting gives the sprite one known layout.
    SurfaceHandle argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return nullptr;
    return std::make_shared<Sprite>(path, std::move(argb));
}
}  // namespace

// ------------------------------------------------------------------------------------------ public calls

std::shared_ptr<Sprite> SpriteFactory::Missing() {
    if (!g_missing) {
        g_missing = FromRecipe("Images/Missing", Resolve("Images/Missing"));
        g_missing->isFallback = true;
    }
    return g_missing;
}

// A cached entry alone proves nothing, since unknown paths are cached as well, so its fallback
// mark is checked. For a path not yet requested it tests the recipe and then the file, and adds
// nothing to the cache.
bool SpriteFactory::Knows(std::string_view path) {
    auto it = g_cache.find(std::string(path));
    if (it != g_cache.end()) return !it->second->isFallback || path == "Images/Missing";
    return Resolve(path).w > 0 || Assets::Exists(std::string(path) + ".png");
}

// The shipped file is tried before the recipe, which is how a PNG replaces drawn art.
std::shared_ptr<Sprite> SpriteFactory::Get(std::string_view path) {
    std::string key(path);
    if (auto it = g_cache.find(key); it != g_cache.end()) return it->second;
    std::shared_ptr<Sprite> sp = Shipped(key);
    if (!sp) {
        Recipe rc = Resolve(path);
        if (rc.w > 0) sp = FromRecipe(key, std::move(rc));
    }
    if (!sp) {
        LogWarn("No picture at \"{}\"; the stand-in is shown", key);
        sp = Missing();
    }
    g_cache.emplace(std::move(key), sp);
    return sp;
}

// Out-of-range tiers are clamped: 7 becomes 4 and -1 becomes 0. Resolve copies the tier into the
// painter, so a sprite already in the cache keeps the tier it was made with.
void SpriteFactory::DescribeEquipment(int kind, int id, int tier) { g_tiers[{kind, id}] = std::clamp(tier, 0, 4); }

int SpriteFactory::EquipmentTier(int kind, int id) { return Tier(kind, id); }

// Written out by hand alongside Resolve, so a picture added there must be added here to be listed.
// The ranges follow the parser's limits: Stat runs from 0 to 11, but Ability starts at 1.
std::vector<std::string> SpriteFactory::CatalogPaths() {
    std::vector<std::string> out;
    for (const char* p : {"Body", "Head", "Bow", "Archer"}) out.push_back(std::string("Images/Player/") + p);
    for (int d = 0; d < 5; ++d)
        for (int k = 0; k < 5; ++k) out.push_back("Images/Monsters/Monster_" + std::to_string(d) + "_" + std::to_string(k));
    for (const char* b : kBosses) out.push_back(std::string("Images/Bosses/") + b);
    for (const char* s : kShots) out.push_back(std::string("Images/Projectiles/") + s);
    for (int i = 0; i < 5; ++i) out.push_back("Images/Projectiles/Shot_" + std::to_string(i));
    for (int i = 0; i < 4; ++i) out.push_back("Images/Pickups/ExpStone_" + std::to_string(i));
    for (const char* p : {"Coin", "HealthOrb", "RewardBox", "RuneDrop"}) out.push_back(std::string("Images/Pickups/") + p);
    for (int k = 0; k < 5; ++k)
        for (int id = 0; id < 5; ++id)
            out.push_back(std::string("Images/Equipments/") + kKinds[k] + "/" + kKinds[k] + "_" + std::to_string(id));
    for (int id = 0; id < 5; ++id) out.push_back("Images/Equipments/HeadSlot/Head_Slot_" + std::to_string(id));
    for (int id : {1, 2, 3, 200, 10000, 20000, 30000, 40000, 50000}) out.push_back("Images/Materials/Material_" + std::to_string(id));
    for (int i = 0; i <= 11; ++i) out.push_back("Images/RunItems/Stat_" + std::to_string(i));
    for (int i = 1; i <= 24; ++i) out.push_back("Images/RunItems/Ability_" + std::to_string(i));
    for (const char* u : {"Panel", "PanelDark", "PanelLight", "JoystickBase", "JoystickKnob", "BarFrame", "BarFill", "White",
                          "Circle", "Close", "Lock", "Card"})
        out.push_back(std::string("Images/UI/") + u);
    for (const char* b : kButtons) out.push_back(std::string("Images/UI/Button_") + b);
    for (int r = 0; r < 6; ++r) out.push_back("Images/UI/Slot_" + std::to_string(r));
    for (int d = 0; d < 5; ++d) out.push_back("Images/Backgrounds/Floor_" + std::to_string(d));
    for (const char* f : kFx) out.push_back(std::string("Images/Fx/") + f);
    return out;
}

void SpriteFactory::PaintAll() {
    // Called for its side effect: asking for the pixels is what makes a sprite paint itself.
    for (auto& [path, sp] : g_cache) sp->pixels();
}

int SpriteFactory::SpriteCount() { return static_cast<int>(g_cache.size()); }

int SpriteFactory::PaintedCount() {
    int n = 0;
    for (const auto& [path, sp] : g_cache) n += sp->painted() ? 1 : 0;
    return n;
}

void SpriteFactory::ReleaseTextures() { Sprite::ReleaseAllTextures(); }

// Sprites still held elsewhere live on through their shared pointers, but a later Get for the same
// path builds a new one.
void SpriteFactory::Clear() {
    ReleaseTextures();
    g_cache.clear();
    g_tiers.clear();
    g_missing.reset();
}

// ------------------------------------------------------------------------------------------ the gallery

namespace {
// Keeps the gallery alive: replays bursts and the bolt, and animates the material examples.
class GalleryLoop : public Component {
public:
    // Renderers grouped by the effect they demonstrate. BuildGallery fills these lists, and each
    // entry is tested before use.
    std::vector<Ref<SpriteRenderer>> flash, flicker, distort, twist, rotate;
    Ref<LightningBolt> bolt;
    std::vector<Vector2> burstPoints;
    double nextBurst = 0.0, nextBolt = 0.0;
    int look = 0;

    // Keywords are switched on once here, while Update only changes amounts, so a renderer added
    // to a list after this has run would not get its keyword. The closing Update sets the amounts
    // at once instead of leaving them at their defaults.
    void Start() override {
        for (auto& r : flicker)
            if (r) r->material().EnableKeyword(Material::kFlicker);
        for (auto& r : flash)
            if (r) r->material().EnableKeyword(Material::kHitEffect);
        for (auto& r : distort)
            if (r) r->material().EnableKeyword(Material::kDistort);
        for (auto& r : twist)
            if (r) r->material().EnableKeyword(Material::kTwist);
        Update();
    }
    void Update() override {
        const double t = Time::unscaledTime();
        // Swings between 0 and 1 about every 2.1 seconds, starting at 0.5. Distortion therefore
        // moves between 0.6 and 1.8, and twist between 0.4 and 1.5.
        const float wave = 0.5f + 0.5f * static_cast<float>(std::sin(t * 3.0));
        // Full blend for the first 0.2 of every 0.8 seconds, then a softer pulse of at most 0.6.
        for (auto& r : flash)
            if (r) r->material().SetFloat(Material::kHitBlend, std::fmod(static_cast<float>(t), 0.8f) < 0.2f ? 1.0f : wave * 0.6f);
        for (auto& r : distort)
            if (r) r->material().SetFloat(Material::kDistortAmount, 0.6f + 1.2f * wave);
        for (auto& r : twist)
            if (r) r->material().SetFloat(Material::kTwistAmount, 0.4f + 1.1f * wave);
        // The angle wraps at a full turn, roughly every 3.14 seconds. The wrap is done in double,
        // before narrowing, so precision holds as the time grows.
        for (auto& r : rotate)
            if (r) r->material().SetFloat(Material::kRotateAmount, static_cast<float>(std::fmod(t * 2.0, 6.2831853)));
        if (t >= nextBurst && !burstPoints.empty()) {
            // Every look appears: each point plays the next one in turn.
            for (const Vector2& p : burstPoints) {
                // The counter carries on between rounds: with four points, the first round plays
                // looks 0 to 3 and the next starts at 4, wrapping at kEffectLookCount. Look 6
                // alone gets a tint other than white.
                EffectPlayer::PlayAt(static_cast<EffectLook>(look % kEffectLookCount), p, look % kEffectLookCount == 6 ? Color::Rgb8(255, 192, 0) : Color::white());
                ++look;
            }
            // Counted from now and not from the previous due time, so a long frame is followed by
            // one burst, not a string of late ones.
            nextBurst = t + 0.7;
        }
        if (bolt && t >= nextBolt) {
            bolt->FireOnce();
            nextBolt = t + 0.5;
        }
    }
};

// Creates an object named after the last part of the path and scales the picture so its longer
// side is fit units, keeping its proportions. Enlargement stops at 1.25 times: Shot_0 is 36
// pixels, or 0.6 units, so a fit of 0.9 asks for 1.5 times but yields 0.75 units.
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

GameObject* SpriteFactory::BuildGallery(Scene& scene, Vector2 c) {
    GameObject* root = scene.CreateObject("SpriteGallery");
    root->transform().SetPosition(c);
    Transform* parent = &root->transform();
    // The new camera is not parented to the gallery root, so it is separate from the objects under
    // it.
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
        band->transform().SetPosition(at(-9.0f, 16.0f - d * 6.4f));
        auto* r = band->AddComponent<SpriteRenderer>();
        r->SetSprite("Images/Backgrounds/Floor_" + std::to_string(d));
        r->drawMode = SpriteRenderer::DrawMode::Tiled;
        r->sortingLayer = SpriteRenderer::kLayerBackground;
        // With the pivot at the top left, each position is a band's upper corner. Band 1 runs from
        // y = 9.6 down to 3.2, and the five together cover 16 to -16.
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
        GameObject* head = scene.CreateObject("Head", &body->transform());
        head->transform().SetLocalPosition({0, 0.7f});
        head->transform().SetLocalScale({0.9f, 0.9f});
        auto* hr = head->AddComponent<SpriteRenderer>();
        hr->SetSprite("Images/Equipments/HeadSlot/Head_Slot_2");
        // Head 2, body 1 and bow 0 draw the head over the body and the body over the bow.
        hr->sortingOrder = 2;
        GameObject* bow = scene.CreateObject("Bow", &body->transform());
        bow->transform().SetLocalPosition({0.48f, 0.24f});
        bow->transform().SetLocalScale({0.8f, 0.8f});
        auto* br = bow->AddComponent<SpriteRenderer>();
        br->SetSprite("Images/Equipments/Weapon/Weapon_2");
        // A weapon icon is 120 pixels, or 2 units, so it is brought down to the 1.2 units of the
        // Bow picture it replaces.
        br->SetSize({1.2f, 1.2f});
        br->sortingOrder = 0;
        // All three parts are listed so the figure flickers as a whole.
        loop->flicker = {Ref<SpriteRenderer>(body), Ref<SpriteRenderer>(hr), Ref<SpriteRenderer>(br)};
    }

    // The monsters: a row per dungeon, a column per kind; the bosses beside them.
    for (int d = 0; d < 5; ++d)
        for (int k = 0; k < 5; ++k)
            Place(scene, parent, "Images/Monsters/Monster_" + std::to_string(d) + "_" + std::to_string(k),
                  at(-8.0f + k * 1.85f, 12.2f - d * 1.85f), 1.6f);
    const std::array<Vector2, 5> bossAt{{{2.6f, 11.2f}, {6.6f, 11.2f}, {2.6f, 7.6f}, {6.6f, 7.6f}, {4.6f, 4.3f}}};
    for (int b = 0; b < 5; ++b) Place(scene, parent, std::string("Images/Bosses/") + kBosses[b], at(bossAt[b].x, bossAt[b].y), 3.3f);

    // Shots and pickups.
    float x = -8.3f;
    for (const char* s : kShots) {
        Place(scene, parent, std::string("Images/Projectiles/") + s, at(x, 2.4f), 1.2f);
        x += 1.3f;
    }
    // x carries on from the named shots: seven steps of 1.3 from -8.3 put Shot_0 at 0.8.
    for (int i = 0; i < 5; ++i, x += 1.3f) Place(scene, parent, "Images/Projectiles/Shot_" + std::to_string(i), at(x, 2.4f), 0.9f);
    x = -8.3f;
    for (int i = 0; i < 4; ++i, x += 1.3f) Place(scene, parent, "Images/Pickups/ExpStone_" + std::to_string(i), at(x, 0.8f), 0.8f);
    for (const char* p : {"Coin", "HealthOrb", "RewardBox", "RuneDrop"}) {
        Place(scene, parent, std::string("Images/Pickups/") + p, at(x, 0.8f), 1.2f);
        x += 1.4f;
    }
    // Order -1 puts the shadow under the monster placed next, which uses the default 0.
    Place(scene, parent, "Images/Fx/Shadow", at(x + 0.3f, 0.5f), 1.4f, -1);
    Place(scene, parent, "Images/Monsters/Monster_0_0", at(x + 0.3f, 0.85f), 1.3f);

    // Equipment: a row per kind, tiers left to right, each on the slot frame of the same rank.
    for (int k = 0; k < 5; ++k)
        for (int t = 0; t < 5; ++t) {
            const Vector2 p = at(-8.0f + t * 1.8f, -1.3f - k * 1.8f);
            Place(scene, parent, "Images/UI/Slot_" + std::to_string(t), p, 1.7f, -1);
            // Must come before Place, which requests the sprite and so fixes its tier. The
            // description stays in the factory's table after the gallery is built.
            SpriteFactory::DescribeEquipment(k, t, t);
            Place(scene, parent, std::string("Images/Equipments/") + kKinds[k] + "/" + kKinds[k] + "_" + std::to_string(t), p, 1.5f);
        }
    // Materials on the right, with the sixth rank's slot under the last.
    const std::array<int, 9> mats{1, 2, 3, 200, 10000, 20000, 30000, 40000, 50000};
    for (int i = 0; i < 9; ++i) {
        const Vector2 p = at(2.6f + (i % 3) * 2.1f, -1.3f - (i / 3) * 1.9f);
        // Ranks repeat after five, except for the last: items 5, 6 and 7 get slots 0, 1 and 2, and
        // item 8 gets slot 5.
        Place(scene, parent, "Images/UI/Slot_" + std::to_string(i == 8 ? 5 : i % 5), p, 1.7f, -1);
        Place(scene, parent, "Images/Materials/Material_" + std::to_string(mats[i]), p, 1.5f);
    }
    // The material effects: flash, flicker (the archer above), distortion, twist, rotation.
    loop->flash.emplace_back(Place(scene, parent, "Images/Monsters/Monster_1_0", at(2.0f, -7.3f), 1.5f));
    loop->distort.emplace_back(Place(scene, parent, "Images/Monsters/Monster_3_4", at(4.0f, -7.3f), 1.5f));
    loop->twist.emplace_back(Place(scene, parent, "Images/Monsters/Monster_4_3", at(6.0f, -7.3f), 1.5f));
    loop->rotate.emplace_back(Place(scene, parent, "Images/Bosses/Stone", at(8.0f, -7.3f), 1.5f));
    loop->burstPoints = {at(1.8f, -9.0f), at(4.2f, -9.0f), at(6.6f, -9.0f), at(8.2f, -8.8f)};
    {
        GameObject* b = scene.CreateObject("Bolt", parent);
        auto* bolt = b->AddComponent<LightningBolt>();
        bolt->SetPoints(at(-8.6f, -10.0f), at(8.6f, -10.0f));
        bolt->width = 0.1f;
        // Longer than the 0.5 seconds GalleryLoop waits between shots, so the next firing comes
        // before this time has run out.
        bolt->duration = 0.6f;
        loop->bolt = bolt;
    }

    // Runes: three rows of twelve.
    for (int i = 0; i < 36; ++i) {
        // The first row holds Stat_0 to Stat_11; after that i - 11 turns 12 into Ability_1 and 35
        // into Ability_24. Item 14, for example, is Ability_3 in the third column of the second
        // row.
        const std::string path = i < 12 ? "Images/RunItems/Stat_" + std::to_string(i) : "Images/RunItems/Ability_" + std::to_string(i - 11);
        Place(scene, parent, path, at(-8.25f + (i % 12) * 1.5f, -11.1f - (i / 12) * 1.45f), 1.35f);
    }
    // Interface pieces along the bottom.
    x = -8.2f;
    for (const char* b : kButtons) {
        Place(scene, parent, std::string("Images/UI/Button_") + b, at(x, -15.3f), 1.0f);
        x += 1.1f;
    }
    Place(scene, parent, "Images/UI/Panel", at(x + 0.2f, -15.3f), 1.1f);
    Place(scene, parent, "Images/UI/PanelLight", at(x + 1.4f, -15.3f), 1.1f);
    Place(scene, parent, "Images/UI/Card", at(x + 2.6f, -15.2f), 1.3f);
    Place(scene, parent, "Images/UI/JoystickBase", at(x + 4.1f, -15.2f), 1.5f);
    Place(scene, parent, "Images/UI/JoystickKnob", at(x + 4.1f, -15.2f), 0.7f, 1);
    {
        SpriteRenderer* frame = Place(scene, parent, "Images/UI/BarFrame", at(x + 6.3f, -14.9f), 2.2f);
        // Place keeps the picture's proportions, so the long, thin bar shape has to be set
        // afterwards.
        frame->SetSize({2.2f, 0.45f});
        // Centred 0.3 left of the frame so the left edges meet: 6.3 - 1.1 and 6.0 - 0.8 are both
        // 5.2. The bar then looks about 73 percent full, 1.6 of 2.2 units.
        SpriteRenderer* fill = Place(scene, parent, "Images/UI/BarFill", at(x + 6.0f, -14.9f), 1.6f, 1);
        fill->SetSize({1.6f, 0.32f});
        fill->color = Color::Rgb8(255, 80, 96);
    }
    Place(scene, parent, "Images/UI/Close", at(x + 5.6f, -15.6f), 0.6f);
    Place(scene, parent, "Images/UI/Lock", at(x + 6.4f, -15.6f), 0.6f);
    Place(scene, parent, "Images/Fx/GodGlow", at(x + 7.3f, -15.5f), 0.9f);
    return root;
}
