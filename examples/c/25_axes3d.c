/* A labelled 3-D box: axes with ticks, labels and names in perspective,
 * grid lines on the floor and the back faces, and a helix drawn with
 * curv3d, with symbols at every fourth point.
 * Run: 25_axes3d [device] */
#include <math.h>
#include <torvex.h>

#define N 81

int main(int argc, char **argv)
{
    float x[N], y[N], z[N];
    for (int i = 0; i < N; i++) {
        /* computed in double precision, as Python computes them */
        x[i] = (float)(5.0 + 4.0 * cos(0.1 * i));
        y[i] = (float)(5.0 + 4.0 * sin(0.1 * i));
        z[i] = (float)(0.1 * i * 1.25);
    }
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS"); /* black on white on every device */
    tvxini();
    errmod("PROT", "OFF");

    height(40);
    messag("A labelled 3-D box", 300, 150);
    axspos(600, 1700);
    axslen(1500, 1400);
    axis3d(2.0f, 2.0f, 1.6f);
    name("X axis", "X");
    name("Y axis", "Y");
    name("Z axis", "Z");
    height(36);
    hname(40);
    graf3d(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 10.0f, 0.0f, 2.0f);
    grid3d(1, 1, "ALL");
    box3d();
    color("RED");
    thkcrv(3);
    curv3d(x, y, z, N);
    color("BLUE");
    thkcrv(1);
    incmrk(-4);
    marker(21);
    hsymbl(20);
    curv3d(x, y, z, N);
    color("FORE");
    endgrf();

    tvxfin();
    return 0;
}
