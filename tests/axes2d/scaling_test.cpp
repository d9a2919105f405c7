// Scaling of the axis systems: automatic scaling, the conversions between
// user values and plot coordinates, axis clipping, and the coordinate
// conversions of arrays.
#include <cmath>

#include "axes2d/axes2d.h"
#include "axes2d/axes_test.h"

using tvxtest::Fresh;

// Each case registers its data range with setscl and lets graf choose the scaling, then compares
// start, end, first label and step. Plain numbers take the first multiple of the step inside the
// range: -3.7 with step 2 starts at -2. Dates round up to a whole day instead, so -7.6 gives -7,
// and 100.3 to 100.8, which holds no whole day, keeps 100.3.
TEST_F(Fresh, AutomaticScaling)
{
    struct Case {
        const char *what;
        int axis;           // 1 X, 2 Y
        int length;         // axis length, 0 = default
        const char *type;   // label type
        bool log;
        float lo, hi;       // data range
        // The four results have the order of the scaling arrays in the record. On a log axis they
        // are exponents, so data from 1 to 1000 give 0 to 3.
        float a, e, first, step;
        // The mark for "not checked" differs between the next two fields because -1 is a real
        // result for digits, as with step 20.
        int digits;         // -2: not checked
        int date_step;      // -1: not checked
    } cases[] = {
        {"X 0..87 on 1500 units", 1, 1500, "FLOA", false, 0, 87, 0, 87, 0, 20, -1, -1},
        {"Y 0..1.3 on 1000 units", 2, 1000, "FLOA", false, 0, 1.3f, 0, 1.3f, 0, 0.2f, 1, -1},
        {"X -3.7..12.1", 1, 1500, "FLOA", false, -3.7f, 12.1f, -3.7f, 12.1f, -2, 2, -1, -1},
        {"time of 90 seconds", 1, 0, "SECO", false, 0, 90, 0, 90, 0, 20, -2, -1},
        {"time of 3 hours", 1, 0, "TIME", false, 0, 10800, 0, 10800, 0, 1800, -2, -1},
        {"time of 10 hours", 1, 0, "TIME", false, 100, 36100, 100, 36100, 7200, 7200, -2, -1},
        {"date of 10 days", 1, 0, "DATE", false, 3, 13, 3, 13, 3, 2, -2, 0},
        {"date from day 100.3: the first whole day", 1, 0, "DATE", false, 100.3f, 120, 100.3f, 120, 101, 7, -2, 0},
        {"date from day -7.6", 1, 0, "DATE", false, -7.6f, -2, -7.6f, -2, -7, 1, -2, 0},
        {"date of no whole day", 1, 0, "DATE", false, 100.3f, 100.8f, 100.3f, 100.8f, 100.3f, 1, -2, 0},
        {"date of 400 days from 17 January 2004", 1, 0, "DATE", false, 16, 416, 16, 416, 91, 1, -2, 2},
        {"date of 3 years", 1, 0, "DATE", false, 16, 1200, 16, 1200, 366, 1, -2, 4},
        {"log 1..1000: a decade a label", 2, 1000, "FLOA", true, 1, 1000, 0, 3, 0, 1, -2, -1},
    };
    for (const Case &c : cases) {
        glbvar *rec = axes::start();
        // Day 0 is 1 January 2004. As 2004 is a leap year, day 91 is 1 April (31 + 29 + 31) and
        // day 366 is 1 January 2005, which are the first labels expected in the two long date
        // cases.
        basdat(1, 1, 2004);
        const char *ax = c.axis == 1 ? "X" : "Y";
        if (c.length != 0) rec->axdraw.len[c.axis - 1] = c.length;
        // The label type and the log setting have to be in place before graf, which picks the
        // steps by them.
        labels(c.type, ax);
        if (c.log) scale("LOG", ax);
        const float data[2] = {c.lo, c.hi};
        setscl(data, 2, ax);
        // The ranges passed here are placeholders: the axis registered by setscl takes its scaling
        // from the data, and the other axis uses 0 to 1.
        graf(0, 1, 0, 1, 0, 1, 0, 1);
        // An assertion that ends the test is used because the scaling arrays mean nothing if graf
        // refused the system.
        ASSERT_EQ(getlev(), 2) << c.what;
        const float *s = c.axis == 1 ? rec->axsys.x_scl : rec->axsys.y_scl;
        EXPECT_FLOAT_EQ(s[0], c.a) << c.what;
        EXPECT_FLOAT_EQ(s[1], c.e) << c.what;
        EXPECT_FLOAT_EQ(s[2], c.first) << c.what;
        EXPECT_FLOAT_EQ(s[3], c.step) << c.what;
        if (c.digits != -2) {
            EXPECT_EQ(rec->axdraw.digits[c.axis - 1], c.digits) << c.what;
        }
        if (c.date_step != -1) {
            EXPECT_EQ(rec->axdraw.date_step[c.axis - 1], c.date_step) << c.what;
        }
        endgrf();
        axes::finish();
        qqsglb(1);
    }
}

