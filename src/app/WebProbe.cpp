// The web build's window for the browser tests and measurements (web/tests): what the screen shows, as the
// script driver reads it, and the cost of the last frames, handed to the page as JSON. Nothing here changes
// the game; the tests press through the browser's own touch events.
#ifdef __EMSCRIPTEN__

#include "app/ScriptDriver.h"
#include "platform/render/Renderer.h"
#include "run/player/PlayerController.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <string>

extern "C" EMSCRIPTEN_KEEPALIVE const char* arrowstorm_shown() {
    static std::string text;
    const ScriptDriver::Shown shown = ScriptDriver::CollectShown();
    nlohmann::json out = {{"canvas", {Renderer::kCanvasWidth, Renderer::kCanvasHeight}},
                          {"texts", shown.texts},
                          {"buttons", nlohmann::json::array()}};
    for (const ScriptDriver::ShownButton& b : shown.buttons)
        out["buttons"].push_back({{"name", b.name},
                                  {"labels", b.labels},
                                  {"interactable", b.interactable},
                                  {"reachable", b.reachable},
                                  {"x", b.centerX},
                                  {"y", b.centerY}});
    if (PlayerController* player = PlayerController::instance.Get()) {
        const auto at = player->Position();
        out["player"] = {at.x, at.y};
    }
    text = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

#endif  // __EMSCRIPTEN__
