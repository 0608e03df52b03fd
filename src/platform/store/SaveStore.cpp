#include "store/SaveStore.h"

#include "core/Log.h"
#include "store/WebStorage.h"

#include <sqlite3.h>

#include <cassert>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include <unistd.h>
#include <utility>

// [SECTION] Layout of the database
// [SECTION] Small SQLite helpers (RAII handles, bound statements)
// [SECTION] Background checkpointer
// [SECTION] Opening, checking and moving aside
// [SECTION] SaveStore

namespace fs = std::filesystem;

namespace {

// [SECTION] Layout of the database ---------------------------------------------------------------------------

// Marks a database file as ours ("ARST"). A file with any other id, or with tables but no id, belongs to
// something else and is never written to.
constexpr int64_t kApplicationId = 0x41525354;
// Bump when the table layout changes; an older build then moves a newer database aside instead of misreading it.
constexpr int64_t kSchemaVersion = 1;
constexpr const char* kDatabaseName = "arrowstorm.db";

// `value` has no declared type on purpose: a typed column would apply SQLite's affinity and turn a text such
// as "123" into a number behind our back.
constexpr const char* kCreateSchema =
    "CREATE TABLE entries("
    " file TEXT NOT NULL,"
    " key TEXT NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value,"
    " PRIMARY KEY(file, key)) WITHOUT ROWID;"
    "CREATE TABLE quarantine("
    " id INTEGER PRIMARY KEY,"
    " file TEXT NOT NULL,"
    " key TEXT NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value,"
    " reason TEXT NOT NULL,"
    " moved_at INTEGER NOT NULL);";

// The kind codes written to disk. They are fixed forever, independent of the order of SaveStore::Kind.
// Floats are stored as their 32-bit pattern and uint64 values as their 64-bit pattern (SQLite integers are
// signed, and a REAL column would lose NaN payloads and the sign of zero).
constexpr int kCodeBool = 1;
constexpr int kCodeInt = 2;
constexpr int kCodeFloat = 3;
constexpr int kCodeUInt64 = 4;
constexpr int kCodeText = 5;
constexpr int kCodeJson = 6;

int CodeOf(SaveStore::Kind kind) {
    switch (kind) {
        case SaveStore::Kind::Bool: return kCodeBool;
        case SaveStore::Kind::Int: return kCodeInt;
        case SaveStore::Kind::Float: return kCodeFloat;
        case SaveStore::Kind::UInt64: return kCodeUInt64;
        case SaveStore::Kind::Text: return kCodeText;
        case SaveStore::Kind::Json: return kCodeJson;
    }
    return 0;
}

std::optional<SaveStore::Kind> KindOfCode(int64_t code) {
    switch (code) {
        case kCodeBool: return SaveStore::Kind::Bool;
        case kCodeInt: return SaveStore::Kind::Int;
        case kCodeFloat: return SaveStore::Kind::Float;
        case kCodeUInt64: return SaveStore::Kind::UInt64;
        case kCodeText: return SaveStore::Kind::Text;
        case kCodeJson: return SaveStore::Kind::Json;
        default: return std::nullopt;
    }
}

const char* KindName(SaveStore::Kind kind) {
    switch (kind) {
        case SaveStore::Kind::Bool: return "bool";
        case SaveStore::Kind::Int: return "int";
        case SaveStore::Kind::Float: return "float";
        case SaveStore::Kind::UInt64: return "uint64";
        case SaveStore::Kind::Text: return "text";
        case SaveStore::Kind::Json: return "JSON";
    }
    return "?";
}

// For log lines: where a value lives.
std::string Where(std::string_view key, std::string_view file) {
    std::string out = "key \"";
    out.append(key);
    out += file.empty() ? "\" in the default file" : "\" in file \"";
    if (!file.empty()) {
        out.append(file);
        out += '"';
    }
    return out;
}

// [SECTION] Small SQLite helpers -----------------------------------------------------------------------------

struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbClose>;

struct StmtFinalize {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

// One use of a cached statement. Resetting on scope exit matters beyond tidiness: a SELECT left un-reset keeps
// its read transaction open, which pins the WAL so no checkpoint can ever finish.
class Bound {
public:
    explicit Bound(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Bound() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;

    // The text must outlive this object (bound without copying).
    bool Text(int index, std::string_view text) {
        if (text.size() > static_cast<size_t>(INT_MAX)) return false;
        // An empty view may have a null data pointer, which SQLite would bind as NULL instead of "".
        const char* data = text.data() ? text.data() : "";
        return sqlite3_bind_text(stmt_, index, data, static_cast<int>(text.size()), SQLITE_STATIC) == SQLITE_OK;
    }
    bool Int(int index, int64_t value) { return sqlite3_bind_int64(stmt_, index, value) == SQLITE_OK; }
    int Step() { return sqlite3_step(stmt_); }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_;
};

StmtPtr Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    return StmtPtr(raw);
}

bool IsCorruptCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a one-value query (a pragma or a count). Returns the SQLite result code.
int QueryInt(sqlite3* db, const char* sql, int64_t& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    StmtPtr stmt(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        out = sqlite3_column_int64(stmt.get(), 0);
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    StmtPtr stmt(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Column names of a table in order ("a,b,c"; empty when there is no such table), or the SQLite error code.
int TableColumns(sqlite3* db, const char* table, std::string& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1) ORDER BY cid", -1, &raw, nullptr);
    StmtPtr stmt(raw);
    if (rc != SQLITE_OK) return rc;
    sqlite3_bind_text(stmt.get(), 1, table, -1, SQLITE_STATIC);
    out.clear();
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        if (!out.empty()) out += ',';
        const unsigned char* name = sqlite3_column_text(stmt.get(), 0);
        out += name ? reinterpret_cast<const char*>(name) : "";
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ErrorText(sqlite3* db, int rc) {
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && *msg && std::strcmp(msg, "not an error") != 0) return msg;
    }
    return sqlite3_errstr(rc);
}

// [SECTION] Background checkpointer --------------------------------------------------------------------------

// With automatic checkpoints off, the WAL would grow without end. This thread copies it back into the database
// on its own connection with PASSIVE checkpoints, which never block a writer, so a Save never waits for the
// database file's fsync. It runs when the WAL passes kCheckpointPages and otherwise every kCheckpointPeriod
// while there are unsaved frames.
class Checkpointer {
public:
    static constexpr int kCheckpointPages = 256;  // about 1 MiB of 4 KiB pages
    static constexpr std::chrono::seconds kCheckpointPeriod{5};

    ~Checkpointer() { Stop(); }

    bool Start(const std::string& path) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        DbPtr db(raw);
        if (rc != SQLITE_OK) {
            LogWarn("Checkpoint Failed ({})", ErrorText(db.get(), rc));
            return false;
        }
        // A connection learns that the file is in WAL mode only when it first reads it; until then a
        // checkpoint on it is a silent no-op.
        std::string mode;
        rc = QueryText(db.get(), "PRAGMA journal_mode", mode);
        if (rc != SQLITE_OK || mode != "wal") {
            LogWarn("Checkpoint Failed (background connection sees journal mode \"{}\": {})", mode,
                    ErrorText(db.get(), rc));
            return false;
        }
        db_ = std::move(db);
        {
            std::lock_guard lock(flagsMutex_);
            stop_ = false;
            wanted_ = false;
            dirty_ = false;
        }
        thread_ = std::thread([this] { Run(); });
        return true;
    }

    void Stop() {
        if (thread_.joinable()) {
            {
                std::lock_guard lock(flagsMutex_);
                stop_ = true;
            }
            wake_.notify_one();
            thread_.join();
        }
        db_.reset();
    }

    // Called on the main thread from the WAL hook after every commit; only touches flags.
    void Committed(int walPages) {
        bool wake = false;
        {
            std::lock_guard lock(flagsMutex_);
            dirty_ = true;
            if (walPages >= kCheckpointPages && !wanted_) wanted_ = wake = true;
        }
        if (wake) wake_.notify_one();
    }

    // Held around every checkpoint so a full checkpoint on the main connection never races a passive one.
    std::mutex& CheckpointMutex() { return checkpointMutex_; }

    void MarkClean() {
        std::lock_guard lock(flagsMutex_);
        dirty_ = wanted_ = false;
    }

private:
    void Run() {
        std::unique_lock lock(flagsMutex_);
        while (!stop_) {
            wake_.wait_for(lock, kCheckpointPeriod, [this] { return stop_ || wanted_; });
            if (stop_) break;
            if (!wanted_ && !dirty_) continue;
            wanted_ = dirty_ = false;
            lock.unlock();
            {
                std::lock_guard ckpt(checkpointMutex_);
                int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
                // BUSY only means another checkpoint was running; the next round catches up.
                if (rc != SQLITE_OK && rc != SQLITE_BUSY && !reported_) {
                    reported_ = true;
                    LogWarn("Checkpoint Failed ({})", ErrorText(db_.get(), rc));
                }
            }
            lock.lock();
        }
    }

    DbPtr db_;
    std::thread thread_;
    std::mutex flagsMutex_;
    std::condition_variable wake_;
    std::mutex checkpointMutex_;
    bool stop_ = false;
    bool wanted_ = false;
    bool dirty_ = false;
    bool reported_ = false;  // background thread only
};

// [SECTION] Opening, checking and moving aside ---------------------------------------------------------------

enum class Verdict { Usable, Unusable, Failed };

struct CheckResult {
    Verdict verdict = Verdict::Failed;
    std::string problem;  // why it is unusable, or why opening failed
};

CheckResult Unusable(std::string why) { return {Verdict::Unusable, std::move(why)}; }
CheckResult Failed(std::string why) { return {Verdict::Failed, std::move(why)}; }

// Sorts an error met while reading an existing file: damage means the file must go, anything else (locked,
// I/O error, out of memory) must leave it alone.
CheckResult FromError(sqlite3* db, int rc, const char* what) {
    std::string msg = std::string(what) + ": " + ErrorText(db, rc);
    return IsCorruptCode(rc) ? Unusable("is damaged (" + msg + ")") : Failed(msg);
}

// Opens the file and decides whether it is a store of ours. Creates the schema in an empty file. Reads only,
// until it is sure the file is ours, so a foreign database is never altered.
CheckResult OpenAndCheck(const std::string& path, DbPtr& out) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) {
        if (IsCorruptCode(rc)) return Unusable("is not a database (" + ErrorText(db.get(), rc) + ")");
        return Failed(ErrorText(db.get(), rc));
    }
    sqlite3_extended_result_codes(db.get(), 1);
    // Closing the last connection normally checkpoints the WAL into the database; on a file that turns out
    // not to be ours that would be a write to someone else's file. Turned back on once the file is ours.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another copy of the game holding the file: wait a little, then give up rather than move it aside.
    sqlite3_busy_timeout(db.get(), 2000);

