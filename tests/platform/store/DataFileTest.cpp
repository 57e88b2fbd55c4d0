// Data files are read whole, whatever bytes they hold; a file that cannot be opened and a
// text its parser refuses both come back naming the file.
#include "platform/store/DataFile.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../../support/TempDir.hpp"

namespace {

void write(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
}

TEST(DataFileTest, EveryByteComesBackWhateverTheSize) {
    testing_support::TempDir dir("pairline-datafile");
    std::string big;
    for (int i = 0; i < 70000; ++i) big += static_cast<char>(i * 7);
    const std::string texts[] = {"", "{}", std::string("a\0b\r\n\xff", 6), big};
    for (const std::string& bytes : texts) {
        SCOPED_TRACE(bytes.size());
        write(dir / "f.json", bytes);
        std::string text = "left over";
        ASSERT_TRUE(pl::readTextFile(dir / "f.json", text));
        EXPECT_EQ(text, bytes);
    }
}

TEST(DataFileTest, WhatCannotBeReadOrParsedNamesTheFile) {
    testing_support::TempDir dir("pairline-datafile");
    write(dir / "bad.json", "nope");
    const auto parse = [](const std::string& text, std::string& error) {
        if (text == "{}") return true;
        error = "not an object: \"" + text + "\"";
        return false;
    };
    std::string error;
    EXPECT_FALSE(pl::readDataFile(dir / "missing.json", error, parse));
    EXPECT_EQ(error, dir / "missing.json" + ": cannot be read");
    EXPECT_FALSE(pl::readDataFile(dir / "bad.json", error, parse));
    EXPECT_EQ(error, dir / "bad.json" + ": not an object: \"nope\"");
    // A folder opens but holds no text: its parser is the one to refuse it.
    EXPECT_FALSE(pl::readDataFile(dir.path().string(), error, parse));
    EXPECT_EQ(error, dir.path().string() + ": not an object: \"\"");
    write(dir / "good.json", "{}");
    EXPECT_TRUE(pl::readDataFile(dir / "good.json", error, parse));
}

} // namespace
