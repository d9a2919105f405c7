// Plot start and end, output file naming, the end-of-run box and the
// usage log.
#include <sys/stat.h>

#include <sys/resource.h>

#include <csignal>

#include "common/special_files.h"
#include "common/tvxtest.h"
#include "pdf/readers.h"
#include "devices/devices.h"

using tvxtest::Fresh;
using tvxtest::lines_of;
using tvxtest::read_file;

namespace {

// One byte is enough, as the naming rules tested here depend on whether a file exists, not on what
// it holds.
void touch(const std::string &name) { tvxtest::write_file(name, "x"); }

// Runs a whole plot from level 0 back to level 0 and returns what it printed. It captures stdout
// itself, so a caller must not be capturing already.
std::string quiet_plot()
{
    testing::internal::CaptureStdout();
    tvxini();
    tvxfin();
    return testing::internal::GetCapturedStdout();
}

}  // namespace

TEST_F(Fresh, EmptyPlotWritesMetafileAndBox)
{
    std::string box = quiet_plot();
    std::vector<std::string> met = lines_of(read_file("torvex.met"));
    ASSERT_GE(met.size(), 2u);
    // The page size is kept in hundredths of a centimetre: 2969 and 2099 are written as 29.7 and
    // 21.0, each ten characters wide.
    EXPECT_EQ(met.front(), "      29.7      21.0");
    EXPECT_EQ(met.back().substr(met.back().size() - 10), " 9.0000000");

    std::vector<std::string> b = lines_of(box);
    // The count is asserted first because the checks below index the lines directly.
    ASSERT_EQ(b.size(), 8u) << box;
    const std::string rule = " " + std::string(66, '<');
    EXPECT_EQ(b[0], "");
    EXPECT_EQ(b[1], rule);
    EXPECT_EQ(b[2], " <<                END OF TORVEX / VERSION  8.2 A                <<");
    // Only the fixed ends of this line are compared, since the date between them changes with each
    // run.
    EXPECT_EQ(b[3].substr(0, 15), " <<  Date    : ");
    EXPECT_EQ(b[3].substr(b[3].size() - 20), "Pageformat: DA4L  <<");
    // Even an empty plot counts one vector.
    EXPECT_EQ(b[4], " <<  Vectors : 1           Warnings: 0         Fileformat: GKSV  <<");
    EXPECT_EQ(b[5], " <<  Metafile: torvex.met" + std::string(38, ' ') + "  <<");
    EXPECT_EQ(b[6], rule);
    EXPECT_EQ(b[7], "");
    for (int i : {1, 2, 3, 4, 5, 6}) EXPECT_EQ(b[i].size(), 67u) << b[i];
    EXPECT_EQ(getlev(), 0);
}

TEST_F(Fresh, VersionedNames)
{
    // The first plot creates torvex.met; the second finds it there and moves on to torvex_1.met.
    quiet_plot();
    quiet_plot();
    EXPECT_TRUE(std::filesystem::exists("torvex_1.met"));
    // With versions 1 to 9 taken, the next suffix is "_10". Stem and suffix together stay within
    // eight characters, so "torvex" is cut to "torve".
    for (int i = 2; i <= 9; i++) touch("torvex_" + std::to_string(i) + ".met");
    quiet_plot();
    EXPECT_TRUE(std::filesystem::exists("torve_10.met"));

    getlev();
    glbvar *rec = qqgglb();
    std::filesystem::create_directory("out");
    // The version goes before the first dot of the last path part, so the dot in "./" does not
    // count and "a.b.c" becomes "a_1.b.c". "picture" loses a letter because seven characters and
    // "_1" would exceed eight.
    struct Case {
        const char *existing, *expected;
    } cases[] = {
        {"out/plot.ps", "out/plot_1.ps"},
        {"./plot.ps", "./plot_1.ps"},
        {"picture", "pictur_1"},
        {"a.b.c", "a_1.b.c"},
    };
    for (const Case &c : cases) {
        touch(c.existing);
        // gfilnn rewrites the name in place and is given no size, so the buffer must have the full
        // field length.
        char name[TVX_NAME_FIELD];
        std::snprintf(name, sizeof name, "%s", c.existing);
        gfilnn(rec, name);
        EXPECT_STREQ(name, c.expected);
    }
    // A missing file is left alone in every mode; DELE removes an existing one.
    for (int mode : {0, 1, 2}) {
        rec->io.file_mode = mode;
        char name[TVX_NAME_FIELD] = "missing.met";
        gfilnn(rec, name);
        EXPECT_STREQ(name, "missing.met");
    }
    rec->io.file_mode = 1;
    touch("old.met");
    char name[TVX_NAME_FIELD] = "old.met";
    gfilnn(rec, name);
    EXPECT_STREQ(name, "old.met");
    EXPECT_FALSE(std::filesystem::exists("old.met"));
}

