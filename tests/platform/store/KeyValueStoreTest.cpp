// Tests for the save store and the log: typed reads, crash durability, damaged files,
// and two processes sharing one store. Child processes are made with fork(), so no extra target.
#include "platform/store/KeyValueStore.hpp"
#include "platform/system/Log.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;
using pl::KeyValueStore;
using pl::Log;

// Reads a file as raw bytes with no newline translation. A file that can't be opened gives an
// empty string and no error, so a caller that needs the file to exist has to check for that
// itself.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream is closed at the end of the statement, so
// the bytes are written out before the next line opens the same path. The parent folder must
// already exist.
void spit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The same seed gives the same bytes on each run, because the output of mt19937 is fixed by the
// standard. A damaged file that makes a test fail can therefore be made again exactly.
std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(rng() & 0xff);
    return out;
}

// Plain == is wrong twice here: NaN never equals itself, and -0.0f == 0.0f is true. So two NaNs
// count as the same, and zeros must also agree in sign.
bool sameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// Looks for a part of a line, so whatever the log puts around the message doesn't matter. It sees
// this process's log only: lines logged in a forked child stay in the child's copy of memory.
bool logMentions(const std::string& text) {
    const auto& lines = Log::recent();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// A plain SQLite connection, standing in for another program touching the file.
struct RawDb {
    // The result of opening isn't checked; a connection that failed to open shows up as an error
    // code from exec. No busy timeout is set either, so a file locked by someone else gives an
    // error at once instead of a wait.
    sqlite3* db = nullptr;
    explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db); }
    ~RawDb() { sqlite3_close_v2(db); }
    int exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
};

// Runs body in a forked child and returns its pid. The parent must hold no open store
// while forking: SQLite connections do not survive being copied into a child.
pid_t spawn(const std::function<int()>& body) {
    // Text still buffered in stdio would be copied into the child by fork() and could then be
    // printed twice, so it is written out first.
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // What the parent sees when body throws. The exception is swallowed below so that it can't
        // unwind into the child's copy of the test runner.
        int code = 99;
        try {
            code = body();
        } catch (...) {
        }
        // Ends the child without running exit handlers or static destructors, and keeps it from
        // returning into the test and running the rest of the suite a second time. The body's own
        // locals, such as an open store, are already destroyed by now.
        _exit(code);
    }
    // Only the parent gets here, with the child's pid or with -1 if the fork failed.
    return pid;
}

// Blocks until the child is gone and reaped. A normal end gives its exit code, 0 to 255; a death
// by signal gives the negative signal number, -9 for SIGKILL, so a crash can't be mistaken for an
// expected code.
int waitExit(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Goes straight into the kernel's pipe with no buffer in the process, so a value sent just before
// a SIGKILL can still be read by the parent.
void sendInt(int fd, int value) {
    // Below PIPE_BUF, so each value arrives whole or not at all.
    [[maybe_unused]] ssize_t n = write(fd, &value, sizeof value);
}

// Waits for one int; false if the writer end closed first.
bool readInt(int fd, int& value) {
    // A closed pipe gives 0 and an error gives -1; neither is the size of an int, and value then
    // stays as it was. The caller must have closed its own copy of the write end, or a dead writer
    // would leave it waiting for good.
    return read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

// Reads ints until every writer end has closed.
std::vector<int> drainInts(int fd) {
    // Bytes are gathered first and cut into ints at the end, so the result doesn't depend on where
    // one read stops and the next begins. A buffer holds 1024 four-byte ints; 3000 of them, 12000
    // bytes, take at least three reads.
    std::string bytes;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) bytes.append(buf, static_cast<std::size_t>(n));
    // The division drops an incomplete int at the end, if there is one.
    std::vector<int> out(bytes.size() / sizeof(int));
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof(int));
    return out;
}

// Gives each test its own temporary folder, so that save files, lock files and files set aside by
// one test can't be met by another.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "pairline-kv-XXXXXX").string();
        // mkdtemp writes the name it picked over the X's in place, so it needs the string's own
        // buffer, and dir_ can only be taken from it afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        // A missing parent folder must be created by the store.
        path_ = dir_ + "/saves/progress.db";
        // The log is shared by the whole process; lines from an earlier test could otherwise
        // satisfy logMentions.
        Log::clear();
    }
    void TearDown() override {
        // With an error code the removal doesn't throw, so a file that can't be deleted doesn't
        // fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // The bytes of a database made by plain SQL.
    std::string sqliteFile(const std::string& sql) {
        // The counter gives made0.db, made1.db and so on. A second call on the same file would
        // fail at its CREATE TABLE.
        const std::string p = dir_ + "/made" + std::to_string(made_++) + ".db";
        {
            // The inner scope closes the connection before the file is read back below.
            RawDb db(p);
            EXPECT_EQ(db.exec(sql), SQLITE_OK);
        }
        return slurp(p);
    }

    std::string dir_;
    std::string path_;
    int made_ = 0;
};

// ---- Round trip and defaults, for both a file and memory ----

class RoundTripTest : public StoreTest, public ::testing::WithParamInterface<bool> {
protected:
    bool onFile() const { return GetParam(); }
    std::unique_ptr<KeyValueStore> openStore() {
        return onFile() ? KeyValueStore::open(path_) : KeyValueStore::openInMemory();
    }
};

