// One list of members per struct, walked by both the writer and the reader, so the two cannot
// disagree on the order of the fields.
#include "content/ContentSnapshot.hpp"

#include <concepts>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <vector>

namespace content {

namespace {

// Turns game data into a checksummed string of bytes and back. The members functions name a
// struct's fields once, and the Writer or Reader passed in handles each field by its type, going
// back into members for nested structs. Writing makes the body first, because the header holds its
// length and checksum. Reading checks the header from front to back and lets the Reader at the
// body only when both match. The Reader keeps its first problem and then stops moving, so one test
// at the end covers all fields.
constexpr char kMagic[8] = {'P', 'L', 'S', 'N', 'A', 'P', 'S', 'H'};
// The body holds no field names, so bytes written with another members list would be read into the
// wrong fields. This number and the game version are what tell such snapshots apart.
constexpr uint32_t kFormat = 1;

uint64_t fnv1a64(const unsigned char* p, size_t n) {
    uint64_t h = 0xcbf29ce484222325ull;
    // Relies on unsigned multiplication wrapping at 64 bits. With n = 0 the start value comes back
    // unchanged.
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

// The browser's C++ library has no std::bit_cast yet.
template <class To, class From>
To bitsOf(From v) {
    // memcpy copies the bits without reading an object through a pointer of another type, which
    // C++ does not allow here. The sizes must match, or bytes would be lost or left unset.
    static_assert(sizeof(To) == sizeof(From));
    To out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

// Ignores const, so one members template takes both the Writer's const structs and the Reader's
// writable ones.
template <class T, class U>
concept Is = std::same_as<std::remove_const_t<T>, U>;

// The order of the arguments is the order of the bytes. A member left out of such a list is
// neither written nor read, and keeps its default value after loading.
template <class IO, Is<BoardLook> T>
void members(IO& io, T& b) {
    io(b.itemScale, b.zoomScale, b.zoomSeconds, b.showPanelDelay, b.firstHintDelay, b.handSeconds, b.columnX2,
       b.columnX3, b.boardCenterY, b.tileSize, b.borderSize, b.pictureScale, b.colliderSize, b.lineWidth, b.lineZ,
       b.handZ, b.wrongDash, b.wrongMarkSize, b.wrongOutline, b.rowGap);
}

template <class IO, Is<SpecialLook> T>
void members(IO& io, T& s) {
    // Several io calls in a row give the same bytes as one long call; nothing marks where one
    // ends.
    io(s.winDelay, s.handDelay, s.handSeconds, s.dragZ, s.titleY);
    io(s.type1RowStep, s.type1RowsCenterY, s.type1RowLeft, s.type1RowWidth, s.type1RowHeight, s.type1SlotScale,
       s.type1PlacedScale, s.type1AnswerY, s.type1AnswerScale);
    io(s.type2QuestionY, s.type2QuestionScale, s.type2SlotY, s.type2SlotSize, s.type2AnswerY, s.type2AnswerScale,
       s.type2FadeSeconds, s.type2AnswerSortingOrder);
    io(s.type3Gap, s.type3SlotY, s.type3AnswerY, s.type3SlotSize, s.type3AnswerScale, s.type3AnswerZ,
       s.type3ShadowAlpha, s.type3SlotPictureScale);
    io(s.type5CardSize, s.type5CenterY, s.type5PressScale, s.type5PressSeconds, s.type5RestScale, s.type5RestSeconds,
       s.type5PairSeconds, s.type5MismatchSeconds, s.type5FlipSeconds, s.type5HandPulseScale,
       s.type5HandPulseSeconds);
    io(s.type6CoverScale, s.type6ItemScale, s.type6Peek, s.type6RevealSeconds, s.type6ClueTop, s.type6ClueSide,
       s.type6ClueScale, s.type6PawScale, s.type6PawX, s.type6PawY);
}

template <class IO, Is<RankTable> T>
void members(IO& io, T& t) {
    io(t.names, t.icons, t.giveStarRankUp, t.expMin, t.expMax, t.hintMin, t.hintMid, t.hintMax);
}

template <class IO, Is<DailyData> T>
void members(IO& io, T& d) {
    io(d.countGifDaily, d.countDay);
}

template <class IO, Is<RewardsData> T>
void members(IO& io, T& r) {
    io(r.countTimeOnline, r.countHintGif, r.countXHint);
}

template <class IO, Is<LevelMenuData> T>
void members(IO& io, T& m) {
    io(m.perPage, m.columns, m.rows, m.sizeDelay, m.slide, m.cell, m.spacing, m.threshold, m.easing, m.tapSlop,
       m.pauseTimeScaleIn, m.pauseScaleHidden);
}

template <class IO, Is<pl::Vec2> T>
void members(IO& io, T& v) {
    io(v.x, v.y);
}

template <class IO, Is<pl::NormalItemData> T>
void members(IO& io, T& i) {
    io(i.picture, i.idCouple);
}

template <class IO, Is<pl::NormalColumnData> T>
void members(IO& io, T& c) {
    io(c.indexColumn, c.typeItem, c.items);
}

template <class IO, Is<pl::NormalLevelData> T>
void members(IO& io, T& n) {
    io(n.countColumn, n.columns, n.spacing, n.countCoupleFinish);
}

// Both normal and special are stored for every entry, whatever its kind, so the reader needs no
// branch on e.kind.
template <class IO, Is<pl::LevelEntry> T>
void members(IO& io, T& e) {
    io(e.kind, e.file, e.normal, e.special);
}

template <class IO, Is<GameData> T>
void members(IO& io, T& d) {
    io(d.assetsDir, d.levels.levels, d.board, d.special, d.ranks, d.daily, d.rewards, d.levelMenu, d.tuning);
}

class Writer {
public:
    std::string out;

    // The comma fold runs strictly from left to right, which gives the fields a fixed order that
    // the Reader's fold repeats.
    template <class... T>
    void operator()(const T&... v) {
        (field(v), ...);
    }

    void u32(uint32_t v) {
        // Shifting puts the lowest byte first on any machine: 0x01020304 becomes 04 03 02 01.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    }
    void u64(uint64_t v) {
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    }

private:
    // Negative numbers go through the unsigned type, so -1 is stored as four ff bytes and comes
    // back as -1.
    void field(int v) { u32(static_cast<uint32_t>(v)); }
    void field(float v) { u32(bitsOf<uint32_t>(v)); }
    void field(double v) { u64(bitsOf<uint64_t>(v)); }
    void field(pl::LevelKind k) { out.push_back(k == pl::LevelKind::Special ? 1 : 0); }
    void field(const std::string& s) {
        // Counts bytes, not characters: the picture 💡 is stored as length 4 followed by its four
        // UTF-8 bytes.
        u32(static_cast<uint32_t>(s.size()));
        out += s;
    }
    void field(const pl::SpecialLevelData& s) {
        field(s.type);
        // Data that came from a snapshot still has its packed bytes, and they are written again
        // without being decoded.
        if (!s.packed.empty()) return field(s.packed);
        // Even a null document packs to one byte, so a normal level's unused special half still
        // gets past the Reader's test for an empty file.
        const std::vector<std::uint8_t> packed = nlohmann::json::to_msgpack(s.doc);
        u32(static_cast<uint32_t>(packed.size()));
        out.append(reinterpret_cast<const char*>(packed.data()), packed.size());
    }
    template <class T>
    void field(const std::vector<T>& list) {
        u32(static_cast<uint32_t>(list.size()));
        for (const T& item : list) field(item);
    }
    void field(const TuningValues& tuning) {
        u32(static_cast<uint32_t>(tuning.size()));
        for (const auto& [behaviour, values] : tuning) {
            field(behaviour);
            u32(static_cast<uint32_t>(values.size()));
            for (const auto& [name, value] : values) field(name), field(value);
        }
    }
    // Takes every type without an overload of its own. A type that has no members list stops the
    // build here; even a bool does, since this template fits it better than the int overload.
    template <class T>
    void field(const T& s) {
        members(*this, s);
    }
};

// Reads fields off the body; the first thing out of place stops it, and every read after
// that leaves its field as it was.
class Reader {
public:
    // Keeps pointers into the caller's buffer, which must outlive the Reader. Texts are copied
    // out, so the finished data does not depend on it.
    Reader(const unsigned char* begin, size_t size) : start_(begin), at_(begin), end_(begin + size) {}

    template <class... T>
    void operator()(T&... v) {
        (field(v), ...);
    }

    const char* problem() const { return problem_; }
    size_t offset() const { return static_cast<size_t>(at_ - start_); }
    bool atEnd() const { return at_ == end_; }

private:
    bool fail(const char* why) {
        // Later failures only follow from the first one, so the first reason is kept.
        if (!problem_) problem_ = why;
        return false;
    }
    bool take(size_t n) {
        if (problem_) return false;
        // Compares n with what is left instead of forming at_ + n, which could point beyond the
        // buffer.
        return static_cast<size_t>(end_ - at_) >= n || fail("it ends inside a field");
    }
    uint32_t u32() {
        if (!take(4)) return 0;
        const uint32_t v = uint32_t{at_[0]} | uint32_t{at_[1]} << 8 | uint32_t{at_[2]} << 16 | uint32_t{at_[3]} << 24;
        at_ += 4;
        return v;
    }
    uint64_t u64() {
        // The low half is read in a statement of its own, because C++ does not fix which side of |
        // is evaluated first and each u32 call moves at_.
        const uint64_t lo = u32();
        return lo | uint64_t{u32()} << 32;
    }
    // A count of things that take at least `least` bytes each: never more than what is left.
    size_t count(size_t least) {
        const uint32_t n = u32();
        if (problem_) return 0;
        // Dividing avoids the overflow that n * least could cause. With 100 bytes left and least =
        // 4, a count above 25 is refused before a list is resized to it.
        if (n > static_cast<size_t>(end_ - at_) / least) return fail("a length runs past its end"), 0;
        return n;
    }

    void field(int& v) { v = static_cast<int>(u32()); }
    void field(float& v) { v = bitsOf<float>(u32()); }
    void field(double& v) { v = bitsOf<double>(u64()); }
    void field(pl::LevelKind& k) {
        if (!take(1)) return;
        const unsigned char v = *at_++;
        if (v > 1) return void(fail("a level kind is neither normal nor special"));
        k = v ? pl::LevelKind::Special : pl::LevelKind::Normal;
    }
    void field(std::string& s) {
        const size_t n = count(1);
        if (problem_) return;
        s.assign(reinterpret_cast<const char*>(at_), n);
        at_ += n;
    }
    // Kept packed: the level decodes it when first built, so reading the snapshot decodes none.
    void field(pl::SpecialLevelData& s) {
        field(s.type);
        field(s.packed);
        if (!problem_ && s.packed.empty()) fail("a special level's file is empty");
    }
    template <class T>
    void field(std::vector<T>& list) {
        // Every item is at least one 4-byte field.
        const size_t n = count(4);
        if (problem_) return;
        list.resize(n);
        for (T& item : list) field(item);
    }
    void field(TuningValues& tuning) {
        // A behaviour takes at least 8 bytes: 4 for the length of its name and 4 for the count of
        // its values.
        const size_t behaviours = count(8);
        for (size_t i = 0; i < behaviours && !problem_; ++i) {
            std::string behaviour;
            field(behaviour);
            auto& values = tuning[behaviour];
            // A value takes at least 12 bytes: 4 for the length of its name and 8 for the double.
            const size_t n = count(12);
            for (size_t k = 0; k < n && !problem_; ++k) {
                std::string name;
                double value = 0;
                field(name), field(value);
                values.emplace_hint(values.end(), std::move(name), value);
            }
        }
    }
    template <class T>
    void field(T& s) {
        members(*this, s);
    }

    const unsigned char* start_;
    const unsigned char* at_;
    const unsigned char* end_;
    const char* problem_ = nullptr;
};

// Reads without a bounds check; readContentSnapshot compares the remaining size before each use.
uint32_t le32(const unsigned char* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint64_t le64(const unsigned char* p) { return le32(p) | uint64_t{le32(p + 4)} << 32; }

} // namespace

std::string writeContentSnapshot(const GameData& data) {
    Writer body;
    body(data);
    Writer head;
    // The size is passed because kMagic has no closing zero byte.
    head.out.assign(kMagic, sizeof kMagic);
    head.u32(kFormat);
    const std::string version = PAIRLINE_VERSION;
    head.u32(static_cast<uint32_t>(version.size()));
    head.out += version;
    head.u64(body.out.size());
    head.u64(fnv1a64(reinterpret_cast<const unsigned char*>(body.out.data()), body.out.size()));
    return head.out + body.out;
}

std::shared_ptr<const GameData> readContentSnapshot(std::string_view bytes, const std::string& name,
                                                    std::string& error) {
    // Returns a null pointer, so every refusal below can set the error and leave in one statement.
    // error is not touched on success.
    const auto refuse = [&](const std::string& why) {
        error = name + ": " + why;
        return nullptr;
    };
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size == 0) return refuse("the content snapshot is empty");
    if (size < sizeof kMagic || std::memcmp(p, kMagic, sizeof kMagic) != 0)
        return refuse("not a content snapshot (it does not start with PLSNAPSH)");
    size_t at = sizeof kMagic;
    // 8 bytes cover the format and the length of the version text.
    if (size - at < 8) return refuse("the content snapshot is cut short in its header");
    const uint32_t format = le32(p + at);
    // Tested before the version length is used, since another format might arrange the bytes after
    // it differently.
    if (format != kFormat)
        return refuse("content snapshot format " + std::to_string(format) + ", but this game reads format " +
                      std::to_string(kFormat) + "; build it again");
    const uint32_t versionSize = le32(p + at + 4);
    at += 8;
    const std::string_view version = PAIRLINE_VERSION;
    // at never exceeds size here, so the subtraction cannot wrap, whatever length the file claims.
    if (versionSize > size - at) return refuse("the content snapshot is cut short in its header");
    const std::string_view madeBy(bytes.data() + at, versionSize);
    if (madeBy != version)
        return refuse("the content snapshot was made for Pairline " + std::string(madeBy) + ", but this is Pairline " +
                      std::string(version) + "; build it again");
    at += versionSize;
    if (size - at < 16) return refuse("the content snapshot is cut short in its header");
    const uint64_t bodySize = le64(p + at);
    const uint64_t sum = le64(p + at + 8);
    at += 16;
    // Refuses missing bytes and surplus ones alike. It comes before the checksum so that a file
    // cut short is reported with both sizes.
    if (bodySize != size - at)
        return refuse("the content snapshot declares " + std::to_string(bodySize) + " bytes of content but holds " +
                      std::to_string(size - at) + " (cut short or damaged)");
    if (fnv1a64(p + at, size - at) != sum) return refuse("the content snapshot is damaged (its checksum does not match)");

    auto data = std::make_shared<GameData>();
    Reader body(p + at, size - at);
    body(*data);
    // A matching checksum only shows that the bytes are the ones written. Leftover bytes mean that
    // the fields did not line up with this build's members lists.
    if (!body.problem() && !body.atEnd()) return refuse("the content snapshot is damaged (bytes left after its content)");
    // body.offset() counts from the start of the body, so at is added to give a position in the
    // whole file.
    if (body.problem())
        return refuse("the content snapshot is damaged at byte " + std::to_string(at + body.offset()) + ": " +
                      body.problem());
    return data;
}

std::shared_ptr<const GameData> readContentSnapshotFile(const std::string& path, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = path + ": cannot read the content snapshot";
        return nullptr;
    }
    std::string bytes;
    char chunk[65536];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.append(chunk, n);
    // fread returns 0 both at the end of the file and on an error, so the stream must be asked
    // which it was before it is closed.
    const bool broken = std::ferror(f) != 0;
    std::fclose(f);
    if (broken) {
        error = path + ": cannot read the content snapshot";
        return nullptr;
    }
    return readContentSnapshot(bytes, path, error);
}

} // namespace content
