/*
 * Fills one comparison row in either of two shapes; each filler sets the arrow's visibility and
 * all three texts, so a row can change shape, and references that are not set are skipped.
 */
#include "widgets/StatusField.h"

#include "platform/core/GameObject.h"
#include "platform/core/Numbers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sound/AudioController.h"

namespace {
const Color kRise = Color::Rgb8(96, 232, 120);
const Color kFall = Color::Rgb8(255, 96, 96);
}  // namespace

void StatusField::Awake() {
    if (AudioController* audio = AudioController::instance.Get()) audio->PlayOnceSFXAudioById(kRowSound);
}

void StatusField::GetStatus(const std::string& stat, float old, float newS) {
    if (Text* t = statName.Get()) t->text = stat;
    if (Text* t = oldStat.Get()) t->text = Numbers::FloatToString(old);
    if (Text* t = newStat.Get()) {
        t->text = Numbers::FloatToString(newS);
        // Equal values set white again, so a refilled row loses its earlier colour: 10 to 12 is
        // green, 12 to 10 red, 10 to 10 white.
        t->color = newS > old ? kRise : (newS < old ? kFall : Color::white());
    }
    if (Image* arrow = rkfhImage.Get()) arrow->gameObject()->SetActive(true);
}

void StatusField::GetSkills(const std::string& skills) {
    if (Image* arrow = rkfhImage.Get()) arrow->gameObject()->SetActive(false);
    if (Text* t = statName.Get()) t->text = skills;
    if (Text* t = oldStat.Get()) t->text.clear();
    if (Text* t = newStat.Get()) t->text.clear();
}
