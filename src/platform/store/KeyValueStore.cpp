// The save store over SQLite: one row per key in a WAL database, every write synced before
// it returns, damaged files moved aside rather than lost, and reads that never yield garbage.
#include "platform/store/KeyValueStore.hpp"

#include "platform/store/StoredValue.hpp"
#include "platform/system/Log.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

namespace pl {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 2000;

bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string timestampNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Renames without ever replacing an existing file; false with errno set on failure.
bool renameNoReplace(const std::string& from, const std::string& to) {
#ifdef __linux__
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
#endif
    std::error_code ec;
    if (fs::exists(to, ec)) {
        errno = EEXIST;
        return false;
    }
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    return false;
}

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Moves the damaged file and its journal files to "<path>.corrupt-<time>[-N]". Returns the
// new name, or empty with a reason in `why`. Nothing is ever deleted.
std::string moveAside(const std::string& path, std::string& why) {
    const std::string base = path + ".corrupt-" + timestampNow();
    for (int n = 0; n < 1000; ++n) {
        std::string target = n == 0 ? base : base + "-" + std::to_string(n);
        std::error_code ec;
        bool taken = false;
        for (const char* suffix : kCompanions)
            taken = taken || fs::exists(target + suffix, ec);
        if (taken) continue;
        if (!renameNoReplace(path, target)) {
            if (errno == EEXIST) continue;
            // Another copy of the game may have moved it first; nothing left to move then.
            if (errno == ENOENT) return {};
            why = std::strerror(errno);
            return {};
        }
        // A journal left beside a fresh database would be replayed into it, so these must go.
        for (const char* suffix : kCompanions) {
            std::string from = path + suffix;
            if (!fs::exists(from, ec)) continue;
            if (!renameNoReplace(from, target + suffix)) {
                why = "could not move " + from + ": " + std::strerror(errno);
                return {};
            }
        }
        return target;
    }
    why = "no free name to move it to";
    return {};
}

enum class Opened { Ready, Damaged, Failed };

} // namespace

