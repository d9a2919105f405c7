// The axis parameter setters and getters: ranges, keywords, axis letters,
// levels, and what a bad value leaves unchanged.
#include <cstring>

#include "axes2d/axes2d.h"
#include "axes2d/axes_test.h"

using tvxtest::Fresh;

// Bad values are tried while the settings in force are known, so a rejected call has to show as a
// warning and as an unchanged record. The second half then follows how axsorg and axspos override
// each other.
TEST_F(Fresh, AxisLengthPositionAndOriginChecks)
{
    glbvar *rec = axes::start();
    // The reference p reads the live record, so each later check sees the current state, while lx
    // and ly are copies that keep the lengths from before the bad calls.
    const tvx_axdraw &p = rec->axdraw;
    const int lx = p.len[0], ly = p.len[1];
    struct Case {
        int nx, ny;
        int warnings;
    } cases[] = {{1, 800, 1}, {800, 1, 1}, {800, 99999, 1}};
    for (const Case &c : cases) {
        const std::string out = axes::said([&] { axslen(c.nx, c.ny); });
        EXPECT_NE(out.find("Warning   2"), std::string::npos) << c.nx << " " << c.ny;
        // Both lengths are compared even when just one argument is bad: with (800, 1) the usable
        // 800 must not be stored either.
        EXPECT_EQ(p.len[0], lx);
        EXPECT_EQ(p.len[1], ly);
    }
    axslen(800, 600);
    int nx = 0, ny = 0, nz = 0;
    getlen(&nx, &ny, &nz);
    EXPECT_EQ(nx, 800);
    EXPECT_EQ(ny, 600);

    const std::string out = axes::said([] { axsorg(-5, -5); });
    size_t count = 0;
    // The search restarts one character past each hit, so it counts repeated warnings; two are
    // expected because both coordinates are negative.
    for (size_t at = out.find("Warning   2"); at != std::string::npos; at = out.find("Warning   2", at + 1)) count++;
    EXPECT_EQ(count, 2u) << out;
    EXPECT_EQ(p.org_set, 0);
    axsorg(1000, 900);
    EXPECT_EQ(p.org_set, 1);
    EXPECT_EQ(p.org_x, 1000);
    axspos(400, 1700);
    // axspos clears the origin flag that axsorg had set, so the later of the two calls decides
    // where the axes go.
    EXPECT_EQ(p.org_set, 0);
    getpos(&nx, &ny);
    EXPECT_EQ(nx, 400);
    EXPECT_EQ(ny, 1700);
    // At level 2 the lengths are not set.
    graf(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
    // 900 differs from the 800 in force, so a store made in spite of the level warning would show
    // in the length check below.
    const std::string level = axes::said([] { axslen(900, 900); });
    EXPECT_NE(level.find("Warning   3"), std::string::npos) << level;
    EXPECT_EQ(p.len[0], 800);
    endgrf();
}

TEST_F(Fresh, SideCodesAndKeywordsPerAxis)
{
    glbvar *rec = axes::start();
    tvx_axdraw &p = rec->axdraw;
    // A value set by hand marks the left Y side, whose keyword in the next call is the bad one.
    p.sides[3] = 3;
    // The arguments run lower X, left Y, upper X, right Y, but the array holds lower X, right Y,
    // upper X, left Y. The second keyword therefore belongs to index 3 and the fourth to index 1.
    // One bad keyword does not stop the other three from being stored.
    const std::string out = axes::said([] { setgrf("NAME", "XXX", "TICK", "NONE"); });
    EXPECT_NE(out.find("Warning   2"), std::string::npos) << out;
    EXPECT_EQ(p.sides[0], 4);  // lower X
    EXPECT_EQ(p.sides[3], 3);  // left Y: unchanged
    EXPECT_EQ(p.sides[2], 2);  // upper X
    EXPECT_EQ(p.sides[1], 0);  // right Y

    // No axis letter: nothing stored and nothing said.
    EXPECT_EQ(axes::said([] { ticks(5, "abc"); }), "");
    int tx, ty, tz;
    gettic(&tx, &ty, &tz);
    EXPECT_EQ(tx, 2);
    ticks(5, "yz");
    gettic(&tx, &ty, &tz);
    EXPECT_EQ(tx, 2);
    EXPECT_EQ(ty, 5);
    EXPECT_EQ(tz, 5);
    EXPECT_NE(axes::said([] { ticks(1001, "X"); }).find("Warning   2"), std::string::npos);

    axclrs(3, "ALL", "XY");
    for (int kind = 0; kind < 4; kind++) {
        EXPECT_EQ(p.colours[0][kind], 3);
        EXPECT_EQ(p.colours[1][kind], 3);
        // Z was not among the letters, so it keeps the -1 that stands before a colour is set.
        EXPECT_EQ(p.colours[2][kind], -1);
    }
    axclrs(7, "TICK", "Z");
    // The second index is the kind of part: TICK is 1 and LINE is 0. Setting one kind leaves the
    // others of that axis alone.
    EXPECT_EQ(p.colours[2][1], 7);
    EXPECT_EQ(p.colours[2][0], -1);
    EXPECT_NE(axes::said([] { axclrs(256, "LINE", "X"); }).find("Warning   2"), std::string::npos);
    EXPECT_EQ(p.colours[0][0], 3);

    // The setters share one signature, so a table can drive them. Each field pointer leads into
    // the live record and sees what the setter has just stored.
    struct KeyCase {
        void (*set)(const char *, const char *);
        const char *key;
        const int32_t *field;
        int value;
    } keys[] = {
        {axends, "NOEN", p.ends, 3},      {axsscl, "LOG", p.log, 1},       {ticpos, "CENT", p.tic_pos, 2},
        {ticmod, "DMON", p.tic_mode, 6},  {namjus, "RIGH", p.name_just, 2},
    };
    for (const KeyCase &k : keys) {
        k.set(k.key, "X");
        EXPECT_EQ(k.field[0], k.value) << k.key;
        // Y must still be 0, as the call named X alone.
        EXPECT_EQ(k.field[1], 0) << k.key;
        EXPECT_NE(axes::said([&] { k.set("QQQQ", "X"); }).find("Warning   2"), std::string::npos) << k.key;
        EXPECT_EQ(k.field[0], k.value) << k.key;
    }
    int lx, ly, lz;
    // The loop left X on LOG and did not touch Y, and getscl has to report just that.
    getscl(&lx, &ly, &lz);
    EXPECT_EQ(lx, 1);
    EXPECT_EQ(ly, 0);
}

TEST_F(Fresh, NamesLengthsAndFlags)
{
    glbvar *rec = axes::start();
    tvx_axdraw &p = rec->axdraw;
    const std::string long_name(200, 'n');
    name(long_name.c_str(), "XZ");
    // The name of 200 characters is cut to 132 on X and on Z, and the Y name between them stays
    // empty.
    EXPECT_EQ(std::strlen(p.names[0]), 132u);
    EXPECT_EQ(p.names[1][0], '\0');
    EXPECT_EQ(std::strlen(p.names[2]), 132u);
    ticlen(30, 10);
    int major, minor;
    gettcl(&major, &minor);
    EXPECT_EQ(major, 30);
    EXPECT_EQ(minor, 10);
    EXPECT_NE(axes::said([] { ticlen(0, 5); }).find("Warning   2"), std::string::npos);
    gettcl(&major, &minor);
    // The minor length 5 is acceptable in itself but is dropped with the bad major length, so the
    // pair is stored whole or not at all.
    EXPECT_EQ(major, 30);
    EXPECT_EQ(minor, 10);
    EXPECT_NE(axes::said([] { hname(0); }).find("Warning   2"), std::string::npos);
    namdis(-40, "Y");
    int a, b, c;
    getsp2(&a, &b, &c);
    EXPECT_EQ(b, -40);
    noline("Y");
    EXPECT_EQ(p.line[0], 1);
    EXPECT_EQ(p.line[1], 0);
    center();
    EXPECT_EQ(p.centre, 1);
    // The 2 is written straight into the record, because center() itself stores 1 and must not
    // overwrite another setting.
    p.centre = 2;
    center();
    EXPECT_EQ(p.centre, 2);  // only from 0
    EXPECT_NE(axes::said([] { frmclr(-2); }).find("Warning   2"), std::string::npos);
    EXPECT_EQ(p.frame_colour, -1);
    frame(-3);
    // Negative values are accepted here, unlike the -2 that frmclr has just refused.
    EXPECT_EQ(p.frame, -3);
    axstyp("CROS");
    EXPECT_EQ(p.style, 1);

    // A text that is no label keyword is kept as given, and Y, which is not named, still reports
    // FLOAT.
    labels("MYLAB", "X");
    labels("DATE", "Z");
    char cx[9], cy[9], cz[9];
    getlab(cx, cy, cz);
    EXPECT_STREQ(cx, "MYLAB");
    EXPECT_STREQ(cy, "FLOAT");
    EXPECT_STREQ(cz, "DATE");
    vkytit(25);
    int t, bx, by;
    getvk(&t, &bx, &by);
    EXPECT_EQ(t, 25);
}

TEST_F(Fresh, GetgrfReadsTheScalingOfAnAxis)
{
    axes::start();
    float a, e, f, s;
    EXPECT_NE(axes::said([&] { getgrf(&a, &e, &f, &s, "X"); }).find("Warning   3"), std::string::npos);
    graf(0.0f, 10.0f, 0.0f, 2.0f, -1.0f, 5.0f, -1.0f, 1.0f);
    // The axis letter is given in lower case and must work like the upper case one.
    getgrf(&a, &e, &f, &s, "y");
    EXPECT_EQ(a, -1.0f);
    EXPECT_EQ(e, 5.0f);
    EXPECT_EQ(f, -1.0f);
    EXPECT_EQ(s, 1.0f);
    // A marker value shows that the two failing calls write nothing. Z fails with the level
    // warning, since graf has set up X and Y alone, while Q is no axis at all and gives the bad
    // value warning.
    a = 42.0f;
    EXPECT_NE(axes::said([&] { getgrf(&a, &e, &f, &s, "Z"); }).find("Warning   3"), std::string::npos);
    EXPECT_NE(axes::said([&] { getgrf(&a, &e, &f, &s, "Q"); }).find("Warning   2"), std::string::npos);
    EXPECT_EQ(a, 42.0f);
    endgrf();
}
