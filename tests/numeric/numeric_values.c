/* Prints what the numeric routines of the library make of fixed data, one
 * result per line ("name: v1 v2 ..."), for check_references.py to compare
 * with numpy and scipy. */
#include <math.h>
#include <stdio.h>
#include <torvex.h>

/* Nine significant digits are enough to read a float back exactly, so the comparison sees the same
   value the routine produced. With n of 0 the line holds just the name and the colon. */
static void put(const char *name, const float *v, int n)
{
    printf("%s:", name);
    for (int i = 0; i < n; i++) printf(" %.9g", (double)v[i]);
    printf("\n");
}

/* Shared by all calls of splines and overwritten by each, so a result has to be printed before the
   next call. */
static float xs[30001], ys[30001];

/* Sets order and point count through splmod before spline runs, then prints the ns points that
   spline reports as two lines, name_x and name_y. */
static void splines(const char *name, const float *x, const float *y, int n, int order, int points)
{
    int ns = 0;
    splmod(order, points);
    spline(x, y, n, xs, ys, &ns);
    char key[64];
    snprintf(key, sizeof key, "%s_x", name);
    put(key, xs, ns);
    snprintf(key, sizeof key, "%s_y", name);
    put(key, ys, ns);
}

int main(void)
{
    static const float x[8] = {0.0f, 1.0f, 2.5f, 4.0f, 4.5f, 6.0f, 8.0f, 9.0f};
    float y[8];
    /* Evaluated in double and rounded once to float; the rounded values are printed as data_y, so
       the reference starts from the same input. */
    for (int i = 0; i < 8; i++) y[i] = (float)(sin(0.8 * x[i]) * 3.0 + 0.1 * x[i] * x[i]);
    put("data_x", x, 8);
    put("data_y", y, 8);

    metafl("GKSV");
    tvxini();
    errmod("PROT", "OFF");
    graf(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 10.0f, 0.0f, 2.0f);

    splines("cubic", x, y, 8, 3, 200);
    splines("quintic", x, y, 8, 5, 150);
    splines("quadratic", x, y, 8, 2, 120);
    /* Stays in effect until the LINE call below. px climbs to 4 and falls back to 1, so these
       points are no function of x. */
    polcrv("PSPL");
    {
        static const float px[6] = {1.0f, 3.0f, 4.0f, 3.5f, 2.0f, 1.0f};
        static const float py[6] = {1.0f, 0.5f, 2.0f, 4.0f, 3.5f, 2.0f};
        put("param_px", px, 6);
        put("param_py", py, 6);
        splines("param", px, py, 6, 3, 100);
    }
    polcrv("LINE");

    {
        static const float bx[5] = {0.0f, 1.0f, 3.0f, 4.0f, 6.0f};
        static const float by[5] = {0.0f, 3.0f, 4.0f, 1.0f, 2.0f};
        float ox[41], oy[41];
        bezier(bx, by, 5, ox, oy, 41);
        put("bezier_cx", bx, 5);
        put("bezier_cy", by, 5);
        put("bezier_x", ox, 41);
        put("bezier_y", oy, 41);
    }

    {
        /* 3.25 and 4 occur twice, leaving seven distinct values among nine. */
        static const float v[9] = {2.0f, 7.5f, 3.25f, 9.0f, 1.0f, 4.0f, 4.0f, 6.5f, 3.25f};
        static const char *keys[6] = {"MEAN", "AVER", "VARI", "STAN", "THIR", "FOUR"};
        float m[6], xh[9], yh[9];
        int nh = 0;
        for (int i = 0; i < 6; i++) m[i] = moment(v, 9, keys[i]);
        put("moment_data", v, 9);
        put("moments", m, 6);
        histog(v, 9, xh, yh, &nh);
        put("histog_x", xh, nh);
        put("histog_y", yh, nh);
    }

    {
        float z[4 * 3], out[7 * 5];
        /* For example, i = 3 gives 21 % 5 + 1.5 = 2.5. */
        for (int i = 0; i < 12; i++) z[i] = (float)((i * 7) % 5) + 0.5f * (float)i;
        trfmat(z, 4, 3, out, 7, 5);
        put("trfmat_in", z, 12);
        put("trfmat_out", out, 35);
    }

    {
        static const float gx[7] = {1.0f, 2.3f, 5.0f, 7.7f, 8.1f, 3.0f, 6.4f};
        static const float gy[7] = {1.0f, 4.6f, 5.0f, 2.2f, 8.9f, 7.1f, 6.6f};
        static const float gz[7] = {3.0f, -1.0f, 2.5f, 4.0f, 0.5f, 1.5f, -2.0f};
        float zm[11 * 11], wm[11 * 11];
        int im[11 * 11];
        mdfmat(2, 3, 1.5f);
        getmat(gx, gy, gz, 7, zm, 11, 11, -9.0f, im, wm);
        put("getmat_x", gx, 7);
        put("getmat_y", gy, 7);
        put("getmat_z", gz, 7);
        /* 121 is the 11 by 11 grid; im and wm are not printed. */
        put("getmat", zm, 121);
    }
    endgrf();
    tvxfin();
    return 0;
}
