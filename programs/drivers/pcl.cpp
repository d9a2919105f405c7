// TVXHPJ's banded rasteriser for HP PCL printers (devices 601-605): the
// picture is scaled to the page, turned when it is wider than high, and
// drawn band by band into a bitmap of one to four planes that never holds
// more than 400000 words, reading all vectors again for every band. Rows
// go out as PCL raster graphics, compressed by run length on device 602,
// with a palette on the colour devices. Also the page fit and the band
// clipping that the Epson rasteriser shares.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "tvxhpj.h"

namespace hpj {

int band_passes;

namespace {

struct PclDevice {
    int number, planes, dpi, max_width, max_height;
};
const PclDevice pcl_devices[5] = {
    {601, 1, 300, 2352, 3200}, {602, 1, 300, 2352, 3200}, {603, 3, 180, 1440, 1920},
    {604, 4, 150, 1200, 1600}, {605, 4, 90, 720, 960},
};

int nplane, iclrvd;
int iclrp[4] = {1, 0, 0, 0};
int nwidth, nwordp, nwords, band_rows;
std::vector<uint16_t> ibmap;

// Palette of the 8-colour device, percentages of the three components.
const int pal8[3][8] = {
    {90, 4, 51, 3, 4, 89, 2, 53},
    {88, 4, 8, 26, 4, 83, 22, 5},
    {85, 6, 14, 22, 29, 13, 64, 25},
};
// Colour numbers 1 and up to entries of the 8-colour palette.
const int map8[8] = {1, 2, 3, 4, 5, 2, 6, 7};

// Palettes of the 16-colour devices as stored: entry i is value 15 - i.
const int pal16[4][3][16] = {
    {{90, 4, 53, 3, 4, 89, 63, 2, 53, 29, 12, 24, 12, 12, 15, 43},
     {88, 4, 8, 26, 4, 83, 20, 22, 5, 57, 38, 5, 39, 8, 16, 43},
     {85, 6, 14, 22, 29, 13, 15, 64, 25, 28, 14, 31, 73, 10, 18, 45}},
    {{90, 13, 13, 0, 0, 0, 0, 0, 0, 43, 75, 100, 100, 100, 100, 4},
     {88, 0, 0, 14, 44, 72, 100, 100, 100, 100, 100, 95, 63, 32, 0, 4},
     {85, 27, 87, 100, 100, 100, 97, 67, 3, 0, 0, 0, 0, 0, 0, 6}},
    {{90, 100, 62, 25, 0, 0, 0, 0, 0, 6, 46, 84, 100, 100, 100, 4},
     {88, 0, 0, 0, 15, 52, 92, 100, 100, 100, 100, 100, 77, 40, 0, 4},
     {85, 100, 100, 100, 100, 100, 100, 71, 31, 0, 0, 0, 0, 0, 0, 6}},
    {{90, 4, 8, 15, 23, 31, 38, 46, 54, 61, 69, 76, 84, 92, 96, 4},
     {88, 4, 8, 15, 23, 31, 38, 46, 54, 61, 69, 76, 84, 92, 96, 4},
     {85, 4, 8, 15, 23, 31, 38, 46, 54, 61, 69, 76, 84, 92, 96, 6}},
};
// The VGA table's 16 colours in their own order (entry i is colour i),
// as red, green and blue bytes.
const int vga[16][3] = {
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},   {170, 0, 0},    {170, 0, 170},
    {170, 85, 0},    {170, 170, 170}, {85, 85, 85},    {85, 85, 255},   {85, 255, 85},  {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
};

int percent(double byte) { return static_cast<int>(byte / 2.55 + 0.5); }
int percent_unit(float v)
{
    if (!(v > 0)) return 0;
    if (v >= 1) return 100;
    return static_cast<int>(v * 100 + 0.5f);
}

int device_colours(int dev)
{
    if (dev == 603) return 8;
    if (dev == 604 || dev == 605) return 16;
    return 2;
}

// Component k (0..2) of palette entry i on a device of n colours.
int palette(int n, int i, int k)
{
    if (n == 8) return pal8[k][i];
    if (nclrtb == -1 && i < drv::nentry) {
        const float v = k == 0 ? drv::xred[i] : k == 1 ? drv::xgreen[i] : drv::xblue[i];
        return percent_unit(v);
    }
    if (nclrtb == 7) return percent(vga[i][k]);
    // The reversed tables share the palette of their table; a colour-table
    // file's missing entries come from the small table.
    const int t = nclrtb == 1 || nclrtb == 4 ? 1 : nclrtb == 2 || nclrtb == 5 ? 2 : nclrtb == 3 || nclrtb == 6 ? 3 : 0;
    return pal16[t][k][15 - i];
}

// The palette entry of a colour number on a device of n colours, or -1
// when the device has no colours.
int entry_of(int n, int colour)
{
    if (n == 8) {
        if (nclrtb == -1) return ((colour % 8) + 8) % 8;
        if (colour <= 0) return 0;
        return map8[(colour - 1) % 8];
    }
    if (n == 16) {
        // The small and VGA tables and a colour-table file number their
        // colours from 0 to 15.
        if (nclrtb == 0 || nclrtb == 7 || nclrtb == -1) return ((colour % 16) + 16) % 16;
        if (colour <= 0) return 0;
        if (colour == 255 || colour % 256 == 0) return 15;
        return static_cast<int>(static_cast<float>((colour % 256) - 1) * 13.0f / 253.0f + 1.0f + 0.5f);
    }
    return -1;
}

void put_text(const char *fmt, int value)
{
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, fmt, 27, value);
    putbytes(buf, static_cast<size_t>(n));
}

// Sets one pixel of the band in the current colour.
inline void plot(int x, int y)
{
    if (x < 0 || x >= nwordp * 16 || y < 0 || y >= band_rows) return;
    const long g = static_cast<long>(x) + static_cast<long>(y) * nwidth;
    const size_t w = static_cast<size_t>(g / 16);
    const uint16_t mask = static_cast<uint16_t>(0x8000u >> (g % 16));
    for (int p = 0; p < nplane; ++p) {
        uint16_t &word = ibmap[w + static_cast<size_t>(p * nwordp)];
        if (iclrp[p] == 1)
            word |= mask;
        else
            word &= static_cast<uint16_t>(~mask);
    }
}

} // namespace