TEST_F(Fresh, LongNamesKeepTheirVersion)
{
    getlev();
    glbvar *rec = qqgglb();
    // The directory, the slash and "ab.x" make 255 characters, and "_1" raises that to 257.
    // Shortening the result would lose the version or the extension.
    std::string dir(250, 'd');
    std::filesystem::create_directory(dir);
    std::string existing = dir + "/ab.x";
    touch(existing);
    char name[TVX_NAME_FIELD];
    std::snprintf(name, sizeof name, "%s", existing.c_str());
    gfilnn(rec, name);
    EXPECT_EQ(std::string(name), dir + "/ab_1.x");
}

TEST_F(Fresh, BreakModeStopsWithFailureStatus)
{
    touch("torvex.met");
    getlev();
    qqgglb()->io.file_mode = 2;
    // The stop ends the process, so it has to run in a child. EXPECT_EXIT matches only stderr,
    // which is why the child sends stdout to a file that the parent reads afterwards.
    EXPECT_EXIT(
        {
            std::freopen("stop.txt", "w", stdout);
            tvxini();
        },
        testing::ExitedWithCode(1), "");
    EXPECT_EQ(read_file("stop.txt"), "<<<< STOP in TVXINI <<<<\nFile: torvex.met existiert!\n");
}

TEST_F(Fresh, TooManyVersionsStops)
{
    touch("torvex.met");
    // Builds the names the library would try, shortening the stem as the number grows: torvex_7,
    // torve_10, torv_123, tor_9999. If one were left out, the plot would take it instead of
    // stopping.
    for (int n = 1; n <= 9999; n++) {
        char s[8];
        const size_t slen = static_cast<size_t>(std::snprintf(s, sizeof s, "_%d", n));
        touch(std::string("torvex", 8 - slen < 6 ? 8 - slen : 6) + s + ".met");
    }
    EXPECT_EXIT(
        {
            std::freopen("stop.txt", "w", stdout);
            tvxini();
        },
        testing::ExitedWithCode(1), "");
    EXPECT_EQ(read_file("stop.txt"), "     <<<< STOP in TVXINI <<<<\n     More than 9999 file versions!\n");
}

