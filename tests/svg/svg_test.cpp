// The SVG writer, checked with xmllint and rsvg-convert, and against the
// PNG of the same plot.
#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "common/failing_new.h"
#include "common/special_files.h"
#include "common/tvxtest.h"
#include "devices/devices.h"
#include "devices/raster.h"
#include "raster/run_tool.h"

using tvxtest::Fresh;
using tvxtest::read_file;
using tvxtest::run_tool;

namespace {

class Svg : public Fresh {
protected:
    glbvar *start(const char *keyword = "SVG")
    {
        metafl(keyword);
        testing::internal::CaptureStdout();
        tvxini();
        errmod("PROT", "OFF");
        glbvar *rec = qqgglb();
        for (int i = 0; i < 256; i++) rec->colour.table[i] = (i << 16) | ((255 - i) << 8) | ((i * 37) & 0xFF);
        rec->colour.table[0] = 0xffffff;
        rec->colour.table_no = 1;
        qqvvlt(1, rec->colour.table);
        return rec;
    }
    // Ends the plot; the document must be well-formed and render.
    std::string finish(const char *file = "torvex.svg")
    {
        tvxfin();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        tvxtest::ToolResult r = run_tool({"xmllint", "--noout", file});
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output, "");
        r = run_tool({"rsvg-convert", "-o", "render.png", file});
        EXPECT_EQ(r.status, 0) << r.output;
        return read_file(file);
    }
};

std::vector<std::string> elements(const std::string &doc, const std::string &name)
{
    std::vector<std::string> out;
    const std::regex re("<" + name + "[ >][^>]*>");
    for (auto it = std::sregex_iterator(doc.begin(), doc.end(), re); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    return out;
}

// The coordinate pairs of a polyline element.
std::vector<std::pair<std::string, std::string>> points_of(const std::string &element)
{
    std::vector<std::pair<std::string, std::string>> out;
    const std::regex re(" (-?[0-9]+\\.[0-9]{2}), (-?[0-9]+\\.[0-9]{2})");
    for (auto it = std::sregex_iterator(element.begin(), element.end(), re); it != std::sregex_iterator(); ++it)
        out.push_back({(*it)[1], (*it)[2]});
    return out;
}

}  // namespace

TEST_F(Svg, DocumentStartAndEnd)
{
    start();
    const std::string doc = finish();
    const std::vector<std::string> lines = tvxtest::lines_of(doc);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"no\"?>");
    EXPECT_EQ(lines[1], "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 20010904//EN\"");
    EXPECT_EQ(lines[2], "  \"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\">");
    EXPECT_EQ(lines[3].substr(0, 22), "<!-- Created by TORVEX");
    EXPECT_EQ(lines[4], "Version:  8.2");
    EXPECT_EQ(lines[5].substr(0, 9), "Date   : ");
    EXPECT_EQ(lines[6], "-->");
    EXPECT_EQ(lines[7], "<svg width=\"853\" height=\"603\"");
    EXPECT_EQ(lines[8], "  xmlns=\"http://www.w3.org/2000/svg\"");
    EXPECT_EQ(lines[9], "  xmlns:xlink=\"http://www.w3.org/1999/xlink\">");
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines.back(), "</svg>");
    // The default (white) background has no black page.
    EXPECT_EQ(doc.find("<rect"), std::string::npos);
}

TEST_F(Svg, DarkBackgroundStartsWithABlackPage)
{
    metafl("SVG");
    qqgglb()->modes.screen_mode = 0;
    testing::internal::CaptureStdout();
    tvxini();
    errmod("PROT", "OFF");
    const std::string doc = finish();
    EXPECT_NE(doc.find("<g fill=\"none\" stroke=\"#000000\" stroke-width=\"1.000\">\n"
                       "<rect x=\"0.00\" y=\"0.00\" width=\"852.00\" height=\"602.00\"\n"
                       " fill=\"#000000\" stroke=\"none\"/>\n"),
              std::string::npos)
        << doc;
}

