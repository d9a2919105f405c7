/* A program with its own usrpie: the pie chart calls it once per segment
 * with the segment's number, value and percentage, and draws no segment the
 * hook switches off. Exits 0 when all went as expected. */
#include <stdio.h>

#include "torvex.h"

static int calls = 0;
static int bad = 0;

void usrpie(int iseg, float xdat, float xper, int *nrad, int *noff, float *angle, int *nvy, int *idrw, int *iann)
{
    calls++;
    if (iseg != calls || xdat != (float)iseg || *nvy != 0 || *idrw != 1 || *iann != 1 || *nrad <= 0) bad = 1;
    if (xper < 16.6f || xper > 50.1f || *noff != 0 || *angle <= 0.0f) bad = 1;
    *idrw = iseg != 2;
    *iann = 0;
}

int main(void)
{
    const float x[3] = {1, 2, 3};
    metafl("GKSV");
    tvxini();
    errmod("PROT", "OFF");
    piegrf(" ", 0, x, 3);
    endgrf();
    tvxfin();
    if (calls != 3 || bad) {
        printf("usrpie called %d times, bad arguments: %d\n", calls, bad);
        return 1;
    }
    return 0;
}
