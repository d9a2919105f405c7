/* Grouped bar graph with a 3-D look, value labels and a legend. */
#include "torvex.h"

int main(int argc, char **argv)
{
    char cbuf[3 * 12];
    float x[4] = {1, 2, 3, 4}, y1[4] = {0, 0, 0, 0};
    float a[4] = {3, 8, 5, 6}, b[4] = {2, 6, 4, 7}, c[4] = {4, 3, 6, 2};

    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS"); /* black on white on every device */
    tvxini();
    errmod("PROT", "OFF");
    legini(cbuf, 3, 12);
    leglin(cbuf, "North", 1);
    leglin(cbuf, "Middle", 2);
    leglin(cbuf, "South", 3);
    bargrp(3, 0.1f);
    bartyp("3DVE");
    labels("SECO", "BARS");
    graf(0.0f, 5.0f, 0.0f, 1.0f, 0.0f, 10.0f, 0.0f, 2.0f);
    bars(x, y1, a, 4);
    bars(x, y1, b, 4);
    bars(x, y1, c, 4);
    legend(cbuf, 7);
    endgrf();
    tvxfin();
    return 0;
}
