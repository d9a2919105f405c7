/* A first plot: the library's own metafile with a framed box and a diagonal.
 * Build: cc first_plot.c -ltorvex -o first_plot */
#include <torvex.h>

int main(void)
{
    metafl("GKSV");   /* the library's own text metafile, torvex.met */
    tvxini();         /* start the plot: page DA4 landscape */
    sendbf();
    tvxfin();         /* write the trailer and print the end-of-run box */
    return 0;
}
