// The SVG writer: an SVG 1.0 document whose drawing area is the raster size
// in pixels, y downward. Lines are collected into line and polyline
// elements of at most 50 points, filled boxes become rect elements and
// hardware-font characters text elements; stroke and text attributes are
// carried by g groups, at most one open at a time. Output goes straight to
// the plot file.
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "devices/devices.h"
#include "devices/numtext.h"
#include "kernel/kernel.h"
#include "torvex.h"
#include "torvex_version.h"

namespace {

// The document's bytes are gathered in the writer's output block and
// written in large blocks, which takes far fewer system calls than the
// small pieces the elements are made of; the trailer writes what is left.
// The block is taken at the document start when there is a file to write
// and given back at the document's end.
void flush(glbvar *rec)
{
    tvx_svg &v = rec->svg;
    if (v.nout > 0 && v.out != nullptr) qqlbwrite(rec, v.out, static_cast<size_t>(v.nout));
    v.nout = 0;
}

void put(glbvar *rec, const char *text, size_t n)
{
    tvx_svg &v = rec->svg;
    if (static_cast<size_t>(v.nout) + n > TVX_SVG_OUT || v.out == nullptr) {
        flush(rec);
        if (n >= TVX_SVG_OUT || v.out == nullptr) {
            qqlbwrite(rec, text, n);
            return;
        }
    }
    std::memcpy(v.out + v.nout, text, n);
    v.nout += static_cast<int32_t>(n);
}

void release_block(tvx_svg &v)
{
    delete[] v.out;
    v.out = nullptr;
    v.nout = 0;
}

// Takes the output block for a document going into a file. Without it the
// plot goes on with no file: the one opened is closed and removed, and the
// plot end names none.
void take_block(glbvar *rec)
{
    tvx_svg &v = rec->svg;
    release_block(v);
    if (rec->io.out == nullptr) return;
    v.out = new (std::nothrow) char[TVX_SVG_OUT];
    if (v.out != nullptr) return;
    warnin(53);
    qqfail(rec, 53, true);
    std::fclose(rec->io.out);
    rec->io.out = nullptr;
    qqrmfl(rec->outfile.name);
}

// Formats one piece of markup (at most 255 characters) in the C locale and
// writes it.
__attribute__((format(printf, 2, 3))) void putf(glbvar *rec, const char *fmt, ...)
{
    char line[256];
    std::va_list args;
    va_start(args, fmt);
    const int n = qqvfmt(line, sizeof line, fmt, args);
    va_end(args);
    if (n > 0) put(rec, line, static_cast<size_t>(n) < sizeof line ? static_cast<size_t>(n) : sizeof line - 1);
}

// Writes one piece of markup built with the locale-free number text.
void put(glbvar *rec, const NumText &t) { put(rec, t.data(), t.size()); }

// "#%02x%02x%02x" of a colour.
NumText &colour_text(NumText &t, int r, int g, int b)
{
    return t.text('#').hex(static_cast<unsigned>(r)).hex(static_cast<unsigned>(g)).hex(static_cast<unsigned>(b));
}

// Family, weight and style of the 35 standard PostScript fonts.
struct FontStyle {
    const char *family, *weight, *style;
};

FontStyle font_style(int font)
{
    static const char *const weights[2] = {"normal", "bold"};
    if (font >= 0 && font <= 3)
        return {"Times", weights[font & 1], font >= 2 ? "italic" : "normal"};
    if (font >= 4 && font <= 11) {
        const int k = (font - 4) % 4;
        return {"Helvetica", weights[k & 1], k >= 2 ? "oblique" : "normal"};
    }
    if (font >= 18 && font <= 21) {
        const int k = font - 18;
        return {"Courier", weights[k & 1], k >= 2 ? "oblique" : "normal"};
    }
    if (font == 34) return {"Symbol", "normal", "normal"};
    return {"Times", "normal", "normal"};
}

// ISO 8859-1 codes of the internal codes 127..186.
const unsigned char national[60] = {
    0xC4, 0xD6, 0xDC, 0xE4, 0xF6, 0xFC, 0xDF, 0xC5, 0xD8, 0xC6, 0xE5, 0xF8, 0xE6, 0xD1, 0xF1,
    0xC7, 0xE7, 0xCB, 0xCF, 0xEB, 0xEF, 0xC1, 0xC9, 0xCD, 0xD3, 0xDA, 0xE1, 0xE9, 0xED, 0xF3,
    0xFA, 0xC0, 0xC8, 0xCC, 0xD2, 0xD9, 0xE0, 0xE8, 0xEC, 0xF2, 0xF9, 0xC2, 0xCA, 0xCE, 0xD4,
    0xDB, 0xE2, 0xEA, 0xEE, 0xF4, 0xFB, 0xC3, 0xE3, 0xD5, 0xF5, 0xDD, 0xFD, 0xFF, 0xA1, 0xBF,
};

int font_size(const glbvar *rec, float height)
{
    return static_cast<int>(22.0f * height * rec->scale.dev / 15.0f + 0.5f);
}

// Holds point i with its text keys.
void hold_point(tvx_svg &v, int i, float x, float y)
{
    v.x[i] = x;
    v.y[i] = y;
    v.kx[i] = qqnkey(x, 2);
    v.ky[i] = qqnkey(y, 2);
}

// One held coordinate as "%.2f", from its key where it has one.
char *put_coord(char *p, int64_t key, float value)
{
    return key >= 0 ? qqnkfix(p, key, 2) : qqnfix(p, value, 2);
}

// Whether a coordinate with its key is written as a held one is.
bool same_coord(int64_t key, float value, int64_t held_key, float held)
{
    if (key >= 0 && held_key >= 0) return key == held_key;
    return qqnsame(value, held, 2);
}

// Writes the held points as one line or polyline element.
void write_points(glbvar *rec)
{
    tvx_svg &v = rec->svg;
    if (v.npts < 2) return;
    if (v.group != 1) qqsvg1(rec, 1);
    if (v.npts == 2) {
        // <line x1="%.2f" y1="%.2f" x2="%.2f" y2="%.2f"/>
        static const char *const names[4] = {"<line x1=\"", "\" y1=\"", "\" x2=\"", "\" y2=\""};
        const float values[4] = {v.x[0], v.y[0], v.x[1], v.y[1]};
        const int64_t keys[4] = {v.kx[0], v.ky[0], v.kx[1], v.ky[1]};
        char text[1500];
        char *p = text;
        for (int i = 0; i < 4; i++) {
            const size_t n = std::strlen(names[i]);
            std::memcpy(p, names[i], n);
            p = put_coord(p + n, keys[i], values[i]);
        }
        std::memcpy(p, "\"/>\n", 4);
        put(rec, text, static_cast<size_t>(p + 4 - text));
        return;
    }
    // Each pair " %.2f, %.2f", formatted as printf does in the C locale,
    // five to a line; the pairs are gathered in a buffer on the stack, which
    // is written whenever it could not take another one.
    static const char head[] = "<polyline points=\"\n";
    put(rec, head, sizeof head - 1);
    char text[4096];
    size_t used = 0;
    for (int i = 0; i < v.npts; i++) {
        if (used > sizeof text - 650) {
            put(rec, text, used);
            used = 0;
        }
        char *p = text + used;
        *p++ = ' ';
        p = put_coord(p, v.kx[i], v.x[i]);
        *p++ = ',';
        *p++ = ' ';
        p = put_coord(p, v.ky[i], v.y[i]);
        if ((i + 1) % 5 == 0 && i + 1 < v.npts) *p++ = '\n';
        used = static_cast<size_t>(p - text);
    }
    put(rec, text, used);
    put(rec, "\"/>\n", 4);
}

// Ends the line: the last held point is kept, so that a draw after a colour
// change continues from it.
void end_line(glbvar *rec)
{
    tvx_svg &v = rec->svg;
    write_points(rec);
    if (v.npts > 0) {
        v.last_x = v.x[v.npts - 1];
        v.last_y = v.y[v.npts - 1];
    }
    v.npts = 0;
}

void document_start(glbvar *rec, float x, float y)
{
    take_block(rec);
    putf(rec, "<?xml version=%c1.0%c ", '"', '"');
    putf(rec, "encoding=%cISO-8859-1%c standalone=%cno%c?>\n", '"', '"', '"', '"');
    putf(rec, "<!DOCTYPE svg PUBLIC %c-//W3C//DTD SVG 20010904//EN%c\n", '"', '"');
    putf(rec, "  %chttp://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd%c>\n", '"', '"');
    putf(rec, "<!-- Created by TORVEX (https://torvex.example.org)\n");
    putf(rec, "Version: %4.1f\n", double(static_cast<float>(TORVEX_VERSION)));
    putf(rec, "Date   : %s %s\n", dddate(), ddtime());
    putf(rec, "-->\n");
    putf(rec, "<svg width=%c%d%c height=%c%d%c\n", '"', static_cast<int>(x + 1.5f), '"', '"',
         static_cast<int>(y + 1.5f), '"');
    putf(rec, "  xmlns=%chttp://www.w3.org/2000/svg%c\n", '"', '"');
    putf(rec, "  xmlns:xlink=%chttp://www.w3.org/1999/xlink%c>\n\n", '"', '"');
    tvx_svg &v = rec->svg;
    v.group = 0;
    v.width = 1.0f;
    v.npts = 0;
    v.last_x = 0.0f;
    v.last_y = 0.0f;
}

}  // namespace

