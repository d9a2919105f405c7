// Axis labels: the label texts of every label type, the month-based date
// steps and the label settings.
#include <cmath>
#include <limits>
#include <string>

#include "axes2d/axes2d.h"
#include "axes2d/axes_test.h"

using tvxtest::Fresh;

namespace {

// The text of one label: v is the axis value, i the label's index from 0, log is 1 on a
// logarithmic axis, and axis is 1 for X or 2 for Y.
std::string label(glbvar *rec, float v, int i, int log, int axis)
{
    char out[TVX_LABEL_SIZE];
    glabxy(rec, v, i, log, axis, out);
    return out;
}

}  // namespace

TEST_F(Fresh, LabelTexts)
{
    glbvar *rec = axes::start();
    // Needed by the DATE rows: day 0 is 1 January 2004. January and February of that leap year
    // have 31 + 29 = 60 days, so 60.2 reads 1 March with the fraction dropped.
    basdat(1, 1, 2004);
    // The default control characters: "[" raises, "$" resets.
    struct Case {
        const char *type;
        // A count of -1 drops the decimal point as well, so 2.5 rounds to "3".
        int digits;
        int axis;
        // With 1 the value is the exponent: 2.0 reads 100.00 as FLOA but 2 as ELOG.
        int log;
        // Time types take seconds, rounded and wrapped to one day: 3599.6 becomes 3600 and reads
        // 0100, -60 reads 2359, and three days plus 3660 seconds read 0101.
        float v;
        const char *text;
    } cases[] = {
        {"FLOA", 1, 1, 0, 2.0f, "2.0"},
        {"FLOA", -1, 1, 0, 2.5f, "3"},
        {"FLOA", 2, 1, 1, 2.0f, "100.00"},              // log axis, plain numbers
        {"ELOG", -1, 1, 1, 2.0f, "2"},                  // log axis, the exponent
        {"LOG", -1, 1, 1, 3.0f, "10[3$"},
        {"CLOG", -1, 1, 1, 0.0f, "10[0$"},
        {"EXP", 2, 1, 0, 0.0f, "0.00*10[0$"},
        {"EXP", 2, 1, 0, 500.0f, "5.00*10[2$"},
        {"EXP", 2, 1, 0, 1000.0f, "1.00*10[3$"},
        {"EXP", 1, 1, 0, -0.00125f, "-1.2*10[-3$"},
        {"EXP", 0, 1, 0, 99999.0f, " 1*10[5$"},          // a mantissa rounding to 10 moves on
        {"FEXP", 1, 1, 0, 1500.0f, "1.5E3"},
        {"EXP", 1, 1, 1, 3.0f, "1.0*10[3$"},            // log axis: 10 to the value
        {"TIME", -1, 1, 0, 3599.6f, "0100"},
        {"TIME", -1, 1, 0, -60.0f, "2359"},
        {"TIME", -1, 1, 0, 86400.0f * 3 + 3660.0f, "0101"},
        {"SECO", -1, 1, 0, 3725.0f, "010205"},
        {"HOUR", -1, 1, 0, 7200.0f, "2"},
        {"HOUR", -1, 1, 0, 50400.0f, "14"},
        {"MAP", -1, 1, 0, 30.0f, "30[o$ E"},
        {"MAP", -1, 2, 0, -30.0f, "30[o$ S"},
        {"MAP", -1, 1, 0, 0.0f, "0[o$"},
        {"LMAP", -1, 2, 0, 45.0f, "45[o$ n"},
        {"DMAP", -1, 1, 0, -30.0f, "-30[o$  "},
        {"DATE", -1, 1, 0, 4.0f, "5-Jan-2004"},
        {"DATE", -1, 1, 0, 60.2f, "1-Mar-2004"},
        {"MYLA", -1, 1, 0, 0.0f, "first"},
    };
    // mylab counts labels from 1 while glabxy counts from 0, so the index 0 used in the loop finds
    // this text.
    mylab("first", 1, "X");
    for (const Case &c : cases) {
        labels(c.type, c.axis == 1 ? "X" : "Y");
        // The record counts axes from 0, one less than the axis number given to glabxy.
        rec->axdraw.digits[c.axis - 1] = c.digits;
        EXPECT_EQ(label(rec, c.v, 0, c.log, c.axis), c.text) << c.type << " " << c.v;
    }
    // Time labels with colons.
    labels("TIME", "X");
    // The setting stays on, so the SECO label after it gets its colons without another call.
    timopt();
    EXPECT_EQ(label(rec, 3599.6f, 0, 0, 1), "01:00");
    labels("SECO", "X");
    EXPECT_EQ(label(rec, 3725.0f, 0, 0, 1), "01:02:05");
    // User labels past the count are empty.
    labels("MYLA", "X");
    // One user label is set, so index 1 is the first without a text.
    EXPECT_EQ(label(rec, 0.0f, 1, 0, 1), "");
    axes::finish();
}

