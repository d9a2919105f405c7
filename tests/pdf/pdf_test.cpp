// PDF output: document structure, content operators, pages and streams,
// fonts, images and forms, in-memory documents, and the failures a writer
// must survive. qpdf, poppler and Ghostscript read every file.
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "common/tvxtest.h"
#include "devices/devices.h"
#include "devices/pdf.h"
#include "pdf/readers.h"

using tvxtest::Fresh;
using tvxtest::lines_of;
using tvxtest::read_file;

namespace {

glbvar *start(bool compress = true)
{
    metafl("PDF");
    if (!compress) pdfmod("OFF", "COMP");
    tvxini();
    errmod("PROT", "OFF");
    glbvar *rec = qqgglb();
    for (int i = 0; i < 256; i++) rec->colour.table[i] = 0;
    rec->colour.table[5] = 0xFF8000;
    rec->colour.table[7] = 0x00FF00;
    return rec;
}

// Object numbers of the content streams of each page, as qpdf lists them.
std::vector<std::vector<int>> page_streams(const std::string &file)
{
    const readers::Result r = readers::run({"qpdf", "--show-pages", file});
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::vector<int>> pages;
    bool in_content = false;
    for (const std::string &line : lines_of(r.out)) {
        if (line.rfind("page ", 0) == 0) {
            pages.emplace_back();
            in_content = false;
        } else if (line.find("content:") != std::string::npos) {
            in_content = true;
        } else if (in_content && !pages.empty() && line.find(" 0 R") != std::string::npos) {
            pages.back().push_back(std::stoi(line));
        } else {
            in_content = false;
        }
    }
    return pages;
}

std::string stream_data(const std::string &file, int object)
{
    const readers::Result r =
        readers::run({"qpdf", "--show-object=" + std::to_string(object), "--filtered-stream-data", file});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

// The decoded content of a page, its streams joined.
std::string page_content(const std::string &file, size_t page)
{
    std::vector<std::vector<int>> pages = page_streams(file);
    if (page >= pages.size()) return "";
    std::string all;
    for (int n : pages[page]) all += stream_data(file, n);
    return all;
}

// The text of object n of an uncompressed file.
std::string object_text(const std::string &pdf, int n)
{
    const std::string head = "\n" + std::to_string(n) + " 0 obj\n";
    const size_t a = pdf.find(head);
    if (a == std::string::npos) return "";
    const size_t b = pdf.find("endobj\n", a);
    return pdf.substr(a + head.size(), b - a - head.size());
}

std::string pt(float v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", static_cast<double>(v));
    return b;
}

// The device point of a plot point on the default (turned) page.
std::string at(const glbvar *rec, float x, float y)
{
    return pt(y * rec->scale.dev) + " " + pt(x * rec->scale.dev);
}

size_t count(const std::string &s, const std::string &what)
{
    size_t n = 0;
    for (size_t i = s.find(what); i != std::string::npos; i = s.find(what, i + what.size())) n++;
    return n;
}

std::string capture_warnings(const std::function<void()> &f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

// An allocator that refuses chosen requests, to provoke memory failures.
size_t refuse_size = 0;      // refuse exactly this size
size_t refuse_growth = 0;    // refuse growing a block to this size or more
void *picky_alloc(void *p, size_t n)
{
    if (n == refuse_size) return nullptr;
    if (p != nullptr && refuse_growth != 0 && n >= refuse_growth) return nullptr;
    return std::realloc(p, n);
}

struct PickyAlloc {
    PickyAlloc(size_t size, size_t growth)
    {
        refuse_size = size;
        refuse_growth = growth;
        qqpdfalc(picky_alloc);
    }
    ~PickyAlloc()
    {
        qqpdfalc(nullptr);
        refuse_size = refuse_growth = 0;
    }
};

}  // namespace

TEST_F(Fresh, LineOnTheDefaultPage)
{
    glbvar *rec = start();
    xjdraw(rec, 100, 200, 3);
    xjdraw(rec, 2000, 1500, 2);
    tvxfin();
    readers::expect_pdf_readable("torvex.pdf");
    EXPECT_EQ(readers::pdfinfo_field("torvex.pdf", "Pages"), "1");
    EXPECT_EQ(readers::pdfinfo_field("torvex.pdf", "Page size"), "553 x 782 pts");
    EXPECT_EQ(readers::pdfinfo_field("torvex.pdf", "Page rot"), "90");
    const std::string c = page_content("torvex.pdf", 0);
    EXPECT_EQ(c.substr(0, 16), "0.709 w\n2 J\n2 j\n");
    EXPECT_NE(c.find(at(rec, 100, 200) + " m\n" + at(rec, 2000, 1500) + " l\nS\n"), std::string::npos) << c;
    EXPECT_NE(read_file("torvex.pdf").find("/Filter /FlateDecode"), std::string::npos);
}

TEST_F(Fresh, PathOperatorsOfLinesAndFills)
{
    glbvar *rec = start(false);
    // The plot start set the colour: what follows comes after it.
    const float P[7][2] = {{10, 20}, {30, 40}, {50, 60}, {70, 80}, {100, 100}, {200, 100}, {150, 300}};
    xjdraw(rec, P[0][0], P[0][1], 3);
    xjdraw(rec, P[1][0], P[1][1], 2);
    xjdraw(rec, P[2][0], P[2][1], 3);  // the first stroke comes with this move
    xjdraw(rec, P[3][0], P[3][1], 2);
    xjdraw(rec, P[4][0], P[4][1], 3);  // a fill after a line
    xjdraw(rec, P[5][0], P[5][1], 2);
    xjdraw(rec, P[6][0], P[6][1], 2);
    xjdraw(rec, 0, 0, 5);
    tvxfin();
    const std::string pdf = read_file("torvex.pdf");
    const std::string want = at(rec, 10, 20) + " m\n" + at(rec, 30, 40) + " l\nS\n" + at(rec, 50, 60) + " m\n" +
                             at(rec, 70, 80) + " l\nS\n" + at(rec, 100, 100) + " m\n" + at(rec, 200, 100) + " l\n" +
                             at(rec, 150, 300) + " l\nh\nf*\nendstream\n";
    EXPECT_NE(pdf.find(want), std::string::npos) << pdf;
    // One stream, followed by its length object; the page names the stream.
    const std::string s3 = object_text(pdf, 3);
    EXPECT_EQ(s3.substr(0, 27), "<< /Length 4 0 R >>\nstream\n");
    const size_t data = s3.find("stream\n") + 7, end = s3.find("endstream\n");
    EXPECT_EQ(object_text(pdf, 4), std::to_string(end - data) + "\n");
    EXPECT_NE(object_text(pdf, 5).find("/Contents 3 0 R\n"), std::string::npos);
    EXPECT_EQ(pdf.find("FlateDecode"), std::string::npos);
    readers::expect_pdf_readable("torvex.pdf");
}

TEST_F(Fresh, PlotThatDrawsNothing)
{
    for (bool compress : {false, true}) {
        glbvar *rec = start(compress);
        tvxfin();
        const std::string file = rec->outfile.name;
        readers::expect_pdf_readable(file);
        std::vector<std::vector<int>> pages = page_streams(file);
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_EQ(pages[0].size(), 1u);
        const std::string c = stream_data(file, pages[0][0]);
        EXPECT_EQ(c.substr(0, 16), "0.709 w\n2 J\n2 j\n");
        EXPECT_EQ(c.find(" l\n"), std::string::npos);
    }
}

TEST_F(Fresh, ColourChangeEndsAndContinuesTheLine)
{
    glbvar *rec = start(false);
    xjdraw(rec, 10, 20, 3);
    xjdraw(rec, 30, 40, 2);
    qqsclr(rec, 5);
    xjdraw(rec, 50, 60, 2);
    qqsclr(rec, 5);  // the colours in effect already: not set again
    dbox(rec, 100, 100, 200, 300, 7);  // a box in its own colour, then the current one again
    tvxfin();
    const std::string pdf = read_file("torvex.pdf");
    const std::string want = at(rec, 30, 40) + " l\nS\n1 0.502 0 rg\n1 0.502 0 RG\n" + at(rec, 30, 40) + " m\n" +
                             at(rec, 50, 60) + " l\nS\n0 1 0 rg\n";
    EXPECT_NE(pdf.find(want), std::string::npos) << pdf;
    // The current fill colour comes back only before something that may
    // fill: nothing follows the box here.
    EXPECT_NE(pdf.find(" re\nf\nendstream"), std::string::npos) << pdf;
    readers::expect_pdf_readable("torvex.pdf");
}

TEST_F(Fresh, PagesKeepLineSettingsAndColour)
{
    glbvar *rec = start(false);
    const float s = rec->scale.dev;
    xjdraw(rec, 2.0f / s, 2.0f / s, 6);
    xjdraw(rec, 1.0f / s, 1.0f / s, 8);
    xjdraw(rec, 0.4f / s, 0.4f / s, 9);  // below 1: no limit at all, raised to 1
    qqsclr(rec, 5);
    for (int page = 0; page < 2; page++) {
        xjdraw(rec, 100, 100, 3);
        xjdraw(rec, 900, 900, 2);
        xjdraw(rec, 0, 0, 4);
        qqdclr(rec, rec->colour.current);  // the new page sends the colour again
    }
    tvxfin();
    readers::expect_pdf_readable("torvex.pdf");
    EXPECT_EQ(readers::pdfinfo_field("torvex.pdf", "Pages"), "3");
    const std::string pdf = read_file("torvex.pdf");
    EXPECT_EQ(count(pdf, "/Rotate 90\n"), 3u);
    EXPECT_NE(pdf.find("2.000 w\n1 J\n1.000 M\n"), std::string::npos) << pdf;
    // The colours are set again before the page's first path, which may
    // be filled or stroked; the last page has none and sets none.
    EXPECT_EQ(count(pdf, "stream\n2.000 w\n1 J\n2 j\n1.000 M\n1 0.502 0 rg\n1 0.502 0 RG\n"), 1u) << pdf;
    EXPECT_EQ(count(pdf, "stream\n2.000 w\n1 J\n2 j\n1.000 M\nendstream"), 1u) << pdf;
    const std::string pages = object_text(pdf, 2);
    EXPECT_NE(pages.find("] /Count 3\n"), std::string::npos) << pages;
}

TEST_F(Fresh, LongContentIsSplitIntoStreams)
{
    glbvar *rec = start();
    const int n = 40000;
    for (int i = 0; i < n; i++) {
        xjdraw(rec, static_cast<float>(i % 2900), static_cast<float>((i * 7) % 2000), i % 10 == 0 ? 3 : 2);
    }
    tvxfin();
    readers::expect_pdf_readable("torvex.pdf");
    std::vector<std::vector<int>> pages = page_streams("torvex.pdf");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_GE(pages[0].size(), 2u);
    std::string all;
    for (int obj : pages[0]) {
        const std::string part = stream_data("torvex.pdf", obj);
        EXPECT_LE(part.size(), 300000u);
        all += part;
    }
    EXPECT_EQ(count(all, " l\n"), static_cast<size_t>(n - n / 10));
    EXPECT_EQ(count(all, " m\n"), static_cast<size_t>(n / 10));
    EXPECT_NE(read_file("torvex.pdf").find("/Contents [\n"), std::string::npos);
}

TEST_F(Fresh, DarkBackgroundFillsThePage)
{
    getlev();
    qqgglb()->modes.screen_mode = 0;
    glbvar *rec = start(false);
    tvxfin();
    EXPECT_NE(read_file(rec->outfile.name).find("2 j\n0 0 0 rg\n0.00 0.00 553.00 782.00 re\nf\n"), std::string::npos);
    readers::expect_pdf_readable(rec->outfile.name);
}

TEST_F(Fresh, CharactersAndFonts)
{
    glbvar *rec = start(false);
    const float m[6] = {1, 0, 0, 1, 100, 200};
    const float r[6] = {0.5f, 0.866f, -0.866f, 0.5f, 300, 200};
    for (int code : {int{'a'}, int{'('}, int{'\\'}, 132, 200}) qqpdf5(code, m, 0, 4, 120);
    qqpdf5('b', m, 90, 4, 120);
    qqpdf5('a', r, 60, 34, 100);  // Symbol
    qqpdf5('a', m, 0, 17, 100);   // ZapfDingbats
    xjdraw(rec, 10, 10, 3);
    xjdraw(rec, 20, 20, 2);
    xjdraw(rec, 0, 0, 4);
    qqpdf5('z', m, 0, 0, 100);
    tvxfin();
    const std::string pdf = read_file("torvex.pdf");
    EXPECT_NE(pdf.find("BT\n/F5 12.0 Tf\n1 0 0 1 100.00 200.00 Tm\n(a) Tj\n1 0 0 1 100.00 200.00 Tm\n(\\50) Tj\n"
                       "1 0 0 1 100.00 200.00 Tm\n(\\134) Tj\n1 0 0 1 100.00 200.00 Tm\n(\\374) Tj\n"
                       "1 0 0 1 100.00 200.00 Tm\n( ) Tj\n0 1 -1 0 100.00 200.00 Tm\n(b) Tj\nET\n"
                       "BT\n/F35 10.0 Tf\n0.50 0.87 -0.87 0.50 300.00 200.00 Tm\n(a) Tj\nET\nBT\n/F18 10.0 Tf\n"),
              std::string::npos)
        << pdf;
    // The line after the text takes the stroke colour, set before its path.
    EXPECT_NE(pdf.find("/F18 10.0 Tf\n1 0 0 1 100.00 200.00 Tm\n(a) Tj\nET\n0 0 0 RG\n" + at(rec, 10, 10) + " m\n"),
              std::string::npos);
    EXPECT_NE(pdf.find("/BaseFont /Helvetica\n/Encoding /WinAnsiEncoding\n>>"), std::string::npos);
    EXPECT_NE(pdf.find("/BaseFont /Symbol\n>>"), std::string::npos);
    EXPECT_NE(pdf.find("/BaseFont /ZapfDingbats\n>>"), std::string::npos);
    EXPECT_NE(pdf.find("/BaseFont /Times-Roman\n/Encoding /WinAnsiEncoding\n>>"), std::string::npos);
    // Both pages list every font written so far.
    EXPECT_EQ(count(pdf, "/Resources << /ProcSet [/PDF /Text]\n/Font <<\n"), 2u);
    EXPECT_EQ(count(pdf, "/F5 "), 2u + 1u);
    EXPECT_EQ(count(pdf, "/F1 "), 1u + 1u);
    readers::expect_pdf_readable("torvex.pdf");
    const readers::Result fonts = readers::run({"pdffonts", "torvex.pdf"});
    EXPECT_EQ(fonts.status, 0);
    for (const char *name : {"Helvetica", "Symbol", "ZapfDingbats", "Times-Roman"})
        EXPECT_NE(fonts.out.find(name), std::string::npos) << fonts.out;
}

TEST_F(Fresh, ImagesAndForms)
{
    for (bool compress : {false, true}) {
        glbvar *rec = start(compress);
        xjdraw(rec, 10, 10, 3);
        xjdraw(rec, 20, 20, 2);
        qqpdf2(4.5f, 3.5f, 10);
        const unsigned char row[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
        qqpdf7(row, 12);
        qqpdf7(row, 12);  // one row short: the rest stays black
        qqpdf2(0, 0, 11);
        qqpdf2(100, 200, 12);
        qqpdf2(0, 0, 13);
        qqpdf2(40, 30, 14);
        qqpdf2(0.2f, 0.2f, 10);  // an image without pixels draws nothing
        qqpdf7(row, 3);
        qqpdf2(0, 0, 11);
        qqpdf2(100, 200, 12);
        qqpdf2(40, 30, 14);
        const char form[] = "0 0 m 10 10 l S\n";
        int status = -9;
        qqpdf8(form, static_cast<int>(sizeof form - 1), 0, 0, 10, 10, 50, 50, 20, 40, compress, 0, &status);
        EXPECT_EQ(status, 0);
        xjdraw(rec, 30, 30, 2);
        tvxfin();
        const std::string file = rec->outfile.name;
        readers::expect_pdf_readable(file);
        const readers::Result list = readers::run({"pdfimages", "-list", file});
        EXPECT_EQ(list.status, 0);
        EXPECT_EQ(lines_of(list.out).size(), 3u) << list.out;  // two heading lines, one image
        EXPECT_NE(list.out.find("image       4     3  rgb     3   8"), std::string::npos) << list.out;
        const std::string c = page_content(file, 0);
        EXPECT_NE(c.find("q\n1 0 0 1 100.00 200.00 cm\n0 1 -1 0 0 0 cm\n40.00 0 0 30.00 0 0 cm\n/Image1 Do\nQ\n"),
                  std::string::npos)
            << c;
        EXPECT_EQ(count(c, "Do\n"), 2u);
        EXPECT_NE(c.find("q\n1 0 0 1 50.00 50.00 cm\n1 0 0 1 0 0 cm\n2.00 0 0 2.00 0 0 cm\n/Form1 Do\nQ\n"),
                  std::string::npos)
            << c;
        const std::string pdf = read_file(file);
        EXPECT_NE(pdf.find("/ProcSet [/PDF /ImageC]\n/XObject <<\n/Image1 "), std::string::npos);
        EXPECT_NE(pdf.find("/Form1 "), std::string::npos);
    }
}

TEST_F(Fresh, DocumentInMemory)
{
    metafl("PDF");
    pdfmod("ON", "BUFF");
    glbvar *rec = start();
    xjdraw(rec, 100, 100, 3);
    xjdraw(rec, 900, 900, 2);
    tvxfin();
    EXPECT_FALSE(std::filesystem::exists("torvex.pdf"));
    const int n = pdfbuf(nullptr, 0);
    ASSERT_GT(n, 100);
    std::vector<char> buf(static_cast<size_t>(n));
    std::string out = capture_warnings([&] { EXPECT_EQ(pdfbuf(buf.data(), n - 1), 0); });
    EXPECT_NE(out.find("Warning 101: Buffer too small for PDF file in PDFBUF!"), std::string::npos) << out;
    EXPECT_EQ(pdfbuf(buf.data(), n), n);
    tvxtest::write_file("copy.pdf", std::string(buf.data(), buf.size()));
    readers::expect_pdf_readable("copy.pdf");
    out = capture_warnings([&] { EXPECT_EQ(pdfbuf(buf.data(), n), 0); });
    EXPECT_NE(out.find("Warning 101: Internal PDF buffer is empty in PDFBUF!"), std::string::npos) << out;

    pdfmod("OFF", "BUFF");
    out = capture_warnings([&] { EXPECT_EQ(pdfbuf(buf.data(), n), 0); });
    EXPECT_NE(out.find("Buffer output is not enabled for PDF"), std::string::npos) << out;
    metafl("POST");
    out = capture_warnings([&] { EXPECT_EQ(pdfbuf(buf.data(), n), 0); });
    EXPECT_NE(out.find("Output format is not PDF"), std::string::npos) << out;
}

TEST_F(Fresh, PdfmodKeywords)
{
    getlev();
    glbvar *rec = qqgglb();
    EXPECT_EQ(rec->opts.pdf_mode, 1);
    pdfmod("on", "buff");
    EXPECT_EQ(rec->opts.pdf_mode, 3);
    pdfmod("OFF", "COMP");
    EXPECT_EQ(rec->opts.pdf_mode, 2);
    std::string out = capture_warnings([] { pdfmod("ON", "FAST"); });
    EXPECT_NE(out.find("Warning   2: Incorrect parameter in PDFMOD!   (FAST)"), std::string::npos) << out;
    out = capture_warnings([] { pdfmod("MAYBE", "COMP"); });
    EXPECT_NE(out.find("(MAYBE)"), std::string::npos) << out;
    EXPECT_EQ(rec->opts.pdf_mode, 2);
}

TEST_F(Fresh, FileThatCannotBeCreated)
{
    getlev();
    glbvar *rec = qqgglb();
    std::snprintf(rec->outfile.name, sizeof rec->outfile.name, "no/such/dir/plot.pdf");
    rec->outfile.name_state = 1;
    metafl("PDF");
    const std::string out = capture_warnings([&] {
        tvxini();
        xjdraw(rec, 10, 10, 3);
        xjdraw(rec, 20, 20, 2);
        qqsclr(rec, 5);
        dbox(rec, 1, 1, 5, 5, 7);
        tvxfin();
    });
    EXPECT_NE(out.find("Warning  36: File error in TVXINI!   (no/such/dir/plot.pdf)"), std::string::npos) << out;
    EXPECT_EQ(getlev(), 0);
    // The next plot works.
    rec->outfile.name_state = 0;
    start();
    tvxfin();
    readers::expect_pdf_readable("torvex.pdf");
}

TEST_F(Fresh, ObjectTableThatCannotGrowIsReported)
{
    std::string out;
    {
        PickyAlloc refuse(0, 200 * sizeof(long long));
        out = capture_warnings([] {
            glbvar *rec = start(false);
            for (int i = 0; i < 60; i++) {
                xjdraw(rec, 10, 10, 3);
                xjdraw(rec, 20, 20, 2);
                xjdraw(rec, 0, 0, 4);
            }
            tvxfin();
        });
    }
    EXPECT_EQ(count(out, "Warning  53: Not enough memory"), 1u) << out;
    EXPECT_FALSE(std::filesystem::exists("torvex.pdf"));
    EXPECT_FALSE(qqpdfok());
    start(false);
    tvxfin();
    readers::expect_pdf_readable("torvex.pdf");
}

TEST_F(Fresh, InMemoryDocumentThatCannotGrow)
{
    PickyAlloc refuse(0, 512000 * 2);
    metafl("PDF");
    pdfmod("ON", "BUFF");
    glbvar *rec = start(false);
    for (int i = 0; i < 40000; i++) xjdraw(rec, static_cast<float>(i % 2000), 100, i % 2 ? 2 : 3);
    tvxfin();
    const std::string out = capture_warnings([] { EXPECT_EQ(pdfbuf(nullptr, 0), 0); });
    EXPECT_NE(out.find("Warning  53: Not enough memory in PDFBUF!"), std::string::npos) << out;
    capture_warnings([] { EXPECT_EQ(pdfbuf(nullptr, 0), 0); });
}

TEST_F(Fresh, StreamWithoutBufferIsWrittenUncompressed)
{
    PickyAlloc refuse(300000, 0);
    glbvar *rec = start(true);
    xjdraw(rec, 10, 10, 3);
    xjdraw(rec, 20, 20, 2);
    tvxfin();
    const std::string pdf = read_file("torvex.pdf");
    EXPECT_EQ(pdf.find("FlateDecode"), std::string::npos);
    EXPECT_NE(pdf.find("3 0 obj\n<< /Length 4 0 R >>\nstream\n"), std::string::npos);
    (void)rec;
    readers::expect_pdf_readable("torvex.pdf");
}

TEST_F(Fresh, PdfNumbersIgnoreADecimalCommaLocale)
{
    ASSERT_TRUE(readers::comma_locale(dir_)) << "no locale with a decimal comma can be built here";
    glbvar *rec = start(false);
    xjdraw(rec, 10.3f, 20.7f, 3);
    xjdraw(rec, 30, 40, 2);
    qqsclr(rec, 5);
    xjdraw(rec, 50, 60, 3);
    xjdraw(rec, 70, 80, 2);
    tvxfin();
    readers::c_locale();
    const std::string pdf = read_file("torvex.pdf");
    EXPECT_NE(pdf.find("1 0.502 0 RG"), std::string::npos);
    EXPECT_EQ(pdf.find("0,502"), std::string::npos);
    readers::expect_pdf_readable("torvex.pdf");
}

// Pages whose content runs to several large streams, with fonts, images and
// forms written between them: the streams are compressed on workers while
// drawing goes on, and the document must still hold exactly what the same
// document written uncompressed holds, page by page, with every object
// where the cross-reference table says; the in-memory document is the
// file's twin.
TEST_F(Fresh, LargeStreamsCompressWhileDrawingGoesOn)
{
    auto draw = [](const char *file, bool compress, bool memory) {
        metafl("PDF");
        pdfmod(memory ? "ON" : "OFF", "BUFF");
        pdfmod("ON", "COMP");
        setfil(file);
        glbvar *rec = start(compress);
        unsigned seed = 12345;
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
        const float m[6] = {1, 0, 0, 1, 100, 200};
        std::vector<unsigned char> pixels(150 * 150 * 3);
        for (int page = 0; page < 3; page++) {
            if (page > 0) xjdraw(rec, 0, 0, 4);
            for (int part = 0; part < 3; part++) {
                // A random walk of short lines (long ones take the readers
                // long to draw).
                float x = 1450, y = 1000;
                for (int i = 0; i < 12000 + 7000 * part; i++) {
                    x = std::clamp(x + static_cast<float>(next() % 1101) / 100.0f - 5.5f, 0.0f, 2900.0f);
                    y = std::clamp(y + static_cast<float>(next() % 1101) / 100.0f - 5.5f, 0.0f, 2000.0f);
                    xjdraw(rec, x, y, i % 500 == 0 ? 3 : 2);
                }
                qqpdf5('a' + part, m, 0, 4 + part + page, 120);
                // Image data that does not compress, written between streams.
                for (unsigned char &p : pixels) p = static_cast<unsigned char>(next() >> 16);
                qqpdf2(150, 150, 10);
                qqpdf7(pixels.data(), static_cast<int>(pixels.size()));
                qqpdf2(0, 0, 11);
                qqpdf2(100, 200, 12);
                qqpdf2(40, 30, 14);
                const char form[] = "0 0 m 10 10 l S\n";
                int status = -9;
                qqpdf8(form, static_cast<int>(sizeof form - 1), 0, 0, 10, 10, 50, 50, 20, 40, compress, 0, &status);
                EXPECT_EQ(status, 0);
            }
        }
        tvxfin();
        if (memory) {
            const int n = pdfbuf(nullptr, 0);
            std::vector<char> buf(static_cast<size_t>(std::max(n, 0)));
            EXPECT_EQ(pdfbuf(buf.data(), n), n);
            tvxtest::write_file(file, std::string(buf.begin(), buf.end()));
        }
    };
    draw("plain.pdf", false, false);
    draw("packed.pdf", true, false);
    draw("memory.pdf", true, true);
    for (const char *f : {"plain.pdf", "packed.pdf", "memory.pdf"}) readers::expect_pdf_readable(f);
    EXPECT_EQ(read_file("plain.pdf").find("FlateDecode"), std::string::npos);
    EXPECT_NE(read_file("packed.pdf").find("FlateDecode"), std::string::npos);

    const std::vector<std::vector<int>> pages = page_streams("packed.pdf");
    ASSERT_EQ(pages.size(), 3u);
    for (size_t p = 0; p < pages.size(); p++) {
        EXPECT_GE(pages[p].size(), 5u) << "page " << p;
        const std::string plain = page_content("plain.pdf", p);
        EXPECT_GT(plain.size(), 800000u);
        EXPECT_TRUE(page_content("packed.pdf", p) == plain) << "page " << p;
    }
    const std::regex date("D:[0-9]{14}");
    EXPECT_TRUE(std::regex_replace(read_file("memory.pdf"), date, "D") ==
                std::regex_replace(read_file("packed.pdf"), date, "D"));
}

// After the first content stream has gone to a worker, no buffer is left
// for the next ones: they are written uncompressed behind it, with their
// lengths measured in the file, and the document holds the same content.
namespace {
int stream_buffers = 0;
void *one_stream_buffer(void *p, size_t n)
{
    if (p == nullptr && n == 300000 && ++stream_buffers > 1) return nullptr;
    return std::realloc(p, n);
}
}  // namespace

TEST_F(Fresh, StreamsWithoutBufferBehindACompressingOne)
{
    auto draw = [](const char *file) {
        setfil(file);
        glbvar *rec = start(true);
        for (int i = 0; i < 60000; i++)
            xjdraw(rec, static_cast<float>(1000 + (i * 37) % 1000), static_cast<float>(500 + (i * 53) % 900),
                   i % 400 == 0 ? 3 : 2);
        // A large piece of ready content in one call.
        std::string piece;
        for (int i = 0; i < 5000; i++) piece += "1 1 m 2 2 l S\n";
        qqpdfbuf(piece.data(), static_cast<int>(piece.size()));
        tvxfin();
    };
    stream_buffers = 0;
    qqpdfalc(one_stream_buffer);
    draw("mixed.pdf");
    qqpdfalc(nullptr);
    pdfmod("OFF", "COMP");
    draw("plain.pdf");
    pdfmod("ON", "COMP");
    readers::expect_pdf_readable("mixed.pdf");
    const std::string pdf = read_file("mixed.pdf");
    // A later stream waits for the buffers of the one on the worker: every
    // stream is compressed, however far the worker has got.
    const std::vector<std::vector<int>> pages = page_streams("mixed.pdf");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_GE(pages[0].size(), 3u);
    EXPECT_EQ(count(pdf, "/FlateDecode"), pages[0].size());
    EXPECT_EQ(count(pdf, " 0 R >>\nstream\n"), 0u);
    EXPECT_TRUE(page_content("mixed.pdf", 0) == page_content("plain.pdf", 0));
}

namespace {

// The first n of the cores this process may run on.
cpu_set_t first_cores(int n)
{
    cpu_set_t own, set;
    CPU_ZERO(&own);
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof own, &own);
    for (int c = 0; c < CPU_SETSIZE && n > 0; c++) {
        if (!CPU_ISSET(c, &own)) continue;
        CPU_SET(c, &set);
        n--;
    }
    return set;
}

int own_cores()
{
    cpu_set_t own;
    CPU_ZERO(&own);
    return sched_getaffinity(0, sizeof own, &own) == 0 ? CPU_COUNT(&own) : 1;
}

// The threads of this process.
int threads_now()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
    return -1;
}

// Content stream buffers the writer may still have (-1: no limit).
int stream_buffers_left = -1;
void *few_stream_buffers(void *p, size_t n)
{
    if (p == nullptr && n == 300000 && stream_buffers_left >= 0) {
        if (stream_buffers_left == 0) return nullptr;
        stream_buffers_left--;
    }
    return std::realloc(p, n);
}

// A document of many large content streams on three pages: a curve in an
// axis system drawn by the public routines, then random walks with text,
// an image and a form between them.
void draw_document()
{
    glbvar *rec = start(true);
    const int n = 100000;
    std::vector<float> x(n), y(n);
    for (int i = 0; i < n; i++) {
        x[i] = 10.0f * static_cast<float>(i) / (n - 1);
        y[i] = 2.5f + 2.0f * std::sin(0.002f * static_cast<float>(i)) * std::cos(0.0001f * static_cast<float>(i));
    }
    graf(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 5.0f, 0.0f, 1.0f);
    curve(x.data(), y.data(), n);
    endgrf();
    unsigned seed = 777;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    const float m[6] = {1, 0, 0, 1, 100, 200};
    std::vector<unsigned char> pixels(80 * 60 * 3);
    for (int page = 1; page < 3; page++) {
        xjdraw(rec, 0, 0, 4);
        for (int part = 0; part < 2; part++) {
            float px = 1450, py = 1000;
            for (int i = 0; i < 25000; i++) {
                px = std::clamp(px + static_cast<float>(next() % 1101) / 100.0f - 5.5f, 0.0f, 2900.0f);
                py = std::clamp(py + static_cast<float>(next() % 1101) / 100.0f - 5.5f, 0.0f, 2000.0f);
                xjdraw(rec, px, py, i % 400 == 0 ? 3 : 2);
            }
            qqpdf5('A' + part, m, 0, 4, 120);
            for (unsigned char &v : pixels) v = static_cast<unsigned char>(next() >> 20);
            qqpdf2(80, 60, 10);
            qqpdf7(pixels.data(), static_cast<int>(pixels.size()));
            qqpdf2(0, 0, 11);
            qqpdf2(100, 200, 12);
            qqpdf2(40, 30, 14);
            const char form[] = "0 0 m 10 10 l S\n";
            int status = -9;
            qqpdf8(form, static_cast<int>(sizeof form - 1), 0, 0, 10, 10, 50, 50, 20, 40, 1, 0, &status);
        }
    }
}

// Writes the document into file in a child process that may run on the
// first `cores` cores of this one, with at most `buffers` content stream
// buffers (-1: as many as the writer asks for). Gives the threads the
// child had just before the document ended, or -1 when it failed.
int draw_pinned(const std::string &file, int cores, int buffers)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const cpu_set_t set = first_cores(cores);
        if (sched_setaffinity(0, sizeof set, &set) != 0) _exit(120);
        stream_buffers_left = buffers;
        qqpdfalc(few_stream_buffers);
        setfil(file.c_str());
        draw_document();
        const int threads = threads_now();
        tvxfin();
        _exit(qqpdfok() && threads > 0 ? std::min(threads, 100) : 121);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 100) return -1;
    return WEXITSTATUS(status);
}

