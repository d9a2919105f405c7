/* The TORVEX side of bench_startup: a user's program, linked with the
 * shared library, drawing one curve of n points in a labelled axis system
 * to PDF, the curve computed as PLplot's side computes it.
 *
 * Usage: bench_startup_plot FILE POINTS */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "torvex.h"

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: bench_startup_plot FILE POINTS\n");
        return 2;
    }
    const long n = strtol(argv[2], NULL, 10);
    if (n < 2 || n > 20000000) return 2;
    float *x = malloc((size_t)n * sizeof *x), *y = malloc((size_t)n * sizeof *y);
    if (x == NULL || y == NULL) return 1;
    for (long i = 0; i < n; i++) {
        const float t = (float)i;
        x[i] = 10.0f * t / (float)(n - 1);
        y[i] = 2.5f + 2.0f * sinf(t * 0.0005f) * cosf(t * 0.00003f);
    }
    metafl("PDF");
    setfil(argv[1]);
    tvxini();
    errmod("PROT", "OFF");
    name("X axis", "X");
    name("Y axis", "Y");
    titlin("One curve", 1);
    graf(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 5.0f, 0.0f, 1.0f);
    title();
    curve(x, y, (int)n);
    endgrf();
    tvxfin();
    free(x);
    free(y);
    return 0;
}
