// PostScript and EPS writer (devices 501-504). Coordinates in the file are
// integers in twentieths of a millimetre, turned into points by the
// prologue's procedure cm; every record after the prologue flows through the
// PostScript output buffer in lines of at most 80 characters. The file keeps
// the document structure conventions: the procedures stand in the prolog,
// and every page, numbered in its %%Page comment, sets up its own
// transformation, line attributes and colour, so that a page taken out of
// the file by a structure-aware tool draws as it does in the whole file.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "devices/devices.h"
#include "devices/numtext.h"
#include "devices/ps.h"
#include "devices/raster.h"
#include "kernel/kernel.h"
#include "torvex_version.h"

namespace {

// Points per twentieth of a millimetre (72 / 508), as in the procedure cm.
constexpr double kPoint = 0.1417322835;

// The procedures every record calls, and the Latin re-encoding vector.
const char *const procedures[] = {
    "2 setlinecap 2 setlinejoin",
    "/cm {0.1417322835 mul} def /rgb {255 div} def /lc 1 string def",
    "/u  { /y exch cm def /x exch cm def newpath  x y moveto } def",
    "/d  { /y exch cm def /x exch cm def x y lineto } def",
    "/p  { stroke } def",
    "/e { /b exch rgb def /g exch rgb def",
    " /r exch rgb def /v exch cm def /w exch cm def /y exch cm def",
    " /x exch cm def gsave r g b setrgbcolor newpath x y moveto",
    " w y lineto w v lineto x v lineto closepath fill grestore } def",
    "/f { /b exch rgb def /g exch rgb def",
    " /r exch rgb def r g b setrgbcolor } def",
    "/text { /c1 exch def /a exch def /y exch cm def /x exch cm def",
    " /Name exch def gsave x y moveto x y translate a rotate c1 0 gt",
    " { Name stringwidth 2 div neg exch 2 div neg exch rmoveto }",
    " {} ifelse Name show grestore } def /font { /h exch def",
    " /s exch def s findfont h scalefont setfont } def",
    "/c { /a exch def /y exch cm def /x exch cm def /i exch def",
    " gsave x y moveto x y translate a rotate lc 0 i put lc",
    " stringwidth 2 div neg exch 2 div neg exch rmoveto lc show",
    " grestore } def",
    "/sec { /b exch rgb def /g exch rgb def /r exch rgb def",
    " /a2 exch def /a exch def /r2 exch cm def /r1 exch cm def",
    " /y exch cm def /x exch cm def gsave r g b setrgbcolor newpath",
    " x y r1 a a2 arc x y r2 a2 a arcn closepath fill grestore } def",
    "/tri { /y3 exch cm def /x3 exch cm def /y2 exch cm def",
    " /x2 exch cm def /y1 exch cm def /x1 exch cm def",
    " gsave newpath x1 y1 moveto",
    " x2 y2 lineto x3 y3 lineto closepath fill grestore } def",
    "/Reencsmalldict 12 dict def",
    "/ReEncodeSmall",
    "{ Reencsmalldict begin",
    "  /NewCodesAndNames exch def",
    "  /NewFontName exch def",
    "  /BaseFontName exch def",
    "  /BaseFontDict",
    "  BaseFontName findfont def",
    "  /NewFont BaseFontDict",
    "  maxlength dict def",
    "  BaseFontDict",
    "  { exch dup /FID ne",
    "    { dup /Encoding eq",
    "      { exch dup length array copy",
    "        NewFont 3 1 roll put",
    "      }",
    "      { exch NewFont 3 1 roll put",
    "      } ifelse",
    "      }",
    "      {pop pop} ifelse",
    "    } forall",
    "    NewFont",
    "    /FontName NewFontName put",
    "    NewCodesAndNames aload pop",
    "    NewCodesAndNames",
    "    length 2 idiv",
    "    { NewFont /Encoding get",
    "    3 1 roll put  } repeat",
    "    NewFontName NewFont",
    "    definefont pop end } def",
    " /GermanVec [ 8#177 /Adieresis",
    " 8#200 /Odieresis 8#201 /Udieresis 8#202 /adieresis",
    " 8#203 /odieresis 8#204 /udieresis 8#205 /germandbls",
    " 8#206 /Aring     8#207 /Oslash    8#210 /AE",
    " 8#211 /aring     8#212 /oslash    8#213 /ae",
    " 8#214 /Ntilde    8#215 /ntilde    8#216 /Ccedilla",
    " 8#217 /ccedilla  8#220 /Edieresis 8#221 /Idieresis",
    " 8#222 /edieresis 8#223 /idieresis 8#224 /Aacute",
    " 8#225 /Eacute    8#226 /Iacute    8#227 /Oacute",
    " 8#230 /Uacute    8#231 /aacute    8#232 /eacute",
    " 8#233 /iacute    8#234 /oacute    8#235 /uacute",
    " 8#236 /Agrave    8#237 /Egrave    8#240 /Igrave",
    " 8#241 /Ograve    8#242 /Ugrave    8#243 /agrave",
    " 8#244 /egrave    8#245 /igrave    8#246 /ograve",
    " 8#247 /ugrave      8#250 /Acircumflex 8#251 /Ecircumflex",
    " 8#252 /Icircumflex 8#253 /Ocircumflex 8#254 /Ucircumflex",
    " 8#255 /acircumflex 8#256 /ecircumflex 8#257 /icircumflex",
    " 8#260 /ocircumflex 8#261 /ucircumflex 8#262 /Atilde",
    " 8#263 /atilde 8#264 /Otilde 8#265 /otilde 8#266 /Yacute",
    " 8#267 /yacute 8#270 /ydieresis",
    " 8#271 /exclamdown 8#272 /questiondown ] def",
};

// Device coordinate held as an int: value + 0.5 truncated toward zero.
// Values far off the page are held at a bound so that the conversion stays
// defined and the numbers stay readable.
int rnd(double v)
{
    if (!(v == v)) return 0;
    if (v > 99999999.0) v = 99999999.0;
    if (v < -99999999.0) v = -99999999.0;
    return static_cast<int>(v + 0.5);
}

// Nearest integer, halves away from zero.
int nint(double v)
{
    if (!(v == v)) return 0;
    if (v > 99999999.0) v = 99999999.0;
    if (v < -99999999.0) v = -99999999.0;
    return static_cast<int>(std::lround(v));
}

// One record through the PostScript output buffer: n characters of buf,
// as qqfmt counted them (never more than the buffer holds).
template <size_t N>
void put(glbvar *rec, const char (&buf)[N], int n)
{
    if (n <= 0) return;
    if (n >= static_cast<int>(N)) n = static_cast<int>(N) - 1;
    qpsbuf(rec, buf, n);
}

// One record built with the locale-free number text.
void put(glbvar *rec, const NumText &t) { qpsbuf(rec, t.data(), static_cast<int>(t.size())); }

// Writes one prologue line straight to the file, remembering a failed write.
void line_out(glbvar *rec, FILE *file, const char *text, size_t n)
{
    if (file == nullptr) return;
    if (std::fwrite(text, 1, n, file) != n) qqfail(rec, 36);
}

void line_out(glbvar *rec, FILE *file, const char *text)
{
    line_out(rec, file, text, std::strlen(text));
    line_out(rec, file, "\n", 1);
}

template <size_t N>
void line_fmt(glbvar *rec, FILE *file, const char (&buf)[N], int n)
{
    if (n < 0) return;
    if (n >= static_cast<int>(N)) n = static_cast<int>(N) - 1;
    line_out(rec, file, buf, static_cast<size_t>(n));
}

// Whether the landscape page is drawn turned on the portrait paper.
bool turned(const glbvar *rec) { return rec->base.page_w > rec->base.page_h && rec->modes.page_rot != 2; }

// Red, green and blue of colour number n.
void rgb_of(const glbvar *rec, int n, int *r, int *g, int *b)
{
    const int c = ((n % 256) + 256) % 256;
    const int v = rec->colour.table[c];
    *r = (v >> 16) & 0xFF;
    *g = (v >> 8) & 0xFF;
    *b = v & 0xFF;
}

// The held points as one path: "%5d %5d u ", "%5d %5d d " records, then
// "p ". The records of the piece go to the output buffer together: each
// ends in a blank after its operator, so the word flow gives the same lines
// as for one record at a time. The flow also drops the blanks with which
// "%5d" pads a short number (a lone blank inside a record is no word), so
// they are left out here and the numbers are written as they come out.
void write_piece(glbvar *rec)
{
    tvx_ps &ps = rec->ps;
    if (ps.npts <= 0) return;
    // At most 24 characters a record (two numbers of at most ten
    // characters, the operator, blanks), and the closing "p ".
    char buf[TVX_PS_POINTS * 24 + 2];
    char *q = buf;
    const int npts = ps.npts < TVX_PS_POINTS ? ps.npts : TVX_PS_POINTS;
    for (int i = 0; i < npts; i++) {
        q = qqnint(q, ps.x[i]);
        *q++ = ' ';
        q = qqnint(q, ps.y[i]);
        *q++ = ' ';
        *q++ = i == 0 ? 'u' : 'd';
        *q++ = ' ';
    }
    *q++ = 'p';
    *q++ = ' ';
    qpsbuf(rec, buf, static_cast<int>(q - buf));
}

// Page fit: the device scale s and the prologue's scale factor q.
void fit_page(const glbvar *rec, double *s, double *q)
{
    const double W = rec->base.page_w > 0 ? rec->base.page_w : 1;
    const double H = rec->base.page_h > 0 ? rec->base.page_h : 1;
    const bool hw = rec->opts.ps_hw_page != 0 && rec->opts.ps_hw_w > 0 && rec->opts.ps_hw_h > 0;
    const double Pw = hw ? 2.0 * rec->opts.ps_hw_w : 3900.0;
    const double Ph = hw ? 2.0 * rec->opts.ps_hw_h : 5600.0;
    double fit = turned(rec) ? std::fmin(Ph / W, Pw / H) : std::fmin(Pw / W, Ph / H);
    if (rec->modes.scale_mode == 0) {
        const double f = static_cast<double>(rec->scale.factor) * rec->scale.unit;
        fit = std::fmin(fit, 2.0 * f);
    }
    *s = hw ? fit : 3900.0 * rec->scale.unit / 2100.0;
    *q = hw ? 1.0 : fit / *s;
}

// Black box over the whole page, for a dark background.
int dark_box(const glbvar *rec, char *buf, size_t size, const char *fmt_turned, const char *fmt_upright)
{
    const double s = rec->scale.dev;
    const int hs = rnd(rec->base.page_h * s), ws = rnd(rec->base.page_w * s);
    return turned(rec) ? qqfmt(buf, size, fmt_turned, hs, ws) : qqfmt(buf, size, fmt_upright, hs, ws);
}

bool dark_background(const glbvar *rec)
{
    const int dev = rec->base.device;
    return (dev == kDevPscl || dev == kDevEps) && rec->modes.eff_screen != 2;
}

// A bounding box coordinate in whole points: rounded down for the lower
// corner, up for the upper one.
int bbox_edge(double v, bool up) { return rnd(up ? std::ceil(v) : std::floor(v)); }

// The translation and scale that start every page, with its newline.
int page_transform(glbvar *rec, char *buf, size_t size)
{
    double s = 1.0, q = 1.0;
    fit_page(rec, &s, &q);
    const bool hw = rec->opts.ps_hw_origin != 0;
    const double ox = hw ? 2.0 * rec->opts.ps_hw_x : 150.0;
    const double oy = hw ? 2.0 * rec->opts.ps_hw_y : 200.0;
    if (hw)
        return qqfmt(buf, size, "%5d cm %5d %s %10.6f%10.6f scale\n", rnd(ox), rnd(oy),
                     "cm translate 5 cm setlinewidth", q, q);
    return qqfmt(buf, size, "%s %10.6f%10.6f scale\n", "  150 cm   200 cm translate 5 cm setlinewidth", q, q);
}

// Writer entry points.

void ps_header(glbvar *rec)
{
    double s = 1.0, q = 1.0;
    fit_page(rec, &s, &q);
    rec->scale.dev = static_cast<float>(s);
    inipsc(rec, rec->io.out);
}

void ps_point(glbvar *rec, float x, float y, int pen)
{
    if (pen == 2 || pen == 3) drwpsc(rec, x, y, pen);
}

void ps_colour(glbvar *rec, int n)
{
    drwpsc(rec, 0.0f, 0.0f, 9);
    int r, g, b;
    rgb_of(rec, n, &r, &g, &b);
    put(rec, NumText().num(r, 3).text(' ').num(g, 3).text(' ').num(b, 3).text(" f "));
}

int ps_trailer(glbvar *rec)
{
    drwpsc(rec, 0.0f, 0.0f, 999);
    put(rec, "showpage ", 9);
    // The trailer gives the page count announced as (atend) in the header.
    qpsbuf(rec, nullptr, -1);
    put(rec, "%%Trailer", 9);
    qpsbuf(rec, nullptr, -1);
    char buf[48];
    const int pages = rec->base.device == kDevEps || rec->opts.page_count < 1 ? 1 : rec->opts.page_count;
    put(rec, buf, qqfmt(buf, sizeof buf, "%s %d", "%%Pages:", pages));
    qpsbuf(rec, nullptr, -1);
    put(rec, "%%EOF", 5);
    return 1;
}

// A filled box: the pending polyline is drawn and the running path ended
// first, so that the box lies over what was drawn before it. A box covers
// at least the plot unit its corner stands in, and at least one unit of the
// file, as a box on a raster covers at least one pixel: a box one unit wide
// or high (equal corners) would otherwise have no area and not be seen.
void ps_box(glbvar *rec, float px1, float py1, float px2, float py2, int colour)
{
    qqstrk(rec);
    px2 = std::fmax(px2, px1 + 1.0f);
    py2 = std::fmax(py2, py1 + 1.0f);
    float x1, y1, x2, y2;
    device_box(rec, px1, py1, px2, py2, &x1, &y1, &x2, &y2);
    drwpsc(rec, 0.0f, 0.0f, 9);
    int r, g, b;
    rgb_of(rec, colour, &r, &g, &b);
    const int ix1 = rnd(x1), iy1 = rnd(y1);
    const int ix2 = std::max(rnd(x2), ix1 + 1), iy2 = std::max(rnd(y2), iy1 + 1);
    // "%5d %5d %5d %5d %3d %3d %3d e "
    put(rec, NumText()
                 .num(ix1, 5)
                 .text(' ')
                 .num(iy1, 5)
                 .text(' ')
                 .num(ix2, 5)
                 .text(' ')
                 .num(iy2, 5)
                 .text(' ')
                 .num(r, 3)
                 .text(' ')
                 .num(g, 3)
                 .text(' ')
                 .num(b, 3)
                 .text(" e "));
}

}  // namespace

