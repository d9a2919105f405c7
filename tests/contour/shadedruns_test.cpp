// Shaded contour cells on the vector devices: neighbouring cells of one
// band go out as fewer boxes, and the page shows exactly what the same
// plot drawn box by box shows, rendered by Ghostscript at 300 dpi (a
// Windows metafile by wmf2gd) and compared pixel for pixel by ImageMagick.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/samepage.h"
#include "contour/contour_test.h"
#include "torvex.h"

using samepage::Case;
using tvxtest::Fresh;

namespace {

float waves(float x, float y) { return std::sin(x) * std::cos(1.3f * y); }

// Ten levels from -0.95 to 0.95 of the waves over 0..10 in a graf system.
void shaded(const con::Grid &g, int nlev = 10)
{
    std::vector<float> lev;
    for (int k = 0; k < nlev; k++) lev.push_back(-0.95f + 1.9f * static_cast<float>(k) / static_cast<float>(nlev - 1));
    graf(0, 10, 0, 2, 0, 10, 0, 2);
    conshd(g.x.data(), g.nx(), g.y.data(), g.ny(), g.z.data(), lev.data(), nlev);
    endgrf();
}

const std::vector<Case> &cases()
{
    static const std::vector<Case> all = {
        {"cells with levels", [] { shaded(con::grid(120, 120, 0, 10, 0, 10, waves)); }, true},
        {"cells outside the levels left empty",
         [] {
             shdmod("NONE", "CELL");
             shaded(con::grid(100, 100, 0, 10, 0, 10, waves), 6);
         },
         true},
        {"colours of the upper levels",
         [] {
             shdmod("UPPE", "COLOR");
             shaded(con::grid(90, 110, 0, 10, 0, 10, waves));
         },
         true},
        // Coarse cells across many bands: the mosaic of small boxes.
        {"mosaic cells",
         [] { shaded(con::grid(9, 9, 0, 10, 0, 10, [](float x, float y) { return 0.19f * (x + y) - 0.95f; }), 30); },
         true},
        {"logarithmic axes",
         [] {
             axsscl("LOG", "XY");
             const con::Grid g = con::grid(80, 80, 1, 1000, 1, 1000,
                                           [](float x, float y) { return waves(std::log(x), std::log(y)); });
             const float lev[5] = {-0.6f, -0.2f, 0.1f, 0.4f, 0.8f};
             graf(0, 3, 0, 1, 0, 3, 0, 1);
             conshd(g.x.data(), g.nx(), g.y.data(), g.ny(), g.z.data(), lev, 5);
             endgrf();
         },
         true},
        {"a grid reaching beyond the axes",
         [] { shaded(con::grid(100, 100, -3, 13, -2, 12, waves)); },
         true},
    };
    return all;
}

}  // namespace

TEST_F(Fresh, ShadedCellRunsShowTheSamePageInPdf) { samepage::same_pages("PDF", "pdf", "", cases()); }

TEST_F(Fresh, ShadedCellRunsShowTheSamePageInPostScript) { samepage::same_pages("POST", "ps", "", cases()); }

TEST_F(Fresh, ShadedCellRunsShowTheSamePageInWmf) { samepage::same_pages("WMF", "wmf", "", cases()); }

// On a page a cell split at a level paints its lower band as one box
// under the upper band's polygons: far fewer polygons for the same page.
TEST_F(Fresh, SplitCellsOnAPagePaintTheLowerBandAsABox)
{
    const samepage::Case c = cases()[0];
    for (const char *dev : {"PDF", "POST"}) {
        SCOPED_TRACE(dev);
        const std::string ext = dev[0] == 'P' && dev[1] == 'D' ? "pdf" : "ps";
        samepage::plot(dev, "split_ref." + ext, "", true, c);
        samepage::plot(dev, "split." + ext, "", false, c);
        const samepage::Counts b = samepage::count_boxes("split_ref." + ext), a = samepage::count_boxes("split." + ext);
        ASSERT_GT(b.polygons, 100);
        EXPECT_LT(10 * a.polygons, 6 * b.polygons);  // about half
        EXPECT_EQ(samepage::differing_pixels("split_ref." + ext, "split." + ext), 0);
    }
}

TEST_F(Fresh, ShadedCellRunsShowTheSamePageOnTurnedPages)
{
    samepage::same_pages("PDF", "pdf", "DA4P", {cases()[0]});
    samepage::same_pages("EPS", "eps", "NONE", {cases()[0]});
}
