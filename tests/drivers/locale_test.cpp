// The numbers the driver programs read from files (GKSVEX page sizes,
// device tables, colour tables, PostScript boxes, scales and image sizes)
// and the numbers the re-paging writes mean the same under a locale with a
// decimal comma as in the C locale.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "glbvar.h"
#include "kernel/kernel.h"
#include "pdf/readers.h"
#include "tvxdrv.h"
#include "tvxhpj.h"

namespace {

class CommaLocale : public ::testing::Test {
protected:
    std::string dir_;
    std::filesystem::path here_;
    void SetUp() override
    {
        char tmpl[] = "/tmp/tvxdrv_locale_XXXXXX";
        dir_ = mkdtemp(tmpl);
        here_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        setenv("TORVEX", dir_.c_str(), 1);
        drv::reset_state();
        drv::program = drv::Program::TVXDRV;
        ASSERT_TRUE(readers::comma_locale(dir_)) << "no locale with a decimal comma can be built here";
    }
    void TearDown() override
    {
        readers::c_locale();
        std::filesystem::current_path(here_);
        std::filesystem::remove_all(dir_);
    }
    void write(const std::string &name, const std::string &text) { std::ofstream(name, std::ios::binary) << text; }
    std::string slurp(const std::string &name)
    {
        std::ifstream in(name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// A GKSVEX file of page 29.7 by 21.0 cm with one field, the end code.
const char gksvex[] = "      29.7      21.0\n 9        \n";

TEST_F(CommaLocale, GksvexPageSize)
{
    std::FILE *f = fmemopen(const_cast<char *>(gksvex), sizeof gksvex - 1, "r");
    int w = 0, h = 0;
    EXPECT_EQ(drv::gks001(f, &w, &h, 1), 0);
    std::fclose(f);
    EXPECT_EQ(w, 2970);
    EXPECT_EQ(h, 2100);

    // TVXHPJ's extent starts at the page in its units, less a half.
    hpj::clrbuf();
    f = fmemopen(const_cast<char *>(gksvex), sizeof gksvex - 1, "r");
    EXPECT_EQ(hpj::gks001(f), 0);
    std::fclose(f);
    EXPECT_EQ(hpj::nxres, 5939);
    EXPECT_EQ(hpj::nyres, 4199);
    hpj::clrbuf();
}

TEST_F(CommaLocale, DeviceTableNumbers)
{
    write("device.dat", "HALF\nPOST 2100.6 2970.4 100.6 99.5\nc1 %\nc2 %\n");
    std::snprintf(drv::cdev, sizeof drv::cdev, "HALF");
    EXPECT_EQ(drv::qqcdev(), 501);
    EXPECT_EQ(drv::ihwpag, 1);
    EXPECT_EQ(drv::nhwxpg, 2101);
    EXPECT_EQ(drv::nhwypg, 2970);
    EXPECT_EQ(drv::nhwxor, 101);
    EXPECT_EQ(drv::nhwyor, 100);
}

TEST_F(CommaLocale, ColourTable)
{
    write("three.vlt", "0.5 0.25 1\n1.0 0.125 0\n0 0 0.75\n");
    ASSERT_EQ(drv::qqsvlt("three.vlt"), 0);
    ASSERT_EQ(drv::nentry, 3);
    EXPECT_FLOAT_EQ(drv::xred[0], 0.5f);
    EXPECT_FLOAT_EQ(drv::xgreen[0], 0.25f);
    EXPECT_FLOAT_EQ(drv::xgreen[1], 0.125f);
    EXPECT_FLOAT_EQ(drv::xblue[2], 0.75f);
    // A decimal comma is not a number in a colour table, whatever the locale.
    write("comma.vlt", "0,5 0,25 1\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(drv::qqsvlt("comma.vlt"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " <<<< Not a number in comma.vlt!\n");
}

// The head of a PostScript file of the library, with a box and a scale
// that carry fractions.
const std::string ps_head = "%!PS-Adobe-2.0\n"
                            "%%BoundingBox:       20.50      27.25     551.75     823.50\n"
                            "%%Creator: TORVEX  8.2 L\n"
                            "%%CreationDate: 01.01.2026 , 00:00:00\n"
                            "%%EndComments\n";

TEST_F(CommaLocale, PostScriptPageAndImage)
{
    // The page of the first pass comes from the box: landscape, so the
    // width is the box's height in plot units.
    std::string text = ps_head + "%%Page: 1 1\nshowpage\n";
    std::FILE *f = fmemopen(text.data(), text.size(), "r");
    int w = 0, h = 0;
    drv::reset_readers();
    EXPECT_EQ(drv::psc001(f, &w, &h, 1), 0);
    std::fclose(f);
    EXPECT_EQ(w, static_cast<int>((823.50 - 27.25) / 0.28452756 + 0.5));
    EXPECT_EQ(h, static_cast<int>((551.75 - 20.50) / 0.28452756 + 0.5));

    // The size of an image is read from its scale line.
    write("image.ps", "%!PS-Adobe-2.0\n/pic 40 string def\n100 100 translate 40.4 30.6 scale [\n"
                      "{currentfile pic readhexstring pop} false 3 colorimage\n");
    std::snprintf(drv::cfil, sizeof drv::cfil, "image.ps");
    EXPECT_EQ(drv::chkfil(), drv::FMT_POST);
    EXPECT_EQ(drv::ipsimg, 1);
    EXPECT_EQ(drv::nwidth, 40);
    EXPECT_EQ(drv::nheight, 31);
}

TEST_F(CommaLocale, RepagingReadsAndWritesPoints)
{
    write("in.ps", ps_head + "%%Page: 1 1\n  150 cm   200 cm translate 5 cm setlinewidth   1.005463  1.005463 scale\n"
                             "100 100 u 200 200 d p showpage \n%%Trailer\n%%Pages: 1\n%%EOF\n");
    drv::record = jqqlev(0, 3, "TEST");
    std::snprintf(drv::cfil, sizeof drv::cfil, "in.ps");
    std::snprintf(drv::cout_name, sizeof drv::cout_name, "half.ps");
    drv::xsclfc = 0.5f;
    testing::internal::CaptureStdout();
    const int result = drv::pscfil();
    const std::string said = testing::internal::GetCapturedStdout();
    drv::xsclfc = 1.0f;
    ASSERT_EQ(result, 0) << said;
    const std::string out = slurp("half.ps");
    EXPECT_NE(out.find("%%BoundingBox:       20.50      27.25     286.12     425.38\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  150 cm   200 cm translate 5 cm setlinewidth   0.502731  0.502731 scale\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find(",50"), std::string::npos) << out;
}

} // namespace
