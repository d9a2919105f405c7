// The record side of the window routines, without an X display: settings,
// argument and level checks, the refusals on other devices, and the
// queries that report no display.
#include <cstdlib>
#include <string>

#include "common/tvxtest.h"
#include "devices/devices.h"

using tvxtest::Fresh;

namespace {

// Runs one call and returns what it wrote to stdout. The parameter is a plain function pointer, so
// the lambdas in the case tables cannot capture anything. GoogleTest allows one stdout capture at
// a time, so a call passed here must not start its own.
std::string captured(void (*call)())
{
    testing::internal::CaptureStdout();
    call();
    return testing::internal::GetCapturedStdout();
}

// The queries below must not find a display.
class NoDisplay : public Fresh {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and DISPLAY removed after it, so the variable is gone
        // when the test body starts.
        Fresh::SetUp();
        const char *d = std::getenv("DISPLAY");
        // The value is copied into a string because the pointer from getenv need not survive
        // unsetenv. The comma puts both assignments under the if.
        if (d != nullptr) saved_ = d, had_ = true;
        unsetenv("DISPLAY");
    }
    void TearDown() override
    {
        // A variable that was not set before stays unset. The flag decides, not the text, so a
        // DISPLAY set to an empty string comes back as empty.
        if (had_) setenv("DISPLAY", saved_.c_str(), 1);
        Fresh::TearDown();
    }
    std::string saved_;
    bool had_ = false;
};

}  // namespace

TEST_F(Fresh, WindowGeometrySettings)
{
    getlev();
    glbvar *rec = qqgglb();
    // Each row has one bad value, and the warning shows that value, padded to four places: the
    // width 0, the position -5, the height -3.
    struct Case {
        void (*call)();
        const char *warning;  // empty: accepted
    } cases[] = {
        {[] { window(10, 10, 0, 50); }, " <<<< Warning   2: Incorrect parameter in WINDOW!   (   0)\n"},
        {[] { window(-5, 3, 100, 100); }, " <<<< Warning   2: Incorrect parameter in WINDOW!   (  -5)\n"},
        {[] { winsiz(7, -3); }, " <<<< Warning   2: Incorrect parameter in WINSIZ!   (  -3)\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(captured(c.call), c.warning);
        // The mode must still be 0 after each refused call. These rows therefore have to run
        // before the accepted window() below, which sets it to 1.
        EXPECT_EQ(rec->window.mode, 0);
    }
    window(1, 2, 300, 400);
    EXPECT_EQ(rec->window.mode, 1);
    EXPECT_EQ(rec->window.req_x, 1);
    EXPECT_EQ(rec->window.req_y, 2);
    EXPECT_EQ(rec->window.req_w, 300);
    EXPECT_EQ(rec->window.req_h, 400);
    // winsiz after window moves the mode from 1 to 2 and replaces the size 300 by 400 with 500 by
    // 600.
    winsiz(500, 600);
    EXPECT_EQ(rec->window.mode, 2);
    EXPECT_EQ(rec->window.req_w, 500);
    EXPECT_EQ(rec->window.req_h, 600);
}

TEST_F(Fresh, WindowKeywordSettings)
{
    getlev();
    glbvar *rec = qqgglb();
    // Each row points at the field of the live record that its routine must change. Two rows share
    // win_end_mode: "noho", in lower case, stores 3 and NOMB then replaces it with 5, so each
    // value is checked before the next row runs.
    struct Case {
        void (*set)(const char *);
        const char *keyword;
        int32_t *field;
        int value;
    } cases[] = {
        {winmod, "noho", &rec->modes.win_end_mode, 3},  {winmod, "NOMB", &rec->modes.win_end_mode, 5},
        {winkey, "Escape", &rec->modes.win_end_key, 2}, {winapp, "WIND", &rec->msg.app_kind, 1},
        {x11mod, "PIXM", &rec->colour.x11_backing, 3},  {csruni, "PIXE", &rec->modes.csr_unit, 1},
        {csrtyp, "VARR", &rec->modes.csr_shape, 3},
    };
    for (const Case &c : cases) {
        testing::internal::CaptureStdout();
        c.set(c.keyword);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(*c.field, c.value) << c.keyword;
        // Routines that accept any level warn outside a plot and store anyway.
        if (c.set == winmod || c.set == winkey || c.set == csruni || c.set == csrtyp)
            EXPECT_NE(out.find("Warning   3"), std::string::npos) << c.keyword;
        else
            EXPECT_EQ(out, "") << c.keyword;
        testing::internal::CaptureStdout();
        c.set("XXXX");
        EXPECT_NE(testing::internal::GetCapturedStdout().find("Warning   2: Incorrect parameter"), std::string::npos);
        // The field must keep the value stored just above, not fall back to a default, so the good
        // keyword has to go first.
        EXPECT_EQ(*c.field, c.value) << "a bad keyword changes nothing";
    }
}

TEST_F(Fresh, DelayIsNeverNegative)
{
    getlev();
    glbvar *rec = qqgglb();
    testing::internal::CaptureStdout();
    // Only the first call is valid. The delay must still be 7 after a negative value and an
    // unknown keyword; the warnings name the number -1 for the one and the word FAST for the
    // other.
    winopt(7, "DELA");
    winopt(-1, "DELA");
    winopt(9, "FAST");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(rec->window.delay, 7);
    EXPECT_NE(out.find("Warning   2: Incorrect parameter in WINOPT!   (  -1)"), std::string::npos) << out;
    EXPECT_NE(out.find("Warning   2: Incorrect parameter in WINOPT!   (FAST)"), std::string::npos) << out;
}

TEST_F(Fresh, DrawableOfTheProgram)
{
    getlev();
    glbvar *rec = qqgglb();
    // A widget without an X window is stored, but the driver and the
    // backing mode stay as they were.
    testing::internal::CaptureStdout();
    setxid(7, "WIDG");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "<<<< Not call to WGINI before GWGXID!\n");
    EXPECT_EQ(rec->opts.drawable_kind, 3);
    EXPECT_EQ(rec->opts.drawable_id, 7);
    EXPECT_EQ(rec->opts.drawable_xwin, -1);
    EXPECT_EQ(rec->colour.x11_backing, 2);
    // An outside window switches the backing mode to STOR.
    setxid(12345, "WIND");
    EXPECT_EQ(rec->opts.drawable_kind, 1);
    EXPECT_EQ(rec->opts.drawable_id, 12345);
    EXPECT_EQ(rec->colour.x11_backing, 0);
    // NONE takes the kind from 1 back to 0.
    setxid(0, "NONE");
    EXPECT_EQ(rec->opts.drawable_kind, 0);
}

