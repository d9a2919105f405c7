/* A plot in a window that waits for mouse button 2 or 3 (middle or right)
 * before it closes; keys do not end it. Given a file device instead (PDF,
 * PNG, SVG), it draws the same picture into the file.
 * Run: 09_window [device], default XWIN. */
#include <math.h>
#include <torvex.h>

#define N 201

int main(int argc, char **argv)
{
    float x[N], y[N];
    for (int i = 0; i < N; i++) {
        const double xd = i * 0.05;
        x[i] = (float)xd;
        y[i] = (float)(2.5 + 2.0 * sin(xd) * exp(-0.15 * xd));
    }
    metafl(argc > 1 ? argv[1] : "XWIN");
    scrmod("REVERS");
    tvxini();
    errmod("PROT", "OFF");

    height(40);
    messag("Press mouse button 2 or 3 in the window to end", 300, 150);
    graf(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 5.0f, 0.0f, 1.0f);
    curve(x, y, N);
    endgrf();

    tvxfin(); /* on a window: waits for mouse button 2 or 3 */
    return 0;
}
