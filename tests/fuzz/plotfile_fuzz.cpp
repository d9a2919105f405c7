// Feeds one input as a plot file included into a GKSVEX plot: the kind is
// told from its first bytes, and GKSVEX and CGM files are replayed.
#include <torvex.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string dir, input, output;

void remove_files()
{
    std::remove(input.c_str());
    std::remove(output.c_str());
    rmdir(dir.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    char tmpl[] = "/tmp/fuzz_plotfile_XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    dir = tmpl;
    input = dir + "/input";
    output = dir + "/out.met";
    std::atexit(remove_files);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FILE *f = std::fopen(input.c_str(), "wb");
    if (f == nullptr) return 0;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    metafl("GKSV");
    setfil(output.c_str());
    filmod("DELE");
    scrmod("REVERS");
    tvxini();
    errmod("ALL", "OFF");
    filclr(size > 0 && (data[size - 1] & 1) ? "NONE" : "ALL");
    incfil(input.c_str());
    tvxfin();
    return 0;
}
