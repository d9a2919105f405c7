// Hidden lines of surfaces: two horizons per page column, the largest and
// the smallest y drawn so far. A segment is walked in whole plot units; the
// steps above or below everything drawn before are visible, the others are
// hidden by what the surface has already drawn.
//
// The horizons hold 32-bit entries that start beyond any page coordinate,
// so tall pages keep their lines, and every column index is checked
// against the block, which is sized for the widest page seen so far.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "kernel/kernel.h"

namespace {

constexpr int32_t kUpperStart = INT32_MIN;
constexpr int32_t kLowerStart = INT32_MAX;
// Walk positions are held within a million plot units of the page, which
// keeps every walk bounded.
constexpr float kWalkLimit = 1.0e6f;

int32_t whole(float v)
{
    if (!(v == v)) return 0;
    v += 0.5f;
    if (v > kWalkLimit) v = kWalkLimit;
    if (v < -kWalkLimit) v = -kWalkLimit;
    return static_cast<int32_t>(v);
}

void release(tvx_writer &w)
{
    std::free(w.hid_upper);
    w.hid_upper = nullptr;
    w.hid_lower = nullptr;
    w.hid_cols = 0;
    w.hid_alloc = 0;
}

// Switches to the colour of a surface side when the side changes; the
// colour routine must not flush, since this runs inside a flush.
void side_colour(glbvar *rec, int side)
{
    tvx_view &v = rec->view;
    if (v.sur_clr_on == 0 || v.sur_side == side) return;
    int colour = side == 2 ? v.sur_bottom : v.sur_top;
    if (colour == -1) colour = v.sur_base;
    v.sur_side = side;
    const int32_t was = rec->wintab.flushing;
    rec->wintab.flushing = 1;
    qqsclr(rec, colour);
    rec->wintab.flushing = was;
}

// Visibility of a point against the horizons of its column; a column
// outside the block has nothing drawn in it.
bool visible(glbvar *rec, int32_t x, int32_t y)
{
    const tvx_writer &w = rec->writer;
    int32_t up = kUpperStart, lo = kLowerStart;
    if (x >= 0 && x < w.hid_cols) {
        up = w.hid_upper[x];
        lo = w.hid_lower[x];
    }
    const int vis = rec->view.sur_vis;
    int side = 0;
    if (y > up && vis != 1)
        side = 2;  // below everything drawn so far: the bottom side
    else if (y < lo && vis != 2)
        side = 1;  // above everything: the top side
    if (side == 0) return false;
    side_colour(rec, side);
    return true;
}

void record(tvx_writer &w, int32_t x, int32_t y)
{
    if (x < 0 || x >= w.hid_cols) return;
    if (y > w.hid_upper[x]) w.hid_upper[x] = y;
    if (y < w.hid_lower[x]) w.hid_lower[x] = y;
}

void walk(glbvar *rec, int32_t ex, int32_t ey)
{
    tvx_writer &w = rec->writer;
    const int sub = w.hid_sub;
    int32_t x = w.hid_x, y = w.hid_y;
    const int64_t dx = std::llabs(static_cast<int64_t>(ex) - x), dy = std::llabs(static_cast<int64_t>(ey) - y);
    const int32_t sx = ex >= x ? 1 : -1, sy = ey >= y ? 1 : -1;
    const bool xmajor = dx >= dy;
    const int64_t dmaj = xmajor ? dx : dy, dmin = xmajor ? dy : dx;
    int64_t err = 2 * dmin - dmaj;
    bool was_visible = false;
    int32_t px = x, py = y;
    for (int64_t k = 0; k <= dmaj; k++) {
        if (k > 0) {
            const bool minor = err >= 0;
            // The column being left keeps the y at which the walk leaves it.
            if (sub != 0 && (xmajor || minor)) record(w, x, y);
            if (xmajor) {
                x += sx;
                if (minor) y += sy;
            } else {
                y += sy;
                if (minor) x += sx;
            }
            if (minor) err -= 2 * dmaj;
            err += 2 * dmin;
        }
        if (sub != 2) {
            const bool v = visible(rec, x, y);
            if (k > 0) {
                if (was_visible && !v)
                    qqbldr(rec, static_cast<float>(px), static_cast<float>(py), 2);
                else if (!was_visible && v)
                    qqbldr(rec, static_cast<float>(x), static_cast<float>(y), 3);
            }
            was_visible = v;
        }
        px = x;
        py = y;
    }
    if (sub != 2) qqbldr(rec, static_cast<float>(ex), static_cast<float>(ey), was_visible ? 2 : 3);
}

}  // namespace

void dhline(glbvar *rec, float x, float y, int code)
{
    tvx_writer &w = rec->writer;
    const int32_t ix = whole(x), iy = whole(y);
    switch (code) {
    case 0: {
        const int32_t cols = (rec->base.page_w > 0 ? rec->base.page_w : 0) + 1;
        // A page wider than the block gets a new block.
        if (w.hid_alloc == 1 && w.hid_cols < cols) release(w);
        if (w.hid_alloc != 1) {
            auto *block = static_cast<int32_t *>(std::calloc(2 * static_cast<size_t>(cols), sizeof(int32_t)));
            if (block == nullptr) {
                warnin(53);
                return;
            }
            w.hid_upper = block;
            w.hid_lower = block + cols;
            w.hid_cols = cols;
            w.hid_alloc = 1;
        }
        for (int32_t i = 0; i < w.hid_cols; i++) {
            w.hid_upper[i] = kUpperStart;
            w.hid_lower[i] = kLowerStart;
        }
        break;
    }
    case 3:
        w.hid_x = ix;
        w.hid_y = iy;
        break;
    case 2:
        if (w.hid_alloc != 1) return;
        walk(rec, ix, iy);
        w.hid_x = ix;
        w.hid_y = iy;
        break;
    case 999:
        if (w.hid_alloc == 1) release(w);
        w.hid_alloc = 0;
        break;
    default:
        break;
    }
}
