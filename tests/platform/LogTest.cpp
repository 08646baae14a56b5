/*
 * Checks that text from outside is made fit for a single log line: control characters and invalid
 * UTF-8 become escapes, and long text is cut and marked with its full size.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <string>

using Platform::Log::ServerText;

TEST(LogServerText, OutsideTextFitsOneLine) {
    struct Case {
        std::string In;
        size_t Limit;
        std::string Out;
    };
    const std::string thai = "\xE0\xB8\x81\xE0\xB8\xB2"; // two Thai letters, three bytes each
    // The limit counts input bytes, not output: with a limit of 2, two line breaks still give four
    // characters. In the Thai case, 6 falls inside the second letter, so the cut moves back to 5.
    const Case cases[] = {
        {"ROOMJOIN#1#12#", 2048, "ROOMJOIN#1#12#"},
        {"a\nb\rc\td\\e", 2048, "a\\nb\\rc\\td\\\\e"},
        {std::string("nul\0bell\a del\x7F", 14), 2048, "nul\\x00bell\\x07 del\\x7F"},
        {"name " + thai, 2048, "name " + thai},
        {"bad \xFF\xC3 utf8 \xED\xA0\x80", 2048, "bad \\xFF\\xC3 utf8 \\xED\\xA0\\x80"},
        {"abcdefgh", 5, "abcde... (8 bytes)"},
        {"ab" + thai, 6, "ab\xE0\xB8\x81... (8 bytes)"}, // never half a letter
        {"\n\n\n", 2, "\\n\\n... (3 bytes)"},
        {"", 2048, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServerText(c.In, c.Limit), c.Out) << c.In;
}

TEST(LogServerText, AHugeTextIsCutAtTwoKibibytes) {
    const std::string huge(16u << 20, 'x');
    const std::string line = ServerText(huge);
    std::string expected(2048, 'x');
    expected.append("... (16777216 bytes)");
    EXPECT_EQ(line, expected);
}
