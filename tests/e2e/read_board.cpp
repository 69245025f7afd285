// Reads the board back from a dump of the real window (xwd), or from the browser's canvas
// saved as raw bytes, and prints what it shows as one line of JSON, for the window and
// browser tests' scripts:
//   read_board FILE.xwd [PNG]           PNG: also keep the frame as a picture (3 x enlarged)
//   read_board --rgba FILE.rgba [PNG]   128 x 128 pixels of red, green, blue, alpha bytes
// A window of N x 128 by N x 128 pixels is read as the frame shown at N times: every
// N x N block must be of one colour.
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

// The frame shown at factor times: each block of factor x factor window pixels, all of
// one colour, is one display pixel.
std::string shrink(const XwdImage& image, int factor, std::vector<uint16_t>& frame) {
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const uint32_t rgb = image.at(x * factor, y * factor);
            for (int i = 0; i < factor * factor; ++i) {
                if (image.at(x * factor + i % factor, y * factor + i / factor) != rgb)
                    return "display pixel " + std::to_string(x) + "," + std::to_string(y) +
                           " is not one colour at factor " + std::to_string(factor);
            }
            frame[y * SIZE + x] = rgb565(rgb);
        }
    }
    return "";
}

// The window dump as the frame; false with a complaint on stderr if unreadable.
bool windowFrame(const char* path, std::vector<uint16_t>& frame) {
    XwdImage image;
    std::string problem = image.load(path);
    const int factor = image.width / SIZE;
    if (problem.empty() &&
        (factor < 1 || image.width != factor * SIZE || image.height != image.width))
        problem = "the window is not a whole multiple of 128 x 128";
    if (problem.empty()) problem = shrink(image, factor, frame);
    if (!problem.empty()) {
        std::fprintf(stderr, "read_board: %s: %s\n", path, problem.c_str());
        return false;
    }
    return true;
}

// The canvas's bytes, four a pixel, alpha ignored, as the frame.
bool canvasFrame(const char* path, std::vector<uint16_t>& frame) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() != 4u * SIZE * SIZE) {
        std::fprintf(stderr, "read_board: %s: not 128 x 128 RGBA pixels\n", path);
        return false;
    }
    for (int i = 0; i < SIZE * SIZE; ++i) {
        const auto byte = [&](int k) {
            return static_cast<uint32_t>(static_cast<uint8_t>(bytes[4 * i + k]));
        };
        frame[i] = rgb565((byte(0) << 16) | (byte(1) << 8) | byte(2));
    }
    return true;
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
    std::vector<uint16_t> frame(SIZE * SIZE);
    if (!(canvas ? canvasFrame(argv[1], frame) : windowFrame(argv[1], frame))) return 1;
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
    json += ",\"name_inks\":[" + quoted(colourName(screen.nameInk(1))) + "," +
            quoted(colourName(screen.nameInk(2))) + "]";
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
