/* A program of a user, linked with the shared library only: draws a PDF
   file, asks for the display, builds a dialog in terminal mode, then plots
   into a window. Prints the path of the library it runs with, so that the
   test knows which copy was loaded.
     modplot PDF_FILE */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>

#include "torvex.h"

static void plot(const char *device, const char *file)
{
    float x[3] = {0.0f, 5.0f, 10.0f}, y[3] = {1.0f, 4.0f, 2.0f};
    metafl(device);
    if (file != NULL) setfil(file);
    tvxini();
    errmod("PROT", "OFF");
    graf(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 5.0f, 0.0f, 1.0f);
    curve(x, y, 3);
    endgrf();
    tvxfin();
}

int main(int argc, char **argv)
{
    Dl_info info;
    if (dladdr((void *)&tvxini, &info) != 0 && info.dli_fname != NULL) printf("LIB %s\n", info.dli_fname);
    plot("PDF", argc > 1 ? argv[1] : "modplot.pdf");
    printf("PDF done\n");
    printf("DISPLAY %s\n", getdsp());
    swgmod("ASCI");
    const int id = wgini("VERT");
    wgfin();
    printf("WGINI %d\n", id);
    fflush(stdout);
    plot("XWIN", NULL);
    printf("ENDED\n");
    return 0;
}
