/* A lit surface in a 3-D box, shaded face by face with its mesh.
 * Run: 27_surface [device] */
#include <math.h>
#include <torvex.h>

#define N 30

int main(int argc, char **argv)
{
    static float x[N], y[N], z[N * N];
    for (int i = 0; i < N; i++) {
        x[i] = (float)(-3.0 + 6.0 * i / (N - 1));
        y[i] = x[i];
    }
    for (int i = 0; i < N; i++) {
        for (int j = 0; j < N; j++) {
            const double u = -3.0 + 6.0 * i / (N - 1), v = -3.0 + 6.0 * j / (N - 1);
            /* computed in double precision, as Python computes them */
            z[i * N + j] = (float)(2.0 * exp(-0.3 * (u * u + v * v)) * cos(u) + 0.2 * v);
        }
    }
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS"); /* black on white on every device */
    tvxini();
    errmod("PROT", "OFF");

    height(40);
    messag("A lit surface", 300, 150);
    axspos(500, 1700);
    axslen(1600, 1400);
    axis3d(2.0f, 2.0f, 1.2f);
    view3d(-40.0f, 35.0f, 6.0f, "ANGL");
    nograf();
    graf3d(-3.0f, 3.0f, -3.0f, 1.0f, -3.0f, 3.0f, -3.0f, 1.0f, -1.5f, 2.5f, -1.5f, 0.5f);
    light("ON");
    surmsh("ON");
    shdmod("FLAT", "SURF");
    surshd(x, N, y, N, z);
    endgrf();

    tvxfin();
    return 0;
}