TEST_F(Fresh, DateLabelForms)
{
    glbvar *rec = axes::start();
    basdat(1, 1, 2004);
    labels("DATE", "X");
    // The rows build on each other: each changes one setting and keeps those before it, so moving
    // or removing a row changes the expected texts after it.
    struct Case {
        const char *key, *value;
        // Day 60 is 1 March 2004 and day 65 is 6 March, a Saturday.
        float day;
        const char *text;
    } cases[] = {
        {"LAN", "GERM", 60, "1-M!ar-2004"},   // March keeps its umlaut sequence
        {"MON", "FULL", 60, "1-M!arz-2004"},
        {"DAY", "NAME", 60, "Mo-M!arz-2004"},  // 1 March 2004 is a Monday
        {"DAY", "FULL", 65, "Sonnabend-M!arz-2004"},
        {"DAY", "NAME", 65, "Sa-M!arz-2004"},
        {"LAN", "ENGL", 65, "Sat-March-2004"},
        {"CAS", "UPPE", 65, "SAT-MARCH-2004"},
        {"MON", "TINY", 65, "SAT-M-2004"},
        {"CAS", "NONE", 65, "Sat-M-2004"},
        {"MON", "LONG", 65, "Sat-03-2004"},
        {"DAY", "LONG", 65, "06-03-2004"},
        {"YEA", "SHOR", 65, "06-03-04"},
        {"FOR", "YMD", 65, "04-03-06"},
        {"SEP", "/", 65, "04/03/06"},
        {"DAY", "NONE", 65, "04/03"},
        {"MON", "SHOR", 65, "04/3"},
        {"YEA", "NONE", 65, "3"},
    };
    for (const Case &c : cases) {
        // A part set to NONE takes its separator with it: without the day, 04/03/06 becomes 04/03.
        labmod(c.key, c.value, "X");
        EXPECT_EQ(label(rec, c.day, 0, 0, 1), c.text) << c.key << " " << c.value;
    }
    // The warning repeats the unknown key in brackets.
    const std::string out = axes::said([] { labmod("XYZ", "FULL", "X"); });
    EXPECT_NE(out.find("Warning   2: Incorrect parameter in LABMOD!   (XYZ)"), std::string::npos) << out;
    axes::finish();
}

TEST_F(Fresh, ExponentFormStopsOnNonFiniteValues)
{
    glbvar *rec = axes::start();
    char out[TVX_LABEL_SIZE];
    // What matters is that the calls return: infinity divided by ten stays infinite and
    // comparisons with NaN are false, so scaling the mantissa into range cannot end by itself for
    // these values.
    for (float v : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_GT(gexpno(rec, v, 1, out, 1), 0);
        EXPECT_GT(gexpno(rec, v, 1, out, 2), 0);
    }
    // The result is the length of the text: "1.0E-30" has 7 characters. The last argument 2
    // selects the E form.
    EXPECT_EQ(gexpno(rec, 1.0e-30f, 1, out, 2), 7);
    EXPECT_STREQ(out, "1.0E-30");
    axes::finish();
}

