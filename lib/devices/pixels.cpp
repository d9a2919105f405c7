// Pixel mode: single pixels, rows and rectangles of the current raster,
// which is the window image on a window, the virtual raster on a raster
// device, and on PostScript and PDF a true-colour raster that lives only
// while pixel mode lasts and is then placed into the page as an image.
// Also the bitmap dump files of rimage and wimage.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "devices/devices.h"
#include "devices/pdf.h"
#include "devices/pixels.h"
#include "devices/pixeltarget.h"
#include "devices/ps.h"
#include "devices/raster.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// The window size fields as they were before PostScript/PDF pixel mode
// gave them the size of its raster.
struct SavedSize {
    int w = 0, h = 0;
};
SavedSize saved_size;

// The raster pixel mode draws on: the window image, or the virtual raster
// (raster devices and PostScript/PDF pixel mode).
const PixelOps &target(const glbvar *rec) { return pixel_target(rec->base.device); }

// PostScript and PDF pages make a raster of their own for pixel mode.
bool page_device(const glbvar *rec) { return qqdcap(rec, kCapPaper); }

// Bytes a pixel of the caller's arrays take in the image mode.
int px_bytes(const glbvar *rec) { return rec->image.img_mode == 1 ? 3 : 1; }

void write_row(glbvar *rec, const unsigned char *bytes, int x, int y, int n) { target(rec).put_row(bytes, x, y, n); }

void read_rows(glbvar *rec, unsigned char *bytes, int x, int y, int n, int rows)
{
    target(rec).read_rows(bytes, x, y, n, rows);
}

// Exchanges the window size fields with the image size fields (PostScript
// and PDF pixel mode with imgsiz).
void swap_size(glbvar *rec)
{
    std::swap(rec->window.w, rec->image.size_w);
    std::swap(rec->window.h, rec->image.size_h);
}

bool page_rotated(const glbvar *rec) { return rec->base.page_w > rec->base.page_h && rec->modes.page_rot != 2; }

// The raster of PostScript/PDF pixel mode placed into the page.
void place_raster(glbvar *rec)
{
    const tvx_image &im = rec->image;
    float X0, Y0, BW, BH;
    if (im.box_set == 1) {
        X0 = static_cast<float>(im.box[0]);
        Y0 = static_cast<float>(im.box[1] + im.box[3] - 1);
        BW = static_cast<float>(im.box[2]);
        BH = static_cast<float>(im.box[3]);
    } else {
        X0 = 0.0f;
        Y0 = static_cast<float>(rec->base.page_h);
        BW = static_cast<float>(rec->base.page_w + 1);
        BH = static_cast<float>(rec->base.page_h + 1);
    }
    const int w = rec->window.w, h = rec->window.h;
    const float s = rec->scale.dev, H = static_cast<float>(rec->base.page_h);
    const bool rot = page_rotated(rec);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    if (qqdfam(rec) == Family::Pdf) {
        qqpdf2(static_cast<float>(w) + 0.5f, static_cast<float>(h) + 0.5f, 10);
        for (int y = 0; y < h; y++) {
            qqvrdr(row.data(), 0, y, -w, 1);
            qqpdf7(row.data(), 3 * w);
        }
        qqpdf2(0.0f, 0.0f, 11);
        if (rot)
            qqpdf2(Y0 * s, X0 * s, 12);
        else
            qqpdf2(X0 * s, (H - Y0) * s, 12);
        if (rot) qqpdf2(0.0f, 0.0f, 13);
        qqpdf2(BW * s, BH * s, 14);
        return;
    }
    drwpsc(rec, 0.0f, 0.0f, 9);
    char buf[200];
    int n = qqfmt(buf, sizeof buf, "/picstr %d string def ", 3 * w);
    qpsbuf(rec, buf, n);
    const float c = 0.1417322835f * s;
    const float tx = rot ? Y0 * c : X0 * c, ty = rot ? X0 * c : (H - Y0) * c;
    n = qqfmt(buf, sizeof buf, "gsave %10.3f %10.3f translate ", tx, ty);
    qpsbuf(rec, buf, n);
    if (rot) qpsbuf(rec, "90 rotate ", 10);
    n = qqfmt(buf, sizeof buf, "%10.3f %10.3f scale %d %d 8 [%d 0 0 %d 0 %d] ", BW * c, BH * c, w, h, w, -h, h);
    qpsbuf(rec, buf, n);
    qpsbuf(rec, "{currentfile picstr readhexstring pop} false 3 ", 47);
    qpsbuf(rec, "colorimage ", 11);
    qpsbuf(rec, nullptr, -1);
    static const char hex[] = "0123456789ABCDEF";
    std::string text(static_cast<size_t>(w) * 6, ' ');
    for (int y = 0; y < h; y++) {
        qqvrdr(row.data(), 0, y, -w, 1);
        for (int i = 0; i < 3 * w; i++) {
            text[2 * static_cast<size_t>(i)] = hex[row[static_cast<size_t>(i)] >> 4];
            text[2 * static_cast<size_t>(i) + 1] = hex[row[static_cast<size_t>(i)] & 15];
        }
        qqsbuf(rec, text.data(), 6 * w);
    }
    qqsbuf(rec, " ", 1);
    qpsbuf(rec, "grestore ", 9);
}

