// Extreme but allowed arguments of the page, origin, clipping, label and
// window settings: every size and position sum stays within 32 bits (the
// sanitizer build stops at the first signed overflow), values that cannot
// be held are refused with warning 2, and the plot that follows is sound.
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "common/process.h"
#include "common/tvxtest.h"

using tvxtest::Fresh;
using tvxtest::output_of;

namespace {

// A plot of an axis system with a curve and a text after the given
// settings, with what it printed.
std::string plot_after(const std::function<void()> &level0, const std::function<void()> &level1,
                       const char *device = "GKSV")
{
    return output_of([&] {
        level0();
        metafl(device);
        tvxini();
        errmod("PROT", "OFF");
        level1();
        graf(0, 10, 0, 2, 0, 10, 0, 2);
        const float x[3] = {0, 5, 10}, y[3] = {0, 10, 5};
        curve(x, y, 3);
        messag("Text", 1073741824, 1073741824);
        messag("Text", 100, 100);
        endgrf();
        tvxfin();
    });
}

bool has(const std::string &out, const std::string &what) { return out.find(what) != std::string::npos; }

}  // namespace

TEST_F(Fresh, PageSizesThatCannotBeHeldAreRefused)
{
    struct Case {
        int w, h;
        const char *unit;
        bool refused;
    } cases[] = {
        {2147483647, 100, "CM", true},   // no plot-unit page of 2^31
        {100, 2147483647, "CM", true},
        {1, 1, "CM", true},              // a page of 0 x 0 plot units
        {1, 100, "CM", true},
        {2, 2, "CM", false},             // the smallest page: 1 x 1
        {1000000000, 100, "CM", false},
        {1000000000, 100, "TWIP", false},
    };
    for (const Case &c : cases) {
        qqsglb(1);
        std::string out = output_of([&] {
            units(c.unit);
            page(c.w, c.h);
        });
        EXPECT_EQ(has(out, "Warning   2: Incorrect parameter in PAGE!"), c.refused) << c.w << " " << c.h << out;
        glbvar *rec = qqgglb();
        if (c.refused) {
            EXPECT_STREQ(rec->names.page_format, "DA4L");
            continue;
        }
        out = output_of([] {
            metafl("GKSV");
            tvxini();
        });
        EXPECT_GE(rec->base.page_w, 1) << c.w;
        EXPECT_GE(rec->base.page_h, 1) << c.h;
        int w = 0, h = 0;
        getpag(&w, &h);
        EXPECT_NEAR(w, c.w, c.w / 1.0e6 + 1) << c.w;
        output_of([] {
            errmod("PROT", "OFF");
            tvxfin();
        });
        // The page line of the file: two fields of ten columns in
        // centimetres, not negative.
        const std::string met = tvxtest::read_file("torvex.met");
        const auto f = tvxtest::decode_gksvex(met);
        EXPECT_EQ(met.find('\n'), 20u) << c.w;
        EXPECT_GE(f.width_cm, 0.0) << c.w;
        const double cm = (c.w - 1) * static_cast<double>(rec->scale.unit) / 100.0;
        EXPECT_NEAR(f.width_cm, cm, cm / 1.0e6 + 0.05) << c.w;
        EXPECT_TRUE(f.ended) << c.w;
        std::remove("torvex.met");
    }
}

// A page set in one unit and turned into plot units of a smaller unit
// would exceed 32 bits at the plot start: tvxini refuses it and keeps the
// default page.
TEST_F(Fresh, PageTooLargeForTheUnitAtThePlotStart)
{
    units("CM");
    page(1000000000, 1000);
    units("TWIP");  // 5.67 plot units to the hundredth of a centimetre
    const std::string out = output_of([] {
        metafl("GKSV");
        tvxini();
    });
    EXPECT_TRUE(has(out, "Warning   2: Incorrect parameter in TVXINI!")) << out;
    glbvar *rec = qqgglb();
    EXPECT_GT(rec->base.page_w, 0);
    EXPECT_GT(rec->base.page_h, 0);
    output_of([] {
        errmod("PROT", "OFF");
        tvxfin();
    });
}