void inipsc(glbvar *rec, FILE *file)
{
    const int dev = rec->base.device;
    const bool rot = turned(rec);
    double s = 1.0, q = 1.0;
    fit_page(rec, &s, &q);
    char buf[160];
    int n;

    line_out(rec, file, dev == kDevEps ? "%!PS-Adobe-3.0 EPSF-3.0" : "%!PS-Adobe-2.0");

    // The hardware origin is given in tenths of a millimetre; the file
    // works in twentieths. The bounding box holds the page and half of the
    // page's line width around it: its lower corner is rounded down, its
    // upper corner up, so that a line on the page's edge lies inside it.
    const bool hw = rec->opts.ps_hw_origin != 0;
    const double ox = hw ? 2.0 * rec->opts.ps_hw_x : 150.0;
    const double oy = hw ? 2.0 * rec->opts.ps_hw_y : 200.0;
    double W = rec->base.page_w, H = rec->base.page_h;
    if (rot) std::swap(W, H);
    const double half = 2.5 * q;
    const int b1 = bbox_edge((ox - half) * kPoint, false), b2 = bbox_edge((oy - half) * kPoint, false);
    const int b3 = bbox_edge((W * s * q + ox + half) * kPoint, true);
    const int b4 = bbox_edge((H * s * q + oy + half) * kPoint, true);
    n = qqfmt(buf, sizeof buf, "%s %d %d %d %d\n", "%%BoundingBox:", b1, b2, b3, b4);
    line_fmt(rec, file, buf, n);
    n = qqfmt(buf, sizeof buf, rot ? "%s %4.1f L\n" : "%s %4.1f P\n", "%%Creator: TORVEX", TORVEX_VERSION);
    line_fmt(rec, file, buf, n);
    n = qqfmt(buf, sizeof buf, "%s %s , %s\n", "%%CreationDate:", dddate(), ddtime());
    line_fmt(rec, file, buf, n);
    if (rot) line_out(rec, file, "%%Orientation: Landscape");
    line_out(rec, file, "%%Pages: (atend)");
    line_out(rec, file, "%%EndComments");
    for (const char *p : procedures) line_out(rec, file, p);
    line_out(rec, file, "%%EndProlog");
    line_out(rec, file, "%%Page: 1 1");

    n = page_transform(rec, buf, sizeof buf);
    line_fmt(rec, file, buf, n);

    if (dark_background(rec)) {
        n = dark_box(rec, buf, sizeof buf, "0 0 %d %d 0 0 0 e \n", "0 %d %d 0 0 0 0 e \n");
        line_fmt(rec, file, buf, n);
    }
    rec->ps.width_kind = 0;
    rec->ps.width = 0.0f;
    drwpsc(rec, 0.0f, 0.0f, 0);
}

