/* Logarithmic axes: a power law on a log-log axis system, labelled as
 * powers of ten, with a symbol at every tenth point.
 * Run: 03_log_axes [device] */
#include <math.h>
#include <torvex.h>

#define N 101

int main(int argc, char **argv)
{
    float x[N], y[N];
    for (int i = 0; i < N; i++) {
        const double xd = pow(10.0, i * 0.03); /* 1 .. 1000 */
        x[i] = (float)xd;
        y[i] = (float)(0.5 * pow(xd, 1.5));    /* 0.5 .. about 16000 */
    }
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS");
    tvxini();
    errmod("PROT", "OFF");

    height(40);
    messag("y = 0.5 x^1.5 on logarithmic axes", 300, 150);
    /* The scaling of log axes is given in exponents: 10^0 .. 10^3 and
     * 10^-1 .. 10^5, one decade a label. */
    scale("LOG", "XY");
    labels("LOG", "XY");
    intax();
    graf(0.0f, 3.0f, 0.0f, 1.0f, -1.0f, 5.0f, -1.0f, 1.0f);
    incmrk(10);
    curve(x, y, N);
    endgrf();

    tvxfin();
    return 0;
}
