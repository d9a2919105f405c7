// Output file naming (versions, replacement, stop), installation files under
// the TORVEX root, the usage log, and the date, time and user-name helpers.
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string>

#include "kernel/kernel.h"
#include "torvex.h"
#include "torvex_paths.h"
#include "torvex_version.h"

namespace {

// Whether anything at all stands at the name, a dangling link included.
bool taken(const std::string &name)
{
    struct stat st;
    return lstat(name.c_str(), &st) == 0;
}

constexpr int kMostVersions = 9999;

// A file name split for its versions: the folder part up to the last '/',
// the base up to the first '.' after it, and the extension from that dot.
struct VersionParts {
    std::string dir, base, ext;
};

VersionParts version_parts(const std::string &full)
{
    const size_t slash = full.rfind('/');
    const size_t d = (slash == std::string::npos) ? 0 : slash + 1;
    size_t e = full.find('.', d);
    if (e == std::string::npos) e = full.size();
    return {full.substr(0, d), full.substr(d, e - d), full.substr(e)};
}

// The base keeps at most 8 characters together with "_" and a version of
// the given number of digits.
size_t cut_base(const VersionParts &p, size_t digits) { return std::min(p.base.size(), 7 - digits); }

// Version n of the name: the cut base, "_n" and the extension, in the
// name's folder.
std::string version_name(const VersionParts &p, int n)
{
    char s[8];
    const size_t slen = static_cast<size_t>(std::snprintf(s, sizeof s, "_%d", n));
    std::string name = p.dir;
    name.append(p.base, 0, cut_base(p, slen - 1)).append(s).append(p.ext);
    return name;
}

// The version number whose name (without the folder) is entry, 0 when
// entry is no version of the name: it must be the cut base, "_", the
// number as "%d" writes it (no leading zero) and the extension, exactly.
int version_of(const VersionParts &p, const char *entry)
{
    const size_t len = std::strlen(entry);
    if (len < p.ext.size() + 2 || std::memcmp(entry + len - p.ext.size(), p.ext.data(), p.ext.size()) != 0) return 0;
    const size_t end = len - p.ext.size();
    size_t start = end;
    while (start > 0 && end - start <= 4 && entry[start - 1] >= '0' && entry[start - 1] <= '9') start--;
    const size_t digits = end - start;
    if (digits == 0 || digits > 4 || entry[start] == '0') return 0;
    const size_t cut = cut_base(p, digits);
    if (start != cut + 1 || entry[cut] != '_' || std::memcmp(entry, p.base.data(), cut) != 0) return 0;
    int n = 0;
    for (size_t i = start; i < end; i++) n = 10 * n + (entry[i] - '0');
    return n;
}

// Versions of a name, one bit each (bit n for version n).
class VersionSet {
public:
    void set(size_t n) { words_[n / 64] |= uint64_t{1} << (n % 64); }
    void reset(size_t n) { words_[n / 64] &= ~(uint64_t{1} << (n % 64)); }
    // The first version from n on that is not in the set, a word at a
    // time; past kMostVersions when there is none.
    size_t first_missing(size_t n) const
    {
        for (size_t w = n / 64; w < kWords; w++) {
            uint64_t word = words_[w];
            if (w == n / 64) word |= (uint64_t{1} << (n % 64)) - 1;
            if (word != ~uint64_t{0}) return w * 64 + static_cast<size_t>(std::countr_one(word));
        }
        return kWords * 64;
    }

private:
    static constexpr size_t kWords = kMostVersions / 64 + 1;
    uint64_t words_[kWords] = {};
};

// Marks the versions of the name that stand in its folder, from one read
// of the folder open as fd, which it closes; false when the folder cannot
// be read to its end.
bool versions_in_folder(const VersionParts &p, int fd, VersionSet *seen)
{
    DIR *folder = fdopendir(fd);
    if (folder == nullptr) {
        close(fd);
        return false;
    }
    errno = 0;
    while (const dirent *entry = readdir(folder)) {
        const int n = version_of(p, entry->d_name);
        if (n > 0) seen->set(static_cast<size_t>(n));
    }
    const bool complete = errno == 0;
    closedir(folder);
    return complete;
}

// Whether the folder open as fd keeps its names as they were made: a
// folder that folds case or holds encrypted names may report a name in
// another spelling than the one it was made under. The flags can change
// while the folder is empty. A folder whose flags cannot be asked counts
// as no.
bool names_as_made(int fd)
{
    int flags = 0;
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0)
        return errno == ENOTTY || errno == EOPNOTSUPP || errno == EINVAL;  // no flags, so neither of the two
    return (flags & (FS_CASEFOLD_FL | FS_ENCRYPT_FL)) == 0;
}

