// Pieces shared by the driver programs TVXDRV and TVXHPJ: the device table
// file "device.dat" with its help sections and device records, the input
// format detection, the colour-table file and the print commands.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace drv {

// Input format codes after detection.
enum : int {
    FMT_NONE = 0,
    FMT_GKSVEX = 201,
    FMT_CGM = 211,
    FMT_WMF = 221,
    FMT_KYOCERA = 301,
    FMT_HPGL = 401,
    FMT_POST = 501,
};

enum class Program { TVXDRV, TVXHPJ };

// Field widths of the program state; longer names are refused, never cut.
constexpr int FILE_FIELD = 60;
constexpr int DEV_FIELD = 6;
constexpr int CMD_FIELD = 80;

// The program state, kept in plain globals as the driver programs do.
extern Program program;
extern char cfil[FILE_FIELD + 1];
extern char cdev[DEV_FIELD + 1];
extern char ctype[DEV_FIELD + 1];
extern char cmd1[CMD_FIELD + 1];
extern char cmd2[CMD_FIELD + 1];
extern int iconv;
extern int nhwxpg, nhwypg, ihwpag;
extern int nhwxor, nhwyor, ihwori;
extern int nwidth, nheight, ipsimg;
extern float xred[256], xgreen[256], xblue[256];
extern int nentry;
// The text that calls the site's print procedure, ending in a blank.
extern const char *site_procedure;

// Resets the state to its start values (used between runs in tests).
void reset_state();

// The path of the installation's "device.dat".
std::string device_table_path();
// Opens the installation's "device.dat" for reading, or returns nullptr.
std::FILE *open_device_table();

// Prints the program's help section; 1 when "device.dat" cannot be read.
int prthdr(const char *header);
int chkfil();
int qqcdev();
int qqsvlt(const char *file);
int prtfil(const char *device, const char *file, const char *c1, const char *c2, int dele);
int sym003(const char *file, const char *device, int dele);
int delblk(char *line);

// Copies a file name into a field of FILE_FIELD + 1 bytes; false after the
// message when it is longer.
bool take_file_name(char *field, const char *name);
// Adds ".met" to a plot file name whose last part has no extension; false
// after the message when that makes it longer than a file field.
bool add_met_extension(char *name);

// Quotes a text for the POSIX shell, so that it is one word whatever it holds.
std::string shell_quote(const char *text);

// Reads one line of any length with its newline (none at the end of a file
// without one); false at the end of the file.
bool read_line(std::FILE *f, std::string &line);
// The words of a line, split at blanks, tabs and line ends.
std::vector<std::string> words_of(const std::string &line);

// Reads a real as the C locale writes it, whatever the process locale:
// the files the drivers read always use a decimal point.
double c_strtod(const char *text, char **end);
// Reads a real from a column range of a fixed-format line; blanks read as
// 0. False when the field holds anything but one number.
bool column_real(const std::string &line, size_t first, size_t width, double *value);

// Removes a file the run is done with. Only a regular file, or a link to
// one, is removed; a device, FIFO or socket is left as it is, and a
// directory or a link to anything else is refused with a message.
enum class Removal { REMOVED, KEPT, REFUSED };
Removal remove_regular(const char *name);

} // namespace drv
