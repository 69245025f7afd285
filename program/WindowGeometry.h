// A window's size and place as X geometry strings give them, the value of the -geometry
// option: [=][WIDTH][{xX}HEIGHT][{+-}XOFF[{+-}YOFF]], decimal numbers, any part left out but
// not all ("512x512", "+10+10", "200x300-0-0"). A minus puts the window that far from the
// screen's right or bottom edge.
#pragma once

#include <string>
#include <string_view>

struct WindowGeometry {
    bool hasWidth = false;
    bool hasHeight = false;
    bool hasX = false;
    bool hasY = false;
    int width = 0;
    int height = 0;
    // Distances from the left and top edges, or from the right and bottom ones.
    int x = 0;
    int y = 0;
    bool xFromRight = false;
    bool yFromBottom = false;
};

struct GeometryReading {
    WindowGeometry geometry;
    // Why the text is not a geometry X can make a window with; null when it is one.
    const char* fault = nullptr;
};

// Reads the text as X reads geometry strings, and refuses what X cannot carry: a side of 0
// or more than 65535 pixels, a distance from an edge of more than 32767.
GeometryReading read_geometry(std::string_view text);

// The geometry written out again with both sides, each side left out taken from the
// default, each side larger than `largestSide` made that large; the position as given.
std::string complete_geometry(const WindowGeometry& geometry, int defaultWidth, int defaultHeight,
                              int largestSide);

// True when a side given is larger than `largestSide`.
bool larger_than(const WindowGeometry& geometry, int largestSide);
