// The services of the 3-D and map subsystem that the 2-D pipeline and the
// map conversions rely on: the view matrix applied to box points, the box
// and view-volume tests and the out-of-scaling checks. With no 3-D box set up
// the record holds zeros here, which the callers treat as "no 3-D box".
#include <cmath>
#include <cstdio>

#include "kernel/kernel.h"
#include "plot3d/plot3d.h"
#include "torvex.h"

void qqgsc3(glbvar *rec, float x, float y, float z, float *X, float *Y, float *Z, float *W)
{
    const float (*m)[4] = rec->view.matrix;
    float *out[4] = {X, Y, Z, W};
    for (int r = 0; r < 4; r++) *out[r] = m[r][0] * x + m[r][1] * y + m[r][2] * z + m[r][3];
}

int qqcsc3(float X, float Y, float Z, float W)
{
    if (W + X < 0.0f || W - X < 0.0f || W + Y < 0.0f || W - Y < 0.0f || Z < 0.0f || W - Z < 0.0f) return 1;
    return 0;
}

int chkvl3(glbvar *rec, float x, float y, float z, int *fx, int *fy, int *fz)
{
    const float v[3] = {x, y, z};
    int *flag[3] = {fx, fy, fz};
    int outside = 0;
    for (int k = 0; k < 3; k++) {
        const float half = rec->view.box_len[k] / 2.0f;
        if (v[k] < -half)
            *flag[k] = 1;
        else if (v[k] > half)
            *flag[k] = 3;
        else
            *flag[k] = 2;
        if (*flag[k] != 2) outside++;
    }
    return outside;
}

int ckpkt2(glbvar *rec, float x, float y)
{
    const float *c = rec->axsys.chk;
    int result = 0;
    if (!(x >= c[0] && x <= c[1]))
        result = 1;
    else if (!(y >= c[2] && y <= c[3]))
        result = 2;
    if (result != 0 && rec->curve.data_check != 0 && rec->msg.unit != 0 && rec->msg.warnings != 0 &&
        rec->io.msg != nullptr) {
        char line[96];
        qqfmt(line, sizeof line, " <<<< (%12.4e /%12.4e) out of axis scaling!\n", static_cast<double>(x),
              static_cast<double>(y));
        std::fputs(line, rec->io.msg);
    }
    return result;
}