TEST_F(Svg, OneSegmentIsALine)
{
    glbvar *rec = start();
    qqsclr(rec, 2);
    xjdraw(rec, 100, 200, 3);
    xjdraw(rec, 1000, 1500, 2);
    const std::string doc = finish();
    EXPECT_NE(doc.find("<g fill=\"none\" stroke=\"#02fd4a\" stroke-width=\"1.000\">\n"
                       "<line x1=\"28.68\" y1=\"57.36\" x2=\"286.80\" y2=\"430.20\"/>\n"
                       "</g>\n</svg>\n"),
              std::string::npos)
        << doc;
}

// Long lines are split into pieces of at most 50 points, each starting at
// the last point of the one before; five pairs stand on a text line.
TEST_F(Svg, LongLinesAreSplitIntoJoinedPieces)
{
    struct Case {
        int points;
        std::vector<size_t> pieces;  // points of each polyline; empty: one line element
    } cases[] = {{2, {}}, {3, {3}}, {50, {50}}, {51, {50, 2}}, {80, {50, 31}}, {120, {50, 50, 22}}};
    for (const Case &c : cases) {
        glbvar *rec = start();
        for (int i = 0; i < c.points; i++) xjdraw(rec, 10.0f + i * 20.0f, 100.0f + (i % 7) * 30.0f, i == 0 ? 3 : 2);
        const std::string doc = finish();
        const std::vector<std::string> polys = elements(doc, "polyline");
        const std::vector<std::string> lines = elements(doc, "line");
        if (c.pieces.empty()) {
            EXPECT_EQ(polys.size(), 0u);
            EXPECT_EQ(lines.size(), 1u);
        } else {
            // A final piece of two points is a line element.
            std::vector<size_t> got;
            std::vector<std::pair<std::string, std::string>> prev;
            for (const std::string &p : polys) {
                auto pts = points_of(p);
                got.push_back(pts.size());
                if (!prev.empty()) {
                    EXPECT_EQ(pts.front(), prev.back());
                }
                prev = pts;
                // The text of a polyline: five pairs a line.
                const std::vector<std::string> text = tvxtest::lines_of(p);
                for (size_t i = 1; i + 1 < text.size(); i++) EXPECT_EQ(points_of(text[i]).size(), 5u) << text[i];
            }
            if (!lines.empty()) got.push_back(2);
            EXPECT_EQ(got, c.pieces) << c.points;
        }
        std::remove("torvex.svg");
        qqsglb(1);
    }
}

TEST_F(Svg, ColourChangeContinuesTheLine)
{
    glbvar *rec = start();
    xjdraw(rec, 0, 0, 3);
    xjdraw(rec, 1000, 0, 2);
    xjdraw(rec, 1000, 1000, 2);
    qqsclr(rec, 5);
    xjdraw(rec, 2000, 1000, 2);
    const std::string doc = finish();
    const std::vector<std::string> groups = elements(doc, "g");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_NE(groups[1].find("#05fab9"), std::string::npos);
    EXPECT_NE(doc.find("<line x1=\"286.80\" y1=\"286.80\" x2=\"573.61\" y2=\"286.80\"/>"), std::string::npos) << doc;
}

TEST_F(Svg, BoxesAndWidths)
{
    glbvar *rec = start();
    xjdraw(rec, 0, 0, 3);
    xjdraw(rec, 500, 500, 2);
    dbox(rec, 100, 100, 300, 200, 3);
    qqsvg2(rec, 2.5f, 2.5f, 6);
    xjdraw(rec, 900, 900, 2);
    const std::string doc = finish();
    // The pending line is written before the box that covers it.
    const size_t line = doc.find("<line"), rect = doc.find("<rect");
    ASSERT_NE(line, std::string::npos);
    ASSERT_NE(rect, std::string::npos);
    EXPECT_LT(line, rect);
    EXPECT_NE(doc.find("<rect x=\"28.68\" y=\"28.68\" width=\"58.36\" height=\"29.68\"\n fill=\"#03fc6f\" stroke=\"none\"/>"),
              std::string::npos)
        << doc;
    EXPECT_NE(doc.find("stroke-width=\"2.500\""), std::string::npos) << doc;
}

