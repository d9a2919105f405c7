// The versioned names of an existing plot or error file. They are found
// with one read of the folder; the tests compare the result with the
// plain rule that probes version after version until a name is free
// (kept here as the reference), on folders with gaps, foreign names that
// resemble versions, names at the lengths where the base is cut, and the
// last version, and count the probes a search makes.
#include <dirent.h>
#include <dlfcn.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/tvxtest.h"

using tvxtest::Fresh;

namespace {

// Calls of lstat and stat anywhere in the program, and a step run before
// each lstat with the name asked about (for a name that appears between
// the folder's read and the probe).
std::atomic<long> probes{0};
std::function<void(const char *)> before_lstat;

template <typename Fn>
Fn next_of(const char *symbol)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, symbol));
}

}  // namespace

extern "C" int lstat(const char *__restrict name, struct stat *__restrict st) noexcept
{
    using Fn = int (*)(const char *, struct stat *);
    static const Fn next = next_of<Fn>("lstat");
    probes++;
    if (before_lstat) before_lstat(name);
    return next(name, st);
}

extern "C" int stat(const char *__restrict name, struct stat *__restrict st) noexcept
{
    using Fn = int (*)(const char *, struct stat *);
    static const Fn next = next_of<Fn>("stat");
    probes++;
    return next(name, st);
}

