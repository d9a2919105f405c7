/* One small axis system drawn three times under a base transformation:
 * as it is, scaled and shifted, and turned about its centre and shifted.
 * Run: 18_transform [device] */
#include <math.h>
#include <torvex.h>

#define N 61

static void small_plot(const float *x, const float *y)
{
    axspos(300, 900);
    axslen(700, 500);
    graf(0.0f, 6.0f, 0.0f, 2.0f, -1.0f, 1.0f, -1.0f, 0.5f);
    curve(x, y, N);
    endgrf();
}

int main(int argc, char **argv)
{
    float x[N], y[N];
    for (int i = 0; i < N; i++) {
        /* computed in double precision, as Python computes them */
        const double xd = i * 0.1;
        x[i] = (float)xd;
        y[i] = (float)sin(xd);
    }
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS"); /* black on white on every device */
    tvxini();
    errmod("PROT", "OFF");

    height(25);
    noclip(); /* the axis area is not transformed, the curves are */
    small_plot(x, y);
    trfscl(1.2f, 1.2f);
    trfshf(1400, -250);
    small_plot(x, y);
    trfres();
    trfrot(30.0f, 650, 650);
    trfshf(150, 850);
    small_plot(x, y);
    trfres();

    tvxfin();
    return 0;
}