PageFit fit_page()
{
    PageFit p{};
    if (ipag == 1) {
        p.width = xpag / 200;
        p.height = ypag / 200;
    } else {
        p.width = 17.78f;
        p.height = 25.4f;
    }
    p.turned = irotmd == 1 || (nxres > nyres && irotmd == 0);
    const float across = p.turned ? p.height : p.width, down = p.turned ? p.width : p.height;
    // An extent of 0 puts no bound on its side; with none at all the
    // picture is left at its true size.
    float fit = 0;
    if (nxres > 0) fit = across / static_cast<float>(nxres);
    if (nyres > 0) {
        const float f = down / static_cast<float>(nyres);
        if (fit == 0 || f < fit) fit = f;
    }
    p.fit = fit;
    return p;
}

bool clip_rows(int *c0, int *r0, int *c1, int *r1, int f, int e)
{
    if (*r0 >= f && *r0 <= e && *r1 >= f && *r1 <= e) return true;
    if ((*r0 < f && *r1 < f) || (*r0 > e && *r1 > e)) return false;
    const float m = static_cast<float>(*c1 - *c0) / static_cast<float>(*r1 - *r0);
    const int sc = *c0, sr = *r0;
    auto move = [&](int *c, int *r) {
        if (*r < f) {
            *c = static_cast<int>(std::floor(m * static_cast<float>(f - sr) + static_cast<float>(sc) + 0.5f));
            *r = f;
        } else if (*r > e) {
            *c = static_cast<int>(std::floor(m * static_cast<float>(e - sr) + static_cast<float>(sc) + 0.5f));
            *r = e;
        }
    };
    move(c0, r0);
    move(c1, r1);
    return true;
}

