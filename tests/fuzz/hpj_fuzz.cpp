// Feeds one input to a plot-file reader of TVXHPJ (chosen by HPJ_READER:
// 1 GKSVEX, 2 CGM, 3 HPGL), reads the vector buffer back twice, and
// rasterises it for the 90-dpi PCL printer into /dev/null.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "kernel/kernel.h"
#include "tvxhpj.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    hpj::record = jqqlev(0, 3, "TVXHPJ");
    hpj::ndev = 605;
    hpj::nclrtb = 1;
    // The readers report unknown commands on standard output.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) return 0;
    FILE *f = fmemopen(const_cast<uint8_t *>(data), size, "rb");
    if (f == nullptr) std::abort();
    hpj::clrbuf();
    int r = 0;
    if (HPJ_READER == 1) r = hpj::gks001(f);
    if (HPJ_READER == 2) r = hpj::cgm001(f);
    if (HPJ_READER == 3) r = hpj::hpg001(f);
    std::fclose(f);
    if (r == 0) {
        hpj::wtbuf(0, 0, hpj::PEN_END);
        for (int pass = 0; pass < 2; ++pass) {
            int x, y, code;
            do hpj::rdbuf(&x, &y, &code);
            while (code != hpj::PEN_END);
        }
        hpj::nub = std::fopen("/dev/null", "wb");
        if (hpj::nub == nullptr) std::abort();
        hpj::hpjfil();
        std::fclose(hpj::nub);
        hpj::nub = nullptr;
    }
    hpj::clrbuf();
    return 0;
}