// Whether the folder open as fd tells every change of its names to a
// watch on it: a local file system of a kind whose changes all pass
// through this machine's kernel, with names kept as made. On a network or
// user-space file system other machines' and the server's changes raise
// no event here. Any other kind, and anything that cannot be asked,
// counts as no.
bool changes_are_told(int fd)
{
    struct statfs fs;
    if (fstatfs(fd, &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4 alike
    case TMPFS_MAGIC:
    case BTRFS_SUPER_MAGIC:
        return names_as_made(fd);
    default:
        return false;
    }
}

}  // namespace

// The versions of one name (base and extension) that stand in one folder,
// kept from plot to plot so that a plot need not list the folder again. A
// watch on the folder reports every name made there or taken away since,
// by this program or another, so a version is marked only while its name
// stands in the folder: a version removed is a gap again, as probing the
// names would find it, and a version not marked is probed before it is
// used. A lost event, the folder removed, moved or unmounted, or anything
// unforeseen, drops what is kept and the folder is read again.
struct tvx_versions {
    int watch = -1;        // inotify instance with one watch, on the folder
    int wd = -1;           // that watch
    dev_t watch_dev = 0;   // the instance's inode and file status flags, to know it again
    ino_t watch_ino = 0;
    int watch_flags = 0;
    pid_t owner = 0;       // the process that made the watch
    dev_t dev = 0;         // the folder
    ino_t ino = 0;
    std::string base, ext;
    VersionSet seen;       // the versions that stand in the folder
};

