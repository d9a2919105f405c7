// Shielded regions: the region list, the cut of segments at the regions'
// borders as pen moves in a GKSVEX file, and the removal and visibility
// routines.
#include "pipeline/pipeline.h"

using pipeline::expect_moves;
using pipeline::finish_plot;
using pipeline::Move;
using pipeline::start_plot;
using tvxtest::Fresh;
using tvxtest::PlotMove;

namespace {

// A plot whose user regions draw no frame.
glbvar *start_unframed()
{
    glbvar *rec = start_plot();
    rec->axdraw.frame = 0;
    return rec;
}

// Strokes one line as a path of its own, so that the regions present at the time of the call
// decide its cuts.
void segment(glbvar *rec, float x1, float y1, float x2, float y2)
{
    strtqq(rec, x1, y1);
    connqq(rec, x2, y2);
    qqstrk(rec);
}

// The region list is one flat run of integers with records of different lengths, so the caller has
// to know where a record starts and how many entries it has.
std::vector<int> record(const glbvar *rec, int first, int n)
{
    return std::vector<int>(rec->shield.list + first, rec->shield.list + first + n);
}

}  // namespace

// The rectangle reaches to x = 299, so the segment lies wholly inside: both ends appear as pen-up
// moves (3) and no draw (2) remains.
TEST_F(Fresh, SegmentInsideRectangleIsOneMove)
{
    glbvar *rec = start_unframed();
    shlrec(100, 100, 200, 200);
    segment(rec, 150, 150, 250, 150);
    expect_moves(finish_plot(), {{3, 150, 150}, {3, 250, 150}});
}

TEST_F(Fresh, SegmentCrossingCircleMovesOverIt)
{
    glbvar *rec = start_unframed();
    shlcir(500, 500, 100);
    // The circle cuts y = 500 at 500 - 100 and 500 + 100; the pen draws to 400, is lifted across
    // to 600 and draws on.
    segment(rec, 300, 500, 700, 500);
    expect_moves(finish_plot(), {{3, 300, 500}, {2, 400, 500}, {3, 600, 500}, {2, 700, 500}});
}

TEST_F(Fresh, CutsOfEveryKind)
{
    // Each region lies across the horizontal line y = 500 from x 0 to 1000.
    struct Case {
        const char *what;
        void (*add)();
        float enter, leave;
    };
    // Sides include both end units: 400 + 201 - 1 = 600. The rectangle turned by 180 degrees
    // extends left from its corner, to 400 - 199 = 201. The ellipse turned by 90 degrees shows its
    // short half axis, 500 - 50 to 500 + 50, and the pie from 90 to 270 degrees is the left half
    // of its disc.
    const Case cases[] = {
        {"rectangle", [] { shlrec(400, 450, 201, 101); }, 400, 600},
        {"rotated rectangle", [] { shlrct(400, 550, 200, 100, 180.0f); }, 201, 400},
        {"ellipse", [] { shlell(500, 500, 150, 50, 0.0f); }, 350, 650},
        {"turned ellipse", [] { shlell(500, 500, 150, 50, 90.0f); }, 450, 550},
        {"pie", [] { shlpie(500, 500, 100, 90.0f, 270.0f); }, 400, 500},
        {"polygon", [] {
             const int x[] = {400, 600, 600, 400}, y[] = {400, 400, 600, 600};
             shlpol(x, y, 4);
         },
         400, 600},
    };
    for (const Case &c : cases) {
        glbvar *rec = start_unframed();
        c.add();
        // Exactly one region must be listed in each pass, so nothing may carry over from the plot
        // before.
        ASSERT_EQ(shlind(), 1) << c.what;
        segment(rec, 0, 500, 1000, 500);
        // The borders are compared to within 0.6 units here, not the default 0.01.
        expect_moves(finish_plot(), {{3, 0, 500}, {2, c.enter, 500}, {3, c.leave, 500}, {2, 1000, 500}}, 0.6,
                     c.what);
        qqsglb(1);
    }
}

TEST_F(Fresh, SuspendedRegionNoLongerCuts)
{
    glbvar *rec = start_unframed();
    shlrec(100, 100, 100, 100);
    // The id is taken from the state because shlvis addresses a region by it.
    const int id = rec->shield.last_id;
    shlvis(id, "OFF");
    segment(rec, 0, 150, 300, 150);
    shlvis(id, "ON");
    segment(rec, 0, 150, 300, 150);
    // The first segment passes uncut; the second is cut at 100 and at 100 + 100 - 1 = 199, so
    // switching a region off keeps it in the list.
    expect_moves(finish_plot(),
                 {{3, 0, 150}, {2, 300, 150}, {3, 0, 150}, {2, 100, 150}, {3, 199, 150}, {2, 300, 150}});
}

