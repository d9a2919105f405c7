// Plot start: device choice (metafl), tvxini with its page defaults, window
// and file opening, error file, and erase.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernel/device.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// The error file is used for window applications, after errdev("FILE"),
// and whenever the plot itself goes to standard output.
bool error_file_wanted(const glbvar *rec)
{
    // The last test reads io.out, so the function gives a true answer only once tvxi02 has run.
    // With the plot on standard output, warnings written there too would end up inside the plot
    // data.
    return rec->msg.app_kind == 1 || rec->msg.err_dev == 1 || rec->io.out == stdout;
}

// Allocates the zero-filled output line buffer; a fatal stop without it.
void alloc_line_buffer(glbvar *rec)
{
    // A line holds 80 characters and the buffer has 82 bytes, two more than line_len. The buffer
    // belongs to the record until tvxfin frees it and clears the pointer.
    rec->io.line_len = 80;
    rec->io.line_fill = 0;
    rec->opts.line_buf = static_cast<char *>(std::calloc(82, 1));
    if (rec->opts.line_buf == nullptr) {
        warnin(53);
        qqstop();
    }
}

}  // namespace

// True just when an error file is open. tvxfin relies on this before it closes io.err, because
// standard output must stay open.
bool qqerrused(const glbvar *rec) { return rec->io.err != nullptr && rec->io.err != stdout; }

// Derives the page size in plot units and the default axis area from the page and unit chosen at
// level 0. page_w and page_h are the highest coordinates, so the page is one unit larger each way:
// DA4L with unit 1 gives 2969, and getpag reports 2970.
void defvar(glbvar *rec)
{
    // A page set in a larger unit than the current one may have no plot-unit
    // size of 32 bits: it is refused and the plot gets the default page.
    if (qqpgun(rec->scale.page_cm_w, rec->scale.unit) == 0 || qqpgun(rec->scale.page_cm_h, rec->scale.unit) == 0) {
        // The warning comes first because it names the refused format, which is overwritten below.
        warnc1(2, rec->names.page_format);
        rec->scale.page_cm_w = 2969.0f;
        rec->scale.page_cm_h = 2099.0f;
        std::memcpy(rec->names.page_format, "DA4L", 5);
    }
    rec->base.page_w = qqpgun(rec->scale.page_cm_w, rec->scale.unit);
    rec->base.page_h = qqpgun(rec->scale.page_cm_h, rec->scale.unit);
    // Two thirds of the page, rounded. For DA4L with unit 1 the lengths are 1980 and 1400, and the
    // position is (2969 - 1980) / 2 = 494 and 2099 - 300 = 1799.
    rec->axsys.def_len_x = static_cast<int>(2.0f * static_cast<float>(rec->base.page_w + 1) / 3.0f + 0.5f);
    rec->axsys.def_len_y = static_cast<int>(2.0f * static_cast<float>(rec->base.page_h + 1) / 3.0f + 0.5f);
    rec->axsys.def_pos_x = (rec->base.page_w - rec->axsys.def_len_x) / 2;
    rec->axsys.def_pos_y = rec->base.page_h - jqquni(rec, 300);
}

void tvxi02(glbvar *rec)
{
    const int dev = rec->base.device;
    if (qqdcap(rec, kCapConsole)) {
        alloc_line_buffer(rec);
        rec->io.out = stdout;
        return;
    }
    // State 1 is a newly given name: it is saved once and the state moves to 2. Later plots copy
    // the saved name back, so each starts from the name as it was given.
    if (rec->outfile.name_state == 1) {
        std::memcpy(rec->outfile.saved, rec->outfile.name, sizeof rec->outfile.saved);
        rec->outfile.name_state = 2;
    } else if (rec->outfile.name_state == 2) {
        std::memcpy(rec->outfile.name, rec->outfile.saved, sizeof rec->outfile.name);
    } else {
        char ext[8];
        qqgfxt(dev, ext);
        std::snprintf(rec->outfile.name, sizeof rec->outfile.name, "torvex.%s", ext);
    }
    // Allocated before the name is checked, so a plot that goes on without a file still has its
    // line buffer.
    alloc_line_buffer(rec);
    if (!gfilnn(rec, rec->outfile.name)) {
        // A name that is refused is not opened by any writer: the plot
        // goes on without a file.
        qqfail(rec, 36, true);
        return;
    }
    if (qqdcap(rec, kCapStream)) {
        rec->io.out = std::fopen(rec->outfile.name, qqdcap(rec, kCapBinary) ? "wb" : "w");
        if (rec->io.out == nullptr) {
            warnc1(36, rec->outfile.name);
            qqfail(rec, 36, true);
        }
    }
}

