// String and numeric helpers, the version and the patch level.
#include <cmath>
#include <cstring>

#include "common/tvxtest.h"

TEST(StringHelpers, CopyUpperTrimIndex)
{
    // Eight bytes are enough because the longest copy here is five characters and its terminating
    // null.
    char buf[8];
    EXPECT_EQ(qqcopy(buf, "abcdefghij", 5), 5);
    EXPECT_STREQ(buf, "abcde");
    EXPECT_EQ(qqcopy(buf, "ab", 5), 2);
    EXPECT_STREQ(buf, "ab");
    // n = 0 (or below) and a missing source leave an empty string.
    for (int n : {0, -3}) {
        // Refilled on each pass, so an empty result must come from this call and not from the one
        // before.
        std::strcpy(buf, "xyz");
        EXPECT_EQ(qqcopy(buf, "abc", n), 0);
        EXPECT_STREQ(buf, "");
    }
    EXPECT_EQ(qqcopy(buf, nullptr, 4), 0);
    EXPECT_STREQ(buf, "");
    char s[] = "abc-Xyz 9";
    upstr(s);
    EXPECT_STREQ(s, "ABC-XYZ 9");
    struct {
        const char *s;
        int n;
    } trims[] = {{"abc  ", 3}, {"", 0}, {"   ", 0}, {"a\n", 2}, {" a", 2}};
    // Only blanks at the end are dropped: the newline in "a\n" and the leading blank in " a" both
    // count, giving 2.
    for (const auto &t : trims) EXPECT_EQ(trmlen(t.s), t.n) << '"' << t.s << '"';
    // Positions count from 1, which leaves 0 to mean not found: "ll" starts at offset 2, hence 3.
    EXPECT_EQ(jindex("hello", "ll"), 3);
    EXPECT_EQ(jindex("hello", "x"), 0);
    EXPECT_EQ(jindex("hello", "h"), 1);
    EXPECT_EQ(jindex("hello", "hello!"), 0);
    EXPECT_EQ(jindex(nullptr, "a"), 0);
    EXPECT_EQ(trmlen(nullptr), 0);
    upstr(nullptr);
}

TEST(NumericHelpers, RoundingAndAngles)
{
    // Halves round away from zero; rounding to even would give 2 and -2.
    EXPECT_EQ(nintqq(2.5f), 3);
    EXPECT_EQ(nintqq(-2.5f), -3);
    EXPECT_EQ(nintqq(-0.4f), 0);
    EXPECT_FLOAT_EQ(amin1(2.0f, -1.0f), -1.0f);
    EXPECT_FLOAT_EQ(qqang1(180.0f), 3.1415927f);
    const float turn = 2.0f * 3.1415927f;
    for (float a : {-1.0f, 7.0f, 100.0f, -1000.0f, 1.0e7f}) {
        const float r = qqang2(a);
        EXPECT_GE(r, -1.0e-5f) << a;
        EXPECT_LE(r, turn + 1.0e-5f) << a;
    }
    EXPECT_FLOAT_EQ(qqang2(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(qqang2(-0.5f), turn - 0.5f);
    // A full turn stays as it is instead of wrapping to 0, so the range includes its upper end.
    EXPECT_FLOAT_EQ(qqang2(turn), turn);
    // Beyond the int range nintqq holds at its ends; NaN gives 0.
    EXPECT_EQ(nintqq(1.0e20f), 2147483647);
    EXPECT_EQ(nintqq(-1.0e20f), -2147483647 - 1);
    EXPECT_EQ(nintqq(std::nanf("")), 0);
}

TEST(Version, NumberAndPatchLevel)
{
    // This test has no fixture, so it drops any record left by an earlier test itself before
    // asking for the version.
    qqsglb(1);
    EXPECT_FLOAT_EQ(getver(), 8.2f);
    EXPECT_EQ(getplv(), 1);
    qqsglb(1);
}
