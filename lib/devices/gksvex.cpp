// The GKSVEX text metafile: a page line followed by 10-character fields,
// eight to a line: coordinate pairs as fractions of the longer page side,
// pen codes, colour codes and the end code. Writer and reader.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "devices/devices.h"
#include "devices/gksfields.h"
#include "devices/numtext.h"
#include "kernel/kernel.h"

namespace {

// One field "%10.7f"; the writer's values (coordinates in 0..1 and colour
// codes) never take more than ten characters.
void put_field(glbvar *rec, float v)
{
    char field[48];
    qqnfix(field, v, 7, 10);
    qqsbuf(rec, field, 10);
}

// A coordinate field; values are kept inside 0..1 so that every field has
// ten characters and the reader never takes a coordinate for a code.
void put_coordinate(glbvar *rec, float v)
{
    if (!(v >= 0.0f)) v = 0.0f;
    if (v > 1.0f) v = 1.0f;
    put_field(rec, v);
}

// One number of the page line: the first ten characters of text, blanks
// before it, in the C locale; false when they hold no finite number.
bool page_number(const char *text, double *v)
{
    const char *p = text, *end = text + 10;
    while (p < end && (*p == ' ' || *p == '\t')) p++;
    if (p < end && *p == '+') p++;
    const auto r = std::from_chars(p, end, *v, std::chars_format::general);
    return r.ec == std::errc() && std::isfinite(*v);
}

}  // namespace

// Page line and device scale at the plot start.
void qqgks1(glbvar *rec)
{
    const float W = static_cast<float>(rec->base.page_w);
    const float H = static_cast<float>(rec->base.page_h);
    const float f = rec->scale.factor * rec->scale.unit;
    float a = W * f / 100.0f, b = H * f / 100.0f;
    if (rec->modes.page_rot == 1) std::swap(a, b);
    char line[64];
    int n = qqfmt(line, sizeof line, "%10.1f%10.1f\n", static_cast<double>(a), static_cast<double>(b));
    qqlbwrite(rec, line, static_cast<size_t>(n));
    rec->scale.dev = 1.0f / std::fmax(W, H);
    rec->writer.gks_pen = 0;
}

// One point in device units (fractions of the longer side, y upward).
void qqgks2(glbvar *rec, float x, float y, int pen)
{
    put_coordinate(rec, x);
    put_coordinate(rec, y);
    if (pen != rec->writer.gks_pen) {
        qqsbuf(rec, pen == 2 ? " 2.0000000" : " 3.0000000", 10);
        rec->writer.gks_pen = pen;
    }
}

// Colour change: escapes of 89 colours each, then 9 + the rest.
void qqgks3(glbvar *rec, int n)
{
    if (n == rec->colour.current) return;
    int c = ((n % 256) + 256) % 256;
    if (c == 0) c = 256;
    int q = c / 89, r = c % 89;
    if (r == 0) {
        r = 89;
        q--;
    }
    for (int i = 0; i < q; i++) qqsbuf(rec, "99.0000000", 10);
    put_field(rec, static_cast<float>(9 + r));
}

// End code at the plot end.
void qqgks4(glbvar *rec)
{
    qqsbuf(rec, " 9.0000000", 10);
    rec->writer.gks_pen = 0;
}

int qqincgks(glbvar *rec, const char *file, int x, int y, int w, int h)
{
    FILE *in = std::fopen(file, "r");
    if (in == nullptr) return -1;
    const int status = qqincgks(rec, in, x, y, w, h);
    std::fclose(in);
    return status;
}

int qqincgks(glbvar *rec, FILE *in, int x, int y, int w, int h)
{
    gksvex::Reader reader(in);
    const char *text = nullptr;
    size_t len = 0;
    if (!reader.line(&text, &len)) return -2;
    // The page line with its newline; it must hold both number columns.
    char line[512];
    if (len > sizeof line - 2) len = sizeof line - 2;
    std::memcpy(line, text, len);
    line[len] = '\n';
    line[len + 1] = '\0';
    if (std::strlen(line) < 20) return -2;
    // The page line is read in the C locale, as the writer wrote it,
    // whatever locale the program has set.
    double pw = 0.0, ph = 0.0;
    if (!page_number(line, &pw) || !page_number(line + 10, &ph) || !(pw > 0.0) || !(ph > 0.0)) return -3;
    // The box the picture is fitted into must have an area.
    if (w < 1 || h < 1) return -4;
    pw *= 100.0;
    ph *= 100.0;
    const double fit = std::fmin(w / pw, h / ph);
    const double k = std::fmax(pw, ph) * fit;
    const double yb = y + ph * fit;

    int pen = 3;  // a pair before any pen code is taken as a move
    double coord[2] = {0.0, 0.0};
    int have = 0;  // coordinates held of the pending pair
    auto draw_pending = [&]() {
        if (have == 2) {
            xjdraw(rec, static_cast<float>(x + coord[0] * k), static_cast<float>(yb - coord[1] * k), pen);
            have = 0;
        }
    };
    gksvex::Field f;
    while (reader.next(&f)) {
        switch (f.kind) {
        case gksvex::Kind::Coordinate:
            if (have == 2) draw_pending();
            coord[have++] = f.value;
            break;
        case gksvex::Kind::Pen:
            pen = f.pen;
            break;
        case gksvex::Kind::End:
            draw_pending();
            return 0;
        case gksvex::Kind::Colour:
            draw_pending();
            // A colour beyond the table comes from a damaged record and
            // leaves the current colour.
            if (rec->opts.file_colours == 0 && gksvex::table_colour(f.colour)) qqsclr(rec, f.colour);
            break;
        case gksvex::Kind::Bad:
            return -3;
        }
    }
    return -2;
}

namespace {
int gks_trailer(glbvar *rec)
{
    xjdraw(rec, 0.0f, 0.0f, 3);
    qqgks4(rec);
    return 1;
}
}  // namespace

// The metafile has no filled box: boxes are drawn as zigzag lines.
const WriterOps gksvex_writer = {
    .header = qqgks1,
    .point = qqgks2,
    .colour = qqgks3,
    .box = qqdzig,
    .trailer = gks_trailer,
};
