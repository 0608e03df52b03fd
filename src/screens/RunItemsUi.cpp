/*
 * Builds the run-item UI in code: small helpers make anchored boxes, images and texts, the
 * templates and cards are put together from them, and BuildLevelUpUi places the parts on five
 * canvases and stores them in the ItemSelectManager. From then on the manager drives the UI
 * through what was linked: the visibility hook opens and closes the choice and shifts the toasts,
 * the tooltip hooks reach RunItemTooltip, and card clicks come back as a selection. The order of
 * the build matters: the toast step wraps the visibility hook that the level-up panel set, and
 * FindPanels runs last, once the cards exist.
 */
#include "screens/RunItemsUi.h"

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFactory.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/runitems/FlyItemImage.h"
#include "equipment/Item.h"
#include "run/runitems/ItemAlertController.h"
#include "run/runitems/ItemAlertObject.h"
#include "run/runitems/ItemImage.h"
#include "run/runitems/ItemSelectManager.h"
#include "run/runitems/ItemSelectPanel.h"
#include "run/runitems/RuneManager.h"
#include "screens/UiParts.h"

#include <string>

// Index:
// [SECTION] Building blocks
// [SECTION] Templates
// [SECTION] The item tooltip
// [SECTION] Cards
// [SECTION] The level-up panel, strip, toasts, fly layer

// [SECTION] Building blocks ----------------------------------------------------------------------------------

namespace {
constexpr float kCanvasW = static_cast<float>(Renderer::kCanvasWidth);
constexpr float kCanvasH = static_cast<float>(Renderer::kCanvasHeight);

const Color kGold = Color::Rgb8(255, 214, 92);
const Color kInk = Color::Rgb8(36, 24, 47);
const Color kSoftText = Color::Rgb8(226, 222, 238);

GameObject* Node(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    return go;
}
GameObject* Node(const std::string& name, GameObject& parent) { return Node(name, &parent.transform()); }
// Dereferences the lookup without a check, so pass only objects that already carry a
// RectTransform, as those from Node do.
RectTransform& Rt(GameObject& go) { return *go.GetComponent<RectTransform>(); }

// An element pinned to its parent's anchor point.
GameObject* Box(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 pos, Vector2 size,
                Vector2 pivot = {0.5f, 0.5f}) {
    return UiNode(&parent.transform(), name, anchor, pos, size, pivot);
}
// Stretches over the parent with the same inset on the four sides. A negative inset grows past the
// parent: the card rim uses -9 to show as a border around the face.
GameObject* Fill(const std::string& name, GameObject& parent, float inset = 0.0f) {
    return UiFill(&parent.transform(), name, inset, inset, inset, inset);
}

// An empty path leaves the image without a sprite, for pictures that are set later when an item is
// known. A sprite with a border switches to nine-slice drawing, so panels keep their corners at
// whatever size they are given. Raycasting is off by default so that decoration does not take the
// pointer from the element meant to catch it.
Image* AddImage(GameObject& go, const std::string& path, Color color = Color::white(), bool raycast = false) {
    auto* img = go.AddComponent<Image>();
    if (!path.empty()) {
        img->sprite = SpriteFactory::Get(path);
        if (img->sprite->border.any()) img->type = Image::Type::Sliced;
    }
    img->color = color;
    img->raycastTarget = raycast;
    return img;
}

Text* AddText(GameObject& go, const std::string& text, float size, Color color, TextAlign align, bool bold = false) {
    return UiText(&go, text, size, align, color, bold);
}

// A Canvas of its own, covering the whole screen, drawn by `order`.
GameObject* Layer(const std::string& name, Transform* root, int order) {
    GameObject* go = GameObject::Create(name, root);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->sortingOrder = order;
    return go;
}

// [SECTION] Templates ----------------------------------------------------------------------------------------

constexpr float kIconSize = 56.0f;
constexpr float kFlySize = 96.0f;
constexpr Vector2 kToastSize{740.0f, 140.0f};
constexpr float kToastGap = 8.0f;
constexpr int kToastsShown = 4;  // more wait out of sight until earlier ones fold away
// Measured from the middle of the canvas, growing downwards. The hint is centred at 400 and 50
// high, so it ends at 425 and the toasts start 45 pixels below it.
constexpr float kToastsUnderCards = 470.0f;  // from the canvas centre: under the choice's hint line
}  // namespace

