// The Windows metafile, HPGL, Kyocera, terminal and Java writers, checked
// with libwmf, hp2xx and javac where they exist, and small decoders of
// the terminal and printer bytes.
#include <cstdint>

#include "common/process.h"
#include "common/tvxtest.h"
#include "devices/devices.h"

namespace {

using tvxtest::Fresh;
using tvxtest::read_file;
using tvxtest::run_program;

// The casts to unsigned char stop a byte of 0x80 or more from being sign-extended. The low byte
// comes first, so the bytes 2D 01 give 0x012D. There is no bounds check: i + 1 must lie inside d.
int le16(const std::string &d, size_t i) { return static_cast<unsigned char>(d[i]) | static_cast<unsigned char>(d[i + 1]) << 8; }
long le32(const std::string &d, size_t i) { return le16(d, i) | static_cast<long>(le16(d, i + 2)) << 16; }

// One metafile record. size counts 16-bit words and includes the three words taken by the size and
// function fields, so params holds 2 * size - 6 bytes; a record of size 4 has 2 bytes of
// parameters.
struct WmfRecord {
    long size;
    int function;
    std::string params;
};

// The records after the header; false when a size runs past the file.
bool wmf_records(const std::string &d, size_t start, std::vector<WmfRecord> *out)
{
    // The standard header takes 18 bytes. start is 0 for a plain file and 22 when a placeable
    // header stands in front.
    size_t i = start + 18;
    while (i + 6 <= d.size()) {
        WmfRecord r{le32(d, i), le16(d, i + 4), ""};
        // A size below 3 would not cover the record's own size and function words, and a size of 0
        // would keep the loop on the same spot for good.
        if (r.size < 3 || i + 2 * static_cast<size_t>(r.size) > d.size()) return false;
        r.params = d.substr(i + 6, 2 * static_cast<size_t>(r.size) - 6);
        out->push_back(r);
        i += 2 * static_cast<size_t>(r.size);
        // Function 0 is the end record. It counts as good only when it is also the last thing in
        // the file, and a file that runs out without one ends in the false below.
        if (r.function == 0) return i == d.size();
    }
    return false;
}

// Draws two lines with a colour change between them, so that a writer has to change its pen in the
// middle of a path. Pen 3 moves and pen 2 draws. A plot must be open.
void some_lines()
{
    glbvar *rec = qqgglb();
    xjdraw(rec, 100, 100, 3);
    xjdraw(rec, 2000, 1500, 2);
    color("RED");
    xjdraw(rec, 12, 1000, 2);
}

class Wmf : public Fresh {};

// Compares the header's totals with what the records add up to, then follows the object slots as a
// reader would, and last lets wmf2svg read the file.
TEST_F(Wmf, HeaderSizesAndHandlesFollowTheReadersSlots)
{
    tvxtest::start_plot("WMF");
    some_lines();
    color("BLUE");
    dbox(qqgglb(), 100, 100, 400, 300, 3);
    color("GREEN");
    tvxfin();
    const std::string d = read_file(path("torvex.wmf"));
    std::vector<WmfRecord> recs;
    ASSERT_TRUE(wmf_records(d, 0, &recs));
    EXPECT_EQ(le16(d, 0), 1);
    // The header gives the file size in words, hence the factor of 2 against the byte count.
    EXPECT_EQ(le32(d, 6) * 2, static_cast<long>(d.size()));
    long largest = 0;
    for (const WmfRecord &r : recs) largest = std::max(largest, r.size);
    EXPECT_EQ(le32(d, 12), largest);
    // Replay a reader's lowest-free-slot rule over the records: each
    // selection names the slot the object just created went to.
    std::vector<bool> used;
    size_t last_slot = 0;
    for (const WmfRecord &r : recs) {
        // Either function creates an object, which goes into the first free slot; the table grows
        // only when no slot is free.
        if (r.function == 0x02FA || r.function == 0x02FC) {
            size_t slot = 0;
            while (slot < used.size() && used[slot]) slot++;
            if (slot == used.size()) used.push_back(false);
            used[slot] = true;
            last_slot = slot;
        } else if (r.function == 0x012D) {
            // A selection has to name the newest object. If the writer's own count of slots
            // drifted from the reader's, the handle would differ here.
            EXPECT_EQ(static_cast<size_t>(le16(r.params, 0)), last_slot);
        } else if (r.function == 0x01F0) {
            const size_t h = static_cast<size_t>(le16(r.params, 0));
            // This has to be an ASSERT, since a handle outside the table would index past the end
            // of used on the next line.
            ASSERT_LT(h, used.size());
            EXPECT_TRUE(used[h]);
            used[h] = false;
        }
    }
    // The table never shrinks, so its length is the largest number of objects alive at one time,
    // which is what the header must announce.
    EXPECT_EQ(le16(d, 10), static_cast<int>(used.size()));
    const auto res = run_program({"wmf2svg", "-o", path("out.svg"), path("torvex.wmf")});
    EXPECT_EQ(res.status, 0) << res.err;
    // Exit status 0 is not enough here: a message from the converter on standard error fails the
    // test too.
    EXPECT_TRUE(res.err.empty()) << res.err;
}

// Calls the writer's functions directly, without a plot around them, so that the exact sequence of
// handles and the file size can be foreseen.
TEST_F(Wmf, TwoPensThenABoxTakeHandlesZeroOneZeroAndTwo)
{
    int fmt = 0, order = 1, w = 1000, h = 800;
    qqwmf1(path("h.wmf").c_str(), &w, &h, &order, &fmt);
    int r = 255, g = 0, b = 0;
    qqwmf3(&r, &g, &b);
    qqwmf3(&r, &g, &b);  // the same colour again writes a pen too
    int x = 1, y = 2, bw = 3, bh = 4;
    // The box's object takes slot 0, which the second pen freed, and stays selected there. The
    // next pen therefore cannot reuse slot 0 and goes to slot 2 while slot 1 still holds the old
    // pen.
    qqwmf5(&x, &y, &bw, &bh, &r, &g, &b);
    qqwmf3(&r, &g, &b);
    ASSERT_TRUE(qqwmf2());
    const std::string d = read_file(path("h.wmf"));
    std::vector<WmfRecord> recs;
    ASSERT_TRUE(wmf_records(d, 0, &recs));
    std::vector<std::pair<int, int>> ops;  // (function, handle)
    for (const WmfRecord &rr : recs)
        if (rr.function == 0x012D || rr.function == 0x01F0) ops.push_back({rr.function, le16(rr.params, 0)});
    // 0x012D selects and 0x01F0 deletes. An old pen is deleted only after its successor has been
    // selected, so the second pen gives select 1, delete 0, and the third gives select 2, delete
    // 1.
    const std::vector<std::pair<int, int>> want = {{0x012D, 0}, {0x012D, 1}, {0x01F0, 0}, {0x012D, 0},
                                                   {0x012D, 2}, {0x01F0, 1}};
    EXPECT_EQ(ops, want);
    // Slots 0, 1 and 2 are all taken for a moment before the last delete. In the word total that
    // follows, the first pen counts 18 words instead of 22, because there is no earlier pen to
    // delete.
    EXPECT_EQ(le16(d, 10), 3);
    // 23 words of the start, 22 a pen, 20 the box, 22 the pen, 3 EOF.
    EXPECT_EQ(le32(d, 6), 23 + 18 + 22 + 20 + 22 + 3);
}

TEST_F(Wmf, PlaceableHeaderWithChecksumAndFilledPolygon)
{
    wmfmod("PLAC", "FORM");
    tvxtest::start_plot("WMF");
    const float x[4] = {100, 900, 900, 100}, y[4] = {100, 100, 700, 700};
    xjpoly(qqgglb(), x, y, 4);
    tvxfin();
    const std::string d = read_file(path("torvex.wmf"));
    // The placeable header of 22 bytes and the standard header of 18 make 40, so the fixed offsets
    // read below lie inside the file.
    ASSERT_GT(d.size(), 40u);
    EXPECT_EQ(d.substr(0, 4), "\xd7\xcd\xc6\x9a");
    int sum = 0;
    // The checksum is the exclusive or of the first ten words, bytes 0 to 19, and is stored right
    // after them at byte 20.
    for (int k = 0; k < 10; k++) sum ^= le16(d, 2 * k);
    EXPECT_EQ(le16(d, 20), sum);
    EXPECT_EQ(le16(d, 14), 1440);
    // Byte 28 is the size field at offset 6 of the standard header, moved by 22. That size leaves
    // the placeable header out, so its 22 bytes are added.
    EXPECT_EQ(le32(d, 28) * 2 + 22, static_cast<long>(d.size()));
    std::vector<WmfRecord> recs;
    ASSERT_TRUE(wmf_records(d, 22, &recs));
    bool polygon = false;
    // Four points make a record of 12 words: 3 for size and function, 1 for the count and 2 for
    // each point. With several polygon records the last one would decide.
    for (const WmfRecord &r : recs)
        if (r.function == 0x0324) polygon = le16(r.params, 0) == 4 && r.size == 12;
    EXPECT_TRUE(polygon);
    const auto res = run_program({"wmf2svg", "-o", path("out.svg"), path("torvex.wmf")});
    EXPECT_EQ(res.status, 0) << res.err;
}

TEST_F(Wmf, FileThatCannotBeCreatedWarnsAndThePlotGoesOn)
{
    // The directory does not exist, so opening the plot file has to fail inside tvxini.
    setfil("no/such/dir/plot.wmf");
    metafl("WMF");
    const std::string out = tvxtest::output_of([] {
        tvxini();
        errmod("PROT", "OFF");
        some_lines();
        tvxfin();
    });
    EXPECT_NE(out.find("Warning  36"), std::string::npos) << out;
    // Level 0 shows that tvxfin closed the plot in the normal way although there was no file to
    // write to.
    EXPECT_EQ(getlev(), 0);
}

TEST_F(Wmf, PolygonBeyondARecordsCountIsSplit)
{
    tvxtest::start_plot("WMF");
    // Two records of 32767 points hold 65534, fewer than 70000, so three are needed.
    const int n = 70000;
    std::vector<float> x(n), y(n);
    for (int i = 0; i < n; i++) {
        // The points lie on a circle of radius 800 around (1000, 1000), so the coordinates stay
        // between 200 and 1800.
        const double t = 2 * 3.14159265358979 * i / n;
        x[i] = static_cast<float>(1000 + 800 * std::cos(t));
        y[i] = static_cast<float>(1000 + 800 * std::sin(t));
    }
    xjpoly(qqgglb(), x.data(), y.data(), n);
    tvxfin();
    const std::string d = read_file(path("torvex.wmf"));
    std::vector<WmfRecord> recs;
    ASSERT_TRUE(wmf_records(d, 0, &recs));
    long points = 0;
    int polygons = 0;
    for (const WmfRecord &r : recs)
        if (r.function == 0x0324) {
            polygons++;
            EXPECT_LE(le16(r.params, 0), 32767);
            points += le16(r.params, 0);
        }
    EXPECT_EQ(polygons, 3);
    // The sum may exceed n, since the pieces of a split polygon may repeat points, but none may be
    // lost.
    EXPECT_GE(points, n);
    EXPECT_EQ(run_program({"wmf2svg", "-o", path("out.svg"), path("torvex.wmf")}).status, 0);
}

class Hpgl : public Fresh {};

TEST_F(Hpgl, PointsPensAndTrailerWithoutBlanks)
{
    tvxtest::start_plot("HPGL");
    glbvar *rec = qqgglb();
    // The test works backwards from device units: dividing by the scale and measuring y from the
    // page's lower edge makes the move come out as exactly 12,3456.
    const float s = rec->scale.dev;
    const float H = static_cast<float>(rec->base.page_h);
    xjdraw(rec, 12.0f / s, H - 3456.0f / s, 3);
    color("RED");
    const int red = rec->colour.current;
    xjdraw(rec, 100, 100, 2);
    dbox(rec, 100, 100, 300, 200, 5);
    tvxfin();
    const std::string d = read_file(path("torvex.hpg"));
    EXPECT_EQ(d.substr(0, 6), " SP1;\n");
    EXPECT_NE(d.find("PU12,3456;"), std::string::npos) << d.substr(0, 200);
    EXPECT_NE(d.find("SP" + std::to_string(red) + ";"), std::string::npos);
    EXPECT_NE(d.find("SP5;"), std::string::npos);
    EXPECT_NE(d.find("PU0,0;"), std::string::npos);
    // The single blank allowed is the first character of the file, inside the six characters
    // skipped here.
    EXPECT_EQ(d.substr(6).find(' '), std::string::npos);
    const auto res = run_program({"hp2xx", "-q", "-m", "png", "-f", path("out.png"), path("torvex.hpg")});
    EXPECT_EQ(res.status, 0) << res.err;
    EXPECT_TRUE(std::filesystem::exists(path("out.png")));
}

class Kyocera : public Fresh {};

TEST_F(Kyocera, PortraitPageBoxAndArc)
{
    setpag("DA4P");
    tvxtest::start_plot("KYOC");
    glbvar *rec = qqgglb();
    xjdraw(rec, 10, 20, 3);
    xjdraw(rec, 30, 40, 2);
    dbox(rec, 100, 100, 300, 200, 9);
    dbox(rec, 100, 100, 300, 200, 10);  // pattern 0 draws nothing
    // The angles are passed as 90 and 0, and the file is expected to hold them in rising order, 0
    // and then 90.
    kdarc(rec, 500, 500, 100, 50, 90, 0, 3);
    tvxfin();
    const std::string d = read_file(path("torvex.kyo"));
    EXPECT_EQ(d.find("!R! UNIT C;SPO P;SLM 0;SRM 20;STM 0;SBM 28.7;UNIT D;"), 0u) << d;
    const float s = rec->scale.dev;
    char want[64];
    // Numbers are padded to four columns and rounded by adding 0.5 before the cut to int. Unlike
    // in the HPGL test, y is scaled without being turned over.
    std::snprintf(want, sizeof want, "MAP %4d,%4d;DAP %4d,%4d;", static_cast<int>(10 * s + 0.5f),
                  static_cast<int>(20 * s + 0.5f), static_cast<int>(30 * s + 0.5f), static_cast<int>(40 * s + 0.5f));
    EXPECT_NE(d.find(want), std::string::npos) << want;
    EXPECT_NE(d.find("FPAT 255,255,255,255,255,255,255,255; BLK "), std::string::npos);
    EXPECT_EQ(d.find("FPAT   0"), std::string::npos);
    EXPECT_NE(d.find("FPAT   1,  0,  0,  4,  0,  0, 32,  0; ARC "), std::string::npos);
    EXPECT_NE(d.find(",   0,  90;"), std::string::npos);
    EXPECT_NE(d.find("RES;EXIT;"), std::string::npos);
}

class Terminal : public Fresh {};

TEST_F(Terminal, TenBitDrawsSendOnlyTheChangedBytes)
{
    tvxtest::start_plot("TEKT");
    glbvar *rec = qqgglb();
    dtdraw(rec, 100, 200, 3);
    // The fill count of the line buffer is noted after the move, so the differences below count
    // only the bytes of the next draw.
    const int after_move = rec->io.line_fill;
    dtdraw(rec, 101, 200, 2);  // only the low five bits of x change
    EXPECT_EQ(rec->io.line_fill - after_move, 1);
    // 100 is 3 * 32 + 4 and 101 is 3 * 32 + 5: the high part stays 3 and the one byte sent is 0x40
    // + 5 = 0x45.
    EXPECT_EQ(rec->opts.line_buf[rec->io.line_fill - 1], 0x40 + 101 % 32);
    const int before = rec->io.line_fill;
    dtdraw(rec, 300, 200, 2);  // HiX changes: LoY, HiX and LoX
    // 300 is 9 * 32 + 12, so HiX becomes 0x29 and LoX 0x4C. LoY, 0x68, is sent again although y is
    // unchanged, because HiX and HiY share the range from 0x20 and the LoY before it marks the
    // byte as HiX.
    EXPECT_EQ(std::string(rec->opts.line_buf + before, 3),
              (std::string{static_cast<char>(0x60 + 200 % 32), static_cast<char>(0x20 + 300 / 32),
                           static_cast<char>(0x40 + 300 % 32)}));
    // Points outside the terminal's table are clamped to it.
    dtdraw(rec, 5000, -7, 3);
    // The prefix keeps the last position after its first byte, in the order HiY, LoY, HiX, LoX.
    // Here y = -7 becomes 0 and x = 5000 becomes 31 * 32 + 31 = 1023.
    EXPECT_EQ(std::string(rec->names.term_prefix + 1, 4),
              (std::string{0x20, 0x60, static_cast<char>(0x20 + 31), static_cast<char>(0x40 + 31)}));
    tvxfin();
    const std::string d = read_file(path("torvex.tek"));
    EXPECT_EQ(d.substr(0, 2), "\x1b\x0c");
    // The literal is split because a hex escape takes in every hex digit that follows, so the 2
    // would otherwise become part of it.
    EXPECT_NE(d.find("\x1b" "2"), std::string::npos);
}

TEST_F(Terminal, TwelveBitAddressAndLongLinesStartWithThePrefix)
{
    int hix, lox, hiy, loy, extra;
    // Each coordinate is split into five high bits, five middle bits and two low bits. 3071 is 23
    // * 128 + 127, so hiy is 0x20 + 23 = 0x37, and extra is 0x60 + 4 * 3 + 3 = 0x6F with the low
    // bits of y above those of x.
    gtk12b(4095, 3071, &hix, &lox, &hiy, &loy, &extra);
    EXPECT_EQ(hiy, 0x37);
    EXPECT_EQ(extra, 0x6F);
    EXPECT_EQ(loy, 0x7F);
    EXPECT_EQ(hix, 0x3F);
    EXPECT_EQ(lox, 0x5F);
    // Values out of range are clamped: x to 4095, whose high byte is 0x3F, and y to 0, whose high
    // byte is 0x20.
    gtk12b(99999, -5, &hix, &lox, &hiy, &loy, &extra);
    EXPECT_EQ(hix, 0x3F);
    EXPECT_EQ(hiy, 0x20);

    tvxtest::start_plot("LN03");
    glbvar *rec = qqgglb();
    for (int i = 0; i < 200; i++) xjdraw(rec, static_cast<float>(10 * i), static_cast<float>(5 * (i % 7)), i % 3 == 0 ? 3 : 2);
    tvxfin();
    const std::string d = read_file(path("torvex.ln3"));
    EXPECT_EQ(d.substr(0, 6), "\x1b[?38h");
    const std::vector<std::string> lines = tvxtest::lines_of(d);
    ASSERT_GT(lines.size(), 2u);
    // The first line begins with the mode switch instead, so the check starts at the second.
    for (size_t i = 1; i < lines.size(); i++) {
        EXPECT_EQ(lines[i][0], 0x1D) << i;
        EXPECT_LE(lines[i].size(), 80u);
    }
    EXPECT_NE(d.find("\x1b[?38l"), std::string::npos);
}

TEST_F(Terminal, BoxIsDotsOfItsPatternInPointPlotMode)
{
    tvxtest::start_plot("TEKT");
    glbvar *rec = qqgglb();
    const int before = rec->base.nvec;
    // A side of 7 device units covers 8 points, 0 to 7, which is one full tile of the pattern.
    dbox(rec, 100, 100, 100 + 7.0f / rec->scale.dev, 100 + 7.0f / rec->scale.dev, 1);
    EXPECT_EQ(rec->base.nvec - before, 1);  // pattern 1: one dot in 8 x 8
    // After the dots the prefix must again start with the byte for vectors, or later lines would
    // be sent in point plot mode.
    EXPECT_EQ(rec->names.term_prefix[0], 0x1D);
    tvxfin();
    const std::string d = read_file(path("torvex.tek"));
    const size_t fs = d.find('\x1c');
    ASSERT_NE(fs, std::string::npos);
    // The search starts at the byte that enters point plot mode, so only a later 0x1F, which
    // leaves it, counts.
    EXPECT_NE(d.find('\x1f', fs), std::string::npos);
}

class Java : public Fresh {};

TEST_F(Java, ClassNameFromTheFileAndJavacCompilesIt)
{
    std::filesystem::create_directory(path("plots"));
    struct Case {
        const char *file, *cls;
    };
    // The name is cut at the first dot, a character not allowed in a name becomes an underscore, a
    // reserved word gets one behind it and a leading digit one in front. Only fig1 is declared
    // public, since Java wants a public class to have the name of its file.
    for (const Case c : {Case{"plots/fig1.java", "public class fig1 "}, Case{"plots/my-plot.v2.java", "class my_plot "},
                         Case{"plots/class.java", "class class_ "}, Case{"plots/9lives.java", "class _9lives "}}) {
        setfil(c.file);
        tvxtest::start_plot("JAVA");
        some_lines();
        dbox(qqgglb(), 100, 100, 300, 200, 4);
        erase();
        tvxfin();
        const std::string d = read_file(path(c.file));
        EXPECT_EQ(d.find("// TORVEX Java Metafile\n// Creator: TORVEX "), 0u);
        EXPECT_NE(d.find(std::string("\n") + c.cls + "extends Applet {\npublic void paint(Graphics g) {\n"),
                  std::string::npos)
            << d.substr(0, 300);
        EXPECT_NE(d.find("  g.setColor (new Color (255,0,0));\n"), std::string::npos);
        EXPECT_NE(d.find("  g.fillRect ("), std::string::npos);
        // This line of the output comes from the erase call above.
        EXPECT_NE(d.find("  g.clearRect (0,0,"), std::string::npos);
        EXPECT_EQ(d.substr(d.size() - 6), "  }\n}\n");
        const auto res = run_program({"javac", "-nowarn", "-d", path("classes"), path(c.file)});
        EXPECT_EQ(res.status, 0) << c.file << ": " << res.err;
    }
}

}  // namespace

namespace {

// The VT340 plot goes to standard output and waits for a key at the end;
// the key comes from a file here.
TEST_F(Terminal, Vt340SwitchesModesAndWaitsForAKey)
{
    tvxtest::write_file(path("key"), "x\n");
    // Standard input has to be replaced before the plot ends, or tvxfin would wait for a real key.
    ASSERT_NE(std::freopen(path("key").c_str(), "r", stdin), nullptr);
    const std::string out = tvxtest::output_of([] {
        metafl("VT34");
        tvxini();
        errmod("PROT", "OFF");
        glbvar *rec = qqgglb();
        xjdraw(rec, 100, 100, 3);
        xjdraw(rec, 500, 100, 2);
        tvxfin();
    });
    (void)std::freopen("/dev/null", "r", stdin);
    EXPECT_EQ(out.find("\x1b[?38h"), 0u);
    EXPECT_NE(out.find('\x1d'), std::string::npos);
    // The last seven bytes are the switch back and a newline, so nothing may be printed after the
    // terminal has left the mode.
    EXPECT_EQ(out.substr(out.size() - 7), "\x1b[?38l\n");
}

}  // namespace
