// The routine and COMMON-block tables, and calls built from every row.
#include "checker_support.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <iterator>
#include <set>
#include <vector>

// POSIX leaves it to the program to declare this variable; it hands the test's own environment on
// to the compiler.
extern char** environ;

namespace tvxprv {
namespace {

std::string row_name(const char* pattern)
{
    // The name ends at the first blank or parenthesis. A row without arguments, such as "ERASE",
    // has neither, and substr then takes all of it.
    std::string p = pattern;
    std::size_t end = p.find_first_of(" (");
    return p.substr(0, end);
}

std::string row_args(const char* pattern)
{
    std::string p = pattern;
    std::size_t open = p.find('(');
    // Subtracting 2 leaves out both parentheses, which holds only if the closing one is the row's
    // last character. "CURVE  (XR,XR,I)" has 16 characters and open is 7, so 16 - 7 - 2 = 7
    // characters remain: XR,XR,I.
    return open == std::string::npos ? "" : p.substr(open + 1, p.size() - open - 2);
}

TEST(Tables, HoldTheirRowsInTheirLevelSets)
{
    EXPECT_EQ(crout2.public_rows, 566);
    EXPECT_EQ(crout2.internal_rows, 306);
    EXPECT_EQ(crout2.common_rows, 150);

    std::map<std::string, int> sets;
    for (int i = 0; i < crout2.public_rows; ++i)
        ++sets[crout1.public_rows[i].levels];
    // The level sets are four columns wide and padded with blanks, and the blanks are part of the
    // key. The eight counts add up to the 566 public rows, and comparing whole maps also catches a
    // set that is not listed here.
    std::map<std::string, int> expected = {{"0   ", 81}, {"01  ", 7},  {"0123", 43},
                                           {"1   ", 18}, {"123 ", 320}, {"2   ", 6},
                                           {"23  ", 59}, {"3   ", 32}};
    EXPECT_EQ(sets, expected);
}

TEST(Tables, RowsHaveTheirColumnLayout)
{
    // The assertions inside leave only the lambda, so a bad row does not keep the rows after it
    // from being checked.
    auto check_row = [](const std::string& p, std::size_t name_columns) {
        SCOPED_TRACE(p);
        ASSERT_LE(p.size(), 36u);
        std::string name = row_name(p.c_str());
        ASSERT_FALSE(name.empty());
        ASSERT_LE(name.size(), name_columns);
        if (p.size() == name.size())
            return;  // no argument list
        // Counted from zero, the parenthesis stands at 7 for names of up to six letters and at 8
        // for names of seven, with nothing but blanks before it.
        std::size_t open = name.size() > 6 ? 8 : 7;
        ASSERT_EQ(p.find('('), open);
        EXPECT_EQ(p.find_first_not_of(' ', name.size()), open);
        EXPECT_EQ(p.back(), ')');
        // The first character outside the pattern letters and the comma has to be the final
        // parenthesis, which rules out blanks and nested parentheses in the list.
        EXPECT_EQ(p.find_first_not_of("IJKXDCBENRM,", open + 1), p.size() - 1);
    };
    for (int i = 0; i < crout2.public_rows; ++i) {
        check_row(crout1.public_rows[i].pattern, 6);
        std::string levels = crout1.public_rows[i].levels;
        EXPECT_EQ(levels.size(), 4u);
        EXPECT_EQ(levels.find_first_not_of("0123 "), std::string::npos);
    }
    int seven = 0;
    for (int i = 0; i < crout2.internal_rows; ++i) {
        check_row(crout1.internal_rows[i], 7);
        // The comparison adds 1 for each name of seven letters.
        seven += row_name(crout1.internal_rows[i]).size() == 7;
    }
    EXPECT_EQ(seven, 3);
}

TEST(Tables, NamesAreUniqueAcrossBothRoutineTables)
{
    std::set<std::string> pub, internal;
    // insert reports false in second when the name is already there, so a duplicate row is named
    // in the failure.
    for (int i = 0; i < crout2.public_rows; ++i)
        EXPECT_TRUE(pub.insert(row_name(crout1.public_rows[i].pattern)).second)
            << crout1.public_rows[i].pattern;
    for (int i = 0; i < crout2.internal_rows; ++i) {
        std::string name = row_name(crout1.internal_rows[i]);
        EXPECT_TRUE(internal.insert(name).second) << name;
        EXPECT_EQ(pub.count(name), 0u) << name;
    }
    std::set<std::string> common;
    for (int i = 0; i < crout2.common_rows; ++i) {
        std::string name = crout1.common_rows[i];
        EXPECT_TRUE(common.insert(name).second) << name;
        EXPECT_EQ(name[0], 'C');
        EXPECT_LE(name.size(), 6u);
    }
}

TEST(Tables, KeepTheirRowsAsGiven)
{
    // Lookup works with a name padded to six columns, as here, and equally with the bare "ERASE"
    // below.
    const PublicRow* curve = find_public("CURVE ");
    ASSERT_NE(curve, nullptr);
    EXPECT_STREQ(curve->pattern, "CURVE  (XR,XR,I)");
    EXPECT_STREQ(curve->levels, "23  ");
    ASSERT_NE(find_public("METAFL"), nullptr);
    EXPECT_STREQ(find_public("METAFL")->levels, "0   ");
    ASSERT_NE(find_public("ERASE"), nullptr);
    EXPECT_STREQ(find_public("ERASE")->pattern, "ERASE");
    EXPECT_STREQ(find_public("WINDBR")->pattern, "WINDBR (X,I,I,I,X)");
    EXPECT_STREQ(find_public("CONFLL")->pattern, "CONFLL (XR,XR,XR,I,IR,IR,IR,N,XR,I)");
    // Older than the library: TRFMAT counts as internal, POLAR is missing.
    EXPECT_NE(find_internal("TRFMAT"), nullptr);
    EXPECT_EQ(find_public("TRFMAT"), nullptr);
    EXPECT_EQ(find_public("POLAR "), nullptr);
    // Seven-letter rows never match a name cut to six letters.
    EXPECT_EQ(find_internal("QQDQUI"), nullptr);
    EXPECT_NE(find_internal("QQSTRK"), nullptr);
    EXPECT_TRUE(find_common("CCURSR"));
    EXPECT_FALSE(find_common("CURSOR"));
}

// The declared variable whose type and shape match one pattern argument:
// the variables are named after the letters they carry.
std::string argument_for(const std::string& letters)
{
    return letters == "N" ? "I" : letters;
}

std::string call_for(const char* pattern)
{
    std::string args = row_args(pattern);
    // Six blanks put CALL in column 7, where fixed-form statements start. A row has at most 36
    // characters, so the call stays well within column 72 and needs no continuation line.
    std::string call = "      CALL " + row_name(pattern);
    if (args.empty())
        return call;
    call += '(';
    std::size_t from = 0;
    for (;;) {
        std::size_t comma = args.find(',', from);
        // For the last argument comma is npos, and the oversized count makes substr take the rest.
        // "CURVE  (XR,XR,I)" thus becomes CALL CURVE(XR,XR,I).
        call += argument_for(args.substr(from, comma - from));
        if (comma == std::string::npos)
            break;
        call += ',';
        from = comma + 1;
    }
    return call + ')';
}

// One dimension matches the R in a pattern and two dimensions the M, so IR and XM are declared
// with just those shapes.
const char* const declarations[] = {
    "      INTEGER I, IR(4), IM(2,2)",
    "      INTEGER*2 K, KR(4)",
    "      INTEGER*1 JR(4)",
    "      REAL X, XR(4), XM(2,2)",
    "      CHARACTER*8 C, CR(2)",
    "      EXTERNAL E",
};
// The number of the record holding the first call: PROGRAM is record 1, the six declarations are 2
// to 7, and the calls start at 8.
constexpr long kFirstCall = 2 + std::size(declarations);

// gfortran accepts the source (warnings about argument mismatches between
// calls aside).
void expect_fortran(const std::string& path)
{
    const char* gfortran = std::getenv("GFORTRAN");
    // CMake's find_program leaves a value ending in NOTFOUND when it finds nothing. A missing
    // compiler fails the test instead of skipping it.
    ASSERT_TRUE(gfortran && *gfortran && std::string(gfortran).find("NOTFOUND") == std::string::npos)
        << "gfortran is needed";
    // argv needs a writable char pointer, which the const path cannot give, hence the copy.
    std::string p = path;
    char* argv[] = {const_cast<char*>(gfortran), const_cast<char*>("-w"),
                    const_cast<char*>("-fsyntax-only"), const_cast<char*>("-ffixed-form"),
                    const_cast<char*>("-std=legacy"), p.data(), nullptr};
    pid_t pid;
    // posix_spawn takes the path as it stands, without searching PATH, and returns an error
    // number, not -1, on failure.
    ASSERT_EQ(posix_spawn(&pid, gfortran, nullptr, nullptr, argv, environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << path;
}

std::string program(const std::string& name, const std::vector<std::string>& calls)
{
    std::string text = "      PROGRAM " + name + "\n";
    for (const char* d : declarations)
        text += std::string(d) + "\n";
    for (const std::string& c : calls)
        text += c + "\n";
    return text + "      END\n";
}

TEST(Tables, EveryPublicRowAcceptsItsOwnPattern)
{
    std::vector<std::string> calls;
    for (int i = 0; i < crout2.public_rows; ++i)
        calls.push_back(call_for(crout1.public_rows[i].pattern));
    std::string text = program("PUBLIC", calls);
    test::Report r = test::check_source(text);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.errors, 0);

    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before gfortran opens it.
    std::ofstream("public_calls.f") << text;
    expect_fortran("public_calls.f");
}

TEST(Tables, EveryInternalRowIsReportedOnce)
{
    std::vector<std::string> calls;
    std::string expected;
    long errors = 0;
    for (int i = 0; i < crout2.internal_rows; ++i) {
        std::string name = row_name(crout1.internal_rows[i]);
        if (name.size() > 6)
            continue;
        char line[96];
        // The record number uses calls.size() before this call is appended, so the push_back has
        // to come after it. The first row gives 8 + 0.
        std::snprintf(line, sizeof line, " <<<<  %-6s in record %5ld is an internal TORVEX-Routine!\n",
                      name.c_str(), kFirstCall + static_cast<long>(calls.size()));
        expected += line;
        calls.push_back(call_for(crout1.internal_rows[i]));
        ++errors;
    }
    // The 306 internal rows less the three with seven-letter names.
    EXPECT_EQ(errors, 303);
    // The seven-letter rows are never matched.
    calls.push_back("      CALL QQDQUIT(I,I)");
    calls.push_back("      CALL QQDLTXT(I,IR,IR,I,I)");
    calls.push_back("      CALL QQDPBUT(I,IR,I)");
    std::string text = program("INTERN", calls);
    test::Report r = test::check_source(text);
    // Comparing the whole output, not searching it, also shows that the three seven-letter calls
    // at the end produce no message.
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.errors, errors);

    std::ofstream("internal_calls.f") << text;
    expect_fortran("internal_calls.f");
}

}  // namespace
}  // namespace tvxprv