    int64_t appId = 0, version = 0, objects = 0;
    if ((rc = QueryInt(db.get(), "PRAGMA application_id", appId)) != SQLITE_OK) {
        if ((rc & 0xff) == SQLITE_NOTADB) return Unusable("is not a database (" + ErrorText(db.get(), rc) + ")");
        return FromError(db.get(), rc, "reading its header");
    }
    if ((rc = QueryInt(db.get(), "PRAGMA user_version", version)) != SQLITE_OK)
        return FromError(db.get(), rc, "reading its header");
    if ((rc = QueryInt(db.get(), "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK)
        return FromError(db.get(), rc, "reading its schema");

    if (appId == 0 && version == 0 && objects == 0) {
        // A new (or empty) file: make it ours. WAL first, so even the schema goes through the WAL.
        sqlite3_exec(db.get(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        std::string sql = std::string("BEGIN IMMEDIATE;") + kCreateSchema +
                          "PRAGMA application_id=" + std::to_string(kApplicationId) +
                          ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT;";
        char* err = nullptr;
        rc = sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            std::string msg = err ? err : ErrorText(db.get(), rc);
            sqlite3_free(err);
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            return Failed("creating the tables: " + msg);
        }
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        out = std::move(db);
        return {Verdict::Usable, {}};
    }

    if (appId != kApplicationId)
        return Unusable("belongs to another program (application id " + std::to_string(appId) + ")");
    if (version != kSchemaVersion)
        return Unusable("has save format " + std::to_string(version) + ", this build reads format " +
                        std::to_string(kSchemaVersion));

    std::string check;
    if ((rc = QueryText(db.get(), "PRAGMA quick_check", check)) != SQLITE_OK)
        return FromError(db.get(), rc, "checking it");
    if (check != "ok") {
        for (char& c : check)
            if (c == '\n') c = ';';
        return Unusable("failed its integrity check (" + check + ")");
    }

    std::string entries, quarantine;
    if ((rc = TableColumns(db.get(), "entries", entries)) != SQLITE_OK) return FromError(db.get(), rc, "reading its schema");
    if ((rc = TableColumns(db.get(), "quarantine", quarantine)) != SQLITE_OK)
        return FromError(db.get(), rc, "reading its schema");
    if (entries != "file,key,kind,value" || quarantine != "id,file,key,kind,value,reason,moved_at")
        return Unusable("has an unexpected table layout");

    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    out = std::move(db);
    return {Verdict::Usable, {}};
}

std::string TimestampForName() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Renames the database and its journal files to <path>.corrupt-<time> so the moved copy stays openable. The
// WAL must move with it: it may hold the moved file's latest commits, and SQLite deletes a WAL it finds
// beside a new empty database. Returns the new path, or empty with `error` set.
std::string MoveDatabaseAside(const std::string& path, std::string& error) {
    std::string base = path + ".corrupt-" + TimestampForName();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) target = base + "-" + std::to_string(n);

    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* suffix : {"-wal", "-journal"}) {
        std::string side = path + suffix;
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, target + suffix, ec);
        if (ec) {
            fs::remove(side, ec);
            if (fs::exists(side, ec)) {
                error = "could not move or remove " + side;
                return {};
            }
        }
    }
    // The shared-memory index is rebuilt from the WAL; a stale one must not meet the fresh database.
    fs::remove(path + "-shm", ec);
    return target;
}

}  // namespace

