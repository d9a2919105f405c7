// Stroke fonts, character output and text strings, observed through the
// GKSVEX file and the record: measured lengths, the strokes of known
// glyphs, placement, continuation, justification, frames, the page
// warnings, the codings and the alphabet remapping.
#include <iconv.h>

#include <cstring>
#include <string>
#include <vector>

#include "pipeline/pipeline.h"
#include "text/text.h"

using pipeline::expect_moves;
using pipeline::Move;
using tvxtest::Fresh;
using tvxtest::output_of;
using tvxtest::PlotMove;

namespace {

// A GKSVEX plot; output during the plot is not captured, so that tests can
// read the warnings of single calls.
glbvar *start_plot()
{
    tvxtest::start_plot("GKSV");
    return qqgglb();
}

// Ends the plot and returns the pen moves of the file without the closing
// move of the plot end.
std::vector<PlotMove> finish_plot()
{
    return tvxtest::plot_end_moves(false, [] { output_of([] { tvxfin(); }); });
}

// Pen moves without colour changes.
std::vector<PlotMove> pens(const std::vector<PlotMove> &m)
{
    std::vector<PlotMove> out;
    for (const PlotMove &p : m)
        if (p.pen != 0) out.push_back(p);
    return out;
}

// The moves of one text drawn alone on a fresh GKSVEX plot.
std::vector<PlotMove> moves_of(void (*font)(), const std::string &text, int alphabet = 1)
{
    start_plot();
    font();
    qqgglb()->text.base_alphabet = alphabet;
    messag(text.c_str(), 100, 200);
    return pens(finish_plot());
}

// The letter A of font 1 in glyph units: the two legs with the top, and
// the bar.
std::vector<Move> letter_a(double nx, double ny)
{
    const double xs = 35.0 / 6.0, ys = 5.0;
    auto at = [&](int pen, double x, double y) { return Move{pen, nx + x * xs, ny + 35.0 - y * ys}; };
    return {at(3, 1, 0), at(2, 1, 6), at(2, 2, 7), at(2, 4, 7), at(2, 5, 6), at(2, 5, 0), at(3, 1, 4), at(2, 5, 4)};
}

}  // namespace

TEST_F(Fresh, MeasuresStringsInFontOne)
{
    start_plot();
    EXPECT_EQ(nlmess("Hello, World"), 420);
    EXPECT_EQ(nlmess(""), 0);
    EXPECT_EQ(nlmess("    "), 0);
    // Trailing blanks do not count, leading ones do.
    EXPECT_EQ(nlmess("AB   "), 70);
    EXPECT_EQ(nlmess(" AB"), 105);
    // Strings longer than the text buffer are measured as their first 256
    // characters.
    EXPECT_EQ(nlmess(std::string(300, 'A').c_str()), 256 * 35);
    EXPECT_EQ(nlmess(std::string(256, 'A').c_str()), 256 * 35);
    finish_plot();
}

TEST_F(Fresh, LetterAOfFontOneIsItsRecord)
{
    start_plot();
    messag("A", 100, 200);
    expect_moves(finish_plot(), letter_a(100, 200));
}

TEST_F(Fresh, LongStringIsDrawnAsItsFirst256Characters)
{
    start_plot();
    height(10);
    messag(std::string(300, 'A').c_str(), 10, 1000);
    EXPECT_NEAR(qqgglb()->text.pen_x, 10 + 256 * 9, 1e-2);
    EXPECT_EQ(pens(finish_plot()).size(), 256u * 8u);
}

