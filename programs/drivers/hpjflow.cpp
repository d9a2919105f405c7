// TVXHPJ's command line, output naming and the run from the plot file to
// the printer file, and the program state they set.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/kernel.h"
#include "tvxhpj.h"

namespace hpj {

// getlis fills most of this state from the options, and drvfil and the rasterisers read it later.
// Nothing here assigns ndev, ifil or record, so they must be set before drvfil runs. In nclrtb, 0
// to 7 is a row of kColourTables and -1 means the colours read by qqsvlt.
char cout_name[TVX_NAME_FIELD];
int ndev, ifil, iout, istat, irevsc, irotmd, isclmd, ipag, nclrtb = 1;
float xsclfc = 1.0f, xpag, ypag;
glbvar *record;
std::FILE *nub;

namespace {

// Reads a decimal real from the start of a text; no number reads as 0.
double leading_real(const char *text)
{
    char *end = nullptr;
    const double v = drv::c_strtod(text, &end);
    // The test v != v catches NaN, which strtod accepts as a number; as 0 it fails the callers'
    // checks for values above 0.
    return end == text || v != v ? 0.0 : v;
}

// Writes exactly n characters plus the terminator, padding with blanks, so out needs n + 1 bytes.
void upper(char *out, const char *in, int n)
{
    int k = 0;
    for (; k < n && in[k] != '\0'; ++k) out[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(in[k])));
    for (; k < n; ++k) out[k] = ' ';
    out[n] = '\0';
}

} // namespace

void putbytes(const void *bytes, size_t n)
{
    if (n == 0) return;
    // A short write ends the run through stop, which also removes the unfinished printer file.
    if (std::fwrite(bytes, 1, n, nub) != n) {
        std::printf(" <<<< File error in %s!\n", cout_name);
        stop();
    }
}

// Splits "width,height" into two reals, both above 0; 1 on an error.
int qqgval(const char *text, float *width, float *height)
{
    const char *comma = std::strchr(text, ',');
    if (comma == nullptr) {
        std::printf(" <<<< Syntax error in %s\n", text);
        return 1;
    }
    const std::string before(text, static_cast<size_t>(comma - text));
    const double w = leading_real(before.c_str()), h = leading_real(comma + 1);
    if (!(w > 0) || !(h > 0) || w > 1e9 || h > 1e9) {
        std::printf(" <<<< Negative values in %s\n", before.c_str());
        return 1;
    }
    *width = static_cast<float>(w);
    *height = static_cast<float>(h);
    return 0;
}

// Carries on after a bad argument, so that one run reports them all; the result is 1 if anything
// failed.
int getlis(char **argv, int argc)
{
    int failed = 0;
    const char *input = argv[1];
    if (!drv::take_file_name(drv::cfil, input) || !drv::add_met_extension(drv::cfil)) failed = 1;
    if (argc < 3) {
        std::strcpy(drv::cdev, "CONS");
        return failed;
    }
    if (std::strlen(argv[2]) > drv::DEV_FIELD) {
        std::printf(" <<<< The device name %s is too long!\n", argv[2]);
        failed = 1;
    } else {
        upper(drv::cdev, argv[2], static_cast<int>(std::strlen(argv[2])));
    }
    for (int i = 3; i < argc; ++i) {
        const char *arg = argv[i];
        char key[5];
        upper(key, arg, 4);
        // Compares only the prefix's length, so "delete" gives the key "DELE" and matches DEL. The
        // colour tables below must match all four characters, blanks included.
        auto is = [&](const char *prefix) { return std::strncmp(key, prefix, std::strlen(prefix)) == 0; };
        const char *value = std::strchr(arg, '=');
        value = value != nullptr ? value + 1 : "";
        if (is("DEL")) {
            istat = 1;
        } else if (is("KEE")) {
            istat = 0;
        } else if (is("REV")) {
            irevsc = 1;
        } else if (is("ROT")) {
            irotmd = 1;
        } else if (is("NOR")) {
            irotmd = 2;
        } else if (is("FUL")) {
            isclmd = 1;
        } else if (is("F=")) {
            if (drv::take_file_name(cout_name, value))
                iout = 1;
            else
                failed = 1;
        } else if (is("S=")) {
            const double v = leading_real(value);
            if (!(v > 0) || v > 1e6) {
                std::printf(" <<<< Not allowed scaling factor %f\n", v);
                failed = 1;
            } else {
                xsclfc = static_cast<float>(v);
            }
        } else if (is("H=")) {
            float w = 0, h = 0;
            if (qqgval(value, &w, &h) != 0) {
                failed = 1;
            } else {
                xpag = 2 * w;
                ypag = 2 * h;
                ipag = 1;
            }
        } else if (is("V=")) {
            // Table options and V= both set nclrtb, so the last one given wins.
            if (drv::qqsvlt(value) != 0)
                failed = 1;
            else
                nclrtb = -1;
        } else {
            int table = -1;
            for (int t = 0; t < 8; ++t)
                if (std::strcmp(key, kColourTables[t].key) == 0) table = t;
            if (table >= 0) {
                nclrtb = table;
            } else {
                std::printf(" <<<< %s is not defined in TVXHPJ!\n", arg);
                failed = 1;
            }
        }
    }
    return failed;
}

// Replaces any name that F= stored in cout_name; iout tells whether there was one.
int qqsout()
{
    // No disk prefix exists on this platform.
    std::strcpy(cout_name, "tvx00000.tmp");
    return 0;
}

int drvfil()
{
    std::FILE *f = std::fopen(drv::cfil, ifil == drv::FMT_CGM ? "rb" : "r");
    if (f == nullptr) {
        std::printf(" <<<< %s doesn't exist!\n", drv::cfil);
        return 1;
    }
    // The readers only ever raise nxres and nyres through wtbuf, so the extents of an earlier
    // picture must be cleared first.
    clrbuf();
    int r = 0;
    if (ifil == drv::FMT_GKSVEX) r = gks001(f);
    if (ifil == drv::FMT_CGM) r = cgm001(f);
    if (ifil == drv::FMT_HPGL) r = hpg001(f);
    std::fclose(f);
    // A failed read returns before the printer file is created, so no output is left behind.
    if (r != 0) {
        clrbuf();
        return 1;
    }
    // The end triple rewinds the buffer and stops each rdbuf pass, which lets the rasterisers read
    // the moves again for every band.
    wtbuf(0, 0, PEN_END);
    nub = create_free(cout_name, true);
    if (nub == nullptr) {
        std::printf(" <<<< Open error in %s!\n", cout_name);
        stop();
    }
    // Must follow create_free, which can change the name. From here until printer_done, stop
    // removes this file.
    printer_started(cout_name);
    if (ndev >= 601 && ndev <= 700)
        hpjfil();
    else
        fxfil();
    // Buffered data may fail to reach the disk only now, so flush and close are both checked.
    // Clearing nub before stop prevents a second fclose.
    const bool flushed = std::fflush(nub) == 0 && !std::ferror(nub);
    const bool closed = std::fclose(nub) == 0;
    nub = nullptr;
    if (!flushed || !closed) {
        std::printf(" <<<< File error in %s!\n", cout_name);
        stop();
    }
    // The file is complete, so a later stop must no longer delete it.
    printer_done();
    clrbuf();
    return 0;
}

} // namespace hpj

