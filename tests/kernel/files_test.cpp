// Output names that are not regular files: a named pipe or a device is
// written as it is in every file mode and never removed; a directory or a
// link to anything but a regular file is refused with warning 36 and
// nothing is removed or created. The same holds for the error file and
// for the files that symfil deletes.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/special_files.h"
#include "common/tvxtest.h"

using tvxtest::count_of;
using tvxtest::Fresh;
using tvxtest::kind_of;
using tvxtest::output_of;
using tvxtest::read_file;

namespace {

bool has(const std::string &text, const std::string &what) { return text.find(what) != std::string::npos; }

// The names in the working directory, sorted.
std::vector<std::string> names_here()
{
    std::vector<std::string> out;
    for (const auto &e : std::filesystem::directory_iterator(".")) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// A plot of a few lines in two colours on device, into file (none: the
// default name) under file mode; returns what it printed, the end box
// included.
std::string plot(const char *device, const char *file, const char *mode = "COUN")
{
    return output_of([&] {
        metafl(device);
        if (file != nullptr) setfil(file);
        filmod(mode);
        tvxini();
        for (int i = 0; i < 40; i++) line(i * 70, 100 + i * 30, 2900 - i * 50, 1900 - i * 20);
        color("RED");
        rectan(100, 100, 800, 600);
        tvxfin();
    });
}

}  // namespace

// A plot into a named pipe: the reader gets the very bytes the same plot
// writes into a regular file, and the pipe stays a pipe, in the modes that
// would remove or version an existing file.
TEST_F(Fresh, PlotsGoIntoANamedPipeAsIntoAFile)
{
    ASSERT_EQ(mkfifo("pipe", 0644), 0);
    const struct {
        const char *device, *file;
    } cases[] = {{"GKSV", "ref.met"}, {"WMF", "ref.wmf"}, {"PNG", "ref.png"}, {"HPGL", "ref.hpg"}};
    for (const auto &c : cases) {
        for (const char *mode : {"DELE", "COUN", "BREA"}) {
            qqsglb(1);
            std::remove(c.file);
            plot(c.device, c.file);
            const std::string expected = read_file(c.file);
            ASSERT_GT(expected.size(), 100u) << c.device;
            qqsglb(1);
            tvxtest::PipeReader reader("pipe");
            const std::string out = plot(c.device, "pipe", mode);
            EXPECT_EQ(reader.finish(), expected) << c.device << " " << mode;
            EXPECT_EQ(qqgglb()->io.status, 0) << c.device;
            EXPECT_TRUE(has(out, "Metafile: pipe ")) << out;
            EXPECT_FALSE(has(out, "<<<< Warning")) << out;
            EXPECT_EQ(kind_of("pipe"), 'p') << c.device << " " << mode;
        }
    }
    // Nothing was made beside the pipe and the reference files.
    EXPECT_EQ(names_here(), (std::vector<std::string>{"pipe", "ref.hpg", "ref.met", "ref.png", "ref.wmf"}));
}

// Device nodes are written as they are: the null device takes the plot in
// every mode and is named in the box; the full device refuses the bytes,
// which is a file error (the box names nothing, the plot's status keeps
// it). Both stay devices, directly or behind a link (as /dev/stdout is).
TEST_F(Fresh, DevicesAreWrittenAsTheyAre)
{
    ASSERT_TRUE(tvxtest::make_device("null", 1, 3));
    ASSERT_TRUE(tvxtest::make_device("full", 1, 7));
    ASSERT_EQ(symlink("null", "out"), 0);
    for (const char *device : {"GKSV", "PS", "SVG", "CGM", "WMF", "PDF", "PNG", "IMAG"}) {
        for (const char *mode : {"COUN", "DELE", "BREA"}) {
            for (const char *name : {"null", "out"}) {
                qqsglb(1);
                const std::string out = plot(device, name, mode);
                EXPECT_FALSE(has(out, "<<<< Warning")) << device << " " << mode << "\n" << out;
                EXPECT_TRUE(has(out, std::string("Metafile: ") + name + " ")) << out;
                EXPECT_EQ(qqgglb()->io.status, 0) << device << " " << mode;
            }
        }
        qqsglb(1);
        const std::string out = plot(device, "full", "DELE");
        EXPECT_EQ(count_of(out, "Warning  36: File error in TVXFIN!   (full)"), 1u) << device << "\n" << out;
        EXPECT_TRUE(has(out, "Metafile:   ")) << device << "\n" << out;
        EXPECT_EQ(qqgglb()->io.status, 36) << device;
        EXPECT_EQ(kind_of("null"), 'c') << device;
        EXPECT_EQ(kind_of("full"), 'c') << device;
        EXPECT_EQ(kind_of("out"), 'l') << device;
        EXPECT_EQ(names_here(), (std::vector<std::string>{"full", "null", "out"})) << device;
    }
}

// A directory, a link to one and a link that leads nowhere are refused at
// the plot start in every mode: warning 36 once, no file written, removed
// or created (not at the link's target either), the box names nothing and
// the plot's status is the file error.
TEST_F(Fresh, DirectoriesAndLinksToNoFileAreRefused)
{
    std::filesystem::create_directory("adir");
    ASSERT_EQ(symlink("adir", "dirlink"), 0);
    ASSERT_EQ(symlink("nowhere.out", "dangling"), 0);
    const std::vector<std::string> before = names_here();
    for (const char *device : {"GKSV", "PS", "SVG", "CGM", "WMF", "PDF", "PNG", "TIFF", "IMAG"}) {
        for (const char *mode : {"COUN", "DELE", "BREA"}) {
            for (const char *name : {"adir", "dirlink", "dangling"}) {
                qqsglb(1);
                const std::string out = plot(device, name, mode);
                EXPECT_EQ(count_of(out, "Warning  36: File error"), 1u) << device << " " << name << "\n" << out;
                EXPECT_TRUE(has(out, std::string("Warning  36: File error in TVXINI!   (") + name + ")")) << out;
                EXPECT_TRUE(has(out, "Metafile:   ")) << device << " " << name << "\n" << out;
                EXPECT_EQ(qqgglb()->io.status, 36) << device << " " << name;
                EXPECT_EQ(names_here(), before) << device << " " << mode << " " << name;
                EXPECT_EQ(kind_of("adir"), 'd');
                EXPECT_TRUE(std::filesystem::is_empty("adir"));
            }
        }
    }
    // A link to a regular file is a file the plot may replace: DELE takes
    // the link away and leaves the file it led to as it was.
    tvxtest::write_file("kept.txt", "kept");
    ASSERT_EQ(symlink("kept.txt", "filelink"), 0);
    qqsglb(1);
    const std::string out = plot("GKSV", "filelink", "DELE");
    EXPECT_FALSE(has(out, "<<<< Warning")) << out;
    EXPECT_EQ(kind_of("filelink"), 'f');
    EXPECT_EQ(read_file("kept.txt"), "kept");
}

// The versions of a name skip every name that is taken, by a link that
// leads nowhere too, so that no version is written through a link.
TEST_F(Fresh, VersionsPassNamesTakenByLinks)
{
    tvxtest::write_file("plot.met", "x");
    ASSERT_EQ(symlink("elsewhere.met", "plot_1.met"), 0);
    getlev();
    char name[TVX_NAME_FIELD] = "plot.met";
    gfilnn(qqgglb(), name);
    EXPECT_STREQ(name, "plot_2.met");
    EXPECT_EQ(kind_of("elsewhere.met"), '-');
}

namespace {

// A plot with its error file and its plot file under the names given, in
// the file mode that deletes, handed over for deletion after its end.
void plot_and_delete(const char *error_file, const char *plot_file)
{
    output_of([&] {
        errdev("FILE");
        errfil(error_file);
        metafl("GKSV");
        setfil(plot_file);
        filmod("DELE");
        tvxini();
        line(0, 0, 100, 100);
        tvxfin();
        symfil("NONE", "DELE");
    });
}

}  // namespace

// The error file and symfil's deletion remove only regular files: an
// error file that is the null device stays a device when it stayed empty,
// and a plot written into a device is not removed by symfil's DELE; a
// regular file is.
TEST_F(Fresh, ErrorFileAndSymfilRemoveOnlyRegularFiles)
{
    ASSERT_TRUE(tvxtest::make_device("null", 1, 3));
    ASSERT_TRUE(tvxtest::make_device("errors", 1, 3));
    plot_and_delete("errors", "null");
    EXPECT_EQ(kind_of("errors"), 'c');
    EXPECT_EQ(kind_of("null"), 'c');

    // An empty error file of the library's own is removed, and so is a
    // regular plot file that symfil deletes.
    qqsglb(1);
    plot_and_delete("plot.err", "plot.met");
    EXPECT_EQ(kind_of("plot.err"), '-');
    EXPECT_EQ(kind_of("plot.met"), '-');
    EXPECT_EQ(names_here(), (std::vector<std::string>{"errors", "null"}));

    // A plot file that something else replaced with a pipe after the plot
    // is not symfil's to delete.
    qqsglb(1);
    output_of([] {
        metafl("GKSV");
        setfil("plot.met");
        tvxini();
        line(0, 0, 100, 100);
        tvxfin();
    });
    ASSERT_EQ(std::remove("plot.met"), 0);
    ASSERT_EQ(mkfifo("plot.met", 0644), 0);
    symfil("NONE", "DELE");
    EXPECT_EQ(kind_of("plot.met"), 'p');
}
