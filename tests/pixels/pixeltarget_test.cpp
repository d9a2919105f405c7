// The pixel target: which of the two targets the device table gives each
// device, the virtual raster's entries, and the lighting flag that the
// shaded spans of both targets read.
#include "common/tvxtest.h"
#include "devices/pixels.h"
#include "devices/pixeltarget.h"
#include "devices/raster.h"
#include "kernel/device.h"

namespace {

class PixelTarget : public tvxtest::Fresh {};

}  // namespace

TEST_F(PixelTarget, DeviceTableGivesEachDeviceItsPixelTarget)
{
    struct Case {
        int device;
        const PixelOps *target;
    } cases[] = {
        {72, &window_pixels},  {75, &window_pixels},  {79, &window_pixels},  {80, &window_pixels},
        {101, &raster_pixels}, {151, &raster_pixels}, {201, &raster_pixels}, {211, &raster_pixels},
        {221, &raster_pixels}, {301, &raster_pixels}, {401, &raster_pixels}, {501, &raster_pixels},
        {503, &raster_pixels}, {511, &raster_pixels}, {601, &raster_pixels}, {603, &raster_pixels},
        {607, &raster_pixels}, {701, &raster_pixels}, {801, &raster_pixels},
    };
    // Asked in turn, with the device changing between the questions.
    for (int round = 0; round < 2; round++)
        for (const Case &c : cases) {
            EXPECT_EQ(&pixel_target(c.device), c.target) << c.device;
            EXPECT_EQ(&pixel_target(c.device == 72 ? 603 : 72), c.device == 72 ? &raster_pixels : &window_pixels);
        }
    // The keywords of the windows reach the window image too.
    for (const char *k : {"XWIN", "XWI4", "XWND"}) EXPECT_EQ(&pixel_target(qqgdnr(k)), &window_pixels) << k;
}

TEST_F(PixelTarget, VirtualRasterTargetHasPixelsOnlyWithARaster)
{
    int w = -1, h = -1;
    raster_pixels.size(&w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_FALSE(raster_pixels.held());
    int rw = 12, rh = 7;
    ASSERT_EQ(qqvini(2969, 2099, &rw, &rh, 1, 0, 0), 0);
    raster_pixels.size(&w, &h);
    EXPECT_EQ(w, 12);
    EXPECT_EQ(h, 7);
    // Pixel mode has nothing to take from a raster.
    EXPECT_TRUE(raster_pixels.hold());
    EXPECT_TRUE(raster_pixels.held());
    raster_pixels.put_pixel(3, 2, 9);
    EXPECT_EQ(raster_pixels.read_pixel(3, 2), 9);
    EXPECT_EQ(qqvrpx(3, 2), 9);
    raster_pixels.release();
    EXPECT_EQ(qqvrpx(3, 2), 9);
    qqvfin();
    raster_pixels.size(&w, &h);
    EXPECT_EQ(w, 0);
}

TEST_F(PixelTarget, LightingFlagExchangesTheEndsOfShadedSpansOnWhite)
{
    int w = 8, h = 4, st = 0;
    ASSERT_EQ(qqvini(2969, 2099, &w, &h, 1, 2, 0), 0);
    qqzbuf(0, &st);
    ASSERT_EQ(st, 0);
    struct Case {
        int on;
        int first, second;
    } cases[] = {{1, 0, 255}, {0, 255, 0}, {1, 0, 255}};
    for (const Case &c : cases) {
        set_lighting(c.on);
        raster_pixels.depth_span(0, 1, 1, 255, 0, 0.5, 0.5);
        EXPECT_EQ(qqvrpx(0, 1), c.first) << c.on;
        EXPECT_EQ(qqvrpx(1, 1), c.second) << c.on;
    }
    set_lighting(0);
    qqzbuf(1, &st);
    qqvfin();
}

TEST_F(PixelTarget, LightRoutineSetsTheLightingFlagOfTheSpans)
{
    tvxtest::start_plot("VIRT");
    light("ON");
    EXPECT_EQ(qqvshr().ilit, 1);
    light("OFF");
    EXPECT_EQ(qqvshr().ilit, 0);
}
