/* A program without its own usrpie links against the library's, which
 * leaves every segment as it is. */
#include "torvex.h"

int main(void)
{
    const float x[2] = {1, 1};
    int nrad = 100, noff = 5, nvy = 0, idrw = 1, iann = 1;
    float angle = 90.0f;
    usrpie(1, 1.0f, 50.0f, &nrad, &noff, &angle, &nvy, &idrw, &iann);
    if (nrad != 100 || noff != 5 || angle != 90.0f || nvy != 0 || idrw != 1 || iann != 1) return 1;
    metafl("GKSV");
    tvxini();
    errmod("PROT", "OFF");
    piegrf(" ", 0, x, 2);
    endgrf();
    tvxfin();
    return 0;
}
