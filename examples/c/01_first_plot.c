/* A first plot: a title, a framed box and its diagonal.
 * Run: 01_first_plot [device], e.g. PDF (default), PNG or SVG. */
#include <torvex.h>

int main(int argc, char **argv)
{
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS"); /* black on white on every device */
    tvxini();
    errmod("PROT", "OFF");

    height(60);
    messag("A first plot", 300, 200);

    /* The box and its diagonal, in plot units (origin top left). */
    line(500, 500, 2400, 500);
    line(2400, 500, 2400, 1800);
    line(2400, 1800, 500, 1800);
    line(500, 1800, 500, 500);
    line(500, 1800, 2400, 500);

    tvxfin();
    return 0;
}
