// What dadex-term asks of the terminal before it draws: TERM naming a terminal that is not
// dumb, and a locale whose character set is UTF-8; the one line it refuses any other with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TerminalDrawing.h"

namespace {

struct Case {
    const char* term;  // null: unset
    const char* codeset;
    TerminalDrawing drawing;
};

TEST(TerminalDrawing, FromTermAndTheLocalesCharacterSet) {
    // clang-format off
    const std::vector<Case> cases = {
        {"xterm-256color", "UTF-8", TerminalDrawing::BOARD},
        {"screen", "utf8", TerminalDrawing::BOARD},
        {"linux", "UTF8", TerminalDrawing::BOARD},
        {"tmux-256color", "ISO-8859-1", TerminalDrawing::NOT_UTF8},
        {"xterm", "ANSI_X3.4-1968", TerminalDrawing::NOT_UTF8},
        {"xterm", "ISO-8859-15", TerminalDrawing::NOT_UTF8},
        {"xterm", "", TerminalDrawing::NOT_UTF8},
        {"dumb", "UTF-8", TerminalDrawing::LINES},
        {"dumb", "ANSI_X3.4-1968", TerminalDrawing::LINES},
        {"", "UTF-8", TerminalDrawing::LINES},
        {nullptr, "UTF-8", TerminalDrawing::LINES},
        {nullptr, "ISO-8859-1", TerminalDrawing::LINES},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(terminal_drawing(c.term, c.codeset), c.drawing)
            << (c.term ? c.term : "(unset)") << ", " << c.codeset;
    }
}

TEST(TerminalDrawing, EachRefusalIsOneLineNamingWhatItNeedsAndWhatItFound) {
    const std::string needs = "dadex-term: needs a terminal that shows colours and UTF-8";
    struct Refusal {
        const char* term;
        const char* codeset;
        const char* found;
    };
    for (const Refusal& r :
         {Refusal{"dumb", "UTF-8", "TERM=dumb"},
          Refusal{nullptr, "UTF-8", "TERM, which names the terminal, is not set"},
          Refusal{"", "UTF-8", "TERM, which names the terminal, is not set"},
          Refusal{"xterm", "ISO-8859-1", "ISO-8859-1; set LANG or LC_ALL"}}) {
        const std::string line =
            drawing_refusal(terminal_drawing(r.term, r.codeset), r.term, r.codeset);
        EXPECT_EQ(line.rfind(needs, 0), 0u) << line;
        EXPECT_NE(line.find(r.found), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
    EXPECT_EQ(drawing_refusal(TerminalDrawing::BOARD, "xterm", "UTF-8"), "");
}

TEST(TerminalDrawing, TheLocalesCharacterSetComesFromTheEnvironment) {
    const char* was = std::getenv("LC_ALL");
    const std::string before = was ? was : "";
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(locale_codeset(), "ANSI_X3.4-1968");
    setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_EQ(locale_codeset(), "UTF-8") << "C.UTF-8 is a locale of the C library itself";
    if (was)
        setenv("LC_ALL", before.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

}  // namespace
