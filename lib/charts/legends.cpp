// Legends: the store that every curve-like routine fills through slegnd,
// the caller's buffer of text lines (lines of a fixed length one after the
// other, blank-padded, without terminators), the size of a legend and its
// drawing with line, symbol and filled samples at a corner of the page or
// of the axis system.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "charts/charts.h"
#include "kernel/kernel.h"
#include "text/text.h"
#include "torvex.h"

// Trailing blanks written as padding count towards the length. The check of the filled flag comes
// before the buffer is read, so the caller need not initialise it.
int legend_line_length(const glbvar *rec, const char *cbuf, int i)
{
    const tvx_legend &g = rec->legend;
    if (cbuf == nullptr || i < 1 || i > g.nlines || i > TVX_LEGEND_LINES || g.filled[i - 1] != '1') return 0;
    const char *p = cbuf + static_cast<long>(i - 1) * g.line_len;
    int n = 0;
    while (n < g.line_len && p[n] != '\0') n++;
    return n;
}

namespace {

// Sub-line j of legend line i as a string without trailing blanks.
std::string sub_line(glbvar *rec, const char *cbuf, int i, int j)
{
    // The buffer must not be null here; the public routines check that before they measure or
    // draw. A line of blanks, or a sub-line that does not exist, gives an empty string.
    int pos = 0, len = 0;
    qqgstr(rec, cbuf, i, j, &pos, &len);
    std::string s(cbuf + pos, static_cast<size_t>(len > 0 ? len : 0));
    const size_t end = s.find_last_not_of(' ');
    s.erase(end == std::string::npos ? 0 : end + 1);
    return s;
}

// At least 1, even for a line that was never filled, so such a line still takes up its row.
int sub_lines(glbvar *rec, const char *cbuf, int i)
{
    int pos = 0, n = 0;
    qqgstr(rec, cbuf, i, 0, &pos, &n);
    return n;
}

std::string title_text(const glbvar *rec)
{
    // The last byte of the title field is never read, so the length stays bounded even without a
    // terminator.
    std::string t(rec->legend.title, strnlen(rec->legend.title, sizeof rec->legend.title - 1));
    const size_t end = t.find_last_not_of(' ');
    t.erase(end == std::string::npos ? 0 : end + 1);
    return t;
}

// A positive frame lies outside the contents and enlarges the legend on both sides; a negative one
// is drawn on the box without enlarging it.
int frame_of(const glbvar *rec) { return rec->axdraw.frame; }

// The distance between two legend lines, also the unit of the margins and of the title row: height
// 36 with spacing 1.5 gives 54.
float line_step(const glbvar *rec) { return static_cast<float>(rec->text.height) * rec->text.line_spacing; }

// Adds two margins, the widest text and the sample column. Height 36, line step 54, factors 4 and
// 0.5 and a widest text of 200 give 54 + 200 + 180 = 434. It also stores g.widest and may set
// g.title_wider, both of which legend uses to place the contents, so it has to run before them.
int legend_width(glbvar *rec, const char *cbuf)
{
    tvx_legend &g = rec->legend;
    int widest = 0;
    for (int i = 1; i <= g.nlines; i++) {
        const int n = sub_lines(rec, cbuf, i);
        for (int j = 1; j <= n; j++) {
            const std::string s = sub_line(rec, cbuf, i, j);
            if (s.empty()) continue;
            const int len = qqnlms(rec, s.c_str());
            if (len > widest) widest = len;
        }
    }
    g.widest = widest;
    const float H = static_cast<float>(rec->text.height), p = line_step(rec);
    int w = itrunc(2.0f * g.margin_factor * p + static_cast<float>(widest));
    // Uses the same threshold as legend does for drawing samples, so that width is reserved
    // exactly when there are samples.
    if (std::fabs(g.line_factor) > 0.001f) w += itrunc(H + g.line_factor * H);
    const std::string t = title_text(rec);
    const int tl = t.empty() ? 0 : qqnlms(rec, t.c_str());
    // A title wider than everything else sets the width by itself: 500 units with margins of 54
    // give 554. The flag then makes legend centre the lines below the title; legini clears it.
    if (tl > w) {
        w = itrunc(2.0f * g.margin_factor * p + static_cast<float>(tl));
        g.title_wider = 1;
    }
    if (frame_of(rec) > 0) w += 2 * frame_of(rec);
    return w;
}

// Must add up the same advances that legend makes while drawing. Three single lines with height
// 36, step 54 and margin factor 0.5 give 36 + (1 + 2) * 54 = 198, and a title adds 81.
int legend_height(glbvar *rec, const char *cbuf)
{
    const tvx_legend &g = rec->legend;
    const float H = static_cast<float>(rec->text.height), p = line_step(rec);
    float extra = 0.0f;
    for (int i = 1; i <= g.nlines; i++)
        extra += static_cast<float>(sub_lines(rec, cbuf, i) - 1) * g.subline_factor * p;
    float h = extra + H + (2.0f * g.margin_factor + static_cast<float>(g.nlines - 1)) * p;
    if (frame_of(rec) > 0) h += 2.0f * static_cast<float>(frame_of(rec));
    if (!title_text(rec).empty()) h += 1.5f * p;
    return itrunc(h + 0.5f);
}

// The store must have been started; warning 15 otherwise.
bool started(const glbvar *rec)
{
    if (rec->legend.started == 1) return true;
    warnin(15);
    return false;
}

// The legend's upper left corner by corner number (1..8).
void corner_position(const glbvar *rec, int ncor, int wid, int hgt, int *x, int *y)
{
    // Corners 1 to 4 belong to the page and 5 to 8 to the axis system, both in the order lower
    // left, lower right, upper right, upper left, with y counted downwards. The page corners
    // subtract the origin so that a shifted origin does not move the legend. On a page 2970 wide,
    // a legend 400 wide with margin 18 gets x = 2552 at the right.
    const int m = itrunc(static_cast<float>(rec->text.height) * rec->legend.margin_factor);
    const int W = rec->base.page_w, H0 = rec->base.page_h;
    const int sx = rec->base.orig_x, sy = rec->base.orig_y;
    const int ax = rec->axdraw.pos_x, ay = rec->axdraw.pos_y;
    const int rx = rec->legend.anchor_x, ry = rec->legend.anchor_y;
    switch (ncor) {
    case 1: *x = m - sx; *y = H0 - sy - hgt - m; break;
    case 2: *x = W - sx - wid - m; *y = H0 - sy - hgt - m; break;
    case 3: *x = W - sx - wid - m; *y = m - sy; break;
    case 4: *x = m - sx; *y = m - sy; break;
    case 5: *x = m + ax; *y = ay - hgt - m; break;
    case 6: *x = rx - wid - m; *y = ay - hgt - m; break;
    case 7: *x = rx - wid - m; *y = m + ry; break;
    default: *x = m + ax; *y = m + ry; break;
    }
}

}  // namespace

