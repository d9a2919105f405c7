// Hardware fonts: the width tables, the selectors and their refusals, and
// text in the standard fonts read back from PDF, PostScript and SVG files
// by poppler, Ghostscript, xmllint and rsvg-convert.
#include <algorithm>
#include <cstring>
#include <string>

#include "common/tvxtest.h"
#include "pdf/readers.h"
#include "text/text.h"

using tvxtest::Fresh;
using tvxtest::output_of;

namespace {

// Returns the current record so that a test can look at the font state. After qqsglb(1) the tests
// fetch the pointer again through here and do not keep the old one.
glbvar *start(const char *device)
{
    tvxtest::start_plot(device);
    return qqgglb();
}

// Runs tvxfin inside output_of so that what it prints is captured and dropped. The plot file is
// read only after this call.
void finish() { output_of([] { tvxfin(); }); }

// The table starts at the blank: ' ' has index 0 and 'A' has index 65 - 32 = 33. Codes below 32
// would index before its start.
int width_of(glbvar *rec, char c) { return rec->text.hw_widths[c - 31 - 1]; }

}  // namespace

TEST_F(Fresh, StandardFontWidths)
{
    glbvar *rec = start("PDF");
    psfont("Times-Roman");
    EXPECT_EQ(width_of(rec, ' '), 35);
    EXPECT_NEAR(width_of(rec, 'A'), 102, 1);
    EXPECT_NEAR(width_of(rec, 'a'), 62, 1);
    EXPECT_EQ(rec->text.hw_widths[148 - 32], width_of(rec, 'A'));  // the acute A takes the width of A
    // The name is given in lower case but stored in its standard spelling, so the lookup ignores
    // case.
    psfont("helvetica");
    EXPECT_EQ(rec->text.hw_font, 4);
    EXPECT_STREQ(rec->text.hw_name, "Helvetica");
    EXPECT_NEAR(width_of(rec, ' '), 39, 1);
    EXPECT_NEAR(width_of(rec, 'A'), 94, 1);
    psfont("Courier-Bold");
    // Courier has one pitch, so the narrow i, the wide W and the blank must share one width.
    for (char c : {' ', 'A', 'i', 'W'}) EXPECT_EQ(width_of(rec, c), 84);
    const std::string out = output_of([] { psfont("Futura"); });
    EXPECT_NE(out.find(" <<<< Warning: Futura is not a standard font!"), std::string::npos) << out;
    // An unknown name is warned about but not refused: hw_font 0 says that it is no standard font,
    // while hw_kind 1 shows that hardware text stays selected.
    EXPECT_EQ(rec->text.hw_font, 0);
    EXPECT_EQ(rec->text.hw_kind, 1);
    // A stroke font ends hardware-font mode.
    simplx();
    EXPECT_EQ(rec->text.hw_kind, 0);
    finish();
}

// A selector that does not suit the device must leave hw_kind at 0, so that text goes on in
// strokes.
TEST_F(Fresh, SelectorsRefuse)
{
    glbvar *rec = start("GKSV");
    struct Case {
        void (*call)();
        const char *text;
    };
    // The empty text for hwfont is found in whatever is printed, even in nothing, so that row
    // checks only that no hardware font was selected.
    const Case cases[] = {
        {[] { psfont("Times-Roman"); }, "Warning  49: Fileformat is not PostScript"},
        {[] { bmpfnt("COMP"); }, "Bitmat fonts can only be used for raster output"},
        {[] { winfnt(); }, "Warning 101: Windows fonts cannot be used in WINFNT"},
        {[] { hwfont(); }, ""},
    };
    for (const Case &c : cases) {
        const std::string out = output_of(c.call);
        EXPECT_NE(out.find(c.text), std::string::npos) << c.text << ": " << out;
        EXPECT_EQ(rec->text.hw_kind, 0) << c.text;
    }
    finish();
    qqsglb(1);
    start("PDF");
    const std::string x11 = output_of([] { x11fnt("STAN", "STAN"); });
    EXPECT_NE(x11.find("X11 fonts can only be used for screen output"), std::string::npos) << x11;
    finish();
}

