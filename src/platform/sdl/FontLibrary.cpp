// Finds and opens the game's fonts on first use; see FontLibrary.hpp.
// Fonts are looked up by file name in a short list of directories, never by fontconfig.
#include "platform/sdl/FontLibrary.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/Log.hpp"

namespace pl {

// If SDL_ttf does not start, font() returns nullptr for every face, while path() still works.
FontLibrary::FontLibrary(std::vector<std::string> searchDirs) : dirs_(std::move(searchDirs)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::error(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // A mapped font reads from its mapping, so it is closed before the memory is unmapped, and all
    // fonts are closed before SDL_ttf shuts down.
    for (Slot& s : slots_) {
        if (s.font) TTF_CloseFont(s.font);
        if (s.map) munmap(s.map, s.mapSize);
    }
    if (ttfReady_) TTF_Quit();
}

std::vector<std::string> FontLibrary::defaultSearchDirs() {
    std::vector<std::string> dirs;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("PAIRLINE_FONT_DIR"); env && *env) dirs.emplace_back(env);
    for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/comfortaa",
                          "/usr/share/fonts/truetype/noto", "/usr/local/share/fonts"})
        dirs.emplace_back(d);
    return dirs;
}

const char* FontLibrary::fileName(Face face) {
    switch (face) {
    case Face::Body: return "DejaVuSans-Bold.ttf";
    case Face::Title: return "Comfortaa-Bold.ttf";
    case Face::Emoji: return "NotoColorEmoji.ttf";
    }
    return "";
}

// The first directory holding a file that opens wins. A miss is remembered as well, so a font
// installed later is not noticed by this object.
const std::string& FontLibrary::path(Face face) {
    Slot& s = slot(face);
    if (!s.searched) {
        s.searched = true;
        for (const std::string& dir : dirs_) {
            std::string candidate = dir;
            if (!candidate.empty() && candidate.back() != '/') candidate += '/';
            candidate += fileName(face);
            if (SDL_RWops* f = SDL_RWFromFile(candidate.c_str(), "rb")) {
                SDL_RWclose(f);
                s.path = std::move(candidate);
                break;
            }
        }
    }
    return s.path;
}

// Opens the face on first use and afterwards only changes its size. A missing or unopenable file
// marks the slot failed, which keeps the error from being logged again on every call.
TTF_Font* FontLibrary::font(Face face, int pixelSize) {
    Slot& s = slot(face);
    if (s.failed || !ttfReady_) return nullptr;
    const int size = face == Face::Emoji ? kEmojiStrike : pixelSize;
    if (size <= 0) return nullptr;
    if (!s.font) {
        const std::string& file = path(face);
        if (file.empty()) {
            std::string dirs;
            for (const std::string& d : dirs_) dirs += (dirs.empty() ? "" : ", ") + d;
            Log::error(std::string("font ") + fileName(face) + " not found in: " + dirs +
                       " (set PAIRLINE_FONT_DIR); drawing without it");
            s.failed = true;
            return nullptr;
        }
        s.font = openMapped(s, size);
        // Mapping is only the faster way; when it fails, the same file is opened as an ordinary
        // stream.
        if (!s.font) s.font = TTF_OpenFont(file.c_str(), size);
        if (s.font && face != Face::Emoji) TTF_SetFontHinting(s.font, TTF_HINTING_LIGHT);
        if (!s.font) {
            Log::error("font " + file + " could not be opened: " + TTF_GetError());
            s.failed = true;
            return nullptr;
        }
        s.size = size;
        Log::info("font opened: " + file);
    } else if (s.size != size) {
        // This resizes the one shared font, so a pointer handed out earlier changes size too: ask
        // for 40, then 76, and both are at 76. If it fails, s.size keeps the old value and the
        // next call tries again.
        if (TTF_SetFontSize(s.font, size) != 0) return nullptr;
        s.size = size;
    }
    return s.font;
}

// The emoji font is large and read glyph by glyph: reading it through a file stream costs a
// seek and a read per table access, a mapping costs only the pages touched.
TTF_Font* FontLibrary::openMapped(Slot& s, int size) {
    const int fd = ::open(s.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* map = MAP_FAILED;
    // An empty file cannot be mapped. A mapping outlives its descriptor, which is why the file can
    // be closed straight afterwards.
    if (fstat(fd, &st) == 0 && st.st_size > 0)
        map = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(map, int(st.st_size));
    // The 1 gives the stream to SDL_ttf, which closes it even when opening fails, so only the
    // mapping is left to undo below.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (!font) {
        munmap(map, size_t(st.st_size));
        return nullptr;
    }
    // The slot takes the mapping only on success, so the destructor never unmaps one already
    // released here.
    s.map = map;
    s.mapSize = size_t(st.st_size);
    return font;
}

} // namespace pl