void drwpsc(glbvar *rec, float x, float y, int op)
{
    tvx_ps &ps = rec->ps;
    if (op == 0) {
        ps.npts = 0;
        ps.last_x = 0;
        ps.last_y = 0;
        ps.open = 1;
        ps.drawn = 0;
        return;
    }
    if (ps.open == 0) return;
    switch (op) {
    case 2: {
        if (ps.npts == 0) {
            ps.x[0] = ps.last_x;
            ps.y[0] = ps.last_y;
            ps.npts = 1;
            ps.drawn = 0;
        }
        // A point on the last held one adds nothing, except as the first
        // segment of the polyline, which stays so that a dot is drawn.
        const int ix = rnd(x), iy = rnd(y);
        if (ps.drawn && ix == ps.x[ps.npts - 1] && iy == ps.y[ps.npts - 1]) break;
        ps.drawn = 1;
        ps.x[ps.npts] = ix;
        ps.y[ps.npts] = iy;
        ps.npts++;
        if (ps.npts == TVX_PS_POINTS) {
            write_piece(rec);
            ps.x[0] = ps.x[TVX_PS_POINTS - 1];
            ps.y[0] = ps.y[TVX_PS_POINTS - 1];
            ps.npts = 1;
        }
        break;
    }
    case 3:
        write_piece(rec);
        ps.x[0] = rnd(x);
        ps.y[0] = rnd(y);
        ps.npts = 1;
        ps.drawn = 0;
        break;
    case 9:
        if (ps.npts > 0) {
            write_piece(rec);
            ps.last_x = ps.x[ps.npts - 1];
            ps.last_y = ps.y[ps.npts - 1];
            ps.npts = 0;
        }
        break;
    case 999:
        write_piece(rec);
        ps.npts = 0;
        ps.open = 0;
        break;
    default:
        break;
    }
}

