// The driver programs' shared pieces: device lookup in the built-in tables
// and "device.dat", format detection, colour-table files, print commands.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "drvcommon.h"

namespace {

// Returns the file's bytes unchanged. A file that cannot be opened gives an empty string, so a
// comparison with expected text fails for it as well.
std::string slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the text can be read back by the next line of a test.
void write_file(const std::string &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A private installation root holding a device table of the test's own.
class DeviceTable : public ::testing::Test {
protected:
    std::string root;
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/tvxdrv_test_XXXXXX";
        root = mkdtemp(tmpl);
        // The lookup finds the table through TORVEX, so table() has to write device.dat into the
        // same folder.
        setenv("TORVEX", root.c_str(), 1);
        drv::reset_state();
        drv::program = drv::Program::TVXDRV;
    }
    void TearDown() override { std::system(("rm -rf '" + root + "'").c_str()); }
    void table(const std::string &text) { write_file(root + "/device.dat", text); }
    // The reset comes first, so that what a test reads afterwards from drv (iconv, ihwpag, ctype,
    // the commands) stems from this lookup alone. The program is set after the reset and before
    // qqcdev, whose answer depends on it.
    int lookup(const char *name, drv::Program p = drv::Program::TVXDRV)
    {
        drv::reset_state();
        drv::program = p;
        std::snprintf(drv::cdev, sizeof drv::cdev, "%s", name);
        return drv::qqcdev();
    }
};

TEST_F(DeviceTable, BuiltInNamesAndMetafiles)
{
    EXPECT_EQ(lookup("POST"), 501);
    EXPECT_EQ(drv::iconv, 1);
    EXPECT_EQ(lookup("XWI3"), 77);
    EXPECT_EQ(drv::iconv, 0);
    EXPECT_EQ(lookup("MET3"), 53);
    EXPECT_STREQ(drv::ctype, "MET3");
    EXPECT_EQ(lookup("PCL2", drv::Program::TVXHPJ), 602);
    EXPECT_EQ(drv::iconv, 1);
    // No table file: an unknown name gives 0.
    EXPECT_EQ(lookup("LASER"), 0);
}

TEST_F(DeviceTable, Records)
{
    // A record is a name line, a type line and two command lines. The type may be followed by a
    // page size and then by an origin, as in ORIG with 2100 2970 100 200. Text after a name, as
    // for LASER, does not hinder the lookup.
    table("! comment\n"
          "/TVXDRV\n"
          "LASER  a comment\n"
          "POST 2100 2970\n"
          "lpr -P lp1 %\n"
          "lpr -r -P lp1 %\n"
          "HALF\n"
          "POST\n"
          "-\n"
          "BADPG\n"
          "POST 0 2970\n"
          "c1 %\n"
          "c2 %\n"
          "JET\n"
          "PCL2\n"
          "c1 %\n"
          "c2 %\n"
          "CGMX\n"
          "CGM 10 10\n"
          "c1 %\n"
          "c2 %\n"
          "ORIG\n"
          "POST 2100 2970 100 200\n"
          "c1 %\n"
          "c2 %\n");
    EXPECT_EQ(lookup("LASER"), 501);
    EXPECT_EQ(drv::ihwpag, 1);
    EXPECT_EQ(drv::nhwxpg, 2100);
    EXPECT_EQ(drv::nhwypg, 2970);
    EXPECT_EQ(drv::iconv, 0);
    EXPECT_STREQ(drv::ctype, "POST");
    EXPECT_STREQ(drv::cmd1, "lpr -P lp1 %");
    EXPECT_STREQ(drv::cmd2, "lpr -r -P lp1 %");
    // TVXHPJ keeps the six characters "LASER " and finds nothing.
    EXPECT_EQ(lookup("LASER", drv::Program::TVXHPJ), 0);
    // The "-" line abandoned HALF's record; "BADPG" starts a new one.
    EXPECT_EQ(lookup("HALF"), 0);
    // The page width 0 makes the page size void, so ihwpag is 0, but the device itself is still
    // found.
    EXPECT_EQ(lookup("BADPG"), 501);
    EXPECT_EQ(drv::ihwpag, 0);
    // JET's type is PCL2, which gives a device for TVXHPJ and none for TVXDRV. The CGM record
    // below is not found by TVXDRV either.
    EXPECT_EQ(lookup("JET"), 0);
    EXPECT_EQ(lookup("JET", drv::Program::TVXHPJ), 602);
    EXPECT_EQ(lookup("CGMX"), 0);
    EXPECT_EQ(lookup("ORIG"), 501);
    EXPECT_EQ(drv::ihwori, 1);
    EXPECT_EQ(drv::nhwxor, 100);
    EXPECT_EQ(drv::nhwyor, 200);
}

TEST_F(DeviceTable, HelpSection)
{
    std::string text = "/TVXHPJ\n/*  printer help that TVXDRV never shows\n/TVXDRV\n";
    // There are 23 lines because the prompt must come after the 22nd: one line more than fits
    // proves that the output pauses and then goes on.
    for (int i = 1; i <= 23; ++i) text += "/*  help line number " + std::to_string(i) + "\n";
    // The line with a single blank after the star is not shown, and neither is the well-formed
    // line behind it, so it ends the section.
    text += "/* short\n/*  after the section\n";
    table(text);
    testing::internal::CaptureStdout();
    // With stdin at end of file the wait for RETURN comes back at once instead of blocking the
    // test.
    FILE *in = std::freopen("/dev/null", "r", stdin);
    ASSERT_NE(in, nullptr);
    drv::prthdr("/TVXDRV");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("printer help"), std::string::npos);
    EXPECT_EQ(out.find("after the section"), std::string::npos);
    EXPECT_EQ(out.find("short"), std::string::npos);
    const size_t prompt = out.find("Press RETURN");
    ASSERT_NE(prompt, std::string::npos);
    EXPECT_LT(out.find("line number 22\n"), prompt);
    EXPECT_GT(out.find("line number 23\n"), prompt);
    EXPECT_NE(out.find("   /*  help line number 1\n"), std::string::npos);
}

