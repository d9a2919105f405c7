// TVXPRV, the checker of Fortran sources that call the TORVEX library.
//
// The program reads one fixed-form Fortran 77 file, joins its records into
// statements and reports calls of the library's routines with a wrong
// argument list or at a wrong level, calls of the library's internal
// routines, and user routines, COMMON blocks and file units that clash with
// the library's own.  It knows the library only through its own tables and
// links nothing of it; its routines live in their own namespace.
//
// Positions in statements are 1-based, as the statement buffer is a
// fixed-length Fortran-style field: a position outside the buffer reads as a
// blank, so no scan can run past its end.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tvxprv {

inline constexpr int kRecordLength = 72;       // columns of a source record
inline constexpr int kStatementLength = 2001;  // statement buffer
inline constexpr int kMaxContinuationLength = 1934;
inline constexpr int kMaxSymbols = 1000;
inline constexpr int kNameLength = 8;          // kept characters of a name
inline constexpr int kPatternLength = 50;      // compared pattern field
inline constexpr int kMaxArgument = 500;       // kept characters of an argument
inline constexpr char kDefaultImplicit[] = "XXXXXXXXIIIIIIXXXXXXXXXXXX";

// The five checks, 1 = on.
struct Switches {
    int param = 1;    // argument lists of calls
    int unit = 1;     // I/O on the library's units
    int routine = 1;  // user routines and calls named like library routines
    int common = 1;   // COMMON block names
    int level = 0;    // levels of calls
};

// Errors found so far, and the stream of all check messages.
struct ErrorCount {
    long count = 0;
    std::FILE* unit = stdout;
};

// The first record of the statement being checked, as it was read (after
// comment cutting and TAB expansion), and its record number.
struct StatementRecord {
    std::string text = std::string(kRecordLength, ' ');
    long number = 0;
};

// One entry of the symbol list: a name of the current program unit with its
// type letter and its number of dimensions (0 for a scalar).
struct Symbol {
    std::string name;
    char type;
    int dims;
};

struct Checker {
    Switches ccheck;
    ErrorCount cerror;
    char clevel = '0';           // tracked level of the program, '0' to '3'
    StatementRecord crecrd;
    std::vector<Symbol> clist;   // at most kMaxSymbols entries
    std::string cimplc = kDefaultImplicit;  // type letters of A to Z
};

// How the reading of a source ended.
enum class ScanEnd {
    complete,        // end of file reached
    overflow,        // too many continuation lines, the rest is unchecked
    read_error,      // the file could not be read on
};

// ---- reading (source.cpp)
// Reads the source record by record, builds statements and hands each one
// to chksmt.
ScanEnd chkfil(Checker& chk, std::FILE* source);
// Reads the next record: true with the record's first 72 columns, blank
// padded, or false at end of file or on a read error (ferror tells which).
bool read_record(std::FILE* source, std::string& record);
// Cuts a '!' comment outside apostrophes and expands TABs to 8 blanks.
void cut_comment(std::string& record);
void expand_tabs(std::string& record);

// ---- statements (statements.cpp)
char at(std::string_view text, int position);
void chksmt(Checker& chk, std::string& statement, int& length);
void dblank(std::string& text, int& length);
void upstr(std::string& text, int n);
int trmlen(std::string_view text, int n);
void sliste(Checker& chk, std::string_view statement, int length, int start, char letter);
void sdimen(Checker& chk, std::string_view statement, int length, int start);
void simplc(Checker& chk, std::string_view statement, int start);
void setimp(Checker& chk, std::string_view statement, char letter, int position);
void reset_unit(Checker& chk);
int find_symbol(const Checker& chk, std::string_view name);
char implicit_type(const Checker& chk, char first);

// ---- call checking (calls.cpp)
void chksb1(Checker& chk, std::string_view statement, int length, int start);
std::string gtype1(const Checker& chk, std::string_view statement, int length, int start);
void trmtyp(const Checker& chk, std::string_view argument, char& letter, int& dims);
void vartyp(const Checker& chk, std::string_view token, int reference, char& letter, int& dims);
char getop1(char left, char right);
bool patterns_match(std::string_view user, std::string_view reference);
std::string called_name(std::string_view statement, int start, char stop);

// ---- name, COMMON and unit checks (names.cpp)
void chksb2(Checker& chk, std::string_view statement, int start);
void chkcom(Checker& chk, std::string_view statement, int start);
void chkuni(Checker& chk, std::string_view statement, int start);

// ---- tables (tables.cpp)
struct PublicRow {
    const char* pattern;  // columns 1 to 36 of the row
    const char* levels;   // columns 37 to 40: the levels allowed
};
struct Crout1 {
    const PublicRow* public_rows;
    const char* const* internal_rows;
    const char* const* common_rows;
};
struct Crout2 {
    int public_rows;
    int internal_rows;
    int common_rows;
};
extern const Crout1 crout1;
extern const Crout2 crout2;
// Rows whose name (columns 1 to 6, or 1 to 7 with the blank after it for the
// internal table) is the given 6-character name; nullptr when none.
const PublicRow* find_public(std::string_view name);
const char* find_internal(std::string_view name);
bool find_common(std::string_view name);
// A pattern blank-padded or cut to n columns.
std::string field(std::string_view text, int n);

// ---- report lines (report.cpp)
// Writes one record (the text and a newline) to a stream.
void put_record(std::FILE* unit, std::string_view text);
// An integer right-aligned in 5 columns (wider when it does not fit).
std::string i5(long value);
// The message form of the name checks: the name, the record number and the
// text on one line, the statement's first record on the next.
void name_message(Checker& chk, std::string_view name, std::string_view text);
// One blank followed by the statement's first record.
void echo_record(Checker& chk);
// The usage box (20 lines of 63 characters) and the version box (7 lines of
// 58 characters), each with the empty lines around it.
extern const char* const ctit[20];
extern const char* const version_lines[7];
void usage_box(std::FILE* unit);
void version_box(std::FILE* unit);

}  // namespace tvxprv
