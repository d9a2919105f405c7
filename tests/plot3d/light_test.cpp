// The lighting model: defaults, the setters and the colour index of a
// point and its normal.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "axes2d/axes_test.h"
#include "kernel/kernel.h"
#include "plot3d/plot3d.h"
#include "torvex.h"

using tvxtest::Fresh;

TEST_F(Fresh, DefaultLightFacingAndTurnedAway)
{
    glbvar *rec = axes::start();
    setclr(77);
    // Off: the current colour.
    EXPECT_EQ(getlit(0, 0, 0, 0, 0, 1), 77);
    light("ON");
    // Light 1 at (4, -5, 4): a unit normal towards it gives 0.8 + 0.04;
    // the specular term is 0 as the material has none.
    const float d = std::sqrt(16.0f + 25.0f + 16.0f);
    EXPECT_EQ(getlit(0, 0, 0, 4 / d, -5 / d, 4 / d), 213);
    EXPECT_EQ(getlit(0, 0, 0, -4 / d, 5 / d, -4 / d), 10);
    // A light at the point itself is left out there.
    EXPECT_EQ(getlit(4, -5, 4, 0, 0, 1), 10);
    // No attenuation at all saturates.
    litopt(1, 0.0f, "CONS");
    EXPECT_FLOAT_EQ(rec->light.lamp[0].att_const, 1e-10f);
    EXPECT_EQ(getlit(0, 0, 0, 4 / d, -5 / d, 4 / d), 255);
    axes::finish();
}

TEST_F(Fresh, MaterialAndLightSettersKeepTheProducts)
{
    glbvar *rec = axes::start();
    litopt(2, 0.4f, "AMBI");
    matopt(0.5f, "AMBI");
    EXPECT_FLOAT_EQ(rec->light.ambient_term, 0.1f);
    EXPECT_FLOAT_EQ(rec->light.lamp[1].amb_prod, 0.2f);
    EXPECT_FLOAT_EQ(rec->light.lamp[0].amb_prod, 0.0f);
    struct Case {
        void (*call)();
        const char *warning;
    };
    const Case cases[] = {
        {[] { litopt(9, 1, "AMBI"); }, "Warning   2"}, {[] { litopt(1, 1, "FOO"); }, "Warning   2"},
        {[] { litopt(1, -1, "DIFF"); }, "Warning   1"}, {[] { matopt(-1, "SPEC"); }, "Warning   1"},
        {[] { litmod(0, "ON"); }, "Warning   2"},    {[] { litpos(1, 0, 0, 0, "XYZ"); }, "Warning   2"},
    };
    for (const Case &c : cases) {
        const std::string out = axes::said(c.call);
        EXPECT_NE(out.find(c.warning), std::string::npos) << out;
    }
    EXPECT_FLOAT_EQ(rec->light.lamp[0].dif_prod, 0.8f);
    axes::finish();
}

TEST_F(Fresh, LightPlacedInsideABoxActsAtOnce)
{
    glbvar *rec = axes::start();
    rec->axdraw.no_axes = 1;
    graf3d(0, 10, 0, 2, 0, 10, 0, 2, 0, 10, 0, 2);
    light("ON");
    litpos(1, 0, 0, 3, "ABS");
    // Stored in user form for the next box system.
    EXPECT_EQ(rec->light.lamp[0].pos_kind, 2);
    EXPECT_NEAR(rec->light.lamp[0].pos[2], 20.0f, 1e-4);
    // Straight above the point: the full diffuse part.
    EXPECT_EQ(getlit(0, 0, 0, 0, 0, 1), 213);
    endgrf();
    graf3d(0, 10, 0, 2, 0, 10, 0, 2, 0, 10, 0, 2);
    EXPECT_EQ(rec->light.lamp[0].pos_kind, 1);
    EXPECT_NEAR(rec->light.lamp[0].pos[2], 3.0f, 1e-5);
    endgrf();
    axes::finish();
}