TEST_F(DeviceTable, FormatDetection)
{
    // Each row gives the bytes and the code expected from each program. Strings with a zero byte
    // are built with an explicit length, since a plain literal would end at the zero: "\x00\x21"
    // would come out empty. The two programs may differ, as for the lone zero byte, with 201 for
    // one and 0 for the other.
    struct Case {
        std::string bytes;
        int drv, hpj;
    } cases[] = {
        {std::string("\x00\x21", 2) + "xx", 211, 211},
        {std::string("\x00\x2A", 2) + "xx\n", 201, 211},
        {std::string("\x01\x00\x09\x00\x00\x03", 6) + "rest", 221, 201},
        {std::string("\xD7\xCD\xC6\x9A", 4) + "placeable\n", 201, 201},
        {"!R! kyocera\n", 301, 301},
        {" SP1;PU0,0;\n", 401, 401},
        {"%!PS-Adobe-2.0\n", 501, 501},
        {"      29.7      21.0\n", 201, 201},
        {"", 0, 0},
        {std::string("\x00", 1), 201, 0},
    };
    const std::string path = root + "/input";
    for (const Case &c : cases) {
        // The same path is rewritten for each row and the state is not reset in between, so chkfil
        // must judge by the file alone.
        write_file(path, c.bytes);
        drv::program = drv::Program::TVXDRV;
        std::snprintf(drv::cfil, sizeof drv::cfil, "%s", path.c_str());
        EXPECT_EQ(drv::chkfil(), c.drv) << c.bytes;
        drv::program = drv::Program::TVXHPJ;
        testing::internal::CaptureStdout();
        EXPECT_EQ(drv::chkfil(), c.hpj) << c.bytes;
        testing::internal::GetCapturedStdout();
    }
    drv::program = drv::Program::TVXDRV;
    std::snprintf(drv::cfil, sizeof drv::cfil, "%s", (root + "/missing").c_str());
    testing::internal::CaptureStdout();
    EXPECT_EQ(drv::chkfil(), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("doesn't exist!"), std::string::npos);
}

