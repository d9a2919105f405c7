// A format that exists only in this test: its writer and its one row of
// the device table, added at run time, are all a plot needs to draw on it.
#include <cstdio>
#include <filesystem>

#include "common/tvxtest.h"
#include "devices/devices.h"

using tvxtest::Fresh;

namespace {

// The trace writer: a line per pen move in device units, between a header
// that names the device scale and a closing line.
void trace_header(glbvar *rec) { std::fprintf(rec->io.out, "begin %.4f\n", static_cast<double>(rec->scale.dev)); }

void trace_point(glbvar *rec, float x, float y, int pen)
{
    std::fprintf(rec->io.out, "%s %.2f %.2f\n", pen == 2 ? "draw" : "move", static_cast<double>(x),
                 static_cast<double>(y));
}

void trace_width(glbvar *, float, bool) {}

int trace_trailer(glbvar *rec)
{
    std::fputs("end\n", rec->io.out);
    return 1;
}

const WriterOps trace_writer = {
    .header = trace_header,
    .point = trace_point,
    .width = trace_width,
    .trailer = trace_trailer,
};

// Device 901, keyword TRAC, file torvex.trc, y upward and turned with the
// page, in millimetres (a tenth of the plot's tenths of a millimetre).
constexpr Conversion kTracePoints{Turn::Rotated, Axes::XHy, Axes::YX, false};
constexpr ScaleRule kTraceScale{ScaleForm::Millimetre, 1.0f, 10.0f};
const DeviceRow trace_row{901, 901, Family::Other, "TRAC", "trc", kCapStream, &trace_writer, kTracePoints, kTraceScale};

// The trace row moved to number n with keywords keys, then changed by
// change.
DeviceRow trace_variant(int n, const char *keys, void (*change)(DeviceRow &))
{
    DeviceRow r = trace_row;
    r.first = r.last = n;
    r.keys = keys;
    if (change != nullptr) change(r);
    return r;
}

}  // namespace

TEST_F(Fresh, FormatOfOneRowDrawsALine)
{
    ASSERT_TRUE(qqdadd(trace_row));
    ASSERT_TRUE(qqdadd(trace_row));  // the same row again is no error
    EXPECT_EQ(qqgdnr("trac"), 901);
    char ext[8];
    EXPECT_EQ(qqgfxt(901, ext), 3);
    EXPECT_STREQ(ext, "trc");

    page(3000, 2000);
    tvxtest::start_plot("TRAC");
    glbvar *rec = qqgglb();
    EXPECT_EQ(rec->base.device, 901);
    // Line widths come from the writer's width entry, not from the row; it
    // has no polygon entry, so fills take the general path.
    EXPECT_TRUE(qqdcap(rec, kCapLineWidths));
    EXPECT_FALSE(qqdcap(rec, kCapNativeFill));
    const double H = rec->base.page_h;
    line(100, 200, 1100, 700);
    errmod("PROT", "ON");
    const std::string box = tvxtest::output_of(tvxfin);
    EXPECT_NE(box.find("Metafile: torvex.trc"), std::string::npos) << box;

    const std::string text = tvxtest::read_file(path("torvex.trc"));
    const std::vector<std::string> lines = tvxtest::lines_of(text);
    ASSERT_GE(lines.size(), 4u) << text;
    EXPECT_EQ(lines.front(), "begin 0.1000");
    EXPECT_EQ(lines.back(), "end");
    // (x, H - y) in millimetres: the page's lower edge is the device's
    // x axis.
    char moves[96];
    std::snprintf(moves, sizeof moves, "move 10.00 %.2f\ndraw 110.00 %.2f\n", (H - 200) / 10, (H - 700) / 10);
    EXPECT_NE(text.find(moves), std::string::npos) << text;
}

TEST_F(Fresh, RowThatDoesNotFitIsRefused)
{
    getlev();
    metafl("GKSV");  // messages on
    struct Case {
        const char *what;
        DeviceRow row;
    } cases[] = {
        {"a number of a device", trace_variant(201, "TRA2", nullptr)},
        {"a number of a family's range", trace_variant(650, "TRA2", nullptr)},
        {"a keyword of a device", trace_variant(902, "GKSV", nullptr)},
        {"a keyword of the windows", trace_variant(902, "MET5", nullptr)},
        {"a short keyword", trace_variant(902, "TR", nullptr)},
        {"a lower-case keyword", trace_variant(902, "tra2", nullptr)},
        {"no keyword", trace_variant(902, "", nullptr)},
        {"no keyword nor anything else",
         trace_variant(902, "", [](DeviceRow &r) { r.caps = 0, r.conversion = {}, r.scale = {}; })},
        {"several numbers", trace_variant(902, "TRA2", [](DeviceRow &r) { r.last = 903; })},
        {"no writer", trace_variant(902, "TRA2", [](DeviceRow &r) { r.writer = nullptr; })},
        {"no conversion", trace_variant(902, "TRA2", [](DeviceRow &r) { r.conversion = {}; })},
        {"no scale rule", trace_variant(902, "TRA2", [](DeviceRow &r) { r.scale = {}; })},
        {"no family", trace_variant(902, "TRA2", [](DeviceRow &r) { r.family = Family::None; })},
        {"a capability of the writer's entries",
         trace_variant(902, "TRA2", [](DeviceRow &r) { r.caps |= kCapNativeFill; })},
    };
    for (const Case &c : cases) {
        bool added = true;
        const std::string out = tvxtest::output_of([&] { added = qqdadd(c.row); });
        EXPECT_FALSE(added) << c.what;
        EXPECT_NE(out.find("Warning   2"), std::string::npos) << c.what << ": " << out;
        EXPECT_EQ(qqgdnr("TRA2"), 0) << c.what;
    }
}

// A number that names no device is an error at the plot start: nothing is
// drawn, no file is written, and the end of the plot names none.
TEST_F(Fresh, NumberOfNoDeviceDrawsNothing)
{
    for (const int dev : {999, 650, 150}) {
        page(3000, 2000);
        metafl("GKSV");
        qqgglb()->base.device = dev;
        testing::internal::CaptureStdout();
        tvxini();
        const std::string start = testing::internal::GetCapturedStdout();
        EXPECT_NE(start.find("Warning   2"), std::string::npos) << dev << ": " << start;
        glbvar *rec = qqgglb();
        float x = -1, y = -1;
        EXPECT_FALSE(qqdpnt(rec, 100, 200, &x, &y)) << dev;
        line(100, 200, 1100, 700);
        const std::string box = tvxtest::output_of(tvxfin);
        EXPECT_EQ(box.find("Metafile: torvex"), std::string::npos) << dev << ": " << box;
        EXPECT_TRUE(std::filesystem::is_empty(dir_)) << dev;
    }
}