// Two ranges that are unusable on a log axis must still give a rising scale with a usable step,
// one because its values have no logarithm and one because its logarithms are equal.
TEST_F(Fresh, AutomaticLogScalingOfBadData)
{
    glbvar *rec = axes::start();
    scale("LOG", "XY");
    // Non-positive minimum and maximum: both substitutes fall into one
    // decade, which is widened so that a step exists.
    const float bad[2] = {-5.0f, 0.0f};
    setscl(bad, 2, "X");
    // Values whose logarithms coincide in single precision.
    const float close[2] = {1.0e10f, 1.0000001e10f};
    setscl(close, 2, "Y");
    const std::string out = axes::said([] { graf(0, 1, 0, 1, 0, 1, 0, 1); });
    EXPECT_NE(out.find("Warning  23: Non positive minimum for log scaling (set to 0.1) in GRAF"), std::string::npos);
    EXPECT_NE(out.find("Warning  24: Non positive maximum for log scaling (set to 1.0) in GRAF"), std::string::npos);
    ASSERT_EQ(getlev(), 2) << out;
    for (const float *s : {rec->axsys.x_scl, rec->axsys.y_scl}) {
        EXPECT_LT(s[0], s[1]);
        // An empty range could give a step of zero, or one that is not finite, so both are ruled
        // out.
        EXPECT_TRUE(std::isfinite(s[3]) && s[3] > 0.0f) << s[3];
    }
    // The substitutes are kept as plain data values, not as the exponents -1 and 0.
    EXPECT_FLOAT_EQ(rec->axsys.data_min[0], 0.1f);
    EXPECT_FLOAT_EQ(rec->axsys.data_max[0], 1.0f);
    endgrf();
    axes::finish();
}

// setscl stores a range and an automatic flag for each axis named; the test then checks how the
// axis text is read, how the flags are cleared and at which level the call is refused.
TEST_F(Fresh, SetsclRegistersRanges)
{
    glbvar *rec = axes::start();
    const float v[3] = {4.0f, 4.0f, 4.0f};
    const std::string out = axes::said([&] { setscl(v, 3, "xy"); });
    EXPECT_NE(out.find("Warning  25: Minimum equal maximum (added -1 and +1) in SETSCL"), std::string::npos);
    for (int k = 0; k < 2; k++) {
        EXPECT_EQ(rec->axsys.auto_scale[k], 1);
        // Equal data give no range, so 4 is widened by one on both sides to 3 and 5.
        EXPECT_FLOAT_EQ(rec->axsys.data_min[k], 3.0f);
        EXPECT_FLOAT_EQ(rec->axsys.data_max[k], 5.0f);
    }
    EXPECT_EQ(rec->axsys.auto_scale[2], 0);
    // "YAX" names the Y axis alone although it holds an X.
    const float w[2] = {-2.0f, 7.0f};
    setscl(w, 2, "YAXIS");
    // X still has the 3 from the first call, which shows that the X inside "YAXIS" was not taken
    // as an axis letter.
    EXPECT_FLOAT_EQ(rec->axsys.data_min[0], 3.0f);
    EXPECT_FLOAT_EQ(rec->axsys.data_min[1], -2.0f);
    // With a letter in front, RESET clears that axis alone; without one, as in the next call, it
    // clears Y too.
    setscl(w, 2, "XRESET");
    EXPECT_EQ(rec->axsys.auto_scale[0], 0);
    EXPECT_EQ(rec->axsys.auto_scale[1], 1);
    setscl(w, 2, "RESET");
    EXPECT_EQ(rec->axsys.auto_scale[1], 0);
    graf(0, 1, 0, 1, 0, 1, 0, 1);
    // graf has raised the level to 2, and by then a range can no longer be registered.
    const std::string late = axes::said([&] { setscl(w, 2, "X"); });
    EXPECT_NE(late.find("Warning   3: Incorrect level in SETSCL"), std::string::npos);
    endgrf();
    axes::finish();
}