namespace {

// "_n", the mark of version n.
std::string suffix(int n)
{
    char s[8];
    std::snprintf(s, sizeof s, "_%d", n);
    return s;
}

// The reference rule, one probe per version: the name is version n of the
// base (cut so that it and "_n" keep 8 characters) for the first n whose
// name nothing takes; "" when all 9999 are taken.
std::string probed_version(const std::string &name)
{
    const size_t slash = name.rfind('/');
    const size_t d = slash == std::string::npos ? 0 : slash + 1;
    size_t e = name.find('.', d);
    if (e == std::string::npos) e = name.size();
    for (int n = 1; n <= 9999; n++) {
        const std::string s = suffix(n);
        const std::string candidate = name.substr(0, d) + name.substr(d, std::min(e - d, 8 - s.size())) + s + name.substr(e);
        struct stat st;
        if (lstat(candidate.c_str(), &st) != 0) return candidate;
    }
    return "";
}

// What gfilnn makes of an existing name under versioned names, and the
// probes it took.
std::string versioned(const std::string &name, long *probes_taken = nullptr)
{
    getlev();
    char field[TVX_NAME_FIELD];
    std::snprintf(field, sizeof field, "%s", name.c_str());
    const long start = probes;
    gfilnn(qqgglb(), field);
    if (probes_taken != nullptr) *probes_taken = probes - start;
    return field;
}

// Makes what a name in a case's folder stands for: "name" a regular file,
// "name/" a directory, "name@" a link to nothing, "name|" a named pipe.
void make(const std::string &spec)
{
    const char kind = spec.back();
    const bool marked = kind == '/' || kind == '@' || kind == '|';
    const std::string name = marked ? spec.substr(0, spec.size() - 1) : spec;
    const std::filesystem::path parent = std::filesystem::path(name).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
    if (kind == '/') {
        ASSERT_TRUE(std::filesystem::create_directories(name)) << spec;
    } else if (kind == '@') {
        ASSERT_EQ(symlink("nowhere", name.c_str()), 0) << spec;
    } else if (kind == '|') {
        ASSERT_EQ(mkfifo(name.c_str(), 0644), 0) << spec;
    } else {
        tvxtest::write_file(name, "x");
    }
}

// The names of versions first to last of a base and extension.
std::vector<std::string> versions(const std::string &base, const std::string &ext, int first, int last)
{
    std::vector<std::string> out;
    for (int n = first; n <= last; n++) {
        const std::string s = suffix(n);
        out.push_back(base.substr(0, std::min(base.size(), 8 - s.size())) + s + ext);
    }
    return out;
}

std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The probes a search may take: the existing name (and what a link there
// leads to), and the chosen version.
constexpr long kFewProbes = 3;

}  // namespace

// Each case is a folder of its own: its names, the existing name to
// version and the version it must get, which is also what probing every
// version in turn gives.
TEST_F(Fresh, FirstFreeVersionIsTheOneProbingFinds)
{
    struct Case {
        const char *what;
        std::vector<std::string> names;
        const char *name, *expected;
    };
    const std::vector<std::string> nine = versions("torvex", ".met", 1, 9);
    const Case cases[] = {
        {"no version yet", {"torvex.met"}, "torvex.met", "torvex_1.met"},
        {"gaps", {"torvex.met", "torvex_1.met", "torvex_2.met", "torvex_4.met", "torvex_7.met"}, "torvex.met",
         "torvex_3.met"},
        {"foreign names like versions",
         {"torvex.met", "torvex_1x.met", "TORVEX_1.met", "torvex_01.met", "torvex_1.met.bak", "torvex_1.ps",
          "torvex_1", "xtorvex_1.met", "torvex__1.met", "torvex_+1.met", "torvex_-1.met", "torvex_0.met",
          "torvex_1 .met", "torve_1.met", "torvex_10.met", "torve_01.met", "torv_001.met", "tor_0001.met",
          "torve_010.met", "tor_10000.met", "_1.met"},
         "torvex.met", "torvex_1.met"},
        {"directories, dangling links and pipes named like versions",
         {"torvex.met", "torvex_1.met/", "torvex_2.met@", "torvex_3.met|", "torvex_5.met"}, "torvex.met",
         "torvex_4.met"},
        {"in a folder of its own",
         {"out/plot.ps", "out/plot_1.ps", "out/plot_3.ps", "plot_2.ps", "out/sub/plot_2.ps"}, "out/plot.ps",
         "out/plot_2.ps"},
        {"a dot in the folder part", {"v.d/plot.ps", "v.d/plot_1.ps", "v_1.d/"}, "v.d/plot.ps", "v.d/plot_2.ps"},
        {"no extension", {"picture", "pictur_1", "pictur_1.met", "picture_2"}, "picture", "pictur_2"},
        {"several dots", {"data.tar.gz", "data_1.tar.gz", "data_2.tar", "data_3.gz"}, "data.tar.gz",
         "data_2.tar.gz"},
        {"underscores and digits in the base", {"a_1.met", "a_1_1.met", "a_2.met", "a_1_3.met"}, "a_1.met",
         "a_1_2.met"},
        {"a long base", {"averylongname.met", "averyl_1.met", "averylongname_2.met"}, "averylongname.met",
         "averyl_2.met"},
        {"an empty base", {".met", "_1.met", "_01.met"}, ".met", "_2.met"},
        {"the base cut for a tenth version", join({"torvex.met", "torvex_10.met"}, nine), "torvex.met",
         "torve_10.met"},
        {"a tenth version in a gap", join(join({"torvex.met"}, nine), versions("torvex", ".met", 11, 40)),
         "torvex.met", "torve_10.met"},
        {"the base cut for a hundredth version", join({"torvex.met"}, versions("torvex", ".met", 1, 99)),
         "torvex.met", "torv_100.met"},
        {"the base cut for a thousandth version",
         join({"torvex.met", "torv_1000.met"}, versions("torvex", ".met", 1, 999)), "torvex.met", "tor_1000.met"},
        {"a short base is kept whole", join({"ab.x"}, versions("ab", ".x", 1, 99)), "ab.x", "ab_100.x"},
    };

    int folder = 0;
    for (const Case &c : cases) {
        const std::string dir = "case" + std::to_string(folder++);
        std::filesystem::create_directory(dir);
        std::filesystem::current_path(dir);
        for (const std::string &n : c.names) make(n);
        EXPECT_EQ(probed_version(c.name), c.expected) << c.what;
        long taken = 0;
        EXPECT_EQ(versioned(c.name, &taken), c.expected) << c.what;
        EXPECT_LE(taken, kFewProbes) << c.what;
        EXPECT_GE(taken, 2) << c.what;
        std::filesystem::current_path("..");
    }
}

// Bases of every length up to 8 (an empty one included) at the versions
// where the base is cut: with versions 1 to 1000 taken, and then with the
// 100th, the 10th and the 9th free again.
TEST_F(Fresh, EveryBaseLengthAtTheCuts)
{
    for (size_t length = 0; length <= 8; length++) {
        const std::string dir = "len" + std::to_string(length) + "/";
        const std::string base = std::string("abcdefgh").substr(0, length);
        std::filesystem::create_directory(dir);
        tvxtest::write_file(dir + base + ".p", "x");
        const std::vector<std::string> taken = versions(base, ".p", 1, 1000);
        for (const std::string &n : taken) tvxtest::write_file(dir + n, "x");
        EXPECT_EQ(versioned(dir + base + ".p"), dir + versions(base, ".p", 1001, 1001)[0]) << base;
        for (int free : {100, 10, 9}) {
            std::filesystem::remove(dir + taken[free - 1]);
            const std::string expected = probed_version(dir + base + ".p");
            EXPECT_EQ(expected, dir + taken[free - 1]) << base;
            long probes_taken = 0;
            EXPECT_EQ(versioned(dir + base + ".p", &probes_taken), expected) << base;
            EXPECT_LE(probes_taken, kFewProbes) << base;
        }
    }
}

// Up to the last version: a gap far down, the last one free, and all 9999
// taken, which stops the program with its message.
TEST_F(Fresh, LastVersionsAreFoundWithOneRead)
{
    tvxtest::write_file("torvex.met", "x");
    for (const std::string &n : versions("torvex", ".met", 1, 9998))
        if (n != "tor_5000.met") tvxtest::write_file(n, "x");
    long taken = 0;
    EXPECT_EQ(probed_version("torvex.met"), "tor_5000.met");
    EXPECT_EQ(versioned("torvex.met", &taken), "tor_5000.met");
    EXPECT_LE(taken, kFewProbes);

    tvxtest::write_file("tor_5000.met", "x");
    EXPECT_EQ(probed_version("torvex.met"), "tor_9999.met");
    EXPECT_EQ(versioned("torvex.met", &taken), "tor_9999.met");
    EXPECT_LE(taken, kFewProbes);

    tvxtest::write_file("tor_9999.met", "x");
    EXPECT_EQ(probed_version("torvex.met"), "");
    EXPECT_EXIT(
        {
            std::freopen("stop.txt", "w", stdout);
            const long start = probes;
            versioned("torvex.met");
            std::fprintf(stderr, "not stopped after %ld probes\n", probes - start);
        },
        testing::ExitedWithCode(1), "^$");
    EXPECT_EQ(tvxtest::read_file("stop.txt"), "     <<<< STOP in TVXINI <<<<\n     More than 9999 file versions!\n");
}

// A name that appears after the folder was read (another program's plot)
// is found taken when the chosen version is probed, and the search goes on
// to the next free one, as probing would have.
TEST_F(Fresh, VersionTakenAfterTheReadIsPassed)
{
    tvxtest::write_file("torvex.met", "x");
    for (const std::string &n : versions("torvex", ".met", 1, 500)) tvxtest::write_file(n, "x");
    tvxtest::write_file("torv_503.met", "x");
    std::vector<std::string> asked;
    before_lstat = [&asked](const char *name) {
        asked.push_back(name);
        // The first version the read leaves free, and the next one, are
        // taken between the read and their probe.
        if (asked.back() == "torv_501.met" || asked.back() == "torv_502.met") tvxtest::write_file(name, "x");
    };
    long taken = 0;
    const std::string got = versioned("torvex.met", &taken);
    before_lstat = nullptr;
    EXPECT_EQ(got, "torv_504.met");
    EXPECT_EQ(probed_version("torvex.met"), "torv_504.met");
    EXPECT_EQ(asked, (std::vector<std::string>{"torvex.met", "torv_501.met", "torv_502.met", "torv_504.met"}));
    EXPECT_EQ(taken, 4);
}

namespace {

// In a child process: drops every capability, so that root too reads only
// the folders its rights allow, makes sure the name's folder cannot be
// read, and prints the name's version on standard error.
void version_without_rights(const char *name)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (geteuid() == 0 && syscall(SYS_capset, &header, data) != 0) std::_Exit(2);
    const std::string dir = std::filesystem::path(name).parent_path();
    if (opendir(dir.c_str()) != nullptr) std::_Exit(3);
    std::fprintf(stderr, "%s\n", versioned(name).c_str());
    std::_Exit(0);
}

}  // namespace

// A folder that can be searched but not read (mode 0311) gives the same
// version by probing. Run in a child without the rights that let root read
// any folder.
TEST_F(Fresh, FolderThatCannotBeReadIsProbed)
{
    std::filesystem::create_directory("locked");
    for (const char *n : {"locked/plot.ps", "locked/plot_1.ps", "locked/plot_2.ps", "locked/plot_4.ps"})
        tvxtest::write_file(n, "x");
    ASSERT_EQ(chmod("locked", 0311), 0);
    EXPECT_EXIT(version_without_rights("locked/plot.ps"), testing::ExitedWithCode(0), "^locked/plot_3.ps\n$");
    chmod("locked", 0755);
}
