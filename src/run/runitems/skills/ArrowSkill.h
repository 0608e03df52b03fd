#pragma once
// A flying shot that explodes on the first monster it touches (the fire ball): created at the character (or
// the world origin), it turns its local up axis towards the character's target, or straight down the screen
// with none, and flies at arrivalSpeed. On its first contact with a body tagged "Monster" it makes a copy of
// boomObject at that monster, shakes the camera and is removed; the shot itself deals no damage. It is also
// removed when it leaves the view, and deleteTime seconds after it was made (0 means 9).
//
// Its object needs a trigger collider and a body that reports contacts (SkillTemplates builds one).

#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "run/runitems/skills/SkillBase.h"

class ArrowSkill : public SkillBase {
public:
    float arrivalSpeed = 10;  // world units per second
    Vector2 targetPos;        // carried; nothing reads it
    Prefab boomObject;        // the explosion; empty: none
    int count = 0;            // contacts handled (only the first explodes)

    void StartUp() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnBecameInvisible() override;
};
