/*
 * Holds the game's sound effects and songs as data and turns them into samples through Synth. A
 * number is checked against its range, then becomes a Recipe of tones or a Song of note strings,
 * and that becomes a Synth::Job with a seed fixed by the number. EffectJob and MusicJob hand the
 * job over before it has run; Effect and Music run it to the end and take its buffer, and the Clip
 * methods add the name. Nothing here changes after the program starts, and the numbers, the enums
 * and the name tables must keep the same order.
 */
#include "art/SoundSynth.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// [SECTION] Effects
// [SECTION] Music: the four songs
// [SECTION] SoundSynth

namespace {
using Wave = Synth::Wave;
using Tone = Synth::Tone;
using Instrument = Synth::Instrument;
using Song = Synth::Song;

// --- [SECTION] Effects ---

struct Recipe {
    // Tones sound together, each from its own start time, so their order matters only to code that
    // picks one by index or with back().
    std::vector<Tone> tones;
    // The effects set this from 0.24 (ExpPickup) to 0.50 (Explosion), which ranks how loud they
    // are against each other.
    float level = 0.35f;  // peak, share of full scale
};

// A bow shot: a short noise whoosh falling in brightness and a plucked string falling in pitch.
Recipe ArrowShot(float pitch, float length) {
    // Pitch scales the string and the brightness of the noise, length only how long both are held;
    // attack, decay and release stay as they are. With 1.3 and 0.8 the string falls from 806 to
    // 429 Hz, the noise from 6500 to 1170, and the noise is held for 0.08 s.
    Recipe r;
    r.level = 0.34f;
    r.tones.push_back(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.1f * length, 0, 0, 0.8f, 0.004f, 0.05f, 0.1f, 0.06f),
                               5000 * pitch, 900 * pitch, 300));
    r.tones.push_back(Synth::Make(Wave::Triangle, 0, 0.06f * length, 620 * pitch, 330 * pitch, 0.6f, 0.002f, 0.04f, 0, 0.05f));
    return r;
}

// Notes one after another, each `step` seconds after the last; the last one rings for `last` seconds.
void Line(Recipe& r, Wave wave, std::initializer_list<int> notes, float at, float step, float hold, float last,
          float gain, float lowpass = 0.0f, float freqScale = 1.0f) {
    // Adds one tone per note to the end of r.tones, so the caller can reach them by index. For
    // four notes with at 0, step 0.07 and last 0.35, the starts are 0, 0.07, 0.14 and 0.21, and
    // the fourth is held for 0.35 s and fades over 0.2 s instead of 0.08 s. A hold longer than the
    // step makes the notes overlap.
    int i = 0;
    const int n = static_cast<int>(notes.size());
    for (int note : notes) {
        const bool isLast = i == n - 1;
        Tone t = Synth::Make(wave, at + step * i, isLast ? last : hold, Synth::Midi(note) * freqScale, 0, gain, 0.004f, 0.15f, 0.5f,
                      isLast ? 0.2f : 0.08f);
        t.lowpass = lowpass;
        r.tones.push_back(t);
        ++i;
    }
}