void qqpslwd(glbvar *rec, int w)
{
    drwpsc(rec, 0.0f, 0.0f, 9);
    rec->ps.width_kind = 1;
    rec->ps.width = static_cast<float>(w);
    put(rec, NumText().num(w, 5).text(" cm "));
    put(rec, "setlinewidth ", 13);
}

void qqpslwf(glbvar *rec, float w)
{
    drwpsc(rec, 0.0f, 0.0f, 9);
    if (!std::isfinite(w) || w < 0.0f) w = 0.0f;
    if (w > 99999.0f) w = 99999.0f;
    rec->ps.width_kind = 2;
    rec->ps.width = w;
    put(rec, NumText().fix(w, 2, 8).text(" cm "));
    put(rec, "setlinewidth ", 13);
}

void qqpscap(glbvar *rec, int cap)
{
    drwpsc(rec, 0.0f, 0.0f, 9);
    if (cap < 0 || cap > 2) cap = 2;
    put(rec, NumText().num(cap, 1).text(" setlinecap "));
}

void qqpsjon(glbvar *rec, int join)
{
    drwpsc(rec, 0.0f, 0.0f, 9);
    if (join < 0 || join > 2) join = 2;
    put(rec, NumText().num(join, 1).text(" setlinejoin "));
}

// PostScript refuses a miter limit below 1: the value, counted in cm units,
// is raised to the smallest one that gives at least 1.
void qqpsmlt(glbvar *rec, int n)
{
    drwpsc(rec, 0.0f, 0.0f, 9);
    const int least = static_cast<int>(std::ceil(1.0 / kPoint));
    if (n < least) n = least;
    put(rec, NumText().num(n, 12).text(" cm "));
    put(rec, "setmiterlimit ", 14);
}

