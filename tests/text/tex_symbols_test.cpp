// The symbols of TeX-like formulas draw the glyphs their names say. Each
// symbol is drawn alone through messag onto a GKSVEX plot and its strokes
// are compared with the glyph of the same symbol read here from the Hershey
// font data (Debian's hershey-fonts-data) by its place in the font file,
// without the library's glyph tables: a table whose glyphs stand at the
// wrong codes draws another shape and fails. Symbols the mathematical font
// lacks are compared with the Hershey glyphs they are made of; the MATH
// alphabet holds letters only, so the symbols on other codes (cdot on ".",
// sim on "~" ...) are the characters of the font's roman alphabet.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "pipeline/pipeline.h"

using tvxtest::Fresh;
using tvxtest::output_of;
using tvxtest::PlotMove;

namespace {

const char *const kHersheyDir = "/usr/share/hershey-fonts";

struct Pt {
    double x, y;
};
using Line = std::vector<Pt>;
using Glyph = std::vector<Line>;

// The glyphs of one .jhf file, in file order: the glyph of code c is
// number c - 32. A record is a 5-character number, a 3-digit vertex count,
// then vertex pairs of letters relative to 'R' (the first pair the left and
// right margins, " R" lifting the pen); long records go on over lines.
// Coordinates are turned into glyph units with y up from the baseline and x
// from the left margin.
std::vector<Glyph> read_jhf(const std::string &name, std::string *error)
{
    std::ifstream in(std::string(kHersheyDir) + "/" + name + ".jhf", std::ios::binary);
    if (!in) {
        *error = "cannot read " + name + ".jhf";
        return {};
    }
    std::vector<Glyph> glyphs;
    std::string line, rec;
    size_t need = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (rec.empty()) {
            if (line.find_first_not_of(' ') == std::string::npos) continue;
            if (line.size() < 8) {
                *error = "short record in " + name + ".jhf";
                return {};
            }
            need = 8 + 2 * static_cast<size_t>(std::stoi(line.substr(5, 3)));
        }
        rec += line;
        if (rec.size() < need) continue;
        const std::string body = rec.substr(8, need - 8);
        rec.clear();
        if (body.size() < 2) {
            *error = "empty record in " + name + ".jhf";
            return {};
        }
        const int left = body[0] - 'R';
        Glyph g;
        Line cur;
        for (size_t i = 2; i + 1 < body.size(); i += 2) {
            if (body[i] == ' ' && body[i + 1] == 'R') {
                if (!cur.empty()) g.push_back(cur);
                cur.clear();
            } else {
                cur.push_back({static_cast<double>(body[i] - 'R' - left), static_cast<double>(9 - (body[i + 1] - 'R'))});
            }
        }
        if (!cur.empty()) g.push_back(cur);
        glyphs.push_back(g);
    }
    return glyphs;
}

// A piece of a symbol: the glyph of a code in a font file, or some of its
// polylines, possibly mirrored left to right or turned by half a circle.
enum Turn { kAsIs, kMirror, kTurn };
struct Part {
    Part(const char *f, int c, std::vector<int> l = {}, Turn t = kAsIs) : font(f), code(c), lines(std::move(l)), turn(t)
    {
    }
    const char *font;
    int code;
    std::vector<int> lines;  // polylines to take; empty: all
    Turn turn;
};

struct Symbol {
    const char *text;
    std::vector<Part> parts;
};

