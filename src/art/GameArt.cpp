/*
 * Turns an image path into a recipe: a pixel size, a painter and, for some pictures, a border or
 * pivot. Resolve strips prefixes until a family matches, checks the number or name left over, and
 * gives the painter copies of what it needs, because painting happens after Resolve has returned.
 * Fight pictures are tried first, in FightRecipe. The equipment tiers are shared state: they are
 * read while a recipe is built, so they must be described before the path is resolved.
 * CatalogPaths spells out the paths by itself, so a change to a family has to be made in both
 * places.
 */
#include "art/GameArt.h"

#include "art/BossArt.h"
#include "art/ArtKit.h"
#include "art/ArtPen.h"
#include "art/BossPictures.h"
#include "art/CharacterArt.h"
#include "art/GameLayers.h"
#include "art/IconArt.h"
#include "art/LobbyArt.h"
#include "art/MonsterPictures.h"
#include "art/SceneryArt.h"
#include "art/SkillArt.h"
#include "platform/render/EffectPlayer.h"
#include "platform/render/LightningBolt.h"
#include "platform/render/Raster.h"
#include "platform/render/Sprite.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

// [SECTION] index
//   the families and equipment descriptions
//   path parsing: one recipe per family (size, pivot, border, painter)
//   installing, descriptions and the catalogue