TEST_F(Fresh, PdfTextReadsBack)
{
    start("PDF");
    psfont("Helvetica");
    height(60);
    messag("Hello Torvex", 300, 400);
    finish();
    readers::expect_pdf_readable("torvex.pdf");
    const readers::Result fonts = readers::run({"pdffonts", "torvex.pdf"});
    EXPECT_NE(fonts.out.find("Helvetica"), std::string::npos) << fonts.out;
    const readers::Result text = readers::run({"pdftotext", "-bbox", "torvex.pdf", "-"});
    ASSERT_EQ(text.status, 0);
    EXPECT_NE(text.out.find(">Hello</word>"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(">Torvex</word>"), std::string::npos) << text.out;
    // The word's upper left corner lies where the text was placed, (300,
    // 400) on the landscape page of 2969 by 2099 plot units.
    auto field = [&](const char *key) {
        // Takes the number after the first place where the key stands, so page values come from
        // the page element and word values from the first word. A missing key gives -1, which
        // fails the comparisons below.
        const size_t at = text.out.find(key);
        return at == std::string::npos ? -1.0 : std::stod(text.out.substr(at + std::strlen(key)));
    };
    const double w = field("page width=\""), h = field("height=\"");
    // Sorting the sides makes the check independent of whether the page is reported upright or
    // lying.
    const double longer = std::max(w, h), shorter = std::min(w, h);
    // Compared as shares of the page, because the tool has its own units: 300 / 2969 is about
    // 0.101 and 400 / 2099 about 0.191.
    EXPECT_NEAR(field("xMin=\"") / longer, 300.0 / 2969.0, 0.005) << text.out;
    EXPECT_NEAR(field("yMin=\"") / shorter, 400.0 / 2099.0, 0.005) << text.out;
}

TEST_F(Fresh, PostScriptTextRenders)
{
    start("POST");
    psfont("Times-Roman");
    messag("Plot text", 300, 400);
    finish();
    const std::string ps = tvxtest::read_file("torvex.psc");
    // The font is used under a second name, after a re-encoding with the German characters.
    EXPECT_NE(ps.find("(Times-Roman) (Times-Roman-German) GermanVec ReEncodeSmall (Times-Roman-German)"),
              std::string::npos);
    readers::expect_ghostscript_clean("torvex.psc");
    const readers::Result text =
        readers::run({"gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=txtwrite", "-sOutputFile=-", "torvex.psc"});
    EXPECT_EQ(text.status, 0);
    // Looks for one letter only, so the result does not depend on how the extracted text is spaced
    // or divided.
    EXPECT_NE(text.out.find("P"), std::string::npos) << text.out;
}

TEST_F(Fresh, SvgTextIsValid)
{
    start("SVG");
    psfont("Helvetica");
    messag("a<b", 300, 400);
    finish();
    const std::string svg = tvxtest::read_file("torvex.svg");
    // The < must be escaped, or the file would not be XML. The closing tag right behind it shows
    // that each character gets an element of its own.
    EXPECT_NE(svg.find("&lt;</text>"), std::string::npos);
    EXPECT_EQ(readers::run({"xmllint", "--noout", "torvex.svg"}).status, 0);
    EXPECT_EQ(readers::run({"rsvg-convert", "-o", "torvex.png", "torvex.svg"}).status, 0);
}

TEST_F(Fresh, OtherAlphabetsAndTransformsStayStrokes)
{
    // Draws "ab" on a new SVG plot and returns the number of text elements. The setup runs after
    // the font is chosen and before the text is drawn, so a result of 0 means that the setup alone
    // sent the text to strokes.
    auto texts = [](void (*setup)(glbvar *)) {
        qqsglb(1);
        glbvar *rec = start("SVG");
        psfont("Helvetica");
        setup(rec);
        messag("ab", 300, 400);
        finish();
        const std::string svg = tvxtest::read_file("torvex.svg");
        size_t n = 0;
        for (size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) n++;
        // Removed so that the next call cannot count elements of an old file if its own plot
        // writes none.
        std::remove("torvex.svg");
        return n;
    };
    EXPECT_EQ(texts([](glbvar *) {}), 2u);
    EXPECT_EQ(texts([](glbvar *) { basalf("GREE"); }), 0u);
    // The matrix changes nothing, so it is the switch trf.on that turns hardware text off, not the
    // effect of the transform.
    EXPECT_EQ(texts([](glbvar *rec) {
                  rec->trf.on = 1;
                  const float identity[6] = {1, 0, 0, 0, 1, 0};
                  std::memcpy(rec->trf.m, identity, sizeof identity);
              }),
              0u);
    EXPECT_EQ(texts([](glbvar *rec) { rec->view.plane3d = 1; }), 0u);
}

namespace {

// The number of colours ImageMagick finds in a part of a PNG file.
int colours_in(const char *file, int x, int y, int w, int h)
{
    // ImageMagick's geometry form: width 10, height 20 at (3, 4) gives "10x20+3+4".
    const std::string crop = std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" +
                             std::to_string(y);
    const readers::Result r = readers::run({"convert", file, "-crop", crop, "+repage", "-format", "%k", "info:"});
    EXPECT_EQ(r.status, 0) << r.out;
    // A failed run gives -1, which meets none of the expected colour counts.
    return r.status == 0 ? std::atoi(r.out.c_str()) : -1;
}

}  // namespace

TEST_F(Fresh, BitmapFontOnRaster)
{
    glbvar *rec = start("PNG");
    height(40);
    bmpfnt("HELV");
    ASSERT_EQ(rec->text.hw_kind, 3);
    EXPECT_STREQ(rec->text.hw_name, "HELV");
    // Pixels per plot unit, used below both for lengths and for turning positions into pixels.
    const float s = rec->scale.dev;
    // The advance is the font's own width in pixels, the gap the bitmap
    // rule's (none after the last character).
    const int w = width_of(rec, 'H');
    ASSERT_GT(w, 0);
    // With height 40 the gap is cut to whole units: 7.2 becomes 7 on a coarse device and 6 stays 6
    // on a finer one.
    const float gap = std::trunc((s < 0.3f ? 0.18f : 0.15f) * 40.0f);
    // Widths are kept in tenths of a pixel, so dividing by 10 * s gives plot units. Four
    // characters have three gaps between them.
    EXPECT_NEAR(nlmess("HHHH"), 4.0f * static_cast<float>(w) / (10.0f * s) + 3.0f * gap, 2.0f);
    // Taken before the height changes, since the crops below need the length of the text as drawn.
    const int len = nlmess("HHHH");
    messag("HHHH", 300, 400);
    // A new height loads the font again, with wider characters.
    height(80);
    EXPECT_EQ(rec->text.hw_kind, 3);
    EXPECT_GT(width_of(rec, 'H'), w);
    finish();
    // Ink where the text stands, none beside or below it.
    auto px = [s](float v) { return static_cast<int>(v * s); };
    // The crop runs from 390 to 450 and so encloses characters of height 40 placed at 400.
    // Background and ink make at least two colours; a single colour means an empty area.
    EXPECT_GE(colours_in("torvex.png", px(300), px(390), px(len), px(60)), 2);
    EXPECT_EQ(colours_in("torvex.png", px(300 + len + 20), px(390), px(300), px(60)), 1);
    EXPECT_EQ(colours_in("torvex.png", px(300), px(500), px(len), px(100)), 1);
}

TEST_F(Fresh, MissingFontsAreLoadFailures)
{
    // No bitmap font files under the installation root.
    glbvar *rec = start("PNG");
    const char *root = std::getenv("TORVEX");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string saved = root != nullptr ? root : "";
    setenv("TORVEX", dir_.c_str(), 1);
    height(25);
    const std::string out = output_of([] { bmpfnt("SIMP"); });
    // Put back before the checks, so that a failing one cannot leave later tests without their
    // fonts.
    setenv("TORVEX", saved.c_str(), 1);
    EXPECT_NE(out.find("Warning 101: Open error for bitmap font in BMPFNT"), std::string::npos) << out;
    EXPECT_EQ(rec->text.hw_kind, 0);
    finish();
    // A window device without a window: neither the font nor its fallback
    // can be loaded; a malformed name is a syntax error.
    qqsglb(1);
    // Only the device is named and no plot is started, so there is no window to load a font for.
    metafl("XWIN");
    rec = qqgglb();
    struct Case {
        const char *name, *text;
    };
    const Case cases[] = {
        {"STAN", "X11 font could not be loaded"},
        {"-adobe-helvetica-", "Syntax error in X11 font"},
    };
    for (const Case &c : cases) {
        const std::string msg = output_of([&] { x11fnt(c.name, "STAN"); });
        EXPECT_NE(msg.find(c.text), std::string::npos) << c.name << ": " << msg;
        EXPECT_EQ(rec->text.hw_kind, 0);
    }
}