Recipe EffectRecipe(SynthEffect e) {
    // A case builds its sound in r and breaks, or returns a finished recipe. There is no default,
    // so a compiler can warn about an effect without a case; such an effect would come out with no
    // tones.
    Recipe r;
    auto add = [&r](Tone t) { r.tones.push_back(t); };
    switch (e) {
        case SynthEffect::ButtonClick:
            r.level = 0.28f;
            add(Synth::Make(Wave::Triangle, 0, 0.025f, 1400, 1000, 1.0f, 0.002f, 0.015f, 0, 0.03f));
            add(Synth::Make(Wave::Sine, 0, 0.02f, 2800, 0, 0.25f, 0.002f, 0.01f, 0, 0.02f));
            break;
        // On rises by seven semitones (79 to 86) and Off falls by seven (81 to 74), so the pair
        // can be told apart by ear. The second note starts 5 ms after the first one's hold, while
        // that one still fades.
        case SynthEffect::ButtonOn:
            r.level = 0.30f;
            add(Synth::Make(Wave::Triangle, 0, 0.05f, Synth::Midi(79), 0, 1.0f, 0.003f, 0.06f, 0.3f, 0.05f));
            add(Synth::Make(Wave::Triangle, 0.055f, 0.07f, Synth::Midi(86), 0, 1.0f, 0.003f, 0.06f, 0.3f, 0.06f));
            break;
        case SynthEffect::ButtonOff:
            r.level = 0.28f;
            add(Synth::Make(Wave::Triangle, 0, 0.05f, Synth::Midi(81), 0, 1.0f, 0.003f, 0.06f, 0.3f, 0.05f));
            add(Synth::Make(Wave::Triangle, 0.055f, 0.07f, Synth::Midi(74), 0, 1.0f, 0.003f, 0.06f, 0.3f, 0.06f));
            break;
        case SynthEffect::PageTurn:
            r.level = 0.26f;
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.14f, 0, 0, 1.0f, 0.04f, 0.08f, 0.2f, 0.08f), 3500, 1500, 500));
            // Starts at 0.1 s, before the first rustle's 0.14 s hold is over, so both belong to
            // one movement.
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0.1f, 0.05f, 0, 0, 0.5f, 0.01f, 0.03f, 0.2f, 0.05f), 2500, 0, 800));
            break;
        case SynthEffect::ArrowShot: return ArrowShot(1.0f, 1.0f);
        case SynthEffect::ArrowShotHigh: return ArrowShot(1.3f, 0.8f);
        case SynthEffect::ArrowShotLow: return ArrowShot(0.75f, 1.25f);
        case SynthEffect::Hit:
            r.level = 0.40f;
            // The fast fall from 260 to 90 Hz gives the thump, and the short noise on top gives
            // the contact.
            add(Synth::Make(Wave::Sine, 0, 0.08f, 260, 90, 1.0f, 0.002f, 0.05f, 0, 0.05f));
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.04f, 0, 0, 0.5f, 0.002f, 0.02f, 0, 0.03f), 1800));
            break;
        case SynthEffect::HitHeavy:
            r.level = 0.45f;
            add(Synth::Make(Wave::Sine, 0, 0.12f, 180, 55, 1.0f, 0.002f, 0.08f, 0, 0.06f));
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.07f, 0, 0, 0.6f, 0.002f, 0.04f, 0, 0.05f), 1200));
            add(Synth::Make(Wave::Triangle, 0, 0.05f, 400, 200, 0.3f, 0.002f, 0.03f, 0, 0.04f));
            break;
        case SynthEffect::PlayerHurt:
            r.level = 0.40f;
            add(Synth::Filtered(Synth::Make(Wave::Square, 0, 0.16f, 330, 165, 0.7f, 0.004f, 0.1f, 0.3f, 0.08f), 1500));
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.05f, 0, 0, 0.4f, 0.003f, 0.03f, 0, 0.04f), 1000));
            break;
        case SynthEffect::MonsterDeath:
            r.level = 0.40f;
            // The falling pitch carries a wide wobble, 40 cents at 9 Hz; the dull noise joins 0.05
            // s later and outlasts the start of the cry.
            add(Synth::Vibrato(Synth::Make(Wave::Triangle, 0, 0.28f, 520, 110, 0.8f, 0.004f, 0.2f, 0.3f, 0.1f), 9, 40));
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0.05f, 0.2f, 0, 0, 0.5f, 0.02f, 0.12f, 0, 0.1f), 1400, 400));
            break;
        case SynthEffect::Coin:
            r.level = 0.30f;
            // Two notes five semitones apart, the second held much longer, so the first acts as a
            // short run-up.
            add(Synth::Filtered(Synth::Make(Wave::Square, 0, 0.06f, Synth::Midi(83), 0, 0.8f, 0.002f, 0.05f, 0.5f, 0.03f), 5000));
            add(Synth::Filtered(Synth::Make(Wave::Square, 0.065f, 0.22f, Synth::Midi(88), 0, 0.8f, 0.002f, 0.12f, 0.2f, 0.12f), 5000));
            break;
        case SynthEffect::ExpPickup:
            r.level = 0.24f;
            add(Synth::Make(Wave::Sine, 0, 0.07f, 900, 1500, 1.0f, 0.003f, 0.05f, 0.3f, 0.05f));
            add(Synth::Make(Wave::Sine, 0.03f, 0.05f, 2200, 0, 0.25f, 0.003f, 0.03f, 0, 0.04f));
            break;
        case SynthEffect::LevelUp:
            r.level = 0.40f;
            // A C major chord played upwards, with a quieter line an octave below it. The two
            // calls need the same step and hold to stay together.
            Line(r, Wave::Triangle, {72, 76, 79, 84}, 0, 0.07f, 0.07f, 0.35f, 0.8f);
            Line(r, Wave::Sine, {60, 64, 67, 72}, 0, 0.07f, 0.07f, 0.35f, 0.3f);
            // Starts at 0.21 s, which is three steps of 0.07 s, so the sparkle lands on the last
            // note. Move it when the step changes.
            add(Synth::Vibrato(Synth::Make(Wave::Sine, 0.21f, 0.3f, Synth::Midi(96), 0, 0.1f, 0.02f, 0.2f, 0.3f, 0.2f), 6, 15));
            break;
        case SynthEffect::CardPick:
            r.level = 0.34f;
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.08f, 0, 0, 0.5f, 0.02f, 0.05f, 0.2f, 0.05f), 2000, 5000, 600));
            add(Synth::Make(Wave::Sine, 0.06f, 0.25f, Synth::Midi(84), 0, 0.8f, 0.003f, 0.15f, 0.1f, 0.15f));
            add(Synth::Make(Wave::Sine, 0.06f, 0.12f, Synth::Midi(96), 0, 0.2f, 0.003f, 0.08f, 0, 0.08f));
            break;
        case SynthEffect::Alert:
            r.level = 0.34f;
            // The same two notes, an octave apart, sound twice. The second call comes 0.06 s after
            // the first one's hold, longer than the release of 0.05 s, so a short silence parts
            // them.
            for (float at : {0.0f, 0.18f}) {
                add(Synth::Make(Wave::Triangle, at, 0.12f, Synth::Midi(81), 0, 1.0f, 0.01f, 0.1f, 0.6f, 0.05f));
                add(Synth::Make(Wave::Sine, at, 0.12f, Synth::Midi(69), 0, 0.3f, 0.01f, 0.1f, 0.6f, 0.05f));
            }
            break;
        case SynthEffect::UpgradeSuccess:
            r.level = 0.42f;
            Line(r, Wave::Triangle, {67, 71, 74, 79}, 0, 0.08f, 0.08f, 0.4f, 0.8f);
            // Three steps of 0.08 s: the high shimmer arrives with the last note, two octaves
            // above it, while the low note below has been sounding from the start.
            add(Synth::Vibrato(Synth::Make(Wave::Sine, 0.24f, 0.4f, Synth::Midi(103), 0, 0.15f, 0.02f, 0.25f, 0.3f, 0.25f), 7, 20));
            add(Synth::Make(Wave::Sine, 0, 0.5f, Synth::Midi(55), 0, 0.3f, 0.01f, 0.3f, 0.3f, 0.2f));
            break;
        case SynthEffect::UpgradeFail:
            r.level = 0.36f;
            Line(r, Wave::Square, {64, 60, 57}, 0, 0.13f, 0.12f, 0.3f, 0.6f, 1400);
            // The second voice is tuned 0.6 % higher, about 10 cents. Against the first it beats
            // slowly, roughly twice a second on note 64 (330 against 332 Hz), which makes the fall
            // sound sour.
            Line(r, Wave::Triangle, {64, 60, 57}, 0, 0.13f, 0.12f, 0.3f, 0.4f, 0, 1.006f);
            // Index 2 is the third and last note of the first line. Adding a note or another tone
            // before it would move the wobble elsewhere.
            r.tones[2] = Synth::Vibrato(r.tones[2], 5, 30);
            break;
        case SynthEffect::BossWarning:
            r.level = 0.45f;
            // Two rising swells. The second starts 0.1 s after the first one's hold, inside its
            // release of 0.15 s, so the warning never drops out. The low tone below is held for
            // 1.2 s, exactly to the end of the second hold at 0.65 + 0.55.
            for (float at : {0.0f, 0.65f}) {
                add(Synth::Vibrato(Synth::Make(Wave::Triangle, at, 0.55f, 220, 330, 0.7f, 0.15f, 0, 1, 0.15f), 6, 25));
                add(Synth::Filtered(Synth::Make(Wave::Square, at, 0.55f, 220, 330, 0.25f, 0.15f, 0, 1, 0.15f), 900));
            }
            add(Synth::Make(Wave::Sine, 0, 1.2f, 110, 0, 0.5f, 0.2f, 0, 1, 0.3f));
            break;
        case SynthEffect::Revive:
            r.level = 0.40f;
            add(Synth::Vibrato(Synth::Make(Wave::Sine, 0, 0.5f, 300, 900, 0.7f, 0.05f, 0, 1, 0.2f), 6, 20));
            // The chord enters at 0.4 s, before the slide's 0.5 s hold ends, so the rise flows
            // into it.
            for (int note : {72, 76, 79})
                add(Synth::Make(Wave::Triangle, 0.4f, 0.4f, Synth::Midi(note), 0, 0.35f, 0.03f, 0.3f, 0.4f, 0.3f));
            break;
        case SynthEffect::Heal:
            r.level = 0.30f;
            Line(r, Wave::Sine, {84, 88, 91}, 0, 0.04f, 0.1f, 0.1f, 0.5f);
            // Line has a fixed envelope, so its tones are reshaped here into soft bells that fade
            // to nothing. The loop has to come before the next add, or the low note would lose its
            // own envelope.
            for (Tone& t : r.tones) {
                t.decay = 0.35f;
                t.sustain = 0.0f;
                t.release = 0.35f;
                t.attack = 0.01f;
            }
            add(Synth::Make(Wave::Sine, 0, 0.4f, Synth::Midi(72), 0, 0.4f, 0.05f, 0.3f, 0.3f, 0.3f));
            break;
        case SynthEffect::Explosion:
            r.level = 0.50f;
            add(Synth::Make(Wave::Sine, 0, 0.3f, 110, 38, 1.0f, 0.003f, 0.15f, 0.2f, 0.2f));
            // The noise darkens from 2600 to 180 while the boom falls, so the blast ends as a
            // rumble.
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.45f, 0, 0, 0.9f, 0.004f, 0.25f, 0.15f, 0.35f), 2600, 180));
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.05f, 0, 0, 0.3f, 0.002f, 0.02f, 0, 0.03f), 6000));
            break;
        case SynthEffect::Lightning: {
            r.level = 0.40f;
            Tone crack = Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.3f, 0, 0, 0.7f, 0.003f, 0.2f, 0.2f, 0.15f), 9000, 3000, 1500);
            // Make and Filtered take no value for the crackle, so the tone is kept in a variable
            // to set it before it is added.
            crack.crackle = 0.55f;
            add(crack);
            add(Synth::Filtered(Synth::Make(Wave::Saw, 0, 0.14f, 1800, 220, 0.25f, 0.002f, 0.1f, 0.2f, 0.06f), 4000));
            add(Synth::Make(Wave::Sine, 0, 0.25f, 70, 45, 0.4f, 0.005f, 0.15f, 0, 0.1f));
            break;
        }
        case SynthEffect::ItemShow:
            r.level = 0.30f;
            Line(r, Wave::Sine, {91, 96, 100}, 0, 0.045f, 0.04f, 0.04f, 0.6f);
            Line(r, Wave::Triangle, {79, 84, 88}, 0, 0.045f, 0.04f, 0.04f, 0.2f);
            // Both lines are reshaped at once, as nothing else has been added yet. With no
            // sustain, each note is a short pluck that fades within 0.12 s.
            for (Tone& t : r.tones) {
                t.decay = 0.12f;
                t.sustain = 0.0f;
                t.release = 0.12f;
                t.attack = 0.003f;
            }
            break;
        case SynthEffect::EquipOn:
            r.level = 0.36f;
            add(Synth::Make(Wave::Triangle, 0, 0.02f, 1600, 0, 0.6f, 0.002f, 0.012f, 0, 0.02f));
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.04f, 0, 0, 0.5f, 0.002f, 0.02f, 0, 0.03f), 4000, 0, 1200));
            add(Synth::Make(Wave::Sine, 0.01f, 0.1f, 420, 300, 0.7f, 0.002f, 0.06f, 0, 0.05f));
            add(Synth::Filtered(Synth::Make(Wave::Square, 0.02f, 0.08f, 1250, 0, 0.2f, 0.002f, 0.05f, 0, 0.08f), 3000));
            break;
        case SynthEffect::EquipOff:
            r.level = 0.32f;
            add(Synth::Make(Wave::Sine, 0, 0.1f, 500, 280, 0.7f, 0.002f, 0.06f, 0, 0.05f));
            add(Synth::Make(Wave::Triangle, 0.05f, 0.02f, 1000, 0, 0.4f, 0.002f, 0.012f, 0, 0.02f));
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.03f, 0, 0, 0.3f, 0.002f, 0.015f, 0, 0.02f), 2500));
            break;
        case SynthEffect::RunClear:
            r.level = 0.45f;
            // The same four notes in a soft and a buzzing voice. The last note begins at 3 * 0.12
            // = 0.36 s, where the tones added below join it to make a full chord.
            Line(r, Wave::Triangle, {72, 76, 79, 84}, 0, 0.12f, 0.11f, 0.6f, 0.8f);
            Line(r, Wave::Square, {72, 76, 79, 84}, 0, 0.12f, 0.11f, 0.6f, 0.3f, 2500);
            add(Synth::Make(Wave::Sine, 0.36f, 0.7f, Synth::Midi(60), 0, 0.4f, 0.01f, 0.4f, 0.4f, 0.3f));
            for (int note : {76, 79})
                add(Synth::Make(Wave::Triangle, 0.36f, 0.6f, Synth::Midi(note), 0, 0.35f, 0.01f, 0.3f, 0.4f, 0.3f));
            break;
        case SynthEffect::RunFail:
            r.level = 0.40f;
            // Four notes falling a semitone at a time, with a second line an octave lower that
            // must keep the same step and hold.
            Line(r, Wave::Square, {67, 66, 65, 64}, 0, 0.22f, 0.2f, 0.6f, 0.6f, 1500);
            Line(r, Wave::Sine, {55, 54, 53, 52}, 0, 0.22f, 0.2f, 0.6f, 0.4f);
            // Index 3 is the last note of the first line, the long one, so only the end of the
            // tune wavers.
            r.tones[3] = Synth::Vibrato(r.tones[3], 5, 35);
            break;
        case SynthEffect::BoxOpen:
            r.level = 0.40f;
            // The noise brightens from 500 to 4500 like a lid being lifted; the chimes start at
            // 0.22 s, just before its 0.25 s hold is over.
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.25f, 0, 0, 0.5f, 0.08f, 0, 1, 0.08f), 500, 4500, 300));
            add(Synth::Make(Wave::Sine, 0.22f, 0.35f, Synth::Midi(88), 0, 0.7f, 0.003f, 0.25f, 0.1f, 0.25f));
            add(Synth::Make(Wave::Sine, 0.22f, 0.2f, Synth::Midi(95), 0, 0.25f, 0.003f, 0.15f, 0.1f, 0.15f));
            add(Synth::Make(Wave::Sine, 0.28f, 0.2f, Synth::Midi(100), 0, 0.15f, 0.003f, 0.15f, 0.1f, 0.15f));
            break;
        case SynthEffect::Purchase:
            r.level = 0.34f;
            // Built like the coin, but the second note is seven semitones up instead of five, so a
            // purchase doesn't pass for a pickup.
            add(Synth::Filtered(Synth::Make(Wave::Square, 0, 0.05f, Synth::Midi(84), 0, 0.6f, 0.002f, 0.04f, 0.3f, 0.03f), 5000));
            add(Synth::Filtered(Synth::Make(Wave::Square, 0.06f, 0.2f, Synth::Midi(91), 0, 0.6f, 0.002f, 0.12f, 0.2f, 0.12f), 5000));
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.03f, 0, 0, 0.3f, 0.002f, 0.015f, 0, 0.02f), 0, 0, 3000));
            break;
        // --- The skills ---
        case SynthEffect::FireBall:
            r.level = 0.40f;
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.3f, 0, 0, 0.9f, 0.02f, 0.2f, 0.3f, 0.15f), 1800, 600, 150));
            add(Synth::Make(Wave::Saw, 0, 0.25f, 160, 90, 0.25f, 0.02f, 0.15f, 0.2f, 0.1f));
            // back() is the tone just added, so this line has to stay right after that add. The
            // same holds for the other uses of back() in this switch.
            r.tones.back().lowpass = 900;
            break;
        case SynthEffect::BlackHole:
            r.level = 0.42f;
            // Falls from 220 to 45 Hz, more than two octaves, with a deep and quick wobble of 60
            // cents at 7 Hz.
            add(Synth::Vibrato(Synth::Make(Wave::Sine, 0, 0.7f, 220, 45, 0.9f, 0.04f, 0, 1, 0.25f), 7, 60));
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.6f, 0, 0, 0.35f, 0.1f, 0, 1, 0.3f), 700, 120));
            break;
        case SynthEffect::Flame:
            r.level = 0.38f;
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.7f, 0, 0, 1.0f, 0.08f, 0.4f, 0.5f, 0.3f), 1400, 900, 200));
            r.tones.back().crackle = 0.2f;
            // A second, brighter noise without crackle lies over the roar as a hiss and ends
            // sooner.
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.5f, 0, 0, 0.3f, 0.02f, 0.3f, 0.2f, 0.2f), 5000, 2500, 2000));
            break;
        case SynthEffect::Knife:
            r.level = 0.32f;
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.12f, 0, 0, 0.8f, 0.01f, 0.06f, 0.2f, 0.06f), 7000, 2500, 1500));
            add(Synth::Make(Wave::Triangle, 0.01f, 0.08f, 2600, 3100, 0.25f, 0.002f, 0.05f, 0, 0.06f));
            break;
        case SynthEffect::Reflect:
            r.level = 0.34f;
            add(Synth::Make(Wave::Sine, 0, 0.2f, Synth::Midi(88), 0, 0.7f, 0.002f, 0.12f, 0.1f, 0.15f));
            add(Synth::Make(Wave::Sine, 0, 0.2f, Synth::Midi(95), 0, 0.3f, 0.002f, 0.1f, 0.1f, 0.12f));
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.08f, 0, 0, 0.4f, 0.003f, 0.04f, 0, 0.05f), 0, 0, 4000));
            break;
        case SynthEffect::Bleed:
            r.level = 0.30f;
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.07f, 0, 0, 0.7f, 0.003f, 0.04f, 0, 0.04f), 4000, 1200));
            add(Synth::Make(Wave::Sine, 0.06f, 0.06f, 900, 420, 0.5f, 0.003f, 0.04f, 0, 0.05f));
            add(Synth::Make(Wave::Sine, 0.16f, 0.05f, 760, 380, 0.3f, 0.003f, 0.03f, 0, 0.05f));
            break;
        case SynthEffect::DeadShot:
            r.level = 0.40f;
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.06f, 0, 0, 0.9f, 0.002f, 0.03f, 0, 0.03f), 0, 0, 3500));
            // The low note and the one an octave above start 0.03 s late, so the sharp snap is
            // heard first.
            add(Synth::Make(Wave::Square, 0.03f, 0.5f, Synth::Midi(45), 0, 0.35f, 0.005f, 0.3f, 0.1f, 0.3f));
            r.tones.back().lowpass = 700;
            add(Synth::Make(Wave::Sine, 0.03f, 0.5f, Synth::Midi(57), 0, 0.3f, 0.005f, 0.3f, 0.1f, 0.3f));
            break;
        case SynthEffect::Discharge: {
            r.level = 0.48f;
            Tone zap = Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.45f, 0, 0, 0.8f, 0.003f, 0.25f, 0.2f, 0.2f), 10000, 2500, 800);
            zap.crackle = 0.45f;
            add(zap);
            // A wobble of 30 Hz is too fast to follow as a change of pitch and is heard as a rough
            // buzz.
            add(Synth::Vibrato(Synth::Make(Wave::Saw, 0, 0.5f, 120, 60, 0.35f, 0.005f, 0.3f, 0.2f, 0.2f), 30, 40));
            r.tones.back().lowpass = 1500;
            add(Synth::Make(Wave::Sine, 0, 0.35f, 80, 40, 0.5f, 0.005f, 0.2f, 0, 0.15f));
            break;
        }
        case SynthEffect::ElectricBall: {
            r.level = 0.30f;
            Tone buzz = Synth::Vibrato(Synth::Make(Wave::Square, 0, 0.3f, 180, 220, 0.4f, 0.01f, 0.2f, 0.3f, 0.1f), 40, 80);
            buzz.lowpass = 2200;
            add(buzz);
            Tone crack = Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.25f, 0, 0, 0.4f, 0.003f, 0.15f, 0.2f, 0.1f), 8000, 3000, 2000);
            crack.crackle = 0.6f;
            add(crack);
            break;
        }
        case SynthEffect::Pierce:
            r.level = 0.38f;
            add(Synth::Make(Wave::Triangle, 0, 0.1f, 420, 200, 0.8f, 0.002f, 0.07f, 0, 0.08f));
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.3f, 0, 0, 0.6f, 0.01f, 0.15f, 0.2f, 0.12f), 6000, 1500, 800));
            break;
        case SynthEffect::ThunderRain: {
            r.level = 0.46f;
            // The bright crack comes at once, the dull noise 0.05 s later with a much longer hold,
            // in the order in which near thunder is heard.
            Tone crack = Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.2f, 0, 0, 0.9f, 0.002f, 0.12f, 0.1f, 0.1f), 12000, 4000, 1500);
            crack.crackle = 0.5f;
            add(crack);
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0.05f, 0.7f, 0, 0, 0.7f, 0.05f, 0.4f, 0.2f, 0.4f), 500, 150));
            add(Synth::Make(Wave::Sine, 0.02f, 0.5f, 60, 35, 0.5f, 0.01f, 0.3f, 0.1f, 0.3f));
            break;
        }
        case SynthEffect::God:
            r.level = 0.32f;
            // A note, its fifth and its octave (76, 83, 88). Without a third the chord is neither
            // major nor minor.
            for (int note : {76, 83, 88})
                add(Synth::Vibrato(Synth::Make(Wave::Sine, 0, 0.5f, Synth::Midi(note), 0, 0.4f, 0.06f, 0.3f, 0.5f, 0.3f), 6, 15));
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.4f, 0, 0, 0.15f, 0.1f, 0.2f, 0.3f, 0.2f), 0, 0, 6000));
            break;
        case SynthEffect::Berserk:
            r.level = 0.40f;
            add(Synth::Vibrato(Synth::Make(Wave::Saw, 0, 0.4f, 70, 110, 0.8f, 0.03f, 0.2f, 0.5f, 0.15f), 18, 60));
            r.tones.back().lowpass = 800;
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.35f, 0, 0, 0.3f, 0.03f, 0.2f, 0.3f, 0.1f), 900));
            break;
        case SynthEffect::Overload:
            r.level = 0.32f;
            add(Synth::Vibrato(Synth::Make(Wave::Square, 0, 0.35f, 300, 900, 0.4f, 0.01f, 0, 1, 0.08f), 25, 30));
            r.tones.back().lowpass = 2500;
            add(Synth::Make(Wave::Sine, 0.3f, 0.12f, 1200, 0, 0.4f, 0.003f, 0.08f, 0, 0.1f));
            break;
        case SynthEffect::Giant:
            r.level = 0.46f;
            // Two steps: the second thud comes at 0.22 s, starts lower, lasts longer and brings
            // the noise with it.
            add(Synth::Make(Wave::Sine, 0, 0.18f, 90, 45, 1.0f, 0.003f, 0.12f, 0, 0.1f));
            add(Synth::Make(Wave::Sine, 0.22f, 0.25f, 80, 38, 1.0f, 0.003f, 0.15f, 0, 0.15f));
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0.22f, 0.2f, 0, 0, 0.3f, 0.003f, 0.1f, 0, 0.1f), 600));
            break;
        case SynthEffect::Volley: {
            Recipe a = ArrowShot(1.15f, 0.7f);
            Recipe b = ArrowShot(1.3f, 0.7f);
            // Delays every tone of the second shot, so its noise and its string stay together.
            // 0.07 s is also how long the first shot's noise is held (0.1 * 0.7).
            for (Tone& t : b.tones) t.at += 0.07f;
            // Only the tones are copied from the two shots, so the level has to be set here again.
            r.level = 0.34f;
            r.tones = a.tones;
            r.tones.insert(r.tones.end(), b.tones.begin(), b.tones.end());
            break;
        }
        case SynthEffect::Dodge:
            r.level = 0.28f;
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.16f, 0, 0, 0.8f, 0.03f, 0.08f, 0.2f, 0.08f), 1500, 5000, 600));
            break;
        case SynthEffect::BloodSuck:
            r.level = 0.30f;
            add(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.12f, 0, 0, 0.6f, 0.01f, 0.08f, 0.2f, 0.05f), 900, 2500));
            // The end pitch is given here as a note too, so the tone glides up seven semitones.
            add(Synth::Make(Wave::Sine, 0.08f, 0.15f, Synth::Midi(76), Synth::Midi(83), 0.5f, 0.005f, 0.1f, 0.2f, 0.1f));
            break;
        case SynthEffect::Orbit:
            r.level = 0.26f;
            add(Synth::Vibrato(Synth::Filtered(Synth::Make(Wave::Noise, 0, 0.35f, 0, 0, 0.6f, 0.08f, 0, 1, 0.15f), 2000, 1200, 500), 8, 0));
            add(Synth::Make(Wave::Triangle, 0, 0.3f, 500, 700, 0.2f, 0.05f, 0, 1, 0.1f));
            break;
    }
    return r;
}

