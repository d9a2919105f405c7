// Colour-index helpers: the mapping between the library's 256 colour
// indices and the fewer colour cells of a reduced display. Indices and
// cells always stay within 0-255, whatever the caller passes.
#include "devices/x11.h"

namespace x11shared {
int idxtype = 0;
void set_index_type(int type) { idxtype = type; }
}

using x11shared::idxtype;

namespace {

int to_byte_range(int n)
{
    const int r = n % 256;
    return r < 0 ? r + 256 : r;
}

int at_most_255(int v) { return v > 255 ? 255 : v; }

}  // namespace

int qqgcll(int n)
{
    n = to_byte_range(n);
    switch (idxtype) {
    case 1:
        return (n + 1) / 2;
    case 2:
        return n % 128;
    case 3: {
        if (n == 0) return 0;
        const int c = (n + 1) / 4;
        return c == 0 ? 1 : c;
    }
    case 4:
        return n % 64;
    case 5:
        if (n == 255) return 15;
        if (n == 0) return 0;
        return static_cast<int>(13.0 * (n - 1) / 253.0 + 1.5);
    case 6:
        return n % 16;
    default:
        return n;
    }
}

int qqscll(int c)
{
    c = to_byte_range(c);
    switch (idxtype) {
    case 1:
        return c == 0 ? 0 : at_most_255(2 * c - 1);
    case 3:
        return c == 0 ? 0 : at_most_255(4 * c - 1);
    case 5:
        if (c == 15) return 255;
        if (c == 0) return 0;
        return at_most_255(static_cast<int>(253.0 * (c - 1) / 13.0 + 1.5));
    default:
        return c;
    }
}
