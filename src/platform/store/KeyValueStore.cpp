/*
 * Holds typed values in memory and writes their changes to a SQLite table. Open loads the rows of
 * known type into values_; getters read only that map, while setters change it and note the key in
 * changed_. Commit writes the noted keys in one transaction and forgets them only on success, so a
 * failed try is repeated with the full set. Without a connection the store still answers: Commit
 * then just drops the notes, or fails if the file was opened read-only.
 */
#include "platform/store/KeyValueStore.h"
#include <chrono>

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <vector>

#include "platform/core/Log.h"

namespace gt {
namespace {
namespace fs = std::filesystem;

constexpr int kSchemaVersion = 1;
// Table and version are written in one transaction, so a crash in between leaves an empty
// database, which CheckContents takes as fresh, rather than a table without a version.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
    " ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// Compared with the table's columns by name and order, so it has to match kCreateSchema exactly.
const std::vector<std::string> kColumns = {"key", "type", "ival", "fval", "sval"};

// Row type codes on disk: the variant index plus one, so that 0 never names a type.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

// Opening may wait briefly for another instance's write to finish; the per-frame commit
// never waits (it fails and retries next frame instead of stalling the frame).
constexpr int kOpenBusyMs = 250;

// The length comes from sqlite3_column_bytes, so text with embedded zero bytes is kept whole. It
// is asked for after the text, since fetching the text may convert the value. NULL becomes an
// empty string.
std::string ColumnText(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, col)))
                : std::string();
}

