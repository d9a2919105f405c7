/* The PLplot side of bench_formats: the same curve of n points in a
 * labelled axis system on one PLplot device, computed in the program as
 * TORVEX's side computes it.
 *
 * Usage: bench_plplot_peer DEVICE FILE POINTS */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <plplot.h>

int main(int argc, char **argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: bench_plplot_peer DEVICE FILE POINTS\n");
        return 2;
    }
    const long n = strtol(argv[3], NULL, 10);
    if (n < 2 || n > 20000000) return 2;
    PLFLT *x = malloc((size_t)n * sizeof *x), *y = malloc((size_t)n * sizeof *y);
    if (x == NULL || y == NULL) return 1;
    for (long i = 0; i < n; i++) {
        const float t = (float)i;
        x[i] = 10.0f * t / (float)(n - 1);
        y[i] = 2.5f + 2.0f * sinf(t * 0.0005f) * cosf(t * 0.00003f);
    }
    plsdev(argv[1]);
    plsfnam(argv[2]);
    plinit();
    plenv(0.0, 10.0, 0.0, 5.0, 0, 0);
    pllab("X axis", "Y axis", "One curve");
    plline((PLINT)n, x, y);
    plend();
    free(x);
    free(y);
    return 0;
}
