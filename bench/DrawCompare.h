#pragma once
// The world's drawing of the frame at hand, timed two ways on the thread's CPU clock: the game's (the sprite
// batch gathering, sorting and drawing through the software renderer, hit flashes included) and the floor
// of raw SDL drawing the same sprites' pictures with one SDL_RenderGeometry call for each texture they are
// drawn from (an atlas page, or a picture's own texture with the atlas off: the fewest calls there can be
// for those textures, whatever the drawing order; its vertices are made before the timing). Both end with
// SDL_RenderFlush, so the pixels are really drawn; the two take turns at going first.

#include <vector>

class Camera;
class SpriteBatch;
struct SDL_Renderer;

struct DrawTimes {
    double gameMs = 0;
    double gatherMs = 0;  // of which gathering and sorting
    double rawMs = 0;
    int sprites = 0;     // drawn by the game
    int gameCalls = 0;   // the game's batches
    int rawCalls = 0;    // textures in the raw batch
};

DrawTimes TimeWorldDrawing(SDL_Renderer* sdl, const Camera& camera, SpriteBatch& batch);

// Medians and their ratio as the benchmark's counters: game_ms (gather_ms of it: gathering and sorting),
// raw_ms, game_over_raw, sprites, calls, sprites a call.
struct DrawTally {
    std::vector<double> game, gather, raw;
    DrawTimes last;
    void Add(const DrawTimes& t);
    template <class State>
    void Report(State& state) const;
};

double MedianOf(std::vector<double> v);

template <class State>
void DrawTally::Report(State& state) const {
    const double g = MedianOf(game), r = MedianOf(raw);
    state.counters["draw_game_ms"] = g;
    state.counters["draw_gather_ms"] = MedianOf(gather);
    state.counters["draw_raw_ms"] = r;
    state.counters["draw_ratio"] = r > 0 ? g / r : 0.0;
    state.counters["sprites"] = last.sprites;
    state.counters["game_calls"] = last.gameCalls;
    state.counters["raw_calls"] = last.rawCalls;
    state.counters["sprites_per_call"] = last.gameCalls > 0 ? static_cast<double>(last.sprites) / last.gameCalls : 0.0;
}
