// Text settings and their getters, and the mixed alphabets with the
// instruction commands, observed through the record and the GKSVEX file.
#include <cstring>
#include <string>
#include <vector>

#include "pipeline/pipeline.h"
#include "text/text.h"

using tvxtest::Fresh;
using tvxtest::output_of;
using tvxtest::PlotMove;

namespace {

// Returns the global record so that a test can read the fields of rec->text directly while the
// plot is open.
glbvar *start_text_plot()
{
    tvxtest::start_plot("GKSV");
    return qqgglb();
}

// Closes the plot with tvxfin inside the callback, swallowing what it prints, and keeps only the
// entries with a non-zero pen. It has to be the last step of a plot, since the moves are collected
// as the plot ends.
std::vector<PlotMove> end_text_plot()
{
    std::vector<PlotMove> all = tvxtest::plot_end_moves(false, [] { output_of([] { tvxfin(); }); });
    std::vector<PlotMove> out;
    for (const PlotMove &p : all)
        if (p.pen != 0) out.push_back(p);
    return out;
}

// The moves of one text at (100, 200) on a fresh plot, after setup().
std::vector<PlotMove> drawn(const char *text, void (*setup)() = nullptr)
{
    // Tests call this several times and compare the results, so each drawing must start without
    // the settings of the one before: drawn("b") has to be roman even right after a drawing with
    // basalf("GREE").
    qqsglb(1);
    start_text_plot();
    if (setup != nullptr) setup();
    messag(text, 100, 200);
    return end_text_plot();
}

// A plain function rather than a lambda in each test, so it can be called directly or handed to
// drawn() as setup. It makes the text between braces instruction commands, as in "{E}".
void inst() { smxalf("INST", "{", "}", 1); }

// Runs the characters of text through the character output in measuring
// mode, as a string would, leaving the working state for inspection.
void feed(glbvar *rec, const char *text, int height = 40)
{
    tvx_text &t = rec->text;
    // The height goes in first because start_height is copied from it. An earlier feed may have
    // left a smaller one, such as the 24 after "x{E}".
    qqhght(rec, height);
    t.start_height = t.height;
    // Texts like "x{E}" end without a return, so alphabets, shift state, offsets and pen are all
    // put back here. Otherwise one feed would change the result of the next.
    t.cur_alphabet = t.ret_alphabet = t.base_alphabet;
    t.mix_inside = 0;
    t.base_off1 = t.base_off2 = 0.0f;
    t.pen_x = t.pen_y = t.line_x = t.line_y = 0.0f;
    t.measuring = 1;
    // The cast keeps character codes above 127 from turning negative where char is signed.
    for (const char *p = text; *p != '\0'; p++) alfcha(rec, static_cast<unsigned char>(*p));
    t.measuring = 0;
}

// Compares absolute positions in drawing order: pens must match exactly, coordinates within 0.01.
// Two empty lists count as equal, so a caller that needs real strokes has to check for them
// separately.
bool same(const std::vector<PlotMove> &a, const std::vector<PlotMove> &b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].pen != b[i].pen || std::fabs(a[i].x - b[i].x) > 0.01 || std::fabs(a[i].y - b[i].y) > 0.01)
            return false;
    return true;
}

}  // namespace

TEST_F(Fresh, SetterChecks)
{
    glbvar *rec = start_text_plot();
    struct Case {
        const char *what;
        void (*call)();
        bool warns;
    };
    // The pairs sit on either side of a limit: 1.99 is accepted and 2.0 warned about, 60 accepted
    // and 60.5 warned about. The order matters for the field checks after the loop, which read
    // what the whole sequence left behind.
    const Case cases[] = {
        {"chawth 2.0", [] { chawth(2.0f); }, true},
        {"chawth 1.99", [] { chawth(1.99f); }, false},
        {"fixspc 0", [] { fixspc(0.0f); }, true},
        {"chaang 60", [] { chaang(60.0f); }, false},
        {"chaang 60.5", [] { chaang(60.5f); }, true},
        {"texopt XXXX", [] { texopt("ON", "XXXX"); }, true},
        {"smxalf slot 7", [] { smxalf("GREE", "<", ">", 7); }, true},
        {"numode bad", [] { numode("XXXX", "NONE", "NONE", "NOEQ"); }, true},
    };
    for (const Case &c : cases) {
        const std::string out = output_of(c.call);
        EXPECT_EQ(out.find("Warning") != std::string::npos, c.warns) << c.what << ": " << out;
    }
    EXPECT_FLOAT_EQ(rec->text.width, 1.99f);
    // chaang(60.5f) ran after chaang(60.0f) and would have given about 1.767. Finding tan(60°),
    // about 1.732, shows that a refused value leaves the old one in place.
    EXPECT_NEAR(rec->text.slant, std::tan(60.0 * 3.14159265 / 180.0), 1e-4);
    chaang(0.0f);
    EXPECT_EQ(rec->text.slant, 0.0f);  // upright, as the reset leaves it
    // The unknown option "XXXX" must leave both TeX options on, and the refused slot 7 must not
    // count as a defined alphabet.
    EXPECT_EQ(rec->text.tex_limits, 1);
    EXPECT_EQ(rec->text.tex_italic, 1);
    EXPECT_EQ(rec->text.mix_defined, 0);

    numode("COMM", "SPAC", "PLUS", "EQUA");
    // One character is stored per argument, in order: ',' for COMM, ' ' for SPAC, '+' for PLUS and
    // '1' for EQUA. The explicit length 4 avoids relying on a terminating zero.
    EXPECT_EQ(std::string(rec->text.num_mode, 4), ", +1");
    texopt("OFF", "ITAL");
    EXPECT_EQ(rec->text.tex_italic, 0);
    end_text_plot();
}

