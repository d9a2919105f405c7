// Grids, a polar system and titles in an SVG file: the document is
// well-formed and renders, and the grid comes out as the lines it should.
#include <array>
#include <regex>

#include "axes2d/axes_test.h"
#include "raster/run_tool.h"

using tvxtest::Fresh;
using tvxtest::run_tool;

namespace {

// The <line> elements of a document as (x1, y1, x2, y2) texts.
std::vector<std::array<std::string, 4>> lines_of(const std::string &doc)
{
    std::vector<std::array<std::string, 4>> out;
    const std::regex re("<line x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\" x2=\"([-0-9.]+)\" y2=\"([-0-9.]+)\"/>");
    for (auto it = std::sregex_iterator(doc.begin(), doc.end(), re); it != std::sregex_iterator(); ++it)
        out.push_back({(*it)[1], (*it)[2], (*it)[3], (*it)[4]});
    return out;
}

std::string finish_svg()
{
    tvxtest::output_of([] { tvxfin(); });
    tvxtest::ToolResult r = run_tool({"xmllint", "--noout", "torvex.svg"});
    EXPECT_EQ(r.status, 0) << r.output;
    r = run_tool({"rsvg-convert", "-o", "render.png", "torvex.svg"});
    EXPECT_EQ(r.status, 0) << r.output;
    return tvxtest::read_file("torvex.svg");
}

}  // namespace

TEST_F(Fresh, SvgGridLines)
{
    tvxtest::start_plot("SVG");
    nograf();
    graf(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 5.0f, 0.0f, 1.0f);
    grid(2, 1);
    endgrf();
    const auto lines = lines_of(finish_svg());
    int vertical = 0, horizontal = 0;
    for (const auto &l : lines) {
        if (l[0] == l[2] && l[1] != l[3]) vertical++;
        if (l[1] == l[3] && l[0] != l[2]) horizontal++;
    }
    EXPECT_EQ(vertical, 11);
    EXPECT_EQ(horizontal, 6);
}

TEST_F(Fresh, SvgPolarSystemWithTitles)
{
    tvxtest::start_plot("SVG");
    titlin("Polar", 1);
    titlin("underlined", -4);
    name("Angle", "Y");
    polar(10.0f, 0.0f, 2.0f, 0.0f, 30.0f);
    grid(1, 1);
    title();
    endgrf();
    const std::string doc = finish_svg();
    EXPECT_GT(lines_of(doc).size(), 40u);
}