// Positions are checked against the corners of the axis rectangle, forwards and back, first on
// linear and then on logarithmic axes.
TEST_F(Fresh, ConversionsOfPoints)
{
    glbvar *rec = axes::start();
    graf(0, 10, 0, 2, 0, 5, 0, 1);
    const tvx_axdraw &p = rec->axdraw;
    const float px = static_cast<float>(p.pos_x), py = static_cast<float>(p.pos_y);
    const float lx = static_cast<float>(p.len[0]), ly = static_cast<float>(p.len[1]);
    EXPECT_FLOAT_EQ(xposn(0), px);
    // An axis of length lx covers lx plot units including both ends, so its last point lies lx - 1
    // units from the first.
    EXPECT_FLOAT_EQ(xposn(10), px + lx - 1);
    EXPECT_FLOAT_EQ(yposn(0), py);
    // Plot y runs down the page, so the upper end of the Y axis has the smaller coordinate.
    EXPECT_FLOAT_EQ(yposn(5), py - ly + 1);
    EXPECT_EQ(nxposn(5), static_cast<int>(px + (lx - 1) / 2 + 0.5f));
    // nxposn rounds to a whole plot unit, so the way back cannot be exact. The tolerance is about
    // the width of one unit in user values.
    EXPECT_NEAR(xinvrs(nxposn(3)), 3.0f, 10.0f / lx);
    EXPECT_NEAR(yinvrs(nyposn(2)), 2.0f, 5.0f / ly);
    EXPECT_FLOAT_EQ(x2dpos(10, 5), px + lx - 1);
    EXPECT_FLOAT_EQ(y2dpos(10, 5), py - ly + 1);
    // Far points are clamped before the pipeline clips them; the public
    // position routines are not.
    float xp, yp;
    qqrel2(rec, 1.0e12f, -1.0e12f, &xp, &yp);
    EXPECT_FLOAT_EQ(xp, 1.0e6f);
    // The user value is far below the axis, but y runs down the page, so the clamp acts at the
    // positive limit.
    EXPECT_FLOAT_EQ(yp, 1.0e6f);
    EXPECT_GT(xposn(1.0e12f), 1.0e6f);
    // Arrays in place.
    float xs[2] = {0, 10}, ys[2] = {0, 5};
    // The arrays are overwritten with the plot coordinates, so the user values are gone after the
    // call.
    trfrel(xs, ys, 2);
    EXPECT_FLOAT_EQ(xs[1], px + lx - 1);
    EXPECT_FLOAT_EQ(ys[0], py);
    // With the page origin at the bottom, y is handed back from the bottom.
    rec->modes.page_origin = 1;
    EXPECT_FLOAT_EQ(yposn(0), static_cast<float>(rec->base.page_h) - py);
    pos2pt(0, 0, &xp, &yp);
    EXPECT_FLOAT_EQ(xp, px);
    EXPECT_FLOAT_EQ(yp, static_cast<float>(rec->base.page_h) - py);
    EXPECT_EQ(nyposn(0), rec->base.page_h - p.pos_y);
    // The page origin goes back to the top before the log checks, which are written for that
    // setting.
    rec->modes.page_origin = 0;
    endgrf();

    // Logarithmic axes take the exponent; a non-positive value takes the
    // substitute of neglog.
    scale("LOG", "X");
    // On a log axis the limits are given as exponents: 0 to 3 stands for 1 to 1000, so 100 lies
    // two thirds along the axis. xinvrs returns the value 100 again, not the exponent 2.
    graf(0, 3, 0, 1, 0, 5, 0, 1);
    EXPECT_FLOAT_EQ(xposn(100), px + 2.0f * (lx - 1) / 3.0f);
    EXPECT_NEAR(xinvrs(nxposn(100)), 100.0f, 1.0f);
    neglog(10.0f);
    // -4 has no logarithm and is replaced by 10, whose exponent 1 lies one third along the axis.
    qqrel2(rec, -4.0f, 0.0f, &xp, &yp);
    EXPECT_FLOAT_EQ(xp, px + (lx - 1) / 3.0f);
    endgrf();
    axes::finish();
}

