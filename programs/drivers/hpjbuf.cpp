// TVXHPJ's vector buffer: the pen moves of the plot file, read once and
// then read again for every band of the rasterisers. The first 30000
// triples stay in memory, the rest go to a spill file of 6-byte records
// (x, y, code as 16-bit values in the machine's byte order). Every read
// and write of the spill file is checked: a full disk ends the run rather
// than printing a picture with vectors missing. Also the end of a failed
// run, which removes the files the run was writing.
#include "tvxhpj.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "kernel/kernel.h"

namespace hpj {

int nxres, nyres;

namespace {

uint16_t ibray[3 * kMemoryTriples];
int nbray;    // write position, in 16-bit values
int nread;    // read position, in 16-bit values
std::FILE *nut;
char ctmp[TVX_NAME_FIELD];

char printer_name[TVX_NAME_FIELD];
bool printer_open;

[[noreturn]] void spill_error()
{
    std::printf(" <<<< File error in %s!\n", ctmp);
    stop();
}

void rewind_spill()
{
    if (nut == nullptr) return;
    if (std::fflush(nut) != 0 || std::fseek(nut, 0, SEEK_SET) != 0) spill_error();
}

} // namespace

int keep16(double v)
{
    if (!(v > 0)) return 0;
    if (v >= 65535.0) return 65535;
    return static_cast<int>(v);
}

std::FILE *create_free(char *name, bool special_ok)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A refused name (a directory, a link to one) is never opened.
        if (!gfilnn(record, name)) return nullptr;
        // A device or pipe named for the printer file is written as it is.
        if (qqfkind(name) == kFileSpecial) return special_ok ? std::fopen(name, "wb") : nullptr;
        const int fd = open(name, O_RDWR | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            std::FILE *f = fdopen(fd, "w+b");
            if (f == nullptr) {
                close(fd);
                unlink(name);
            }
            return f;
        }
        // Someone took the free name between the test and the creation:
        // look for the next free one.
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

void wtbuf(int x, int y, int code)
{
    const uint16_t t[3] = {static_cast<uint16_t>(x), static_cast<uint16_t>(y), static_cast<uint16_t>(code)};
    if (nbray <= 3 * kMemoryTriples - 1) {
        std::memcpy(ibray + nbray, t, sizeof t);
    } else {
        if (nut == nullptr) {
            std::strcpy(ctmp, "tvx00000.buf");
            nut = create_free(ctmp, false);
            if (nut == nullptr) {
                std::printf(" <<<< File error in %s!\n", ctmp);
                ctmp[0] = '\0';
                stop();
            }
        }
        if (std::fwrite(t, sizeof t, 1, nut) != 1) spill_error();
    }
    if (nbray < 2000000000) nbray += 3;
    if (code <= 3) {
        if (t[0] > nxres) nxres = t[0];
        if (t[1] > nyres) nyres = t[1];
    }
    if (code == PEN_END) rewind_spill();
}

void rdbuf(int *x, int *y, int *code)
{
    uint16_t t[3] = {0, 0, PEN_END};
    if (nread <= 3 * kMemoryTriples - 1) {
        if (nread < nbray) std::memcpy(t, ibray + nread, sizeof t);
    } else if (nut == nullptr || std::fread(t, sizeof t, 1, nut) != 1) {
        // The buffer was closed by an end triple, so reading past what was
        // written means the spill file lost records.
        spill_error();
    }
    nread += 3;
    *x = t[0];
    *y = t[1];
    *code = t[2];
    if (*code == PEN_END) {
        nread = 0;
        rewind_spill();
    }
}

void clrbuf()
{
    if (nut != nullptr) {
        std::fclose(nut);
        nut = nullptr;
        drv::remove_regular(ctmp);
    }
    ctmp[0] = '\0';
    nbray = nread = 0;
    nxres = nyres = 0;
}

const char *spill_name() { return ctmp; }

void printer_started(const char *name)
{
    std::snprintf(printer_name, sizeof printer_name, "%s", name);
    printer_open = true;
}

void printer_done() { printer_open = false; }

void stop()
{
    std::fflush(stdout);
    if (nub != nullptr) {
        std::fclose(nub);
        nub = nullptr;
    }
    if (printer_open) {
        drv::remove_regular(printer_name);
        printer_open = false;
    }
    clrbuf();
    std::exit(1);
}

} // namespace hpj
