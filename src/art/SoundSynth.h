#pragma once
// The game's sounds: the recipes of its short effects and looping music tracks, rendered by the engine's
// synthesiser (platform/audio/Synth) into 16-bit mono PCM at 44 100 Hz. Every call renders the same samples
// for the same number: the noise of a sound is seeded by the sound's number, never by the game's Random.
//
// Effects (SynthEffect, by number):
//    0 ButtonClick     soft tick                       15 Alert           two gentle pulses
//    1 ButtonOn        rising two-tone blip             16 UpgradeSuccess  rising major arpeggio, shimmer
//    2 ButtonOff       falling two-tone blip            17 UpgradeFail     falling minor steps
//    3 PageTurn        paper swish                      18 BossWarning     low swelling siren, twice
//    4 ArrowShot       bow twang and whoosh             19 Revive          rising glide and chord
//    5 ArrowShotHigh   the same, lighter                20 Heal            soft bell chord
//    6 ArrowShotLow    the same, heavier                21 Explosion       thump and falling rumble
//    7 Hit             short thud                       22 Lightning       crackle and zap
//    8 HitHeavy        deeper thud                      23 ItemShow        three-note sparkle
//    9 PlayerHurt      dull falling tone                24 EquipOn         click and clank
//   10 MonsterDeath    falling tone and puff            25 EquipOff        soft falling click
//   11 Coin            two-note ding                    26 RunClear        short fanfare
//   12 ExpPickup       quick rising blip                27 RunFail         sad falling line
//   13 LevelUp         four-note arpeggio               28 BoxOpen         rising whoosh and ding
//   14 CardPick        swish and ding                   29 Purchase        two coins
//
// The skills of the ability runes:
//   30 FireBall        roaring whoosh                   40 ThunderRain     crack from above and rolling rumble
//   31 BlackHole       deep falling swirl               41 God             bright shimmering chord
//   32 Flame           long breathy roar                42 Berserk         low growl rising
//   33 Knife           metallic swish                   43 Overload        whirr winding up
//   34 Reflect         glassy shield ping               44 Giant           heavy double thump
//   35 Bleed           wet slash and drip               45 Volley          two quick twangs
//   36 DeadShot        sharp cut and low knell          46 Dodge           airy whoosh
//   37 Discharge       big zap with a hum               47 BloodSuck       short slurp, rising
//   38 ElectricBall    buzzing crackle                  48 Orbit           soft whirl
//   39 Pierce          heavy twang and hiss
//
// Music (SynthMusic, by number; each loops seamlessly):
//    0 Lobby   calm, 90 BPM, A minor, pad, arpeggio, bell melody
//    1 RunA    driving, 128 BPM, A minor, drums, pumping bass
//    2 RunB    bright, 136 BPM, E minor, four-on-the-floor
//    3 Boss    tense, 148 BPM, D minor, fast bass, dark pad
//
// Levels: effects peak between -13 and -6 dB of full scale, music at about -10 dB, so a mix of several seldom
// reaches full scale; attacks and releases are never shorter than 2 ms, so nothing clicks.

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

#include <string_view>

enum class SynthEffect {
    ButtonClick, ButtonOn, ButtonOff, PageTurn,
    ArrowShot, ArrowShotHigh, ArrowShotLow,
    Hit, HitHeavy, PlayerHurt, MonsterDeath,
    Coin, ExpPickup, LevelUp, CardPick, Alert,
    UpgradeSuccess, UpgradeFail, BossWarning, Revive, Heal,
    Explosion, Lightning, ItemShow, EquipOn, EquipOff,
    RunClear, RunFail, BoxOpen, Purchase,
    // The ability runes' skills.
    FireBall, BlackHole, Flame, Knife, Reflect, Bleed, DeadShot, Discharge, ElectricBall, Pierce,
    ThunderRain, God, Berserk, Overload, Giant, Volley, Dodge, BloodSuck, Orbit,
};

enum class SynthMusic { Lobby, RunA, RunB, Boss };

class SoundSynth {
public:
    static constexpr int kSampleRate = Synth::kSampleRate;
    static constexpr int kEffectCount = static_cast<int>(SynthEffect::Orbit) + 1;
    static constexpr int kMusicCount = static_cast<int>(SynthMusic::Boss) + 1;

    // The effect `number` (see the table), mono. An unknown number gives an empty buffer (logged).
    static PcmBuffer Effect(int number);
    static PcmBuffer Effect(SynthEffect e) { return Effect(static_cast<int>(e)); }
    // The music track `number`, mono, one whole loop. An unknown number gives an empty buffer (logged).
    static PcmBuffer Music(int number);
    static PcmBuffer Music(SynthMusic m) { return Music(static_cast<int>(m)); }

    // The same sounds as jobs to render a slice at a time (Synth::Job): the same samples however sliced.
    // An unknown number gives a job with nothing to do (logged).
    static Synth::Job EffectJob(int number);
    static Synth::Job MusicJob(int number);

    // The names in the tables above ("ButtonClick", "Lobby"); empty for unknown numbers.
    static std::string_view EffectName(int number);
    static std::string_view MusicName(int number);

    // Ready-made clips, named after the sound.
    static AudioClip EffectClip(int number);
    static AudioClip MusicClip(int number);
};
