// TeX-like formulas: with the TeX mode on, a string is read as a formula
// in a subset of TeX (greek letters and symbols by name, exponents and
// indices, fractions, roots, big operators with limits, over and under
// lines, vectors, fonts, styles, sizes, colours, spaces and function
// names). qqparse lays the formula out character by character on a
// shifted baseline; it runs twice, a measuring pass that checks the syntax
// and records the sizes the drawing pass needs, and the drawing pass.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "kernel/kernel.h"
#include "text/text.h"
#include "torvex.h"

namespace {

// ---- Tables -------------------------------------------------------------------

struct Entry {
    // Each table ends with an entry whose name is nullptr; qqchktex() walks until it meets that
    // entry, so a table without it would be read past its end.
    const char *name;
    int value;
};

const Entry greek_table[] = {
    {"alpha", 'a'}, {"beta", 'b'},  {"gamma", 'c'},   {"delta", 'd'}, {"epsilon", 'e'}, {"zeta", 'z'},
    {"eta", 'h'},   {"theta", 'q'}, {"iota", 'i'},    {"kappa", 'k'}, {"lambda", 'l'},  {"mu", 'm'},
    {"nu", 'n'},    {"xi", 'x'},    {"pi", 'p'},      {"rho", 'r'},   {"sigma", 's'},   {"tau", 't'},
    {"upsilon", 'y'}, {"phi", 'f'}, {"chi", 'g'},     {"psi", 'u'},   {"omega", 'w'},   {"Gamma", 'C'},
    {"Delta", 'D'}, {"Theta", 'Q'}, {"Lambda", 'L'},  {"Xi", 'X'},    {"Pi", 'P'},      {"Sigma", 'S'},
    {"Upsilon", 'Y'}, {"Phi", 'F'}, {"Psi", 'U'},     {"Omega", 'W'}, {nullptr, 0}};

// Widths in eighteenths of the current character height: at height 36, \quad moves the pen by 36
// and \, by 6. The value for \! is negative and moves the pen back.
const Entry space_table[] = {{"quad", 18}, {"qquad", 36}, {",", 3}, {":", 4}, {";", 5}, {"!", -3}, {nullptr, 0}};

// Symbols of the MATH alphabet by their codes; \to is the single arrow of
// \rightarrow, as in TeX.
const Entry symbol_table[] = {
    {"pm", 'F'},       {"mp", 'G'},        {"times", 'D'},    {"div", 'E'},          {"cdot", '.'},
    {"ast", '*'},      {"star", '*'},      {"cap", 'L'},      {"cup", 'M'},          {"vee", 'p'},
    {"wedge", 'q'},    {"setminus", '\\'}, {"odot", 'j'},     {"oplus", 'h'},        {"ominus", 'i'},
    {"le", 'H'},       {"leq", 'H'},       {"subset", 'N'},   {"subseteq", 'R'},     {"in", 'W'},
    {"ge", 'J'},       {"geq", 'J'},       {"supset", 'O'},   {"supseteq", 'S'},     {"ni", 'Y'},
    {"neq", 'I'},      {"cong", 'z'},      {"equiv", 'B'},    {"parallel", 'T'},     {"sim", '~'},
    {"mid", '|'},      {"notin", 'X'},     {"not=", 'I'},     {"leftarrow", 'c'},    {"Leftarrow", 'f'},
    {"rightarrow", 'a'}, {"to", 'a'},      {"Rightarrow", 'e'}, {"Leftrightarrow", 'g'}, {"uparrow", 'b'},
    {"downarrow", 'd'}, {"emptyset", 'y'}, {"nabla", 'n'},    {"surd", 'x'},         {"partial", 'm'},
    {"forall", 'k'},   {"exists", 'U'},    {"backslash", '\\'}, {"infty", 'l'},      {"perp", 'K'},
    {nullptr, 0}};

// The first four values index the character codes in big_operator(), so they must stay 1 to 4 in
// this order.
enum Structure { kSum = 1, kInt, kOint, kProd, kLim, kSqrt, kFrac, kOverline, kUnderline, kVec };
const Entry structure_table[] = {{"sum", kSum},   {"int", kInt},   {"oint", kOint},         {"prod", kProd},
                                 {"lim", kLim},   {"sqrt", kSqrt}, {"frac", kFrac},         {"overline", kOverline},
                                 {"underline", kUnderline},        {"vec", kVec},           {nullptr, 0}};
const Entry limits_table[] = {{"limits", 1}, {"nolimits", 2}, {nullptr, 0}};
// The values go straight into cur_alphabet. Alphabet 3 has no name here; command() and
// big_operator() draw symbols from it through draw_in().
const Entry font_table[] = {{"rm", 1}, {"gr", 2}, {"it", 4}, {"cal", 5}, {"ru", 6}, {nullptr, 0}};
// The values are levels that index level_factor. Levels 0 and 1 have the same size but differ in
// fractions: the parts of a fraction go from 0 to 1 at full size, and from 1 to 2 at the reduced
// one.
const Entry style_table[] = {{"displaystyle", 0}, {"D", 0}, {"textstyle", 1}, {"T", 1},
                             {"scriptstyle", 2},  {"S", 2}, {"scriptscriptstyle", 3}, {"SS", 3}, {nullptr, 0}};
// Sizes in thousandths.
const Entry size_table[] = {{"tiny", 482},  {"scriptsize", 578}, {"footnotesize", 695}, {"small", 830},
                            {"normalsize", 1000}, {"large", 1200}, {"Large", 1440}, {"LARGE", 1728},
                            {"huge", 2074}, {"Huge", 2488}, {nullptr, 0}};
// The order must match the keys array in command(), which is indexed by the position of the entry
// found here.
const Entry colour_table[] = {{"black", 'K'}, {"red", 'R'},     {"green", 'G'},   {"blue", 'B'},
                              {"cyan", 'C'},  {"yellow", 'Y'},  {"orange", 'O'},  {"magenta", 'M'},
                              {"white", 'W'}, {"fore", 'F'},    {"back", 'A'},    {nullptr, 0}};
const Entry function_table[] = {{"arccos", 0}, {"arcsin", 0}, {"arctan", 0}, {"arg", 0}, {"cos", 0},
                                {"cosh", 0},   {"cot", 0},    {"coth", 0},   {"csc", 0}, {"dec", 0},
                                {"dim", 0},    {"exp", 0},    {"hom", 0},    {"ln", 0},  {"log", 0},
                                {"sec", 0},    {"sin", 0},    {"sinh", 0},   {"tan", 0}, {"tanh", 0},
                                {nullptr, 0}};

// Indexed by table number minus one. command() calls qqchktex() with fixed numbers from 1 to 10,
// so the order here is part of that contract.
const Entry *const tables[10] = {greek_table, space_table,  symbol_table, structure_table, limits_table,
                                 font_table,  style_table,  size_table,   colour_table,    function_table};

// Share of the formula height for the levels 0 to 3; a formula height of 40 gives 40, 40, 24 and
// 20.
const float level_factor[4] = {1.0f, 1.0f, 0.6f, 0.5f};

constexpr int kMaxNest = 8;
// Fractions and operators with limits are numbered from 0 up to this limit, and the number is the
// index into the arrays of tvx_texmeasure, which need at least this many elements.
constexpr int kMaxMeasured = 20;

// ---- Tokens --------------------------------------------------------------------

enum Token { kEnd, kChar, kCommand, kOpen, kClose, kSup, kSub, kLBracket, kRBracket };

// The state that a brace group or a script may change and that is put back afterwards. The pen and
// the extents tex_low and tex_high are left out on purpose: what was drawn inside has to move the
// pen and count towards the extent of the surrounding formula.
struct Group {
    int colour, height, formula_height, level, index_seen, alphabet, explicit_font;
    float shift;
};

// One object serves one pass. The sizes live in the record's tex_measure, not in the object, and
// so last from the measuring pass to the drawing pass. The counters fractions_ and operators_
// start at 0 in both passes, so the same string gives the same fraction or operator the same slot
// again.
class Formula {
public:
    Formula(glbvar *rec, int pass) : rec_(rec), t_(rec->text), pass_(pass), m_(rec->text.tex_measure) {}
    int run();

private:
    glbvar *rec_;
    tvx_text &t_;
    int pass_;
    tvx_texmeasure &m_;
    // Scan position in t_.buf and the length without trailing blanks.
    int pos_ = 0, len_ = 0;
    // math_ is switched by $ and starts off, so text before the first $ is ordinary. While
    // root_index_ is set, lex() returns square brackets as tokens of their own; otherwise they are
    // plain characters.
    bool math_ = false, root_index_ = false;
    int code_ = 0;
    char name_[33] = {0};
    // start_height_ is the text height at the start of the pass, to which \large and the like
    // refer. formula_height_ is the full size now in force, from which the levels are scaled.
    int start_height_ = 0, formula_height_ = 0;
    float gap_ = 0.0f;
    bool limits_ = true;
    int explicit_font_ = 0;
    // Whether anything tall, or with a descender, was set since the flags were last cleared;
    // line_over() uses them to place its line.
    bool tall_ = false, descender_ = false;
    int group_depth_ = 0, script_depth_ = 0, root_depth_ = 0, frac_depth_ = 0, over_depth_ = 0, under_depth_ = 0;
    int fractions_ = 0, operators_ = 0;
    const char *error_ = nullptr;

