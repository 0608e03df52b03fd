// The save notice: when progress could not be saved the player reads so on screen, in Korean, while the
// game keeps retrying; once the save works again the banner says so and goes away.

#include "platform/store/SaveStore.h"
#include "platform/ui/Text.h"
#include "screens/SaveNoticeUi.h"
#include "lobby/SaveNotice.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

class SaveNoticeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(SaveStore::Get().Open(folder_.path()));
    }
    void TearDown() override {
        SaveStore::Get().Close();
        EngineFixture::TearDown();
    }
    TempDir folder_;
};

TEST_F(SaveNoticeTest, AFailedSaveIsShownRetriedAndClearedWhenItWorksAgain) {
    SaveNotice* notice = BuildSaveNotice();
    ASSERT_TRUE(notice);
    Step(2);
    EXPECT_EQ(notice->shownText, "");
    EXPECT_FALSE(notice->panel->activeSelf());

    SaveStore::Get().SimulateFullDiskAfter(0);
    EXPECT_FALSE(SaveStore::Get().Save("DungeonRecord0", 250));
    Step();
    EXPECT_EQ(notice->shownText, SaveNotice::kUnsavedText);
    EXPECT_TRUE(notice->panel->activeSelf());
    EXPECT_EQ(notice->label->text, SaveNotice::kUnsavedText);
    StepSeconds(7.0);  // two retries, both on a full disk
    EXPECT_EQ(notice->shownText, SaveNotice::kUnsavedText);
    EXPECT_TRUE(SaveStore::Get().HasUnsaved());

    // Room again: the next retry saves without any other save of the game.
    SaveStore::Get().SimulateFullDiskAfter(-1);
    StepSeconds(3.1);
    EXPECT_FALSE(SaveStore::Get().HasUnsaved());
    EXPECT_EQ(notice->shownText, SaveNotice::kSavedText);
    StepSeconds(3.0);
    EXPECT_EQ(notice->shownText, "");
    EXPECT_FALSE(notice->panel->activeSelf());

    SaveStore::Get().Close();
    ASSERT_TRUE(SaveStore::Get().Open(folder_.path()));
    EXPECT_EQ(SaveStore::Get().LoadInt("DungeonRecord0", 0), 250);
}

}  // namespace
