// The test-output PNG writer: checksums, chunk layout and the stored image data.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "PngWriter.h"

namespace {

// PNG lengths and checksums and the zlib Adler-32 are stored with the most significant byte first.
// Needs four bytes from `at` on.
uint32_t be32(const std::vector<uint8_t>& b, std::size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
           b[at + 3];
}

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

// Splits a PNG into its chunks, checking each chunk's CRC on the way.
std::vector<Chunk> chunksOf(const std::vector<uint8_t>& file) {
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(std::memcmp(file.data(), signature, 8), 0);
    std::vector<Chunk> chunks;
    std::size_t at = 8;
    // 12 bytes are the smallest chunk: length, type and CRC of four bytes each, with no data, as
    // in IEND.
    while (at + 12 <= file.size()) {
        const uint32_t n = be32(file, at);
        Chunk c;
        c.type.assign(file.begin() + at + 4, file.begin() + at + 8);
        c.data.assign(file.begin() + at + 8, file.begin() + at + 8 + n);
        // The CRC covers type and data but not the length, hence the start at + 4 and the 4 + n
        // bytes.
        EXPECT_EQ(be32(file, at + 8 + n), png::crc32(file.data() + at + 4, 4 + n)) << c.type;
        chunks.push_back(c);
        at += 12 + n;
    }
    EXPECT_EQ(at, file.size());
    return chunks;
}

// Undoes a zlib stream made of stored blocks, checking the block lengths and the Adler-32.
std::vector<uint8_t> unstore(const std::vector<uint8_t>& z, int* blocks) {
    EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0);  // a valid zlib header
    std::vector<uint8_t> raw;
    std::size_t at = 2;
    *blocks = 0;
    for (bool last = false; !last;) {
        // Bit 0 marks the last block, bits 1 and 2 its kind. Stored blocks end on a byte boundary,
        // so the next header starts in a fresh byte.
        last = z[at] & 1;
        EXPECT_EQ(z[at] & 6, 0);  // stored
        // Block lengths are little-endian, unlike the checksum at the end; the second one is the
        // complement of the first.
        const unsigned n = z[at + 1] | (z[at + 2] << 8);
        const unsigned nn = z[at + 3] | (z[at + 4] << 8);
        EXPECT_EQ(n ^ 0xFFFF, nn);
        raw.insert(raw.end(), z.begin() + at + 5, z.begin() + at + 5 + n);
        at += 5 + n;
        ++*blocks;
    }
    // The checksum is taken over the unpacked bytes, not over the blocks, and has to be the last
    // four bytes of the stream.
    EXPECT_EQ(be32(z, at), png::adler32(raw.data(), raw.size()));
    EXPECT_EQ(at + 4, z.size());
    return raw;
}

TEST(PngWriter, Checksums) {
    const char* digits = "123456789";
    EXPECT_EQ(png::crc32(reinterpret_cast<const uint8_t*>(digits), 9), 0xCBF43926u);
    const char* word = "Wikipedia";
    EXPECT_EQ(png::adler32(reinterpret_cast<const uint8_t*>(word), 9), 0x11E60398u);
    EXPECT_EQ(png::adler32(nullptr, 0), 1u);
}

TEST(PngWriter, ChannelsWidenToEightBits) {
    uint8_t r, g, b;
    png::rgb565ToRgb888(0xFFFF, &r, &g, &b);
    EXPECT_EQ(r + g + b, 3 * 255);
    png::rgb565ToRgb888(0x07E0, &r, &g, &b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 0);
    // The top bits are repeated below: red 16 of 31 becomes 128 + 4 = 0x84, green 32 of 63 becomes
    // 128 + 2 = 0x82.
    png::rgb565ToRgb888(0x8410, &r, &g, &b);  // the middle of each channel
    EXPECT_EQ(r, 0x84);
    EXPECT_EQ(g, 0x82);
    EXPECT_EQ(b, 0x84);
}

TEST(PngWriter, SmallFrameEnlarged) {
    const uint16_t frame[6] = {0xF800, 0x07E0, 0x001F, 0x0000, 0xFFFF, 0x0320};
    const std::vector<Chunk> chunks = chunksOf(png::encodeRgb565(frame, 3, 2, 2));
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(be32(chunks[0].data, 0), 6u);
    EXPECT_EQ(be32(chunks[0].data, 4), 4u);
    // Bit depth 8, colour type 2 (RGB), then compression, filter and interlace method 0.
    EXPECT_EQ(std::vector<uint8_t>(chunks[0].data.begin() + 8, chunks[0].data.end()),
              (std::vector<uint8_t>{8, 2, 0, 0, 0}));
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].data.empty());
    int blocks = 0;
    const std::vector<uint8_t> raw = unstore(chunks[1].data, &blocks);
    // Four rows of one filter byte and 6 x 3 colour bytes, so a row is 19 bytes long.
    ASSERT_EQ(raw.size(), 4u * (1 + 6 * 3));
    for (int y = 0; y < 4; y++) {
        EXPECT_EQ(raw[y * 19], 0);  // no filter
        for (int x = 0; x < 6; x++) {
            uint8_t r, g, b;
            // Each source pixel fills a 2 x 2 square: x 5, y 3 comes from entry 1 * 3 + 2 = 5.
            png::rgb565ToRgb888(frame[(y / 2) * 3 + x / 2], &r, &g, &b);
            EXPECT_EQ(raw[y * 19 + 1 + 3 * x], r);
            EXPECT_EQ(raw[y * 19 + 2 + 3 * x], g);
            EXPECT_EQ(raw[y * 19 + 3 + 3 * x], b);
        }
    }
}

TEST(PngWriter, LargeFrameSpansSeveralStoredBlocks) {
    std::vector<uint16_t> frame(128 * 128);
    for (std::size_t i = 0; i < frame.size(); i++) frame[i] = static_cast<uint16_t>(i * 37);
    const std::vector<Chunk> chunks = chunksOf(png::encodeRgb565(frame.data(), 128, 128, 4));
    int blocks = 0;
    const std::vector<uint8_t> raw = unstore(chunks[1].data, &blocks);
    EXPECT_EQ(raw.size(), 512u * (1 + 512 * 3));
    // 786944 bytes at no more than 65535 a block take 12 full blocks and one of 524, so 13.
    EXPECT_EQ(blocks, int((raw.size() + 65534) / 65535));
}

TEST(PngWriter, WritesTheFileAndReportsFailure) {
    const uint16_t frame[1] = {0x1234};
    const std::string path = "png_writer_test_one_pixel.png";
    ASSERT_TRUE(png::writeRgb565(path, frame, 1, 1));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<uint8_t> bytes(4096);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    // Removed before the comparison, so a mismatch leaves no file behind.
    std::remove(path.c_str());
    EXPECT_EQ(bytes, png::encodeRgb565(frame, 1, 1));
    EXPECT_FALSE(png::writeRgb565("no/such/folder/x.png", frame, 1, 1));
}

}  // namespace
