// The retained UI: rectangles from anchors and pivots, layout groups, pointer dispatch (hit order, clicks,
// enter/exit, drags into scroll views and sliders), the joystick's respect for UI presses, cached text
// textures and image fills drawn into a software renderer.

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/text/TextRenderer.h"
#include "platform/text/WorldText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace {

// The comparison allows 0.01 because anchors, pivots and scales are worked out in floats. All four
// checks are non-fatal, so one wrong rectangle reports each side that is off. A failure points at
// these lines and not at the caller, which is why tests with several rectangles pass a label in
// `what`.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what = "") {
    EXPECT_NEAR(r.x, x, 0.01f) << what;
    EXPECT_NEAR(r.y, y, 0.01f) << what;
    EXPECT_NEAR(r.width, w, 0.01f) << what;
    EXPECT_NEAR(r.height, h, 0.01f) << what;
}

// Records which pointer calls reached it.
class Probe : public Component,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler {
public:
    // Borrowed, not owned: the test keeps the vector. Several probes can share one log, and then
    // the entries also show the order of calls between objects. Null records nothing.
    std::vector<std::string>* log = nullptr;
    // Entries read "object name:call", for example "item:down", so the expected lists depend on
    // the names given to the objects.
    void Note(const char* what) {
        if (log) log->push_back(gameObject()->name + ":" + what);
    }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
};

}  // namespace

class UiTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Input is held in static state that outlives a test, so it is cleared on both sides.
        // APressOnUiNeverReachesTheJoystick, for one, ends with the pointer still down, and
        // without a reset that press would carry into the next test.
        Input::Reset();
        canvas = MakeCanvas("Canvas2", 0);
    }
    void TearDown() override {
        Input::Reset();
        EngineFixture::TearDown();
    }

    GameObject* MakeCanvas(const char* name, int order) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<Canvas>()->sortingOrder = order;
        return o;
    }
    // An element pinned to its parent's top-left corner at (x, y) with this size.
    GameObject* Box(const char* name, GameObject* parent, float x, float y, float w, float h, bool image = true) {
        GameObject* o = GameObject::Create(name, &parent->transform());
        // Anchor and pivot are both the top-left corner, so the position is the plain offset from
        // the parent's corner, with y growing downwards. The arguments are anchor, position, size
        // and pivot.
        o->AddComponent<RectTransform>()->Place({0, 0}, {x, y}, {w, h}, {0, 0});
        // The Image makes the box both visible and a target for pointers. Tests that measure text
        // ink or the clipping of a mask pass false, since a filled box behind them would spoil the
        // pixel counts.
        if (image) o->AddComponent<Image>();
        return o;
    }
    Button* MakeButton(const char* name, GameObject* parent, float x, float y, float w, float h, int* clicks) {
        GameObject* o = Box(name, parent, x, y, w, h);
        Button* b = o->AddComponent<Button>();
        // The counter is captured as a pointer, so it must stay alive for as long as the button
        // can be clicked. The tests use locals that live through their last Tap or Drag.
        b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }

    // One frame in which the pointer goes down and up at these points.
    void Tap(Vector2 down, Vector2 up) {
        // Simulated input goes between BeginFrame, which opens the frame, and Step, which runs it.
        // Both events fall in the same frame here, so a tap must work even when no frame passes
        // between down and up.
        Input::BeginFrame();
        Input::SimulatePointerDown(down);
        Input::SimulatePointerUp(up);
        Step();
    }
    void Tap(Vector2 p) { Tap(p, p); }
    // A press, moves through `path` (one frame each) and a release at its last point.
    void Drag(Vector2 from, const std::vector<Vector2>& path, int pointer = -1) {
        // Unlike Tap, the press, each move and the release get a frame of their own, so the
        // handlers see the pointer travel. Pointer -1 is the mouse and 0 is used for a touch.
        Input::BeginFrame();
        Input::SimulatePointerDown(from, pointer);
        Step();
        for (Vector2 p : path) {
            Input::BeginFrame();
            Input::SimulatePointerMove(p, pointer);
            Step();
        }
        Input::BeginFrame();
        // With an empty path the pointer is released where it went down, which makes a two-frame
        // press. The check is needed because back() on an empty vector is undefined.
        Input::SimulatePointerUp(path.empty() ? from : path.back(), pointer);
        Step();
    }

    GameObject* canvas = nullptr;
};