// Inflates every stream of the file with zlib that says it is compressed:
// each must be one whole zlib stream of exactly its stated length. Gives
// the number of streams inflated; counts the streams written as they are.
size_t inflate_streams(const std::string &pdf, size_t *plain)
{
    size_t inflated = 0;
    *plain = 0;
    const std::regex length("/Length (\\d+)(\\s+0 R)?");
    for (size_t at = pdf.find(">>\nstream\n"); at != std::string::npos; at = pdf.find(">>\nstream\n", at + 1)) {
        const size_t obj = pdf.rfind(" obj\n", at);
        const std::string dict = pdf.substr(obj, at - obj);
        std::smatch len;
        EXPECT_TRUE(std::regex_search(dict, len, length)) << dict;
        if (len.empty()) continue;
        if (dict.find("/FlateDecode") == std::string::npos) {
            (*plain)++;
            continue;
        }
        EXPECT_FALSE(len[2].matched) << dict;
        const size_t data = at + 10, n = std::stoul(len[1]);
        EXPECT_EQ(pdf.compare(data + n, 10, "endstream\n"), 0) << dict;
        z_stream z{};
        EXPECT_EQ(inflateInit(&z), Z_OK);
        std::vector<unsigned char> in(pdf.begin() + static_cast<long>(data), pdf.begin() + static_cast<long>(data + n));
        std::vector<unsigned char> out(1 << 16);
        z.next_in = in.data();
        z.avail_in = static_cast<uInt>(in.size());
        int rc = Z_OK;
        while (rc == Z_OK) {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            rc = inflate(&z, Z_NO_FLUSH);
        }
        EXPECT_EQ(rc, Z_STREAM_END) << dict;
        EXPECT_EQ(z.avail_in, 0u) << dict;
        inflateEnd(&z);
        inflated++;
    }
    return inflated;
}

}  // namespace

