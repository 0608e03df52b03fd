#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it when the object
// goes. For save stores and settings files that tests must not share.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "arrowstorm") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) std::abort();  // no temporary folder: nothing a test could do
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // The save store's database inside it.
    std::string db() const { return path_ + "/arrowstorm.db"; }

private:
    std::string path_;
};
