// The 3-D bars drawn into a box system: their visible faces, outlined in
// the depth order, with the corners the projection gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "axes2d/axes_test.h"
#include "kernel/kernel.h"
#include "torvex.h"

using tvxtest::Fresh;

TEST_F(Fresh, BarsDrawTheirVisibleFacesAtTheProjectedCorners)
{
    glbvar *rec = axes::start();
    rec->axdraw.no_axes = 1;
    graf3d(0, 10, 0, 2, 0, 10, 0, 2, 0, 10, 0, 2);
    EXPECT_FLOAT_EQ(rec->plot3d.box_scl[2][1], 10.0f);
    const float x[] = {3, 7}, y[] = {3, 7}, z1[] = {0, 0}, z2[] = {4, 8}, w[] = {2, 2};
    const int c[] = {-1, -1};
    bars3d(x, y, z1, z2, w, w, c, 2);
    // Every corner of both bars, on the page.
    std::vector<std::pair<float, float>> corners;
    for (int i = 0; i < 2; i++)
        for (float dx : {-1.0f, 1.0f})
            for (float dy : {-1.0f, 1.0f})
                for (float zz : {z1[i], z2[i]}) {
                    float xp, yp;
                    rel3pt(x[i] + dx, y[i] + dy, zz, &xp, &yp);
                    corners.push_back({xp, yp});
                }
    const int page_h = rec->base.page_h, page_w = rec->base.page_w;
    endgrf();
    const auto moves = axes::finish();
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const auto &p : corners) {
        x0 = std::min(x0, double(p.first)), x1 = std::max(x1, double(p.first));
        y0 = std::min(y0, double(p.second)), y1 = std::max(y1, double(p.second));
    }
    // Outlines and fills stay within the bars' picture; the outlines pass
    // through the seven visible corners of each bar.
    std::vector<bool> hit(corners.size(), false);
    for (const tvxtest::PlotMove &m : moves) {
        if (m.pen != 2 && m.pen != 3) continue;
        EXPECT_TRUE(m.x >= x0 - 1 && m.x <= x1 + 1 && m.y >= y0 - 1 && m.y <= y1 + 1) << m.x << " " << m.y;
        EXPECT_TRUE(m.x >= 0 && m.x <= page_w && m.y >= 0 && m.y <= page_h);
        for (size_t k = 0; k < corners.size(); k++)
            if (std::fabs(m.x - corners[k].first) < 1.0 && std::fabs(m.y - corners[k].second) < 1.0) hit[k] = true;
    }
    int visible = 0;
    for (bool h : hit) visible += h ? 1 : 0;
    EXPECT_GE(visible, 14);
}

TEST_F(Fresh, FlatSphereStoresOneQuadPerSectorAndBand)
{
    glbvar *rec = axes::start();
    rec->axdraw.no_axes = 1;
    graf3d(0, 10, 0, 2, 0, 10, 0, 2, 0, 10, 0, 2);
    // Counts below one: warning 2 and nothing drawn.
    const std::string out = axes::said([] { sphe3d(5, 5, 5, 3, 0, 2); });
    EXPECT_NE(out.find("Warning   2"), std::string::npos) << out;
    surmsh("ON");
    shdpat(0);
    light("ON");
    sphe3d(5, 5, 5, 3, 4, 2);
    endgrf();
    const auto moves = axes::finish();
    // Each stored face is outlined: a move, four draws, back at the start.
    int faces = 0;
    for (size_t i = 0; i + 4 < moves.size(); i++) {
        if (moves[i].pen != 3) continue;
        bool quad = true;
        for (int k = 1; k <= 4; k++) quad = quad && moves[i + k].pen == 2;
        if (quad && std::fabs(moves[i + 4].x - moves[i].x) < 0.01 && std::fabs(moves[i + 4].y - moves[i].y) < 0.01)
            faces++;
    }
    EXPECT_EQ(faces, 8);
}
