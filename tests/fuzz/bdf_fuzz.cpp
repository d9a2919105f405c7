// The BDF font reader on arbitrary bytes, and a glyph drawn with the font
// it read into a small raster.
#include <stdio.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "devices/bdf.h"
#include "devices/raster.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) return 0;
    std::vector<uint8_t> copy(data, data + size);
    FILE *f = fmemopen(copy.data(), copy.size(), "r");
    if (f == nullptr) return 0;
    const int status = qqgetbdff(f);
    fclose(f);
    if (status != 0) return 0;
    int w = 32, h = 24;
    if (qqvini(2969, 2099, &w, &h, 1, 0, 0) != 0) return 0;
    const int code = data[0] % 128 + 32, x = 8, y = 16, dev = 603;
    const float angle = static_cast<float>(data[size - 1] % 4) * 30.0f;
    qqbdf2(&code, &x, &y, &angle, &dev);
    qqvfin();
    return 0;
}