TEST_F(Fresh, MonthBasedDateSteps)
{
    glbvar *rec = axes::start();
    basdat(1, 1, 2004);
    struct Case {
        float start, end;
        // Kind 1 steps by months, 2 by quarters, 3 by half years, 4 by years and 5 by two months;
        // count is the number of whole steps that fit into the span.
        int kind, count;
    } counts[] = {
        {0, 366, 1, 12}, {0, 366, 2, 4}, {0, 366, 3, 2}, {0, 366, 4, 1}, {0, 366, 5, 6},
        {0, 365, 4, 0},   // 2004 has 366 days
        {100, -266, 1, 12},  // an end below the start counts the same span
    };
    for (const Case &c : counts) EXPECT_EQ(jqqnlb(rec, c.start, c.end, c.kind), c.count) << c.kind << " " << c.end;
    // Receives the nominal step length, 30 days for a month and 365 for a year, while the returned
    // position follows the real calendar.
    float nominal = 0.0f;
    // Index 0 gives the start itself.
    EXPECT_FLOAT_EQ(qqxlab(rec, 0, 366, &nominal, 0, 1), 0.0f);
    EXPECT_FLOAT_EQ(nominal, 30.0f);
    // One month on from 1 January is 1 February, day 31, although the nominal step is 30.
    EXPECT_FLOAT_EQ(qqxlab(rec, 0, 366, &nominal, 1, 1), 31.0f);
    EXPECT_FLOAT_EQ(qqxlab(rec, 0, 366, &nominal, 1, 2), 91.0f);  // January to March of a leap year
    // Two years on, counting the leap year: 366 + 365 = 731.
    EXPECT_FLOAT_EQ(qqxlab(rec, 0, 3000, &nominal, 2, 4), 731.0f);
    EXPECT_FLOAT_EQ(nominal, 365.0f);
    // An end below the start turns the direction round: one month back from 1 January 2004 is 1
    // December 2003, day -31.
    EXPECT_FLOAT_EQ(qqxlab(rec, 0, -100, &nominal, 1, 1), -31.0f);  // back into December
    axes::finish();
}

TEST_F(Fresh, LabelSettings)
{
    glbvar *rec = axes::start();
    const tvx_axdraw &p = rec->axdraw;
    struct Case {
        const char *type;
        // lab_class groups the types: 1 for times, 2 for maps, 3 for dates, otherwise 0. log_form
        // is 1 for powers of ten, 3 for the bare exponent and 2 for the rest. cpower is set for
        // EXP and CLOG.
        int lab_type, lab_class, log_form, cpower;
    } types[] = {
        {"NONE", 0, 0, 2, 0}, {"FLOA", 1, 0, 2, 0}, {"EXP", 2, 0, 2, 1}, {"LOG", 3, 0, 1, 0},
        {"CLOG", 4, 0, 1, 1}, {"ELOG", 5, 0, 3, 0}, {"MAP", 6, 2, 2, 0}, {"DMAP", 7, 2, 2, 0},
        {"LMAP", 8, 2, 2, 0}, {"TIME", 9, 1, 2, 0}, {"HOUR", 10, 1, 2, 0}, {"SECO", 11, 1, 2, 0},
        {"MYLA", 12, 0, 2, 0}, {"FEXP", 13, 0, 2, 0}, {"DATE", 14, 3, 2, 0},
    };
    for (const Case &c : types) {
        // Axis names may be in lower case. X is left out, so its type must still be 1 after each
        // call.
        labels(c.type, "yz");
        for (int k : {1, 2}) {
            EXPECT_EQ(p.lab_type[k], c.lab_type) << c.type;
            EXPECT_EQ(p.lab_class[k], c.lab_class) << c.type;
            EXPECT_EQ(p.log_form[k], c.log_form) << c.type;
            EXPECT_EQ(p.cpower[k], c.cpower) << c.type;
        }
        EXPECT_EQ(p.lab_type[0], 1) << c.type;
    }
    labels("MAXI", "BARS");
    EXPECT_EQ(rec->bars.lab_type, 3);
    labels("CONL", "CONTOUR");
    EXPECT_EQ(rec->bars.con_lab_mode, 1);
    EXPECT_EQ(rec->bars.con_lab_text, 1);

    // Y is not named and keeps its one digit.
    digits(3, "XZ");
    EXPECT_EQ(p.digits[0], 3);
    EXPECT_EQ(p.digits[1], 1);
    // Percent and data values of pie labels have separate digit counts; this call must leave the
    // second alone.
    labdig(2, "PERCENT");
    EXPECT_EQ(rec->bars.pie_lab_pct_digits, 2);
    EXPECT_EQ(rec->bars.pie_lab_data_digits, 1);
    std::string out = axes::said([] { digits(101, "X"); });
    EXPECT_NE(out.find("Warning   2: Incorrect parameter in DIGITS!   ( 101)"), std::string::npos) << out;
    // Replaces the 3 digits just set for Z by -1, which gives integer labels.
    intax();
    EXPECT_EQ(p.digits[2], -1);
    labpos("CENT", "BARS");
    EXPECT_EQ(rec->bars.lab_pos, 32);
    labpos("SHIFT", "Y");
    EXPECT_EQ(p.lab_pos[1], 2);
    labtyp("VERT", "X");
    EXPECT_EQ(p.lab_orient[0], 1);
    labjus("INWA", "Y");
    EXPECT_EQ(p.lab_just[1], 4);
    labdis(50, "XY");
    EXPECT_EQ(p.lab_dist[1], 50);
    labclr(7, "pie");
    EXPECT_EQ(rec->bars.pie_lab_colour, 7);
    logtic("FULL");
    EXPECT_EQ(p.log_tics, 1);
    expzlb("BOTH");
    EXPECT_EQ(p.bar_exps, 2);

    // The count follows the highest number given, so it is 3 although labels 1 and 2 have no text
    // yet.
    mylab("A", 3, "X");
    EXPECT_EQ(p.user_labels[0], 3);
    // The repeated number draws a warning, yet the new text still replaces the old one.
    out = axes::said([] { mylab("B", 3, "X"); });
    EXPECT_NE(out.find("Warning   6: Same tick number as in a call before in MYLAB!   (   3)"), std::string::npos)
        << out;
    EXPECT_STREQ(p.user_label[0][2], "B");
    // The text has 40 characters; it is cut to 32 rather than refused.
    mylab("a text longer than thirty-two characters", 1, "X");
    EXPECT_EQ(std::string(p.user_label[0][0]).size(), 32u);
    axes::finish();
}

