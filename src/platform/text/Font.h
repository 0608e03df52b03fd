#pragma once
// A font family (regular and bold) over SDL_ttf, read once into memory through SDL_RWops so the same code
// reads from an Android package. Faces are opened per whole pixel size on first use and kept.
//
// The game's font is Font::Default(): the file named by ARROWSTORM_FONT (and ARROWSTORM_FONT_BOLD), else
// fonts/NanumGothic.ttf and fonts/NanumGothicBold.ttf under the data root, else the system's fonts-nanum.
// When no file can be read the failure is logged once; the font then measures with estimated widths and
// draws nothing, so layout and tests still work.

#include "text/RichText.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

class Font : public TextMeasurer {
public:
    // `boldPath` may be empty: bold is then the regular face emboldened by SDL_ttf.
    Font(const std::string& regularPath, const std::string& boldPath);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The game's font; lives until the program ends.
    static Font& Default();

    bool ok() const { return !regular_.empty(); }

    // The face at `pixelSize` (em height in canvas pixels, clamped to 1..1000), or null when the font is
    // missing. With `outline` > 0 a separate face draws glyph outlines that many pixels thick. Owned by the
    // font; valid while the font lives.
    TTF_Font* Face(int pixelSize, bool bold, int outline = 0) const;
    // Size a fractional style size is drawn at.
    static int PixelSize(float size);

    float Width(std::string_view utf8, float size, bool bold) const override;
    float Ascent(float size, bool bold) const override;
    float LineHeight(float size, bool bold) const override;

private:
    std::vector<unsigned char> regular_;
    std::vector<unsigned char> bold_;  // empty: synthesise from regular_
    mutable std::map<std::tuple<int, bool, int>, TTF_Font*> faces_;
};