Prefab MakeItemImageTemplate() {
    return Prefab{"ItemImage", [](GameObject& go) {
                      auto* rt = go.AddComponent<RectTransform>();
                      rt->Place({0, 0}, {}, {kIconSize, kIconSize});
                      auto* icon = go.AddComponent<ItemImage>();

                      // One and a half times the icon, so 84 pixels around a 56 pixel picture: the
                      // glow reaches 14 pixels past each edge.
                      GameObject* glow = Box("Glow", go, {0.5f, 0.5f}, {}, {kIconSize * 1.5f, kIconSize * 1.5f});
                      icon->glowImage = AddImage(*glow, "Images/Fx/Glow");
                      // The picture catches the pointer for the tooltip; the handlers sit on the root.
                      icon->itemImage = AddImage(*Fill("Icon", go), "", Color::white(), /*raycast=*/true);

                      // Anchor and pivot are both the lower right corner, and the offset pushes
                      // the badge 6 pixels out of the icon. On a 56 pixel icon it covers 28 to 62
                      // in both directions.
                      GameObject* badge = Box("Count", go, {1, 1}, {6, 6}, {34, 34}, {1, 1});
                      AddImage(*badge, "Images/UI/Circle", Color(kInk.r, kInk.g, kInk.b, 0.85f));
                      Text* count = AddText(*Fill("Text", *badge), "1", Text::kReadableSize, Color::white(),
                                            TextAlign::MiddleCenter, true);
                      // Without wrapping, a count of several digits stays on one line instead of
                      // breaking inside the 34 pixel badge.
                      count->wrap = false;
                      icon->itemText = count;
                  }};
}

Prefab MakeFlyItemTemplate() {
    return Prefab{"FlyItem", [](GameObject& go) {
                      go.AddComponent<RectTransform>()->Place({0, 0}, {}, {kFlySize, kFlySize});
                      auto* fly = go.AddComponent<FlyItemImage>();
                      GameObject* glow = Box("Glow", go, {0.5f, 0.5f}, {}, {kFlySize * 1.6f, kFlySize * 1.6f});
                      // This glow has a fixed white tint and is not linked to the component,
                      // unlike the strip icon's glow, which ItemImage holds a reference to.
                      AddImage(*glow, "Images/Fx/Glow", Color(1, 1, 1, 0.8f));
                      fly->itemImage = AddImage(*Fill("Icon", go), "");
                  }};
}

Prefab MakeItemAlertTemplate() {
    return Prefab{"ItemAlert", [](GameObject& go) {
                      go.AddComponent<RectTransform>()->Place({0, 0}, {}, kToastSize, {0, 0});
                      go.AddComponent<Mask>();  // the contents fold with the toast
                      auto* toast = go.AddComponent<ItemAlertObject>();

                      AddImage(*Fill("Back", go), "Images/UI/PanelDark", Color(1, 1, 1, 0.94f));
                      // A soft wash of the rank colour from the left edge.
                      GameObject* band = Box("Band", go, {0, 0.5f}, {-56, 0}, {320, 230}, {0, 0.5f});
                      // The wash covers x -56 to 264 and is 230 high on a 140 high toast, so it
                      // depends on the toast's Mask to cut it at the edges. It is linked as `mat`
                      // so that its colour can be set per item.
                      toast->mat = AddImage(*band, "Images/Fx/Glow");
                      // The picture ends at x 96 (18 + 78) and the texts start at 112. They are
                      // 608 wide and so end at 720, which leaves 20 pixels of the 740 wide toast.
                      // Changing kToastSize means changing these numbers too.
                      toast->itemImage = AddImage(*Box("Icon", go, {0, 0.5f}, {18, 0}, {78, 78}, {0, 0.5f}), "");

                      Text* title = AddText(*Box("Title", go, {0, 0}, {112, 8}, {608, 40}, {0, 0}), "", 30,
                                            Color::white(), TextAlign::MiddleLeft, true);
                      title->wrap = false;
                      title->bestFit = true;
                      title->minSize = Text::kReadableSize;
                      toast->title = title;
                      // Three lines of the smallest readable size: the longest description whole (a longer
                      // text would be shortened, not shrunk).
                      Text* content = AddText(*Box("Content", go, {0, 0}, {112, 48}, {608, 88}, {0, 0}), "", 24,
                                              kSoftText, TextAlign::UpperLeft);
                      content->bestFit = true;
                      content->minSize = Text::kReadableSize;
                      toast->content = content;
                  }};
}

