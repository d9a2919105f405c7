// TVXDRV: replays a plot file of the library onto a window, converts it to
// another of the library's formats, or prints it by a command of the device
// table file.
#include "tvxdrv.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "glbvar.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace drv {

namespace {

int iinp, idev, iout, ivers, iquiet;
int iwinop = 1, ibacks = 2, istat, irotmd, isclmd;
int iwind, nwwind, nhwind;

// Reads a decimal real from the start of a text; no number reads as 0.
double leading_real(const char *text)
{
    char *end = nullptr;
    const double v = c_strtod(text, &end);
    return end == text || v != v ? 0.0 : v;
}

// Rounds a positive value to an int the way the option values are kept.
int rounded(double v)
{
    if (v > 2e9) return 2000000000;
    if (v < -2e9) return -2000000000;
    return static_cast<int>(v + 0.5);
}

} // namespace

// Splits a value text at commas into n reals; 1 on a syntax error.
int qqgval(const char *text, float *values, int n)
{
    const char *p = text;
    for (int i = 0; i < n; ++i) {
        char *end = nullptr;
        const double v = c_strtod(p, &end);
        if (end == p || v != v) return 1;
        values[i] = static_cast<float>(v);
        p = end;
        if (i + 1 < n) {
            if (*p != ',') return 1;
            ++p;
        }
    }
    return *p == '\0' ? 0 : 1;
}

int getlis(char **argv, int argc)
{
    int failed = 0;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        char key[5] = {0, 0, 0, 0, 0};
        for (int k = 0; k < 4 && arg[k] != '\0'; ++k)
            key[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(arg[k])));
        auto is = [&](const char *prefix) { return std::strncmp(key, prefix, std::strlen(prefix)) == 0; };
        const char *value = std::strchr(arg, '=');
        value = value != nullptr ? value + 1 : "";
        int table = -1;
        for (int t = 0; t < 8; ++t) {
            const char *name = kColourTables[t].key;
            if (std::strncmp(key, name, std::strcspn(name, " ")) == 0) table = t;
        }
        if (is("-V"))
            ivers = 1;
        else if (is("-Q"))
            iquiet = 1;
        else if (is("-NW"))
            iwinop = 0;
        else if (is("-BS"))
            ibacks = 0;
        else if (is("-NB"))
            ibacks = 1;
        else if (is("DEL"))
            istat = 1;
        else if (is("KEE"))
            istat = 0;
        else if (is("REV"))
            irevsc = 1;
        else if (is("ROT"))
            irotmd = 1;
        else if (is("NOR"))
            irotmd = 2;
        else if (is("FUL"))
            isclmd = 1;
        else if (table >= 0) {
            nclrtb = table;
            iclrtb = 1;
        } else if (is("WS=")) {
            float v[2];
            if (std::strlen(value) > 80 || qqgval(value, v, 2) != 0) {
                std::printf(" <<<< Syntax error in %.80s\n", value);
                failed = 1;
            } else {
                nwwind = rounded(v[0]);
                nhwind = rounded(v[1]);
                iwind = 1;
            }
        } else if (is("F=")) {
            if (take_file_name(cout_name, value))
                iout = 1;
            else
                failed = 1;
        } else if (is("S=")) {
            const double v = leading_real(value);
            if (v <= 0) {
                std::printf(" <<<< Not allowed scaling factor %f\n", v);
                failed = 1;
            } else {
                xsclfc = static_cast<float>(v);
            }
        } else if (is("P=")) {
            const double v = leading_real(value);
            if (v <= 0) {
                std::printf(" <<<< Not allowed starting page %f\n", v);
                failed = 1;
            } else {
                npage1 = rounded(v);
            }
        } else if (is("N=")) {
            const double v = leading_real(value);
            if (v <= -0.0001) {
                std::printf(" <<<< Not allowed number of pages %f\n", v);
                failed = 1;
            } else {
                npages = v < 0 ? 0 : rounded(v);
            }
        } else if (is("V=")) {
            if (qqsvlt(value) != 0) {
                failed = 1;
            } else {
                nclrtb = -1;
                iclrtb = 1;
            }
        } else if (positional == 0) {
            if (!take_file_name(cfil, arg)) {
                failed = 1;
            } else {
                iinp = 1;
            }
            ++positional;
        } else if (positional == 1) {
            if (std::strlen(arg) > DEV_FIELD) {
                std::printf(" <<<< The device name %s is too long!\n", arg);
                failed = 1;
            } else {
                for (int k = 0; arg[k] != '\0'; ++k)
                    cdev[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(arg[k])));
                cdev[std::strlen(arg)] = '\0';
                idev = 1;
            }
            ++positional;
        } else {
            std::printf(" >>>> Not allowed parameter %s in TVXDRV!\n", arg);
            return 1;
        }
    }
    if (nclrtb >= 0) {
        const char *name = kColourTables[nclrtb].key;
        const size_t n = std::strcspn(name, " ");
        std::memcpy(cvlt, name, n);
        cvlt[n] = '\0';
    }
    if (idev == 0) std::strcpy(cdev, "CONS");
    if (iinp == 1 && !add_met_extension(cfil)) failed = 1;
    return failed;
}