void tvxi03(glbvar *rec) { device_start(rec); }

extern "C" {

void metafl(const char *keyword)
{
    glbvar *rec = jqqlev(0, 0, "METAFL");
    if (rec == nullptr) return;
    rec->msg.unit = 6;
    rec->io.msg = stdout;
    const int dev = qqdsel(keyword);
    // An unknown keyword leaves the earlier device and its name in force.
    if (dev == kDeviceNone) return;
    rec->base.device = dev;
    int i = 0;
    for (; keyword[i] != '\0' && i < 4; i++)
        rec->names.device[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(keyword[i])));
    rec->names.device[i] = '\0';
    // From here on setpag keeps this device instead of putting the default one back.
    rec->modes.dev_chosen = 1;
}

void tvxini(void)
try {
    glbvar *rec = jqqlev(0, 0, "TVXINI");
    if (rec == nullptr) return;
    rec->base.level = 1;
    rec->base.nvec = 0;
    rec->msg.count = 0;
    rec->modes.finished = 0;
    rec->line.npts = 0;
    rec->io.status = 0;
    rec->io.status_told = 0;

    // The automatic mode 4 is resolved into eff_screen for this plot alone; screen_mode keeps the
    // 4, so the next plot decides anew for its own device.
    rec->modes.eff_screen = rec->modes.screen_mode;
    if (rec->modes.eff_screen == 4) {
        rec->modes.eff_screen = qqdcap(rec, kCapAutoWhite) ? 2 : 0;
    }
    if (rec->base.device == kDeviceNone) {
        rec->base.device = kDeviceDefault;
        std::memcpy(rec->names.device, "GKSV", 5);
    }
    rec->text.hw_font = 2;
    tvxlog("c");
    defvar(rec);
    rec->io.out = nullptr;
    rec->window.x = 0;
    rec->window.y = 0;
    if (rec->window.mode == 0) {
        rec->window.w = rec->base.page_w > rec->base.page_h ? 853 : 603;
        rec->window.h = rec->base.page_w > rec->base.page_h ? 603 : 853;
    } else if (rec->window.mode == 1) {
        rec->window.x = rec->window.req_x;
        rec->window.y = rec->window.req_y;
        rec->window.w = rec->window.req_w;
        rec->window.h = rec->window.req_h;
    } else if (rec->window.mode == 2) {
        rec->window.w = rec->window.req_w;
        rec->window.h = rec->window.req_h;
    }
    if (qqdcap(rec, kCapWindow)) {
        tvxi01(rec);
    } else {
        tvxi02(rec);
        tvxi03(rec);
    }

    // Standard output is the fallback: it stays in place when the name is refused or the file
    // cannot be opened.
    rec->io.err = stdout;
    if (error_file_wanted(rec)) {
        if (rec->msg.err_named == 0) std::memcpy(rec->msg.err_name, "torvex.err", 11);
        if (gfilnn(rec, rec->msg.err_name)) {
            FILE *f = std::fopen(rec->msg.err_name, "w");
            if (f == nullptr)
                warnc1(36, rec->msg.err_name);
            else
                rec->io.err = f;
        }
    }
    // Comes last because the defaults depend on the page size from defvar, the device and io.err,
    // all settled above.
    resall(rec);
} catch (...) {
    qqexcp();
}

void erase(void)
{
    glbvar *rec = jqqlev(1, 3, "ERASE");
    if (rec == nullptr) return;
    // Buffered line points go out first; otherwise they would appear on the page after it was
    // erased.
    qqstrk(rec);
    qqders(rec);
}

}  // extern "C"
