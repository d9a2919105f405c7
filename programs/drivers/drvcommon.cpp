// Device table file, format detection, colour-table file and print commands
// of the driver programs.
#include "drvcommon.h"

#include <locale.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "torvex_paths.h"
#include "devices/x11.h"

// Does the work the driver programs share: finds the number of a device, recognises the format of
// a plot file, loads a colour table and runs print commands. Results travel through the global
// fields as well as the return values, so cdev must be filled before qqcdev and cfil before
// chkfil. The global program decides which built-in table and which branches apply. qqcdev
// searches the built-in names first and then "device.dat", from which it also takes the print
// commands and page fields. Messages about failures go to standard output, and the caller learns
// of them from the return value.
extern char **environ;

namespace drv {

// Must be set before the functions below are called, since they read it at each call; reset_state
// leaves it alone.
Program program = Program::TVXDRV;
// Each field has one byte more than its width, for the terminating null.
char cfil[FILE_FIELD + 1];
char cdev[DEV_FIELD + 1];
char ctype[DEV_FIELD + 1];
char cmd1[CMD_FIELD + 1];
char cmd2[CMD_FIELD + 1];
// qqcdev sets this to 1 for built-in devices of TVXDRV numbered above 150 and for every built-in
// printer otherwise; an entry from "device.dat" leaves it as it was.
int iconv;
// The page size counts only when ihwpag is 1, which needs both values to be at least 1.
int nhwxpg, nhwypg, ihwpag;
int nhwxor, nhwyor, ihwori;
// ipsimg is 1 for a "colorimage", 2 for another "image" and 0 when chkfil found none.
int nwidth, nheight, ipsimg;
float xred[256], xgreen[256], xblue[256];
// Number of complete colours; while qqsvlt reads, it is also the index of the colour being filled.
int nentry;
// The trailing blank separates the procedure from the quoted file name that sym003 appends.
const char *site_procedure = "tvxprint ";

namespace {

// No row may use number 0, because qqcdev returns 0 for an undefined device and tests for it after
// its emulation search.
struct Row {
    const char *name;
    int number;
};

// TVXDRV's built-in devices, searched in this order.
const Row drv_table[27] = {
    {"NONE", -1}, {"CONS", 101}, {"VT34", 103}, {"XWIN", 75}, {"XWI1", 75},
    {"XWI2", 76}, {"XWI3", 77},  {"XWI4", 78},  {"XWI5", 79}, {"XWND", 80},
    {"GKSV", 201}, {"CGM", 211}, {"KYOC", 301}, {"HPGL", 401}, {"HPA4", 402},
    {"HPA3", 403}, {"HPA2", 404}, {"JAVA", 701}, {"HPA1", 405}, {"TEKT", 151},
    {"LN03", 161}, {"POST", 501}, {"PSCL", 502}, {"TIFF", 601}, {"IMAG", 602},
    {"PNG", 604},  {"WMF", 221},
};

// TVXHPJ's built-in printers.
const Row hpj_table[8] = {
    {"PCL1", 601}, {"PCL2", 602}, {"PCL3", 603}, {"PCL4", 604},
    {"PCL5", 605}, {"FX81", 701}, {"FX82", 702}, {"FX83", 703},
};

// The lengths 27 and 8 here and in table_end repeat the array bounds and must change with them.
const Row *table_begin() { return program == Program::TVXDRV ? drv_table : hpj_table; }
const Row *table_end() { return program == Program::TVXDRV ? drv_table + 27 : hpj_table + 8; }

// Copies text into a fixed field, cut to the field's width.
void set_field(char *field, size_t width, const char *text, size_t len)
{
    // The field needs width + 1 bytes, because the null goes behind a text of full width.
    if (len > width) len = width;
    std::memcpy(field, text, len);
    field[len] = '\0';
}

// Rounds a plot-unit value read from "device.dat" the way the page fields are kept.
int plot_units(const std::string &word)
{
    char *end = nullptr;
    const double v = c_strtod(word.c_str(), &end);
    // Text without a number, a NaN and values beyond 1e9 give 0. The range test must precede the
    // cast, as converting a double that does not fit an int is undefined.
    if (end == word.c_str() || v != v || v > 1e9 || v < -1e9) return 0;
    // The cast cuts toward zero, so 12.4 becomes 12 and 12.5 becomes 13.
    return static_cast<int>(v + 0.5);
}

// Runs a command line of the device table through the shell and returns
// its exit status, or -1 when it could not be run.
int run_command(const std::string &command)
{
    // Output still in the buffer would otherwise appear after that of the command.
    std::fflush(stdout);
    const char *argv[] = {"sh", "-c", command.c_str(), nullptr};
    pid_t pid;
    // posix_spawn returns an error number instead of setting errno. A shell that starts but does
    // not find the command is no error here; it shows up as a nonzero exit status.
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char **>(argv), environ) != 0) return -1;
    int status = 0;
    // A signal may interrupt the wait; it is then repeated, so the child's status is not lost.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    // A command ended by a signal has no exit status and yields -1, which callers treat like any
    // other failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A directory opens for reading but reads nothing.
bool is_directory(std::FILE *f)
{
    // The open stream is asked, not the name, so the answer concerns the very object that would be
    // read.
    struct stat st;
    return fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode);
}

