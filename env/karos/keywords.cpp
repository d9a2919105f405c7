// Program frame of the KAROS run-time library: the keyword store, error
// control and user output.
//
// The keyword store is preset from the keyword file named by the environment
// variable KAR_KEYFILE (one "NAME = value" a line) and written back to it by
// SCSEPI.  Integer keywords hold their elements separated by commas, character
// keywords the rest of the line after "= ".  Known keywords not in the file
// start as zeros or blanks and are written back only once written; other
// lines (comments beginning with '#', unknown names) are kept and written
// back unchanged.
#include "karos.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A keyword file holds a few short lines; anything larger is not one.
constexpr long max_keyfile = 1L << 20;

struct KeyDef {
    const char *name;
    char type;  // 'I' integer, 'C' character
    int size;   // elements, or characters
};

const KeyDef known_keys[] = {
    {"IN_A", 'C', 60},     {"INPUTC", 'C', 80}, {"KAR$SESS", 'C', 20}, {"FULLFILE", 'C', 100},
    {"KAR$MODE", 'I', 10}, {"LOG", 'I', 11},    {"ERROR", 'I', 4},
};

struct Keyword {
    const KeyDef *def = nullptr;  // null: a line kept as it is
    std::vector<int> ivals;
    std::string cval;             // blank-padded to def->size
    std::string raw;
    bool keep = false;            // written back: named by the file or written
};

struct Store {
    bool started = false;
    std::string path;             // empty: no keyword file
    std::vector<Keyword> keys;
    int cont = 0, log = 0, disp = 1;
};

Store &store()
{
    static Store s;
    return s;
}

const KeyDef *find_def(const std::string &name)
{
    for (const KeyDef &d : known_keys)
        if (name == d.name) return &d;
    return nullptr;
}

Keyword make_key(const KeyDef *def)
{
    Keyword k;
    k.def = def;
    if (def->type == 'I') k.ivals.assign(def->size, 0);
    else k.cval.assign(def->size, ' ');
    return k;
}

std::string trim(const std::string &s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Reports a failed keyword operation.  Unless errors were made non-fatal by
// SCECNT, the program ends here with a failure status.
int fail(const char *routine, const char *key, const char *what)
{
    Store &s = store();
    if (s.disp) std::fprintf(stderr, "karos: %s: keyword %s %s\n", routine, key, what);
    if (!s.cont) {
        std::fflush(stdout);
        std::exit(1);
    }
    return -1;
}

Keyword *lookup(const char *routine, const char *key, char type)
{
    Store &s = store();
    for (Keyword &k : s.keys)
        if (k.def && std::strcmp(k.def->name, key) == 0) {
            if (k.def->type != type) {
                fail(routine, key, "has another type");
                return nullptr;
            }
            return &k;
        }
    const KeyDef *def = find_def(key);
    if (def == nullptr) {
        fail(routine, key, "does not exist");
        return nullptr;
    }
    if (def->type != type) {
        fail(routine, key, "has another type");
        return nullptr;
    }
    s.keys.push_back(make_key(def));
    return &s.keys.back();
}

void warn_line(const std::string &path, int lineno, const char *what)
{
    std::fprintf(stderr, "karos: %s line %d: %s\n", path.c_str(), lineno, what);
}

void parse_line(Store &s, const std::string &line, int lineno)
{
    size_t eq = line.find('=');
    std::string name = eq == std::string::npos ? "" : trim(line.substr(0, eq));
    const KeyDef *def = name.empty() ? nullptr : find_def(name);
    if (def == nullptr) {
        std::string t = trim(line);
        if (!t.empty() && t[0] != '#')
            warn_line(s.path, lineno, "not a known keyword, kept as it is");
        Keyword k;
        k.raw = line;
        s.keys.push_back(k);
        return;
    }
    std::string value = line.substr(eq + 1);
    if (!value.empty() && value[0] == ' ') value.erase(0, 1);
    Keyword k = make_key(def);
    k.keep = true;
    if (def->type == 'C') {
        if (static_cast<int>(value.size()) > def->size) {
            warn_line(s.path, lineno, "value too long, cut");
            value.resize(def->size);
        }
        k.cval.replace(0, value.size(), value);
    } else {
        size_t start = 0;
        int elem = 0;
        bool bad = false, many = false;
        while (start <= value.size()) {
            size_t comma = value.find(',', start);
            std::string item = trim(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (elem >= def->size) {
                if (!item.empty()) many = true;
            } else if (!item.empty()) {
                char *end = nullptr;
                errno = 0;
                long v = std::strtol(item.c_str(), &end, 10);
                if (*end != '\0' || errno != 0 || v < -2147483647L - 1 || v > 2147483647L) bad = true;
                else k.ivals[elem] = static_cast<int>(v);
            }
            elem++;
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        if (bad) warn_line(s.path, lineno, "element not an integer, taken as 0");
        if (many) warn_line(s.path, lineno, "too many elements, the rest dropped");
    }
    for (Keyword &old : s.keys)
        if (old.def == def) {
            warn_line(s.path, lineno, "keyword given twice, the last one holds");
            old = k;
            return;
        }
    s.keys.push_back(k);
}

bool write_store(const Store &s)
{
    std::string tmp = s.path + ".new";
    FILE *f = std::fopen(tmp.c_str(), "w");
    if (f == nullptr) return false;
    for (const Keyword &k : s.keys) {
        if (k.def != nullptr && !k.keep) {
            continue;
        } else if (k.def == nullptr) {
            std::fprintf(f, "%s\n", k.raw.c_str());
        } else if (k.def->type == 'C') {
            size_t e = k.cval.find_last_not_of(' ');
            std::fprintf(f, "%s = %s\n", k.def->name,
                         e == std::string::npos ? "" : k.cval.substr(0, e + 1).c_str());
        } else {
            std::fprintf(f, "%s = ", k.def->name);
            for (size_t i = 0; i < k.ivals.size(); i++)
                std::fprintf(f, i ? ",%d" : "%d", k.ivals[i]);
            std::fputc('\n', f);
        }
    }
    bool ok = std::ferror(f) == 0;
    if (std::fclose(f) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), s.path.c_str()) != 0) ok = false;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

}  // namespace

extern "C" int SCSPRO(const char *program)
{
    (void)program;
    Store &s = store();
    if (s.started) return 0;
    s.started = true;
    const char *path = std::getenv("KAR_KEYFILE");
    if (path == nullptr || path[0] == '\0') return 0;
    s.path = path;
    FILE *f = std::fopen(path, "r");
    if (f == nullptr) {
        if (errno == ENOENT) return 0;  // created by SCSEPI
        std::fprintf(stderr, "karos: cannot read keyword file %s: %s\n", path, std::strerror(errno));
        std::exit(1);
    }
    std::string line;
    int lineno = 0;
    long total = 0;
    int c;
    do {
        c = std::getc(f);
        if (c != EOF && ++total > max_keyfile) {
            std::fclose(f);
            std::fprintf(stderr, "karos: keyword file %s is larger than %ld bytes\n", path, max_keyfile);
            std::exit(1);
        }
        if (c == EOF || c == '\n') {
            if (c == '\n' || !line.empty()) {
                lineno++;
                if (!line.empty() && line.back() == '\r') line.pop_back();
                parse_line(s, line, lineno);
            }
            line.clear();
        } else if (line.size() < 4096) {
            line += c == '\0' ? ' ' : static_cast<char>(c);
        }
    } while (c != EOF);
    bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) {
        std::fprintf(stderr, "karos: cannot read keyword file %s\n", path);
        std::exit(1);
    }
    return 0;
}

