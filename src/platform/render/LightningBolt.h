#pragma once
// A lightning line from a start point to an end point: FireOnce draws a jagged, glowing bolt that crackles
// (re-jags a few times) and fades over `duration` seconds of real time. The chain lightning skill fires one
// per link. Drawn above the world sprites; pure drawing, like the effect bursts (no game random numbers).
//
// Points are world units. When startObject / endObject are set and alive, their positions are used instead
// of the stored points, so a bolt stays attached to a moving target while it fades.

#include "core/Component.h"
#include "core/MathTypes.h"
#include "core/Object.h"

#include <cstdint>
#include <string>
#include <vector>

class GameObject;
struct SDL_Renderer;

class LightningBolt : public Component {
public:
    // The picture the bolt's lines are drawn with (a SpriteFactory path); the game names it at start-up.
    static void SetBeamSprite(std::string path);

    Vector2 startPoint;
    Vector2 endPoint;
    Ref<GameObject> startObject;
    Ref<GameObject> endObject;
    float duration = 0.35f;                       // seconds until faded out
    float width = 0.14f;                          // core width, world units
    Color color = Color::Rgb8(120, 190, 255);     // glow colour; the core is near white
    int generations = 5;                          // halvings of the line: 2^n segments
    float chaos = 0.18f;                          // sideways jag as a share of the segment length
    int branches = 2;                             // short forks off the main line

    void SetPoints(Vector2 start, Vector2 end) {
        startPoint = start;
        endPoint = end;
    }
    // Starts (or restarts) the bolt between the current points.
    void FireOnce();
    // True while a fired bolt is still fading.
    bool isShowing() const;
    // The current jagged line, world units, start first (empty before the first FireOnce).
    std::vector<Vector2> Points() const;

    void OnEnable() override;
    void OnDisable() override;

    // Renderer only.
    static void DrawAll(SDL_Renderer* renderer, Vector2 viewCenter);

private:
    Vector2 From() const;
    Vector2 To() const;
    void Jag(std::vector<Vector2>& out, uint32_t seed, Vector2 a, Vector2 b, int gens, float chaos) const;
    void Draw(SDL_Renderer* r, Vector2 viewCenter) const;

    double firedAt_ = -1.0;
    uint32_t seed_ = 0;
    bool live_ = false;
};
