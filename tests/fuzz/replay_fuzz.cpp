// Feeds one input to a plot-file reader of TVXDRV (chosen by REPLAY_READER:
// 1 GKSVEX, 2 CGM, 3 HPGL, 4 WMF, 5 PostScript): the first pass finds the page, the second draws
// into a small raster kept in memory.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "kernel/kernel.h"
#include "torvex.h"
#include "tvxdrv.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    metafl("VIRT");
    winsiz(64, 48);
    tvxini();
    unit(nullptr);  // no messages
    drv::record = qqgglb();
    drv::ndev = 211;  // exercises the colour exchange
    drv::ipsimg = 1;  // PostScript images are drawn
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) return 0;
    drv::reset_readers();
    for (int pass = 1; pass <= 2; ++pass) {
        FILE *f = fmemopen(const_cast<uint8_t *>(data), size, "rb");
        if (f == nullptr) std::abort();
        int w = 0, h = 0;
        int r = 0;
        if (REPLAY_READER == 1) r = drv::gks001(f, &w, &h, pass);
        if (REPLAY_READER == 2) r = drv::cgm001(f, &w, &h, pass);
        if (REPLAY_READER == 3) r = drv::hpg001(f, &w, &h, pass);
        if (REPLAY_READER == 4) r = drv::wmf001(f, &w, &h, pass);
        if (REPLAY_READER == 5) r = drv::psc001(f, &w, &h, pass);
        std::fclose(f);
        if (r != 0) break;
    }
    return 0;
}