TEST_F(Fresh, WindowRoutinesNeedAWindowDevice)
{
    metafl("GKSV");
    tvxini();
    errmod("PROT", "OFF");
    // The rows also fix the order of the checks: opnwin(9) and clswin(0) get the parameter
    // warning, while opnwin(2), whose number is in range, gets as far as the device warning.
    struct Case {
        void (*call)();
        const char *warning;
    } cases[] = {
        {[] { opnwin(2); }, " <<<< Warning  56: Incorrect file format in OPNWIN!\n"},
        {[] { opnwin(9); }, " <<<< Warning   2: Incorrect parameter in OPNWIN!   (   9)\n"},
        {[] { clswin(0); }, " <<<< Warning   2: Incorrect parameter in CLSWIN!   (   0)\n"},
        {[] { selwin(3); }, " <<<< Warning  56: Incorrect file format in SELWIN!\n"},
        {[] { EXPECT_EQ(winid(), 0); }, " <<<< Warning  56: Incorrect file format in WINID!\n"},
        {[] { wintit("x"); }, " <<<< Warning  56: Incorrect file format in WINTIT!\n"},
        {[] {
             // csrpt1 must leave the caller's values alone when it refuses, so 5 and 6 survive.
             int x = 5, y = 6;
             csrpt1(&x, &y);
             EXPECT_EQ(x, 5);
             EXPECT_EQ(y, 6);
         },
         " <<<< Warning 101: Bad output device in CSRPT1!\n"},
        {[] {
             // Unlike csrpt1, csrpts does write on refusal: count and status go from 9 to 0. The
             // arrays have no values yet and are not read.
             int x[2], y[2], n = 9, st = 9;
             csrpts(x, y, 2, &n, &st);
             EXPECT_EQ(n, 0);
             EXPECT_EQ(st, 0);
         },
         " <<<< Warning 101: Bad output device in CSRPTS!\n"},
        {[] { EXPECT_EQ(getxid("SCRE"), -1); }, ""},
    };
    // The checks inside the lambdas run while stdout is captured. If one fails, its message lands
    // in the captured text and the comparison here fails too. The last row expects -1 with no
    // warning.
    for (const Case &c : cases) EXPECT_EQ(captured(c.call), c.warning);
}

TEST_F(NoDisplay, QueriesWithoutADisplay)
{
    // Starting at -1 shows that the zeros were really written.
    int w = -1, h = -1;
    getscr(&w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(getbpp(), 8);
    EXPECT_STREQ(getdsp(), "NONE");
    testing::internal::CaptureStdout();
    EXPECT_EQ(getxid("WIND"), 0);  // outside a plot
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Warning   3"), std::string::npos);
    metafl("CONS");
    EXPECT_EQ(qqgglb()->base.device, 101);
}

// The window getters, like every other getter, skip an output that is not
// wanted (a null pointer).
TEST_F(NoDisplay, WindowGettersTakeNullOutputs)
{
    // The first call has only to return; the second shows that a null width does not keep the
    // height from being written.
    getscr(nullptr, nullptr);
    int h = -1;
    getscr(nullptr, &h);
    EXPECT_EQ(h, 0);
    // The size is asked for before the plot starts, and getwin gives back the width 500 although
    // GKSV has no window. No position was set here, and x comes back as 0.
    winsiz(500, 600);
    tvxtest::start_plot("GKSV");
    getwin(nullptr, nullptr, nullptr, nullptr);
    int x = -1, w = -1;
    getwin(&x, nullptr, &w, nullptr);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(w, 500);
}
