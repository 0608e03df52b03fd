// The script driver: how lines are read (comments, quotes, numbers, keys, line numbers of bad lines), what
// counts as visible, which button a click finds and that the press goes through the pointer path, a drag
// steering the joystick, held keys, and waits that end while game time is stopped.

#include "app/ScriptDriver.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UiParts.h"
#include "support/EngineFixture.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using Op = ScriptDriver::Op;

// Each line is parsed by a driver of its own and compared field by field, so a step that leaks
// text, a number or a key into a field it has no use for fails here too.
TEST(ScriptParseTest, ReadsEachStepWithItsArguments) {
    // Fields left out of a row keep their defaults, and the loop compares them as well: `click`
    // must leave seconds at 0 and scancode at 0.
    struct Case {
        const char* line;
        Op op;
        std::string text;
        double seconds = 0.0;
        int scancode = 0;
    };
    // Text runs to the end of the line, inner spaces included, with the outer spaces cut off.
    // Quotes keep what would otherwise be lost: in "#1 of 3 " both the leading '#' and the
    // trailing space survive.
    const Case cases[] = {
        {"click 게임 시작", Op::Click, "게임 시작"},
        {"  click   계속하기  ", Op::Click, "계속하기"},
        {"expect 50% # the rest is a comment", Op::Expect, "50%"},
        {"expect Lv.2#3", Op::Expect, "Lv.2#3"},  // a '#' inside a word is text
        {"expect \"#1 of 3 \"", Op::Expect, "#1 of 3 "},
        {"expect-not 던전 실패", Op::ExpectNot, "던전 실패"},
        {"screenshot out/a b.png", Op::Screenshot, "out/a b.png"},
        {"wait 2.5", Op::Wait, "", 2.5},
        {"wait +0", Op::Wait, "", 0.0},
        {"clock +3600", Op::Clock, "", 3600.0},
        {"clock -86400", Op::Clock, "", -86400.0},
        {"key escape", Op::Key, "", 0.0, SDL_SCANCODE_ESCAPE},
        {"key Esc", Op::Key, "", 0.0, SDL_SCANCODE_ESCAPE},
        {"key enter", Op::Key, "", 0.0, SDL_SCANCODE_RETURN},
        {"key w 1.5", Op::Key, "", 1.5, SDL_SCANCODE_W},
        {"key up", Op::Key, "", 0.0, SDL_SCANCODE_UP},
        {"key 7", Op::Key, "", 0.0, SDL_SCANCODE_7},
        {"key back", Op::Key, "", 0.0, SDL_SCANCODE_AC_BACK},
        {"restart", Op::Restart, ""},
        {"quit # done", Op::Quit, ""},
    };
    for (const Case& c : cases) {
        ScriptDriver driver;
        std::string error;
        ASSERT_TRUE(driver.Parse(c.line, error)) << c.line << ": " << error;
        // Asserted before the step is read, because indexing an empty list would be undefined
        // behaviour rather than a test failure.
        ASSERT_EQ(driver.steps().size(), 1u) << c.line;
        const ScriptDriver::Step& s = driver.steps()[0];
        EXPECT_EQ(s.op, c.op) << c.line;
        EXPECT_EQ(s.text, c.text) << c.line;
        EXPECT_DOUBLE_EQ(s.seconds, c.seconds) << c.line;
        EXPECT_EQ(s.scancode, c.scancode) << c.line;
    }

    // A drag is the one step here that fills x, y, dx and dy, which the table has no columns for,
    // so it is checked apart. The negative and fractional offsets show that signs and decimals are
    // kept.
    ScriptDriver driver;
    std::string error;
    ASSERT_TRUE(driver.Parse("drag 540 1400 -20.5 -300 0.75", error)) << error;
    const ScriptDriver::Step& d = driver.steps()[0];
    EXPECT_EQ(d.op, Op::Drag);
    EXPECT_FLOAT_EQ(d.x, 540.0f);
    EXPECT_FLOAT_EQ(d.y, 1400.0f);
    EXPECT_FLOAT_EQ(d.dx, -20.5f);
    EXPECT_FLOAT_EQ(d.dy, -300.0f);
    EXPECT_DOUBLE_EQ(d.seconds, 0.75);
}

