#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "startup/core/command_line.h"

namespace {

struct ParseCase {
    const char* line;
    const char* javaHome;   // nullptr: unset
    const char* arguments;  // nullptr: unset
};

const ParseCase parseCases[] = {
    {"", nullptr, nullptr},
    {"    ", nullptr, nullptr},
    {"-javahome C:\\jdk -x", "C:\\jdk", "-x"},
    {"  -javahome   C:\\jdk   -x  y ", "C:\\jdk", "-x  y "},
    {"-javahome \"C:\\Program Files\\JavaSoft\\JRE\\1.3\" -x",
     "C:\\Program Files\\JavaSoft\\JRE\\1.3", "-x"},
    {"-javahome \"C:\\Program Files\\jre -x", "C:\\Program Files\\jre -x", nullptr},
    {"-javahome", "", nullptr},
    {"-javahome   ", "", nullptr},
    {"-javahome \"\" -x", "", "-x"},
    {"-javahomeC:\\jdk", "C:\\jdk", nullptr},
    {"-JAVAHOME x", nullptr, "-JAVAHOME x"},
    {"x -javahome C:\\jdk", nullptr, "x -javahome C:\\jdk"},
    {"-javahome\tC:\\jdk -x", "\tC:\\jdk", "-x"},
    {"\t-javahome C:\\jdk", nullptr, "\t-javahome C:\\jdk"},
    {"-javahom", nullptr, "-javahom"},
    {"-demo \"quoted arg\"", nullptr, "-demo \"quoted arg\""},
    {"-javahome jview", "jview", nullptr},
    {"-javahome \"C:\\a\"b c", "C:\\a", "b c"},
};

class CommandLineTest : public ::testing::TestWithParam<ParseCase> {};

// The same split of the same line, in both widths; nothing of the line is written.
template <typename Char>
void expectSplit(const ParseCase& c, size_t extraLength = 0) {
    const std::string narrow = c.line + std::string(extraLength, 'x');
    std::vector<Char> line(narrow.begin(), narrow.end());
    line.push_back(0);
    const std::vector<Char> before = line;
    const CommandLineParts<Char> parts = splitCommandLine(line.data());
    EXPECT_EQ(line, before) << c.line;
    auto text = [](const Char* from, const Char* to) { return std::string(from, to); };
    if (c.javaHome == nullptr) {
        EXPECT_EQ(parts.javaHome, nullptr) << c.line;
    } else {
        ASSERT_NE(parts.javaHome, nullptr) << c.line;
        ASSERT_TRUE(parts.javaHome <= parts.javaHomeEnd && parts.javaHomeEnd < &line.back() + 1);
        EXPECT_EQ(text(parts.javaHome, parts.javaHomeEnd),
                  c.javaHome + std::string(extraLength, 'x'));
    }
    if (c.arguments == nullptr) {
        EXPECT_EQ(parts.arguments, nullptr) << c.line;
    } else {
        ASSERT_NE(parts.arguments, nullptr) << c.line;
        EXPECT_EQ(text(parts.arguments, &line.back()), c.arguments);
    }
}

TEST_P(CommandLineTest, SplitsOverrideAndArguments) {
    expectSplit<char>(GetParam());
    expectSplit<wchar_t>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineTest, ::testing::ValuesIn(parseCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info) {
                             return "Line" + std::to_string(info.index);
                         });

TEST(CommandLineSplit, LongCommandLineIsTakenWholeWithoutReadingPastIt) {
    const ParseCase unclosed = {"-javahome \"", "", nullptr};  // never closed
    expectSplit<char>(unclosed, 32 * 1024);
    expectSplit<wchar_t>(unclosed, 32 * 1024);
}

TEST(CommandLineTail, FollowsThePlatformsRuleForTheProgramName) {
    const struct {
        const char* line;
        const char* tail;
    } cases[] = {
        {"launcher.exe", ""},
        {"launcher.exe -x", "-x"},
        {"launcher.exe \t -x y", "-x y"},
        {"\"D:\\My Disc\\launcher.exe\" -x", "-x"},
        {"\"D:\\My Disc\\launcher.exe\"-x y", "y"},  // the name goes on after its closing quote
        {"D:\\\"My Disc\"\\launcher.exe -x", "-x"},  // a quote inside the name
        {"\"D:\\unclosed -x", ""},
        {"a\"b\"c\"d e\" f", "f"},
        {"launcher.exe\r\n-x", "-x"},
        {"launcher.exe\x01\x1f-x", "-x"},
        {"launcher.exe -javahome \"C:\\a b\"", "-javahome \"C:\\a b\""},
        {"", ""},
        {"  -x", "-x"},  // an empty name: the blanks after it still go
    };
    for (const auto& c : cases) {
        std::string line = c.line;
        EXPECT_STREQ(commandLineTail(&line[0]), c.tail) << c.line;
        std::wstring wide(line.begin(), line.end());
        EXPECT_EQ(std::wstring(commandLineTail(&wide[0])),
                  std::wstring(c.tail, c.tail + strlen(c.tail)));
    }
    EXPECT_EQ(commandLineTail<char>(nullptr), nullptr);
}

}  // namespace
