#include "CommandLine.h"

#include <algorithm>

// The version comes from the build (CMake's project version).
#ifndef DADEX_VERSION
#error "DADEX_VERSION must be defined by the build"
#endif

namespace {

constexpr std::string_view VERSION_OPTION = "--version";
constexpr std::string_view HELP_OPTION = "--help";
constexpr std::string_view LONG_OPTION_PREFIX = "--";

// A mistake on the command line, as getopt-style programs end.
constexpr int USAGE_STATUS = 2;

bool takes_value(const ProgramDescription& program, std::string_view word) {
    return std::find(program.optionsWithValue.begin(), program.optionsWithValue.end(), word) !=
           program.optionsWithValue.end();
}

int refuse(const ProgramDescription& program, std::FILE* err, const char* what,
           std::string_view word) {
    std::fprintf(err, "%s: %s %s; %s --help and man 6 %s describe the options\n", program.name,
                 what, named_word(word).c_str(), program.name, program.name);
    return USAGE_STATUS;
}

// The bytes after the first of a character in UTF-8 are 10xxxxxx.
bool continues_a_character(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

}  // namespace

std::string named_word(std::string_view word) {
    if (word.size() <= LONGEST_WORD_NAMED) return "\"" + std::string(word) + "\"";
    size_t cut = LONGEST_WORD_NAMED;
    while (cut > 0 && continues_a_character(word[cut])) --cut;
    return "\"" + std::string(word.substr(0, cut)) + "\"... (cut)";
}

std::optional<int> answer_command_line(const ProgramDescription& program, int argc, char** argv,
                                       std::FILE* out, std::FILE* err) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (takes_value(program, word)) {
            if (i + 1 == argc) return refuse(program, err, "no value after the option", word);
            ++i;  // the value is the option's, whatever it looks like
        } else if (word == VERSION_OPTION) {
            std::fprintf(out, "%s %s\n", program.name, DADEX_VERSION);
            return 0;
        } else if (word == HELP_OPTION) {
            std::fputs(program.usage.c_str(), out);
            return 0;
        } else if (word.substr(0, LONG_OPTION_PREFIX.size()) == LONG_OPTION_PREFIX) {
            return refuse(program, err, "unknown option", word);
        }
    }
    return std::nullopt;
}