// Runs once on a file and once in memory. The file run closes and reopens the store halfway, so
// its second half checks what reached the disk; the memory run has nothing to reopen and goes on
// with the same store.
TEST_P(RoundTripTest, ValuesComeBackExactlyAndAbsentKeysReadAsZero) {
    // The length is given because a string built from the literal alone would stop at the NUL
    // after one character: a, NUL, b and four bytes of UTF-8 make 7.
    const std::string binary("a\0b\xF0\x9F\x8E\xB2", 7); // embedded NUL and UTF-8
    const std::string big(100000, 'x');
    auto store = openStore();
    EXPECT_EQ(store->getInt("missing"), 0);
    EXPECT_EQ(store->getFloat("missing"), 0.0f);
    EXPECT_EQ(store->getString("missing"), "");
    EXPECT_FALSE(store->hasKey("missing"));
    EXPECT_TRUE(store->keys().empty());
    EXPECT_TRUE(store->setAsidePath().empty());

    EXPECT_TRUE(store->setInt("min", INT_MIN));
    EXPECT_TRUE(store->setInt("max", INT_MAX));
    // The two hardest floats to keep: a zero whose sign is easily lost, and the smallest
    // subnormal, which becomes zero under any rounding. Both are checked below without a
    // tolerance.
    EXPECT_TRUE(store->setFloat("negzero", -0.0f));
    EXPECT_TRUE(store->setFloat("tiny", FLT_TRUE_MIN));
    EXPECT_TRUE(store->setString("bin", binary));
    EXPECT_TRUE(store->setString("empty", ""));
    EXPECT_TRUE(store->setString("big", big));
    EXPECT_EQ(store->getInt("min"), INT_MIN);
    EXPECT_EQ(store->getInt("max"), INT_MAX);
    // Overwriting may change the type; the old value must not leak through.
    EXPECT_TRUE(store->setString("min", "now text"));
    // The key holds an int first and binary text after, so a type left over from the first write
    // would show when it is read back.
    EXPECT_TRUE(store->setInt("bin2", 5));
    EXPECT_TRUE(store->setString("bin2", binary));
    EXPECT_TRUE(store->deleteKey("max"));
    // Deleting a key that isn't there counts as a success: the result tells whether the store is
    // as asked, not whether something was removed.
    EXPECT_TRUE(store->deleteKey("never-there"));

    if (onFile()) {
        // The old store must go before the new one opens. A plain assignment would call open()
        // first, while the old store still holds the save, and the new one would then be a second
        // copy that doesn't save.
        store.reset();
        store = KeyValueStore::open(path_);
        EXPECT_TRUE(store->setAsidePath().empty());
    } else {
        EXPECT_TRUE(KeyValueStore::openInMemory()->keys().empty()) << "memory stores are separate";
    }
    EXPECT_EQ(store->getString("min"), "now text");
    EXPECT_FALSE(store->hasKey("max"));
    EXPECT_EQ(store->getInt("max"), 0);
    // EXPECT_EQ would accept +0.0f here, so the sign is compared through sameFloat.
    EXPECT_TRUE(sameFloat(store->getFloat("negzero"), -0.0f));
    EXPECT_EQ(store->getFloat("tiny"), FLT_TRUE_MIN);
    EXPECT_EQ(store->getString("bin"), binary);
    EXPECT_EQ(store->getString("bin2"), binary);
    // An empty string reads the same as an absent key, so only hasKey can tell the two apart.
    EXPECT_TRUE(store->hasKey("empty"));
    EXPECT_EQ(store->getString("empty"), "");
    EXPECT_EQ(store->getString("big"), big);
    // The list is sorted, lacks the deleted "max", and doesn't contain "missing": reading an
    // absent key must not create it.
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"big", "bin", "bin2", "empty", "min",
                                                       "negzero", "tiny"}));
}

// Bool() gives false and true; the lambda names the two runs Memory and File in place of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Backends, RoundTripTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

// ---- Reading a value as another type ----

using Writer = std::function<void(KeyValueStore&, const std::string& path, const std::string& key)>;

// Each of these helpers returns a function that stores one value under the case's name. The value
// is captured by copy because the function runs long after the helper has returned. An ASSERT
// inside leaves only that function, so the reads after it still run and report too.
Writer text(std::string v) {
    return [v](KeyValueStore& s, const std::string&, const std::string& k) { ASSERT_TRUE(s.setString(k, v)); };
}
Writer real(float v) {
    return [v](KeyValueStore& s, const std::string&, const std::string& k) { ASSERT_TRUE(s.setFloat(k, v)); };
}
Writer integer(int v) {
    return [v](KeyValueStore& s, const std::string&, const std::string& k) { ASSERT_TRUE(s.setInt(k, v)); };
}
// Values the API cannot write but an older build or another tool could have left.
Writer raw(std::string sqlLiteral) {
    // The literal is pasted into the SQL unquoted, so it keeps its SQL type: NULL, a blob such as
    // x'3132', or an integer wider than int. It goes in over a second connection while the store
    // is open, so the store has to pick up a value it didn't write.
    return [sqlLiteral](KeyValueStore&, const std::string& path, const std::string& k) {
        RawDb db(path);
        ASSERT_EQ(db.exec("INSERT OR REPLACE INTO kv (key, value) VALUES ('" + k + "', " +
                          sqlLiteral + ")"),
                  SQLITE_OK);
    };
}

// The table states the conversion rules. Ints are cut toward zero (3.9 gives 3, -3.9 gives -3) and
// clamped to the range of int, with NaN as 0. Text counts as a number only if all of it is one,
// apart from spaces around it: " -12 " gives -12 but "12abc" gives 0. A blob reads like text of
// the same bytes, so x'3132' is "12".
TEST_F(StoreTest, ReadsConvertToTheRequestedTypeWithoutGarbage) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Writer write;
        int asInt;
        // A stored double too big for a float is clamped, 1e300 to FLT_MAX, while infinity stays
        // infinity. The text "1e400" is already past the range of double and so reads as infinity,
        // not as FLT_MAX.
        float asFloat;
        // A float reads back as the short text that stands for it: 0.1f gives "0.1", not the
        // longer digits of its exact value.
        std::string asString;
    } cases[] = {
        {"text-word", text("abc"), 0, 0.0f, "abc"},
        {"text-int", text("12"), 12, 12.0f, "12"},
        {"text-padded", text(" -12 "), -12, -12.0f, " -12 "},
        {"text-plus", text("+7"), 7, 7.0f, "+7"},
        {"text-decimal", text("3.9"), 3, 3.9f, "3.9"},
        {"text-neg-decimal", text("-3.9"), -3, -3.9f, "-3.9"},
        {"text-exponent", text("1e3"), 1000, 1000.0f, "1e3"},
        {"text-trailing-junk", text("12abc"), 0, 0.0f, "12abc"},
        {"text-empty", text(""), 0, 0.0f, ""},
        {"text-past-int", text("99999999999"), INT_MAX, static_cast<float>(99999999999LL), "99999999999"},
        {"text-past-int64", text("-99999999999999999999999"), INT_MIN, static_cast<float>(-1e23),
         "-99999999999999999999999"},
        {"text-past-double", text("1e400"), INT_MAX, inf, "1e400"},
        {"text-nan", text("nan"), 0, nan, "nan"},
        {"float", real(3.7f), 3, 3.7f, "3.7"},
        {"float-neg", real(-3.7f), -3, -3.7f, "-3.7"},
        {"float-short-text", real(0.1f), 0, 0.1f, "0.1"},
        {"float-past-int", real(1e20f), INT_MAX, 1e20f, "1e+20"},
        {"float-past-int-neg", real(-1e20f), INT_MIN, -1e20f, "-1e+20"},
        {"float-nan", real(nan), 0, nan, "nan"},
        {"float-inf", real(inf), INT_MAX, inf, "inf"},
        {"float-neg-inf", real(-inf), INT_MIN, -inf, "-inf"},
        {"int", integer(42), 42, 42.0f, "42"},
        {"int-min", integer(INT_MIN), INT_MIN, -2147483648.0f, "-2147483648"},
        {"int64-high", raw("5000000000"), INT_MAX, 5e9f, "5000000000"},
        {"int64-low", raw("-5000000000"), INT_MIN, -5e9f, "-5000000000"},
        {"double-past-float", raw("1e300"), INT_MAX, FLT_MAX, "1e+300"},
        {"double-past-float-neg", raw("-1e300"), INT_MIN, -FLT_MAX, "-1e+300"},
        {"double-not-a-float", raw("0.1"), 0, 0.1f, "0.1"},
        {"null", raw("NULL"), 0, 0.0f, ""},
        {"blob", raw("x'3132'"), 12, 12.0f, "12"},
    };
    auto store = KeyValueStore::open(path_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name is also its key, so the cases share one store without overwriting each
        // other.
        c.write(*store, path_, c.name);
        // Holds for the NULL case too: a key stored with no value is still present, although it
        // reads as 0 and as an empty string.
        EXPECT_TRUE(store->hasKey(c.name));
        EXPECT_EQ(store->getInt(c.name), c.asInt);
        float f = store->getFloat(c.name);
        EXPECT_TRUE(sameFloat(f, c.asFloat)) << f << " vs " << c.asFloat;
        EXPECT_EQ(store->getString(c.name), c.asString);
    }
}

