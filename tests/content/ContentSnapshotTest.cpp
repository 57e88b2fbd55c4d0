// The browser's content comes from a snapshot written at build time: it must give back exactly
// what the checked files give, and a damaged, cut, stale or foreign file is refused with one
// line naming it, never read past its end.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "../support/SourceContent.hpp"
#include "../support/TempDir.hpp"
#include "content/ContentSnapshot.hpp"

namespace {

using testing_support::sourceContent;

// Serialised once, on the first call, and shared by the tests after that. The reference is const,
// so a damage case works on its own copy.
const std::string& shipped() {
    static const std::string bytes = content::writeContentSnapshot(sourceContent());
    return bytes;
}

// Where the header's fields sit: magic, format, version length, version, body length, checksum.
const size_t kVersionAt = 16;
// The version text has no fixed width, so the later offsets move with it. With a five-character
// version the body length sits at 21, the checksum at 29 and the body starts at 37.
const size_t kBodyLengthAt = kVersionAt + std::string(PAIRLINE_VERSION).size();
const size_t kBodyAt = kBodyLengthAt + 16;

// Overwrites width bytes in place, lowest byte first: putLe(b, 8, 2, 4) leaves 02 00 00 00 at
// offsets 8 to 11. The caller keeps at + width within the string, and width at 8 or less, since a
// shift by 64 bits or more is undefined.
void putLe(std::string& bytes, size_t at, uint64_t v, int width) {
    for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}

// The shipped header over another body, with its length and checksum made to match, so the
// body's own reading is what refuses it.
std::string resealed(const std::string& body) {
    std::string bytes = shipped().substr(0, kBodyAt) + body;
    // 64-bit FNV-1a: each byte is XORed in before the multiply, and the unsigned product simply
    // wraps. Taking c as unsigned char matters, because a negative char would be sign-extended and
    // disturb the high bits. An empty body leaves h at its starting value.
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : body) h = (h ^ c) * 0x100000001b3ull;
    putLe(bytes, kBodyLengthAt, body.size(), 8);
    putLe(bytes, kBodyLengthAt + 8, h, 8);
    return bytes;
}

std::string body() { return shipped().substr(kBodyAt); }

