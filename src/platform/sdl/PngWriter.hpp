// A minimal PNG encoder (8-bit RGB or RGBA, stored deflate blocks, CRC-32 and Adler-32) so
// screenshots and icons need no image library. Files are large but exact and quick to write.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pl {

class PngWriter {
public:
    // pixels: rows of 0xAARRGGBB words (SDL's ARGB8888), stride in bytes; alpha is dropped
    // unless asked for.
    static std::vector<uint8_t> encode(int width, int height, const void* pixels, int stride, bool alpha = false);
    // Writes the file; false on any I/O error.
    static bool write(const std::string& path, int width, int height, const void* pixels, int stride,
                      bool alpha = false);
    static uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
    static uint32_t adler32(const uint8_t* data, size_t size, uint32_t adler = 1);
};

} // namespace pl