struct KeyValueStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* list = nullptr;
    // False when the file could not be opened and values live only in memory.
    bool durable = true;
    bool warnedUnsaved = false;
    std::string error;
    std::string reason; // notSavedReason()
    int lockFd = -1;
    // An open group of writes: its nesting depth, whether one of its writes failed, and what
    // runs once it ends.
    int depth = 0;
    bool doomed = false;
    std::vector<std::function<void()>> afterEnd;
    // The open group's writes so far, so that they can be made again in memory if the file
    // stops taking writes halfway (an absent value deletes).
    std::vector<std::pair<std::string, StoredValue>> groupWrites;
    std::string path;
    int lastCode = SQLITE_OK;
    // SQLite statements are not shareable between threads mid-step.
    mutable std::mutex mutex;

    ~Impl() {
        close(false);
        if (lockFd >= 0) ::close(lockFd); // the lock goes with it
    }

    void close(bool keepFiles) {
        for (sqlite3_stmt** s : {&get, &put, &del, &list}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (!db) return;
        // A damaged file is moved aside as found, so don't checkpoint the WAL into it.
        if (keepFiles) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db);
        db = nullptr;
    }

    // Runs one statement, collecting text rows; returns the SQLite result code.
    int run(const char* sql, std::vector<std::string>* rows = nullptr) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            if (rows) rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    Opened fail(int rc) {
        lastCode = rc;
        error = sqlite3_errstr(rc);
        if (db && sqlite3_errcode(db) == rc) error = sqlite3_errmsg(db);
        return isDamage(rc) ? Opened::Damaged : Opened::Failed;
    }

    // seed: a database whose contents are copied in first (a read-only save run in memory).
    Opened connect(const std::string& path, sqlite3* seed = nullptr) {
        lastCode = SQLITE_OK;
        bool memory = path == ":memory:";
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        if (seed) {
            sqlite3_backup* copy = sqlite3_backup_init(db, "main", seed, "main");
            if (!copy) return fail(sqlite3_errcode(db));
            sqlite3_backup_step(copy, -1);
            if ((rc = sqlite3_backup_finish(copy)) != SQLITE_OK) return fail(rc);
        }

        // Checked before anything writes to the file, so a damaged one is moved as found.
        std::vector<std::string> rows;
        if ((rc = run("PRAGMA quick_check", &rows)) != SQLITE_OK) return fail(rc);
        if (rows.size() != 1 || rows[0] != "ok") {
            error = rows.empty() ? "integrity check gave no answer" : rows[0];
            return Opened::Damaged;
        }

        // Only write the schema when missing, so opening beside a busy writer never waits.
        rows.clear();
        rc = run("SELECT name FROM sqlite_schema WHERE type='table' AND name NOT LIKE 'sqlite_%'",
                 &rows);
        if (rc != SQLITE_OK) return fail(rc);
        // A database of some other shape is not a save: writing into it would fail at every
        // write, so it is set aside like a damaged one.
        if (!rows.empty()) {
            std::vector<std::string> columns;
            if (rows.size() == 1 && rows[0] == "kv") {
                rc = run("SELECT name FROM pragma_table_info('kv') ORDER BY cid", &columns);
                if (rc != SQLITE_OK) return fail(rc);
            }
            if (columns != std::vector<std::string>{"key", "value"}) {
                error = rows.size() == 1 && rows[0] == "kv"
                            ? "its table kv has other columns than key and value"
                            : "it holds tables of another program";
                return Opened::Damaged;
            }
        }
        // SQLite falls back to reading a file it may not write without a word, and every write
        // would then fail while the game believed it was saving. (A damaged one was set aside.)
        if (!memory && sqlite3_db_readonly(db, "main") == 1) {
            lastCode = SQLITE_READONLY;
            error = "the save file can't be written (read only)";
            return Opened::Failed;
        }
        if (!memory) {
            std::vector<std::string> mode;
            if ((rc = run("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
            if (mode.empty() || mode[0] != "wal")
                Log::info("save file is not in WAL mode; writes stay durable but may block reads");
        }
        if ((rc = run("PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
        if (!memory && !rows.empty()) {
            // A file open for writing may still refuse every write (a read-only index beside
            // it): found out now, not at the player's first win. A lock another program holds
            // is not that, so this doesn't wait for one.
            sqlite3_busy_timeout(db, 0);
            rc = run("BEGIN IMMEDIATE");
            if (rc == SQLITE_OK) run("ROLLBACK");
            sqlite3_busy_timeout(db, kBusyTimeoutMs);
            if ((rc & 0xff) == SQLITE_READONLY) {
                lastCode = rc;
                error = std::string("the save file can't be written (") + sqlite3_errstr(rc) + ")";
                return Opened::Failed;
            }
        }
        if (rows.empty()) {
            // No declared type, so each value keeps the storage class it was written with.
            rc = run("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value)"
                     " WITHOUT ROWID");
            if (rc != SQLITE_OK) return fail(rc);
        }

        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&get, "SELECT value FROM kv WHERE key = ?1"},
            {&put, "INSERT INTO kv (key, value) VALUES (?1, ?2)"
                   " ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
            {&del, "DELETE FROM kv WHERE key = ?1"},
            {&list, "SELECT key FROM kv ORDER BY key"},
        };
        for (auto [stmt, sql] : statements) {
            rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
            if (rc != SQLITE_OK) return fail(rc);
        }
        return Opened::Ready;
    }

    // Switching a new file to WAL fails at once, without the busy handler, while another
    // process is opening it too; so retry the whole open for as long as a write would wait.
    Opened connectWaiting(const std::string& path) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
        for (;;) {
            Opened state = connect(path);
            if (state != Opened::Failed || (lastCode & 0xff) != SQLITE_BUSY ||
                std::chrono::steady_clock::now() >= deadline)
                return state;
            close(false);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Looks the key up; false if absent or unreadable.
    bool read(const std::string& key, StoredValue& out) const {
        std::lock_guard lock(mutex);
        sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        int rc = sqlite3_step(get);
        bool found = rc == SQLITE_ROW;
        if (found) {
            const int type = sqlite3_column_type(get, 0);
            switch (type) {
            case SQLITE_INTEGER:
                out.type = StoredValue::Type::Integer;
                out.i = sqlite3_column_int64(get, 0);
                break;
            case SQLITE_FLOAT:
                out.type = StoredValue::Type::Real;
                out.d = sqlite3_column_double(get, 0);
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                out.type = StoredValue::Type::Text;
                const void* bytes = type == SQLITE_TEXT
                                        ? static_cast<const void*>(sqlite3_column_text(get, 0))
                                        : sqlite3_column_blob(get, 0);
                int n = sqlite3_column_bytes(get, 0);
                if (bytes) out.s.assign(static_cast<const char*>(bytes), n);
                break;
            }
            default: break;
            }
        } else if (rc != SQLITE_DONE) {
            Log::error("could not read \"" + key + "\" from the save file: " +
                       sqlite3_errmsg(db));
        }
        sqlite3_reset(get);
        sqlite3_clear_bindings(get);
        return found;
    }

    // Binds and steps one write; the SQLite result code, and SQLite's words for a failure.
    int step(const std::string& key, const StoredValue& v, std::string* message = nullptr) {
        sqlite3_stmt* stmt = v.type == StoredValue::Type::Absent ? del : put;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        switch (v.type) {
        case StoredValue::Type::Integer: sqlite3_bind_int64(stmt, 2, v.i); break;
        case StoredValue::Type::Real: sqlite3_bind_double(stmt, 2, v.d); break;
        case StoredValue::Type::Text:
            sqlite3_bind_text(stmt, 2, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
            break;
        case StoredValue::Type::Absent: break;
        }
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE && message) *message = sqlite3_errmsg(db);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc;
    }

    // A lock another program holds passes; anything else means the file takes no more writes.
    static bool lostTheFile(int rc) {
        const int primary = rc & 0xff;
        return primary != SQLITE_BUSY && primary != SQLITE_LOCKED;
    }

    // The file stopped taking writes mid-run (a full disk, an I/O error): the run goes on in
    // memory from the values the file holds, as when it can't be written at start, and says so
    // once. The open group's writes so far are made again there. False if it can't be copied.
    bool goOnInMemory(int rc) {
        const std::string why = std::string("the save file can't be written any more (") + sqlite3_errstr(rc) + ")";
        if (sqlite3_get_autocommit(db) == 0) run("ROLLBACK");
        sqlite3* copy = nullptr;
        bool copied = sqlite3_open(":memory:", &copy) == SQLITE_OK;
        if (copied) {
            sqlite3_backup* b = sqlite3_backup_init(copy, "main", db, "main");
            copied = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
            copied = sqlite3_backup_finish(b) == SQLITE_OK && copied;
        }
        if (!copied) {
            sqlite3_close_v2(copy);
            return false;
        }
        close(false);
        const bool ready = connect(":memory:", copy) == Opened::Ready;
        sqlite3_close_v2(copy);
        if (!ready) {
            close(false);
            connect(":memory:");
        }
        durable = false;
        warnedUnsaved = true;
        reason = why;
        error = why;
        const std::string line = "progress won't be saved from now on: " + why + " (" + path + ")";
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        Log::error(line);
        if (depth > 0) run("BEGIN IMMEDIATE");
        for (const auto& [key, value] : groupWrites) step(key, value);
        return true;
    }

    // Writes one value, or deletes it when absent, and reports why it failed, if it did.
    bool store(const std::string& key, const StoredValue& v) {
        std::lock_guard lock(mutex);
        // A group with a failed write must not go on writing key by key outside it.
        if (depth > 0 && doomed) return false;
        if (depth > 0) groupWrites.emplace_back(key, v);
        std::string message;
        const int rc = step(key, v, &message);
        if (rc != SQLITE_DONE) {
            if (!lostTheFile(rc))
                Log::error("could not save \"" + key +
                           "\": the save file is locked by another program (is another copy of"
                           " the game running?)");
            else
                Log::error("could not save \"" + key + "\": " + message);
            if (durable && lostTheFile(rc) && goOnInMemory(rc)) {
                if (depth == 0) step(key, v); // the group's writes were made again already
                return false;
            }
            if (depth > 0) doomed = true;
            return false;
        }
        if (!durable) {
            if (!warnedUnsaved)
                Log::error("\"" + key + "\" and later writes are kept for this session only: " +
                           error);
            warnedUnsaved = true;
            return false;
        }
        return true;
    }

    bool begin() {
        std::lock_guard lock(mutex);
        if (depth++ > 0) return !doomed;
        doomed = false;
        groupWrites.clear();
        // IMMEDIATE takes the write lock now (waiting like a write), so the commit can't fail
        // on a lock another connection took in between.
        int rc = run("BEGIN IMMEDIATE");
        if (rc != SQLITE_OK && durable && lostTheFile(rc) && goOnInMemory(rc)) rc = SQLITE_OK;
        if (rc != SQLITE_OK) {
            Log::error(std::string("could not start saving a group of values: ") +
                       sqlite3_errmsg(db));
            doomed = true;
        }
        return !doomed;
    }

    // Ends one level of the group; the outermost commits (or rolls back) and runs afterEnd.
    bool end(bool keep) {
        std::vector<std::function<void()>> then;
        bool kept = false;
        {
            std::lock_guard lock(mutex);
            if (depth == 0) return false;
            if (!keep) doomed = true;
            if (--depth > 0) return !doomed;
            // A failed statement may have ended the transaction already.
            const bool open = sqlite3_get_autocommit(db) == 0;
            if (!doomed && open) {
                int rc = run("COMMIT");
                if (rc != SQLITE_OK) {
                    Log::error(std::string("could not save a group of values: ") +
                               sqlite3_errmsg(db));
                    // Rolled back there, the group is made again in memory when it comes to that.
                    if (!(durable && lostTheFile(rc) && goOnInMemory(rc)) && sqlite3_get_autocommit(db) == 0)
                        run("ROLLBACK");
                } else {
                    kept = true;
                }
            } else if (open) {
                run("ROLLBACK");
            }
            doomed = false;
            groupWrites.clear();
            then.swap(afterEnd);
        }
        for (auto& fn : then) fn();
        return kept && durable;
    }
};

namespace {

// A URI names the file for a read-only open; these are the characters it would misread.
std::string fileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            uri += buf;
        } else {
            uri += c;
        }
    }
    return uri + query;
}

// Opens the file for reading only, as it stands; null if it can't be read. A WAL file in a
// folder that can't be written may not be openable the normal way, so then it is read as an
// unchanging file.
sqlite3* openReadOnly(const std::string& path) {
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(fileUri(path, query).c_str(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return db;
        sqlite3_close_v2(db);
    }
    return nullptr;
}

// The lock that makes this process the file's one writer; -1 with why set when another
// process holds it or the lock file can't be made.
int takeWriterLock(const std::string& path, std::string& why) {
    const std::string lockPath = path + ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::string("the save folder can't be written (") + std::strerror(errno) + ")";
        return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        why = errno == EWOULDBLOCK ? "another copy of the game is using this save"
                                   : std::string("the save can't be locked (") +
                                         std::strerror(errno) + ")";
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& path) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    store->impl_ = std::make_unique<Impl>();
    Impl& impl = *store->impl_;
    impl.path = path;

    const bool memory = path == ":memory:";
    std::string lockWhy;
    if (!memory) {
        fs::path parent = fs::path(path).parent_path();
        std::error_code ec;
        if (!parent.empty()) fs::create_directories(parent, ec);
        // Taken before the file is even checked: only the writer may set a damaged file
        // aside, so two starts never move away the fresh file the other just made.
        impl.lockFd = takeWriterLock(path, lockWhy);
    }

    // The journal files there before this open: reading may make them.
    bool had[std::size(kCompanions)] = {};
    for (size_t i = 0; !memory && i < std::size(kCompanions); ++i) {
        std::error_code ec;
        had[i] = fs::exists(path + kCompanions[i], ec);
    }
    Opened state = memory || impl.lockFd >= 0 ? impl.connectWaiting(path) : Opened::Failed;
    if (!memory && impl.lockFd < 0) impl.error = lockWhy;
    if (state == Opened::Damaged && !memory) {
        impl.close(true);
        std::string why;
        std::string aside = moveAside(path, why);
        if (!aside.empty()) {
            store->setAside_ = aside;
            std::string line =
                "save file was damaged; moved to " + aside + " and started fresh";
            std::fprintf(stderr, "%s\n", line.c_str());
            std::fflush(stderr);
            Log::error(line);
            state = impl.connectWaiting(path);
        } else if (!why.empty()) {
            impl.error = "save file is damaged and could not be moved aside (" + why + ")";
            state = Opened::Failed;
        } else {
            // Someone else moved it first; use the fresh store they started.
            state = impl.connectWaiting(path);
        }
    }
    if (state != Opened::Ready) {
        const std::string why = impl.error;
        std::string reason = "could not open save file " + path + ": " + why;
        impl.close(false);
        // A save this process may not write can still be shown: play on a copy in memory.
        bool copied = false;
        std::error_code ec;
        if (!memory && fs::exists(path, ec)) {
            if (sqlite3* file = openReadOnly(path)) {
                copied = impl.connect(":memory:", file) == Opened::Ready;
                sqlite3_close_v2(file);
                if (!copied) impl.close(false);
            }
            // Reading made any new ones with the file's own read-only permissions, and a
            // read-only index left behind would stop every write once the file may be written.
            // Only the writer may remove them: no other copy of the game is using them then.
            // The index holds no data; a journal only if it is empty.
            for (size_t i = 0; impl.lockFd >= 0 && i < std::size(kCompanions); ++i) {
                const std::string made = path + kCompanions[i];
                if (had[i] || !fs::exists(made, ec)) continue;
                if (std::string_view(kCompanions[i]) == "-shm" || fs::file_size(made, ec) == 0)
                    fs::remove(made, ec);
            }
        }
        if (copied) reason = "save file " + path + " is read only: " + why;
        else impl.connect(":memory:");
        Log::error(reason + "; progress will not be saved this session");
        impl.durable = memory;
        impl.error = reason;
        impl.reason = why;
    }
    return store;
}

bool KeyValueStore::begin() { return impl_->begin(); }
bool KeyValueStore::commit() { return impl_->end(true); }
void KeyValueStore::rollback() { impl_->end(false); }

bool KeyValueStore::inTransaction() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->depth > 0;
}

void KeyValueStore::afterCommit(std::function<void()> fn) {
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->depth > 0) {
            impl_->afterEnd.push_back(std::move(fn));
            return;
        }
    }
    fn();
}

