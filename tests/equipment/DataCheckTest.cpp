// The data check: the shipped files pass; each kind of broken data is reported with its file and entry,
// and the verdict is non-zero.

#include "app/CheckData.h"
#include "equipment/DataCheck.h"
#include "equipment/RunItemData.h"

#include "equipment/TestProgress.h"
#include "run/runitems/RuneManager.h"
#include "support/ShippedRunItems.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

using Json = nlohmann::ordered_json;

// Moves the asset root to the source data folder as a side effect, so a test that works in a
// temporary folder must set its own root after the last call to this. A file that can't be read
// fails the test without stopping it, and the caller then gets an empty object.
Json Shipped(const char* file) {
    Assets::SetRoot(ARROWSTORM_SOURCE_DATA_DIR);
    const auto text = Assets::ReadText(file);
    EXPECT_TRUE(text) << file;
    return Json::parse(text.value_or("{}"));
}

// Expects verdict 0 and a line without complaint for the files named below. The counts of
// equipment (75) and materials (9) are written out, so adding a row to either file means changing
// this test. The counts of run items, dungeons and monster kinds are taken from the data and
// follow it.
TEST(DataCheck, TheShippedDataPasses) {
    Assets::SetRoot(ARROWSTORM_SOURCE_DATA_DIR);
    std::ostringstream out;
    EXPECT_EQ(RunDataCheck(out), 0) << out.str();
    EXPECT_NE(out.str().find("Equipment.json: 장비 템플릿 75개, 이상 없음"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Material.json: 재료 9개, 이상 없음"), std::string::npos);
    const std::string runItems = "RunItems.json: 런 아이템 " + std::to_string(ShippedRunItems::Read().Count()) + "개, 이상 없음";
    EXPECT_NE(out.str().find(runItems), std::string::npos) << out.str();
    const std::string dungeons = "dungeons.json: 던전 " + std::to_string(Shipped("dungeons.json")["dungeons"].size()) + "개, 이상 없음";
    size_t kinds = 0;
    // Kept in a named variable because the loop below walks a reference into it. A range-for
    // directly over Shipped(...)["dungeons"] would iterate over a temporary that is already
    // destroyed.
    const Json shippedMonsters = Shipped("monsters.json");
    for (const Json& d : shippedMonsters["dungeons"]) kinds += d["monsters"].size();
    const std::string monsters = "monsters.json: 몬스터 종류 " + std::to_string(kinds) + "개, 이상 없음";
    for (const std::string& line : {monsters, dungeons, std::string("run.json: 이상 없음"),
                                    std::string("spawner.json: 이상 없음"), std::string("ads.json: 이상 없음"),
                                    std::string("lobby.json: 이상 없음"), std::string("skills.json: 이상 없음")})
        EXPECT_NE(out.str().find(line), std::string::npos) << line << "\n" << out.str();
}

// Every file the game reads is checked: types, ranges, references between files, counts that must be
// positive. Each case breaks one shipped file in a copy of the data folder; the whole check must fail and
// name the file, the entry and what is wrong (with the allowed range for numbers).
TEST(DataCheck, EveryDataFileIsCheckedWithTypesRangesAndReferences) {
    // breakIt edits the parsed file and returns the text to write in its place. entry and message
    // are parts of the expected output line, not the whole line.
    struct Case {
        const char* name;
        const char* file;
        std::function<std::string(Json&)> breakIt;
        const char* entry;
        const char* message;
    };
    // Turns an edit made in place into a function that also returns the edited text. The edit is
    // captured by value, since the returned function is stored in the table and called long after
    // this one has returned.
    const auto set = [](std::function<void(Json&)> f) {
        return [f](Json& j) {
            f(j);
            return j.dump();
        };
    };
    // The edits rely on positions and values in the shipped files. "strength that falls" sets
    // maxScore to 100 and expects the shipped minScore of 150 in the message; the dungeon of four
    // kinds comes from erasing index 4 of five monsters. Changing such shipped values or the order
    // of rows means adjusting the case. An entry of "(파일 전체)" stands for the file as a whole, used
    // where no row or section is named.
    const Case cases[] = {
        {"a monster without size", "monsters.json", set([](Json& j) { j["dungeons"][0]["monsters"][1]["size"] = 0; }),
         "dungeons[0] monsters[1] \"숲 슬라임\"", "\"size\" 값 0은(는) 허용 범위(0 초과 20 이하) 밖입니다"},
        {"a dungeon of four kinds", "monsters.json", set([](Json& j) { j["dungeons"][2]["monsters"].erase(4); }),
         "dungeons[2]", "몬스터 종류가 4개뿐입니다"},
        {"a monster picture the game lacks", "monsters.json",
         set([](Json& j) { j["dungeons"][1]["monsters"][0]["sprite"] = "Images/Monsters/Dragon"; }), "dungeons[1] monsters[0]",
         "\"Images/Monsters/Dragon\"은(는) 게임에 없는 그림입니다"},
        {"a negative prewarm", "monsters.json", set([](Json& j) { j["prewarm"] = -1; }), "(파일 전체)", "\"prewarm\" 값 -1"},
        {"gold beyond the integer range", "dungeons.json", set([](Json& j) { j["dungeons"][0]["maxMoney"] = 5e9; }),
         "dungeons[0] \"초록 숲\"", "\"maxMoney\" 값 5000000000은(는) 허용 범위(0 이상 100000000 이하) 밖입니다"},
        {"a monster no file defines", "dungeons.json",
         set([](Json& j) { j["dungeons"][3]["monsters"][1] = "Monster.9.9"; }), "dungeons[3]",
         "monsters[1]의 \"Monster.9.9\"은(는) monsters.json에 없는 몬스터입니다"},
        {"strength that falls", "dungeons.json", set([](Json& j) { j["dungeons"][1]["maxScore"] = 100; }), "dungeons[1]",
         "\"maxScore\"(100)이(가) \"minScore\"(150)보다 작습니다"},
        {"a stage id out of order", "dungeons.json", set([](Json& j) { j["dungeons"][2]["stageId"] = 7; }), "dungeons[2]",
         "stageId 7이(가) 순서 2"},
        {"a text for a number", "dungeons.json", set([](Json& j) { j["dungeons"][4]["maxDam"] = "많이"; }), "dungeons[4]",
         "\"maxDam\"은(는) 숫자여야 합니다"},
        {"a boss no file defines", "dungeons.json", set([](Json& j) { j["dungeons"][1]["boss"] = "Dragon"; }), "dungeons[1]",
         "\"boss\"의 \"Dragon\"은(는) bosses.json에 없는 보스입니다 (Demon, "},
        {"a look the game does not draw", "dungeons.json", set([](Json& j) { j["dungeons"][2]["look"] = 7; }), "dungeons[2]",
         "\"look\" 7의 그림이 게임에 없습니다 (Images/Arena/Wall_7"},
        {"a dungeon without its boss", "dungeons.json", set([](Json& j) { j["dungeons"][0].erase("boss"); }), "dungeons[0]",
         "\"boss\""},
        {"a difficulty step of no length", "run.json", set([](Json& j) { j["stage"]["levelUpTime"] = 0; }), "stage",
         "\"levelUpTime\" 값 0은(는) 허용 범위(0 초과 3600 이하) 밖입니다"},
        {"a count that is not whole", "run.json", set([](Json& j) { j["playerArrow"]["prewarm"] = 2.5; }), "playerArrow",
         "\"prewarm\"은(는) 정수여야 합니다"},
        {"a spawn interval below the floor", "spawner.json", set([](Json& j) { j["firstTick"] = 0.01; }), "(파일 전체)",
         "\"firstTick\" 값 0.01"},
        // Above the floor as written, the floor itself once kept as a float (found by the fuzzer).
        {"a spawn interval on the floor", "spawner.json", set([](Json& j) { j["firstTick"] = 0.03; }), "(파일 전체)",
         "\"firstTick\" 값 0.03"},
        {"a sound the game cannot make", "audio.json", set([](Json& j) { j["interface"][3] = "Bleep"; }), "interface[3]",
         "\"Bleep\"이라는 소리는 없습니다"},
        {"a music table too short", "audio.json",
         set([](Json& j) { j["music"] = Json::array({"Lobby", "RunA", "RunB"}); }), "music", "소리가 3개뿐입니다"},
        {"an ad unit that is not a text", "ads.json", set([](Json& j) { j["ticket"] = 5; }), "(파일 전체)",
         "\"ticket\"은(는) 문자열이어야 합니다"},
        {"no tickets at all", "lobby.json", set([](Json& j) { j["tickets"]["max"] = 0; }), "tickets",
         "\"max\" 값 0은(는) 허용 범위(1 이상 10000 이하) 밖입니다"},
        {"an area that never hits", "skills.json", set([](Json& j) { j["blackhole"]["area"]["hit_Count"] = 0; }),
         "blackhole.area", "\"hit_Count\"은(는) 1 이상이어야 합니다"},
        {"a skill far too large", "skills.json", set([](Json& j) { j["fireball"]["size"] = 1e30; }), "fireball",
         "\"size\" 값 1e+30은(는) 허용 범위"},
        // A negative radius, range or duration passed the check (the lightning struck nowhere).
        {"a negative lightning radius", "skills.json", set([](Json& j) { j["lightning"]["radius"] = -6; }),
         "lightning", "\"radius\" 값 -6은(는) 허용 범위(0 이상"},
        {"a negative area radius", "skills.json", set([](Json& j) { j["thunderRain"]["area"]["radius"] = -1; }),
         "thunderRain.area", "\"radius\" 값 -1은(는) 허용 범위(0 이상"},
        {"a negative duration", "skills.json", set([](Json& j) { j["blackhole"]["duration"] = -2; }), "blackhole",
         "\"duration\" 값 -2은(는) 허용 범위(0 이상"},
        {"a negative reach", "skills.json", set([](Json& j) { j["flameThrower"]["reach"] = -3; }), "flameThrower",
         "\"reach\" 값 -3은(는) 허용 범위(0 이상"},
        {"an enemy shot the game does not draw", "bosses.json",
         set([](Json& j) { j["enemyFire"]["sprite"] = "Images/Projectiles/Laser"; }), "enemyFire.sprite",
         "\"Images/Projectiles/Laser\"은(는) 게임에 없는 그림입니다"},
        {"an arena too small to hold a boss", "bosses.json", set([](Json& j) { j["arena"]["width"] = 2; }), "arena.width",
         "값이 4보다 작습니다"},
        {"a spawner of no known kind", "zones.json", set([](Json& j) { j["spawner"]["templates"][0]["kind"] = "Dragon"; }),
         "spawner.templates", "종류를 알 수 없는 항목은 건너뜁니다"},
        {"a spitter spitting a kind the dungeon lacks", "zones.json", set([](Json& j) { j["spitter"]["kind"] = 7; }),
         "spitter.kind", "던전의 몬스터는 0부터 4까지입니다"},
    };
    for (const Case& c : cases) {
        // Adds the name of the case to each failure below, as the expectations themselves are the
        // same for the whole table.
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that one breakage can't be reported in the output of the
        // next.
        TempDir root;
        // The whole folder is copied, not just the broken file: files refer to each other, and a
        // missing one would be a problem of its own.
        for (const auto& f : std::filesystem::directory_iterator(ARROWSTORM_SOURCE_DATA_DIR))
            std::filesystem::copy(f.path(), root.path() + "/" + f.path().filename().string());
        // Read from the source folder, which leaves the root pointing there. The root is therefore
        // moved to the copy only after this, or the check would look at the good files and pass.
        Json j = Shipped(c.file);
        const std::string text = c.breakIt(j);
        // The stream is a temporary that closes at the end of the statement, so the text is fully
        // on disk before the check reads it.
        std::ofstream(root.path() + "/" + c.file, std::ios::trunc) << text;
        Assets::SetRoot(root.path());
        std::ostringstream out;
        EXPECT_EQ(RunDataCheck(out), 1);
        // Joins file and entry the way the report prints them, for example "run.json, stage". An
        // entry can be just the start of the printed one, as with "dungeons[3]".
        const std::string wanted = std::string(c.file) + ", " + c.entry;
        // Place and message must stand on the same line of output; found on two different lines
        // they could belong to two unrelated problems. Further problems caused by the same
        // breakage are allowed.
        bool found = false;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            found = found || (line.find(wanted) != std::string::npos && line.find(c.message) != std::string::npos);
        EXPECT_TRUE(found) << wanted << " / " << c.message << "\n" << out.str();
    }
    // The root still names the folder of the last case, whose TempDir went out of scope with the
    // loop body. Later tests in the same process need a root that exists.
    Assets::SetRoot(ARROWSTORM_SOURCE_DATA_DIR);
}

// A data file that is a folder used to end the game with std::bad_alloc; now it is a problem like a missing
// one, with its path.
TEST(DataCheck, AFolderInPlaceOfADataFile) {
    TempDir root;
    for (const auto& f : std::filesystem::directory_iterator(ARROWSTORM_SOURCE_DATA_DIR))
        std::filesystem::copy(f.path(), root.path() + "/" + f.path().filename().string());
    for (const char* file : {"Equipment.json", "dungeons.json"}) {
        // The copied file has to go first: a directory can't be created under a name that a
        // regular file holds.
        std::filesystem::remove(root.path() + "/" + file);
        std::filesystem::create_directory(root.path() + "/" + file);
    }
    Assets::SetRoot(root.path());
    std::ostringstream out;
    EXPECT_EQ(RunDataCheck(out), 1);
    // Checks the whole line including the full path, so the message leads to the folder at fault.
    // For dungeons.json the text up to the path is enough.
    EXPECT_NE(out.str().find("Equipment.json, (파일 전체): 파일이 없거나 읽을 수 없습니다 (파일이 아니라 폴더입니다: " + root.path() +
                             "/Equipment.json)"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("dungeons.json, (파일 전체): 파일이 없거나 읽을 수 없습니다 (파일이 아니라 폴더입니다"), std::string::npos);
    Assets::SetRoot(ARROWSTORM_SOURCE_DATA_DIR);
}

// Rules about the content that the parser's own checks don't stand for: enough templates for each
// kind and tier, special skills in the upper tiers, and run items of each rank.
TEST(DataCheck, ShippedContentMeetsTheGamesNeeds) {
    std::vector<DataProblem> problems;
    const auto equipment = DataCheck::ParseEquipment(Shipped("Equipment.json").dump(), problems);
    const auto runItems = DataCheck::ParseRunItems(Shipped("RunItems.json").dump(), problems);
    // Stops the test here on a problem, because the rows below index fixed arrays by kind, tier
    // and rank. A kind of 5, for one, is reported while parsing and would write past perKindTier.
    ASSERT_TRUE(problems.empty());
    // First index is the kind, second the tier. With 75 templates over 5 x 5 cells, at least three
    // in each cell means exactly three.
    int perKindTier[5][5] = {};
    int withSkill[5] = {};
    for (const auto& t : equipment) {
        perKindTier[t.armorType][t.itemRank]++;
        if (t.special) withSkill[t.itemRank]++;
        EXPECT_FALSE(t.item_Eng_Name.empty());
    }
    for (int k = 0; k < 5; ++k)
        for (int t = 0; t < 5; ++t) EXPECT_GE(perKindTier[k][t], 3) << "kind " << k << " tier " << t;
    // Tiers 0 and 1 carry no special skill, tier 3 has more of them than tier 2, and in tier 4 all
    // fifteen templates (five kinds of three) have one.
    EXPECT_EQ(withSkill[0] + withSkill[1], 0);
    EXPECT_GT(withSkill[3], withSkill[2]);
    EXPECT_EQ(withSkill[4], 15);
    // Run items have ranks 0 to 3, one fewer than the equipment tiers, and none of the ranks may
    // be empty.
    int ranks[4] = {};
    for (const auto& r : runItems) {
        ranks[r.itemRank]++;
        EXPECT_NE(r.info, r.info2) << r.item_Name << ": the second text should say what another copy adds";
    }
    for (int r = 0; r < 4; ++r) EXPECT_GT(ranks[r], 0) << r;
}

// One broken variant of a shipped file and what the check must say about it.
struct Breakage {
    // Printed with the failures of the case.
    const char* name;
    // Also selects the parser in the loop below. A name other than the three handled there would
    // run no parser and fail as a case without problems.
    const char* file;
    std::function<std::string(Json&)> breakIt;  // returns the text to check
    const char* entry;                          // expected entry text (part)
    const char* message;                        // expected message text (part)
};

// Calls the parsers directly on text, with no folder or asset root to prepare. That covers faults
// visible within one file; references between files are tested separately.
TEST(DataCheck, BrokenDataIsReportedWithFileAndEntry) {
    const Breakage cases[] = {
        {"not JSON", "Equipment.json", [](Json&) { return std::string("{\"items\": [ {\"id\": 1,"); }, "(파일 전체)",
         "JSON 형식이 아닙니다"},
        {"no items array", "Material.json", [](Json&) { return std::string("{\"rows\": []}"); }, "(파일 전체)",
         "\"items\" 배열이 없습니다"},
        // Found by the fuzzer: a number beyond every numeric type ended the game (an uncaught exception).
        {"a number too large to read", "Equipment.json",
         [](Json&) { return std::string("{\"items\": [{\"id\": 1e400}]}"); }, "(파일 전체)", "JSON 형식이 아닙니다"},
        {"duplicate equipment id", "Equipment.json",
         [](Json& j) {
             // Row 1 takes the id of row 0. The problem is put on the later row and its message
             // points back to the first, so both can be found.
             j["items"][1]["id"] = 0;
             return j.dump();
         },
         "items[1] (종류 0 머리, id 0", "두 번 있습니다 (처음은 items[0])"},
        {"duplicate material id", "Material.json",
         [](Json& j) {
             j["items"][2]["id"] = 1;
             return j.dump();
         },
         "items[2] (id 1", "두 번 있습니다"},
        {"unknown stat rune id", "RunItems.json",
         [](Json& j) {
             // Stat runes have a fixed set of known ids, while the id of an ability rune only has
             // to be 1 or more at this stage.
             j["items"][11]["id"] = 12;
             return j.dump();
         },
         "items[11] (스탯 룬 id 12", "알 수 없는 스탯 룬 id 12"},
        {"an ability rune without its own icon", "RunItems.json",
         [](Json& j) {
             // Without "icon" the picture is chosen by the id, so id 100 asks for Ability_100.
             // Leaving the field in place would hide the missing picture.
             j["items"].back()["id"] = 100;  // the last row is an ability rune
             j["items"].back().erase("icon");  // showing its own
             return j.dump();
         },
         "(능력 룬 id 100", "아이콘 \"Images/RunItems/Ability_100\"이(가) 게임에 그려져 있지 않습니다"},
        {"an ability rune naming an icon that is not drawn", "RunItems.json",
         [](Json& j) {
             // Here the id is left alone and "icon" decides the picture: 99 asks for Ability_99.
             j["items"].back()["icon"] = 99;
             return j.dump();
         },
         "(능력 룬 id", "아이콘 \"Images/RunItems/Ability_99\"이(가) 게임에 그려져 있지 않습니다"},
        {"an icon number below 1", "RunItems.json",
         [](Json& j) {
             j["items"].back()["icon"] = -3;
             return j.dump();
         },
         "(능력 룬 id", "아이콘 번호는 1 이상이어야 합니다 (-3)"},
        {"ability rune id not positive", "RunItems.json",
         [](Json& j) {
             // Row 13 is an ability rune, and 0 is the nearest value below the allowed minimum of
             // 1.
             j["items"][13]["id"] = 0;
             return j.dump();
         },
         "items[13] (능력 룬 id 0", "능력 룬 id는 1 이상이어야 합니다 (0)"},
        {"duplicate ability rune", "RunItems.json",
         [](Json& j) {
             // The id itself is valid, but another ability rune already has it.
             j["items"][13]["id"] = 1;
             return j.dump();
         },
         "items[13] (능력 룬 id 1", "두 번 있습니다"},
        {"wrong field type", "Equipment.json",
         [](Json& j) {
             // A number in quotes is not converted, even when its text reads as a whole number.
             j["items"][5]["itemRank"] = "1";
             return j.dump();
         },
         "items[5]", "\"itemRank\"은(는) 정수여야 합니다"},
        {"misspelt field", "Equipment.json",
         [](Json& j) {
             // An unknown key is a problem in itself. If it were ignored, the row would load
             // without its special skill and nobody would be told.
             j["items"][70]["speical"] = 21008;
             return j.dump();
         },
         "items[70]", "알 수 없는 필드 \"speical\""},
        {"malformed skill code", "Equipment.json",
         [](Json& j) {
             // The form of the code is checked while parsing. Whether a well-formed code names an
             // existing rune is left to CheckSpecialSkills, which needs both lists.
             j["items"][12]["special"] = 11105;
             return j.dump();
         },
         "items[12]", "특수 스킬 코드 11105의 형식이 틀렸습니다"},
        {"unknown kind", "Equipment.json",
         [](Json& j) {
             // Kinds run from 0 to 4, so 5 is the first value outside.
             j["items"][3]["armorType"] = 5;
             return j.dump();
         },
         "items[3]", "알 수 없는 장비 종류 5"},
        {"missing required material", "Material.json",
         [](Json& j) {
             // A row that is absent has no entry to name, so the problem is reported for the file
             // as a whole.
             j["items"].erase(3);  // the conversion stone
             return j.dump();
         },
         "(파일 전체)", "재료 id 200"},
        {"newbie kit impossible", "Equipment.json",
         [](Json& j) {
             // All three have to move to tier 1, since a single remaining tier 0 weapon would
             // satisfy the rule. Each kind has fifteen rows, so kind 2 begins at row 2 x 15 = 30.
             for (int i = 30; i < 33; ++i) j["items"][i]["itemRank"] = 1;  // the weapons of tier 0
             return j.dump();
         },
         "(파일 전체)", "무기 장비(종류 2)에 티어 0 템플릿이 없습니다"},
        {"no ability rune of rank 3", "RunItems.json",
         [](Json& j) {
             // Lowers each rank 3 row to 2; the rows stay valid one by one and only the list as a
             // whole falls short.
             for (auto& row : j["items"])
                 if (row["itemRank"] == 3) row["itemRank"] = 2;
             return j.dump();
         },
         "(파일 전체)", "등급 3의 능력 룬이 없습니다"},
    };
    for (const auto& c : cases) {
        Json j = Shipped(c.file);
        const std::string text = c.breakIt(j);
        std::vector<DataProblem> problems;
        if (std::string(c.file) == "Equipment.json") DataCheck::ParseEquipment(text, problems);
        if (std::string(c.file) == "Material.json") DataCheck::ParseMaterial(text, problems);
        if (std::string(c.file) == "RunItems.json") DataCheck::ParseRunItems(text, problems);
        // Ends the whole test, not just this case, so cases further down the table are not run
        // after such a failure.
        ASSERT_FALSE(problems.empty()) << c.name;
        bool found = false;
        for (const auto& p : problems) {
            // Holds for all problems found, not only the expected one: a parser reports under the
            // name of its own file.
            EXPECT_EQ(p.file, c.file) << c.name;
            // Entry and message must match in the same problem. One match is enough, as a breakage
            // may cause several problems.
            found = found || (p.entry.find(c.entry) != std::string::npos && p.message.find(c.message) != std::string::npos);
        }
        std::string all;
        for (const auto& p : problems) all += p.ToString() + "\n";
        EXPECT_TRUE(found) << c.name << ":\n" << all;
    }
}

TEST(DataCheck, ASkillNamingAMissingRunItem) {
    std::vector<DataProblem> problems;
    auto equipment = DataCheck::ParseEquipment(Shipped("Equipment.json").dump(), problems);
    Json runs = Shipped("RunItems.json");
    auto& items = runs["items"];
    // The id alone doesn't identify the row: isStatus tells stat runes from ability runes, and
    // only the ability rune 8 is to go.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]["isStatus"] == false && items[i]["id"] == 8) items.erase(i);
    auto runItems = DataCheck::ParseRunItems(runs.dump(), problems);
    ASSERT_TRUE(problems.empty());  // a list without rune 8 is a good list: the runes are what it holds
    problems.clear();
    // A separate pass over both parsed lists, because neither parser sees the other's rows. Code
    // 21008 refers to ability rune 8, and the problem is filed under the equipment that names it,
    // not under the run items.
    DataCheck::CheckSpecialSkills(equipment, runItems, problems);
    ASSERT_EQ(problems.size(), 2u);  // the two templates with 21008
    EXPECT_EQ(problems[0].file, "Equipment.json");
    EXPECT_NE(problems[0].entry.find("폭풍 추적자의 투구"), std::string::npos) << problems[0].ToString();
    EXPECT_NE(problems[0].message.find("21008"), std::string::npos);
    EXPECT_NE(problems[0].message.find("능력 룬 id 8"), std::string::npos);
}

// The ability runes are the data's, their effects the game's: every ability rune of the list must have its
// effect (the shipped list has all of them), and one the game cannot do is reported by its row.
TEST(DataCheck, EveryAbilityRuneOfTheDataHasItsEffect) {
    std::vector<DataProblem> problems;
    const auto rows = DataCheck::ParseRunItems(Shipped("RunItems.json").dump(), problems);
    ASSERT_TRUE(problems.empty());
    // The check receives the question "does the game have this ability" as a function, so the real
    // answer can be replaced below without changing the game's runes.
    DataCheck::CheckAbilityEffects(rows, &RuneManager::HasAbility, problems);
    // problems.front() is evaluated only when the expectation fails, so it is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front().ToString();

    DataCheck::CheckAbilityEffects(rows, [](int id) { return id != 8; }, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "RunItems.json");
    EXPECT_NE(problems[0].entry.find("능력 룬 id 8"), std::string::npos) << problems[0].ToString();
    EXPECT_EQ(problems[0].message, "능력 룬 id 8의 효과가 게임에 없습니다");
}

// A rune may show the drawn icon of another ("icon"): the data check takes it and its cards show that icon.
TEST(DataCheck, AnAbilityRuneCanShowTheIconOfAnother) {
    Json j = Shipped("RunItems.json");
    Json& row = j["items"].back();
    // Only the picture changes; the row keeps its id and so its effect.
    row["icon"] = 8;
    std::vector<DataProblem> problems;
    const auto rows = DataCheck::ParseRunItems(j.dump(), problems);
    EXPECT_TRUE(problems.empty()) << problems.front().ToString();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(RunItemData::MakeItem(rows.back())->sprite, "Images/RunItems/Ability_8");
    // The first row is a stat rune, whose picture has another prefix and follows its id.
    EXPECT_EQ(RunItemData::MakeItem(rows.front())->sprite, "Images/RunItems/Stat_" + std::to_string(rows.front().id));
}

// Goes through three states of one folder: empty, complete, and complete with one broken file. The
// same broken state is then given to the catalogue.
TEST(DataCheck, MissingAndBrokenFilesFailTheVerdict) {
    TempDir root;
    Assets::SetRoot(root.path());
    std::ostringstream out;
    EXPECT_NE(RunDataCheck(out), 0);
    for (const char* file : {"Equipment.json", "Material.json", "RunItems.json", "monsters.json", "dungeons.json",
                             "run.json", "spawner.json", "audio.json", "ads.json", "lobby.json", "skills.json"})
        EXPECT_NE(out.str().find(std::string(file) + ", (파일 전체): 파일이 없거나 읽을 수 없습니다"), std::string::npos)
            << file << "\n" << out.str();
    EXPECT_NE(out.str().find("데이터 검사 실패"), std::string::npos);

    // One broken file among good ones: the catalogue refuses to call itself ready.
    for (const auto& f : std::filesystem::directory_iterator(ARROWSTORM_SOURCE_DATA_DIR))
        std::filesystem::copy(f.path(), root.path() + "/" + f.path().filename().string());
    Assets::SetRoot(root.path());
    std::ostringstream good;
    // Proves that the copied folder passes, so the failure below can only come from the file
    // broken after this.
    EXPECT_EQ(RunDataCheck(good), 0) << good.str();
    // Opening for output empties the copied file first; what remains is an array that is never
    // closed.
    std::ofstream(root.path() + "/Material.json") << "[1, 2";
    std::ostringstream bad;
    EXPECT_EQ(RunDataCheck(bad), 1);
    // Nothing of the broken file is kept: no materials read, one problem.
    EXPECT_NE(bad.str().find("Material.json: 재료 0개 읽음, 문제 1건"), std::string::npos) << bad.str();
    // Empties the catalogue so that Initialize reads the files again; on a filled catalogue it
    // would change nothing.
    DataManager::Clear();
    EXPECT_FALSE(DataManager::Initialize());
    EXPECT_EQ(DataManager::equipmentData[2].size(), 15u) << "what read well is kept";
    // Drops the catalogue filled from the broken folder, so a later test in this process doesn't
    // start with it and find the materials missing.
    DataManager::Clear();
    Assets::SetRoot(ARROWSTORM_SOURCE_DATA_DIR);
}

}  // namespace
