/* A colour matrix in a colour axis system with its colour bar.
 * Run: 26_colour [device] */
#include <math.h>
#include <torvex.h>

#define NX 60
#define NY 50

int main(int argc, char **argv)
{
    static float z[NX * NY];
    for (int i = 0; i < NX; i++) {
        for (int j = 0; j < NY; j++) {
            const double x = 6.0 * i / (NX - 1), y = 5.0 * j / (NY - 1);
            /* computed in double precision, as Python computes them */
            z[i * NY + j] = (float)(2.0 * sin(x) * cos(0.8 * y) + 0.3 * x);
        }
    }
    metafl(argc > 1 ? argv[1] : "PDF");
    tvxini();
    errmod("PROT", "OFF");

    titlin("A colour matrix", 2);
    name("X axis", "X");
    name("Y axis", "Y");
    name("Z values", "Z");
    axspos(450, 1800);
    axslen(1800, 1400);
    autres(NX, NY);
    graf3(0.0f, 6.0f, 0.0f, 1.0f, 0.0f, 5.0f, 0.0f, 1.0f, -2.0f, 4.0f, -2.0f, 1.0f);
    crvmat(z, NX, NY, 1, 1);
    height(50);
    title();
    endgrf();

    tvxfin();
    return 0;
}