// ---- Durability across a killed process ----

TEST_F(StoreTest, EveryAcknowledgedWriteSurvivesSigkill) {
    // A new seed each run tries new moments for the kill. The trace prints it on a failure, so the
    // same delays can be tried again.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 25000);
    std::size_t totalAcked = 0;

    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The rounds share one file, so each also opens what an earlier killed writer left. The
        // prefix keeps their keys apart: r3-17 can't be satisfied by r2-17.
        const std::string prefix = "r" + std::to_string(round) + "-";
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        pid_t child = spawn([&] {
            close(acks[0]);
            auto store = KeyValueStore::open(path_);
            // The number is sent only after the write has returned true. Sent earlier, it could
            // report a key that was never stored.
            for (int i = 0; i < 100000; ++i)
                if (store->setInt(prefix + std::to_string(i), i)) sendInt(acks[1], i);
            return 0;
        });
        // A failed fork gives -1, and kill(-1, SIGKILL) below would signal every process this user
        // may signal, so the test has to stop here.
        ASSERT_GT(child, 0);
        // As long as the parent holds a write end itself, the pipe never reaches its end and
        // drainInts would wait for good.
        close(acks[1]);
        // The delay counts from the first acknowledged write, so however slow the machine is
        // at starting the writer, the kill lands while it is writing.
        int first = -1;
        const bool started = readInt(acks[0], first);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        // SIGKILL can't be caught, so the child's store gets no chance to close or flush anything.
        kill(child, SIGKILL);
        std::vector<int> acked = drainInts(acks[0]);
        // readInt has already taken the first number out of the pipe, so it is put back at the
        // front.
        if (started) acked.insert(acked.begin(), first);
        close(acks[0]);
        // The child must be gone, and its hold on the save with it, before the store is opened
        // again below.
        waitExit(child);
        totalAcked += acked.size();

        auto store = KeyValueStore::open(path_);
        ASSERT_TRUE(store->setAsidePath().empty()) << "a killed writer must not look like damage";
        for (int i : acked) {
            // getInt alone would miss a loss at i = 0, because an absent key reads as 0 too.
            ASSERT_TRUE(store->hasKey(prefix + std::to_string(i))) << "lost acknowledged key " << i;
            ASSERT_EQ(store->getInt(prefix + std::to_string(i)), i);
        }
    }
    // The kills must have landed mid-writing at least sometimes, or nothing was tested.
    EXPECT_GT(totalAcked, 0u);
}

// ---- Damaged files ----

// A real store of several pages, closed so the data sits in the main file.
void makeRealStore(const std::string& path) {
    // 400 values of 200 bytes are 80,000 bytes, so cutting the file to a third or garbling its
    // second page hits real data. The store closes when the function returns, before the caller
    // reads the file.
    auto store = KeyValueStore::open(path);
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(store->setString("key" + std::to_string(i), std::string(200, 'a' + i % 26)));
}

// An SQLite header holds the page size at offset 16 as two bytes, high byte first: 0x10 0x00 is 16
// * 256 = 4096. The casts keep a byte of 0x80 or more from turning negative.
std::size_t pageSize(const std::string& db) {
    return (static_cast<unsigned char>(db[16]) << 8) | static_cast<unsigned char>(db[17]);
}

// Opens a damaged file and checks it was set aside untouched, reported, and replaced.
void expectSetAsideAndFresh(const std::string& path, const std::string& damaged) {
    // Emptied so that the message found further down must come from the open() below. That message
    // is expected in both places, on stderr and in the log.
    Log::clear();
    ::testing::internal::CaptureStderr();
    auto store = KeyValueStore::open(path);
    const std::string err = ::testing::internal::GetCapturedStderr();

    const std::string aside = store->setAsidePath();
    // rfind at position 0 tests for a prefix. The exact name isn't checked, because it depends on
    // the clock and on which names are taken. An empty path stops the helper here, as there would
    // be no file to compare.
    ASSERT_EQ(aside.rfind(path + ".corrupt-", 0), 0u) << aside;
    EXPECT_EQ(slurp(aside), damaged) << "the damaged file must be kept as it was";
    const std::string line = "save file was damaged; moved to " + aside + " and started fresh";
    EXPECT_NE(err.find(line), std::string::npos) << err;
    EXPECT_TRUE(logMentions(line));

    // Starting fresh means three things: nothing of the old file shows, writes succeed, and the
    // new file opens as a sound save the next time without being set aside in turn.
    EXPECT_TRUE(store->keys().empty());
    EXPECT_TRUE(store->setInt("after", 7));
    store.reset();
    auto reopened = KeyValueStore::open(path);
    EXPECT_TRUE(reopened->setAsidePath().empty());
    EXPECT_EQ(reopened->getInt("after"), 7);
}

