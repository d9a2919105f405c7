/* A small dialog, then the curve it describes.
 * Run: 20_dialog [device], PDF by default.
 *
 * The dialog runs in terminal mode: each widget asks on standard input, and
 * at the end of the input (or on an empty line) the widget keeps its
 * default, so `./20_dialog </dev/null` draws the default picture without
 * waiting, and `printf '2\n3\ny\nMy curve\n' | ./20_dialog` another one. */
#include <math.h>
#include <stdio.h>

#include <torvex.h>

#define N 201

int main(int argc, char **argv)
{
    swgmod("ASCI");
    int ip = wgini("VERT");
    wglab(ip, "Curve settings");
    int kind = wglis(ip, "Sine|Cosine|Damped sine", 1);
    int periods = wgscl(ip, "Periods", 1.0f, 5.0f, 2.0f, 0);
    int points = wgbut(ip, "Mark every tenth point", 0);
    int title = wgtxt(ip, "Dialog example");
    wgok(ip);
    wgfin();

    char text[257];
    gwgtxt(title, text);
    /* The data are computed in double precision, as the Python example
     * does, and rounded to float once. */
    double p = gwgscl(periods);
    int k = gwglis(kind);
    float x[N], y[N];
    for (int i = 0; i < N; i++) {
        double xi = i * 0.05;
        double t = 2.0 * 3.141592653589793 * p * xi / 10.0;
        double yi = k == 2 ? cos(t) : sin(t);
        if (k == 3) yi *= exp(-0.2 * xi);
        x[i] = (float)xi;
        y[i] = (float)yi;
    }

    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS"); /* black on white on every device */
    tvxini();
    errmod("PROT", "OFF");
    graf(0.0f, 10.0f, 0.0f, 2.0f, -1.0f, 1.0f, -1.0f, 0.5f);
    if (gwgbut(points)) incmrk(10);
    curve(x, y, N);
    endgrf();
    height(50);
    messag(text, 400, 150);
    tvxfin();
    return 0;
}
