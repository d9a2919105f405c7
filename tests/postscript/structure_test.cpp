// The document structure of PostScript files, read by Ghostscript: the
// drawing order of boxes and pending lines, pages taken out of a file by
// their %%Page comments, and the bounding box of an EPS picture.
#include <algorithm>
#include <map>
#include <sstream>
#include <string>

#include "common/tvxtest.h"
#include "pdf/readers.h"

using tvxtest::Fresh;
using tvxtest::lines_of;
using tvxtest::read_file;

namespace {

void begin(const char *device)
{
    metafl(device);
    tvxini();
    errmod("PROT", "OFF");
}

// Renders a PostScript file into colour pages prefix1.ppm, prefix2.ppm, ...
void render(const std::string &file, const std::string &prefix)
{
    EXPECT_READER_CLEAN({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=ppmraw", "-r20",
                         "-sOutputFile=" + prefix + "%d.ppm", file});
}

// The pixels of a rendered page (the raster after the PPM header) and how
// often each colour 0xRRGGBB occurs among them.
struct Page {
    std::string header, pixels;
    std::map<int, int> colours;
};

Page read_page(const std::string &path)
{
    Page p;
    const std::string d = read_file(path);
    // "P6", a comment line, "w h", "255": four lines of header.
    size_t at = 0;
    for (int i = 0; i < 4 && at != std::string::npos; i++) at = d.find('\n', at) + 1;
    if (at == 0 || at > d.size()) return p;
    p.header = d.substr(0, at);
    p.pixels = d.substr(at);
    for (size_t i = 0; i + 2 < p.pixels.size(); i += 3) {
        const auto c = [&](size_t k) { return static_cast<unsigned char>(p.pixels[i + k]); };
        p.colours[(c(0) << 16) | (c(1) << 8) | c(2)]++;
    }
    return p;
}

// The file cut to one page the way a structure-aware tool does it: the
// prolog up to the first %%Page comment, the page's section up to the next
// one or the trailer, and the trailer.
std::string one_page(const std::string &text, int page)
{
    const std::string mark = "%%Page: " + std::to_string(page) + " " + std::to_string(page) + "\n";
    const size_t first = text.find("\n%%Page: ") + 1;
    const size_t at = text.find("\n" + mark) + 1;
    if (first == 0 || at == 0) return "";
    size_t end = text.find("\n%%Page: ", at);
    const size_t trailer = text.find("\n%%Trailer\n");
    if (end == std::string::npos || end > trailer) end = trailer;
    return text.substr(0, first) + text.substr(at, end + 1 - at) + text.substr(trailer + 1);
}

}  // namespace

// A line still pending when the page is filled lies under the fill, as on
// every other device: no pixel of the line's colour is left.
TEST_F(Fresh, PageFillCoversThePendingLine)
{
    const struct {
        const char *device, *file;
    } cases[] = {{"POST", "torvex.psc"}, {"PSCL", "torvex.psc"}, {"EPS", "torvex.eps"}, {"PS", "torvex.ps"}};
    for (const auto &c : cases) {
        const char *device = c.device;
        const std::string file = c.file;
        begin(device);
        setind(200, 0.0f, 0.0f, 1.0f);
        setind(201, 1.0f, 0.0f, 0.0f);
        setclr(201);
        linwid(20);
        line(100, 100, 2800, 2000);
        pagfll(200);
        tvxfin();
        render(file, "fill");
        std::map<int, int> h = read_page("fill1.ppm").colours;
        EXPECT_EQ(h.count(0xFF0000), 0u) << device;
        EXPECT_GT(h[0x0000FF], 10000) << device;
        std::remove(file.c_str());
    }
}

