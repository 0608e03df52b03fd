#pragma once
// Owning handles for SDL pixel memory: Texture (an SDL_Texture on one renderer) and SurfaceHandle (an
// SDL_Surface in main memory). Both free what they hold when they go; move them, never copy.
//
// Hazard: a texture belongs to the SDL renderer that made it and must be destroyed before that renderer.
// Renderer::Close raises Renderer::closing() first so owners can drop theirs (the sprite factory does).

#include <SDL.h>

#include <memory>

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class Texture {
public:
    Texture() = default;
    // Takes ownership of `texture` (may be null).
    explicit Texture(SDL_Texture* texture);
    ~Texture() { Reset(); }
    Texture(Texture&& other) noexcept : tex_(other.tex_), width_(other.width_), height_(other.height_) {
        other.tex_ = nullptr;
    }
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Uploads `surface` to `renderer` with alpha blending on. An empty Texture (logged) when SDL refuses.
    static Texture FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);

    SDL_Texture* get() const { return tex_; }
    explicit operator bool() const { return tex_ != nullptr; }
    // Pixels; 0 for an empty texture.
    int width() const { return width_; }
    int height() const { return height_; }
    void Reset();

private:
    SDL_Texture* tex_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};
