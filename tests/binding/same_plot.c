/* A labelled curve drawn to a PDF file; tests/binding/test_same_plot.py
 * draws the same plot from Python and compares the two files. */
#include <math.h>
#include <torvex.h>

int main(void)
{
    float x[101], y[101];
    for (int i = 0; i <= 100; i++) {
        /* computed in double precision, as Python computes them */
        const double xd = i * 0.1;
        x[i] = (float)xd;
        y[i] = (float)(2.5 + 2.0 * sin(xd));
    }
    metafl("PDF");
    tvxini();
    errmod("PROT", "OFF");
    height(40);
    messag("Sine curve", 300, 150);
    graf(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 5.0f, 0.0f, 1.0f);
    curve(x, y, 101);
    marker(3);
    polcrv("STEP");
    curve(x, y, 21);
    endgrf();
    number(3.14159f, 2, 300, 1900);
    tvxfin();
    return 0;
}
