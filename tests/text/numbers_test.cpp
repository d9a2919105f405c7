// Number formatting and drawing: fcha, flen, intcha, intlen, the number
// mode, the number formats and the checks of number and nlnumb.
#include <climits>
#include <clocale>
#include <cstring>
#include <string>

#include "common/tvxtest.h"
#include "pdf/readers.h"
#include "text/text.h"

using tvxtest::Fresh;
using tvxtest::output_of;

namespace {

// The buffer is filled with x first, so a missing terminator shows up as a text that is too long
// and not as a lucky match.
std::string fcha_of(float x, int n, int *width = nullptr)
{
    char buf[256];
    std::memset(buf, 'x', sizeof buf);
    const int w = fcha(x, n, buf);
    if (width) *width = w;
    return buf;
}

}  // namespace

TEST(Numbers, FchaAndFlen)
{
    struct Case {
        float x;
        int n;
        const char *text;
        int width;
    };
    // With n = -1 there is neither point nor decimals. Halves round away from zero, a negative
    // value keeps its sign even when it rounds to zero, and 99.996 grows by a digit. The values of
    // 3.0e9 and 2147483648 lie beyond int, so a conversion through int would fail here.
    const Case cases[] = {
        {3.14159f, 2, "3.14", 4},
        {3.0e9f, -1, "3000000000", 10},
        {-3.0e9f, -1, "-3000000000", 11},
        {2147483648.0f, -1, "2147483648", 10},
        {1.0e10f, 2, "10000000000.00", 14},
        {2.5f, -1, "3", 1},
        {-2.5f, -1, "-3", 2},
        {0.4f, -1, "0", 1},
        {-0.004f, 2, "-0.00", 5},
        {99.996f, 2, "100.00", 6},
        {1234567.0f, 1, "1234567.0", 9},
        {3.0f, 0, " 3", 2},        // a place for the point that is not printed
        {1.0f, 100, nullptr, 102},  // the most decimals taken
    };
    for (const Case &c : cases) {
        int w = 0;
        const std::string text = fcha_of(c.x, c.n, &w);
        // The row with 100 decimals gives no text. Only its width is checked: one digit, the point
        // and 100 decimals make 102.
        if (c.text != nullptr) {
            EXPECT_EQ(text, c.text) << c.x << " " << c.n;
        }
        EXPECT_EQ(static_cast<int>(text.size()), c.width) << c.x << " " << c.n;
        EXPECT_EQ(w, c.width) << c.x << " " << c.n;
        EXPECT_EQ(flen(c.x, c.n), c.width) << c.x << " " << c.n;
    }
}

// A decimals count outside -1..100 is refused before anything is written:
// the caller's buffer, sized for the widest text of the range taken, gets
// an empty text, and both routines give 0 after warning 2.
TEST_F(Fresh, FchaAndFlenRefuseOtherDecimalCounts)
{
    // The values next to both ends of the range, and the extremes of int, where arithmetic on n
    // could overflow.
    for (int n : {-2, -4, -300, 101, 300, INT_MAX, INT_MIN}) {
        char buf[150];
        std::memset(buf, 'x', sizeof buf);
        int w = -1;
        const std::string said = output_of([&] { w = fcha(1.0f, n, buf); });
        EXPECT_EQ(w, 0) << n;
        EXPECT_EQ(buf[0], '\0') << n;
        // Shows that only the terminator was written: the second byte still has its filling.
        EXPECT_EQ(buf[1], 'x') << n;
        EXPECT_NE(said.find("Warning   2: Incorrect parameter in FCHA!"), std::string::npos) << said;
        char value[32];
        // The refused value is printed at least four places wide, so -2 appears as "(  -2)", while
        // longer values take the room they need.
        std::snprintf(value, sizeof value, "(%4d)", n);
        EXPECT_NE(said.find(value), std::string::npos) << said;
        const std::string said2 = output_of([&] { w = flen(1.0f, n); });
        EXPECT_EQ(w, 0) << n;
        EXPECT_NE(said2.find("Warning   2: Incorrect parameter in FLEN!"), std::string::npos) << said2;
    }
    // The widest text of the range fits the buffer.
    char buf[150];
    // One sign, 39 digits, the point and 100 decimals make 141 characters, 142 bytes with the
    // terminator.
    EXPECT_EQ(fcha(-3.0e38f, 100, buf), 141);
    EXPECT_EQ(std::strlen(buf), 141u);
}

class NumbersLocale : public Fresh {};

TEST_F(NumbersLocale, FormattingIgnoresTheProcessLocale)
{
    // Without such a locale the checks below would pass without testing anything, so the test
    // stops here.
    ASSERT_TRUE(readers::comma_locale(dir_)) << "no locale with a decimal comma can be built here";
    EXPECT_EQ(fcha_of(3.14159f, 2), "3.14");
    EXPECT_EQ(fcha_of(-0.5f, 3), "-0.500");
    // The locale belongs to the whole process and must be reset for the tests that follow.
    readers::c_locale();
}

TEST(Numbers, IntegerForms)
{
    struct Case {
        int i;
        const char *text;
        int len;
    };
    // INT_MIN is the case to watch: its positive value does not fit in an int, and its text of 11
    // characters is the longest.
    const Case cases[] = {
        {0, "0", 1},           {-5, "-5", 2},          {123456789, "123456789", 9}, {2147483647, "2147483647", 10},
        {INT_MIN, "-2147483648", 11}, {1000000000, "1000000000", 10}, {-999, "-999", 4},
    };
    for (const Case &c : cases) {
        char buf[16];
        EXPECT_EQ(intcha(c.i, buf), c.len) << c.i;
        EXPECT_STREQ(buf, c.text);
        EXPECT_EQ(intlen(c.i), c.len) << c.i;
    }
}

