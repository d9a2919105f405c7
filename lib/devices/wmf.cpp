// The Windows metafile writer (device 221): records written straight to
// the writer's own binary file, least significant byte first, in twips
// with y downward. Lines are MOVETO/LINETO records, colours a pen and a
// text colour, filled boxes a brush and a PATBLT, filled polygons a brush
// and a POLYGON. The file size and object count are patched into the
// header at the end. Into a pipe or a device, where there is no going
// back, the records are held in memory and written at the end.
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "devices/devices.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// The writer's module state (the file and the counts of the header).
struct WmfState {
    FILE *fp = nullptr;
    bool failed = false;
    bool held = false;                // the records go to bytes, written at the end
    std::vector<unsigned char> bytes;
    int ihdr = 0;        // 1 with the placeable header
    long nsize = 0;      // file size in words so far
    int nobj = 0;        // object handles used
    long nmxrec = 0;     // largest record in words
    int hpen = -1, hbrush = -1;
    int hfree = -1;      // a handle freed by a deletion and not reused yet
    int r = 0, g = 0, b = 0;
    int npoly = 0;       // points announced for the polygon being written
    int polyleft = 0;    // points of it still to come
};
WmfState wmf;

constexpr int kMaxPolygon = 32767;

// Bytes of one record (or of a piece of one), assembled least significant
// byte first; no record of the writer has more than 32 bytes at once.
class Record {
public:
    Record &w16(int v)
    {
        const unsigned u = static_cast<unsigned>(v) & 0xffffu;
        bytes_[n_++] = static_cast<unsigned char>(u & 0xffu);
        bytes_[n_++] = static_cast<unsigned char>(u >> 8);
        return *this;
    }
    Record &w32(long v)
    {
        const unsigned long u = static_cast<unsigned long>(v) & 0xffffffffUL;
        w16(static_cast<int>(u & 0xffffu));
        return w16(static_cast<int>(u >> 16));
    }
    Record &rgb(int r, int g, int b)
    {
        bytes_[n_++] = static_cast<unsigned char>(r);
        bytes_[n_++] = static_cast<unsigned char>(g);
        bytes_[n_++] = static_cast<unsigned char>(b);
        bytes_[n_++] = 0;
        return *this;
    }
    void put()
    {
        if (wmf.fp != nullptr && n_ > 0) {
            if (wmf.held) {
                try {
                    wmf.bytes.insert(wmf.bytes.end(), bytes_, bytes_ + n_);
                } catch (const std::bad_alloc &) {
                    wmf.failed = true;
                }
            } else if (std::fwrite(bytes_, 1, n_, wmf.fp) != n_) {
                wmf.failed = true;
            }
        }
        n_ = 0;
    }

private:
    unsigned char bytes_[32];
    size_t n_ = 0;
};

void grow(long words)
{
    wmf.nsize += words;
    wmf.nmxrec = std::max(wmf.nmxrec, words);
}

int clamp16(int v) { return std::clamp(v, -32768, 32767); }

// A handle for a new object: the freed one, else the next unused one.
int new_handle()
{
    if (wmf.hfree >= 0) {
        const int h = wmf.hfree;
        wmf.hfree = -1;
        return h;
    }
    return wmf.nobj++;
}

void select_object(int h)
{
    Record().w32(4).w16(0x012D).w16(h).put();
    grow(4);
}

void delete_object(int h)
{
    if (h < 0) return;
    Record().w32(4).w16(0x01F0).w16(h).put();
    grow(4);
    wmf.hfree = h;
}

// Creates and selects a brush of the current colour; returns the handle
// of the brush it replaces (-1 none), deleted once the new one is used.
int new_brush()
{
    Record().w32(7).w16(0x02FC).w16(0).rgb(wmf.r, wmf.g, wmf.b).w16(0).put();
    grow(7);
    const int h = new_handle();
    select_object(h);
    const int old = wmf.hbrush;
    wmf.hbrush = h;
    return old;
}

int brush_to_delete = -1;

// The page in twips must fit 16-bit coordinates with the margin of the
// window extent: a larger page or scale is drawn smaller.
void wmf_header(glbvar *rec)
{
    const float side = static_cast<float>(std::max(rec->base.page_w, rec->base.page_h));
    if (side * rec->scale.dev + 20.5f > 32767.0f) {
        warnc1(2, rec->names.page_format);
        rec->scale.dev = 32747.0f / side;
        while (side * rec->scale.dev + 20.5f > 32767.0f) rec->scale.dev = std::nextafter(rec->scale.dev, 0.0f);
    }
    float w = static_cast<float>(rec->base.page_w), h = static_cast<float>(rec->base.page_h);
    if (rec->modes.page_rot == 1) std::swap(w, h);
    const int iw = static_cast<int>(w * rec->scale.dev + 0.5f), ih = static_cast<int>(h * rec->scale.dev + 0.5f);
    const int order = rec->modes.byte_swap, format = rec->opts.wmf_mode;
    // A name the plot start refused is not opened.
    if (rec->io.status != 0) return;
    qqwmf1(rec->outfile.name, &iw, &ih, &order, &format);
    if (wmf.fp == nullptr) {
        warnc1(36, rec->outfile.name);
        qqfail(rec, 36, true);
    }
}

