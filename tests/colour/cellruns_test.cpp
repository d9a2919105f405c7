// Colour matrices on the vector devices: neighbouring rectangles of one
// colour go out as fewer boxes, and the page shows exactly what the same
// plot drawn box by box shows: Ghostscript renders both at 300 dpi (and
// rsvg-convert an SVG page, wmf2gd a Windows metafile) and ImageMagick
// compares them pixel for pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/samepage.h"
#include "common/tvxtest.h"
#include "torvex.h"

using tvxtest::Fresh;

namespace {

// A matrix of nx by ny values of f(u, v), u and v from 0 to 1.
std::vector<float> field(int nx, int ny, const std::function<float(float, float)> &f)
{
    std::vector<float> z;
    for (int i = 0; i < nx; i++)
        for (int j = 0; j < ny; j++)
            z.push_back(f(static_cast<float>(i) / static_cast<float>(nx - 1), static_cast<float>(j) / static_cast<float>(ny - 1)));
    return z;
}

float smooth(float u, float v) { return std::sin(6.0f * u) * std::cos(4.8f * v) + 0.6f * u; }

// Values of a fixed sequence of a linear congruential generator, from -1
// to 1.6, the same in every run.
std::vector<float> noise(int n)
{
    std::vector<float> z;
    uint32_t s = 12345;
    for (int k = 0; k < n; k++) {
        s = s * 1664525u + 1013904223u;
        z.push_back(-1.0f + 2.6f * static_cast<float>(s >> 8) / 16777216.0f);
    }
    return z;
}

// The colour system of the cases: 0..10 in X and Y, Z from -1 to 1.6.
void colour_system()
{
    graf3(0, 10, 0, 2, 0, 10, 0, 2, -1, 1.6f, -1, 0.5f);
}

using samepage::Case;

const std::vector<Case> &cases()
{
    static const std::vector<Case> all = {
        {"smooth field, few colours",
         [] {
             colran(20, 27);
             autres(80, 80);
             colour_system();
             crvmat(field(80, 80, smooth).data(), 80, 80, 1, 1);
             endgrf();
         },
         true},
        {"smooth field, every colour",
         [] {
             autres(150, 150);
             colour_system();
             crvmat(field(150, 150, smooth).data(), 150, 150, 1, 1);
             endgrf();
         },
         true},
        {"noise",
         [] {
             autres(60, 60);
             colour_system();
             crvmat(noise(60 * 60).data(), 60, 60, 1, 1);
             endgrf();
         },
         false},
        {"several rectangles per cell",
         [] {
             autres(12, 10);
             colour_system();
             crvmat(field(12, 10, smooth).data(), 12, 10, 3, 4);
             endgrf();
         },
         true},
        {"rectangles larger than their spacing",
         [] {
             colour_system();
             setres(70, 70);
             crvmat(field(40, 40, smooth).data(), 40, 40, 1, 1);
             endgrf();
         },
         true},
        {"rectangles smaller than their spacing",
         [] {
             colran(20, 27);
             colour_system();
             setres(6, 6);
             crvmat(field(30, 30, smooth).data(), 30, 30, 1, 1);
             endgrf();
         },
         false},
        {"logarithmic axes",
         [] {
             axsscl("LOG", "XY");
             autres(50, 50);
             graf3(0, 3, 0, 1, 0, 3, 0, 1, -1, 1.6f, -1, 0.5f);
             std::vector<float> z = field(50, 50, smooth);
             crvmat(z.data(), 50, 50, 1, 1);
             endgrf();
         },
         true},
        {"rectangles cut at the axis edges",
         [] {
             colran(20, 27);
             colour_system();
             setres(90, 120);
             crvmat(field(30, 30, smooth).data(), 30, 30, 1, 1);
             endgrf();
         },
         true},
        {"background suppressed",
         [] {
             nobgd();
             autres(70, 70);
             colour_system();
             // Below the Z range in a band across the middle: holes.
             crvmat(field(70, 70, [](float u, float v) { return std::fabs(v - 0.5f) < 0.1f ? -2.0f : smooth(u, v); })
                        .data(),
                    70, 70, 1, 1);
             endgrf();
         },
         true},
        {"points outside the scaling",
         [] {
             autres(60, 60);
             colour_system();
             sursze(-3, 13, -2, 12);
             tvxtest::output_of([] { crvmat(field(60, 60, smooth).data(), 60, 60, 1, 1); });
             endgrf();
         },
         true},
    };
    return all;
}

}  // namespace

