#pragma once
// Kill drills: a change of the save is made in a child process that dies after each of its commits in turn,
// and the parent looks at what reached the disk at every such kill point.
//
// Kill point n: the child's store has room for n more commits (the next one fails as if the disk were full,
// so nothing of it lands), and when the change returns the child is killed with SIGKILL, losing whatever it
// still held in memory. So the disk holds exactly the change's first n commits. The drill runs n = 0, 1, 2...
// until the change completes within n commits: that last point is the change finished. Every point starts
// from its own copy of the same save folder.
//
// The objects the change works on are made in the parent before the drill (the child gets copies of them);
// the store must be open on `folder`, and is open on it again when the drill returns.

#include "platform/store/SaveStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

struct KillDrillResult {
    int points = 0;                // kill points tried (commits of the change + 1)
    std::vector<int> inconsistent;  // the points whose save `check` refused
};

// `change()` runs in the child; `check(n)` runs in the parent with the store open on what the child left at
// point n, and returns true when that save is consistent.
template <class Change, class Check>
KillDrillResult RunKillDrill(const std::string& folder, Change change, Check check, int maxPoints = 100) {
    KillDrillResult result;
    SaveStore& store = SaveStore::Get();
    store.Close();
    for (int n = 0; n < maxPoints; ++n) {
        TempDir copy("arrowstorm-kill");
        std::filesystem::copy(folder, copy.path(), std::filesystem::copy_options::recursive |
                                                       std::filesystem::copy_options::overwrite_existing);
        int pipeFds[2];
        if (pipe(pipeFds) != 0) break;
        const pid_t pid = fork();
        if (pid < 0) break;
        if (pid == 0) {
            close(pipeFds[0]);
            if (!SaveStore::Get().Open(copy.path())) _exit(3);
            SaveStore::Get().SimulateFullDiskAfter(n);
            change();
            const char done = SaveStore::Get().HasUnsaved() ? 'u' : 'd';
            if (write(pipeFds[1], &done, 1) != 1) _exit(4);
            raise(SIGKILL);
            _exit(5);
        }
        close(pipeFds[1]);
        char done = '?';
        const bool told = read(pipeFds[0], &done, 1) == 1;
        close(pipeFds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(told && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill point " << n << ": status "
                                                                                << status;
        result.points = n + 1;
        if (!told) break;
        EXPECT_TRUE(store.Open(copy.path()));
        if (!check(n)) result.inconsistent.push_back(n);
        store.Close();
        if (done == 'd') break;
    }
    EXPECT_TRUE(store.Open(folder));
    return result;
}