// Pixel mode required for the writers and readers: warning 55 otherwise.
glbvar *pixel_gate(const char *name)
{
    glbvar *rec = jqqlev(1, 3, name);
    if (rec == nullptr) return nullptr;
    if (rec->image.pixel_mode != 1) {
        warnin(55);
        return nullptr;
    }
    return rec;
}

int raster_w(const glbvar *rec) { return rec->window.w; }
int raster_h(const glbvar *rec) { return rec->window.h; }

// The part of a row of n array pixels starting at column x that lies in
// the raster: *skip array pixels dropped at the left, the count kept.
int clip_row(int x, int n, int width, int *skip, int *start)
{
    *skip = 0;
    *start = x;
    long long count = n;
    if (x < 0) {
        *skip = static_cast<int>(std::min<long long>(-static_cast<long long>(x), n < 0 ? 0 : n));
        count -= -static_cast<long long>(x);
        *start = 0;
    }
    count = std::min<long long>(count, static_cast<long long>(width) - *start);
    return count < 1 ? 0 : static_cast<int>(count);
}

}  // namespace

bool qqpxini(glbvar *rec)
{
    if (rec->image.pixel_mode == 1) {
        warnin(54);
        return false;
    }
    if (!qqdcap(rec, kCapPixels)) {
        warnin(40);
        return false;
    }
    qqstrk(rec);
    // A window's image is taken; a raster device's raster is there already.
    bool ok = target(rec).hold();
    if (ok && page_device(rec)) {
        if (rec->image.size_set == 1) swap_size(rec);
        saved_size = {rec->window.w, rec->window.h};
        // Without a size of its own the raster takes the page's shape.
        const int given = rec->window.w > 0 && rec->window.h > 0 ? 1 : 0;
        const int st = qqvini(rec->base.page_w, rec->base.page_h, &rec->window.w, &rec->window.h, given,
                              rec->modes.eff_screen, 1);
        if (st != 0) {
            qqvfin();
            // The size fields go back to what they were before the exchange.
            rec->window.w = saved_size.w;
            rec->window.h = saved_size.h;
            if (rec->image.size_set == 1) swap_size(rec);
            ok = false;
        } else {
            qqvvlt(rec->colour.table_no, rec->colour.table);
        }
    }
    if (!ok) {
        warnin(53);
        return false;
    }
    rec->image.pixel_mode = 1;
    return true;
}