// [SECTION] The item tooltip ---------------------------------------------------------------------------------

namespace {
// The tooltip of a strip icon while the game is paused: the item's name, picture, description with its
// count ("{0}\n{1}개") and rank; it scales in and out over 0.1 s of real time and, while the pointer drags,
// sits up and to the left of it, kept on the screen.
class RunItemTooltip : public Component {
public:
    Ref<Text> itemTitle;
    Ref<Image> itemImage;
    Ref<Text> itemInfo;
    Ref<Text> rankText;

    // Fills in the item, then grows the box from its present scale. Open and Close both tag their
    // tween with this component and kill the one running first; otherwise a shrink still under way
    // would go on to deactivate a tooltip that was just opened again. The object has to be active
    // before it can be seen growing.
    void Open(const Item& tem) {
        if (itemTitle) itemTitle->text = tem.item_Name;
        if (itemImage && !tem.sprite.empty()) itemImage->sprite = SpriteFactory::Get(tem.sprite);
        // The count goes on a line of its own after the description: with num 3 the last line
        // reads "3개".
        if (itemInfo) itemInfo->text = tem.info + "\n" + std::to_string(tem.num) + "개";
        if (rankText) rankText->text = tem.GetRankString();
        gameObject()->SetActive(true);
        Tweens::Kill(this);
        DOScale(transform(), 1.0f, 0.1f).SetTarget(this).SetEase(Ease::InSine).SetUpdate(true);
    }
    // Does nothing when the tooltip is already hidden. Otherwise it shrinks from the present scale
    // and deactivates the object only at the end, so the shrinking stays visible. The tween
    // ignores the time scale because the tooltip is used while the game is paused, when a scaled
    // tween would stand still.
    void Close() {
        if (!gameObject()->activeSelf()) return;
        Tweens::Kill(this);
        GameObject* go = gameObject();
        DOScale(transform(), 0.0f, 0.1f)
            .SetTarget(this)
            .SetEase(Ease::OutSine)
            .SetUpdate(true)
            .OnComplete([go] { go->SetActive(false); });
    }
    // Takes the pointer in canvas pixels and works out the box's centre, first with its lower
    // right corner on the pointer. For the 600 x 260 box and a pointer at (500, 100) the centre
    // starts at (200, -30); the top check moves y to 130 and the left check flips x to 800. The
    // bottom needs no check of its own, since the box starts out ending at the pointer's height.
    void Move(Vector2 p) {
        RectTransform* rt = GetComponent<RectTransform>();
        if (!rt) return;
        // sizeDelta is the real size here only because the box is pinned to a single anchor point;
        // with stretched anchors it would be a difference from the parent's size.
        const float w = rt->sizeDelta.x, h = rt->sizeDelta.y;
        Vector2 c{p.x - w / 2, p.y - h / 2};
        if (c.y - h / 2 < 0) c.y = h / 2;       // past the top: below it
        if (c.x - w / 2 < 0) c.x = p.x + w / 2;  // past the left edge: right of the pointer
        // Has to come after the flip to the right, which can itself push the box over the right
        // edge.
        if (c.x + w / 2 > kCanvasW) c.x = kCanvasW - w / 2;
        rt->SetCanvasPosition(c);
    }
};

// The pivot must stay in the middle, because Move computes a centre and hands it over as the
// position. `top` is where that centre stands until the first Move, so the box reaches 130 pixels
// above and below it.
GameObject* BuildTooltip(GameObject& layer, float top) {
    GameObject* tip = Box("ItemTooltip", layer, {0.5f, 0}, {0, top}, {600, 260}, {0.5f, 0.5f});
    auto* view = tip->AddComponent<RunItemTooltip>();
    AddImage(*Fill("Back", *tip), "Images/UI/PanelDark", Color(1, 1, 1, 0.97f));
    AddImage(*Box("Frame", *tip, {0, 0}, {22, 22}, {112, 112}, {0, 0}), "Images/UI/Slot_0");
    view->itemImage = AddImage(*Box("Icon", *tip, {0, 0}, {30, 30}, {96, 96}, {0, 0}), "");
    Text* title = AddText(*Box("Title", *tip, {0, 0}, {150, 26}, {420, 44}, {0, 0}), "", 34, Color::white(),
                          TextAlign::MiddleLeft, true);
    title->wrap = false;
    title->bestFit = true;
    title->minSize = Text::kReadableSize;
    view->itemTitle = title;
    view->rankText = AddText(*Box("Rank", *tip, {0, 0}, {150, 76}, {420, 36}, {0, 0}), "", 28, Color::white(),
                             TextAlign::MiddleLeft, true);
    Text* info = AddText(*Box("Info", *tip, {0, 0}, {24, 146}, {552, 96}, {0, 0}), "", 24, kSoftText,
                         TextAlign::UpperLeft);
    info->bestFit = true;
    info->minSize = Text::kReadableSize;
    view->itemInfo = info;
    // Starting at scale zero makes the first Open grow from nothing, just as it does after a
    // finished Close.
    tip->transform().SetLocalScale({0, 0});
    tip->SetActive(false);
    return tip;
}

// [SECTION] Cards --------------------------------------------------------------------------------------------

constexpr Vector2 kCardSize{320.0f, 560.0f};

// The card's body: a rim in the rank colour, the dark face and the picture's frame.
struct CardFace {
    GameObject* card = nullptr;
    Image* rim = nullptr;
    Image* frame = nullptr;
    Image* glow = nullptr;
};

// Builds what the offered and the blind cards share. Each card is placed at the centre of its
// parent, and no position in the row is given to it here. The rim is 9 pixels larger on each side,
// so a 320 x 560 card shows as 338 x 578.
CardFace CardBody(const std::string& name, GameObject& parent, Color rimColor) {
    CardFace f;
    f.card = Box(name, parent, {0.5f, 0.5f}, {}, kCardSize);
    f.rim = AddImage(*Fill("Rim", *f.card, -9), "Images/UI/PanelLight", rimColor);
    // The only part of the card that catches the pointer. The Button sits on the card's root and
    // names this face as its target, so a press scales the whole card and not just the face.
    Image* face = AddImage(*Fill("Face", *f.card), "Images/UI/PanelDark", Color::white(), /*raycast=*/true);
    auto* button = f.card->AddComponent<Button>();
    button->targetGraphic = face;
    button->transition = Button::Transition::Scale;
    button->pressedScale = 0.95f;
    GameObject* glow = Box("Glow", *f.card, {0.5f, 0}, {0, 150}, {300, 300});
    f.glow = AddImage(*glow, "Images/Fx/Glow", rimColor);
    f.frame = AddImage(*Box("Frame", *f.card, {0.5f, 0}, {0, 150}, {190, 190}), "Images/UI/Slot_0", rimColor);
    return f;
}

// A card of an offered item (left, right and the hidden fourth).
ItemSelectPanel* OfferCard(int id, GameObject& parent) {
    // The rank colour used here is only the starting one. The parts that carry it are handed to
    // the ItemSelectPanel below, so they can be recoloured for the item on offer.
    CardFace f = CardBody("Card" + std::to_string(id), parent, ItemSelectManager::DefaultRankColors()[0]);
    auto* card = f.card->AddComponent<ItemSelectPanel>();
    card->id = id;
    card->outline = f.rim;
    card->images = {f.frame, f.glow};
    card->sprite = AddImage(*Box("Icon", *f.card, {0.5f, 0}, {0, 150}, {150, 150}), "");

    // Heights are measured from the card's top to each box's centre. The name covers 252 to 304,
    // the rank 306 to 342, the line sits around 352 and the description covers 360 to 540, which
    // leaves 20 pixels at the bottom. Making one box taller means moving those below it.
    Text* name = AddText(*Box("Name", *f.card, {0.5f, 0}, {0, 278}, {290, 52}), "", 42, Color::white(),
                         TextAlign::MiddleCenter, true);
    name->wrap = false;
    name->bestFit = true;
    name->minSize = 26;
    card->itemName = name;
    card->rankWord = AddText(*Box("Rank", *f.card, {0.5f, 0}, {0, 324}, {290, 36}), "", 28, Color::white(),
                             TextAlign::MiddleCenter, true);
    GameObject* line = Box("Line", *f.card, {0.5f, 0}, {0, 352}, {230, 3});
    // The divider joins the frame and the glow in `images`, so it belongs to the same group of
    // tinted parts; the rim is kept apart as `outline`.
    card->images.push_back(AddImage(*line, "Images/UI/White"));
    Text* info = AddText(*Box("Info", *f.card, {0.5f, 0}, {0, 450}, {282, 180}), "", 27, kSoftText,
                         TextAlign::UpperCenter);
    info->bestFit = true;
    info->minSize = Text::kReadableSize;
    info->lineSpacing = 1.08f;
    card->info = info;

    // The click handler holds a Ref and tests it, so a click does nothing once the card is gone.
    Ref<ItemSelectPanel> self(card);
    f.card->GetComponent<Button>()->onClick.Add([self] {
        if (self) self->SelectItem();
    });
    return card;
}

// The middle card: a blind pick from the whole run-item list, face down.
ItemSelectPanel* BlindCard(GameObject& parent) {
    // Takes id 1 between the offered cards 0, 2 and 3. Its texts are fixed, and the component's
    // outline, images, sprite and text references are left unset, so code that fills in an offered
    // item must not expect them on this card.
    CardFace f = CardBody("Card1", parent, kGold);
    auto* card = f.card->AddComponent<ItemSelectPanel>();
    card->id = 1;
    Text* mark = AddText(*Box("Mark", *f.card, {0.5f, 0}, {0, 150}, {190, 190}), "?", 150, kGold,
                         TextAlign::MiddleCenter, true);
    mark->wrap = false;
    AddText(*Box("Name", *f.card, {0.5f, 0}, {0, 278}, {290, 52}), "무작위 룬", 42, Color::white(),
            TextAlign::MiddleCenter, true)
        ->wrap = false;
    AddText(*Box("Rank", *f.card, {0.5f, 0}, {0, 324}, {290, 36}), "???", 28, kGold, TextAlign::MiddleCenter, true);
    AddImage(*Box("Line", *f.card, {0.5f, 0}, {0, 352}, {230, 3}), "Images/UI/White", kGold);
    Text* info = AddText(*Box("Info", *f.card, {0.5f, 0}, {0, 450}, {282, 180}),
                         "등급 확률 없이\n모든 룬 가운데 하나를\n무작위로 얻습니다.",
                         27, kSoftText, TextAlign::UpperCenter);
    info->bestFit = true;
    info->minSize = Text::kReadableSize;
    info->lineSpacing = 1.08f;
    // Goes straight to the manager's random pick instead of the card's own SelectItem, as this
    // card holds no item. The manager is looked up at the click, and without one nothing happens.
    f.card->GetComponent<Button>()->onClick.Add([] {
        if (ItemSelectManager* m = ItemSelectManager::instance.Get()) m->SelectItemRandom();
    });
    return card;
}

// [SECTION] The level-up panel, strip, toasts, fly layer -----------------------------------------------------

GameObject* BuildLevelUpPanel(GameObject& layer, ItemSelectManager& manager) {
    GameObject* panel = Fill("LevelUpPanel", layer);
    // Lets the dim, the heading and the cards fade in together through one alpha value.
    auto* group = panel->AddComponent<CanvasGroup>();
    // The dim catches every pointer, so nothing of the run reacts while the choice is open.
    AddImage(*Fill("Dim", *panel), "Images/UI/White", Color(0.04f, 0.02f, 0.08f, 0.78f), /*raycast=*/true);

    // Centred 520 above the middle and 260 high, so it ends 390 above it. The cards, centred at 40
    // and 560 high, start 240 above the middle, which leaves 150 pixels between the two.
    GameObject* head = Box("Head", *panel, {0.5f, 0.5f}, {0, -520}, {900, 260});
    AddImage(*Box("Glow", *head, {0.5f, 0.5f}, {0, 0}, {900, 420}), "Images/Fx/Glow", Color(1.0f, 0.8f, 0.3f, 0.55f));
    Text* level = AddText(*Box("Level", *head, {0.5f, 0.5f}, {0, -30}, {900, 130}), "LEVEL 1", 112, kGold,
                          TextAlign::MiddleCenter, true);
    level->wrap = false;
    manager.levelText = level;
    AddText(*Box("Subtitle", *head, {0.5f, 0.5f}, {0, 70}, {900, 56}), "레벨 업! 룬을 하나 고르세요", 40,
            Color::white(), TextAlign::MiddleCenter, true)
        ->wrap = false;

    GameObject* cards = Box("Cards", *panel, {0.5f, 0.5f}, {0, 40}, {1080, 580});
    // Keys 1, 2 and 3 take the cards from the left (the fourth card is the trader's and has none).
    OfferCard(0, *cards)->GetComponent<Button>()->hotkey = Input::DigitKey(1);
    BlindCard(*cards)->GetComponent<Button>()->hotkey = Input::DigitKey(2);
    OfferCard(2, *cards)->GetComponent<Button>()->hotkey = Input::DigitKey(3);
    // Built along with the others but inactive, so a normal level-up shows three cards.
    OfferCard(3, *cards)->gameObject()->SetActive(false);

    AddText(*Box("Hint", *panel, {0.5f, 0.5f}, {0, 400}, {960, 50}), "가운데 카드는 모든 룬 중 하나를 무작위로 줍니다",
            30, Color::Rgb8(170, 164, 190), TextAlign::MiddleCenter)
        ->wrap = false;

    Ref<GameObject> self(panel);
    Ref<CanvasGroup> fade(group);
    Ref<GameObject> deck(cards);
    // Opening starts the alpha at 0 and the deck at 0.86 each time, so the entrance replays on
    // every choice. Both tweens run on unscaled time: the choice pauses the game, and a scaled
    // fade would leave the panel invisible at alpha 0.
    manager.uiInfo.onVisibility = [self, fade, deck](bool visible) {
        if (!self) return;
        // Hidden at once: a second tap during a fade-out must not take a second card.
        self->SetActive(visible);
        if (!visible) return;
        if (CanvasGroup* g = fade.Get()) {
            g->alpha = 0.0f;
            TweenFloat(g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 1.0f, 0.15f).SetUpdate(true);
        }
        if (GameObject* d = deck.Get()) {
            d->transform().SetLocalScale({0.86f, 0.86f});
            // OutBack runs slightly past full size before it settles, which gives the deck a small
            // bounce.
            DOScale(d->transform(), 1.0f, 0.28f).SetEase(Ease::OutBack).SetUpdate(true);
        }
    };
    // Hidden directly rather than through the hook, which is only called once the UI is in use.
    panel->SetActive(false);
    return panel;
}
}  // namespace

