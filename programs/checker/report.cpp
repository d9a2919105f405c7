// Report lines in the checker's fixed formats.
#include "checker.h"


namespace tvxprv {

// Writes the checker's messages and the two framed boxes. All output passes through put_record,
// which adds the line feed itself, so callers pass their texts without one. A message about a name
// is two records: name_message prints the name with the record number, then echo_record repeats
// the source line held in chk.crecrd. Text and number there must therefore belong to the same
// statement when name_message is called.
void put_record(std::FILE* unit, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), unit);
    std::fputc('\n', unit);
}

// The width is a minimum: 42 gets three leading blanks, while 123456 is printed in full and makes
// the line one column longer.
std::string i5(long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%5ld", value);
    return text;
}

// chkfil sets crecrd only at an initial line, so a continued statement is echoed by its first
// record, with '!' comment cut and TABs expanded.
void echo_record(Checker& chk)
{
    put_record(chk.cerror.unit, " " + chk.crecrd.text);
}

// The text follows the number directly, so it has to bring its own leading blank or punctuation.
void name_message(Checker& chk, std::string_view name, std::string_view text)
{
    put_record(chk.cerror.unit, std::string(" <<<<  ") + std::string(name) + " in record " +
                                    i5(chk.crecrd.number) + std::string(text));
    echo_record(chk);
}

// The usage box, printed for a command line without arguments.
const char* const ctit[20] = {
    "/*************************************************************/",
    "/**                       T V X P R V                       **/",
    "/**                                                         **/",
    "/**  TVXPRV checks the use of TORVEX routines in a FORTRAN  **/",
    "/**  program. The type and dimension of parameters and the  **/",
    "/**  overlapping of  common block and routine  names  with  **/",
    "/**  internal TORVEX declarations will be checked.          **/",
    "/**                                                         **/",
    "/**  Command:    TVXPRV    filename[.for]   [options]       **/",
    "/**                                                         **/",
    "/**  filename    describes the file containing the FORTRAN  **/",
    "/**              code. The file extension can be omitted.   **/",
    "/**  options     is an  optional field  of keywords:        **/",
    "/**   -l         enables level check.                       **/",
    "/**   -nc        disables check of common block names.      **/",
    "/**   -np        disables parameter check.                  **/",
    "/**   -nr        disables check of routine names.           **/",
    "/**   -nu        disables check of logical units.           **/",
    "/**   -v         prints program version and author.         **/",
    "/*************************************************************/",
};

// The bound must equal the number of strings; a larger one would leave null pointers that
// version_box then tries to print.
const char* const version_lines[7] = {
    "+--------------------------------------------------------+",
    "|  TVXPRV, Version 7.6,  The program is written by:      |",
    "|                                                        |",
    "|  the developers of the TORVEX plotting library,        |",
    "|  the checker of Fortran programs that call its         |",
    "|  routines.                                             |",
    "+--------------------------------------------------------+",
};

void usage_box(std::FILE* unit)
{
    // Each line of the box is a 70-character field: the frame and 9 blanks.
    put_record(unit, "");
    for (const char* line : ctit)
        put_record(unit, "     " + field(line, 70));
    put_record(unit, "");
}

// These lines are printed at their own length, unlike the padded ones of usage_box.
void version_box(std::FILE* unit)
{
    put_record(unit, "");
    for (const char* line : version_lines)
        put_record(unit, std::string("   ") + line);
    put_record(unit, "");
}

}  // namespace tvxprv
