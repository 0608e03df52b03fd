/*
 * Lays out, draws and hit-tests the trees of elements under the enabled canvases. CanvasSystem
 * runs the layout in LateFrame and hooks DrawAll into each new renderer as a pass. Drawing and
 * raycasting resolve rectangles from parent to child in the same way but visit the elements in
 * opposite orders, so a point finds what was drawn on top. Canvas::All gives both of them the
 * order of the canvases.
 */
#include "ui/Canvas.h"

#include "core/Engine.h"
#include "core/GameObject.h"
#include "render/Renderer.h"
#include "text/TextRenderer.h"
#include "ui/CanvasGroup.h"
#include "ui/EventSystem.h"
#include "ui/Graphic.h"
#include "ui/LayoutGroup.h"
#include "ui/Mask.h"
#include "ui/RectTransform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {

std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}
// Counts enablings, to settle the order of canvases with equal sortingOrder.
uint64_t g_serial = 0;

// Lays canvases out after LateUpdate (tweens and game code have moved things) and hooks the draw pass into
// the renderer whenever one is open.
class CanvasSystem : public EngineSystem {
public:
    int Order() const override { return 900; }
    void LateFrame() override {
        Canvas::UpdateLayouts();
        Renderer* r = Renderer::Get();
        // Acts only when the pointer changes, so a renderer gets the pass once and not every
        // frame. A null is remembered too, which lets the next renderer be hooked.
        if (r != renderer_) {
            renderer_ = r;
            if (r) {
                r->AddPass(100, [](SDL_Renderer* sdl) { Canvas::DrawAll(sdl); });
                // Text and glyph textures must go before the SDL renderer they were made with.
                r->closing().Add([r] { TextRenderer::ReleaseTextures(r->sdl()); });
            }
        }
    }

private:
    Renderer* renderer_ = nullptr;
};

// Called by every canvas that wakes, but the system is added only once. It is static because the
// engine keeps using its address after this returns.
void EnsureSystem() {
    static CanvasSystem system;
    static bool added = false;
    if (!added) {
        Engine::AddSystem(&system);
        added = true;
    }
}

struct Clip {
    bool on = false;
    Rect rect;
};

// Rectangles that only touch don't overlap: spans 0 to 10 and 10 to 20 give x0 = x1 = 10 and
// false, with out left untouched. {0, 0, 10, 10} and {5, 5, 10, 10} give {5, 5, 5, 5}.
bool Intersect(const Rect& a, const Rect& b, Rect& out) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void ApplyClip(SDL_Renderer* r, const Clip& c) {
    if (!c.on) {
        SDL_RenderSetClipRect(r, nullptr);
        return;
    }
    // Rounds outwards so that partly covered pixels are kept: x = 10.4 with width 5.2 ends at 15.6
    // and becomes 10 to 16.
    const int x0 = static_cast<int>(std::floor(c.rect.x)), y0 = static_cast<int>(std::floor(c.rect.y));
    const int x1 = static_cast<int>(std::ceil(c.rect.x + c.rect.width));
    const int y1 = static_cast<int>(std::ceil(c.rect.y + c.rect.height));
    const SDL_Rect sr{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(r, &sr);
}

// Opacity multiplies down the tree: a group at 0.5 inside another at 0.5 draws at 0.25. Disabled
// groups don't count.
float GroupAlpha(const GameObject& obj, float alpha) {
    for (CanvasGroup* g : obj.GetComponents<CanvasGroup>())
        if (g->enabled()) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    return alpha;
}

bool BlocksRaycasts(const GameObject& obj) {
    for (CanvasGroup* g : obj.GetComponents<CanvasGroup>())
        if (g->enabled() && !g->blocksRaycasts) return false;
    return true;
}

// An object without a RectTransform takes over its parent's rectangle and frame, so elements below
// it are placed as if it weren't there.
void ResolveChild(const GameObject& obj, const Rect& pr, const UiFrame& pf, Rect& r, UiFrame& f) {
    if (const RectTransform* rt = obj.GetComponent<RectTransform>())
        rt->Compute(pr, pf, r, f);
    else
        r = pr, f = pf;
}

// Draws an object's graphics in component order, then its children in sibling order, so later ones
// cover earlier ones. An inactive or fully transparent object ends the walk for its whole subtree.
void DrawNode(SDL_Renderer* sdl, const GameObject& obj, const Rect& pr, const UiFrame& pf, Clip clip, float alpha,
              bool root) {
    if (!obj.activeInHierarchy() || obj.IsDestroyed()) return;
    if (!root && obj.GetComponent<Canvas>()) return;  // a root of its own
    Rect r;
    UiFrame f;
    ResolveChild(obj, pr, pf, r, f);
    alpha = GroupAlpha(obj, alpha);
    if (alpha <= 0.0f) return;
    const Rect cr = f.Apply(r);
    const Mask* mask = obj.GetComponent<Mask>();
    const bool masking = mask && mask->enabled();
    if (!masking || mask->showMaskGraphic) {
        UiDrawArgs args{cr, f.scale, alpha};
        for (const auto& c : obj.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) g->Draw(sdl, args);
    }
    Clip inner = clip;
    if (masking) {
        Rect clipped;
        // A nested mask can only narrow the clip it was given. With nothing left to see, this
        // returns before the renderer's clip is changed, so there is nothing to restore. The
        // mask's own graphics were drawn above under the outer clip.
        if (!Intersect(clip.on ? clip.rect : cr, cr, clipped)) return;
        inner = {true, clipped};
        ApplyClip(sdl, inner);
    }
    const auto& kids = obj.transform().children();
    for (size_t i = 0; i < kids.size(); ++i) DrawNode(sdl, *kids[i]->gameObject(), r, f, inner, alpha, false);
    // Puts the outer clip back; without this the siblings drawn next would be cut to this mask.
    if (masking) ApplyClip(sdl, clip);
}

// Returns the topmost graphic under p in this subtree, or null. A group that doesn't block
// raycasts rules out everything below it as well.
Graphic* RaycastNode(const GameObject& obj, const Rect& pr, const UiFrame& pf, Vector2 p, bool root) {
    if (!obj.activeInHierarchy() || obj.IsDestroyed()) return nullptr;
    if (!root && obj.GetComponent<Canvas>()) return nullptr;
    if (!BlocksRaycasts(obj)) return nullptr;
    Rect r;
    UiFrame f;
    ResolveChild(obj, pr, pf, r, f);
    const Rect cr = f.Apply(r);
    const Mask* mask = obj.GetComponent<Mask>();
    const bool inside = cr.Contains(p);
    // Children are drawn over their parent, later siblings over earlier ones: look at them first, backwards.
    if (!(mask && mask->enabled() && !inside)) {
        const auto& kids = obj.transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (Graphic* g = RaycastNode(*(*it)->gameObject(), r, f, p, false)) return g;
    }
    // Tested only after the children, because without a mask a child may reach outside its parent
    // and still be hit there.
    if (!inside) return nullptr;
    const auto& comps = obj.components();
    // Backwards, since DrawNode draws the components forwards and the last one lies on top.
    for (auto it = comps.rbegin(); it != comps.rend(); ++it)
        if (auto* g = dynamic_cast<Graphic*>(it->get()); g && g->isActiveAndEnabled() && g->raycastTarget &&
                                                        g->HitTest(p, cr))
            return g;
    return nullptr;
}

// The layout groups under enabled canvases with their depth in the tree. Only the groups are visited (a list
// of hundreds of slots has a handful of them), not every element.
std::vector<std::pair<int, LayoutGroup*>> GroupsToLayOut() {
    std::vector<std::pair<int, LayoutGroup*>> out;
    for (LayoutGroup* g : LayoutGroup::ActiveGroups()) {
        // The walk continues to the top of the hierarchy even after a canvas is found, so depths
        // from different trees are counted alike: a group on a root object gets 1, one on its
        // child 2.
        int depth = 0;
        bool onCanvas = false;
        for (const Transform* t = &g->transform(); t; t = t->parent(), ++depth)
            if (!onCanvas)
                if (const Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) onCanvas = true;
        if (onCanvas) out.emplace_back(depth, g);
    }
    return out;
}

}  // namespace

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    EnsureSystem();
    EventSystem::EnsureRunning();
}

