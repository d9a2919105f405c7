// TVXHPJ's rasteriser for Epson FX 9-pin printers (devices 701-703): the
// page, turning and band clipping of the PCL rasteriser, with separate
// horizontal and vertical resolutions, strips of 8 rows printed as ESC/P
// bit images (one byte a column, the top row in the high bit) and no
// colours. The pins lie 1/72 inch apart: at 72 rows per inch a strip is
// one pass followed by a feed of 24/216 inch; at 216 rows per inch three
// strips (24 rows) are printed as three interleaved passes, rows k, k+3,
// ..., k+21 in pass k, with feeds of 1/216, 1/216 and 22/216 inch.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "tvxhpj.h"

namespace hpj {

namespace {

struct FxDevice {
    int number, hdpi, vdpi, max_width, max_height;
};
const FxDevice fx_devices[3] = {
    {701, 120, 72, 944, 792},
    {702, 120, 216, 944, 2376},
    {703, 240, 216, 1888, 2376},
};

int fx_width, fx_nwidth, fx_rows;
std::vector<uint16_t> strips;

inline void set_dot(int x, int y)
{
    if (x < 0 || x >= fx_width || y < 0 || y >= fx_rows) return;
    const long g = static_cast<long>(y / 8) * fx_nwidth + 8L * x + (y % 8);
    strips[static_cast<size_t>(g / 16)] |= static_cast<uint16_t>(0x8000u >> (g % 16));
}

const unsigned char feed[3] = {27, 74, 24};

} // namespace

void fxlin(int x0, int y0, int x1, int y1)
{
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    int x = x0, y = y0;
    set_dot(x, y);
    if (dx >= dy) {
        int d = 2 * dy - dx;
        for (int i = 0; i < dx; ++i) {
            if (d >= 0) {
                y += sy;
                d -= 2 * dx;
            }
            x += sx;
            d += 2 * dy;
            set_dot(x, y);
        }
    } else {
        int d = 2 * dx - dy;
        for (int i = 0; i < dy; ++i) {
            if (d >= 0) {
                x += sx;
                d -= 2 * dy;
            }
            y += sy;
            d += 2 * dx;
            set_dot(x, y);
        }
    }
}

int fxfil()
{
    const FxDevice *dev = nullptr;
    for (const FxDevice &d : fx_devices)
        if (d.number == ndev) dev = &d;
    if (dev == nullptr) {
        std::printf(" <<<< Not allowed device number in FXFIL!\n");
        stop();
    }
    const PageFit p = fit_page();
    float scale = p.fit;
    if (isclmd != 1 && (scale == 0 || scale > 0.005f)) scale = 0.005f;
    if (scale == 0) scale = 0.005f;
    scale *= xsclfc;
    const float yscf = static_cast<float>(dev->vdpi) * scale / 2.54f;
    const float xscf = static_cast<float>(dev->hdpi) * scale / 2.54f;
    const double width0 = static_cast<double>(xscf * static_cast<float>(p.turned ? nyres : nxres)) + 1.5;
    const double lines0 = static_cast<double>(static_cast<float>(p.turned ? nxres : nyres) * yscf) + 1.5;
    if (!(width0 < kMaxColumns) || !(lines0 < kMaxRows)) {
        std::printf(" <<<< The picture is too large for the raster!\n");
        stop();
    }
    int width = static_cast<int>(width0);
    // Rows printed by one group of passes: 8, or 24 when interleaved.
    const int group = dev->vdpi == 216 ? 24 : 8;
    const int nlines = (static_cast<int>(lines0) + group - 1) / group * group;
    int left = (dev->max_width - width) / 2;
    if (left < 0) left = 0;
    width += left;
    if (width % 2 == 1) ++width;
    if (width > kMaxColumns) {
        std::printf(" <<<< A strip of %d columns is more than a bit image holds!\n", width);
        stop();
    }
    int top = (dev->max_height - nlines) / 2;
    if (top < 0) top = 0;
    top = top / group * group;
    fx_width = width;
    fx_nwidth = width * 8;
    const int nbytes = width;
    const int nwords = fx_nwidth / 16;
    int per_band = 400000 / nwords / (group / 8) * (group / 8);
    if (per_band < group / 8) per_band = group / 8;
    const int band_rows = 8 * per_band;
    const int bands = nlines / band_rows + (nlines % band_rows != 0 ? 1 : 0);
    fx_rows = band_rows;
    try {
        strips.assign(static_cast<size_t>(per_band) * static_cast<size_t>(nwords), 0);
    } catch (const std::bad_alloc &) {
        std::printf(" <<<< Not enough memory in FXFIL!\n");
        stop();
    }
    std::vector<unsigned char> data(static_cast<size_t>(nbytes));
    const unsigned char image[4] = {27, static_cast<unsigned char>(dev->hdpi == 240 ? 90 : 76),
                                    static_cast<unsigned char>(nbytes % 256), static_cast<unsigned char>(nbytes / 256)};
    band_passes = 0;
    for (int j = 0; j < bands; ++j) {
        std::fill(strips.begin(), strips.end(), 0);
        const int f = band_rows * j;
        const int e = std::min(f + band_rows - 1, nlines - 1);
        // Every band starts from the corner, so that all draw the same picture.
        int cc = 0, cr = 0;
        for (;;) {
            int x, y, code;
            rdbuf(&x, &y, &code);
            if (code == PEN_END) break;
            if (code != PEN_DRAW && code != PEN_MOVE) continue;
            int col, r;
            to_pixel(p, xscf, yscf, x, y, &col, &r);
            if (code == PEN_DRAW) {
                int c0 = cc, r0 = cr, c1 = col, r1 = r;
                if (clip_rows(&c0, &r0, &c1, &r1, f, e)) fxlin(left + c0, r0 - f, left + c1, r1 - f);
            }
            cc = col;
            cr = r;
        }
        ++band_passes;
        if (j == 0) {
            putbytes("\r", 1);
            // The top margin feeds as empty groups do: 24/216 inch each.
            for (int i = 0; i < top / group; ++i) putbytes(feed, 3);
        }
        const int ngroups = (e - f + 1) / group;
        for (int s = 0; s < ngroups; ++s) {
            const size_t first = static_cast<size_t>(s) * static_cast<size_t>(group / 8) * static_cast<size_t>(nwords);
            const uint16_t *words = &strips[first];
            bool empty = true;
            for (int i = 0; i < nwords * (group / 8) && empty; ++i) empty = words[i] == 0;
            if (empty) {
                putbytes(feed, 3);
                continue;
            }
            if (group == 8) {
                for (int i = 0; i < nwords; ++i) {
                    data[static_cast<size_t>(2 * i)] = static_cast<unsigned char>(words[i] >> 8);
                    data[static_cast<size_t>(2 * i + 1)] = static_cast<unsigned char>(words[i] & 0xFF);
                }
                putbytes(image, 4);
                putbytes(data.data(), data.size());
                putbytes("\r", 1);
                putbytes(feed, 3);
                continue;
            }
            // Strip t of the group holds rows 8t to 8t+7; column c of a
            // strip is its byte c, the strip's top row in the high bit.
            auto strip_byte = [&](int t, int c) {
                const uint16_t w = words[static_cast<size_t>(t * nwords + c / 2)];
                return static_cast<unsigned>(c % 2 == 0 ? w >> 8 : w & 0xFF);
            };
            static const unsigned char small_feed[3] = {27, 74, 1}, rest_feed[3] = {27, 74, 22};
            for (int k = 0; k < 3; ++k) {
                bool any = false;
                for (int c = 0; c < nbytes; ++c) {
                    unsigned byte = 0;
                    for (int pin = 0; pin < 8; ++pin) {
                        const int row = k + 3 * pin;
                        if ((strip_byte(row / 8, c) >> (7 - row % 8)) & 1u) byte |= 0x80u >> pin;
                    }
                    data[static_cast<size_t>(c)] = static_cast<unsigned char>(byte);
                    any = any || byte != 0;
                }
                if (any) {
                    putbytes(image, 4);
                    putbytes(data.data(), data.size());
                    putbytes("\r", 1);
                }
                putbytes(k < 2 ? small_feed : rest_feed, 3);
            }
        }
    }
    putbytes("\f", 1);
    strips.clear();
    strips.shrink_to_fit();
    return 0;
}

} // namespace hpj
