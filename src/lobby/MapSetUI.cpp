/*
 * Copies the caption once at start; later changes to info are not shown.
 */
#include "lobby/MapSetUI.h"

#include "platform/ui/Text.h"

void MapSetUI::Start() {
    if (infoText) infoText->text = info;
}