    Token lex();
    int lookup();
    // Keeps the first message, since later failures are mostly consequences of it, and returns
    // false so that callers can return its result directly. run() reports the message.
    bool fail(const char *text)
    {
        if (error_ == nullptr) error_ = text;
        return false;
    }
    // Pen helpers: along the baseline and across it (up positive).
    void move_along(float d)
    {
        // Page y grows downwards, hence the minus: at an angle of 90 degrees the pen's y falls by
        // d, which is upwards on the page.
        t_.pen_x += d * t_.cos_a;
        t_.pen_y -= d * t_.sin_a;
    }
    void point(float px, float py, float along, float up, float *x, float *y) const
    {
        *x = px + along * t_.cos_a - up * t_.sin_a;
        *y = py - along * t_.sin_a - up * t_.cos_a;
    }
    // Projects the pen's way from (x0, y0) onto the baseline, the inverse of move_along().
    // Movement across the baseline does not count, and the result is negative if the pen has gone
    // back.
    float distance(float x0, float y0) const { return (t_.pen_x - x0) * t_.cos_a - (t_.pen_y - y0) * t_.sin_a; }
    void stroke(float px, float py, float a1, float u1, float a2, float u2)
    {
        // While measuring nothing is drawn, but the callers still compute positions and extents.
        if (t_.measuring != 0) return;
        float x1, y1, x2, y2;
        point(px, py, a1, u1, &x1, &y1);
        point(px, py, a2, u2, &x2, &y2);
        qqmove(rec_, x1, y1);
        qqdraw(rec_, x2, y2);
    }

