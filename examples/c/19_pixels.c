/* Pixel mode: a colour-index gradient written row by row; on PDF and
 * PostScript the pixels become an image placed in a box of the page.
 * Run: 19_pixels [device] */
#include <torvex.h>

#define W 256
#define H 64

int main(int argc, char **argv)
{
    unsigned char row[W];
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS"); /* black on white on every device */
    tvxini();
    errmod("PROT", "OFF");

    height(40);
    messag("Pixel mode: a gradient of the rainbow table", 300, 150);
    setvlt("RAIN");
    imgsiz(W + 40, H + 100);
    imgbox(300, 300, 2000, 1000);
    imgini();
    for (int y = 0; y < H; y++) {
        for (int x = 0; x < W; x++) row[x] = (unsigned char)((x + y) % 256);
        wpxrow(row, 20, 80 + y, W);
    }
    for (int x = 0; x < W; x++) wpixel(20 + x, 80 + H + 2, 255);
    imgfin();

    tvxfin();
    return 0;
}
