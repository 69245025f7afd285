#include "BoardRig.h"

#include "PngWriter.h"

void BoardRig::drawNewBoard() {
    DispInit_dadex(&cw);
    newgame(&cw);
}

std::string BoardRig::savePng(const std::string& name, int scale) const {
    const std::string path = name + ".png";
    png::writeRgb565(path, device.buffer, 128, 128, scale);
    return path;
}