    float height() const { return static_cast<float>(t_.height); }
    void set_height(int h)
    {
        if (h < 1) h = 1;
        if (h != t_.height) qqhght(rec_, h);
        // Recomputed even if the height is unchanged, because restore() relies on this call to
        // bring the operator gap back in step.
        gap_ = 0.2f * static_cast<float>(t_.height);
    }
    int level_size(int level) const
    {
        return static_cast<int>(static_cast<float>(formula_height_) * level_factor[level] + 0.5f);
    }
    void enter(int kind);
    void shift(int kind);
    float char_space()
    {
        // The alphabet is selected before char_space is read, with alphabet 1 standing in when
        // cur_alphabet is outside 1 to 6.
        salfpa(rec_, t_.cur_alphabet >= 1 && t_.cur_alphabet <= 6 ? t_.cur_alphabet : 1);
        return t_.char_space;
    }
    float plain_char(int code);
    float draw_in(int alphabet, int code);
    Group save() const
    {
        return {rec_->colour.current, t_.height, formula_height_, t_.tex_style, t_.tex_index_seen,
                t_.cur_alphabet, explicit_font_, t_.tex_shift};
    }
    void restore(const Group &g)
    {
        if (rec_->colour.current != g.colour) qqsclr(rec_, g.colour);
        formula_height_ = g.formula_height;
        t_.tex_style = g.level;
        t_.tex_index_seen = g.index_seen;
        t_.cur_alphabet = g.alphabet;
        explicit_font_ = g.explicit_font;
        t_.tex_shift = g.shift;
        // Comes last and takes the saved height as it stands, not one derived from the level, so a
        // size set before the group is kept.
        set_height(g.height);
    }