// The same plot gives the same file byte for byte on one core (where the
// streams are compressed in line, without workers), on four (workers),
// and when the streams run out of buffers and must wait for the workers:
// whether a stream is compressed never depends on timing. Every stream is
// a valid zlib stream.
TEST_F(Fresh, SameFileOnOneCoreOnFourAndWithoutFreeBuffers)
{
    const int four = std::min(own_cores(), 4);
    const struct {
        const char *file;
        int cores, buffers;
    } runs[] = {
        {"one-core.pdf", 1, -1},       {"four-cores.pdf", four, -1},       {"one-buffer.pdf", four, 1},
        {"two-buffers.pdf", four, 2}, {"one-core-one-buffer.pdf", 1, 1},
    };
    const std::regex date("D:[0-9]{14}");
    std::string first;
    for (const auto &r : runs) {
        const int threads = draw_pinned(r.file, r.cores, r.buffers);
        ASSERT_GT(threads, 0) << r.file;
        if (r.cores == 1)
            EXPECT_EQ(threads, 1) << r.file << ": no workers on one core";
        else
            EXPECT_GT(threads, 1) << r.file << ": workers on several cores";
        const std::string pdf = std::regex_replace(read_file(r.file), date, "D");
        if (first.empty()) {
            first = pdf;
            continue;
        }
        EXPECT_EQ(pdf.size(), first.size()) << r.file;
        EXPECT_TRUE(pdf == first) << r.file << " differs from " << runs[0].file;
    }

    readers::expect_qpdf_clean("one-core.pdf");
    readers::expect_pdf_readable("one-buffer.pdf");
    const std::string pdf = read_file("one-core.pdf");
    size_t plain = 0;
    const size_t inflated = inflate_streams(pdf, &plain);
    EXPECT_EQ(plain, 0u);
    // The page content streams and the four images and forms.
    std::vector<std::vector<int>> pages = page_streams("one-core.pdf");
    ASSERT_EQ(pages.size(), 3u);
    size_t streams = 0;
    for (const auto &p : pages) {
        EXPECT_GE(p.size(), 5u);
        streams += p.size();
    }
    EXPECT_EQ(inflated, streams + 8);

    // What the pages hold is what the same plot holds uncompressed.
    pdfmod("OFF", "COMP");
    setfil("uncompressed.pdf");
    draw_document();
    tvxfin();
    pdfmod("ON", "COMP");
    for (size_t p = 0; p < pages.size(); p++)
        EXPECT_TRUE(page_content("one-core.pdf", p) == page_content("uncompressed.pdf", p)) << "page " << p;
}

