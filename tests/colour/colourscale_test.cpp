// The colour axis system: the value-to-colour mapping, the Z scale checks
// of graf3, the automatic rectangle size and the colour bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "colour/colour.h"
#include "common/tvxtest.h"
#include "kernel/kernel.h"
#include "torvex.h"

using tvxtest::Fresh;
using tvxtest::output_of;

namespace {

// The filled boxes ("x1 y1 x2 y2 r g b e") of a PostScript file, and the
// first line ("x y u x y d") written after them.
struct PsBox {
    int x1, y1, x2, y2, r, g, b;
};

struct PsPicture {
    std::vector<PsBox> boxes;
    int line[4] = {0, 0, 0, 0};
};

bool as_int(const std::string &w, int *v)
{
    char *end = nullptr;
    const long x = std::strtol(w.c_str(), &end, 10);
    if (end == w.c_str() || *end != '\0') return false;
    *v = static_cast<int>(x);
    return true;
}

PsPicture read_ps(const std::string &text)
{
    PsPicture pic;
    std::istringstream in(text);
    std::vector<std::string> w;
    std::string s;
    while (in >> s) w.push_back(s);
    size_t after = 0;
    for (size_t i = 7; i < w.size(); i++) {
        if (w[i] != "e") continue;
        PsBox b{};
        int *f[7] = {&b.x1, &b.y1, &b.x2, &b.y2, &b.r, &b.g, &b.b};
        bool ok = true;
        for (int k = 0; k < 7; k++) ok = ok && as_int(w[i - 7 + k], f[k]);
        if (ok) {
            pic.boxes.push_back(b);
            after = i;
        }
    }
    for (size_t i = after + 2; i + 3 < w.size(); i++) {
        if (w[i] == "u" && w[i + 3] == "d" && as_int(w[i - 2], &pic.line[0]) && as_int(w[i - 1], &pic.line[1]) &&
            as_int(w[i + 1], &pic.line[2]) && as_int(w[i + 2], &pic.line[3]))
            break;
    }
    return pic;
}

void grey_colour_system(float za, float ze)
{
    setvlt("GREY");
    nobar();
    graf3(0, 10, 0, 2, 0, 10, 0, 2, za, ze, za, (ze - za) / 4);
}

}  // namespace

// Values at the ends of the Z scale get the first and last colour, values
// just outside the background or the highest index, exchanged for a
// decreasing scale; a value that is not a number gets a valid index.
TEST_F(Fresh, ValuesMapToTheColourRangeAndOutsideColours)
{
    struct Case {
        float za, ze, z;
        int colour;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0, 100, 0, 1},          {0, 100, 100, 254},     {0, 100, -0.01f, 0},  {0, 100, 100.01f, 255},
        {0, 100, 50.1f, 128},       {100, 0, 100, 1},       {100, 0, 0, 254},     {100, 0, -0.01f, 255},
        {100, 0, 100.01f, 0},    {0, 100, nan, 0},       {100, 0, nan, 255},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.za << ".." << c.ze << " z " << c.z);
        tvxtest::start_plot("GKSV");
        grey_colour_system(c.za, c.ze);
        ASSERT_EQ(getlev(), 3);
        EXPECT_EQ(nzposn(c.z), c.colour);
        const float zs[2] = {c.z, c.z};
        int cs[2] = {-1, -1};
        colray(zs, cs, 2);
        EXPECT_EQ(cs[1], c.colour);
        endgrf();
        tvxfin();
    }
}

// A colour scale with equal ends (a flat surface) divides by nothing: the
// one value gets the first colour, every other one an outside colour.
TEST_F(Fresh, EqualColourLimitsGiveTheFirstColour)
{
    tvxtest::start_plot("GKSV");
    grey_colour_system(0, 10);
    glbvar *rec = qqgglb();
    setzpa(rec, 5, 5);
    EXPECT_TRUE(std::isfinite(rec->axsys.zclr_fac));
    EXPECT_EQ(jqqclr(rec, 5), 1);
    // Equal ends count as a decreasing scale for the outside colours.
    EXPECT_EQ(jqqclr(rec, 6), 0);
    EXPECT_EQ(jqqclr(rec, 4), 255);
}

