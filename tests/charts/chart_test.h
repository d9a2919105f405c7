// Shared steps of the chart tests: an axis system without axes on a
// GKSVEX plot, and the outlines of bars and boxes found in its pen moves.
#ifndef TVX_CHART_TEST_H
#define TVX_CHART_TEST_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "axes2d/axes_test.h"

namespace charts {

// Starts a GKSVEX plot with no axes, no axis clipping and bars that are
// outlined but never filled, and opens an axis system.
inline glbvar *open_system(float xa, float xe, float xor_, float xstep, float ya, float ye, float yor, float ystep)
{
    glbvar *rec = axes::start();
    rec->axdraw.no_axes = 1;
    clpmod("NONE");
    shdpat(0);
    for (int i = 1; i <= 30; i++) patcyc(i, 0);
    graf(xa, xe, xor_, xstep, ya, ye, yor, ystep);
    return rec;
}

struct Box {
    double x1, y1, x2, y2;  // smallest and largest corner
    int colour;             // colour current when the outline was drawn
};

// Closed outlines of four sides with axis-parallel edges: a move followed
// by four draws that come back to the start.
inline std::vector<Box> boxes(const std::vector<tvxtest::PlotMove> &m)
{
    std::vector<Box> out;
    int colour = -1;
    std::vector<tvxtest::PlotMove> pens;
    std::vector<int> colours;
    for (const tvxtest::PlotMove &p : m) {
        if (p.pen == 0) {
            colour = p.colour;
            continue;
        }
        pens.push_back(p);
        colours.push_back(colour);
    }
    for (size_t i = 0; i + 4 < pens.size(); i++) {
        if (pens[i].pen != 3) continue;
        bool ok = true;
        for (int k = 1; k <= 4; k++) ok = ok && pens[i + k].pen == 2;
        if (!ok) continue;
        if (std::fabs(pens[i + 4].x - pens[i].x) > 0.01 || std::fabs(pens[i + 4].y - pens[i].y) > 0.01) continue;
        if (i + 5 < pens.size() && pens[i + 5].pen == 2) continue;
        bool parallel = true;
        for (int k = 0; k < 4; k++)
            parallel = parallel && (std::fabs(pens[i + k].x - pens[i + k + 1].x) < 0.01 ||
                                    std::fabs(pens[i + k].y - pens[i + k + 1].y) < 0.01);
        if (!parallel) continue;
        Box b{pens[i].x, pens[i].y, pens[i].x, pens[i].y, colours[i + 1]};
        for (int k = 1; k < 4; k++) {
            b.x1 = std::min(b.x1, pens[i + k].x);
            b.x2 = std::max(b.x2, pens[i + k].x);
            b.y1 = std::min(b.y1, pens[i + k].y);
            b.y2 = std::max(b.y2, pens[i + k].y);
        }
        out.push_back(b);
    }
    return out;
}

inline std::vector<tvxtest::PlotMove> pens_only(const std::vector<tvxtest::PlotMove> &m)
{
    std::vector<tvxtest::PlotMove> out;
    for (const tvxtest::PlotMove &p : m)
        if (p.pen != 0) out.push_back(p);
    return out;
}

}  // namespace charts

#endif
