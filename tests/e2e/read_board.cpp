// Reads the board back from a dump of the real window (xwd), or from the browser's canvas
// saved as raw bytes, and prints what it shows as one line of JSON, for the window and
// browser tests' scripts:
//   read_board FILE.xwd [PNG]           PNG: also keep the frame as a picture (3 x enlarged)
//   read_board --rgba FILE.rgba [PNG]   128 x 128 pixels of red, green, blue, alpha bytes
// Each 8-bit channel read back is turned into the 5- or 6-bit value the window drew.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PngWriter.h"
#include "ScreenReader.h"
#include "XwdImage.h"

namespace {

// The window draws a 5-bit channel v at v / 32 of full intensity, a 6-bit one at v / 64;
// the nearest level undoes the renderer's rounding or truncation.
unsigned int level(unsigned int eightBits, unsigned int levels) {
    return (eightBits * levels + 127) / 255;
}

uint16_t rgb565(uint32_t rgb) {
    const unsigned int r = level(rgb >> 16, 32), g = level((rgb >> 8) & 0xFF, 64),
                       b = level(rgb & 0xFF, 32);
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string colourName(uint16_t c) {
    switch (c) {
        case 0x0000:
            return "black";
        case 0x001F:
            return "blue";
        case 0x07E0:
            return "green";
        case 0x07FF:
            return "cyan";
        case 0xF800:
            return "red";
        case 0xFFE0:
            return "yellow";
        case 0xFFFF:
            return "white";
        default: {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%04X", c);
            return hex;
        }
    }
}

bool boardColour(uint16_t c) {
    return colourName(c)[0] != '0';
}

constexpr int SIZE = 128;

// The window dump's pixels, 0xRRGGBB; empty with a complaint on stderr if unreadable.
std::vector<uint32_t> windowPixels(const char* path) {
    XwdImage image;
    const std::string problem = image.load(path);
    if (!problem.empty() || image.width != SIZE || image.height != SIZE) {
        std::fprintf(stderr, "read_board: %s: %s\n", path,
                     problem.empty() ? "the window is not 128 x 128" : problem.c_str());
        return {};
    }
    return image.pixels;
}

// The canvas's bytes, four a pixel, alpha ignored.
std::vector<uint32_t> canvasPixels(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() != 4u * SIZE * SIZE) {
        std::fprintf(stderr, "read_board: %s: not 128 x 128 RGBA pixels\n", path);
        return {};
    }
    std::vector<uint32_t> pixels(SIZE * SIZE);
    for (int i = 0; i < SIZE * SIZE; ++i) {
        const auto byte = [&](int k) {
            return static_cast<uint32_t>(static_cast<uint8_t>(bytes[4 * i + k]));
        };
        pixels[i] = (byte(0) << 16) | (byte(1) << 8) | byte(2);
    }
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    const bool canvas = argc > 1 && std::string(argv[1]) == "--rgba";
    if (canvas) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: read_board FILE.xwd [PNG]\n       read_board --rgba FILE [PNG]\n");
        return 2;
    }
    const std::vector<uint32_t> pixels = canvas ? canvasPixels(argv[1]) : windowPixels(argv[1]);
    if (pixels.empty()) return 1;
    std::vector<uint16_t> frame(SIZE * SIZE);
    for (int i = 0; i < SIZE * SIZE; ++i) frame[i] = rgb565(pixels[i]);
    if (argc > 2 && !png::writeRgb565(argv[2], frame.data(), 128, 128, 3)) {
        std::fprintf(stderr, "read_board: cannot write %s\n", argv[2]);
        return 1;
    }

    const DadexWork layout = ScreenReader::standardLayout();
    const ScreenReader screen(frame.data(), layout);

    // The title rectangle: a checksum of its pixels, and how many are blends.
    unsigned long long titleSum = 1469598103934665603ULL;
    int blended = 0;
    for (int y = 30; y < 62; ++y) {
        for (int x = 16; x < 112; ++x) {
            titleSum = (titleSum ^ screen.pixel(x, y)) * 1099511628211ULL;
            blended += !boardColour(screen.pixel(x, y));
        }
    }

    std::string json = "{";
    json += "\"message\":" + quoted(screen.message());
    json += ",\"marked_side\":" + std::to_string(screen.markedSide());
    json += ",\"totals\":[" + std::to_string(screen.total(1)) + "," +
            std::to_string(screen.total(2)) + "]";
    json += ",\"total_texts\":[" + quoted(screen.totalText(1)) + "," + quoted(screen.totalText(2)) +
            "]";
    json += ",\"totals_line\":" + quoted(screen.totalsLine());
    json += ",\"round\":" + std::to_string(screen.round());
    json += ",\"throw_paper\":" + quoted(colourName(screen.throwButtonPaper()));
    json += ",\"label\":" + quoted(screen.throwLabel());
    json += ",\"dice\":[";
    for (short i = 1; i <= 5; ++i) json += (i > 1 ? "," : "") + std::to_string(screen.dieFace(i));
    json += "],\"marks\":[";
    for (short i = 1; i <= 5; ++i) json += (i > 1 ? "," : "") + std::to_string(screen.markUnder(i));
    json += "],\"cursor\":" + std::to_string(screen.cursorDie());
    json += ",\"cells\":[";
    for (short s = 1; s <= 2; ++s) {
        json += s > 1 ? ",[" : "[";
        for (short k = 1; k <= 11; ++k) {
            const ScreenReader::Cell c = screen.cell(k, s);
            json += (k > 1 ? "," : "");
            json += "{\"plain\":" + std::string(c.plain ? "true" : "false") +
                    ",\"colour\":" + quoted(colourName(c.colour)) + ",\"text\":" + quoted(c.text) +
                    "}";
        }
        json += "]";
    }
    char sum[24];
    std::snprintf(sum, sizeof sum, "%016llx", titleSum);
    json += "],\"title_sum\":" + quoted(sum);
    json += ",\"title_blended\":" + std::to_string(blended);
    json += "}";
    std::puts(json.c_str());
    return 0;
}
