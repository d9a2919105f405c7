// Checks of the generated glyph tables: sizes, and that every record decodes
// inside its tables the way the character drawing reads them.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "text/glyph_tables.h"

namespace {

// Expected figures and context for one generated table, kept by hand so that a regenerated table
// with other sizes fails here.
struct Expected {
    const TvxGlyphTable* table;
    // Tables with n = 0 carry strokes only. Their run starts index the coordinates of the table
    // named here, so range checks and decoding must use that table's n, packed flag and arrays.
    const TvxGlyphTable* points_of;  // table whose coordinates it uses
    int n, m, glyphs, records;
    int buffer_limit;                // outline points per glyph, 0 = none
};

// Each registered table needs a row, since the row count is compared with tvx_glyph_table_count.
// Order matters too: the letter tests pick rows 0 and 6 by position. A negative n marks a table
// with separate x and y arrays, and its absolute value is the number of points.
const Expected kExpected[] = {
    {&tvx_roman1_table, &tvx_roman1_table, 458, 665, 132, 101, 0},
    {&tvx_greek1_table, &tvx_roman1_table, 0, 390, 95, 52, 0},
    {&tvx_roman4_table, &tvx_roman4_table, 1113, 493, 132, 101, 0},
    {&tvx_greek4_table, &tvx_roman4_table, 0, 243, 95, 52, 0},
    {&tvx_roman5_table, &tvx_roman5_table, 1369, 696, 132, 101, 0},
    {&tvx_roman6_table, &tvx_roman6_table, 1778, 1114, 132, 101, 0},
    {&tvx_roman11_table, &tvx_roman11_table, -3112, 498, 132, 101, 129},
    {&tvx_roman12_table, &tvx_roman12_table, -3324, 496, 132, 101, 141},
    {&tvx_roman14_table, &tvx_roman14_table, -4748, 455, 132, 101, 157},
    {&lcomro_table, &lcomro_table, 1510, 2155, 209, 208, 0},
    {&lcomgr_table, &lcomgr_table, 877, 457, 95, 52, 0},
    {&lcmath_table, &lcmath_table, 380, 341, 95, 52, 0},
    {&lcomit_table, &lcomit_table, 411, 277, 102, 29, 0},
    {&lcomsc_table, &lcomsc_table, 1119, 510, 102, 59, 0},
    {&lcomcy_table, &lcomcy_table, 784, 786, 95, 66, 0},
    {&lgroma_table, &lgroma_table, 2355, 1251, 95, 94, 0},
    {&lgital_table, &lgital_table, 1365, 756, 95, 52, 0},
    {&lgscri_table, &lgscri_table, 1922, 960, 102, 59, 0},
};

struct Point {
    double x, y;
};
using StrokeRun = std::vector<Point>;
using Glyph = std::vector<StrokeRun>;

// Bytes are signed, so 0xFF reads as -1. The offset word 2050 is 0x0802: low byte 2 for x, high
// byte 8 for y.
int low_byte(int16_t w) { return static_cast<int8_t>(static_cast<uint16_t>(w) & 0xFF); }
int high_byte(int16_t w) { return static_cast<int8_t>((static_cast<uint16_t>(w) >> 8) & 0xFF); }

// Decodes every record: skip records by their length word, then read the
// runs N, S [, offset] until the record is used up.  Every failure of the
// table's structure is reported; the decoded glyphs are returned.
std::vector<Glyph> decode(const Expected& e) {
    // Strokes come from t but coordinates from pts. The two differ for the Greek tables that
    // borrow Roman points.
    const TvxGlyphTable& t = *e.table;
    const TvxGlyphTable& pts = *e.points_of;
    const int npoints = pts.n < 0 ? -pts.n : pts.n;
    // Offset bytes are scaled before they are added to the points: half units for packed tables,
    // steps of two for the others. In a packed table, offset word 2050 therefore moves a run by
    // (1, 4).
    const double unit = pts.packed ? 0.5 : 2.0;
    std::vector<Glyph> glyphs;
    int j = 0;
    for (int k = 0; k < t.records; ++k) {
        SCOPED_TRACE(std::string(t.name) + " record " + std::to_string(k));
        if (j >= t.m) {
            ADD_FAILURE() << "records run past the stroke table";
            return glyphs;
        }
        // The length word counts itself, so an empty glyph has length 1 and the next record starts
        // at j + len.
        const int len = t.strokes[j];
        EXPECT_GE(len, 1);
        EXPECT_LE(j + len, t.m);
        // EXPECT only records a failure and goes on, so the same condition is tested again to
        // leave before anything is read outside the table. The glyphs returned are then too few,
        // which the count check of the caller also reports.
        if (len < 1 || j + len > t.m) return glyphs;
        Glyph g;
        int pos = 1;
        while (pos < len) {
            EXPECT_LT(pos + 1, len) << "run head beyond the record";
            if (pos + 1 >= len) return glyphs;
            // A negative count says that an offset word follows the run's start. The number of
            // points is its absolute value.
            int n = t.strokes[j + pos];
            const int s = t.strokes[j + pos + 1];
            pos += 2;
            double dx = 0, dy = 0;
            if (n < 0) {
                EXPECT_LT(pos, len) << "offset word beyond the record";
                if (pos >= len) return glyphs;
                dx = low_byte(t.strokes[j + pos]) * unit;
                dy = high_byte(t.strokes[j + pos]) * unit;
                pos += 1;
                n = -n;
            }
            EXPECT_GE(n, 1);
            EXPECT_GE(s, 1);
            // Starts count from one, so the last point used is s + n - 1 and may equal npoints.
            // The array index below is one less.
            EXPECT_LE(s + n - 1, npoints);
            if (n < 1 || s < 1 || s + n - 1 > npoints) return glyphs;
            StrokeRun r;
            for (int i = 0; i < n; ++i) {
                const int idx = s - 1 + i;
                double x, y;
                if (pts.packed) {
                    x = low_byte(pts.xtab[idx]);
                    y = high_byte(pts.xtab[idx]);
                } else {
                    x = pts.xtab[idx];
                    y = pts.ytab[idx];
                }
                r.push_back({x + dx, y + dy});
            }
            g.push_back(r);
        }
        glyphs.push_back(g);
        j += len;
    }
    // The lengths must add up to exactly m. A smaller sum means words left over that no record
    // reaches.
    EXPECT_EQ(j, t.m) << t.name << ": records do not fill the stroke table";
    return glyphs;
}

TEST(GlyphTables, SizesAsRegistered) {
    // An assertion, because rows and registered tables that do not pair up make the checks below
    // meaningless.
    ASSERT_EQ(tvx_glyph_table_count, static_cast<int>(std::size(kExpected)));
    for (const Expected& e : kExpected) {
        const TvxGlyphTable& t = *e.table;
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.n, e.n);
        EXPECT_EQ(t.m, e.m);
        EXPECT_EQ(t.glyphs, e.glyphs);
        EXPECT_EQ(t.records, e.records);
        // Tables without coordinates of their own count as packed as well, hence >= and not >.
        EXPECT_EQ(t.packed, e.n >= 0 ? 1 : 0);
        EXPECT_NE(t.strokes, nullptr);
        if (e.n == 0) {
            EXPECT_EQ(t.xtab, nullptr);
        } else {
            EXPECT_NE(t.xtab, nullptr);
            EXPECT_NE(t.ytab, nullptr);
            // Packed tables keep both coordinates in one word, so xtab and ytab are the same
            // array. Unpacked ones must have two different arrays.
            EXPECT_EQ(t.packed != 0, t.xtab == t.ytab);
        }
        // Glyph indices run one ahead of the record count, so there must be room for one more than
        // the records. The table with 208 records and 209 glyphs just meets this.
        EXPECT_LE(t.records + 1, t.glyphs);
    }
}