namespace {

// An RGB picture of page 1 from Ghostscript.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    const unsigned char *at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; }
};

Picture render_rgb(const std::string &file, int dpi)
{
    Picture p;
    const readers::Result r = readers::run({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=ppmraw",
                                            "-r" + std::to_string(dpi), "-dFirstPage=1", "-dLastPage=1",
                                            "-sOutputFile=page.ppm", file});
    EXPECT_EQ(r.status, 0) << r.err;
    std::ifstream in("page.ppm", std::ios::binary);
    // The head's words, with comment lines between them.
    auto word = [&in]() {
        std::string w;
        while (in >> w && w[0] == '#') std::getline(in, w);
        return w;
    };
    const std::string magic = word();
    p.w = std::atoi(word().c_str());
    p.h = std::atoi(word().c_str());
    const int maxval = std::atoi(word().c_str());
    in.get();
    EXPECT_EQ(magic, "P6");
    EXPECT_EQ(maxval, 255);
    if (p.w <= 0 || p.h <= 0) return Picture{};
    p.rgb.resize(static_cast<size_t>(p.w) * p.h * 3);
    in.read(reinterpret_cast<char *>(p.rgb.data()), static_cast<std::streamsize>(p.rgb.size()));
    return p;
}

// The text "r g b rg" that a table colour sets, as the writer writes it.
std::string fill_text(int rgb)
{
    std::string s;
    for (int shift : {16, 8, 0}) {
        const int c = (rgb >> shift) & 0xFF;
        char b[16];
        if (c == 0 || c == 255)
            std::snprintf(b, sizeof b, "%d ", c / 255);
        else
            std::snprintf(b, sizeof b, "%5.3f ", c / 255.0);
        s += b;
    }
    return s + "rg";
}

}  // namespace