// --- Rectangles ----------------------------------------------------------------------------------------------

TEST_F(UiTest, RectanglesFromAnchorsPivotsAndSizes) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        Rect expected;
    };
    // The canvas is 1080 x 1920. In the third case the anchor is the corner (1080, 1920), the
    // position moves the pivot to (1070, 1900), and the pivot is the element's own bottom-right,
    // so its top-left is (970, 1850). Where the anchors are apart, the size is added to the span
    // between them: 1080 - 40 = 1040 in the fourth case.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850, 100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {20, 30, 1040, 1860}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 200}, {0, 1710, 1080, 200}},  // a bottom bar
    };
    // One element takes the cases in turn, so a rectangle kept from the case before would show up
    // as a mismatch.
    GameObject* o = GameObject::Create("el", &canvas->transform());
    RectTransform* rt = o->AddComponent<RectTransform>();
    for (const Case& c : cases) {
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.size;
        rt->SetAnchoredPosition(c.pos);
        ExpectRect(rt->CanvasRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
    rt->pivot = {0.5f, 0.5f};
    // The insets are left, top, right and bottom: 1080 - 10 - 30 = 1040 wide and 1920 - 20 - 40 =
    // 1860 high.
    rt->Stretch(10, 20, 30, 40);
    ExpectRect(rt->CanvasRect(), 10, 20, 1040, 1860, "stretch");
}

TEST_F(UiTest, ChildRectanglesFollowTheirParentAndItsScale) {
    GameObject* panel = Box("panel", canvas, 100, 200, 400, 300);
    GameObject* badge = GameObject::Create("badge", &panel->transform());
    // The anchor is the middle of the panel's right edge, (500, 350). Ten to the left is 490,
    // where the badge's own right edge sits, so it starts at 440; half its height above 350 is
    // 325.
    badge->AddComponent<RectTransform>()->Place({1, 0.5f}, {-10, 0}, {50, 50}, {1, 0.5f});
    ExpectRect(badge->GetComponent<RectTransform>()->CanvasRect(), 440, 325, 50, 50, "right-middle of the panel");

    // A panel scaled to one half about its centre (540, 960) takes its children with it.
    GameObject* popup = GameObject::Create("popup", &canvas->transform());
    RectTransform* prt = popup->AddComponent<RectTransform>();
    prt->Place({0.5f, 0.5f}, {0, 0}, {400, 400});
    popup->transform().SetLocalScale({0.5f, 0.5f});
    ExpectRect(prt->CanvasRect(), 440, 860, 200, 200, "scaled panel");
    // The child is 100 x 100 in the popup's own units. It covers 50 x 50 on the canvas and starts
    // at the scaled panel's corner, not at the corner the panel would have at full size.
    GameObject* corner = Box("corner", popup, 0, 0, 100, 100);
    ExpectRect(corner->GetComponent<RectTransform>()->CanvasRect(), 440, 860, 50, 50, "child of scaled panel");

    // Placing by canvas point goes through the scale.
    corner->GetComponent<RectTransform>()->SetCanvasPosition({500, 900});
    ExpectRect(corner->GetComponent<RectTransform>()->CanvasRect(), 500, 900, 50, 50, "placed at a canvas point");
    // The corner moved 500 - 440 = 60 canvas pixels from the panel's left edge. At a scale of one
    // half that is 120 in the parent's units, which is what the anchored position is kept in.
    EXPECT_NEAR(corner->GetComponent<RectTransform>()->anchoredPosition().x, 120, 0.01f);

    // An object without a RectTransform passes its parent's rectangle through.
    GameObject* plain = GameObject::Create("plain", &panel->transform());
    GameObject* inner = GameObject::Create("inner", &plain->transform());
    inner->AddComponent<RectTransform>()->Stretch();
    ExpectRect(inner->GetComponent<RectTransform>()->CanvasRect(), 100, 200, 400, 300, "through a plain object");
}

// --- Layout groups -------------------------------------------------------------------------------------------

TEST_F(UiTest, VerticalGroupStacksActiveChildrenAndStopsWhenDisabled) {
    GameObject* list = Box("list", canvas, 0, 0, 300, 1000, false);
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    // The padding order is left, right, top, bottom. The first row therefore starts at y 10, and
    // 300 - 5 - 5 = 290 is left for the width of the rows.
    group->padding = {5, 5, 10, 0};
    group->spacing = 4;
    GameObject* a = Box("a", list, 0, 0, 100, 50);
    GameObject* hidden = Box("hidden", list, 0, 0, 100, 500);
    GameObject* b = Box("b", list, 0, 0, 120, 60);
    GameObject* c = Box("c", list, 0, 0, 80, 40);
    hidden->SetActive(false);
    // Layouts are run directly, so the rectangles can be read without stepping a frame.
    Canvas::UpdateLayouts();
    auto y = [](GameObject* o) { return o->GetComponent<RectTransform>()->CanvasRect().y; };
    auto x = [](GameObject* o) { return o->GetComponent<RectTransform>()->CanvasRect().x; };
    EXPECT_FLOAT_EQ(y(a), 10);
    // 10 + 50 + 4 = 64, and the next row is at 64 + 60 + 4 = 128. The inactive child takes neither
    // its 500 pixels nor a gap of spacing.
    EXPECT_FLOAT_EQ(y(b), 64);
    EXPECT_FLOAT_EQ(y(c), 128);
    EXPECT_FLOAT_EQ(x(b), 5);

    // Turned off, the group leaves everything where it is, even when the order changes.
    group->SetEnabled(false);
    c->transform().SetAsFirstSibling();
    Step();
    EXPECT_FLOAT_EQ(y(c), 128);
    // Turned on again it lays out anew.
    group->SetEnabled(true);
    group->childAlignment = TextAlign::UpperCenter;
    Step();
    // The new sibling order now counts: c is first at 10, and a follows at 10 + 40 + 4 = 54.
    EXPECT_FLOAT_EQ(y(c), 10);
    EXPECT_FLOAT_EQ(y(a), 54);
    EXPECT_FLOAT_EQ(x(c), 5 + (290 - 80) / 2.0f);
}

TEST_F(UiTest, HorizontalGroupCanStretchChildrenAcross) {
    GameObject* row = Box("row", canvas, 0, 0, 1000, 120, false);
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->padding = {10, 0, 10, 10};
    group->spacing = 20;
    // The group sets the height and the children keep their widths. Their own 30 is replaced by
    // 120 less the padding of 10 above and below, which is 100.
    group->childControlHeight = true;
    group->childAlignment = TextAlign::MiddleRight;
    GameObject* a = Box("a", row, 0, 0, 100, 30);
    GameObject* b = Box("b", row, 0, 0, 200, 30);
    Canvas::UpdateLayouts();
    // Aligned right, the row is placed as one block of 100 + 20 + 200 = 320 ending at the right
    // edge, where the padding is 0. The order from left to right stays a, b.
    ExpectRect(a->GetComponent<RectTransform>()->CanvasRect(), 1000 - 320, 10, 100, 100, "a");
    ExpectRect(b->GetComponent<RectTransform>()->CanvasRect(), 1000 - 200, 10, 200, 100, "b");
}

TEST_F(UiTest, GridFillsRowsAndCanFitItsContent) {
    GameObject* content = Box("content", canvas, 0, 0, 400, 10, false);
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 80};
    grid->spacing = {10, 5};
    grid->padding = {20, 0, 30, 30};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->fitHeight = true;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(Box("cell", content, 0, 0, 10, 10));
    Canvas::UpdateLayouts();
    // Cells fill row by row, so index 4 with three columns is column 1, row 1. One column step is
    // 100 + 10 and one row step is 80 + 5. The cell size replaces the 10 x 10 each box was made
    // with.
    ExpectRect(cells[4]->GetComponent<RectTransform>()->CanvasRect(), 20 + 110, 30 + 85, 100, 80, "cell 4");
    ExpectRect(cells[6]->GetComponent<RectTransform>()->CanvasRect(), 20, 30 + 170, 100, 80, "cell 6");
    // Seven cells in three columns need three rows, with two gaps between them: 30 + 240 + 10 + 30
    // = 310.
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->size().y, 30 + 3 * 80 + 2 * 5 + 30);

    int cols = 0, rows = 0;
    grid->constraint = GridLayoutGroup::Constraint::Flexible;
    grid->padding = {};
    // With no fixed count the columns come from the width: three take 3 * 100 + 2 * 10 = 320 of
    // the 350, while four would need 430. Seven cells then fill three rows, the last with one
    // cell.
    grid->GridShape(7, 350, cols, rows);
    EXPECT_EQ(cols, 3);
    EXPECT_EQ(rows, 3);
}