TEST_F(Fresh, RegionRecordsInWholePlotUnits)
{
    glbvar *rec = start_unframed();
    shlrec(10, 10, 5, 5);
    // A rectangle record holds its code, its id and two opposite corners; the far corner is 10 + 5
    // - 1 = 14.
    EXPECT_EQ(record(rec, 0, 6), (std::vector<int>{100, 1, 10, 10, 14, 14}));
    // Beyond the range of 16-bit entries.
    shlrec(40000, 70000, 5, 5);
    EXPECT_EQ(record(rec, 6, 6), (std::vector<int>{100, 2, 40000, 70000, 40004, 70004}));
    shlpie(500, 500, 50, 0.0f, 360.0f);
    // Pie angles are stored in thousandths of a radian: 360 degrees is 6.283 radians, hence 6283.
    EXPECT_EQ(record(rec, 12, 7), (std::vector<int>{500, 3, 500, 500, 50, 0, 6283}));
    shlpie(500, 500, 50, 0.0f, 361.0f);
    // A sweep of more than 360 degrees is stored as a circle, with code 300 and no angles.
    EXPECT_EQ(record(rec, 19, 5), (std::vector<int>{300, 4, 500, 500, 50}));
    // A polygon given closed is stored open; repeated points are skipped.
    const int x[] = {0, 100, 100, 100, 0, 0}, y[] = {0, 0, 0, 100, 100, 0};
    shlpol(x, y, 6);
    // Of the six points, the third repeats the second and the last repeats the first, so four
    // remain. The record takes 3 + 2 * 4 = 11 entries.
    EXPECT_EQ(record(rec, 24, 11), (std::vector<int>{600, 5, 4, 0, 0, 100, 0, 100, 100, 0, 100}));
    // The records add up to 6 + 6 + 7 + 5 + 11 = 35 entries.
    EXPECT_EQ(rec->shield.nwords, 35);
    finish_plot();
}

TEST_F(Fresh, RemovalKeepsCountsRight)
{
    glbvar *rec = start_unframed();
    // The source in force when a region is added marks its owner. This first region, id 1, belongs
    // to the legend and is not counted in nuser.
    rec->shield.source = TVX_SHIELD_LEGE;
    shlrec(0, 0, 10, 10);
    rec->shield.source = 0;
    shlrec(100, 0, 10, 10);  // id 2
    shlrec(200, 0, 10, 10);  // id 3
    shlrec(300, 0, 10, 10);  // id 4
    shldel(3);
    EXPECT_EQ(rec->shield.nuser, 2);
    // The count runs from the newest user region backwards: of ids 2 and 4, it is 4 that goes.
    shlres(1);  // leaves the first user region, id 2
    ASSERT_EQ(shlind(), 2);
    EXPECT_EQ(rec->shield.list[1], 1);
    // Rectangle records take 6 entries, so the second id is at 6 + 1 = 7.
    EXPECT_EQ(rec->shield.list[7], 2);
    // id 0 removes the user regions only.
    shldel(0);
    ASSERT_EQ(shlind(), 1);
    // The code combines kind and source: 100 for a rectangle plus 50 for the legend.
    EXPECT_EQ(rec->shield.list[0], 150);
    shield("LEGE", "DELE");
    EXPECT_EQ(shlind(), 0);
    // An empty list gives ids from 1 again.
    shlrec(0, 0, 10, 10);
    EXPECT_EQ(rec->shield.list[1], 1);
    finish_plot();
}

TEST_F(Fresh, ShieldSwitchesAndStates)
{
    glbvar *rec = start_unframed();
    shield("SYMB", "ON");
    // Sources are numbered from 1, the switches from 0.
    EXPECT_EQ(rec->shield.automatic[TVX_SHIELD_SYMB - 1], 1);
    rec->shield.source = TVX_SHIELD_SYMB;
    shlrec(0, 0, 10, 10);
    rec->shield.source = 0;
    shield("SYMB", "NOVI");
    // The last digit of the code marks a suspended region: 120 becomes 121, and VIS brings back
    // 120.
    EXPECT_EQ(rec->shield.list[0], 121);
    shield("SYMB", "VIS");
    EXPECT_EQ(rec->shield.list[0], 120);
    // RESE does two things: it turns the automatic switch off and removes the regions of that
    // source.
    shield("SYMB", "RESE");
    EXPECT_EQ(rec->shield.automatic[TVX_SHIELD_SYMB - 1], 0);
    EXPECT_EQ(shlind(), 0);
    // A bad keyword changes nothing.
    shield("XXXX", "ON");
    shield("SYMB", "XXXX");
    EXPECT_EQ(rec->shield.automatic[TVX_SHIELD_SYMB - 1], 0);
    finish_plot();
}

