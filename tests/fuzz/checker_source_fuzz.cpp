// Feeds arbitrary bytes to TVXPRV as a Fortran source file: the reader, the
// statement scanner and every check must stay within their buffers.
#include "checker.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static std::FILE* sink = std::fopen("/dev/null", "w");
    if (size == 0 || !sink)
        return 0;
    std::FILE* source = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    if (!source)
        return 0;
    // The first byte also chooses the checks, so that all of them run.
    tvxprv::Checker chk;
    chk.cerror.unit = sink;
    chk.ccheck.param = data[0] & 1;
    chk.ccheck.unit = (data[0] >> 1) & 1;
    chk.ccheck.routine = (data[0] >> 2) & 1;
    chk.ccheck.common = (data[0] >> 3) & 1;
    chk.ccheck.level = !((data[0] >> 4) & 1);
    tvxprv::chkfil(chk, source);
    std::fclose(source);
    return 0;
}
