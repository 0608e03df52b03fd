// A new player found long card and toast texts shrunk until they could not be read (about 7 pixels on the
// desktop window). Every card and toast, filled with every run item the data has (so with the longest
// names and descriptions), shows its texts at a readable size and inside their boxes, shortened where a
// text is too long even at that size.

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/runitems/ItemAlertObject.h"
#include "run/runitems/RunItemsFixture.h"
#include "support/ShippedRunItems.h"

#include <string>

namespace {

class ReadableTextTest : public RunItemsFixture {
protected:
    void SetUp() override {
        RunItemsFixture::SetUp();
        MakeManagersWithUi();
        Step();
    }

    // Every piece of the text at the readable size or above, the whole inside its rectangle.
    static void ExpectReadable(Text& text, const std::string& what) {
        if (text.text.empty() || !text.gameObject()->activeInHierarchy()) return;
        const TextLayout& layout = text.CurrentLayout();
        const Vector2 box = text.GetComponent<RectTransform>()->size();
        for (const TextLine& line : layout.lines)
            for (const TextPiece& piece : line.pieces)
                EXPECT_GE(piece.style.size, Text::kReadableSize) << what << ": \"" << text.text << "\"";
        EXPECT_LE(layout.height, box.y + 0.5f) << what << ": \"" << text.text << "\"";
        // A wrapped line measured as a whole may pass its box by the rounding of its pieces' widths.
        EXPECT_LE(layout.width, text.wrap ? box.x * 1.03f + 1.0f : box.x + 0.5f) << what << ": \"" << text.text << "\"";
    }

    std::vector<std::shared_ptr<Item>> AllItems() const {
        std::vector<std::shared_ptr<Item>> all;
        const auto shipped = ShippedRunItems::Read();
        for (const int id : shipped.statIds) all.push_back(Stat(id));
        for (const int id : shipped.abilityIds) all.push_back(Ability(id));
        return all;
    }
};

TEST_F(ReadableTextTest, EveryCardWithEveryRunItemIsReadable) {
    size_t longest = 0;
    for (const auto& item : AllItems()) {
        ASSERT_TRUE(item);
        longest = std::max({longest, item->info.size(), item->info2.size()});
        for (int held = 0; held < 2; ++held) {
            if (held) manager->SelectItem(item);
            Card(0).SetItem(item);
            Card(0).SetUI();
            const std::string what = item->item_Name + (held ? " (held)" : "");
            ExpectReadable(*Card(0).itemName, what + " name");
            ExpectReadable(*Card(0).rankWord, what + " rank");
            ExpectReadable(*Card(0).info, what + " info");
        }
    }
    EXPECT_GT(longest, 90u) << "the data's longest descriptions are among them";
}

TEST_F(ReadableTextTest, EveryToastWithEveryRunItemIsReadable) {
    for (const auto& item : AllItems()) {
        manager->SelectItem(item);
        manager->SelectItem(item);  // the second copy tells its own text
        for (ItemAlertObject* toast : ui.toastParent->GetComponentsInChildren<ItemAlertObject>()) {
            ExpectReadable(*toast->title, item->item_Name + " toast title");
            ExpectReadable(*toast->content, item->item_Name + " toast text");
            // The toast tells the whole description: nothing shortened.
            const TextLayout& layout = toast->content->CurrentLayout();
            if (!layout.lines.empty() && !layout.lines.back().pieces.empty()) {
                const std::string& last = layout.lines.back().pieces.back().text;
                EXPECT_FALSE(last.size() >= 3 && last.compare(last.size() - 3, 3, "…") == 0)
                    << item->item_Name << ": \"" << toast->content->text << "\"";
            }
        }
        StepSeconds(4.0);  // the toasts go
    }
}

}  // namespace
