/* Curves with markers and a legend in the upper right of the axis system. */
#include "torvex.h"

int main(int argc, char **argv)
{
    char cbuf[3 * 16];
    float x[21], y[3][21];
    int i, k;

    for (i = 0; i < 21; i++) {
        x[i] = 0.5f * (float)i;
        for (k = 0; k < 3; k++) y[k][i] = 1.0f + 2.5f * (float)k + 0.5f * (float)((i * (k + 2)) % 5);
    }
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS"); /* black on white on every device */
    tvxini();
    errmod("PROT", "OFF");
    legini(cbuf, 3, 16);
    leglin(cbuf, "Station A", 1);
    leglin(cbuf, "Station B", 2);
    leglin(cbuf, "Station C", 3);
    legtit("Readings");
    chncrv("LINE");
    incmrk(4);
    graf(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 10.0f, 0.0f, 2.0f);
    for (k = 0; k < 3; k++) curve(x, y[k], 21);
    legend(cbuf, 7);
    endgrf();
    tvxfin();
    return 0;
}
