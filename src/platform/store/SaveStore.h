#pragma once
// The save store: typed values under case-sensitive text keys, in named files (separate key spaces) plus one
// default file, all kept in one SQLite database in the player's preference folder.
//
// Every Save returns only after its transaction has committed, so a value is durable the moment the call
// returns; inside a Batch the saves commit together, all or none, when the batch ends. Records and item lists
// are stored as JSON text whose property order is kept as written; the game code decides the record layouts.
// Main thread only, one call at a time.
//
// A commit that fails (a full disk, an I/O error) loses nothing: its changes stay queued in memory, loads
// see them, and they are committed with the next save, the next batch or Retry. HasUnsaved tells the game
// to say so. A save folder that cannot be written (read-only) is found at Open: the progress in it is read,
// changes are kept in memory for the session, and that is logged once.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class SaveStore {
public:
    // The kinds of value a key can hold. A load of the wrong kind is refused (logged, default returned).
    enum class Kind { Bool, Int, Float, UInt64, Text, Json };

    // The process-wide store. Open it once at start-up; until then every call fails softly.
    static SaveStore& Get();

    // Opens (creating if needed) the database in `directory`. A database that is not ours or is corrupt is
    // moved aside (the log names the new path) and a fresh store is used. A folder or database that cannot be
    // written is opened read-only (IsReadOnly). Returns false only when no store can be had at all (no save
    // in an unwritable folder); the game then runs without saving.
    bool Open(const std::string& directory);
    // Runs a full checkpoint and closes. Safe to call when not open.
    void Close();
    bool IsOpen() const;
    // The database path in use (empty when closed).
    std::string Path() const;

    // Save replaces the previous value of `key` in `file` ("" is the default file). False on failure, which is
    // logged as "Save Failed (<message>)".
    bool Save(std::string_view key, bool value, std::string_view file = {});
    bool Save(std::string_view key, int32_t value, std::string_view file = {});
    bool Save(std::string_view key, float value, std::string_view file = {});
    bool Save(std::string_view key, uint64_t value, std::string_view file = {});
    bool Save(std::string_view key, std::string_view value, std::string_view file = {});
    bool Save(std::string_view key, const char* value, std::string_view file = {}) {
        return Save(key, std::string_view(value), file);
    }
    // Without this a std::string argument is ambiguous (it converts to both string_view and ordered_json).
    bool Save(std::string_view key, const std::string& value, std::string_view file = {}) {
        return Save(key, std::string_view(value), file);
    }
    bool Save(std::string_view key, const nlohmann::ordered_json& value, std::string_view file = {});

    // Load with a default: the default when the key is absent or holds another kind.
    bool LoadBool(std::string_view key, bool def, std::string_view file = {});
    int32_t LoadInt(std::string_view key, int32_t def, std::string_view file = {});
    float LoadFloat(std::string_view key, float def, std::string_view file = {});
    uint64_t LoadUInt64(std::string_view key, uint64_t def, std::string_view file = {});
    // Named apart from LoadText(key, file): with two string arguments the two could not be told apart.
    std::string LoadTextOr(std::string_view key, std::string_view def, std::string_view file = {});
    // Refuses LoadBool("key", "file literal"), which would otherwise take the literal as the bool default.
    // Pass the file as std::string or std::string_view.
    bool LoadBool(std::string_view key, const char* file) = delete;

    // Load without a default: empty when the key is absent (callers test KeyExists first) or when the stored
    // value is of another kind; both are logged as "Load Failed (<message>)".
    std::optional<bool> LoadBool(std::string_view key, std::string_view file = {});
    std::optional<int32_t> LoadInt(std::string_view key, std::string_view file = {});
    std::optional<float> LoadFloat(std::string_view key, std::string_view file = {});
    std::optional<uint64_t> LoadUInt64(std::string_view key, std::string_view file = {});
    std::optional<std::string> LoadText(std::string_view key, std::string_view file = {});
    // JSON records and lists; empty when absent, of another kind, or not parsable.
    std::optional<nlohmann::ordered_json> LoadJson(std::string_view key, std::string_view file = {});
    // The raw stored text of a JSON value, for reporting a value that did not parse.
    std::optional<std::string> LoadRaw(std::string_view key, std::string_view file = {});
    std::optional<Kind> KindOf(std::string_view key, std::string_view file = {});

    bool KeyExists(std::string_view key, std::string_view file = {});
    bool DeleteKey(std::string_view key, std::string_view file = {});
    // A file exists while it holds at least one key.
    bool FileExists(std::string_view file);
    bool DeleteFile(std::string_view file);

    // Moves a bad value out of the way for later inspection: the stored value is copied, with `reason`, into
    // the store's quarantine and the key is deleted. Returns false when the key was absent.
    bool MoveAside(std::string_view key, std::string_view file, std::string_view reason);
    // How many values have been moved aside (for tests and the developer panel).
    int QuarantineCount();

    // Runs a full checkpoint now (quit, app to background). Normal saves never wait for one.
    void Checkpoint();

    // ---- Several changes as one ----
    // Every save, delete and file delete between BeginBatch and the matching EndBatch is committed in one
    // transaction when the outermost batch ends: after a kill or a failed commit, either all of them are in
    // the save or none is (and then they stay queued, see HasUnsaved). Inside a batch Save returns true
    // and loads already see the new values. EndBatch returns whether the commit succeeded.
    void BeginBatch();
    bool EndBatch();
    bool InBatch() const;
    // The usual way: a scope. The batch commits when Commit is called or the scope ends.
    //     { SaveStore::Batch batch;  ...saves...  if (!batch.Commit()) ...; }
    class Batch {
    public:
        explicit Batch(SaveStore& store = SaveStore::Get());
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Ends the batch now; later calls return the same result.
        bool Commit();

    private:
        SaveStore* store_;
        bool result_ = false;
    };

    // ---- Changes that could not be saved ----
    // Changes kept in memory after a failed commit (none while a batch is open).
    bool HasUnsaved() const;
    int UnsavedCount() const;
    // Commits the kept changes now. True when nothing is left unsaved.
    bool Retry();
    // Open, but the folder or database cannot be written: nothing will be saved this session.
    bool IsReadOnly() const;
    // The web build, when the browser refuses lasting storage: the store works, but only in the page's
    // memory, and nothing outlives the tab (WebStorage.h).
    bool KeptInMemory() const;
    // Fault drills and tests: after `commits` more successful commits, every commit fails as if the disk
    // were full; a negative number empties the disk again. Close ends the drill.
    void SimulateFullDiskAfter(int commits);

    ~SaveStore();

private:
    SaveStore();
    bool OpenReadOnly(const std::string& path, const std::string& directory);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