// Says that "device.dat" could not be read, naming the file.
void unreadable_table()
{
    std::printf(" <<<< The file %s cannot be read!\n", device_table_path().c_str());
}

} // namespace

void reset_state()
{
    // An empty string needs only its first byte cleared. The colour arrays keep their old values,
    // but nentry 0 marks them as empty.
    cfil[0] = cdev[0] = ctype[0] = cmd1[0] = cmd2[0] = '\0';
    iconv = 0;
    nhwxpg = nhwypg = ihwpag = 0;
    nhwxor = nhwyor = ihwori = 0;
    nwidth = nheight = ipsimg = 0;
    nentry = 0;
}

std::string device_table_path()
{
    const char *root = std::getenv("TORVEX");
    // A variable that is set but empty counts as undefined, otherwise the path would become
    // "/device.dat".
    std::string path = (root != nullptr && root[0] != '\0') ? root : TORVEX_DEFAULT_ROOT;
    return path + "/device.dat";
}

// The caller closes the stream. A directory gives a null pointer just like a file that cannot be
// opened.
std::FILE *open_device_table()
{
    std::FILE *f = std::fopen(device_table_path().c_str(), "r");
    if (f != nullptr && is_directory(f)) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

bool read_line(std::FILE *f, std::string &line)
{
    line.clear();
    int c;
    while ((c = std::fgetc(f)) != EOF) {
        line.push_back(static_cast<char>(c));
        if (c == '\n') break;
    }
    // The line feed stays in the line, so a blank line is "\n" and still counts as read; a last
    // line without a line feed is returned too. Only the end of the file leaves the string empty.
    return !line.empty();
}

std::vector<std::string> words_of(const std::string &line)
{
    // The blanks of the C locale, whatever locale the process has.
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::vector<std::string> words;
    for (size_t p = 0; p < line.size();) {
        while (p < line.size() && blank(line[p])) ++p;
        const size_t start = p;
        while (p < line.size() && !blank(line[p])) ++p;
        // Trailing blanks bring the scan to the end without a word, and this test keeps an empty
        // one out of the list.
        if (p > start) words.push_back(line.substr(start, p - start));
    }
    return words;
}

double c_strtod(const char *text, char **end)
{
    // Under a locale with a decimal comma, strtod would stop at the point of "0.5" and give 0. The
    // locale object is made once, on the first call, and kept for the whole run.
    static const locale_t c_numeric = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    if (c_numeric == static_cast<locale_t>(0)) return std::strtod(text, end);
    return strtod_l(text, end, c_numeric);
}

// The column index first counts from 0. A blank field, or one beyond the end of the line, is a
// valid 0.
bool column_real(const std::string &line, size_t first, size_t width, double *value)
{
    const std::string field = first < line.size() ? line.substr(first, width) : std::string();
    const char *p = field.c_str();
    while (*p == ' ') ++p;
    if (*p == '\0') {
        *value = 0;
        return true;
    }
    char *end = nullptr;
    *value = c_strtod(p, &end);
    if (end == p) return false;
    while (*end == ' ' || *end == '\r') ++end;
    // Anything after the number other than blanks or carriage returns refuses the field, as in
    // "1.5 2", and so does a NaN; *value has been overwritten by then.
    return *end == '\0' && *value == *value;
}

Removal remove_regular(const char *name)
{
    struct stat st;
    if (lstat(name, &st) != 0) return Removal::REMOVED;
    bool regular = S_ISREG(st.st_mode);
    if (S_ISLNK(st.st_mode)) {
        struct stat target;
        // A link is judged by its target, and a dangling one counts as not regular. The unlink
        // below takes away the link itself, not the file it points to.
        regular = stat(name, &target) == 0 && S_ISREG(target.st_mode);
    } else if (!regular && !S_ISDIR(st.st_mode)) {
        // A device, FIFO or socket was written or read as it is.
        return Removal::KEPT;
    }
    if (!regular) {
        std::printf(" <<<< %s is not a regular file and is not removed!\n", name);
        return Removal::REFUSED;
    }
    // A name that vanished between the check and the unlink counts as removed.
    return unlink(name) == 0 || errno == ENOENT ? Removal::REMOVED : Removal::KEPT;
}

bool take_file_name(char *field, const char *name)
{
    // The test must come before the copy, since strcpy has no limit; a name of exactly FILE_FIELD
    // characters still fits. A refused name leaves the field unchanged.
    if (std::strlen(name) > FILE_FIELD) {
        std::printf(" <<<< The file name %s is too long!\n", name);
        return false;
    }
    std::strcpy(field, name);
    return true;
}

bool add_met_extension(char *name)
{
    // The dot is searched from the first ']', '/' or '\' onward, in that order of preference. In
    // "./plot" the search starts at "/plot", finds no dot, and the name becomes "./plot.met".
    const char *from = std::strchr(name, ']');
    if (from == nullptr) from = std::strchr(name, '/');
    if (from == nullptr) from = std::strchr(name, '\\');
    if (from == nullptr) from = name;
    if (std::strchr(from, '.') != nullptr) return true;
    // The 4 is the length of ".met"; the name is extended in place, so its buffer must hold
    // FILE_FIELD + 1 bytes.
    if (std::strlen(name) + 4 > FILE_FIELD) {
        std::printf(" <<<< The file name %s is too long!\n", name);
        return false;
    }
    std::strcat(name, ".met");
    return true;
}

// A quote cannot be escaped inside single quotes, so the word is closed, an escaped quote added
// and the word reopened: it's becomes 'it'\''s'. An empty text becomes '', which keeps its place
// as an argument.
std::string shell_quote(const char *text)
{
    std::string out = "'";
    for (const char *p = text; *p != '\0'; ++p) {
        if (*p == '\'')
            out += "'\\''";
        else
            out += *p;
    }
    out += '\'';
    return out;
}

int delblk(char *line)
{
    // Works in place, so the line must be writable; "lpr %  \n" becomes "lpr %".
    size_t n = std::strlen(line);
    while (n > 0 && (line[n - 1] == ' ' || line[n - 1] == '\n')) --n;
    line[n] = '\0';
    return 0;
}

int prthdr(const char *header)
{
    std::FILE *f = open_device_table();
    if (f == nullptr) {
        const char *root = std::getenv("TORVEX");
        if (root == nullptr || root[0] == '\0') std::printf("<<<< The environment TORVEX is not defined!\n");
        unreadable_table();
        return 1;
    }
    std::printf("\n");
    char line[80];
    bool open = false;
    int count = 0;
    while (std::fgets(line, sizeof line, f) != nullptr) {
        // Only the first 7 characters are compared, and the header line itself is not printed.
        if (std::strncmp(line, header, 7) == 0) {
            open = true;
            continue;
        }
        size_t len = std::strlen(line);
        while (len > 0 && line[len - 1] == ' ') --len;
        // The length still includes the line feed, so a line of at most nine characters before it
        // ends the section.
        if (len <= 10) {
            open = false;
            continue;
        }
        if (open && line[0] == '/' && line[1] == '*') {
            ++count;
            if (count % 23 == 0) {
                std::printf("\nPress RETURN to continue ... ");
                std::fflush(stdout);
                char answer[80];
                if (std::fgets(answer, sizeof answer, stdin) == nullptr) answer[0] = '\0';
                std::printf("\n\n");
            }
            std::printf("   %s", line);
        }
    }
    std::fclose(f);
    return 0;
}

int chkfil()
{
    std::FILE *f = std::fopen(cfil, "rb");
    if (f == nullptr) {
        // No disk prefix exists on this platform, so there is no second try.
        std::printf(" <<<< %s doesn't exist!\n", cfil);
        return FMT_NONE;
    }
    if (is_directory(f)) {
        std::fclose(f);
        std::printf(" <<<< %s is a directory!\n", cfil);
        return FMT_NONE;
    }
    unsigned char head[80];
    const size_t n = std::fread(head, 1, sizeof head, f);
    if (program == Program::TVXDRV) {
        // Both byte pairs are forms of the first CGM command that the general test below also
        // matches; here only these two are accepted.
        if (n >= 2 && head[0] == 0 && (head[1] == 0x21 || head[1] == 0x3F)) {
            std::fclose(f);
            return FMT_CGM;
        }
        static const unsigned char wmf[6] = {0x01, 0x00, 0x09, 0x00, 0x00, 0x03};
        if (n >= 6 && std::memcmp(head, wmf, 6) == 0) {
            std::fclose(f);
            return FMT_WMF;
        }
    } else {
        if (n < 2) {
            std::fclose(f);
            std::printf(">>>> Unexpected end of CGM file!\n");
            return FMT_NONE;
        }
        // The two bytes are joined high byte first, independent of the host. The upper 4 bits must
        // be 0 and the next 7 must be 1: 0x0021 shifted right by 5 gives 1, and the low 5 bits are
        // free.
        const unsigned word = (static_cast<unsigned>(head[0]) << 8) | head[1];
        if ((word >> 12) == 0 && ((word >> 5) & 0x7F) == 1) {
            std::fclose(f);
            return FMT_CGM;
        }
    }
    // The binary tests consumed up to 80 bytes, while the text tests need the first line.
    std::rewind(f);
    char line[80];
    if (std::fgets(line, sizeof line, f) == nullptr) {
        std::fclose(f);
        std::printf(" <<<< %s is empty!\n", cfil);
        return FMT_NONE;
    }
    // A file that matches none of the prefixes keeps this code, so an unknown text is not reported
    // as an error.
    int code = FMT_GKSVEX;
    if (std::strncmp(line, "!R!", 3) == 0)
        code = FMT_KYOCERA;
    else if (std::strncmp(line, " SP1", 4) == 0)
        code = FMT_HPGL;
    else if (std::strncmp(line, "%!PS-Adobe", 10) == 0)
        code = FMT_POST;
    if (code == FMT_POST && program == Program::TVXDRV) {
        // Up to 10 lines after the first are searched, or when the file has
        // the library's prologue (from "%%EndComments" to "%%EndProlog"),
        // up to 10 lines after it.
        // The image's width and height are words 4 and 5 of a line holding
        // "scale" and "[", or the two numbers in "scale w h 8 [", which may
        // stand on the line before the one that holds "image".
        std::string before, here;
        bool prologue = false;
        // Prologue lines are skipped without being counted, and its end resets the count.
        for (int counted = 0; counted < 10 && read_line(f, here);) {
            if (here.rfind("%%EndComments", 0) == 0) prologue = true;
            if (prologue) {
                if (here.rfind("%%EndProlog", 0) == 0) {
                    prologue = false;
                    counted = 0;
                }
                continue;
            }
            ++counted;
            const std::vector<std::string> w = words_of(here);
            if (here.find("scale") != std::string::npos && here.find('[') != std::string::npos && w.size() >= 5) {
                // In "0 0 scale 300 200 [" the words w[3] and w[4] are 300 and 200. In the form
                // "scale 100 80 8 [" they are the wrong words, which the search at the "image"
                // line then replaces.
                nwidth = plot_units(w[3]);
                nheight = plot_units(w[4]);
            }
            if (here.find("image") == std::string::npos) {
                // Keeps this line for the next round; read_line clears the other string before
                // filling it.
                before.swap(here);
                continue;
            }
            // Joining the two lines lets the five-word pattern match wherever the line break
            // falls.
            const std::vector<std::string> both = words_of(before + " " + here);
            for (size_t k = 0; k + 4 < both.size(); ++k)
                if (both[k] == "scale" && both[k + 3] == "8" && both[k + 4][0] == '[') {
                    nwidth = plot_units(both[k + 1]);
                    nheight = plot_units(both[k + 2]);
                }
            // "colorimage" contains "image", so both reach this point and only the longer word
            // tells them apart. The search ends at the first image.
            ipsimg = here.find("colorimage") != std::string::npos ? 1 : 2;
            break;
        }
    }
    std::fclose(f);
    return code;
}

int qqcdev()
{
    cmd1[0] = '\0';
    cmd2[0] = '\0';
    // Built-in names win, so an entry of "device.dat" with the same name is not reached.
    for (const Row *r = table_begin(); r != table_end(); ++r) {
        if (std::strcmp(cdev, r->name) != 0) continue;
        int number = r->number;
        if (program == Program::TVXDRV) {
            if (number == 101) {
                // CONS becomes 80, the number of XWND, when qqwchk sets its argument to 1. The
                // iconv test uses the number after this change, and neither 101 nor 80 sets it.
                int reachable = 0;
                qqwchk(&reachable);
                if (reachable == 1) number = 80;
            }
            if (number > 150) iconv = 1;
        } else {
            iconv = 1;
        }
        std::strcpy(ctype, cdev);
        return number;
    }
    if (program == Program::TVXDRV && std::strcmp(cdev, "MET1") >= 0 && std::strcmp(cdev, "MET9") <= 0) {
        std::strcpy(ctype, cdev);
        // The digit in the name gives the number: MET3 yields 50 + 3 = 53.
        return 50 + (cdev[3] - '0');
    }

    std::FILE *f = open_device_table();
    if (f == nullptr) {
        unreadable_table();
        std::printf(" <<<< The device %s is not defined!\n", cdev);
        return 0;
    }
    std::string raw;
    std::string lines[4];
    // Counts the lines collected for the current entry. An entry is four lines: name, emulation
    // with page values, print command, and the command used when the file is to be deleted.
    int nline = 0;
    bool found = false;
    while (read_line(f, raw)) {
        if (raw.size() > CMD_FIELD) raw.resize(CMD_FIELD);
        std::vector<char> buf(raw.begin(), raw.end());
        buf.push_back('\0');
        delblk(buf.data());
        const std::string line(buf.data());
        // Empty lines and those starting with '!' or '/' are passed over even inside an entry and
        // do not count toward its four lines.
        if (line.empty() || line[0] == '!' || line[0] == '/') continue;
        // A leading blank skips a line only between entries; inside one, the line belongs to the
        // entry.
        if (line[0] == ' ' && nline == 0) continue;
        // A line starting with '-' drops an unfinished entry, so the next line kept starts a new
        // one.
        if (line[0] == '-') {
            nline = 0;
            continue;
        }
        lines[nline++] = line;
        if (nline < 4) continue;
        nline = 0;
        std::string name = lines[0].substr(0, DEV_FIELD);
        // TVXDRV compares the name only up to its first blank, so further text may follow it on
        // the line.
        if (program == Program::TVXDRV) {
            const size_t blank = name.find(' ');
            if (blank != std::string::npos) name.resize(blank);
        }
        if (name == cdev) {
            found = true;
            break;
        }
    }
    std::fclose(f);
    if (!found) {
        std::printf(" <<<< The device %s is not defined!\n", cdev);
        return 0;
    }
    const std::string emulation = lines[1].substr(0, 4);
    // The commands are stored before the emulation is checked, so they stay filled even when the
    // function then returns 0.
    set_field(cmd1, CMD_FIELD, lines[2].c_str(), lines[2].size());
    set_field(cmd2, CMD_FIELD, lines[3].c_str(), lines[3].size());
    if (program == Program::TVXDRV) {
        std::string words[5];
        int k = 0;
        const std::string &e = lines[1];
        for (size_t p = 0; p < e.size() && k < 5;) {
            while (p < e.size() && e[p] == ' ') ++p;
            if (p >= e.size()) break;
            const size_t start = p;
            while (p < e.size() && e[p] != ' ') ++p;
            words[k++] = e.substr(start, p - start);
        }
        // words[0] is the emulation, then come page width, page height and the two origin values.
        // A missing partner counts as 0: with only "2100" given, the height is 0 and the page size
        // is rejected, yet the device itself is still used.
        if (!words[1].empty() || !words[2].empty()) {
            nhwxpg = plot_units(words[1]);
            nhwypg = plot_units(words[2]);
            if (nhwxpg < 1 || nhwypg < 1)
                std::printf("<<<< Not allowed page size in device.dat!\n");
            else
                ihwpag = 1;
        }
        if (!words[3].empty() || !words[4].empty()) {
            nhwxor = plot_units(words[3]);
            nhwyor = plot_units(words[4]);
            ihwori = 1;
        }
    }
    int number = 0;
    for (const Row *r = table_begin(); r != table_end(); ++r)
        if (emulation == r->name) number = r->number;
    if (number == 0) {
        std::printf(" <<<< The emulation %s is not defined!\n", emulation.c_str());
        return 0;
    }
    set_field(ctype, DEV_FIELD, emulation.c_str(), emulation.size());
    return number;
}

int qqsvlt(const char *file)
{
    std::FILE *f = std::fopen(file, "r");
    if (f == nullptr) {
        std::printf(" <<<< Open error in %s!\n", file);
        return 1;
    }
    if (is_directory(f)) {
        std::fclose(f);
        std::printf(" <<<< %s is a directory!\n", file);
        return 1;
    }
    nentry = 0;
    // Component the next number belongs to: 0 red, 1 green, 2 blue.
    int stored = 0;
    std::string word;
    for (;;) {
        // The next blank-separated word; a number is the whole word.
        word.clear();
        int c;
        while ((c = std::fgetc(f)) != EOF && std::isspace(c)) {
        }
        // Characters beyond 64 are read but not stored, so an overlong word is still consumed
        // whole.
        for (; c != EOF && !std::isspace(c); c = std::fgetc(f))
            if (word.size() < 64) word.push_back(static_cast<char>(c));
        if (word.empty()) break;
        // Tested before a number is stored, since index 256 lies outside the arrays: 256 colours
        // take 768 numbers, and the 769th word is refused.
        if (nentry == 256) {
            std::fclose(f);
            std::printf(" <<<< Too many records in %s!\n", file);
            return 1;
        }
        char *end = nullptr;
        const double v = c_strtod(word.c_str(), &end);
        if (end == word.c_str() || *end != '\0') {
            std::fclose(f);
            std::printf(" <<<< Not a number in %s!\n", file);
            return 1;
        }
        float *const component[3] = {xred, xgreen, xblue};
        component[stored][nentry] = static_cast<float>(v);
        // nentry grows only with the third component, so one or two numbers left over at the end
        // of the file are not counted as a colour.
        if (++stored == 3) {
            stored = 0;
            ++nentry;
        }
    }
    // Reading stops the same way at an error and at the end of the file; only ferror tells them
    // apart, and it must be asked before fclose.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        std::printf(" <<<< Read error in %s!\n", file);
        return 1;
    }
    if (nentry == 0) {
        std::printf(" <<<< %s holds no colours!\n", file);
        return 1;
    }
    return 0;
}