// Only the groups are walked: a nested group fits before the group around it uses its size, also across a
// canvas inside another, and a group under no enabled canvas is left alone.
TEST_F(UiTest, NestedGroupsFitInnermostFirstAndOnlyUnderAnEnabledCanvas) {
    GameObject* panel = MakeCanvas("Panel", 10);
    panel->transform().SetParent(&canvas->transform());
    GameObject* outer = Box("outer", panel, 0, 0, 500, 10, false);
    auto* column = outer->AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    column->fitHeight = true;
    GameObject* inner = Box("inner", outer, 0, 0, 500, 10, false);
    auto* rows = inner->AddComponent<VerticalLayoutGroup>();
    rows->fitHeight = true;
    for (int i = 0; i < 3; ++i) Box("row", inner, 0, 0, 100, 40);
    GameObject* after = Box("after", outer, 0, 0, 100, 50);
    Canvas::UpdateLayouts();
    // Three rows of 40 make 120, so `after` starts at 120 + 10 = 130 and the outer group ends at
    // 180. Were the outer group laid out first, it would still see the inner height of 10 and put
    // `after` at 20.
    EXPECT_FLOAT_EQ(inner->GetComponent<RectTransform>()->size().y, 120);
    EXPECT_FLOAT_EQ(after->GetComponent<RectTransform>()->CanvasRect().y, 130);
    EXPECT_FLOAT_EQ(outer->GetComponent<RectTransform>()->size().y, 180);

    GameObject* loose = GameObject::Create("loose");
    loose->AddComponent<RectTransform>()->Place({0, 0}, {0, 0}, {300, 10}, {0, 0});
    loose->AddComponent<VerticalLayoutGroup>()->fitHeight = true;
    Box("row", loose, 0, 0, 100, 40);
    // Both canvases go off so that no enabled one is left above the inner group. The row added
    // next would raise its height to 160 if it were still laid out, and `loose`, which never had a
    // canvas, would fit to 40.
    panel->GetComponent<Canvas>()->SetEnabled(false);
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    Box("row", inner, 0, 0, 100, 40);
    Canvas::UpdateLayouts();
    EXPECT_FLOAT_EQ(loose->GetComponent<RectTransform>()->size().y, 10);
    EXPECT_FLOAT_EQ(inner->GetComponent<RectTransform>()->size().y, 120);
}