TEST_F(Fresh, ClippingWindowEdgesBeyond32Bits)
{
    tvxtest::start_plot();
    clpwin(10, 10, 100, 100);
    struct Case {
        int x, y, w, h;
    } cases[] = {
        {10, 10, 2147483647, 10}, {10, 10, 10, 2147483647}, {2147483647, 10, 10, 10},
        {10, 2147483647, 10, 10}, {0, 0, -2147483647 - 1, 10}, {0, 0, 10, -2147483647 - 1},
    };
    for (const Case &c : cases) {
        const std::string out = output_of([&] { clpwin(c.x, c.y, c.w, c.h); });
        EXPECT_TRUE(has(out, "Warning   2: Incorrect parameter in CLPWIN!")) << c.x << " " << c.w << out;
        int x = 0, y = 0, w = 0, h = 0;
        getclp(&x, &y, &w, &h);
        EXPECT_EQ(x, 10);
        EXPECT_EQ(y, 10);
        EXPECT_EQ(w, 100);
        EXPECT_EQ(h, 100);
    }
    // With the page origin at the bottom the top edge is the sum that goes
    // below the page.
    pagorg("BOTT");
    const std::string out = output_of([] { clpwin(0, 5, 10, 2147483647); });
    EXPECT_TRUE(has(out, "Warning   2: Incorrect parameter in CLPWIN!")) << out;
}

TEST_F(Fresh, ExtremeOriginsLabelDistancesAndWindows)
{
    struct Case {
        const char *what;
        std::function<void()> level0, level1;
        const char *device;
        const char *warning;  // must be printed; empty: nothing refused
    } cases[] = {
        {"origin far right", [] {}, [] { origin(2147483647, 10); }, "GKSV", ""},
        {"origin far up", [] {}, [] { origin(10, -2147483647 - 1); }, "GKSV", ""},
        {"origin far down", [] {}, [] { origin(-2147483647 - 1, 2147483647); }, "GKSV", ""},
        {"origin of 2^30", [] {}, [] { origin(1073741824, 1073741824); }, "GKSV", ""},
        {"label distance", [] {}, [] { labdis(2147483647, "XY"); }, "GKSV", ""},
        {"negative label distance", [] {}, [] { labdis(-2147483647 - 1, "XY"); }, "GKSV",
         "Warning   2: Incorrect parameter in LABDIS!"},
        {"window of 2^31 on SVG", [] { winsiz(2147483647, 300); }, [] {}, "SVG",
         "Warning   2: Incorrect parameter in WINSIZ!"},
        {"tall window on SVG", [] { winsiz(300, 2147483647); }, [] {}, "SVG",
         "Warning   2: Incorrect parameter in WINSIZ!"},
        {"placed window on SVG", [] { window(0, 0, 2147483600, 300); }, [] {}, "SVG",
         "Warning   2: Incorrect parameter in WINDOW!"},
        {"largest window on SVG", [] { winsiz(2147483520, 300); }, [] {}, "SVG", ""},
    };
    for (const Case &c : cases) {
        qqsglb(1);
        const std::string out = plot_after(c.level0, c.level1, c.device);
        if (c.warning[0] != '\0') {
            EXPECT_TRUE(has(out, c.warning)) << c.what << "\n" << out;
        }
        EXPECT_FALSE(has(out, "TVXINI")) << c.what << "\n" << out;
        if (std::strcmp(c.device, "SVG") == 0) {
            const std::string svg = tvxtest::read_file("torvex.svg");
            EXPECT_FALSE(has(svg, "width=\"-")) << c.what;
            std::remove("torvex.svg");
        } else {
            const auto f = tvxtest::decode_gksvex(tvxtest::read_file("torvex.met"));
            EXPECT_TRUE(f.ended) << c.what;
            for (const auto &it : f.items) {
                if (it.pen == 0) continue;
                EXPECT_GE(it.x, 0.0) << c.what;
                EXPECT_LE(it.x, 1.0) << c.what;
            }
            std::remove("torvex.met");
        }
    }
}

