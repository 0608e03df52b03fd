#include "store/FolderLock.h"

#include <filesystem>

#if !defined(__EMSCRIPTEN__)
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

FolderLock::Result FolderLock::Acquire(const std::string& directory) {
    Release();
#if defined(__EMSCRIPTEN__)
    (void)directory;
    return Result::Held;
#else
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    const std::string path = (std::filesystem::path(directory) / kFileName).string();
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);  // a lock file left in a folder now read-only
    if (fd < 0) return Result::Unavailable;
    // flock, not fcntl: SQLite's own fcntl locks on the database would be dropped when any descriptor of a
    // file closes, and a lock of this kind belongs to its open file, so a second open in one process is
    // refused as well.
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool busy = errno == EWOULDBLOCK;
        close(fd);
        return busy ? Result::Busy : Result::Unavailable;
    }
    fd_ = fd;
    return Result::Held;
#endif
}

void FolderLock::Release() {
#if !defined(__EMSCRIPTEN__)
    if (fd_ >= 0) close(fd_);  // closing the file lets the lock go
#endif
    fd_ = -1;
}
