/* Writes a small plot as a GKSVEX file and hands it to the driver program
   with symfil, as a user's program does: argv[1] is the file name, argv[2]
   the device, argv[3] DELETE or KEEP, and argv[4], when given, the file
   format in place of GKSV. */
#include "torvex.h"

int main(int argc, char **argv)
{
    float x[4] = {1.0f, 4.0f, 6.0f, 9.0f}, y[4] = {0.5f, 4.0f, 1.5f, 3.0f};
    if (argc < 4) return 2;
    metafl(argc > 4 ? argv[4] : "GKSV");
    setfil(argv[1]);
    page(3000, 2000);
    tvxini();
    pagera();
    graf(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 5.0f, 0.0f, 1.0f);
    color("red");
    curve(x, y, 4);
    color("fore");
    tvxfin();
    symfil(argv[2], argv[3]);
    return 0;
}