void qqpsply(glbvar *rec, const float *x, const float *y, int n)
{
    if (x == nullptr || y == nullptr || n < 1) return;
    drwpsc(rec, 0.0f, 0.0f, 9);
    int fx = 0, fy = 0;
    for (int i = 0; i < n; i++) {
        float dx = 0.0f, dy = 0.0f;
        qqdpnt(rec, x[i], y[i], &dx, &dy);
        const int ix = rnd(dx), iy = rnd(dy);
        if (i == 0) fx = ix, fy = iy;
        put(rec, NumText().num(ix, 5).text(' ').num(iy, 5).text(i == 0 ? " u " : " d "));
    }
    put(rec, NumText().num(fx, 5).text(' ').num(fy, 5).text(" d "));
    put(rec, "eofill ", 7);
}

void qqpstri(glbvar *rec, const float x[3], const float y[3])
{
    drwpsc(rec, 0.0f, 0.0f, 9);
    int v[6];
    for (int i = 0; i < 3; i++) {
        float dx = 0.0f, dy = 0.0f;
        qqdpnt(rec, x[i], y[i], &dx, &dy);
        v[2 * i] = rnd(dx);
        v[2 * i + 1] = rnd(dy);
    }
    NumText t;
    for (int k : v) t.num(k, 5).text(' ');
    put(rec, t.text("tri "));
}

