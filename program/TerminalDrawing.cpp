#include "TerminalDrawing.h"

#include <langinfo.h>

#include <cctype>
#include <clocale>
#include <cstring>

namespace {

// The name terminals without cursor movement or colours go by.
constexpr const char* DUMB_TERMINAL = "dumb";

const std::string NEEDS = "dadex-term: needs a terminal that shows colours and UTF-8";

// "UTF-8" as the C library names it, and "utf8" as some spell it, in either case.
bool isUtf8(const std::string& codeset) {
    std::string letters;
    for (char c : codeset) {
        if (c != '-') letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return letters == "utf8";
}

}  // namespace

TerminalDrawing terminal_drawing(const char* term, const std::string& codeset) {
    if (term == nullptr || *term == '\0' || std::strcmp(term, DUMB_TERMINAL) == 0)
        return TerminalDrawing::LINES;
    if (!isUtf8(codeset)) return TerminalDrawing::NOT_UTF8;
    return TerminalDrawing::BOARD;
}

std::string locale_codeset() {
    const char* current = std::setlocale(LC_ALL, nullptr);
    const std::string before = current ? current : "C";
    std::setlocale(LC_ALL, "");
    const std::string codeset = nl_langinfo(CODESET);
    // The game itself runs in the C locale, as it always has.
    std::setlocale(LC_ALL, before.c_str());
    return codeset;
}

std::string drawing_refusal(TerminalDrawing drawing, const char* term, const std::string& codeset) {
    switch (drawing) {
        case TerminalDrawing::BOARD:
            return "";
        case TerminalDrawing::LINES:
            if (term == nullptr || *term == '\0')
                return NEEDS + ", and TERM, which names the terminal, is not set";
            return NEEDS + ", and TERM=" + DUMB_TERMINAL + " says this one shows neither";
        case TerminalDrawing::NOT_UTF8:
            return NEEDS + ", and the locale's character set is " + codeset +
                   "; set LANG or LC_ALL to a UTF-8 locale, such as C.UTF-8";
    }
    return "";
}