void to_pixel(const PageFit &p, float xs, float ys, int x, int y, int *col, int *row)
{
    if (p.turned) {
        *col = static_cast<int>(xs * static_cast<float>(nyres - y) + 0.5f);
        *row = static_cast<int>(static_cast<float>(nxres - x) * ys + 0.5f);
    } else {
        *col = static_cast<int>(static_cast<float>(x) * xs + 0.5f);
        *row = static_cast<int>(static_cast<float>(nyres - y) * ys + 0.5f);
    }
}

void bitlin(int x0, int y0, int x1, int y1)
{
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    int x = x0, y = y0;
    plot(x, y);
    if (dx >= dy) {
        int d = 2 * dy - dx;
        for (int i = 0; i < dx; ++i) {
            if (d < 0) {
                x += sx;
                d += 2 * dy;
            } else {
                x += sx;
                y += sy;
                d += 2 * dy - 2 * dx;
            }
            plot(x, y);
        }
    } else {
        int d = 2 * dx - dy;
        for (int i = 0; i < dy; ++i) {
            if (d < 0) {
                y += sy;
                d += 2 * dx;
            } else {
                x += sx;
                y += sy;
                d += 2 * dx - 2 * dy;
            }
            plot(x, y);
        }
    }
}

void hpjclr(int colour)
{
    const int index = entry_of(iclrvd, colour);
    if (index < 0) return;
    for (int p = 0; p < 4; ++p) iclrp[p] = (index >> p) & 1;
}

int rgbclr(int red, int green, int blue)
{
    const int n = device_colours(ndev);
    if (n == 2) return 255;
    // Entry 0 clears the planes, so a drawn colour never goes there.
    int best = 1;
    long best_d = -1;
    for (int i = 1; i < n; ++i) {
        const long dr = palette(n, i, 0) - percent(red), dg = palette(n, i, 1) - percent(green),
                   db = palette(n, i, 2) - percent(blue);
        const long d = dr * dr + dg * dg + db * db;
        if (best_d < 0 || d < best_d) {
            best_d = d;
            best = i;
        }
    }
    for (int c = 1; c <= 255; ++c)
        if (entry_of(n, c) == best) return c;
    return 255;
}

void hpjvlt(int n)
{
    for (int i = 0; i < n; ++i) {
        put_text("%c*v%dA", palette(n, i, 0));
        put_text("%c*v%dB", palette(n, i, 1));
        put_text("%c*v%dC", palette(n, i, 2));
        put_text("%c*v%dI", i);
    }
}

int newbuf(const uint8_t *bytes, int n, uint8_t *out)
{
    int k = 0;
    for (int i = 0; i < n;) {
        int run = 1;
        while (i + run < n && run < 256 && bytes[i + run] == bytes[i]) ++run;
        out[k++] = static_cast<uint8_t>(run - 1);
        out[k++] = bytes[i];
        i += run;
    }
    return k;
}

