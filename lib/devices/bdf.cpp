// Bitmap fonts read from BDF files of the installation, for text on the
// window and the virtual raster: a family and pixel height choose one of
// four sizes, each file is read once per process, and every character is
// drawn pixel by pixel into the device's pixel target, rotated by the text
// angle.
//
// The files are untrusted: lines are cut at 511 characters, a glyph line
// before CHARS or a file without glyphs is refused, glyphs beyond the
// count CHARS announces are dropped, and nothing is drawn without a
// raster to draw into.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "devices/bdf.h"
#include "devices/fontcodes.h"
#include "devices/pixeltarget.h"

namespace {

struct Glyph {
    int bbx_w = 0, bbx_h = 0, bbx_x = 0, bbx_y = 0;
    int dwidth_x = 0, dwidth_y = 0;
    int encoding = -1;
    std::string bitmap;
};

struct Font {
    int point = 0, xres = 0, yres = 0;
    int box_w = 0, box_h = 0, box_x = 0, box_y = 0;
    int count = 0;
    std::vector<Glyph> glyphs;
};

const char *const kFiles[12] = {"complx10", "complx12", "complx14", "complx18", "simplx8", "simplx10",
                                "simplx12", "simplx14", "helve10",  "helve12",  "helve14",  "helve18"};

// Every font read lives for the rest of the process; the slots of the
// twelve files point into them.
std::vector<std::unique_ptr<Font>> loaded;
Font *fonts[12];
Font *bdf = nullptr;

const Glyph *find(const Font &f, int code)
{
    for (const Glyph &g : f.glyphs)
        if (g.encoding == code) return &g;
    return nullptr;
}

int font_index(int family, int h)
{
    if (family == 2) return h < 9 ? 4 : h < 11 ? 5 : h < 13 ? 6 : 7;
    const int base = family == 3 ? 8 : 0;
    return base + (h < 11 ? 0 : h < 13 ? 1 : h < 17 ? 2 : 3);
}

bool starts(const char *line, const char *key) { return std::strncmp(line, key, std::strlen(key)) == 0; }

}  // namespace

int qqgetbdf(const char *path)
{
    FILE *f = path != nullptr ? std::fopen(path, "r") : nullptr;
    if (f == nullptr) return 1;
    const int status = qqgetbdff(f);
    std::fclose(f);
    return status;
}

int qqgetbdff(FILE *f)
{
    std::unique_ptr<Font> font(new (std::nothrow) Font);
    if (!font) return 2;
    int status = 0;
    try {
        char line[512];
        bool in_bitmap = false, have_chars = false;
        Glyph cur;
        int c;
        for (;;) {
            // One line, at most 511 characters; the rest of a longer one is
            // dropped.
            size_t n = 0;
            while ((c = std::fgetc(f)) != EOF && c != '\n') {
                if (n < sizeof line - 1) line[n++] = static_cast<char>(c);
            }
            if (n == 0 && c == EOF) break;
            line[n] = '\0';
            line[std::strcspn(line, "\r\n")] = '\0';
            const bool glyph_line = starts(line, "ENCODING ") || starts(line, "DWIDTH ") || starts(line, "BBX ") ||
                                    starts(line, "BITMAP") || starts(line, "ENDCHAR");
            if (glyph_line && !have_chars) {
                status = 1;
                break;
            }
            if (starts(line, "COMMENT") || starts(line, "STARTFONT") || starts(line, "FONT ")) {
            } else if (starts(line, "SIZE ")) {
                std::sscanf(line + 5, "%d %d %d", &font->point, &font->xres, &font->yres);
            } else if (starts(line, "FONTBOUNDINGBOX")) {
                std::sscanf(line + 15, "%d %d %d %d", &font->box_w, &font->box_h, &font->box_x, &font->box_y);
            } else if (starts(line, "CHARS ")) {
                int k = 0;
                if (have_chars || std::sscanf(line + 6, "%d", &k) != 1 || k < 1 || k > 65536) {
                    status = 1;
                    break;
                }
                font->count = k;
                font->glyphs.reserve(static_cast<size_t>(k));
                have_chars = true;
            } else if (starts(line, "ENCODING ")) {
                std::sscanf(line + 9, "%d", &cur.encoding);
            } else if (starts(line, "DWIDTH ")) {
                std::sscanf(line + 7, "%d %d", &cur.dwidth_x, &cur.dwidth_y);
            } else if (starts(line, "BBX ")) {
                std::sscanf(line + 4, "%d %d %d %d", &cur.bbx_w, &cur.bbx_h, &cur.bbx_x, &cur.bbx_y);
            } else if (starts(line, "BITMAP")) {
                in_bitmap = true;
                cur.bitmap.clear();
            } else if (starts(line, "ENDCHAR")) {
                if (static_cast<int>(font->glyphs.size()) < font->count) font->glyphs.push_back(cur);
                cur = Glyph();
                in_bitmap = false;
            } else if (in_bitmap) {
                cur.bitmap += line;
                cur.bitmap += '\n';
            }
            if (c == EOF) break;
        }
        if (status == 0 && font->glyphs.empty()) status = 1;
    } catch (const std::bad_alloc &) {
        status = 2;
    }
    if (status != 0) return status;
    try {
        loaded.push_back(std::move(font));
    } catch (const std::bad_alloc &) {
        return 2;
    }
    bdf = loaded.back().get();
    return 0;
}