TEST(GlyphTables, EveryRunInsideItsTables) {
    for (const Expected& e : kExpected) {
        const std::vector<Glyph> glyphs = decode(e);
        EXPECT_EQ(static_cast<int>(glyphs.size()), e.table->records) << e.table->name;
        // Points stay in a sensible box around the cell: a wrong offset or a
        // misread byte shows up far outside it.
        const bool outline = e.buffer_limit != 0;
        // Compared by the owner of the points, so that the Greek table drawing on the same
        // coordinates gets the same narrow box.
        const bool grid = e.points_of == &tvx_roman1_table;
        const double lo = outline ? -100 : grid ? -3 : -16;
        const double hi = outline ? 320 : grid ? 10 : 48;
        for (size_t k = 0; k < glyphs.size(); ++k) {
            int held = 0;
            for (const StrokeRun& r : glyphs[k]) {
                held += static_cast<int>(r.size());
                for (const Point& p : r) {
                    EXPECT_TRUE(p.x >= lo && p.x <= hi && p.y >= lo && p.y <= hi)
                        << e.table->name << " record " << k << ": (" << p.x << ", " << p.y << ")";
                }
                // A run of a single point has nothing to close and is let through.
                if (outline) {
                    // contours are closed
                    EXPECT_TRUE(r.size() == 1 ||
                                (r.front().x == r.back().x && r.front().y == r.back().y))
                        << e.table->name << " record " << k;
                }
            }
            if (outline && !glyphs[k].empty()) {
                // One more place is counted between neighbouring runs. The A of row 6 has runs of
                // 9 and 4 points, so it holds 13 + 1 = 14 of the 129 allowed.
                held += static_cast<int>(glyphs[k].size()) - 1;
                EXPECT_LE(held, e.buffer_limit) << e.table->name << " record " << k;
            }
        }
    }
}

