/*
 * Checks that escaping and unescaping a STOMP header undo each other, that broken escapes give
 * nullopt, and which commands escape their headers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/stomp_escape.h"

namespace Velkar::Engine {
namespace {

TEST(StompEscape, TheFourEscapesGoBothWaysAndNoOtherReads) {
    struct Case {
        std::string raw;
        std::string escaped;
    };
    const std::vector<Case> cases{
        {"", ""},
        {"/topic/plain", "/topic/plain"},
        {"a:b", "a\\cb"},
        {"one\ntwo\rthree", "one\\ntwo\\rthree"},
        {"back\\slash", "back\\\\slash"},
        {"\\c", "\\\\c"},  // a backslash before a c is no colon
        {":\r\n\\", "\\c\\r\\n\\\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeStompHeader(c.raw), c.escaped) << c.raw;
        EXPECT_EQ(UnescapeStompHeader(c.escaped), c.raw) << c.escaped;
    }
    // An unknown letter, a backslash with nothing after it, and a capital C, since the letters are
    // case-sensitive.
    for (const std::string broken : {"a\\tb", "end\\", "\\", "\\C"})
        EXPECT_EQ(UnescapeStompHeader(broken), std::nullopt) << broken;

    // STOMP leaves these two frames unescaped to stay compatible with version 1.0 peers.
    EXPECT_FALSE(StompEscapesHeaders("CONNECT"));
    EXPECT_FALSE(StompEscapesHeaders("CONNECTED"));
    EXPECT_TRUE(StompEscapesHeaders("MESSAGE"));
    EXPECT_TRUE(StompEscapesHeaders("SUBSCRIBE"));
}

}  // namespace
}  // namespace Velkar::Engine