    bool list(bool in_group);
    bool group();
    // Lays out one token with all that belongs to it. bx and by receive the pen position after it,
    // where its scripts start; op_kind and op_w are set for big operators and mean something only
    // when was_operator is true.
    bool atom(Token tok, bool *was_operator, int *op_kind, float *op_w, float *bx, float *by);
    bool scripts(bool op, int op_kind, float op_w, float bx, float by);
    bool script_body();
    bool command(bool *was_operator, int *op_kind, float *op_w);
    void unknown_command();
    bool fraction();
    bool root();
    bool line_over(int kind);
    bool big_operator(int kind, float *w);
};

// Next token from the scan position.
Token Formula::lex()
{
    const char *s = t_.buf;
    const char esc = t_.ctrl[4];
    for (;;) {
        if (pos_ >= len_) return kEnd;
        const char c = s[pos_];
        // Blanks have no meaning in math mode, so "a + b" reads like "a+b"; in text mode they come
        // out as characters.
        if (math_ && c == ' ') {
            pos_++;
            continue;
        }
        // The dollar sign is never a token: it flips the mode and scanning goes on. Code that
        // reads a token and steps back must therefore restore math_ along with pos_, as
        // big_operator() does.
        if (c == '$') {
            pos_++;
            math_ = !math_;
            continue;
        }
        pos_++;
        if (c == '{') return kOpen;
        if (c == '}') return kClose;
        if (math_ && c == '^') return kSup;
        if (math_ && c == '_') return kSub;
        if (root_index_ && c == '[') return kLBracket;
        if (root_index_ && c == ']') return kRBracket;
        // A zero control character turns commands off, and the character is then taken as it is.
        if (c == esc && esc != '\0') {
            if (pos_ < len_) {
                const char d = s[pos_];
                // The control character before one of these, or before itself, gives the plain
                // character with no special meaning: an escaped brace is printed and opens no
                // group.
                if (d == esc || d == '{' || d == '}' || d == '^' || d == '_' || d == '$' || d == '[' || d == ']') {
                    pos_++;
                    code_ = static_cast<unsigned char>(d);
                    return kChar;
                }
            }
            // A command name: up to a delimiter; only its first 32
            // characters count.
            int n = 0;
            // Digits and letters do not end a name, so a blank or a brace must part \alpha from a
            // following 1; written together they are read as the name alpha1.
            auto stop = [esc](char ch) {
                return ch == ' ' || ch == '{' || ch == '}' || ch == '^' || ch == '_' || ch == '$' || ch == '[' ||
                       ch == ']' || ch == '-' || ch == '+' || ch == '/' || ch == '*' || ch == '=' || ch == '(' ||
                       ch == ')' || ch == esc;
            };
            while (pos_ < len_ && !stop(s[pos_])) {
                if (n < 32) name_[n++] = s[pos_];
                pos_++;
            }
            name_[n] = '\0';
            // The equals sign ends a name, so the name read is just "not"; the sign is joined on
            // here to reach the table entry "not=".
            if (std::strcmp(name_, "not") == 0 && pos_ < len_ && s[pos_] == '=') {
                std::strcpy(name_, "not=");
                pos_++;
            }
            // One blank after a command only ends its name and is swallowed; in text mode further
            // blanks are printed.
            if (pos_ < len_ && s[pos_] == ' ') pos_++;
            return kCommand;
        }
        code_ = static_cast<unsigned char>(c);
        return kChar;
    }
}

// The next character that is not a blank, unread; 0 at the end.
int Formula::lookup()
{
    // Works on the raw text and leaves pos_ and math_ alone. A dollar sign is returned as such, so
    // a ^ that follows a closing $ is not taken as a script of the base before it.
    int p = pos_;
    while (p < len_ && t_.buf[p] == ' ') p++;
    return p < len_ ? static_cast<unsigned char>(t_.buf[p]) : 0;
}

// Steps the level down for a script (kind 1 up, 2 down) or a part of a fraction (3 numerator, 4
// denominator). Scripts skip level 1 because it is as large as level 0; level 3 is the floor. With
// a formula height of 40, a superscript gets 24, its own superscript 20, and deeper ones stay at
// 20.
void Formula::enter(int kind)
{
    const int old = t_.tex_style;
    int level = old + 1;
    if ((kind == 1 || kind == 2) && old <= 1) level = 2;
    if (level > 3) level = 3;
    t_.tex_style = level;
    if (level != old) set_height(level_size(level));
    gap_ = 0.2f * height();
    // Inside an index or a denominator, shift() raises exponents less. restore() clears the mark
    // again at the end of the part.
    if (kind == 2 || kind == 4) t_.tex_index_seen = 1;
}

void Formula::shift(int kind)
{
    // Uses the size of the new level, so enter() must be called first. Kinds 1 and 2 are ordinary
    // scripts, 5 and 6 limits above and below, 7 a root index. Shifts add up, so nested scripts
    // climb: at size 24 an exponent rises by 26.4, or by 21.6 inside an index, and an index drops
    // by 14.4.
    const float s = static_cast<float>(level_size(t_.tex_style));
    switch (kind) {
    case 1:
        t_.tex_shift += (t_.tex_index_seen != 0 ? 0.9f : 1.1f) * s;
        break;
    case 2:
        t_.tex_shift -= 0.6f * s;
        break;
    case 5:
        t_.tex_shift += 2.3f * s;
        break;
    case 6:
        t_.tex_shift -= 1.8f * s;
        break;
    case 7:
        t_.tex_shift += 1.25f * s;
        break;
    default:
        break;
    }
}

float Formula::draw_in(int alphabet, int code)
{
    // cur_alphabet is put back at once, so a single symbol does not change the font of what
    // follows.
    const int saved = t_.cur_alphabet;
    t_.cur_alphabet = alphabet;
    const float d = qqplcha(rec_, code);
    t_.cur_alphabet = saved;
    return d;
}

// An ordinary character: italic letters in math mode, the operator gap
// around = * + - /.
float Formula::plain_char(int code)
{
    const bool letter = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    // strchr() also finds the terminating zero, hence the separate test for code 0.
    if (std::strchr("gjpqy", code) != nullptr && code != 0) descender_ = true;
    if (std::strchr("acenorsuvwx", code) == nullptr || code == 0) tall_ = true;
    const bool op = math_ && std::strchr("=*+-/", code) != nullptr;
    if (op) qqspace(rec_, gap_);
    float d;
    // A font command such as \rm switches the automatic choice off until its group ends. Without
    // one, math letters take alphabet 4 if tex_italic is set, and digits and signs take alphabet
    // 1.
    if (math_ && explicit_font_ == 0)
        d = draw_in(letter && t_.tex_italic != 0 ? 4 : 1, code);
    else
        d = qqplcha(rec_, code);
    if (op) qqspace(rec_, gap_);
    return d;
}

bool Formula::group()
{
    // The opening brace has been read already; list(true) reads up to and including the closing
    // one. The pen stays where the contents end, while size, colour, font and shift go back.
    if (group_depth_ >= kMaxNest) return fail("Too many nested parenthesis");
    group_depth_++;
    const Group g = save();
    const bool ok = list(true);
    restore(g);
    group_depth_--;
    return ok;
}

// A script: one character (or command) or a group.
bool Formula::script_body()
{
    // Without braces the script is one token: x^12 has the exponent 1, followed by a 2 on the
    // baseline. Scripts are not looked for after that token, so in x^a_1 the index belongs to x,
    // not to a.
    const Token tok = lex();
    if (tok == kOpen) return group();
    if (tok == kEnd || tok == kClose) return fail("Syntax error for Indices/Exponents");
    bool op = false;
    int kind = 0;
    float w = 0.0f, bx = 0.0f, by = 0.0f;
    return atom(tok, &op, &kind, &w, &bx, &by);
}

// Sets the scripts after a base that ended at (bx, by). Either order is accepted, x_1^2 or x^2_1,
// but a second script of the same kind is an error. Outside math mode, or with no script mark
// ahead, nothing changes.
bool Formula::scripts(bool op, int op_kind, float op_w, float bx, float by)
{
    const int first = lookup();
    if (!math_ || (first != '^' && first != '_')) return true;
    const bool with_limits = op && limits_;
    bool seen_sup = false, seen_sub = false;
    float widest = 0.0f;
    int count = 0;
    for (;;) {
        const int c = lookup();
        if (c != '^' && c != '_') break;
        const bool sup = c == '^';
        if ((sup && seen_sup) || (!sup && seen_sub)) return fail("Syntax error for Indices/Exponents");
        if (script_depth_ >= kMaxNest) return fail("Too many nested exponents/indices");
        lex();
        (sup ? seen_sup : seen_sub) = true;
        script_depth_++;
        const Group g = save();
        // The second script starts again from the end of the base, so that index and exponent
        // stand above one another and not in a row.
        if (count > 0) {
            t_.pen_x = bx;
            t_.pen_y = by;
        }
        enter(sup ? 1 : 2);
        int slot = -1;
        if (with_limits) {
            shift(sup ? 5 : 6);
            // The slot was counted by big_operator(). The width read from it is 0 in the measuring
            // pass, where the limit is still off centre; the drawing pass finds the recorded
            // width.
            if (operators_ >= 1 && operators_ <= kMaxMeasured) slot = operators_ - 1;
            const float sw = slot >= 0 ? (sup ? m_.up_w[slot] : m_.low_w[slot]) : 0.0f;
            // Steps back to centre the limit on the operator. With an operator width of 40, a
            // character space of 4 and a limit 20 wide, the step is 20 + 4 + 10 = 34, and the
            // limit runs from 34 to 14 behind the pen.
            float back = 0.5f * op_w + t_.char_space + 0.5f * sw;
            // Limits of integrals are staggered: the upper one goes half a script height to the
            // right, the lower one the same to the left.
            if (op_kind == kInt || op_kind == kOint) back += sup ? -0.5f * height() : 0.5f * height();
            move_along(-back);
        } else {
            shift(sup ? 1 : 2);
        }
        const float sx = t_.pen_x, sy = t_.pen_y;
        const bool ok = script_body();
        const float w = distance(sx, sy);
        if (slot >= 0 && pass_ == 1) (sup ? m_.up_w[slot] : m_.low_w[slot]) = w;
        const float reach = distance(bx, by);
        if (reach > widest) widest = reach;
        // Done before the error test, so that the shift and size of the script end here in either
        // case.
        restore(g);
        script_depth_--;
        if (!ok) return false;
        count++;
    }
    // After limits the pen returns to the end of the operator, so wide limits do not push the
    // following text away. After ordinary scripts it moves past the one that reaches furthest.
    if (with_limits) {
        t_.pen_x = bx;
        t_.pen_y = by;
        move_along(char_space());
    } else {
        t_.pen_x = bx;
        t_.pen_y = by;
        move_along(widest);
        move_along(char_space());
        if (op) move_along(char_space());
    }
    return true;
}

// Draws the operator, stores its width in w for centring the limits, and reserves a measuring slot
// if limits follow. scripts(), called next by list(), sets the limits themselves.
bool Formula::big_operator(int kind, float *w)
{
    const float sx = t_.pen_x, sy = t_.pen_y;
    if (kind == kLim) {
        for (const char *p = "lim"; *p != '\0'; p++) draw_in(1, *p);
    } else {
        static const char codes[5] = {0, 'r', 'v', 'w', 's'};
        draw_in(3, codes[kind]);
    }
    *w = distance(sx, sy);
    tall_ = true;
    // \limits or \nolimits right after the operator.
    const int save_pos = pos_;
    // lex() may pass a $ while looking ahead, so the mode is saved with the position. If the token
    // is not one of the two commands, both go back and it is read again.
    const bool save_math = math_;
    if (lex() == kCommand && (std::strcmp(name_, "limits") == 0 || std::strcmp(name_, "nolimits") == 0)) {
        limits_ = name_[0] == 'l';
    } else {
        pos_ = save_pos;
        math_ = save_math;
    }
    if (limits_) {
        const int c = lookup();
        // A slot is taken only when a script really follows, so operators without scripts do not
        // use up the limit of kMaxMeasured.
        if (math_ && (c == '^' || c == '_')) {
            if (operators_ >= kMaxMeasured) return fail("Too many nested exponents/indices");
            operators_++;
        }
    }
    return true;
}

// Both parts are placed with the sizes recorded for slot k. In the measuring pass these are still
// 0, so the positions are provisional but the widths, heights and depths found are what the
// drawing pass needs.
bool Formula::fraction()
{
    if (lex() != kOpen) return fail("Syntax error for fractions");
    if (fractions_ >= kMaxMeasured || frac_depth_ >= kMaxNest) return fail("Too many fractions");
    // The number is taken before the parts are read, so an outer fraction comes before those
    // nested in it, in both passes alike.
    const int k = fractions_++;
    frac_depth_++;
    const Group g = save();
    const float sx = t_.pen_x, sy = t_.pen_y;
    const float cs = char_space();
    const float shift0 = t_.tex_shift;
    const float low0 = t_.tex_low, high0 = t_.tex_high;

    // Numerator.
    enter(3);
    const float h = height();
    // The bar lies 0.42 of the part height above the baseline, and the parts keep 0.3 of it clear
    // of the bar. With h = 40 on baseline 0, the bar is at 16.8 and the lowest point of the
    // numerator at 28.8; its baseline is higher by its depth.
    const float bar = shift0 + 0.42f * h;
    const float nw = m_.num_w[k], dw = m_.den_w[k];
    const float wide = nw > dw ? nw : dw;
    t_.tex_shift = bar + 0.3f * h + m_.num_d[k];
    // Starting the extents at the numerator's baseline makes them describe the numerator alone;
    // the outer values are merged back at the end.
    t_.tex_low = t_.tex_high = t_.tex_shift;
    // Centres the narrower part: if the wider is 60 and the numerator 20, it starts 20 further in.
    move_along(cs + 0.5f * (wide - nw));
    float x0 = t_.pen_x, y0 = t_.pen_y;
    const float num_base = t_.tex_shift;
    if (group_depth_ >= kMaxNest) return fail("Too many nested parenthesis");
    group_depth_++;
    bool ok = list(true);
    group_depth_--;
    if (!ok) return false;
    if (pass_ == 1) {
        m_.num_w[k] = distance(x0, y0);
        m_.num_d[k] = num_base - t_.tex_low;
        m_.num_h[k] = t_.tex_high - num_base;
    }
    float high = t_.tex_high, low = t_.tex_low;
    // The denominator must start from the level outside the fraction; without this, enter(4) would
    // step down from the numerator's level and make it smaller.
    restore(g);
    const Group g2 = save();

    // Denominator.
    if (lex() != kOpen) return fail("Missing denominator for fractions");
    enter(4);
    // The top of the denominator, den_h above its baseline, is to lie 0.3 h below the bar, so its
    // baseline drops by its own height as well.
    t_.tex_shift = bar - 0.3f * h - m_.den_h[k];
    t_.tex_low = t_.tex_high = t_.tex_shift;
    t_.pen_x = sx;
    t_.pen_y = sy;
    move_along(cs + 0.5f * (wide - dw));
    x0 = t_.pen_x;
    y0 = t_.pen_y;
    const float den_base = t_.tex_shift;
    group_depth_++;
    ok = list(true);
    group_depth_--;
    if (!ok) return false;
    if (pass_ == 1) {
        m_.den_w[k] = distance(x0, y0);
        m_.den_d[k] = den_base - t_.tex_low;
        m_.den_h[k] = t_.tex_high - den_base;
    }
    if (t_.tex_high > high) high = t_.tex_high;
    if (t_.tex_low < low) low = t_.tex_low;
    restore(g2);
    restore(g);
    frac_depth_--;

    // The bar spans the wider part.
    const float span = pass_ == 1 ? (m_.num_w[k] > m_.den_w[k] ? m_.num_w[k] : m_.den_w[k]) : wide;
    // The bar height already contains the outer shift, and stroke() adds none of its own.
    stroke(sx, sy, cs, bar, cs + span, bar);
    t_.pen_x = sx;
    t_.pen_y = sy;
    move_along(span + 2.0f * cs);
    // The fraction has to widen the extents of what surrounds it and never shrink them, so that an
    // enclosing root, line or fraction leaves room for it.
    t_.tex_high = high > high0 ? high : high0;
    t_.tex_low = low < low0 ? low : low0;
    tall_ = true;
    return true;
}

bool Formula::root()
{
    if (root_depth_ >= kMaxNest) return fail("Too many nested roots");
    root_depth_++;
    move_along(char_space());
    const float rx = t_.pen_x, ry = t_.pen_y;
    const float h = height();
    const float shift0 = t_.tex_shift;
    if (lookup() == '[') {
        // Set before lex(), or the opening bracket would come back as an ordinary character.
        root_index_ = true;
        lex();
        root_index_ = true;
        const Group g = save();
        enter(1);
        shift(7);
        bool ok = true;
        for (;;) {
            const Token tok = lex();
            if (tok == kRBracket) break;
            if (tok == kEnd) {
                ok = fail("Syntax error - missing root");
                break;
            }
            bool op = false;
            int kind = 0;
            float w = 0.0f, bx = 0.0f, by = 0.0f;
            if (!atom(tok, &op, &kind, &w, &bx, &by)) {
                ok = false;
                break;
            }
        }
        root_index_ = false;
        restore(g);
        if (!ok) return false;
        // The index takes no width of its own: the pen goes back, and the index stands above the
        // start of the root sign.
        t_.pen_x = rx;
        t_.pen_y = ry;
    }
    // Room for the sign itself; it must agree with the 1.2 h in the last point of qqplsqrt(), or
    // the bar would not end with the radicand.
    move_along(1.2f * h);
    const float ax = t_.pen_x, ay = t_.pen_y;
    const float low0 = t_.tex_low, high0 = t_.tex_high;
    // From here the extents belong to the radicand alone; they give the height and depth of the
    // sign.
    t_.tex_low = t_.tex_high = shift0;
    // Without braces the radicand is a single token, so \sqrt 12 covers the 1 only.
    const Token tok = lex();
    bool ok;
    if (tok == kOpen) {
        ok = group();
    } else {
        bool op = false;
        int kind = 0;
        float w = 0.0f, bx = 0.0f, by = 0.0f;
        ok = tok != kEnd && atom(tok, &op, &kind, &w, &bx, &by);
        if (tok == kEnd) ok = fail("Syntax error - missing root");
    }
    if (!ok) return false;
    const float length = distance(ax, ay);
    // Top and depth are relative to the shifted baseline, because qqplsqrt() adds tex_shift
    // itself. For h = 40 and one plain character on baseline 0, tex_high is 40 and the top 40 + 16
    // = 56.
    const float top = t_.tex_high - shift0 + 0.4f * h;
    const float depth = shift0 - t_.tex_low;
    qqplsqrt(rec_, rx, ry, length, top, depth);
    if (shift0 + top > t_.tex_high) t_.tex_high = shift0 + top;
    if (t_.tex_high < high0) t_.tex_high = high0;
    if (t_.tex_low > low0) t_.tex_low = low0;
    move_along(char_space());
    root_depth_--;
    return true;
}

bool Formula::line_over(int kind)
{
    if (lex() != kOpen) {
        return fail(kind == kOverline ? "Syntax error for overstrike"
                                      : kind == kUnderline ? "Syntax error for understrike" : "Syntax error for vec");
    }
    const float sx = t_.pen_x, sy = t_.pen_y;
    const float low0 = t_.tex_low, high0 = t_.tex_high;
    const float shift0 = t_.tex_shift;
    t_.tex_low = t_.tex_high = shift0;
    const bool tall0 = tall_, desc0 = descender_;
    // Cleared so that they describe this group alone, then merged with the old values at the end
    // for an enclosing line.
    tall_ = descender_ = false;
    // Overlines and vectors share one depth because both stand above the group; underlines are
    // counted apart.
    int &depth = kind == kUnderline ? under_depth_ : over_depth_;
    depth++;
    const bool ok = group();
    const int n = depth;
    depth--;
    if (!ok) return false;
    const float h = height();
    // One character space is left off the end of the line.
    const float end = distance(sx, sy) - char_space();
    float at;
    if (kind == kUnderline) {
        // A group with a descender gets its line lower, clear of it.
        at = shift0 - static_cast<float>(n) * 0.3f * h - (descender_ ? 0.3f * h : 0.0f);
        if (at < t_.tex_low) t_.tex_low = at;
    } else {
        at = t_.tex_high + static_cast<float>(n) * 0.3f * h - (tall_ ? 0.0f : 0.3f * h);
        if (at > t_.tex_high) t_.tex_high = at;
    }
    stroke(sx, sy, 0.0f, at, end, at);
    // The arrow head is two strokes from the end of the line, one character space back and as much
    // up and down.
    if (kind == kVec) {
        const float cs = char_space();
        stroke(sx, sy, end, at, end - cs, at + cs);
        stroke(sx, sy, end, at, end - cs, at - cs);
    }
    if (t_.tex_high < high0) t_.tex_high = high0;
    if (t_.tex_low > low0) t_.tex_low = low0;
    tall_ = tall_ || tall0;
    descender_ = descender_ || desc0;
    return true;
}

// The tables are tried in turn and the first match decides. An unknown name still returns true, so
// it does not stop the formula; false comes from structures that failed.
bool Formula::command(bool *was_operator, int *op_kind, float *op_w)
{
    int value = 0;
    if (qqchktex(name_, 1, &value) >= 0) {
        draw_in(2, value);
        tall_ = true;
        return true;
    }
    if (qqchktex(name_, 2, &value) >= 0) {
        qqspace(rec_, height() * static_cast<float>(value) / 18.0f);
        return true;
    }
    if (qqchktex(name_, 3, &value) >= 0) {
        draw_in(3, value);
        tall_ = true;
        return true;
    }
    if (qqchktex(name_, 6, &value) >= 0) {
        t_.cur_alphabet = value;
        // Keeps plain_char() from choosing italics. Font and flag are both in Group, so they last
        // until the closing brace.
        explicit_font_ = 1;
        return true;
    }
    if (qqchktex(name_, 7, &value) >= 0) {
        // qqshgt2() scales from tex_fheight, which must first be brought up to date with an
        // earlier size command.
        t_.tex_fheight = formula_height_;
        qqshgt2(rec_, value);
        gap_ = 0.2f * height();
        return true;
    }
    if (qqchktex(name_, 8, &value) >= 0) {
        // Refers to the height at the start, not the current one, so repeating \large does not
        // grow further. From 40 it gives 48, and inside a first-level script 0.6 of that, 29 after
        // rounding.
        formula_height_ = static_cast<int>(static_cast<float>(start_height_) * static_cast<float>(value) / 1000.0f + 0.5f);
        set_height(level_size(t_.tex_style));
        return true;
    }
    if (qqchktex(name_, 9, &value) >= 0) {
        static const char *const keys[] = {"BLAC", "RED", "GREE", "BLUE", "CYAN", "YELL",
                                           "ORAN", "MAGE", "WHIT", "FORE", "BACK"};
        for (int i = 0; colour_table[i].name != nullptr; i++)
            if (std::strcmp(colour_table[i].name, name_) == 0) {
                char routine[sizeof rec_->msg.routine];
                // The routine name kept for messages is saved across the call of color() and put
                // back.
                std::memcpy(routine, rec_->msg.routine, sizeof routine);
                color(keys[i]);
                std::memcpy(rec_->msg.routine, routine, sizeof routine);
            }
        return true;
    }
    if (qqchktex(name_, 10, &value) >= 0) {
        // Function names are set upright in alphabet 1, with a character space on either side to
        // part them from their neighbours.
        move_along(char_space());
        for (const char *p = name_; *p != '\0'; p++) draw_in(1, static_cast<unsigned char>(*p));
        move_along(char_space());
        tall_ = true;
        return true;
    }
    if (qqchktex(name_, 4, &value) >= 0) {
        switch (value) {
        case kSum:
        case kInt:
        case kOint:
        case kProd:
        case kLim:
            *was_operator = true;
            *op_kind = value;
            return big_operator(value, op_w);
        case kSqrt:
            return root();
        case kFrac:
            return fraction();
        default:
            return line_over(value);
        }
    }
    if (qqchktex(name_, 5, &value) >= 0) return true;  // not after an operator: nothing to switch
    unknown_command();
    return true;
}

// An unknown command draws nothing; the measuring pass warns, naming the
// command as it was written, and the rest of the formula is laid out.
void Formula::unknown_command()
{
    // Both passes meet the same command, so warning in one of them gives a single message.
    if (pass_ != 1) return;
    char routine[sizeof rec_->msg.routine];
    std::memcpy(routine, rec_->msg.routine, sizeof routine);
    // Holds the control character, up to 32 characters of the name and the final zero.
    char written[sizeof name_ + 1];
    std::snprintf(written, sizeof written, "%c%s", t_.ctrl[4], name_);
    qqserr("Unknown TeX command");
    std::snprintf(rec_->msg.routine, sizeof rec_->msg.routine, "%s", "messag");
    warnc1(101, written);
    std::memcpy(rec_->msg.routine, routine, sizeof routine);
}

bool Formula::atom(Token tok, bool *was_operator, int *op_kind, float *op_w, float *bx, float *by)
{
    *was_operator = false;
    bool ok = true;
    switch (tok) {
    case kChar:
        plain_char(code_);
        break;
    case kCommand:
        ok = command(was_operator, op_kind, op_w);
        break;
    case kOpen:
        ok = group();
        break;
    // A bracket that opens inside a root index is just printed; the closing one ends the index.
    case kLBracket:
        plain_char('[');
        break;
    case kRBracket:
        return fail("Syntax error - missing root");
    // A script mark that arrives here draws nothing.
    case kSup:
    case kSub:
        break;
    default:
        break;
    }
    *bx = t_.pen_x;
    *by = t_.pen_y;
    return ok;
}

bool Formula::list(bool in_group)
{
    for (;;) {
        // The loop ends at a closing brace for a group and at the end of the text for the whole
        // formula; either one in the wrong place is an error.
        if (error_ != nullptr) return false;
        const Token tok = lex();
        if (tok == kEnd) {
            if (in_group) return fail("Unbalanced parenthesis");
            return true;
        }
        if (tok == kClose) {
            if (!in_group) return fail("Unbalanced parenthesis");
            return true;
        }
        if (tok == kRBracket && !root_index_) {
            plain_char(']');
            continue;
        }
        if (tok == kRBracket) {
            // The end of a root index, read by the root itself.
            pos_--;
            return true;
        }
        bool op = false;
        int kind = 0;
        float w = 0.0f, bx = t_.pen_x, by = t_.pen_y;
        if (tok == kSup || tok == kSub) {
            // A script without a base stands after the pen.
            pos_--;
        } else if (!atom(tok, &op, &kind, &w, &bx, &by)) {
            return false;
        }
        if (!scripts(op, kind, w, bx, by)) return false;
    }
}

// Returns 0 if the formula was laid out and 1 after a syntax error, which is reported as warning
// 101. tex_low and tex_high keep the extents of the formula for the caller.
int Formula::run()
{
    len_ = static_cast<int>(std::strlen(t_.buf));
    while (len_ > 0 && t_.buf[len_ - 1] == ' ') len_--;
    start_height_ = t_.height;
    formula_height_ = t_.height;
    gap_ = 0.2f * height();
    t_.tex_low = t_.tex_high = 0.0f;
    t_.tex_shift = 0.0f;
    t_.tex_style = 0;
    t_.tex_index_seen = 0;
    limits_ = t_.tex_limits != 0;
    const bool ok = list(false) && error_ == nullptr;
    // Shift, level and index mark are cleared on failure too, since an error can leave them in the
    // middle of a script.
    t_.tex_shift = 0.0f;
    t_.tex_style = 0;
    t_.tex_index_seen = 0;
    if (ok) return 0;
    qqserr(error_);
    std::snprintf(rec_->msg.routine, sizeof rec_->msg.routine, "%s", "messag");
    warnin(101);
    return 1;
}

}  // namespace

