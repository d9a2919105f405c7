// Feeds one input as a bitmap dump file to the reader of the virtual
// raster: its first byte chooses an indexed or a true-colour raster, the
// rest is the file, header and pixels.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "devices/raster.h"

namespace {

std::string dir, file;

void remove_files()
{
    std::remove(file.c_str());
    rmdir(dir.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    char tmpl[] = "/tmp/fuzz_bitmap_XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    dir = tmpl;
    file = dir + "/dump.img";
    std::atexit(remove_files);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) return 0;
    FILE *f = std::fopen(file.c_str(), "wb");
    if (f == nullptr) std::abort();
    std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);
    int w = 17, h = 9;
    if (qqvini(2969, 2099, &w, &h, 1, 0, data[0] & 1) != 0) return 0;
    qqvfil(file.c_str(), 1);
    qqvfin();
    return 0;
}