void qqpxfin(glbvar *rec)
{
    if (rec->image.pixel_mode != 1) {
        warnin(55);
        return;
    }
    target(rec).release();
    if (page_device(rec)) {
        if (qqvhas()) place_raster(rec);
        qqvfin();
        rec->window.w = saved_size.w;
        rec->window.h = saved_size.h;
        if (rec->image.size_set == 1) swap_size(rec);
    }
    rec->image.pixel_mode = 0;
}

void qqpxend(glbvar *rec)
{
    if (qqzhas()) {
        int status = 0;
        qqzbuf(1, &status);
        rec->image.zbuffer = 0;
    }
    if (rec->image.pixel_mode == 1) qqpxfin(rec);
}

namespace {

// Writes (mode 0) or reads (mode 1) the dump file of a window or raster;
// *status as the target's dump gives it. A window's image is taken for the
// transfer unless pixel mode holds it already, and given back afterwards
// (a read has put it on the window). False after warning 53 when the
// window image cannot be had.
bool dump_file(glbvar *rec, const char *file, int mode, int *status)
{
    const PixelOps &t = target(rec);
    const bool own = rec->image.pixel_mode != 1;
    if (own && !t.hold()) {
        warnin(53);
        return false;
    }
    *status = t.dump(file, mode);
    if (own) t.release();
    return true;
}

}  // namespace

