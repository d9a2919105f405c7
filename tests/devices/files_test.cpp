// Output files that cannot be written: sizes a format refuses, formats
// without a writer, names longer than their fields and a full disk. The end
// box names a file only when one was written, and no truncated file is
// left behind.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "common/special_files.h"
#include "common/tvxtest.h"
#include "raster/run_tool.h"

using tvxtest::count_of;
using tvxtest::Fresh;
using tvxtest::output_of;
using tvxtest::run_tool;

namespace {

bool has(const std::string &text, const std::string &what) { return text.find(what) != std::string::npos; }

// Every device that writes a file, with the extension of its file.
const struct FileDevice {
    const char *device, *ext;
} file_devices[] = {{"GKSV", "met"}, {"CGM", "cgm"},  {"WMF", "wmf"},  {"PS", "ps"},    {"EPS", "eps"},
                    {"POST", "psc"}, {"PSCL", "psc"}, {"SVG", "svg"},  {"PDF", "pdf"},  {"HPGL", "hpg"},
                    {"KYOC", "kyo"}, {"JAVA", "java"}, {"TIFF", "tif"}, {"PNG", "png"}, {"PPM", "ppm"},
                    {"BMP", "bmp"},  {"GIF", "gif"},  {"IMAG", "img"}};

// The files of the working directory, subdirectories included.
std::vector<std::string> files_here()
{
    std::vector<std::string> out;
    for (const auto &e : std::filesystem::recursive_directory_iterator("."))
        if (e.is_regular_file()) out.push_back(e.path().string());
    return out;
}

// Runs f in a child process in which no file may grow beyond limit bytes,
// as on a full disk: writes beyond it fail. What the child prints on
// standard output comes back through a pipe, which the limit does not
// touch.
std::string with_full_disk(long limit, const std::function<void()> &f)
{
    int fd[2];
    if (pipe(fd) != 0) return "no pipe";
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        dup2(fd[1], 1);
        signal(SIGXFSZ, SIG_IGN);
        const rlimit r = {static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        setrlimit(RLIMIT_FSIZE, &r);
        f();
        std::fflush(stdout);
        _exit(0);
    }
    close(fd[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(fd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += "\nchild failed";
    return out;
}

// Many lines, to make a file of some size.
void many_lines()
{
    for (int i = 0; i < 2000; i++) line(i % 2900, (i * 7) % 2000, (i * 13) % 2900, (i * 3) % 2000);
}

}  // namespace

// A GIF larger than its 16-bit sizes is refused with its own warning, and
// the box names no file; a format without a writer in this build names
// none either.
TEST_F(Fresh, RefusedSizesNameNoFile)
{
    std::string out = output_of([] {
        metafl("GIF");
        winsiz(70000, 4);
        tvxini();
        line(0, 0, 2900, 2000);
        tvxfin();
    });
    EXPECT_TRUE(has(out, "Warning 101: image too large for GIF in TVXFIN")) << out;
    EXPECT_FALSE(has(out, "File error")) << out;
    EXPECT_TRUE(has(out, "Metafile:   ")) << out;
    EXPECT_FALSE(has(out, "torvex.gif")) << out;
    EXPECT_FALSE(std::filesystem::exists("torvex.gif"));

    // A format that writes its file names it.
    qqsglb(1);
    out = output_of([] {
        metafl("WMF");
        tvxini();
        line(0, 0, 2900, 2000);
        tvxfin();
    });
    EXPECT_TRUE(has(out, "torvex.wmf")) << out;
    EXPECT_TRUE(std::filesystem::exists("torvex.wmf"));

    // A GIF that fits is written and named.
    qqsglb(1);
    out = output_of([] {
        metafl("GIF");
        winsiz(300, 200);
        tvxini();
        line(0, 0, 2900, 2000);
        tvxfin();
    });
    EXPECT_TRUE(has(out, "Metafile: torvex.gif")) << out;
    EXPECT_EQ(run_tool({"identify", "torvex.gif"}).status, 0);
}

// A plot file or image that did not fit on the disk: warning 36, the file
// is removed and the box names no file.
TEST_F(Fresh, TruncatedFilesAreRemoved)
{
    const struct {
        const char *device, *file;
    } cases[] = {{"SVG", "torvex.svg"}, {"POST", "torvex.psc"}, {"EPS", "torvex.eps"}, {"GKSV", "torvex.met"},
                 {"PDF", "torvex.pdf"}, {"TIFF", "torvex.tif"}, {"BMP", "torvex.bmp"}, {"PPM", "torvex.ppm"}};
    for (const auto &c : cases) {
        const std::string out = with_full_disk(4000, [&] {
            metafl(c.device);
            if (std::string(c.device) == "PDF") pdfmod("OFF", "COMP");
            tvxini();
            many_lines();
            tvxfin();
        });
        EXPECT_TRUE(has(out, "Warning  36: File error in TVXFIN")) << c.device << "\n" << out;
        EXPECT_TRUE(has(out, "Metafile:   ")) << c.device << "\n" << out;
        EXPECT_TRUE(has(out, std::string("Warning  36: File error in TVXFIN!   (") + c.file + ")")) << out;
        EXPECT_FALSE(has(out, std::string("Metafile: ") + c.file)) << c.device << "\n" << out;
        EXPECT_FALSE(std::filesystem::exists(c.file)) << c.device;
    }
    // An image saved during the plot.
    const std::string out = with_full_disk(4000, [] {
        metafl("VIRT");
        winsiz(200, 200);
        tvxini();
        many_lines();
        rtiff("saved.tif");
        tvxfin();
    });
    EXPECT_TRUE(has(out, "Warning  36: File error in RTIFF")) << out;
    EXPECT_FALSE(std::filesystem::exists("saved.tif"));
}

// Warnings that do not reach a full error file are not lost without a
// word: warning 36 names the error file on standard output, and the box
// names no error file.
TEST_F(Fresh, FullErrorFileIsReported)
{
    const std::string out = with_full_disk(20, [] {
        errdev("FILE");
        errfil("plot.err");
        metafl("VIRT");
        tvxini();
        setclr(-5);
        setclr(-6);
        tvxfin();
    });
    EXPECT_TRUE(has(out, "Warning  36: File error in TVXFIN!   (plot.err)")) << out;
    EXPECT_FALSE(has(out, "Err-file")) << out;
    EXPECT_TRUE(has(out, "END OF TORVEX")) << out;

    // With room on the disk the same plot names its error file.
    const std::string fine = with_full_disk(1 << 20, [] {
        errdev("FILE");
        errfil("plot2.err");
        metafl("VIRT");
        tvxini();
        setclr(-5);
        tvxfin();
    });
    EXPECT_TRUE(has(fine, "Err-file: plot2.err")) << fine;
    EXPECT_TRUE(has(tvxtest::read_file("plot2.err"), "Warning")) << tvxtest::read_file("plot2.err");
}

// A file name longer than its field is refused with warning 37 and nothing
// is written, neither at the name nor at the name cut to the field.
TEST_F(Fresh, FileNamesLongerThanTheirFieldsAreRefused)
{
    std::filesystem::create_directories("d");
    std::string long_name = "d/";
    while (long_name.size() < 431) long_name += "x/../";
    long_name += "pic.png";
    const std::string at_limit = "d/" + std::string(250, 'a') + ".png";  // 256 characters

    tvxtest::start_plot("PNG");
    std::string out = output_of([&] { rpng(long_name.c_str()); });
    EXPECT_TRUE(has(out, "Warning  37: Incorrect filename in RPNG")) << out;
    for (auto *f : {rtiff, rppm, rbmp, rgif}) {
        out = output_of([&] { f(long_name.c_str()); });
        EXPECT_TRUE(has(out, "Warning  37: Incorrect filename")) << out;
    }
    // A name of exactly 256 characters still fits.
    out = output_of([&] { rpng(at_limit.c_str()); });
    EXPECT_EQ(out, "");
    EXPECT_TRUE(std::filesystem::exists(at_limit));
    output_of([] { tvxfin(); });
    std::vector<std::string> files = files_here();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"./" + at_limit, "./torvex.png"}));
    EXPECT_EQ(at_limit.size(), 256u);

