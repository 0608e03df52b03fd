#include "core/Assets.h"

#include <SDL.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {
std::string g_root;

// Larger than anything the game ships by far; a size beyond it is not a data file.
constexpr Sint64 kMaxAssetBytes = Sint64{256} * 1024 * 1024;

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

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Opens `full` for reading when it is a regular file. On desktop the check is made before opening: opening
// a pipe would block until someone writes to it, and a folder opens and then reports an absurd size. (An
// Android package's assets are not files of the file system; SDL reads them from the package.)
SDL_RWops* OpenRegular(const std::string& full, std::string* error) {
#ifndef __ANDROID__
    struct stat st {};
    if (stat(full.c_str(), &st) != 0) {
        SetError(error, errno == ENOENT ? "파일이 없습니다: " + full : "파일을 읽을 수 없습니다 (" + std::string(std::strerror(errno)) + "): " + full);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        SetError(error, std::string(S_ISDIR(st.st_mode) ? "파일이 아니라 폴더입니다: " : "일반 파일이 아닙니다: ") + full);
        return nullptr;
    }
#endif
    SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
    if (!rw) SetError(error, "파일을 열 수 없습니다 (" + std::string(SDL_GetError()) + "): " + full);
    return rw;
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
    SDL_RWops* rw = OpenRegular(full, nullptr);
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

std::optional<std::vector<unsigned char>> Assets::ReadBytes(std::string_view relative, std::string* error) {
    const std::string full = FullPath(relative);
    if (full.empty()) {
        SetError(error, "데이터 폴더 밖의 경로는 읽지 않습니다: " + std::string(relative));
        return std::nullopt;
    }
    SDL_RWops* rw = OpenRegular(full, error);
    if (!rw) return std::nullopt;
    std::vector<unsigned char> bytes;
    const Sint64 size = SDL_RWsize(rw);
    if (size < 0 || size > kMaxAssetBytes) {
        SDL_RWclose(rw);
        SetError(error, "파일 크기를 알 수 없거나 너무 큽니다 (" + std::to_string(size) + " 바이트): " + full);
        return std::nullopt;
    }
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        const size_t got = SDL_RWread(rw, bytes.data(), 1, bytes.size());
        bytes.resize(got);
    }
    SDL_RWclose(rw);
    return bytes;
}

std::optional<std::string> Assets::ReadText(std::string_view relative, std::string* error) {
    auto bytes = ReadBytes(relative, error);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}
