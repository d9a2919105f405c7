// Shared steps of the axis-system tests: a GKSVEX plot read back as line
// segments in plot units.
#ifndef TVX_AXES_TEST_H
#define TVX_AXES_TEST_H

#include <cmath>
#include <vector>

#include <cstdio>
#include <string>

#include "common/tvxtest.h"

namespace axes {

// Starts a GKSVEX plot; what the start printed is dropped.
inline glbvar *start()
{
    tvxtest::start_plot("GKSV");
    return qqgglb();
}

// Ends the plot and returns its pen moves in plot units, without the
// closing move of the plot end; the file is removed so that the next plot
// writes the same name again.
inline std::vector<tvxtest::PlotMove> finish()
{
    return tvxtest::plot_end_moves(false, [] { tvxtest::output_of([] { tvxfin(); }); });
}

// What f printed on standard output.
template <typename F>
std::string said(F f)
{
    return tvxtest::output_of(f);
}

struct Segment {
    double x1, y1, x2, y2;  // from the move to the draw that follows it
};

// The single segments of a plot: each move followed by one draw. Longer
// polylines give their first segment.
inline std::vector<Segment> segments(const std::vector<tvxtest::PlotMove> &moves)
{
    std::vector<Segment> out;
    for (size_t i = 0; i + 1 < moves.size(); i++)
        if (moves[i].pen == 3 && moves[i + 1].pen == 2)
            out.push_back({moves[i].x, moves[i].y, moves[i + 1].x, moves[i + 1].y});
    return out;
}

// The ticks drawn from their outer end towards a horizontal axis at y:
// vertical segments that end on the axis; each gives x and its length
// (positive downwards); lines longer than 100 plot units are no ticks.
struct Tick {
    double at, length;
};

inline std::vector<Tick> ticks_on_x_axis(const std::vector<Segment> &segs, double y, double x1, double x2)
{
    std::vector<Tick> out;
    for (const Segment &s : segs) {
        if (std::fabs(s.x1 - s.x2) > 0.01 || std::fabs(s.y2 - y) > 0.01) continue;
        const double len = std::fabs(s.y1 - s.y2);
        if (s.x1 < x1 - 0.01 || s.x1 > x2 + 0.01 || len < 0.5 || len > 100) continue;
        out.push_back({s.x1, s.y1 - s.y2});
    }
    return out;
}

inline std::vector<Tick> ticks_on_y_axis(const std::vector<Segment> &segs, double x, double y1, double y2)
{
    std::vector<Tick> out;
    for (const Segment &s : segs) {
        if (std::fabs(s.y1 - s.y2) > 0.01 || std::fabs(s.x2 - x) > 0.01) continue;
        const double len = std::fabs(s.x1 - s.x2);
        if (s.y1 < y1 - 0.01 || s.y1 > y2 + 0.01 || len < 0.5 || len > 100) continue;
        out.push_back({s.y1, s.x1 - s.x2});
    }
    return out;
}

}  // namespace axes

#endif
