// Map axes: ticks where the meridians and parallels of their values cut the
// axis lines, the cut searches themselves, and the secondary axes.
#include <algorithm>
#include <cmath>
#include <string>

#include "axes2d/axes_test.h"
#include "maps/maps.h"

using tvxtest::Fresh;

namespace {

std::vector<axes::Tick> sorted(std::vector<axes::Tick> t)
{
    std::sort(t.begin(), t.end(), [](const axes::Tick &a, const axes::Tick &b) { return a.at < b.at; });
    return t;
}

}  // namespace

TEST_F(Fresh, MapAxesTickAtTheProjectedValues)
{
    // A Mercator map from -60 to 60 degrees: the latitude ticks stand at the
    // Mercator heights of their values, not evenly; the longitude ticks are
    // even. A linear map (CYLI) puts both evenly.
    struct Case {
        const char *projection;
        bool even_lat;
    } cases[] = {{"MERC", false}, {"CYLI", true}};
    for (const Case &c : cases) {
        glbvar *rec = axes::start();
        projct(c.projection);
        ticks(1, "XY");
        labels("NONE", "XY");
        grafmp(-60, 60, -60, 30, -60, 60, -60, 30);
        ASSERT_EQ(getlev(), 2) << c.projection;
        const int px = rec->axdraw.pos_x, py = rec->axdraw.pos_y, lx = rec->axdraw.len[0], ly = rec->axdraw.len[1];
        std::vector<double> lat_at, lon_at;
        for (int lat = -60; lat <= 60; lat += 30) lat_at.push_back(std::round(y2dpos(-60, lat)));
        for (int lon = -60; lon <= 60; lon += 30) lon_at.push_back(std::round(x2dpos(lon, -60)));
        const auto segs = axes::segments(axes::finish());

        const auto left = sorted(axes::ticks_on_y_axis(segs, px, py - ly + 1, py));
        const auto right = axes::ticks_on_y_axis(segs, px + lx - 1, py - ly + 1, py);
        ASSERT_EQ(left.size(), 5u) << c.projection;
        EXPECT_EQ(right.size(), 5u) << c.projection;
        std::sort(lat_at.begin(), lat_at.end());
        for (size_t i = 0; i < 5; i++) EXPECT_NEAR(left[i].at, lat_at[i], 1.0) << c.projection << " " << i;
        const double d1 = left[1].at - left[0].at, d2 = left[2].at - left[1].at;
        EXPECT_EQ(std::fabs(d1 - d2) < 2.0, c.even_lat) << c.projection << " " << d1 << " " << d2;
        for (const auto &t : left) EXPECT_LT(t.length, 0.0);  // outwards, to the left

        const auto lower = sorted(axes::ticks_on_x_axis(segs, py, px, px + lx - 1));
        ASSERT_EQ(lower.size(), 5u) << c.projection;
        for (size_t i = 0; i < 5; i++) EXPECT_NEAR(lower[i].at, lon_at[i], 1.0) << c.projection << " " << i;
        EXPECT_EQ(axes::ticks_on_x_axis(segs, py - ly + 1, px, px + lx - 1).size(), 5u);
    }
}

TEST_F(Fresh, MeridiansAndParallelsCutTheAxisLines)
{
    // A square Aitoff map of half the globe: meridians beyond the X extent,
    // or a line the meridian never reaches, give no cut.
    glbvar *rec = axes::start();
    axslen(1000, 1000);
    projct("AITO");
    grafmp(-90, 90, -90, 30, -90, 90, -90, 30);
    const tvx_axdraw &p = rec->axdraw;
    const int mid = static_cast<int>(std::lround(y2dpos(0, 0)));
    struct Case {
        float lon;
        int y;
        bool cut;
    } cases[] = {{30, mid, true}, {-60, mid, true}, {0, mid, true}, {120, mid, false},
                 {30, p.pos_y - p.len[1] - 50, false}};
    for (const Case &c : cases) {
        int x = -1;
        EXPECT_EQ(xcutmp(rec, c.lon, c.y, &x), c.cut ? 1 : 0) << c.lon << " " << c.y;
        if (c.cut) {
            EXPECT_NEAR(x, x2dpos(c.lon, 0), 1.5) << c.lon;
        }
    }
    // The parallels cut the vertical line through the middle meridian at
    // their own heights; one beyond the Y extent does not.
    const int centre = static_cast<int>(std::lround(x2dpos(0, 0)));
    for (float lat : {-60.0f, 0.0f, 45.0f}) {
        int y = -1;
        EXPECT_EQ(ycutmp(rec, lat, centre, &y), 1) << lat;
        EXPECT_NEAR(y, y2dpos(0, lat), 1.5) << lat;
    }
    int y = -1;
    EXPECT_EQ(ycutmp(rec, 30, p.pos_x + 5 * p.len[0], &y), 0);
    axes::finish();
}

TEST_F(Fresh, SecondaryMapAxes)
{
    // xaxmap draws its ticks at the page height it is given; refused
    // scalings draw nothing and say why.
    glbvar *rec = axes::start();
    ticks(1, "XY");
    labels("NONE", "XY");
    nograf();
    grafmp(-180, 180, -180, 90, -90, 90, -90, 30);
    const int px = rec->axdraw.pos_x, lx = rec->axdraw.len[0];
    const std::string out = axes::said([] {
        xaxmap(-180, 180, -180, 90, "", 1, 1000);
        xaxmap(10, 0, 0, 5, "", 0, 1200);                  // start above end
        xaxmap(-600, 180, -180, 90, "", 0, 1200);          // beyond the limits of CYLI
        yaxmap(-90, 90, -90, 45, "", 0, 1500);
    });
    EXPECT_NE(out.find("Warning   2: Incorrect parameter in XAXMAP"), std::string::npos) << out;
    const auto segs = axes::segments(axes::finish());
    const auto upper = axes::ticks_on_x_axis(segs, 1000, px, px + lx - 1);
    EXPECT_EQ(upper.size(), 5u);
    for (const auto &t : upper) EXPECT_LT(t.length, 0.0);  // labels above: ticks upwards
    EXPECT_TRUE(axes::ticks_on_x_axis(segs, 1200, px, px + lx - 1).empty());
    const auto right = axes::ticks_on_y_axis(segs, 1500, 0, 3000);
    EXPECT_EQ(right.size(), 5u);
    for (const auto &t : right) EXPECT_GT(t.length, 0.0);
}
