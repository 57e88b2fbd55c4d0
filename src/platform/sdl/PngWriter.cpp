// PNG encoding with stored (uncompressed) deflate blocks; see PngWriter.hpp.
// Layout: signature, IHDR, one IDAT holding a zlib stream, IEND.
#include "platform/sdl/PngWriter.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace pl {
namespace {

// Entry n is the CRC of byte n on its own, stepped bit by bit, low bit first. For n = 128 seven
// shifts bring c to 1 and the eighth step leaves 0xEDB88320. The static local is built once, on
// the first call.
const std::array<uint32_t, 256>& crcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Most significant byte first, as PNG fields and the zlib trailer need: 0x01020304 is appended as
// 01 02 03 04.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    put32(out, uint32_t(data.size()));
    // The length field counts the data alone, while the CRC covers type and data, so its range
    // starts after the length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, PngWriter::crc32(out.data() + start, out.size() - start));
}

} // namespace

// Inverting on entry undoes the inversion on return, so a finished CRC can be passed back in to
// continue over the next piece of data.
uint32_t PngWriter::crc32(const uint8_t* data, size_t size, uint32_t crc) {
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = crcTable()[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

// The low half sums the bytes and the high half sums those sums. From the default 1, the single
// byte 0x61 makes both 98, giving 0x00620062.
uint32_t PngWriter::adler32(const uint8_t* data, size_t size, uint32_t adler) {
    uint32_t a = adler & 0xffff, b = adler >> 16;
    while (size > 0) {
        const size_t n = size < 5552 ? size : 5552; // largest run before the sums can overflow
        for (size_t i = 0; i < n; ++i) {
            a += data[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
        data += n;
        size -= n;
    }
    return b << 16 | a;
}

std::vector<uint8_t> PngWriter::encode(int width, int height, const void* pixels, int stride, bool alpha) {
    // Raw scanlines: filter byte 0 then RGB triples (RGBA quads).
    const size_t rowBytes = size_t(width) * (alpha ? 4 : 3) + 1;
    std::vector<uint8_t> raw(rowBytes * size_t(height));
    for (int y = 0; y < height; ++y) {
        uint8_t* out = raw.data() + rowBytes * y;
        *out++ = 0;
        const uint8_t* in = static_cast<const uint8_t*>(pixels) + size_t(stride) * y;
        for (int x = 0; x < width; ++x) {
            uint32_t p;
            // Read as a native word, so the shifts pick the same channels on either byte order,
            // and copied so the source needs no alignment.
            std::memcpy(&p, in + 4 * x, 4);
            *out++ = uint8_t(p >> 16);
            *out++ = uint8_t(p >> 8);
            *out++ = uint8_t(p);
            if (alpha) *out++ = uint8_t(p >> 24);
        }
    }

    std::vector<uint8_t> z{0x78, 0x01}; // zlib header: deflate, 32K window, no dictionary
    // Room for a five-byte header per block, plus the zlib header, the last block's header and the
    // checksum.
    z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
    size_t pos = 0;
    // Runs at least once, so even empty input gets its final block. 70000 bytes become a block of
    // 65535 and a last one of 4465.
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0); // BFINAL, BTYPE 00 (stored)
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        // The length is repeated as its one's complement, low byte first, as stored blocks
        // require.
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
    } while (pos < raw.size());
    // Taken over the scanlines with their filter bytes, not over the block headers.
    put32(z, adler32(raw.data(), raw.size()));

    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, uint32_t(width));
    put32(ihdr, uint32_t(height));
    // 8-bit, truecolour (with alpha), deflate, adaptive filters, no interlace
    ihdr.insert(ihdr.end(), {8, uint8_t(alpha ? 6 : 2), 0, 0, 0});
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    return png;
}

bool PngWriter::write(const std::string& path, int width, int height, const void* pixels, int stride, bool alpha) {
    if (width <= 0 || height <= 0 || !pixels) return false;
    const std::vector<uint8_t> png = encode(width, height, pixels, stride, alpha);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose comes first so the file is closed even after a short write, and its result counts
    // because buffered bytes may fail only then.
    return std::fclose(f) == 0 && ok;
}

} // namespace pl