TEST_F(Fresh, ControlAndShiftCharacters)
{
    start_text_plot();
    EXPECT_STREQ(getmix("EXP"), "[");
    newmix();
    EXPECT_STREQ(getmix("EXP"), "^");
    EXPECT_STREQ(getmix("RES"), "%");
    setmix("#", "TEX");
    EXPECT_STREQ(getmix("TEX"), "#");
    EXPECT_STREQ(getshf("GERM"), " ");
    eushft("GERM", "!");
    EXPECT_STREQ(getshf("GERM"), "!");
    // "!" already belongs to GERM, so the second use is refused and ACUT keeps the blank that
    // stands for no character.
    const std::string out = output_of([] { eushft("ACUT", "!"); });
    EXPECT_NE(out.find("Control characters must be different"), std::string::npos) << out;
    EXPECT_STREQ(getshf("ACUT"), " ");
    basalf("RUSS");
    EXPECT_STREQ(getalf(), "RUSSIAN");
    basalf("GREE");
    // GREE is the base alphabet at this point, so it cannot also be a shifted one. MATH is
    // accepted below under the same base.
    const std::string base = output_of([] { smxalf("GREE", "<", ">", 1); });
    EXPECT_NE(base.find("The basealphabet cannot be used"), std::string::npos) << base;
    smxalf("MATH", "<", ">", 3);
    // Each buffer holds one character and its terminator. For an alphabet that has no slot, gmxalf
    // returns 0 and gives a blank.
    char c1[2], c2[2];
    EXPECT_EQ(gmxalf("MATH", c1, c2), 3);
    EXPECT_STREQ(c1, "<");
    EXPECT_STREQ(c2, ">");
    EXPECT_EQ(gmxalf("SCRI", c1, c2), 0);
    EXPECT_STREQ(c1, " ");
    height(50);
    angle(30);
    EXPECT_EQ(gethgt(), 50);
    EXPECT_EQ(getang(), 30);
    end_text_plot();
    // Starts at -1 so that the 0 checked below can only have come from getang.
    int refused = -1;
    output_of([&] { refused = getang(); });
    EXPECT_EQ(refused, 0);  // refused at level 0
}

TEST_F(Fresh, GreekShiftDrawsGreekThenRoman)
{
    const auto mixed = drawn("<a>b", [] { smxalf("GREE", "<", ">", 1); });
    const auto greek = drawn("a", [] { basalf("GREE"); });
    const auto roman = drawn("b");
    ASSERT_GT(greek.size(), 1u);
    // The counts add up only if the shift characters themselves draw nothing. Just the greek part
    // is compared by position, because the b follows the a here but starts at x 100 in its own
    // plot.
    ASSERT_EQ(mixed.size(), greek.size() + roman.size());
    EXPECT_TRUE(same(std::vector<PlotMove>(mixed.begin(), mixed.begin() + static_cast<long>(greek.size())), greek));
}

