// Output options, the hand-over of a finished file to a driver program
// (stand-in programs on PATH record their arguments), and the inclusion
// of plot files.
#include <sys/stat.h>

#include "common/tvxtest.h"
#include "devices/devices.h"

namespace {

using tvxtest::Fresh;
using tvxtest::output_of;
using tvxtest::read_file;
using tvxtest::write_file;

// Puts shell scripts named like the driver programs in front of PATH. Each script writes its name
// and arguments to the file named by TVX_ARGS, which args() reads back, and exits with TVX_STATUS,
// so a test can see what symfil started and can make it fail.
class Handover : public Fresh {
protected:
    void SetUp() override
    {
        Fresh::SetUp();
        // The value is copied into a string because setenv may invalidate the pointer that getenv
        // returned. An unset PATH becomes an empty one.
        old_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        std::filesystem::create_directory(path("bin"));
        // Each stand-in writes its name and arguments, one a line.
        for (const char *prog : {"tvxdrv", "tvxhpj", "tvxdot"}) {
            const std::string p = path(std::string("bin/") + prog);
            // The quoted "$@" keeps an argument with blanks in one line. The file is overwritten
            // on each run, so it shows only the latest program started.
            write_file(p, std::string("#!/bin/sh\n{ echo ") + prog +
                              "; for a in \"$@\"; do echo \"$a\"; done; } > \"$TVX_ARGS\"\nexit ${TVX_STATUS:-0}\n");
            chmod(p.c_str(), 0755);
        }
        // The directory stands first, so the scripts win over real drivers of the same names.
        setenv("PATH", (path("bin") + ":" + old_path_).c_str(), 1);
        setenv("TVX_ARGS", path("args.txt").c_str(), 1);
        unsetenv("TVX_STATUS");
    }
    // The environment belongs to the whole test process, so PATH and both variables are put back
    // before the next test runs.
    void TearDown() override
    {
        setenv("PATH", old_path_.c_str(), 1);
        unsetenv("TVX_ARGS");
        unsetenv("TVX_STATUS");
        Fresh::TearDown();
    }
    // Leaves an empty but finished plot file behind, the state that symfil expects.
    void plot(const char *device)
    {
        tvxtest::start_plot(device);
        tvxfin();
    }
    std::vector<std::string> args() const { return tvxtest::lines_of(read_file(path("args.txt"))); }
    std::string old_path_;
};

// The expected list fixes the order and the spelling: the program's name, the file with ./ in
// front, device and option turned to capitals, the colour table in small letters, the screen mode
// and then the switches. The test with NOST gets -NB in place of the -BS that STOR gives here.
TEST_F(Handover, GksvexPlotPassesItsWordsInOrder)
{
    x11mod("STOR");
    scrmod("REVERS");
    metafl("GKSV");
    testing::internal::CaptureStdout();
    tvxini();
    errmod("PROT", "OFF");
    setvlt("RAIN");
    tvxfin();
    testing::internal::GetCapturedStdout();
    symfil("post", "keep");
    const std::vector<std::string> want = {"tvxdrv", "./torvex.met", "POST", "KEEP", "rain", "REVERS", "-Q", "-BS"};
    EXPECT_EQ(args(), want);
    // With KEEP the file stays with the library, so finished remains 1 and it could be handed over
    // again.
    EXPECT_EQ(qqgglb()->modes.finished, 1);
}

TEST_F(Handover, NamesWithShellCharactersStayOneArgumentAndKyocBecomesKyo1)
{
    // If the name went through a shell, the part in $( ) would run and create the file pwned,
    // which the end of the test looks for.
    setfil("my plot;$(touch pwned).met");
    x11mod("NOST");
    plot("GKSV");
    // XYZ is no known option: it draws Warning 2, and the hand-over goes on with KEEP.
    const std::string out = output_of([] { symfil("KYOC", "XYZ"); });
    EXPECT_NE(out.find("Warning   2"), std::string::npos);
    const std::vector<std::string> a = args();
    ASSERT_GE(a.size(), 5u);
    EXPECT_EQ(a[1], "./my plot;$(touch pwned).met");
    EXPECT_EQ(a[2], "KYO1");
    EXPECT_EQ(a[3], "KEEP");
    EXPECT_EQ(a.back(), "-NB");
    EXPECT_FALSE(std::filesystem::exists(path("pwned")));
}

TEST_F(Handover, RasterFilesGoToTheRasterDriverAndDeleHandsTheFileOver)
{
    plot("TIFF");
    symfil("HPLJ", "DELE");
    const std::vector<std::string> a = args();
    ASSERT_GE(a.size(), 5u);
    EXPECT_EQ(a[0], "tvxhpj");
    EXPECT_EQ(a[3], "DELE");
    EXPECT_EQ(std::find(a.begin(), a.end(), "-Q"), a.end());
    // After a hand-over with DELE the file is the driver's, and -1 records that. The second symfil
    // is then refused with Warning 22 instead of starting a program for a file that is gone.
    EXPECT_EQ(qqgglb()->modes.finished, -1);
    const std::string out = output_of([] { symfil("HPLJ", "DELE"); });
    EXPECT_NE(out.find("Warning  22"), std::string::npos);
}

TEST_F(Handover, JavaGoesToTvxdotAndSvgHasNoDriver)
{
    plot("JAVA");
    symfil("XWIN", "KEEP");
    const std::vector<std::string> a = args();
    ASSERT_GE(a.size(), 5u);
    EXPECT_EQ(a[0], "tvxdot");
    EXPECT_EQ(a[1], "./torvex.java");
    EXPECT_EQ(std::find(a.begin(), a.end(), "-Q"), a.end());
    // The arguments of the Java run are removed first, so that a missing file at the end proves
    // that no program was started for SVG.
    std::filesystem::remove(path("args.txt"));
    plot("SVG");
    const std::string out = output_of([] { symfil("XWIN", "KEEP"); });
    EXPECT_NE(out.find("No driver program for this file format"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(path("args.txt")));
}

TEST_F(Handover, NoneDeletesWithoutAProgramAndStatesAreChecked)
{
    std::string out = output_of([] { symfil("POST", "KEEP"); });
    EXPECT_NE(out.find("Warning  20"), std::string::npos);  // no plot file yet (device 0)
    metafl("GKSV");
    testing::internal::CaptureStdout();
    tvxini();
    errmod("PROT", "OFF");
    testing::internal::GetCapturedStdout();
    tvxfin();
    // The state is set by hand, since after tvxfin it would not be 0. It brings out Warning 21 for
    // a plot that is not finished, and is put back to 1 for the deletion below.
    qqgglb()->modes.finished = 0;
    out = output_of([] { symfil("POST", "KEEP"); });
    EXPECT_NE(out.find("Warning  21"), std::string::npos);
    qqgglb()->modes.finished = 1;
    // NONE names no device: the library deletes the file itself, and a second call finds nothing
    // left and gives Warning 22.
    symfil("NONE", "DELE");
    EXPECT_FALSE(std::filesystem::exists(path("torvex.met")));
    EXPECT_FALSE(std::filesystem::exists(path("args.txt")));
    out = output_of([] { symfil("NONE", "DELE"); });
    EXPECT_NE(out.find("Warning  22"), std::string::npos);
}

TEST_F(Handover, MissingOrFailingProgramIsReportedAndTheFileStaysOurs)
{
    plot("GKSV");
    // The script will exit with 3, so the program starts but reports a failure.
    setenv("TVX_STATUS", "3", 1);
    std::string out = output_of([] { symfil("POST", "DELE"); });
    EXPECT_NE(out.find("The driver program failed"), std::string::npos) << out;
    // DELE gives the file away only when the driver succeeds. After a failure finished is still 1,
    // which lets the second symfil below get as far as trying to start a program.
    EXPECT_EQ(qqgglb()->modes.finished, 1);
    // With no usable directory in PATH the start itself fails, which has a message of its own.
    setenv("PATH", "/nonexistent", 1);
    out = output_of([] { symfil("POST", "DELE"); });
    EXPECT_NE(out.find("The driver program cannot be started"), std::string::npos) << out;
    EXPECT_EQ(qqgglb()->modes.finished, 1);
}

TEST_F(Handover, SettersOfTheOutputOptions)
{
    // Refused values must leave the options as they were, so a check of the warning is paired with
    // a check of the field.
    std::string out = output_of([] { hwpage(0, 100); });
    EXPECT_NE(out.find("Warning   2"), std::string::npos);
    EXPECT_EQ(qqgglb()->opts.ps_hw_page, 0);
    hwpage(100, 50);
    EXPECT_EQ(qqgglb()->opts.ps_hw_w, 100);
    hworig(5, 6);
    EXPECT_EQ(qqgglb()->opts.ps_hw_origin, 1);
    filmod("DELE");
    EXPECT_EQ(qqgglb()->io.file_mode, 1);
    out = output_of([] { setfil(std::string(257, 'x').c_str()); });
    EXPECT_NE(out.find("Warning  37"), std::string::npos);
    EXPECT_EQ(qqgglb()->outfile.name_state, 0);
    setfil("named.met");
    tvxtest::start_plot("GKSV");
    EXPECT_STREQ(getfil(), "named.met");
    EXPECT_STREQ(getmfl(), "GKSV");
    // The three refused boxes have no width, a negative corner and a width beyond the page. None
    // of them may set inc_box_set.
    out = output_of([] { filbox(10, 10, 0, 5); });
    EXPECT_NE(out.find("Warning   2"), std::string::npos);
    EXPECT_NE(out.find("(   0)"), std::string::npos);
    out = output_of([] { filbox(-3, 10, 5, 5); });
    EXPECT_NE(out.find("Warning   1"), std::string::npos);
    out = output_of([] { filbox(0, 0, 5000, 5); });
    EXPECT_NE(out.find("Warning   2"), std::string::npos);
    EXPECT_EQ(qqgglb()->opts.inc_box_set, 0);
    // With the page origin at the bottom the corner is converted first.
    pagorg("BOTT");
    // On a page 2100 units high, y = 2099 counted from the bottom is 2099 - 2099 = 0 from the top,
    // the value stored.
    filbox(0, 2099, 100, 100);
    EXPECT_EQ(qqgglb()->opts.inc_box_set, 1);
    EXPECT_EQ(qqgglb()->opts.inc_box[1], 0);
    filclr("NONE");
    EXPECT_EQ(qqgglb()->opts.file_colours, 1);
}

class Include : public Fresh {
protected:
    // A GKSVEX file of a 10 x 5 cm page with one red diagonal.
    void write_gksvex(const std::string &name, bool ended = true)
    {
        std::string text = "      10.0       5.0\n";
        std::string body = " 0.0000000 0.5000000 3.0000000 1.0000000 0.0000000 2.0000000 11.0000000";
        // Coordinates are fractions of the longer side, so 0.5 is the full height of this page.
        // The pen code follows its pair: move to the upper left corner, then draw to the lower
        // right.
        body = " 0.0000000 0.5000000 3.0000000 1.0000000 0.0000000 2.0000000";
        // Without the closing 9 the file counts as cut short, which
        // BadFilesAreRefusedWithTheirWarnings uses.
        body += ended ? " 9.0000000" : "";
        text += body + "\n";
        write_file(path(name), text);
    }
};

// The width allows 2970 / 1000 = 2.97 and the height 2100 / 500 = 4.2. The smaller factor keeps
// the shape, so the line ends at x = 2970 and y = 500 * 2.97 = 1485.
TEST_F(Include, GksvexFillsThePageByTheSmallerRatio)
{
    write_gksvex("in.met");
    tvxtest::start_plot("GKSV");
    incfil("in.met");
    std::vector<tvxtest::PlotMove> m = tvxtest::plot_end_moves(true);
    ASSERT_GE(m.size(), 2u);
    // The file's line, then the frame of the default frame thickness.
    m.resize(2);
    // Page 2969 x 2099 units, file 1000 x 500: the width limits, fit 2.97.
    EXPECT_NEAR(m[0].x, 0.0, 1.0);
    EXPECT_NEAR(m[0].y, 0.0, 1.0);
    EXPECT_NEAR(m[1].x, 2970.0, 1.5);
    EXPECT_NEAR(m[1].y, 1485.0, 2.0);
}

TEST_F(Include, BadFilesAreRefusedWithTheirWarnings)
{
    write_file(path("ps.txt"), "%!PS-Adobe-3.0\n");
    write_file(path("empty"), "");
    write_file(path("one"), "x");
    write_file(path("nopage.met"), "hello world, no numbers here\n");
    write_file(path("letters.met"), "      10.0       5.0\n 0.0000000 0.5000000 abcdefghij\n");
    write_gksvex("open.met", false);
    tvxtest::start_plot("PS");
    struct Case {
        const char *file, *warning;
    };
    // All the files are tried within one open plot, so a refusal must leave the plot usable for
    // the next. A missing file has its own number, and a file without an end mark is reported by
    // text rather than as a bad format.
    for (const Case c : {Case{"ps.txt", "Warning  56"}, Case{"empty", "Warning  56"}, Case{"one", "Warning  56"},
                         Case{"nopage.met", "Warning  56"}, Case{"letters.met", "Warning  56"},
                         Case{"missing.met", "Warning  36"}, Case{"open.met", "The GKSVEX file is not complete!"}}) {
        const std::string out = output_of([&] { incfil(c.file); });
        EXPECT_NE(out.find(c.warning), std::string::npos) << c.file << ": " << out;
    }
    // A picture on a device without pixels.
    write_file(path("p.gif"), std::string("GIF89a\x02\0\x02\0", 10));
    tvxfin();
    tvxtest::start_plot("HPGL");
    const std::string out = output_of([] { incfil("p.gif"); });
    EXPECT_NE(out.find("Warning  40"), std::string::npos) << out;
}

TEST_F(Include, CgmWrittenByTheLibraryReplaysInTheCurrentColourWithFilclrNone)
{
    tvxtest::start_plot("CGM");
    glbvar *rec = qqgglb();
    color("RED");
    xjdraw(rec, 0, 2099, 3);
    xjdraw(rec, 2969, 0, 2);
    tvxfin();
    // Moved to a name of its own, so that the input stays apart from the files the later plots
    // write.
    std::filesystem::rename(path("torvex.cgm"), path("in.cgm"));

    filclr("NONE");
    tvxtest::start_plot("GKSV");
    color("BLUE");
    incfil("in.cgm");
    const std::vector<tvxtest::PlotMove> m = tvxtest::plot_end_moves();
    std::vector<tvxtest::PlotMove> pens;
    int colours_after = 0;
    bool drawing = false;
    // Entries with pen 0 are colour changes. Those before the first pen move belong to the start
    // of the plot and to the call of color, so only changes after it are counted; one there would
    // mean that a colour of the file got through.
    for (const auto &p : m) {
        if (p.pen != 0) {
            pens.push_back(p);
            drawing = true;
        } else if (drawing) {
            colours_after++;
        }
    }
    EXPECT_EQ(colours_after, 0);
    ASSERT_GE(pens.size(), 2u);
    // The drawing's extent, not the VDC extent, fills the page.
    EXPECT_NEAR(pens[0].x, 0.0, 2.0);
    EXPECT_NEAR(pens[0].y, 2099.0, 3.0);
    // The line was drawn from corner to corner of the page and has to come back there. A few units
    // of tolerance allow for rounding on the way through the file.
    EXPECT_NEAR(pens[1].x, 2969.0, 3.0);
    EXPECT_NEAR(pens[1].y, 0.0, 3.0);

    // A CGM file cut short keeps what was drawn and warns.
    const std::string d = read_file(path("in.cgm"));
    // Drops the last 80 bytes, the length of one block in these files, and with them the end of
    // the metafile.
    write_file(path("cut.cgm"), d.substr(0, d.size() - 80));
    filclr("ALL");
    tvxtest::start_plot("GKSV");
    const std::string out = output_of([] { incfil("cut.cgm"); });
    EXPECT_NE(out.find("The CGM file is not complete!"), std::string::npos) << out;
}

}  // namespace
