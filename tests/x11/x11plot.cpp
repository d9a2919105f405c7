// Plotting program of the window tests. Each mode draws into an X11 window
// and prints what the tests compare with the window's title, geometry and
// pixels; "STEP" lines wait for a line on standard input so that a test can
// look at the screen between steps.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "devices/devices.h"
#include "devices/x11.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// A colour table whose neighbouring entries differ, so that a display with
// fewer colour cells than entries shows which entry stands for an index.
void load_test_table()
{
    glbvar *rec = qqgglb();
    for (int i = 0; i < 256; i++) rec->colour.table[i] = 0x808080;
    rec->colour.table[0] = 0x000000;
    rec->colour.table[99] = 0x0000FF;
    rec->colour.table[100] = 0xFFFF00;
    rec->colour.table[253] = 0xFF0000;
    rec->colour.table[254] = 0x00FF00;
    rec->colour.table[255] = 0xFFFFFF;
    const int number = 1;
    qqwvlt(&number, rec->colour.table);
    qqsclr(rec, 255);
}

void step(const char *name)
{
    std::printf("STEP %s\n", name);
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
}

void say(const char *text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

void start(const char *device)
{
    metafl(device);
    tvxini();
    errmod("PROT", "OFF");
}

}  // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "plain";
    const char *arg = argc > 2 ? argv[2] : "";

    if (mode == "cons") {
        metafl("CONS");
        std::printf("DEVICE %d\n", qqgglb()->base.device);
        return 0;
    }
    if (mode == "query") {
        int w = -1, h = -1;
        getscr(&w, &h);
        std::printf("SCREEN %d %d %d %s\n", w, h, getbpp(), getdsp());
        start("XWIN");
        std::printf("XID %d %d %d\n", getxid("WIND") > 0 ? 1 : 0, getxid("PIXM") > 0 ? 1 : 0, getxid("SCRE"));
        winmod("NONE");
        tvxfin();
        return 0;
    }
    if (mode == "plain") {
        // End of a plot with the end mode and key given as "MODE/KEY", and
        // the delay of DELA.
        std::string m = arg;
        const std::string end_mode = m.empty() ? "FULL" : m.substr(0, 4);
        const std::string key = m.size() > 5 ? m.substr(5, 4) : "NONE";
        x11mod("STOR");
        start("XWIN");
        load_test_table();
        glbvar *rec = qqgglb();
        dbox(rec, 0.0f, 0.0f, static_cast<float>(rec->base.page_w), static_cast<float>(rec->base.page_h), 253);
        winmod(end_mode.c_str());
        winkey(key.c_str());
        winopt(argc > 3 ? std::atoi(argv[3]) : 0, "DELA");
        tvxfin();
        say("ENDED");
        return 0;
    }
    if (mode == "quick") {
        // A quick plot with no device chosen draws on the screen, waits at
        // the end like every window plot, and returns at level 0.
        const float x[4] = {1.f, 2.f, 3.f, 4.f}, y[4] = {2.f, 4.f, 1.f, 3.f};
        qplot(x, y, 4);
        std::printf("LEVEL %d\n", getlev());
        say("ENDED");
        return 0;
    }
    if (mode == "pixels") {
        // The same window size on every screen; FULL asks for all colour
        // cells (a private colour map on an 8-bit screen).
        winsiz(853, 603);
        if (std::strcmp(arg, "FULL") == 0) clrmod("FULL");
        start("XWIN");
        load_test_table();
        glbvar *rec = qqgglb();
        dbox(rec, 100.0f, 100.0f, 1000.0f, 600.0f, 254);
        qqsclr(rec, 255);
        xjdraw(rec, 100.0f, 1000.0f, 3);
        xjdraw(rec, 2800.0f, 1000.0f, 2);
        qqsclr(rec, 100);
        const float px[3] = {1500.0f, 2500.0f, 2000.0f}, py[3] = {1500.0f, 1500.0f, 2000.0f};
        xjpoly(rec, px, py, 3);
        // A draw to the point just moved to leaves one pixel.
        qqsclr(rec, 255);
        xjdraw(rec, 2000.0f, 300.0f, 3);
        xjdraw(rec, 2000.0f, 300.0f, 2);
        xjdraw(rec, 2500.0f, 300.0f, 3);
        winmod("FULL");
        tvxfin();
        return 0;
    }
    if (mode == "cursor") {
        start("XWIN");
        csrtyp("CROS");
        csruni("PLOT");
        int x = -1, y = -1;
        say("READY 1");
        csrpt1(&x, &y);
        std::printf("CSRPT1 %d %d\n", x, y);
        int xs[3] = {0, 0, 0}, ys[3] = {0, 0, 0}, n = -1, status = -1;
        csruni("PIXE");
        say("READY 2");
        csrpts(xs, ys, 3, &n, &status);
        std::printf("CSRPTS %d %d", n, status);
        for (int i = 0; i < n; i++) std::printf(" %d,%d", xs[i], ys[i]);
        std::printf("\n");
        int xm[100], ym[100];
        say("READY 3");
        csrmov(xm, ym, 100, &n, &status);
        std::printf("CSRMOV %d %d", n, status);
        for (int i = 0; i < n; i++) std::printf(" %d,%d", xm[i], ym[i]);
        std::printf("\n");
        std::fflush(stdout);
        winmod("NONE");
        tvxfin();
        return 0;
    }
    if (mode == "drag") {
        // A red page, then a movement of the cursor: a window exposed while
        // the program waits for it is painted again.
        x11mod("STOR");
        start("XWIN");
        load_test_table();
        glbvar *rec = qqgglb();
        dbox(rec, 0.0f, 0.0f, static_cast<float>(rec->base.page_w), static_cast<float>(rec->base.page_h), 253);
        csruni("PIXE");
        int xm[10], ym[10], n = -1, status = -1;
        say("READY");
        csrmov(xm, ym, 10, &n, &status);
        std::printf("CSRMOV %d %d\n", n, status);
        std::fflush(stdout);
        winmod("NONE");
        tvxfin();
        return 0;
    }
    if (mode == "windows") {
        start("XWIN");
        opnwin(2);
        std::printf("WINID %d\n", winid());
        step("opened");
        selwin(1);
        std::printf("WINID %d\n", winid());
        step("selected");
        wintit("Own title");
        selwin(2);
        step("titled");
        clswin(2);
        std::printf("WINID %d\n", winid());
        step("closed");
        winmod("NONE");
        tvxfin();
        return 0;
    }
    if (mode == "noer") {
        // Two plots: the first ends with NOER, the second replaces its window.
        start("XWIN");
        std::printf("XID %d\n", getxid("WIND"));
        std::fflush(stdout);
        winmod("NOER");
        tvxfin();
        start("XWIN");
        std::printf("XID %d\n", getxid("WIND"));
        step("second");
        winmod("NONE");
        tvxfin();
        return 0;
    }
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 2;
}
