/* A date axis: a daily series over the first quarter of 2026, the X axis
 * labelled with dates counted from the base date 1 January 2026.
 * Run: 04_date_axis [device] */
#include <math.h>
#include <torvex.h>

#define N 90

int main(int argc, char **argv)
{
    float x[N], y[N];
    for (int i = 0; i < N; i++) {
        x[i] = (float)i;
        y[i] = (float)(10.0 + 5.0 * sin(i * 0.15) + 0.05 * i);
    }
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS");
    tvxini();
    errmod("PROT", "OFF");

    height(40);
    messag("A daily series, January to March 2026", 300, 150);
    basdat(1, 1, 2026);
    labels("DATE", "X");
    graf(0.0f, 90.0f, 0.0f, 30.0f, 0.0f, 20.0f, 0.0f, 5.0f);
    curve(x, y, N);
    endgrf();

    tvxfin();
    return 0;
}