void qqpssec(glbvar *rec, float cx, float cy, float r1, float r2, float a1, float a2, int colour)
{
    drwpsc(rec, 0.0f, 0.0f, 9);
    const double s = rec->scale.dev;
    float dx = 0.0f, dy = 0.0f;
    qqdpnt(rec, cx, cy, &dx, &dy);
    const int X = nint(dx), Y = nint(dy);
    // On a turned page the angles turn with it.
    double alpha = a1, beta = a2;
    if (turned(rec)) {
        alpha += 90.0;
        beta += 90.0;
    }
    if (!std::isfinite(alpha)) alpha = 0.0;
    if (!std::isfinite(beta)) beta = 0.0;
    int r, g, b;
    rgb_of(rec, colour, &r, &g, &b);
    // "%5d %5d %5d %5d %8.2f %8.2f %3d %3d %3d sec "
    put(rec, NumText()
                 .num(X, 5)
                 .text(' ')
                 .num(Y, 5)
                 .text(' ')
                 .num(nint(r1 * s), 5)
                 .text(' ')
                 .num(nint(r2 * s), 5)
                 .text(' ')
                 .fix(alpha, 2, 8)
                 .text(' ')
                 .fix(beta, 2, 8)
                 .text(' ')
                 .num(r, 3)
                 .text(' ')
                 .num(g, 3)
                 .text(' ')
                 .num(b, 3)
                 .text(" sec "));
}