int qqchktex(const char *name, int table, int *value)
{
    // Returns -1 for a name not found or a bad table number, and leaves value untouched then.
    // Names are compared with case, which keeps large, Large and LARGE apart.
    if (table < 1 || table > 10 || name == nullptr) return -1;
    for (const Entry *e = tables[table - 1]; e->name != nullptr; e++)
        if (std::strcmp(e->name, name) == 0) {
            if (value != nullptr) *value = e->value;
            // Colours and function names have no value; spaces and sizes
            // give theirs through value.
            if (table == 2 || table == 8 || table == 9 || table == 10) return 0;
            return e->value;
        }
    return -1;
}

// Draws one character raised by tex_shift and takes the shift back, so the pen stays on the
// unshifted baseline and distances along it remain right. The extents grow by the full character
// height whatever the character is. Returns the advance.
float qqplcha(glbvar *rec, int code)
{
    tvx_text &t = rec->text;
    const float s = t.tex_shift;
    const float x0 = t.pen_x, y0 = t.pen_y;
    t.pen_x -= s * t.sin_a;
    t.pen_y -= s * t.cos_a;
    alfcha(rec, code);
    t.pen_x += s * t.sin_a;
    t.pen_y += s * t.cos_a;
    const float top = static_cast<float>(t.height) + s;
    if (top > t.tex_high) t.tex_high = top;
    if (s < t.tex_low) t.tex_low = s;
    return std::hypot(t.pen_x - x0, t.pen_y - y0);
}