TEST_F(DeviceTable, PostScriptImageDetection)
{
    const std::string path = root + "/image.ps";
    std::snprintf(drv::cfil, sizeof drv::cfil, "%s", path.c_str());
    // The size is taken from the two numbers before "scale", here 120 and 80 on the fourth line,
    // not from the "0 0" of the translate.
    write_file(path, "%!PS-Adobe-2.0\n%%Creator: TORVEX\ngsave\n0 0 translate 120 80 scale [1 0 0]\n"
                     "120 80 8 [120 0 0 80 0 0] colorimage\n");
    EXPECT_EQ(drv::chkfil(), 501);
    EXPECT_EQ(drv::ipsimg, 1);
    EXPECT_EQ(drv::nwidth, 120);
    EXPECT_EQ(drv::nheight, 80);
    // Without the reset, ipsimg would still be 1 from the first file. The file name is filled in
    // again after it.
    drv::reset_state();
    std::snprintf(drv::cfil, sizeof drv::cfil, "%s", path.c_str());
    std::string late = "%!PS-Adobe-2.0\n";
    // The header and eleven comments put the scale line at 13th place. No image is reported then,
    // though the file still counts as PostScript with 501.
    for (int i = 0; i < 11; ++i) late += "%comment\n";
    late += "1 2 3 10 20 scale [ image\n";
    write_file(path, late);
    EXPECT_EQ(drv::chkfil(), 501);
    EXPECT_EQ(drv::ipsimg, 0);
}

TEST_F(DeviceTable, ColourTableFile)
{
    const std::string path = root + "/colours";
    std::string text;
    // 256 records are the most a table may hold; index 255 below checks that the last one was
    // stored, and one record more makes the call fail.
    for (int i = 0; i < 256; ++i) text += "0.5 0.25 1\n";
    write_file(path, text);
    EXPECT_EQ(drv::qqsvlt(path.c_str()), 0);
    EXPECT_EQ(drv::nentry, 256);
    EXPECT_FLOAT_EQ(drv::xgreen[255], 0.25f);
    write_file(path, text + "1 1 1\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(drv::qqsvlt(path.c_str()), 1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Too many records"), std::string::npos);
    // The first record is good, so the failure must come from the "x" in the second.
    write_file(path, "0 0 0\n1 x 1\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(drv::qqsvlt(path.c_str()), 1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Not a number"), std::string::npos);
    testing::internal::CaptureStdout();
    EXPECT_EQ(drv::qqsvlt((root + "/none").c_str()), 1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Open error"), std::string::npos);
}

TEST_F(DeviceTable, PrintCommands)
{
    // A name with shell characters stays one word.
    const std::string name = root + "/a b;touch $HOME'x";
    const std::string copy = root + "/printed";
    write_file(name, "plot");
    const std::string c1 = "cat % > '" + copy + "'";
    testing::internal::CaptureStdout();
    // The last argument selects the command: with 0 the first one runs and the file stays, with 1
    // the second one runs and the file is deleted. Each call leaves the other command empty or
    // gives the tested one in the matching place.
    EXPECT_EQ(drv::prtfil("LASER", name.c_str(), c1.c_str(), "", 0), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(slurp(copy), "plot");
    // Delete flag: removed after the command succeeded ...
    EXPECT_EQ(drv::prtfil("LASER", name.c_str(), "", c1.c_str(), 1), 0);
    EXPECT_EQ(std::fopen(name.c_str(), "r"), nullptr);
    // ... and kept when it failed or has no "%".
    write_file(name, "plot");
    testing::internal::CaptureStdout();
    // Two ways to fail: "false" runs and reports failure, while "cat" has no place for the file
    // name. Both must return nonzero, and the plot must still be there afterwards.
    EXPECT_NE(drv::prtfil("LASER", name.c_str(), "", "false %", 1), 0);
    EXPECT_NE(drv::prtfil("LASER", name.c_str(), "", "cat", 1), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("A % ist missing in 'device.dat'!"), std::string::npos);
    EXPECT_EQ(slurp(name), "plot");

    // delblk cuts trailing blanks and newlines in place, so it needs writable arrays. A line with
    // nothing else in it becomes empty.
    char line[] = "text   \n \n";
    drv::delblk(line);
    EXPECT_STREQ(line, "text");
    char blank[] = "  \n";
    drv::delblk(blank);
    EXPECT_STREQ(blank, "");
}

} // namespace
