// The calendar of date axes: day numbers against the base date, dates of
// day numbers, weekdays.
#include "axes2d/axes2d.h"
#include "axes2d/axes_test.h"

using tvxtest::Fresh;

TEST_F(Fresh, DayNumbersAndDates)
{
    basdat(1, 1, 2000);
    struct Case {
        int day, month, year, n;
    } cases[] = {
        {1, 1, 2000, 0},      {1, 3, 2000, 60},     {31, 12, 1999, -1},   {1, 1, 2001, 366},
        {1, 3, 1900, -36465}, {28, 2, 2100, 36583}, {15, 6, 1000, -365077}, {1, 1, 2400, 146097},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(incdat(c.day, c.month, c.year), c.n) << c.day << "." << c.month << "." << c.year;
        int d = 0, m = 0, y = 0;
        trfdat(c.n, &d, &m, &y);
        EXPECT_EQ(d, c.day) << c.n;
        EXPECT_EQ(m, c.month) << c.n;
        EXPECT_EQ(y, c.year) << c.n;
    }
    // Far day numbers take no long walk and stay consistent.
    int d = 0, m = 0, y = 0;
    trfdat(2000000000, &d, &m, &y);
    EXPECT_GT(y, 5000000);
    EXPECT_EQ(d >= 1 && d <= 31 && m >= 1 && m <= 12, true);
    trfdat(-300000, &d, &m, &y);
    EXPECT_EQ(incdat(d, m, y), -300000);
}

TEST_F(Fresh, Weekdays)
{
    basdat(17, 3, 2010);
    EXPECT_EQ(nwkday(5, 7, 1999), 1);
    EXPECT_EQ(nwkday(1, 1, 2000), 6);
    EXPECT_EQ(nwkday(4, 7, 1999), 7);
    EXPECT_EQ(nwkday(31, 12, 2024), 2);
    // The user's base date is untouched.
    EXPECT_EQ(incdat(18, 3, 2010), 1);
    const std::string out = tvxtest::output_of([] { EXPECT_EQ(nwkday(29, 2, 1900), 0); });
    EXPECT_NE(out.find("Warning   2: Incorrect parameter in NWKDAY!   (  29)"), std::string::npos) << out;
}

// Weekdays of far years, against the 400-year period of the calendar
// (146097 days, whole weeks): 2 March 6000000 is a Thursday as 2 March 2000
// is, 31 December of the largest year a Tuesday as 31 December 2047 is.
TEST_F(Fresh, WeekdaysOfFarYears)
{
    struct Case {
        int day, month, year, weekday;
    } cases[] = {{2, 3, 6000000, 4}, {31, 12, 2147483647, 2}, {1, 1, 2147483647, 2}, {29, 2, 2000000000, 2}};
    for (const Case &c : cases) EXPECT_EQ(nwkday(c.day, c.month, c.year), c.weekday) << c.year;
}

// A date whose day number does not fit 32 bits is refused.
TEST_F(Fresh, DayNumbersBeyond32Bits)
{
    basdat(1, 1, 2000);
    // 2^31 days are some 5,879,489 years.
    struct Case {
        int day, month, year;
        bool fits;
    } cases[] = {{1, 1, 5879000, true}, {1, 1, 5881000, true}, {1, 1, 5882000, false}, {31, 12, 2147483647, false}};
    for (const Case &c : cases) {
        int n = -1;
        const std::string out = tvxtest::output_of([&] { n = incdat(c.day, c.month, c.year); });
        if (c.fits) {
            EXPECT_GT(n, 2100000000) << c.year;
            EXPECT_EQ(out, "") << c.year;
            int d = 0, m = 0, y = 0;
            trfdat(n, &d, &m, &y);
            EXPECT_EQ(y, c.year);
        } else {
            EXPECT_EQ(n, 0) << c.year;
            EXPECT_NE(out.find("Warning   2: Incorrect parameter in INCDAT!"), std::string::npos) << out;
        }
    }
}

TEST_F(Fresh, NoBaseDate)
{
    int d = 7, m = 7, y = 7;
    const std::string out = tvxtest::output_of([&] {
        EXPECT_EQ(incdat(1, 1, 2000), 0);
        trfdat(5, &d, &m, &y);
    });
    EXPECT_NE(out.find("Warning 101: no base date is defined with basdat in INCDAT"), std::string::npos) << out;
    EXPECT_NE(out.find("no base date is defined with basdat in TRFDAT"), std::string::npos) << out;
    EXPECT_EQ(d, 7);
    const std::string bad = tvxtest::output_of([] { basdat(29, 2, 2001); });
    EXPECT_NE(bad.find("Warning   2"), std::string::npos) << bad;
    EXPECT_EQ(jqqmon(2, 2000), 29);
    EXPECT_EQ(jqqmon(2, 1900), 28);
    EXPECT_EQ(jqqmon(12, 1999), 31);
}