// Ends the program's use of the environment: writes the keywords back and
// checks that all output reached stdout.  Returns 0, or -1 after a failure
// (already reported on stderr); the program ends with that status.  The
// store is emptied, so that a new SCSPRO reads the keyword file again.
extern "C" int SCSEPI(void)
{
    Store &s = store();
    int status = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "karos: output could not be written\n");
        status = -1;
    }
    if (!s.path.empty() && !write_store(s)) {
        std::fprintf(stderr, "karos: cannot write keyword file %s\n", s.path.c_str());
        status = -1;
    }
    s = Store();  // a later SCSPRO starts afresh
    return status;
}

extern "C" int SCECNT(const char *action, int *cont, int *log, int *disp)
{
    Store &s = store();
    if (std::strcmp(action, "GET") == 0) {
        *cont = s.cont;
        *log = s.log;
        *disp = s.disp;
        return 0;
    }
    if (std::strcmp(action, "PUT") == 0) {
        s.cont = *cont;
        s.log = *log;
        s.disp = *disp;
        return 0;
    }
    return -1;
}

extern "C" int SCKRDI(const char *key, int felem, int maxvals, int *actvals, int *values,
                      int *unit, int *nullo)
{
    *actvals = 0;
    *unit = 0;
    *nullo = 0;
    Keyword *k = lookup("SCKRDI", key, 'I');
    if (k == nullptr) return -1;
    if (felem < 1 || felem > k->def->size || maxvals < 0)
        return fail("SCKRDI", key, "has no such elements");
    int n = std::min(maxvals, k->def->size - felem + 1);
    for (int i = 0; i < n; i++) values[i] = k->ivals[felem - 1 + i];
    *actvals = n;
    return 0;
}

extern "C" int SCKWRI(const char *key, const int *values, int felem, int nvals, int *unit)
{
    *unit = 0;
    Keyword *k = lookup("SCKWRI", key, 'I');
    if (k == nullptr) return -1;
    if (felem < 1 || nvals < 0 || felem - 1 + nvals > k->def->size)
        return fail("SCKWRI", key, "has no such elements");
    for (int i = 0; i < nvals; i++) k->ivals[felem - 1 + i] = values[i];
    k->keep = true;
    return 0;
}

// Copies characters fchar .. fchar + nochar - 1 of the blank-padded value;
// text must hold nochar + 1 characters.
extern "C" int SCKGETC(const char *key, int fchar, int nochar, int *actvals, char *text)
{
    *actvals = 0;
    text[0] = '\0';
    Keyword *k = lookup("SCKGETC", key, 'C');
    if (k == nullptr) return -1;
    if (fchar < 1 || fchar > k->def->size || nochar < 0)
        return fail("SCKGETC", key, "has no such characters");
    int n = std::min(nochar, k->def->size - fchar + 1);
    std::memcpy(text, k->cval.data() + fchar - 1, n);
    text[n] = '\0';
    *actvals = n;
    return 0;
}

// Reads maxvals elements of noelm characters from element felem on; text
// must hold noelm * maxvals + 1 characters.
extern "C" int SCKRDC(const char *key, int noelm, int felem, int maxvals, int *actvals,
                      char *text, int *unit, int *nullo)
{
    *unit = 0;
    *nullo = 0;
    if (noelm < 1) {
        *actvals = 0;
        text[0] = '\0';
        return fail("SCKRDC", key, "has no such elements");
    }
    int ok = SCKGETC(key, (felem - 1) * noelm + 1, noelm * maxvals, actvals, text);
    *actvals /= noelm;
    return ok;
}

extern "C" int SCTPUT(const char *line)
{
    if (std::fputs(line, stdout) == EOF || std::fputc('\n', stdout) == EOF) return -1;
    return 0;
}