void qqsvg1(glbvar *rec, int mode, const SvgGlyph *glyph)
{
    tvx_svg &v = rec->svg;
    if (mode == 0) {
        if (v.group != 0) put(rec, "</g>\n", 5);
        v.group = 0;
        return;
    }
    if (mode == 1) {
        if (v.group == 2) qqsvg1(rec, 0);
        if (v.group != 1) {
            NumText t;
            colour_text(t.text("<g fill=\"none\" stroke=\""), v.rgb[0], v.rgb[1], v.rgb[2]).text("\" ");
            put(rec, t);
            put(rec, NumText().text("stroke-width=\"").fix(v.width, 3).text("\">\n"));
            v.group = 1;
        }
        return;
    }
    if (mode == 2 && glyph != nullptr) {
        if (v.group == 1) qqsvg1(rec, 0);
        if (v.group != 2) {
            const FontStyle fs = font_style(glyph->font);
            const int size = font_size(rec, glyph->height);
            put(rec, NumText().text("<g font-family=\"").text(fs.family).text("\" "));
            put(rec, NumText().text("font-weight=\"").text(fs.weight).text("\" "));
            put(rec, NumText().text("font-style=\"").text(fs.style).text("\"\n"));
            put(rec, NumText().text("font-size=\"").num(size).text("\" "));
            NumText t;
            colour_text(t.text("stroke=\"none\" fill=\""), v.rgb[0], v.rgb[1], v.rgb[2]).text("\">\n");
            put(rec, t);
            v.group = 2;
            v.group_font = glyph->font;
            v.group_size = size;
        }
    }
}

