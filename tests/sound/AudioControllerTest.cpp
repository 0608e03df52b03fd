// The sound player: one instance across screens with the lobby music restarted by every copy, the saved
// mixer levels applied on its first frame, the clip numbers the game plays all present, the random picks
// within their ranges, the hooks through which the run, the monsters and the back key reach it, and the sounds
// made a slice a frame on the game's thread (at once when asked for first).

#include "art/SoundSynth.h"
#include "equipment/SaveKeys.h"
#include "run/monsters/MonsterSeams.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Assets.h"
#include "platform/core/SceneManager.h"
#include "sound/AudioController.h"
#include "support/RunFixture.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

// Drives the sound player through a silent AudioSystem and checks which clip it picked, which
// music it holds and what the mixer received. The fixture adds that system to the run fixture,
// because the run's and the monsters' hooks as well as the back key are tested too. The audio
// system has to exist before AudioController::Create, which makes the lobby music at once; the
// other clips follow a slice a frame or as soon as they are played. lastEffectTable,
// lastEffectNumber and currentBgm record the requests, and they are kept even with no audio
// system.
class AudioControllerTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Assets::SetRoot(ARROWSTORM_SOURCE_DATA_DIR);
        AudioSystem::Settings s;
        s.silent = true;  // the whole system, without a device
        audio = std::make_unique<AudioSystem>(s);
    }
    void TearDown() override {
        // The base shuts the engine down, and the sound player with it, so the audio system is
        // still there while its user goes.
        RunFixture::TearDown();
        audio.reset();
    }
    std::unique_ptr<AudioSystem> audio;
};

using Picker = void (AudioController::*)();

}  // namespace

TEST_F(AudioControllerTest, OneSoundPlayerLivesAcrossScreensAndEveryCopyRestartsTheLobbyMusic) {
    SceneManager::Register(7, "Other", [](ScreenBuild&) {});
    AudioController* sound = AudioController::Create();
    ASSERT_EQ(AudioController::instance.Get(), sound);
    EXPECT_EQ(sound->gameObject()->scene(), &SceneManager::Persistent());
    EXPECT_EQ(sound->currentBgm, 0);
    EXPECT_TRUE(audio->IsMusicPlaying());

    sound->PlayBGM(5);
    EXPECT_EQ(sound->currentBgm, 5);
    GameObject* copyObject = GameObject::Create("Sound (screen copy)");
    // AddComponent runs the copy's Awake at once, so the return from 5 to 0 is visible before any
    // frame.
    copyObject->AddComponent<AudioController>();
    Ref<GameObject> copy(copyObject);
    EXPECT_EQ(AudioController::instance.Get(), sound);
    EXPECT_EQ(sound->currentBgm, 0);
    Step();
    EXPECT_FALSE(copy);

    SceneManager::LoadScene(7);
    Step(2);
    EXPECT_EQ(AudioController::instance.Get(), sound);
}

TEST_F(AudioControllerTest, SavedMixerLevelsAreAppliedOnTheFirstFrame) {
    SaveKeys::SaveSFXSound(-12.5f);
    SaveKeys::SaveBGMSound(-30.0f);
    AudioController::Create();
    // The saved levels are applied when the first frame runs, so the mixer is read only after it;
    // two different values would show the groups swapped.
    Step();
    float sfx = 0, bgm = 0;
    ASSERT_TRUE(audio->GetFloat("SFX", sfx));
    ASSERT_TRUE(audio->GetFloat("BGM", bgm));
    EXPECT_FLOAT_EQ(sfx, -12.5f);
    EXPECT_FLOAT_EQ(bgm, -30.0f);
}

TEST_F(AudioControllerTest, EveryClipNumberTheGamePlaysHasASound) {
    AudioController* sound = AudioController::Create();
    const std::vector<std::pair<int, std::vector<int>>> used = {
        {AudioController::kInterfaceTable, {0, 1, 3, 5, 6, 9, 12, 15, 17, 18, 19}},
        {AudioController::kIngameTable, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13}},
        {AudioController::kShopTable, {1, 2, 3, 4, 5}},
        {AudioController::kMusicTable, {0, 4, 5, 6}},
    };
    for (const auto& [table, numbers] : used) {
        for (int n : numbers) {
            if (table == AudioController::kMusicTable)
                sound->PlayBGM(n);
            else if (table == AudioController::kInterfaceTable)
                sound->PlayOnceSFXAudioById(n);
            else if (table == AudioController::kIngameTable)
                sound->PlayOnceSFXIngameAudioById(n);
            else
                sound->PlayOnceSFXShopAudioById(n);
            // No frame has run since Create, so apart from the lobby music a clip that is present
            // here was made at once by the play call above.
            const AudioClip* clip = audio->Clip(table, n);
            ASSERT_NE(clip, nullptr) << "table " << table << " number " << n;
            EXPECT_FALSE(clip->empty()) << "table " << table << " number " << n;
        }
    }
    EXPECT_TRUE(sound->LoadTables());  // every name in the shipped tables is a known sound
}