TEST_F(Fresh, PlacementContinuationAndJustification)
{
    struct Case {
        const char *what;
        void (*draw)();
        std::vector<Move> want;
    };
    const Case cases[] = {
        {"corner at the origin: baseline 35 below", [] { messag("A", 0, 0); }, letter_a(0, 0)},
        {"continued after the last text",
         [] {
             messag(" ", 100, 100);  // draws nothing, moves nothing
             messag("A", 100, 100);
             messag("A", 999, 999);
         },
         [] {
             std::vector<Move> m = letter_a(100, 100), n = letter_a(135, 100);
             m.insert(m.end(), n.begin(), n.end());
             return m;
         }()},
        {"right-justified text ends at nx",
         [] {
             qqgglb()->text.justify = 2;
             messag("A", 500, 100);
         },
         letter_a(465, 100)},
        {"centred text", [] {
             qqgglb()->text.justify = 1;
             messag("AA", 500, 100);
         },
         [] {
             std::vector<Move> m = letter_a(465, 100), n = letter_a(500, 100);
             m.insert(m.end(), n.begin(), n.end());
             return m;
         }()},
        {"dtext never continues", [] { dtext(qqgglb(), "A", 999, 999, 0, 36); }, letter_a(1000, 999)},
        {"origin shift", [] {
             origin(50, 60);
             messag("A", 100, 200);
         },
         letter_a(150, 260)},
    };
    for (const Case &c : cases) {
        start_plot();
        c.draw();
        expect_moves(finish_plot(), c.want, 0.01, c.what);
    }
}

TEST_F(Fresh, RotatedTextAndItsPen)
{
    glbvar *rec = start_plot();
    angle(90);
    messag("A", 500, 500);
    // The baseline runs upwards: the pen starts 35 to the right of the
    // corner and moves up by the width of the glyph.
    EXPECT_NEAR(rec->text.pen_x, 535.0, 1e-3);
    EXPECT_NEAR(rec->text.pen_y, 465.0, 1e-3);
    const std::vector<PlotMove> m = pens(finish_plot());
    ASSERT_EQ(m.size(), 8u);
    EXPECT_NEAR(m[0].x, 535.0, 0.01);
    EXPECT_NEAR(m[0].y, 500.0 - 35.0 / 6.0, 0.01);
    EXPECT_NEAR(m[1].x, 535.0 - 30.0, 0.01);
}

TEST_F(Fresh, FrameOneLineHalfAHeightOutside)
{
    glbvar *rec = start_plot();
    rec->text.frame = 1;
    messag("A", 100, 100);
    std::vector<Move> want = letter_a(100, 100);
    const std::vector<Move> frame = {{3, 82, 82}, {2, 152, 82}, {2, 152, 153}, {2, 82, 153}, {2, 82, 82}};
    want.insert(want.end(), frame.begin(), frame.end());
    expect_moves(finish_plot(), want);
    // An empty text draws no frame.
    rec = start_plot();
    rec->text.frame = 1;
    messag("   ", 100, 100);
    EXPECT_TRUE(pens(finish_plot()).empty());
}