namespace {
void ps_miter(glbvar *rec, float limit);
}  // namespace

void qqpsnpg(glbvar *rec)
{
    const int dev = rec->base.device;
    if (dev == kDevEps) return;
    drwpsc(rec, 0.0f, 0.0f, 9);
    // The finished page is shown, which also gives the next page the
    // initial graphics state; the new page then sets up its own
    // transformation, background, line attributes and colour.
    put(rec, "showpage ", 9);
    qpsbuf(rec, nullptr, -1);
    char buf[160];
    put(rec, buf, qqfmt(buf, sizeof buf, "%s %d %d", "%%Page:", rec->opts.page_count, rec->opts.page_count));
    qpsbuf(rec, nullptr, -1);
    int n = page_transform(rec, buf, sizeof buf);
    put(rec, buf, n > 0 ? n - 1 : 0);
    put(rec, " ", 1);
    qpsbuf(rec, nullptr, -1);
    if (dark_background(rec)) put(rec, buf, dark_box(rec, buf, sizeof buf, "0 0 %d %d 0 0 0 e ", "0 %d %d 0 0 0 0 e "));
    if (rec->ps.width_kind == 1)
        qqpslwd(rec, static_cast<int>(rec->ps.width));
    else if (rec->ps.width_kind == 2)
        qqpslwf(rec, rec->ps.width);
    qqpscap(rec, rec->line.cap);
    qqpsjon(rec, rec->line.join);
    if (rec->line.join == 0 && rec->line.miter >= 1.0f) ps_miter(rec, rec->line.miter);
    ps_colour(rec, rec->colour.current);
}

namespace {

// Mitred joins get the miter limit again after a width change.
void resend_miter(glbvar *rec)
{
    if (rec->line.join == 0 && rec->line.miter >= 1.0f) qqlnml(rec, rec->line.miter);
}

void ps_width(glbvar *rec, float width, bool whole)
{
    drwpsc(rec, 0.0f, 0.0f, 9);
    const double w = qqpswid(rec, width, whole);
    if (whole)
        qqpslwd(rec, static_cast<int>(w));
    else
        qqpslwf(rec, static_cast<float>(w));
    resend_miter(rec);
}

// The miter record counts in the doubled width's units: the limit times
// that width, to the nearest integer (halves away from zero) within the
// int range.
void ps_miter(glbvar *rec, float limit)
{
    const double v = limit * static_cast<double>(qqpsdbl(rec));
    int n = 0;
    if (v == v) n = v > 2.0e9 ? 2000000000 : (v < -2.0e9 ? -2000000000 : static_cast<int>(std::lround(v)));
    qqpsmlt(rec, n);
}

void ps_palette(glbvar *rec) { qqvvlt(rec->colour.table_no, rec->colour.table); }

// A reversed screen takes effect with the next colour: the current one is
// sent again.
void ps_reverse(glbvar *rec) { qqsclr(rec, rec->colour.current); }

// A filled triangle in colour number colour: the colour set, then the
// "tri" procedure of the prologue.
void ps_triangle(glbvar *rec, const float x[3], const float y[3], int colour)
{
    qqsclr(rec, colour);
    qqpstri(rec, x, y);
}

}  // namespace

// Hardware text in the standard fonts.
float ps_text_advance(const glbvar *rec, int w, float h)
{
    const float t = std::trunc(h * rec->scale.dev * 0.25f);
    const float unit = rec->scale.unit > 0.0f ? rec->scale.unit : 1.0f;
    return static_cast<float>(w) * t / 40.0f / unit;
}