extern "C" {

void imgini(void)
{
    try {
        glbvar *rec = jqqlev(1, 3, "IMGINI");
        if (rec != nullptr) qqpxini(rec);
    } catch (...) {
        qqexcp();
    }
}

void imgfin(void)
{
    try {
        glbvar *rec = jqqlev(1, 3, "IMGFIN");
        if (rec != nullptr) qqpxfin(rec);
    } catch (...) {
        qqexcp();
    }
}

void wpixel(int x, int y, int colour)
{
    glbvar *rec = pixel_gate("WPIXEL");
    if (rec == nullptr) return;
    const int n = ((colour % 256) + 256) % 256;
    if (x >= 0 && y >= 0 && x < raster_w(rec) && y < raster_h(rec)) target(rec).put_pixel(x, y, n);
}

void wpxrow(const unsigned char *array, int x, int y, int n)
{
    glbvar *rec = pixel_gate("WPXROW");
    if (rec == nullptr || array == nullptr) return;
    if (y < 0 || y >= raster_h(rec) || x >= raster_w(rec)) return;
    int skip, start;
    const int count = clip_row(x, n, raster_w(rec), &skip, &start);
    if (count < 1) return;
    const int b = px_bytes(rec);
    write_row(rec, array + static_cast<ptrdiff_t>(skip) * b, start, y, b == 3 ? -count : count);
}

void wpixls(const unsigned char *array, int x, int y, int w, int h)
{
    glbvar *rec = pixel_gate("WPIXLS");
    if (rec == nullptr || array == nullptr) return;
    const int W = raster_w(rec), H = raster_h(rec);
    if (x >= W || y >= H || static_cast<long long>(x) + w < 1 || static_cast<long long>(y) + h < 1) return;
    int skip, start;
    const int count = clip_row(x, w, W, &skip, &start);
    if (count < 1) return;
    const int b = px_bytes(rec);
    const ptrdiff_t stride = static_cast<ptrdiff_t>(w) * b;
    for (int r = std::max(0, -y); r < h && y + r < H; r++)
        write_row(rec, array + r * stride + static_cast<ptrdiff_t>(skip) * b, start, y + r, b == 3 ? -count : count);
}

void rpixel(int x, int y, int *colour)
{
    glbvar *rec = pixel_gate("RPIXEL");
    if (rec == nullptr || colour == nullptr) return;
    if (x < 0 || y < 0 || x >= raster_w(rec) || y >= raster_h(rec)) {
        warnin(58);
        return;
    }
    *colour = target(rec).read_pixel(x, y);
}

void rpxrow(unsigned char *array, int x, int y, int n)
{
    glbvar *rec = pixel_gate("RPXROW");
    if (rec == nullptr || array == nullptr) return;
    const long long last = static_cast<long long>(x) + n - 1;
    if (x < 0 || x >= raster_w(rec) || last < 0 || last >= raster_w(rec) || y < 0 || y >= raster_h(rec)) {
        warnin(58);
        return;
    }
    if (n < 1) return;
    read_rows(rec, array, x, y, px_bytes(rec) == 3 ? -n : n, 1);
}

void rpixls(unsigned char *array, int x, int y, int w, int h)
{
    glbvar *rec = pixel_gate("RPIXLS");
    if (rec == nullptr || array == nullptr) return;
    const long long xl = static_cast<long long>(x) + w - 1, yl = static_cast<long long>(y) + h - 1;
    if (x < 0 || x >= raster_w(rec) || xl < 0 || xl >= raster_w(rec) || y < 0 || y >= raster_h(rec) || yl < 0 ||
        yl >= raster_h(rec)) {
        warnin(58);
        return;
    }
    read_rows(rec, array, x, y, px_bytes(rec) == 3 ? -w : w, h);
}

void rimage(const char *name)
{
    try {
        glbvar *rec = jqqlev(1, 3, "RIMAGE");
        if (rec == nullptr) return;
        if (!qqdcap(rec, kCapRaster)) {
            warnin(40);
            return;
        }
        qqstrk(rec);
        char file[TVX_NAME_FIELD];
        std::snprintf(file, sizeof file, "%.256s", name != nullptr ? name : "");
        if (!gfilnn(rec, file)) return;
        int status = 0;
        if (!dump_file(rec, file, 0, &status)) return;
        if (status == 1) warnc1(36, file);
        if (status == 2) warnin(53);
    } catch (...) {
        qqexcp();
    }
}

void wimage(const char *name)
{
    try {
        glbvar *rec = jqqlev(1, 3, "WIMAGE");
        if (rec == nullptr) return;
        if (!qqdcap(rec, kCapRaster)) {
            warnin(40);
            return;
        }
        const char *file = name != nullptr ? name : "";
        int status = 0;
        if (!dump_file(rec, file, 1, &status)) return;
        switch (status) {
        case 1:
            warnc1(36, file);
            break;
        case 2:
            warnin(53);
            break;
        case 3:
            warnc1(56, file);
            break;
        case 4:
            warnin(40);
            break;
        default:
            break;
        }
    } catch (...) {
        qqexcp();
    }
}

void imgmod(const char *mode)
{
    glbvar *rec = jqqlev(0, 3, "IMGMOD");
    if (rec == nullptr) return;
    char k[4] = {0};
    for (int i = 0; i < 3 && mode != nullptr && mode[i] != '\0'; i++)
        k[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(mode[i])));
    if (std::strcmp(k, "IND") == 0)
        rec->image.img_mode = 0;
    else if (std::strcmp(k, "RGB") == 0)
        rec->image.img_mode = 1;
    else
        warnc1(2, mode != nullptr ? mode : "");
}

void imgbox(int x, int y, int w, int h)
{
    glbvar *rec = jqqlev(0, 3, "IMGBOX");
    if (rec == nullptr) return;
    if (x < 0 || y < 0) {
        warni1(2, std::min(x, y));
        return;
    }
    if (w < 1 || h < 1) {
        warni1(2, std::min(w, h));
        return;
    }
    rec->image.box[0] = x;
    rec->image.box[1] = jqqyvl(rec, y);
    rec->image.box[2] = w;
    rec->image.box[3] = h;
    rec->image.box_set = 1;
}

void imgsiz(int w, int h)
{
    glbvar *rec = jqqlev(0, 3, "IMGSIZ");
    if (rec == nullptr) return;
    if (w < 1 || h < 1) {
        warni1(2, std::min(w, h));
        return;
    }
    rec->image.size_w = w;
    rec->image.size_h = h;
    rec->image.size_set = 1;
}

}  // extern "C"