// Each case starts from a real, closed store, replaces its bytes with damaged ones, and expects
// the same outcome whether SQLite rejects the file or opens it and finds tables that aren't a
// save's.
TEST_F(StoreTest, DamagedFileIsSetAsideAndAFreshStoreStarts) {
    struct Damage {
        const char* name;
        // Gets the bytes of a real store and returns the bytes to put in its place. Some cases
        // ignore the argument and build their file from nothing.
        std::function<std::string(const std::string& realDb)> apply;
    } damages[] = {
        {"random bytes", [](const std::string&) { return randomBytes(8192, 1); }},
        {"text file", [](const std::string&) { return std::string("not a database\n"); }},
        {"garbled header", [](const std::string& db) { return randomBytes(16, 2) + db.substr(16); }},
        {"truncated", [](const std::string& db) { return db.substr(0, db.size() / 3); }},
        {"garbled root page", [](const std::string& db) {
             // Swaps the second page only and leaves the header and the file size right. With
             // 4096-byte pages, bytes 4096 to 8191 become noise, so a look at the header alone
             // wouldn't find the damage.
             std::size_t page = pageSize(db);
             return db.substr(0, page) + randomBytes(page, 3) + db.substr(2 * page);
         }},
        // Sound databases, but not saves: every write into them would fail.
        {"another program's tables", [this](const std::string&) {
             return sqliteFile("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);"
                               "INSERT INTO notes (body) VALUES ('hello');");
         }},
        {"kv with other columns", [this](const std::string&) {
             return sqliteFile("CREATE TABLE kv (name TEXT, amount INTEGER);"
                               "INSERT INTO kv VALUES ('levelPlayer', 3);");
         }},
        {"kv beside another table", [this](const std::string&) {
             return sqliteFile("CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                               "CREATE TABLE extra (x);");
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        // The case's index in the array gives each one its own folder, so files set aside by one
        // case don't lie beside the next.
        const std::string path = dir_ + "/" + std::to_string(&d - damages) + "/progress.db";
        makeRealStore(path);
        const std::string damaged = d.apply(slurp(path));
        spit(path, damaged);
        expectSetAsideAndFresh(path, damaged);
    }
}

TEST_F(StoreTest, LeftoverWalIsMovedAsideWithTheDamagedFile) {
    makeRealStore(path_);
    // A killed writer leaves its newest data in the -wal file beside the main one.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = spawn([&] {
        auto store = KeyValueStore::open(path_);
        for (int i = 0; i < 50; ++i) store->setInt("wal" + std::to_string(i), i);
        sendInt(ready[1], 1);
        // The child must still have the store open when it is killed. A clean close would fold the
        // -wal file into the main one and remove it, and there would be nothing left to test.
        pause();
        return 0;
    });
    // Without this, readInt below would hang if the child died before sending.
    close(ready[1]);
    int signal = 0;
    const bool wrote = readInt(ready[0], signal);
    kill(child, SIGKILL);
    waitExit(child);
    close(ready[0]);
    // Checked only after the child has been killed and reaped, so a failure here doesn't leave it
    // behind in pause().
    ASSERT_TRUE(wrote);
    const std::string wal = slurp(path_ + "-wal");
    ASSERT_FALSE(wal.empty());

    // Only the first 16 bytes of the main file are replaced; the -wal file stays sound and would
    // still be usable.
    std::string db = slurp(path_);
    const std::string damaged = randomBytes(16, 4) + db.substr(16);
    spit(path_, damaged);
    // If the old WAL stayed beside the fresh file it would be replayed into it, so the
    // fresh store showing no keys is the real check here.
    expectSetAsideAndFresh(path_, damaged);
    bool found = false;
    for (const auto& entry : fs::directory_iterator(fs::path(path_).parent_path())) {
        const std::string name = entry.path().string();
        // Picks the file that begins with the damaged file's new name and ends in -wal. The size
        // test keeps the subtraction on the next line from wrapping round.
        if (name.rfind(path_ + ".corrupt-", 0) == 0 && name.size() > 4 &&
            name.compare(name.size() - 4, 4, "-wal") == 0) {
            EXPECT_EQ(slurp(name), wal);
            found = true;
        }
    }
    EXPECT_TRUE(found) << "the -wal file must travel with the damaged file";
}

// Local time in the form 20260314-092653. It has to match the stamp the store puts in its names,
// or the decoys made from it would block nothing.
std::string stampAt(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

TEST_F(StoreTest, SettingAsideNeverOverwritesAnEarlierDamagedFile) {
    fs::create_directories(fs::path(path_).parent_path());
    // Occupy the names the next few seconds would give, so the store must pick another.
    std::vector<std::string> decoys;
    // Stamps count whole seconds, so names for now, now + 1 and now + 2 still cover the store's
    // choice if the clock ticks before it opens.
    const std::time_t now = std::time(nullptr);
    for (int s = 0; s < 3; ++s) {
        decoys.push_back(path_ + ".corrupt-" + stampAt(now + s));
        spit(decoys.back(), "earlier damaged file " + std::to_string(s));
    }
    const std::string damaged = randomBytes(4096, 5);
    spit(path_, damaged);
    expectSetAsideAndFresh(path_, damaged);
    for (std::size_t s = 0; s < decoys.size(); ++s)
        EXPECT_EQ(slurp(decoys[s]), "earlier damaged file " + std::to_string(s));
}

TEST_F(StoreTest, UnopenableFileKeepsValuesForTheSessionButReportsWritesUnsaved) {
    // The parent "folder" is a plain file, so neither the folder nor the store can exist.
    spit(dir_ + "/blocker", "x");
    const std::string path = dir_ + "/blocker/progress.db";
    // Opening still returns a usable store, one that works from memory. From then on the result of
    // a write says whether it reached the disk, not whether the value was taken: setInt returns
    // false and getInt still gives 4.
    auto store = KeyValueStore::open(path);
    EXPECT_TRUE(logMentions("could not open save file " + path));
    EXPECT_FALSE(store->setInt("level", 4)) << "a write that reached no disk is not saved";
    EXPECT_EQ(store->getInt("level"), 4);
    EXPECT_TRUE(store->setAsidePath().empty());
}

// ---- Two processes on one store ----

TEST_F(StoreTest, TwoCopiesAtOnceHaveOneWriterAndTheOtherWritesNothing) {
    constexpr int kPerWriter = 100;
    // Each round starts on a new file, because two copies racing to create it is where
    // opening goes wrong; the race is won differently each time.
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string path = dir_ + "/race" + std::to_string(round) + "/progress.db";
        // A starting gate: nothing is ever written to this pipe. Both children block reading it
        // until the last write end is closed, and then see its end at the same moment.
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        struct Writer {
            std::string prefix;
            int acks[2];
            pid_t pid;
        } writers[] = {{"a", {}, 0}, {"b", {}, 0}};
        for (Writer& w : writers) {
            ASSERT_EQ(pipe(w.acks), 0);
            w.pid = spawn([&] {
                // The child inherited a write end of the gate too; if it kept it, its own read
                // would never end.
                close(go[1]);
                char c;
                [[maybe_unused]] ssize_t n = read(go[0], &c, 1); // both start together
                auto store = KeyValueStore::open(path);
                for (int i = 0; i < kPerWriter; ++i)
                    if (store->setInt(w.prefix + std::to_string(i), i)) sendInt(w.acks[1], i);
                // Exit code: whether this copy was the writer.
                return store->saving() ? 1 : 2;
            });
            ASSERT_GT(w.pid, 0);
            // Done before the next child is forked. Otherwise the second child would inherit the
            // first one's write end, and draining the first pipe would also wait for the second
            // child.
            close(w.acks[1]);
        }
        close(go[0]);
        close(go[1]);

        std::vector<int> acked[2];
        int exits[2];
        // The pipes are read one after the other. That can't block the second child, since its 100
        // ints are 400 bytes and fit in the pipe.
        for (int k = 0; k < 2; ++k) {
            acked[k] = drainInts(writers[k].acks[0]);
            close(writers[k].acks[0]);
            exits[k] = waitExit(writers[k].pid);
        }
        auto store = KeyValueStore::open(path);
        EXPECT_TRUE(store->setAsidePath().empty());
        // Both may exit with 1: if one copy has finished and closed before the other opens, each
        // was the writer in its turn.
        EXPECT_TRUE(exits[0] == 1 || exits[1] == 1) << "one of them writes";
        for (int k = 0; k < 2; ++k) {
            const std::string& prefix = writers[k].prefix;
            if (exits[k] == 1) {
                // The writer's brief contention with the reader's copy is waited out.
                EXPECT_EQ(acked[k].size(), static_cast<std::size_t>(kPerWriter));
                for (int i : acked[k]) ASSERT_EQ(store->getInt(prefix + std::to_string(i)), i);
            } else {
                // The exact code is checked, because a crash or an exception would also be
                // something other than 1.
                EXPECT_EQ(exits[k], 2);
                EXPECT_TRUE(acked[k].empty()) << "a copy that can't write acknowledges nothing";
                for (int i = 0; i < kPerWriter; ++i)
                    ASSERT_FALSE(store->hasKey(prefix + std::to_string(i)));
            }
        }
    }
}

// The two stores live in one process here, so the save has to be guarded against a second opening
// in the same process as well.
TEST_F(StoreTest, ASecondCopyShowsTheSaveAndSaysItWontKeepItsOwnProgress) {
    auto first = KeyValueStore::open(path_);
    ASSERT_TRUE(first->setInt("level", 9));
    ASSERT_TRUE(first->saving());

    Log::clear();
    auto second = KeyValueStore::open(path_);
    EXPECT_FALSE(second->saving());
    EXPECT_EQ(second->notSavedReason(), "another copy of the game is using this save");
    EXPECT_TRUE(logMentions("progress will not be saved this session"));
    // The second copy starts from what is saved, 9, and then keeps its own 6 to itself; the first
    // copy still reads 9 further down.
    EXPECT_EQ(second->getInt("level"), 9);
    EXPECT_FALSE(second->setInt("level", 6));
    EXPECT_EQ(second->getInt("level"), 6) << "it plays on in memory";
    second.reset();

    EXPECT_EQ(first->getInt("level"), 9);
    // Let go before the third open, which must find the save free again.
    first.reset();
    auto later = KeyValueStore::open(path_);
    EXPECT_TRUE(later->saving()) << "the lock goes with the copy that held it";
    EXPECT_EQ(later->getInt("level"), 9);
}

// Both starts may find the damage, but the slower one must not move away the new store the faster
// one has just put there. The seed follows the round, so each round has its own noise to compare
// with.
TEST_F(StoreTest, TwoStartsOnADamagedFileNeverSetAsideTheFreshOne) {
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string path = dir_ + "/damaged" + std::to_string(round) + "/progress.db";
        fs::create_directories(fs::path(path).parent_path());
        const std::string damaged = randomBytes(8192, static_cast<unsigned>(round));
        spit(path, damaged);
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        pid_t pids[2];
        for (int k = 0; k < 2; ++k) {
            pids[k] = spawn([&, k] {
                close(go[1]);
                char c;
                [[maybe_unused]] ssize_t n = read(go[0], &c, 1);
                auto store = KeyValueStore::open(path);
                return store->setInt("copy" + std::to_string(k), 1) ? 1 : 2;
            });
            ASSERT_GT(pids[k], 0);
        }
        close(go[0]);
        close(go[1]);
        int wrote = 0;
        // Adds 1 for each copy whose write was saved. It can be both, when one closes before the
        // other opens.
        for (pid_t pid : pids) wrote += waitExit(pid) == 1;
        EXPECT_GE(wrote, 1);

        int asides = 0;
        for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
            const std::string name = entry.path().string();
            if (name.find(".corrupt-") == std::string::npos) continue;
            // The companion files may travel with the damaged one, so they aren't counted as files
            // set aside on their own.
            if (name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal")) continue;
            ++asides;
            EXPECT_EQ(slurp(name), damaged) << "only the damaged file is ever set aside";
        }
        EXPECT_EQ(asides, 1);
        auto store = KeyValueStore::open(path);
        EXPECT_TRUE(store->setAsidePath().empty());
        // Each saved write left a 1 and an unsaved one reads as 0, so the sum equals the number of
        // writers: 1 + 0 when one copy wrote, 1 + 1 when both did.
        EXPECT_EQ(store->getInt("copy0") + store->getInt("copy1"), wrote);
    }
}