TEST_F(UiTest, VerticalGroupSizesTextRowsFromTheirText) {
    GameObject* list = Box("list", canvas, 0, 0, 300, 10, false);
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    // The group gives each row its full width of 300 and takes the height from the text, so the 10
    // x 10 the rows start with must not survive.
    group->childControlWidth = true;
    group->childControlHeight = true;
    group->fitHeight = true;
    GameObject* one = Box("one", list, 0, 0, 10, 10, false);
    one->AddComponent<Text>()->text = "한 줄";
    GameObject* two = Box("two", list, 0, 0, 10, 10, false);
    two->AddComponent<Text>()->text = "첫째 줄\n둘째 줄";
    Canvas::UpdateLayouts();
    const float h1 = one->GetComponent<RectTransform>()->size().y;
    const float h2 = two->GetComponent<RectTransform>()->size().y;
    EXPECT_GT(h1, 20.0f);
    // One line break means twice the height of a single line; one pixel is allowed for rounding.
    EXPECT_NEAR(h2, 2 * h1, 1.0f);
    EXPECT_FLOAT_EQ(one->GetComponent<RectTransform>()->size().x, 300);
    EXPECT_NEAR(list->GetComponent<RectTransform>()->size().y, h1 + h2, 0.01f);
}

// --- Pointer dispatch ----------------------------------------------------------------------------------------