void wmf_point(glbvar *, float x, float y, int pen)
{
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    qqwmf4(&ix, &iy, &pen);
}

void wmf_colour(glbvar *rec, int n)
{
    int r, g, b;
    gbyt03(rec->colour.table[((n % 256) + 256) % 256], &r, &g, &b);
    qqwmf3(&r, &g, &b);
}

void wmf_box(glbvar *rec, float x1, float y1, float x2, float y2, int colour)
{
    qqstrk(rec);
    float ax, ay, bx, by;
    device_box(rec, x1, y1, x2, y2, &ax, &ay, &bx, &by);
    const int x = static_cast<int>(ax), y = static_cast<int>(ay);
    const int w = static_cast<int>(bx) - x + 1, h = static_cast<int>(by) - y + 1;
    int r, g, b;
    gbyt03(rec->colour.table[((colour % 256) + 256) % 256], &r, &g, &b);
    qqwmf5(&x, &y, &w, &h, &r, &g, &b);
}

// Sends the points first, then from..to of the polygon as one POLYGON.
void polygon_piece(glbvar *rec, const float *x, const float *y, int first, int from, int to)
{
    int count = (to - from + 1) + (first >= 0 ? 1 : 0);
    int op = 1;
    qqwmf6(&count, &count, &op);
    op = 2;
    auto send = [&](int i) {
        float dx, dy;
        qqdpnt(rec, x[i], y[i], &dx, &dy);
        const int ix = static_cast<int>(dx), iy = static_cast<int>(dy);
        qqwmf6(&ix, &iy, &op);
    };
    if (first >= 0) send(first);
    for (int i = from; i <= to; i++) send(i);
    op = 9;
    const int zero = 0;
    qqwmf6(&zero, &zero, &op);
}

// A polygon of more points than a record can count goes out as a fan of
// polygons that share its first point and one chord each with the next.
void wmf_polygon(glbvar *rec, const float *x, const float *y, int n)
{
    if (n <= kMaxPolygon) {
        polygon_piece(rec, x, y, -1, 0, n - 1);
        return;
    }
    for (int s = 1; s < n - 1;) {
        const int e = std::min(n - 1, s + kMaxPolygon - 2);
        polygon_piece(rec, x, y, 0, s, e);
        s = e;
    }
}

int wmf_trailer(glbvar *rec)
{
    xjdraw(rec, 0.0f, 0.0f, 3);
    if (!qqwmf2()) {
        // A metafile that did not reach the file whole is not left behind;
        // the plot end reports the file error.
        qqfail(rec, 36);
        qqrmfl(rec->outfile.name);
    }
    return 1;
}

}  // namespace

void qqwmf1(const char *name, const int *w, const int *h, const int *order, const int *format)
{
    (void)order;  // values are always written least significant byte first
    if (wmf.fp != nullptr) std::fclose(wmf.fp);
    wmf = WmfState();
    brush_to_delete = -1;
    wmf.fp = std::fopen(name, "wb");
    if (wmf.fp == nullptr) return;
    struct stat st;
    wmf.held = fstat(fileno(wmf.fp), &st) != 0 || !S_ISREG(st.st_mode);
    wmf.ihdr = *format == 1 ? 1 : 0;
    if (wmf.ihdr == 1) {
        const int words[10] = {static_cast<int>(0xCDD7), static_cast<int>(0x9AC6), 0, 0, 0, clamp16(*w), clamp16(*h),
                               1440, 0, 0};
        int sum = 0;
        Record rec;
        for (int v : words) {
            rec.w16(v);
            sum ^= v & 0xffff;
        }
        rec.w16(sum).put();
    }
    Record().w16(1).w16(9).w16(0x0300).w32(0x3C).w16(1).w32(9).w16(0).put();
    Record().w32(4).w16(0x0103).w16(8).put();
    Record().w32(5).w16(0x020B).w16(0).w16(0).put();
    Record().w32(5).w16(0x020C).w16(clamp16(*h + 20)).w16(clamp16(*w + 20)).put();
    wmf.nsize = 23;
    wmf.nobj = 0;
    wmf.nmxrec = 5;
}