int ps_round(float v)
{
    if (!(v > -2.0e9f && v < 2.0e9f)) return 0;
    return static_cast<int>(v + 0.5f);
}

// One character, centred on its cell by the prologue's c procedure.
void ps_text(glbvar *rec, int code, float x, float y, float b, float w)
{
    drwpsc(rec, 0.0f, 0.0f, 9);
    const float s = rec->text.sin_a, c = rec->text.cos_a;
    const float px = x + 0.5f * w * c - b * s, py = y - 0.5f * w * s - b * c;
    float dx = 0.0f, dy = 0.0f;
    qqdpnt(rec, px, py, &dx, &dy);
    put(rec, NumText()
                 .num(code & 0xFF, 5)
                 .text(' ')
                 .num(ps_round(dx), 5)
                 .text(' ')
                 .num(ps_round(dy), 5)
                 .text(' ')
                 .num(qqdhwan(rec, px, py, true), 5)
                 .text(" c "));
}

// The font record: after psfont the font re-encoded with the Latin vector
// and selected; after a height change the re-encoded font at the new size.
void ps_text_font(glbvar *rec, int mode)
{
    drwpsc(rec, 0.0f, 0.0f, 9);
    const tvx_text &t = rec->text;
    if (t.measuring != 0) return;
    if (mode == 1) {
        const float unit = rec->scale.unit > 0.0f ? rec->scale.unit : 1.0f;
        const float asc = t.hw_ascender > 0 ? static_cast<float>(t.hw_ascender) : 1000.0f;
        const double size = static_cast<double>(rec->scale.factor * unit * static_cast<float>(t.height) *
                                                0.28346458f * 1000.0f / asc);
        put(rec, NumText()
                     .text('(')
                     .text(t.hw_name)
                     .text(") (")
                     .text(t.hw_name)
                     .text("-German) GermanVec ReEncodeSmall (")
                     .text(t.hw_name)
                     .text("-German) ")
                     .fix(size, 1)
                     .text(" font "));
        // Later size records select the re-encoded font.
        char *name = rec->text.hw_name;
        const size_t len = std::strlen(name);
        if (len + 7 < sizeof rec->text.hw_name) std::memcpy(name + len, "-German", 8);
    } else {
        put(rec, NumText()
                     .text('(')
                     .text(t.hw_name)
                     .text(") ")
                     .num(static_cast<int>(static_cast<float>(t.height) * rec->scale.dev * 0.25f), 5)
                     .text(" font "));
    }
}

const WriterOps postscript_writer = {
    .header = ps_header,
    .point = ps_point,
    .colour = ps_colour,
    .palette = ps_palette,
    .reverse = ps_reverse,
    .width = ps_width,
    .cap = qqpscap,
    .join = qqpsjon,
    .miter = ps_miter,
    .box = ps_box,
    .polygon = qqpsply,
    .triangle = ps_triangle,
    .sector = qqpssec,
    .new_page = qqpsnpg,
    .trailer = ps_trailer,
    .text_advance = ps_text_advance,
    .text = ps_text,
    .text_font = ps_text_font,
};

double qqpswid(const glbvar *rec, float width, bool whole)
{
    const float unit = rec->scale.unit > 0.0f ? rec->scale.unit : 1.0f;
    if (whole) {
        const float wf = 2.0f * width * unit;
        int w = wf < 2.0e9f ? static_cast<int>(wf) : 2000000000;
        if (w < 5) w = 5;
        return w;
    }
    float w;
    if (width >= 0.99f) {
        w = 2.0f * width * unit;
        if (w < 5.0f) w = 5.0f;
    } else {
        w = (unit > 2.0f ? 2.0f : 5.0f) * width * unit;
    }
    return w;
}

int qqpsdbl(const glbvar *rec)
{
    const long long w = 2LL * std::llabs(static_cast<long long>(rec->line.width));
    return w < 5 ? 5 : (w > 2000000000LL ? 2000000000 : static_cast<int>(w));
}
