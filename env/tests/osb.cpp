// Byte files by descriptor. Opening for reading is transparent to
// compression: a file whose name ends in a known suffix, or that exists only
// with such a suffix added, is read from a decompression command started on
// a pipe. The suffixes and commands come from the decompression table.
#include "oslayer.h"
#include "osinternal.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

constexpr int max_entries = 20;
constexpr int max_suffix = 7;
constexpr int max_command = 79;
constexpr int max_line = 99;
constexpr int pipe_slots = 64;

struct ZEntry {
    char suffix[max_suffix + 1];
    char command[max_command + 1];
};

ZEntry table[max_entries] = {{".Z", "zcat"}, {".z", "gunzip -c"}};
int table_count = 2;
int longest_suffix = 2;
bool table_loaded = false;

// The decompressor behind each pipe descriptor (0: no pipe).
pid_t pipe_child[pipe_slots];

inline bool is_blank(char c) { return c == ' ' || c == '\t'; }

void table_warning(const std::string &file, int line, const char *what)
{
    std::fprintf(stderr, "osbzload: %s, line %d: %s, line skipped\n", file.c_str(), line, what);
}

// One line of the table file (without its newline): appends an entry, or
// says why the line cannot be one.
void parse_table_line(const std::string &file, int lineno, const char *line)
{
    if (line[0] == '#')
        return;
    const char *p = line;
    while (is_blank(*p))
        ++p;
    const char *suffix = p;
    while (*p && !is_blank(*p))
        ++p;
    const size_t slen = static_cast<size_t>(p - suffix);
    if (slen == 0)
        return;
    while (is_blank(*p))
        ++p;
    const char *command;
    size_t clen;
    if (*p == '"') {
        command = ++p;
        while (*p && *p != '"')
            ++p;
    } else {
        command = p;
        while (*p && !is_blank(*p))
            ++p;
    }
    clen = static_cast<size_t>(p - command);
    if (clen == 0)
        return;
    if (slen > max_suffix) {
        table_warning(file, lineno, "suffix longer than 7 characters");
        return;
    }
    if (clen > max_command) {
        table_warning(file, lineno, "command longer than 79 characters");
        return;
    }
    size_t words = 0;
    for (size_t i = 0; i < clen; ++i)
        if (!is_blank(command[i]))
            ++words;
    if (words == 0) {
        table_warning(file, lineno, "command without a program");
        return;
    }
    if (table_count >= max_entries)
        return;
    ZEntry &e = table[table_count++];
    std::memcpy(e.suffix, suffix, slen);
    e.suffix[slen] = '\0';
    std::memcpy(e.command, command, clen);
    e.command[clen] = '\0';
    if (static_cast<int>(slen) > longest_suffix)
        longest_suffix = static_cast<int>(slen);
}

void load_table()
{
    table_loaded = true;
    std::string file;
    const char *named = std::getenv("DECOMPRESS_TABLE");
    if (named)
        file = named;
    else if (const char *d = std::getenv("KAR_INCLUDE"))
        file = std::string(d) + "/decompress.dat";
    if (file.empty())
        return;
    FILE *f = std::fopen(file.c_str(), "re");
    if (!f) {
        // The file under KAR_INCLUDE is optional; one named on its own
        // should be there.
        if (named)
            std::fprintf(stderr, "osbzload: cannot read %s: %s\n", file.c_str(), std::strerror(errno));
        return;
    }
    char buf[max_line + 2]; // the line, its newline and the NUL
    int lineno = 0;
    while (std::fgets(buf, sizeof buf, f)) {
        ++lineno;
        size_t len = std::strlen(buf);
        if (len > 0 && buf[len - 1] == '\n') {
            buf[--len] = '\0';
        } else if (!std::feof(f)) {
            // Longer than a line may be: skip the rest rather than take a
            // truncated command.
            int c;
            while ((c = std::fgetc(f)) != EOF && c != '\n') {
            }
            table_warning(file, lineno, "line longer than 99 characters");
            continue;
        }
        parse_table_line(file, lineno, buf);
    }
    std::fclose(f);
}

