// Reads every content file through the strict reader, one reader per file kind.
#include "content/GameData.hpp"

#include <cmath>
#include <functional>

#include "content/LevelValidator.hpp"

namespace content {

namespace {

// Upper bound of most durations read here; both ends of a range are allowed, so exactly 60 passes.
constexpr double kMaxSeconds = 60;
constexpr double kMaxWorld = 50; // world units; the screen is 10 tall
constexpr int kMaxHints = 1000;

// Fields with a lower bound of 0.01 or 0.001 can be neither zero nor negative, while those
// starting at 0 may be switched to nothing, such as an instant zoomSeconds.
void readBoard(DataReader& r, GameData& d) {
    BoardLook& b = d.board;
    b.itemScale = r.numberf("itemScale", 0.01, 10);
    b.zoomScale = r.numberf("zoomScale", 0.01, 10);
    b.zoomSeconds = r.numberf("zoomSeconds", 0, kMaxSeconds);
    b.showPanelDelay = r.number("showPanelDelay", 0, kMaxSeconds);
    b.firstHintDelay = r.number("firstHintDelay", 0, kMaxSeconds);
    b.handSeconds = r.numberf("handSeconds", 0.01, kMaxSeconds);
    // The count serves as both minimum and maximum, so columnX2 must hold exactly two numbers and
    // columnX3 exactly three. The lists are cleared first, so values already in them do not stay
    // in front.
    for (auto [key, out, n] : {std::tuple{"columnX2", &b.columnX2, size_t{2}}, std::tuple{"columnX3", &b.columnX3, size_t{3}}}) {
        out->clear();
        for (double x : r.numbers(key, n, n, -kMaxWorld, kMaxWorld)) out->push_back(static_cast<float>(x));
    }
    b.boardCenterY = r.numberf("boardCenterY", -kMaxWorld, kMaxWorld);
    b.tileSize = r.numberf("tileSize", 0.01, kMaxWorld);
    b.borderSize = r.numberf("borderSize", 0.01, kMaxWorld);
    b.pictureScale = r.numberf("pictureScale", 0.01, kMaxWorld);
    b.colliderSize = r.numberf("colliderSize", 0.01, kMaxWorld);
    b.lineWidth = r.numberf("lineWidth", 0.001, 5);
    b.lineZ = r.numberf("lineZ", -kMaxWorld, kMaxWorld);
    b.handZ = r.numberf("handZ", -kMaxWorld, kMaxWorld);
    b.wrongDash = r.numberf("wrongDash", 0.01, 5);
    b.wrongMarkSize = r.numberf("wrongMarkSize", 0, 5);
    b.wrongOutline = r.numberf("wrongOutline", 0, 1);
    b.rowGap = r.numberf("rowGap", 0, 5);
}

// What a look value may be: a place in world units (or canvas pixels for the title), a
// scale, a duration, an alpha.
struct Bounds {
    // Both ends are allowed and go straight to the reader's min and max. A broken value falls back
    // to min, so a bad kPlace field reads as -50.
    double min, max;
};
constexpr Bounds kPlace{-kMaxWorld, kMaxWorld}, kScale{0.01, 20}, kSeconds{0, kMaxSeconds}, kAlpha{0, 1},
    kPixels{-960, 960};

void readSpecial(DataReader& r, GameData& d) {
    SpecialLook& s = d.special;
    s.winDelay = r.number("winDelay", kSeconds.min, kSeconds.max);
    s.handDelay = r.number("handDelay", kSeconds.min, kSeconds.max);
    s.type5MismatchSeconds = r.number("type5MismatchSeconds", kSeconds.min, kSeconds.max);
    s.type2AnswerSortingOrder = r.integer("type2AnswerSortingOrder", -100, 100);
    // Ties a JSON key to its float member and range. A new float needs a row here; without one its
    // key in the file is refused as an unknown field. The double and int members are read above
    // because the table's member pointers fit floats alone.
    const std::initializer_list<std::tuple<const char*, float SpecialLook::*, Bounds>> floats = {
        {"handSeconds", &SpecialLook::handSeconds, kSeconds},
        {"dragZ", &SpecialLook::dragZ, kPlace},
        {"titleY", &SpecialLook::titleY, kPixels},
        {"type1RowStep", &SpecialLook::type1RowStep, kScale},
        {"type1RowsCenterY", &SpecialLook::type1RowsCenterY, kPlace},
        {"type1RowLeft", &SpecialLook::type1RowLeft, kPlace},
        {"type1RowWidth", &SpecialLook::type1RowWidth, kScale},
        {"type1RowHeight", &SpecialLook::type1RowHeight, kScale},
        {"type1SlotScale", &SpecialLook::type1SlotScale, kScale},
        {"type1PlacedScale", &SpecialLook::type1PlacedScale, kScale},
        {"type1AnswerY", &SpecialLook::type1AnswerY, kPlace},
        {"type1AnswerScale", &SpecialLook::type1AnswerScale, kScale},
        {"type2QuestionY", &SpecialLook::type2QuestionY, kPlace},
        {"type2QuestionScale", &SpecialLook::type2QuestionScale, kScale},
        {"type2SlotY", &SpecialLook::type2SlotY, kPlace},
        {"type2SlotSize", &SpecialLook::type2SlotSize, kScale},
        {"type2AnswerY", &SpecialLook::type2AnswerY, kPlace},
        {"type2AnswerScale", &SpecialLook::type2AnswerScale, kScale},
        {"type2FadeSeconds", &SpecialLook::type2FadeSeconds, kSeconds},
        {"type3Gap", &SpecialLook::type3Gap, kScale},
        {"type3SlotY", &SpecialLook::type3SlotY, kPlace},
        {"type3AnswerY", &SpecialLook::type3AnswerY, kPlace},
        {"type3SlotSize", &SpecialLook::type3SlotSize, kScale},
        {"type3AnswerScale", &SpecialLook::type3AnswerScale, kScale},
        {"type3AnswerZ", &SpecialLook::type3AnswerZ, kPlace},
        {"type3ShadowAlpha", &SpecialLook::type3ShadowAlpha, kAlpha},
        {"type3SlotPictureScale", &SpecialLook::type3SlotPictureScale, kScale},
        {"type5CardSize", &SpecialLook::type5CardSize, kScale},
        {"type5CenterY", &SpecialLook::type5CenterY, kPlace},
        {"type5PressScale", &SpecialLook::type5PressScale, kScale},
        {"type5PressSeconds", &SpecialLook::type5PressSeconds, kSeconds},
        {"type5RestScale", &SpecialLook::type5RestScale, kScale},
        {"type5RestSeconds", &SpecialLook::type5RestSeconds, kSeconds},
        {"type5PairSeconds", &SpecialLook::type5PairSeconds, kSeconds},
        {"type5FlipSeconds", &SpecialLook::type5FlipSeconds, kSeconds},
        {"type5HandPulseScale", &SpecialLook::type5HandPulseScale, kScale},
        {"type5HandPulseSeconds", &SpecialLook::type5HandPulseSeconds, kSeconds},
        {"type6CoverScale", &SpecialLook::type6CoverScale, kScale},
        {"type6ItemScale", &SpecialLook::type6ItemScale, kScale},
        {"type6Peek", &SpecialLook::type6Peek, kPlace},
        {"type6RevealSeconds", &SpecialLook::type6RevealSeconds, kSeconds},
        {"type6ClueTop", &SpecialLook::type6ClueTop, kPlace},
        {"type6ClueSide", &SpecialLook::type6ClueSide, kPlace},
        {"type6ClueScale", &SpecialLook::type6ClueScale, kScale},
        {"type6PawScale", &SpecialLook::type6PawScale, kScale},
        {"type6PawX", &SpecialLook::type6PawX, kPlace},
        {"type6PawY", &SpecialLook::type6PawY, kPlace},
    };
    // A type3ShadowAlpha of 1.5, for instance, is reported as "is 1.5; it must be between 0 and 1"
    // and stored as 0.
    for (const auto& [key, member, bounds] : floats) s.*member = r.numberf(key, bounds.min, bounds.max);
}

void readRanks(DataReader& r, GameData& d) {
    RankTable& t = d.ranks;
    // Gives 0 when the list is missing or not a list, and the loop is then skipped.
    const size_t n = r.list("ranks", 1, 1000);
    for (size_t i = 0; i < n; ++i) {
        // Lives for one round of the loop, so a rank's unknown keys are reported before the next
        // rank is read.
        DataReader rank = r.item("ranks", i);
        // A broken name or icon is still pushed, as an empty string, so names and icons keep one
        // entry per rank. giveStarRankUp is one shorter: with three ranks it is read for indexes 0
        // and 1, and a value given to the last rank is reported as an unknown field.
        t.names.push_back(rank.text("name", 100));
        t.icons.push_back(rank.picture("icon"));
        // The top rank pays nothing: there is no rank above it.
        if (i + 1 < n) t.giveStarRankUp.push_back(rank.integer("giveStarRankUp", 0, kMaxHints));
    }
    t.expMin = r.integer("expMin", 0, 1000000);
    t.expMax = r.integer("expMax", 0, 1000000);
    t.hintMin = r.integer("hintMin", 0, kMaxHints);
    t.hintMid = r.integer("hintMid", 0, kMaxHints);
    t.hintMax = r.integer("hintMax", 0, kMaxHints);
}

void readDaily(DataReader& r, GameData& d) {
    // Exactly seven entries of 1 to 1000; another count is an error.
    d.daily.countGifDaily = r.integers("countGifDaily", 7, 7, 1, kMaxHints);
    d.daily.countDay = r.integer("countDay", 0, 1440); // minutes: at most a whole day
}

void readRewards(DataReader& r, GameData& d) {
    // If the section is missing, that is one error and its two fields below add none. Their errors
    // otherwise carry the section's name, as in "onlineGift.countHintGif".
    DataReader gift = r.object("onlineGift");
    d.rewards.countTimeOnline = gift.numberf("countTimeOnline", 1, 86400);
    d.rewards.countHintGif = gift.integer("countHintGif", 1, kMaxHints);
    DataReader shop = r.object("shop");
    d.rewards.countXHint = shop.integers("countXHint", 1, 20, 1, kMaxHints);
}

void readLevelMenu(DataReader& r, GameData& d) {
    LevelMenuData& m = d.levelMenu;
    {
        // The block ends this reader early, so the section's unknown keys are reported before the
        // next section is read.
        DataReader g = r.object("levelGrid");
        m.perPage = g.numberf("countBtnOnePage", 1, 100);
        m.columns = g.numberf("columns", 1, 10);
        m.rows = g.numberf("rows", 1, 10);
        const auto cell = g.numbers("cellSize", 2, 2, 10, 1000);
        const auto spacing = g.numbers("spacing", 2, 2, 0, 500);
        // A missing list comes back empty and a wrong one may have any length, so the size is
        // tested before the two entries are used. Otherwise m.cell keeps the value it had.
        if (cell.size() == 2) m.cell = {static_cast<float>(cell[0]), static_cast<float>(cell[1])};
        if (spacing.size() == 2) m.spacing = {static_cast<float>(spacing[0]), static_cast<float>(spacing[1])};
        m.sizeDelay = g.numberf("timeGetSizePanel", 0, 10);
        m.slide = g.numberf("timeMoveUp", 0, 10);
        // With 4 columns and 3 rows, 12 fits, 13 is too many and 11.5 is not whole. If the whole
        // section is missing, the three values fall back to 1 and the test passes, which matters
        // because g.error would speak even for a silent reader.
        if (std::floor(m.perPage) != m.perPage || m.perPage > m.columns * m.rows)
            g.error(g.fieldPath("countBtnOnePage"), "must be a whole number that fits the columns and rows");
    }
    {
        DataReader s = r.object("pageSwiper");
        m.threshold = s.numberf("percentThreshold", 0.01, 1);
        m.easing = s.numberf("easing", 0.01, 10);
        m.tapSlop = s.numberf("tapSlop", 0, 200);
    }
    DataReader p = r.object("pause");
    m.pauseTimeScaleIn = p.numberf("timeScaleIn", 0, 10);
    m.pauseScaleHidden = p.numberf("scaleHidden", 0.01, 1);
}

// Gives readTuningValues the signature that the table of files needs, handing it just the tuning
// part.
void readTuning(DataReader& r, GameData& d) { readTuningValues(r, d.tuning); }

// Every data file besides the levels, with its reader.
struct FileKind {
    // Joined to the assets folder with a slash, so it starts without one.
    const char* file; // inside the assets folder
    void (*read)(DataReader&, GameData&);
};
// Files are read and listed in this order. A new kind needs a row here, and loadGameData and
// dataFileList both pick it up.
constexpr FileKind kFiles[] = {
    {"levels/board.json", readBoard}, {"levels/special.json", readSpecial}, {"ranks.json", readRanks},
    {"daily.json", readDaily},        {"rewards.json", readRewards},        {"levelselect.json", readLevelMenu},
    {"tuning.json", readTuning},
};

} // namespace

std::optional<GameData> loadGameData(const std::string& assetsDir, ContentErrors& errors) {
    // The list may already hold the caller's errors, so success means that it did not grow, not
    // that it is empty.
    const size_t before = errors.size();
    GameData d;
    d.assetsDir = assetsDir;
    d.levels = pl::loadLevelSet(assetsDir + "/levels", errors);
    for (const FileKind& kind : kFiles) {
        const std::string path = assetsDir + "/" + kind.file;
        auto doc = readDataDocument(path, errors);
        // A file that cannot be read has added its reason, and the others are still read, so one
        // run shows the faults of them all.
        if (!doc) continue;
        // Refers to the document and is declared after it, so it is destroyed first, while its
        // check for unknown keys can still walk the object.
        DataReader r(*doc, path, errors);
        kind.read(r, d);
    }
    // Checked after the loop, when the readers are gone and their unknown fields have been added.
    // A repeated key also refuses the data here, although its document was read.
    if (errors.size() != before) return std::nullopt;
    return d;
}

// On failure the pointer is null and error holds the joined lines; on success error is left
// untouched.
std::shared_ptr<const GameData> loadCheckedGameData(const std::string& assetsDir, std::string& error) {
    ContentErrors errors;
    auto data = loadGameData(assetsDir, errors);
    if (!data) {
        error = errorLines(errors);
        return nullptr;
    }
    // Moved out of the optional, then shared as const, so the holders cannot change the data
    // through the pointer.
    return std::make_shared<const GameData>(std::move(*data));
}

// Names the files of the table, as in "levels/board.json, levels/special.json, ranks.json"; the
// level files, loaded by loadLevelSet, are not among them.
std::string dataFileList() {
    std::string out;
    for (const FileKind& kind : kFiles) {
        if (!out.empty()) out += ", ";
        out += kind.file;
    }
    return out;
}

std::string errorLines(const ContentErrors& errors) {
    std::string out;
    for (const pl::LevelError& e : errors) {
        // The break goes before each line but the first, so the text has no trailing newline and
        // an empty list gives an empty string.
        if (!out.empty()) out += '\n';
        out += e.line();
    }
    return out;
}

} // namespace content
