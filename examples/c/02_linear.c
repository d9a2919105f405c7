/* A labelled linear axis system with two curves in the colour cycle.
 * Run: 02_linear [device] */
#include <math.h>
#include <torvex.h>

#define N 101

int main(int argc, char **argv)
{
    float x[N], s[N], c[N];
    for (int i = 0; i < N; i++) {
        /* computed in double precision, as Python computes them */
        const double xd = i * 0.1;
        x[i] = (float)xd;
        s[i] = (float)(2.5 + 2.0 * sin(xd));
        c[i] = (float)(2.5 + 2.0 * cos(xd) * exp(-0.2 * xd));
    }
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS"); /* black on white on every device */
    tvxini();
    errmod("PROT", "OFF");

    height(40);
    messag("Two curves in one axis system", 300, 150);
    graf(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 5.0f, 0.0f, 1.0f);
    chncrv("COLO");
    curve(x, s, N);
    curve(x, c, N);
    endgrf();

    tvxfin();
    return 0;
}
