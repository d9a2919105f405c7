// Picture readers: BMP and GIF files drawn into a plot through pixel mode
// (for incfil), and the indexed TIFF files of rtiff read back by wtiff.
// Every file is untrusted: sizes are checked before anything is
// allocated, runs and rows are cut to the picture and the raster, and a
// file that ends early or breaks its format gives -3 (warning 56 for
// wtiff), with what was drawn before it kept.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "devices/devices.h"
#include "devices/pixels.h"
#include "devices/pixeltarget.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// Pictures larger than this many pixels a side are refused as malformed.
constexpr int kMaxSide = 1 << 16;

// Where decoded rows go: the pixel target of the device, the raster size
// and the RGB flag, copied at the start of each read.
struct RowTarget {
    const PixelOps *pixels = &raster_pixels;
    int width = 0, height = 0, rgb = 1;
};

RowTarget target;

uint32_t le16(const unsigned char *p) { return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8; }
uint32_t le32(const unsigned char *p) { return le16(p) | le16(p + 2) << 16; }

// A picture file, read whole; only a regular file or a named pipe is
// opened. False when it cannot be opened; a picture that does not fit in
// memory comes back empty.
bool read_file(const char *name, std::vector<unsigned char> *data)
{
    FILE *f = qqopin(name, "rb", true);
    if (f == nullptr) return false;
    qqrdall(f, data);
    std::fclose(f);
    return true;
}

}  // namespace

bool qqrdall(FILE *f, std::vector<unsigned char> *data)
{
    unsigned char buf[65536];
    size_t got;
    try {
        while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) data->insert(data->end(), buf, buf + got);
    } catch (const std::bad_alloc &) {
        std::vector<unsigned char>().swap(*data);
        return false;
    }
    return std::ferror(f) == 0;
}

// One decoded row into the window image or the virtual raster, cut to
// the raster.
void qqprow(const unsigned char *bytes, int x, int y, int n)
{
    if (y < 0 || y >= target.height || x >= target.width) return;
    long long count = n, skip = 0;
    const int b = target.rgb ? 3 : 1;
    if (x < 0) {
        skip = -static_cast<long long>(x);
        count -= skip;
        x = 0;
    }
    count = std::min<long long>(count, target.width - x);
    if (count < 1) return;
    const unsigned char *p = bytes + skip * b;
    const int m = target.rgb ? -static_cast<int>(count) : static_cast<int>(count);
    target.pixels->put_row(p, x, y, m);
}

