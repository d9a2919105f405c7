// Level gate, argument checks, the message table, the warning printers and
// the public routines that steer the message stream.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "kernel/kernel.h"
#include "torvex.h"
#include "torvex_version.h"

// Lets library routines reject calls made at the wrong level or with bad arguments, and turns the
// rejection into one printed line. A public routine passes the level gate, which stores its name
// in the shared record, and then tests its arguments. A failed test goes to a warning printer,
// which has errmes count the warning and fetch its text, and then writes code, text and stored
// name to the message stream. The gate must therefore run before a check that can warn, or the
// line carries the name of an earlier routine.
void qqfirst(glbvar *rec);

namespace {

// The warning code is the index, so the order is fixed: code 2 must stay "Incorrect parameter" and
// code 53 "Not enough memory". Entry 0 is the blank text for codes outside 1 to 58, and a new
// message also needs the bound in errmes raised.
const char *const message_table[59] = {
    " ",
    "Negative parameter",
    "Incorrect parameter",
    "Incorrect level",
    "X coordinate out of page",
    "Y coordinate out of page",
    "Same tick number as in a call before",
    "First radius greater than second radius",
    "Start angle greater/equal end angle",
    "Step equal zero",
    "Begin and end of scaling are equal",
    "Axis length < 2",
    "Startlabel out of scaling",
    "Linear scaling must be used",
    "Linear interpolation must be used",
    "No call to legini before",
    "Too long string for legend line",
    "Not enough store for the legend buffer",
    "Incorrect character after the eushft operator",
    "The basealphabet cannot be used",
    "No metafile",
    "The routine must be called after tvxfin",
    "The metafile is deleted before",
    "Non positive minimum for log scaling (set to 0.1)",
    "Non positive maximum for log scaling (set to 1.0)",
    "Minimum equal maximum (added -1 and +1)",
    "Too many intersections",
    "Non positive values for log scaling",
    "Number of bars unequal number of main ticks",
    "Sum of data is zero",
    "Incorrect number of points",
    "Incorrect number of points for spline interpolation",
    "No increasing x coordinates for spline interpolation",
    "Incorrect viewpoint",
    "No call to grfini before",
    "Confusion of graf3d and graf3",
    "File error",
    "Incorrect filename",
    "Singular matrix",
    "Too many pages for CGM file (max. length 327 cm)",
    "File format and output device are incompatible",
    "Incorrect device for HPGL file",
    "More legend lines than calls to curve",
    "Instruction code: incorrect parameter",
    "Instruction code: incorrect tabulator index",
    "Instruction code: no integer value",
    "Instruction code: unknown command",
    "Blanking buffer overflow",
    "No call to psfont",
    "Fileformat is not PostScript",
    "Incorrect sign for step",
    "Non positive parameter",
    "Hiddenline overflow",
    "Not enough memory",
    "No call to imgfin",
    "No call to imgini",
    "Incorrect file format",
    "Control characters must be different",
    "Array is out of screen",
};

void copy_text(glbvar *rec, const char *s)
{
    // The fixed "%s" format keeps percent signs in the text literal, and a text longer than the
    // field is cut.
    std::snprintf(rec->msg.text, sizeof rec->msg.text, "%s", s);
}

// Upper-cased, blank-padded 4-character form of a keyword.
void keyword4(const char *keyword, char out[5])
{
    // "warning" gives "WARN" and "on" gives "ON" with two blanks; a null keyword gives four
    // blanks.
    int i = 0;
    if (keyword != nullptr) {
        for (; i < 4 && keyword[i] != '\0'; i++)
            out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(keyword[i])));
    }
    for (; i < 4; i++) out[i] = ' ';
    out[4] = '\0';
}

bool printing(const glbvar *rec)
{
    return rec->msg.unit != 0 && rec->msg.warnings != 0 && rec->io.msg != nullptr;
}

}  // namespace

