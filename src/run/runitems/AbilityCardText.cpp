#include "run/runitems/AbilityCardText.h"

#include "run/runitems/skills/SkillTuning.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
// One figure of a card: its words, its value for n copies, its unit.
struct Figure {
    const char* label;
    std::function<double(int n)> value;
    const char* unit;
    bool cooldown = false;  // seconds times the skill cooldown multiplier
};

std::vector<Figure> FiguresOf(int id) {
    const double boomBase = SkillTuning::Get().explosionBullet.damagePer;
    switch (id) {
        case 1: return {{"체력 절반일 때 공격력 ×", [](int n) { return 1 + 0.1 * n; }, ""}};
        case 2: return {{"출혈 1회 피해 스킬 공격력의 ", [](int n) { return 50 * (0.8 * n + 0.2); }, "%"}};
        case 3: return {{"회복량 ×", [](int n) { return 1 + 0.2 * n; }, ""}};
        case 4: return {{"회복 확률 ", [](int n) { return 0.5 * n + 0.5; }, "%"}};
        case 5: return {{"체력 절반일 때 초당 공격 +", [](int n) { return 0.15 * n; }, "회"}};
        case 6: return {{"반지름 ", [](int n) { return 0.4 * n + 1.8; }, ""}, {"재사용 ", [](int) { return 5.0; }, "초", true}};
        case 7: return {{"즉사 확률 ", [](int n) { return 0.5 * n + 0.5; }, "%"}};
        case 8: return {{"연쇄 번개 ", [](int n) { return 2.0 * n + 1; }, "마리"}, {"재사용 ", [](int) { return 3.5; }, "초", true}};
        case 9: return {{"화염구 ", [](int n) { return 1.0 * n; }, "개"}, {"재사용 ", [](int) { return 4.0; }, "초", true}};
        case 10: return {{"체력 절반일 때 초당 ", [](int n) { return 0.25 * (1 + n); }, "% 회복"}};
        case 11: return {{"회피 +", [](int n) { return 8.0 * n; }, "%p"}};
        case 12: return {{"파동 반지름 ", [](int n) { return 0.15 * n + 0.85; }, ""}, {"재사용 ", [](int) { return 1.0; }, "초", true}};
        case 13: return {{"방전 피해 배율 ", [](int n) { return 0.4 * n + 1; }, ""}, {"재사용 ", [](int) { return 60.0; }, "초", true}};
        case 14: return {{"최대 체력 +", [](int n) { return 30.0 * n; }, "%"}};
        case 15: return {{"화살 +", [](int n) { return 1.0 * n; }, "발"}};
        case 16:
            return {{"폭발 반지름 ", [](int n) { return 0.15 * n + 0.85; }, ""},
                    {"피해 배율 ", [boomBase](int n) { return boomBase + 0.1 * n; }, ""}};
        case 17: return {{"부활 ", [](int n) { return 1.0 * n; }, "회"}};
        case 18:
            return {{"무적 ", [](int n) { return std::clamp(0.5 * n + 0.5, 1.0, 4.0); }, "초"},
                    {"주기 ", [](int n) { return std::clamp(0.5 * n + 0.5, 1.0, 4.0) + 5.0; }, "초"}};
        case 19: return {{"확률 ", [](int n) { return 5.0 * n + 5; }, "%"}};
        case 20: return {{"회전 화살 ", [](int n) { return 1.0 * n; }, "개"}};
        case 21: return {{"크기 ×", [](int n) { return 0.2 * n + 1; }, ""}, {"재사용 ", [](int) { return 3.0; }, "초", true}};
        case 22:
            return {{"벼락 ", [](int n) { return 1.0 * n; }, "번"}, {"크기 ×", [](int n) { return 1 + 0.05 * n; }, ""},
                    {"재사용 ", [](int) { return 6.0; }, "초", true}};
        case 23: return {{"불길 크기 ×", [](int n) { return 0.15 * n + 0.85; }, ""}, {"재사용 ", [](int) { return 3.5; }, "초", true}};
        case 24:
            return {{"단검 ", [](int n) { return 1.0 * n; }, "개"}, {"크기 ×", [](int n) { return 1 + 0.05 * n; }, ""},
                    {"재사용 ", [](int) { return 6.0; }, "초", true}};
        default: return {};
    }
}
}  // namespace

std::string AbilityCardText::Short(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", std::round(v * 100.0) / 100.0);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

std::string AbilityCardText::PlainNumbers(int id, int held, float skillcool) {
    const std::vector<Figure> figures = FiguresOf(id);
    std::string out;
    const int next = std::max(0, held) + 1;
    for (const Figure& f : figures) {
        const double k = f.cooldown ? skillcool : 1.0;
        const std::string after = Short(f.value(next) * k) + f.unit;
        std::string part = f.label;
        if (held > 0) {
            const std::string before = Short(f.value(held) * k) + f.unit;
            part += before == after ? after : before + " → " + after;
        } else {
            part += after;
        }
        if (!out.empty()) out += " · ";
        out += part;
    }
    return out;
}

std::string AbilityCardText::Numbers(int id, int held, float skillcool) {
    const std::string plain = PlainNumbers(id, held, skillcool);
    return plain.empty() ? plain : "<color=#ffd65c>" + plain + "</color>";
}