namespace {

constexpr uint32_t kWatched =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// Whether the watch's descriptor still is the instance made for it: a
// program that closes descriptors it did not open, as a daemon does when
// it starts, may have put a file, a socket, a pipe or a poll set of its
// own at that number, which must be neither read nor closed. Such
// descriptors stand on another inode, or (event counters, poll sets and
// the other descriptors without a file of their own, which share the
// instance's inode) are open for writing, which an instance never is.
bool watch_is_ours(const tvx_versions *kept)
{
    struct stat st;
    if (fstat(kept->watch, &st) != 0 || st.st_dev != kept->watch_dev || st.st_ino != kept->watch_ino) return false;
    const int fd_flags = fcntl(kept->watch, F_GETFD);
    return fd_flags >= 0 && (fd_flags & FD_CLOEXEC) != 0 && fcntl(kept->watch, F_GETFL) == kept->watch_flags;
}

void drop_versions(glbvar *rec)
{
    tvx_versions *kept = rec->io.versions;
    if (kept == nullptr) return;
    // Closing the instance ends its watch. A child of a fork closes only
    // its own copy; the watch goes on for the parent.
    if (watch_is_ours(kept)) close(kept->watch);
    delete kept;
    rec->io.versions = nullptr;
}

// Brings the kept versions up to date with the events of the watch; false
// when they cannot be trusted any more.
bool take_events(tvx_versions *kept, const VersionParts &p)
{
    alignas(inotify_event) char buf[65536];
    for (;;) {
        const ssize_t got = read(kept->watch, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno == EAGAIN;  // all events taken
        }
        if (got == 0) return false;
        for (ssize_t at = 0; at < got;) {
            if (got - at < static_cast<ssize_t>(sizeof(inotify_event))) return false;
            const auto *event = reinterpret_cast<const inotify_event *>(buf + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (at > got) return false;
            // Lost events (a full queue), the folder gone, moved or
            // unmounted, and an event of no watch of ours leave nothing to
            // go by.
            if ((event->mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) != 0 ||
                event->wd != kept->wd)
                return false;
            if (event->len == 0) continue;
            const int n = version_of(p, event->name);
            if (n == 0) continue;
            if ((event->mask & (IN_CREATE | IN_MOVED_TO)) != 0) kept->seen.set(static_cast<size_t>(n));
            if ((event->mask & (IN_DELETE | IN_MOVED_FROM)) != 0) kept->seen.reset(static_cast<size_t>(n));
        }
    }
}

// The versions of the name that stand in its folder, open as fd (which
// this closes): those kept from the last search when they are of the same
// name in the same folder, else one read of the folder, which is kept with
// a watch on it where the folder tells its changes. Empty when the folder
// cannot be read, so that every version is probed.
VersionSet versions_standing(glbvar *rec, const VersionParts &p, int fd)
{
    struct stat folder;
    tvx_versions *kept = rec->io.versions;
    if (fstat(fd, &folder) != 0) {
        drop_versions(rec);
        close(fd);
        return {};
    }
    // What was kept is of this folder (the same one, whatever path leads
    // to it), of this name, and watched by this process (after a fork the
    // child would take the parent's events). The folder's kind is asked
    // again: a folder can be made to fold case once it is empty (its file
    // system is the one it was, since the device is).
    if (kept != nullptr && kept->owner == getpid() && kept->dev == folder.st_dev && kept->ino == folder.st_ino &&
        kept->base == p.base && kept->ext == p.ext && names_as_made(fd) && watch_is_ours(kept) &&
        take_events(kept, p)) {
        close(fd);
        return kept->seen;
    }
    drop_versions(rec);
    // The watch comes first: a name that changes while the folder is read
    // is then told by an event as well, and the events, taken after the
    // read, bring it up to date. The watch is set through the open folder
    // itself, so that it is on the folder that is read.
    int watch = -1, wd = -1;
    if (changes_are_told(fd)) {
        watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (watch >= 0 && (wd = inotify_add_watch(watch, self.c_str(), kWatched)) < 0) {
            close(watch);
            watch = -1;
        }
    }
    VersionSet seen;
    if (!versions_in_folder(p, fd, &seen)) {
        if (watch >= 0) close(watch);
        return {};
    }
    if (watch < 0) return seen;
    struct stat instance;
    const int flags = fcntl(watch, F_GETFL);
    kept = fstat(watch, &instance) == 0 && flags >= 0 && (flags & O_ACCMODE) == O_RDONLY
               ? new (std::nothrow) tvx_versions
               : nullptr;
    if (kept == nullptr) {
        close(watch);
        return seen;
    }
    kept->watch = watch;
    kept->wd = wd;
    kept->watch_dev = instance.st_dev;
    kept->watch_ino = instance.st_ino;
    kept->watch_flags = flags;
    kept->owner = getpid();
    kept->dev = folder.st_dev;
    kept->ino = folder.st_ino;
    kept->base = p.base;
    kept->ext = p.ext;
    kept->seen = seen;
    if (!take_events(kept, p)) {
        delete kept;
        close(watch);
        return seen;
    }
    rec->io.versions = kept;
    return kept->seen;
}

size_t trimmed_length(const char *s)
{
    size_t n = std::strlen(s);
    while (n > 0 && s[n - 1] == ' ') n--;
    return n;
}

const char *install_root()
{
    const char *root = std::getenv("TORVEX");
    return (root != nullptr && root[0] != '\0') ? root : TORVEX_DEFAULT_ROOT;
}

int log_written = 0;     // 1 once this process wrote its usage-log line
char date_buffer[32];
char time_buffer[32];

}  // namespace

bool qqfnam(const char *name, char *field)
{
    constexpr size_t kLongest = 256;
    const char *n = name != nullptr ? name : "";
    const size_t len = std::strlen(n);
    if (len > kLongest) {
        warnin(37);
        return false;
    }
    std::memcpy(field, n, len + 1);
    return true;
}

int qqfkind(const char *name)
{
    struct stat st;
    if (name == nullptr || lstat(name, &st) != 0) return kFileFree;
    const bool link = S_ISLNK(st.st_mode);
    // A link counts as what it leads to; a link that leads nowhere is
    // refused, since opening it would create a file somewhere else.
    if (link && stat(name, &st) != 0) return kFileRefused;
    if (S_ISREG(st.st_mode)) return link ? kFileLinked : kFileRegular;
    if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) return kFileSpecial;
    return kFileRefused;
}