int qqsout()
{
    std::strcpy(cout_name, "tvx00000.tmp");
    if (iconv != 1) return 0;
    const char *base = cfil;
    for (const char *p = cfil; *p != '\0'; ++p)
        if (*p == '/' || *p == ']' || *p == '\\') base = p + 1;
    std::string name(base);
    const size_t dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    const char *ext = "";
    if (ndev == 201)
        ext = ".met";
    else if (ndev == 211)
        ext = ".cgm";
    else if (ndev == 221)
        ext = ".wmf";
    else if (ndev == 301)
        ext = ".kyo";
    else if (ndev >= 401 && ndev <= 500)
        ext = ".hpg";
    else if (ndev == 504)
        ext = ".ps";
    else if (ndev == 511)
        ext = ".pdf";
    else if (ndev >= 501 && ndev <= 600)
        ext = ".psc";
    else if (ndev == 601)
        ext = ".tif";
    else if (ndev == 602)
        ext = ".img";
    else if (ndev == 604)
        ext = ".png";
    name += ext;
    // The base name is part of an accepted input name, so it fits.
    std::snprintf(cout_name, sizeof cout_name, "%s", name.c_str());
    return 0;
}

void prtver()
{
    char line[64];
    std::snprintf(line, sizeof line, "TVXDRV, Version %4.1f", static_cast<double>(getver()));
    const std::string credit = "A driver program of the TORVEX library";
    size_t width = std::strlen(line) > credit.size() ? std::strlen(line) : credit.size();
    const std::string rule = "     +" + std::string(width + 4, '-') + "+\n";
    std::printf("\n%s", rule.c_str());
    std::printf("     |  %-*s  |\n", static_cast<int>(width), line);
    std::printf("     |  %-*s  |\n", static_cast<int>(width), credit.c_str());
    std::printf("%s\n", rule.c_str());
}

namespace {

// The library reports an output failure of the plot (its sticky status)
// when the plot file is closed, but its messages are off by then, so that
// the end-of-run box stays out of the drivers' output: the report is given
// here with the library's own words.
void report_output_failure()
{
    const int unit_was = record->msg.unit;
    FILE *stream_was = record->io.msg;
    record->msg.unit = 6;
    record->io.msg = stdout;
    jqqlev(0, 0, "TVXFIN");
    record->io.status_told = 0;
    qqfrep(record);
    record->msg.unit = unit_was;
    record->io.msg = stream_was;
}

int read_pass(std::FILE *f, int *w, int *h, int pass)
{
    switch (ifil) {
    case FMT_GKSVEX: return gks001(f, w, h, pass);
    case FMT_CGM: return cgm001(f, w, h, pass);
    case FMT_HPGL: return hpg001(f, w, h, pass);
    case FMT_WMF: return wmf001(f, w, h, pass);
    case FMT_POST: return psc001(f, w, h, pass);
    default:
        std::printf(" <<<< File and printer formats are not compatible!\n");
        return 1;
    }
}

} // namespace