TEST_F(Fresh, MatrixRunsShowTheSamePageInPdf) { samepage::same_pages("PDF", "pdf", "", cases()); }

TEST_F(Fresh, MatrixRunsShowTheSamePageInPostScript) { samepage::same_pages("POST", "ps", "", cases()); }

TEST_F(Fresh, MatrixRunsShowTheSamePageInWmf) { samepage::same_pages("WMF", "wmf", "", cases()); }

// Pages turned otherwise on the paper: the device's axes run the other way.
TEST_F(Fresh, MatrixRunsShowTheSamePageOnTurnedPages)
{
    const Case &c = cases()[1];
    for (const char *page : {"DA4P", "NONE"}) {
        samepage::same_pages("PDF", "pdf", page, {c});
        samepage::same_pages("EPS", "eps", page, {c});
    }
}

// SVG renderers smooth the edges of boxes: two boxes that meet show a
// seam where one box over both shows none, and boxes that overlap blend
// their edges twice. The page compared here puts every edge on a pixel
// border (a raster scale of one pixel per plot unit, rectangles and
// spacing of whole units), where nothing is smoothed.
TEST_F(Fresh, MatrixRunsShowTheSamePageInSvg)
{
    const Case c{"whole units",
                 [] {
                     nobar();
                     axspos(400, 1400);
                     axslen(801, 801);
                     graf3(0, 20, 0, 5, 0, 20, 0, 5, -1, 1.6f, -1, 0.5f);
                     setres(40, 40);
                     crvmat(field(21, 21, smooth).data(), 21, 21, 1, 1);
                     endgrf();
                 },
                 true};
    for (bool by_box : {true, false}) {
        winsiz(2970, 2100);
        samepage::plot("SVG", by_box ? "boxes.svg" : "runs.svg", "", by_box, c);
    }
    EXPECT_EQ(samepage::differing_pixels("boxes.svg", "runs.svg"), 0);
    EXPECT_LT(samepage::count_boxes("runs.svg").boxes, samepage::count_boxes("boxes.svg").boxes);
}

// A smooth 1000 x 1000 matrix to PDF: far fewer boxes and colour operators
// than one per value, the same page.
TEST_F(Fresh, LargeMatrixToPdfTakesFewBoxes)
{
    const int n = 1000;
    const std::vector<float> z = field(n, n, smooth);
    const Case c{"1000 x 1000",
                 [&] {
                     autres(n, n);
                     graf3(0, 6, 0, 1, 0, 6, 0, 1, -1, 1.6f, -1, 0.5f);
                     crvmat(z.data(), n, n, 1, 1);
                     endgrf();
                 },
                 true};
    samepage::plot("PDF", "boxes.pdf", "", true, c);
    samepage::plot("PDF", "runs.pdf", "", false, c);
    const samepage::Counts before = samepage::count_boxes("boxes.pdf"), after = samepage::count_boxes("runs.pdf");
    EXPECT_GE(before.boxes, n * n);
    EXPECT_LT(after.boxes, 6 * before.boxes / 10);
    EXPECT_LT(after.colours, n * n);
    EXPECT_EQ(samepage::differing_pixels("boxes.pdf", "runs.pdf"), 0);
}

// Windows and raster files keep drawing box by box: a raster plot is the
// same file byte for byte either way.
TEST_F(Fresh, RasterMatrixIsDrawnBoxByBox)
{
    const Case &c = cases()[1];
    samepage::plot("PNG", "boxes.png", "", true, c);
    samepage::plot("PNG", "runs.png", "", false, c);
    EXPECT_EQ(tvxtest::read_file("runs.png"), tvxtest::read_file("boxes.png"));
}