void qqbdf1(const int *family, const int *height, short *widths, const int *charset, int *status)
{
    set_font_charset(*charset == 2 ? 3 : *charset);
    const int k = font_index(*family, *height);
    *status = 0;
    if (fonts[k] == nullptr) {
        const char *root = std::getenv("TORVEX");
        std::string path = root != nullptr && root[0] != '\0' ? root : "/usr/local/torvex";
        path += "/fonts/";
        path += kFiles[k];
        path += ".bdf";
        if (path.size() > 4096) {
            *status = 1;
            return;
        }
        const int st = qqgetbdf(path.c_str());
        if (st != 0) {
            *status = st;
            return;
        }
        fonts[k] = bdf;
    }
    bdf = fonts[k];
    for (int c = 32; c <= 240; c++) {
        const int f = qqgiso(&c);
        const Glyph *g = find(*bdf, f);
        widths[c - 32] = static_cast<short>(g != nullptr ? 10 * g->dwidth_x : 0);
    }
}

namespace {

// Pixels outside the current raster are dropped one by one.
void draw_pixel(const PixelOps &target, int x, int y)
{
    int w, h;
    target.size(&w, &h);
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    target.point(x, y);
}

long long rnd(double v) { return static_cast<long long>(v + 0.5); }

}  // namespace

void qqbdfpix(const int *device, const int *x, const int *y) { draw_pixel(pixel_target(*device), *x, *y); }

void qqbdf2(const int *code, const int *x, const int *y, const float *angle, const int *device)
{
    if (bdf == nullptr) return;
    // Bitmap text needs a raster: on the vector devices there is none.
    const PixelOps &target = pixel_target(*device);
    int w, h;
    target.size(&w, &h);
    if (w < 1 || h < 1) return;
    double s, c;
    if (*angle == 0.0f) {
        s = 0.0;
        c = 1.0;
    } else if (*angle == 90.0f) {
        s = 1.0;
        c = 0.0;
    } else {
        const double a = static_cast<double>(*angle) * 3.1415927 / 180.0;
        s = std::sin(a);
        c = std::cos(a);
    }
    const int f = qqgiso(code);
    const Glyph *g = find(*bdf, f);
    // A code the font lacks takes the blank, or the glyph at position 32.
    if (g == nullptr) g = find(*bdf, 32);
    if (g == nullptr && bdf->glyphs.size() > 32) g = &bdf->glyphs[32];
    if (g == nullptr) return;
    long long gx = g->bbx_x, gy = static_cast<long long>(g->bbx_y) + g->bbx_h - 1;
    for (char ch : g->bitmap) {
        if (ch == '\n') {
            gx = g->bbx_x;
            gy--;
            continue;
        }
        int v;
        if (ch >= '0' && ch <= '9')
            v = ch - '0';
        else if (ch >= 'A' && ch <= 'F')
            v = ch - 'A' + 10;
        else
            continue;
        for (int bit = 3; bit >= 0; bit--, gx++) {
            if (((v >> bit) & 1) == 0) continue;
            const double dx = c * static_cast<double>(gx) - s * static_cast<double>(gy);
            const double dy = s * static_cast<double>(gx) + c * static_cast<double>(gy);
            const long long X = *x + rnd(dx), Y = *y - rnd(dy);
            if (X < 0 || Y < 0 || X >= w || Y >= h) continue;
            target.point(static_cast<int>(X), static_cast<int>(Y));
        }
    }
}