// Refusal is all or nothing: one bad line fails the whole parse, names the line and the reason,
// and leaves no steps behind, so a script can't be half played.
TEST(ScriptParseTest, ABadLineIsRefusedWithItsNumberAndReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // The reasons are matched as parts of the message, so the wording around them may change. The
    // number rows cover text after the digits, nan and inf, a doubled sign, and values that parse
    // well but go past a step's limit.
    const Case cases[] = {
        {"clik 게임 시작", "unknown step 'clik'"},
        {"click", "click needs a text"},
        {"expect #1", "expect needs a text"},  // a '#' after a space starts the comment
        {"click \"게임 시작", "closing quote"},
        {"screenshot", "needs a file name"},
        {"wait", "wait takes SECONDS"},
        {"wait 1s", "bad number '1s'"},
        {"wait nan", "bad number 'nan'"},
        {"wait inf", "bad number 'inf'"},
        {"wait 1 2", "wait takes SECONDS"},
        {"wait -1", "cannot go back in time"},
        {"clock ++5", "bad number '++5'"},
        {"clock", "clock takes"},
        {"clock +1e300", "a clock move goes up to 1e9 seconds"},
        {"wait 1e9", "a step lasts up to 86400 seconds"},
        {"drag 1 2 3 4 1e9", "a step lasts up to 86400 seconds"},
        {"key d 1e9", "a step lasts up to 86400 seconds"},
        {"drag 1 2 3 4", "drag takes X Y DX DY SECONDS"},
        {"drag 1 2 3 4 -1", "less than 0 seconds"},
        {"key", "key takes"},
        {"key nosuchkey", "unknown key 'nosuchkey'"},
        {"key w soon", "bad number 'soon'"},
        {"restart now", "restart takes nothing"},
    };
    for (const Case& c : cases) {
        ScriptDriver driver;
        std::string error;
        EXPECT_FALSE(driver.Parse(std::string("wait 1\n") + c.line, error)) << c.line;
        EXPECT_NE(error.find("line 2: "), std::string::npos) << c.line << " -> " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " -> " << error;
        EXPECT_TRUE(driver.steps().empty()) << "a refused script keeps no steps";
    }
    // The clock's moves add up: a thousand moves of 1e9 s would overflow the device clock; past 100 years in
    // all the script is refused at the move that goes too far.
    {
        std::string many;
        for (int i = 0; i < 1000; ++i) many += "clock +1e9\n";
        ScriptDriver d;
        std::string why;
        EXPECT_FALSE(d.Parse(many, why));
        EXPECT_NE(why.find("line 4: the clock moves up to 100 years in all"), std::string::npos) << why;
        // The sizes alone would add up to 4e9 s, which is past the limit, so this passes only if
        // the move back is not counted like a move forward.
        EXPECT_TRUE(d.Parse("clock +1e9\nclock +1e9\nclock -1e9\nclock +1e9", why)) << why;  // 3e9 s: under 100 years
    }
    // A line past 4096 bytes is no step; the message quotes only its start.
    {
        ScriptDriver d;
        std::string why;
        // With five million characters on the line, a message that quoted it whole would be just
        // as long; the bound of 200 on the message's size below catches that.
        EXPECT_FALSE(d.Parse("wait 1\nexpect " + std::string(5'000'000, 'x') + "\n", why));
        EXPECT_NE(why.find("line 2: longer than 4096 bytes"), std::string::npos) << why.substr(0, 200);
        EXPECT_LT(why.size(), 200u);
    }
    // Blank lines, comments and Windows line ends count as lines.
    ScriptDriver driver;
    std::string error;
    EXPECT_FALSE(driver.Parse("# title\r\n\r\nwait 1\r\n   \nclik\r\n", error));
    EXPECT_NE(error.find("line 5: unknown step 'clik'"), std::string::npos) << error;
    // The same driver is used again after its refusal, so this also shows that a failed parse
    // leaves nothing that spoils the next one.
    ASSERT_TRUE(driver.Parse("# title\r\n\r\nwait 1\r\n   \nquit\r\n", error));
    ASSERT_EQ(driver.steps().size(), 2u);
    EXPECT_EQ(driver.steps()[0].line, 3);
    EXPECT_EQ(driver.steps()[1].line, 5);
    // The kept source has no carriage return at its end; failure reports print this text, followed
    // directly by their own line break.
    EXPECT_EQ(driver.steps()[1].source, "quit");
}