TEST_F(Fresh, OutOfPageWarningsAndTheTextStillDrawn)
{
    glbvar *rec = start_plot();
    std::string out = output_of([] { messag("Hello", -50, 100); });
    EXPECT_EQ(out, " <<<< Warning: Startpoint (  -50/  100) in MESSAG out of page - (Hello).\n");
    out = output_of([] { messag("Hello, World", 2800, 100); });
    EXPECT_EQ(out, " <<<< Warning: Endpoint   ( 3220/  135) in MESSAG out of page - (Hello, W).\n");
    EXPECT_EQ(rec->msg.count, 2);
    // Warnings off: nothing printed, the count still rises.
    errmod("WARN", "OFF");
    out = output_of([] { messag("A", 100, 5000); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(rec->msg.count, 4);  // start and end
    // Contour labels switch the checks off.
    rec->plot3d.page_check_off = 1;
    messag("A", 100, 5000);
    EXPECT_EQ(rec->msg.count, 4);
    rec->plot3d.page_check_off = 0;
    const std::vector<PlotMove> m = pens(finish_plot());
    EXPECT_GE(m.size(), 3u * 8u);
}

TEST_F(Fresh, HeightAndAngleSetters)
{
    glbvar *rec = start_plot();
    EXPECT_EQ(rec->text.height, 36);
    EXPECT_EQ(output_of([] { height(0); }), " <<<< Warning   2: Incorrect parameter in HEIGHT!   (   0)\n");
    EXPECT_EQ(output_of([] { height(10001); }), " <<<< Warning   2: Incorrect parameter in HEIGHT!   (10001)\n");
    EXPECT_EQ(rec->text.height, 36);
    nlmess("A");
    EXPECT_NEAR(rec->text.x_scale, 35.0 / 6.0, 1e-5);
    height(72);
    EXPECT_EQ(rec->text.cur_slot, 0);
    nlmess("A");
    EXPECT_NEAR(rec->text.x_scale, 71.0 / 6.0, 1e-5);
    EXPECT_EQ(nlmess("AB"), 142);
    angle(30);
    EXPECT_NEAR(rec->text.sin_a, 0.5, 1e-6);
    EXPECT_NEAR(rec->text.cos_a, std::sqrt(3.0) / 2.0, 1e-6);
    finish_plot();
    // height needs a plot; angle works at every level.
    EXPECT_EQ(output_of([] { height(20); }), " <<<< Warning   3: Incorrect level in HEIGHT!   (   0)\n");
    output_of([] { angle(45); });
    EXPECT_EQ(rec->text.angle, 45);
}

TEST_F(Fresh, SlotsOfTheFontSelectors)
{
    struct Case {
        void (*select)();
        int font, glyphs1, packed1, blank;
        int xdiv1, ydiv1;
        float spacing1, spacing5;
    };
    const Case cases[] = {
        {tvxalf, 1, 132, 1, 6, 6, 7, 0.0f, 0.0f},    {complx, 3, 209, 1, 9, 20, 21, 0.25f, 0.0f},
        {simplx, 4, 132, 1, 9, 20, 21, 0.25f, 0.0f}, {duplx, 5, 132, 1, 9, 20, 21, 0.25f, 0.0f},
        {triplx, 6, 132, 1, 9, 20, 21, 0.25f, 0.0f}, {gothic, 7, 95, 1, 9, 20, 21, 0.25f, 0.25f},
        {helve, 11, 132, 0, 60, 200, 200, 0.2f, 0.0f}, {helves, 12, 132, 0, 60, 200, 200, 0.2f, 0.0f},
        {serif, 14, 132, 0, 60, 200, 200, 0.2f, 0.0f},
    };
    glbvar *rec = start_plot();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.font);
        rec->text.hw_kind = 1;
        c.select();
        const tvx_alpha &a = rec->alpha;
        EXPECT_EQ(rec->text.hw_kind, 0);
        EXPECT_EQ(rec->text.font, c.font);
        EXPECT_EQ(rec->text.next_slot, 6);
        EXPECT_EQ(a.glyphs[0], c.glyphs1);
        EXPECT_EQ(a.packed[0], c.packed1);
        EXPECT_EQ(rec->text.blank_width, c.blank);
        EXPECT_EQ(a.xdiv[0], c.xdiv1);
        EXPECT_EQ(a.ydiv[0], c.ydiv1);
        EXPECT_FLOAT_EQ(a.spacing[0], c.spacing1);
        EXPECT_FLOAT_EQ(a.spacing[4], c.spacing5);
        EXPECT_EQ(a.complete[0], 1);
        EXPECT_EQ(a.stroke_base[0], 0);
        // The italic of every font but 3 and 7 shares slot 1.
        if (c.font != 3 && c.font != 7) {
            EXPECT_EQ(a.strokes[3], a.strokes[0]);
            EXPECT_EQ(a.stroke_base[3], 0);
            EXPECT_EQ(a.glyphs[3], 102);
        }
        for (int i = 1; i < 6; i++) EXPECT_EQ(a.complete[i], 0);
    }
    // The greek of font 1 uses the roman points.
    tvxalf();
    EXPECT_EQ(rec->alpha.xtab[1], rec->alpha.xtab[0]);
    EXPECT_NE(rec->alpha.strokes[1], rec->alpha.strokes[0]);
    finish_plot();
}