// Boxes of a colour matrix set their fill colour only where it changes: in
// the inflated content there are exactly as many "rg" as changes of the
// colour that the fills (boxes, characters, paths) take, none sets the
// colour already in effect, and
// every box still fills in its own colour, as Ghostscript shows. Lines,
// text, an image (inside q and Q) and a new page stand between the boxes.
// Polygons are only filled: a colour change between them sets the fill
// colour alone, and the stroke colour is set once, before the line that
// strokes in it.
TEST_F(Fresh, PolygonsLeaveTheStrokeColourToTheNextLine)
{
    glbvar *rec = start(true);
    const float px[4] = {0, 40, 40, 0}, py[4] = {0, 0, 40, 40};
    for (int i = 0; i < 200; i++) {
        qqsclr(rec, i % 2 == 0 ? 5 : 7);
        float x[4], y[4];
        for (int k = 0; k < 4; k++) x[k] = px[k] + static_cast<float>(i % 20) * 50.0f, y[k] = py[k] + static_cast<float>(i / 20) * 50.0f;
        qqdpoly(rec, x, y, 4);
    }
    qqsclr(rec, 5);
    xjdraw(rec, 100, 700, 3);
    xjdraw(rec, 900, 700, 2);
    tvxfin();
    const std::string file = rec->outfile.name;
    readers::expect_qpdf_clean(file);
    const std::vector<std::string> ops = lines_of(page_content(file, 0));
    size_t rg = 0, fills = 0;
    std::vector<size_t> strokes;  // where RG stands
    for (size_t i = 0; i < ops.size(); i++) {
        const std::string &op = ops[i];
        if (op.size() > 3 && op.compare(op.size() - 3, 3, " rg") == 0) rg++;
        if (op.size() > 3 && op.compare(op.size() - 3, 3, " RG") == 0) strokes.push_back(i);
        if (op == "f*") fills++;
    }
    EXPECT_EQ(fills, 200u);
    EXPECT_EQ(rg, 200u + 1u);  // the page's background box in black, then each polygon
    ASSERT_EQ(strokes.size(), 1u);
    std::string stroke = fill_text(rec->colour.table[5]);
    stroke.replace(stroke.size() - 2, 2, "RG");
    EXPECT_EQ(ops[strokes[0]], stroke);
    ASSERT_LT(strokes[0] + 1, ops.size());
    EXPECT_EQ(ops[strokes[0] + 1], at(rec, 100, 700) + " m");
}