// Fonts: mathlow (the mathematical symbols), mathupp (the same with the
// upper case letters), markers (circle "A", plus "G"), rowmans (the simplex
// roman of font 4).
const Symbol kSymbols[] = {
    {"pm", {{"mathlow", '!'}}},
    {"mp", {{"mathlow", '"'}}},
    {"times", {{"mathlow", '#'}}},
    {"div", {{"mathlow", 'x'}}},
    {"cdot", {{"rowmans", '.'}}},
    {"ast", {{"rowmans", '*'}}},
    {"star", {{"rowmans", '*'}}},
    {"cap", {{"mathlow", 'g'}}},
    {"cup", {{"mathlow", 'e'}}},
    {"vee", {{"mathlow", 'V'}}},
    {"wedge", {{"mathlow", 'V', {}, kTurn}}},
    {"setminus", {{"rowmans", '\\'}}},
    {"odot", {{"markers", 'A'}, {"rowmans", '.'}}},
    {"oplus", {{"markers", 'A'}, {"markers", 'G'}}},
    {"ominus", {{"markers", 'A'}, {"markers", 'G', {1}}}},
    {"le", {{"mathlow", '&'}}},
    {"leq", {{"mathlow", '&'}}},
    {"subset", {{"mathlow", 'd'}}},
    {"subseteq", {{"mathlow", 'd'}, {"mathlow", '&', {2}}}},
    {"in", {{"mathlow", 'h'}}},
    {"ge", {{"mathlow", '\''}}},
    {"geq", {{"mathlow", '\''}}},
    {"supset", {{"mathlow", 'f'}}},
    {"supseteq", {{"mathlow", 'f'}, {"mathlow", '&', {2}}}},
    {"ni", {{"mathlow", 'h', {}, kMirror}}},
    {"neq", {{"mathlow", '?'}}},
    {"cong", {{"mathlow", 127}, {"mathlow", '='}}},
    {"equiv", {{"mathlow", '@'}}},
    {"parallel", {{"mathlow", 'y'}}},
    {"sim", {{"rowmans", '~'}}},
    {"mid", {{"rowmans", '|'}}},
    {"notin", {{"mathlow", 'h'}, {"mathlow", '?', {0}}}},
    {"not=", {{"mathlow", '?'}}},
    {"leftarrow", {{"mathlow", 'k'}}},
    {"Leftarrow", {{"mathlow", 'k', {0, 1}}, {"mathlow", '='}}},
    {"rightarrow", {{"mathlow", 'i'}}},
    {"to", {{"mathlow", 'i'}}},
    {"Rightarrow", {{"mathlow", '='}, {"mathlow", 'i', {0, 1}}}},
    {"Leftrightarrow", {{"mathlow", 'k', {0, 1}}, {"mathlow", '='}, {"mathlow", 'i', {0, 1}}}},
    {"uparrow", {{"mathlow", 'j'}}},
    {"downarrow", {{"mathlow", 'l'}}},
    {"emptyset", {{"markers", 'A'}, {"mathlow", '?', {0}}}},
    {"nabla", {{"mathlow", 'n'}}},
    {"surd", {{"mathlow", 'b'}}},
    {"partial", {{"mathlow", 'm'}}},
    {"forall", {{"mathupp", 'A', {}, kTurn}}},
    {"exists", {{"mathlow", 'v'}}},
    {"backslash", {{"rowmans", '\\'}}},
    {"infty", {{"mathlow", '_'}}},
    {"perp", {{"mathlow", 'z'}}},
    // The big operators draw MATH characters too.
    {"sum", {{"mathlow", ';'}}},
    {"int", {{"mathlow", 'p'}}},
    {"oint", {{"mathlow", 'p'}, {"mathlow", '`'}}},
    {"prod", {{"mathlow", ':'}}},
};

// Points every quarter unit along the polylines (single points kept).
std::vector<Pt> samples(const Glyph &g)
{
    std::vector<Pt> out;
    for (const Line &l : g) {
        if (l.empty()) continue;
        out.push_back(l[0]);
        for (size_t i = 1; i < l.size(); i++) {
            const double dx = l[i].x - l[i - 1].x, dy = l[i].y - l[i - 1].y;
            const int n = std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) / 0.25)));
            for (int k = 1; k <= n; k++) out.push_back({l[i - 1].x + dx * k / n, l[i - 1].y + dy * k / n});
        }
    }
    return out;
}

double distance(const Pt &p, const Glyph &g, double tx = 0, double ty = 0)
{
    double best = std::numeric_limits<double>::infinity();
    for (const Line &l : g) {
        for (size_t i = 0; i < l.size(); i++) {
            const Pt a{l[i].x + tx, l[i].y + ty};
            const Pt b = i + 1 < l.size() ? Pt{l[i + 1].x + tx, l[i + 1].y + ty} : a;
            const double vx = b.x - a.x, vy = b.y - a.y, len2 = vx * vx + vy * vy;
            double t = len2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / len2 : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            best = std::min(best, std::hypot(p.x - a.x - t * vx, p.y - a.y - t * vy));
        }
    }
    return best;
}

struct Box {
    double x0, y0, x1, y1;
};

Box box(const Glyph &g)
{
    Box b{1e30, 1e30, -1e30, -1e30};
    for (const Line &l : g)
        for (const Pt &p : l) {
            b.x0 = std::min(b.x0, p.x);
            b.y0 = std::min(b.y0, p.y);
            b.x1 = std::max(b.x1, p.x);
            b.y1 = std::max(b.y1, p.y);
        }
    return b;
}

