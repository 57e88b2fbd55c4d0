// The shipped catalogue against the shipped emoji font: every picture a level may show is
// drawn by the font, so no level shows an empty box.
#include "content/PictureCatalogue.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SDL_ttf.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/FontLibrary.hpp"

namespace {

// Turns UTF-8 text into code points, reading each sequence's length from its lead byte. 🐶 is F0 9F
// 90 B6: F0 means four bytes and leaves 0, then the six low bits of each following byte are
// shifted in, giving 0x1F436. The text must be well-formed UTF-8, because continuation bytes are
// taken without a check.
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // The mask strips the length marker from the lead byte: it is 0x1F for two bytes, 0x0F for
        // three and 0x07 for four.
        char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<size_t>(n);
    }
    return out;
}

TEST(PictureCatalogue, EveryPictureIsDrawnByTheShippedEmojiFont) {
    std::vector<pl::LevelError> errors;
    const auto cat = content::readPictureCatalogue(std::string(PAIRLINE_SOURCE_ASSETS) + "/levels", errors);
    ASSERT_TRUE(cat.has_value());
    ASSERT_TRUE(errors.empty()) << errors.front().line();
    ASSERT_GT(cat->names.size(), 300u);

    pl::FontLibrary fonts(pl::FontLibrary::defaultSearchDirs());
    const std::string& path = fonts.path(pl::FontLibrary::Face::Emoji);
    ASSERT_FALSE(path.empty()) << "the emoji font is not installed";
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont(path.c_str(), pl::FontLibrary::kEmojiStrike);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    // keys and names run in parallel: keys[i] is the text to draw, names[i] labels it in a failure
    // message.
    for (size_t i = 0; i < cat->keys.size(); ++i) {
        for (char32_t c : codePoints(cat->keys[i])) {
            if (c == 0xFE0F || c == 0x200D) continue; // selectors and joiners have no glyph of their own
            // A missing glyph does not stop the loop, so one run lists all of them and still
            // closes the font.
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << cat->names[i] << " " << cat->keys[i];
        }
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

TEST(PictureCatalogue, KnowsWhichPicturesAreNewerThanUnicode13) {
    struct Case {
        const char* picture;
        bool newer;
    };
    const Case cases[] = {
        {"🐶", false}, {"🪥", false}, {"🫖", false}, {"🐿️", false}, // up to Unicode 13
        {"🪺", true},  {"🫘", true},  {"🫠", true},                  // Unicode 14
        {"🪿", true},  {"🫏", true},  {"🪼", true},                  // Unicode 15
    };
    for (const Case& c : cases) EXPECT_EQ(content::newerThanUnicode13(c.picture), c.newer) << c.picture;
}

} // namespace
