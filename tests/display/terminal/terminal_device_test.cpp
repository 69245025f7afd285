// The terminal device on a pseudo terminal: it asks the terminal its size, a repaint writes the
// changed cells and nothing more, a resize shows the frame at the new size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "PseudoTerminal.h"
#include "TerminalModel.h"
#include "vglTerminalDevice.h"

namespace {

class TerminalDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pty.open());
        resize(140, 70);
        termios raw{};  // no output processing: the bytes as written
        tcgetattr(pty.slave, &raw);
        cfmakeraw(&raw);
        tcsetattr(pty.slave, TCSANOW, &raw);
    }
    void TearDown() override { pty.close(); }
    void resize(int columns, int rows) { ASSERT_TRUE(pty.resize(columns, rows)); }
    std::string written() { return pty.written(20); }

    PseudoTerminal pty;
    const int& master = pty.master;
    const int& slave = pty.slave;
};

TEST_F(TerminalDevice, ARepaintShowsTheFrameCentredInTheTerminalsSize) {
    vorda::vglTerminalDevice device("terminal", 128, 128, slave,
                                    vorda::TerminalColours::TRUE_COLOUR);
    EXPECT_EQ(vorda::vglTerminalDevice::theDevice, &device);
    device.fillRectangle(0, 0, 128, 128, 0x07E0);
    device.dot(127, 1, 0xF800);
    device.repaint();
    const std::string first = written();
    EXPECT_EQ(first, device.bytes);
    TerminalModel screen(140, 70);
    screen.write(first);
    EXPECT_EQ(screen.upper(6, 3), 0x00FF00u);
    EXPECT_EQ(screen.lower(133, 3), 0xFF0000u) << "the board's last column, from column 6 on";
    EXPECT_EQ(screen.at(5, 3).background, TerminalModel::DEFAULT);

    device.repaint();
    EXPECT_EQ(written(), "") << "nothing changed, nothing written";
    device.dot(0, 127, 0x001F);
    device.repaint();
    EXPECT_EQ(written(), "\x1b[67;7H\x1b[48;2;0;0;255m\xE2\x96\x80")
        << "the one cell, and only the colour that changed";

    int x = -1, y = -1;
    EXPECT_TRUE(device.boardPoint(6, 3, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(TerminalDevice, AResizeIsAskedOfTheTerminalAndShownAtOnce) {
    vorda::vglTerminalDevice device("terminal", 128, 128, slave, vorda::TerminalColours::CUBE_256);
    device.repaint();
    written();
    resize(90, 30);
    device.repaint();
    EXPECT_EQ(written(), "") << "the size is asked again only after a resize";
    device.terminalResized();
    const std::string small = written();
    EXPECT_NE(small.find("enlarge the terminal to 128 x 64; it is 90 x 30"), std::string::npos)
        << small;
    int x, y;
    EXPECT_FALSE(device.boardPoint(45, 15, x, y));
    resize(128, 64);
    device.terminalResized();
    TerminalModel screen(128, 64);
    screen.write(written());
    EXPECT_EQ(screen.upper(0, 0), 16u) << "the whole board again, black in the cube";
    EXPECT_TRUE(device.boardPoint(0, 0, x, y));
}

TEST(TerminalDeviceOnAPipe, KeepsTheSizeGivenToItsCells) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    vorda::vglTerminalDevice device("terminal", 4, 2, ends[1], vorda::TerminalColours::TRUE_COLOUR);
    device.cells.setTerminalSize(4, 1);
    device.repaint();
    char buffer[256];
    const ssize_t n = read(ends[0], buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(n)), device.bytes);
    EXPECT_NE(device.bytes.find("\x1b[1;1H"), std::string::npos);
    close(ends[0]);
    close(ends[1]);
}

}  // namespace
