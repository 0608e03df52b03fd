/*
 * Keeps a tiled floor under the camera it follows. Start fixes the tile size, takes the object's
 * position as the tile origin and finds a camera if none was set. Each FixedUpdate places the
 * floor first and moves the origin afterwards, so a jump shows on the next physics step.
 */
#include "run/ScrollBackground.h"

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

void ScrollBackground::Start() {
    lengthX = 18.0f;
    lengthY = 32.0f;
    startpos = transform().position();
    if (!cam)
        if (Camera* main = Camera::main()) cam = main->gameObject();
}

void ScrollBackground::FixedUpdate() {
    if (!cam) return;
    const Vector2 c = cam->transform().position();
    const float e = backgroundEffect;
    transform().SetPosition({startpos.x + c.x * e, startpos.y + c.y * e});

    // Camera travel relative to the floor: with e = 0.25 and the camera at x = 40, tx is 30, past
    // 0 + 18, so the origin moves to 18.
    const float tx = c.x * (1.0f - e);
    if (tx > startpos.x + lengthX)
        startpos.x += lengthX;
    else if (tx < startpos.x - lengthX)
        startpos.x -= lengthX;

    const float ty = c.y * (1.0f - e);
    if (ty > startpos.y + lengthY)
        startpos.y += lengthY;
    else if (ty < startpos.y - lengthY)
        startpos.y -= lengthY;
}

Prefab ScrollBackground::MakeTemplate(std::string floorPath, float backgroundEffect) {
    return Prefab{"ScrollBackground", [floorPath = std::move(floorPath), backgroundEffect](GameObject& o) {
                      auto* sprite = o.AddComponent<SpriteRenderer>();
                      sprite->SetSprite(floorPath);
                      sprite->drawMode = SpriteRenderer::DrawMode::Tiled;
                      sprite->sortingLayer = SpriteRenderer::kLayerBackground;
                      sprite->SetPivot({0.5f, 0.5f});
                      sprite->SetSize({3.0f * 18.0f, 3.0f * 32.0f});
                      o.AddComponent<ScrollBackground>()->backgroundEffect = backgroundEffect;
                  }};
}
