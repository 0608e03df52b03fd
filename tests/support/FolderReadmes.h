#pragma once
// What the engine's rooms and the game's floors share: folders whose README ends with the folders they stand on
// ("Depends on: core, render", or "nothing"), and the check that they stand on each other without a circle.

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

using FolderDepends = std::map<std::string, std::set<std::string>>;  // folder -> the folders its README names

// Every folder directly under `root` but `skip`, with what its README's "Depends on:" line names (nothing when
// the README or the line is missing: the tests say so on their own).
inline FolderDepends ReadDependsOn(const std::filesystem::path& root, const std::string& skip) {
    FolderDepends out;
    for (const auto& e : std::filesystem::directory_iterator(root)) {
        if (!e.is_directory() || e.path().filename() == skip) continue;
        std::set<std::string>& deps = out[e.path().filename().string()];
        const std::string readme = ReadText(e.path() / "README.md");
        std::smatch m;
        if (!std::regex_search(readme, m, std::regex("Depends on: ([a-z, ]+)"))) continue;
        std::stringstream list(m[1].str());
        std::string dep;
        while (std::getline(list, dep, ',')) {
            dep.erase(0, dep.find_first_not_of(' '));
            dep.erase(dep.find_last_not_of(' ') + 1);
            if (!dep.empty() && dep != "nothing") deps.insert(dep);
        }
    }
    return out;
}

// A folder that reaches itself through the folders it stands on; empty when there is none. Names outside the
// map are ends.
inline std::string DependsOnCircle(const FolderDepends& folders) {
    std::map<std::string, int> state;  // 1 visiting, 2 done
    std::string found;
    std::function<bool(const std::string&)> acyclic = [&](const std::string& f) {
        if (state[f] == 2) return true;
        if (state[f] == 1) {
            found = f;
            return false;
        }
        state[f] = 1;
        if (const auto it = folders.find(f); it != folders.end())
            for (const std::string& d : it->second)
                if (!acyclic(d)) return false;
        state[f] = 2;
        return true;
    };
    for (const auto& [folder, deps] : folders)
        if (!acyclic(folder)) return found;
    return {};
}
