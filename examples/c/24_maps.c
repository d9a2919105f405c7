/* A world map in the Hammer projection: meridians and parallels drawn as
 * map curves, which follow the projection, and a track across the map.
 * Run: 24_maps [device] */
#include <torvex.h>

#define N 181

int main(int argc, char **argv)
{
    float x[N], y[N];
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS"); /* black on white on every device */
    tvxini();
    errmod("PROT", "OFF");

    height(40);
    messag("Hammer projection", 300, 150);
    axslen(2200, 1100);
    projct("HAMM");
    grafmp(-180.0f, 180.0f, -180.0f, 30.0f, -90.0f, 90.0f, -90.0f, 30.0f);
    for (int m = -180; m <= 180; m += 30) { /* meridians */
        for (int i = 0; i < N; i++) {
            x[i] = (float)m;
            y[i] = (float)(i - 90);
        }
        curvmp(x, y, N);
    }
    for (int p = -60; p <= 60; p += 30) { /* parallels */
        for (int i = 0; i < N; i++) {
            x[i] = (float)(2 * i - 180);
            y[i] = (float)p;
        }
        curvmp(x, y, 181);
    }
    for (int i = 0; i < N; i++) { /* a track from south-west to north-east */
        x[i] = (float)(2 * i - 180);
        y[i] = (float)(i - 90) * 0.5f;
    }
    color("RED");
    curvmp(x, y, N);
    color("FORE");
    endgrf();

    tvxfin();
    return 0;
}
