// The persistent key-value store: integers, floats and strings by key, over SQLite.
// Every write is durable when the call returns; an absent key reads as 0, 0.0 or "".
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace pl {

class KeyValueStore {
public:
    // Opens (creating if needed) the database file at path. A file that is not a database or
    // fails its integrity check is renamed aside with a timestamp, reported on stderr and in
    // the log, and a fresh store is started. ":memory:" opens an in-memory store. If the file
    // cannot be opened at all, values are kept in memory for this run and every write returns
    // false.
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
