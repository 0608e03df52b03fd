#pragma once
// Layout groups place the active children of their element, in sibling order, every frame (LateFrame) while
// the group is enabled. A disabled group leaves its children where it last put them; enabling it again lays
// them out anew. Inactive children take no room. A group drives its children's anchors (top-left), position
// and, where it controls them, size: edits to those by hand are overwritten on the next layout.
//
// fitWidth / fitHeight make the group's own rectangle grow or shrink to its content (a scroll view's content
// that holds a list), keeping its anchors and pivot.

#include "core/Component.h"
#include "core/MathTypes.h"
#include "text/RichText.h"

#include <vector>

class RectTransform;

// A child that knows its preferred size (Text: the size of its laid-out text).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Preferred size in pixels when wrapped to `width` (0 = no limit).
    virtual Vector2 PreferredSize(float width) const = 0;
};

struct LayoutPadding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

class LayoutGroup : public Component {
public:
    LayoutPadding padding;
    // Where the content sits in the group's rectangle when it is smaller than it.
    TextAlign childAlignment = TextAlign::UpperLeft;
    bool fitWidth = false;
    bool fitHeight = false;

    // Size of the content including padding, in pixels.
    virtual Vector2 PreferredSize() const = 0;
    // Places the children in the group's current rectangle.
    virtual void ApplyLayout() = 0;
    // Applies fitWidth / fitHeight.
    void FitToContent();

    // The children the group lays out: active, with a RectTransform, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // A child's preferred size: from its ILayoutElement or nested group, else its current size.
    static Vector2 PreferredSizeOf(const RectTransform& child, float widthHint);

    // The groups that are active and enabled now, in the order they became so. The canvas lays out only
    // these, so a long list of plain elements costs nothing to walk each frame.
    static std::vector<LayoutGroup*> ActiveGroups();

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Puts `child` with its rectangle's top-left at (x, y) of the group's rectangle and this size.
    static void PlaceChild(RectTransform& child, float x, float y, float w, float h);
};

// Children one under another (vertical) or side by side (horizontal).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    // Along the axis: children get their preferred size. Across it: children are stretched to the group.
    bool childControlWidth = false;
    bool childControlHeight = false;

    Vector2 PreferredSize() const override;
    void ApplyLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    Vector2 ChildSize(const RectTransform& child, float innerWidth) const;
    bool vertical_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

// Children in cells of one size, row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Constraint constraint = Constraint::Flexible;  // Flexible: as many columns as fit the width
    int constraintCount = 2;

    Vector2 PreferredSize() const override;
    void ApplyLayout() override;
    // Columns and rows for `count` children in a group this wide.
    void GridShape(int count, float width, int& columns, int& rows) const;
};