namespace {

// ---- BMP ----------------------------------------------------------------------

struct Palette {
    std::vector<unsigned char> rgb;  // 3 bytes an entry
    int size = 0;
    // Indices beyond the palette draw black.
    void put(int index, unsigned char *out) const
    {
        if (index < size) {
            std::memcpy(out, rgb.data() + 3 * static_cast<size_t>(index), 3);
        } else {
            out[0] = out[1] = out[2] = 0;
        }
    }
};

int read_bmp(const unsigned char *d, size_t n, int x, int y)
{
    if (n < 54) return -3;
    const uint32_t offset = le32(d + 10), hsize = le32(d + 14);
    const int32_t width = static_cast<int32_t>(le32(d + 18)), sheight = static_cast<int32_t>(le32(d + 22));
    const int bits = static_cast<int>(le16(d + 28));
    const uint32_t comp = le32(d + 30), used = le32(d + 46);
    // Header sizes 40 (V3), 52, 56, 108 (V4) and 124 (V5) share the fields
    // read here; the palette follows the header whatever its size.
    if (hsize < 40 || hsize > n - 14) return -3;
    if (width < 1 || width > kMaxSide || sheight == 0 || sheight < -kMaxSide || sheight > kMaxSide) return -3;
    const bool top_down = sheight < 0;
    const int height = top_down ? -sheight : sheight;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return -3;
    if ((comp == 1 && bits != 8) || (comp == 2 && bits != 4) || (bits == 24 && comp != 0)) return -3;
    if (comp > 3 || (comp == 3 && bits != 16 && bits != 32) || (top_down && comp != 0 && comp != 3)) return -3;
    if (bits == 16 || bits == 32) return 0;  // not drawn
    Palette pal;
    if (bits < 24) {
        const uint32_t max = 1u << bits;
        const uint32_t k = used == 0 ? max : std::min(used, max);
        const size_t at = 14 + static_cast<size_t>(hsize);
        if (at + 4 * static_cast<size_t>(k) > n) return -3;
        pal.size = static_cast<int>(k);
        pal.rgb.resize(3 * static_cast<size_t>(k));
        for (uint32_t i = 0; i < k; i++) {
            const unsigned char *e = d + at + 4 * static_cast<size_t>(i);
            pal.rgb[3 * i] = e[2];
            pal.rgb[3 * i + 1] = e[1];
            pal.rgb[3 * i + 2] = e[0];
        }
    }
    if (offset < 14 + hsize || offset > n) return -3;
    const unsigned char *data = d + offset;
    const size_t left = n - offset;
    const size_t L = (static_cast<size_t>(width) * static_cast<size_t>(bits) + 31) / 32 * 4;
    std::vector<unsigned char> row(3 * static_cast<size_t>(width));
    auto line_y = [&](long long i) { return top_down ? y + i : y + height - 1 - i; };
    auto draw = [&](long long i, int col, int count) {
        const long long yy = line_y(i);
        if (yy < INT32_MIN || yy > INT32_MAX) return;
        qqprow(row.data() + 3 * static_cast<size_t>(col), x + col, static_cast<int>(yy), count);
    };
    if (comp == 0) {
        for (int i = 0; i < height; i++) {
            if (static_cast<size_t>(i + 1) * L > left) return -3;
            const unsigned char *s = data + static_cast<size_t>(i) * L;
            for (int c = 0; c < width; c++) {
                unsigned char *o = row.data() + 3 * static_cast<size_t>(c);
                switch (bits) {
                case 24:
                    o[0] = s[3 * c + 2];
                    o[1] = s[3 * c + 1];
                    o[2] = s[3 * c];
                    break;
                case 8:
                    pal.put(s[c], o);
                    break;
                case 4:
                    pal.put((c & 1) ? s[c / 2] & 15 : s[c / 2] >> 4, o);
                    break;
                default:
                    pal.put((s[c / 8] >> (7 - (c & 7))) & 1, o);
                    break;
                }
            }
            draw(i, 0, width);
        }
        return 0;
    }
    // Run-length data: runs and absolute runs cut to the row, lines beyond
    // the picture end it.
    size_t pos = 0;
    auto next = [&](int *v) {
        if (pos >= left) return false;
        *v = data[pos++];
        return true;
    };
    long long col = 0, line = 0;
    const bool four = comp == 2;
    for (;;) {
        int c, e;
        if (!next(&c) || !next(&e)) return -3;
        if (c > 0) {
            for (int k = 0; k < c; k++, col++) {
                const int index = four ? ((k & 1) ? e & 15 : e >> 4) : e;
                if (col < width && line < height) {
                    pal.put(index, row.data() + 3 * static_cast<size_t>(col));
                    draw(line, static_cast<int>(col), 1);
                }
            }
            continue;
        }
        if (e == 0) {
            col = 0;
            line++;
        } else if (e == 1) {
            return 0;
        } else if (e == 2) {
            int dx, dy;
            if (!next(&dx) || !next(&dy)) return -3;
            col += dx;
            line += dy;
        } else {
            const int bytes = four ? (e + 1) / 2 : e;
            if (pos + static_cast<size_t>(bytes) > left) return -3;
            const unsigned char *s = data + pos;
            for (int k = 0; k < e; k++, col++) {
                const int index = four ? ((k & 1) ? s[k / 2] & 15 : s[k / 2] >> 4) : s[k];
                if (col < width && line < height) {
                    pal.put(index, row.data() + 3 * static_cast<size_t>(col));
                    draw(line, static_cast<int>(col), 1);
                }
            }
            pos += static_cast<size_t>(bytes);
            if (bytes & 1) pos++;
        }
        if (line >= height) return 0;
    }
}

// ---- GIF ----------------------------------------------------------------------

class GifReader {
public:
    GifReader(const unsigned char *d, size_t n, int x, int y) : d_(d), n_(n), x_(x), y_(y) {}

    int read()
    {
        if (n_ < 13) return -3;
        pos_ = 6;
        pos_ += 4;  // screen width and height
        const int f = byte();
        pos_ += 2;  // background and aspect
        if (f >= 128 && !colour_table(2 << (f & 7))) return -3;
        // Extensions before the image: any number of them, each a label and
        // sub-blocks up to an empty one.
        int b;
        for (;;) {
            b = byte();
            if (b != 0x21) break;
            if (byte() < 0) return -3;
            for (;;) {
                const int len = byte();
                if (len < 0) return -3;
                if (len == 0) break;
                pos_ += static_cast<size_t>(len);
            }
        }
        if (b != 0x2C) return -3;
        pos_ += 4;  // left and top
        const int w = word(), h = word(), g = byte();
        if (g < 0 || w < 1 || h < 1) return -3;
        width_ = w;
        height_ = h;
        interlaced_ = (g & 64) != 0;
        if (g >= 128 && !colour_table(2 << (g & 7))) return -3;
        if (table_.empty()) return -3;
        row_.assign(3 * static_cast<size_t>(width_), 0);
        const int st = picture();
        if (st != 0) return st;
        // The empty sub-block that ends the image data.
        return byte() == 0 ? 0 : -3;
    }

private:
    int byte() { return pos_ < n_ ? d_[pos_++] : -1; }
    int word()
    {
        const int a = byte(), b = byte();
        return a < 0 || b < 0 ? -1 : a | b << 8;
    }