TEST_F(Fresh, DeviceKeywords)
{
    // Keywords match in either case, and several may share a device: XWIN and XWI1 give 72, the
    // MET names give 80 like XWND. Three blanks stand for a device without a file extension.
    struct Row {
        const char *key;
        int dev;
        const char *ext;
    } rows[] = {
        {"GKSV", 201, "met"}, {"cgm", 211, "cgm"},  {"KYOC", 301, "kyo"},  {"HPGL", 401, "hpg"},
        {"HPA4", 402, "hpg"}, {"hpa3", 403, "hpg"}, {"HPA2", 404, "hpg"},  {"HPA1", 405, "hpg"},
        {"TEKT", 151, "tek"}, {"VT34", 103, "   "}, {"LN03", 161, "ln3"},  {"POST", 501, "psc"},
        {"PSCL", 502, "psc"}, {"XWIN", 72, "   "},  {"XWI1", 72, "   "},   {"XWI2", 73, "   "},
        {"XWI3", 74, "   "},  {"XWI4", 75, "   "},  {"XWI5", 76, "   "},   {"XWI6", 77, "   "},
        {"XWI7", 78, "   "},  {"xwi8", 79, "   "},  {"XWND", 80, "   "},   {"TIFF", 601, "tif"},
        {"IMAG", 602, "img"}, {"VIRT", 603, "   "}, {"PNG", 604, "png"},   {"JAVA", 701, "java"},
        {"WMF", 221, "wmf"},  {"PPM", 605, "ppm"},  {"PDF", 511, "pdf"},   {"EPS", 503, "eps"},
        {"BMP", 606, "bmp"},  {"ps", 504, "ps"},    {"SVG", 801, "svg"},   {"GIF", 607, "gif"},
        {"met1", 80, "   "},  {"Met5", 80, "   "},  {"MET9", 80, "   "},   {"xwin", 72, "   "},
    };
    getlev();
    for (const Row &r : rows) {
        metafl(r.key);
        EXPECT_EQ(qqgglb()->base.device, r.dev) << r.key;
        char ext[8];
        qqgfxt(r.dev, ext);
        EXPECT_STREQ(ext, r.ext) << r.key;
    }
    metafl("CONS");
    EXPECT_EQ(qqgglb()->base.device, 101);  // no display in this build
    // Sets a known state, so that the refused keywords can be seen to change neither the device
    // number nor the stored name.
    metafl("met5");
    for (const char *bad : {"META", "MET0", "XYZ"}) {
        testing::internal::CaptureStdout();
        metafl(bad);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  std::string(" <<<< Warning   2: Incorrect parameter in METAFL!   (") + bad + ")\n");
        EXPECT_EQ(qqgglb()->base.device, 80);
    }
    EXPECT_STREQ(qqgglb()->names.device, "MET5");
}

TEST_F(Fresh, PageDefaultsAndLevelZeroSettingsSurvive)
{
    // Both settings are made before the plot starts and must outlast two plots; the checks after
    // the second tvxini rely on them.
    metafl("PS");
    qqgglb()->io.file_mode = 1;
    testing::internal::CaptureStdout();
    tvxini();
    glbvar *rec = qqgglb();
    EXPECT_EQ(rec->base.page_w, 2969);
    EXPECT_EQ(rec->base.page_h, 2099);
    // The numbers place the axis system in the middle across the page: (2969 - 1980) / 2 is 494.5,
    // kept as 494.
    EXPECT_EQ(rec->axsys.def_len_x, 1980);
    EXPECT_EQ(rec->axsys.def_len_y, 1400);
    EXPECT_EQ(rec->axsys.def_pos_x, 494);
    EXPECT_EQ(rec->axsys.def_pos_y, 1799);
    // The window has the shape of the page: 853 / 603 and 2969 / 2099 are both about 1.414.
    EXPECT_EQ(rec->window.w, 853);
    EXPECT_EQ(rec->window.h, 603);
    EXPECT_EQ(rec->modes.eff_screen, 2);
    tvxini();  // a second start without an end is refused
    tvxfin();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Incorrect level in TVXINI!   (   1)"), std::string::npos);
    testing::internal::CaptureStdout();
    // File mode 1 deletes the first torvex.ps, so this plot reuses the name and no torvex_1.ps
    // appears.
    tvxini();
    EXPECT_EQ(rec->base.device, 504);
    EXPECT_EQ(rec->io.file_mode, 1);
    EXPECT_STREQ(rec->outfile.name, "torvex.ps");
    tvxfin();
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(std::filesystem::exists("torvex_1.ps"));

    // eff_screen is settled at the plot start from the device in use, so each keyword needs a
    // start of its own, and an end to return to level 0.
    struct Eff {
        const char *key;
        int eff;
    } eff[] = {{"EPS", 2}, {"PDF", 2}, {"SVG", 2}, {"POST", 0}, {"PSCL", 0}, {"GKSV", 0}, {"CGM", 0}};
    for (const Eff &e : eff) {
        metafl(e.key);
        testing::internal::CaptureStdout();
        tvxini();
        EXPECT_EQ(rec->modes.eff_screen, e.eff) << e.key;
        tvxfin();
        testing::internal::GetCapturedStdout();
    }
}

