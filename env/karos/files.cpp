// Files of the KAROS run-time library: line files opened by plain path or by
// a logical name ("KAR_HELP:load.hlc", translated through the environment
// variable of that name), renaming, and sorted directory listings.
#include "karos.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr int max_files = 64;
// Longer lines are split into lines of this length.
constexpr size_t max_line = 1 << 20;

// An open file and the line it is handing out in pieces.
struct OpenFile {
    FILE *file = nullptr;
    std::string line;
    size_t offset = 0;
    bool pending = false;
};

struct FileTable {
    OpenFile files[max_files];
};

FileTable &table()
{
    static FileTable t;
    return t;
}

struct Listing {
    std::vector<std::string> entries;
    size_t next = 0;
};

Listing &listing()
{
    static Listing l;
    return l;
}

bool logical_char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '$';
}

// Turns "NAME:rest" into the translation of NAME, a '/' and rest.  Names
// without such a prefix are plain paths.  False when NAME is not set.
bool resolve(const char *name, std::string &path)
{
    const char *colon = std::strchr(name, ':');
    if (colon == nullptr || colon == name) {
        path = name;
        return true;
    }
    for (const char *p = name; p < colon; p++) {
        if (!logical_char(*p)) {
            path = name;
            return true;
        }
    }
    std::string lognam(name, colon);
    const char *value = std::getenv(lognam.c_str());
    if (value == nullptr || value[0] == '\0') return false;
    path = value;
    if (path.back() != '/') path += '/';
    path += colon + 1;
    return true;
}

FILE *file_of(int fid)
{
    if (fid < 0 || fid >= max_files) return nullptr;
    return table().files[fid].file;
}

}  // namespace

extern "C" int osaopen(const char *name, int mode)
{
    if (mode != 0 && mode != 1) return -1;
    FileTable &t = table();
    int fid = 0;
    while (fid < max_files && t.files[fid].file != nullptr) fid++;
    if (fid == max_files) return -1;
    FILE *f = std::fopen(name, mode == 0 ? "r" : "w");
    if (f == nullptr) return -1;
    if (mode == 0) {
        // Directories open on Linux but cannot be read as lines.
        struct stat st;
        if (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
            std::fclose(f);
            return -1;
        }
    }
    t.files[fid] = OpenFile();
    t.files[fid].file = f;
    return fid;
}

extern "C" int CGN_OPEN(const char *name, int mode)
{
    std::string path;
    if (!resolve(name, path)) return -1;
    return osaopen(path.c_str(), mode);
}

extern "C" int OSY_TRNLOG(const char *lognam, char *out, int size, int *len)
{
    *len = 0;
    if (size > 0) out[0] = '\0';
    const char *value = std::getenv(lognam);
    if (value == nullptr || value[0] == '\0') return -1;
    int n = static_cast<int>(std::strlen(value));
    if (n >= size) return -1;
    std::memcpy(out, value, n + 1);
    *len = n;
    return 0;
}

// Reads the next line, or the next size - 1 characters of a longer line, so
// that a long line arrives in pieces.  The newline (and a CR before it) is
// dropped and NUL bytes become blanks.  Returns the length, 0 for an empty
// line, -1 at end of file and -2 for a bad file id or a buffer with no room
// for a character.
extern "C" int osaread(int fid, char *buf, int size)
{
    FILE *f = file_of(fid);
    if (f == nullptr || size < 2) return -2;
    OpenFile &o = table().files[fid];
    if (!o.pending) {
        o.line.clear();
        o.offset = 0;
        int c = std::getc(f);
        if (c == EOF) {
            buf[0] = '\0';
            return -1;
        }
        while (c != EOF && c != '\n' && o.line.size() < max_line) {
            o.line += c == '\0' ? ' ' : static_cast<char>(c);
            c = std::getc(f);
        }
        if (!o.line.empty() && o.line.back() == '\r' && c == '\n') o.line.pop_back();
        o.pending = true;
    }
    size_t n = std::min(o.line.size() - o.offset, static_cast<size_t>(size - 1));
    std::memcpy(buf, o.line.data() + o.offset, n);
    buf[n] = '\0';
    o.offset += n;
    if (o.offset >= o.line.size()) o.pending = false;
    return static_cast<int>(n);
}

extern "C" int osawrite(int fid, const char *text, int len)
{
    FILE *f = file_of(fid);
    if (f == nullptr || len < 0) return -1;
    if (std::fwrite(text, 1, len, f) != static_cast<size_t>(len)) return -1;
    if (std::fputc('\n', f) == EOF) return -1;
    return len;
}

// Returns 0, or -1 when the file id is bad or buffered data could not be
// written.
extern "C" int osaclose(int fid)
{
    FILE *f = file_of(fid);
    if (f == nullptr) return -1;
    table().files[fid] = OpenFile();
    bool failed = std::ferror(f) != 0;
    if (std::fclose(f) != 0) failed = true;
    return failed ? -1 : 0;
}

extern "C" int osfrename(const char *oldname, const char *newname)
{
    return std::rename(oldname, newname) == 0 ? 0 : -1;
}

// Lists the regular files of dir whose names match pattern, sorted by name.
// Each entry holds the size in 10 characters, a blank, and the name.
extern "C" int oslopen(const char *dir, const char *pattern)
{
    Listing &l = listing();
    l.entries.clear();
    l.next = 0;
    DIR *d = opendir(dir);
    if (d == nullptr) return -1;
    std::vector<std::string> names;
    while (struct dirent *e = readdir(d)) {
        if (fnmatch(pattern, e->d_name, 0) == 0) names.emplace_back(e->d_name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    std::string base = dir;
    if (!base.empty() && base.back() != '/') base += '/';
    for (const std::string &name : names) {
        struct stat st;
        if (stat((base + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        char size[32];
        std::snprintf(size, sizeof size, "%10lld ", static_cast<long long>(st.st_size) % 10000000000LL);
        l.entries.push_back(std::string(size) + name);
    }
    return static_cast<int>(l.entries.size());
}

extern "C" const char *oslread(void)
{
    Listing &l = listing();
    if (l.next >= l.entries.size()) return nullptr;
    return l.entries[l.next++].c_str();
}

extern "C" int oslclose(void)
{
    Listing &l = listing();
    l.entries.clear();
    l.next = 0;
    return 0;
}