// The record is turned into a polar one by hand, so that centre and factor are round numbers and
// the expected points can be worked out directly.
TEST_F(Fresh, PolarConversions)
{
    glbvar *rec = axes::start();
    graf(0, 10, 0, 2, 0, 5, 0, 1);
    // A polar system with its centre at (1000, 1000), ten plot units per
    // radius unit.
    tvx_axsys &s = rec->axsys;
    s.type = 1;
    s.x_fac = 10.0f;
    rec->axdraw.org_x = 1000;
    rec->axdraw.org_y = 1000;
    // The radius is in user units and the angle in radians. Radius 5 at ten units each gives 50:
    // at angle 0 the point is (1050, 1000), and a quarter turn anticlockwise gives (1000, 950),
    // above the centre because y runs down. Start 2 puts angle 0 on the left, so radius 2 ends at
    // 980.
    struct Case {
        int start, dir;
        float r, t, x, y;
    } cases[] = {
        {0, 0, 5, 0, 1050, 1000},
        {0, 0, 5, 1.5707963f, 1000, 950},
        {1, 1, 5, 1.5707963f, 1050, 1000},  // TOP, clockwise: a quarter turn lies to the right
        {2, 0, 2, 0, 980, 1000},
    };
    for (const Case &c : cases) {
        s.polar_start = c.start;
        s.polar_dir = c.dir;
        float xp, yp;
        qqrel2(rec, c.r, c.t, &xp, &yp);
        EXPECT_NEAR(xp, c.x, 1e-3) << c.start << " " << c.dir << " " << c.t;
        EXPECT_NEAR(yp, c.y, 1e-3) << c.start << " " << c.dir << " " << c.t;
    }
    // The return value is checked inside the captured call. A position in a polar system needs
    // radius and angle together, so a routine given one value returns 0 and warns.
    std::string out = axes::said([] { EXPECT_EQ(yposn(1.0f), 0.0f); });
    EXPECT_NE(out.find("Warning 101: YPOSN does not work for polar axis systems in YPOSN"), std::string::npos);
    out = axes::said([] { EXPECT_EQ(nyposn(1.0f), 0); });
    EXPECT_NE(out.find("NYPOSN does not work for polar axis systems"), std::string::npos);
    // The type goes back to rectangular before endgrf, to match the system that graf opened.
    s.type = 0;
    endgrf();
    axes::finish();
}