TEST_F(AudioControllerTest, RandomEffectsPickWithinTheirRangesUpperBoundExcluded) {
    AudioController* sound = AudioController::Create();
    struct Case {
        Picker pick;
        int table;
        std::set<int> numbers;
    } cases[] = {
        {&AudioController::PlayOnceHit, AudioController::kIngameTable, {6, 7, 8}},
        {&AudioController::PlayOnceMonsterHit, AudioController::kIngameTable, {9, 10}},
        {&AudioController::PlayMonAttackDamage, AudioController::kIngameTable, {3, 4, 5}},
        {&AudioController::PlayNPCBuyAudio, AudioController::kShopTable, {1, 2, 3, 4, 5}},
        {&AudioController::PlayGoldSellAudio, AudioController::kShopTable, {2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        // Equal sets need every number of a range drawn at least once. With five equally likely
        // numbers, one given number stays out of 300 draws with a chance of 0.8^300, about 10^-29,
        // and the run fixture seeds the generator.
        for (int i = 0; i < 300; ++i) {
            (sound->*c.pick)();
            EXPECT_EQ(sound->lastEffectTable, c.table);
            seen.insert(sound->lastEffectNumber);
        }
        EXPECT_EQ(seen, c.numbers);
    }
}

TEST_F(AudioControllerTest, FixedButtonSoundsAndTheHooksReachTheSoundPlayer) {
    // Create must come after the fixture's SetUp, which puts the hooks back at their defaults; the
    // sound player fills them.
    AudioController* sound = AudioController::Create();
    const auto last = [&] { return std::make_pair(sound->lastEffectTable, sound->lastEffectNumber); };
    sound->PlayButtonOn();
    EXPECT_EQ(last(), std::make_pair(0, 0));
    sound->TestTING();
    EXPECT_EQ(last(), std::make_pair(0, 0));
    sound->PlaySFXBookPage();
    EXPECT_EQ(last(), std::make_pair(0, 3));

    RunSeams::IngameSfx(12);  // a level-up
    EXPECT_EQ(last(), std::make_pair(1, 12));
    RunSeams::Get().playShot();
    EXPECT_EQ(sound->lastEffectTable, 1);
    EXPECT_GE(sound->lastEffectNumber, 6);
    EXPECT_LE(sound->lastEffectNumber, 8);
    MonsterSeams::PlayMonsterHit();
    // The shot before it left 6 to 8, so 9 or more proves that a new sound was played.
    EXPECT_GE(sound->lastEffectNumber, 9);
    RunSeams::Get().playBgm(4);
    EXPECT_EQ(sound->currentBgm, 4);

    // The back key closing a panel.
    UIPanelInfo panel;
    panel.OnToggle();
    // Closing the open panel makes the controller call its button-off hook, which leads to
    // interface sound 1.
    game_->ABBPanel();
    EXPECT_EQ(last(), std::make_pair(0, 1));
}

TEST_F(AudioControllerTest, WithoutASoundDeviceSystemCallsOnlyRememberWhatTheyWouldPlay) {
    // Dropped before Create, so neither Awake nor the play calls find an audio system.
    audio.reset();
    AudioController* sound = AudioController::Create();
    sound->PlayOnceSFXIngameAudioById(2);
    sound->PlayBGM(6);
    EXPECT_EQ(sound->lastEffectNumber, 2);
    EXPECT_EQ(sound->currentBgm, 6);
}

TEST_F(AudioControllerTest, SoundsAreMadeASliceAFrameOnTheGameThreadAndAtOnceWhenAskedForFirst) {
    AudioController* sound = AudioController::Create();
    // Awake made the lobby's music (both numbers that name it) and nothing else yet.
    EXPECT_NE(audio->Clip(AudioController::kMusicTable, 0), nullptr);
    EXPECT_NE(audio->Clip(AudioController::kMusicTable, 1), nullptr);
    EXPECT_EQ(audio->Clip(AudioController::kInterfaceTable, 0), nullptr);
    EXPECT_EQ(audio->Clip(AudioController::kMusicTable, 6), nullptr);
    EXPECT_FALSE(sound->SynthesisDone());

    // The boss track asked for long before its turn: made at once, whole.
    sound->PlayBGM(6);
    ASSERT_NE(audio->Clip(AudioController::kMusicTable, 6), nullptr);
    // The samples are compared with a direct synthesis, so a track cut short by the slicing would
    // show.
    EXPECT_EQ(audio->Clip(AudioController::kMusicTable, 6)->pcm().samples, SoundSynth::Music(SynthMusic::Boss).samples);

    // One frame does one slice of the rest; frames go on until everything is made.
    Step();
    EXPECT_FALSE(sound->SynthesisDone());
    // Starts at 1 for the Step above; the limit of 5000 ends the loop if the work never finishes,
    // and the check after it then fails.
    int frames = 1;
    for (; !sound->SynthesisDone() && frames < 5000; ++frames) Step();
    EXPECT_TRUE(sound->SynthesisDone());
    // More than ten frames means the work was really spread out rather than done in one go.
    EXPECT_GT(frames, 10);
    for (int table : {AudioController::kInterfaceTable, AudioController::kIngameTable, AudioController::kShopTable,
                      AudioController::kMusicTable})
        for (int n = 0; n < audio->ClipCount(table); ++n) {
            const AudioClip* clip = audio->Clip(table, n);
            ASSERT_NE(clip, nullptr) << "table " << table << " number " << n;
            EXPECT_FALSE(clip->empty()) << "table " << table << " number " << n;
        }
    // This effect and the run music below came out of the slices and must equal the sounds made in
    // one call.
    EXPECT_EQ(audio->Clip(AudioController::kInterfaceTable, 0)->pcm().samples,
              SoundSynth::Effect(SynthEffect::ButtonOn).samples);
    EXPECT_EQ(audio->Clip(AudioController::kMusicTable, 4)->pcm().samples, SoundSynth::Music(SynthMusic::RunA).samples);
    // The audio system must hold one place for each entry of the player's own list; the cast
    // avoids comparing signed with unsigned.
    EXPECT_EQ(audio->ClipCount(AudioController::kIngameTable), static_cast<int>(sound->SFX_IngameAudioClip.size()));
}