    // The error file's name, set at level 0: the old name stays.
    qqsglb(1);
    errfil("kept.err");
    out = output_of([&] {
        errfil(long_name.c_str());
        errfil(std::string(300, 'e').c_str());
    });
    EXPECT_TRUE(has(out, "Warning  37: Incorrect filename in ERRFIL")) << out;
    EXPECT_STREQ(qqgglb()->msg.err_name, "kept.err");
}

namespace {

// A plot of many lines on device into file; returns what it printed.
std::string plot_into(const char *device, const std::string &file)
{
    return output_of([&] {
        metafl(device);
        setfil(file.c_str());
        tvxini();
        many_lines();
        tvxfin();
    });
}

}  // namespace

// A file that cannot be opened (under a regular file, in a missing folder,
// on a read-only file system) is reported once, the box names no file, the
// plot's status keeps the file error and nothing is left anywhere.
TEST_F(Fresh, FilesThatCannotBeOpenedAreNotNamed)
{
    tvxtest::write_file("plain", "a regular file, no folder");
    tvxtest::SmallDisk ro(path("ro"), "16k", true);
    ASSERT_TRUE(ro.ok()) << "no read-only tmpfs could be mounted: " << ro.error();
    for (const FileDevice &d : file_devices) {
        for (const std::string folder : {"plain", "missing", "ro"}) {
            qqsglb(1);
            const std::string file = folder + "/plot." + d.ext;
            const std::string out = plot_into(d.device, file);
            EXPECT_EQ(count_of(out, "Warning  36: File error in TVXINI!   (" + file + ")") +
                          count_of(out, "Warning  36: File error in TVXFIN!   (" + file + ")"),
                      1u)
                << d.device << " " << file << "\n" << out;
            EXPECT_EQ(count_of(out, "<<<< Warning"), 1u) << d.device << "\n" << out;
            EXPECT_TRUE(has(out, "Metafile:   ")) << d.device << " " << file << "\n" << out;
            EXPECT_FALSE(has(out, "Metafile: " + file)) << d.device << "\n" << out;
            EXPECT_EQ(qqgglb()->io.status, 36) << d.device << " " << file;
        }
    }
    EXPECT_EQ(files_here(), std::vector<std::string>{"./plain"});
}

