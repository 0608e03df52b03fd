#include "core/Assets.h"

#include <SDL.h>

#include <filesystem>

namespace {
std::string g_root;

std::string DefaultRoot() {
    namespace fs = std::filesystem;
    if (char* base = SDL_GetBasePath()) {
        fs::path p = fs::path(base) / "data";
        SDL_free(base);
        std::error_code ec;
        if (fs::is_directory(p, ec)) return p.string();
    }
    return ARROWSTORM_SOURCE_DATA_DIR;
}
}  // namespace

void Assets::SetRoot(std::string root) { g_root = std::move(root); }

const std::string& Assets::Root() {
    if (g_root.empty()) g_root = DefaultRoot();
    return g_root;
}

std::string Assets::FullPath(std::string_view relative) {
    std::filesystem::path rel{std::string(relative)};
    if (relative.empty() || rel.is_absolute()) return {};
    for (const auto& part : rel)
        if (part == "..") return {};
    return (std::filesystem::path(Root()) / rel).string();
}

bool Assets::Exists(std::string_view relative) {
    const std::string full = FullPath(relative);
    if (full.empty()) return false;
    SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

std::optional<std::vector<unsigned char>> Assets::ReadBytes(std::string_view relative) {
    const std::string full = FullPath(relative);
    if (full.empty()) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::vector<unsigned char> bytes;
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        const size_t got = SDL_RWread(rw, bytes.data(), 1, bytes.size());
        bytes.resize(got);
    }
    SDL_RWclose(rw);
    return bytes;
}

std::optional<std::string> Assets::ReadText(std::string_view relative) {
    auto bytes = ReadBytes(relative);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}