// Runs a query to its end and calls onRow for each row. Rows seen before an error have already
// been handed over, so callers must check the result before relying on what they gathered.
template <typename RowFn>
int ForEachRow(sqlite3* db, const char* sql, RowFn&& onRow) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) onRow(stmt);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Resetting makes the statement ready for its next use and ends its hold on the database. It does
// not clear the bound parameters.
int Step(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// SQLite integers have 64 bits: a stored 3000000000 is read as 2147483647 instead of wrapping to a
// negative number.
int ClampToInt(sqlite3_int64 v) {
    return static_cast<int>(std::clamp<sqlite3_int64>(v, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
    // A change of type is a change even when the numbers agree: int 1 over float 1.0 has to be
    // written.
    if (a.index() != b.index()) return false;
    // Bitwise, so that 0.0 and -0.0 count as a change.
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}
}  // namespace

KeyValueStore::~KeyValueStore() {
    Close();
}

bool KeyValueStore::Open(const std::string& path) {
    Close();
    // No connection is opened here, so db_ stays null and Commit succeeds without writing.
    if (path.empty() || path == ":memory:") return true;

    // A failure here shows up as the open failing, with SQLite's own reason.
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    // A bare file name has no parent directory to create.
    if (!parent.empty()) fs::create_directories(parent, ec);

    std::string reason;
    OpenResult result = OpenFile(path, reason);
    if (result == OpenResult::Damaged) {
        // The connection has to let go of the file before it is renamed.
        CloseDb();
        std::string aside = MoveAside(path);
        if (aside.empty()) {
            result = OpenResult::Failed;
            reason = "damaged (" + reason + ") and could not be moved aside";
        } else {
            Log::Errorf(
                "KeyValueStore: %s was damaged (%s); moved it to %s and started a fresh store",
                path.c_str(), reason.c_str(), aside.c_str());
            // Tried once only: if the fresh store fails too, the checks below decide, and nothing
            // is moved a second time.
            result = OpenFile(path, reason);
        }
    }
    if (result == OpenResult::Failed && fs::exists(path, ec)) {
        // The player's progress is in that file: show it, even if this run cannot add to it.
        CloseDb();
        std::string why;
        if (OpenReadOnly(path, why) == OpenResult::Ok) {
            Log::Errorf(
                "KeyValueStore: %s cannot be written (%s); its values are read, but progress "
                "of this run cannot be saved",
                path.c_str(), reason.c_str());
            // Counts as a successful open although db_ is null by now; readOnly_ is what makes
            // Commit refuse later changes.
            path_ = path;
            return true;
        }
    }
    if (result != OpenResult::Ok) {
        CloseDb();
        // A load that broke off halfway may have left some values behind; the store starts empty
        // rather than with part of them.
        values_.clear();
        Log::Errorf(
            "KeyValueStore: cannot use %s (%s); keeping values in memory only, progress "
            "of this run will not be saved",
            path.c_str(), reason.c_str());
        return false;
    }
    path_ = path;
    return true;
}

void KeyValueStore::Close() {
    if (db_) {
        // Quitting can afford to wait a moment for another writer, unlike a frame.
        sqlite3_busy_timeout(db_, kOpenBusyMs);
        // The last try for these changes: whatever fails here is dropped by the clearing below.
        if (!Commit()) {
            Log::Errorf("KeyValueStore: closing %s with %zu changes that could not be written",
                        path_.c_str(), changed_.size());
        }
    }
    CloseDb();
    values_.clear();
    changed_.clear();
    clearAll_ = false;
    failedCommits_ = 0;
    readOnly_ = false;
    path_.clear();
}

// The stored type must match exactly, with no conversion: GetFloat on a key holding int 3 returns
// the default, not 3.0.
template <typename T>
T KeyValueStore::Get(const std::string& key, const T& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : def;
}

int KeyValueStore::GetInt(const std::string& key, int def) const {
    return Get<int>(key, def);
}

float KeyValueStore::GetFloat(const std::string& key, float def) const {
    return Get<float>(key, def);
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& def) const {
    return Get<std::string>(key, def);
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
    // SQLite stores a bound NaN as NULL, which reads back as 0. Replacing it here keeps memory and
    // disk in agreement.
    if (std::isnan(value)) {
        Log::Warnf("KeyValueStore: NaN given for %s, stored as 0", key.c_str());
        value = 0.0f;
    }
    Set(key, value);
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool KeyValueStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    // A key in changed_ that has no entry in values_ is what tells WriteChanges to delete the row.
    if (values_.erase(key) != 0) changed_.insert(key);
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    // Earlier notes are covered by emptying the whole table. Keys set after this are noted anew
    // and written after the delete, so they survive it.
    changed_.clear();
    clearAll_ = true;
}

void KeyValueStore::Set(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(key, std::move(value));
    } else {
        // Games tend to store the same value every frame; that must not cost a disk write.
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    }
    // Only the key is noted, so ten different values set between two commits cost one row write,
    // of the last value.
    changed_.insert(key);
}

bool KeyValueStore::Commit() {
    if (!IsDirty()) return true;
    if (readOnly_) return false;  // said once when the file was opened
    if (db_) {
        const auto start = std::chrono::steady_clock::now();
        const int rc = WriteChanges();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        // Failed tries are counted and timed as well.
        ++commits_;
        longestCommitMs_ = std::max(longestCommitMs_, ms);
        if (rc != SQLITE_OK) {
            // Only the first failure in a row is logged. Three failed tries followed by a success
            // give one error line and one line saying it took 3.
            if (failedCommits_++ == 0) {
                Log::Errorf(
                    "KeyValueStore: commit of %zu changes to %s failed (%s); keeping them "
                    "for the next try",
                    changed_.size() + (clearAll_ ? 1 : 0), path_.c_str(), lastError_.c_str());
            }
            return false;
        }
        if (failedCommits_ > 0) {
            Log::Infof("KeyValueStore: commit to %s works again after %d failed tries",
                       path_.c_str(), failedCommits_);
        }
        failedCommits_ = 0;
    }
    // Reached after a successful write, or with no connection at all, where there is nothing to
    // keep the notes for.
    changed_.clear();
    clearAll_ = false;
    return true;
}

// Writes everything in one transaction. Each step runs only while rc is still SQLITE_OK, so the
// first error skips the rest, and either all changes reach the file or none do.
int KeyValueStore::WriteChanges() {
    // Takes the write lock at once, so a busy database shows up here before any change is made.
    int rc = Step(begin_);
    if (rc == SQLITE_OK && clearAll_) rc = Step(deleteAll_);
    for (auto it = changed_.begin(); rc == SQLITE_OK && it != changed_.end(); ++it) {
        const std::string& key = *it;
        auto found = values_.find(key);
        if (found == values_.end()) {
            // SQLITE_STATIC makes SQLite use the string's own memory without copying. That holds
            // because the key stays in changed_ until the step is done, and the slot is bound
            // again before the next one.
            sqlite3_bind_text(deleteKey_, 1, key.data(), static_cast<int>(key.size()),
                              SQLITE_STATIC);
            rc = Step(deleteKey_);
            continue;
        }
        const Value& value = found->second;
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // Gives 1 for int, 2 for float and 3 for string, so reordering the variant's types would
        // change the meaning of stored rows.
        sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()) + 1);
        // Bindings outlive a reset: without these, an int written after a string would carry the
        // previous row's text in sval.
        sqlite3_bind_null(upsert_, 3);
        sqlite3_bind_null(upsert_, 4);
        sqlite3_bind_null(upsert_, 5);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_double(upsert_, 4, *f);
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 5, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        rc = Step(upsert_);
    }
    if (rc == SQLITE_OK) rc = Step(commit_);
    if (rc != SQLITE_OK) {
        // Read before the rollback, which would replace the message with its own.
        lastError_ = sqlite3_errmsg(db_);
        // Autocommit is on when no transaction is open, either because BEGIN failed or because
        // SQLite has already rolled back; a ROLLBACK would then be an error itself.
        if (!sqlite3_get_autocommit(db_)) Step(rollback_);
    }
    return rc;
}