TEST_F(Svg, CharactersAndGroups)
{
    glbvar *rec = start();
    const SvgGlyph plain{4, 36.0f, 0, 0.0f};
    const SvgGlyph turned{1, 36.0f, 30, 0.0f};
    xjdraw(rec, 0, 0, 3);
    xjdraw(rec, 500, 0, 2);
    qqsvg5(rec, 'A', 1000, 1000, plain);
    qqsvg5(rec, '&', 1020, 1000, plain);
    qqsvg5(rec, '<', 1040, 1000, plain);
    qqsvg5(rec, 130, 1060, 1000, plain);  // national letter: a umlaut
    qqsvg5(rec, 200, 1080, 1000, plain);  // beyond the table: a blank
    qqsvg5(rec, 'B', 1100, 1000, turned);
    xjdraw(rec, 900, 900, 2);
    const std::string doc = finish();
    const std::vector<std::string> groups = elements(doc, "g");
    ASSERT_EQ(groups.size(), 4u) << doc;
    EXPECT_NE(groups[0].find("stroke=\"#"), std::string::npos);
    EXPECT_NE(groups[1].find("font-family=\"Helvetica\" font-weight=\"normal\" font-style=\"normal\"\n"
                             "font-size=\"15\" stroke=\"none\" fill=\"#"),
              std::string::npos)
        << groups[1];
    EXPECT_NE(groups[2].find("font-family=\"Times\" font-weight=\"bold\" font-style=\"normal\""), std::string::npos);
    EXPECT_NE(groups[3].find("stroke=\"#"), std::string::npos);
    EXPECT_NE(doc.find("<text x=\"286.80\" y=\"286.80\">A</text>\n"), std::string::npos) << doc;
    EXPECT_NE(doc.find(">&amp;</text>\n"), std::string::npos);
    EXPECT_NE(doc.find(">&lt;</text>\n"), std::string::npos);
    EXPECT_NE(doc.find(">\xE4</text>\n"), std::string::npos);
    EXPECT_NE(doc.find("> </text>\n"), std::string::npos);
    EXPECT_NE(doc.find(" rotate=\"-30\">B</text>"), std::string::npos);
    EXPECT_EQ(elements(doc, "text").size(), 6u);
}

// The same plot drawn to PNG and to SVG shows the same picture: the SVG
// rendered at the raster's size differs from the PNG only along lines.
TEST_F(Svg, SamePictureAsPng)
{
    for (const char *kw : {"PNG", "SVG"}) {
        glbvar *rec = start(kw);
        dbox(rec, 200, 200, 1400, 900, 40);
        dbox(rec, 1500, 300, 2700, 1800, 160);
        qqsclr(rec, 230);
        xjdraw(rec, 100, 100, 3);
        xjdraw(rec, 2800, 2000, 2);
        xjdraw(rec, 2800, 100, 2);
        xjdraw(rec, 100, 2000, 2);
        qqsclr(rec, 90);
        for (int i = 0; i < 20; i++) {
            xjdraw(rec, 300.0f + i * 100.0f, 1200, 3);
            xjdraw(rec, 300.0f + i * 100.0f, 2000, 2);
        }
        dbox(rec, 2000, 1900, 2100, 2000, 3);
        if (std::string(kw) == "PNG") {
            tvxfin();
            testing::internal::GetCapturedStdout();
        } else {
            finish();
        }
        qqsglb(1);
    }
    tvxtest::ToolResult r =
        run_tool({"rsvg-convert", "-w", "853", "-h", "603", "-b", "white", "-o", "svg.png", "torvex.svg"});
    ASSERT_EQ(r.status, 0) << r.output;
    r = run_tool({"compare", "-metric", "AE", "-fuzz", "25%", "torvex.png", "svg.png", "null:"});
    ASSERT_LE(r.status, 1) << r.output;
    // A one-pixel SVG line lies on pixel edges and is rendered at half
    // strength into two rows, where the raster sets one row: the pixels
    // along lines differ, about 2 percent of this picture; boxes match.
    const long differing = std::stol(r.output);
    EXPECT_LT(differing, 853 * 603 * 3 / 100) << differing;
    // Not trivially equal: the pictures hold what was drawn.
    r = run_tool({"identify", "-format", "%k", "torvex.png"});
    EXPECT_GE(std::stoi(r.output), 4);
}