// What is no script is refused before the game starts: a folder (it read as empty and played nothing), a
// device that never ends (/dev/zero), a file past 1 MiB, a file that is not there.
TEST(ScriptParseTest, OnlyARegularFileOfSaneSizeIsLoaded) {
    const std::string dir = ::testing::TempDir();
    const std::string big = dir + "arrowstorm_big_script.txt";
    {
        // Binary mode keeps each line at 7 bytes on every platform: 200,000 lines make 1,400,000
        // bytes, which is over the limit of 1,048,576.
        std::ofstream out(big, std::ios::binary);
        for (int i = 0; i < 200'000; ++i) out << "wait 1\n";  // 1.4 MB
    }
    struct Case {
        std::string path;
        const char* reason;
    };
    // Each path fails for another reason, and the reason is checked along with the refusal: a
    // folder reported as unreadable, for example, would fail the test.
    const Case cases[] = {
        {dir, "is not a file"},
        {"/dev/zero", "is not a file"},
        {big, "is longer than 1048576 bytes"},
        {dir + "arrowstorm_no_such_script.txt", "cannot be read"},
    };
    for (const Case& c : cases) {
        ScriptDriver driver;
        std::ostringstream err;
        EXPECT_FALSE(driver.Load(c.path, err)) << c.path;
        EXPECT_NE(err.str().find(c.reason), std::string::npos) << c.path << " -> " << err.str();
        EXPECT_TRUE(driver.steps().empty());
    }
    std::remove(big.c_str());
}

// Stands in for the program's main loop: the driver asks for frames through `host.frame`, and the
// fixture runs real engine frames on a canvas with real widgets. Tests build their widgets under
// `root`, may set `onFrame` to watch or change things after each frame, and then call Play.
class ScriptDriverTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Reset();
        GameObject* canvasObj = GameObject::Create("Canvas2");
        canvasObj->AddComponent<Canvas>();
        root = &canvasObj->transform();
        // The order matters: input's frame begins first, then `feed` puts in the driver's events,
        // then the engine runs and the widgets see them in that same frame. `onFrame` comes last,
        // so it observes the frame's outcome.
        host.frame = [this](const std::function<void()>& feed) {
            Input::BeginFrame();
            if (feed) feed();
            Engine::Frame(host.frameSeconds);
            ++frames;
            if (onFrame) onFrame();
        };
    }
    void TearDown() override {
        // Input state is static and would outlive the test, so a key or pointer still down is
        // cleared here as well as in SetUp.
        Input::Reset();
        EngineFixture::TearDown();
    }

    // Plays `script`; returns the exit code, with the failure report in `report`.
    int Play(const std::string& script) {
        // A new driver for each call, but the same host, canvas and input: what one script leaves
        // on the screen is there for the next.
        ScriptDriver driver;
        std::string error;
        EXPECT_TRUE(driver.Parse(script, error)) << error;
        std::ostringstream err;
        const int code = driver.Run(host, err);
        report = err.str();
        return code;
    }

    // The button keeps the bare `clicks` pointer in its callback, so the counter must live as long
    // as the button can be pressed. A null `parent` means the canvas root.
    Button* MakeButton(const std::string& name, const std::string& label, Vector2 at, int* clicks,
                       Transform* parent = nullptr) {
        return UiButton(parent ? parent : root, name, {0.0f, 0.0f}, at, {200.0f, 100.0f}, "", label, 36.0f,
                        [clicks] { ++*clicks; });
    }

    Transform* root = nullptr;
    ScriptDriver::Host host;
    int frames = 0;
    std::function<void()> onFrame;
    std::string report;
};