TEST_F(Fresh, PortraitPageGetsPortraitWindow)
{
    getlev();
    glbvar *rec = qqgglb();
    // The page size is changed before tvxini because the window is worked out there; width and
    // height of the window must trade places with those of the page.
    rec->scale.page_cm_w = 2099.0f;
    rec->scale.page_cm_h = 2969.0f;
    testing::internal::CaptureStdout();
    tvxini();
    EXPECT_EQ(rec->window.w, 603);
    EXPECT_EQ(rec->window.h, 853);
    tvxfin();
    testing::internal::GetCapturedStdout();
}

TEST_F(Fresh, ErrorFileKeepsWarningsAndIsRemovedWhenEmpty)
{
    errdev("FILE");
    testing::internal::CaptureStdout();
    tvxini();
    // This call serves only to cause a warning while the error file is open.
    errdev("CONS");  // level warning goes into the error file
    tvxfin();
    std::vector<std::string> b = lines_of(testing::internal::GetCapturedStdout());
    EXPECT_NE(read_file("torvex.err").find("Incorrect level in ERRDEV!"), std::string::npos);
    // The eight lines of the plain box plus one for the error file.
    ASSERT_EQ(b.size(), 9u);
    EXPECT_EQ(b[5], " <<  Metafile: torvex.met" + std::string(38, ' ') + "  <<");
    EXPECT_EQ(b[6], " <<  Err-file: torvex.err" + std::string(38, ' ') + "  <<");
    // The blank after the 1 keeps counts such as 10 from matching.
    EXPECT_NE(b[4].find("Warnings: 1 "), std::string::npos);

    // A plot without warnings leaves no error file.
    std::filesystem::remove("torvex.err");
    testing::internal::CaptureStdout();
    tvxini();
    tvxfin();
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(std::filesystem::exists("torvex.err"));
}

TEST_F(Fresh, NoBoxWhenProtocolIsOff)
{
    testing::internal::CaptureStdout();
    tvxini();
    // The switch is read at the plot end, so turning it off after the start still suppresses the
    // box. The metafile must be completed all the same.
    errmod("PROT", "OFF");
    tvxfin();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(tvxtest::decode_gksvex(read_file("torvex.met")).ended);
}

TEST_F(Fresh, UncreatableFilesWarnAndThePlotGoesOn)
{
    getlev();
    glbvar *rec = qqgglb();
    // The name is put straight into the record, and name_state is set with it; the warning
    // expected below shows that tvxini used this name.
    std::snprintf(rec->outfile.name, sizeof rec->outfile.name, "no/such/dir/plot.met");
    rec->outfile.name_state = 1;
    errfil("no/such/dir/plot.err");
    errdev("FILE");
    testing::internal::CaptureStdout();
    tvxini();
    EXPECT_EQ(getlev(), 1);
    // Neither file could be opened, yet drawing and ending must still work and bring the level
    // back to 0.
    xjdraw(rec, 10, 10, 3);
    tvxfin();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(" <<<< Warning  36: File error in TVXINI!   (no/such/dir/plot.met)"), std::string::npos)
        << out;
    EXPECT_NE(out.find(" <<<< Warning  36: File error in TVXINI!   (no/such/dir/plot.err)"), std::string::npos);
    EXPECT_EQ(getlev(), 0);
}

// The SVG header writes the version without the public getver, so that
// a later warning of the plot start still names TVXINI.
TEST_F(Fresh, SvgPlotStartWarningsNameTvxini)
{
    metafl("SVG");
    // A path that cannot be created forces a warning during the plot start, which then shows the
    // routine name in force at that moment.
    errfil("no/such/dir/plot.err");
    errdev("FILE");
    testing::internal::CaptureStdout();
    tvxini();
    tvxfin();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(" <<<< Warning  36: File error in TVXINI!   (no/such/dir/plot.err)"), std::string::npos)
        << out;
    EXPECT_EQ(out.find("GETVER"), std::string::npos) << out;
    EXPECT_NE(tvxtest::read_file("torvex.svg").find("Version:  8.2\n"), std::string::npos);
    EXPECT_FLOAT_EQ(getver(), 8.2f);
}