TEST_F(Fresh, GlyphCountsDecideBetweenGlyphAndBlank)
{
    // Code 200 has a glyph in the complex roman; font 1 takes it as the
    // blank. Codes 134..163 are inside font 1's glyph count but past its
    // last record: nothing is drawn, the pen advances by 6 units.
    EXPECT_FALSE(moves_of(complx, "\xc8").empty());
    EXPECT_TRUE(moves_of(tvxalf, "\xc8").empty());
    EXPECT_TRUE(moves_of(tvxalf, "\x8c").empty());
    start_plot();
    EXPECT_EQ(nlmess("\xc8"), 35);
    EXPECT_EQ(nlmess("\x8c\xa3"), 70);
    finish_plot();
    // Code 10 is drawn as a blank.
    start_plot();
    EXPECT_EQ(nlmess("A\nB"), nlmess("A B"));
    finish_plot();
    EXPECT_EQ(moves_of(tvxalf, "A\nB").size(), moves_of(tvxalf, "A B").size());
}

TEST_F(Fresh, OutlineLetterAIsTwoClosedContours)
{
    glbvar *rec = start_plot();
    helve();
    messag("A", 100, 200);
    const double s = 35.0 / 200.0;
    auto at = [&](int pen, double x, double y) { return Move{pen, 100 + x * s, 235 - y * s}; };
    const std::vector<Move> want = {at(3, 78, 200), at(2, 108, 200), at(2, 188, 0), at(2, 156, 0), at(2, 134, 58),
                                    at(2, 56, 58),  at(2, 34, 0),    at(2, 0, 0),   at(2, 78, 200), at(3, 94, 164),
                                    at(2, 64, 84),  at(2, 122, 84),  at(2, 94, 164)};
    // The fill buffer holds both contours joined through the last point of
    // the first.
    EXPECT_FLOAT_EQ(rec->fillbuf.x[13], rec->fillbuf.x[8]);
    EXPECT_FLOAT_EQ(rec->fillbuf.y[13], rec->fillbuf.y[8]);
    expect_moves(finish_plot(), want);
}

TEST_F(Fresh, OutlineLettersAreFilledWithCharacterShading)
{
    const size_t outline = moves_of(helve, "A").size();
    glbvar *rec = start_plot();
    helve();
    rec->text.outline_fill = 1;
    messag("A", 100, 200);
    const std::vector<PlotMove> m = pens(finish_plot());
    // Vertical hatch lines 2 units apart across the letter's 33 units.
    EXPECT_GT(m.size(), outline + 2 * 10);
    for (size_t i = outline; i < m.size(); i++) {
        EXPECT_GE(m[i].x, 100 - 0.5);
        EXPECT_LE(m[i].x, 100 + 188 * 35.0 / 200.0 + 0.5);
    }
}

TEST_F(Fresh, OutlineBufferNeverOverruns)
{
    glbvar *rec = start_plot();
    helve();
    salfpa(rec, 1);
    static const int16_t xs[300] = {}, ys[300] = {};
    int count = 150;
    shdcon(rec, xs, ys, 120, 0, 0, 1, 1, &count);
    EXPECT_EQ(count, TVX_OUTLINE_MAX);
    shdcon(rec, xs, ys, 300, 0, 0, 1, 1, &count);
    EXPECT_EQ(count, TVX_OUTLINE_MAX);
    finish_plot();
}

TEST_F(Fresh, EveryCodeOfEveryFontAndAlphabet)
{
    void (*fonts[])() = {tvxalf, complx, simplx, duplx, triplx, gothic, helve, helves, serif};
    std::string all;
    for (int c = 1; c <= 255; c++) all += static_cast<char>(c);
    glbvar *rec = start_plot();
    testing::internal::CaptureStdout();
    for (auto font : fonts) {
        font();
        for (int alphabet = 1; alphabet <= 6; alphabet++) {
            for (int coding = 0; coding <= 2; coding++) {
                rec->text.base_alphabet = alphabet;
                rec->text.coding = coding;
                EXPECT_GT(nlmess(all.c_str()), 0);
                messag(all.c_str(), 10, 1000);
            }
        }
    }
    rec->text.base_alphabet = 1;
    rec->text.coding = 0;
    testing::internal::GetCapturedStdout();
    EXPECT_GT(pens(finish_plot()).size(), 10000u);
}

