/* A surface from a function of the program: surfun samples it on a grid
 * and draws it with hidden lines in a 3-D box.
 * Run: 35_surface_function [device] */
#include <math.h>
#include <torvex.h>

/* computed in double precision, as Python computes it */
static float wave(float x, float y) { return (float)(sin(x) * cos(y)); }

int main(int argc, char **argv)
{
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS"); /* black on white on every device */
    tvxini();
    errmod("PROT", "OFF");

    titlin("sin(x) cos(y) from a function", 2);
    name("X", "x");
    name("Y", "y");
    name("Z", "z");
    view3d(-5.0f, -5.0f, 4.0f, "ABS");
    graf3d(-3.0f, 3.0f, -3.0f, 1.0f, -3.0f, 3.0f, -3.0f, 1.0f, -1.0f, 1.0f, -1.0f, 0.5f);
    height(50);
    title();
    surfun(wave, 2, 0.25f, 2, 0.25f);
    tvxfin();
    return 0;
}