// A full disk: the failed writes are reported when the document is closed.
TEST_F(Svg, FailedWritesAreReported)
{
    glbvar *rec = start();
    std::fclose(rec->io.out);
    // A full device made in the test's folder stands for a full disk.
    ASSERT_TRUE(tvxtest::make_device("full.dev", 1, 7));
    rec->io.out = std::fopen("full.dev", "w");
    ASSERT_NE(rec->io.out, nullptr);
    for (int i = 0; i < 5000; i++) xjdraw(rec, i % 2000, i % 1000, i % 3 == 0 ? 3 : 2);
    tvxfin();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Warning  36: File error in TVXFIN"), std::string::npos) << out;
    EXPECT_EQ(rec->io.out, nullptr);
}

// A self-intersecting star is filled even-odd, as on every other device:
// its centre stays empty, its points are filled.
TEST_F(Svg, PolygonsFillEvenOdd)
{
    glbvar *rec = start();
    qqsclr(rec, 200);
    float x[5], y[5];
    const float cx = 1400.0f, cy = 1000.0f, r = 800.0f;
    for (int i = 0; i < 5; i++) {
        const double a = (90.0 + 144.0 * i) * 3.14159265358979 / 180.0;
        x[i] = cx + r * static_cast<float>(std::cos(a));
        y[i] = cy - r * static_cast<float>(std::sin(a));
    }
    qqdpoly(rec, x, y, 5);
    float centre_x = 0, centre_y = 0, arm_x = 0, arm_y = 0;
    qqdpnt(rec, cx, cy, &centre_x, &centre_y);
    qqdpnt(rec, cx, cy - 0.75f * r, &arm_x, &arm_y);
    const std::string doc = finish();
    EXPECT_NE(doc.find("fill-rule=\"evenodd\""), std::string::npos);
    const tvxtest::ToolResult t = run_tool({"rsvg-convert", "-b", "white", "-o", "star.png", "torvex.svg"});
    ASSERT_EQ(t.status, 0) << t.output;
    std::string rgb, why;
    ASSERT_TRUE(tvxtest::decode_rgb("star.png", &rgb, &why)) << why;
    const tvxtest::ToolResult size = run_tool({"identify", "-format", "%w", "star.png"});
    const int w = std::stoi(size.output);
    auto pixel = [&](float px, float py) {
        const size_t at = (static_cast<size_t>(py) * w + static_cast<size_t>(px)) * 3;
        return (static_cast<unsigned char>(rgb[at]) << 16) | (static_cast<unsigned char>(rgb[at + 1]) << 8) |
               static_cast<unsigned char>(rgb[at + 2]);
    };
    const int fill = rec->colour.table[200] & 0xFFFFFF;
    EXPECT_EQ(pixel(centre_x, centre_y), 0xFFFFFF);
    EXPECT_EQ(pixel(arm_x, arm_y), fill);
}

// A document many times the writer's output block holds every point drawn,
// in order, each as printf writes it, and a point whose text repeats the
// one before it once.
TEST_F(Svg, LargeDocumentHoldsEveryPointInOrder)
{
    glbvar *rec = start();
    auto text = [](float v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.2f", static_cast<double>(v));
        return std::string(b);
    };
    std::vector<std::pair<std::string, std::string>> want;
    unsigned seed = 7;
    auto step = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) % 1101) / 1000.0f - 0.55f;
    };
    float x = 1000, y = 800;
    for (int i = 0; i < 40000; i++) {
        x = std::clamp(x + step(), 0.0f, 2900.0f);
        y = std::clamp(y + step(), 0.0f, 2000.0f);
        xjdraw(rec, x, y, i == 0 ? 3 : 2);
        float dx = 0, dy = 0;
        qqdpnt(rec, x, y, &dx, &dy);
        const std::pair<std::string, std::string> p{text(dx), text(dy)};
        if (want.size() < 2 || p != want.back()) want.push_back(p);
    }
    const std::string doc = finish();
    EXPECT_GT(doc.size(), 8u * TVX_SVG_OUT);
    // The pieces in document order; each after the first starts at the
    // point the one before it ended.
    std::vector<std::pair<std::string, std::string>> got;
    const std::regex piece("<polyline points=\"([^\"]*)\"/>|<line x1=\"([^\"]*)\" y1=\"([^\"]*)\" x2=\"([^\"]*)\" "
                           "y2=\"([^\"]*)\"/>");
    for (auto it = std::sregex_iterator(doc.begin(), doc.end(), piece); it != std::sregex_iterator(); ++it) {
        std::vector<std::pair<std::string, std::string>> pts =
            (*it)[1].matched ? points_of((*it)[1]) : std::vector<std::pair<std::string, std::string>>{
                                                          {(*it)[2], (*it)[3]}, {(*it)[4], (*it)[5]}};
        if (!got.empty()) {
            ASSERT_EQ(pts.front(), got.back());
            pts.erase(pts.begin());
        }
        got.insert(got.end(), pts.begin(), pts.end());
    }
    EXPECT_GT(want.size(), 30000u);
    EXPECT_TRUE(got == want) << got.size() << " points written of " << want.size();
}