// On any result but Ok, db_ may be left open for the caller to close with CloseDb.
KeyValueStore::OpenResult KeyValueStore::OpenFile(const std::string& path, std::string& reason) {
    int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Classify(rc, reason);
    sqlite3_busy_timeout(db_, kOpenBusyMs);

    // Only read until the file is known to be ours: a foreign file is set aside untouched.
    bool fresh = false;
    OpenResult result = CheckContents(reason, fresh);
    if (result != OpenResult::Ok) return result;

    std::string mode;
    rc = ForEachRow(db_, "PRAGMA journal_mode = WAL",
                    [&](sqlite3_stmt* stmt) { mode = ColumnText(stmt, 0); });
    // With a write-ahead log, FULL syncs the log at every commit, so a finished commit also
    // outlasts a power cut.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    // The table must exist before the statements are prepared, because SQLite resolves table and
    // column names at that point.
    if (rc == SQLITE_OK && fresh) rc = CreateSchema();
    if (rc == SQLITE_OK) rc = PrepareStatements();
    if (rc == SQLITE_OK) rc = LoadAll();
    if (rc != SQLITE_OK) return Classify(rc, reason);
    if (mode != "wal") {
        Log::Warnf(
            "KeyValueStore: %s has no write-ahead log (journal mode %s); commits stay "
            "atomic but cost more",
            path.c_str(), mode.c_str());
    }
    // From here on a locked database fails at once; Close sets the wait again for its last commit.
    sqlite3_busy_timeout(db_, 0);
    return OpenResult::Ok;
}

KeyValueStore::OpenResult KeyValueStore::OpenReadOnly(const std::string& path,
                                                      std::string& reason) {
    // A write-ahead log left by a crash is read with the file when its side files can be
    // read; with none to read, the file alone holds everything (a clean close folds the
    // log in), and an immutable open needs no side files at all.
    std::string file;
    for (char c : path) {
        // These characters have a meaning in a URI (escape, query, fragment). "a#1.db" becomes
        // "a%231.db"; left alone, the name would end at "a".
        if (c == '%' || c == '?' || c == '#') {
            file += Log::Format("%%%02x", static_cast<unsigned char>(c));
        } else {
            file += c;
        }
    }
    const std::string uris[] = {"file:" + file + "?mode=ro", "file:" + file + "?immutable=1"};
    for (const std::string& uri : uris) {
        // Drops what the previous round left open, including the handle SQLite may return from a
        // failed open.
        CloseDb();
        if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
            SQLITE_OK) {
            continue;
        }
        bool fresh = false;
        // An empty database is turned down too: it has no kv table for LoadAll to read.
        if (CheckContents(reason, fresh) != OpenResult::Ok || fresh) continue;
        if (LoadAll() != SQLITE_OK) continue;
        CloseDb();  // every value is in memory now; nothing will be written
        readOnly_ = true;
        return OpenResult::Ok;
    }
    CloseDb();
    return OpenResult::Failed;
}

