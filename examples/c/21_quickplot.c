/* A quick plot: a whole curve chart with automatic scaling in one call,
 * which also ends the plot.
 * Run: 21_quickplot [device] */
#include <math.h>
#include <torvex.h>

#define N 60

int main(int argc, char **argv)
{
    float x[N], y[N];
    for (int i = 0; i < N; i++) {
        /* computed in double precision, as Python computes them */
        const double xd = i * 0.25;
        x[i] = (float)xd;
        y[i] = (float)(sin(xd) * exp(-0.1 * xd));
    }
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS"); /* black on white on every device */
    tvxini();
    errmod("PROT", "OFF");

    titlin("A damped sine in one call", 2);
    qplot(x, y, N);
    return 0;
}