TEST_F(Fresh, ScriptLeavesAGapBeforeARomanCharacter)
{
    glbvar *rec = start_plot();
    complx();
    rec->text.base_alphabet = 5;
    const int gap = nlmess("ab1") - nlmess("ab") - nlmess("1");
    // One character spacing of the complex roman: 0.25 x 36.
    EXPECT_NEAR(gap, 9, 1);
    finish_plot();
}

TEST_F(Fresh, RemappingOfTheAlphabets)
{
    glbvar *rec = start_plot();
    struct Case {
        void (*font)();
        int alphabet;
        char c;
        int index, roman;
    };
    const Case cases[] = {
        {tvxalf, 6, 'A', 8, 0},  {tvxalf, 6, '1', 18, 1}, {tvxalf, 6, '$', 2, 0}, {tvxalf, 6, '>', 7, 0},
        {tvxalf, 6, 'a', 38, 0}, {tvxalf, 6, '~', 67, 0}, {tvxalf, 2, 'A', 2, 0}, {tvxalf, 2, 'z', 53, 0},
        {tvxalf, 2, '1', 18, 1}, {tvxalf, 5, '\x85', 60, 0}, {tvxalf, 3, '\x85', 32, 1},
        {complx, 4, 'a', 2, 0},  {complx, 4, '\x84', 30, 0}, {complx, 4, 'A', 34, 1},
    };
    for (const Case &c : cases) {
        c.font();
        rec->text.cur_alphabet = c.alphabet;
        int roman = -1;
        const int k = gcspec(rec, static_cast<unsigned char>(c.c) - 31, &roman);
        EXPECT_EQ(k, c.index) << c.alphabet << " " << c.c;
        EXPECT_EQ(roman, c.roman) << c.alphabet << " " << c.c;
    }
    rec->text.cur_alphabet = 1;
    finish_plot();
}

namespace {

// Unicode code points of a byte string in a named coding, read by iconv.
std::vector<char32_t> decode(const std::string &bytes, const char *coding)
{
    iconv_t cd = iconv_open("UTF-32LE", coding);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::vector<char32_t> out(bytes.size() + 1);
    char *in = const_cast<char *>(bytes.data());
    size_t inleft = bytes.size();
    char *o = reinterpret_cast<char *>(out.data());
    size_t oleft = out.size() * 4;
    iconv(cd, &in, &inleft, &o, &oleft);
    iconv_close(cd);
    out.resize(out.size() - oleft / 4);
    return out;
}

// The letters of the internal codes 127..240.
const char *const kInternal =
    "ÄÖÜäöüßÅØÆåøæÑñÇçËÏëïÁÉÍÓÚáéíóúÀÈÌÒÙàèìòùÂÊÎÔÛâêîôûÃãÕõÝýÿ¡¿ÐðÞþĄŁĽŚŠŞŤŹŽŻąłľśšşťźžżŔĂĹĆČĘĚĎŃŇŐŘŮŰŢŕăĺćčęěďńňőřůűţ";

}  // namespace

TEST_F(Fresh, InputCodingsAgreeWithIconv)
{
    glbvar *rec = start_plot();
    const std::vector<char32_t> internal = decode(kInternal, "UTF-8");
    ASSERT_EQ(internal.size(), 114u);
    auto letter = [&](int code) -> char32_t {
        if (code == 32) return U' ';
        return internal.at(static_cast<size_t>(code - 127));
    };
    auto same = [](char32_t a, char32_t b) {
        // Ð and Đ share one internal code, as do ð and đ.
        if ((a == U'Đ' && b == U'Ð') || (a == U'đ' && b == U'ð')) return true;
        return a == b;
    };
    struct Coding {
        int value;
        const char *name;
        int first;
    };
    for (const Coding &c : {Coding{1, "ISO-8859-1", 127}, Coding{2, "ISO-8859-2", 127}}) {
        rec->text.coding = c.value;
        for (int b = c.first; b <= 255; b++) {
            const char32_t u = decode(std::string(1, static_cast<char>(b)), c.name).at(0);
            const int code = qqgcod(rec, b);
            const bool known = std::find_if(internal.begin(), internal.end(),
                                            [&](char32_t v) { return same(u, v); }) != internal.end();
            if (known && !(c.value == 1 && b < 191 && b != 161))
                EXPECT_TRUE(same(u, letter(code))) << c.name << " byte " << b;
            else
                EXPECT_EQ(code, 32) << c.name << " byte " << b;
        }
    }
    rec->text.coding = 1;
    EXPECT_EQ(qqgcod(rec, 233), 154);
    EXPECT_EQ(qqgcod(rec, 65), 65);
    rec->text.coding = 0;
    EXPECT_EQ(qqgcod(rec, 233), 233);
    // The national table gives the ISO 8859-1 letters of codes 127..186.
    std::string nat(reinterpret_cast<const char *>(tvx_national), 60);
    const std::vector<char32_t> n = decode(nat, "ISO-8859-1");
    ASSERT_EQ(n.size(), 60u);
    for (int i = 0; i < 60; i++) EXPECT_EQ(n[i], internal[i]) << i;
    finish_plot();
}

