// Output file naming (versions, replacement, stop), installation files under
// the TORVEX root, the usage log, and the date, time and user-name helpers.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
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

using VersionSet = std::bitset<kMostVersions + 1>;

// Marks the versions of the name that stand in its folder, from one read
// of the folder; false when the folder cannot be read to its end.
bool versions_in_folder(const VersionParts &p, VersionSet *seen)
{
    DIR *folder = opendir(p.dir.empty() ? "." : p.dir.c_str());
    if (folder == nullptr) return false;
    errno = 0;
    while (const dirent *entry = readdir(folder)) {
        const int n = version_of(p, entry->d_name);
        if (n > 0) seen->set(static_cast<size_t>(n));
    }
    const bool complete = errno == 0;
    closedir(folder);
    return complete;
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
    // The first version whose name nothing takes. One read of the folder
    // tells which versions stand there, so that a plot into a folder of
    // thousands of versions does not probe each of them; every version the
    // read leaves free is still probed before it is used, since a name can
    // appear after the read or stand where the listing does not show it.
    // A folder that cannot be read has every version probed.
    const VersionParts parts = version_parts(std::string(name, trimmed_length(name)));
    VersionSet seen;
    if (!versions_in_folder(parts, &seen)) seen.reset();
    for (int n = 1; n <= kMostVersions; n++) {
        if (seen[static_cast<size_t>(n)]) continue;
        const std::string candidate = version_name(parts, n);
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
