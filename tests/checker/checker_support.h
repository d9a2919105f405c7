// Drives the checker's reader and checks on source text held in memory.
#pragma once

#include "checker.h"

#include <cstdio>
#include <string>
#include <utility>

namespace tvxprv::test {

struct Report {
    std::string out;  // everything written to the message stream
    long errors = 0;
    ScanEnd end = ScanEnd::complete;
    char level = '0';
};

// Reads the bytes from the stream back into a string.
inline std::string slurp(std::FILE* f)
{
    std::string text;
    std::rewind(f);
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    return text;
}

// Checks a whole source as chkfil reads it from a file, with the given
// checker state (switches) or a fresh one.
inline Report check_source(const std::string& source, Checker chk)
{
    Report r;
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    if (!in || !out) {
        r.out = "<no temporary file>";
        if (in)
            std::fclose(in);
        if (out)
            std::fclose(out);
        return r;
    }
    std::fwrite(source.data(), 1, source.size(), in);
    std::rewind(in);
    chk.cerror.unit = out;
    r.end = chkfil(chk, in);
    r.errors = chk.cerror.count;
    r.level = chk.clevel;
    r.out = slurp(out);
    std::fclose(in);
    std::fclose(out);
    return r;
}

inline Report check_source(const std::string& source)
{
    // A named checker, not a temporary: GCC 12 at -O3 warns falsely about
    // the temporary's strings.
    Checker fresh;
    return check_source(source, std::move(fresh));
}

}  // namespace tvxprv::test
