/*
 * Measures and places the children of layout groups. Enabled groups sit in one shared registry,
 * from which ActiveGroups hands out the list to lay out. PreferredSize and ApplyLayout both start
 * from LayoutChildren and share their sizing step (ChildSize for rows and columns, GridShape for
 * grids), and PlaceChild writes the result into each child. FitToContent must run before
 * ApplyLayout for the children to be placed in the fitted rectangle, because ApplyLayout reads the
 * group's current size.
 */
#include "ui/LayoutGroup.h"

#include "core/GameObject.h"
#include "ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace {
std::vector<Ref<LayoutGroup>>& Registry() {
    static std::vector<Ref<LayoutGroup>> groups;
    return groups;
}

// The alignment value is read as a 3 x 3 table, column by remainder and row by quotient, giving
// the share of free space put before the content: value 5 is column 2, row 1, so 1.0 across and
// 0.5 down.
float AlignX(TextAlign a) { return 0.5f * static_cast<float>(static_cast<int>(a) % 3); }
float AlignY(TextAlign a) { return 0.5f * static_cast<float>(static_cast<int>(a) / 3); }
}  // namespace

void LayoutGroup::OnEnable() { Registry().push_back(Ref<LayoutGroup>(this)); }

void LayoutGroup::OnDisable() {
    // Entries whose group is already gone are dropped in the same pass.
    std::erase_if(Registry(), [this](const Ref<LayoutGroup>& g) { return !g || g.Get() == this; });
}

