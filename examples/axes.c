/* A first plot with axis systems, written as PDF (torvex.pdf): page 1 holds
 * a labelled linear axis system with two curves, page 2 a logarithmic one
 * with a power law and its data points. */
#include <math.h>

#include <torvex.h>

#define N 101

int main(void)
{
    float x[N], s[N], c[N], lx[N], ly[N];
    for (int i = 0; i < N; i++) {
        x[i] = (float)i * 0.1f;
        s[i] = 2.5f + 2.0f * sinf(x[i]);
        c[i] = 2.5f + 2.0f * cosf(x[i]) * expf(-0.2f * x[i]);
        lx[i] = powf(10.0f, (float)i * 0.03f); /* 1 .. 1000 */
        ly[i] = 0.5f * powf(lx[i], 1.5f);      /* 0.5 .. about 16000 */
    }

    metafl("PDF");
    tvxini();

    /* A linear axis system from 0 to 10 and 0 to 5, labels every 2 and 1;
     * each curve takes the next colour of the colour cycle. */
    graf(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 5.0f, 0.0f, 1.0f);
    chncrv("COLO");
    curve(x, s, N);
    curve(x, c, N);
    endgrf();

    newpag();

    /* Both axes logarithmic: the scaling is given in exponents, 10^0 to
     * 10^3 and 10^-1 to 10^5 with one decade a label, labelled as powers
     * of ten with whole exponents; every tenth data point gets a symbol. */
    scale("LOG", "XY");
    labels("LOG", "XY");
    intax();
    graf(0.0f, 3.0f, 0.0f, 1.0f, -1.0f, 5.0f, -1.0f, 1.0f);
    incmrk(10);
    curve(lx, ly, N);
    endgrf();

    tvxfin();
    return 0;
}
