// Reads back the PNGs our screenshots write (8-bit RGB, stored deflate blocks) and compares
// images, for the window and driver tests. Not a general PNG decoder.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testing_support {

struct RgbImage {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb; // row major, 3 bytes a pixel
    bool empty() const { return w == 0 || h == 0; }
    const uint8_t* at(int x, int y) const { return rgb.data() + (size_t(y) * w + x) * 3; }
};

// Empty image when the file is missing or not in our format.
inline RgbImage readPng(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto be32 = [&](size_t p) { return uint32_t(b[p]) << 24 | uint32_t(b[p + 1]) << 16 | uint32_t(b[p + 2]) << 8 | b[p + 3]; };
    RgbImage img;
    if (b.size() < 33 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return {};
    std::vector<uint8_t> z;
    for (size_t p = 8; p + 12 <= b.size();) {
        const uint32_t len = be32(p);
        const std::string type(b.begin() + p + 4, b.begin() + p + 8);
        if (p + 12 + len > b.size()) return {};
        if (type == "IHDR") img.w = int(be32(p + 8)), img.h = int(be32(p + 12));
        if (type == "IDAT") z.insert(z.end(), b.begin() + p + 8, b.begin() + p + 8 + len);
        p += 12 + len;
    }
    std::vector<uint8_t> raw;
    for (size_t p = 2; p + 5 <= z.size();) { // stored blocks only
        const bool last = z[p] & 1;
        const size_t n = z[p + 1] | z[p + 2] << 8;
        if (p + 5 + n > z.size()) return {};
        raw.insert(raw.end(), z.begin() + p + 5, z.begin() + p + 5 + n);
        p += 5 + n;
        if (last) break;
    }
    const size_t row = size_t(img.w) * 3 + 1;
    if (img.empty() || raw.size() != row * img.h) return {};
    for (int y = 0; y < img.h; ++y) img.rgb.insert(img.rgb.end(), raw.begin() + row * y + 1, raw.begin() + row * (y + 1));
    return img;
}

// Mean absolute channel difference over a rectangle (clipped to both images), 0..255.
inline double meanDiff(const RgbImage& a, const RgbImage& b, int x0 = 0, int y0 = 0, int x1 = 1 << 30, int y1 = 1 << 30) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min({x1, a.w, b.w}), y1 = std::min({y1, a.h, b.h});
    if (x1 <= x0 || y1 <= y0) return 0;
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c) sum += std::abs(int(a.at(x, y)[c]) - int(b.at(x, y)[c]));
    return sum / (double(x1 - x0) * (y1 - y0) * 3);
}

// Share of pixels whose largest channel difference exceeds tolerance.
inline double shareDiffering(const RgbImage& a, const RgbImage& b, int tolerance) {
    if (a.w != b.w || a.h != b.h || a.empty()) return 1;
    size_t off = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])));
        off += d > tolerance;
    }
    return double(off) / (a.rgb.size() / 3);
}

} // namespace testing_support