TEST_F(UiTest, TheTopMostRaycastTargetGetsTheClick) {
    int under = 0, over = 0, high = 0;
    MakeButton("under", canvas, 100, 100, 300, 300, &under);
    MakeButton("over", canvas, 200, 200, 300, 300, &over);  // later sibling: drawn on top
    Tap({250, 250});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Tap({150, 150});  // only the lower one is there
    EXPECT_EQ(under, 1);

    // A canvas with a higher sorting order is above, even though it came later... or earlier.
    GameObject* top = MakeCanvas("Top", 10);
    MakeButton("high", top, 0, 0, 1080, 400, &high);
    // This point now lies on all three buttons. Only the top one may count, so `over` has to stay
    // at 1.
    Tap({250, 250});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(over, 1);

    // Decoration that does not catch pointers lets them through; so does an inactive element.
    top->GetComponentInChildren<Image>()->raycastTarget = false;
    Tap({250, 250});
    EXPECT_EQ(over, 2);
    GameObject::Find("over")->SetActive(false);
    Tap({250, 250});
    EXPECT_EQ(under, 2);
}

TEST_F(UiTest, AClickNeedsDownAndUpOnTheSameElement) {
    int a = 0, b = 0;
    Button* ba = MakeButton("a", canvas, 0, 0, 200, 200, &a);
    MakeButton("b", canvas, 300, 0, 200, 200, &b);
    Tap({100, 100}, {400, 100});
    EXPECT_EQ(a + b, 0);
    // A label inside the button does not change whose click it is.
    GameObject* label = Box("label", ba->gameObject(), 50, 50, 100, 100);
    // The label has an Image of its own and lies over the button, so the press at (60, 60) lands
    // on the label. The click is still counted by the button, its parent.
    Tap({60, 60}, {150, 150});
    EXPECT_EQ(a, 1);
    (void)label;
    // A release lost with the window's focus: the next press ends the old one without a click.
    Input::BeginFrame();
    Input::SimulatePointerDown({100, 100});
    // The same pointer goes down twice with no release between. The first press is dropped, so `a`
    // gains nothing and does not stay pressed, while the second press and the release both fall on
    // `b` and make a click.
    Input::SimulatePointerDown({400, 100});
    Input::SimulatePointerUp({400, 100});
    Step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(ba->isPressed());
    // Not interactable: no click; nor inside a non-interactable group.
    ba->interactable = false;
    Tap({100, 100});
    EXPECT_EQ(a, 1);
    // The button is made usable again first, so the group on the canvas is the only thing left
    // that can stop the next tap.
    ba->interactable = true;
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    Tap({100, 100});
    EXPECT_EQ(a, 1);
}

TEST_F(UiTest, EnterAndExitFollowTheMouse) {
    std::vector<std::string> log;
    GameObject* panel = Box("panel", canvas, 0, 0, 500, 500);
    panel->AddComponent<Probe>()->log = &log;
    GameObject* item = Box("item", panel, 100, 100, 100, 100);
    item->AddComponent<Probe>()->log = &log;
    auto move = [&](Vector2 p) {
        Input::BeginFrame();
        Input::SimulatePointerMove(p);
        Step();
    };
    move({50, 50});
    move({150, 150});  // into the child: the panel stays entered
    move({50, 50});
    move({800, 800});
    // Going into the child adds no "panel:exit", and coming back adds no second "panel:enter": an
    // object counts as entered while the pointer is on it or on its child.
    EXPECT_EQ(log, (std::vector<std::string>{"panel:enter", "item:enter", "item:exit", "panel:exit"}));

    // A touch enters on its press and leaves on its release.
    log.clear();
    Drag({150, 150}, {}, 0);
    // Parents are entered before their children and left after them. The exits come although the
    // finger never moved, because a lifted touch is nowhere.
    EXPECT_EQ(log, (std::vector<std::string>{"panel:enter", "item:enter", "item:down", "item:up", "item:click",
                                             "item:exit", "panel:exit"}));
}

