// The logical font names the X11 driver asks the server for: the matrix of
// size and angle, each entry in six decimals with '~' for a minus sign and
// zero written as 0, whatever the program's numeric locale.
#include <gtest/gtest.h>

#include <string>

#include "devices/x11.h"
#include "pdf/readers.h"

namespace {

struct Case {
    float size;
    int angle;
    const char *matrix;
};

const Case cases[] = {
    {14.0f, 0, "[17.500000 0.000000 0.000000 17.500000]"},
    {14.0f, 30, "[15.155444 8.750000 ~8.750000 15.155444]"},
    {14.0f, 90, "[0.000000 17.500000 ~17.500000 0.000000]"},
    {14.0f, 180, "[~17.500000 ~0.000001 0.000001 ~17.500000]"},
    {1.0f, 180, "[~1.250000 0.000000 0.000000 ~1.250000]"},
    {14.0f, -45, "[12.374369 ~12.374369 12.374369 12.374369]"},
};

void expect_names()
{
    const char *head = "-*-Times-Bold-R-Normal-", *tail = "-*-*-*-*-iso8859-1";
    for (const Case &c : cases)
        EXPECT_EQ(x11_font_name(head, tail, c.size, c.angle),
                  std::string("-*-Times-Bold-R-Normal--") + c.matrix + "-0-*-*-*-*-iso8859-1")
            << c.size << " " << c.angle;
}

}  // namespace

TEST(X11Fonts, MatrixOfSizeAndAngle) { expect_names(); }

TEST(X11Fonts, MatrixUnderADecimalCommaLocale)
{
    char tmpl[] = "/tmp/tvxlocale.XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    ASSERT_TRUE(readers::comma_locale(dir)) << "no decimal-comma locale could be made";
    expect_names();
    readers::c_locale();
    std::filesystem::remove_all(dir);
}