int hpjfil()
{
    const PclDevice *dev = nullptr;
    for (const PclDevice &d : pcl_devices)
        if (d.number == ndev) dev = &d;
    if (dev == nullptr) {
        std::printf(" <<<< Not allowed device number %d in HPJFIL\n", ndev);
        stop();
    }
    nplane = dev->planes;
    iclrvd = 1 << nplane;
    const PageFit p = fit_page();
    float scale = p.fit;
    // Without FUL the picture is at most its true size times S; with FUL
    // it fills the page, or keeps its true size when it has no extent.
    if (isclmd != 1 && (scale == 0 || scale > xsclfc / 200)) scale = xsclfc / 200;
    if (scale == 0) scale = 1.0f / 200;
    const float xscf = static_cast<float>(dev->dpi) / 2.54f * scale;
    const double width0 = static_cast<double>(xscf * static_cast<float>(p.turned ? nyres : nxres)) + 1.5;
    const double lines0 = static_cast<double>(static_cast<float>(p.turned ? nxres : nyres) * xscf) + 1.5;
    if (!(width0 < kMaxColumns) || !(lines0 < kMaxRows)) {
        std::printf(" <<<< The picture is too large for the raster!\n");
        stop();
    }
    int width = static_cast<int>(width0);
    const int nlines = static_cast<int>(lines0);
    int left = (dev->max_width - width) / 2;
    if (left < 0) left = 0;
    width += left;
    const int top = (dev->max_height - nlines) / 2;
    width = (width + 15) / 16 * 16;
    nwidth = width * nplane;
    nwordp = width / 16;
    nwords = nwidth / 16;
    band_rows = 400000 / nwords;
    if (band_rows < 1) band_rows = 1;
    const int bands = nlines / band_rows + (nlines % band_rows != 0 ? 1 : 0);
    std::vector<uint8_t> row(static_cast<size_t>(2 * nwordp)), packed;
    try {
        ibmap.assign(static_cast<size_t>(band_rows) * static_cast<size_t>(nwords), 0);
        if (ndev == 602) packed.resize(static_cast<size_t>(4 * nwordp));
    } catch (const std::bad_alloc &) {
        std::printf(" <<<< Not enough memory in HPJFIL!\n");
        stop();
    }
    band_passes = 0;
    for (int j = 0; j < bands; ++j) {
        std::fill(ibmap.begin(), ibmap.end(), 0);
        const int f = j * band_rows;
        const int e = std::min(f + band_rows - 1, nlines - 1);
        // Every band starts as the picture does: drawn with plane 0 set,
        // from the corner, so that all bands draw the same picture.
        iclrp[0] = 1;
        iclrp[1] = iclrp[2] = iclrp[3] = 0;
        int cc = 0, cr = 0;
        for (;;) {
            int x, y, code;
            rdbuf(&x, &y, &code);
            if (code == PEN_END) break;
            if (code == PEN_COLOUR) {
                hpjclr(x);
                continue;
            }
            if (code != PEN_DRAW && code != PEN_MOVE) continue;
            int col, r;
            to_pixel(p, xscf, xscf, x, y, &col, &r);
            if (code == PEN_DRAW) {
                int c0 = cc, r0 = cr, c1 = col, r1 = r;
                if (clip_rows(&c0, &r0, &c1, &r1, f, e)) bitlin(left + c0, r0 - f, left + c1, r1 - f);
            }
            cc = col;
            cr = r;
        }
        ++band_passes;
        if (j == 0) {
            if (ndev != 601) put_text("%c*r%dS", width);
            put_text("%c*t%dR", dev->dpi);
            if (nplane > 1) put_text("%c*r%dU", nplane);
            if (iclrvd > 2) hpjvlt(iclrvd);
            if (ndev == 602) putbytes("\033*b1M", 5);
            putbytes("\033*r0A", 5);
            for (int i = 0; i < top; ++i) putbytes("\033*b0W", 5);
        }
        for (int r = 0; r <= e - f; ++r) {
            const uint16_t *words = &ibmap[static_cast<size_t>(r) * static_cast<size_t>(nwords)];
            bool empty = true;
            for (int i = 0; i < nwords && empty; ++i) empty = words[i] == 0;
            if (empty) {
                putbytes("\033*b0W", 5);
                continue;
            }
            for (int pl = 0; pl < nplane; ++pl) {
                const uint16_t *plane = words + pl * nwordp;
                for (int i = 0; i < nwordp; ++i) {
                    row[static_cast<size_t>(2 * i)] = static_cast<uint8_t>(plane[i] >> 8);
                    row[static_cast<size_t>(2 * i + 1)] = static_cast<uint8_t>(plane[i] & 0xFF);
                }
                if (ndev == 602) {
                    const int len = newbuf(row.data(), 2 * nwordp, packed.data());
                    put_text("%c*b%dW", len);
                    putbytes(packed.data(), static_cast<size_t>(len));
                } else {
                    put_text(nplane > 1 ? "%c*b%dV" : "%c*b%dW", 2 * nwordp);
                    putbytes(row.data(), row.size());
                }
            }
            if (nplane > 1) putbytes("\033*b0W", 5);
        }
    }
    putbytes("\033*rB", 4);
    ibmap.clear();
    ibmap.shrink_to_fit();
    return 0;
}

} // namespace hpj
