// The readers of TVXDRV driven directly on files in memory: HPGL commands
// as the first pass measures them, and the hexadecimal pairs of images.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tvxdrv.h"

namespace {

// The page the first pass of the HPGL reader finds in a text.
std::pair<int, int> hpgl_page(const std::string &text)
{
    drv::reset_readers();
    std::FILE *f = fmemopen(const_cast<char *>(text.data()), text.size(), "rb");
    int w = 0, h = 0;
    EXPECT_EQ(drv::hpg001(f, &w, &h, 1), 0);
    std::fclose(f);
    return {w, h};
}

TEST(Readers, HpglCommands)
{
    // Plotter units are quarters of a plot unit; the page is the greatest
    // point + 1.5, truncated.
    const struct {
        const char *text;
        int w, h;
    } cases[] = {
        {" SP1;\nPD100,200;", 26, 51},
        {"PD 1 0 0 , 2\n00 ;", 26, 51},            // blanks and line ends inside a command
        {"PU400,0;PD100,800;SP3;", 101, 201},      // the greatest of each coordinate
        // A number keeps nine digits; the first 20 characters count.
        {"PD1,12345678901;", 1, static_cast<int>(123456789 * 0.25f + 1.5f)},
        {"PD100,2000000000000000000000;", 26, static_cast<int>(200000000 * 0.25f + 1.5f)},
        {"PD100,2;00,;PD4,4;", 26, 2},             // ";" ends a command, whatever follows
        {"PD;PU;", 1, 1},                          // no numbers: the origin
    };
    for (const auto &c : cases) {
        const auto page = hpgl_page(c.text);
        EXPECT_EQ(page.first, c.w) << c.text;
        EXPECT_EQ(page.second, c.h) << c.text;
    }
    // A long file through the block reader: the command that crosses a
    // block's end is read whole.
    std::string many;
    while (many.size() < 200000) many += "PD1234,567;PU12,34;\n";
    many += "PD40000,8;";
    EXPECT_EQ(hpgl_page(many), std::make_pair(10001, 143));
}

TEST(Readers, HpglUnknownCommands)
{
    testing::internal::CaptureStdout();
    hpgl_page("IN;PD4,4;");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " <<<< Unknown command IN in HPGL file!\n");
}

TEST(Readers, HexadecimalPairs)
{
    const struct {
        char a, b;
        int value;
    } cases[] = {{'0', '0', 0}, {'F', 'F', 255}, {'f', 'e', 254}, {'4', 'C', 76}, {'a', '1', 161},
                 {'G', '1', 1}, {' ', 'A', 10}, {'7', 'z', 112}};
    for (const auto &c : cases) EXPECT_EQ(drv::getdec(c.a, c.b), c.value) << c.a << c.b;
}

} // namespace
