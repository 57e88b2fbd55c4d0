// Finds and opens the game's fonts (body, title, colour emoji) on first use, so start-up
// never pays for a font it does not draw. A missing font is reported once and stays absent.
#pragma once
#include <array>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace pl {

class FontLibrary {
public:
    enum class Face { Body, Title, Emoji };
    // The size of Noto Color Emoji's only bitmap strike; other sizes are scaled bitmaps.
    static constexpr int kEmojiStrike = 109;

    // searchDirs are tried in order for each font file.
    explicit FontLibrary(std::vector<std::string> searchDirs = defaultSearchDirs());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // $PAIRLINE_FONT_DIR first (when set), then the Debian package locations.
    static std::vector<std::string> defaultSearchDirs();
    static const char* fileName(Face face);

    // The face at pixelSize (ignored for Emoji, which is always kEmojiStrike), or nullptr when
    // its file is missing. The returned font is shared: callers set no state on it but size.
    TTF_Font* font(Face face, int pixelSize);
    // Full path of the face's file, or "" when not found (searches on first call).
    const std::string& path(Face face);

private:
    struct Slot {
        bool searched = false;
        bool failed = false;
        std::string path;
        TTF_Font* font = nullptr;
        int size = 0;
        // The file mapped into memory while the font is open, so glyph reads cost no syscalls.
        void* map = nullptr;
        size_t mapSize = 0;
    };
    static TTF_Font* openMapped(Slot& s, int size);
    Slot& slot(Face face) { return slots_[size_t(face)]; }

    std::vector<std::string> dirs_;
    std::array<Slot, 3> slots_;
    bool ttfReady_ = false;
};

} // namespace pl
