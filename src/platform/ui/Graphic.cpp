/*
 * Looks the RectTransform up anew on each call; nothing is cached.
 */
#include "ui/Graphic.h"

#include "core/GameObject.h"
#include "ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }
