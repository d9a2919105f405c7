// Replay of the library's own PostScript: the header lines and the short
// procedures of its prologue (u, d, p, eofill, f, e, c, font, tri, sec)
// with their operands, page ends, and embedded images. PostScript in
// general is not read.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "torvex.h"
#include "kernel/device.h"
#include "text/text.h"
#include "tvxdrv.h"

namespace drv {

int iclrtb;

namespace {

// PostScript points per plot unit of the replayed page.
constexpr double kPoints = 0.28452756;
constexpr int kPathPoints = 2000;
constexpr int kOperands = 20;
constexpr size_t kLine = 1024;
constexpr int kImageSide = 32768;

// Height of the page in plot units from pass 1, and its orientation.
double ps_yp;
bool ps_portrait;

// Value + 0.5 truncated, held inside the int range.
int rounded(double v)
{
    if (!(v == v)) return 0;
    if (v > 2.0e9) return 2000000000;
    if (v < -2.0e9) return -2000000000;
    return static_cast<int>(v + 0.5);
}

// A number token: digits with an optional leading '-' and at most one '.'.
// Gives 1 for an integer, 2 for a real, 0 for an operator name.
int number_kind(const char *t, size_t n)
{
    size_t i = 0;
    if (t[0] == '-') i = 1;
    int dots = 0, digits = 0;
    for (; i < n; ++i) {
        if (t[i] == '.') {
            if (++dots > 1) return 0;
        } else if (t[i] >= '0' && t[i] <= '9') {
            ++digits;
        } else {
            return 0;
        }
    }
    if (digits == 0) return 0;
    return dots == 0 ? 1 : 2;
}

// The integer of a number token, held inside a range the conversions keep.
int token_int(const char *t, size_t n)
{
    size_t i = 0;
    const bool negative = t[0] == '-';
    if (negative) i = 1;
    long long v = 0;
    for (; i < n; ++i) {
        if (v < 100000000) v = v * 10 + (t[i] - '0');
    }
    return static_cast<int>(negative ? -v : v);
}

// The real of a number token: the digits after '.' are the fraction.
double token_real(const char *t, size_t n)
{
    std::string s(t, n);
    return c_strtod(s.c_str(), nullptr);
}

// Reads one line of at most kLine - 1 characters; a longer line arrives in
// pieces. False at the end of the file.
bool read_piece(std::FILE *f, char *buf)
{
    return std::fgets(buf, static_cast<int>(kLine), f) != nullptr;
}

// The words of a line, split at blanks.
std::vector<std::string> words_of(const char *line)
{
    std::vector<std::string> w;
    const char *p = line;
    while (*p != '\0') {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
        const char *start = p;
        while (*p != '\0' && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') ++p;
        if (p > start) w.emplace_back(start, p);
    }
    return w;
}

int hex_value(int c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

// The hexadecimal pairs of a line's first 80 characters.
int line_pairs(const char *line, unsigned char *out)
{
    int n = 0;
    for (int i = 0; i + 1 < 80; i += 2) {
        const char a = line[i];
        if (a == '\0' || a == '\n' || a == '\r') break;
        const char b = line[i + 1];
        if (b == '\0' || b == '\n' || b == '\r') break;
        out[n++] = static_cast<unsigned char>(getdec(a, b));
    }
    return n;
}

// The state of one replay in pass 2.
struct Reader {
    std::FILE *file;
    std::vector<int> px, py;
    int npath = 0;
    int page = 1;
    bool drawing = true;
    bool pending_page = false;
    // The colour set last on pages that are not drawn (-1: none). It is
    // given to the library when drawing starts, so that the first page
    // drawn has the colour in force there, without the colour changes of
    // the pages before it in the output.
    int held_colour = -1;
    int hf = 36;
    double L = 1.0;
    bool first_colour_seen = false, grey_mode = false, colour_mode = false, box_first = false;
    int ints[kOperands] = {};
    double reals[kOperands] = {};
    int nint = 0, nreal = 0;
    // Set by "scale": the numbers after it may be an image's size.
    bool after_scale = false;

    int i(int k) const { return k < nint ? ints[k] : 0; }
    double r(int k) const { return k < nreal ? reals[k] : 0.0; }

    void convert(double a, double b, double *x, double *y) const
    {
        if (ps_portrait) {
            *x = L * a / 2;
            *y = ps_yp - L * b / 2;
        } else {
            *x = L * b / 2;
            *y = L * a / 2;
        }
    }

    // The page ended by the last page end begins with the first thing drawn
    // on it, so that the page end of the last page adds no empty page.
    void begin_drawing()
    {
        if (pending_page) {
            pending_page = false;
            newpag();
        }
        if (held_colour >= 0) {
            if (held_colour != getclr()) setclr(held_colour);
            held_colour = -1;
        }
    }

    // A colour of the file: set at once on a page that is drawn, held on
    // one that is not.
    void set_colour(int index)
    {
        if (drawing) {
            held_colour = -1;
            setclr(index);
        } else {
            held_colour = index;
        }
    }

    int colour_index(int red, int green, int blue)
    {
        if (grey_mode && !colour_mode && !(red == green && green == blue)) {
            setvlt("rain");
            revscr();
            colour_mode = true;
        }
        int index = indrgb(red, green, blue);
        if ((ndev == 211 || ndev == 221) && (colour_mode || !grey_mode))
            index = index == 0 ? 255 : index == 255 ? 0 : index;
        return index;
    }

    void first_colour(int red)
    {
        first_colour_seen = true;
        if (iclrtb == 0) {
            if (red == 0) {
                setvlt("rgrey");
                if (getbpp() > 8) erase();
                grey_mode = true;
            } else if (!box_first) {
                revscr();
                if (getbpp() > 8) erase();
            }
        } else if ((nclrtb == 1 || nclrtb == 2) && red == 0) {
            revscr();
            if (getbpp() > 8) erase();
        }
    }

    // Acts on one operator; returns 1 when the replay ends here.
    int op(const char *t, size_t n);
};

int Reader::op(const char *t, size_t n)
{
    auto is = [&](const char *name) { return std::strlen(name) == n && std::memcmp(t, name, n) == 0; };
    if (is("u")) {
        px[0] = i(0);
        py[0] = i(1);
        npath = 1;
    } else if (is("d")) {
        const int k = npath < kPathPoints ? npath++ : kPathPoints - 1;
        px[static_cast<size_t>(k)] = i(0);
        py[static_cast<size_t>(k)] = i(1);
    } else if (is("p")) {
        if (drawing && npath > 0) {
            begin_drawing();
            for (int k = 0; k < npath; ++k) {
                double x, y;
                convert(px[static_cast<size_t>(k)], py[static_cast<size_t>(k)], &x, &y);
                xjdraw(record, static_cast<float>(x), static_cast<float>(y), k == 0 ? 3 : 2);
            }
        }
        npath = 0;
    } else if (is("eofill")) {
        if (drawing && npath > 0) {
            begin_drawing();
            std::vector<int> x(static_cast<size_t>(npath)), y(static_cast<size_t>(npath));
            for (int k = 0; k < npath; ++k) {
                double a, b;
                convert(px[static_cast<size_t>(k)], py[static_cast<size_t>(k)], &a, &b);
                x[static_cast<size_t>(k)] = rounded(a);
                y[static_cast<size_t>(k)] = rounded(b);
            }
            areaf(x.data(), y.data(), npath);
        }
        npath = 0;
    } else if (is("f")) {
        if (!first_colour_seen) first_colour(i(0));
        set_colour(colour_index(i(0), i(1), i(2)));
    } else if (is("e")) {
        if (!first_colour_seen) box_first = true;
        const int index = colour_index(i(4), i(5), i(6));
        double x1, y1, x2, y2;
        convert(i(0), i(1), &x1, &y1);
        convert(i(2), i(3), &x2, &y2);
        if (drawing) {
            begin_drawing();
            const int current = getclr();
            dbox(record, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                 static_cast<float>(y2), index);
            setclr(current);
        }
    } else if (is("c")) {
        char text[2] = {static_cast<char>(i(0)), '\0'};
        int x, y, angle;
        if (ps_portrait) {
            x = rounded(L * i(1) / 2);
            y = rounded(ps_yp - L * i(2) / 2);
            angle = i(3);
        } else {
            x = rounded(L * i(2) / 2);
            y = rounded(L * i(1) / 2);
            angle = i(3) - 90;
        }
        if (drawing && text[0] != '\0') {
            begin_drawing();
            const int len = nlmess(text);
            const double a = angle * 3.1415927 / 180;
            const int dx = static_cast<int>(len * std::cos(a) / 2 + hf * std::sin(a) + 0.5);
            const int dy = static_cast<int>(len * std::sin(a) / 2 - hf * std::cos(a) + 0.5);
            dtext(record, text, x - dx, y + dy, angle, hf);
        }
    } else if (is("font")) {
        // The size in the file's units; the first record after a font
        // change carries it as a real.
        const double size = nint > 0 ? i(0) : r(0);
        const int h = rounded(2 * L * size);
        if (h > 0) {
            hf = h;
            height(hf);
        }
    } else if (is("tri")) {
        int x[3], y[3];
        for (int k = 0; k < 3; ++k) {
            double a, b;
            convert(i(2 * k), i(2 * k + 1), &a, &b);
            x[k] = rounded(a);
            y[k] = rounded(b);
        }
        if (drawing) {
            begin_drawing();
            areaf(x, y, 3);
        }
    } else if (is("sec")) {
        const int index = colour_index(i(4), i(5), i(6));
        double cx, cy;
        convert(i(0), i(1), &cx, &cy);
        const int r1 = rounded(L * i(2) / 2), r2 = rounded(L * i(3) / 2);
        double a1 = r(0), a2 = r(1);
        if (!ps_portrait) {
            a1 -= 90;
            a2 -= 90;
        }
        if (drawing && a1 != a2) {
            begin_drawing();
            sector(rounded(cx), rounded(cy), r1, r2, static_cast<float>(a1), static_cast<float>(a2), index);
        }
    } else if (is("showpage") || is("copypage")) {
        ++page;
        if (npages > 0) {
            if (page >= npage1 + npages) return 1;
            drawing = page >= npage1;
        } else if (page >= npage1) {
            drawing = true;
        }
        if (page > npage1) {
            if (pending_page) newpag();
            pending_page = true;
        }
    } else if (is("erasepage")) {
        // Clearing a page that is not drawn has nothing to clear.
        if (drawing) erase();
    } else if (is("image") || is("colorimage")) {
        // The output is made ready for an image only when the detection
        // found it near the start of the file; a later one is not drawn.
        if (ipsimg == 0) {
            std::printf(" <<<< The image of the PostScript file is not replayed!\n");
            return 1;
        }
        if (drawing) begin_drawing();
        // A size beyond any raster the library makes is not replayed.
        if (nwidth > 0 && nheight > 0 && nwidth <= kImageSide && nheight <= kImageSide) {
            if (is("image"))
                psimg1(file, nwidth, nheight);
            else
                psimg2(file, nwidth, nheight);
        }
        return 1;
    } else if (t[0] == '[' && after_scale && nint == 3 && nreal == 0 && ints[2] == 8) {
        // "scale w h 8 [w 0 0 -h 0 h]" gives the size of the image that follows.
        nwidth = ints[0];
        nheight = ints[1];
    }
    after_scale = is("scale");
    return 0;
}

} // namespace

int getdec(char first, char second) { return 16 * hex_value(first) + hex_value(second); }

int psc001(std::FILE *f, int *width, int *height_out, int pass)
{
    char line[kLine];
    if (pass == 1) {
        char l2[kLine] = "", l3[kLine] = "";
        if (!read_piece(f, line) || !read_piece(f, l2) || !read_piece(f, l3) ||
            std::strstr(l3, "%%Creator: TORVEX") == nullptr) {
            std::printf(" <<<< The PostScript file is not created by TORVEX!\n");
            return 1;
        }
        ps_portrait = std::strstr(l3, " P") != nullptr;
        const std::vector<std::string> w = words_of(l2);
        double b[4] = {0, 0, 0, 0};
        for (size_t k = 0; k < 4 && k + 1 < w.size(); ++k) b[k] = c_strtod(w[k + 1].c_str(), nullptr);
        if (ps_portrait) {
            *width = rounded((b[2] - b[0]) / kPoints);
            ps_yp = (b[3] - b[1]) / kPoints;
            *height_out = rounded(ps_yp);
        } else {
            *width = rounded((b[3] - b[1]) / kPoints);
            *height_out = rounded((b[2] - b[0]) / kPoints);
        }
        return 0;
    }

    Reader rd;
    rd.file = f;
    rd.px.resize(kPathPoints);
    rd.py.resize(kPathPoints);
    rd.drawing = npage1 <= 1;
    while (read_piece(f, line)) {
        // Comment lines (the header, the page comments) hold no drawing.
        if (line[0] == '%') continue;
        if (std::strstr(line, "translate") != nullptr && std::strstr(line, "setlinewidth") != nullptr) {
            const std::vector<std::string> w = words_of(line);
            if (w.size() >= 9) {
                const double v = c_strtod(w[8].c_str(), nullptr);
                if (v > 0 && v < 1e6) rd.L = v;
            }
        }
        const char *p = line;
        for (;;) {
            while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
            if (*p == '\0') break;
            const char *start = p;
            while (*p != '\0' && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') ++p;
            const size_t n = static_cast<size_t>(p - start);
            const int kind = number_kind(start, n);
            if (kind == 1) {
                rd.ints[rd.nint < kOperands ? rd.nint++ : kOperands - 1] = token_int(start, n);
            } else if (kind == 2) {
                rd.reals[rd.nreal < kOperands ? rd.nreal++ : kOperands - 1] = token_real(start, n);
            } else {
                if (rd.op(start, n) != 0) return 0;
                rd.nint = rd.nreal = 0;
            }
        }
    }
    return 0;
}

int psimg1(std::FILE *f, int width, int height_)
{
    setvlt("rgrey");
    std::vector<unsigned char> row;
    try {
        row.resize(static_cast<size_t>(width));
    } catch (const std::exception &) {
        std::printf(">>>> Not enough memory!\n");
        return 1;
    }
    imgini();
    char line[kLine];
    unsigned char pairs[40];
    int y = 0, x = 0;
    while (y < height_ && read_piece(f, line)) {
        const int n = line_pairs(line, pairs);
        for (int k = 0; k < n && y < height_; ++k) {
            row[static_cast<size_t>(x++)] = pairs[k];
            if (x == width) {
                wpxrow(row.data(), 0, y++, width);
                x = 0;
            }
        }
    }
    imgfin();
    return 0;
}

int psimg2(std::FILE *f, int width, int height_)
{
    std::vector<unsigned char> row, palette;
    try {
        row.resize(static_cast<size_t>(width));
        palette.assign(256 * 3, 0);
    } catch (const std::exception &) {
        std::printf(">>>> Not enough memory!\n");
        return 1;
    }
    palette[255 * 3] = palette[255 * 3 + 1] = palette[255 * 3 + 2] = 255;
    int next = 1;
    imgini();
    char line[kLine];
    unsigned char pairs[40];
    unsigned char rgb[3];
    int have = 0, y = 0, x = 0;
    while (y < height_ && read_piece(f, line)) {
        const int n = line_pairs(line, pairs);
        for (int k = 0; k < n && y < height_; ++k) {
            rgb[have++] = pairs[k];
            if (have < 3) continue;
            have = 0;
            int index = 0;
            if (rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255) {
                index = 255;
            } else {
                int found = -1;
                for (int e = 0; e < next; ++e) {
                    const unsigned char *c = &palette[static_cast<size_t>(3 * e)];
                    if (c[0] == rgb[0] && c[1] == rgb[1] && c[2] == rgb[2]) {
                        found = e;
                        break;
                    }
                }
                if (found >= 0) {
                    index = found;
                } else if (next < 255) {
                    unsigned char *c = &palette[static_cast<size_t>(3 * next)];
                    c[0] = rgb[0];
                    c[1] = rgb[1];
                    c[2] = rgb[2];
                    setind(next, rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f);
                    index = next++;
                }
            }
            row[static_cast<size_t>(x++)] = static_cast<unsigned char>(index);
            if (x == width) {
                wpxrow(row.data(), 0, y++, width);
                x = 0;
            }
        }
    }
    imgfin();
    return 0;
}

void reset_ps_reader()
{
    ps_yp = 0;
    ps_portrait = false;
}

} // namespace drv
