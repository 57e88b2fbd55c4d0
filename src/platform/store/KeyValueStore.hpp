// The persistent key-value store: integers, floats and strings by key, over SQLite.
// Every write is durable when the call returns; an absent key reads as 0, 0.0 or "".
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pl {

class KeyValueStore {
public:
    // Opens (creating if needed) the database file at path. One process at a time writes a
    // file: it holds a lock on "<path>.lock" while the store is open. A file that is not a
    // database, fails its integrity check or holds tables of another shape is renamed aside
    // with a timestamp, reported on stderr and in the log, and a fresh store is started.
    // ":memory:" opens an in-memory store. When the file can't be written (another process
    // holds it, the folder or the file is read-only) its values are copied into memory and the
    // run goes on there; when it can't be opened at all the run starts empty in memory. A file
    // that stops taking writes mid-run (a full disk) is left the same way, with the write that
    // found it (and its group so far) made in memory, and a line on stderr. Either way
    // saving() is false, notSavedReason() says why and every write returns false.
    static std::unique_ptr<KeyValueStore> open(const std::string& path);
    static std::unique_ptr<KeyValueStore> openInMemory() { return open(":memory:"); }
    ~KeyValueStore();

    // A value reads as the type asked for, never as garbage: text is parsed as a number only
    // when all of it is one ("12" -> 12, "abc" -> 0); floats truncate toward zero; anything
    // past int range clamps to INT_MIN/INT_MAX (NaN -> 0); finite values past float range
    // clamp to +-FLT_MAX; numbers read as strings give their shortest decimal text. A NaN
    // float is kept as the text "nan".
    int getInt(const std::string& key) const;
    float getFloat(const std::string& key) const;
    std::string getString(const std::string& key) const;
    bool hasKey(const std::string& key) const;

    // Return false (with a clear log line) when the write could not be made durable, for
    // example while another copy of the game holds the database past the busy timeout.
    bool setInt(const std::string& key, int value);
    bool setFloat(const std::string& key, float value);
    bool setString(const std::string& key, const std::string& value);
    bool deleteKey(const std::string& key); // deleting an absent key succeeds

    // A group of writes that lands whole or not at all, with one disk sync at the end: other
    // readers of the file, and a restart after a crash, see the values from before begin() or
    // after commit(), never some of the writes. Writes in between read back at once on this
    // store. Begins nest; only the outermost commit() writes. commit() is true when every
    // write of the group was made durable; after a false one nothing of the group is kept in
    // the file (in memory-only mode the values stay in memory, as single writes do).
    bool begin();
    bool commit();
    void rollback(); // drops the group's writes; the outermost commit() then keeps none
    bool inTransaction() const;
    // Runs fn once the outermost group has ended (committed or not), or at once when no
    // group is open: a mirror of a stored value is read back only when the store is settled.
    void afterCommit(std::function<void()> fn);

    // False when writes reach no disk this run (see open); the reason then, in a few words.
    bool saving() const;
    const std::string& notSavedReason() const;

    // All keys, sorted.
    std::vector<std::string> keys() const;
    // Path of the file set aside at open because it was corrupt; empty if none.
    const std::string& setAsidePath() const { return setAside_; }

private:
    KeyValueStore() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string setAside_;
};

} // namespace pl