glbvar *jqqlev(int min, int max, const char *name)
{
    if (qqsglb(0) == 0) qqfirst(qqgglb());
    glbvar *rec = qqgglb();
    // Stored before the level test, so that the warning below already names this routine.
    std::snprintf(rec->msg.routine, sizeof rec->msg.routine, "%s", name ? name : "");
    if (min <= rec->base.level && rec->base.level <= max) return rec;
    // At level 0 a message unit switched off earlier is turned on again, so unit 0 cannot hide
    // this warning.
    if (rec->base.level == 0) rec->msg.unit = 6;
    warni1(3, rec->base.level);
    return nullptr;
}

glbvar *chkini(const char *name)
{
    // Unlike jqqlev this never stops the caller: a wrong level is warned about, but the record
    // still comes back and the setting is made.
    glbvar *rec = jqqlev(1, 3, name);
    return rec ? rec : qqgglb();
}

int jqqval(int v, int lo, int hi)
{
    // A range with lo above hi has no upper bound: with lo 1 and hi 0, 5 passes and 0 is refused.
    if (v < lo || (lo <= hi && v > hi)) {
        warni1(2, v);
        return 1;
    }
    return 0;
}

int jqqind(const char *list, int n, const char *keyword)
{
    // Entries start at multiples of five, four characters plus a separator, so short keywords must
    // be blank-padded in the list. In "OFF +ON  " the keyword "on" matches at offset 5 and gives
    // 2. Only the first four characters count, in either case; no match warns and gives 0.
    char key[5];
    keyword4(keyword, key);
    const size_t len = list ? std::strlen(list) : 0;
    for (int i = 0; i < n; i++) {
        const size_t at = static_cast<size_t>(i) * 5;
        if (at >= len) break;
        char item[5];
        int k = 0;
        for (; k < 4 && at + k < len && list[at + k] != '+'; k++)
            item[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(list[at + k])));
        for (; k < 4; k++) item[k] = ' ';
        item[4] = '\0';
        if (std::memcmp(item, key, 4) == 0) return i + 1;
    }
    warnc1(2, keyword ? keyword : "");
    return 0;
}

// 1 for a leap year of the Gregorian calendar, else 0.
int jqqyea(int year)
{
    if (year % 4 != 0) return 0;
    // 2024 and 2000 give 1, 1900 gives 0.
    return (year % 100 != 0 || year % 400 == 0) ? 1 : 0;
}

int jqqdat(int day, int month, int year)
{
    int bad = 0;
    // A separate flag is needed because the offending value can itself be 0, as with day 0.
    bool wrong = true;
    if (day < 1 || day > 31)
        bad = day;
    else if (month < 1 || month > 12)
        bad = month;
    else if (year <= 999)
        bad = year;
    else if (month == 2 && (day > 29 || (day == 29 && jqqyea(year) == 0)))
        bad = day;
    else
        wrong = false;
    if (!wrong) return 0;
    warni1(2, bad);
    return 1;
}

void errmes(glbvar *rec, int code)
{
    // Counted before the tests below, so silenced warnings count too.
    rec->msg.count++;
    // A code above 100 leaves the text untouched, so a text set beforehand with qqserr is the one
    // printed.
    if (rec->msg.unit == 0 || rec->msg.warnings == 0 || code > 100) return;
    if (code < 1 || code > 58) {
        // Goes to standard output whatever stream is set; the caller then prints its own warning
        // with the blank text.
        std::printf("<<<< Incorrect parameter in errmes! (%4d)\n", code);
        copy_text(rec, message_table[0]);
        return;
    }
    copy_text(rec, message_table[code]);
}

void qqserr(const char *text)
{
    glbvar *rec = qqgglb();
    if (rec != nullptr) copy_text(rec, text ? text : "");
}

void warnin(int code)
{
    glbvar *rec = qqgglb();
    if (rec == nullptr) return;
    // Must come before the printing test, since errmes also does the counting.
    errmes(rec, code);
    if (!printing(rec)) return;
    std::fprintf(rec->io.msg, " <<<< Warning %3d: %s in %s!\n", code, rec->msg.text, rec->msg.routine);
}

