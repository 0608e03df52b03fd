// One game at a time on a save folder: a second lock on a held folder is refused at once, other folders are
// not affected, and the folder is free again once the holder lets go (or dies: the lock goes with the open
// file, so a crashed game leaves nothing behind).

#include "platform/store/FolderLock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

TEST(FolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempDir a("arrowstorm-lock");
    TempDir b("arrowstorm-lock");
    FolderLock first, second, other;
    ASSERT_EQ(first.Acquire(a.path()), FolderLock::Result::Held);
    EXPECT_TRUE(first.held());
    EXPECT_EQ(second.Acquire(a.path()), FolderLock::Result::Busy);
    EXPECT_FALSE(second.held());
    EXPECT_EQ(other.Acquire(b.path()), FolderLock::Result::Held);
    first.Release();
    EXPECT_EQ(second.Acquire(a.path()), FolderLock::Result::Held);
    // A folder not there yet is made.
    FolderLock fresh;
    EXPECT_EQ(fresh.Acquire(a.path() + "/new/saves"), FolderLock::Result::Held);
    EXPECT_TRUE(std::filesystem::is_directory(a.path() + "/new/saves"));
}

TEST(FolderLockTest, AnotherProcessIsRefusedAndAKilledHolderLeavesTheFolderFree) {
    TempDir folder("arrowstorm-lock");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock held;
        const char ok = held.Acquire(folder.path()) == FolderLock::Result::Held ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        pause();  // holds the folder until killed
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    FolderLock mine;
    EXPECT_EQ(mine.Acquire(folder.path()), FolderLock::Result::Busy);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(mine.Acquire(folder.path()), FolderLock::Result::Held);
    close(ready[0]);
    close(ready[1]);
}