// The clipping window is switched with sclpax, where 0 turns axis clipping on and 1 turns it off,
// under each clpmod mode and then under a window fixed by clpbor.
TEST_F(Fresh, AxisClipping)
{
    glbvar *rec = axes::start();
    const tvx_base &b = rec->base;
    graf(0, 10, 0, 2, 0, 5, 0, 1);
    const tvx_axdraw &p = rec->axdraw;
    // The axis area lies one unit inside the axes (grace -1).
    EXPECT_EQ(rec->area.ax_l, p.pos_x + 1);
    // The axis ends at pos_y - len + 1, and one unit inside that is + 2. The right side follows
    // the same way, with - 1 for the end of the axis and - 2 for the area.
    EXPECT_EQ(rec->area.ax_t, p.pos_y - p.len[1] + 2);
    EXPECT_EQ(rec->area.ax_r, p.pos_x + p.len[0] - 2);
    EXPECT_EQ(rec->area.ax_b, p.pos_y - 1);
    // The legend anchor is the upper right corner of the axes themselves, without the inset of one
    // unit.
    EXPECT_EQ(rec->legend.anchor_x, p.pos_x + p.len[0] - 1);
    EXPECT_EQ(rec->legend.anchor_y, p.pos_y - p.len[1] + 1);

    sclpax(rec, 0);
    EXPECT_EQ(b.clip_l, rec->area.ax_l);
    EXPECT_EQ(b.clip_b, rec->area.ax_b);
    EXPECT_EQ(rec->axsys.circ_clip, 0);
    sclpax(rec, 1);
    EXPECT_EQ(b.clip_l, 0);
    EXPECT_EQ(b.clip_r, b.page_w);

    clpmod("NONE");
    sclpax(rec, 0);
    // In mode NONE the call that turns clipping on leaves the window at the page edge.
    EXPECT_EQ(b.clip_l, 0);
    sclpax(rec, 1);
    clpmod("CIRC");
    sclpax(rec, 0);
    // Mode CIRC sets a flag of its own and leaves the rectangular window on the whole page; the
    // closing call has to clear that flag.
    EXPECT_EQ(rec->axsys.circ_clip, 1);
    EXPECT_EQ(b.clip_l, 0);
    sclpax(rec, 1);
    EXPECT_EQ(rec->axsys.circ_clip, 0);
    clpmod("AUTO");

    // clpbor("AXIS") fixes the window to the axis area until endgrf.
    clpbor("AXIS");
    EXPECT_EQ(b.user_clip, 2);
    EXPECT_EQ(b.clip_l, rec->area.ax_l);
    sclpax(rec, 1);
    // The call that normally brings back the whole page must not widen a window fixed by the user.
    EXPECT_EQ(b.clip_l, rec->area.ax_l);
    endgrf();
    EXPECT_EQ(b.user_clip, 0);
    EXPECT_EQ(b.clip_l, 0);
    EXPECT_EQ(b.clip_b, b.page_h);
    axes::finish();
}