void qqarea(glbvar *rec, const int *x, const int *y, int n)
{
    if (n < 1) return;
    float fx[8], fy[8];
    // The local arrays hold 8 points; further ones are dropped.
    if (n > 8) n = 8;
    for (int i = 0; i < n; i++) {
        fx[i] = static_cast<float>(x[i]);
        fy[i] = static_cast<float>(y[i]);
    }
    if (rec->pattern.outline == 1) arealx(rec, fx, fy, n);
    if (rec->pattern.type != 0) dareaf(rec, fx, fy, n);
}

void slegnd(glbvar *rec, int n)
{
    tvx_legend &g = rec->legend;
    // With automatic shielding the first entry reserves the legend's area before later curves are
    // drawn. The corner is not known yet, so without legpos the position of corner 7 is assumed,
    // with the size that leglin has gathered so far.
    if (n == 1 && rec->shield.automatic[TVX_SHIELD_LEGE - 1] != 0 && g.started == 1) {
        const float H = static_cast<float>(rec->text.height);
        int x = g.pos_x, y = g.pos_y;
        if (g.pos_mode == 1) {
            x = itrunc(static_cast<float>(g.anchor_x - g.width) - H * g.margin_factor);
            y = itrunc(H * g.margin_factor + static_cast<float>(g.anchor_y));
        }
        rec->shield.source = TVX_SHIELD_LEGE;
        shlrec(x, jqqyvl(rec, y), g.width, g.height);
        rec->shield.source = 0;
    }
    // Once legpat has defined an entry, the recorded curves must not overwrite the manual ones.
    if (g.by_hand != 0 || n < 1) return;
    if (n <= TVX_LEGEND_LINES) {
        const int k = n - 1;
        const int step = rec->curve.mark_step;
        // A value of -1 switches a part of the sample off: no line for curves drawn with symbols
        // only, no symbol without a mark step, and no filled box unless the routine set
        // entry_filled.
        g.style[k] = step < 0 ? -1 : rec->line.style;
        g.symbol[k] = step != 0 ? rec->symbol.marker : -1;
        g.thick[k] = rec->curve.thick;
        g.colour[k] = rec->colour.current;
        g.pattern[k] = g.entry_filled != 0 ? rec->pattern.code : -1;
    }
    // Counts entries beyond the store as well, since legend compares this number with its line
    // count.
    if (n > g.highest) g.highest = n;
}