// Decides whether the file is new, ours or not usable, by reading alone. Damaged covers more than
// corruption: an intact database with another version or other columns counts as well, and so gets
// moved aside.
KeyValueStore::OpenResult KeyValueStore::CheckContents(std::string& reason, bool& fresh) {
    std::string check;
    int rc = ForEachRow(db_, "PRAGMA quick_check", [&](sqlite3_stmt* stmt) {
        // The check returns a single "ok" row or a list of problems, of which the first serves as
        // the reason.
        if (check.empty()) check = ColumnText(stmt, 0);
    });
    if (rc != SQLITE_OK) return Classify(rc, reason);
    if (check != "ok") {
        reason = "quick_check: " + check;
        return OpenResult::Damaged;
    }

    int version = 0;
    int objects = 0;
    std::vector<std::string> columns;
    rc = ForEachRow(db_, "PRAGMA user_version",
                    [&](sqlite3_stmt* stmt) { version = sqlite3_column_int(stmt, 0); });
    if (rc == SQLITE_OK) {
        rc = ForEachRow(db_, "SELECT count(*) FROM sqlite_master",
                        [&](sqlite3_stmt* stmt) { objects = sqlite3_column_int(stmt, 0); });
    }
    if (rc == SQLITE_OK) {
        // A missing table gives no rows rather than an error, and the empty list then fails the
        // column comparison.
        rc = ForEachRow(db_, "PRAGMA table_info(kv)",
                        [&](sqlite3_stmt* stmt) { columns.push_back(ColumnText(stmt, 1)); });
    }
    if (rc != SQLITE_OK) return Classify(rc, reason);

    // Both must be zero: a database with tables but version 0 belongs to something else and fails
    // the version check below.
    fresh = version == 0 && objects == 0;
    if (fresh) return OpenResult::Ok;
    if (version != kSchemaVersion) {
        reason = Log::Format("schema version %d, expected %d", version, kSchemaVersion);
        return OpenResult::Damaged;
    }
    if (columns != kColumns) {
        reason = "the kv table has unexpected columns";
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

KeyValueStore::OpenResult KeyValueStore::Classify(int rc, std::string& reason) const {
    // Without a handle, as when SQLite could not allocate one, only the general text for the code
    // is available.
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    // Extended codes carry the primary one in the low byte: 267, a special case of SQLITE_CORRUPT,
    // gives 11, which is SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? OpenResult::Damaged
                                                                 : OpenResult::Failed;
}

int KeyValueStore::CreateSchema() {
    static_assert(kSchemaVersion == 1, "update the user_version in kCreateSchema");
    // On failure the open transaction is rolled back when the connection is closed.
    return sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr);
}

int KeyValueStore::PrepareStatements() {
    const struct {
        sqlite3_stmt** slot;
        const char* sql;
    } statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_,
         "INSERT OR REPLACE INTO kv(key, type, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5)"},
        {&deleteKey_, "DELETE FROM kv WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM kv"},
    };
    for (const auto& s : statements) {
        int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr);
        // Statements prepared so far stay in their slots, and CloseDb finalizes them.
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

// Fills values_ without touching changed_, so loaded values are not written back.
int KeyValueStore::LoadAll() {
    values_.clear();
    int skipped = 0;
    int rc = ForEachRow(db_, "SELECT key, type, ival, fval, sval FROM kv", [&](sqlite3_stmt* row) {
        std::string key = ColumnText(row, 0);
        switch (sqlite3_column_int(row, 1)) {
            case kTypeInt:
                values_.emplace(std::move(key), ClampToInt(sqlite3_column_int64(row, 2)));
                break;
            case kTypeFloat:
                values_.emplace(std::move(key), static_cast<float>(sqlite3_column_double(row, 3)));
                break;
            case kTypeString:
                values_.emplace(std::move(key), ColumnText(row, 4));
                break;
            default:
                ++skipped;
                break;
        }
    });
    if (skipped > 0) {
        // Left on disk (a later build may know the type); DeleteAll removes them.
        Log::Warnf("KeyValueStore: ignored %d entries of unknown type in %s", skipped,
                   sqlite3_db_filename(db_, "main"));
    }
    return rc;
}

// Can be called in any state and more than once, since SQLite ignores null statements and a null
// connection. Statements go first: sqlite3_close_v2 would otherwise keep the connection, and with
// it the file, open until the last one is finalized.
void KeyValueStore::CloseDb() {
    for (sqlite3_stmt** stmt :
         {&begin_, &commit_, &rollback_, &upsert_, &deleteKey_, &deleteAll_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    // Closing the last connection also folds the write-ahead log back into the file.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::string KeyValueStore::MoveAside(const std::string& path) {
    std::string base = path + ".damaged-" + std::to_string(std::time(nullptr));
    std::string aside = base;
    std::error_code ec;
    // Two moves within the same second need different names: after "save.db.damaged-1000" comes
    // "save.db.damaged-1000-2".
    for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    // The main file goes first, so when it cannot be moved its side files are still in place
    // beside it.
    if (ec) return {};
    // The side files go along under matching names, so the damaged set can still be opened
    // for a look; a log left behind would otherwise be replayed into the fresh store.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::string side = path + suffix;
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, aside + suffix, ec);
        // A side file that cannot be moved is deleted, since it must not stay under the fresh
        // store's name.
        if (ec) fs::remove(side, ec);
    }
    return aside;
}

}  // namespace gt
