// Level gate, argument checks, warnings and the message stream.
#include "common/tvxtest.h"

using tvxtest::Fresh;

namespace {

// Takes a plain function pointer, so only lambdas without captures fit. GoogleTest allows one
// stdout capture at a time, so fn must not start another.
std::string captured(void (*fn)())
{
    testing::internal::CaptureStdout();
    fn();
    return testing::internal::GetCapturedStdout();
}

}  // namespace

TEST_F(Fresh, FirstCallCreatesRecordWithDefaultsEvenWhenRefused)
{
    // No record exists until the first library call. tvxfin is refused at level 0, yet it has to
    // create the record in order to warn, and that warning is already in the count of 1 checked
    // below.
    EXPECT_EQ(qqgglb(), nullptr);
    std::string out = captured([] { tvxfin(); });
    EXPECT_EQ(out, " <<<< Warning   3: Incorrect level in TVXFIN!   (   0)\n");
    glbvar *rec = qqgglb();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->msg.unit, 6);
    EXPECT_EQ(rec->msg.warnings, 1);
    EXPECT_EQ(rec->modes.screen_mode, 4);
    EXPECT_EQ(rec->colour.x11_backing, 2);
    EXPECT_FLOAT_EQ(rec->scale.page_cm_w, 2969.0f);
    EXPECT_FLOAT_EQ(rec->scale.page_cm_h, 2099.0f);
    EXPECT_STREQ(rec->names.page_format, "DA4L");
    EXPECT_EQ(rec->modes.byte_swap, 1);
    EXPECT_EQ(rec->opts.pdf_mode, 1);
    EXPECT_EQ(rec->opts.cgm_version, 1);
    EXPECT_EQ(rec->opts.tiff_res, 100);
    EXPECT_EQ(rec->opts.tiff_unit, 2);
    EXPECT_EQ(rec->msg.count, 1);
    // A second creation request leaves the record alone.
    rec->base.nvec = 77;
    // 77 is a marker that a rebuilt record would lose.
    EXPECT_EQ(qqsglb(0), 1);
    EXPECT_EQ(qqgglb()->base.nvec, 77);
}

