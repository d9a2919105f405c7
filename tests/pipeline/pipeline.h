// Shared steps of the pipeline tests: a GKSVEX plot whose pen moves are
// read back from the file in plot units.
#ifndef TVX_PIPELINE_TEST_H
#define TVX_PIPELINE_TEST_H

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "common/tvxtest.h"

namespace pipeline {

using tvxtest::PlotMove;

// Starts a GKSVEX plot with solid thin lines and the page window.
inline glbvar *start_plot()
{
    metafl("GKSV");
    testing::internal::CaptureStdout();
    tvxini();
    errmod("PROT", "OFF");
    glbvar *rec = qqgglb();
    rec->line.width = 1;
    rec->line.join = 2;
    rec->line.cap = 2;
    rec->line.miter = 2.0f;
    rec->line.ndash = 1;
    return rec;
}

// Ends the plot and returns what reached the file, without the closing
// move of the plot end; the file is removed so that the next plot writes
// the same name again.
inline std::vector<PlotMove> finish_plot()
{
    return tvxtest::plot_end_moves(false, [] {
        tvxfin();
        testing::internal::GetCapturedStdout();
    });
}

struct Move {
    int pen;
    double x, y;
};

inline std::string show(const std::vector<PlotMove> &m)
{
    std::ostringstream s;
    for (const PlotMove &p : m) {
        if (p.pen == 0)
            s << " colour " << p.colour;
        else
            s << " (" << p.pen << " " << p.x << " " << p.y << ")";
    }
    return s.str();
}

// Compares the pen moves (colour changes left out) with a list; GKSVEX
// holds coordinates to 1e-7 of the longer page side.
inline void expect_moves(const std::vector<PlotMove> &got, const std::vector<Move> &want, double tol = 0.01,
                         const std::string &what = "")
{
    std::vector<PlotMove> pens;
    for (const PlotMove &p : got)
        if (p.pen != 0) pens.push_back(p);
    ASSERT_EQ(pens.size(), want.size()) << what << ":" << show(got);
    for (size_t i = 0; i < want.size(); i++) {
        EXPECT_EQ(pens[i].pen, want[i].pen) << what << " item " << i << ":" << show(got);
        EXPECT_NEAR(pens[i].x, want[i].x, tol) << what << " item " << i << ":" << show(got);
        EXPECT_NEAR(pens[i].y, want[i].y, tol) << what << " item " << i << ":" << show(got);
    }
}

}  // namespace pipeline

#endif