// The place of a part inside the drawing: the move that brings its points
// nearest the drawn strokes on average, searched over whole units within
// the drawing and then in quarter units around the best one.
Pt place(const Glyph &part, const Glyph &drawn)
{
    const std::vector<Pt> ps = samples(part);
    const Box bp = box(part), bd = box(drawn);
    auto cost = [&](double tx, double ty) {
        double s = 0;
        for (const Pt &p : ps) s += distance({p.x + tx, p.y + ty}, drawn);
        return s;
    };
    Pt best{0, 0};
    double low = std::numeric_limits<double>::infinity();
    for (double tx = std::floor(bd.x0 - bp.x0) - 1; tx <= std::ceil(bd.x1 - bp.x1) + 1; tx += 1)
        for (double ty = std::floor(bd.y0 - bp.y0) - 1; ty <= std::ceil(bd.y1 - bp.y1) + 1; ty += 1) {
            const double c = cost(tx, ty);
            if (c < low) {
                low = c;
                best = {tx, ty};
            }
        }
    const Pt coarse = best;
    for (double dx = -1; dx <= 1; dx += 0.25)
        for (double dy = -1; dy <= 1; dy += 0.25) {
            const double c = cost(coarse.x + dx, coarse.y + dy);
            if (c < low) {
                low = c;
                best = {coarse.x + dx, coarse.y + dy};
            }
        }
    return best;
}

// The drawn polylines of one text on a fresh plot in font 4 at a height
// of 421, in glyph units (x scale 21, y scale 20, y up), and what the plot
// printed.
struct Drawing {
    Glyph glyph;
    std::string output;
};

Drawing draw(const std::string &text)
{
    qqsglb(1);
    tvxtest::start_plot("GKSV");
    simplx();
    height(421);
    texmod("ON");
    Drawing d;
    d.output = output_of([&] { messag(text.c_str(), 300, 300); });
    for (const PlotMove &p : tvxtest::plot_end_moves(true, [] { output_of([] { tvxfin(); }); })) {
        const Pt q{p.x / 21.0, -p.y / 20.0};
        if (p.pen == 3 || d.glyph.empty())
            d.glyph.push_back({q});
        else
            d.glyph.back().push_back(q);
    }
    // Pen moves that draw nothing are no strokes.
    d.glyph.erase(std::remove_if(d.glyph.begin(), d.glyph.end(), [](const Line &l) { return l.size() < 2; }),
                  d.glyph.end());
    return d;
}

Glyph part_glyph(const Part &p, std::map<std::string, std::vector<Glyph>> &fonts, std::string *error)
{
    auto it = fonts.find(p.font);
    if (it == fonts.end()) it = fonts.emplace(p.font, read_jhf(p.font, error)).first;
    const std::vector<Glyph> &font = it->second;
    const size_t k = static_cast<size_t>(p.code - 32);
    if (k >= font.size()) {
        *error = std::string("no glyph ") + std::to_string(p.code) + " in " + p.font;
        return {};
    }
    Glyph g;
    if (p.lines.empty())
        g = font[k];
    else
        for (int i : p.lines) g.push_back(font[k].at(static_cast<size_t>(i)));
    if (p.turn != kAsIs) {
        const Box b = box(g);
        for (Line &l : g)
            for (Pt &q : l) {
                q.x = b.x0 + b.x1 - q.x;
                if (p.turn == kTurn) q.y = b.y0 + b.y1 - q.y;
            }
    }
    return g;
}

}  // namespace

TEST_F(Fresh, MathSymbolsDrawTheGlyphsOfTheirNames)
{
    // Simplification and joined strokes keep every drawn point within this
    // many glyph units of the source glyph; another symbol lies farther.
    const double tol = 1.25;
    std::map<std::string, std::vector<Glyph>> fonts;
    for (const Symbol &s : kSymbols) {
        const std::string text = std::string("$\\") + s.text + "$";
        const Drawing d = draw(text);
        EXPECT_EQ(d.output, "") << text;
        ASSERT_FALSE(d.glyph.empty()) << text << " draws nothing";
        std::vector<Glyph> placed;
        for (const Part &p : s.parts) {
            std::string error;
            Glyph g = part_glyph(p, fonts, &error);
            ASSERT_EQ(error, "") << text;
            const Pt t = place(g, d.glyph);
            for (Line &l : g)
                for (Pt &q : l) q = {q.x + t.x, q.y + t.y};
            // Every stroke of the source glyph is drawn ...
            double worst = 0;
            for (const Pt &q : samples(g)) worst = std::max(worst, distance(q, d.glyph));
            EXPECT_LE(worst, tol) << text << ": glyph " << p.code << " of " << p.font << " is not drawn";
            placed.push_back(g);
        }
        // ... and nothing else is.
        Glyph all;
        for (const Glyph &g : placed) all.insert(all.end(), g.begin(), g.end());
        double worst = 0;
        for (const Pt &q : samples(d.glyph)) worst = std::max(worst, distance(q, all));
        EXPECT_LE(worst, tol) << text << " draws strokes that its glyph does not have";
    }
}
