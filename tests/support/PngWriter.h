#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A small PNG writer for test output: an RGB565 frame becomes an 8-bit RGB PNG, each
// pixel enlarged to scale x scale. The image data goes into stored (uncompressed)
// deflate blocks, so nothing beyond the standard library is needed.
namespace png {

// Widens an RGB565 word to 8-bit channels the usual way (the top bits repeated below),
// so 0x0000 stays 0, 0xFFFF becomes 255, 255, 255.
void rgb565ToRgb888(uint16_t word, uint8_t* r, uint8_t* g, uint8_t* b);

// The PNG file's bytes. width and height are the frame's; scale is 1 or more.
std::vector<uint8_t> encodeRgb565(const uint16_t* pixels, int width, int height, int scale = 1);

// Writes the PNG to path; false if the file cannot be written.
bool writeRgb565(const std::string& path, const uint16_t* pixels, int width, int height,
                 int scale = 1);

// Checksums of the format, exposed for tests: CRC-32 (as in PNG chunks) and Adler-32.
uint32_t crc32(const uint8_t* data, std::size_t length, uint32_t crc = 0);
uint32_t adler32(const uint8_t* data, std::size_t length);

}  // namespace png