TEST_F(UiTest, DraggingAScrollViewClampsAtItsEndsAndCancelsTheButtonPress) {
    GameObject* view = Box("view", canvas, 100, 100, 400, 400);
    view->AddComponent<Mask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Box("content", view, 0, 0, 400, 1000, false);
    scroll->content = content->GetComponent<RectTransform>();
    // Without inertia the content stays where the release leaves it, so the exact positions can be
    // checked right after the drag.
    scroll->inertia = false;
    int clicks = 0;
    MakeButton("item", content, 0, 0, 400, 100, &clicks);
    RectTransform* crt = content->GetComponent<RectTransform>();

    std::vector<std::string> log;
    GameObject::Find("item")->AddComponent<Probe>()->log = &log;
    // Press on the item and pull the list up a long way: it stops with its bottom on the viewport's.
    Drag({200, 150}, {{200, 120}, {200, -400}, {200, -2000}});
    // The content is 1000 high in a viewport of 400, so it can travel 600 and no further, although
    // the pointer is pulled up by 2150. The viewport starts at 100, which leaves the content's top
    // at -500.
    EXPECT_FLOAT_EQ(crt->CanvasRect().y, 100 - 600);
    EXPECT_EQ(clicks, 0);
    // The item is released when the drag begins, and never clicks; the mouse hovered it on the way.
    EXPECT_EQ(log, (std::vector<std::string>{"item:enter", "item:down", "item:up", "item:exit"}));
    // The normalized position is 0 at the bottom of the content and 1 at its top.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);

    // Pulled down past the start it stops at the top.
    Drag({200, 450}, {{200, 480}, {200, 2000}});
    // The content has no Image, and the item is scrolled away by now. The press lands on the
    // view's own Image, which is enough to drag the list.
    EXPECT_FLOAT_EQ(crt->CanvasRect().y, 100);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);

    // Content outside the viewport is clipped for pointers too: the item scrolled out of view cannot be hit.
    scroll->SetVerticalNormalizedPosition(0.0f);
    Tap({200, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Canvas::RaycastAll({200, 50}), nullptr);
}

TEST_F(UiTest, ElasticScrollSpringsBackInRealTimeWhilePaused) {
    GameObject* view = Box("view", canvas, 0, 0, 400, 400);
    view->AddComponent<Mask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Box("content", view, 0, 0, 400, 1000, false);
    scroll->content = content->GetComponent<RectTransform>();
    scroll->movementType = ScrollRect::MovementType::Elastic;
    // Game time stands still from here on, so the spring can only get back if it runs on unscaled
    // time.
    Time::SetTimeScale(0.0f);
    Drag({200, 200}, {{200, 230}, {200, 500}});
    const float pulled = content->GetComponent<RectTransform>()->CanvasRect().y;
    EXPECT_GT(pulled, 0.0f);           // past the top, against resistance
    // The last move alone is 500 - 230 = 270 pixels, so a content that followed the pointer one to
    // one would get at least this far.
    EXPECT_LT(pulled, 270.0f);
    StepSeconds(1.0);
    EXPECT_NEAR(content->GetComponent<RectTransform>()->CanvasRect().y, 0.0f, 0.5f);
}

