/* Shapes on one page, inside the frame of an axis system: circles,
 * ellipses, arcs and pies, plain and rounded rectangles, filled triangles
 * and ring sectors, the marker symbols, vectors, wind barbs, and error
 * bars and shapes at data positions.
 * Run: 14_shapes [device] */
#include <torvex.h>

int main(int argc, char **argv)
{
    static const float ex[5] = {8.0f, 9.0f, 10.0f, 11.0f, 12.0f};
    static const float ey[5] = {2.0f, 3.5f, 2.5f, 4.0f, 3.0f};
    static const float e1[5] = {0.5f, 0.75f, 0.5f, 1.0f, 0.5f};
    static const float e2[5] = {0.75f, 0.5f, 1.0f, 0.5f, 1.25f};
    static const float tx[3] = {560.0f, 860.0f, 610.0f}, ty[3] = {1000.0f, 750.0f, 750.0f};
    static const float ux[3] = {880.0f, 1180.0f, 1030.0f}, uy[3] = {1000.0f, 1000.0f, 730.0f};

    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS");
    tvxini();
    errmod("PROT", "OFF");

    height(40);
    messag("Shapes, symbols, wind barbs and error bars", 500, 150);
    height(24);
    graf(0.0f, 14.0f, 0.0f, 2.0f, 0.0f, 14.0f, 0.0f, 2.0f);

    /* Outlines, then filled circles and pies. */
    circle(650, 530, 100);
    ellips(950, 530, 150, 75);
    arcell(1280, 530, 130, 90, 90.0f, 0.0f, 30.0f);
    pie(1580, 530, 100, 30.0f, 300.0f);
    shdpat(16);
    color("BLUE");
    circle(1850, 530, 100);
    color("RED");
    pie(2150, 530, 100, 0.0f, 120.0f);
    color("GREEN");
    pie(2150, 530, 100, 120.0f, 250.0f);
    color("ORANGE");
    pie(2150, 530, 100, 250.0f, 360.0f);

    /* Filled triangles, ring sectors and boxes, plain and rounded. */
    color("MAGENTA");
    trifll(tx, ty);
    color("CYAN");
    trifll(ux, uy);
    color("RED");
    sector(1380, 880, 50, 120, 0.0f, 90.0f, getclr());
    color("GREEN");
    sector(1380, 880, 50, 120, 90.0f, 200.0f, getclr());
    color("BLUE");
    sector(1380, 880, 0, 100, 220.0f, 330.0f, getclr());
    color("FORE");
    rndrec(1560, 760, 200, 220, 9);
    color("YELLOW");
    recfll(1800, 760, 200, 220, getclr());
    color("FORE");
    point(1900, 870, 50, 50, getclr());
    shdpat(0);
    circsp(4);
    rndrec(2040, 760, 180, 220, 3);
    circsp(10);
    rectan(2260, 760, 180, 220);

    /* The 24 marker symbols, numbered, and vectors. */
    hsymbl(40);
    for (int i = 0; i < 24; i++) {
        symbol(i, 600 + 70 * (i % 12), 1100 + 110 * (i / 12));
        number((float)i, -1, 590 + 70 * (i % 12), 1135 + 110 * (i / 12));
    }
    vector(1500, 1150, 2400, 1080, 1201);
    vector(1500, 1230, 2400, 1230, 2212);

    /* Wind barbs: calm, 5, 25, 65 and 120 knots. */
    hsymbl(36);
    windbr(0.4f, 620, 1640, 150, 0.0f);
    windbr(5.0f, 800, 1640, 150, 45.0f);
    windbr(25.0f, 980, 1640, 150, 90.0f);
    windbr(65.0f, 1160, 1640, 150, 135.0f);
    windbr(120.0f, 1340, 1640, 150, 200.0f);

    /* Error bars and shapes at data positions. */
    hsymbl(24);
    marker(21);
    errbar(ex, ey, e1, e2, 5);
    color("RED");
    rlcirc(13.0f, 2.0f, 0.5f);
    color("BLUE");
    rlrec(12.5f, 5.0f, 1.0f, 0.75f);
    color("FORE");
    rlmess("error bars", 8.0f, 5.5f);
    endgrf();

    tvxfin();
    return 0;
}