TEST(GlyphTables, PrintableCharactersHaveGlyphs) {
    // Roman tables: codes 33..126 and the German letters all draw something.
    for (const Expected& e : kExpected) {
        // Picks the tables with the Roman layout: those of 101 records, and two with other sizes.
        // The rest are not held to having a drawing for each record.
        if (e.table->records != 101 && e.table != &lcomro_table && e.table != &lgroma_table) continue;
        const std::vector<Glyph> glyphs = decode(e);
        for (size_t k = 0; k < glyphs.size(); ++k)
            EXPECT_FALSE(glyphs[k].empty()) << e.table->name << " code " << k + 33;
    }
}

// Turns points into pairs, which have the comparison and the test output that Point lacks.
std::vector<std::pair<double, double>> flat(const StrokeRun& r) {
    std::vector<std::pair<double, double>> out;
    for (const Point& p : r) out.emplace_back(p.x, p.y);
    return out;
}

TEST(GlyphTables, LetterAOfFont1) {
    // Glyph index 34 is the 33rd record.
    int j = 0;
    // Each record starts with its length, so adding 32 lengths leads to the record of 'A'.
    for (int k = 0; k < 'A' - 33; ++k) j += tvx_roman1_strokes[j];
    const std::vector<int> record(tvx_roman1_strokes + j, tvx_roman1_strokes + j + tvx_roman1_strokes[j]);
    // Length 7, then two runs: 6 points from point 139 with offset word 2, which is (1, 0), and 2
    // points from point 10 with offset word 2050, which is (1, 4).
    EXPECT_EQ(record, (std::vector<int>{7, -6, 139, 2, -2, 10, 2050}));

    const std::vector<Glyph> glyphs = decode(kExpected[0]);
    const Glyph& a = glyphs['A' - 33];
    ASSERT_EQ(a.size(), 2u);
    using P = std::vector<std::pair<double, double>>;
    EXPECT_EQ(flat(a[0]), (P{{1, 0}, {1, 6}, {2, 7}, {4, 7}, {5, 6}, {5, 0}}));
    EXPECT_EQ(flat(a[1]), (P{{1, 4}, {5, 4}}));
}

// Checks the unpacked form, where x and y come from separate arrays. Both contours end on their
// first point.
TEST(GlyphTables, LetterAOfFont11) {
    const std::vector<Glyph> glyphs = decode(kExpected[6]);
    const Glyph& a = glyphs['A' - 33];
    ASSERT_EQ(a.size(), 2u);
    using P = std::vector<std::pair<double, double>>;
    EXPECT_EQ(flat(a[0]), (P{{78, 200}, {108, 200}, {188, 0}, {156, 0}, {134, 58},
                             {56, 58}, {34, 0}, {0, 0}, {78, 200}}));
    EXPECT_EQ(flat(a[1]), (P{{94, 164}, {64, 84}, {122, 84}, {94, 164}}));
}

}  // namespace
