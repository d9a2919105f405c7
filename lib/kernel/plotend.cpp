// Plot end: trailer, output buffer and file, error file, and the
// end-of-run box.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/device.h"
#include "kernel/kernel.h"
#include "torvex.h"
#include "torvex_version.h"

namespace {

void box_line(glbvar *rec, const char *label, const char *name)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s%.48s", label, name);
    std::fprintf(rec->io.msg, "\n <<  %-58s  <<", text);
}

// Closes the plot file; a failed write or close is a file error of the
// plot, reported instead of leaving a truncated file behind as if all went
// well: the file is removed. Returns false after such a failure.
bool close_plot_file(glbvar *rec)
{
    FILE *out = rec->io.out;
    rec->io.out = nullptr;
    if (out == nullptr) return true;
    bool failed = std::ferror(out) != 0;
    if (out == stdout) {
        if (std::fflush(out) != 0) failed = true;
    } else {
        if (std::fclose(out) != 0) failed = true;
        if (failed) qqrmfl(rec->outfile.name);
    }
    if (failed) qqfail(rec, 36);
    return !failed;
}

// Closes the error file. Warnings that did not reach it are not lost
// without a word: warning 36 with the file's name goes to standard output.
// Returns whether the file holds the warnings written to it.
bool close_error_file(glbvar *rec, FILE *err)
{
    const bool failed = std::ferror(err) != 0;
    const bool closed = std::fclose(err) == 0;
    if (!failed && closed) return true;
    rec->io.err = stdout;
    if (rec->io.msg == err) rec->io.msg = stdout;
    warnc1(36, rec->msg.err_name);
    return false;
}

}  // namespace

void dprcol(glbvar *rec, int indicator)
{
    if (rec->msg.unit == 0 || rec->area.protocol != 1 || rec->io.msg == nullptr) return;
    static const char rule[] = "<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<";
    FILE *m = rec->io.msg;
    char line[160];
    const int plv = getplv();
    const char patch[2] = {plv == 0 ? ' ' : static_cast<char>(plv + 64), '\0'};
    std::fprintf(m, "\n %s", rule);
    qqfmt(line, sizeof line, "\n <<                END OF TORVEX / VERSION %4.1f %s                <<", TORVEX_VERSION, patch);
    std::fputs(line, m);
    const std::string date = dddate();
    const std::string time = ddtime();
    std::fprintf(m, "\n <<  Date    : %10s  Time    : %8s  Pageformat: %4s  <<", date.c_str(), time.c_str(),
                 rec->names.page_format);
    const std::string vectors = std::to_string(rec->base.nvec);
    const std::string warnings = std::to_string(rec->msg.count);
    std::fprintf(m, "\n <<  Vectors : %-10s  Warnings: %-8s  Fileformat: %4s  <<", vectors.c_str(),
                 warnings.c_str(), rec->names.device);
    if (indicator != 10) box_line(rec, "Metafile: ", indicator == 0 ? "" : rec->outfile.name);
    if (indicator >= 10) box_line(rec, "Err-file: ", rec->msg.err_name);
    std::fprintf(m, "\n %s\n", rule);
    std::fprintf(m, "\n");
}

extern "C" void tvxfin(void)
try {
    glbvar *rec = jqqlev(1, 3, "TVXFIN");
    if (rec == nullptr) return;
    qqstrk(rec);
    // The horizons of the hidden-line pen end with the picture.
    dhline(rec, 0.0f, 0.0f, 999);
    int indicator = device_end(rec);

    // The box names a plot file only when one was written complete.
    if (qqdcap(rec, kCapLineBuffer)) {
        qqlbfin(rec);
        if (qqdcap(rec, kCapConsole)) {
            if (rec->io.out != nullptr) std::fflush(rec->io.out);
            rec->io.out = nullptr;
        } else if (!close_plot_file(rec)) {
            indicator = 0;
        }
    } else if (rec->io.out != nullptr) {
        if (!close_plot_file(rec)) indicator = 0;
    }
    // A plot whose output failed anywhere (a file that could not be opened
    // or written whole) names no file.
    if (rec->io.status != 0) indicator = 0;
    std::free(rec->opts.line_buf);
    rec->opts.line_buf = nullptr;
    rec->io.line_fill = 0;
    qqfrep(rec);

    rec->base.level = 0;
    rec->modes.finished = 1;
    tvxlog("c");

    qqddone(rec);

    if (qqerrused(rec)) {
        FILE *err = rec->io.err;
        const bool holds_data = std::ftell(err) > 0;
        if (!close_error_file(rec, err)) {
            // Nothing to name in the box.
        } else if (holds_data) {
            indicator += 10;
        } else {
            qqrmfl(rec->msg.err_name);
        }
        rec->io.err = stdout;
        if (rec->io.msg == err) rec->io.msg = stdout;
    }
    if (rec->msg.unit == 17) {
        rec->msg.unit = 6;
        rec->io.msg = stdout;
    }
    dprcol(rec, indicator);
} catch (...) {
    qqexcp();
}