// The store's own file is locked by this process, so other readers here are plain connections.
std::string rawValue(const std::string& path, const std::string& key) {
    // A separate connection sees only what has been committed, which is what another program would
    // see. "<absent>" tells a missing key from an empty value, and is also what comes back when
    // the table can't be read.
    RawDb db(path);
    sqlite3_stmt* st = nullptr;
    std::string out = "<absent>";
    if (sqlite3_prepare_v2(db.db, "SELECT value FROM kv WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
    return out;
}

// Compares two views of one group: the store's own reads see its writes at once, while rawValue
// sees the old values until the outermost commit.
TEST_F(StoreTest, AGroupOfWritesIsSeenWholeOrNotAtAll) {
    auto store = KeyValueStore::open(path_);
    ASSERT_TRUE(store->setInt("hints", 2));
    ASSERT_TRUE(store->setInt("day", 1));

    std::vector<std::string> events;
    ASSERT_TRUE(store->begin());
    EXPECT_TRUE(store->setInt("hints", 4));
    EXPECT_TRUE(store->begin()) << "a nested group joins the outer one";
    EXPECT_TRUE(store->setInt("day", 2));
    EXPECT_TRUE(store->setString("date", "2026:03:14"));
    // Ends the inner group only. The raw reads below still find 2 and 1, so nothing has been
    // written out yet.
    EXPECT_TRUE(store->commit());
    // Registered after the inner commit, the callback still waits for the outer one, as the empty
    // list of events shows.
    store->afterCommit([&] { events.push_back("read back " + std::to_string(store->getInt("hints"))); });
    EXPECT_EQ(store->getInt("hints"), 4) << "this store reads its own group at once";
    for (const char* key : {"hints", "day"})
        EXPECT_EQ(rawValue(path_, key), std::string(key) == "hints" ? "2" : "1") << key;
    EXPECT_EQ(rawValue(path_, "date"), "<absent>");
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(store->commit());
    EXPECT_EQ(events, std::vector<std::string>{"read back 4"});
    EXPECT_EQ(rawValue(path_, "hints"), "4");
    EXPECT_EQ(rawValue(path_, "day"), "2");
    EXPECT_EQ(rawValue(path_, "date"), "2026:03:14");

    // Dropped: nothing of it stays, and mirrors read back the old values.
    ASSERT_TRUE(store->begin());
    store->setInt("hints", 99);
    store->deleteKey("day");
    // The callback runs after a rollback too, and only once the old values are back: it reads 4,
    // not 99. Code that mirrors a value can therefore use it for both outcomes.
    store->afterCommit([&] { events.push_back("read back " + std::to_string(store->getInt("hints"))); });
    store->rollback();
    EXPECT_EQ(events.back(), "read back 4");
    EXPECT_EQ(store->getInt("hints"), 4);
    EXPECT_EQ(store->getInt("day"), 2);
    EXPECT_FALSE(store->inTransaction());
}

TEST_F(StoreTest, AGroupThatCantBeWrittenKeepsNoneOfItsWrites) {
    {
        auto store = KeyValueStore::open(path_);
        ASSERT_TRUE(store->setInt("hints", 2));
    }
    // The child reports over ready that it holds the lock; the parent lets it go by closing its
    // end of release.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t holder = spawn([&] {
        // If the child kept this write end, the parent's close would not end the pipe and poll
        // would run to its time limit.
        close(release[1]);
        RawDb db(path_);
        if (db.exec("BEGIN EXCLUSIVE") != SQLITE_OK) return 1;
        sendInt(ready[1], 1);
        pollfd p{release[0], POLLIN, 0};
        poll(&p, 1, 30000);
        db.exec("ROLLBACK");
        return 0;
    });
    ASSERT_GT(holder, 0);
    close(ready[1]);
    close(release[0]);
    int signal = 0;
    ASSERT_TRUE(readInt(ready[0], signal));
    auto store = KeyValueStore::open(path_);
    // The group fails at its start, yet the caller may go on as if it were open. The writes that
    // follow must be refused, not saved one by one, and commit closes the failed group with false.
    EXPECT_FALSE(store->begin());
    EXPECT_FALSE(store->setInt("hints", 4));
    EXPECT_FALSE(store->setInt("day", 2));
    EXPECT_FALSE(store->commit());
    close(release[1]);
    // Waits until the lock is really gone, so the reads below would show a write that had only
    // been put off.
    EXPECT_EQ(waitExit(holder), 0);
    close(ready[0]);
    EXPECT_EQ(store->getInt("hints"), 2) << "no write of a failed group goes through on its own";
    EXPECT_FALSE(store->hasKey("day"));
}

