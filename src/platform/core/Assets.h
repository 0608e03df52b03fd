#pragma once
// Read-only game assets (data/ files, fonts, shipped images), always through SDL_RWops so the same code reads
// from an Android package later. Paths are relative to the data root and use '/'.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Assets {
public:
    // The data root: set by the command line; otherwise data/ next to the executable, then the source tree's.
    static void SetRoot(std::string root);
    static const std::string& Root();
    // The full path of an asset under the root. Refuses (empty) paths that climb out of the root ("..") or are
    // absolute, so a name from data cannot reach other files.
    static std::string FullPath(std::string_view relative);
    // Whether the asset is there as a regular file (a link to one counts).
    static bool Exists(std::string_view relative);
    // Whole file as bytes/text; empty optional when missing, not a regular file (a folder, a pipe, a device)
    // or unreadable. `error`, when given, then says why, in Korean, with the full path (callers log or show
    // it once).
    static std::optional<std::string> ReadText(std::string_view relative, std::string* error = nullptr);
    static std::optional<std::vector<unsigned char>> ReadBytes(std::string_view relative, std::string* error = nullptr);
};