TEST_F(Fresh, LabelsReachThePlot)
{
    // Horizontal labels on the lower X axis stand below it, centred on
    // their ticks.
    glbvar *rec = axes::start();
    // Without ticks the labels start at the label distance from the axis, with no tick length to
    // add.
    rec->axdraw.ticks[0] = rec->axdraw.ticks[1] = 0;
    // A step of 5 puts the label 5.0 exactly in the middle of the X axis, the one label examined
    // here.
    graf(0, 10, 0, 5, 0, 5, 0, 5);
    const int px = rec->axdraw.pos_x, py = rec->axdraw.pos_y, lx = rec->axdraw.len[0];
    const int below = py + rec->axdraw.lab_dist[0];
    const int h = rec->text.height;
    // Taken before the plot ends, in the text height the labels were drawn with.
    const int w = nlmess("5.0");
    endgrf();
    const auto moves = axes::finish();
    // Strokes below the X axis within one text height of the label line.
    double lo = 1e9, hi = -1e9;
    int n = 0;
    for (const auto &m : moves) {
        if (m.pen == 0 || m.y < below - 0.5 || m.y > below + h + 0.5) continue;
        // One label width to either side of the middle keeps the strokes of the labels at 0 and 10
        // out of the extent.
        if (m.x < px + (lx - 1) / 2.0 - w || m.x > px + (lx - 1) / 2.0 + w) continue;
        lo = std::min(lo, m.x);
        hi = std::max(hi, m.x);
        n++;
    }
    // With no strokes found, lo and hi would still hold their start values and the centre would
    // mean nothing.
    ASSERT_GT(n, 0);
    // A quarter of the width is allowed because the strokes of the characters need not fill the
    // measured width evenly.
    EXPECT_NEAR((lo + hi) / 2.0, px + (lx - 1) / 2.0, w / 4.0);
}

namespace {

// The pen moves of a plot whose axis system graf draws after setup(), and
// what the plot printed.
template <typename F>
std::vector<tvxtest::PlotMove> axis_plot(F setup, const float (&scl)[8], std::string *said = nullptr)
{
    glbvar *rec = axes::start();
    height(20);
    rec->axdraw.ticks[0] = rec->axdraw.ticks[1] = 1;
    rec->axdraw.len[0] = 2200;
    rec->axdraw.len[1] = 1400;
    // Runs after the fixed settings and before graf, so setup can override them and its label
    // settings reach the axes.
    setup();
    const std::string out = axes::said([&] { graf(scl[0], scl[1], scl[2], scl[3], scl[4], scl[5], scl[6], scl[7]); });
    // The output is captured in either case; callers that don't care about warnings leave said
    // out.
    if (said != nullptr) *said = out;
    endgrf();
    auto moves = axes::finish();
    qqsglb(1);
    return moves;
}

// Compares two plots move by move, in order. An ASSERT that fails leaves this function but not the
// calling test, which goes on with its next case.
void expect_same_moves(const std::vector<tvxtest::PlotMove> &got, const std::vector<tvxtest::PlotMove> &want,
                       const char *what)
{
    // Must come first, since the loop indexes want by the size of got.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); i++) {
        ASSERT_EQ(got[i].pen, want[i].pen) << what << " move " << i;
        ASSERT_NEAR(got[i].x, want[i].x, 0.05) << what << " move " << i;
        ASSERT_NEAR(got[i].y, want[i].y, 0.05) << what << " move " << i;
    }
}

}  // namespace