// Each group sets all twelve keys to the same number, so a group stored in part shows up as keys
// that disagree.
TEST_F(StoreTest, AKilledGroupIsNeverHalfStored) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    constexpr int kKeys = 12;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        pid_t child = spawn([&] {
            close(acks[0]);
            auto store = KeyValueStore::open(path_);
            // Starts at 1 because absent keys read as 0, which must not look like a stored group.
            for (int g = 1; g < 100000; ++g) {
                store->begin();
                for (int k = 0; k < kKeys; ++k) store->setInt("k" + std::to_string(k), g);
                if (store->commit()) sendInt(acks[1], g);
            }
            return 0;
        });
        ASSERT_GT(child, 0);
        close(acks[1]);
        int first = 0;
        readInt(acks[0], first);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(child, SIGKILL);
        std::vector<int> acked = drainInts(acks[0]);
        close(acks[0]);
        waitExit(child);
        // The newest group reported: the last number drained, or the one readInt took if nothing
        // followed it.
        const int last = acked.empty() ? first : acked.back();

        auto store = KeyValueStore::open(path_);
        const int g = store->getInt("k0");
        for (int k = 1; k < kKeys; ++k) ASSERT_EQ(store->getInt("k" + std::to_string(k)), g) << "key " << k;
        // At least, not equal: the child can be killed after a commit but before reporting it.
        // With group 40 reported and 41 just committed, 41 is right.
        EXPECT_GE(g, last) << "an acknowledged group is kept";
    }
}

// Runs body in a child that has given up root, so file permissions hold for it.
int runAsAnotherUser(const std::function<int()>& body) {
    return waitExit(spawn([&] {
        // The group goes first, since a process that has given up root may no longer change it. 90
        // marks a failure to give up root, apart from the codes the bodies use. Without root to
        // begin with, the body simply runs as the same user.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 90;
        return body();
    }));
}

