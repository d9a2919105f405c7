/* 3-D pie chart with labels outside the pie, one segment exploded. */
#include "torvex.h"

int main(int argc, char **argv)
{
    char cbuf[4 * 10];
    float v[4] = {3, 5, -2, 4};

    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS"); /* black on white on every device */
    tvxini();
    errmod("PROT", "OFF");
    legini(cbuf, 4, 10);
    leglin(cbuf, "Coal", 1);
    leglin(cbuf, "Gas", 2);
    leglin(cbuf, "Wind", 3);
    leglin(cbuf, "Water", 4);
    pietyp("3D");
    labpos("EXTE", "PIE");
    labels("BOTH", "PIE");
    pielab("GW", "RIGH");
    piegrf(cbuf, 1, v, 4);
    endgrf();
    tvxfin();
    return 0;
}
