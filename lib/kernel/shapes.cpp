// Arcs, ellipses and pie outlines in plot coordinates: the shared outline
// routine that circles, pie charts and polar axes draw with, and the circle
// spacing that decides how many points an arc gets.
#include <cmath>
#include <new>
#include <vector>

#include "kernel/kernel.h"
#include "torvex.h"

void elpsln(glbvar *rec, int x, int y, int a, int b, float alpha, float beta, float theta, int keep_style, int pie)
{
    if (jqqval(a, 1, 2147483647) != 0 || jqqval(b, 1, 2147483647) != 0) return;
    const float pi = 3.1415927f, two_pi = 2.0f * pi;
    if (!std::isfinite(alpha) || !std::isfinite(beta)) return;
    auto normal = [&](float deg) {
        float t = deg * pi / 180.0f;
        // Whole turns first, so that huge angles do not loop for long.
        if (std::fabs(t) > 100.0f * two_pi) t = std::fmod(t, two_pi);
        while (t < -0.00001f) t += two_pi;
        while (t >= two_pi + 0.00001f) t -= two_pi;
        return t;
    };
    const float t1 = normal(alpha);
    float t2 = normal(beta);
    if (t1 >= t2) t2 += 6.283185f;
    const float d = t2 - t1;
    const float big = static_cast<float>(a > b ? a : b);
    const float spacing = rec->symbol.circle_step > 0.0f ? rec->symbol.circle_step : 1.0f;
    float steps = d * big / spacing;
    if (steps > 1000.0f) steps = 1000.0f;
    const int n = static_cast<int>(steps);
    if (n == 0) return;
    const int m = n < 5 ? 5 : n;
    const float step = d / static_cast<float>(m);

    std::vector<float> px, py;
    try {
        px.reserve(static_cast<size_t>(2 * m + 8));
        py.reserve(static_cast<size_t>(2 * m + 8));
    } catch (const std::bad_alloc &) {
        warnin(53);
        return;
    }
    const bool elliptic = a != b && d <= 6.28f;
    const float fa = static_cast<float>(a), fb = static_cast<float>(b);
    auto put = [&](float t) {
        const float c = std::cos(t), s = std::sin(t);
        if (elliptic) {
            const float r = std::sqrt(1.0f / (c * c / (fa * fa) + s * s / (fb * fb)));
            px.push_back(r * c);
            py.push_back(-r * s);
        } else {
            px.push_back(fa * c);
            py.push_back(-fb * s);
        }
    };
    float t = t1;
    for (int i = 0; i <= m + 1 && t <= t2; i++, t += step) put(t);
    put(t2);
    if (d < 6.28f && (pie == 1 || rec->pattern.type != 0)) {
        px.push_back(0.0f);
        py.push_back(0.0f);
        px.push_back(px[0]);
        py.push_back(py[0]);
    }
    if (std::fabs(theta) > 0.001f) {
        const float r = theta * pi / 180.0f, c = std::cos(r), s = std::sin(r);
        for (size_t i = 0; i < px.size(); i++) {
            const float x0 = px[i], y0 = py[i];
            px[i] = x0 * c + y0 * s;
            py[i] = -x0 * s + y0 * c;
        }
    }
    const float cx = static_cast<float>(x), cy = static_cast<float>(y);
    for (size_t i = 0; i < px.size(); i++) {
        px[i] += cx;
        py[i] += cy;
    }
    const int saved_dash = rec->line.ndash;
    if (keep_style == 0) {
        qqstrk(rec);
        rec->line.ndash = 1;
    }
    const int count = static_cast<int>(px.size());
    if (rec->pattern.outline == 1) {
        strtqq(rec, px[0], py[0]);
        for (int i = 1; i < count; i++) connqq(rec, px[i], py[i]);
    }
    if (rec->pattern.type != 0) dareaf(rec, px.data(), py.data(), count);
    if (keep_style == 0) {
        qqstrk(rec);
        rec->line.ndash = saved_dash;
    }
}

extern "C" {

void circsp(int n)
{
    glbvar *rec = chkini("CIRCSP");
    if (jqqval(n, 1, 10000) != 0) return;
    rec->symbol.circle_step = static_cast<float>(n);
}

}  // extern "C"
