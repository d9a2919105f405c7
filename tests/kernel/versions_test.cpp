// The versioned names of an existing plot or error file. They are found
// with one read of the folder, kept up to date from plot to plot by a
// watch on it; the tests compare the result with the plain rule that
// probes version after version until a name is free (kept here as the
// reference), on folders with gaps, foreign names that resemble versions,
// names at the lengths where the base is cut, and the last version, and on
// sequences of plots between which other programs change the folder; they
// count the probes a search makes and the reads of folders.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/eventfd.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/special_files.h"
#include "common/tvxtest.h"

using tvxtest::Fresh;

namespace {

// Calls of lstat and stat anywhere in the program, and a step run before
// each lstat with the name asked about (for a name that appears between
// the folder's read and the probe); reads of folders (opendir and
// fdopendir).
std::atomic<long> probes{0};
std::function<void(const char *)> before_lstat;
std::atomic<long> folder_reads{0};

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

extern "C" DIR *opendir(const char *name)
{
    using Fn = DIR *(*)(const char *);
    static const Fn next = next_of<Fn>("opendir");
    folder_reads++;
    return next(name);
}

extern "C" DIR *fdopendir(int fd)
{
    using Fn = DIR *(*)(int);
    static const Fn next = next_of<Fn>("fdopendir");
    folder_reads++;
    return next(fd);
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

namespace {

// One plot under an existing name, as the library's plots take it: the
// version gfilnn gives, which must be the one probing gives, is made as a
// file. Gives the version, and adds the folder reads and probes the search
// took.
struct Plots {
    long reads = 0, probes_taken = 0;
    std::string last;
    std::string plot(const std::string &name)
    {
        const std::string expected = probed_version(name);
        const long start = folder_reads;
        long taken = 0;
        const std::string got = versioned(name, &taken);
        reads += folder_reads - start;
        probes_taken += taken;
        EXPECT_EQ(got, expected) << name;
        tvxtest::write_file(got, "x");
        last = got;
        return got;
    }
};

// The inotify instances this process holds, and whether each one goes
// with an exec (FD_CLOEXEC).
struct Watches {
    int count = 0, closed_on_exec = 0;
    int last = -1;  // the number of the last one found
};
Watches watches_held()
{
    Watches w;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const std::string target = std::filesystem::read_symlink(entry.path(), ec);
        if (ec || target != "anon_inode:inotify") continue;
        w.count++;
        w.last = std::stoi(entry.path().filename().string());
        const int flags = fcntl(w.last, F_GETFD);
        if (flags >= 0 && (flags & FD_CLOEXEC) != 0) w.closed_on_exec++;
    }
    return w;
}

// The events an inotify queue holds at most.
long queue_limit()
{
    const std::string text = tvxtest::read_file("/proc/sys/fs/inotify/max_queued_events");
    return text.empty() ? 16384 : std::stol(text);
}

// A file system of the given type mounted on a new folder for the test.
class Mounted {
public:
    Mounted(const std::string &folder, const char *type) : folder_(folder)
    {
        std::filesystem::create_directories(folder_);
        ok_ = mount("tvxtest", folder_.c_str(), type, 0, "mode=0755") == 0;
        if (!ok_) error_ = std::strerror(errno);
    }
    ~Mounted() { unmount(); }
    Mounted(const Mounted &) = delete;
    Mounted &operator=(const Mounted &) = delete;
    void unmount()
    {
        if (ok_) umount2(folder_.c_str(), MNT_DETACH);
        ok_ = false;
    }
    bool ok() const { return ok_; }
    const std::string &error() const { return error_; }

private:
    std::string folder_;
    bool ok_ = false;
    std::string error_;
};

}  // namespace

// Plots into one folder while other programs change it between them:
// versions made, removed below and above the last one, renamed into and
// out of the pattern, names that resemble versions, and things other than
// files at version names. Each plot gets the version probing gives; only
// the first reads the folder, and every later one probes only the name and
// the version it takes.
TEST_F(Fresh, ChangesBetweenPlotsAreSeenWithoutReadingTheFolderAgain)
{
    tvxtest::write_file("torvex.met", "x");
    for (const std::string &n : versions("torvex", ".met", 1, 20)) tvxtest::write_file(n, "x");
    std::filesystem::create_directory("elsewhere");
    tvxtest::write_file("foreign.dat", "x");
    Plots plots;
    EXPECT_EQ(plots.plot("torvex.met"), "torve_21.met");
    EXPECT_EQ(plots.reads, 1);

    auto next = [] { return probed_version("torvex.met"); };
    struct Step {
        const char *what;
        std::function<void()> change;
        int plots;  // plots after the change
    };
    const Step steps[] = {
        {"nothing changed", [] {}, 2},
        {"the next version made by another program", [&] { tvxtest::write_file(next(), "x"); }, 1},
        {"the next two versions made", [&] {
             tvxtest::write_file(next(), "x");
             tvxtest::write_file(next(), "x");
         }, 1},
        {"a gap far below", [] { std::filesystem::remove("torvex_3.met"); }, 2},
        {"two gaps, the upper removed first", [] {
             std::filesystem::remove("torve_12.met");
             std::filesystem::remove("torvex_5.met");
         }, 3},
        {"a gap at the top", [&] { std::filesystem::remove(plots.last); }, 2},
        {"a version renamed out of the pattern", [] { std::filesystem::rename("torvex_7.met", "torvex_7.bak"); },
         1},
        {"a version renamed to another folder", [] { std::filesystem::rename("torvex_8.met", "elsewhere/x"); },
         1},
        {"a gap filled by a rename into the pattern", [] {
             std::filesystem::remove("torvex_2.met");
             std::filesystem::rename("foreign.dat", "torvex_2.met");
         }, 1},
        {"a gap filled from another folder", [] {
             std::filesystem::remove("torvex_4.met");
             std::filesystem::rename("elsewhere/x", "torvex_4.met");
         }, 1},
        {"a version renamed over another", [] { std::filesystem::rename("torvex_7.bak", "torvex_6.met"); }, 1},
        {"a version renamed to another version", [] { std::filesystem::rename("torvex_9.met", "torve_10.met"); },
         1},
        {"a directory, a dangling link and a pipe at the next versions", [&] {
             make(next() + "/");
             make(next() + "@");
             make(next() + "|");
         }, 1},
        {"a hard link at the next version", [&] {
             ASSERT_EQ(link("torvex.met", next().c_str()), 0);
         }, 1},
        {"foreign names like the next version", [&] {
             const std::string n = next();
             for (const std::string &f :
                  {n + ".bak", "x" + n, n.substr(0, n.size() - 4) + "0.met", std::string("torvex_01.met")})
                 tvxtest::write_file(f, "x");
         }, 1},
        {"a version removed and made again", [] {
             std::filesystem::remove("torvex_1.met");
             tvxtest::write_file("torvex_1.met", "x");
         }, 1},
        {"every version removed", [] {
             for (const std::string &n : versions("torvex", ".met", 1, 60)) {
                 std::error_code ec;
                 std::filesystem::remove_all(n, ec);
             }
         }, 3},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const long reads = plots.reads, probes_taken = plots.probes_taken;
        for (int i = 0; i < step.plots; i++) plots.plot("torvex.met");
        EXPECT_EQ(plots.reads - reads, 0);
        EXPECT_LE(plots.probes_taken - probes_taken, kFewProbes * step.plots);
    }
}

// Between two plots the name's folder is taken away and another folder
// comes to stand at its path: removed and made again, moved away, its
// parent moved away, a file system mounted on it and unmounted again. The
// plot after the change reads the new folder once and gets the version
// probing gives there; the next plot reads nothing.
TEST_F(Fresh, FolderReplacedBetweenPlotsIsReadAgain)
{
    const std::string name = "top/out/plot.ps";
    auto fill = [&name](int last) {
        std::filesystem::create_directories("top/out");
        tvxtest::write_file(name, "x");
        for (const std::string &n : versions("plot", ".ps", 1, last)) tvxtest::write_file("top/out/" + n, "x");
    };
    fill(5);
    Plots plots;
    plots.plot(name);
    std::unique_ptr<Mounted> disk;
    struct Step {
        const char *what;
        std::function<void()> change;
    };
    int moved = 0;
    const Step steps[] = {
        {"removed and made again", [&] {
             std::filesystem::remove_all("top/out");
             fill(2);
         }},
        {"moved away, another made in its place", [&] {
             std::filesystem::rename("top/out", "top/old" + std::to_string(moved++));
             fill(7);
         }},
        {"its parent moved away, another made in its place", [&] {
             std::filesystem::rename("top", "top" + std::to_string(moved++));
             fill(3);
         }},
        {"a file system mounted on it", [&] {
             disk = std::make_unique<Mounted>("top/out", "tmpfs");
             ASSERT_TRUE(disk->ok()) << disk->error();
             fill(4);
         }},
        {"that file system unmounted", [&] { disk->unmount(); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const long reads = plots.reads;
        plots.plot(name);
        EXPECT_EQ(plots.reads - reads, 1);
        plots.plot(name);
        EXPECT_EQ(plots.reads - reads, 1);
    }
}

// What keeps a folder's versions is of one name in one folder, however the
// name reaches it. Plots alternate between two ways to a name: a relative
// name under two working directories (two folders, each read afresh), two
// extensions or two bases in one folder (likewise), and a folder reached
// by its path and through a link to it, or as the working directory
// reached either way (one folder: read once). Each plot gets the version
// probing gives.
TEST_F(Fresh, PlotsAlternatingBetweenNamesAndFolders)
{
    const std::string root = std::filesystem::current_path();
    for (const char *dir : {"a", "b", "same"}) {
        std::filesystem::create_directory(dir);
        for (const char *n : {"/torvex.met", "/torvex.err", "/plot.met"})
            tvxtest::write_file(dir + std::string(n), "x");
    }
    for (const std::string &n : versions("torvex", ".met", 1, 3)) tvxtest::write_file("b/" + n, "x");
    for (const std::string &n : versions("torvex", ".err", 2, 4)) tvxtest::write_file("same/" + n, "x");
    std::filesystem::create_directory_symlink("same", "link");
    struct Way {
        std::string folder, name;  // working directory (under the test's own), name
    };
    struct Case {
        const char *what;
        Way first, second;
        int reads;  // folder reads of the plots after the first two
    };
    const Case cases[] = {
        {"a relative name under two working directories", {"a", "torvex.met"}, {"b", "torvex.met"}, 8},
        {"two extensions in one folder", {"", "same/torvex.met"}, {"", "same/torvex.err"}, 8},
        {"two bases in one folder", {"", "same/torvex.met"}, {"", "same/plot.met"}, 8},
        {"a folder and a link to it", {"", "same/torvex.met"}, {"", "link/torvex.met"}, 0},
        {"a working directory reached through a link", {"same", "torvex.met"}, {"link", "torvex.met"}, 0},
        {"a relative and a full name of one folder", {"same", "torvex.err"}, {"", root + "/same/torvex.err"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Plots plots;
        for (int i = 0; i < 10; i++) {
            const Way &way = i % 2 == 0 ? c.first : c.second;
            std::filesystem::current_path(root + "/" + way.folder);
            if (i == 2) plots.reads = 0;
            plots.plot(way.name);
        }
        std::filesystem::current_path(root);
        EXPECT_EQ(plots.reads, c.reads);
    }
}

// Other programs fill the watch's queue between two plots until it holds
// no more, and only then make a gap: the gap's removal is among the events
// lost. The next plot reads the folder again and finds the gap.
TEST_F(Fresh, FullQueueOfEventsReadsTheFolderAgain)
{
    tvxtest::write_file("torvex.met", "x");
    for (const std::string &n : versions("torvex", ".met", 1, 10)) tvxtest::write_file(n, "x");
    Plots plots;
    EXPECT_EQ(plots.plot("torvex.met"), "torve_11.met");
    // A foreign file made and removed: two events each time.
    for (long i = 0; i < queue_limit() / 2 + 1; i++) {
        tvxtest::write_file("foreign.tmp", "x");
        std::filesystem::remove("foreign.tmp");
    }
    std::filesystem::remove("torvex_4.met");
    EXPECT_EQ(plots.plot("torvex.met"), "torvex_4.met");
    EXPECT_EQ(plots.reads, 2);
    EXPECT_EQ(plots.plot("torvex.met"), "torve_12.met");
    EXPECT_EQ(plots.reads, 2);
}

// A child of a fork plots into the folder of its parent's kept versions
// after making a gap there: it reads the folder itself and leaves the
// parent's events alone, so that the parent's next plot still sees the
// gap.
TEST_F(Fresh, ChildOfAForkLeavesTheParentsEvents)
{
    tvxtest::write_file("torvex.met", "x");
    for (const std::string &n : versions("torvex", ".met", 1, 5)) tvxtest::write_file(n, "x");
    Plots plots;
    EXPECT_EQ(plots.plot("torvex.met"), "torvex_6.met");
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        std::filesystem::remove("torvex_2.met");
        const long start = folder_reads;
        const std::string got = versioned("torvex.met");
        // 3: a wrong version; 4: the folder not read.
        std::_Exit(got != "torvex_2.met" ? 3 : folder_reads - start != 1 ? 4 : 0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(plots.plot("torvex.met"), "torvex_2.met");
    EXPECT_EQ(plots.reads, 1);
}

// The watch is one inotify instance, closed on exec so that no program
// the library starts inherits it, the same one for plot after plot, one
// again when another folder is used, and gone when the record goes.
TEST_F(Fresh, OneWatchClosedOnExecAndFreedWithTheRecord)
{
    EXPECT_EQ(watches_held().count, 0);
    for (const char *dir : {"a/", "b/"}) {
        std::filesystem::create_directory(dir);
        tvxtest::write_file(dir + std::string("plot.ps"), "x");
    }
    Plots plots;
    for (int i = 0; i < 5; i++) plots.plot("a/plot.ps");
    Watches held = watches_held();
    EXPECT_EQ(held.count, 1);
    EXPECT_EQ(held.closed_on_exec, 1);
    plots.plot("b/plot.ps");
    held = watches_held();
    EXPECT_EQ(held.count, 1);
    EXPECT_EQ(held.closed_on_exec, 1);
    qqsglb(1);
    EXPECT_EQ(watches_held().count, 0);
}

// Plots into a folder of a file system whose changes the watch is trusted
// to tell (tmpfs) read it once; into one of a kind it does not know
// (ramfs, standing for network and user-space file systems, whose other
// writers raise no event here) every plot reads the folder. The versions
// are those of probing either way, with a version removed between plots.
TEST_F(Fresh, FileSystemsWithoutTrustedEventsAreReadEveryPlot)
{
    struct Case {
        const char *type;
        long later_reads;  // reads of the nine plots after the first
    };
    for (const Case &c : {Case{"tmpfs", 0}, Case{"ramfs", 9}}) {
        SCOPED_TRACE(c.type);
        const std::string dir = std::string(c.type) + "/";
        Mounted disk(dir, c.type);
        ASSERT_TRUE(disk.ok()) << disk.error();
        tvxtest::write_file(dir + "plot.ps", "x");
        for (const std::string &n : versions("plot", ".ps", 1, 4)) tvxtest::write_file(dir + n, "x");
        Plots plots;
        plots.plot(dir + "plot.ps");
        plots.reads = 0;
        for (int i = 0; i < 9; i++) {
            if (i == 4) std::filesystem::remove(dir + "plot_2.ps");
            plots.plot(dir + "plot.ps");
        }
        EXPECT_EQ(plots.reads, c.later_reads);
        EXPECT_EQ(plots.last, dir + "plot_13.ps");
        qqsglb(1);  // the watch goes before the file system is unmounted
    }
}

// Whole plots under the default name, one after the other into one folder,
// with a version removed by another program now and then: each plot's
// file takes the version probing gives, and only the first reads the
// folder.
TEST_F(Fresh, DefaultNamesOfWholePlotsReadTheFolderOnce)
{
    tvxtest::write_file("torvex.met", "x");
    const long start = folder_reads;
    for (int i = 0; i < 40; i++) {
        if (i == 15) std::filesystem::remove("torvex_3.met");
        if (i == 30) std::filesystem::remove("torve_20.met");
        const std::string expected = probed_version("torvex.met");
        const long before = folder_reads;
        tvxtest::start_plot("GKSV");
        EXPECT_EQ(std::string(qqgglb()->outfile.name), expected) << i;
        tvxfin();
        EXPECT_EQ(folder_reads - before, i == 0 ? 1 : 0) << i;
        EXPECT_TRUE(std::filesystem::is_regular_file(expected)) << i;
    }
    EXPECT_EQ(folder_reads - start, 1);
}

// The program closes the watch's descriptor behind the library's back and
// puts a file or an event counter of its own at that number. The next plot
// neither reads nor closes it (the file keeps its position, the counter
// its count, and both stay open, also when the record goes): it reads the
// folder afresh and gets the version probing gives.
TEST_F(Fresh, DescriptorPutInPlaceOfTheWatchIsLeftAlone)
{
    struct Case {
        const char *what;
        std::function<int()> open_own;               // the program's descriptor
        std::function<bool(int)> untouched;          // whether it is as it was
    };
    const Case cases[] = {
        {"a file",
         [] {
             tvxtest::write_file("own.txt", std::string(100000, 'x'));
             return open("own.txt", O_RDONLY | O_CLOEXEC);
         },
         [](int fd) { return lseek(fd, 0, SEEK_CUR) == 0; }},
        {"an event counter",
         [] {
             const int fd = eventfd(5, EFD_NONBLOCK | EFD_CLOEXEC);
             return fd;
         },
         [](int fd) {
             eventfd_t count = 0;
             return eventfd_read(fd, &count) == 0 && count == 5;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directory(c.what);
        const std::string name = std::string(c.what) + "/plot.ps";
        tvxtest::write_file(name, "x");
        for (const std::string &n : versions("plot", ".ps", 1, 3)) tvxtest::write_file(c.what + ("/" + n), "x");
        Plots plots;
        plots.plot(name);
        const int number = watches_held().last;
        ASSERT_GE(number, 0);
        ASSERT_EQ(close(number), 0);
        const int own = c.open_own();
        ASSERT_GE(own, 0);
        ASSERT_EQ(dup2(own, number), number);
        close(own);
        std::filesystem::remove(c.what + std::string("/plot_2.ps"));
        EXPECT_EQ(plots.plot(name), c.what + std::string("/plot_2.ps"));
        EXPECT_EQ(plots.reads, 2);
        qqsglb(1);
        EXPECT_GE(fcntl(number, F_GETFD), 0);
        EXPECT_TRUE(c.untouched(number));
        close(number);
    }
}

// When no watch can be made (here: no descriptor left for it), every plot
// reads the folder as it stands and gets the version probing gives; once
// a watch can be made again, one more read and none after it. Run in a
// child, whose limit of descriptors is cut to leave only the one for
// reading the folder.
TEST_F(Fresh, WithoutAWatchEveryPlotReadsTheFolder)
{
    tvxtest::write_file("torvex.met", "x");
    for (const std::string &n : versions("torvex", ".met", 1, 6)) tvxtest::write_file(n, "x");
    const int status = tvxtest::run_bounded(60, [] {
        rlimit before{};
        if (getrlimit(RLIMIT_NOFILE, &before) != 0) std::_Exit(2);
        const int lowest_free = dup(0);
        if (lowest_free < 0) std::_Exit(2);
        close(lowest_free);
        rlimit cut = before;
        cut.rlim_cur = static_cast<rlim_t>(lowest_free) + 1;
        if (setrlimit(RLIMIT_NOFILE, &cut) != 0) std::_Exit(2);
        long reads = 0;
        for (int i = 0; i < 4; i++) {
            if (i == 2) std::filesystem::remove("torvex_3.met");
            const std::string expected = probed_version("torvex.met");
            const long start = folder_reads;
            if (versioned("torvex.met") != expected) std::_Exit(3);
            reads += folder_reads - start;
            // The version is made as a plot would, once a descriptor is
            // free again.
            close(open(expected.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
        }
        if (reads != 4) std::_Exit(5);
        if (setrlimit(RLIMIT_NOFILE, &before) != 0) std::_Exit(2);
        for (int i = 0; i < 3; i++) {
            const std::string expected = probed_version("torvex.met");
            const long start = folder_reads;
            if (versioned("torvex.met") != expected) std::_Exit(3);
            reads += folder_reads - start;
            tvxtest::write_file(expected, "x");
        }
        std::_Exit(reads == 5 ? 0 : 6);
    });
    // 3: a wrong version; 5, 6: other reads than one a plot without a
    // watch and one for the watch.
    EXPECT_EQ(status, 0);
}
