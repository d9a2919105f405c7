// Draws one representative two-page plot on the device named by the first
// argument: axes with labels, curves in several colours, dashed and thick
// lines with caps and joins, native and hatched fills, boxes, text and a
// logarithmic second page. The second argument picks a page variant, so
// that every device-coordinate rotation is exercised. Used to compare the
// files of every output format between two builds of the library.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "torvex.h"

namespace {

void first_page()
{
    const int N = 61;
    float x[N], s[N], c[N];
    for (int i = 0; i < N; i++) {
        x[i] = static_cast<float>(i) * 0.1f;
        s[i] = 2.5f + 2.0f * std::sin(x[i]);
        c[i] = 2.5f + 2.0f * std::cos(x[i]) * std::exp(-0.2f * x[i]);
    }
    pagfll(20);
    color("FORE");
    height(40);
    messag("Reference plot: <&> 12.5", 300, 120);
    graf(0.0f, 6.0f, 0.0f, 1.0f, 0.0f, 5.0f, 0.0f, 1.0f);
    chncrv("COLO");
    curve(x, s, N);
    dash();
    linwid(9);
    lncap("ROUN");
    lnjoin("TRUN");
    curve(x, c, N);
    solid();
    penwid(0.5f);
    color("RED");
    lnjoin("SHAR");
    lnmlt(3.0f);
    curve(x, c, 20);
    linwid(1);
    lncap("CUT");
    endgrf();

    const int ix[5] = {200, 700, 900, 500, 250}, iy[5] = {1500, 1400, 1800, 1950, 1800};
    color("BLUE");
    shdpat(16);
    areaf(ix, iy, 5);
    const int jx[4] = {1200, 1700, 1700, 1200}, jy[4] = {1400, 1400, 1900, 1900};
    color("GREEN");
    shdpat(5);
    areaf(jx, jy, 4);
    setrgb(0.3f, 0.6f, 0.9f);
    dot();
    line(100, 100, 2500, 1900);
    solid();
    setind(40, 1.0f, 0.5f, 0.0f);
    setclr(40);
    number(3.14159f, 3, 2000, 300);
    angle(90);
    messag("Turned", 2700, 1500);
    angle(0);
}

void second_page()
{
    const int N = 31;
    float lx[N], ly[N];
    for (int i = 0; i < N; i++) {
        lx[i] = std::pow(10.0f, static_cast<float>(i) * 0.1f);
        ly[i] = 0.5f * std::pow(lx[i], 1.5f);
    }
    newpag();
    color("FORE");
    scale("LOG", "XY");
    labels("LOG", "XY");
    intax();
    graf(0.0f, 3.0f, 0.0f, 1.0f, -1.0f, 5.0f, -1.0f, 1.0f);
    incmrk(5);
    color("CYAN");
    curve(lx, ly, N);
    endgrf();
    revscr();
    color("MAGE");
    messag("Page 2", 300, 300);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: corpus_plot DEVICE VARIANT [pdf-uncompressed]\n");
        return 2;
    }
    const char *variant = argv[2];
    metafl(argv[1]);
    if (argc > 3 && std::strcmp(argv[3], "nocomp") == 0) pdfmod("OFF", "COMP");
    if (std::strcmp(variant, "portrait") == 0) setpag("DA4P");
    if (std::strcmp(variant, "rotated") == 0) {
        setpag("DA4P");
        pagmod("MOVI");
    }
    if (std::strcmp(variant, "unturned") == 0) pagmod("NONE");
    if (std::strcmp(variant, "reversed") == 0) scrmod("REVERS");
    tvxini();
    if (std::strcmp(variant, "reversed") == 0) setvlt("VGA");
    if (std::strcmp(variant, "small") == 0) setvlt("SMAL");
    first_page();
    second_page();
    if (std::strcmp(argv[1], "VIRT") == 0) {
        rpng("virt.png");
        rppm("virt.ppm");
    }
    tvxfin();
    return 0;
}