TEST_F(UiTest, SliderValueFollowsPressAndDrag) {
    GameObject* s = Box("slider", canvas, 100, 500, 400, 40);
    auto* slider = s->AddComponent<Slider>();
    GameObject* fill = GameObject::Create("fill", &s->transform());
    RectTransform* frt = fill->AddComponent<RectTransform>();
    frt->Stretch();
    // The fill lies over the slider, and this keeps it from catching the press in the slider's
    // place.
    fill->AddComponent<Image>()->raycastTarget = false;
    slider->fillRect = frt;
    std::vector<float> seen;
    slider->onValueChanged.Add([&](float v) { seen.push_back(v); });

    Drag({200, 520}, {{300, 520}, {900, 520}});
    // The press alone already sets the value, before any move: (200 - 100) / 400 = 0.25. The last
    // point, 900, is past the right end at 500 and is held at 1.
    EXPECT_NEAR(seen.front(), 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Step();  // visuals follow in LateUpdate
    ExpectRect(frt->CanvasRect(), 100, 500, 400, 40, "full");

    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    Tap({330, 520});  // 57.5 % of the way
    // 57.5 % of the range 0 to 10 is 5.75, which rounds to 6. The fill shows the rounded value and
    // not the pointer, so it becomes 0.6 * 400 = 240 wide.
    EXPECT_FLOAT_EQ(slider->value(), 6.0f);
    Step();
    EXPECT_NEAR(frt->CanvasRect().width, 240.0f, 0.01f);
    const size_t before = seen.size();
    Tap({330, 520});  // the same value again: no event
    EXPECT_EQ(seen.size(), before);
}

TEST_F(UiTest, APressOnUiNeverReachesTheJoystick) {
    GameObject* pad = GameObject::Create("pad", &canvas->transform());
    pad->AddComponent<RectTransform>()->Stretch();
    auto* stick = pad->AddComponent<Joystick>();
    int clicks = 0;
    MakeButton("pause", canvas, 900, 0, 180, 180, &clicks);  // above the joystick's area

    Input::BeginFrame();
    Input::SimulatePointerDown({950, 50});
    Step();
    // The joystick's area covers the whole canvas, this point included. It stays free because the
    // press belongs to the button.
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_TRUE(EventSystem::IsPointerOverUI(-1));
    Input::BeginFrame();
    Input::SimulatePointerMove({500, 500});  // dragging off the button still belongs to the UI
    Step();
    EXPECT_FALSE(stick->IsHeld());
    Input::BeginFrame();
    // The UI press has to end here, so that the next one starts anew and can go to the joystick.
    Input::SimulatePointerUp({500, 500});
    Step();

    Input::BeginFrame();
    Input::SimulatePointerDown({500, 1500});
    Step();
    EXPECT_TRUE(stick->IsHeld());
    // Holding the joystick does not count as being over the UI, even though its object sits on a
    // canvas.
    EXPECT_FALSE(EventSystem::IsPointerOverUI(-1));
}

// --- Drawing -------------------------------------------------------------------------------------------------

class UiDrawTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Drawing goes into plain memory, so the tests need no window and can read the pixels back
        // directly. The surface has the size of the canvas, so canvas points and pixels are the
        // same.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
    }
    void TearDown() override {
        // The order matters: destroying a renderer also frees its textures, so the text textures
        // are released while it still exists. The surface goes last because the renderer draws
        // into it.
        TextRenderer::ReleaseTextures(sdl);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        UiTest::TearDown();
    }
    void Draw() {
        // The surface is cleared to full transparency, so any alpha found afterwards was put there
        // by the UI.
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
        SDL_RenderClear(sdl);
        Canvas::UpdateLayouts();
        Canvas::DrawAll(sdl);
        SDL_RenderPresent(sdl);
    }
    Uint32 Pixel(int x, int y) const {
        // The pitch is in bytes and a pixel takes four, so it is divided by 4 to step in pixels.
        // There is no range check: x must stay below 1080 and y below 1920.
        return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
    // Alpha is the top byte in ARGB8888. It tells drawn from empty whatever the colour, black
    // included.
    int Alpha(int x, int y) const { return static_cast<int>(Pixel(x, y) >> 24); }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
};

TEST_F(UiDrawTest, UiTextIsRenderedAgainOnlyWhenItChanges) {
    GameObject* o = Box("timer", canvas, 100, 100, 400, 100, false);
    Text* t = o->AddComponent<Text>();
    t->text = "<color=#ffcc00>01</color>:05";
    t->fontSize = 60;
    Draw();
    EXPECT_EQ(t->renderCount(), 1);
    int ink = 0;
    for (int y = 100; y < 200; ++y)
        for (int x = 100; x < 500; ++x) ink += Alpha(x, y) > 128;
    EXPECT_GT(ink, 200) << "the text left no ink (is fonts-nanum installed?)";
    Draw();
    t->color.a = 0.5f;  // a fade
    Draw();
    // Neither the unchanged frame nor the new alpha makes the text render again: the fade is
    // applied to the cached texture as it is drawn. A new string or another colour does need a new
    // texture, as the next two draws show.
    EXPECT_EQ(t->renderCount(), 1);
    t->text = "<color=#ffcc00>01</color>:06";
    Draw();
    EXPECT_EQ(t->renderCount(), 2);
    t->color = Color::red();
    Draw();
    EXPECT_EQ(t->renderCount(), 3);
}