// --- [SECTION] Music: the four songs ---

Song SongFor(SynthMusic m) {
    // The four instruments below are the common stock. Each song takes them as they are or copies
    // one and changes some fields, so a new value here can alter several songs. Lead reaches RunA,
    // RunB and Boss, but not the lobby's bell, which sets every field again; the lobby's soft bass
    // does the same with bass.
    Instrument pad;
    pad.wave = Wave::Triangle;
    pad.gain = 0.14f;
    // Slow to start and slow to fade, so one chord melts into the next.
    pad.attack = 0.3f;
    pad.decay = 0.0f;
    pad.sustain = 1.0f;
    pad.release = 0.6f;
    pad.lowpass = 1800.0f;
    pad.holdScale = 1.0f;

    Instrument arp;
    arp.wave = Wave::Triangle;
    arp.gain = 0.09f;
    arp.attack = 0.004f;
    arp.decay = 0.15f;
    arp.sustain = 0.0f;
    arp.release = 0.1f;
    // Given the same string as the pad, this plays the chord's notes one by one, moved up twelve
    // semitones to stay clear of it.
    arp.arpeggio = true;
    arp.transpose = 12;

    Instrument bass;
    bass.wave = Wave::Saw;
    bass.gain = 0.32f;
    bass.attack = 0.005f;
    bass.decay = 0.12f;
    bass.sustain = 0.4f;
    bass.release = 0.05f;
    bass.lowpass = 700.0f;
    // Notes stop at 0.8 of their written length, so repeated notes on one pitch are heard as
    // separate strokes.
    bass.holdScale = 0.8f;

    Instrument lead;
    lead.wave = Wave::Square;
    lead.gain = 0.22f;
    lead.attack = 0.01f;
    lead.decay = 0.15f;
    lead.sustain = 0.5f;
    lead.release = 0.08f;
    lead.lowpass = 2500.0f;
    lead.vibratoHz = 5.5f;
    lead.vibratoCents = 8.0f;

    switch (m) {
        case SynthMusic::Lobby: {
            Instrument softBass = bass;
            softBass.wave = Wave::Sine;
            softBass.gain = 0.35f;
            softBass.attack = 0.01f;
            softBass.decay = 0.5f;
            softBass.sustain = 0.6f;
            softBass.release = 0.2f;
            softBass.lowpass = 0.0f;
            softBass.holdScale = 0.95f;
            Instrument bell = lead;
            bell.wave = Wave::Triangle;
            bell.gain = 0.3f;
            bell.attack = 0.02f;
            bell.decay = 0.4f;
            bell.sustain = 0.5f;
            bell.release = 0.25f;
            bell.lowpass = 3000.0f;
            bell.vibratoHz = 5.0f;
            bell.vibratoCents = 12.0f;
            // In the note strings a plus stacks notes into a chord, a dash holds the last note for
            // another step, a dot is a rest and a bar line parts the bars. Each bar has eight
            // steps, and a part that is short of a step would drift against the others. The last
            // chord, E major, pulls back to the A minor of the first bar.
            const char* chords =
                "A3+C4+E4 - - - - - - - | F3+A3+C4 - - - - - - - | G3+C4+E4 - - - - - - - | G3+B3+D4 - - - - - - - |"
                "A3+C4+E4 - - - - - - - | F3+A3+C4 - - - - - - - | G3+B3+D4 - - - - - - - | G#3+B3+E4 - - - - - - -";
            // 90 beats a minute with two steps to a beat make a step a third of a second, a bar
            // about 2.67 s and the eight bars about 21.3 s. This song sets no drum patterns.
            Song s{"Lobby", 90, 2, 8, 8, {}};
            s.parts = {
                {pad, chords},
                {arp, chords},
                {softBass, "A2 - - - E2 - - - | F2 - - - C3 - - - | C3 - - - G2 - - - | G2 - - - D3 - - - |"
                           "A2 - - - E2 - - - | F2 - - - C3 - - - | G2 - - - D3 - - - | E2 - - - B2 - - -"},
                {bell, "A4 - C5 - E5 - D5 C5 | D5 - C5 - A4 - - - | G4 - C5 - E5 - G5 - | F5 - E5 - D5 - - - |"
                       "A4 - C5 - E5 - A5 - | G5 - F5 - E5 - C5 - | D5 - B4 - G4 - B4 D5 | B4 - - - G#4 - - -"},
            };
            s.level = 0.30f;
            return s;
        }
        case SynthMusic::RunA: {
            // Faster than the lobby: a bar takes 1.875 s and the eight bars 15 s. Pad and bass are
            // written for four bars and the lead for eight, so they fit it twice; keep that ratio
            // when adding bars.
            Song s{"RunA", 128, 2, 8, 8, {}};
            Instrument quietPad = pad;
            quietPad.gain = 0.10f;
            quietPad.attack = 0.2f;
            quietPad.release = 0.4f;
            s.parts = {
                {quietPad, "A3+C4+E4 - - - - - - - | F3+A3+C4 - - - - - - - | G3+C4+E4 - - - - - - - | "
                           "G3+B3+D4 - - - - - - -"},
                {bass, "A2 A2 A3 A2 . A2 A3 A2 | F2 F2 F3 F2 . F2 F3 F2 | C3 C3 C4 C3 . C3 C4 C3 | "
                       "G2 G2 G3 G2 . G2 G3 G2"},
                {lead, "A4 - C5 E5 - D5 C5 - | A4 - - - . . C5 D5 | E5 - G5 E5 - D5 C5 - | D5 - - - . . . . |"
                       "A5 - G5 E5 - D5 E5 - | F5 - E5 C5 - A4 C5 - | G5 - E5 C5 - E5 G5 - | B4 - D5 - G5 - - ."},
            };
            // Drum patterns cover one bar, a mark for a hit and a dot for none. The snare falls on
            // steps 3 and 7, the second and fourth beats, in all three songs with drums.
            s.kick = "x . . x x . . .";
            s.snare = ". . X . . . X .";
            s.hat = "x x x x x x x x";
            return s;
        }
        case SynthMusic::RunB: {
            Song s{"RunB", 136, 2, 8, 8, {}};
            Instrument quietPad = pad;
            quietPad.gain = 0.08f;
            Instrument softLead = lead;
            softLead.wave = Wave::Triangle;
            softLead.gain = 0.26f;
            softLead.lowpass = 3500.0f;
            // Shared by pad and arpeggio, so the two can't fall out of harmony when a chord is
            // changed.
            const char* chords = "E3+G3+B3 - - - - - - - | C3+E3+G3 - - - - - - - | D3+G3+B3 - - - - - - - | "
                                 "D3+F#3+A3 - - - - - - -";
            s.parts = {
                {quietPad, chords},
                {arp, chords},
                {bass, "E2 . E3 E2 . E2 E3 . | C2 . C3 C2 . C2 C3 . | G2 . G3 G2 . G2 G3 . | D2 . D3 D2 . D2 D3 ."},
                {softLead, "B4 - E5 - G5 - F#5 E5 | G5 - - - E5 - C5 - | D5 - G5 - B5 - A5 G5 | F#5 - - - D5 - - - |"
                           "E5 - G5 - B5 - E6 - | C6 - B5 - G5 - E5 - | D5 - G5 - B5 - D6 - | A5 - F#5 - D5 - F#5 -"},
            };
            s.kick = "x . x . x . x .";
            s.snare = ". . X . . . X .";
            // The hat plays only between the beats and the kick only on them, so they take turns
            // on every step.
            s.hat = ". x . x . x . x";
            return s;
        }
        case SynthMusic::Boss: {
            // The fastest song. Its chords keep D or C sharp as the lowest note, so the pad barely
            // moves while the bass jumps between the roots D, B flat, G and A.
            Song s{"Boss", 148, 2, 8, 8, {}};
            Instrument darkPad = pad;
            darkPad.wave = Wave::Saw;
            darkPad.gain = 0.09f;
            darkPad.lowpass = 900.0f;
            Instrument fastBass = bass;
            fastBass.lowpass = 600.0f;
            fastBass.holdScale = 0.7f;
            Instrument darkLead = lead;
            darkLead.lowpass = 2000.0f;
            darkLead.gain = 0.2f;
            s.parts = {
                {darkPad, "D3+F3+A3 - - - - - - - | D3+F3+Bb3 - - - - - - - | D3+G3+Bb3 - - - - - - - | "
                          "C#3+E3+A3 - - - - - - -"},
                {fastBass, "D2 D2 D3 D2 D2 D3 D2 D3 | Bb1 Bb1 Bb2 Bb1 Bb1 Bb2 Bb1 Bb2 | G1 G1 G2 G1 G1 G2 G1 G2 | "
                           "A1 A1 A2 A1 A1 A2 A1 A2"},
                {darkLead, "D5 - E5 F5 - E5 D5 - | F5 - - - D5 - Bb4 - | G4 - Bb4 - D5 - G5 - | E5 - - - C#5 - A4 - |"
                           "A5 - G5 F5 - E5 D5 - | F5 - D5 - Bb4 - D5 - | G5 - F5 - D5 - Bb4 - | A4 - C#5 - E5 - A5 -"},
            };
            s.kick = "x . x . x . x x";
            s.snare = ". . X . . . X .";
            s.hat = "x x x x x x x x";
            s.drums = 0.55f;
            return s;
        }
    }
    // Reached only with a value outside the enum, which MusicJob's range check rules out; it gives
    // a song without parts.
    return Song{"", 120, 2, 8, 1, {}};
}