bool qqwmf2()
{
    if (wmf.fp == nullptr) return true;
    Record().w32(3).w16(0).put();
    grow(3);
    bool ok = !wmf.failed;
    const long at = wmf.ihdr == 1 ? 28 : 6;
    if (wmf.held) {
        // The counts are patched into the held header, then all is written.
        unsigned char *p = wmf.bytes.size() >= static_cast<size_t>(at) + 10 ? wmf.bytes.data() + at : nullptr;
        if (p != nullptr) {
            const unsigned long v[3] = {static_cast<unsigned long>(wmf.nsize), static_cast<unsigned long>(wmf.nobj),
                                        static_cast<unsigned long>(wmf.nmxrec)};
            const int widths[3] = {4, 2, 4};
            for (int k = 0; k < 3; k++)
                for (int b = 0; b < widths[k]; b++) *p++ = static_cast<unsigned char>((v[k] >> (8 * b)) & 0xffu);
        }
        if (ok && std::fwrite(wmf.bytes.data(), 1, wmf.bytes.size(), wmf.fp) != wmf.bytes.size()) ok = false;
        std::vector<unsigned char>().swap(wmf.bytes);
    } else {
        if (std::fseek(wmf.fp, at, SEEK_SET) != 0) ok = false;
        Record().w32(wmf.nsize).w16(wmf.nobj).w32(wmf.nmxrec).put();
    }
    if (wmf.failed || std::ferror(wmf.fp) != 0) ok = false;
    if (std::fclose(wmf.fp) != 0) ok = false;
    wmf.fp = nullptr;
    return ok;
}

void qqwmf3(const int *r, const int *g, const int *b)
{
    wmf.r = *r & 0xff;
    wmf.g = *g & 0xff;
    wmf.b = *b & 0xff;
    if (wmf.fp == nullptr) return;
    Record().w32(5).w16(0x0209).rgb(wmf.r, wmf.g, wmf.b).put();
    Record().w32(9).w16(0x02FA).w16(0).w16(1).w16(0).rgb(wmf.r, wmf.g, wmf.b).w16(0x22).put();
    wmf.nsize += 14;
    wmf.nmxrec = std::max(wmf.nmxrec, 9L);
    const int h = new_handle();
    select_object(h);
    const int old = wmf.hpen;
    wmf.hpen = h;
    delete_object(old);
}

void qqwmf4(const int *x, const int *y, const int *pen)
{
    if (wmf.fp == nullptr) return;
    Record().w32(5).w16(*pen == 2 ? 0x0213 : 0x0214).w16(clamp16(*y)).w16(clamp16(*x)).put();
    grow(5);
}

void qqwmf5(const int *x, const int *y, const int *w, const int *h, const int *r, const int *g, const int *b)
{
    if (wmf.fp == nullptr) return;
    const int sr = wmf.r, sg = wmf.g, sb = wmf.b;
    wmf.r = *r & 0xff;
    wmf.g = *g & 0xff;
    wmf.b = *b & 0xff;
    const int old = new_brush();
    wmf.r = sr, wmf.g = sg, wmf.b = sb;
    Record()
        .w32(9)
        .w16(0x061D)
        .w16(0x0021)
        .w16(0x00F0)
        .w16(clamp16(*h))
        .w16(clamp16(*w))
        .w16(clamp16(*y))
        .w16(clamp16(*x))
        .put();
    grow(9);
    delete_object(old);
}

void qqwmf6(const int *x, const int *y, const int *op)
{
    if (wmf.fp == nullptr) return;
    if (*op == 1) {
        const int n = std::clamp(*x, 0, kMaxPolygon);
        brush_to_delete = new_brush();
        Record().w32(2L * n + 4).w16(0x0324).w16(n).put();
        wmf.npoly = n;
        wmf.polyleft = n;
    } else if (*op == 2) {
        // Points beyond the announced count would corrupt the record.
        if (wmf.polyleft <= 0) return;
        Record().w16(clamp16(*x)).w16(clamp16(*y)).put();
        wmf.polyleft--;
    } else if (*op == 9) {
        // Points announced and not sent go out as the origin, so that the
        // record keeps the length it announced.
        while (wmf.polyleft > 0) {
            Record().w16(0).w16(0).put();
            wmf.polyleft--;
        }
        grow(2L * wmf.npoly + 4);
        delete_object(brush_to_delete);
        brush_to_delete = -1;
    }
}

extern "C" void wmfmod(const char *mode, const char *key)
{
    glbvar *rec = jqqlev(0, 0, "WMFMOD");
    if (rec == nullptr) return;
    if (jqqind("FORM", 1, key) == 0) return;
    const int i = jqqind("STAN+PLAC", 2, mode);
    if (i != 0) rec->opts.wmf_mode = i - 1;
}

const WriterOps wmf_writer = {
    .header = wmf_header,
    .point = wmf_point,
    .colour = wmf_colour,
    .box = wmf_box,
    .polygon = wmf_polygon,
    .trailer = wmf_trailer,
};
