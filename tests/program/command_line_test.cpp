// --version and --help are answered from the command line; everything else is GLUT's
// and passes by without a word.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace {

struct Answer {
    bool answered;
    std::string printed;
};

Answer ask(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::FILE* out = std::tmpfile();
    const bool answered = answer_command_line(static_cast<int>(words.size()), argv.data(), out);
    std::rewind(out);
    std::string printed;
    for (int c; (c = std::fgetc(out)) != EOF;) printed += static_cast<char>(c);
    std::fclose(out);
    return {answered, printed};
}

const std::string VERSION_LINE = std::string("dadex ") + EXPECTED_VERSION + "\n";

TEST(CommandLine, GlutArgumentsAndLookalikesAreLeftAlone) {
    const std::vector<std::vector<std::string>> lines = {
        {"dadex"},
        {"dadex", "-display", ":1"},
        {"dadex", "-geometry", "256x256", "-iconic"},
        {"dadex", "-version"},
        {"dadex", "--versions"},
        {"dadex", "-help"},
        {"dadex", "--Help"},
        {"dadex", "help"},
    };
    for (const auto& line : lines) {
        const Answer a = ask(line);
        EXPECT_FALSE(a.answered) << line.back();
        EXPECT_EQ(a.printed, "") << line.back();
    }
}

TEST(CommandLine, VersionIsTheProjectsAnywhereOnTheLine) {
    for (const auto& line : std::vector<std::vector<std::string>>{
             {"dadex", "--version"}, {"dadex", "-display", ":1", "--version"}}) {
        const Answer a = ask(line);
        EXPECT_TRUE(a.answered);
        EXPECT_EQ(a.printed, VERSION_LINE);
    }
}

TEST(CommandLine, HelpNamesTheKeysGlutsOptionsAndTheManualPage) {
    const Answer a = ask({"dadex", "-geometry", "256x256", "--help"});
    ASSERT_TRUE(a.answered);
    for (const char* word :
         {"Usage: dadex", "Enter", "Space", "J, L", "Left", "Right", "1 to 6", "E, F, P, G",
          "Escalera", "  0 ", "Escape", "-display", "-geometry WxH", "man 6 dadex"}) {
        EXPECT_NE(a.printed.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(a.printed.find("dadex 1"), std::string::npos) << "help is not the version";
}

TEST(CommandLine, TheFirstQuestionIsAnswered) {
    EXPECT_EQ(ask({"dadex", "--version", "--help"}).printed, VERSION_LINE);
    EXPECT_NE(ask({"dadex", "--help", "--version"}).printed, VERSION_LINE);
}

}  // namespace