// One label for each way to be unseen, next to three that do show. The hidden ones differ from a
// visible label in one respect each, so a failure points at the rule that broke.
TEST_F(ScriptDriverTest, OnlyWhatAPlayerCouldSeeIsVisible) {
    UiLabel(root, "Shown", {0.5f, 0.5f}, {}, {400, 80}, "보인다", 36);
    UiLabel(root, "Rich", {0.5f, 0.5f}, {0, 100}, {400, 80}, "<color=#ff0000>빨강</color> 글자", 36);
    UiLabel(root, "Blank", {0.5f, 0.5f}, {0, 200}, {400, 80}, "   ", 36);
    UiLabel(root, "Inactive", {0.5f, 0.5f}, {}, {400, 80}, "꺼진 물체", 36)->gameObject()->SetActive(false);
    UiLabel(root, "Disabled", {0.5f, 0.5f}, {}, {400, 80}, "꺼진 글자", 36)->SetEnabled(false);
    UiLabel(root, "Clear", {0.5f, 0.5f}, {}, {400, 80}, "투명", 36, TextAlign::MiddleCenter, Color(1, 1, 1, 0));
    UiLabel(root, "Outside", {0.0f, 0.0f}, {1300, 300}, {400, 80}, "화면 밖", 36);
    UiLabel(root, "Squashed", {0.5f, 0.5f}, {}, {400, 0}, "높이 없음", 36);
    GameObject* faded = UiNode(root, "Faded", {0.5f, 0.5f}, {}, {600, 600});
    faded->AddComponent<CanvasGroup>()->alpha = 0.0f;
    UiLabel(&faded->transform(), "Label", {0.5f, 0.5f}, {}, {400, 80}, "사라진 패널", 36);
    GameObject* view = UiNode(root, "View", {0.0f, 0.0f}, {200, 200}, {300, 300}, {0, 0});
    // The mask cuts its children to the 300 by 300 view. The first label, 200 by 60 at (10, 10)
    // with its pivot in the corner, fits inside; the one at 400 lies beyond the edge, like a list
    // entry scrolled away.
    view->AddComponent<Mask>();
    UiLabel(&view->transform(), "In", {0.0f, 0.0f}, {10, 10}, {200, 60}, "목록 안", 36, TextAlign::MiddleCenter,
            Color::white())
        ->GetComponent<RectTransform>()
        ->pivot = {0, 0};
    UiLabel(&view->transform(), "Scrolled", {0.0f, 0.0f}, {0, 400}, {200, 60}, "목록 밖", 36);
    GameObject* off = UiFill(root, "OffCanvas");
    off->AddComponent<Canvas>()->SetEnabled(false);
    UiLabel(&off->transform(), "Label", {0.5f, 0.5f}, {}, {400, 80}, "꺼진 캔버스", 36);
    Step();

    const ScriptDriver::Shown shown = ScriptDriver::CollectShown();
    // The comparison is exact, so it catches a hidden label that slips in as well as a shown one
    // that is missing. The rich text label is listed without its colour tags.
    EXPECT_EQ(shown.texts, (std::vector<std::string>{"보인다", "빨강 글자", "목록 안"}));
    // `expect` is content with part of a label: the first step finds 빨강 within "빨강 글자". The last
    // step shows that the tags can't be searched for.
    EXPECT_EQ(Play("expect 빨강\nexpect-not 사라진\nexpect-not 목록 밖\nexpect-not <color"), 0) << report;
}

// A click must settle on exactly one button that can really be pressed; with two candidates, a
// disabled one, a covered one or none, the script stops and says why.
TEST_F(ScriptDriverTest, AClickFindsOneButtonByLabelOrNameAndPressesItThroughThePointer) {
    int ok = 0, twinA = 0, twinB = 0, off = 0, under = 0;
    MakeButton("OkButton", "확인", {100, 100}, &ok);
    MakeButton("TwinA", "같은 이름", {100, 300}, &twinA);
    MakeButton("TwinB", "같은 이름", {100, 500}, &twinB);
    MakeButton("OffButton", "못 누름", {100, 700}, &off)->interactable = false;
    MakeButton("Under", "덮인 버튼", {100, 900}, &under);
    // A dialog's dark layer over the lower half catches every press there.
    UiDim(root)->GetComponent<RectTransform>()->Stretch(0, 800, 0, 0);
    Step();

    // Down and up come on separate frames through Input, so the EventSystem decides the click.
    std::vector<bool> held;
    // Sampled after every frame, so the list shows the press as the game saw it: held in at least
    // one frame, and up again by the last one, so no press carries over into the next script.
    onFrame = [&] { held.push_back(Input::PointerHeld(0)); };
    // The same button is found once by its label and once by its object name, which is why the
    // counter ends at 2.
    EXPECT_EQ(Play("click 확인\nclick OkButton"), 0) << report;
    EXPECT_EQ(ok, 2);
    EXPECT_NE(std::find(held.begin(), held.end(), true), held.end());
    EXPECT_FALSE(held.back());

    struct Case {
        const char* script;
        const char* why;
    };
    const Case failures[] = {
        {"click 같은 이름", "2 visible, interactable buttons are labelled or named \"같은 이름\""},
        {"click 못 누름", "the button \"못 누름\" is not interactable"},
        {"click 덮인 버튼", "the button \"덮인 버튼\" is covered by Dim"},
        {"click 없는 버튼", "no visible button is labelled or named \"없는 버튼\""},
    };
    for (const Case& c : failures) {
        EXPECT_EQ(Play(std::string("wait 0\n") + c.script), 3) << c.script;
        EXPECT_NE(report.find(std::string("line 2: ") + c.script + "\n  failed: " + c.why), std::string::npos)
            << report;
        // What was on screen comes with it.
        EXPECT_NE(report.find("[\"확인\"] OkButton"), std::string::npos) << report;
        EXPECT_NE(report.find("[\"덮인 버튼\"] Under (covered by Dim)"), std::string::npos) << report;
    }
    // None of the refused clicks may have pressed anything, not even one of the twins on the way
    // to finding the second.
    EXPECT_EQ(twinA + twinB + off + under, 0);
}