    bool colour_table(int entries)
    {
        if (pos_ + 3 * static_cast<size_t>(entries) > n_) return false;
        table_.assign(d_ + pos_, d_ + pos_ + 3 * static_cast<size_t>(entries));
        pos_ += 3 * static_cast<size_t>(entries);
        return true;
    }

    // Appends the next sub-block to the code buffer; false at the end of
    // the data (an empty sub-block or the end of the file).
    bool block()
    {
        const int len = byte();
        if (len <= 0 || pos_ + static_cast<size_t>(len) > n_) return false;
        bits_.insert(bits_.end(), d_ + pos_, d_ + pos_ + len);
        pos_ += static_cast<size_t>(len);
        return true;
    }

    // The next code of length bits, least significant bit first; -1 when
    // the data ends first.
    int code(int length)
    {
        while (bitpos_ + static_cast<size_t>(length) > 8 * bits_.size()) {
            // Keep only the bytes still needed, then append the next block.
            const size_t keep_from = bitpos_ / 8;
            bits_.erase(bits_.begin(), bits_.begin() + static_cast<ptrdiff_t>(keep_from));
            bitpos_ -= 8 * keep_from;
            if (!block()) return -1;
        }
        uint32_t v = 0;
        const size_t at = bitpos_ / 8;
        for (size_t k = 0; k < 3 && at + k < bits_.size(); k++) v |= static_cast<uint32_t>(bits_[at + k]) << (8 * k);
        v >>= bitpos_ % 8;
        bitpos_ += static_cast<size_t>(length);
        return static_cast<int>(v & ((1u << length) - 1));
    }

    // One pixel index into the row; a full row is drawn.
    void pixel(int index)
    {
        if (row_y_ >= height_) return;
        unsigned char *o = row_.data() + 3 * static_cast<size_t>(col_);
        if (3 * static_cast<size_t>(index) + 2 < table_.size())
            std::memcpy(o, table_.data() + 3 * static_cast<size_t>(index), 3);
        else
            o[0] = o[1] = o[2] = 0;
        if (++col_ < width_) return;
        col_ = 0;
        qqprow(row_.data(), x_, y_ + row_y_, width_);
        if (!interlaced_) {
            row_y_++;
            return;
        }
        static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        row_y_ += step[pass_];
        while (row_y_ >= height_ && pass_ < 3) {
            pass_++;
            row_y_ = start[pass_];
        }
    }

