// Shared helpers of the library tests: a fresh state record in a fresh
// working directory for each test, file reading, and a decoder of GKSVEX
// metafiles into pen moves.
#ifndef TVX_TEST_H
#define TVX_TEST_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/kernel.h"
#include "torvex.h"

namespace tvxtest {

inline std::string read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> out;
    std::stringstream ss(text);
    std::string line;
    while (std::getline(ss, line)) out.push_back(line);
    return out;
}

// How often what occurs in text.
inline size_t count_of(const std::string &text, const std::string &what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

inline void write_file(const std::string &path, const std::string &data)
{
    std::ofstream out(path, std::ios::binary);
    out << data;
}

// Starts a plot on a device with the end-of-run box off; what the start
// printed is dropped.
inline void start_plot(const char *device = "GKSV")
{
    metafl(device);
    testing::internal::CaptureStdout();
    tvxini();
    errmod("PROT", "OFF");
    testing::internal::GetCapturedStdout();
}

// Runs f and returns what it printed on standard output.
template <typename F>
std::string output_of(F f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

// Each test runs in its own empty directory with a new state record, as in
// a process that has not called the library yet.
class Fresh : public ::testing::Test {
protected:
    void SetUp() override
    {
        old_ = std::filesystem::current_path();
        char tmpl[] = "/tmp/tvxtest.XXXXXX";
        dir_ = mkdtemp(tmpl);
        std::filesystem::current_path(dir_);
        qqsglb(1);
    }
    void TearDown() override
    {
        if (getlev() > 0) {
            errmod("PROT", "OFF");
            tvxfin();
        }
        qqsglb(1);
        std::filesystem::current_path(old_);
        keep_files();
        std::filesystem::remove_all(dir_);
    }
    std::string path(const std::string &name) const { return dir_ + "/" + name; }
    // With TVXTEST_KEEP set, the files a test wrote are copied to a folder
    // of that name, one subfolder per test, so that two builds' outputs
    // can be compared.
    void keep_files() const
    {
        const char *keep = std::getenv("TVXTEST_KEEP");
        if (keep == nullptr || keep[0] == '\0') return;
        const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char &ch : name)
            if (ch == '/') ch = '_';
        std::error_code ec;
        const std::filesystem::path to = std::filesystem::path(keep) / name;
        std::filesystem::create_directories(to, ec);
        std::filesystem::copy(dir_, to, std::filesystem::copy_options::recursive, ec);
    }
    std::filesystem::path old_;
    std::string dir_;
};

// One decoded GKSVEX item: a pen move (pen 2 or 3) at x, y in fractions of
// the longer page side, or a colour change (pen 0, colour set).
struct GksItem {
    int pen;
    double x, y;
    int colour;
};

struct GksFile {
    double width_cm = 0, height_cm = 0;
    std::vector<GksItem> items;
    bool ended = false;
    bool lines_ok = true;  // every line but the last has exactly 80 characters
};

inline GksFile decode_gksvex(const std::string &text)
{
    GksFile f;
    std::vector<std::string> lines = lines_of(text);
    if (lines.empty()) return f;
    f.width_cm = std::stod(lines[0].substr(0, 10));
    f.height_cm = std::stod(lines[0].substr(10, 10));
    std::vector<std::string> fields;
    for (size_t i = 1; i < lines.size(); i++) {
        if (i + 1 < lines.size() && lines[i].size() != 80) f.lines_ok = false;
        if (lines[i].size() % 10 != 0) f.lines_ok = false;
        for (size_t c = 0; c + 10 <= lines[i].size(); c += 10) fields.push_back(lines[i].substr(c, 10));
    }
    int pen = 0, escapes = 0, have = 0;
    double xy[2] = {0, 0};
    auto flush = [&]() {
        if (have == 2) f.items.push_back({pen, xy[0], xy[1], -1});
        have = 0;
    };
    for (size_t i = 0; i < fields.size(); i++) {
        double v = std::stod(fields[i]);
        int ip = static_cast<int>(v);
        if (ip <= 1) {
            if (have == 2) flush();
            xy[have++] = v;
        } else if (ip == 2 || ip == 3) {
            pen = ip;
        } else if (ip == 9) {
            flush();
            f.ended = true;
            break;
        } else if (ip == 99) {
            escapes += 89;
        } else {
            flush();
            int c = ip - 9 + escapes;
            f.items.push_back({0, 0, 0, c == 256 ? 0 : c});
            escapes = 0;
        }
    }
    return f;
}

// One pen move of a GKSVEX file in plot units of a page of w x h (y from
// the top of the page, as the library's plot coordinates run), or a colour
// change (pen 0, colour set).
struct PlotMove {
    int pen;
    double x, y;
    int colour;
};

inline std::vector<PlotMove> plot_moves(const GksFile &f, int w, int h)
{
    const double side = static_cast<double>(w > h ? w : h);
    std::vector<PlotMove> out;
    for (const GksItem &it : f.items) {
        if (it.pen == 0)
            out.push_back({0, 0.0, 0.0, it.colour});
        else
            out.push_back({it.pen, it.x * side, static_cast<double>(h) - it.y * side, -1});
    }
    return out;
}

// Ends the current GKSVEX plot with end (tvxfin, or a step that also
// takes what it printed) and returns the pen moves of its file in plot
// units, without the closing move of the plot end, and without the colour
// changes when pens_only. The file is removed so that the next plot writes
// the same name again.
inline std::vector<PlotMove> plot_end_moves(bool pens_only = false, void (*end)() = tvxfin)
{
    glbvar *rec = qqgglb();
    const int w = rec->base.page_w, h = rec->base.page_h;
    end();
    std::vector<PlotMove> moves;
    for (const PlotMove &m : plot_moves(decode_gksvex(read_file("torvex.met")), w, h))
        if (!pens_only || m.pen != 0) moves.push_back(m);
    std::remove("torvex.met");
    if (!moves.empty() && moves.back().pen == 3 && std::fabs(moves.back().x) < 1e-3 &&
        std::fabs(moves.back().y) < 1e-3)
        moves.pop_back();
    return moves;
}

}  // namespace tvxtest

#endif