TEST_F(Fresh, InverseConversionsOfExtremePositions)
{
    tvxtest::start_plot();
    graf(0, 10, 0, 2, 0, 10, 0, 2);
    for (int n : {-2147483647 - 1, 2147483647}) {
        EXPECT_TRUE(std::isfinite(xinvrs(n))) << n;
        EXPECT_TRUE(std::isfinite(yinvrs(n))) << n;
    }
    pagorg("BOTT");
    for (int n : {-2147483647 - 1, 2147483647}) EXPECT_TRUE(std::isfinite(yinvrs(n))) << n;
    EXPECT_LT(xinvrs(-2147483647 - 1), 0.0f);
    EXPECT_GT(xinvrs(2147483647), 10.0f);
    endgrf();
}

// Fills, boxes, symbols and lines after an extreme origin or inside a
// clipping window far larger than the page: every sum is held in range (the
// sanitizer build reports any overflow), points are held at a bound before
// the devices round them, and each file stays readable.
TEST_F(Fresh, FillsAndLinesFarOffThePage)
{
    const struct {
        int x, y;
    } origins[] = {{2147483647, 10}, {10, -2147483647 - 1}, {-2147483647 - 1, 2147483647}, {1073741824, 0}};
    const struct {
        const char *device, *file;
    } devices[] = {{"GKSV", "torvex.met"}, {"PNG", "torvex.png"}, {"SVG", "torvex.svg"}, {"POST", "torvex.psc"},
                   {"PDF", "torvex.pdf"}};
    for (const auto &d : devices) {
        const char *device = d.device;
        const std::string file = d.file;
        for (const auto &o : origins) {
            qqsglb(1);
            const std::string out = output_of([&] {
                metafl(device);
                tvxini();
                errmod("PROT", "OFF");
                origin(o.x, o.y);
                const int ix[4] = {0, 500, 500, 0}, iy[4] = {0, 0, 400, 400};
                shdpat(16);
                areaf(ix, iy, 4);
                shdpat(5);
                areaf(ix, iy, 4);
                pagfll(3);
                marker(3);
                incmrk(-1);
                graf(0, 10, 0, 2, 0, 10, 0, 2);
                const float x[3] = {0, 5, 10}, y[3] = {0, 10, 5};
                curve(x, y, 3);
                endgrf();
                origin(0, 0);
                clpwin(-1000000000, -1000000000, 2000000000, 2000000000);
                line(-1000000000, 5, 1000000000, 1000);
                line(-1000000000, -1000000000, 1000000000, 1000000000);
                shdpat(16);
                const int fx[3] = {-1000000000, 1000000000, 0}, fy[3] = {-1000000000, -1000000000, 1000000000};
                areaf(fx, fy, 3);
                tvxfin();
            });
            EXPECT_FALSE(has(out, "TVXFIN")) << device << " " << o.x << " " << o.y << "\n" << out;
        }
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        if (file == "torvex.png") {
            const tvxtest::ProcessResult p = tvxtest::run_program({"pngcheck", "-q", file});
            EXPECT_EQ(p.status, 0) << p.out << p.err;
        } else if (file == "torvex.svg") {
            const tvxtest::ProcessResult p = tvxtest::run_program({"xmllint", "--noout", file});
            EXPECT_EQ(p.status, 0) << p.out << p.err;
        } else if (file != "torvex.met") {
            const tvxtest::ProcessResult p = tvxtest::run_program(
                {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", file});
            EXPECT_EQ(p.status, 0) << p.out << p.err;
            EXPECT_EQ(p.err, "") << file;
        }
    }
}