TEST_F(Fresh, BoxesSetTheirColourOnlyWhenItChanges)
{
    setpag("DA4P");
    glbvar *rec = start(true);
    rec->colour.table[9] = 0x0000FF;
    qqsclr(rec, 7);
    const int colours[3] = {5, 7, 9};
    // The colour index of each box: runs of one to four boxes of a colour,
    // in rows of 40.
    std::vector<int> box;
    unsigned seed = 12345;
    while (box.size() < 2400) {
        seed = seed * 1103515245u + 12345u;
        const int c = colours[(seed >> 16) % 3];
        for (unsigned k = 0; k <= (seed >> 8) % 4 && box.size() < 2400; k++) box.push_back(c);
    }
    // The fill colours of the painting operators, page by page, in order.
    std::vector<std::vector<int>> painted(2);
    const float m[6] = {1, 0, 0, 1, 5, 5};  // below the boxes
    for (size_t i = 0; i < box.size(); i++) {
        const size_t page = i < 1200 ? 0 : 1;
        if (i == 1200) xjdraw(rec, 0, 0, 4);
        const float x = static_cast<float>(i % 40) * 50.0f, y = static_cast<float>((i % 1200) / 40) * 90.0f;
        dbox(rec, x, y, x + 49.0f, y + 89.0f, box[i]);
        painted[page].push_back(rec->colour.table[box[i]]);
        if (i == 300 || i == 1500) {
            // A path, which might end in a fill: it starts in the current
            // fill colour.
            xjdraw(rec, x, y, 3);
            xjdraw(rec, x + 40.0f, y + 40.0f, 2);
            painted[page].push_back(rec->colour.table[7]);
        }
        if (i == 600) {
            // A character fills in the current colour.
            qqpdf5('a', m, 0, 4, 120);
            painted[page].push_back(rec->colour.table[7]);
        }
        if (i == 900) {
            // An image placed inside q and Q, then a box in the colour set before it.
            qqpdf2(2.5f, 2.5f, 10);
            const unsigned char row[6] = {9, 9, 9, 9, 9, 9};
            qqpdf7(row, 6);
            qqpdf7(row, 6);
            qqpdf2(0, 0, 11);
            qqpdf2(30, 5, 12);
            qqpdf2(5, 5, 14);
        }
    }
    tvxfin();
    const std::string file = rec->outfile.name;
    readers::expect_qpdf_clean(file);

    std::vector<std::string> fills[2];  // the fill colour of every box, by page
    std::vector<std::array<double, 4>> rects;  // the boxes of page 1
    for (size_t page = 0; page < 2; page++) {
        const std::vector<std::string> ops = lines_of(page_content(file, page));
        std::string fill = "none", stroke = "none";
        std::vector<std::string> saved;
        size_t rg = 0, redundant = 0, changes = 0;
        std::string last_painted = "none";
        std::string pending_rect;
        for (const std::string &op : ops) {
            const bool rg_op = op.size() > 3 && op.compare(op.size() - 3, 3, " rg") == 0;
            if (rg_op) {
                rg++;
                if (op == fill) redundant++;
                fill = op;
            } else if (op == "q") {
                saved.push_back(fill);
            } else if (op == "Q") {
                ASSERT_FALSE(saved.empty());
                fill = saved.back();
                saved.pop_back();
            } else if (op.size() > 3 && op.compare(op.size() - 3, 3, " re") == 0) {
                pending_rect = op;
            } else if (op == "f" || op == "f*" || op.find(" Tj") != std::string::npos ||
                       (op.size() > 2 && op.compare(op.size() - 2, 2, " m") == 0)) {
                if (fill != last_painted) changes++;
                last_painted = fill;
                if (op == "f") {
                    fills[page].push_back(fill);
                    if (page == 0) {
                        std::array<double, 4> r{};
                        std::istringstream(pending_rect) >> r[0] >> r[1] >> r[2] >> r[3];
                        rects.push_back(r);
                    }
                }
            }
        }
        // The changes of the colour that the plot's fills take, counted from
        // what was drawn.
        size_t want = 0;
        for (size_t i = 0; i < painted[page].size(); i++)
            if (i == 0 || painted[page][i] != painted[page][i - 1]) want++;
        EXPECT_EQ(redundant, 0u) << "page " << page + 1;
        EXPECT_EQ(rg, changes) << "page " << page + 1;
        EXPECT_EQ(rg, want) << "page " << page + 1;
        EXPECT_LT(rg, box.size() / 2) << "page " << page + 1;
    }
    // Every box in its own colour.
    ASSERT_EQ(fills[0].size() + fills[1].size(), box.size());
    for (size_t i = 0; i < box.size(); i++) {
        const std::string &f = i < 1200 ? fills[0][i] : fills[1][i - 1200];
        ASSERT_EQ(f, fill_text(rec->colour.table[box[i]])) << "box " << i;
    }
    // Ghostscript paints each box of page 1 in its colour.
    const int dpi = 72;
    const Picture pic = render_rgb(file, dpi);
    ASSERT_GT(pic.w, 0);
    const double page_h = pic.h * 72.0 / dpi;
    size_t wrong = 0;
    for (size_t i = 0; i < rects.size(); i++) {
        const double cx = rects[i][0] + rects[i][2] / 2, cy = rects[i][1] + rects[i][3] / 2;
        const int px = static_cast<int>(cx * dpi / 72.0), py = static_cast<int>((page_h - cy) * dpi / 72.0);
        ASSERT_TRUE(px >= 0 && px < pic.w && py >= 0 && py < pic.h) << px << " " << py;
        const unsigned char *got = pic.at(px, py);
        const int want = rec->colour.table[box[i]];
        for (int k = 0; k < 3; k++)
            if (std::abs(got[k] - ((want >> (16 - 8 * k)) & 0xFF)) > 2) {
                wrong++;
                break;
            }
    }
    EXPECT_EQ(wrong, 0u) << "of " << rects.size() << " boxes";
}
