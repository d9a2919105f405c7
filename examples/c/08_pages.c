/* Several pages: one plot of three pages, each with its own axis system
 * and curve; a raster image holds all pages drawn over each other.
 * Run: 08_pages [device] */
#include <math.h>
#include <torvex.h>

#define N 101

int main(int argc, char **argv)
{
    float x[N], y[N];
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS");
    tvxini();
    errmod("PROT", "OFF");

    height(40);
    for (int p = 1; p <= 3; p++) {
        if (p > 1) newpag();
        for (int i = 0; i < N; i++) {
            const double xd = i * 0.1;
            x[i] = (float)xd;
            y[i] = (float)(2.5 + 2.0 * sin(p * xd));
        }
        messag("Page", 300 + (p - 1) * 400, 150);
        number((float)p, -1, 470 + (p - 1) * 400, 150);
        graf(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 5.0f, 0.0f, 1.0f);
        curve(x, y, N);
        endgrf();
    }

    tvxfin();
    return 0;
}