// A disk that fills up during the plot: warning 36 once, the cut file is
// removed, the box names no file and the plot's status keeps the file
// error. The same plots on room enough are named and kept.
TEST_F(Fresh, FullDiskLeavesNoCutFile)
{
    tvxtest::SmallDisk disk(path("disk"), "16k");
    ASSERT_TRUE(disk.ok()) << "no tmpfs could be mounted: " << disk.error();
    for (const FileDevice &d : file_devices) {
        qqsglb(1);
        const std::string file = std::string("disk/plot.") + d.ext;
        if (std::string(d.device) == "PDF") pdfmod("OFF", "COMP");
        std::string out = plot_into(d.device, file);
        EXPECT_EQ(count_of(out, "Warning  36: File error in TVXFIN!   (" + file + ")"), 1u) << d.device << "\n" << out;
        EXPECT_EQ(count_of(out, "<<<< Warning"), 1u) << d.device << "\n" << out;
        EXPECT_TRUE(has(out, "Metafile:   ")) << d.device << "\n" << out;
        EXPECT_EQ(qqgglb()->io.status, 36) << d.device;
        EXPECT_TRUE(std::filesystem::is_empty("disk")) << d.device;

        qqsglb(1);
        const std::string room = std::string("room.") + d.ext;
        out = plot_into(d.device, room);
        EXPECT_FALSE(has(out, "<<<< Warning")) << d.device << "\n" << out;
        EXPECT_TRUE(has(out, "Metafile: " + room)) << d.device << "\n" << out;
        EXPECT_EQ(qqgglb()->io.status, 0) << d.device;
        EXPECT_TRUE(std::filesystem::exists(room)) << d.device;
        std::filesystem::remove(room);
    }
}
