// Pixel mode, window dumps, screen dumps and X fonts on a real window.
// Usage: x11pixels FIXTURE_DIR (the display is read from FIXTURE_DIR/display).
// Prints one line per failed check and exits with 1 when any failed.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include <vector>

#include "devices/x11.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

int failures = 0;

void check(bool ok, const std::string &what)
{
    if (!ok) {
        std::printf("FAIL: %s\n", what.c_str());
        failures++;
    }
}

std::string slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) return 2;
    std::string display = slurp(std::string(argv[1]) + "/display");
    while (!display.empty() && (display.back() == '\n' || display.back() == ' ')) display.pop_back();
    if (display.empty()) {
        std::printf("FAIL: no display in %s\n", argv[1]);
        return 1;
    }
    if (display[0] != ':') display = ":" + display;
    setenv("DISPLAY", display.c_str(), 1);
    char dir[] = "/tmp/x11pixels.XXXXXX";
    if (mkdtemp(dir) == nullptr || chdir(dir) != 0) return 2;

    metafl("XWIN");
    winsiz(200, 150);
    tvxini();
    errmod("PROT", "OFF");

    // Pixels set in pixel mode read back as their colour indices.
    imgini();
    for (int x = 0; x < 20; x++) wpixel(10 + x, 20, 3);
    // Odd indices survive the halved colour cells of an 8-bit display.
    const unsigned char row[4] = {1, 3, 5, 7};
    wpxrow(row, -1, 30, 4);
    int c = -1;
    rpixel(15, 20, &c);
    check(c == 3, "rpixel after wpixel gives " + std::to_string(c));
    unsigned char back[3] = {0};
    rpxrow(back, 0, 30, 3);
    check(back[0] == 3 && back[1] == 5 && back[2] == 7, "rpxrow after a clipped wpxrow");
    imgfin();

    // A dump of the window, read back after the pixels are changed.
    rimage("win.img");
    const std::string dump = slurp("win.img");
    check(dump.compare(0, 20, "!Bitmap TORVEX X11  ") == 0, "window dump tag");
    imgini();
    wpixel(15, 20, 5);
    imgfin();
    wimage("win.img");
    imgini();
    rpixel(15, 20, &c);
    check(c == 3, "wimage restores the window, pixel is " + std::to_string(c));
    imgfin();

    // The screen dumps of a window.
    rpng("win.png");
    check(slurp("win.png").compare(1, 3, "PNG") == 0, "rpng of a window writes a PNG file");
    rppm("win.ppm");
    check(slurp("win.ppm").compare(0, 2, "P6") == 0, "rppm of a window writes a PPM file");
    const int n = rbfpng(nullptr, 0);
    check(n > 0, "rbfpng measures the window");

    // An X font: loaded with its widths, drawn where the text stands.
    short widths[209] = {0};
    const float size = 20.0f;
    const int angle = 0, cs = 0;
    int st = -1;
    qqwfnt("-adobe-helvetica-medium-r-normal-", "-0-0-p-0-iso8859-1", &size, &angle, widths, &cs, &st);
    check(st == 0, "scalable font loads, status " + std::to_string(st));
    check(widths['W' - 32] > widths['i' - 32] && widths['i' - 32] > 0, "font widths measured");
    qqwfnt("-adobe-helvetica-medium-r-", "-0-0-p-0-iso8859-1", &size, &angle, widths, &cs, &st);
    check(st == 2, "a head with five dashes is malformed");
    qqwfnt("-adobe-helvetica-medium-r-normal-", "-0-0-p-0-iso8859-1", &size, &angle, widths, &cs, &st);
    const int colour = 3;
    qqwclr(&colour);
    const int code = 'W', x = 100, y = 100;
    qqwcha(&code, &x, &y);
    imgini();
    int inked = 0, outside = 0;
    for (int yy = 60; yy < 140; yy++)
        for (int xx = 60; xx < 160; xx++) {
            rpixel(xx, yy, &c);
            if (c == 3) (yy <= 100 && yy > 80 && xx >= 100 && xx < 125 ? inked : outside)++;
        }
    imgfin();
    check(inked > 20 && outside == 0,
          "the character is drawn above its baseline point: " + std::to_string(inked) + " in, " +
              std::to_string(outside) + " out");
    const int c241 = 241;
    const int set2 = 2;
    qqwsetcc(&set2);
    const int c200 = 200;
    check(qqgiso(&c200) == 175 && qqgiso(&c241) == 32, "character set 2 mapping");

    // x11fnt: the text in the font where the message stands (its capitals
    // a little taller than the nominal height at this size), advanced by
    // the font's widths; height and angle load the font again.
    glbvar *rec = qqgglb();
    erase();
    height(300);
    x11fnt("-adobe-helvetica-medium-r-normal-", "-0-0-p-0-iso8859-1");
    check(rec->text.hw_kind == 2, "x11fnt selects the X font, kind " + std::to_string(rec->text.hw_kind));
    const float s = rec->scale.dev;
    const int w300 = rec->text.hw_widths['W' - 32];
    const int len = nlmess("WW");
    check(w300 > 0 && std::abs(len - (2.0f * w300 / (10.0f * s) + 0.1f * 300)) < 2.0f,
          "the pen advances by the font's widths: " + std::to_string(len));
    setclr(3);
    const int x0 = 20, top = 60;
    messag("WW", static_cast<int>(x0 / s), static_cast<int>(top / s));
    const int x1 = x0 + static_cast<int>(len * s), bottom = top + static_cast<int>(300 * s);
    // Pixels of colour 3 inside and outside the box the text should fill.
    auto ink = [&](int left, int upper, int right, int lower) {
        imgini();
        inked = outside = 0;
        for (int yy = 0; yy < 150; yy++)
            for (int xx = 0; xx < 200; xx++) {
                rpixel(xx, yy, &c);
                if (c == 3) (yy >= upper && yy <= lower && xx >= left && xx <= right ? inked : outside)++;
            }
        imgfin();
    };
    ink(x0 - 2, top - 10, x1 + 2, bottom + 4);
    check(inked > 40 && outside == 0, "x11fnt text stands where the message was placed: " + std::to_string(inked) +
                                          " in, " + std::to_string(outside) + " out");
    height(600);
    check(rec->text.hw_kind == 2 && rec->text.hw_widths['W' - 32] > w300, "height loads the X font again");
    ::angle(90);
    check(rec->text.hw_kind == 2, "angle loads the X font again");
    ::angle(0);

    // bmpfnt on the window: the glyphs of the BDF file set pixel by pixel.
    erase();
    height(300);
    bmpfnt("COMP");
    check(rec->text.hw_kind == 3, "bmpfnt selects the bitmap font, kind " + std::to_string(rec->text.hw_kind));
    setclr(3);
    const int blen = nlmess("WW");
    messag("WW", static_cast<int>(x0 / s), static_cast<int>(top / s));
    ink(x0 - 2, top - 10, x0 + static_cast<int>(blen * s) + 2, bottom + 4);
    check(inked > 40 && outside == 0, "bmpfnt text stands where the message was placed: " + std::to_string(inked) +
                                          " in, " + std::to_string(outside) + " out");

    winmod("NONE");
    tvxfin();
    return failures == 0 ? 0 : 1;
}