// Indexed by the effect's number, so the order must be that of SynthEffect: 0 is ButtonClick, 7 is
// Hit. The compiler refuses too many names, but too few leave empty ones at the end and a swapped
// pair goes unnoticed.
constexpr std::array<std::string_view, SoundSynth::kEffectCount> kEffectNames = {
    "ButtonClick", "ButtonOn", "ButtonOff", "PageTurn", "ArrowShot", "ArrowShotHigh", "ArrowShotLow",
    "Hit", "HitHeavy", "PlayerHurt", "MonsterDeath", "Coin", "ExpPickup", "LevelUp", "CardPick", "Alert",
    "UpgradeSuccess", "UpgradeFail", "BossWarning", "Revive", "Heal", "Explosion", "Lightning", "ItemShow",
    "EquipOn", "EquipOff", "RunClear", "RunFail", "BoxOpen", "Purchase",
    "FireBall", "BlackHole", "Flame", "Knife", "Reflect", "Bleed", "DeadShot", "Discharge", "ElectricBall", "Pierce",
    "ThunderRain", "God", "Berserk", "Overload", "Giant", "Volley", "Dodge", "BloodSuck", "Orbit",
};
constexpr std::array<std::string_view, SoundSynth::kMusicCount> kMusicNames = {"Lobby", "RunA", "RunB", "Boss"};
}  // namespace

