#include "WindowGeometry.h"

#include <algorithm>

namespace {

// X carries a window's sides as 16-bit unsigned numbers and its position as 16-bit signed
// ones.
constexpr long LARGEST_SIDE_X_CARRIES = 65535;
constexpr long LARGEST_OFFSET_X_CARRIES = 32767;

const char* const NOT_A_GEOMETRY =
    "not a window geometry (WIDTHxHEIGHT, +X+Y or both, as in 512x512+10+10)";
const char* const SIDE_OUT_OF_RANGE = "a window's width and height are 1 to 65535 pixels";
const char* const OFFSET_OUT_OF_RANGE =
    "a window is placed at most 32767 pixels from the screen's edges";

// Reads the decimal number at `at`, moving past it; false when there is none. A number too
// long for X comes back as more than X carries, whatever its digits.
bool read_number(std::string_view text, size_t& at, long& number) {
    const size_t start = at;
    number = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        number = std::min(number * 10 + (text[at] - '0'), LARGEST_SIDE_X_CARRIES + 1);
    return at > start;
}

bool at_one_of(std::string_view text, size_t at, std::string_view characters) {
    return at < text.size() && characters.find(text[at]) != std::string_view::npos;
}

// One distance from an edge, after its sign; false when it is not there.
bool read_offset(std::string_view text, size_t& at, int& offset, bool& fromFarEdge,
                 const char*& fault) {
    fromFarEdge = text[at] == '-';
    ++at;
    long number = 0;
    if (!read_number(text, at, number)) return false;
    if (number > LARGEST_OFFSET_X_CARRIES) fault = OFFSET_OUT_OF_RANGE;
    offset = static_cast<int>(number);
    return true;
}

bool read_side(std::string_view text, size_t& at, int& side, const char*& fault) {
    long number = 0;
    if (!read_number(text, at, number)) return false;
    if (number < 1 || number > LARGEST_SIDE_X_CARRIES) fault = SIDE_OUT_OF_RANGE;
    side = static_cast<int>(number);
    return true;
}

// The parts in their order; false when the text is not a geometry at all.
bool read_parts(std::string_view text, WindowGeometry& g, const char*& fault) {
    size_t at = text.size() > 0 && text[0] == '=' ? 1 : 0;
    if (at < text.size() && !at_one_of(text, at, "+-xX")) {
        if (!read_side(text, at, g.width, fault)) return false;
        g.hasWidth = true;
    }
    if (at_one_of(text, at, "xX")) {
        ++at;
        if (!read_side(text, at, g.height, fault)) return false;
        g.hasHeight = true;
    }
    if (at_one_of(text, at, "+-")) {
        if (!read_offset(text, at, g.x, g.xFromRight, fault)) return false;
        g.hasX = true;
        if (at_one_of(text, at, "+-")) {
            if (!read_offset(text, at, g.y, g.yFromBottom, fault)) return false;
            g.hasY = true;
        }
    }
    return at == text.size() && (g.hasWidth || g.hasHeight || g.hasX);
}

std::string offset_text(int offset, bool fromFarEdge) {
    return (fromFarEdge ? "-" : "+") + std::to_string(offset);
}

}  // namespace

GeometryReading read_geometry(std::string_view text) {
    GeometryReading reading;
    if (!read_parts(text, reading.geometry, reading.fault)) reading.fault = NOT_A_GEOMETRY;
    return reading;
}

std::string complete_geometry(const WindowGeometry& geometry, int defaultWidth, int defaultHeight,
                              int largestSide) {
    const int width = std::min(geometry.hasWidth ? geometry.width : defaultWidth, largestSide);
    const int height = std::min(geometry.hasHeight ? geometry.height : defaultHeight, largestSide);
    std::string text = std::to_string(width) + "x" + std::to_string(height);
    if (geometry.hasX) text += offset_text(geometry.x, geometry.xFromRight);
    if (geometry.hasY) text += offset_text(geometry.y, geometry.yFromBottom);
    return text;
}

bool larger_than(const WindowGeometry& geometry, int largestSide) {
    return (geometry.hasWidth && geometry.width > largestSide) ||
           (geometry.hasHeight && geometry.height > largestSide);
}