TEST_F(ScriptDriverTest, AClickWaitsForAPoppingButtonToStandStill) {
    int clicks = 0;
    GameObject* card = UiNode(root, "Card", {0.5f, 0.5f}, {}, {800, 800});
    UiButton(&card->transform(), "Yes", {0.5f, 0.5f}, {0, 300}, {300, 100}, "", "확인", 36.0f,
             [&clicks] { ++clicks; });
    // At a scale of 0.1 the button's centre is 30 units from the card's and the button is 10 high;
    // at full size it is 300 away and spans 250 to 350. A press aimed at the early spot would miss
    // by the time the card has grown.
    card->transform().SetLocalScale({0.1f, 0.1f});
    // Grows to full size over a few frames, as a dialog's card does when it opens.
    onFrame = [&] {
        // The scale goes 0.3, 0.5, 0.7, 0.9 and then stops at 1, so the button moves for five
        // frames and stands still after that.
        const float s = std::min(1.0f, card->transform().localScale().x + 0.2f);
        card->transform().SetLocalScale({s, s});
    };
    EXPECT_EQ(Play("click 확인"), 0) << report;
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptDriverTest, ADragSteersTheJoystickUntilReleased) {
    UiFill(root, "Joystick")->AddComponent<Joystick>();
    Step();
    // The joystick is the only child added to the root in this test, so index 0 is sure to be it.
    auto* stick = root->GetChild(0)->gameObject()->GetComponent<Joystick>();
    std::vector<Vector2> seen;
    onFrame = [&] { seen.push_back(stick->TouchDirection()); };
    // Up the screen (canvas y down) is up in the world.
    EXPECT_EQ(Play("drag 540 1400 0 -300 0.5"), 0) << report;
    ASSERT_GE(seen.size(), 30u);
    // The middle sample is well away from the frames of the press and the release, where the stick
    // may not be pushed out yet or is already let go.
    const Vector2 mid = seen[seen.size() / 2];
    EXPECT_NEAR(mid.x, 0.0f, 1e-3f);
    EXPECT_GT(mid.y, 0.9f);
    // The drag has to lift the pointer at its end; a stick still held would go on steering after
    // the step is over.
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->TouchDirection().sqrMagnitude(), 0.0f);
}

TEST_F(ScriptDriverTest, AKeyIsPressedThroughInputAndHeldWhenAsked) {
    int back = 0, right = 0;
    onFrame = [&] {
        back += Input::BackPressed() ? 1 : 0;
        right += Input::MoveAxis().x > 0.5f ? 1 : 0;
    };
    EXPECT_EQ(Play("key escape\nkey d 0.5"), 0) << report;
    // Escape without a duration must count as pressed in a single frame; a second one would act as
    // a second press of back.
    EXPECT_EQ(back, 1);
    EXPECT_NEAR(right, 31, 1);  // the frame it went down and 30 held
    EXPECT_FALSE(Input::GetKey(SDL_SCANCODE_D));
}

// While game time runs, a wait is measured in it, so the time scale changes the number of frames;
// with game time stopped, it falls back to real time, or a script could never get past a paused
// screen.
TEST_F(ScriptDriverTest, AWaitCountsGameTimeAndRealTimeWhileTheGameIsStopped) {
    struct Case {
        float timeScale;
        int frames;
    };
    // At 60 frames a second, one game second takes 60 / scale frames: 30 at scale 2 and 120 at
    // 0.5. At scale 0 that would never end, so the 60 frames there are one real second.
    for (const Case c : {Case{1.0f, 60}, Case{2.0f, 30}, Case{0.5f, 120}, Case{0.0f, 60}}) {
        Time::SetTimeScale(c.timeScale);
        // The counter belongs to the fixture and runs on across calls of Play, so it starts over
        // for each case.
        frames = 0;
        EXPECT_EQ(Play("wait 1"), 0) << report;
        EXPECT_EQ(frames, 1 + c.frames) << "time scale " << c.timeScale;  // Run starts with one frame
    }
    // The time scale is static and the last case leaves it at 0, which would stop game time for
    // whatever runs next.
    Time::SetTimeScale(1.0f);
}
