/*
 * Reads font files whole into byte vectors and opens SDL_ttf faces from those bytes on demand, one
 * per combination of size, weight and outline. The measuring methods go through PixelSize and
 * Face, so measured text and text drawn at that size share the same cached face. If the regular
 * bytes are empty, Face returns null and the measuring methods switch to proportions of the
 * requested size. A counter shared by the instances ties library start and stop to their
 * lifetimes.
 */
#include "text/Font.h"

#include "core/Assets.h"
#include "core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// SDL_ttf is started by the first font and stopped after the last one closed its faces.
int g_ttfUsers = 0;

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (path.empty()) return bytes;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return bytes;
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        // The second resize trims the buffer to the bytes actually delivered, so a short read
        // leaves no zero padding and a failed one leaves the empty vector callers test for.
        bytes.resize(SDL_RWread(rw, bytes.data(), 1, bytes.size()));
    }
    SDL_RWclose(rw);
    return bytes;
}

bool Readable(const std::string& path) {
    if (path.empty()) return false;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

std::pair<std::string, std::string> DefaultFiles() {
    std::string regular, bold;
    // An overriding regular font without its own bold leaves `bold` empty, so bold is derived from
    // it, not borrowed from another family.
    if (const char* env = std::getenv("ARROWSTORM_FONT"); env && *env) {
        regular = env;
        if (const char* b = std::getenv("ARROWSTORM_FONT_BOLD"); b && *b) bold = b;
    } else if (Assets::Exists("fonts/NanumGothic.ttf")) {
        regular = Assets::FullPath("fonts/NanumGothic.ttf");
        bold = Assets::FullPath("fonts/NanumGothicBold.ttf");
    } else {
        regular = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
        bold = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";
    }
    if (!Readable(bold)) bold.clear();
    return {regular, bold};
}

}  // namespace

Font::Font(const std::string& regularPath, const std::string& boldPath) {
    // The count rises before the early return below, so the destructor's decrement matches even
    // for a font that failed to load.
    if (g_ttfUsers++ == 0 && !TTF_WasInit() && TTF_Init() != 0) LogError("TTF_Init Failed ({})", TTF_GetError());
    regular_ = ReadFile(regularPath);
    if (regular_.empty()) {
        LogError("The font '{}' could not be read; text will not be drawn", regularPath);
        return;
    }
    if (!boldPath.empty() && boldPath != regularPath) {
        bold_ = ReadFile(boldPath);
        if (bold_.empty())
            LogWarn("The bold font '{}' could not be read; bold is drawn from the regular face", boldPath);
    }
}

Font::~Font() {
    // Faces must close before TTF_Quit; null entries are remembered failures.
    for (auto& [key, face] : faces_)
        if (face) TTF_CloseFont(face);
    faces_.clear();
    if (--g_ttfUsers == 0 && TTF_WasInit()) TTF_Quit();
}

Font& Font::Default() {
    static const std::pair<std::string, std::string> files = DefaultFiles();
    static Font font(files.first, files.second);
    return font;
}

int Font::PixelSize(float size) { return std::clamp(static_cast<int>(std::lround(size)), 1, 1000); }

TTF_Font* Font::Face(int pixelSize, bool bold, int outline) const {
    if (!ok()) return nullptr;
    // Clamping comes before the key is built, so requests for 0 and 1 share one face.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    const auto key = std::make_tuple(pixelSize, bold, outline);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    const bool ownBold = bold && !bold_.empty();
    const std::vector<unsigned char>& bytes = ownBold ? bold_ : regular_;
    // The bytes outlive every face (they are members), so the memory stream is safe for the face's lifetime.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to SDL_ttf, which closes it with the face.
    TTF_Font* face = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!face) {
        LogError("TTF_OpenFontRW Failed ({})", TTF_GetError());
    } else {
        // Emboldening a real bold file as well would thicken it twice.
        if (bold && !ownBold) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
        if (outline > 0) TTF_SetFontOutline(face, outline);
        TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    }
    faces_[key] = face;  // a failed size is remembered too, so it is not retried (and logged) every frame
    return face;
}

float Font::Width(std::string_view utf8, float size, bool bold) const {
    TTF_Font* face = Face(PixelSize(size), bold);
    if (!face) {
        // Estimated advances keep layout sensible without a font file.
        float w = 0.0f;
        // At size 20, one Hangul syllable and one Latin letter come to 20 + 11 = 31.
        size_t i = 0;
        while (i < utf8.size()) w += RichText::IsWide(RichText::NextCodepoint(utf8, i)) ? size : size * 0.55f;
        return w;
    }
    int w = 0, h = 0;
    const std::string text(utf8);  // SDL_ttf wants a terminated string
    if (TTF_SizeUTF8(face, text.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

float Font::Ascent(float size, bool bold) const {
    TTF_Font* face = Face(PixelSize(size), bold);
    return face ? static_cast<float>(TTF_FontAscent(face)) : size * 0.8f;
}

float Font::LineHeight(float size, bool bold) const {
    TTF_Font* face = Face(PixelSize(size), bold);
    return face ? static_cast<float>(TTF_FontLineSkip(face)) : size * 1.2f;
}