    int picture()
    {
        const int b = byte();
        if (b < 2 || b > 11) return -3;
        const int clear = 1 << b, end = clear + 1;
        std::vector<uint16_t> prefix(4096, 0);
        std::vector<unsigned char> suffix(4096, 0), stack(4097);
        for (int i = 0; i < clear; i++) suffix[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
        int length = b + 1, next = clear + 2, limit = 1 << (b + 1);
        int old = -1, first = 0;
        for (;;) {
            int c = code(length);
            if (c < 0) return -3;
            if (c == end) return 0;
            if (c == clear) {
                length = b + 1;
                next = clear + 2;
                limit = 2 * clear;
                old = code(length);
                if (old < 0) return -3;
                if (old == end) return 0;
                // The first code after a clear must be a literal.
                if (old >= clear) return -3;
                first = old;
                pixel(old);
                continue;
            }
            if (old < 0) {
                // A stream that does not begin with a clear code.
                if (c >= clear) return -3;
                old = first = c;
                pixel(c);
                continue;
            }
            const int in = c;
            size_t sp = 0;
            if (c > next) return -3;
            if (c == next) {
                stack[sp++] = static_cast<unsigned char>(first);
                c = old;
            }
            while (c >= clear) {
                if (sp >= 4096 || c >= next) return -3;
                stack[sp++] = suffix[static_cast<size_t>(c)];
                c = prefix[static_cast<size_t>(c)];
            }
            first = c;
            stack[sp++] = static_cast<unsigned char>(c);
            while (sp > 0) pixel(stack[--sp]);
            if (next < 4096) {
                prefix[static_cast<size_t>(next)] = static_cast<uint16_t>(old);
                suffix[static_cast<size_t>(next)] = static_cast<unsigned char>(first);
                next++;
            }
            old = in;
            if (next >= limit && length < 12) {
                length++;
                limit *= 2;
            }
        }
    }

    const unsigned char *d_;
    size_t n_, pos_ = 0;
    int x_, y_;
    int width_ = 0, height_ = 0;
    bool interlaced_ = false;
    std::vector<unsigned char> table_, row_, bits_;
    size_t bitpos_ = 0;
    int col_ = 0, row_y_ = 0, pass_ = 0;
};

void set_target(int device, int rgb, int width, int height)
{
    target.pixels = &pixel_target(device);
    target.rgb = rgb;
    target.width = width;
    target.height = height;
}

int guarded(int (*fn)(const unsigned char *, size_t, int, int), const unsigned char *d, size_t n, int x, int y)
{
    try {
        return fn(d, n, x, y);
    } catch (const std::bad_alloc &) {
        return -2;
    }
}

int gif_entry(const unsigned char *d, size_t n, int x, int y) { return GifReader(d, n, x, y).read(); }

int from_file(const char *name, int (*fn)(const unsigned char *, size_t, int, int), int x, int y)
{
    std::vector<unsigned char> data;
    try {
        if (!read_file(name, &data)) return -1;
    } catch (const std::bad_alloc &) {
        return -2;
    }
    return guarded(fn, data.data(), data.size(), x, y);
}

}  // namespace

int qqpibmpm(const unsigned char *data, size_t n, int device, int rgb, int width, int height, int x, int y)
{
    set_target(device, rgb, width, height);
    return guarded(read_bmp, data, n, x, y);
}

int qqpigifm(const unsigned char *data, size_t n, int device, int rgb, int width, int height, int x, int y)
{
    set_target(device, rgb, width, height);
    return guarded(gif_entry, data, n, x, y);
}

void qqpibmp(const char *name, int device, int rgb, int width, int height, int x, int y, int *status)
{
    set_target(device, rgb, width, height);
    *status = from_file(name, read_bmp, x, y);
}

void qqpigif(const char *name, int device, int rgb, int width, int height, int x, int y, int *status)
{
    set_target(device, rgb, width, height);
    *status = from_file(name, gif_entry, x, y);
}

int qqincfil(glbvar *rec, const char *name, int kind, int x, int y, int w, int h, int pw, int ph)
{
    std::vector<unsigned char> data;
    try {
        if (!read_file(name, &data)) return -1;
    } catch (const std::bad_alloc &) {
        return -2;
    }
    return qqincfil(rec, data.data(), data.size(), kind, x, y, w, h, pw, ph);
}

int qqincfil(glbvar *rec, const unsigned char *data, size_t n, int kind, int x, int y, int w, int h, int pw, int ph)
{
    tvx_image &im = rec->image;
    const tvx_image saved = im;
    im.img_mode = 1;
    im.box[0] = x;
    im.box[1] = y;
    im.box[2] = w;
    im.box[3] = h;
    im.box_set = 1;
    im.size_w = pw;
    im.size_h = ph;
    im.size_set = 1;
    int px = 0, py = 0;
    // PostScript and PDF pages place the picture's own raster; the others
    // draw it at its pixel on the page.
    if (!qqdcap(rec, kCapPaper)) {
        const float s = rec->scale.dev;
        auto rnd = [](float v) { return static_cast<int>(std::clamp(v + 0.5f, -2.0e9f, 2.0e9f)); };
        if (rec->modes.page_rot == 1) {
            px = rnd(static_cast<float>(y) * s);
            py = rnd(static_cast<float>(rec->base.page_w - x) * s);
        } else {
            px = rnd(static_cast<float>(x) * s);
            py = rnd(static_cast<float>(y) * s);
        }
    }
    int status = 0;
    if (qqpxini(rec)) {
        if (kind == 3)
            status = qqpibmpm(data, n, rec->base.device, 1, rec->window.w, rec->window.h, px, py);
        else
            status = qqpigifm(data, n, rec->base.device, 1, rec->window.w, rec->window.h, px, py);
        qqpxfin(rec);
    }
    const int zb = im.zbuffer;
    im = saved;
    im.zbuffer = zb;
    return status;
}

// ---- TIFF files of rtiff ------------------------------------------------------

extern "C" {

void wtiff(const char *name)
{
    try {
        glbvar *rec = jqqlev(1, 3, "WTIFF");
        if (rec == nullptr) return;
        if (!qqdcap(rec, kCapRaster)) {
            warnin(40);
            return;
        }
        std::vector<unsigned char> d;
        if (!read_file(name, &d)) {
            warnc1(36, name != nullptr ? name : "");
            return;
        }
        const size_t n = d.size();
        auto bad = [&]() { warnc1(56, name); };
        if (n < 10 || d[0] != 'I') return bad();
        const int entries = static_cast<int>(le16(d.data() + 8));
        if (entries != 11 && entries != 14) return bad();
        if (10 + 12 * static_cast<size_t>(entries) + 4 > n) return bad();
        long long width = 0, height = 0, cmap = -1;
        for (int i = 0; i < entries; i++) {
            const unsigned char *e = d.data() + 10 + 12 * i;
            const uint32_t tag = le16(e), type = le16(e + 2);
            const uint32_t value = type == 4 ? le32(e + 8) : le16(e + 8);
            if (tag == 256) width = value;
            if (tag == 257) height = value;
            if (tag == 320) cmap = le32(e + 8);
        }
        if (le32(d.data() + 10 + 12 * entries) != 0) return bad();
        // The colour map and the rows follow each other: 768 16-bit values,
        // then height rows of width bytes.
        if (width < 1 || height < 1 || cmap < 0 || static_cast<size_t>(cmap) + 1536 > n) return bad();
        // The directory's size must be what the file holds: a picture whose
        // rows end beyond the end of the file is not the file rtiff wrote.
        const size_t data = static_cast<size_t>(cmap) + 1536;
        if (static_cast<unsigned long long>(height) > (n - data) / static_cast<unsigned long long>(width))
            return bad();
        float r[256], g[256], b[256];
        for (int i = 0; i < 256; i++) {
            const unsigned char *p = d.data() + cmap;
            r[i] = static_cast<float>(le16(p + 2 * i)) / 65535.0f;
            g[i] = static_cast<float>(le16(p + 512 + 2 * i)) / 65535.0f;
            b[i] = static_cast<float>(le16(p + 1024 + 2 * i)) / 65535.0f;
        }
        myvlt(r, g, b, 256);
        if (!qqpxini(rec)) {
            // Pixel mode could not start: each row is refused the way
            // wpxrow refuses it.
            warnin(55);
            return;
        }
        const tvx_image &im = rec->image;
        long long r0 = 0, r1 = height, c0 = 0, cn = width;
        if (im.tiff_win_set == 1) {
            r0 = im.tiff_win[1];
            r1 = std::min<long long>(static_cast<long long>(im.tiff_win[1]) + im.tiff_win[3], height);
            c0 = im.tiff_win[0];
            cn = std::min<long long>(im.tiff_win[2], width - c0);
        }
        // Only rows that land in the raster are drawn: the others would be
        // cut away whole.
        r1 = std::min<long long>(r1, r0 + std::max(0LL, static_cast<long long>(rec->window.h) - im.tiff_org[1]));
        const int saved_mode = rec->image.img_mode;
        rec->image.img_mode = 0;
        for (long long i = r0; i < r1 && cn > 0; i++) {
            const size_t at = data + static_cast<size_t>(i) * static_cast<size_t>(width);
            wpxrow(d.data() + at + c0, im.tiff_org[0], static_cast<int>(im.tiff_org[1] + i - r0), static_cast<int>(cn));
        }
        rec->image.img_mode = saved_mode;
        qqpxfin(rec);
    } catch (...) {
        qqexcp();
    }
}

void tiforg(int x, int y)
{
    glbvar *rec = jqqlev(0, 3, "TIFORG");
    if (rec == nullptr) return;
    if (x < 0 || y < 0) {
        warni1(2, std::min(x, y));
        return;
    }
    rec->image.tiff_org[0] = x;
    rec->image.tiff_org[1] = y;
}

void tifwin(int x, int y, int w, int h)
{
    glbvar *rec = jqqlev(0, 3, "TIFWIN");
    if (rec == nullptr) return;
    if (x < 0 || y < 0) {
        warni1(2, std::min(x, y));
        return;
    }
    if (w < 1 || h < 1) {
        warni1(2, std::min(w, h));
        return;
    }
    rec->image.tiff_win[0] = x;
    rec->image.tiff_win[1] = y;
    rec->image.tiff_win[2] = w;
    rec->image.tiff_win[3] = h;
    rec->image.tiff_win_set = 1;
}

}  // extern "C"