void warni1(int code, int value)
{
    glbvar *rec = qqgglb();
    if (rec == nullptr) return;
    errmes(rec, code);
    if (!printing(rec)) return;
    std::fprintf(rec->io.msg, " <<<< Warning %3d: %s in %s!   (%4d)\n", code, rec->msg.text,
                 rec->msg.routine, value);
}

void warnc1(int code, const char *text)
{
    glbvar *rec = qqgglb();
    if (rec == nullptr) return;
    errmes(rec, code);
    if (!printing(rec)) return;
    std::fprintf(rec->io.msg, " <<<< Warning %3d: %s in %s!   (%s)\n", code, rec->msg.text,
                 rec->msg.routine, text ? text : "");
}

void qqfail(glbvar *rec, int code, bool told)
{
    if (rec == nullptr || rec->io.status != 0) return;
    rec->io.status = code;
    rec->io.status_told = told ? 1 : 0;
}

void qqfrep(glbvar *rec)
{
    if (rec->io.status == 0 || rec->io.status_told != 0) return;
    rec->io.status_told = 1;
    if (rec->io.status == 36)
        warnc1(36, rec->outfile.name);
    else
        warnin(rec->io.status);
}

void qqexcp()
{
    glbvar *rec = qqgglb();
    if (rec == nullptr) return;
    warnin(53);
    // Recorded as told because the warning has just been given, so qqfrep stays quiet about it; a
    // failure recorded earlier is kept instead.
    qqfail(rec, 53, true);
}

extern "C" {

void errdev(const char *keyword)
{
    glbvar *rec = jqqlev(0, 0, "ERRDEV");
    if (rec == nullptr) return;
    int i = jqqind("CONS+FILE", 2, keyword);
    // CONS is stored as 0 and FILE as 1; an unknown keyword leaves the setting alone.
    if (i != 0) rec->msg.err_dev = i - 1;
}

void errfil(const char *name)
{
    glbvar *rec = jqqlev(0, 0, "ERRFIL");
    if (rec == nullptr) return;
    // A refused name leaves both the old name and the flag as they were.
    if (!qqfnam(name, rec->msg.err_name)) return;
    rec->msg.err_named = 1;
}

void errmod(const char *kind, const char *mode)
{
    glbvar *rec = chkini("ERRMOD");
    // Both keywords are checked before anything is stored, so a bad mode changes nothing. For
    // "all" and "on", i is 4 and j is 2, and all three switches become 1.
    int i = jqqind("WARN+CHEC+PROT+ALL ", 4, kind);
    if (i == 0) return;
    int j = jqqind("OFF +ON  ", 2, mode);
    if (j == 0) return;
    const int v = j - 1;
    if (i == 1 || i == 4) rec->msg.warnings = v;
    if (i == 2 || i == 4) rec->curve.data_check = v;
    if (i == 3 || i == 4) rec->area.protocol = v;
}

void nochek(void)
{
    glbvar *rec = chkini("NOCHEK");
    rec->curve.data_check = 0;
}

void unit(FILE *stream)
{
    glbvar *rec = chkini("UNIT");
    if (stream == nullptr) {
        // Only the unit is cleared; the stream stays in the record and getuni still returns it.
        rec->msg.unit = 0;
        return;
    }
    rec->msg.unit = (stream == stdout) ? 6 : 1;
    rec->io.msg = stream;
}

FILE *getuni(void)
{
    glbvar *rec = jqqlev(1, 3, "GETUNI");
    if (rec == nullptr) return nullptr;
    return rec->io.msg;
}

int getlev(void)
{
    glbvar *rec = jqqlev(0, 3, "GETLEV");
    // A level outside 0 to 3 is warned about and reported as 0.
    return rec ? rec->base.level : 0;
}

// The library version: a constant, without a gate, so that a routine that
// asks it keeps its own name in later warnings.
float getver(void) { return static_cast<float>(TORVEX_VERSION); }

}  // extern "C"