// Returns a copy, so groups may be enabled or disabled while the caller walks it; the raw pointers
// are good only as long as the groups live.
std::vector<LayoutGroup*> LayoutGroup::ActiveGroups() {
    std::vector<LayoutGroup*> out;
    for (const Ref<LayoutGroup>& g : Registry())
        if (g && g->isActiveAndEnabled()) out.push_back(g.Get());
    return out;
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform().children()) {
        GameObject* o = t->gameObject();
        // Tests the child's own active flag, not its ancestors', so a group under an inactive
        // parent still measures its children.
        if (!o->activeSelf() || o->IsDestroyed()) continue;
        if (RectTransform* rt = o->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

Vector2 LayoutGroup::PreferredSizeOf(const RectTransform& child, float widthHint) {
    const GameObject* o = child.gameObject();
    // The first enabled component that can answer wins, in component order. A nested group
    // measures its own children and takes no account of widthHint.
    for (const auto& c : o->components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<const LayoutGroup*>(c.get())) return g->PreferredSize();
        if (auto* e = dynamic_cast<const ILayoutElement*>(c.get())) return e->PreferredSize(widthHint);
    }
    return child.size();
}

// With both anchors on the top-left corner, sizeDelta is the plain size and the anchored position
// is where the pivot goes: x 10, width 100 and pivot 0.5 give position 60.
void LayoutGroup::PlaceChild(RectTransform& child, float x, float y, float w, float h) {
    child.anchorMin = child.anchorMax = {0.0f, 0.0f};
    child.sizeDelta = {w, h};
    child.SetAnchoredPosition({x + child.pivot.x * w, y + child.pivot.y * h});
}

void LayoutGroup::FitToContent() {
    if (!fitWidth && !fitHeight) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const Vector2 now = rt->size();
    const Vector2 want = PreferredSize();
    // An axis that is not fitted gets its present size back, so only the chosen ones change.
    rt->SetSize({fitWidth ? want.x : now.x, fitHeight ? want.y : now.y});
}

// --- Vertical and horizontal -------------------------------------------------------------------------------

Vector2 HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform& child, float innerWidth) const {
    Vector2 s = child.size();
    if (vertical_) {
        // The width is settled first because the height of wrapped text depends on it.
        if (childControlWidth) s.x = innerWidth;
        if (childControlHeight) s.y = PreferredSizeOf(child, s.x).y;
    } else {
        if (childControlWidth) s.x = PreferredSizeOf(child, 0.0f).x;
    }
    return s;
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    const float innerW = (rt ? rt->size().x : 0.0f) - padding.left - padding.right;
    const auto kids = LayoutChildren();
    float along = 0.0f, across = 0.0f;
    for (const RectTransform* k : kids) {
        const Vector2 s = ChildSize(*k, innerW);
        along += vertical_ ? s.y : s.x;
        across = std::max(across, vertical_ ? s.x : s.y);
    }
    // There is one gap fewer than children: three of height 100 with spacing 10 take 320. The
    // check for an empty list also keeps the unsigned size() - 1 from wrapping round.
    if (!kids.empty()) along += spacing * static_cast<float>(kids.size() - 1);
    return vertical_ ? Vector2{across + padding.left + padding.right, along + padding.top + padding.bottom}
                     : Vector2{along + padding.left + padding.right, across + padding.top + padding.bottom};
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const Vector2 box = rt->size();
    const float innerW = box.x - padding.left - padding.right;
    const float innerH = box.y - padding.top - padding.bottom;
    const auto kids = LayoutChildren();
    std::vector<Vector2> sizes;
    float total = 0.0f;
    for (const RectTransform* k : kids) {
        Vector2 s = ChildSize(*k, innerW);
        // ChildSize leaves the height of side-by-side children alone, so the stretch to the group
        // happens here.
        if (!vertical_ && childControlHeight) s.y = innerH;
        sizes.push_back(s);
        total += vertical_ ? s.y : s.x;
    }
    if (!kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
    const float ax = AlignX(childAlignment), ay = AlignY(childAlignment);
    // The free space is shared out by the alignment: 500 inside, 320 of content and 0.5 start the
    // cursor 90 past the padding. Content larger than the group makes this share negative, so
    // centred content sticks out equally at both ends.
    float cursor = vertical_ ? padding.top + (innerH - total) * ay : padding.left + (innerW - total) * ax;
    for (size_t i = 0; i < kids.size(); ++i) {
        const Vector2 s = sizes[i];
        if (vertical_) {
            PlaceChild(*kids[i], padding.left + (innerW - s.x) * ax, cursor, s.x, s.y);
            cursor += s.y + spacing;
        } else {
            PlaceChild(*kids[i], cursor, padding.top + (innerH - s.y) * ay, s.x, s.y);
            cursor += s.x + spacing;
        }
    }
}

// --- Grid --------------------------------------------------------------------------------------------------

void GridLayoutGroup::GridShape(int count, float width, int& columns, int& rows) const {
    const int n = std::max(count, 0);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = std::max(constraintCount, 1);
            // Integer division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
            rows = (n + columns - 1) / columns;
            break;
        case Constraint::FixedRowCount:
            rows = std::max(constraintCount, 1);
            columns = (n + rows - 1) / rows;
            if (n == 0) rows = 0;
            break;
        case Constraint::Flexible: {
            const float inner = width - padding.left - padding.right;
            // The last column needs no gap after it, so one spacing is added to the width before
            // dividing: 320 inside, cells of 100 and spacing 10 give 330.01 / 110, so 3 columns.
            // The 0.01 keeps an exact fit from losing a column to float rounding.
            columns = std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.01f) / (cellSize.x + spacing.x))));
            // Counting only the columns in use keeps the block as wide as its content, so a short
            // single row is aligned properly.
            if (n > 0) columns = std::min(columns, n);
            rows = (n + columns - 1) / columns;
            break;
        }
    }
}

Vector2 GridLayoutGroup::PreferredSize() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    int cols = 0, rows = 0;
    GridShape(static_cast<int>(LayoutChildren().size()), rt ? rt->size().x : 0.0f, cols, rows);
    const float w = cols > 0 ? cols * cellSize.x + (cols - 1) * spacing.x : 0.0f;
    const float h = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.0f;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::ApplyLayout() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const Vector2 box = rt->size();
    const auto kids = LayoutChildren();
    int cols = 0, rows = 0;
    GridShape(static_cast<int>(kids.size()), box.x, cols, rows);
    // A fixed row count without children gives zero columns, which the division and remainder
    // below could not take.
    if (cols == 0) return;
    const float blockW = cols * cellSize.x + (cols - 1) * spacing.x;
    const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    // The block is aligned as a whole; a last row that is not full still starts at the block's
    // left edge.
    const float x0 = padding.left + (box.x - padding.left - padding.right - blockW) * AlignX(childAlignment);
    const float y0 = padding.top + (box.y - padding.top - padding.bottom - blockH) * AlignY(childAlignment);
    for (size_t i = 0; i < kids.size(); ++i) {
        const int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
        PlaceChild(*kids[i], x0 + c * (cellSize.x + spacing.x), y0 + r * (cellSize.y + spacing.y), cellSize.x,
                   cellSize.y);
    }
}