void qqrmfl(const char *name)
{
    if (qqfkind(name) == kFileRegular) std::remove(name);
}

bool gfilnn(glbvar *rec, char *name)
{
    const int kind = qqfkind(name);
    if (kind == kFileFree) return true;
    // A device, a pipe or a socket is written as it is, whatever the mode:
    // it is never removed, and a version of its name would be a new file
    // beside it.
    if (kind == kFileSpecial) return true;
    if (kind == kFileRefused) {
        warnc1(36, name);
        return false;
    }
    if (rec->io.file_mode == 1) {
        // Only the name goes: a link is removed, never the file it leads to.
        std::remove(name);
        return true;
    }
    if (rec->io.file_mode == 2) {
        std::printf("<<<< STOP in TVXINI <<<<\n");
        std::printf("File: %s existiert!\n", name);
        qqstop();
    }
    // The first version whose name nothing takes. The versions that stand
    // in the folder are known from one read of it, kept up to date from
    // plot to plot, so that a plot into a folder of thousands of versions
    // neither probes each of them nor lists them all again; every version
    // left free is still probed before it is used, since a name can appear
    // at any moment or stand where the listing does not show it. A folder
    // that cannot be read has every version probed.
    const VersionParts parts = version_parts(std::string(name, trimmed_length(name)));
    const int fd = open(parts.dir.empty() ? "." : parts.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    VersionSet seen;
    if (fd >= 0)
        seen = versions_standing(rec, parts, fd);
    else
        drop_versions(rec);
    for (size_t n = seen.first_missing(1); n <= kMostVersions; n = seen.first_missing(n + 1)) {
        const std::string candidate = version_name(parts, static_cast<int>(n));
        if (!taken(candidate)) {
            // The name fields hold a user name of 256 characters plus the
            // five characters a version can add, so the candidate fits.
            std::snprintf(name, TVX_NAME_FIELD, "%s", candidate.c_str());
            return true;
        }
    }
    std::printf("     <<<< STOP in TVXINI <<<<\n");
    std::printf("     More than 9999 file versions!\n");
    qqstop();
}

void qqvfin(glbvar *rec) { drop_versions(rec); }

FILE *qqopin(const char *name, const char *mode, bool fifo)
{
    struct stat before;
    if (name == nullptr || stat(name, &before) != 0) return nullptr;
    auto fits = [fifo](const struct stat &st) { return S_ISREG(st.st_mode) || (fifo && S_ISFIFO(st.st_mode)); };
    // A device or a directory is not even opened: opening a terminal or a
    // tape may wait, and reading a directory or /dev/zero gives nothing
    // that ends.
    if (!fits(before)) return nullptr;
    FILE *f = std::fopen(name, mode);
    if (f == nullptr) return nullptr;
    // What was opened is what was looked at, not something put at the name
    // in between.
    struct stat opened;
    if (fstat(fileno(f), &opened) != 0 || !fits(opened) || opened.st_dev != before.st_dev ||
        opened.st_ino != before.st_ino) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

namespace {

// The path and open mode of an installation file; false for an id that
// names none (the path is then what there is of it).
bool install_file(const glbvar *rec, int id, std::string *path, const char **mode)
{
    *path = install_root();
    *mode = "rb";
    if (id <= 17) {
        *path += "/map/map" + std::to_string(id) + ".dat";
    } else if (id == 18) {
        *path += "/torvex.log";
        *mode = "a";
    } else if (id == 19) {
        *path += "/device.dat";
        *mode = "r";
    } else if (id >= 21 && id <= 24) {
        static const char *const shore[] = {"gshhs_l.b", "gshhs_i.b", "gshhs_h.b", "gshhs_f.b"};
        *path += "/map/";
        *path += shore[id - 21];
    } else if (id == 25) {
        // The user map file of the map routines, not under the root.
        *path = rec->maps.user_file;
        if (rec->maps.user_kind != 1 && rec->maps.user_kind != 2) return false;
        *mode = rec->maps.user_kind == 1 ? "rb" : "r";
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::string qqipth(const glbvar *rec, int id)
{
    std::string path;
    const char *mode;
    install_file(rec, id, &path, &mode);
    return path;
}

FILE *sopnfl(glbvar *rec, int id)
{
    std::string path;
    const char *mode;
    const bool can_open = install_file(rec, id, &path, &mode);
    if (id == 18) return std::fopen(path.c_str(), mode);
    // Installation data is read from regular files only: a map file that is
    // a directory or a device is as unreadable as a missing one.
    FILE *f = can_open ? qqopin(path.c_str(), mode, false) : nullptr;
    if (f == nullptr && rec->msg.unit != 0 && rec->io.msg != nullptr)
        std::fprintf(rec->io.msg, " <<<< Warning: Open error in %s!\n", path.c_str());
    return f;
}

const char *gusrid()
{
    const char *user = std::getenv("LOGNAME");
    if (user == nullptr || user[0] == '\0') user = std::getenv("USER");
    if (user == nullptr || user[0] == '\0') user = "unknown";
    return user;
}

const char *dddate()
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::snprintf(date_buffer, sizeof date_buffer, "%02d.%02d.%4d", tm.tm_mday, tm.tm_mon + 1,
                  tm.tm_year + 1900);
    return date_buffer;
}

const char *ddtime()
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::snprintf(time_buffer, sizeof time_buffer, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    return time_buffer;
}

void tvxlog(const char *option)
{
    if (log_written) return;
    if (option != nullptr && std::strcmp(option, "none") == 0) {
        log_written = 1;
        return;
    }
    glbvar *rec = qqgglb();
    if (rec == nullptr) return;
    FILE *log = sopnfl(rec, 18);
    if (log == nullptr) return;
    log_written = 1;
    // One line a process: a control character in the user name (a newline
    // in LOGNAME) would start a line of its own, so each becomes '?'. The
    // line is formatted in the C locale, whatever locale the program set.
    std::string user = gusrid();
    for (char &c : user)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    const char *date = dddate();
    const char *time = ddtime();
    const char *opt = option ? option : "";
    const int n = qqfmt(nullptr, 0, "%-12s %10s  %8s %4.1f  %s\n", user.c_str(), date, time, TORVEX_VERSION, opt);
    if (n > 0) {
        std::string line(static_cast<size_t>(n) + 1, '\0');
        qqfmt(line.data(), line.size(), "%-12s %10s  %8s %4.1f  %s\n", user.c_str(), date, time, TORVEX_VERSION, opt);
        std::fputs(line.c_str(), log);
    }
    std::fclose(log);
}

extern "C" void dattim(char *date, char *time)
{
    if (date != nullptr) std::memcpy(date, dddate(), std::strlen(date_buffer) + 1);
    if (time != nullptr) std::memcpy(time, ddtime(), std::strlen(time_buffer) + 1);
}

const char *qqroot() { return install_root(); }