// [SECTION] SaveStore ----------------------------------------------------------------------------------------

struct SaveStore::Impl {
    DbPtr db;
    std::string path;
    Checkpointer checkpointer;
    StmtPtr put, get, exists, del, fileExists, delFile, toQuarantine, quarantineCount, begin, commit, rollback;
    bool closedReported = false;
    std::thread::id owner;

    // A change not yet committed: inside a batch, or kept after a commit that failed. Loads see these first,
    // so the game reads what it wrote whether or not the disk has it yet.
    struct Op {
        enum class Type { Put, DeleteKey, DeleteFile };
        Type type = Type::Put;
        std::string file, key;
        int code = 0;          // Put: the kind code
        bool isText = false;   // Put: `text` holds the value, else `integer`
        int64_t integer = 0;
        std::string text;
    };
    std::vector<Op> queue;  // oldest first; one entry a key at most

    static Op PutOp(std::string_view key, std::string_view file, SaveStore::Kind kind, int64_t value) {
        Op op;
        op.file = file;
        op.key = key;
        op.code = CodeOf(kind);
        op.integer = value;
        return op;
    }
    static Op PutOp(std::string_view key, std::string_view file, SaveStore::Kind kind, std::string value) {
        Op op = PutOp(key, file, kind, int64_t{0});
        op.isText = true;
        op.text = std::move(value);
        return op;
    }
    int batchDepth = 0;
    bool readOnly = false;          // the save folder or database cannot be written: said once at Open
    bool failing = false;           // the last commit failed; further failures are logged quietly
    int commitsBeforeFull = -1;     // fault drills: commits that still succeed (-1: the disk never fills)

    bool PrepareAll() {
        sqlite3* d = db.get();
        put = Prepare(d, "INSERT OR REPLACE INTO entries(file, key, kind, value) VALUES(?1, ?2, ?3, ?4)");
        get = Prepare(d, "SELECT kind, value FROM entries WHERE file = ?1 AND key = ?2");
        exists = Prepare(d, "SELECT 1 FROM entries WHERE file = ?1 AND key = ?2");
        del = Prepare(d, "DELETE FROM entries WHERE file = ?1 AND key = ?2");
        fileExists = Prepare(d, "SELECT 1 FROM entries WHERE file = ?1 LIMIT 1");
        delFile = Prepare(d, "DELETE FROM entries WHERE file = ?1");
        toQuarantine = Prepare(d,
                               "INSERT INTO quarantine(file, key, kind, value, reason, moved_at) "
                               "SELECT file, key, kind, value, ?3, ?4 FROM entries WHERE file = ?1 AND key = ?2");
        quarantineCount = Prepare(d, "SELECT count(*) FROM quarantine");
        begin = Prepare(d, "BEGIN IMMEDIATE");
        commit = Prepare(d, "COMMIT");
        rollback = Prepare(d, "ROLLBACK");
        return put && get && exists && del && fileExists && delFile && toQuarantine && quarantineCount && begin &&
               commit && rollback;
    }

