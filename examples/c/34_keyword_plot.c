/* A quick plot from the module: keyword variables preset the titles and
 * the X scaling, plot draws the whole chart and leaves it open. The C
 * program makes the calls that the module's plot makes.
 * Run: 34_keyword_plot [device] */
#include <math.h>
#include <torvex.h>

#define N 60

int main(int argc, char **argv)
{
    float x[N], y[N];
    for (int i = 0; i < N; i++) {
        /* computed in double precision, as Python computes them */
        const double xd = i * 0.25;
        x[i] = (float)xd;
        y[i] = (float)(sin(xd) * exp(-0.1 * xd));
    }
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS"); /* black on white on every device */
    tvxini();
    errmod("PROT", "OFF");

    /* The page prologue of a quick plot on an open plot. */
    erase();
    reset("setscl");
    pagera();
    incmrk(0);
    titlin("A damped sine from keyword variables", 1);
    name("Time", "x");
    name("Amplitude", "y");

    /* The Y axis is scaled from the data, X from the keyword variables. */
    float yr[2] = {y[0], y[0]};
    for (int i = 1; i < N; i++) {
        if (y[i] < yr[0]) yr[0] = y[i];
        if (y[i] > yr[1]) yr[1] = y[i];
    }
    setscl(yr, 2, "Y");
    graf(0.0f, 15.0f, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    title();
    curve(x, y, N);
    sendbf();
    tvxfin();
    return 0;
}