// Replays the input in two passes: the first finds the page size, the
// second draws through the library.  1 when the replay failed.
int drvfil()
{
    // The devices that write a file: conversions and printers.
    const bool to_file = iconv == 1 || ndev > 150;
    const char *mode = (ifil == FMT_CGM || ifil == FMT_WMF) ? "rb" : "r";
    std::FILE *f = std::fopen(cfil, mode);
    if (f == nullptr) {
        std::printf(" <<<< %s doesn't exist!\n", cfil);
        return 1;
    }
    reset_readers();
    int w = 0, h = 0;
    const int first = read_pass(f, &w, &h, 1);
    std::fclose(f);
    if (first != 0) return 1;
    if (w < 1 || h < 1) {
        std::printf(" <<<< The plot file holds no page!\n");
        return 1;
    }
    if (ihwori == 1) hworig(nhwxor, nhwyor);
    if (ihwpag == 1) hwpage(nhwxpg, nhwypg);
    page(w, h);
    metafl(ctype);
    setfil(cout_name);
    if (ifil != FMT_POST) {
        sclfac(xsclfc);
        if (irotmd == 1) pagmod("port");
        if (irotmd == 2) pagmod("none");
        if (isclmd == 1) sclmod("full");
        if (irevsc == 1) scrmod("revers");
    }
    if (ipsimg != 0) {
        if (ndev >= 100 && ndev <= 600) {
            std::printf(" <<<< File and device formats are not compatible!\n");
            return 1;
        }
        winsiz(nwidth, nheight);
        clrmod("full");
    }
    if (iwind == 1) winsiz(nwwind, nhwind);
    tvxlog("drv");
    if (ibacks == 0) x11mod("store");
    if (ibacks == 1) x11mod("nostore");
    tvxini();
    std::snprintf(cout_name, sizeof cout_name, "%s", getfil());
    if (ipsimg == 0) {
        if (ndev <= 99 || ndev == 501 || ndev == 502 || ndev > 600) {
            if (nclrtb == -1) {
                if (nentry <= 8) setvlt("small");
                for (int i = 0; i < nentry; ++i) setind(i, xred[i], xgreen[i], xblue[i]);
                if (ndev > 74) shwvlt(record);
            } else if (!(ifil == FMT_POST && iclrtb == 0)) {
                if (nclrtb != 1) setvlt(cvlt);
                if (nclrtb == 0 && ifil == FMT_POST) {
                    setind(0, 1.0f, 1.0f, 1.0f);
                    setind(1, 0.0f, 0.0f, 0.0f);
                }
            }
        } else if (ifil == FMT_POST && iclrtb == 1 && nclrtb >= 0) {
            setvlt(cvlt);
        }
    }
    f = std::fopen(cfil, mode);
    if (f == nullptr) {
        std::printf(" <<<< %s doesn't exist!\n", cfil);
        unit(nullptr);
        tvxfin();
        if (to_file) remove_regular(cout_name);
        return 1;
    }
    shdpat(16);
    if (ifil == FMT_POST) complx();
    const int second = read_pass(f, &w, &h, 2);
    std::fclose(f);
    // A failure the library has told already, while its messages were on.
    const bool told = record->io.status != 0 && record->io.status_told != 0;
    unit(nullptr);
    tvxfin();
    bool lost = record->io.status != 0;
    if (lost && !told) report_output_failure();
    struct stat st;
    if (!lost && to_file && stat(cout_name, &st) != 0) {
        std::printf(" <<<< The file %s is not written!\n", cout_name);
        lost = true;
    }
    if (second != 0 || lost) {
        // A partial plot is not left behind as if it were the whole.
        if (to_file) remove_regular(cout_name);
        return 1;
    }
    return 0;
}

} // namespace drv

using namespace drv;

namespace {

// Removes the input after its use when DEL was given; false when the name
// is not a file that may be removed.
bool remove_input() { return istat != 1 || remove_regular(cfil) != Removal::REFUSED; }

// Reports a converted file, or prints the file made for a printer of the
// device table and removes it; then removes the input when DEL was given.
// 1 when something failed.
int hand_out()
{
    if (iconv == 1) {
        if (iquiet == 0) std::printf("The '%s' file '%s' is created!\n", cdev, cout_name);
    } else if (ndev > 150 && prtfil(cdev, cout_name, cmd1, cmd2, 1) != 0) {
        // The input is kept, so that it can be printed again.
        return 1;
    }
    return remove_input() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    program = Program::TVXDRV;
    if (argc < 2) return prthdr("/TVXDRV");
    record = jqqlev(0, 3, "TVXDRV");
    if (getlis(argv, argc) != 0) return 1;
    if (argc == 2 && iwinop == 0) return prthdr("/TVXDRV");
    if (iinp == 0 && ivers == 1) {
        prtver();
        return 0;
    }
    ifil = chkfil();
    if (ifil == 0) return 1;
    ndev = qqcdev();
    if (ndev == 0) return 1;
    if (iout == 0) qqsout();
    if (ndev == -1) return remove_input() ? 0 : 1;
    int status = 0;
    const bool to_postscript = ifil == FMT_POST && ndev >= 501 && ndev <= 600;
    const bool repage =
        npage1 != 1 || npages != 0 || ihwori == 1 || ihwpag == 1 || xsclfc > 1.001f || xsclfc < 0.999f;
    if (to_postscript && repage) {
        if (pscfil() != 0) return 1;
        status = hand_out();
    } else if (to_postscript && iconv == 1) {
        std::printf("The fileformat is already PostScript!\n");
    } else if (iconv != 1 && (ifil == ndev || (ifil == FMT_POST && ndev == 502))) {
        // The printer takes the input as it stands.
        if (prtfil(cdev, cfil, cmd1, cmd2, istat) != 0) status = 1;
    } else if (ifil != FMT_GKSVEX && ifil != FMT_CGM && ifil != FMT_WMF && ifil != FMT_HPGL && ifil != FMT_POST) {
        std::printf(" <<<< File and printer formats are not compatible!\n");
        status = 1;
    } else if (drvfil() != 0) {
        return 1;
    } else {
        status = hand_out();
    }
    if (ivers == 1) prtver();
    return status;
}