void qqsvg2(glbvar *rec, float x, float y, int op)
{
    tvx_svg &v = rec->svg;
    switch (op) {
    case 1:
        document_start(rec, x, y);
        break;
    case 2:
    {
        if (v.npts <= 0 || v.npts >= TVX_SVG_POINTS) {
            hold_point(v, 0, v.last_x, v.last_y);
            v.npts = 1;
            v.drawn = 0;
        }
        // A point written as the last held one adds nothing, except as the
        // first segment of the line, which stays so that a dot is drawn.
        const int64_t kx = qqnkey(x, 2), ky = qqnkey(y, 2);
        const int last = v.npts - 1;
        if (v.drawn && same_coord(kx, x, v.kx[last], v.x[last]) && same_coord(ky, y, v.ky[last], v.y[last])) break;
        v.drawn = 1;
        v.x[v.npts] = x;
        v.y[v.npts] = y;
        v.kx[v.npts] = kx;
        v.ky[v.npts] = ky;
        v.npts++;
        if (v.npts == TVX_SVG_POINTS) {
            // A full piece is written; its last point starts the next one.
            write_points(rec);
            v.x[0] = x;
            v.y[0] = y;
            v.kx[0] = kx;
            v.ky[0] = ky;
            v.npts = 1;
        }
        break;
    }
    case 3:
        write_points(rec);
        hold_point(v, 0, x, y);
        v.npts = 1;
        v.drawn = 0;
        break;
    case 6:
        end_line(rec);
        qqsvg1(rec, 0);
        v.width = x;
        break;
    case 9:
        end_line(rec);
        break;
    case 999:
        end_line(rec);
        qqsvg1(rec, 0);
        put(rec, "</svg>\n", 7);
        flush(rec);
        release_block(v);
        break;
    default:
        break;
    }
}

void qqsvg3(glbvar *rec, int r, int g, int b)
{
    qqsvg2(rec, 0.0f, 0.0f, 9);
    qqsvg1(rec, 0);
    tvx_svg &v = rec->svg;
    v.rgb[0] = static_cast<uint8_t>(r & 0xFF);
    v.rgb[1] = static_cast<uint8_t>(g & 0xFF);
    v.rgb[2] = static_cast<uint8_t>(b & 0xFF);
}

void qqsvg4(glbvar *rec, float x, float y, float w, float h, int r, int g, int b)
{
    // A line drawn before the box is written first, so that the box covers
    // it as it does on every other device.
    end_line(rec);
    if (rec->svg.group == 0) qqsvg1(rec, 1);
    NumText t;
    t.text("<rect x=\"").fix(x, 2).text("\" y=\"").fix(y, 2).text("\" ");
    t.text("width=\"").fix(w, 2).text("\" height=\"").fix(h, 2).text("\"\n");
    colour_text(t.text(" fill=\""), r & 0xFF, g & 0xFF, b & 0xFF).text("\" stroke=\"none\"/>\n");
    put(rec, t);
}