TEST_F(Fresh, ErrdevKeywords)
{
    // Three letters are too few for a keyword, while "file" passes in lower case.
    std::string out = captured([] { errdev("FIL"); });
    EXPECT_EQ(out, " <<<< Warning   2: Incorrect parameter in ERRDEV!   (FIL)\n");
    out = captured([] { errdev("file"); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(qqgglb()->msg.err_dev, 1);
}

TEST_F(Fresh, ValueChecks)
{
    // getlev is called for its side effect: it leaves GETLEV as the current routine name, which
    // jqqval then prints in its warnings.
    getlev();
    // An upper bound below the lower one, as in {5, 1, 0}, switches the upper check off. Bounds
    // are inclusive, so 3 passes in 1 to 3. The value is printed at least four wide, and -12345
    // widens the field.
    struct Case {
        int v, lo, hi, bad;
        const char *text;
    } cases[] = {
        {5, 1, 0, 0, ""},
        {0, 1, 0, 1, " <<<< Warning   2: Incorrect parameter in GETLEV!   (   0)\n"},
        {3, 1, 3, 0, ""},
        {4, 1, 3, 1, " <<<< Warning   2: Incorrect parameter in GETLEV!   (   4)\n"},
        {-12345, 0, 10, 1, " <<<< Warning   2: Incorrect parameter in GETLEV!   (-12345)\n"},
    };
    for (const Case &c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(jqqval(c.v, c.lo, c.hi), c.bad) << c.v;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.text);
    }
}

TEST_F(Fresh, DateChecks)
{
    getlev();
    struct Case {
        int d, m, y, bad;
        const char *appended;
    } cases[] = {
        {29, 2, 2001, 1, "(  29)"}, {29, 2, 2000, 0, ""},    {29, 2, 1900, 1, "(  29)"},
        {31, 4, 2001, 0, ""},       {1, 1, 999, 1, "( 999)"}, {32, 1, 2001, 1, "(  32)"},
        {1, 13, 2001, 1, "(  13)"}, {30, 2, 2004, 1, "(  30)"},
    };
    // The warning carries the part of the date that failed: the year for 999, the month for 13,
    // otherwise the day. February follows the century rule, so 29.2. passes in 2000 but not in
    // 1900.
    for (const Case &c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(jqqdat(c.d, c.m, c.y), c.bad) << c.d << "." << c.m << "." << c.y;
        std::string out = testing::internal::GetCapturedStdout();
        if (c.bad)
            EXPECT_NE(out.find(c.appended), std::string::npos) << out;
        else
            EXPECT_EQ(out, "");
    }
}

TEST_F(Fresh, KeywordMatching)
{
    getlev();
    // Entries are four characters wide, blank-padded and joined by '+'; the result counts from 1,
    // with 0 for no match. Four letters decide: RAINBOW matches as RAIN, "vga" matches the padded
    // "VGA ", but "RAI" does not match RAIN.
    const char *list = "SMAL+RAIN+SPEC+GREY+RRAI+RSPE+RGRE+VGA +TEMP";
    EXPECT_EQ(jqqind(list, 9, "RAINBOW"), 2);
    EXPECT_EQ(jqqind(list, 9, "rainbo"), 2);
    EXPECT_EQ(jqqind(list, 9, "vga"), 8);
    EXPECT_EQ(jqqind("OFF +ON  ", 2, "on"), 2);
    testing::internal::CaptureStdout();
    EXPECT_EQ(jqqind(list, 9, "RAI"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              " <<<< Warning   2: Incorrect parameter in GETLEV!   (RAI)\n");
}

TEST_F(Fresh, WarningsAreCountedWhenMessagesAreOff)
{
    testing::internal::CaptureStdout();
    unit(nullptr);  // at level 0: warns, then switches messages off
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " <<<< Warning   3: Incorrect level in UNIT!   (   0)\n");
    testing::internal::CaptureStdout();
    errdev("XXX");
    errdev("YYY");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // One warning from unit and two silent ones from errdev make 3.
    EXPECT_EQ(qqgglb()->msg.count, 3);
    // A level warning at level 0 still shows: the gate turns messages back on.
    std::string out = captured([] { erase(); });
    EXPECT_EQ(out, " <<<< Warning   3: Incorrect level in ERASE!   (   0)\n");
}

TEST_F(Fresh, ErrmodSwitches)
{
    getlev();
    glbvar *rec = qqgglb();
    // All three switches start at 1, so that each zero below must come from ALL.
    rec->msg.warnings = rec->curve.data_check = rec->area.protocol = 1;
    testing::internal::CaptureStdout();
    errmod("ALL", "OFF");
    EXPECT_EQ(rec->msg.warnings, 0);
    EXPECT_EQ(rec->curve.data_check, 0);
    EXPECT_EQ(rec->area.protocol, 0);
    errmod("warn", "on");
    EXPECT_EQ(rec->msg.warnings, 1);
    errmod("PROT", "MAYBE");  // unknown second keyword: nothing changes
    EXPECT_EQ(rec->area.protocol, 0);
    errmod("CHEC", "ON");
    EXPECT_EQ(rec->curve.data_check, 1);
    nochek();
    EXPECT_EQ(rec->curve.data_check, 0);
    std::string out = testing::internal::GetCapturedStdout();
    // errmod and nochek work at level 0 but warn about it.
    EXPECT_NE(out.find("Incorrect level in ERRMOD!"), std::string::npos);
    EXPECT_NE(out.find("(MAYBE)"), std::string::npos);
}

TEST_F(Fresh, ErrmesOutsideTable)
{
    getlev();
    glbvar *rec = qqgglb();
    testing::internal::CaptureStdout();
    // 59 has no entry in the message table, so errmes prints a line of its own form and leaves a
    // single blank as the text.
    errmes(rec, 59);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "<<<< Incorrect parameter in errmes! (  59)\n");
    EXPECT_STREQ(rec->msg.text, " ");
    // warnin(101) prints the text stored here, followed by the current routine name, still GETLEV.
    qqserr("Points are collinear");
    testing::internal::CaptureStdout();
    warnin(101);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " <<<< Warning 101: Points are collinear in GETLEV!\n");
}

TEST_F(Fresh, UnitRedirectsMessages)
{
    FILE *f = std::tmpfile();
    // The level warning of this call goes out before the switch, so the first line in f is the one
    // from errdev.
    unit(f);
    EXPECT_EQ(qqgglb()->msg.unit, 1);
    errdev("BAD");
    // C requires repositioning between writing and reading the same stream; it also brings fgets
    // to the first line.
    std::rewind(f);
    char buf[200] = {0};
    ASSERT_NE(std::fgets(buf, sizeof buf, f), nullptr);
    EXPECT_STREQ(buf, " <<<< Warning   2: Incorrect parameter in ERRDEV!   (BAD)\n");
    // Messages go back to stdout before f is closed, or the record would keep a closed stream.
    unit(stdout);
    EXPECT_EQ(qqgglb()->msg.unit, 6);
    std::fclose(f);
}