void qqgstr(glbvar *rec, const char *cbuf, int i, int j, int *pos, int *len)
{
    const tvx_legend &g = rec->legend;
    *pos = (i - 1) * g.line_len;
    const int extent = legend_line_length(rec, cbuf, i);
    // Without mixleg the separator is an ordinary character, and the whole line is returned for a
    // j of 1 or more.
    if (g.multi_line == 0) {
        *len = j == 0 ? 1 : extent;
        return;
    }
    const char sep = rec->text.ctrl[3];
    const char *p = cbuf + *pos;
    if (j == 0) {
        int n = 1;
        for (int k = 0; k < extent; k++)
            if (p[k] == sep) n++;
        *len = n;
        return;
    }
    int start = 0, part = 1;
    for (int k = 0; k < extent; k++) {
        if (p[k] != sep) continue;
        if (part == j) {
            *pos += start;
            *len = k - start;
            return;
        }
        part++;
        // Two separators in a row give a part of length 0, which still counts as a sub-line.
        start = k + 1;
    }
    // The last part has no separator behind it and ends with the line. A j beyond the last part
    // gets length 0.
    if (part == j) {
        *pos += start;
        *len = extent - start;
    } else {
        *len = 0;
    }
}

extern "C" {

void legini(char *cbuf, int nlin, int nmaxln)
{
    glbvar *rec = jqqlev(1, 3, "LEGINI");
    if (rec == nullptr) return;
    // Adding the results makes both checks run, so two bad arguments are both reported.
    const int bad = jqqval(nlin, 1, TVX_LEGEND_LINES) + jqqval(nmaxln, 1, TVX_LEGEND_WIDTH);
    if (bad != 0 || cbuf == nullptr) return;
    cbuf[0] = '\0';
    tvx_legend &g = rec->legend;
    g.started = 1;
    g.nlines = nlin;
    g.line_len = nmaxln;
    g.widest = 0;
    g.width = 0;
    g.height = 0;
    g.line_factor = 4.0f;
    g.margin_factor = 0.5f;
    g.subline_factor = 1.0f;
    g.pos_mode = 1;
    std::memset(g.title, 0, sizeof g.title);
    std::memcpy(g.title, "Legende", 7);
    // A blank marks a line as not defined or not filled, and '1' as set. Resetting these flags
    // invalidates old lines without clearing the caller's buffer.
    std::memset(g.defined, ' ', sizeof g.defined);
    std::memset(g.filled, ' ', sizeof g.filled);
    // Returns to entries recorded from curves. The switches set by mixleg and legclr are not
    // touched and stay in force for the new legend.
    g.by_hand = 0;
    g.title_wider = 0;
    g.highest = 0;
}

void leglin(char *cbuf, const char *text, int ilin)
{
    glbvar *rec = jqqlev(1, 3, "LEGLIN");
    if (rec == nullptr || !started(rec) || cbuf == nullptr) return;
    tvx_legend &g = rec->legend;
    if (jqqval(ilin, 1, g.nlines) != 0) return;
    const char *t = text != nullptr ? text : "";
    const int len = trmlen(t);
    // A text of exactly line_len characters fits, as no terminator is stored. The caller's buffer
    // therefore needs nlines * line_len characters. A longer text leaves the old line unchanged.
    if (len > g.line_len) {
        warnc1(16, t);
        return;
    }
    char *p = cbuf + static_cast<long>(ilin - 1) * g.line_len;
    std::memcpy(p, t, static_cast<size_t>(len));
    std::memset(p + len, ' ', static_cast<size_t>(g.line_len - len));
    // Has to be set before the sizes are computed, because an unfilled line measures as empty.
    g.filled[ilin - 1] = '1';
    if (len > 0) {
        const std::string s(t, static_cast<size_t>(len));
        const int w = qqnlms(rec, s.c_str());
        if (w > g.widest) g.widest = w;
    }
    const int w = legend_width(rec, cbuf), h = legend_height(rec, cbuf);
    // The stored size only grows, so replacing a line by a shorter one does not shrink it. The
    // automatic shield uses this size, while legend measures afresh.
    if (w > g.width) g.width = w;
    if (h > g.height) g.height = h;
}

int nxlegn(const char *cbuf)
{
    glbvar *rec = jqqlev(1, 3, "NXLEGN");
    if (rec == nullptr || !started(rec) || cbuf == nullptr) return 0;
    return legend_width(rec, cbuf);
}

int nylegn(const char *cbuf)
{
    glbvar *rec = jqqlev(1, 3, "NYLEGN");
    if (rec == nullptr || !started(rec) || cbuf == nullptr) return 0;
    return legend_height(rec, cbuf);
}

void legtit(const char *text)
{
    glbvar *rec = chkini("LEGTIT");
    if (!started(rec)) return;
    // Clearing the whole field keeps a terminator behind a title that is cut to the field's size.
    // A null or blank text removes the title and its row of 1.5 line steps.
    std::memset(rec->legend.title, 0, sizeof rec->legend.title);
    if (text != nullptr) std::memcpy(rec->legend.title, text, strnlen(text, sizeof rec->legend.title - 1));
}

void legpos(int nx, int ny)
{
    glbvar *rec = chkini("LEGPOS");
    if (!started(rec)) return;
    rec->legend.pos_x = nx;
    rec->legend.pos_y = jqqyvl(rec, ny);
    // From now on legend ignores its corner number, until legini restores the corner mode.
    rec->legend.pos_mode = 0;
}

void legopt(float f1, float f2, float f3)
{
    glbvar *rec = chkini("LEGOPT");
    if (!started(rec)) return;
    // The negated comparisons also reject non-numbers. The first factor may be 0, which leaves out
    // the samples and their column.
    if (!(f1 >= 0.0f) || !(f2 > 0.0f) || !(f3 > 0.0f) || !std::isfinite(f1) || !std::isfinite(f2) ||
        !std::isfinite(f3)) {
        warnin(2);
        return;
    }
    rec->legend.line_factor = f1;
    rec->legend.margin_factor = f2;
    rec->legend.subline_factor = f3;
}

void legclr(void) { chkini("LEGCLR")->legend.text_colours = 1; }

// Call it before leglin if automatic shielding is to be accurate, since leglin measures with the
// setting in force at that moment.
void mixleg(void) { chkini("MIXLEG")->legend.multi_line = 1; }

// All checked arguments are tested before anything is stored. The first valid call turns the whole
// legend to manual entries, so each line then needs its own call to get a sample. A pattern of -1
// asks for a line and symbol instead of a filled box.
void legpat(int ityp, int ithk, int isym, int iclr, int ipat, int ilin)
{
    glbvar *rec = chkini("LEGPAT");
    if (!started(rec)) return;
    int bad = jqqval(ityp, -1, 7);
    bad += jqqval(ithk, 1, 2147483647);
    bad += jqqval(isym, -1, 21);
    bad += jqqval(iclr, -1, 255);
    bad += jqqval(ilin, 1, TVX_LEGEND_LINES);
    if (bad != 0) return;
    tvx_legend &g = rec->legend;
    const int k = ilin - 1;
    g.by_hand = 1;
    g.style[k] = ityp;
    g.thick[k] = ithk;
    g.symbol[k] = isym;
    g.colour[k] = iclr == -1 ? rec->colour.current : iclr;
    g.pattern[k] = ipat;
    g.defined[k] = '1';
}

void legend(const char *cbuf, int ncor)
{
    glbvar *rec = jqqlev(2, 3, "LEGEND");
    if (rec == nullptr || !started(rec) || cbuf == nullptr) return;
    tvx_legend &g = rec->legend;
    // This flag has to be reset on each way out, including the return for a bad corner number
    // below.
    rec->area.user_coord = 1;
    if (g.by_hand == 0) {
        if (g.nlines > g.highest) warni1(42, g.nlines - g.highest);
    } else {
        for (int i = 1; i <= g.nlines; i++) {
            // A line left undefined is reported and gets no sample, but its text is still drawn.
            if (g.defined[i - 1] == '1') continue;
            qqserr("Undefined legend line");
            warni1(105, i);
        }
    }
    const int H = rec->text.height;
    const float fH = static_cast<float>(H), p = line_step(rec);
    const float f1 = g.line_factor, f2 = g.margin_factor, f3 = g.subline_factor;
    // If no entry has a line, the symbols and texts move left by k, as no room for a line is
    // needed: height 36 and factor 4 give 28. A single entry with a line style sets it to 0.
    int k = itrunc(fH * (f1 - 0.8f) * 0.25f);
    for (int i = 0; i < g.nlines; i++)
        if (g.style[i] >= 0) k = 0;
    // Besides the size, legend_width leaves the widest text and the title flag that are needed
    // further down.
    const int hgt = legend_height(rec, cbuf), wid = legend_width(rec, cbuf);
    int x = g.pos_x, y = g.pos_y;
    if (g.pos_mode == 1) {
        if (jqqval(ncor, 1, 8) != 0) {
            rec->area.user_coord = 0;
            return;
        }
        corner_position(rec, ncor, wid, hgt, &x, &y);
    }
    // Drops the area reserved through slegnd, which would otherwise keep the legend itself from
    // being drawn.
    if (rec->shield.automatic[TVX_SHIELD_LEGE - 1] != 0) shield("legend", "delete");

    const int f = frame_of(rec);
    // The size passed excludes the frame: with a thickness of 2 and a width of 100 the inner box
    // is 96 wide and starts at x + 1.
    if (f >= 1)
        dframe(rec, x + f - 1, y + f - 1, wid - 2 * f, hgt - 2 * f, f, 0);
    else if (f < 0)
        dframe(rec, x, y, wid, hgt, f, 0);
    y += itrunc(p * f2) + (f > 0 ? f : 0);
    const std::string title = title_text(rec);
    if (!title.empty()) {
        const int tl = qqnlms(rec, title.c_str());
        dtext(rec, title.c_str(), x + (wid - tl) / 2, y, 0, H);
        y += itrunc(1.5f * p);
    }
    // Centres the sample column and texts as one block below a wider title: with a width of 554
    // and a block of 180 + 200 the shift is 87.
    if (g.title_wider != 0)
        x += (wid - itrunc((1.0f + f1) * fH + static_cast<float>(g.widest))) / 2;
    else
        x += itrunc(p * f2) + (f > 0 ? f : 0);

    const bool samples = std::fabs(f1) > 0.001f;
    if (samples && g.nlines > 0) {
        // The samples overwrite these settings, so they are kept here and put back after the loop.
        const int colour = rec->colour.current, size = rec->symbol.size, style = rec->line.style;
        const int pattern = rec->pattern.code;
        rec->symbol.size = itrunc(0.8f * fH);
        const int x1 = x + itrunc(fH * f1);
        int yc = y + H / 2;
        for (int i = 0; i < g.nlines; i++) {
            const int nsub = sub_lines(rec, cbuf, i + 1);
            if (g.by_hand == 0 || g.defined[i] == '1') {
                qqsclr(rec, g.colour[i]);
                if (g.pattern[i] == -1) {
                    if (g.style[i] >= 0) {
                        qqlntp(rec, g.style[i]);
                        const int strokes = g.thick[i] > 1 ? g.thick[i] : 1;
                        for (int s = 1; s <= strokes; s++) {
                            // Strokes alternate about the centre line as in thick_passes: three of
                            // them get the offsets 0, 1 and -1.
                            const int d = s % 2 == 0 ? s / 2 : -(s - 1) / 2;
                            inityp(rec);
                            strtqq(rec, static_cast<float>(x), static_cast<float>(yc - d));
                            connqq(rec, static_cast<float>(x1), static_cast<float>(yc - d));
                        }
                        qqstrk(rec);
                    }
                    if (g.symbol[i] >= 0) dsymbl(rec, g.symbol[i], (x + x1) / 2 - k, yc);
                } else {
                    qqshdp(rec, g.pattern[i]);
                    qqlntp(rec, 0);
                    // The box is as high as the text and centred on the same line as the other
                    // samples; for height 36 it covers 36 rows.
                    const int top = yc - H / 2, bottom = top + H - 1;
                    const int bx[4] = {x, x1, x1, x}, by[4] = {bottom, bottom, top, top};
                    qqarea(rec, bx, by, 4);
                }
            }
            // Has to follow the advance of the text loop below, extra sub-lines included, or
            // samples and texts drift apart.
            yc += itrunc(p * static_cast<float>(nsub - 1) * f3 + p);
        }
        // Flushes the pending strokes before the colour and line style change back.
        qqstrk(rec);
        qqsclr(rec, colour);
        rec->symbol.size = size;
        qqlntp(rec, style);
        qqshdp(rec, pattern);
    }

    // Texts start one character height to the right of the samples, less the shift k.
    const int xt = x + itrunc(fH * f1) - k + (samples ? H : 0);
    int yt = y;
    const int colour = rec->colour.current;
    for (int i = 0; i < g.nlines; i++) {
        if (g.text_colours != 0) qqsclr(rec, g.colour[i]);
        const int nsub = sub_lines(rec, cbuf, i + 1);
        for (int j = 1; j <= nsub; j++) {
            // The first sub-line sits on the line's own position, level with the sample. Empty
            // sub-lines are not drawn but still take up their space.
            if (j > 1) yt += itrunc(p * f3);
            const std::string s = sub_line(rec, cbuf, i + 1, j);
            if (!s.empty()) dtext(rec, s.c_str(), xt, yt, 0, H);
        }
        yt += itrunc(p);
    }
    if (g.text_colours != 0) qqsclr(rec, colour);
    rec->area.user_coord = 0;
}

}  // extern "C"