namespace {
// Tiers of the equipment templates the catalogue described (kind, id) -> tier.
std::map<std::pair<int, int>, int>& Tiers() {
    // Built on the first call, so the map exists whenever it is first needed, whatever order the
    // program's globals start in.
    static std::map<std::pair<int, int>, int> tiers;
    return tiers;
}

// The position is the equipment kind used in the tier map and handed to IconArt::Equipment, so
// reordering the names would change which tier and drawing each folder gets.
constexpr std::array<const char*, 5> kKinds{"Head", "Body", "Weapon", "Necklace", "Ring"};
constexpr std::array<const char*, 5> kButtons{"Blue", "Green", "Red", "Yellow", "Grey"};
// The position is the number CharacterArt::Projectile takes and also the row of the size table in
// Resolve; all three must keep the same order.
constexpr std::array<const char*, 7> kShots{"Arrow", "FireBall", "Knife", "Stone", "Split", "ZigZag", "Missile"};
// Used for the catalogue alone. Resolve looks effects up in its own size table, so a new effect
// needs an entry in both.
constexpr std::array<const char*, 15> kFx{"Glow", "Spark", "Smoke", "Star", "Ring", "Plus", "Beam", "Shadow",
                                          "Flame", "BlackHole", "Explosion", "ElectricBall", "Reflect", "GodGlow",
                                          "ThunderStrike"};

// Accepts a number only when it uses up the whole text: "12" passes, while "", "12x" and a value
// too big for int fail. "-1" passes too, so callers check ranges themselves. After a failure `out`
// may still have changed: "12x" leaves 12 in it.
bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

// "prefix" + rest: true with the rest when `s` starts with `prefix`.
bool Eat(std::string_view& s, std::string_view prefix) {
    // A text shorter than the prefix simply compares unequal. `s` is left untouched on a mismatch,
    // which lets callers try one prefix after another on the same view.
    if (s.substr(0, prefix.size()) != prefix) return false;
    s.remove_prefix(prefix.size());
    return true;
}

int IndexOf(std::string_view name, const auto& list) {
    for (size_t i = 0; i < list.size(); ++i)
        if (name == list[i]) return static_cast<int>(i);
    return -1;
}

using Recipe = SpriteRecipe;

// The tier of an id nobody described comes from the id itself: 7 gives 2. Adding 5 before the
// second remainder keeps negative ids in 0..4, as -1 % 5 is -1 and becomes 4.
int Tier(int kind, int id) {
    auto it = Tiers().find({kind, id});
    if (it != Tiers().end()) return it->second;
    return ((id % 5) + 5) % 5;
}

// The pictures of the fights (bosses, their weapons and shots, special monsters, arena walls, zone marks
// and zone pickups), with the path already past "Images/". Width 0 when the path is not one of them.
SpriteRecipe FightRecipe(std::string_view s) {
    int n = 0;
    // Eats the prefix even when the number after it is then refused, so `t` has to be set back to
    // `s` before the next family is tried. The number lands in the shared `n`, which each painter
    // copies as `d`.
    auto perDungeon = [&n](std::string_view& t, std::string_view prefix) {
        return Eat(t, prefix) && ParseInt(t, n) && n >= 0 && n <= 4;
    };
    std::string_view t = s;
    if (Eat(t, "Bosses/")) {
        // Registered names are looked up before the fixed ones below, so a boss registered as
        // "Fork" would take the place of the demon's fork.
        if (const BossPictures::Painter paint = BossPictures::Find(std::string(t)))
            return {180, 180, [paint](Raster& r) { BossArt::Boss(r, paint); }};
        if (t == "Fork") return {40, 100, [](Raster& r) { BossArt::Fork(r); }};
        if (t == "Spear") return {40, 100, [](Raster& r) { BossArt::Spear(r); }};
        if (t == "WindUp") return {180, 180, [](Raster& r) { BossArt::WindUp(r); }};
        if (perDungeon(t, "Brood_")) return {156, 156, [d = n](Raster& r) { BossArt::Brood(r, d); }};
        return {};
    }
    t = s;
    // Answered ahead of the registered monsters in Resolve, which share the "<name>_<palette>"
    // form; "Spitter" and "Healer" with 0..4 therefore never reach that lookup.
    if (perDungeon(t, "Monsters/Spitter_")) return {100, 100, [d = n](Raster& r) { BossArt::Spitter(r, d); }};
    t = s;
    if (perDungeon(t, "Monsters/Healer_")) return {90, 90, [d = n](Raster& r) { BossArt::Healer(r, d); }};
    t = s;
    if (Eat(t, "Projectiles/")) {
        for (const char* k : {"Pattern", "Brake", "Fragment", "Heavy", "Bomb"})
            if (t == k) {
                // The painter may keep the bare pointer `k` because it points to a string literal,
                // which lives as long as the program.
                const int size = t == "Heavy" ? 96 : (t == "Fragment" ? 30 : 44);
                return {size, size, [k](Raster& r) { BossArt::Shot(r, k); }};
            }
        if (perDungeon(t, "BossShot_")) return {48, 48, [d = n](Raster& r) { BossArt::Shot(r, "BossShot", d); }};
        // Not a final refusal: width 0 sends Resolve on to the ordinary shots, which is how
        // "Projectiles/Arrow" is found.
        return {};
    }
    t = s;
    if (perDungeon(t, "Arena/Wall_")) return {60, 60, [d = n](Raster& r) { BossArt::Wall(r, d); }};
    if (s == "Zones/Camp") return {240, 240, [](Raster& r) { BossArt::Mark(r, "Camp"); }};
    if (s == "Zones/Lair") return {240, 240, [](Raster& r) { BossArt::Mark(r, "Lair"); }};
    if (s == "Pickups/Forge") return {72, 72, [](Raster& r) { BossArt::Pickup(r, "Forge"); }};
    if (s == "Pickups/RewardBoxGold") return {72, 64, [](Raster& r) { BossArt::Pickup(r, "RewardBoxGold"); }};
    return {};
}

}  // namespace