// Triples are x, y, z for RECT, longitude, latitude, radius for SPHE and angle, radius, z for
// CYLI, with angles in degrees. For example, SPHE (30, 60, 2) becomes a cylinder radius of 2 cos
// 60 = 1 and a height of 2 sin 60 = 1.732. On the polar axis the longitude is undefined, and 0 is
// expected when coming from RECT.
TEST_F(Fresh, CoordinateConversionsOfArrays)
{
    struct Case {
        const char *from, *to;
        float in[3], out[3];
    } cases[] = {
        {"RECT", "SPHE", {-1, 1, 0}, {135, 0, 1.4142135f}},
        {"RECT", "SPHE", {0, 0, 5}, {0, 90, 5}},     // on the polar axis
        {"RECT", "SPHE", {0, 0, -2}, {0, -90, 2}},
        {"RECT", "SPHE", {0, 3, 0}, {90, 0, 3}},
        {"RECT", "SPHE", {0, 0, 0}, {0, 0, 0}},
        {"SPHE", "RECT", {90, 0, 2}, {0, 2, 0}},
        {"RECT", "CYLI", {0, -2, 7}, {-90, 2, 7}},
        {"CYLI", "RECT", {180, 2, 7}, {-2, 0, 7}},
        {"CYLI", "SPHE", {30, 0, 4}, {30, 90, 4}},   // radius 0: on the polar axis
        {"CYLI", "SPHE", {30, 3, 3}, {30, 45, 4.2426405f}},
        {"SPHE", "CYLI", {30, 60, 2}, {30, 1, 1.7320508f}},
    };
    metafl("GKSV");
    for (const Case &c : cases) {
        // Copies are passed because trfco3 overwrites its arguments; the three scalars act as
        // arrays of length one.
        float x = c.in[0], y = c.in[1], z = c.in[2];
        trfco3(&x, &y, &z, 1, c.from, c.to);
        EXPECT_NEAR(x, c.out[0], 1e-4) << c.from << " " << c.to << " " << c.in[0] << " " << c.in[1] << " " << c.in[2];
        EXPECT_NEAR(y, c.out[1], 1e-4) << c.from << " " << c.to << " " << c.in[0] << " " << c.in[1] << " " << c.in[2];
        EXPECT_NEAR(z, c.out[2], 1e-4) << c.from << " " << c.to << " " << c.in[0] << " " << c.in[1] << " " << c.in[2];
    }
    float a[2] = {180.0f, 90.0f};
    trfco1(a, 2, "DEGR", "RADI");
    EXPECT_FLOAT_EQ(a[0], 3.1415927f);
    // This converts the result of the first call back in place, with the keywords in lower case.
    trfco1(a, 2, "radi", "degr");
    EXPECT_FLOAT_EQ(a[1], 90.0f);
    float x[2] = {90.0f, 0.0f}, y[2] = {2.0f, 0.0f};
    // POLA pairs are angle in degrees, then radius, so (90, 2) becomes (0, 2). The second point is
    // the origin, which must survive the way back with radius 0.
    trfco2(x, y, 2, "POLA", "RECT");
    EXPECT_NEAR(x[0], 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(y[0], 2.0f);
    trfco2(x, y, 2, "RECT", "POLA");
    EXPECT_FLOAT_EQ(x[0], 90.0f);
    EXPECT_FLOAT_EQ(y[1], 0.0f);
    const std::string out = axes::said([&] { trfco2(x, y, 2, "RECT", "RECT"); });
    EXPECT_NE(out.find("Warning 101: No conversion necessary in TRFCO2"), std::string::npos) << out;
}

// A date axis scaled automatically has its first tick and label on the
// axis: graf accepts its own scaling without warning 12.
TEST_F(Fresh, AutomaticDateScalingStartsOnTheAxis)
{
    glbvar *rec = axes::start();
    basdat(1, 1, 2004);
    labels("DATE", "X");
    const float data[2] = {100.3f, 120.0f};
    setscl(data, 2, "X");
    // The chosen first label is day 101, inside the range from 100.3. A label at day 100 would lie
    // before the start of the axis.
    const std::string said = axes::said([] { graf(0, 1, 0, 1, 0, 1, 0, 1); });
    EXPECT_EQ(said.find("Warning  12"), std::string::npos) << said;
    const int px = rec->axdraw.pos_x, py = rec->axdraw.pos_y, lx = rec->axdraw.len[0];
    endgrf();
    const auto segs = axes::segments(axes::finish());
    // Every tick that touches the lower axis line lies within the frame.
    int n = 0;
    for (const auto &s : segs) {
        // This keeps vertical strokes that end on the lower axis line and are at most 100 units
        // long, which leaves out the longer sides of the frame.
        if (std::fabs(s.x1 - s.x2) > 0.01 || std::fabs(s.y2 - py) > 0.01 || std::fabs(s.y1 - s.y2) > 100) continue;
        EXPECT_GE(s.x1, px - 0.01);
        EXPECT_LE(s.x1, px + lx - 1 + 0.01);
        n++;
    }
    // Without this check the loop would also pass if no tick had been drawn at all.
    EXPECT_GT(n, 0);
    // The first major tick is day 101.
    const double first = std::trunc((101.0 - 100.3) * (lx - 1) / (120.0 - 100.3) + px + 0.5);
    bool found = false;
    for (const auto &s : segs)
        if (std::fabs(s.x1 - first) < 0.01 && std::fabs(s.y2 - py) < 0.01) found = true;
    EXPECT_TRUE(found);
}
