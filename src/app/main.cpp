// Arrowstorm: set up, run the frame loop, tear down.

#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    AppOptions options;
    if (auto code = ParseAppOptions(argc, argv, options)) return *code;
    GameApp app(options);
    return app.Run();
}