// --- [SECTION] SoundSynth ---

Synth::Job SoundSynth::EffectJob(int number) {
    // The check must come before the cast, as EffectRecipe trusts its value. A wrong number is
    // logged and gives an empty job.
    if (number < 0 || number >= kEffectCount) {
        LogWarn("SoundSynth: there is no effect {}", number);
        return {};
    }
    Recipe r = EffectRecipe(static_cast<SynthEffect>(number));
    // The seed depends on the number alone, so an effect asks for the same noise on every run. The
    // multiplication wraps in 32 bits by design, and as the factor is odd, two numbers never share
    // a seed.
    return Synth::Job::Tones(std::move(r.tones), r.level, 0x9E3779B9u ^ (static_cast<uint32_t>(number + 1) * 2654435761u));
}

Synth::Job SoundSynth::MusicJob(int number) {
    if (number < 0 || number >= kMusicCount) {
        LogWarn("SoundSynth: there is no music {}", number);
        return {};
    }
    // Seeded in the same way, with other constants than the effects use.
    return Synth::Job::Song(SongFor(static_cast<SynthMusic>(number)), 0x85EBCA6Bu ^ (static_cast<uint32_t>(number + 1) * 2246822519u));
}

PcmBuffer SoundSynth::Effect(int number) {
    // A wrong number isn't checked again here: the empty job from EffectJob goes through the same
    // two calls. Run has to come before Take, and the caller waits while the whole sound is made.
    Synth::Job job = EffectJob(number);
    job.Run(Synth::Job::kWhole);
    return job.Take();
}

PcmBuffer SoundSynth::Music(int number) {
    Synth::Job job = MusicJob(number);
    job.Run(Synth::Job::kWhole);
    return job.Take();
}
std::string_view SoundSynth::EffectName(int number) {
    // The view points into a string literal, so it stays valid for the whole run. Wrong numbers
    // give an empty view, without a warning.
    return number >= 0 && number < kEffectCount ? kEffectNames[static_cast<size_t>(number)] : std::string_view();
}

std::string_view SoundSynth::MusicName(int number) {
    return number >= 0 && number < kMusicCount ? kMusicNames[static_cast<size_t>(number)] : std::string_view();
}

// Makes the samples anew at each call, so callers should keep the clip.
AudioClip SoundSynth::EffectClip(int number) { return AudioClip(Effect(number), std::string(EffectName(number))); }

AudioClip SoundSynth::MusicClip(int number) { return AudioClip(Music(number), std::string(MusicName(number))); }
