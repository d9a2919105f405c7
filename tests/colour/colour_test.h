// Helpers of the colour-plot tests: a raster plot in the GREY table, where
// a pixel's grey value is its colour index, and a reader of the PPM file
// it writes.
#ifndef TVX_COLOUR_TEST_H
#define TVX_COLOUR_TEST_H

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/process.h"
#include "common/tvxtest.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace colourtest {

// The default page on a raster of 600 by 424 pixels.
inline void start_grey(const char *device = "PPM", const char *file = "plot.ppm")
{
    setfil(file);
    winsiz(600, 424);
    tvxtest::start_plot(device);
    setvlt("GREY");
}

// A binary PPM image read without the library: width, height and the red
// channel of every pixel (all three are equal in the GREY table).
struct Grey {
    int w = 0, h = 0;
    std::vector<int> px;
    int at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h ? px[static_cast<size_t>(y) * w + x] : -1; }
};

inline Grey read_ppm(const std::string &path)
{
    Grey g;
    const std::string d = tvxtest::read_file(path);
    size_t pos = 0;
    auto token = [&]() {
        while (pos < d.size() && (std::isspace(static_cast<unsigned char>(d[pos])) || d[pos] == '#')) {
            if (d[pos] == '#')
                while (pos < d.size() && d[pos] != '\n') pos++;
            else
                pos++;
        }
        std::string t;
        while (pos < d.size() && !std::isspace(static_cast<unsigned char>(d[pos]))) t += d[pos++];
        return t;
    };
    if (token() != "P6") return g;
    const int w = std::stoi(token()), h = std::stoi(token());
    if (std::stoi(token()) != 255) return g;
    pos++;
    if (d.size() < pos + static_cast<size_t>(w) * h * 3) return g;
    g.w = w;
    g.h = h;
    for (long i = 0; i < static_cast<long>(w) * h; i++) g.px.push_back(static_cast<unsigned char>(d[pos + 3 * i]));
    return g;
}

// The pixel of a plot point on the raster of the plot (scale: device
// pixels per plot unit).
inline int pixel(const Grey &g, float scale, float xp, float yp)
{
    return g.at(static_cast<int>(std::lround(xp * scale)), static_cast<int>(std::lround(yp * scale)));
}

// The number of rectangles in an SVG file, counted by xmllint.
inline int rects_in(const std::string &file)
{
    tvxtest::ProcessResult r =
        tvxtest::run_program({"xmllint", "--xpath", "count(//*[local-name()='rect'])", file});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.status == 0 ? std::stoi(r.out) : -1;
}

}  // namespace colourtest

#endif