void ensure_table()
{
    if (!table_loaded)
        load_table();
}

bool ends_with(const char *path, const char *suffix)
{
    const size_t n = std::strlen(path), s = std::strlen(suffix);
    return n >= s && std::memcmp(path + n - s, suffix, s) == 0;
}

int find_existing(const char *path, std::string &name)
{
    for (int k = table_count - 1; k >= 0; --k) {
        std::string candidate = std::string(path) + table[k].suffix;
        struct stat st;
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            name = std::move(candidate);
            return k;
        }
    }
    return -1;
}

// The command text of an entry for a path: the first '*' replaced by the
// path, or the path appended after a blank.
std::string command_text(const char *path, const char *command)
{
    const char *star = std::strchr(command, '*');
    if (star)
        return std::string(command, star) + path + (star + 1);
    return std::string(command) + ' ' + path;
}

// The same command as an argument vector for direct execution: the
// command's words, with the path placed into the word holding the first '*'
// or appended as a word of its own. The path stays one argument whatever it
// holds, so no character of a file name can change what is run.
std::vector<std::string> command_words(const char *path, const char *command)
{
    std::vector<std::string> words;
    const char *star = std::strchr(command, '*');
    bool placed = false;
    const char *p = command;
    while (*p) {
        while (is_blank(*p))
            ++p;
        if (!*p)
            break;
        const char *start = p;
        while (*p && !is_blank(*p))
            ++p;
        if (star && !placed && star >= start && star < p) {
            words.push_back(std::string(start, star) + path + std::string(star + 1, p));
            placed = true;
        } else {
            words.emplace_back(start, p);
        }
    }
    if (!star)
        words.emplace_back(path);
    return words;
}

