// The checker's reader, statement scanner, symbol list and argument typing.
#include "checker_support.h"

#include <gtest/gtest.h>

namespace tvxprv {
namespace {

// Runs one statement through chksmt as chkfil would hand it over.
void statement(Checker& chk, const std::string& text)
{
    // The buffer is blank out to the full statement length, while length counts only the text
    // itself. Nothing is reset between calls, so successive statements on one chk build on each
    // other's symbols, implicit table and level.
    std::string buffer(kStatementLength, ' ');
    buffer.replace(0, text.size(), text);
    int length = static_cast<int>(text.size());
    chksmt(chk, buffer, length);
}

// The type letter and dimension count recorded for a name, "-" for none.
std::string symbol(const Checker& chk, const std::string& name)
{
    int k = find_symbol(chk, name);
    // A negative index means the name is unknown, and it has to be caught before the cast to
    // size_t turns it into a huge index. After REAL*8 A(10,20) the result for A is "D2".
    if (k < 0)
        return "-";
    const Symbol& s = chk.clist[static_cast<std::size_t>(k)];
    return std::string(1, s.type) + std::to_string(s.dims);
}

// The normalised form of a statement and the user pattern of its call.
std::string pattern_of(const Checker& chk, const std::string& call)
{
    std::string buffer(kStatementLength, ' ');
    buffer.replace(0, call.size(), call);
    int length = static_cast<int>(call.size());
    // Blanks go first, because dblank shortens length and upstr then works on the shorter text.
    // What is left reads CALLCURVE(XRAY,..., and the 5 is the position, counted from one, at which
    // the routine name follows CALL.
    dblank(buffer, length);
    upstr(buffer, length);
    return gtype1(chk, buffer, length, 5);
}

TEST(Strings, BlanksCaseAndLength)
{
    std::string s = " a b  Cd ";
    int n = static_cast<int>(s.size());
    // dblank closes the gaps in place: the string keeps its nine characters, the four letters move
    // to the front, blanks fill the tail and n falls from 9 to 4.
    dblank(s, n);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(s, "abCd     ");
    upstr(s, 9);
    EXPECT_EQ(s, "ABCD     ");
    EXPECT_EQ(trmlen(s, 9), 4);
    EXPECT_EQ(trmlen("    ", 4), 0);
    // The length passed may run past the end of the string; the result is still 2, the last column
    // that is not blank.
    EXPECT_EQ(trmlen("ab", 10), 2);
}

TEST(Reader, RecordsAreCutPaddedAndFreedOfCarriageReturns)
{
    struct Case {
        // A std::string, not a C string, because one case holds a NUL byte; that literal is built
        // with an explicit length of 4 so it does not end at the NUL.
        std::string bytes;
        std::vector<std::string> records;
    } cases[] = {
        {"ab\ncd", {"ab", "cd"}},
        {"ab\r\n\r\n", {"ab", ""}},
        {std::string(80, 'x') + "\r\n", {std::string(72, 'x')}},
        {std::string(72, 'y') + "\r\n", {std::string(72, 'y')}},
        {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
        std::rewind(f);
        std::vector<std::string> got;
        std::string record;
        // A last line without a newline still counts as a record ("ab\ncd" gives two), an empty
        // file gives none, and a blank line gives one that is all padding. With 72 letters before
        // "\r\n" the carriage return sits in column 73 and must not start a record of its own.
        while (read_record(f, record)) {
            ASSERT_EQ(record.size(), 72u);
            got.push_back(record.substr(0, static_cast<std::size_t>(trmlen(record, 72))));
        }
        std::fclose(f);
        EXPECT_EQ(got, c.records) << c.bytes;
    }
}

TEST(Reader, TabsBecomeEightBlanksAndCommentsAreCut)
{
    // Applies the two steps to a full 72-column record, cutting the comment before tabs widen the
    // text, and strips the padding so that cases can be written without trailing blanks.
    auto expanded = [](std::string r) {
        r.resize(72, ' ');
        cut_comment(r);
        expand_tabs(r);
        return r.substr(0, static_cast<std::size_t>(trmlen(r, 72)));
    };
    EXPECT_EQ(expanded("\tCALL X"), "        CALL X");
    EXPECT_EQ(expanded("A\tB\tC"), "A        B        C");
    // A tab is worth eight blanks wherever it stands, and text pushed past column 72 is lost. Here
    // 69 + 8 exceeds 72, so Q vanishes; in the next case 60 + 8 leaves four columns, so only 1234
    // remains.
    EXPECT_EQ(expanded(std::string(69, 'Z') + "\tQ"), std::string(69, 'Z'));
    EXPECT_EQ(expanded(std::string(60, 'Z') + "\t123456789"), std::string(60, 'Z') + std::string(8, ' ') + "1234");
    // An exclamation mark inside quotes belongs to the text; the one outside starts the comment.
    // In the next case the apostrophe comes after the mark and so opens no string.
    EXPECT_EQ(expanded("      CALL METAFL('A!B') ! note"), "      CALL METAFL('A!B')");
    EXPECT_EQ(expanded("      X = 1 ! it's"), "      X = 1");
    EXPECT_EQ(expanded("! only a comment"), "");
}

TEST(Reader, FindsStatementsAcrossContinuationAndCommentLines)
{
    // '*' and '!' lines are comments; '0' in column 6 starts a statement;
    // the last statement needs no END.
    test::Report r = test::check_source(
        "* banner\n"
        "      CALL ANGLE(\n"
        "! between the lines\n"
        "     &  2.5)\n"
        "     0CALL ANGLE(N)\n"
        "      CALL ANGLE(X)");
    EXPECT_EQ(r.end, ScanEnd::complete);
    // ANGLE wants an integer: 2.5 and X are wrong, N is right. The first error names record 2,
    // where the statement begins, though its argument stands in record 4; comment lines count as
    // records too.
    EXPECT_EQ(r.errors, 2);
    EXPECT_NE(r.out.find(" <<<< Incorrect CALL in record     2!\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" <<<< Incorrect CALL in record     6!\n"), std::string::npos) << r.out;
}

TEST(Statements, TypeStatementsRecordTypeAndDimensions)
{
    struct Case {
        const char* statement;
        // Each pair is a name and its expected type letter with dimension count, or "-" if the
        // name must not be recorded. In CHARACTER*(N) the N is a length and not a symbol, names
        // are cut to eight characters, and $A gets "?" because its first character has no entry in
        // the implicit table.
        std::vector<std::pair<const char*, const char*>> symbols;
    } cases[] = {
        {"REAL*8 A(10,20), B", {{"A", "D2"}, {"B", "D0"}}},
        {"CHARACTER*80 NAME, LIST(5)", {{"NAME", "C0"}, {"LIST", "C1"}}},
        {"CHARACTER A*8, B", {{"A", "C0"}, {"B", "C0"}}},
        {"CHARACTER B*(*)", {{"B", "C1"}}},
        {"CHARACTER*(N) S, T(3)", {{"S", "C0"}, {"T", "C1"}, {"N", "-"}}},
        {"CHARACTER*8, U", {{"U", "C0"}}},
        {"CHARACTER*(*) V", {{"V", "C0"}}},
        {"BYTE B1", {{"B1", "J0"}}},
        {"INTEGER*1 J1", {{"J1", "J0"}}},
        {"INTEGER*2 K2(3)", {{"K2", "K1"}}},
        {"INTEGER*4 I4", {{"I4", "I0"}}},
        {"INTEGER M(2,3,4)", {{"M", "I3"}}},
        {"EXTERNAL F, G", {{"F", "E0"}, {"G", "E0"}}},
        {"REAL*4 R4", {{"R4", "X0"}}},
        {"DOUBLE PRECISION DP", {{"DP", "D0"}}},
        {"COMPLEX Z", {{"Z", "D0"}}},
        {"LOGICAL L", {{"L", "B0"}}},
        {"REAL ABCDEFGHIJ(4)", {{"ABCDEFGH", "X1"}, {"ABCDEFGHIJ", "-"}}},
        {"real x(n*2)", {{"X", "X1"}}},
        {"DIMENSION X(100), Y(0:9, 2)", {{"X", "X1"}, {"Y", "X2"}}},
        {"DIMENSION N(4)", {{"N", "I1"}}},
        {"COMMON /BLK/ P(3), Q", {{"P", "X1"}, {"Q", "X0"}}},
        {"COMMON /A/ P /B/ Q(3), R //S", {{"P", "X0"}, {"Q", "X1"}, {"R", "X0"}, {"S", "X0"}}},
        {"DIMENSION $A(3)", {{"$A", "?1"}}},
    };
    for (const Case& c : cases) {
        // A new checker for each case, since names such as A, B and X recur and an earlier type or
        // dimension would otherwise carry over.
        Checker chk;
        statement(chk, c.statement);
        for (const auto& [name, expected] : c.symbols)
            EXPECT_EQ(symbol(chk, name), expected) << c.statement << ": " << name;
    }
}

TEST(Statements, LaterDeclarationsUpdateEntries)
{
    Checker chk;
    statement(chk, "REAL X");
    statement(chk, "DIMENSION X(100)");
    // A later statement changes only what it states: DIMENSION adds the dimension and keeps the
    // type, INTEGER then changes the type and keeps the dimension, and COMMON without bounds
    // leaves W an array.
    EXPECT_EQ(symbol(chk, "X"), "X1");
    statement(chk, "INTEGER X");
    EXPECT_EQ(symbol(chk, "X"), "I1");
    statement(chk, "REAL W(100)");
    statement(chk, "COMMON /BLK/ W");
    EXPECT_EQ(symbol(chk, "W"), "X1");
    statement(chk, "IMPLICIT INTEGER (A-C)");
    statement(chk, "COMMON /B/ AX, DY");
    EXPECT_EQ(symbol(chk, "AX"), "I0");
    EXPECT_EQ(symbol(chk, "DY"), "X0");
    // The four entries are X, W, AX and DY; declaring a name again adds no second entry.
    EXPECT_EQ(chk.clist.size(), 4u);

    // ENDIF begins with END but must not close the program unit. Only END itself empties the list
    // and restores the default implicit table, so that the next unit starts afresh.
    statement(chk, "ENDIF");
    EXPECT_EQ(chk.clist.size(), 4u);
    statement(chk, "END");
    EXPECT_TRUE(chk.clist.empty());
    EXPECT_EQ(chk.cimplc, kDefaultImplicit);
}

TEST(Statements, TheSymbolListHoldsAThousandNames)
{
    Checker chk;
    for (int i = 0; i < 1005; ++i)
        statement(chk, "INTEGER*2 A" + std::to_string(i));
    // Names past the thousandth are dropped and the earlier ones stay. Counting from A0, A999 is
    // the last one held and A1000 is the first one lost.
    EXPECT_EQ(chk.clist.size(), 1000u);
    EXPECT_EQ(symbol(chk, "A999"), "K0");
    EXPECT_EQ(symbol(chk, "A1000"), "-");
}

TEST(Statements, ImplicitSetsTheTableOfInitialLetters)
{
    struct Case {
        const char* statement;
        // One type letter for each initial from A to Z. IMPLICIT NONE, an unknown type and an
        // unclosed list leave the defaults alone, the reversed range C-A sets just C, and $ is
        // skipped while Q after it is still set.
        const char* table;
    } cases[] = {
        {"IMPLICIT REAL*8 (A-H,O-Z)", "DDDDDDDDIIIIIIDDDDDDDDDDDD"},
        {"IMPLICIT INTEGER (A), LOGICAL (L-M)", "IXXXXXXXIIIBBIXXXXXXXXXXXX"},
        {"IMPLICIT NONE", "XXXXXXXXIIIIIIXXXXXXXXXXXX"},
        {"IMPLICIT LOGICAL (C-A)", "XXBXXXXXIIIIIIXXXXXXXXXXXX"},
        {"IMPLICIT CHARACTER*8 (S), COMPLEX (W-Y), BYTE ($, Q)", "XXXXXXXXIIIIIIXXJXCXXXDDDX"},
        {"IMPLICIT DOUBLE PRECISION (D), INTEGER*2 (K), INTEGER*4 (X)", "XXXDXXXXIIKIIIXXXXXXXXXIXX"},
        {"IMPLICIT UNKNOWN (A)", "XXXXXXXXIIIIIIXXXXXXXXXXXX"},
        {"IMPLICIT REAL (A", "XXXXXXXXIIIIIIXXXXXXXXXXXX"},
    };
    for (const Case& c : cases) {
        Checker chk;
        statement(chk, c.statement);
        EXPECT_EQ(chk.cimplc, c.table) << c.statement;
    }
}

TEST(Calls, ArgumentsTakeTheirTypeFromDeclarationsAndForm)
{
    // One checker serves all cases, as trmtyp is only asked about these declarations. Names not
    // declared, functions included, go by their initial letter, so MAX(A,B) is an integer and
    // SQRT(X) a real; CHAR is an exception and yields a character.
    Checker chk;
    statement(chk, "REAL XRAY(100), YRAY(100), ZM(3,3), Z3(2,2,2)");
    statement(chk, "DOUBLE PRECISION D");
    statement(chk, "CHARACTER*8 S");
    statement(chk, "INTEGER IX(5)");
    struct Case {
        const char* argument;
        char letter;
        int dims;
    } cases[] = {
        {"XRAY", 'X', 1},  {"XRAY(1)", 'X', 0},   {"ZM", 'X', 2},          {"Z3", 'X', 3},
        {"A", 'X', 0},     {"N", 'I', 0},         {"'TEXT'", 'C', 0},      {"'IT''S'", 'C', 0},
        {"2.5", 'X', 0},   {"1.E3", 'X', 0},      {"7", 'I', 0},           {"N+1", 'I', 0},
        {"N*2.0", 'X', 0}, {"X*D", 'D', 0},       {"D-N", 'D', 0},         {"S+1", '?', 0},
        {"-X", 'X', 0},    {"MAX(A,B)", 'I', 0},  {"SQRT(X)", 'X', 0},     {"CHAR(65)", 'C', 0},
        {"(N)", 'I', 0},   {"(A+N)*2", 'X', 0},   {"XRAY(1)+YRAY(2)", 'X', 0},
        {"S(IX(1)+1:5)", 'C', 0}, {"XRAY(IX(1))*2", 'X', 0}, {"XRAY(N", '?', 0},
        {"", '?', 0},      {"-", '?', 0},         {"'OPEN", 'C', 0},       {"N*XRAY", 'X', 1},
    };
    for (const Case& c : cases) {
        // No case expects these starting values, so an output that trmtyp failed to set would show
        // up as a mismatch.
        char letter = 0;
        int dims = -1;
        trmtyp(chk, c.argument, letter, dims);
        EXPECT_EQ(letter, c.letter) << c.argument;
        EXPECT_EQ(dims, c.dims) << c.argument;
    }
}

TEST(Calls, MixedOperandsMerge)
{
    // Among I, X and D the wider type wins in either order. Other pairs of unlike types give "?",
    // even the two integer kinds K and I.
    struct Case {
        char left, right, result;
    } cases[] = {
        {'I', 'I', 'I'}, {'C', 'C', 'C'}, {'I', 'X', 'X'}, {'X', 'I', 'X'}, {'D', 'I', 'D'},
        {'D', 'X', 'D'}, {'I', 'D', 'D'}, {'X', 'D', 'D'}, {'C', 'I', '?'}, {'B', 'X', '?'},
        {'K', 'I', '?'}, {'?', 'X', '?'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getop1(c.left, c.right), c.result) << c.left << c.right;
}

TEST(Calls, UserPatternsFollowTheArgumentList)
{
    Checker chk;
    statement(chk, "REAL XRAY(100), YRAY(100)");
    struct Case {
        const char* call;
        // The name is cut or padded to six columns, and R marks a whole array: XRAY gives XR while
        // the element XRAY(1,2) gives X. Commas and parentheses inside quotes or subscripts do not
        // split arguments. An empty argument, or a last one with no closing parenthesis, becomes
        // "?".
        const char* pattern;
    } cases[] = {
        {"CALL CURVE(XRAY, YRAY, N)", "CURVE  (XR,XR,I)"},
        {"CALL CURVE(XRAY(1,2), YRAY, N)", "CURVE  (X,XR,I)"},
        {"CALL ERASE", "ERASE "},
        {"CALL ERASE()", "ERASE "},
        {"CALL TVXINIT", "TVXINI"},
        {"CALL METAFL('A,B(')", "METAFL (C)"},
        {"CALL F(,)", "F      (?,?)"},
        {"CALL CURVE(X, Y", "CURVE  (X,?)"},
        {"call curve(xray,yray,n)", "CURVE  (XR,XR,I)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pattern_of(chk, c.call), c.pattern) << c.call;
}

TEST(Calls, LongArgumentListsAreCutInTheReport)
{
    std::string args;
    for (int i = 0; i < 40; ++i)
        args += "A,";
    std::string tail(600, 'N');
    tail.insert(300, "+");
    std::string source = "      CALL ANGLE(";
    source.append(args).append("\n     &").append(tail).append(")\n");
    // The reader cuts the first record at column 72. The call's head takes 17 columns, so 55
    // remain, enough for 27 complete "A," arguments and more than the report has room for.
    const test::Report r = test::check_source(source);
    std::string user = "      User   :  CALL ANGLE  (";
    for (int i = 0; i < 21; ++i)
        user += "X,";
    // "ANGLE  (" is 8 characters and 21 times "X," is 42, so the user pattern breaks off after 50.
    // The newline in the search text makes sure that nothing follows.
    user += "\n";
    EXPECT_NE(r.out.find(user), std::string::npos) << r.out;
    EXPECT_EQ(r.errors, 1);
}

TEST(Calls, TriangleCountsAreIntegers)
{
    Checker chk;
    statement(chk, "REAL X(9), Y(9), Z(9)");
    statement(chk, "INTEGER I1(9), I2(9), I3(9)");
    test::Report ok = test::check_source(
        "      REAL X(9), Y(9), Z(9)\n"
        "      INTEGER I1(9), I2(9), I3(9)\n"
        "      CALL CRVTRI(X, Y, Z, 9, I1, I2, I3, NTRI)\n"
        "      CALL SURTRI(X, Y, Z, 9, I1, I2, I3, 5)\n"
        "      CALL CRVTRI(X, Y, Z, 9, I1, I2, I3, 5.0)\n");
    // The N that ends these patterns takes an integer variable such as NTRI as well as the
    // constant 5. Only 5.0 in the last call fails.
    EXPECT_EQ(ok.errors, 1);
    EXPECT_NE(ok.out.find("      Correct:  CALL CRVTRI (XR,XR,XR,I,IR,IR,IR,N)"), std::string::npos)
        << ok.out;
}

TEST(Calls, InternalRoutinesCountAlsoWhenNotReported)
{
    Checker quiet;
    quiet.ccheck.routine = 0;
    test::Report r = test::check_source("      CALL QQSTRK\n      SUBROUTINE CURVE\n", quiet);
    EXPECT_EQ(r.out, "");
    // The switch silences the message but not the count: of the two statements one still adds an
    // error, though the stream stays empty.
    EXPECT_EQ(r.errors, 1);

    Checker nocheck;
    nocheck.ccheck.param = 0;
    r = test::check_source("      CALL CURVE(1, 2, 3.0)\n      SUBROUTINE CURVE\n", nocheck);
    EXPECT_EQ(r.errors, 1);
    // Position 0 matters: the CALL before it has wrong arguments, and with param off it may write
    // nothing ahead of this message.
    EXPECT_EQ(r.out.find(" <<<<  CURVE  in record     2 is a TORVEX-Routine!\n"), 0u) << r.out;
}

TEST(Calls, LevelsFollowTheCallsThatChangeThem)
{
    Checker chk;
    chk.ccheck.level = 1;
    struct Step {
        const char* call;
        char level;
        // Errors are a running total over all steps, and each step starts from the level the one
        // before it left. The first GRAF counts an error and yet moves the level to 2; MYSUB, a
        // name in neither table, changes nothing.
        long errors;
    } steps[] = {
        {"CALL GRAF(0.,1.,0.,1.,0.,1.,0.,1.)", '2', 1},
        {"CALL ENDGRF", '1', 1},
        {"CALL GRAF3(0.,1.,0.,1.,0.,1.,0.,1.,0.,1.,0.,1.)", '3', 1},
        {"CALL GRFINI(0.,0.,0.,1.,0.,0.,1.,1.,0.)", '1', 1},
        {"CALL GRAFMP(0.,1.,0.,1.,0.,1.,0.,1.)", '2', 1},
        {"CALL GRFFIN", '3', 1},
        {"CALL TVXFIN", '0', 1},
        {"CALL QQSTRK", '0', 2},
        {"CALL ERASE", '0', 3},
        {"CALL MYSUB", '0', 3},
    };
    // Errors are written as the statements run, so the stream has to be set before the first step.
    // The test opened it and closes it itself.
    chk.cerror.unit = std::tmpfile();
    ASSERT_NE(chk.cerror.unit, nullptr);
    for (const Step& s : steps) {
        statement(chk, s.call);
        EXPECT_EQ(chk.clevel, s.level) << s.call;
        EXPECT_EQ(chk.cerror.count, s.errors) << s.call;
    }
    std::fclose(chk.cerror.unit);
}

}  // namespace
}  // namespace tvxprv
