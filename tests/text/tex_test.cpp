// TeX-like formulas, observed through the GKSVEX file: script sizes and
// placement, greek letters, the syntax errors and their limits.
#include <algorithm>
#include <string>
#include <vector>

#include "pipeline/pipeline.h"
#include "text/text.h"

using tvxtest::Fresh;
using tvxtest::output_of;
using tvxtest::PlotMove;

namespace {

// What one text produced: its strokes without the pen 0 entries, everything printed while
// measuring and drawing, and the length from nlmess.
struct Drawn {
    std::vector<PlotMove> moves;
    std::string output;
    int length = 0;
};

// One text at (100, 300) on a fresh GKSVEX plot, with the given height
// and TeX mode, after setup().
Drawn draw(const char *text, int h = 36, bool tex = true, void (*setup)() = nullptr)
{
    qqsglb(1);
    tvxtest::start_plot("GKSV");
    height(h);
    if (tex) texmod("ON");
    if (setup != nullptr) setup();
    Drawn d;
    // Both calls are captured together, so a faulty formula reports its warning twice, first from
    // nlmess and then from messag.
    d.output = output_of([&] {
        d.length = nlmess(text);
        messag(text, 100, 300);
    });
    for (const PlotMove &p : tvxtest::plot_end_moves(false, [] { output_of([] { tvxfin(); }); }))
        if (p.pen != 0) d.moves.push_back(p);
    return d;
}

// The moves of b equal those of the first a.size() of b... translated.
bool same_shape(const std::vector<PlotMove> &a, const std::vector<PlotMove> &b)
{
    // Empty lists never match, so a formula that draws nothing cannot pass as equal to another one
    // that draws nothing.
    if (a.size() != b.size() || a.empty()) return false;
    // The shift is taken from the first move alone, and all later moves must follow it within
    // 0.02. Size, pens and drawing order still have to agree.
    const double dx = b[0].x - a[0].x, dy = b[0].y - a[0].y;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].pen != b[i].pen || std::fabs(a[i].x + dx - b[i].x) > 0.02 || std::fabs(a[i].y + dy - b[i].y) > 0.02)
            return false;
    return true;
}

// Takes n moves that end skip moves before the end: with 10 moves, n = 3 and skip = 2 it returns
// those at indexes 5 to 7. A list that is too short gives an empty result, which same_shape
// rejects.
std::vector<PlotMove> tail(const std::vector<PlotMove> &m, size_t n, size_t skip = 0)
{
    if (m.size() < n + skip) return {};
    return std::vector<PlotMove>(m.end() - static_cast<long>(n + skip), m.end() - static_cast<long>(skip));
}

// Formula letters are italic unless texopt turns that off, so plain text used as a reference needs
// this alphabet.
void italic() { basalf("ITAL"); }

}  // namespace

TEST_F(Fresh, NestedScriptsShrink)
{
    // At height 100 the first script is drawn at 60 and the second at 50, not at the 36 that
    // another factor of 0.6 would give. The references are plain italic letters at those heights.
    const Drawn f = draw("$x^{y^{z}}$", 100);
    const Drawn z = draw("z", 50, false, italic);
    const Drawn y = draw("y", 60, false, italic);
    ASSERT_FALSE(z.moves.empty());
    EXPECT_TRUE(same_shape(z.moves, tail(f.moves, z.moves.size())));
    // The strokes come in the order x, y, z, so the y is found by skipping those of the z.
    EXPECT_TRUE(same_shape(y.moves, tail(f.moves, y.moves.size(), z.moves.size())));
    // Each raised above the one before.
    EXPECT_LT(tail(f.moves, z.moves.size())[0].y, tail(f.moves, y.moves.size(), z.moves.size())[0].y);
}

// TeX mode is on for the first drawing, yet without dollar signs the ^ is an ordinary character,
// with the same strokes and length as in plain text.
TEST_F(Fresh, OutsideDollarsScriptsAreCharacters)
{
    const Drawn tex = draw("x^2");
    const Drawn plain = draw("x^2", 36, false);
    EXPECT_TRUE(same_shape(plain.moves, tex.moves));
    EXPECT_EQ(tex.length, plain.length);
}

TEST_F(Fresh, GreekAndUprightLetters)
{
    EXPECT_TRUE(same_shape(draw("a", 36, false, [] { basalf("GREE"); }).moves, draw("$\\alpha$").moves));
    EXPECT_TRUE(same_shape(draw("ab", 36, false).moves, draw("$ab$", 36, true, [] { texopt("OFF", "ITAL"); }).moves));
    EXPECT_TRUE(same_shape(draw("ab", 36, false, italic).moves, draw("$ab$").moves));
}

TEST_F(Fresh, ExponentAndIndexStandOneAboveTheOther)
{
    // The two spellings may draw their scripts in a different order, so the moves are sorted
    // before comparing. The ties on y and pen keep the result independent of the input order.
    auto sorted = [](std::vector<PlotMove> m) {
        std::sort(m.begin(), m.end(), [](const PlotMove &a, const PlotMove &b) {
            return a.x != b.x ? a.x < b.x : (a.y != b.y ? a.y < b.y : a.pen < b.pen);
        });
        return m;
    };
    const Drawn a = draw("$a^2_1$"), b = draw("$a_1^2$");
    EXPECT_TRUE(same_shape(sorted(a.moves), sorted(b.moves)));
    EXPECT_EQ(a.length, b.length);
}

