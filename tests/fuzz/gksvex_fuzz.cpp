// Feeds one input to the GKSVEX reader: its first 16 bytes are the box the
// picture is fitted into (x, y, width, height, 32-bit little-endian ints,
// extreme values included), the rest is the metafile. The points go
// through the dispatch into a small raster kept in memory.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "devices/devices.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

std::string dir, file;

void remove_files()
{
    std::remove(file.c_str());
    rmdir(dir.c_str());
}

int32_t le32(const uint8_t *p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    char tmpl[] = "/tmp/fuzz_gksvex_XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    dir = tmpl;
    file = dir + "/plot.met";
    std::atexit(remove_files);
    metafl("VIRT");
    winsiz(64, 48);
    tvxini();
    unit(nullptr);  // no messages
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 16) return 0;
    FILE *f = std::fopen(file.c_str(), "wb");
    if (f == nullptr) std::abort();
    std::fwrite(data + 16, 1, size - 16, f);
    std::fclose(f);
    qqincgks(qqgglb(), file.c_str(), le32(data), le32(data + 4), le32(data + 8), le32(data + 12));
    return 0;
}
