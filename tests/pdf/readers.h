// Running the independent readers (qpdf, poppler, Ghostscript) on files the
// tests made, and small helpers for the PostScript and PDF tests. Programs
// are started with a fixed argument vector, never through a shell; their
// output goes to files in the test's own working directory.
#ifndef TVX_READERS_H
#define TVX_READERS_H

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <string>
#include <vector>

#include "common/process.h"
#include "common/tvxtest.h"

namespace readers {

// A reader's exit status (127 when it could not be started) and output.
struct Result {
    int status = -1;
    std::string out, err;
};

inline Result run(const std::vector<std::string> &args)
{
    const tvxtest::ProcessResult p = tvxtest::run_program(args);
    return Result{p.started ? p.status : 127, p.out, p.err};
}

inline std::string describe(const std::vector<std::string> &args, const Result &r)
{
    std::string s = args[0] + " exited " + std::to_string(r.status);
    if (r.status == 127) s += " (not installed?)";
    return s + "\nstdout: " + r.out.substr(0, 2000) + "\nstderr: " + r.err.substr(0, 2000);
}

// The reader must exist, exit 0 and say nothing on stderr.
#define EXPECT_READER_CLEAN(...)                                         \
    do {                                                                 \
        const std::vector<std::string> a_ = __VA_ARGS__;                 \
        const readers::Result r_ = readers::run(a_);                     \
        EXPECT_EQ(r_.status, 0) << readers::describe(a_, r_);            \
        EXPECT_EQ(r_.err, "") << readers::describe(a_, r_);              \
    } while (0)

inline void expect_ghostscript_clean(const std::string &file)
{
    EXPECT_READER_CLEAN({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", file});
}

inline void expect_qpdf_clean(const std::string &file)
{
    const std::vector<std::string> a = {"qpdf", "--check", file};
    const Result r = run(a);
    EXPECT_EQ(r.status, 0) << describe(a, r);
    EXPECT_NE(r.out.find("No syntax or stream encoding errors found"), std::string::npos) << describe(a, r);
    EXPECT_EQ(r.err, "") << describe(a, r);
}

// qpdf, poppler (pdfinfo and a rendering) and Ghostscript all read the
// file without a complaint.
inline void expect_pdf_readable(const std::string &file)
{
    expect_qpdf_clean(file);
    EXPECT_READER_CLEAN({"pdfinfo", file});
    EXPECT_READER_CLEAN({"pdftoppm", "-r", "10", "-gray", file, file + "_render"});
    expect_ghostscript_clean(file);
}

// One value of pdfinfo's listing ("Pages", "Page size", "Page rot").
inline std::string pdfinfo_field(const std::string &file, const std::string &field)
{
    const Result r = run({"pdfinfo", file});
    for (const std::string &line : tvxtest::lines_of(r.out)) {
        if (line.rfind(field + ":", 0) == 0) {
            size_t i = field.size() + 1;
            while (i < line.size() && line[i] == ' ') i++;
            return line.substr(i);
        }
    }
    return "";
}

// A grey image read from a binary PGM file.
struct Grey {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    int at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

inline Grey read_pgm(const std::string &path)
{
    Grey g;
    const std::string d = tvxtest::read_file(path);
    size_t i = 0;
    auto token = [&]() {
        while (i < d.size()) {
            if (d[i] == '#') {
                while (i < d.size() && d[i] != '\n') i++;
            } else if (std::isspace(static_cast<unsigned char>(d[i]))) {
                i++;
            } else {
                break;
            }
        }
        std::string t;
        while (i < d.size() && !std::isspace(static_cast<unsigned char>(d[i]))) t += d[i++];
        return t;
    };
    if (token() != "P5") return g;
    g.w = std::stoi(token());
    g.h = std::stoi(token());
    const int maxval = std::stoi(token());
    i++;
    if (maxval != 255 || d.size() < i + static_cast<size_t>(g.w) * g.h) return Grey{};
    g.px.assign(d.begin() + static_cast<long>(i), d.begin() + static_cast<long>(i) + g.w * g.h);
    return g;
}

// Renders an EPS file with Ghostscript or a PDF file with poppler into a
// grey picture at 36 dpi without anti-aliasing.
inline Grey render_grey(const std::string &file, bool pdf)
{
    if (pdf) {
        EXPECT_READER_CLEAN({"pdftoppm", "-r", "36", "-gray", "-aa", "no", "-aaVector", "no", "-singlefile", file,
                             "pdf_render"});
        return read_pgm("pdf_render.pgm");
    }
    EXPECT_READER_CLEAN({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-sDEVICE=pgmraw", "-r36",
                         "-sOutputFile=eps_render.pgm", file});
    return read_pgm("eps_render.pgm");
}

// Expects the EPS and PDF renderings of one drawing to show the same
// shapes: a dark pixel of one picture with no dark pixel within one pixel
// in the other is a real difference; edges may fall either way. The EPS
// picture is cropped to its bounding box, whose whole points need not fall
// on the PDF page's pixel grid: the pictures are compared at the best of
// the shifts by up to one pixel.
inline void expect_same_shapes(const Grey &a, const Grey &b)
{
    ASSERT_GT(a.w, 100);
    ASSERT_GT(b.w, 100);
    EXPECT_NEAR(a.w, b.w, 2);
    EXPECT_NEAR(a.h, b.h, 2);
    const int w = std::min(a.w, b.w), h = std::min(a.h, b.h);
    auto dark = [&](const Grey &g, int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && g.at(x, y) < 160;
    };
    auto near_dark = [&](const Grey &g, int x, int y) {
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                if (dark(g, x + dx, y + dy)) return true;
        return false;
    };
    int dark_a = 0, dark_b = 0, differ = w * h;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            dark_a += dark(a, x, y);
            dark_b += dark(b, x, y);
        }
    for (int sy = -1; sy <= 1; sy++)
        for (int sx = -1; sx <= 1; sx++) {
            int n = 0;
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++)
                    n += (dark(a, x + sx, y + sy) && !near_dark(b, x, y)) ||
                         (dark(b, x, y) && !near_dark(a, x + sx, y + sy));
            differ = std::min(differ, n);
        }
    EXPECT_GT(dark_a, w * h / 20) << "the EPS picture is nearly empty";
    EXPECT_GT(dark_b, w * h / 20) << "the PDF picture is nearly empty";
    EXPECT_LT(differ, w * h / 500) << differ << " of " << w * h << " pixels differ";
}

// Builds a locale with a decimal comma into dir and switches LC_NUMERIC to
// it; false when the system cannot make one.
inline bool comma_locale(const std::string &dir)
{
    const Result r = run({"localedef", "-i", "de_DE", "-f", "UTF-8", dir + "/de_DE.UTF-8"});
    if (r.status != 0 && r.status != 1) return false;
    setenv("LOCPATH", dir.c_str(), 1);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) return false;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    return std::string(buf) == "1,5";
}

inline void c_locale()
{
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
}

}  // namespace readers

#endif