bool KeyValueStore::saving() const { return impl_->durable; }
const std::string& KeyValueStore::notSavedReason() const { return impl_->reason; }

KeyValueStore::~KeyValueStore() = default;

int KeyValueStore::getInt(const std::string& key) const {
    StoredValue v;
    return impl_->read(key, v) ? v.asInt() : 0;
}

float KeyValueStore::getFloat(const std::string& key) const {
    StoredValue v;
    return impl_->read(key, v) ? v.asFloat() : 0.0f;
}

std::string KeyValueStore::getString(const std::string& key) const {
    StoredValue v;
    return impl_->read(key, v) ? v.asString() : std::string();
}

bool KeyValueStore::hasKey(const std::string& key) const {
    StoredValue v;
    return impl_->read(key, v);
}

bool KeyValueStore::setInt(const std::string& key, int value) {
    StoredValue v;
    v.type = StoredValue::Type::Integer;
    v.i = value;
    return impl_->store(key, v);
}

bool KeyValueStore::setFloat(const std::string& key, float value) {
    StoredValue v;
    // SQLite turns a NaN REAL into NULL, so keep it as text that reads back as NaN.
    if (std::isnan(value)) {
        v.type = StoredValue::Type::Text;
        v.s = "nan";
    } else {
        v.type = StoredValue::Type::Real;
        v.d = static_cast<double>(value);
    }
    return impl_->store(key, v);
}

bool KeyValueStore::setString(const std::string& key, const std::string& value) {
    StoredValue v;
    v.type = StoredValue::Type::Text;
    v.s = value;
    return impl_->store(key, v);
}

bool KeyValueStore::deleteKey(const std::string& key) { return impl_->store(key, StoredValue{}); }

std::vector<std::string> KeyValueStore::keys() const {
    std::vector<std::string> out;
    std::lock_guard lock(impl_->mutex);
    sqlite3_stmt* list = impl_->list;
    int rc;
    while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(list, 0);
        out.emplace_back(reinterpret_cast<const char*>(text),
                         static_cast<std::size_t>(sqlite3_column_bytes(list, 0)));
    }
    if (rc != SQLITE_DONE)
        Log::error(std::string("could not list the save file's keys: ") +
                   sqlite3_errmsg(impl_->db));
    sqlite3_reset(list);
    return out;
}

} // namespace pl