    void FinalizeAll() {
        for (StmtPtr* s : {&put, &get, &exists, &del, &fileExists, &delFile, &toQuarantine, &quarantineCount, &begin,
                           &commit, &rollback})
            s->reset();
    }

    // True when usable; otherwise reports the closed store (loudly once, then quietly: the game keeps
    // running without saving and would otherwise fill the log).
    bool Ready(const char* op) {
        assert(std::this_thread::get_id() == owner && "SaveStore is main-thread only");
        if (db) return true;
        if (!closedReported) {
            closedReported = true;
            LogWarn("{} Failed (the save store is not open; nothing will be saved)", op);
        } else {
            LogDebug("{} Failed (the save store is not open)", op);
        }
        return false;
    }

    std::string Error(int rc) const { return ErrorText(db.get(), rc); }

    static int WalHook(void* self, sqlite3*, const char*, int pages) {
        static_cast<Impl*>(self)->checkpointer.Committed(pages);
        return SQLITE_OK;
    }

    // The one write path: every change is queued, and outside a batch committed at once.
    bool Enqueue(Op op, const char* what) {
        if (!Ready(what)) return false;
        // SQLite refuses longer texts; a value that can never be written must not wait in the queue forever.
        if (op.key.size() > kMaxBytes || op.file.size() > kMaxBytes || op.text.size() > kMaxBytes) {
            LogWarn("{} Failed (key or value too large: {})", what, Where(op.key, op.file));
            return false;
        }
        // What this change replaces is dropped: a later value of a key, or a deleted file, wins.
        std::erase_if(queue, [&](const Op& o) {
            if (o.file != op.file) return false;
            if (op.type == Op::Type::DeleteFile) return true;
            return o.type != Op::Type::DeleteFile && o.key == op.key;
        });
        queue.push_back(std::move(op));
        if (batchDepth > 0) return true;
        return Flush();
    }

    static constexpr size_t kMaxBytes = 500u * 1000u * 1000u;

    bool Step(sqlite3_stmt* stmt, std::string& error) {
        Bound b(stmt);
        const int rc = b.Step();
        if (rc == SQLITE_DONE) return true;
        error = Error(rc);
        return false;
    }

    bool Apply(const Op& op, std::string& error) {
        sqlite3_stmt* stmt = op.type == Op::Type::Put ? put.get() : op.type == Op::Type::DeleteKey ? del.get() : delFile.get();
        Bound b(stmt);
        bool bound = b.Text(1, op.file);
        if (op.type != Op::Type::DeleteFile) bound = bound && b.Text(2, op.key);
        if (op.type == Op::Type::Put)
            bound = bound && b.Int(3, op.code) && (op.isText ? b.Text(4, op.text) : b.Int(4, op.integer));
        const int rc = bound ? b.Step() : SQLITE_TOOBIG;
        if (rc == SQLITE_DONE) return true;
        error = Error(rc) + ": " + (op.type == Op::Type::DeleteFile ? "file \"" + op.file + "\"" : Where(op.key, op.file));
        return false;
    }

    // Commits every queued change in one transaction: all of them or none. On failure they stay queued for
    // the next commit (the next save, the end of the next batch, or Retry).
    bool Flush() {
        if (queue.empty()) return true;
        if (readOnly) return false;
        std::string error;
        bool ok = commitsBeforeFull != 0;
        if (!ok) error = "database or disk is full (fault drill)";
        if (ok && commitsBeforeFull > 0) --commitsBeforeFull;
        if (ok) ok = Step(begin.get(), error);
        for (size_t i = 0; ok && i < queue.size(); ++i) ok = Apply(queue[i], error);
        if (ok) ok = Step(commit.get(), error);
        if (!ok && !sqlite3_get_autocommit(db.get())) {
            std::string ignored;
            Step(rollback.get(), ignored);
        }
        if (!ok) {
            if (!failing)
                LogWarn("Save Failed ({}); {} change(s) are kept and saved as soon as saving works again", error,
                        queue.size());
            else
                LogDebug("Save Failed ({}); {} change(s) kept", error, queue.size());
            failing = true;
            return false;
        }
        if (failing) LogInfo("Saving works again: the {} change(s) kept are saved", queue.size());
        failing = false;
        queue.clear();
        // The web build: the commit goes on to the browser's lasting storage at once (write-through).
        WebStorage::Persist();
        return true;
    }

