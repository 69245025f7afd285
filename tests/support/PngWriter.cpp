#include "PngWriter.h"

#include <cstdio>

namespace png {

namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// Length, type, data, and the CRC over type and data.
void putChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + typeAt, 4 + data.size()));
}

// A zlib stream of stored deflate blocks (at most 65535 bytes each) and its Adler-32.
std::vector<uint8_t> storedZlib(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> z = {0x78, 0x01};
    std::size_t at = 0;
    do {
        const std::size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    put32(z, adler32(raw.data(), raw.size()));
    return z;
}

}  // namespace

uint32_t crc32(const uint8_t* data, std::size_t length, uint32_t crc) {
    crc = ~crc;
    for (std::size_t i = 0; i < length; i++) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; bit++) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

uint32_t adler32(const uint8_t* data, std::size_t length) {
    uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < length; i++) {
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void rgb565ToRgb888(uint16_t word, uint8_t* r, uint8_t* g, uint8_t* b) {
    const unsigned r5 = (word >> 11) & 0x1F, g6 = (word >> 5) & 0x3F, b5 = word & 0x1F;
    *r = static_cast<uint8_t>((r5 << 3) | (r5 >> 2));
    *g = static_cast<uint8_t>((g6 << 2) | (g6 >> 4));
    *b = static_cast<uint8_t>((b5 << 3) | (b5 >> 2));
}

std::vector<uint8_t> encodeRgb565(const uint16_t* pixels, int width, int height, int scale) {
    if (scale < 1) scale = 1;
    const uint32_t outW = static_cast<uint32_t>(width * scale);
    const uint32_t outH = static_cast<uint32_t>(height * scale);

    // Each row: filter type 0, then RGB triples.
    std::vector<uint8_t> raw;
    raw.reserve((1 + 3 * outW) * outH);
    for (int y = 0; y < height; y++) {
        std::vector<uint8_t> row = {0};
        for (int x = 0; x < width; x++) {
            uint8_t r, g, b;
            rgb565ToRgb888(pixels[y * width + x], &r, &g, &b);
            for (int i = 0; i < scale; i++) row.insert(row.end(), {r, g, b});
        }
        for (int i = 0; i < scale; i++) raw.insert(raw.end(), row.begin(), row.end());
    }

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, outW);
    put32(header, outH);
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", storedZlib(raw));
    putChunk(out, "IEND", {});
    return out;
}

bool writeRgb565(const std::string& path, const uint16_t* pixels, int width, int height,
                 int scale) {
    const std::vector<uint8_t> bytes = encodeRgb565(pixels, width, height, scale);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && written;
}

}  // namespace png
