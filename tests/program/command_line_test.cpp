// --help and --version are answered from the command line where they stand as options;
// GLUT's options pass by with their values; any other word beginning with "--" is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "LargestWindow.h"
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