    // The newest queued change to (file, key): its Put or DeleteKey, or a DeleteFile of its file.
    const Op* Pending(std::string_view key, std::string_view file) const {
        for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
            if (it->file != file) continue;
            if (it->type == Op::Type::DeleteFile || it->key == key) return &*it;
        }
        return nullptr;
    }

    // A queued value as a load of `want` sees it: the value, or nothing (absent, or of another kind).
    const Op* PendingValue(std::string_view key, std::string_view file, SaveStore::Kind want, bool quietAbsent,
                           bool& found) const {
        const Op* p = Pending(key, file);
        found = p != nullptr;
        if (!p) return nullptr;
        if (p->type != Op::Type::Put) {
            if (!quietAbsent) LogWarn("Load Failed (no such {})", Where(key, file));
            return nullptr;
        }
        if (p->code != CodeOf(want)) {
            const auto have = KindOfCode(p->code);
            LogWarn("Load Failed ({} holds {}, not {})", Where(key, file), have ? KindName(*have) : "?", KindName(want));
            return nullptr;
        }
        return p;
    }

    // Looks up the row of `key`; when Found, `b` stays on the row for the caller to read.
    enum class Fetch { Found, Absent, Failed };
    Fetch Row(Bound& b, std::string_view key, std::string_view file, const char* op) {
        if (!b.Text(1, file) || !b.Text(2, key)) {
            LogWarn("{} Failed (key too large: {})", op, Where(key, file));
            return Fetch::Failed;
        }
        int rc = b.Step();
        if (rc == SQLITE_ROW) return Fetch::Found;
        if (rc == SQLITE_DONE) return Fetch::Absent;
        LogWarn("{} Failed ({}: {})", op, Error(rc), Where(key, file));
        return Fetch::Failed;
    }

    // Loads an integer-backed value of `want` kind; nullopt when absent, of another kind or damaged.
    // `quietAbsent` is for loads with a default, where absence is normal.
    std::optional<int64_t> LoadInteger(std::string_view key, std::string_view file, SaveStore::Kind want,
                                       int64_t min, int64_t max, bool quietAbsent) {
        if (!Ready("Load")) return std::nullopt;
        bool queued = false;
        if (const Op* p = PendingValue(key, file, want, quietAbsent, queued)) return p->integer;
        if (queued) return std::nullopt;
        Bound b(get.get());
        Fetch f = Row(b, key, file, "Load");
        if (f == Fetch::Absent && !quietAbsent) LogWarn("Load Failed (no such {})", Where(key, file));
        if (f != Fetch::Found) return std::nullopt;
        if (!CheckKind(b, key, file, want)) return std::nullopt;
        int64_t v = sqlite3_column_int64(b.get(), 1);
        if (sqlite3_column_type(b.get(), 1) != SQLITE_INTEGER || v < min || v > max) {
            LogWarn("Load Failed (damaged {} value: {})", KindName(want), Where(key, file));
            return std::nullopt;
        }
        return v;
    }

    std::optional<std::string> LoadString(std::string_view key, std::string_view file, SaveStore::Kind want,
                                          bool quietAbsent) {
        if (!Ready("Load")) return std::nullopt;
        bool queued = false;
        if (const Op* p = PendingValue(key, file, want, quietAbsent, queued)) return p->text;
        if (queued) return std::nullopt;
        Bound b(get.get());
        Fetch f = Row(b, key, file, "Load");
        if (f == Fetch::Absent && !quietAbsent) LogWarn("Load Failed (no such {})", Where(key, file));
        if (f != Fetch::Found) return std::nullopt;
        if (!CheckKind(b, key, file, want)) return std::nullopt;
        if (sqlite3_column_type(b.get(), 1) != SQLITE_TEXT) {
            LogWarn("Load Failed (damaged {} value: {})", KindName(want), Where(key, file));
            return std::nullopt;
        }
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(b.get(), 1));
        int size = sqlite3_column_bytes(b.get(), 1);
        return std::string(text ? text : "", static_cast<size_t>(size));
    }

    bool CheckKind(Bound& b, std::string_view key, std::string_view file, SaveStore::Kind want) {
        std::optional<SaveStore::Kind> have = KindOfCode(sqlite3_column_int64(b.get(), 0));
        if (have == want) return true;
        if (have)
            LogWarn("Load Failed ({} holds {}, not {})", Where(key, file), KindName(*have), KindName(want));
        else
            LogWarn("Load Failed ({} holds a value of unknown kind {})", Where(key, file),
                    sqlite3_column_int64(b.get(), 0));
        return false;
    }

    // Runs a cached statement that takes no parameters and returns no rows (transaction control).
    bool Exec(sqlite3_stmt* stmt, const char* op) {
        Bound b(stmt);
        int rc = b.Step();
        if (rc != SQLITE_DONE) {
            LogWarn("{} Failed ({})", op, Error(rc));
            return false;
        }
        return true;
    }

    bool FullCheckpoint() {
        std::lock_guard lock(checkpointer.CheckpointMutex());
        int rc = sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            LogWarn("Checkpoint Failed ({})", Error(rc));
            return false;
        }
        checkpointer.MarkClean();
        return true;
    }
};

