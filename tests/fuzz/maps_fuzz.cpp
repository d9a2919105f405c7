// Feeds one input to a reader of map files: the first byte chooses the
// built-in outline file (shdmap), the country file (shdeur), the shoreline
// file (world) or a text map file of the program (mapfil "MAPG"); the rest
// is the file. The map is drawn into a GKSVEX plot of a linear world map.
#include <torvex.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string dir, output;
const char *const names[] = {"map/map1.dat", "map/map2.dat", "map/gshhs_l.b", "user.txt"};

void remove_files()
{
    for (const char *n : names) std::remove((dir + "/" + n).c_str());
    std::remove(output.c_str());
    rmdir((dir + "/map").c_str());
    rmdir(dir.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    char tmpl[] = "/tmp/fuzz_maps_XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    dir = tmpl;
    output = dir + "/out.met";
    if (mkdir((dir + "/map").c_str(), 0700) != 0) std::abort();
    setenv("TORVEX", dir.c_str(), 1);
    std::atexit(remove_files);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) return 0;
    const int kind = data[0] & 3;
    const std::string input = dir + "/" + names[kind];
    FILE *f = std::fopen(input.c_str(), "wb");
    if (f == nullptr) return 0;
    if (size > 1) std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);
    metafl("GKSV");
    setfil(output.c_str());
    filmod("DELE");
    tvxini();
    errmod("ALL", "OFF");
    nograf();
    grafmp(-180, 180, -180, 90, -90, 90, -90, 30);
    if (data[0] & 4) shdpat(16);
    const int numbers[2] = {0, 29}, patterns[2] = {16, 0}, colours[2] = {1, 2};
    switch (kind) {
    case 0: shdmap("ALL"); break;
    case 1: shdeur(numbers, patterns, colours, 2); break;
    case 2:
        mapbas("GSHL");
        world();
        break;
    default:
        mapfil(input.c_str(), "MAPG");
        mapbas("MAPF");
        world();
        break;
    }
    endgrf();
    tvxfin();
    std::remove(input.c_str());
    return 0;
}
