/* A 3-D box system in central perspective: the edges of the box, found
 * with abs3pt, and a field of 3-D bars.
 * Run: 23_plot3d [device] */
#include <math.h>
#include <torvex.h>

#define N 16

static void edge(const float *a, const float *b)
{
    float x1, y1, x2, y2;
    abs3pt(a[0], a[1], a[2], &x1, &y1);
    abs3pt(b[0], b[1], b[2], &x2, &y2);
    xmove(x1, y1);
    xdraw(x2, y2);
}

int main(int argc, char **argv)
{
    float x[N], y[N], z1[N], z2[N], w[N];
    int ic[N];
    for (int i = 0; i < N; i++) {
        x[i] = (float)(1 + 2 * (i % 4));
        y[i] = (float)(1 + 2 * (i / 4));
        z1[i] = 0.0f;
        /* computed in double precision, as Python computes them */
        z2[i] = (float)(1.0 + 4.0 * (1.0 + sin(0.8 * (i % 4) + 0.5 * (i / 4))));
        w[i] = 1.2f;
        ic[i] = 40 + 60 * (i % 4); /* four colours across the rainbow table */
    }
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS"); /* black on white on every device */
    tvxini();
    errmod("PROT", "OFF");

    height(40);
    messag("Bars in a 3-D box", 300, 150);
    axspos(500, 1600);
    axslen(1400, 1200);
    axis3d(2.0f, 2.0f, 1.5f);
    view3d(-35.0f, 30.0f, 7.0f, "ANGL");
    nograf();
    graf3d(0.0f, 8.0f, 0.0f, 2.0f, 0.0f, 8.0f, 0.0f, 2.0f, 0.0f, 10.0f, 0.0f, 2.0f);
    static const float c[8][3] = {{-1, -1, -0.75f}, {1, -1, -0.75f}, {1, 1, -0.75f}, {-1, 1, -0.75f},
                                  {-1, -1, 0.75f},  {1, -1, 0.75f},  {1, 1, 0.75f},  {-1, 1, 0.75f}};
    for (int k = 0; k < 4; k++) {
        edge(c[k], c[(k + 1) % 4]);
        edge(c[k + 4], c[(k + 1) % 4 + 4]);
        edge(c[k], c[k + 4]);
    }
    bars3d(x, y, z1, z2, w, w, ic, N);
    endgrf();

    tvxfin();
    return 0;
}
