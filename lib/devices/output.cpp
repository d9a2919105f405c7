// Output options: the output file name and mode, the device keyword, the
// placement and colours of included files, the PostScript and PDF
// hardware origin and page, and the hand-over of a finished plot file to
// a driver program.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "devices/devices.h"
#include "kernel/kernel.h"
#include "torvex.h"

extern char **environ;

namespace {

// The first four characters of a word, upper-cased and blank-padded.
std::string word4(const char *text)
{
    std::string w;
    for (int i = 0; text != nullptr && i < 4 && text[i] != '\0'; i++)
        w += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    while (w.size() < 4) w += ' ';
    return w;
}

std::string trimmed(const std::string &w)
{
    const size_t end = w.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : w.substr(0, end + 1);
}

// Starts a program with an argument vector (no shell) and waits for it.
// 0 when it ran and ended with status 0; 1 when it could not be started;
// 2 when it failed.
int run_program(const std::vector<std::string> &words)
{
    std::vector<char *> argv;
    for (const std::string &w : words) argv.push_back(const_cast<char *>(w.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return 2;
    }
    // A shell-less start reports a program it cannot execute as exit
    // status 127 of the child on some systems.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return 1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 2;
}

}  // namespace

extern "C" {

void setfil(const char *name)
{
    glbvar *rec = jqqlev(0, 0, "SETFIL");
    if (rec == nullptr || !qqfnam(name)) return;
    std::snprintf(rec->outfile.name, sizeof rec->outfile.name, "%s", name);
    rec->outfile.name_state = 1;
}

const char *getfil(void)
{
    glbvar *rec = jqqlev(1, 3, "GETFIL");
    if (rec == nullptr) return "";
    return rec->outfile.name;
}

const char *getmfl(void)
{
    glbvar *rec = jqqlev(1, 3, "GETMFL");
    if (rec == nullptr) return "";
    return rec->names.device;
}

void filmod(const char *mode)
{
    glbvar *rec = jqqlev(0, 3, "FILMOD");
    if (rec == nullptr) return;
    const int i = jqqind("COUN+DELE+BREA", 3, mode);
    if (i != 0) rec->io.file_mode = i - 1;
}

void filbox(int x, int y, int w, int h)
{
    glbvar *rec = chkini("FILBOX");
    if (rec == nullptr) rec = qqgglb();
    if (rec == nullptr) return;
    // The corner is a page coordinate: with the page origin at the bottom
    // it is converted before the box is checked against the page.
    const int yc = jqqyvl(rec, y);
    if (x < 0 || yc < 0) {
        warni1(1, x < yc ? x : yc);
        return;
    }
    if (w <= 0 || h <= 0) {
        warni1(2, w < h ? w : h);
        return;
    }
    // Before the plot start the page is known only in centimetres.
    const bool started = rec->base.level > 0;
    const long long W = started ? rec->base.page_w : qqpgun(rec->scale.page_cm_w, rec->scale.unit);
    const long long H = started ? rec->base.page_h : qqpgun(rec->scale.page_cm_h, rec->scale.unit);
    if (static_cast<long long>(x) + w - 1 > W || static_cast<long long>(yc) + h - 1 > H) {
        warni1(2, static_cast<long long>(x) + w - 1 > W ? w : h);
        return;
    }
    rec->opts.inc_box[0] = x;
    rec->opts.inc_box[1] = yc;
    rec->opts.inc_box[2] = w;
    rec->opts.inc_box[3] = h;
    rec->opts.inc_box_set = 1;
}

void filclr(const char *mode)
{
    glbvar *rec = chkini("FILCLR");
    if (rec == nullptr) rec = qqgglb();
    if (rec == nullptr) return;
    const int i = jqqind("ALL +NONE", 2, mode);
    if (i != 0) rec->opts.file_colours = i - 1;
}

void hworig(int x, int y)
{
    glbvar *rec = jqqlev(0, 0, "HWORIG");
    if (rec == nullptr) return;
    rec->opts.ps_hw_x = x;
    rec->opts.ps_hw_y = y;
    rec->opts.ps_hw_origin = 1;
}

void hwpage(int w, int h)
{
    glbvar *rec = jqqlev(0, 0, "HWPAGE");
    if (rec == nullptr) return;
    if (w <= 0 || h <= 0) {
        warni1(2, w <= 0 ? w : h);
        return;
    }
    const float u = rec->scale.unit;
    rec->opts.ps_hw_w = static_cast<int>(static_cast<float>(w) * u + 0.5f);
    rec->opts.ps_hw_h = static_cast<int>(static_cast<float>(h) * u + 0.5f);
    rec->opts.ps_hw_page = 1;
}

void symfil(const char *device, const char *option)
{
    glbvar *rec = jqqlev(0, 0, "SYMFIL");
    if (rec == nullptr) return;
    const int dev = rec->base.device;
    if (dev <= 150) {
        warnin(20);
        return;
    }
    if (rec->modes.finished == 0) {
        warnin(21);
        return;
    }
    if (rec->modes.finished == -1) {
        warnin(22);
        return;
    }
    std::string dword = word4(device), oword = word4(option);
    if (oword == "NODE") oword = "KEEP";
    if (oword != "DELE" && oword != "KEEP") {
        warnc1(2, option != nullptr ? option : "");
        oword = "KEEP";
    }
    const bool dele = oword == "DELE";
    if (dword == "NONE") {
        if (dele) {
            qqrmfl(rec->outfile.name);
            rec->modes.finished = -1;
        }
        return;
    }
    if (dword == "KYOC") dword = "KYO1";

    const char *program = nullptr;
    if (dev <= 600)
        program = "tvxdrv";
    else if (dev <= 700)
        program = "tvxhpj";
    else if (dev <= 800)
        program = "tvxdot";
    if (program == nullptr) {
        qqserr("No driver program for this file format");
        warnc1(101, rec->names.device);
        return;
    }
    static const char *const tables[9] = {"smal", "rain", "spec", "grey", "rrai", "rspe", "rgre", "vga", "temp"};
    const int t = rec->colour.table_no;
    // The file name is passed so that a driver cannot take it for an option.
    std::string file = rec->outfile.name;
    if (file.find('/') == std::string::npos) file = "./" + file;
    std::vector<std::string> words = {program, file, trimmed(dword), oword, tables[t >= 0 && t < 9 ? t : 0]};
    if (rec->modes.eff_screen == 2) words.push_back("REVERS");
    if (dev <= 600) {
        words.push_back("-Q");
        if (rec->colour.x11_backing == 0) words.push_back("-BS");
        if (rec->colour.x11_backing == 1) words.push_back("-NB");
    }
    const int result = run_program(words);
    if (result != 0) {
        qqserr(result == 1 ? "The driver program cannot be started" : "The driver program failed");
        warnc1(101, program);
        return;
    }
    if (dele) rec->modes.finished = -1;
}

}  // extern "C"
