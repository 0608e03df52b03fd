#pragma once
// One game at a time on a save folder: an advisory lock on a file in it ("arrowstorm.lock"), held from before
// the save store opens until after it closes. Two games on one folder would read each other's saves (a
// dungeon record, the tickets, the pieces) at moments that depend on how fast each one runs. The lock goes
// with the process: a game that crashes or is killed leaves nothing to clean up. Where files cannot be locked
// (the web build keeps its saves in the browser) every folder is granted.

#include <string>

class FolderLock {
public:
    enum class Result {
        Held,         // this lock holds the folder now
        Busy,         // another game holds it
        Unavailable,  // the lock file cannot be made or opened (a read-only folder): nothing is held
    };

    FolderLock() = default;
    ~FolderLock() { Release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the folder (made if missing), releasing whatever this lock held before. Never waits.
    Result Acquire(const std::string& directory);
    void Release();
    bool held() const { return fd_ >= 0; }

    static constexpr const char* kFileName = "arrowstorm.lock";

private:
    int fd_ = -1;
};
