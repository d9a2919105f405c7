// Inclusion of plot files that are not plain files on a disk: a named pipe
// fed by a writer is read once and drawn as the same file on disk is;
// devices and directories are refused without being read; and the page
// line of a GKSVEX file is read whatever locale the program has set.
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "common/special_files.h"
#include "common/tvxtest.h"
#include "pdf/readers.h"

using tvxtest::Fresh;
using tvxtest::output_of;
using tvxtest::read_file;
using tvxtest::write_file;

namespace {

// The bytes of a picture of the library's own: a plot on device of
// the lines and the red box given (x, y, w, h each); the record is fresh
// again afterwards.
struct Box {
    int x, y, w, h;
};

std::string library_picture(const char *device, const std::vector<Box> &lines, const std::vector<Box> &boxes)
{
    output_of([&] {
        metafl(device);
        if (std::string(device) == "GIF") winsiz(60, 40);
        setfil("source.pic");
        tvxini();
        for (const Box &l : lines) line(l.x, l.y, l.w, l.h);
        color("RED");
        for (const Box &b : boxes) rectan(b.x, b.y, b.w, b.h);
        tvxfin();
    });
    const std::string bytes = read_file("source.pic");
    std::remove("source.pic");
    qqsglb(1);
    return bytes;
}

// A GKSVEX picture on an A4 page: a diagonal and two boxes; a CGM picture
// of two diagonals; a small GIF picture.
std::string library_gksvex()
{
    return library_picture("GKSV", {{0, 0, 2969, 2099}}, {{100, 100, 2000, 1500}, {500, 500, 300, 200}});
}
std::string library_cgm() { return library_picture("CGM", {{0, 0, 2969, 2099}, {0, 2099, 2969, 0}}, {}); }
std::string library_gif() { return library_picture("GIF", {{0, 0, 2969, 2099}}, {{500, 500, 900, 700}}); }

// Includes name into a plot on device in a child that may take at most a
// few seconds, with a writer feeding the pipe name when pipe_data is given;
// returns the child's exit status (128 + the signal that stopped it), the
// plot file it wrote and what it printed.
struct Included {
    int status = -1;
    std::string plot, printed;
};

Included include_bounded(const std::string &name, const std::string &device = "GKSV",
                         const std::string *pipe_data = nullptr)
{
    std::remove("included.out");
    Included r;
    r.status = tvxtest::run_bounded(
        20,
        [&] {
            std::unique_ptr<tvxtest::PipeWriter> writer;
            if (pipe_data != nullptr) writer = std::make_unique<tvxtest::PipeWriter>(name, *pipe_data);
            metafl(device.c_str());
            setfil("included.out");
            tvxini();
            incfil(name.c_str());
            tvxfin();
        },
        "printed.txt");
    r.plot = read_file("included.out");
    r.printed = read_file("printed.txt");
    return r;
}

}  // namespace

// A named pipe fed by a writer with a whole picture is opened once, read
// once and drawn as the same file on disk: GKSVEX, CGM and GIF.
TEST_F(Fresh, IncludedPipesAreReadOnce)
{
    ASSERT_EQ(mkfifo("pipe", 0644), 0);
    const struct {
        const char *name, *device;
        std::string data;
    } cases[] = {{"GKSVEX", "GKSV", library_gksvex()}, {"CGM", "GKSV", library_cgm()}, {"GIF", "PNG", library_gif()}};
    for (const auto &c : cases) {
        write_file("disk.in", c.data);
        const Included disk = include_bounded("disk.in", c.device);
        ASSERT_EQ(disk.status, 0) << c.name << "\n" << disk.printed;
        EXPECT_EQ(disk.printed.find("<<<< Warning"), std::string::npos) << c.name << "\n" << disk.printed;
        ASSERT_GT(disk.plot.size(), 100u) << c.name;

        const Included piped = include_bounded("pipe", c.device, &c.data);
        EXPECT_EQ(piped.status, 0) << c.name << ": the inclusion did not end\n" << piped.printed;
        EXPECT_EQ(piped.printed.find("<<<< Warning"), std::string::npos) << c.name << "\n" << piped.printed;
        EXPECT_EQ(piped.plot, disk.plot) << c.name;
        EXPECT_EQ(tvxtest::kind_of("pipe"), 'p');
    }
}

// What is neither a regular file nor a pipe is refused with warning 36 and
// not read: a directory, the zero device (which never ends), the null
// device, and links to them. An empty pipe is too short to tell.
TEST_F(Fresh, IncludedDevicesAndDirectoriesAreRefused)
{
    std::filesystem::create_directory("adir");
    ASSERT_TRUE(tvxtest::make_device("zero", 1, 5));
    ASSERT_TRUE(tvxtest::make_device("null", 1, 3));
    ASSERT_EQ(symlink("zero", "zerolink"), 0);
    for (const char *name : {"adir", "zero", "null", "zerolink"}) {
        const Included r = include_bounded(name);
        EXPECT_EQ(r.status, 0) << name << ": the inclusion did not end\n" << r.printed;
        EXPECT_NE(r.printed.find(std::string("Warning  36: File error in INCFIL!   (") + name + ")"), std::string::npos)
            << name << "\n" << r.printed;
    }
    ASSERT_EQ(mkfifo("pipe", 0644), 0);
    const std::string nothing;
    const Included r = include_bounded("pipe", "GKSV", &nothing);
    EXPECT_EQ(r.status, 0) << "the inclusion did not end\n" << r.printed;
    EXPECT_NE(r.printed.find("Warning  56: Incorrect file format in INCFIL!   (pipe)"), std::string::npos) << r.printed;
}

// The page line "      29.7      21.0" of a GKSVEX file is read in the C
// locale: under a decimal-comma locale the picture is drawn exactly as
// under the C locale, not 2.4 percent smaller.
TEST_F(Fresh, GksvexPageLineIgnoresTheLocale)
{
    write_file("a4.met", library_gksvex());
    ASSERT_EQ(read_file("a4.met").substr(0, 21), "      29.7      21.0\n");
    // The plot is made in the locale given; its file is decoded in the C
    // locale afterwards.
    auto include_moves = [this](bool comma) {
        qqsglb(1);
        if (comma) {
            EXPECT_TRUE(readers::comma_locale(dir_)) << "no decimal-comma locale could be made";
        }
        tvxtest::start_plot("GKSV");
        const int w = qqgglb()->base.page_w, h = qqgglb()->base.page_h;
        incfil("a4.met");
        tvxfin();
        readers::c_locale();
        const std::vector<tvxtest::PlotMove> moves =
            tvxtest::plot_moves(tvxtest::decode_gksvex(read_file("torvex.met")), w, h);
        std::remove("torvex.met");
        return moves;
    };
    const std::vector<tvxtest::PlotMove> c_moves = include_moves(false);
    ASSERT_GT(c_moves.size(), 5u);
    const std::vector<tvxtest::PlotMove> comma_moves = include_moves(true);
    ASSERT_EQ(comma_moves.size(), c_moves.size());
    for (size_t i = 0; i < c_moves.size(); i++) {
        EXPECT_EQ(comma_moves[i].pen, c_moves[i].pen) << i;
        EXPECT_DOUBLE_EQ(comma_moves[i].x, c_moves[i].x) << i;
        EXPECT_DOUBLE_EQ(comma_moves[i].y, c_moves[i].y) << i;
    }
}