TEST_F(Fresh, FailedWriteIsReportedAtTheEnd)
{
    testing::internal::CaptureStdout();
    tvxini();
    glbvar *rec = qqgglb();
    // The stream is swapped underneath the library. The real file is closed first so it does not
    // leak, and io.out must hold an open stream again before the next draw.
    std::fclose(rec->io.out);
    // A full device made in the test's folder stands for a full disk.
    ASSERT_TRUE(tvxtest::make_device("full.dev", 1, 7));
    rec->io.out = std::fopen("full.dev", "w");
    ASSERT_NE(rec->io.out, nullptr);
    // Output is buffered by stdio, so writes can fail in the middle of drawing as well as at the
    // end; the failure has to be remembered until tvxfin reports it.
    for (int i = 0; i < 2000; i++) xjdraw(rec, 100.0f + i % 50, 200.0f, i % 2 ? 2 : 3);
    tvxfin();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(" <<<< Warning  36: File error in TVXFIN!   (torvex.met)"), std::string::npos) << out;
}

// A plot file that cannot grow: every writer's failed writes end in one
// file error, reported by the plot end with the file's name.
TEST_F(Fresh, FailedWritesOfEveryWriterAreReportedOnce)
{
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error the library can notice. Signal handling and limit
    // belong to the whole process, so both are put back.
    void (*old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    const struct {
        const char *device, *file;
    } cases[] = {{"GKSV", "torvex.met"}, {"PS", "torvex.ps"}, {"PDF", "torvex.pdf"}, {"SVG", "torvex.svg"}};
    for (const auto &c : cases) {
        // No device may inherit state or a file from the one before. With an old file in place the
        // plot would take a versioned name, and the expected warning would not match.
        qqsglb(1);
        std::remove(c.file);
        metafl(c.device);
        // Compressed output of these repeating lines might stay below the limit, and then no write
        // would fail.
        pdfmod("OFF", "COMP");
        testing::internal::CaptureStdout();
        tvxini();
        // Only the soft limit is lowered, after the start, so that it can be raised again without
        // privileges. The captured stdout is a file under the same limit, but the short box fits.
        struct rlimit small = old;
        small.rlim_cur = 2000;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        glbvar *rec = qqgglb();
        for (int i = 0; i < 4000; i++) xjdraw(rec, 100.0f + i % 50, 200.0f + i % 7, i % 2 ? 2 : 3);
        tvxfin();
        setrlimit(RLIMIT_FSIZE, &old);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string warning = std::string(" <<<< Warning  36: File error in TVXFIN!   (") + c.file + ")";
        const size_t at = out.find(warning);
        EXPECT_NE(at, std::string::npos) << c.device << out;
        // The search resumes behind the first warning, so a second file error of whatever name
        // would be found.
        EXPECT_EQ(out.find("Warning  36", at + warning.size()), std::string::npos) << c.device << out;
    }
    std::signal(SIGXFSZ, old_handler);
}

TEST_F(Fresh, UsageLogOneLinePerProcess)
{
    // The threadsafe style runs the statement in a new process, whose
    // usage-log flag is still clear; it finds this test's folder by name.
    if (std::getenv("TVX_LOG_ROOT") == nullptr) setenv("TVX_LOG_ROOT", dir_.c_str(), 1);
    // The parent sets the variable and the new process inherits it, so both use the parent's
    // folder although the child's own dir_ differs.
    const std::string root = std::getenv("TVX_LOG_ROOT");
    testing::GTEST_FLAG(death_test_style) = "threadsafe";
    // std::exit skips the fixture's cleanup, so the child removes its own folder first, but never
    // the shared one where the log must remain. Two plots in one process must add a single line.
    EXPECT_EXIT(
        {
            if (root != dir_) std::filesystem::remove_all(dir_);
            std::filesystem::current_path(root);
            setenv("TORVEX", root.c_str(), 1);
            std::freopen("child-stdout.txt", "w", stdout);
            tvxini();
            tvxfin();
            tvxini();
            tvxfin();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    std::vector<std::string> log = lines_of(read_file(root + "/torvex.log"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(" 8.2  c"), std::string::npos) << log[0];
    // The line has 41 characters: the user name padded to 12, a blank, the date in 10, two blanks,
    // the time in 8, a blank, the version in 4, two blanks and the closing letter.
    EXPECT_EQ(log[0].size(), 12 + 1 + 10 + 2 + 8 + 1 + 4 + 2 + 1u) << log[0];
    // A variable left set would send a repeated run in this process to an old folder.
    unsetenv("TVX_LOG_ROOT");
}

// The log line stays one line whatever the user name holds, and its
// version is written with a point under a decimal-comma locale.
TEST_F(Fresh, UsageLogLineOfAnOddUserAndLocale)
{
    if (std::getenv("TVX_LOG_ROOT2") == nullptr) setenv("TVX_LOG_ROOT2", dir_.c_str(), 1);
    const std::string root = std::getenv("TVX_LOG_ROOT2");
    // The locale files are made in the shared folder, and the next line returns to the C locale.
    // The child runs these lines too, so it must select the comma locale later, inside the
    // statement.
    ASSERT_TRUE(readers::comma_locale(root)) << "no decimal-comma locale could be made";
    readers::c_locale();
    testing::GTEST_FLAG(death_test_style) = "threadsafe";
    EXPECT_EXIT(
        {
            if (root != dir_) std::filesystem::remove_all(dir_);
            std::filesystem::current_path(root);
            setenv("TORVEX", root.c_str(), 1);
            setenv("LOGNAME", "eve\nmallory     01.01.2000  00:00:00  8.2  c\r\x7f", 1);
            setenv("LOCPATH", root.c_str(), 1);
            std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
            std::freopen("child-stdout.txt", "w", stdout);
            tvxini();
            tvxfin();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    std::vector<std::string> log = lines_of(read_file(root + "/torvex.log"));
    ASSERT_EQ(log.size(), 1u);
    // The newline in the name has become '?', which keeps the log at one line; the blanks after
    // "mallory" belong to the name itself.
    EXPECT_EQ(log[0].substr(0, 15), "eve?mallory    ") << log[0];
    // The carriage return and the delete character at the end of the name become one '?' each.
    EXPECT_NE(log[0].find("  c??"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find(" 8.2  c"), std::string::npos) << log[0];
    // The user name already contains "8.2", so it is the absence of "8,2" that shows the locale
    // did not reach the version.
    EXPECT_EQ(log[0].find("8,2"), std::string::npos) << log[0];
    unsetenv("TVX_LOG_ROOT2");
}

TEST_F(Fresh, InstallationFiles)
{
    // TORVEX names the folder in which sopnfl looks for its files, so it is set before the first
    // lookup.
    setenv("TORVEX", dir_.c_str(), 1);
    getlev();
    glbvar *rec = qqgglb();
    std::filesystem::create_directory("map");
    touch("map/map3.dat");
    touch("map/gshhs_i.b");
    touch("device.dat");
    // Each number leads to one of the three files created above. The caller owns the returned
    // stream and closes it.
    for (int id : {3, 19, 22}) {
        FILE *f = sopnfl(rec, id);
        EXPECT_NE(f, nullptr) << id;
        if (f) std::fclose(f);
    }
    testing::internal::CaptureStdout();
    // The files for 20 and 4 were not created, so both calls return null; the message gives the
    // full path tried and has no warning number.
    EXPECT_EQ(sopnfl(rec, 20), nullptr);
    EXPECT_EQ(sopnfl(rec, 4), nullptr);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(" <<<< Warning: Open error in " + dir_ + "/map/map4.dat!\n"), std::string::npos) << out;
}