// A folder this process can't write: as root, permissions don't stop it, so the body runs in
// a child that has given up root; otherwise the folder is made read-only for the child.
int runWithoutWriteAccess(const std::string& dir, const std::function<int()>& body) {
    const bool root = geteuid() == 0;
    const int code = runAsAnotherUser([&] {
        // A child of an ordinary user owns the folder and can take away its own right to write. A
        // child that came from root doesn't own it, and a folder with mode 0755 already keeps it
        // out.
        if (!root) chmod(dir.c_str(), 0555);
        return body();
    });
    // Put back by the parent, so later opens can save there and TearDown can delete the files.
    chmod(dir.c_str(), 0755);
    return code;
}

// What a store that may not write its save must still do, on a save holding levelPlayer 8: say
// so, show the save, and keep a new value in memory. 0 when it does, else which step failed.
int playsOnWithoutSaving(KeyValueStore& store) {
    if (store.saving()) return 1;
    if (store.notSavedReason().find("can't be written") == std::string::npos) return 2;
    if (store.getInt("levelPlayer") != 8) return 3;
    // The write has to report false and the next check still has to read 9: refused by the disk,
    // kept in memory.
    if (store.setInt("levelPlayer", 9)) return 4;
    if (store.getInt("levelPlayer") != 9) return 5;
    return 0;
}