void Canvas::OnEnable() {
    // A new serial at each enabling moves a re-enabled canvas in front of others with the same
    // sortingOrder.
    enableSerial_ = ++g_serial;
    Registry().push_back(Ref<Canvas>(this));
}

void Canvas::OnDisable() {
    // Also drops entries whose canvas is already gone.
    std::erase_if(Registry(), [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

// Back to front: orders 5, 0, 0 come out as the two zeros, the earlier enabled first, then 5.
std::vector<Canvas*> Canvas::All() {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& c : Registry())
        if (c && c->isActiveAndEnabled()) out.push_back(c.Get());
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->enableSerial_ < b->enableSerial_;
    });
    return out;
}

void Canvas::UpdateLayouts() {
    std::vector<std::pair<int, LayoutGroup*>> groups = GroupsToLayOut();
    // Fitting goes from the deepest groups up (a group that fits its content needs its children's fitted
    // sizes), placing from the top down (a group places its children, whose own groups then place theirs).
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Twice: a group that sizes its children from their text needs the widths the first pass gave them.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [depth, g] : groups) g->FitToContent();
        // The reverse of the fitting order: groups at depths 3, 2, 1 are fitted in that order and
        // then placed 1, 2, 3.
        for (auto it = groups.rbegin(); it != groups.rend(); ++it) it->second->ApplyLayout();
    }
}

void Canvas::DrawAll(SDL_Renderer* renderer) {
    if (!renderer) return;
    for (Canvas* c : All()) c->Draw(renderer);
}

void Canvas::Draw(SDL_Renderer* renderer) {
    Rect pr;
    UiFrame pf;
    RectTransform::Resolve(nullptr, pr, pf);
    DrawNode(renderer, *gameObject(), pr, pf, Clip{}, 1.0f, true);
    // Leaves the renderer unclipped for whatever is drawn next.
    SDL_RenderSetClipRect(renderer, nullptr);
}

Graphic* Canvas::Raycast(Vector2 canvasPoint) const {
    Rect pr;
    UiFrame pf;
    RectTransform::Resolve(nullptr, pr, pf);
    return RaycastNode(*gameObject(), pr, pf, canvasPoint, true);
}

// Asks the front canvas first and stops at the first hit, so a canvas behind it is reached only
// where those in front have nothing to hit.
Graphic* Canvas::RaycastAll(Vector2 canvasPoint) {
    const std::vector<Canvas*> all = All();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (Graphic* g = (*it)->Raycast(canvasPoint)) return g;
    return nullptr;
}
