#pragma once
// The run screen's source of bullet patterns: GetPattern hands out a new pattern object by number (see
// PatternEnum; any other number gives a pattern that fires nothing), and InstantArrow supplies every
// pattern shot from the pool "BossFire".
//
// One per run screen, reached through ArrowPatternManager::instance. The patterns work without one (tests,
// tools): the pool is reached directly and `basicArrow` is then empty.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

#include <memory>

class Arrow;
class IShootBasic;

class ArrowPatternManager : public Component {
public:
    static inline Ref<ArrowPatternManager> instance;

    Prefab basicArrow;  // handed to every pattern it creates (editor value)

    // A projectile from the pool "BossFire" at `pos`, rotation 0; null when the pool has no template.
    static Arrow* InstantArrow(Vector2 pos);
    // A copy of `arrow` at `pos`, rotation 0.
    static Arrow* InstantArrow(const Prefab& arrow, Vector2 pos);
    // A new pattern of number `num` with SetArrow(basicArrow) applied.
    static std::shared_ptr<IShootBasic> GetPattern(int num);
    // A random pattern number, 0 to 6.
    static int GetRandomPatternNumber();

    void Awake() override;
    void OnDestroy() override;
};