// Pages are numbered and each one draws alone as it draws in the whole
// file: the procedures stand in the prolog, and every page sets up its own
// transformation, line attributes and colour.
TEST_F(Fresh, EachPageDrawsAloneAsInTheWholeFile)
{
    begin("PSCL");
    setind(200, 1.0f, 0.0f, 0.0f);
    setclr(200);
    linwid(30);
    lncap("ROUN");
    for (int page = 1; page <= 3; page++) {
        if (page > 1) newpag();
        line(200, 200 * page, 2700, 300 * page);
        line(300 * page, 100, 400 * page, 2000);
    }
    tvxfin();
    const std::string text = read_file("torvex.psc");
    const std::vector<std::string> l = lines_of(text);
    for (int page = 1; page <= 3; page++) {
        const std::string mark = "%%Page: " + std::to_string(page) + " " + std::to_string(page);
        EXPECT_EQ(std::count(l.begin(), l.end(), mark), 1) << mark;
    }
    EXPECT_EQ(std::count(l.begin(), l.end(), "%%Pages: 3"), 1);
    EXPECT_EQ(std::count(l.begin(), l.end(), "%%Orientation: Landscape"), 1);
    const size_t prolog_end = text.find("\n%%EndProlog\n");
    ASSERT_NE(prolog_end, std::string::npos);
    EXPECT_LT(prolog_end, text.find("%%Page: 1 1"));
    EXPECT_EQ(text.find(" def", prolog_end), std::string::npos);

    render("torvex.psc", "whole");
    for (int page = 1; page <= 3; page++) {
        const std::string alone = "page" + std::to_string(page) + ".ps";
        const std::string cut = one_page(text, page);
        ASSERT_FALSE(cut.empty()) << page;
        tvxtest::write_file(alone, cut);
        render(alone, "alone" + std::to_string(page) + "_");
        EXPECT_FALSE(std::filesystem::exists("alone" + std::to_string(page) + "_2.ppm"));
        Page a = read_page("whole" + std::to_string(page) + ".ppm");
        const Page b = read_page("alone" + std::to_string(page) + "_1.ppm");
        ASSERT_FALSE(a.pixels.empty());
        EXPECT_EQ(a.header, b.header);
        EXPECT_TRUE(a.pixels == b.pixels) << "page " << page << " differs when drawn alone";
        // Each page shows its own red lines on the black background.
        EXPECT_GT(a.colours[0xFF0000], 50) << page;
        EXPECT_GT(a.colours[0x000000], 10000) << page;
    }
}

// A frame drawn on the edges of the page lies inside the declared box.
TEST_F(Fresh, EpsBoundingBoxHoldsLinesOnThePageEdge)
{
    for (const char *cap : {"LONG", "ROUN", "CUT"}) {
        begin("EPS");
        lncap(cap);
        int w = 0, h = 0;
        getpag(&w, &h);
        line(0, 0, w, 0);
        line(w, 0, w, h);
        line(w, h, 0, h);
        line(0, h, 0, 0);
        tvxfin();
        const std::string text = read_file("torvex.eps");
        std::vector<double> declared;
        for (const std::string &line : lines_of(text))
            if (line.rfind("%%BoundingBox: ", 0) == 0) {
                std::istringstream in(line.substr(15));
                double v;
                while (in >> v) declared.push_back(v);
            }
        ASSERT_EQ(declared.size(), 4u);
        const readers::Result r =
            readers::run({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=bbox", "torvex.eps"});
        ASSERT_EQ(r.status, 0) << r.err;
        const size_t at = r.err.find("%%HiResBoundingBox: ");
        ASSERT_NE(at, std::string::npos) << r.err;
        std::istringstream in(r.err.substr(at + 20));
        double drawn[4] = {};
        in >> drawn[0] >> drawn[1] >> drawn[2] >> drawn[3];
        EXPECT_GE(drawn[0], declared[0]) << cap;
        EXPECT_GE(drawn[1], declared[1]) << cap;
        EXPECT_LE(drawn[2], declared[2]) << cap;
        EXPECT_LE(drawn[3], declared[3]) << cap;
        // The box is not larger than the drawing by more than a point.
        for (int i = 0; i < 4; i++) EXPECT_NEAR(drawn[i], declared[i], 1.5) << cap << " " << i;
        std::remove("torvex.eps");
    }
}