// The labels an axis draws are the texts given as user labels in an
// otherwise equal plot: labels at zero read 0.00 (not -0.00, as float steps
// that miss zero by 1e-8 would print), and date labels before the base date
// name each day once.
TEST_F(Fresh, LabelsDrawTheirValuesTexts)
{
    struct Case {
        const char *what;
        // In the order of graf's arguments: begin, end, first label and step for X, then the same
        // for Y.
        float scl[8];
        const char *type;
        const char *axes;  // axes with these labels; the others have none
        // The expected texts in label order, starting at the first label; an axis without labels
        // has an empty list.
        std::vector<const char *> x, y;
    } cases[] = {
        {"zero reached in float steps", {-1.35f, 1.35f, -1.35f, 0.45f, -0.05f, 0.05f, -0.05f, 0.01f}, "FLOA", "XY",
         {"-1.35", "-0.90", "-0.45", "0.00", "0.45", "0.90", "1.35"},
         {"-0.05", "-0.04", "-0.03", "-0.02", "-0.01", "0.00", "0.01", "0.02", "0.03", "0.04", "0.05"}},
        {"days before the base date", {-3, 3, -3, 1, 0, 1, 0, 1}, "DATE", "X",
         {"29-Dec-2003", "30-Dec-2003", "31-Dec-2003", "1-Jan-2004", "2-Jan-2004", "3-Jan-2004", "4-Jan-2004"},
         {}},
    };
    for (const Case &c : cases) {
        auto labelled = [&] {
            basdat(1, 1, 2004);
            labdig(2, "XY");
            // Clears both axes first, so that an axis not named in the case stays without labels.
            labels("NONE", "XY");
            labels(c.type, c.axes);
            labjus("RIGH", "XY");
        };
        auto given = [&] {
            // Takes over all settings of the other plot and then changes the label type, so the
            // source of the texts is the one difference between the two plots.
            labelled();
            labels("MYLA", c.axes);
            // User labels are numbered from 1, so x[0] becomes label 1 and stands at the first
            // label of the axis.
            for (size_t i = 0; i < c.x.size(); i++) mylab(c.x[i], static_cast<int>(i) + 1, "X");
            for (size_t i = 0; i < c.y.size(); i++) mylab(c.y[i], static_cast<int>(i) + 1, "Y");
        };
        std::string said;
        // The generated labels are drawn first; the plot with the given texts follows as the
        // reference.
        const auto got = axis_plot(labelled, c.scl, &said);
        EXPECT_EQ(said, "") << c.what;
        expect_same_moves(got, axis_plot(given, c.scl), c.what);
    }
}

// Month, quarter and year steps before the base date start on the first day
// of their month.
TEST_F(Fresh, MonthStepsBeforeTheBaseDate)
{
    glbvar *rec = axes::start();
    // Has to precede the table below, whose days come from incdat and would be 0 without a base
    // date.
    basdat(1, 1, 2004);
    labels("DATE", "X");
    struct Case {
        int kind;
        const char *what;
        // The start as a day number before the base date: -31 for December, -92 for October and
        // -730 for 2002.
        int day;
        const char *first, *second;
    } cases[] = {
        {1, "months", incdat(1, 12, 2003), "1-Dec-2003", "1-Jan-2004"},
        {2, "quarters", incdat(1, 10, 2003), "1-Oct-2003", "1-Jan-2004"},
        {4, "years", incdat(1, 1, 2002), "1-Jan-2002", "1-Jan-2003"},
    };
    for (const Case &c : cases) {
        const float start = static_cast<float>(c.day);
        float nominal = 0;
        // The end at 400 lies above every start, so index 1 steps forward: -31 plus the 31 days of
        // December gives 0, which is 1 January 2004.
        const float next = qqxlab(rec, start, 400.0f, &nominal, 1, c.kind);
        // Reading both positions back as dates shows a start or step that is off by a day, such as
        // 30 November in place of 1 December.
        EXPECT_EQ(label(rec, start, 0, 0, 1), c.first) << c.what;
        EXPECT_EQ(label(rec, next, 1, 0, 1), c.second) << c.what;
    }
    axes::finish();
}