TEST_F(Fresh, IsoCodingDrawsTheAccentedLetter)
{
    // é as ISO 8859-1 is internal code 154; as an internal code 233 is ď.
    start_plot();
    qqgglb()->text.coding = 1;
    complx();
    messag("\xe9", 100, 200);
    const std::vector<PlotMove> iso = pens(finish_plot());
    ASSERT_FALSE(iso.empty());
    start_plot();
    complx();
    messag("\x9a", 100, 200);
    std::vector<Move> internal;
    for (const PlotMove &p : pens(finish_plot())) internal.push_back({p.pen, p.x, p.y});
    expect_moves(iso, internal);
}

TEST_F(Fresh, AccentShiftSequences)
{
    glbvar *rec = start_plot();
    rec->text.accent_flag = 1;
    rec->text.accent_chars[0] = '!';  // GERM
    rec->text.accent_chars[1] = '#';  // DANI
    struct Case {
        int coding;
        const char *in, *out;
    };
    const Case cases[] = {
        {0, "Stra!se", "Stra\x85" "e"}, {0, "a!!b", "a!b"}, {0, "#A!U", "\x86\x81"},
        {0, "end!", "end!"},            {1, "!a", "\xe4"},  {2, "!a", "\xe4"},
        {2, "#A", " "},                 {1, "#A", "\xc5"},
    };
    for (const Case &c : cases) {
        rec->text.coding = c.coding;
        char buf[32];
        std::strcpy(buf, c.in);
        strsft(rec, buf);
        EXPECT_STREQ(buf, c.out) << c.in;
    }
    rec->text.coding = 0;
    char buf[16] = "a!xb";
    const std::string out = output_of([&] { strsft(rec, buf); });
    EXPECT_STREQ(buf, "a!xb");
    EXPECT_NE(out.find("Warning  18: Incorrect character after the eushft operator"), std::string::npos) << out;
    EXPECT_NE(out.find("(x)"), std::string::npos) << out;
    finish_plot();
}

TEST_F(Fresh, BlankRemoval)
{
    struct Case {
        const char *in;
        int n;
        const char *out;
    };
    const Case cases[] = {{"a b c", 5, "abc"}, {"  ", 2, ""}, {"ab cd", 3, "ab"}, {"xyz", 0, ""}, {"x y", -1, ""}};
    for (const Case &c : cases) {
        char buf[16];
        std::strcpy(buf, c.in);
        EXPECT_EQ(dsblnk(buf, c.n), static_cast<int>(std::strlen(c.out))) << c.in;
        EXPECT_STREQ(buf, c.out) << c.in;
    }
}

TEST_F(Fresh, PageHeaderIsDrawnAndMeasured)
{
    glbvar *rec = start_plot();
    paghdr("Header", "", 3, 0);
    EXPECT_EQ(rec->text.height, 36);
    const std::vector<PlotMove> m = pens(finish_plot());
    ASSERT_FALSE(m.empty());
    // Corner 3: the text ends 100 units left of the right page edge.
    double right = 0;
    for (const PlotMove &p : m) right = std::max(right, p.x);
    EXPECT_LE(right, 2969 - 100 + 0.5);
    EXPECT_GT(right, 2969 - 100 - 25);
}