TEST_F(Fresh, ArgumentChecksAndFullList)
{
    glbvar *rec = start_unframed();
    // Each of these calls has an argument out of range: a zero or negative size, a radius above
    // 10000, a negative id or a count of 0.
    shlrec(0, 0, 0, 5);
    shlrct(0, 0, 5, -1, 30.0f);
    shlcir(0, 0, 10001);
    shlell(0, 0, 0, 5, 0.0f);
    shldel(-1);
    shlres(0);
    const int x[] = {0, 0, 0}, y[] = {0, 0, 0};
    // The count is read after the calls above, so the difference belongs to the polygon alone. Its
    // three equal points leave no area to shield.
    const int before = rec->msg.count;
    shlpol(x, y, 3);
    EXPECT_EQ(rec->msg.count, before + 1);
    EXPECT_EQ(shlind(), 0);
    // 166 rectangles of 6 entries fill 996 of the 1000; the next overflows.
    for (int i = 0; i < 166; i++) shlrec(i, 0, 1, 1);
    // This one would need 996 + 6 = 1002 entries. It is refused whole: the message is set and both
    // counts stay as they were.
    shlrec(0, 0, 1, 1);
    EXPECT_STREQ(rec->msg.text, "Blanking buffer overflow");
    EXPECT_EQ(shlind(), 166);
    EXPECT_EQ(rec->shield.nwords, 996);
    finish_plot();
}

TEST_F(Fresh, RectangleRulesAgreeUnderBottomOrigin)
{
    glbvar *rec = start_unframed();
    pagorg("BOTT");
    shlrec(100, 500, 50, 20);
    shlrct(100, 500, 50, 20, 0.0f);
    // Entries 2 and 3 are the first corner. With the origin at the bottom, y is stored as page
    // height minus 500, and an unrotated shlrct has to agree with shlrec.
    EXPECT_EQ(record(rec, 0, 6)[2], record(rec, 6, 6)[2]);
    EXPECT_EQ(record(rec, 0, 6)[3], record(rec, 6, 6)[3]);
    EXPECT_EQ(record(rec, 0, 6)[3], rec->base.page_h - 500);
    finish_plot();
}

TEST_F(Fresh, UserRegionFrame)
{
    glbvar *rec = start_plot();
    rec->axdraw.frame = 1;
    shlrec(100, 100, 50, 20);
    // The frame is drawn before the region exists, so it is not cut.
    expect_moves(finish_plot(),
                 {{3, 100, 100}, {2, 149, 100}, {2, 149, 119}, {2, 100, 119}, {2, 100, 100}});
}

TEST_F(Fresh, SortPairs)
{
    float x[] = {3, 1, 2, 5, 4}, y[] = {30, 10, 20, 50, 40};
    // The second array follows the first through the sort. The option is accepted in lower case
    // too; an unknown one gives a warning and leaves the order alone, so x[0] is still 5 from the
    // descending sort.
    sortr2(x, y, 5, "A");
    EXPECT_EQ(std::vector<float>(x, x + 5), (std::vector<float>{1, 2, 3, 4, 5}));
    EXPECT_EQ(std::vector<float>(y, y + 5), (std::vector<float>{10, 20, 30, 40, 50}));
    sortr2(x, y, 5, "d");
    EXPECT_EQ(std::vector<float>(y, y + 5), (std::vector<float>{50, 40, 30, 20, 10}));
    const std::string out = tvxtest::output_of([&] { sortr2(x, y, 5, "X"); });
    EXPECT_NE(out.find("Warning   2"), std::string::npos) << out;
    EXPECT_EQ(x[0], 5.0f);
}

TEST_F(Fresh, ShieldedTextAddsItsBox)
{
    glbvar *rec = start_unframed();
    shield("MESS", "ON");
    messag("Text", 100, 200);
    ASSERT_EQ(shlind(), 1);
    // An upright box of the text source around the text and its margin.
    EXPECT_EQ(rec->shield.list[0], 110);
    // The corner lies left of and above the text position (100, 200), which shows the margin;
    // entry 5 is the lower edge.
    EXPECT_LT(rec->shield.list[2], 100);
    EXPECT_LT(rec->shield.list[3], 200);
    EXPECT_GT(rec->shield.list[5], 235);
    // A line through the text is cut where the box is.
    segment(rec, 0, 220, 2000, 220);
    const std::vector<PlotMove> moves = finish_plot();
    size_t start = moves.size();
    // The text's own strokes are in the file too, so the segment is found by its starting move at
    // (0, 220). A start equal to the size means not found.
    for (size_t i = 0; i < moves.size(); i++)
        if (moves[i].pen == 3 && moves[i].x == 0.0 && std::fabs(moves[i].y - 220.0) < 0.01) start = i;
    ASSERT_LT(start, moves.size());
    std::vector<int> pens;
    for (size_t i = start + 1; i < moves.size(); i++)
        if (moves[i].pen != 0) pens.push_back(moves[i].pen);
    // Draw up to the box, lift across it, draw to the end.
    EXPECT_EQ(pens, (std::vector<int>{2, 3, 2}));
}