TEST_F(Fresh, RaisedExponentAndReturn)
{
    glbvar *rec = start_text_plot();
    height(40);
    inst();
    feed(rec, "x{E}");
    // From height 40 the exponent raises the baseline by 0.75 * 40 = 30 and shrinks the characters
    // to 0.6 * 40 = 24. {R} undoes both.
    EXPECT_FLOAT_EQ(rec->text.base_off1, 30.0f);
    EXPECT_EQ(rec->text.height, 24);
    feed(rec, "x{E}2{R}");
    EXPECT_FLOAT_EQ(rec->text.base_off1, 0.0f);
    EXPECT_EQ(rec->text.height, 40);
    // Two commands in one shift run in order.
    feed(rec, "{E U0.2}");
    // U replaces the offset set by E instead of adding to it, and it counts in the starting
    // height: 0.2 * 40 = 8, not 30 + 8. The height of 24 from E stays.
    EXPECT_FLOAT_EQ(rec->text.base_off1, 8.0f);
    EXPECT_EQ(rec->text.height, 24);
    feed(rec, "{H0.5}");
    EXPECT_EQ(rec->text.height, 20);
    // H works on the current height and a negative factor divides: 40, 20, 10, then 10 / 0.5 = 20.
    // Without a number the factor is 0.6, so the next feed goes 40, 20, 12.
    feed(rec, "{H0.5}{H0.5}{H-0.5}");
    EXPECT_EQ(rec->text.height, 20);
    feed(rec, "{H0.5}{H}");
    EXPECT_EQ(rec->text.height, 12);
    end_text_plot();

    // The 2 is drawn above the x's top and smaller.
    const auto moves = drawn("x{E}2{R}", [] {
        height(40);
        inst();
    });
    const auto plain = drawn("x", [] { height(40); });
    // y grows downwards in these moves, so the top of a drawing is its smallest y.
    double top_plain = 1e9, top = 1e9;
    for (const PlotMove &p : plain) top_plain = std::min(top_plain, p.y);
    for (const PlotMove &p : moves) top = std::min(top, p.y);
    EXPECT_LT(top, top_plain - 10.0);
}

TEST_F(Fresh, InstructionWarnings)
{
    glbvar *rec = start_text_plot();
    inst();
    struct Case {
        const char *text;
        const char *warning;
    };
    const Case cases[] = {
        {"{P21}", "Warning  44: Instruction code: incorrect tabulator index"},
        {"{P1.5}", "Warning  45: Instruction code: no integer value"},
        {"{Q}", "Warning  46: Instruction code: unknown command"},
        {"{H1X}", "Warning  43: Instruction code: incorrect parameter"},
        {"{M7}", "Warning  43"},
        {"{N256}", "Warning  43"},
    };
    for (const Case &c : cases) {
        const std::string out = output_of([&] { feed(rec, c.text); });
        EXPECT_NE(out.find(c.warning), std::string::npos) << c.text << ": " << out;
        // Strips the braces, since the warning quotes the bare command: "{P21}" is looked up as
        // "(P21)".
        const std::string cmd(c.text + 1, std::strlen(c.text) - 2);
        EXPECT_NE(out.find("(" + cmd + ")"), std::string::npos) << c.text << ": " << out;
    }
    // In {H1a} the a begins a second command, an advance.
    feed(rec, "{H1}");
    const float plain = rec->text.pen_x;
    feed(rec, "{H1a}");
    // H1 leaves the height at 40, so both texts differ only by the advance, which without a number
    // is one character height.
    EXPECT_NEAR(rec->text.pen_x - plain, static_cast<float>(rec->text.height), 0.01);
    end_text_plot();
}

TEST_F(Fresh, BlanksInsideInstructionsAreIgnored)
{
    EXPECT_TRUE(same(drawn("a{ P 1 }bcd{ L 1 }", inst), drawn("a{P1}bcd{L1}", inst)));
}

TEST_F(Fresh, UnderlineFromRegister)
{
    // P1 stores the position after the a in register 1, and L1 draws a line from there to the
    // current position.
    const auto under = drawn("a{P1}bcd{L1}", inst);
    const auto plain = drawn("abcd");
    // One line more than the letters: a move and a draw, horizontal, below
    // the baseline (y 235 for the default height 36) by 0.2 of the height.
    ASSERT_EQ(under.size(), plain.size() + 2);
    const PlotMove &m = under[under.size() - 2], &d = under.back();
    EXPECT_EQ(m.pen, 3);
    EXPECT_EQ(d.pen, 2);
    EXPECT_NEAR(m.y, d.y, 0.01);
    // 235 + 7.2 = 242.2, which lies below the baseline because y grows downwards.
    EXPECT_NEAR(m.y, 235.0 + 0.2 * 36.0, 1.0);
    EXPECT_LT(m.x, d.x);
    // The line must begin after the a, not at the start of the text at x 100.
    EXPECT_GT(m.x, 100.0 + 10.0);
}