SpriteRecipe GameArt::Resolve(std::string_view path) {
    std::string_view s = path;
    if (!Eat(s, "Images/")) return {};
    // Must stay ahead of the families below. Monsters/, Projectiles/ and Pickups/ hold pictures of
    // both sorts, and the later blocks return an empty recipe for a name they don't know, so
    // "Projectiles/Bomb" would be lost if they ran first.
    if (SpriteRecipe fight = FightRecipe(s); fight.w > 0) return fight;
    int n = 0;
    if (Eat(s, "Equipments/")) {
        // Tested before the loop over kinds. A plain "Head/Head_3" fails here with `s` unchanged
        // and is picked up by kind 0 below.
        if (Eat(s, "HeadSlot/Head_Slot_")) {
            if (!ParseInt(s, n)) return {};
            // A worn helmet uses kind 0, the same key as its icon, so both show one tier. The tier
            // is fixed in the recipe here; describing the id later doesn't alter a recipe already
            // handed out.
            const int tier = Tier(0, n);
            return {72, 72, [tier, n](Raster& r) { CharacterArt::PlayerHead(r, tier, n); }};
        }
        for (int k = 0; k < 5; ++k) {
            // Each kind starts from a fresh copy, as a matching folder with a bad number would
            // leave the view cut. "Weapon/Weapon_12" matches at k = 2 with n = 12, and is drawn as
            // tier 2 unless described otherwise.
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
        if (!ParseInt(s, n) || !IconArt::KnowsMaterial(n)) return {};
        return {120, 120, [n](Raster& r) { IconArt::Material(r, n); }};
    }
    if (Eat(s, "RunItems/")) {
        if (Eat(s, "Stat_")) {
            if (!ParseInt(s, n) || n < 0 || n > 11) return {};
            return {120, 120, [n](Raster& r) { IconArt::StatRune(r, n); }};
        }
        if (Eat(s, "Ability_")) {
            if (!ParseInt(s, n) || !IconArt::KnowsAbilityRune(n)) return {};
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
        // Splits at the first underscore, so "3_1" is dungeon 3, kind 1. In "3_1_2" the second
        // part would be "1_2", which ParseInt refuses.
        const size_t sep = s.find('_');
        if (sep == std::string_view::npos || !ParseInt(s.substr(0, sep), d) || !ParseInt(s.substr(sep + 1), k)) return {};
        if (d < 0 || d > 4 || k < 0 || k > 4) return {};
        return {84, 84, [d, k](Raster& r) { CharacterArt::Monster(r, d, k); }};
    }
    if (Eat(s, "Monsters/")) {
        // A registered drawing in one of the five palettes: "<name>_<palette>".
        const size_t sep = s.rfind('_');
        // Splitting at the last underscore lets a registered name contain underscores itself:
        // "Ice_Wolf_2" is the drawing "Ice_Wolf" in palette 2.
        int d = 0;
        if (sep == std::string_view::npos || !ParseInt(s.substr(sep + 1), d) || d < 0 || d > 4) return {};
        const MonsterPictures::Painter paint = MonsterPictures::Find(std::string(s.substr(0, sep)));
        if (!paint) return {};
        // The registered painter knows only a pen and a palette, so the recipe makes the pen over
        // the raster and runs the finishing step once the drawing is done.
        return {84, 84, [paint, d](Raster& r) {
                    ArtPen p(r);
                    paint(p, d);
                    ArtKit::Finish(r);
                }};
    }
    if (Eat(s, "Projectiles/")) {
        if (Eat(s, "Shot_")) {
            if (!ParseInt(s, n) || n < 0 || n > 4) return {};
            // Enemy shots 0..4 become 10..14, clear of the numbers 0..6 that the named shots use.
            return {36, 36, [n](Raster& r) { CharacterArt::Projectile(r, 10 + n); }};
        }
        // Width and height in the order of kShots: "FireBall" has index 1 and so gets 48 x 72. A
        // name that isn't found must return before the table is read, since its index is -1.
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
        // Takes the name as a string of its own because `s` only views the caller's path, which
        // may be gone by the time the painter runs. Without a border argument the picture keeps
        // the default one.
        auto ui = [](int w, int h, std::string name, int arg, SpriteBorder b = {}) {
            Recipe rc{w, h, [name, arg](Raster& r) { SceneryArt::UI(r, name, arg); }};
            rc.border = b;
            return rc;
        };
        // The borders leave a middle part to stretch: 96 - 2 x 32 = 32 pixels here, 40 for a
        // button, 48 for a slot. The bars keep 84 across but only 4 in height.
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
        if (s == "Close" || s == "Lock" || s == "Arrow") return ui(80, 80, std::string(s), 0);
        if (Eat(s, "Potential_")) {
            // Starts at 1, unlike the slot ranks above, so "Potential_0" is refused.
            if (!ParseInt(s, n) || n < 1 || n > 5) return {};
            return ui(80, 80, "Potential", n);
        }
        if (s == "Card") return ui(240, 340, "Card", 0, {60, 60, 60, 60});
        return {};
    }
    if (Eat(s, "Fx/")) {
        // Built once and kept. The keys are views of string literals, so they stay valid, and the
        // lookup needs no string to be made.
        static const std::map<std::string_view, std::array<int, 2>> sizes{
            {"Glow", {64, 64}},      {"Spark", {16, 64}},        {"Smoke", {64, 64}},        {"Star", {48, 48}},
            {"Ring", {128, 128}},    {"Plus", {48, 48}},         {"Beam", {4, 64}},          {"Shadow", {96, 48}},
            {"Flame", {64, 96}},     {"BlackHole", {180, 180}},  {"Explosion", {180, 180}}, {"ElectricBall", {96, 96}},
            {"Reflect", {180, 180}}, {"GodGlow", {160, 160}},    {"ThunderStrike", {72, 360}}};
        auto it = sizes.find(s);
        if (it == sizes.end()) return {};
        Recipe rc{it->second[0], it->second[1], [name = std::string(s)](Raster& r) { SceneryArt::Fx(r, name); }};
        // Anchored at one end of its height instead of the middle, so the whole 360 pixel strip
        // reaches out from the position it is placed at.
        if (s == "ThunderStrike") rc.pivot = {0.5f, 0.0f};
        return rc;
    }
    if (Eat(s, "Lobby/")) {
        // The painter keeps the view from the name list and not `s`, whose text belongs to the
        // caller. This `n` hides the number declared at the top.
        for (std::string_view n : LobbyArt::kNames)
            if (s == n) return {128, 128, [n](Raster& r) { LobbyArt::Icon(r, n); }};
        return {};
    }
    if (Eat(s, "Skills/")) {
        // Width 0 marks a name SkillArt doesn't know; starting from 0 keeps that true even if Size
        // leaves the values alone.
        int w = 0, h = 0;
        SkillArt::Size(s, w, h);
        if (w == 0) return {};
        return {w, h, [name = std::string(s)](Raster& r) { SkillArt::Paint(r, name); }};
    }
    // Install names this path as the fallback, so it has to resolve like any other.
    if (s == "Missing") return {60, 60, [](Raster& r) { SceneryArt::Missing(r); }};
    return {};
}

// ------------------------------------------------------------------------------------------ installing

void GameArt::Install() {
    SpriteFactory::SetResolver(&GameArt::Resolve, "Images/Missing");
    // These sprites are given by path, so renaming one in the Fx/ size table means changing it
    // here and in the beam line below as well.
    EffectPlayer::SetParticleSprites({"Images/Fx/Glow", "Images/Fx/Spark", "Images/Fx/Smoke", "Images/Fx/Star",
                                      "Images/Fx/Ring", "Images/Fx/Plus"});
    LightningBolt::SetBeamSprite("Images/Fx/Beam");
    GameLayers::Install();
}

// A second description of the same template replaces the first. Tiers outside the range are pulled
// to its ends, so 9 is stored as 4.
void GameArt::DescribeEquipment(int kind, int id, int tier) { Tiers()[{kind, id}] = std::clamp(tier, 0, 4); }

// An id never described gets its derived tier here too, so the answer doesn't tell whether a
// description exists.
int GameArt::EquipmentTier(int kind, int id) { return Tier(kind, id); }

// Both go together because finished recipes carry the tier they were built with. Afterwards id 7
// counts as tier 2 again until it is described anew.
void GameArt::Clear() {
    SpriteFactory::Clear();
    Tiers().clear();
}

std::vector<std::string> GameArt::CatalogPaths() {
    std::vector<std::string> out;
    for (const char* p : {"Body", "Head", "Bow", "Archer"}) out.push_back(std::string("Images/Player/") + p);
    for (int d = 0; d < 5; ++d)
        for (int k = 0; k < 5; ++k) out.push_back("Images/Monsters/Monster_" + std::to_string(d) + "_" + std::to_string(k));
    // The registered monsters are read from their registry, so a new drawing is listed in all five
    // palettes without a change here.
    for (const auto& [name, paint] : MonsterPictures::All())
        for (int d = 0; d < 5; ++d) out.push_back("Images/Monsters/" + name + "_" + std::to_string(d));
    for (const auto& [name, paint] : BossPictures::All()) out.push_back("Images/Bosses/" + name);
    for (const char* s : kShots) out.push_back(std::string("Images/Projectiles/") + s);
    for (int i = 0; i < 5; ++i) out.push_back("Images/Projectiles/Shot_" + std::to_string(i));
    for (int i = 0; i < 4; ++i) out.push_back("Images/Pickups/ExpStone_" + std::to_string(i));
    for (const char* p : {"Coin", "HealthOrb", "RewardBox", "RuneDrop"}) out.push_back(std::string("Images/Pickups/") + p);
    // Ids 0..4 also cover the five tiers when nothing is described, as each of them falls back to
    // the tier of its own number.
    for (int k = 0; k < 5; ++k)
        for (int id = 0; id < 5; ++id)
            out.push_back(std::string("Images/Equipments/") + kKinds[k] + "/" + kKinds[k] + "_" + std::to_string(id));
    for (int id = 0; id < 5; ++id) out.push_back("Images/Equipments/HeadSlot/Head_Slot_" + std::to_string(id));
    // Material ids have gaps, so they are listed by hand; one that IconArt doesn't know would
    // resolve to an empty recipe.
    for (int id : {1, 2, 3, 200, 10000, 20000, 30000, 40000, 50000}) out.push_back("Images/Materials/Material_" + std::to_string(id));
    for (int i = 0; i <= 11; ++i) out.push_back("Images/RunItems/Stat_" + std::to_string(i));
    // Stops at the first id without a drawing, so the ability runes must be numbered without gaps
    // from 1: if 8 were missing, 9 and later would not be listed.
    for (int i = 1; IconArt::KnowsAbilityRune(i); ++i) out.push_back("Images/RunItems/Ability_" + std::to_string(i));
    for (const char* u : {"Panel", "PanelDark", "PanelLight", "JoystickBase", "JoystickKnob", "BarFrame", "BarFill", "White",
                          "Circle", "Close", "Lock", "Arrow", "Card"})
        out.push_back(std::string("Images/UI/") + u);
    for (const char* b : kButtons) out.push_back(std::string("Images/UI/Button_") + b);
    for (int r = 0; r < 6; ++r) out.push_back("Images/UI/Slot_" + std::to_string(r));
    for (int t = 1; t <= 5; ++t) out.push_back("Images/UI/Potential_" + std::to_string(t));
    for (int d = 0; d < 5; ++d) out.push_back("Images/Backgrounds/Floor_" + std::to_string(d));
    for (const char* f : kFx) out.push_back(std::string("Images/Fx/") + f);
    // The demon's weapons and the ring are painted by BossArt directly and so don't come with the
    // registered bosses above.
    for (const char* b : {"Fork", "Spear", "WindUp"}) out.push_back(std::string("Images/Bosses/") + b);
    for (const char* k : {"Pattern", "Brake", "Fragment", "Heavy", "Bomb"}) out.push_back(std::string("Images/Projectiles/") + k);
    // Five families for each of five dungeons, 25 paths in all, matching the 0..4 that FightRecipe
    // accepts.
    for (int d = 0; d < 5; ++d) {
        const std::string n = std::to_string(d);
        for (const char* f : {"Images/Bosses/Brood_", "Images/Monsters/Spitter_", "Images/Monsters/Healer_",
                              "Images/Projectiles/BossShot_", "Images/Arena/Wall_"})
            out.push_back(f + n);
    }
    for (const char* p : {"Images/Zones/Camp", "Images/Zones/Lair", "Images/Pickups/Forge", "Images/Pickups/RewardBoxGold"})
        out.push_back(p);
    for (std::string_view n : LobbyArt::kNames) out.push_back("Images/Lobby/" + std::string(n));
    for (std::string_view k : SkillArt::kNames) out.push_back("Images/Skills/" + std::string(k));
    return out;
}