void qqsvg5(glbvar *rec, int code, float x, float y, const SvgGlyph &glyph)
{
    tvx_svg &v = rec->svg;
    // A pending line is written first (its last point is kept), so that it
    // stands in the document before the text drawn after it.
    qqsvg2(rec, 0.0f, 0.0f, 9);
    if (v.group == 1) qqsvg1(rec, 0);
    // A text group carries one font and size; another one needs its own.
    if (v.group == 2 && (v.group_font != glyph.font || v.group_size != font_size(rec, glyph.height)))
        qqsvg1(rec, 0);
    if (v.group == 0) qqsvg1(rec, 2, &glyph);

    const float a = static_cast<float>(glyph.angle) * 0.017453292f;
    x -= glyph.raise * std::sin(a);
    y -= glyph.raise * std::cos(a);
    float dx = 0.0f, dy = 0.0f;
    qqdpnt(rec, x, y, &dx, &dy);
    NumText t;
    t.text("<text x=\"").fix(dx, 2).text("\" y=\"").fix(dy, 2).text('"');
    if (glyph.angle != 0)
        t.text(" rotate=\"").num(-glyph.angle).text("\">");
    else
        t.text('>');
    put(rec, t);

    int c = code;
    if (c > 186)
        c = ' ';
    else if (c > 126)
        c = national[c - 127];
    else if (c < 32)
        c = ' ';  // control codes have no place in XML text
    if (c == '&')
        put(rec, "&amp;</text>\n", 13);
    else if (c == '<')
        put(rec, "&lt;</text>\n", 12);
    else if (c == '>')
        put(rec, "&gt;</text>\n", 12);
    else
        put(rec, NumText().text(static_cast<char>(c)).text("</text>\n"));
}

namespace {

void svg_header(glbvar *rec)
{
    const float w = static_cast<float>(rec->window.w - 1), h = static_cast<float>(rec->window.h - 1);
    qqsvg2(rec, w, h, 1);
    if (rec->modes.eff_screen != 2) qqsvg4(rec, 0.0f, 0.0f, w, h, 0, 0, 0);
}

void svg_point(glbvar *rec, float x, float y, int pen) { qqsvg2(rec, x, y, pen); }

void svg_colour(glbvar *rec, int n)
{
    const uint32_t c = static_cast<uint32_t>(rec->colour.table[((n % 256) + 256) % 256]);
    qqsvg3(rec, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

void svg_box(glbvar *rec, float x1, float y1, float x2, float y2, int colour)
{
    qqstrk(rec);
    float ax, ay, bx, by;
    device_box(rec, x1, y1, x2, y2, &ax, &ay, &bx, &by);
    const uint32_t c = static_cast<uint32_t>(rec->colour.table[((colour % 256) + 256) % 256]);
    qqsvg4(rec, ax, ay, bx - ax + 1.0f, by - ay + 1.0f, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// A solid polygon in the current colour. The line drawn before it is
// written first, so that the polygon covers it as on the other devices.
// The fill rule is even-odd, as the library's fills are on every device.
void svg_polygon(glbvar *rec, const float *x, const float *y, int n)
{
    qqsvg2(rec, 0.0f, 0.0f, 9);
    qqsvg1(rec, 1);
    const tvx_svg &v = rec->svg;
    NumText head;
    colour_text(head.text("<polygon fill=\""), v.rgb[0], v.rgb[1], v.rgb[2]).text("\" fill-rule=\"evenodd\" points=\"\n");
    put(rec, head);
    for (int i = 0; i < n; i++) {
        float px = 0.0f, py = 0.0f;
        qqdpnt(rec, x[i], y[i], &px, &py);
        // " %.2f, %.2f", five to a line
        NumText t;
        t.text(' ').fix(px, 2).text(", ").fix(py, 2);
        if ((i + 1) % 5 == 0 && i + 1 < n) t.text('\n');
        put(rec, t);
    }
    put(rec, "\"/>\n", 4);
}

void svg_width(glbvar *rec, float width, bool) { qqsvg2(rec, width, 0.0f, 6); }

// Ends the document; the plot end closes the file.
int svg_trailer(glbvar *rec)
{
    qqsvg2(rec, 0.0f, 0.0f, 999);
    return 1;
}

}  // namespace

// Hardware text in the standard fonts as SVG text elements.
float svg_text_advance(const glbvar *, int w, float h)
{
    const float t = std::trunc(h * 1.857143f * 0.25f);
    return static_cast<float>(w) * t / 40.0f;
}

void svg_text(glbvar *rec, int code, float x, float y, float b, float)
{
    const tvx_text &t = rec->text;
    const SvgGlyph glyph{t.hw_font, static_cast<float>(t.height), t.angle, b};
    qqsvg5(rec, code, x, y, glyph);
}

const WriterOps svg_writer = {
    .header = svg_header,
    .point = svg_point,
    .colour = svg_colour,
    .width = svg_width,
    .box = svg_box,
    .polygon = svg_polygon,
    .trailer = svg_trailer,
    .text_advance = svg_text_advance,
    .text = svg_text,
};
