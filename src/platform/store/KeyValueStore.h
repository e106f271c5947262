#pragma once
// Persistent typed key-value store for progress and settings, backed by one SQLite file.
// Every value lives in memory, so reads never touch the disk; Commit() writes the changes
// made since the last commit in one transaction, so a process killed at any moment leaves
// either the old or the new values on disk, never a mixture. Main thread only.
//
// Types: a key holds one int, float or string; a Set* of another type replaces it. A Get* of
// a type other than the stored one returns the caller's default (no int/float conversion,
// no number formatting), as a mobile prefs store does; HasKey is true whatever the type.
// SQLite cannot store NaN, so SetFloat(NaN) stores 0 and logs a warning.
//
// Damage: a file that is not a database, is corrupt, fails PRAGMA quick_check or does not
// carry our schema is renamed to "<path>.damaged-<unix time>" (its -wal/-shm files move
// with it), one error line says so, and a fresh empty store takes its place. A file that
// cannot be opened for writing (a read-only folder, a full disk) is read instead: its
// values show, nothing is written, and one error line says this run cannot be saved. If no
// file can be used at all the store keeps working in memory for the session, with an error
// line.
//
// Durability: the file uses a write-ahead log with synchronous=FULL. A commit appends the
// changed rows to the log and syncs it once; frames of an unfinished commit fail the log's
// checksums and are ignored on the next open, so a kill or power cut loses at most the
// commit in flight and never half of one. Fewer syncs than a rollback journal keeps a commit
// cheap enough for the once-per-frame call.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace gt {

class KeyValueStore {
public:
    KeyValueStore() = default;  // an empty in-memory store until Open
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Closes what was open, then opens or creates the file (and its folder) and loads every
    // value. An empty path or ":memory:" gives an empty in-memory store. Returns false only
    // when the file could not be used and the store fell back to memory; a damaged file that
    // was set aside and replaced still returns true.
    bool Open(const std::string& path);
    // Commits pending changes, closes the file and leaves an empty in-memory store.
    void Close();
    bool IsPersistent() const { return db_ != nullptr; }
    // The file was read but cannot be written: what this run changes is not kept.
    bool IsReadOnly() const { return readOnly_; }
    // Nothing this run changes reaches a file (read-only, or in memory only).
    bool CannotSave() const { return readOnly_ || !db_; }

    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the changes since the last commit in one transaction; returns true at once,
    // without touching the disk, when nothing changed. On failure the changes stay pending
    // for the next call, and one error line is logged per run of failures.
    bool Commit();
    bool IsDirty() const { return clearAll_ || !changed_.empty(); }
    // Commits that reached the file so far and the longest of them: the durable write runs
    // on the main thread, so this is what a save can cost a frame.
    int64_t Commits() const { return commits_; }
    double LongestCommitMs() const { return longestCommitMs_; }

private:
    using Value = std::variant<int, float, std::string>;
    enum class OpenResult { Ok, Damaged, Failed };

    template <typename T>
    T Get(const std::string& key, const T& def) const;
    void Set(const std::string& key, Value value);

    OpenResult OpenFile(const std::string& path, std::string& reason);
    OpenResult OpenReadOnly(const std::string& path, std::string& reason);
    OpenResult CheckContents(std::string& reason, bool& fresh);
    OpenResult Classify(int rc, std::string& reason) const;
    int CreateSchema();
    int PrepareStatements();
    int LoadAll();
    int WriteChanges();
    void CloseDb();
    static std::string MoveAside(const std::string& path);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteKey_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;

    std::string path_;
    std::unordered_map<std::string, Value> values_;
    // Keys whose row must be rewritten (present in values_) or removed (absent) on commit.
    std::unordered_set<std::string> changed_;
    bool clearAll_ = false;
    int failedCommits_ = 0;
    bool readOnly_ = false;
    int64_t commits_ = 0;
    double longestCommitMs_ = 0;
    std::string lastError_;
};

}  // namespace gt