namespace {
uint32_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
float BitsFloat(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
}  // namespace

SaveStore::SaveStore() : impl_(std::make_unique<Impl>()) {
    // The logger must outlive the store: Close, run by the destructor at exit, may still log.
    logdetail::EnsureLogger();
    impl_->owner = std::this_thread::get_id();
}

SaveStore::~SaveStore() { Close(); }

SaveStore& SaveStore::Get() {
    static SaveStore store;
    return store;
}

bool SaveStore::Open(const std::string& directory) {
    Close();
    Impl& s = *impl_;
    s.owner = std::this_thread::get_id();
    s.closedReported = false;
    if (directory.empty()) {
        LogWarn("Open Failed (no save folder given)");
        return false;
    }
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (!fs::is_directory(directory, ec)) {
        LogWarn("Open Failed (cannot use save folder {}: {})", directory,
                ec ? ec.message() : std::string("not a folder"));
        return false;
    }
    std::string path = (fs::path(directory) / kDatabaseName).string();

    // A folder or database the game may not write (a read-only folder or file, a read-only medium): the
    // progress in it is read, and nothing is saved.
    const bool exists = fs::exists(path, ec);
    if (access(directory.c_str(), W_OK) != 0 || (exists && access(path.c_str(), W_OK) != 0)) {
        if (!exists) {
            LogWarn("Open Failed (the save folder {} cannot be written and holds no save)", directory);
            return false;
        }
        return OpenReadOnly(path, directory);
    }

    DbPtr db;
    // Twice at most: once for the file found, once more for the fresh file after moving a bad one aside.
    for (int attempt = 0; attempt < 2 && !db; ++attempt) {
        CheckResult check = OpenAndCheck(path, db);
        if (check.verdict == Verdict::Failed) {
            LogWarn("Open Failed ({}: {})", path, check.problem);
            return false;
        }
        if (check.verdict == Verdict::Unusable) {
            db.reset();
            std::string error;
            std::string moved = MoveDatabaseAside(path, error);
            if (moved.empty()) {
                LogWarn("Open Failed (the save database {} {}, and moving it aside failed: {})", path, check.problem,
                        error);
                return false;
            }
            LogWarn("The save database {} {}; it was moved to {} and a new save store was started", path,
                    check.problem, moved);
        }
    }
    if (!db) {
        LogWarn("Open Failed ({}: a fresh save database could not be made)", path);
        return false;
    }

    sqlite3* d = db.get();
    std::string mode;
    // In the browser the database lives in the page's memory file system, copied out to IndexedDB after each
    // commit (WebStorage): a rollback journal, one connection, no checkpointer thread and no shared memory.
    const bool web = WebStorage::Enabled();
    QueryText(d, web ? "PRAGMA journal_mode=DELETE" : "PRAGMA journal_mode=WAL", mode);
    if (mode != "wal" && !web) LogWarn("Save store runs without WAL (journal mode \"{}\"); saves will be slower", mode);
    // NORMAL in WAL mode: a commit survives the app being killed at any instant; only a power cut can take
    // back the last commits, and it never corrupts the file.
    sqlite3_exec(d, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    // Our own checkpointer does the work instead (see Checkpointer); this also clears SQLite's own WAL hook.
    sqlite3_exec(d, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    // After a checkpoint the WAL is rewound; keep its file from staying at its high-water size.
    sqlite3_exec(d, "PRAGMA journal_size_limit=4194304", nullptr, nullptr, nullptr);

    s.db = std::move(db);
    if (!s.PrepareAll()) {
        LogWarn("Open Failed ({}: {})", path, ErrorText(d, sqlite3_errcode(d)));
        s.FinalizeAll();
        s.db.reset();
        return false;
    }
    s.path = path;
    if (sqlite3_db_readonly(d, "main") == 1) {
        s.readOnly = true;
        LogWarn("The save database {} cannot be written: the progress in it is read, but nothing is saved this session", path);
        return true;
    }
    if (web) return true;
    sqlite3_wal_hook(d, &Impl::WalHook, &s);
    if (mode == "wal") s.checkpointer.Start(path);
    return true;
}

bool SaveStore::OpenReadOnly(const std::string& path, const std::string& directory) {
    Impl& s = *impl_;
    // Percent-escapes what a URI would read as its own syntax.
    std::string escaped;
    for (char c : path) {
        if (c == '%') escaped += "%25";
        else if (c == '?') escaped += "%3f";
        else if (c == '#') escaped += "%23";
        else escaped += c;
    }
    // Reading a WAL database needs its shared-memory file, which a read-only folder cannot hold unless it
    // is already there; then the file is read as it stands (immutable), without the WAL.
    DbPtr db;
    std::string problem;
    for (const char* how : {"?mode=ro", "?immutable=1"}) {
        sqlite3* raw = nullptr;
        const std::string uri = "file:" + escaped + how;
        int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        DbPtr candidate(raw);
        int64_t appId = 0, version = 0;
        if (rc == SQLITE_OK) rc = QueryInt(candidate.get(), "PRAGMA application_id", appId);
        if (rc == SQLITE_OK) rc = QueryInt(candidate.get(), "PRAGMA user_version", version);
        if (rc != SQLITE_OK) {
            problem = ErrorText(candidate.get(), rc);
            continue;
        }
        if (appId != kApplicationId || version != kSchemaVersion) {
            problem = "it is not a save of this game (and a read-only folder cannot have it moved aside)";
            break;
        }
        db = std::move(candidate);
        break;
    }
    if (!db) {
        LogWarn("Open Failed ({}: read-only, and {})", path, problem);
        return false;
    }
    s.db = std::move(db);
    if (!s.PrepareAll()) {
        LogWarn("Open Failed ({}: {})", path, ErrorText(s.db.get(), sqlite3_errcode(s.db.get())));
        s.FinalizeAll();
        s.db.reset();
        return false;
    }
    s.path = path;
    s.readOnly = true;
    LogWarn("The save folder {} cannot be written: the progress in it is read, but nothing is saved this session",
            directory);
    return true;
}

void SaveStore::Close() {
    Impl& s = *impl_;
    if (!s.db) return;
    s.batchDepth = 0;
    if (!s.queue.empty() && !s.Flush())
        LogWarn("Close: {} change(s) could not be saved and are lost", s.queue.size());
    s.queue.clear();
    s.failing = false;
    s.commitsBeforeFull = -1;
    s.checkpointer.Stop();
    if (!s.readOnly) s.FullCheckpoint();
    s.readOnly = false;
    s.FinalizeAll();
    int rc = sqlite3_close(s.db.get());
    if (rc == SQLITE_OK)
        (void)s.db.release();
    else
        LogWarn("Close Failed ({})", s.Error(rc));  // the deleter's close_v2 finishes it
    s.db.reset();
    s.path.clear();
}

bool SaveStore::IsOpen() const { return impl_->db != nullptr; }

std::string SaveStore::Path() const { return impl_->path; }

bool SaveStore::Save(std::string_view key, bool value, std::string_view file) {
    return impl_->Enqueue(Impl::PutOp(key, file, Kind::Bool, int64_t{value ? 1 : 0}), "Save");
}

bool SaveStore::Save(std::string_view key, int32_t value, std::string_view file) {
    return impl_->Enqueue(Impl::PutOp(key, file, Kind::Int, int64_t{value}), "Save");
}

bool SaveStore::Save(std::string_view key, float value, std::string_view file) {
    return impl_->Enqueue(Impl::PutOp(key, file, Kind::Float, int64_t{FloatBits(value)}), "Save");
}

bool SaveStore::Save(std::string_view key, uint64_t value, std::string_view file) {
    return impl_->Enqueue(Impl::PutOp(key, file, Kind::UInt64, static_cast<int64_t>(value)), "Save");
}

bool SaveStore::Save(std::string_view key, std::string_view value, std::string_view file) {
    return impl_->Enqueue(Impl::PutOp(key, file, Kind::Text, std::string(value)), "Save");
}

bool SaveStore::Save(std::string_view key, const nlohmann::ordered_json& value, std::string_view file) {
    // JSON text must be UTF-8. A text with other bytes (a damaged name) is written with U+FFFD in their place:
    // refusing would lose every other property and element of the value over one string.
    std::string text;
    try {
        text = value.dump();
    } catch (const nlohmann::json::exception&) {
        text = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        LogWarn("Save: a text of {} is not UTF-8; its bad bytes are stored as U+FFFD", Where(key, file));
    }
    return impl_->Enqueue(Impl::PutOp(key, file, Kind::Json, std::move(text)), "Save");
}

bool SaveStore::LoadBool(std::string_view key, bool def, std::string_view file) {
    auto v = impl_->LoadInteger(key, file, Kind::Bool, 0, 1, true);
    return v ? *v != 0 : def;
}

int32_t SaveStore::LoadInt(std::string_view key, int32_t def, std::string_view file) {
    auto v = impl_->LoadInteger(key, file, Kind::Int, INT32_MIN, INT32_MAX, true);
    return v ? static_cast<int32_t>(*v) : def;
}

float SaveStore::LoadFloat(std::string_view key, float def, std::string_view file) {
    auto v = impl_->LoadInteger(key, file, Kind::Float, 0, UINT32_MAX, true);
    return v ? BitsFloat(static_cast<uint32_t>(*v)) : def;
}

uint64_t SaveStore::LoadUInt64(std::string_view key, uint64_t def, std::string_view file) {
    auto v = impl_->LoadInteger(key, file, Kind::UInt64, INT64_MIN, INT64_MAX, true);
    return v ? static_cast<uint64_t>(*v) : def;
}

std::string SaveStore::LoadTextOr(std::string_view key, std::string_view def, std::string_view file) {
    auto v = impl_->LoadString(key, file, Kind::Text, true);
    return v ? std::move(*v) : std::string(def);
}

std::optional<bool> SaveStore::LoadBool(std::string_view key, std::string_view file) {
    auto v = impl_->LoadInteger(key, file, Kind::Bool, 0, 1, false);
    if (!v) return std::nullopt;
    return *v != 0;
}

std::optional<int32_t> SaveStore::LoadInt(std::string_view key, std::string_view file) {
    auto v = impl_->LoadInteger(key, file, Kind::Int, INT32_MIN, INT32_MAX, false);
    if (!v) return std::nullopt;
    return static_cast<int32_t>(*v);
}

std::optional<float> SaveStore::LoadFloat(std::string_view key, std::string_view file) {
    auto v = impl_->LoadInteger(key, file, Kind::Float, 0, UINT32_MAX, false);
    if (!v) return std::nullopt;
    return BitsFloat(static_cast<uint32_t>(*v));
}

std::optional<uint64_t> SaveStore::LoadUInt64(std::string_view key, std::string_view file) {
    auto v = impl_->LoadInteger(key, file, Kind::UInt64, INT64_MIN, INT64_MAX, false);
    if (!v) return std::nullopt;
    return static_cast<uint64_t>(*v);
}

std::optional<std::string> SaveStore::LoadText(std::string_view key, std::string_view file) {
    return impl_->LoadString(key, file, Kind::Text, false);
}

std::optional<nlohmann::ordered_json> SaveStore::LoadJson(std::string_view key, std::string_view file) {
    auto text = impl_->LoadString(key, file, Kind::Json, false);
    if (!text) return std::nullopt;
    nlohmann::ordered_json value = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (value.is_discarded()) {
        LogWarn("Load Failed ({} holds JSON that does not parse)", Where(key, file));
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> SaveStore::LoadRaw(std::string_view key, std::string_view file) {
    return impl_->LoadString(key, file, Kind::Json, false);
}

std::optional<SaveStore::Kind> SaveStore::KindOf(std::string_view key, std::string_view file) {
    if (!impl_->Ready("Load")) return std::nullopt;
    if (const Impl::Op* p = impl_->Pending(key, file))
        return p->type == Impl::Op::Type::Put ? KindOfCode(p->code) : std::nullopt;
    Bound b(impl_->get.get());
    if (impl_->Row(b, key, file, "Load") != Impl::Fetch::Found) return std::nullopt;
    return KindOfCode(sqlite3_column_int64(b.get(), 0));
}

bool SaveStore::KeyExists(std::string_view key, std::string_view file) {
    if (!impl_->Ready("KeyExists")) return false;
    if (const Impl::Op* p = impl_->Pending(key, file)) return p->type == Impl::Op::Type::Put;
    Bound b(impl_->exists.get());
    return impl_->Row(b, key, file, "KeyExists") == Impl::Fetch::Found;
}

bool SaveStore::DeleteKey(std::string_view key, std::string_view file) {
    Impl::Op op;
    op.type = Impl::Op::Type::DeleteKey;
    op.file = file;
    op.key = key;
    return impl_->Enqueue(std::move(op), "DeleteKey");
}

bool SaveStore::FileExists(std::string_view file) {
    if (!impl_->Ready("FileExists")) return false;
    // A queued value in the file, or a queued deletion of the whole file, decides. (A queued deletion of
    // its last key does not: the file then reads as existing until the deletion is committed.)
    for (auto it = impl_->queue.rbegin(); it != impl_->queue.rend(); ++it) {
        if (it->file != file) continue;
        if (it->type == Impl::Op::Type::Put) return true;
        if (it->type == Impl::Op::Type::DeleteFile) return false;
    }
    Bound b(impl_->fileExists.get());
    if (!b.Text(1, file)) return false;
    int rc = b.Step();
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) LogWarn("FileExists Failed ({})", impl_->Error(rc));
    return false;
}

bool SaveStore::DeleteFile(std::string_view file) {
    Impl::Op op;
    op.type = Impl::Op::Type::DeleteFile;
    op.file = file;
    return impl_->Enqueue(std::move(op), "DeleteFile");
}

bool SaveStore::MoveAside(std::string_view key, std::string_view file, std::string_view reason) {
    Impl& s = *impl_;
    if (!s.Ready("MoveAside")) return false;
    if (!s.Exec(s.begin.get(), "MoveAside")) return false;
    bool moved = false;
    {
        Bound copy(s.toQuarantine.get());
        copy.Text(1, file);
        copy.Text(2, key);
        copy.Text(3, reason);
        copy.Int(4, static_cast<int64_t>(std::time(nullptr)));
        int rc = copy.Step();
        if (rc != SQLITE_DONE) {
            LogWarn("MoveAside Failed ({}: {})", s.Error(rc), Where(key, file));
            s.Exec(s.rollback.get(), "MoveAside");
            return false;
        }
        moved = sqlite3_changes(s.db.get()) == 1;
    }
    if (!moved) {
        s.Exec(s.rollback.get(), "MoveAside");
        return false;
    }
    {
        Bound del(s.del.get());
        del.Text(1, file);
        del.Text(2, key);
        int rc = del.Step();
        if (rc != SQLITE_DONE) {
            LogWarn("MoveAside Failed ({}: {})", s.Error(rc), Where(key, file));
            s.Exec(s.rollback.get(), "MoveAside");
            return false;
        }
    }
    if (!s.Exec(s.commit.get(), "MoveAside")) {
        s.Exec(s.rollback.get(), "MoveAside");
        return false;
    }
    LogWarn("Moved {} aside ({})", Where(key, file), reason);
    return true;
}

int SaveStore::QuarantineCount() {
    if (!impl_->Ready("QuarantineCount")) return 0;
    Bound b(impl_->quarantineCount.get());
    int rc = b.Step();
    if (rc != SQLITE_ROW) {
        LogWarn("QuarantineCount Failed ({})", impl_->Error(rc));
        return 0;
    }
    return static_cast<int>(sqlite3_column_int64(b.get(), 0));
}

void SaveStore::Checkpoint() {
    if (!impl_->Ready("Checkpoint") || impl_->readOnly) return;
    impl_->FullCheckpoint();
}

void SaveStore::BeginBatch() {
    ++impl_->batchDepth;
}

bool SaveStore::EndBatch() {
    Impl& s = *impl_;
    assert(s.batchDepth > 0 && "EndBatch without BeginBatch");
    if (s.batchDepth == 0) return false;
    if (--s.batchDepth > 0) return true;
    if (!s.db) {
        s.queue.clear();  // a closed store cannot keep anything
        return false;
    }
    return s.Flush();
}

bool SaveStore::InBatch() const { return impl_->batchDepth > 0; }

bool SaveStore::Retry() {
    Impl& s = *impl_;
    if (s.db && s.queue.empty() && WebStorage::Failing()) {
        WebStorage::Persist();  // committed, but the browser's storage refused the copy: copy again
        return false;
    }
    if (!s.db || s.batchDepth > 0 || s.queue.empty()) return s.queue.empty();
    return s.Flush();
}

bool SaveStore::HasUnsaved() const {
    if (impl_->db && WebStorage::Failing()) return true;
    return impl_->batchDepth == 0 && !impl_->queue.empty();
}

bool SaveStore::KeptInMemory() const { return impl_->db && WebStorage::Refused(); }

int SaveStore::UnsavedCount() const { return impl_->batchDepth == 0 ? static_cast<int>(impl_->queue.size()) : 0; }

bool SaveStore::IsReadOnly() const { return impl_->db && impl_->readOnly; }

void SaveStore::SimulateFullDiskAfter(int commits) { impl_->commitsBeforeFull = commits < 0 ? -1 : commits; }

SaveStore::Batch::Batch(SaveStore& store) : store_(&store) { store_->BeginBatch(); }

SaveStore::Batch::~Batch() { Commit(); }

bool SaveStore::Batch::Commit() {
    if (!store_) return result_;
    SaveStore* store = std::exchange(store_, nullptr);
    result_ = store->EndBatch();
    return result_;
}