// Prints the command as one line: control characters of a file name are
// shown as '?'.
void show_command(const std::string &text)
{
    std::string line = text;
    for (char &c : line)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            c = '?';
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

pid_t wait_child(pid_t pid, int *status)
{
    pid_t r;
    do {
        r = waitpid(pid, status, 0);
    } while (r < 0 && errno == EINTR);
    return r;
}

// Starts the decompressor of a table entry for a file; returns the read end
// of its output pipe as osbopen does.
int open_pipe(const char *path, int index)
{
    show_command(command_text(path, table[index].command));
    std::vector<std::string> words = command_words(path, table[index].command);
    std::vector<char *> argv;
    for (std::string &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        oserror = errno;
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    pid_t pid;
    const int err = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (err != 0) {
        close(fds[0]);
        oserror = err;
        return -1;
    }
    const int fd = fds[0];
    if (fd >= pipe_slots) {
        // No slot to remember the decompressor: end it and give the
        // descriptor back.
        close(fd);
        kill(pid, SIGKILL);
        int status;
        wait_child(pid, &status);
        oserror = EINVAL;
        return -2;
    }
    pipe_child[fd] = pid;
    return fd;
}

int seek_to(int fd, int offset)
{
    if (lseek(fd, offset, SEEK_SET) < 0) {
        oserror = errno;
        return -1;
    }
    return 0;
}

int checked(ssize_t r)
{
    if (r < 0) {
        oserror = errno;
        return -1;
    }
    return static_cast<int>(r);
}

} // namespace

extern "C" {

int osbzload(void)
{
    ensure_table();
    return table_count;
}

int osbzsuffix(const char *path)
{
    ensure_table();
    for (int k = table_count - 1; k >= 0; --k)
        if (ends_with(path, table[k].suffix))
            return k;
    return -1;
}

int osbzfind(const char *path, char *name, int size)
{
    ensure_table();
    std::string found;
    const int k = find_existing(path, found);
    if (k < 0)
        return -1;
    if (size <= 0 || found.size() >= static_cast<size_t>(size)) {
        oserror = ERANGE;
        return -1;
    }
    std::memcpy(name, found.c_str(), found.size() + 1);
    return k;
}

char *osbzcmd(const char *path, int index)
{
    ensure_table();
    if (index < 0 || index >= table_count) {
        oserror = EINVAL;
        return nullptr;
    }
    const std::string text = command_text(path, table[index].command);
    if (text.size() >= INT_MAX)
        return nullptr;
    char *copy = static_cast<char *>(osqget(static_cast<int>(text.size()) + 1));
    if (copy)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

int osbopen(const char *path, int mode)
{
    if (!path || !*path) {
        oserror = ENOENT;
        return -1;
    }
    static const int flags[4] = {O_RDONLY, O_WRONLY | O_CREAT | O_TRUNC, O_RDWR,
                                 O_WRONLY | O_CREAT | O_APPEND};
    mode &= 3;
    if (mode != 0) {
        const int fd = open(path, flags[mode], 0666);
        if (fd < 0)
            oserror = errno;
        return fd;
    }

    ensure_table();
    int index = osbzsuffix(path);
    if (index >= 0)
        return open_pipe(path, index);
    const int fd = open(path, O_RDONLY);
    if (fd >= 0)
        return fd;
    const int kept = errno;
    std::string name;
    index = find_existing(path, name);
    if (index < 0) {
        oserror = kept;
        return -1;
    }
    return open_pipe(name.c_str(), index);
}

int osbclose(int fd)
{
    if (fd >= 0 && fd < pipe_slots && pipe_child[fd] > 0) {
        const pid_t pid = pipe_child[fd];
        pipe_child[fd] = 0;
        const int closed = close(fd);
        const int close_error = errno;
        int status = 0;
        if (wait_child(pid, &status) < 0) {
            oserror = errno;
            return -1;
        }
        if (closed != 0) {
            oserror = close_error;
            return -1;
        }
        // A decompressor that failed (a corrupt or truncated archive) must
        // not pass for a complete short file. One ended by SIGPIPE only saw
        // its reader stop early.
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            os_set_message("Decompression command failed with status %d", WEXITSTATUS(status));
            return -1;
        }
        if (WIFSIGNALED(status) && WTERMSIG(status) != SIGPIPE) {
            os_set_message("Decompression command killed by signal %d", WTERMSIG(status));
            return -1;
        }
        return 0;
    }
    if (fd >= 0 && fd <= 2)
        return -1;
    if (close(fd) != 0) {
        oserror = errno;
        return -1;
    }
    return 0;
}

int osbread(int fd, char *buf, int n)
{
    if (n < 0) {
        oserror = EINVAL;
        return -1;
    }
    ssize_t r;
    do {
        r = read(fd, buf, static_cast<size_t>(n));
    } while (r < 0 && errno == EINTR);
    if (r == 0 && n > 0) {
        oserror = 0;
        return -1;
    }
    return checked(r);
}

int osbreadat(int fd, int offset, char *buf, int n)
{
    if (n < 0) {
        oserror = EINVAL;
        return -1;
    }
    if (seek_to(fd, offset) != 0)
        return -1;
    return checked(read(fd, buf, static_cast<size_t>(n)));
}

int osbwrite(int fd, const char *data, int n)
{
    if (n < 0) {
        oserror = EINVAL;
        return -1;
    }
    ssize_t r;
    do {
        r = write(fd, data, static_cast<size_t>(n));
    } while (r < 0 && errno == EINTR);
    return checked(r);
}

int osbwriteat(int fd, int offset, const char *data, int n)
{
    if (n < 0) {
        oserror = EINVAL;
        return -1;
    }
    if (seek_to(fd, offset) != 0)
        return -1;
    return checked(write(fd, data, static_cast<size_t>(n)));
}

int osbseek(int fd, int offset, int origin)
{
    const off_t r = lseek(fd, offset, origin);
    if (r < 0) {
        oserror = errno;
        return -1;
    }
    if (r > INT_MAX) {
        oserror = EOVERFLOW;
        return -1;
    }
    return static_cast<int>(r);
}

int osbputs(int fd, const char *text)
{
    // The text and its newline in one write, without touching the caller's
    // string (it may be read-only).
    char newline = '\n';
    struct iovec parts[2] = {{const_cast<char *>(text), std::strlen(text)}, {&newline, 1}};
    return checked(writev(fd, parts, 2));
}

} // extern "C"