TEST_F(StoreTest, AReadOnlyFolderShowsItsSaveAndWritesStayInMemory) {
    const std::string dir = fs::path(path_).parent_path();
    {
        auto store = KeyValueStore::open(path_);
        ASSERT_TRUE(store->setInt("levelPlayer", 8));
    }
    // Readable by the child that gave up root.
    for (const auto& e : fs::directory_iterator(dir)) chmod(e.path().c_str(), 0644);
    chmod(dir.c_str(), 0755);
    // mkdtemp makes its folder for the owner alone, so another user couldn't even reach the save
    // inside it.
    chmod(dir_.c_str(), 0755);
    const std::string before = slurp(path_);
    int code = runWithoutWriteAccess(dir, [&] {
        return playsOnWithoutSaving(*KeyValueStore::open(path_));
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(slurp(path_), before);
    // The child's 9 existed only in its memory, so the save still says 8.
    EXPECT_EQ(KeyValueStore::open(path_)->getInt("levelPlayer"), 8);

    // With no save there, it starts empty and says so just the same.
    const std::string empty = dir_ + "/empty";
    fs::create_directories(empty);
    chmod(dir_.c_str(), 0755);
    code = runWithoutWriteAccess(empty, [&] {
        auto store = KeyValueStore::open(empty + "/progress.db");
        if (store->saving() || store->notSavedReason().empty()) return 1;
        if (store->setInt("a", 1) || store->getInt("a") != 1) return 2;
        return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(fs::exists(empty + "/progress.db"));
}


// SQLite quietly opens a file it may not write for reading only, and a read-only index beside
// the file fails every write: either way the store must say it isn't saving, not claim to.
TEST_F(StoreTest, ASaveFileThatCantBeWrittenInAWritableFolderIsShownAndSaidSo) {
    const std::string dir = fs::path(path_).parent_path();
    struct Case {
        const char* name;
        // Runs after the store has been closed and the folder opened to everyone, and puts in
        // place what keeps the save from being written.
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"the file is read only", [&] { chmod(path_.c_str(), 0444); }},
        {"an earlier reader left a read-only index beside it",
         [&] {
             chmod(path_.c_str(), 0444);
             // What a plain read-only open of a WAL file leaves in a writable folder.
             ASSERT_EQ(runAsAnotherUser([&] {
                           sqlite3* db = nullptr;
                           sqlite3_open_v2(("file:" + path_ + "?mode=ro").c_str(), &db,
                                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
                           const int rc = sqlite3_exec(db, "SELECT count(*) FROM kv", nullptr, nullptr, nullptr);
                           sqlite3_close_v2(db);
                           // Success is 0 in SQLite, so its result code serves directly as the
                           // exit code expected below.
                           return rc;
                       }),
                       0);
             ASSERT_TRUE(fs::exists(path_ + "-shm"));
             // The index was made with the save file's permissions, read-only at the time. Making
             // only the save writable again leaves the index as the one obstacle.
             chmod(path_.c_str(), 0666);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        {
            auto store = KeyValueStore::open(path_);
            ASSERT_TRUE(store->setInt("levelPlayer", 8));
        }
        // The lock file belongs to this user. It is removed so that the save or its index, and not
        // the lock file, is what stops the child.
        fs::remove(path_ + ".lock");
        chmod(dir_.c_str(), 0755);
        chmod(dir.c_str(), 0777); // the folder stays writable, for the child too
        c.prepare();
        const std::string before = slurp(path_);
        EXPECT_EQ(runAsAnotherUser([&] {
                      auto store = KeyValueStore::open(path_);
                      // Passes on codes 1 to 5 from the shared steps; 6 is this test's own: a save
                      // that can't be written isn't damaged and must stay where it is.
                      if (const int code = playsOnWithoutSaving(*store)) return code;
                      if (!store->setAsidePath().empty()) return 6;
                      return 0;
                  }),
                  0);
        EXPECT_EQ(slurp(path_), before);
        EXPECT_EQ(KeyValueStore::open(path_)->getInt("levelPlayer"), 8);
    }

    // Showing a read-only save leaves nothing behind that would stop saving once the file may
    // be written again.
    fs::remove_all(dir);
    {
        auto store = KeyValueStore::open(path_);
        ASSERT_TRUE(store->setInt("levelPlayer", 8));
    }
    fs::remove(path_ + ".lock");
    chmod(dir.c_str(), 0777);
    chmod(path_.c_str(), 0444);
    // The first child only shows the save while it is read-only; a second child opens it once it
    // is writable. Anything the first left behind that blocked saving would make the second exit
    // with 1.
    ASSERT_EQ(runAsAnotherUser([&] { return KeyValueStore::open(path_)->saving() ? 1 : 0; }), 0);
    chmod(path_.c_str(), 0666);
    EXPECT_EQ(runAsAnotherUser([&] {
                  auto store = KeyValueStore::open(path_);
                  if (!store->saving()) return 1;
                  return store->setInt("levelPlayer", 9) ? 0 : 2;
              }),
              0);
    EXPECT_EQ(KeyValueStore::open(path_)->getInt("levelPlayer"), 9);
}

// A disk that fills up mid-run: the file takes no more writes from the next one on, as a file
// size limit makes it. The run goes on in memory and says so; the file keeps what it held, and
// of a group only all or none.
TEST_F(StoreTest, AFileThatStopsTakingWritesMidRunGoesOnInMemoryAndSaysSo) {
    struct Case {
        const char* name;
        // Gives 0 when the store admits the write wasn't saved and 10 when it claims it was. 10
        // stays apart from the numbered steps below.
        std::function<int(KeyValueStore&)> fail; // the first writes after the disk is full
        const char* date;                        // what they leave in memory
    };
    const Case cases[] = {
        {"a single write", [](KeyValueStore& s) { return s.setInt("level", 2) ? 10 : 0; }, ""},
        {"a group, at its commit",
         [](KeyValueStore& s) {
             s.begin();
             s.setInt("level", 2);
             s.setString("date", "2026:12:25");
             return s.commit() ? 10 : 0;
         },
         "2026:12:25"},
        {"a group, at a write after its first",
         [](KeyValueStore& s) {
             s.begin();
             // The first write of the group may still succeed, so the failure comes in the middle
             // of it. What was already accepted must then move to memory with the rest: level has
             // to read 2 afterwards.
             s.setInt("level", 2);
             // Past the page cache: this write's pages go to the file at once.
             s.setString("date", std::string(4 << 20, 'd'));
             // Replaces the 4 MiB value with the short one, so that memory can be compared with
             // the case's date.
             s.setString("date", "2026:12:25");
             return s.commit() ? 10 : 0;
         },
         "2026:12:25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(fs::path(path_).parent_path());
        {
            auto store = KeyValueStore::open(path_);
            ASSERT_TRUE(store->setInt("level", 1));
        }
        const int code = waitExit(spawn([&] {
            // Opened before the limit is set, so that opening goes well and the trouble starts
            // mid-run. The limit holds in this child only, and the parent can open the save
            // normally afterwards.
            auto store = KeyValueStore::open(path_);
            if (!store->saving()) return 1;
            // By default this signal ends a process that writes past its limit. Ignored, the write
            // fails with an error instead, as on a full disk.
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            // No regular file may be written past its first byte, which stops the database and its
            // companion files alike.
            limit.rlim_cur = 1;
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
            if (int failed = c.fail(*store)) return failed;
            if (store->saving()) return 3;
            if (store->notSavedReason().find("can't be written") == std::string::npos) return 4;
            if (store->getInt("level") != 2 || store->getString("date") != c.date) return 5;
            // Play goes on in memory.
            if (store->setInt("hints", 3) || store->getInt("hints") != 3) return 6;
            // A group begun after the failure must work in memory as well; only the value is
            // checked, as nothing can be saved.
            store->begin();
            store->setInt("hints", 4);
            store->commit();
            return store->getInt("hints") == 4 ? 0 : 7;
        }));
        EXPECT_EQ(code, 0);
        // Everything since the limit lived in the child's memory, so the file has the old level
        // and neither of the other keys, whichever write failed first.
        auto after = KeyValueStore::open(path_);
        EXPECT_TRUE(after->setAsidePath().empty());
        EXPECT_EQ(after->getInt("level"), 1);
        EXPECT_FALSE(after->hasKey("date"));
        EXPECT_FALSE(after->hasKey("hints"));
    }
}

TEST_F(StoreTest, WriteFailsInsteadOfHangingWhileAnotherProcessHoldsTheLock) {
    {
        auto store = KeyValueStore::open(path_);
        ASSERT_TRUE(store->setInt("level", 1));
    }
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t holder = spawn([&] {
        close(release[1]);
        RawDb db(path_);
        if (db.exec("BEGIN EXCLUSIVE") != SQLITE_OK) return 1;
        // Leaves an uncommitted 99 in the save. The reads below must give 1, the last committed
        // value.
        if (db.exec("UPDATE kv SET value = 99 WHERE key = 'level'") != SQLITE_OK) return 2;
        sendInt(ready[1], 1);
        // Give up the lock after a while regardless: a store that waits forever would then
        // succeed, and the test below would catch it.
        pollfd p{release[0], POLLIN, 0};
        poll(&p, 1, 30000);
        db.exec("ROLLBACK");
        return 0;
    });
    ASSERT_GT(holder, 0);
    close(ready[1]);
    close(release[0]);
    int signal = 0;
    ASSERT_TRUE(readInt(ready[0], signal));

    {
        // Opening and reading must not wait for the writer.
        auto store = KeyValueStore::open(path_);
        EXPECT_TRUE(store->setAsidePath().empty());
        EXPECT_EQ(store->getInt("level"), 1);
        Log::clear();
        // The store waits for a limited time at most and then reports the failure by its result
        // and in the log.
        EXPECT_FALSE(store->setInt("level", 2));
        EXPECT_TRUE(logMentions("could not save \"level\""));
        EXPECT_FALSE(store->deleteKey("level"));

        close(release[1]);
        EXPECT_EQ(waitExit(holder), 0);
        EXPECT_EQ(store->getInt("level"), 1) << "the failed write must leave no trace";
        // A lock held by someone else passes, so the same store saves again as soon as it is free,
        // without being reopened.
        EXPECT_TRUE(store->setInt("level", 3));
    }
    close(ready[0]);
    EXPECT_EQ(KeyValueStore::open(path_)->getInt("level"), 3);
}

// ---- The log ----

TEST(LogTest, KeepsRecentLinesAndIsQuietUnlessEchoing) {
    Log::setEcho(false);
    Log::clear();
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 250; ++i) Log::info("line " + std::to_string(i));
    Log::error("two\nlines");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    const auto& lines = Log::recent();
    ASSERT_EQ(lines.size(), 200u);
    EXPECT_NE(lines.front().find("line 51"), std::string::npos) << "oldest lines drop first";
    EXPECT_NE(lines[lines.size() - 2].find("line 249"), std::string::npos);
    // The line break in the message must not survive: one entry stays one line.
    EXPECT_EQ(lines.back().find('\n'), std::string::npos);
    EXPECT_NE(lines.back().find("error"), std::string::npos);

    Log::setEcho(true);
    ::testing::internal::CaptureStderr();
    Log::error("echoed");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("echoed"), std::string::npos);
    // Echoing is set for the whole process, so it is switched off again for the tests that follow.
    Log::setEcho(false);
    Log::clear();
    EXPECT_TRUE(Log::recent().empty());
}

} // namespace