// Boxes one plot unit wide, high or both, side by side and far apart: each
// one is written as a rect of at least one pixel, however close the boxes
// lie on the drawing area. xmllint counts them.
TEST_F(Svg, BoxesOneUnitWideAreEachWritten)
{
    start();
    struct Case {
        int x, y, w, h;
    } cases[] = {{200, 300, 1, 400}, {600, 300, 400, 1}, {1200, 300, 1, 1}};
    for (const Case &c : cases)
        for (int i = 0; i < 12; i++) {
            recfll(c.x + i, c.y, c.w, c.h, 3);             // side by side
            recfll(c.x + 60 * i, c.y + 800, c.w, c.h, 3);  // apart
        }
    const std::string doc = finish();
    const tvxtest::ToolResult r =
        run_tool({"xmllint", "--xpath", "count(//*[local-name()='rect'][@width >= 1 and @height >= 1])", "torvex.svg"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "72\n");
    EXPECT_EQ(elements(doc, "rect").size(), 72u);
}

// The output block lives from the document start to its end, outside the
// state record, and only while there is a file to write.
TEST_F(Svg, OutputBlockLivesWithTheDocument)
{
    glbvar *rec = start();
    EXPECT_NE(rec->svg.out, nullptr);
    xjdraw(rec, 100, 200, 3);
    xjdraw(rec, 900, 700, 2);
    finish();
    EXPECT_EQ(rec->svg.out, nullptr);

    // A name that cannot be a file: no file, no block, the plot goes on.
    std::filesystem::create_directory("taken.svg");
    setfil("taken.svg");
    start();
    EXPECT_EQ(rec->svg.out, nullptr);
    xjdraw(rec, 100, 200, 3);
    xjdraw(rec, 900, 700, 2);
    tvxfin();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Warning  36"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::is_directory("taken.svg"));

    // The record freed with a document open takes the block with it (the
    // leak checker of the sanitized build sees it); what the plot start
    // opened besides is closed here.
    setfil("open.svg");
    rec = start();
    ASSERT_NE(rec->svg.out, nullptr);
    std::fclose(rec->io.out);
    rec->io.out = nullptr;
    std::free(rec->opts.line_buf);
    rec->opts.line_buf = nullptr;
    testing::internal::GetCapturedStdout();
    qqsglb(1);
}

// Without memory for the output block the plot has no file: warning 53,
// the file opened for it removed, and the plot goes on to its end.
TEST_F(Svg, NoMemoryForTheOutputBlockGivesNoFile)
{
    metafl("SVG");
    testing::internal::CaptureStdout();
    // Only blocks as large as the output block fail.
    tvxtest::failing_from = TVX_SVG_OUT;
    tvxtest::failing_new = true;
    tvxini();
    tvxtest::failing_new = false;
    tvxtest::failing_from = tvxtest::kFailingSize;
    glbvar *rec = qqgglb();
    EXPECT_EQ(rec->svg.out, nullptr);
    EXPECT_FALSE(std::filesystem::exists("torvex.svg"));
    xjdraw(rec, 100, 200, 3);
    xjdraw(rec, 900, 700, 2);
    qqsclr(rec, 5);
    tvxfin();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(tvxtest::count_of(out, "Warning  53"), 1u) << out;
    EXPECT_EQ(out.find("Warning  36"), std::string::npos) << out;
    EXPECT_EQ(out.find("torvex.svg"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists("torvex.svg"));
    EXPECT_EQ(getlev(), 0);
}