TEST_F(Fresh, SyntaxErrorsDrawNothing)
{
    // 21 of each is over the limit. The sums stand side by side, not inside one another, so the
    // "nested" limit is reached by scripts counted along the whole formula.
    std::string many_fractions = "$", many_sums = "$";
    for (int i = 0; i < 21; i++) many_fractions += "\\frac{1}{2}";
    for (int i = 0; i < 21; i++) many_sums += "\\sum_{i}^{n}";
    struct Case {
        std::string text, message;
    };
    const Case cases[] = {
        {"$\\Alpha$", "Unknown TeX command"},
        {many_fractions + "$", "Too many fractions"},
        {many_sums + "$", "Too many nested exponents/indices"},
        {"$\\frac 1$", "Syntax error for fractions"},
        {"$\\frac{1} 2$", "Missing denominator for fractions"},
        {"$\\overline x$", "Syntax error for overstrike"},
        {"$\\underline x$", "Syntax error for understrike"},
        {"$\\vec x$", "Syntax error for vec"},
        {"$x^2^3$", "Syntax error for Indices/Exponents"},
        {"${{{{{{{{{x}}}}}}}}}$", "Too many nested parenthesis"},
        {"$x}$", "Unbalanced parenthesis"},
        {"$\\sqrt{\\sqrt{\\sqrt{\\sqrt{\\sqrt{\\sqrt{\\sqrt{\\sqrt{\\sqrt{x}}}}}}}}}$", "Too many nested roots"},
        {"$\\,x$", "Unknown TeX command"},
    };
    // An error must suppress the strokes and also make nlmess return 0, so that measuring and
    // drawing agree.
    for (const Case &c : cases) {
        const Drawn d = draw(c.text.c_str());
        EXPECT_TRUE(d.moves.empty()) << c.text;
        EXPECT_EQ(d.length, 0) << c.text;
        EXPECT_NE(d.output.find(" <<<< Warning 101: " + c.message + " in messag!"), std::string::npos)
            << c.text << ": " << d.output;
    }
    // A blank after the comma ends the command.
    const Drawn ok = draw("$\\, x$");
    EXPECT_EQ(ok.output, "");
    EXPECT_FALSE(ok.moves.empty());
}

// Checks only that each structure is accepted silently, draws something and has a positive length;
// positions are not compared.
TEST_F(Fresh, StructuresDraw)
{
    for (const char *text : {"$\\frac{a}{b+c}$", "$\\sqrt[3]{x^2}$", "$\\sum_{i=1}^{n} i$", "$\\int_0^1 x dx$",
                             "$\\overline{ab}\\underline{g}\\vec{v}$", "$\\sin x \\quad {\\red y}$",
                             "$\\frac{\\frac{1}{2}}{3}$", "$\\Large A \\tiny B$", "$\\lim_{x \\to 0}$"}) {
        const Drawn d = draw(text);
        EXPECT_EQ(d.output, "") << text;
        EXPECT_FALSE(d.moves.empty()) << text;
        EXPECT_GT(d.length, 0) << text;
    }
}

TEST_F(Fresh, UnknownCommandIsNamedAndSkipped)
{
    // The command draws nothing; the warning names it as written, once, and
    // the rest of the formula is drawn as if it were not there.
    struct Case {
        const char *text, *without, *named;
        void (*setup)();
    };
    // These strings must outlive the table below, which keeps only their c_str() pointers.
    const std::string long_name(40, 'q');
    const std::string long_text = "$a \\" + long_name + " b$";
    // The warning cuts a long name: of the 40 letters it shows the backslash and the first 32.
    const std::string long_named = "\\" + long_name.substr(0, 32);
    const Case cases[] = {
        {"$a \\Alpha b$", "$ab$", "\\Alpha", nullptr},
        {"$x^{\\foo 2} + \\alpha$", "$x^{2} + \\alpha$", "\\foo", nullptr},
        {"$\\frac{1}{\\bar 2}$", "$\\frac{1}{2}$", "\\bar", nullptr},
        {"$\\,x y$", "$y$", "\\,x", nullptr},
        {long_text.c_str(), "$ab$", long_named.c_str(), nullptr},
        {"$a #Alpha b$", "$ab$", "#Alpha", [] { setmix("#", "TEX"); }},
    };
    for (const Case &c : cases) {
        const Drawn d = draw(c.text, 36, true, c.setup);
        // The reference gets the same setup, so changing the control character to "#" affects both
        // drawings alike.
        const Drawn want = draw(c.without, 36, true, c.setup);
        ASSERT_FALSE(want.moves.empty()) << c.without;
        EXPECT_TRUE(same_shape(want.moves, d.moves)) << c.text;
        // The skipped command must not leave a gap either, so the lengths are equal.
        EXPECT_EQ(d.length, want.length) << c.text;
        // One warning from nlmess, one from messag.
        const std::string line = std::string(" <<<< Warning 101: Unknown TeX command in messag!   (") + c.named + ")\n";
        // Compares the whole output, so a second warning from either call or any other message
        // fails.
        EXPECT_EQ(d.output, line + line) << c.text;
    }
}
