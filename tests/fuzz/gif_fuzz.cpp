// The GIF picture reader on arbitrary bytes, drawing into a small
// true-colour raster.
#include <cstddef>
#include <cstdint>

#include "devices/pixels.h"
#include "devices/raster.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    int w = 64, h = 48;
    if (qqvini(2969, 2099, &w, &h, 1, 0, 1) != 0) return 0;
    // The picture's corner left of and above the raster as well as inside.
    const int x = size > 0 ? static_cast<int>(data[0] % 16) - 8 : 0;
    qqpigifm(data, size, 603, 1, w, h, x, -3);
    qqvfin();
    return 0;
}
