#pragma once
// A table of what registers itself while the program starts, by key: content that a file adds from its own
// static initialiser and no other code names (the game links such files whole). The table is built on first
// use, so a registration from any file's initialiser finds it ready whatever the files' order; lookups come
// after main starts. In key order, the same on every run. Main thread only.
//
// `Tag` keeps apart tables of the same key and entry types (each owner names itself):
//     using Table = Registry<BossPictures, std::string, Painter>;

#include <cassert>
#include <map>
#include <utility>

template <class Tag, class Key, class Entry>
class Registry {
public:
    // Adds `entry` under `key`; true, so a file can keep the answer in a constant. A second entry under one
    // key is a programmer's error.
    static bool Add(const Key& key, Entry entry) {
        [[maybe_unused]] const bool fresh = Table().emplace(key, std::move(entry)).second;
        assert(fresh && "two entries registered under one key");
        return true;
    }
    // The entry under `key`; null when none.
    static const Entry* Find(const Key& key) {
        const auto it = Table().find(key);
        return it == Table().end() ? nullptr : &it->second;
    }
    static const std::map<Key, Entry>& All() { return Table(); }

private:
    static std::map<Key, Entry>& Table() {
        static std::map<Key, Entry> table;
        return table;
    }
};