RunItemsUi BuildLevelUpUi(Transform* canvasRoot, ItemSelectManager& manager, const RunItemsUiLayout& layout) {
    RunItemsUi ui;
    // The parts take every second order from here: with the default 10 the choice is at 10, the
    // strip at 12, the toasts at 14, the flying icons at 16 and the tooltip at 18. Another canvas
    // of the run screen can be slotted in between by using an odd offset.
    const int order = layout.sortingOrder;

    // Level-up panel.
    GameObject* choiceLayer = Layer("RunItemsChoice", canvasRoot, order);
    ui.levelUpPanel = BuildLevelUpPanel(*choiceLayer, manager);
    manager.levelUpPanel = ui.levelUpPanel;

    // Item strip: a clipping band under the top bar; the panel inside slides (see the header).
    GameObject* stripLayer = Layer("RunItemsStrip", canvasRoot, order + 2);
    // One full row of icons plus 20 pixels, so 10 are spare on either side and the mask does not
    // cut the outer icons at their edges.
    constexpr float kBandW = ItemSelectManager::iconPitch * ItemSelectManager::iconsPerRow + 20.0f;
    constexpr float kBandH = ItemSelectManager::iconPitch * 4 + 8.0f;  // the first row and three more
    ui.itemStrip = Node("ItemStrip", *stripLayer);
    {
        RectTransform& band = Rt(*ui.itemStrip);
        // The anchor is a fraction of the canvas height and the pivot is the top edge, so with a
        // zero offset the band starts exactly at stripTop: 150 / kCanvasH of the full height is
        // pixel 150.
        band.anchorMin = band.anchorMax = {0.5f, layout.stripTop / kCanvasH};
        band.pivot = {0.5f, 0.0f};
        band.sizeDelta = {kBandW, kBandH};
        band.SetAnchoredPosition({});
    }
    ui.itemStrip->AddComponent<Mask>();
    ui.itemListPanel = Box("ItemListPanel", *ui.itemStrip, {0.5f, 0}, {0, -48},
                           {ItemSelectManager::iconPitch * ItemSelectManager::iconsPerRow, ItemSelectManager::iconPitch},
                           {0.5f, 0});
    manager.itemListTrans = ui.itemListPanel;
    manager.itemImageObject = MakeItemImageTemplate();

    // Toasts, on the left under the strip.
    GameObject* toastLayer = Layer("RunItemsToasts", canvasRoot, order + 4);
    // With the default stripTop of 150 the band starts at y 370. Its height is (140 + 8) x 4 =
    // 592, which is exactly the four toasts that kToastsShown allows, and the mask hides the rest.
    GameObject* toastBand = Box("ItemAlertBand", *toastLayer, {0, 0}, {20, layout.stripTop + 220},
                                {kToastSize.x + 8, (kToastSize.y + kToastGap) * kToastsShown}, {0, 0});
    toastBand->AddComponent<Mask>();
    // Much taller than the band on purpose: 2000 pixels hold about 13 toasts, so those beyond the
    // fourth keep their place in the stack below the visible part.
    ui.toastParent = Box("ItemAlerts", *toastBand, {0, 0}, {0, 0}, {kToastSize.x, 2000}, {0, 0});
    // The layout group places the toasts, so a position set by hand on one of them would be
    // overwritten at the next layout.
    auto* stack = ui.toastParent->AddComponent<VerticalLayoutGroup>();
    stack->spacing = kToastGap;
    auto* toasts = ui.toastParent->AddComponent<ItemAlertController>();
    toasts->itemAlertObject = MakeItemAlertTemplate();
    toasts->parent = ui.toastParent;
    manager.itemAlertController = toasts;
    {
        // While a choice is open the toasts stand under its cards, clear of its title and instruction (level-ups
        // back to back bring the notices of the rune just taken with the next choice).
        const Vector2 rest{20.0f, layout.stripTop + 220.0f};
        // Both places are canvas pixels, because the band's anchor and pivot are the top left
        // corner. `rest` repeats the position the band was built with; change the two together, or
        // the toasts will jump the first time a choice closes.
        const Vector2 underCards{20.0f, kCanvasH * 0.5f + kToastsUnderCards};
        Ref<RectTransform> band(&Rt(*toastBand));
        // Moves the panel's own hook into the new one and calls it first, so showing the cards and
        // shifting the toasts happen in one call. This needs BuildLevelUpPanel to have run
        // already, and assigning onVisibility again later without the same wrapping would drop
        // both effects.
        manager.uiInfo.onVisibility = [shown = std::move(manager.uiInfo.onVisibility), band, rest,
                                       underCards](bool visible) {
            if (shown) shown(visible);
            if (RectTransform* b = band.Get()) b->SetAnchoredPosition(visible ? underCards : rest);
        };
    }

    // Flying icons, above everything but the tooltip.
    GameObject* flyLayer = Layer("RunItemsFly", canvasRoot, order + 6);
    // Covers the whole canvas, so flying icons can cross the screen without being confined to the
    // strip or the panel.
    ui.flyParent = Fill("FlyParent", *flyLayer);
    manager.flyParent = ui.flyParent;
    manager.flyItem = MakeFlyItemTemplate();

    // The tooltip of the strip icons.
    GameObject* tipLayer = Layer("RunItemsTooltip", canvasRoot, order + 8);
    // The centre is 420 below the strip's top: at the default 150 that is y 570, and the 260 high
    // box covers 440 to 700 until the pointer moves it.
    ui.tooltip = BuildTooltip(*tipLayer, layout.stripTop + 420);
    // The three hooks share this Ref and test it, so the manager may still call them after the
    // tooltip has been destroyed.
    Ref<RunItemTooltip> tip(ui.tooltip->GetComponent<RunItemTooltip>());
    manager.itemTooltip.open = [tip](const Item& tem) {
        if (tip) tip->Open(tem);
    };
    manager.itemTooltip.move = [tip](Vector2 p) {
        if (tip) tip->Move(p);
    };
    manager.itemTooltip.close = [tip] {
        if (tip) tip->Close();
    };

    // Must stay last: it finds the cards, so levelUpPanel has to be linked and the four cards
    // built by now.
    manager.FindPanels();
    return ui;
}

ItemSelectManager* BuildRunItems(Transform* canvasRoot, RunItemsUi* ui, const RunItemsUiLayout& layout) {
    // Created without a parent, so the managers do not belong to the canvas tree and are not
    // destroyed along with `canvasRoot`.
    GameObject* host = GameObject::Create("RunItems");
    host->AddComponent<RuneManager>();
    auto* manager = host->AddComponent<ItemSelectManager>();
    RunItemsUi made = BuildLevelUpUi(canvasRoot, *manager, layout);
    // `ui` is optional: with null the parts are still built and linked to the manager, and just
    // not reported back.
    if (ui) *ui = made;
    return manager;
}
