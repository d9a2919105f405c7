// The quick plots of a colour matrix and of a surface draw their charts:
// the matrix's rectangles and the colour bar, the surface's grid lines; bad
// matrix sizes are refused.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "colour/colour_test.h"
#include "common/process.h"
#include "common/tvxtest.h"
#include "torvex.h"

using colourtest::rects_in;
using tvxtest::Fresh;

namespace {

const float kZ[12] = {0.f, 1.f, 2.f, 1.f, 2.f, 3.f, 2.f, 3.f, 4.f, 3.f, 4.f, 5.f};

}  // namespace

// qplclr: one rectangle per matrix point and one box per bar colour; its
// PNG passes pngcheck.
TEST_F(Fresh, ColourMatrixQuickPlot)
{
    metafl("SVG");
    setfil("q.svg");
    tvxtest::output_of([] { qplclr(kZ, 4, 3); });
    EXPECT_EQ(getlev(), 0);
    EXPECT_EQ(rects_in("q.svg"), 4 * 3 + 254);

    metafl("PNG");
    setfil("q.png");
    tvxtest::output_of([] { qplclr(kZ, 4, 3); });
    const tvxtest::ProcessResult r = tvxtest::run_program({"pngcheck", "q.png"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

// qplsur: the surface adds grid lines to the page border.
TEST_F(Fresh, SurfaceQuickPlot)
{
    metafl("GKSV");
    tvxtest::output_of([] { qplsur(kZ, 4, 3); });
    EXPECT_EQ(getlev(), 0);
    const tvxtest::GksFile f = tvxtest::decode_gksvex(tvxtest::read_file("torvex.met"));
    int draws = 0;
    for (const tvxtest::GksItem &it : f.items) draws += it.pen == 2 ? 1 : 0;
    // The border has 4 sides; the grid has 4 lines along Y and 3 along X of
    // at least 2 and 3 segments each, less what the surface hides.
    EXPECT_GE(draws, 4 + 12);
}

// Matrix sizes below 1, or whose product leaves the int range, are refused
// with warning 2 before a plot is opened: nx * ny overflowed.
TEST_F(Fresh, QuickPlotMatrixSizesAreChecked)
{
    struct Case {
        int nx, ny;
        const char *value;  // the value the warning names
    };
    const Case cases[] = {
        {INT_MIN, 3, "(-2147483648)"},       {4, INT_MIN, "(-2147483648)"}, {INT_MIN, INT_MIN, "(-2147483648)"},
        {INT_MIN, -1, "(-2147483648)"},      {0, 3, "(   0)"},              {4, -1, "(  -1)"},
        {65536, 65536, "(65536)"},           {INT_MAX, 2, "(   2)"},
    };
    for (const bool surface : {false, true}) {
        const char *name = surface ? "QPLSUR" : "QPLCLR";
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << name << " " << c.nx << " " << c.ny);
            metafl("GKSV");
            setfil("q.met");
            const std::string said = tvxtest::output_of([&] { (surface ? qplsur : qplclr)(kZ, c.nx, c.ny); });
            const std::string want = std::string("Warning   2: Incorrect parameter in ") + name + "!   " + c.value;
            EXPECT_NE(said.find(want), std::string::npos) << said;
            EXPECT_EQ(getlev(), 0);
            EXPECT_FALSE(std::filesystem::exists("q.met"));
        }
    }
}
