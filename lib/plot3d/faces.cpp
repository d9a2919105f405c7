// Faces of the 3-D box for the depth store: each vertex projected with the
// view matrix, the key the mean projected depth (larger is farther).
#include "devices/depthsort.h"
#include "plot3d/plot3d.h"

void qqds3d(glbvar *rec, const float *x, const float *y, const float *z, int k, int colour)
{
    if (k < 3 || k > 5) return;
    const int n = k == 5 ? 4 : k;
    float px[4], py[4], depth = 0.0f;
    const tvx_view &v = rec->view;
    for (int i = 0; i < n; i++) {
        if (k != 5 && rec->plot3d.clip_mode == 0) {
            int fx, fy, fz;
            if (chkvl3(rec, x[i], y[i], z[i], &fx, &fy, &fz) != 0) return;
        }
        float X, Y, Z, W;
        qqgsc3(rec, x[i], y[i], z[i], &X, &Y, &Z, &W);
        if (k != 5 && rec->plot3d.clip_mode == 1 && qqcsc3(X, Y, Z, W) != 0) return;
        // A point at or behind the eye has no place in the picture.
        if (!(W > 0.0f)) return;
        px[i] = v.half_scale * X / W + v.centre_x;
        py[i] = -v.half_scale * Y / W + v.centre_y;
        depth += Z / W;
    }
    const float key = k == 5 ? z[4] : k == 3 ? depth / 3.0f : depth * 0.25f;
    int status = 0;
    qqsput(px, py, n, key, colour, &status);
}