void qqspace(glbvar *rec, float d)
{
    rec->text.pen_x += d * rec->text.cos_a;
    rec->text.pen_y -= d * rec->text.sin_a;
}

void qqshgt1(glbvar *rec, int h)
{
    if (h < 1) h = 1;
    if (h != rec->text.height) qqhght(rec, h);
}

void qqshgt2(glbvar *rec, int level)
{
    tvx_text &t = rec->text;
    if (level < 0) level = 0;
    if (level > 3) level = 3;
    const int old = t.tex_style;
    t.tex_style = level;
    // Levels 0 and 1 share the full size, so a change between them leaves the height alone.
    if (!(old < 2 && level < 2)) {
        qqshgt1(rec, static_cast<int>(static_cast<float>(t.tex_fheight) * level_factor[level] + 0.5f));
    }
}

// Draws the root sign from (x, y) on the unshifted baseline; top and depth count from the baseline
// raised by tex_shift. Nothing is drawn while measuring.
void qqplsqrt(glbvar *rec, float x, float y, float length, float top, float depth)
{
    tvx_text &t = rec->text;
    if (t.measuring != 0) return;
    const float h = static_cast<float>(t.height), q = 0.25f * h;
    const float s = t.tex_shift;
    auto at = [&](float a, float u, float *px, float *py) {
        *px = x + a * t.cos_a - (u + s) * t.sin_a;
        *py = y - a * t.sin_a - (u + s) * t.cos_a;
    };
    // Corners of the sign: a short lead-in, down to the depth, up to the top, and the bar. With h
    // = 40, length 100, top 56 and depth 0 they are (0, 20), (10, 20), (20, 0), (40, 56) and (148,
    // 56).
    const float pa[5] = {0.0f, q, 2.0f * q, h, 1.2f * h + length};
    const float pu[5] = {0.5f * h, 0.5f * h, -depth, top, top};
    float px, py;
    at(pa[0], pu[0], &px, &py);
    qqmove(rec, px, py);
    for (int i = 1; i < 5; i++) {
        at(pa[i], pu[i], &px, &py);
        qqdraw(rec, px, py);
    }
    // A second stroke beside the falling one, 0.1 h to its left, makes that part of the sign look
    // thicker.
    at(q - 0.1f * h, 0.5f * h, &px, &py);
    qqmove(rec, px, py);
    at(0.4f * h, -depth, &px, &py);
    qqdraw(rec, px, py);
}

// Pass 1 must run first on the same text and settings: it clears and fills the sizes that the
// other pass reads. The pass number controls the recording, while the record's measuring flag
// suppresses the strokes, so the caller has to keep the two in step.
int qqparse(glbvar *rec, int pass)
{
    if (pass == 1) std::memset(&rec->text.tex_measure, 0, sizeof rec->text.tex_measure);
    Formula f(rec, pass);
    return f.run();
}
