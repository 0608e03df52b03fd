// Arrowstorm: set up, run the frame loop, tear down.

#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    AppOptions options;
    if (auto code = ParseAppOptions(argc, argv, options)) return *code;
#ifdef __EMSCRIPTEN__
    // In the browser the program lives on after main returns: the page's frame callback calls its frames
    // (GameApp::RunWindowed), and the game ends its own life when it quits.
    auto* app = new GameApp(options);
    return app->Run();
#else
    GameApp app(options);
    return app.Run();
#endif
}
