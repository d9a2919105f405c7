/* A shaded world map with map axes: the continents of the built-in outline
 * file filled in colours, their coastlines and lakes drawn over them, and a
 * grid of meridians and parallels, on a Mercator map labelled in degrees.
 * Run: 30_world [device] */
#include <torvex.h>

int main(int argc, char **argv)
{
    static const char *const continents[] = {"AFRI", "EURO", "NORT", "SOUT", "AUST", "ANTA"};
    static const char *const colours[] = {"ORANGE", "GREEN", "RED", "MAGENTA", "YELLOW", "CYAN"};
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS"); /* black on white on every device */
    tvxini();
    errmod("PROT", "OFF");

    height(40);
    messag("Continents of the world", 500, 120);
    height(30);
    axslen(1910, 1650);
    axspos(500, 1900);
    labels("MAP", "XY");
    ticks(3, "XY");
    projct("MERC");
    grafmp(-180.0f, 180.0f, -180.0f, 60.0f, -80.0f, 84.0f, -60.0f, 30.0f);
    shdpat(16); /* solid fill */
    for (int i = 0; i < 6; i++) {
        color(colours[i]);
        shdmap(continents[i]);
    }
    color("BLUE");
    shdmap("LAKE");
    color("FORE");
    shdpat(0);
    world(); /* the coastlines over the fills */
    dash();
    gridmp(1, 1);
    endgrf();

    tvxfin();
    return 0;
}
