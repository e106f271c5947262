/*
 * Runs gt::KeyValueStore mostly against files in a temporary folder and checks what survives a
 * close, a damaged file, a lost write lock or a SIGKILL. The usual path is to write through one
 * store or plain SQLite, close or reopen, then compare the values read, the files left in the
 * folder and the captured log lines. The fixture owns the folder and keeps the log quiet, while a
 * LogCapture must be alive during the call whose lines are counted. The last test forks a writer
 * that reports finished commits through a pipe, so the parent can compare those reports with the
 * file after the kill.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {

class StoreTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in this buffer, so the string names the real
        // folder only after the call succeeds.
        std::string tmpl = testing::TempDir() + "gt-store-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        // Many tests provoke warnings on purpose. Quiet mode keeps them off the test output, and a
        // LogCapture still receives them.
        gt::Log::SetQuiet(true);
    }
    void TearDown() override {
        gt::Log::SetQuiet(false);
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // Main files set aside (their -wal/-shm companions are not counted).
    std::vector<fs::path> DamagedFiles(const fs::path& folder) const {
        // Looks at this one folder without descending. A store in write-ahead mode can have three
        // files, so counting main files alone makes one set-aside store count as one.
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::string name = entry.path().filename().string();
            if (name.find(".damaged-") == std::string::npos) continue;
            if (name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal")) {
                continue;
            }
            found.push_back(entry.path());
        }
        return found;
    }

    fs::path dir_;
};

std::string ReadFile(const fs::path& path) {
    // A file that cannot be opened reads as an empty string, the same as an empty file, so callers
    // that need content must check for it.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is destroyed at the end of the statement, so the bytes are flushed and
    // the file closed before the caller opens it. An existing file is truncated first.
    std::ofstream(path, std::ios::binary) << bytes;
}

void RawSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // Opening creates the file if it is missing, which is how some cases build a foreign database.
    // A failed ASSERT returns from this helper alone; the calling test goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

int CountContaining(const gt::LogCapture& log, const std::string& text) {
    int n = 0;
    // The comparison adds 0 or 1, so a line holding the text twice still counts once.
    for (const auto& line : log.Lines()) n += line.find(text) != std::string::npos;
    return n;
}

using Stored = std::variant<int, float, std::string>;

void Store(gt::KeyValueStore& store, const std::string& key, const Stored& value) {
    // A variant holds one alternative at a time, so just one of the three pointers is non-null and
    // one setter runs.
    if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

TEST_F(StoreTest, ValuesOfEveryTypeSurviveReopen) {
    // The edges of each type: both int limits, a tiny negative float, infinity, and an
    // 8192-character string. The string with a NUL inside is built with its length, 3, because a
    // plain literal would end after "a".
    const std::vector<std::pair<std::string, Stored>> cases = {
        {"zero", 0},
        {"negative", -1},
        {"intMin", INT_MIN},
        {"intMax", INT_MAX},
        {"fraction", 3.25f},
        {"tiny", -1e-30f},
        {"floatMax", FLT_MAX},
        {"infinity", INFINITY},
        {"empty", std::string()},
        {"text", std::string("level 12 ★ ünïcode")},
        {"embeddedNul", std::string("a\0b", 3)},
        {"large", std::string(8192, 'x')},
        {"key with spaces and 'quotes'", 7},
    };
    const std::string path = Path("nested/folder/store.db");
    {
        gt::KeyValueStore store;
        ASSERT_TRUE(store.Open(path));
        EXPECT_TRUE(store.IsPersistent());
        for (const auto& [key, value] : cases) Store(store, key, value);
        // No explicit commit: the destructor must close, and closing must commit.
    }
    gt::KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store.HasKey(key));
        if (const int* i = std::get_if<int>(&value)) {
            // The default 99 is none of the stored numbers, so a lost value cannot pass by reading
            // as the default.
            EXPECT_EQ(store.GetInt(key, 99), *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            EXPECT_EQ(store.GetFloat(key, 99), *f);
        } else {
            EXPECT_EQ(store.GetString(key, "default"), std::get<std::string>(value));
        }
    }
}

TEST_F(StoreTest, AbsentKeysReadTheDefault) {
    gt::KeyValueStore store;
    ASSERT_TRUE(store.Open(Path("store.db")));
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    // Asking for a missing key with a default must not store that default, or the next commit
    // would write it.
    EXPECT_FALSE(store.IsDirty());
}

TEST_F(StoreTest, TypeMismatchReadsTheDefault) {
    const std::vector<std::pair<std::string, Stored>> cases = {
        {"int", 5}, {"float", 2.5f}, {"string", std::string("12")}};
    gt::KeyValueStore store;
    ASSERT_TRUE(store.Open(":memory:"));
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        Store(store, key, value);
        EXPECT_TRUE(store.HasKey(key));
        // Each stored type is read through the two getters that do not match it. No conversion is
        // expected: the string "12" read as an int gives -7, not 12, although HasKey is true.
        if (!std::holds_alternative<int>(value)) {
            EXPECT_EQ(store.GetInt(key, -7), -7);
        }
        if (!std::holds_alternative<float>(value)) {
            EXPECT_EQ(store.GetFloat(key, -7.5f), -7.5f);
        }
        if (!std::holds_alternative<std::string>(value)) {
            EXPECT_EQ(store.GetString(key, "d"), "d");
        }
    }

    // Setting another type replaces the value and its type, on disk too.
    const std::string path = Path("store.db");
    ASSERT_TRUE(store.Open(path));
    store.SetInt("retyped", 1);
    // Puts the int on disk first, so the string has to replace a row that exists in the file and
    // not just a pending change in memory.
    ASSERT_TRUE(store.Commit());
    store.SetString("retyped", "now text");
    store.Close();
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("retyped", -7), -7);
    EXPECT_EQ(store.GetString("retyped"), "now text");
}

TEST_F(StoreTest, DeletesSurviveReopen) {
    const std::string path = Path("store.db");
    gt::KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("a", 1);
    store.SetFloat("b", 2.0f);
    store.SetString("c", "three");
    // Committed before the delete, so "a" has to be removed from the file itself. HasKey must turn
    // false at once, before the Close that commits the deletion.
    ASSERT_TRUE(store.Commit());
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    store.Close();

    ASSERT_TRUE(store.Open(path));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetFloat("b"), 2.0f);
    EXPECT_EQ(store.GetString("c"), "three");

    // A key set after DeleteAll in the same commit must survive the clear.
    store.DeleteAll();
    store.SetInt("d", 4);
    store.Close();
    ASSERT_TRUE(store.Open(path));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("d"), 4);
}

TEST_F(StoreTest, CommitWritesNothingWhenClean) {
    const std::string path = Path("store.db");
    gt::KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("a", 1);
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Commit());
    EXPECT_FALSE(store.IsDirty());

    // Every commit appends to the write-ahead log, so its size shows whether one happened.
    const auto logSize = [&] { return fs::file_size(path + "-wal"); };
    // Measured after the first commit, when the log file exists. The store stays open throughout
    // because closing the last connection normally removes the -wal file, and file_size would then
    // throw.
    const auto written = logSize();
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(logSize(), written);

    store.SetInt("a", 1);
    EXPECT_FALSE(store.IsDirty()) << "storing the value already held is not a change";
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(logSize(), written);

    store.SetInt("a", 2);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_TRUE(store.Commit());
    EXPECT_GT(logSize(), written);
    EXPECT_FALSE(store.IsDirty());
}

TEST_F(StoreTest, DamagedFileIsSetAsideAndReplaced) {
    const auto plantStore = [](const std::string& path) {
        gt::KeyValueStore store;
        // The store is closed when this lambda returns, which commits the rows and lets SQLite
        // move them from the write-ahead log into the main file, where the cases below can alter
        // them.
        ASSERT_TRUE(store.Open(path));
        // Enough rows to fill several pages, so that page 2 holds table data.
        for (int i = 0; i < 300; ++i)
            store.SetString("planted" + std::to_string(i), std::string(100, 'p'));
    };
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const std::vector<Case> cases = {
        {"random bytes",
         [](const std::string& path) {
             std::mt19937 rng(7);
             std::string bytes(4096, '\0');
             for (char& c : bytes) c = static_cast<char>(rng());
             WriteFile(path, bytes);
         }},
        {"short text file", [](const std::string& path) { WriteFile(path, "not a database\n"); }},
        {"overwritten table page",
         [&](const std::string& path) {
             plantStore(path);
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             // Page 2 starts at byte 4096 when pages are 4096 bytes. Page 1, with the SQLite
             // header, stays intact, so the damage shows only when the table data is read. Opening
             // with in and out keeps the rest of the file.
             f.seekp(4096);
             f << std::string(4096, '\x55');
         }},
        {"foreign database",
         [](const std::string& path) { RawSql(path, "CREATE TABLE scores(name, points)"); }},
        {"newer schema version",
         [&](const std::string& path) {
             plantStore(path);
             // The rows here are perfectly readable; the version number alone must get the file
             // set aside.
             RawSql(path, "PRAGMA user_version = 7");
         }},
        {"kv table of another layout",
         [](const std::string& path) {
             // Has the right table name but other columns, so a matching name is not enough for
             // the file to be accepted.
             RawSql(path, "CREATE TABLE kv(key TEXT PRIMARY KEY, value); PRAGMA user_version = 1");
         }},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // A folder for each case, so that the count of set-aside files starts at zero each time.
        const fs::path folder = dir_ / ("case" + std::to_string(i));
        fs::create_directories(folder);
        const std::string path = (folder / "store.db").string();
        cases[i].make(path);
        // Taken before Open, which moves the file away. It must not be empty, since an empty file
        // counts as a fresh store and not as damage.
        const std::string original = ReadFile(path);
        ASSERT_FALSE(original.empty());

        gt::KeyValueStore store;
        {
            gt::LogCapture log;
            ASSERT_TRUE(store.Open(path));
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_FALSE(store.HasKey("planted0"));
            const auto aside = DamagedFiles(folder);
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(ReadFile(aside[0]), original) << "the damaged file must be kept as it was";
            EXPECT_EQ(CountContaining(log, "damaged"), 1);
            EXPECT_TRUE(log.Contains(aside[0].string()));
        }

        // The replacement must be a working store: a value written to it survives a reopen, and
        // that second Open sets nothing more aside and logs nothing.
        store.SetInt("after", 3);
        store.Close();
        gt::LogCapture log;
        ASSERT_TRUE(store.Open(path));
        EXPECT_EQ(store.GetInt("after"), 3);
        EXPECT_EQ(DamagedFiles(folder).size(), 1u);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(StoreTest, EmptyFileIsAFreshStoreNotDamage) {
    // What a crash right after creating the file leaves behind.
    const std::string path = Path("store.db");
    WriteFile(path, "");
    gt::LogCapture log;
    gt::KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Commit());
    EXPECT_TRUE(DamagedFiles(dir_).empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StoreTest, UnusableLocationFallsBackToMemory) {
    // A regular file in the middle of the path stops the folders from being created for any user,
    // root included.
    WriteFile(Path("blocker"), "a file where a folder should be");
    gt::LogCapture log;
    gt::KeyValueStore store;
    EXPECT_FALSE(store.Open(Path("blocker/save/store.db")));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(CountContaining(log, "in memory"), 1);

    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    // In memory a commit succeeds and clears the dirty flag although nothing reaches a disk, so
    // callers do not retry forever.
    EXPECT_TRUE(store.Commit());
    EXPECT_FALSE(store.IsDirty());
}

// A store that cannot be written (a read-only folder) is still read: the progress shows,
// one line says this run cannot be saved, and nothing is written. Root ignores folder
// permissions, so the check runs in a child that gives them up first.
TEST_F(StoreTest, AStoreThatCannotBeWrittenIsStillRead) {
    {
        gt::KeyValueStore store;
        ASSERT_TRUE(store.Open(Path("progress.db")));
        store.SetString("DATA", "False,3,900,0,");
        store.SetInt("one", 1);
        ASSERT_TRUE(store.Commit());
    }
    const std::string before = ReadFile(Path("progress.db"));
    // The folder loses its write permission too, because SQLite creates its companion files there.
    // Group and others get read and search rights because mkdtemp makes the folder for its owner
    // alone, and the child runs as another user.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    fs::permissions(Path("progress.db"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 if every check holds, 1 if one fails, and 3 if it could not give up
    // root.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(3);
            gt::LogCapture log;
            gt::KeyValueStore store;
            const bool opened = store.Open(Path("progress.db"));
            const bool shows =
                store.GetString("DATA") == "False,3,900,0," && store.GetInt("one") == 1;
            store.SetInt("one", 2);
            const bool kept = !store.Commit() && store.IsReadOnly() && store.CannotSave();
            const bool said = CountContaining(log, "cannot be saved") == 1;
            std::_Exit(opened && shows && kept && said ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // Files in a folder without write permission cannot be deleted, so this has to come before
    // TearDown.
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(ReadFile(Path("progress.db")), before) << "a read-only store wrote to its file";
}

TEST_F(StoreTest, FailedCommitKeepsChangesForTheNextTry) {
    const std::string path = Path("store.db");
    gt::KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("progress", 12);

    // A second instance of the game holding the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write
    // and leave the store free to commit.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    gt::LogCapture log;
    EXPECT_FALSE(store.Commit());
    EXPECT_FALSE(store.Commit());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.GetInt("progress"), 12);
    EXPECT_EQ(CountContaining(log, "failed"), 1) << "one line per run of failures, not per frame";

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.Commit());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(log.Contains("works again"));
    // Reading after a reopen proves that the retried commit reached the file, not just memory.
    store.Close();
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("progress"), 12);
}

// --- the kill test ------------------------------------------------------------------------

constexpr int kGenerationKeys = 50;

std::string GenerationKey(int k) {
    return "gen" + std::to_string(k);
}

// Child process body: writes whole generations as fast as it can until it is killed, and
// reports on the pipe every generation whose Commit returned true.
[[noreturn]] void RunWriter(const std::string& path, int reportFd, pid_t parent) {
    // Has the kernel kill this child when its parent dies, as the loop below never ends by itself.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no signal will come; the changed parent id
    // reveals that. _exit leaves without running the test program's own cleanup.
    if (getppid() != parent) _exit(3);
    gt::KeyValueStore store;
    if (!store.Open(path)) _exit(2);
    // Carries on from the generation in the file: an empty store gives 0 + 1 = 1, and one killed
    // after 41 goes on with 42.
    for (int g = store.GetInt(GenerationKey(0)) + 1;; ++g) {
        for (int k = 0; k < kGenerationKeys; ++k) store.SetInt(GenerationKey(k), g);
        if (store.Commit()) {
            // The pipe does not block, so a full one drops the report instead of stalling the
            // writer. The parent then sees an older number, which is still a valid lower bound.
            ssize_t n = write(reportFd, &g, sizeof g);  // atomic: far below PIPE_BUF
            (void)n;
        }
    }
}

// Kills and reaps the writer however the round ends.
struct Writer {
    pid_t pid = -1;
    int reportFd = -1;
    ~Writer() {
        // The check matters: kill with pid -1 would signal every process this user may signal.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (reportFd >= 0) close(reportFd);
    }
};

TEST_F(StoreTest, KilledWriterLeavesWholeGenerations) {
    constexpr int kRounds = 40;
    const std::string path = Path("store.db");
    std::mt19937 rng(20240611);
    int previous = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
        const pid_t parent = getpid();
        Writer writer;
        writer.reportFd = fds[0];
        writer.pid = fork();
        ASSERT_GE(writer.pid, 0);
        if (writer.pid == 0) RunWriter(path, fds[1], parent);
        // With the parent's copy of the write end closed, the writer's death ends the pipe, so
        // poll wakes up and read reaches its end.
        close(fds[1]);

        pollfd ready{fds[0], POLLIN, 0};
        ASSERT_EQ(poll(&ready, 1, 10000), 1) << "the writer made no commit";
        // The one use of real time: the kill has to land at an arbitrary point of the
        // writer's loop. The delays come from a fixed seed, the outcome must not depend on them.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 4000));
        kill(writer.pid, SIGKILL);
        int status = 0;
        waitpid(writer.pid, &status, 0);
        // The child is reaped and its pid may be reused, so the destructor must not signal it
        // again.
        writer.pid = -1;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        int reported = 0;
        // Drains the pipe and keeps the last number, the newest commit known to have returned
        // true.
        for (int g; read(fds[0], &g, sizeof g) == sizeof g;) reported = g;

        gt::LogCapture log;
        gt::KeyValueStore store;
        ASSERT_TRUE(store.Open(path));
        EXPECT_EQ(CountContaining(log, "damaged"), 0);
        const int generation = store.GetInt(GenerationKey(0), -1);
        for (int k = 1; k < kGenerationKeys; ++k) {
            // The keys of a generation are committed together, so key 0 at 8 and key 30 at 7 would
            // mean half a commit was kept.
            ASSERT_EQ(store.GetInt(GenerationKey(k), -1), generation) << "key " << k;
        }
        // The file may be ahead of the reports: with 41 reported, 42 is fine because the kill can
        // fall between commit and report, but 40 means a finished commit vanished.
        ASSERT_GE(generation, reported) << "a commit that returned true was lost";
        ASSERT_GT(generation, previous);
        previous = generation;
    }
}

}  // namespace