// Leaves the deletion to the site procedure, which is told DELE or KEEP as its last word. It
// returns 1 whether or not the command succeeded, so the result says nothing about success.
int sym003(const char *file, const char *device, int dele)
{
    std::string command = site_procedure;
    command += shell_quote(file);
    command += ' ';
    command += shell_quote(device);
    command += dele != 0 ? " DELE" : " KEEP";
    if (run_command(command) != 0) std::printf(" <<<< The print command failed!\n");
    return 1;
}

int prtfil(const char *device, const char *file, const char *c1, const char *c2, int dele)
{
    // The second command applies only when dele is exactly 1.
    const char *cmd = dele == 1 ? c2 : c1;
    // The prefix USER, in upper or lower case, hands the job to the site procedure, and no '%' is
    // needed then.
    if (program == Program::TVXDRV && strncasecmp(cmd, "USER", 4) == 0) {
        sym003(file, device, dele);
        return 0;
    }
    const char *percent = std::strchr(cmd, '%');
    if (percent == nullptr) {
        std::printf(" <<<< A %c ist missing in 'device.dat'!\n", '%');
        if (dele == 1) std::printf(" <<<< The file %s is kept!\n", file);
        return 1;
    }
    // The file name goes in as one quoted shell word, so no name can change
    // what the command does.
    std::string command(cmd, static_cast<size_t>(percent - cmd));
    // Only the first '%' is replaced; later ones stay in the command. "lpr % -h" with the file "a
    // b.ps" becomes lpr 'a b.ps' -h.
    command += shell_quote(file);
    command += percent + 1;
    if (run_command(command) != 0) {
        std::printf(" <<<< The print command failed!\n");
        if (dele == 1) std::printf(" <<<< The file %s is kept!\n", file);
        return 1;
    }
    // Removal comes only after the command succeeded, so a failed print does not cost the file. Of
    // the removal results only REFUSED counts as a failure; a device or FIFO that is kept does
    // not.
    if (program == Program::TVXDRV && dele == 1 && remove_regular(file) == Removal::REFUSED) return 1;
    return 0;
}

} // namespace drv
