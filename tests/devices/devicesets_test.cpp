// The device sets that the layers above the devices ask for as capabilities
// hold exactly the device numbers of their ranges.
#include "common/tvxtest.h"
#include "devices/devices.h"
#include "kernel/device.h"

using tvxtest::Fresh;

TEST_F(Fresh, DeviceSetsEqualTheirRanges)
{
    getlev();
    glbvar *rec = qqgglb();
    struct Set {
        const char *name;
        unsigned cap;
        bool (*member)(int device);
        int rows = 0;
    } sets[] = {
        {"window", kCapWindow, [](int d) { return d >= 1 && d <= 100; }},
        {"system fonts", kCapSystemFonts, [](int d) { return (d >= 1 && d <= 99) || d == 221; }},
        {"no smooth shading", kCapNoSmooth, [](int d) { return d >= 101 && d <= 600; }},
        {"fine hatching", kCapFineHatch, [](int d) { return d == 221; }},
    };
    int devices = 0;
    for (int device = 0; device <= 1000; device++) {
        if (device != kDeviceNone && qqdrow(device).writer == nullptr) continue;
        devices++;
        rec->base.device = device;
        for (Set &s : sets) {
            const bool member = device != kDeviceNone && s.member(device);
            EXPECT_EQ(qqdcap(rec, s.cap), member) << s.name << " on device " << device;
            if (member) s.rows++;
        }
    }
    EXPECT_EQ(devices, 37);  // no device and the 36 rows of the table
    for (const Set &s : sets) EXPECT_GT(s.rows, 0) << s.name;
}
