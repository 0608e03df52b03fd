/*
 * Finds the RectTransform on the graphic's own object, looking it up on every call instead of
 * caching it.
 */
#include "Graphic.h"

#include "GameObject.h"
#include "RectTransform.h"

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }
