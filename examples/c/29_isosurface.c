/* An isosurface of two overlapping spheres in a 3-D box, lit from the
 * gradient of the function.
 * Run: 29_isosurface [device] */
#include <math.h>
#include <torvex.h>

#define N 33

int main(int argc, char **argv)
{
    static float a[N], w[N * N * N];
    for (int i = 0; i < N; i++) a[i] = (float)(-2.0 + 4.0 * i / (N - 1));
    for (int i = 0; i < N; i++)
        for (int j = 0; j < N; j++)
            for (int k = 0; k < N; k++) {
                /* computed in double precision, as Python computes them */
                const double x = a[i], y = a[j], z = a[k];
                const double d1 = (x - 0.6) * (x - 0.6) + y * y + z * z;
                const double d2 = (x + 0.6) * (x + 0.6) + y * y + z * z;
                w[(i * N + j) * N + k] = (float)(1.0 / (d1 + 0.1) + 1.0 / (d2 + 0.1));
            }

    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS"); /* black on white on every device */
    tvxini();
    errmod("PROT", "OFF");

    height(40);
    messag("An isosurface of two spheres", 300, 150);
    axspos(500, 1700);
    axslen(1400, 1400);
    axis3d(2.0f, 2.0f, 2.0f);
    view3d(-40.0f, 25.0f, 5.0f, "ANGL");
    graf3d(-2.0f, 2.0f, -2.0f, 1.0f, -2.0f, 2.0f, -2.0f, 1.0f, -2.0f, 2.0f, -2.0f, 1.0f);
    setvlt("RAIN");
    light("ON");
    suriso(a, N, a, N, a, N, w, 2.5f);
    endgrf();

    tvxfin();
    return 0;
}
