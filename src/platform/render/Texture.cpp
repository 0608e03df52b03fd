/*
 * Creates, moves and frees SDL textures: the size is read from SDL when a handle is adopted, and
 * Reset is the one place where a texture is destroyed.
 */
#include "render/Texture.h"

#include "core/Log.h"

Texture::Texture(SDL_Texture* texture) : tex_(texture) {
    if (tex_) SDL_QueryTexture(tex_, nullptr, nullptr, &width_, &height_);
}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        // Must run before tex_ is overwritten, or the old texture would leak.
        Reset();
        tex_ = other.tex_;
        width_ = other.width_;
        height_ = other.height_;
        other.tex_ = nullptr;
    }
    return *this;
}

void Texture::Reset() {
    if (tex_) SDL_DestroyTexture(tex_);
    tex_ = nullptr;
    width_ = height_ = 0;
}

Texture Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface) return {};
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (!t) {
        LogWarn("A texture could not be made: {}", SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return Texture(t);
}