// graf3 refuses a Z scale with equal ends or a zero step (it stays at
// level 1); nobar draws the axes without a bar and still opens level 3.
TEST_F(Fresh, ZScaleChecksAndTheBarSwitch)
{
    struct Case {
        float za, ze, zstep;
        const char *warning;
        int level;
    };
    const Case cases[] = {
        {1, 1, 1, "Warning  10", 1},
        {0, 10, 0, "Warning   9", 1},
        {0, 10, 2, nullptr, 3},
    };
    for (const Case &c : cases) {
        tvxtest::start_plot("GKSV");
        const std::string out = output_of([&] { graf3(0, 10, 0, 2, 0, 10, 0, 2, c.za, c.ze, c.za, c.zstep); });
        if (c.warning != nullptr) {
            EXPECT_NE(out.find(c.warning), std::string::npos) << out;
        }
        EXPECT_EQ(getlev(), c.level);
        if (getlev() == 3) endgrf();
        tvxfin();
    }
}

// autres sizes the rectangles to cover the axis: on a window without
// overlap, on file devices one unit more.
TEST_F(Fresh, AutomaticRectangleSize)
{
    tvxtest::start_plot("GKSV");
    glbvar *rec = qqgglb();
    int w = 0, h = 0;
    const int device = rec->base.device;
    rec->base.device = 1;
    gautrs(rec, &w, &h, 2, 11, 1001, 101);
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(h, 10);
    rec->base.device = device;
    gautrs(rec, &w, &h, 2, 11, 1001, 101);
    EXPECT_EQ(w, 1001);
    EXPECT_EQ(h, 11);
    gautrs(rec, &w, &h, 3, 10000, 1002, 5);  // remainder rounds up; at least 1
    EXPECT_EQ(w, 502);
    EXPECT_EQ(h, 2);
    // graf3 computes the size from the stored counts and the axis lengths.
    axslen(1001, 501);
    autres(2, 6);
    nobar();
    graf3(0, 10, 0, 2, 0, 10, 0, 2, 0, 10, 0, 2);
    getres(&w, &h);
    EXPECT_EQ(w, 1001);
    EXPECT_EQ(h, 101);
}

// On PostScript the bar's first and last boxes reach one unit beyond the
// bar's ends (its axis line); the boxes run through the colour range in
// order.
TEST_F(Fresh, ColourBarBoxesOnPostScript)
{
    setfil("bar.ps");
    tvxtest::start_plot("POST");
    setvlt("GREY");
    widbar(100);
    zaxis(0, 10, 0, 2, 1000, "Z", 0, 0, 500, 1500);
    tvxfin();
    const PsPicture pic = read_ps(tvxtest::read_file("bar.ps"));
    std::vector<PsBox> boxes;
    for (const PsBox &b : pic.boxes)
        if (b.r == b.g && b.g == b.b && b.r >= 1 && b.r <= 254) boxes.push_back(b);
    ASSERT_EQ(boxes.size(), 254u);
    // The page is turned: the bar runs along the PostScript x axis.
    int lo = boxes[0].x1, hi = boxes[0].x1;
    for (size_t i = 0; i < boxes.size(); i++) {
        EXPECT_EQ(boxes[i].r, static_cast<int>(i) + 1);
        lo = std::min({lo, boxes[i].x1, boxes[i].x2});
        hi = std::max({hi, boxes[i].x1, boxes[i].x2});
    }
    const double axis = std::abs(pic.line[2] - pic.line[0]);  // 999 units
    ASSERT_GT(axis, 0.0);
    EXPECT_NEAR((hi - lo) / axis * 999.0, 1001.0, 0.6);
}

// A logarithmic bar's scale widened to whole decades: the start (FIRS) or
// both ends (BOTH), outward for either direction; the first label is the
// new start.
TEST(LogBarScale, WholeDecades)
{
    struct Case {
        float a, b;
        int mode;
        float a2, b2;
    };
    const Case cases[] = {
        {0.3f, 2.6f, 2, 0, 3}, {0.3f, 2.6f, 1, 0, 2.6f}, {2.6f, 0.3f, 2, 3, 0},
        {-1.5f, 1.2f, 2, -2, 2}, {-2, 1, 2, -2, 1},       {1, 3, 2, 1, 3},
    };
    for (const Case &c : cases) {
        float a = c.a, b = c.b, o = 99;
        newzsc(nullptr, &a, &b, &o, c.mode);
        EXPECT_EQ(a, c.a2) << c.a << ".." << c.b;
        EXPECT_EQ(b, c.b2) << c.a << ".." << c.b;
        EXPECT_EQ(o, c.a2);
    }
}