TEST(ContentSnapshotTest, TheShippedContentComesBackAsTheFilesGiveIt) {
    const content::GameData& files = sourceContent();
    bool special = false;
    // Without a special level in the set, the comparisons below could pass with that kind of level
    // never having gone through the snapshot.
    for (const auto& level : files.levels.levels) special |= level.kind == pl::LevelKind::Special;
    ASSERT_TRUE(special) << "the shipped levels hold special ones, whose files go as MessagePack";

    std::string error;
    const auto back = content::readContentSnapshot(shipped(), "pairline.snapshot", error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(*back == files);
    // Equal member by member, so a member the snapshot leaves out is named here.
    EXPECT_TRUE(back->levels == files.levels);
    EXPECT_TRUE(back->board == files.board);
    EXPECT_TRUE(back->special == files.special);
    EXPECT_TRUE(back->ranks == files.ranks);
    EXPECT_TRUE(back->daily == files.daily);
    EXPECT_TRUE(back->rewards == files.rewards);
    EXPECT_TRUE(back->levelMenu == files.levelMenu);
    EXPECT_EQ(back->tuning, files.tuning);
    EXPECT_EQ(back->assetsDir, files.assetsDir);
}

TEST(ContentSnapshotTest, ItIsReadFromItsFileAndAMissingFileIsNamed) {
    testing_support::TempDir dir("pairline-snapshot");
    const std::string path = dir / "pairline.snapshot";
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the read. Binary mode keeps newline bytes from being translated.
    std::ofstream(path, std::ios::binary) << shipped();
    std::string error;
    const auto back = content::readContentSnapshotFile(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(*back == sourceContent());

    EXPECT_FALSE(content::readContentSnapshotFile(dir / "none.snapshot", error));
    EXPECT_EQ(error, dir / "none.snapshot" + ": cannot read the content snapshot");
}

struct Damage {
    const char* what;
    // A function, so each row's bytes are built only when the loop reaches it.
    std::function<std::string()> bytes;
    const char* says; // what follows "NAME: "
};

TEST(ContentSnapshotTest, ADamagedFileIsRefusedWithWhatIsWrong) {
    const size_t size = shipped().size();
    const std::string kCut = "the content snapshot declares ";
    // The rows follow the file from front to back: magic, header, format, version, declared
    // length, checksum, then the body's fields. A row changes one thing and leaves what comes
    // before it intact, so the expected message shows which check refused it. Body edits without
    // resealed stop at the length or checksum; only resealed ones reach the field reader.
    const Damage kDamages[] = {
        {"empty", [] { return std::string(); }, "the content snapshot is empty"},
        {"foreign", [] { return std::string("{\"levels\": []}"); },
         "not a content snapshot (it does not start with PLSNAPSH)"},
        {"wrong magic", [] { auto b = shipped(); b[2] = 'X'; return b; },
         "not a content snapshot (it does not start with PLSNAPSH)"},
        {"magic only", [] { return shipped().substr(0, 8); }, "the content snapshot is cut short in its header"},
        {"cut inside the version", [] { return shipped().substr(0, kVersionAt + 1); },
         "the content snapshot is cut short in its header"},
        {"cut inside the checksum", [] { return shipped().substr(0, kBodyAt - 3); },
         "the content snapshot is cut short in its header"},
        {"other format", [] { auto b = shipped(); putLe(b, 8, 2, 4); return b; },
         "content snapshot format 2, but this game reads format 1; build it again"},
        {"other game version", [] { auto b = shipped(); b[kVersionAt] = '9'; return b; },
         "the content snapshot was made for Pairline 9"},
        {"huge version length", [] { auto b = shipped(); putLe(b, 12, 0xffffffffu, 4); return b; },
         "the content snapshot is cut short in its header"},
        {"huge declared length", [] { auto b = shipped(); putLe(b, kBodyLengthAt, ~uint64_t{0}, 8); return b; },
         "the content snapshot declares 18446744073709551615 bytes of content but holds"},
        {"cut in the body", [] { return shipped().substr(0, kBodyAt + 7); }, "the content snapshot declares"},
        {"cut near the end", [] { return shipped().substr(0, shipped().size() - 1); }, "the content snapshot declares"},
        {"a byte more", [] { return shipped() + '\0'; }, "the content snapshot declares"},
        {"flipped byte in the body", [size] { auto b = shipped(); b[kBodyAt + (size - kBodyAt) / 2] ^= 0x20; return b; },
         "the content snapshot is damaged (its checksum does not match)"},
        {"flipped checksum", [] { auto b = shipped(); b[kBodyLengthAt + 8] ^= 1; return b; },
         "the content snapshot is damaged (its checksum does not match)"},
        // Sealed again over a broken body: the reader's own bounds must hold.
        {"body cut inside a string length", [] { return resealed(body().substr(0, 2)); },
         "the content snapshot is damaged at byte"},
        {"body cut halfway", [] { const auto b = body(); return resealed(b.substr(0, b.size() / 2)); },
         "the content snapshot is damaged at byte"},
        {"body cut before its last field", [] { const auto b = body(); return resealed(b.substr(0, b.size() - 3)); },
         "the content snapshot is damaged at byte"},
        {"huge string length", [] { auto b = body(); putLe(b, 0, 0xfffffff0u, 4); return resealed(b); },
         "a length runs past its end"},
        {"huge level count", [] {
             auto b = body();
             // The body opens with assetsDir as a 4-byte length and its text, and the level count
             // follows. For a 6-character assetsDir the count is at 4 + 6 = 10.
             putLe(b, 4 + sourceContent().assetsDir.size(), 0x7fffffffu, 4);
             return resealed(b);
         },
         "a length runs past its end"},
        {"unknown level kind", [] {
             auto b = body();
             // Four bytes past the count's start comes the first level's kind, at 14 for a
             // 6-character assetsDir.
             b[8 + sourceContent().assetsDir.size()] = 7;
             return resealed(b);
         },
         "a level kind is neither normal nor special"},
        {"bytes after the content", [] { return resealed(body() + "xy"); },
         "the content snapshot is damaged (bytes left after its content)"},
        {"empty body", [] { return resealed(""); }, "it ends inside a field"},
    };
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        std::string error;
        EXPECT_FALSE(content::readContentSnapshot(d.bytes(), "pairline.snapshot", error));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The next check looks anywhere, as some rows give just a fragment of the message.
        EXPECT_EQ(error.rfind("pairline.snapshot: ", 0), 0u) << error;
        EXPECT_NE(error.find(d.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

// Sealed again after a cut anywhere, in every kind of field (texts, lists, numbers, a special
// level's MessagePack), the body is refused, never read past.
TEST(ContentSnapshotTest, ABodyCutAnywhereIsRefused) {
    const std::string whole = body();
    // Stepping by 61, which is odd, puts the cuts at every remainder of 4 and 8, so they don't
    // keep meeting numbers at the same byte. The cut stays below the full size, so each body
    // really lacks something; cut 0 is the empty body.
    for (size_t cut = 0; cut < whole.size(); cut += 61) {
        std::string error;
        EXPECT_FALSE(content::readContentSnapshot(resealed(whole.substr(0, cut)), "pairline.snapshot", error))
            << "cut at " << cut;
        EXPECT_EQ(error.rfind("pairline.snapshot: the content snapshot is damaged at byte ", 0), 0u) << error;
    }
}

} // namespace
