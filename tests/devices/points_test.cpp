// Repeated points: PDF, PostScript and SVG write a point whose text is the
// text of the polyline's previous point only once, so a polyline full of
// repeats gives the very file of the same polyline without them; the first
// segment of a polyline stays even without length, so a dot stays a dot.
// The GKSVEX metafile, the replay format, keeps every point.
#include <regex>

#include "common/tvxtest.h"
#include "devices/devices.h"

using tvxtest::Fresh;
using tvxtest::read_file;

namespace {

struct Pt {
    float x, y;
};

// A polyline of 200 distinct points, longer than the writers' 50-point
// pieces, and a dot.
std::vector<Pt> line_points()
{
    std::vector<Pt> p;
    for (int i = 0; i < 200; i++) p.push_back({100.0f + 7.0f * i, 100.0f + static_cast<float>((i * i) % 500)});
    return p;
}

// Draws the polyline and the dot; with repeats, points come again up to
// four times (some at the ends of the 50-point pieces) and the dot's point
// three times.
void draw(bool repeats)
{
    glbvar *rec = qqgglb();
    const std::vector<Pt> p = line_points();
    xjdraw(rec, p[0].x, p[0].y, 3);
    for (size_t i = 1; i < p.size(); i++) {
        const int times = repeats ? 1 + static_cast<int>(i % 5 == 0 ? 4 : i % 3 == 0 ? 1 : 0) + (i % 49 == 0) : 1;
        for (int k = 0; k < times; k++) xjdraw(rec, p[i].x, p[i].y, 2);
    }
    xjdraw(rec, 1500.0f, 1500.0f, 3);
    for (int k = 0; k < (repeats ? 3 : 1); k++) xjdraw(rec, 1500.0f, 1500.0f, 2);
}

// Writes the plot on the device and returns the file without its dates.
std::string plot(const char *device, const char *file, bool repeats)
{
    metafl(device);
    if (std::string(device) == "PDF") pdfmod("OFF", "COMP");
    tvxini();
    errmod("PROT", "OFF");
    draw(repeats);
    tvxfin();
    const std::string text = read_file(file);
    std::remove(file);
    return std::regex_replace(text, std::regex(R"(\d\d\.\d\d\.\d{4}|\d\d:\d\d:\d\d|D:\d{14})"), "DATE");
}

size_t count(const std::string &text, const std::string &word)
{
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) n++;
    return n;
}

class RepeatedPoints : public Fresh {};

TEST_F(RepeatedPoints, SameFileAsWithoutRepeats)
{
    const struct {
        const char *device, *file;
    } cases[] = {{"PDF", "torvex.pdf"}, {"PS", "torvex.ps"}, {"SVG", "torvex.svg"}};
    for (const auto &c : cases) {
        const std::string with = plot(c.device, c.file, true), without = plot(c.device, c.file, false);
        EXPECT_FALSE(with.empty()) << c.device;
        EXPECT_EQ(with, without) << c.device;
    }
}

TEST_F(RepeatedPoints, FirstSegmentKept)
{
    // 199 segments of the polyline and the dot's one segment of no length.
    const std::string pdf = plot("PDF", "torvex.pdf", true);
    EXPECT_EQ(count(pdf, " l\n"), 200u);
    const size_t m = pdf.rfind(" m\n");
    ASSERT_NE(m, std::string::npos);
    const std::string point = pdf.substr(pdf.rfind('\n', m) + 1, m - pdf.rfind('\n', m) - 1);
    EXPECT_EQ(pdf.substr(m, 3 + point.size() + 4), " m\n" + point + " l\nS") << point;

    const std::string ps = plot("PS", "torvex.ps", true);
    const size_t u = ps.rfind(" u ");
    ASSERT_NE(u, std::string::npos);
    std::istringstream in(ps.substr(u + 3));
    std::string x, y, op;
    in >> x >> y >> op;
    EXPECT_EQ(op, "d");  // the dot: "x y u x y d p"

    const std::string svg = plot("SVG", "torvex.svg", true);
    const std::regex dot_line(R"re(<line x1="([0-9.]+)" y1="([0-9.]+)" x2="\1" y2="\2"/>)re");
    EXPECT_TRUE(std::regex_search(svg, dot_line)) << svg.substr(svg.size() - 300);
}

TEST_F(RepeatedPoints, MetafileKeepsEveryPoint)
{
    metafl("GKSV");
    tvxini();
    errmod("PROT", "OFF");
    draw(true);
    tvxfin();
    const tvxtest::GksFile f = tvxtest::decode_gksvex(read_file("torvex.met"));
    size_t moves = 0;
    for (const tvxtest::GksItem &it : f.items)
        if (it.pen == 2 || it.pen == 3) moves++;
    size_t expected = 0;
    for (int i = 1; i < 200; i++) expected += 1 + (i % 5 == 0 ? 4 : i % 3 == 0 ? 1 : 0) + (i % 49 == 0);
    expected += 1 + 1 + 3;  // the first move, the dot's move and its three draws
    // The plot end adds its own move.
    EXPECT_GE(moves, expected);
    EXPECT_LE(moves, expected + 1);
}

}  // namespace