TEST_F(UiDrawTest, FilledImagesCoverTheirShare) {
    GameObject* bar = Box("bar", canvas, 0, 0, 200, 100);
    Image* img = bar->GetComponent<Image>();
    img->type = Image::Type::Filled;
    img->fillAmount = 0.3f;
    Draw();
    // 30 % of 200 is 60 pixels, so x 50 is covered and x 70 is not. Filled from the right, the
    // same share covers 140 to 200.
    EXPECT_EQ(Alpha(50, 50), 255);
    EXPECT_EQ(Alpha(70, 50), 0);
    img->fillOrigin = Image::Right;
    Draw();
    EXPECT_EQ(Alpha(150, 50), 255);
    EXPECT_EQ(Alpha(130, 50), 0);

    // Half a dial from the top, clockwise: the right half on screen.
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = Image::RadialTop;
    img->fillAmount = 0.5f;
    // The element becomes a square with its centre at (50, 50), so the four points below lie one
    // in each quarter.
    bar->GetComponent<RectTransform>()->sizeDelta = {100, 100};
    Draw();
    EXPECT_EQ(Alpha(75, 20), 255);
    EXPECT_EQ(Alpha(75, 80), 255);
    EXPECT_EQ(Alpha(25, 20), 0);
    EXPECT_EQ(Alpha(25, 80), 0);
    // A quarter: the top-right corner only, and the corner itself is covered.
    img->fillAmount = 0.25f;
    Draw();
    // This point is about 66 pixels from the centre, beyond a circle of radius 50, so the fill has
    // to reach into the corners of the square and not just sweep a disc.
    EXPECT_EQ(Alpha(97, 3), 255);
    EXPECT_EQ(Alpha(75, 80), 0);
}

TEST_F(UiDrawTest, MasksClipTheirChildren) {
    GameObject* view = Box("view", canvas, 100, 100, 100, 100, false);
    view->AddComponent<Mask>();
    Box("big", view, -50, -50, 300, 300);
    Draw();
    // The child covers 50 to 350 both ways and the mask 100 to 200. The two empty points that
    // follow are inside the child, so only the mask can have kept them clear.
    EXPECT_EQ(Alpha(150, 150), 255);
    EXPECT_EQ(Alpha(90, 150), 0);
    EXPECT_EQ(Alpha(150, 210), 0);
}

TEST_F(UiDrawTest, WorldTextStandsOnItsWorldPointThroughTheCamera) {
    GameObject* o = GameObject::Create("damage");
    o->transform().SetPosition({2, 3});
    WorldText* wt = o->AddComponent<WorldText>();
    // The offset is in world units and is added to the position: (2, 3) + (0, 1) = (2, 4), which
    // is 120 pixels right of the canvas centre and 240 above it.
    wt->worldOffset = {0, 1};
    wt->text = "1,234";
    wt->fontSize = 48;
    wt->useGlyphAtlas = true;
    wt->outlineWidth = 2;
    // Without a camera: as if one sat at the world origin (60 pixels a unit, y up).
    EXPECT_EQ(wt->CanvasPosition(), (Vector2{540 + 120, 960 - 240}));
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    // The camera looks straight at the text's point with its offset, so the text lands in the
    // centre of the canvas.
    cam->transform().SetPosition({2, 4});
    EXPECT_EQ(wt->CanvasPosition(), (Vector2{540, 960}));

    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);
    WorldText::DrawAll(sdl);
    // Two windows of the same size are counted: one around the expected point (540, 960), and one
    // far above it that must stay empty. Only pixels more than half opaque count, which leaves out
    // the faint edges of the glyphs.
    int near = 0, far = 0;
    for (int y = 900; y < 1020; ++y)
        for (int x = 400; x < 680; ++x) near += Alpha(x, y) > 128;
    for (int y = 100; y < 220; ++y)
        for (int x = 400; x < 680; ++x) far += Alpha(x, y) > 128;
    EXPECT_GT(near, 200);
    EXPECT_EQ(far, 0);
}
