// Assets read regular files only: a data file that is a folder, a pipe or a device is refused with its
// path, instead of being read as a file of absurd size (a folder reported a size near 2^63 and ended the
// game with std::bad_alloc) or blocking forever (a pipe nobody writes).

#include "platform/core/Assets.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(Assets, OnlyRegularFilesAreRead) {
    TempDir root;
    Assets::SetRoot(root.path());
    std::ofstream(root.path() + "/good.json") << "{\"a\": 1}";
    std::ofstream(root.path() + "/empty.json");
    std::filesystem::create_directory(root.path() + "/folder.json");
    ASSERT_EQ(mkfifo((root.path() + "/pipe.json").c_str(), 0600), 0);
    std::filesystem::create_symlink(root.path() + "/good.json", root.path() + "/link.json");

    EXPECT_EQ(Assets::ReadText("good.json").value_or("?"), "{\"a\": 1}");
    EXPECT_EQ(Assets::ReadText("link.json").value_or("?"), "{\"a\": 1}") << "a link to a file is a file";
    EXPECT_EQ(Assets::ReadText("empty.json").value_or("?"), "");
    EXPECT_TRUE(Assets::Exists("good.json"));

    for (const char* odd : {"folder.json", "pipe.json", "missing.json"}) {
        SCOPED_TRACE(odd);
        std::string error;
        EXPECT_FALSE(Assets::ReadText(odd, &error));
        EXPECT_FALSE(Assets::ReadBytes(odd));
        EXPECT_FALSE(Assets::Exists(odd));
        EXPECT_NE(error.find(root.path() + "/" + odd), std::string::npos) << error;
    }
    std::string error;
    Assets::ReadText("folder.json", &error);
    EXPECT_NE(error.find("폴더"), std::string::npos) << error;
    Assets::ReadText("missing.json", &error);
    EXPECT_NE(error.find("없습니다"), std::string::npos) << error;
    Assets::SetRoot(ARROWSTORM_SOURCE_DATA_DIR);
}

}  // namespace
