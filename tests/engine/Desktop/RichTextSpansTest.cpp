/*
 * Checks how RichTextSpans::Parse splits marked-up text into spans that each carry one look, and
 * how ParseColor reads colour values. The base colour and size passed to Parse apply wherever no
 * tag overrides them.
 */
#include <gtest/gtest.h>

#include "engine/Desktop/RichTextSpans.h"

using namespace engine;

namespace {

TEST(RichTextSpansTest, TagsCutTheTextIntoRunsOfOneLook) {
    std::vector<RichTextSpans::Span> s;
    const Color white{1, 1, 1, 0.5f};
    RichTextSpans::Parse("Gold <color=#FF0000>x<b>2</b></color> <size=50%>now</size><unknown>!", true, white, 40, false,
                         false, s);
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[0].text, "Gold ");
    EXPECT_EQ(s[0].color, white);
    EXPECT_EQ(s[1].text, "x");
    EXPECT_EQ(s[1].color, (Color{1, 0, 0, 0.5f}));  // the tag's colour, the element's alpha
    EXPECT_EQ(s[2].text, "2");
    EXPECT_TRUE(s[2].bold);
    // The space between the two tags is a span of its own, because the colour has ended and the
    // smaller size has not begun.
    EXPECT_EQ(s[3].text, " ");
    EXPECT_EQ(s[4].text, "now");
    EXPECT_FLOAT_EQ(s[4].size, 20);
    EXPECT_EQ(s[5].text, "!");  // an unknown tag is dropped
    EXPECT_FLOAT_EQ(s[5].size, 40);
}

TEST(RichTextSpansTest, UnbalancedAndMalformedTagsDoNoHarm) {
    struct Case {
        const char* text;
        bool rich;
        const char* joined;
    };
    // A closing tag without an opener and a colour that cannot be read vanish but leave their
    // text. A "<" followed by a space is plain text, and with rich text off the tags themselves
    // stay.
    const Case cases[] = {
        {"</color></b>plain", true, "plain"},
        {"<color=nonsense>a</color>b", true, "ab"},
        {"a < b > c", true, "a < b > c"},
        {"<b>bold", true, "bold"},
        {"<color=red>kept</color>", false, "<color=red>kept</color>"},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        std::vector<RichTextSpans::Span> s;
        RichTextSpans::Parse(c.text, c.rich, Color::White(), 20, false, false, s);
        // Only the joined text is compared, so the cases do not depend on how many spans Parse
        // makes.
        std::string joined;
        for (const auto& span : s) joined += span.text;
        EXPECT_EQ(joined, c.joined) << c.text;
    }
    Color named;
    EXPECT_TRUE(RichTextSpans::ParseColor("\"yellow\"", named));
    EXPECT_TRUE(RichTextSpans::ParseColor("#00FF0080", named));
    // The second call has overwritten the colour; its last digit pair is alpha, 0x80 / 255 =
    // 0.502.
    EXPECT_FLOAT_EQ(named.g, 1);
    EXPECT_NEAR(named.a, 0.5f, 0.01f);
    EXPECT_FALSE(RichTextSpans::ParseColor("#GG0000", named));
}

}  // namespace
