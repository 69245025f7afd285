// --help and --version are answered from the command line where they stand as options;
// GLUT's options pass by with their values; any other word beginning with "--" is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "LargestWindow.h"
#include "TerminalOptions.h"
#include "UsageKeys.h"
#include "WindowOptions.h"

namespace {

std::string read_back(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

struct Answer {
    std::optional<int> status;
    std::string printed;
    std::string complained;
};

Answer ask(std::vector<std::string> words, const ProgramDescription& program = WINDOW_PROGRAM) {
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const std::optional<int> status =
        answer_command_line(program, static_cast<int>(words.size()), argv.data(), out, err);
    return {status, read_back(out), read_back(err)};
}

std::string line_of(const std::vector<std::string>& words) {
    std::string line;
    for (const auto& w : words) line += w + " ";
    return line;
}

const std::string VERSION_LINE = std::string("dadex ") + EXPECTED_VERSION + "\n";

TEST(CommandLine, GlutArgumentsAndLookalikesAreLeftAlone) {
    const std::vector<std::vector<std::string>> lines = {
        {"dadex"},
        {"dadex", "-display", ":1"},
        {"dadex", "-geometry", "256x256", "-iconic"},
        {"dadex", "-version"},
        {"dadex", "-help"},
        {"dadex", "help"},
        {"dadex", "-indirect", "-sync", "-gldebug"},
        // The value of an option GLUT takes with one is that option's, whatever it says.
        {"dadex", "-display", "--help"},
        {"dadex", "-geometry", "--version", "-display", "--x"},
    };
    for (const auto& line : lines) {
        const Answer a = ask(line);
        EXPECT_EQ(std::nullopt, a.status) << line_of(line);
        EXPECT_EQ("", a.printed) << line_of(line);
        EXPECT_EQ("", a.complained) << line_of(line);
    }
}

TEST(CommandLine, VersionIsTheProjectsWhereverItStandsAsAnOption) {
    for (const auto& line : std::vector<std::vector<std::string>>{
             {"dadex", "--version"}, {"dadex", "-display", ":1", "--version"}}) {
        const Answer a = ask(line);
        EXPECT_EQ(0, a.status);
        EXPECT_EQ(VERSION_LINE, a.printed);
        EXPECT_EQ("", a.complained);
    }
}

TEST(CommandLine, HelpNamesTheKeysTheOptionsAndTheManualPage) {
    const Answer a = ask({"dadex", "-geometry", "256x256", "--help"});
    ASSERT_EQ(0, a.status);
    const std::string largest = std::to_string(vorda::LARGEST_WINDOW_SIDE) + " x " +
                                std::to_string(vorda::LARGEST_WINDOW_SIDE);
    for (const std::string& word : std::vector<std::string>{
             "Usage: dadex", "Enter", "Space", "J, L", "Left", "Right", "1 to 6", "E, F, P, G",
             "Escalera", "  0 ", "Escape", "--help", "--version", "-display NAME",
             "-geometry WxH+X+Y", largest, "refused", "man 6 dadex"}) {
        EXPECT_NE(a.printed.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(a.printed.find("dadex 1"), std::string::npos) << "help is not the version";
}

TEST(CommandLine, TerminalHelpNamesItsQuitKeysTheMouseAndTheManualPage) {
    const Answer a = ask({"dadex-term", "--help"}, TERMINAL_PROGRAM);
    ASSERT_EQ(0, a.status);
    for (const std::string& word :
         std::vector<std::string>{"Usage: dadex-term", "--help | --version", "UTF-8",
                                  "Escape, Ctrl+C", "mouse", "man 6 dadex-term"}) {
        EXPECT_NE(a.printed.find(word), std::string::npos) << word;
    }
}

// The first manual page a text names ("man 6 NAME"), or "" when it names none.
std::string first_manual_page(const std::string& text) {
    const std::string man = "man 6 ";
    const std::size_t at = text.find(man);
    if (at == std::string::npos) return "";
    const std::size_t begin = at + man.size();
    return text.substr(begin, text.find_first_of(" \n;,.)", begin) - begin);
}

// Each program's help and its complaints send the player to the same page, the program's own.
TEST(CommandLine, HelpAndComplaintsNameTheProgramsOwnManualPage) {
    for (const ProgramDescription* program : {&WINDOW_PROGRAM, &TERMINAL_PROGRAM}) {
        const std::string name = program->name;
        const Answer help = ask({name, "--help"}, *program);
        const Answer refused = ask({name, "--helpx"}, *program);
        EXPECT_EQ(first_manual_page(help.printed), name) << help.printed;
        EXPECT_EQ(first_manual_page(refused.complained), name) << refused.complained;
    }
}

// The lines of a usage text from "Keys:" to the line of the keys that quit.
std::vector<std::string> keys_lines(const std::string& usage) {
    std::istringstream text(usage);
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        if (line == "Keys:") lines.clear();
        lines.push_back(line);
        if (lines.front() == "Keys:" && line.size() > 5 && line.substr(line.size() - 5) == " quit")
            return lines;
    }
    return {};
}

TEST(CommandLine, BothProgramsListTheSameKeysButTheirOwnToQuit) {
    std::vector<std::string> window = keys_lines(ask({"dadex", "--help"}).printed);
    std::vector<std::string> terminal =
        keys_lines(ask({"dadex-term", "--help"}, TERMINAL_PROGRAM).printed);
    // "Keys:", throw, mark (two lines), cursor, numbers, categories, abandon, quit.
    const std::size_t lines = 9;
    ASSERT_EQ(lines, window.size());
    ASSERT_EQ(lines, terminal.size());
    EXPECT_EQ("  Escape                quit", window.back());
    EXPECT_EQ("  Escape, Ctrl+C        quit", terminal.back());
    window.pop_back();
    terminal.pop_back();
    EXPECT_EQ(window, terminal);
}

// What each key does begins in one column, the keys that quit as long as they may be.
TEST(UsageKeys, EveryMeaningBeginsInTheColumnOfTheFirst) {
    const std::string longest = "Escape, Ctrl+C, Ctrl+D, Ctrl+Q";
    for (const std::string quit : {"Escape", "Escape, Ctrl+C", "Q", longest.c_str()}) {
        const std::vector<std::string> lines = keys_lines(keys_paragraph(quit));
        ASSERT_FALSE(lines.empty()) << quit;
        const std::size_t column = lines[1].find("throw");
        ASSERT_NE(std::string::npos, column);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (quit == longest && i + 1 == lines.size()) {
                EXPECT_EQ("  " + longest + " quit", line);
                continue;
            }
            ASSERT_GT(line.size(), column) << line;
            EXPECT_EQ(' ', line[column - 1]) << line;
            EXPECT_NE(' ', line[column]) << line;
        }
        EXPECT_EQ("  " + quit, lines.back().substr(0, quit.size() + 2));
    }
}

TEST(CommandLine, TheFirstQuestionIsAnswered) {
    EXPECT_EQ(ask({"dadex", "--version", "--help"}).printed, VERSION_LINE);
    EXPECT_NE(ask({"dadex", "--help", "--version"}).printed, VERSION_LINE);
    EXPECT_EQ(2, ask({"dadex", "--helpx", "--help"}).status);
}

// One line on the error stream naming the word and where the options are described.
void expect_refused(const std::vector<std::string>& line, const std::string& what,
                    const std::string& word) {
    const Answer a = ask(line);
    EXPECT_EQ(2, a.status) << line_of(line);
    EXPECT_EQ("", a.printed) << line_of(line);
    EXPECT_EQ("dadex: " + what + " \"" + word +
                  "\"; dadex --help and man 6 dadex describe the "
                  "options\n",
              a.complained)
        << line_of(line);
}

TEST(CommandLine, AnyOtherWordBeginningWithTwoDashesIsRefused) {
    for (const std::string word :
         {"--helpx", "--versions", "--Help", "--", "--help=1", "---help", "--geometry"}) {
        expect_refused({"dadex", word}, "unknown option", word);
        expect_refused({"dadex", "-display", ":1", word, "-iconic"}, "unknown option", word);
    }
}

// A word of any length is named by its first 40 characters at most, marked as cut: the
// complaint stays one line of a terminal's width.
TEST(CommandLine, AnOversizedWordIsNamedCutShort) {
    const std::string cut = "--" + std::string(38, 'x');
    for (size_t length : {41u, 1000u, 100000u}) {
        const std::string word = "--" + std::string(length - 2, 'x');
        const Answer a = ask({"dadex", word});
        EXPECT_EQ(2, a.status) << length;
        EXPECT_EQ("dadex: unknown option \"" + cut +
                      "\"... (cut); dadex --help and man 6 dadex describe the options\n",
                  a.complained)
            << length;
    }
    // Forty characters are named whole.
    const std::string forty = "--" + std::string(38, 'y');
    expect_refused({"dadex", forty}, "unknown option", forty);
    // A character of several bytes is never cut through: the name ends before it.
    const std::string wide = "--" + std::string(37, 'z') + "\xc3\xa9" + "tail";
    EXPECT_EQ("dadex: unknown option \"--" + std::string(37, 'z') +
                  "\"... (cut); dadex --help and man 6 dadex describe the options\n",
              ask({"dadex", wide}).complained);
}

TEST(CommandLine, AnOptionThatTakesAValueWithoutOneIsRefused) {
    expect_refused({"dadex", "-display"}, "no value after the option", "-display");
    expect_refused({"dadex", "-iconic", "-geometry"}, "no value after the option", "-geometry");
}

// Another program of the game shares the reading with its own name, usage and options.
TEST(CommandLine, AnotherProgramAnswersWithItsOwnNameAndUsage) {
    const ProgramDescription other{"dadex-term", "Usage: dadex-term\n", {}};
    EXPECT_EQ(std::string("dadex-term ") + EXPECTED_VERSION + "\n",
              ask({"dadex-term", "--version"}, other).printed);
    // -display takes no value here: --help after it is a question.
    EXPECT_EQ("Usage: dadex-term\n", ask({"dadex-term", "-display", "--help"}, other).printed);
    const Answer refused = ask({"dadex-term", "--helpx"}, other);
    EXPECT_EQ(2, refused.status);
    EXPECT_EQ(
        "dadex-term: unknown option \"--helpx\"; dadex-term --help and man 6 dadex-term "
        "describe the options\n",
        refused.complained);
}

}  // namespace
