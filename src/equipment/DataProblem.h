#pragma once
// One problem found in a game data file: which file, which entry, what is wrong (in Korean, for the person
// who edits the file).

#include <string>

struct DataProblem {
    std::string file;     // e.g. "Equipment.json"
    std::string entry;    // e.g. "items[12] (종류 2, id 5 \"강철 장검\")", or "(파일 전체)"
    std::string message;  // Korean, says what is wrong
    // "file, entry: message"
    std::string ToString() const;
};