TEST(Numbers, NumberMode)
{
    struct Case {
        const char *in;
        const char *mode;
        const char *out;
    };
    // The mode's characters are, in order, the decimal point, the separator of thousands and the
    // sign shown for positive numbers, with '0' for none. Groups of three are counted from the
    // point in both directions, and a sign takes the place of a leading blank, so " 3" becomes
    // "+3".
    const Case cases[] = {
        {"3.14", ",000", "3,14"},
        {"1234567.0", ". 00", "1 234 567.0"},
        {"-1234567.0", ". 00", "-1 234 567.0"},
        {"0.1234567", ". 00", "0.123 456 7"},
        {"1234.5", ",.00", "1.234,5"},
        {"123", ". 00", "123"},
        {"3.14", ".0+0", "+3.14"},
        {"-3.14", ".0+0", "-3.14"},
        {" 3", ".0+0", "+3"},
        {"7", ".0 0", " 7"},
    };
    for (const Case &c : cases) {
        char buf[64];
        std::strcpy(buf, c.in);
        // The text is changed in place and may grow, so the size of the whole buffer is passed
        // along with the length.
        const int n = gnustr(buf, static_cast<int>(std::strlen(buf)), c.mode, sizeof buf);
        EXPECT_STREQ(buf, c.out) << c.in << " [" << c.mode << "]";
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.out)));
    }
    // The buffer bounds the result.
    char small[6] = "12345";
    // The full result "+12 345" needs 8 bytes. With 6 it is cut to five characters and the
    // terminator, and the returned length is that of the cut text.
    EXPECT_EQ(gnustr(small, 5, ". +0", sizeof small), 5);
    EXPECT_STREQ(small, "+12 3");
}

TEST_F(Fresh, NumberFormatsAndTheDrawnText)
{
    tvxtest::start_plot("GKSV");
    glbvar *rec = qqgglb();
    struct Case {
        int format;
        const char *mode;
        float x;
        int n;
        const char *drawn;
    };
    // Format 0 is plain, 1 writes a power of ten with a raised exponent between [ and $, 2 uses E,
    // and 3 takes the number itself as the exponent. Zero is given the exponent 0.
    const Case cases[] = {
        {0, ".000", 3.14159f, 2, "3.14"},
        {0, ",000", 3.14159f, 2, "3,14"},
        {0, ".000", 2.5f, -1, "3"},
        {0, ".000", -2.5f, -1, "-3"},
        {0, ". 00", 1234567.0f, 1, "1 234 567.0"},
        {1, ".000", 0.001234f, 2, "1.23*10[-3$"},
        {2, ".000", 0.001234f, 2, "1.23E-3"},
        {2, ".000", 1500.0f, 1, "1.5E3"},
        {2, ".000", 0.0f, 1, "0.0E0"},
        {3, ".000", 2.0f, -1, "10[2$"},
    };
    for (const Case &c : cases) {
        rec->text.num_format = c.format;
        // Exactly four characters are copied; the mode is a fixed field and gets no terminator
        // here.
        std::memcpy(rec->text.num_mode, c.mode, 4);
        number(c.x, c.n, 100, 100);
        EXPECT_STREQ(rec->text.buf, c.drawn) << c.x;
        // mixalf must be 0 after the call, also for the formats that use [ and $, or later texts
        // would treat these characters as controls.
        EXPECT_EQ(rec->text.mixalf, 0);
    }
    rec->text.num_format = 0;
    std::memcpy(rec->text.num_mode, ".000", 4);
    EXPECT_EQ(nlnumb(3.14159f, 2), nlmess("3.14"));
    // Raised exponents are smaller: the EXP form is shorter than its text
    // drawn plainly.
    rec->text.num_format = 1;
    EXPECT_LT(nlnumb(0.001234f, 2), nlmess("1.23*10-3"));
    rec->text.num_format = 0;
}

TEST_F(Fresh, EqualWidthDigits)
{
    tvxtest::start_plot("GKSV");
    glbvar *rec = qqgglb();
    complx();
    // The digits of this font differ in width, without which the equality below would prove
    // nothing.
    EXPECT_NE(nlnumb(11.0f, -1), nlnumb(88.0f, -1));
    rec->text.num_mode[3] = '1';
    EXPECT_EQ(nlnumb(11.0f, -1), nlnumb(88.0f, -1));
    // Equal widths apply to the number only; the setting for other text must read 0 afterwards.
    EXPECT_EQ(rec->text.fixed, 0);
}

TEST_F(Fresh, NumberChecks)
{
    // Called before a plot is started, so the level is 0 and the length is refused with 0. The
    // whole line is compared, including the padding of the value.
    EXPECT_EQ(output_of([] { EXPECT_EQ(nlnumb(1.0f, 1), 0); }),
              " <<<< Warning   3: Incorrect level in NLNUMB!   (   0)\n");
    tvxtest::start_plot("GKSV");
    EXPECT_EQ(output_of([] { number(1.0f, 101, 100, 100); }),
              " <<<< Warning   2: Incorrect parameter in NUMBER!   ( 101)\n");
    EXPECT_EQ(output_of([] { EXPECT_EQ(nlnumb(1.0f, -2), 0); }),
              " <<<< Warning   2: Incorrect parameter in NLNUMB!   (  -2)\n");
    // 100 decimals is the upper end of the range and is still accepted, one less than the value
    // refused above.
    EXPECT_EQ(nlnumb(1.0f, 100), nlmess(fcha_of(1.0f, 100).c_str()));
}
