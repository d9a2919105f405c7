// The stand-in run-time library: the keyword file read and written back,
// error control, line files in pieces, logical names, listings and strings.
#include <karos.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Each test gets a new fixture object and so its own directory. A keyword test writes its file and
// calls start, works on the keywords, then calls SCSEPI, which writes them back.
class Karos : public ::testing::Test {
protected:
    std::string dir;

    void SetUp() override
    {
        char tmpl[] = "/tmp/karos_test_XXXXXX";
        // mkdtemp replaces the X's in the array itself, hence a writable array and not a literal.
        // A failed assertion here makes the framework skip the test body.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override
    {
        std::string cmd = "rm -rf " + dir;  // the test's own temporary directory
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        unsetenv("KAR_KEYFILE");
    }
    std::string path(const std::string &name) const { return dir + "/" + name; }
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // library opens it. Binary mode keeps line ends and NUL bytes as given.
    void write(const std::string &name, const std::string &text) const
    {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    std::string read(const std::string &name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The order counts: SCSPRO reads the file that KAR_KEYFILE names at that moment, so both must
    // be in place before the call.
    void start(const std::string &keys)
    {
        write("keys", keys);
        setenv("KAR_KEYFILE", path("keys").c_str(), 1);
        SCSPRO("TEST");
    }
    // After this call a keyword error returns -1 instead of ending the process, so a test can
    // check several errors in a row.
    static void nonfatal()
    {
        int c = 1, l = 0, d = 0;
        SCECNT("PUT", &c, &l, &d);
    }
};

TEST_F(Karos, KeywordFileIsReadAndWrittenBack)
{
    // The LOG line has eleven elements with stray blanks and an empty third one, which reads as 0;
    // 22 must still land in the last place.
    start("IN_A = HELP load/ima\n"
          "# a note\n"
          "LOG = 3, 0,,0 ,0,0,0,0,0,0,22\n"
          "KAR$MODE = 0,0,1\n"
          "INPUTC = photom  ccdproc\n");
    int vals[11] = {}, act = 0, unit = 0, nullo = 0;
    ASSERT_EQ(SCKRDI("LOG", 1, 11, &act, vals, &unit, &nullo), 0);
    EXPECT_EQ(act, 11);
    EXPECT_EQ(vals[0], 3);
    EXPECT_EQ(vals[2], 0);
    EXPECT_EQ(vals[10], 22);
    // The file gives only three values, so this read of elements 3 and 4 returns the 1 from the
    // file and a 0 for the element left out.
    ASSERT_EQ(SCKRDI("KAR$MODE", 3, 2, &act, vals, &unit, &nullo), 0);
    EXPECT_EQ(vals[0], 1);
    EXPECT_EQ(vals[1], 0);
    // ERROR is not in the file: it starts as zeros.
    ASSERT_EQ(SCKRDI("ERROR", 2, 1, &act, vals, &unit, &nullo), 0);
    EXPECT_EQ(vals[0], 0);

    char text[81];
    // The value has 13 characters and 14 are asked for, so the result is padded with one blank.
    ASSERT_EQ(SCKGETC("IN_A", 1, 14, &act, text), 0);
    EXPECT_STREQ(text, "HELP load/ima ");
    // "photom" and two blanks fill positions 1 to 8, so "ccdproc" starts at 9. Read as elements of
    // 8 characters it is element 2, and act then counts elements, not characters.
    ASSERT_EQ(SCKGETC("INPUTC", 9, 8, &act, text), 0);
    EXPECT_STREQ(text, "ccdproc ");
    ASSERT_EQ(SCKRDC("INPUTC", 8, 2, 1, &act, text, &unit, &nullo), 0);
    EXPECT_STREQ(text, "ccdproc ");
    EXPECT_EQ(act, 1);
    ASSERT_EQ(SCKGETC("KAR$SESS", 11, 2, &act, text), 0);
    EXPECT_STREQ(text, "  ");

    int one = 1;
    // Element numbers start at 1: this changes the second value of LOG, and the next call the
    // fourth of ERROR.
    ASSERT_EQ(SCKWRI("LOG", &one, 2, 1, &unit), 0);
    ASSERT_EQ(SCKWRI("ERROR", &one, 4, 1, &unit), 0);
    ASSERT_EQ(SCSEPI(), 0);
    // The note, the order of lines and the blanks inside INPUTC survive, while integer lists are
    // rewritten without blanks. ERROR was set but had no line, so it is added at the end; KAR$SESS
    // was only read and is not added.
    EXPECT_EQ(read("keys"), "IN_A = HELP load/ima\n"
                            "# a note\n"
                            "LOG = 3,1,0,0,0,0,0,0,0,0,22\n"
                            "KAR$MODE = 0,0,1,0,0,0,0,0,0,0\n"
                            "INPUTC = photom  ccdproc\n"
                            "ERROR = 0,0,0,1\n");
}

TEST_F(Karos, BadValuesAreReportedAndCut)
{
    // The capture has to start before SCSPRO runs, since the complaints come while the file is
    // read.
    testing::internal::CaptureStderr();
    // Twelve elements are given for the eleven of LOG, one of them a letter, and 120 characters
    // for FULLFILE, of which the first 100 are read back. Reading goes on after each complaint,
    // and the later LOG line wins, so its first value is 5.
    start("LOG = 1,x,3,0,0,0,0,0,0,0,0,9\nFULLFILE = " + std::string(120, 'f') + "\nLOG = 5\n");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("line 1: element not an integer"), std::string::npos) << err;
    EXPECT_NE(err.find("line 1: too many elements"), std::string::npos) << err;
    EXPECT_NE(err.find("line 2: value too long"), std::string::npos) << err;
    EXPECT_NE(err.find("line 3: keyword given twice"), std::string::npos) << err;
    int vals[11], act, unit, nullo;
    ASSERT_EQ(SCKRDI("LOG", 1, 11, &act, vals, &unit, &nullo), 0);
    EXPECT_EQ(vals[0], 5);
    char text[101];
    ASSERT_EQ(SCKGETC("FULLFILE", 1, 100, &act, text), 0);
    EXPECT_EQ(std::string(text), std::string(100, 'f'));
    ASSERT_EQ(SCSEPI(), 0);
}

TEST_F(Karos, KeywordErrorsAreFatalUntilMadeNonFatal)
{
    start("");
    int vals[4], act, unit, nullo;
    // EXPECT_EXIT runs the call in a child process, so the exit with code 1 leaves this test
    // running. Both checks must come before nonfatal().
    EXPECT_EXIT(SCKRDI("NOSUCH", 1, 1, &act, vals, &unit, &nullo), testing::ExitedWithCode(1),
                "keyword NOSUCH does not exist");
    EXPECT_EXIT(SCKRDI("IN_A", 1, 1, &act, vals, &unit, &nullo), testing::ExitedWithCode(1),
                "another type");
    nonfatal();
    testing::internal::CaptureStderr();
    EXPECT_EQ(SCKRDI("NOSUCH", 1, 1, &act, vals, &unit, &nullo), -1);
    // LOG ends at element 11, so starting at 12 is refused, and so is writing two elements from
    // 11. Character positions also start at 1, which rules out 0 below. None of these may print
    // anything.
    EXPECT_EQ(SCKRDI("LOG", 12, 1, &act, vals, &unit, &nullo), -1);
    EXPECT_EQ(SCKWRI("LOG", vals, 11, 2, &unit), -1);
    char text[8];
    EXPECT_EQ(SCKGETC("IN_A", 0, 2, &act, text), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(SCSEPI(), 0);
}

TEST_F(Karos, KeywordFileProblems)
{
    // A missing file is created at the end.
    setenv("KAR_KEYFILE", path("new").c_str(), 1);
    SCSPRO("TEST");
    int unit, seven = 7;
    // Only the last element is set; the others start as zeros, and keywords that were never set
    // get no line in the new file.
    SCKWRI("LOG", &seven, 11, 1, &unit);
    ASSERT_EQ(SCSEPI(), 0);
    EXPECT_EQ(read("new"), "LOG = 0,0,0,0,0,0,0,0,0,0,7\n");

    // A file that cannot be written back is a failure.
    setenv("KAR_KEYFILE", path("nodir/keys").c_str(), 1);
    // A missing file is no error at the start, even in a folder that does not exist; the failure
    // appears only when SCSEPI tries to write.
    SCSPRO("TEST");
    testing::internal::CaptureStderr();
    EXPECT_EQ(SCSEPI(), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write keyword file"), std::string::npos);

    // One that cannot be read, or is no keyword file at all, ends the
    // program with a failure.
    setenv("KAR_KEYFILE", dir.c_str(), 1);
    EXPECT_EXIT(SCSPRO("TEST"), testing::ExitedWithCode(1), "cannot read keyword file");
    // A zero device made in the test's folder: endless bytes.
    ASSERT_EQ(mknod(path("zero.dev").c_str(), S_IFCHR | 0666, makedev(1, 5)), 0);
    setenv("KAR_KEYFILE", path("zero.dev").c_str(), 1);
    EXPECT_EXIT(SCSPRO("TEST"), testing::ExitedWithCode(1), "is larger than");
}

TEST_F(Karos, LinesArriveInPieces)
{
    // The 85 x's exceed the 80 characters that fit beside the terminator and arrive as 80 and 5.
    // The 80 y's fit exactly and must not yield an extra empty piece: the one empty result is the
    // real empty line.
    std::string text = "abc\n" + std::string(85, 'x') + "\n" + std::string(80, 'y') + "\n\nCRLF\r\n";
    // The explicit length of 6 keeps the NUL in the string; it is read as a blank. The final line
    // has no newline and must still be delivered.
    text += std::string("nul\0x\n", 6) + "last";
    write("f", text);
    int fid = osaopen(path("f").c_str(), 0);
    ASSERT_GE(fid, 0);
    char buf[81];
    const struct {
        int len;
        std::string text;
    } want[] = {{3, "abc"}, {80, std::string(80, 'x')}, {5, "xxxxx"}, {80, std::string(80, 'y')},
                {0, ""},    {4, "CRLF"},                {5, "nul x"}, {4, "last"}};
    for (const auto &w : want) {
        ASSERT_EQ(osaread(fid, buf, sizeof buf), w.len) << w.text;
        EXPECT_EQ(std::string(buf), w.text);
    }
    // The end of the file is negative because 0 already means an empty line.
    EXPECT_LT(osaread(fid, buf, sizeof buf), 0);
    EXPECT_EQ(osaread(fid, buf, 1), -2);  // no room for a character
    EXPECT_EQ(osaclose(fid), 0);
    EXPECT_LT(osaread(fid, buf, sizeof buf), 0);
    EXPECT_LT(osaopen(dir.c_str(), 0), 0);  // a directory is no line file
    EXPECT_LT(osaopen(path("none").c_str(), 0), 0);
}

TEST_F(Karos, WritesAndRenames)
{
    int fid = osaopen(path("w").c_str(), 1);
    ASSERT_GE(fid, 0);
    // The count limits what is taken from the text, and each call ends its line, so these two
    // writes give "one" and an empty line.
    EXPECT_EQ(osawrite(fid, "one two", 3), 3);
    EXPECT_EQ(osawrite(fid, "", 0), 0);
    EXPECT_EQ(osaclose(fid), 0);
    EXPECT_EQ(osfrename(path("w").c_str(), path("v").c_str()), 0);
    EXPECT_EQ(read("v"), "one\n\n");
    EXPECT_NE(osfrename(path("w").c_str(), path("u").c_str()), 0);
    // A write that fails shows at the close.
    ASSERT_EQ(mknod(path("full.dev").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    fid = osaopen(path("full.dev").c_str(), 1);
    ASSERT_GE(fid, 0);
    // The result is left unchecked here on purpose of the test: a caller learns of the loss from
    // osaclose, so its result must not be ignored.
    osawrite(fid, "x", 1);
    EXPECT_EQ(osaclose(fid), -1);
}

TEST_F(Karos, LogicalNames)
{
    write("h.hlc", "help\n");
    setenv("KAR_TESTDIR", dir.c_str(), 1);
    // The part before the colon is an environment variable holding a directory. The separator is
    // supplied when the value lacks one, and the second open shows that a trailing slash does no
    // harm. A plain path is opened as it stands.
    int fid = CGN_OPEN("KAR_TESTDIR:h.hlc", 0);
    ASSERT_GE(fid, 0);
    osaclose(fid);
    setenv("KAR_TESTDIR", (dir + "/").c_str(), 1);
    fid = CGN_OPEN("KAR_TESTDIR:h.hlc", 0);
    ASSERT_GE(fid, 0);
    osaclose(fid);
    fid = CGN_OPEN(path("h.hlc").c_str(), 0);
    ASSERT_GE(fid, 0);
    osaclose(fid);
    unsetenv("KAR_TESTDIR");
    EXPECT_LT(CGN_OPEN("KAR_TESTDIR:h.hlc", 0), 0);

    char out[16];
    int len = -1;
    setenv("KAR_TESTDIR", "/short", 1);
    EXPECT_EQ(OSY_TRNLOG("KAR_TESTDIR", out, sizeof out, &len), 0);
    EXPECT_STREQ(out, "/short");
    EXPECT_EQ(len, 6);
    // This value has 23 characters and the buffer holds 15 and a terminator. It is refused with
    // length 0 instead of being cut to a wrong path.
    setenv("KAR_TESTDIR", "/a/name/too/long/for/it", 1);
    EXPECT_EQ(OSY_TRNLOG("KAR_TESTDIR", out, sizeof out, &len), -1);
    EXPECT_EQ(len, 0);
    unsetenv("KAR_TESTDIR");
    EXPECT_EQ(OSY_TRNLOG("KAR_TESTDIR", out, sizeof out, &len), -1);
    EXPECT_STREQ(out, "");
}

TEST_F(Karos, ListingsAreSortedWithTheNameAtByte11)
{
    write("b.hlq", "12345");
    write("a.hlq", "");
    write("c.hlc", "");
    ASSERT_EQ(mkdir(path("d.hlq").c_str(), 0700), 0);
    // The directory d.hlq matches the pattern but is not counted, and c.hlc does not match, which
    // leaves two. They come in name order, although b.hlq was made first.
    ASSERT_EQ(oslopen(dir.c_str(), "*.hlq"), 2);
    const char *e = oslread();
    ASSERT_NE(e, nullptr);
    // The size is right-aligned in ten columns and followed by a blank, which puts the name at
    // offset 11.
    EXPECT_STREQ(e, "         0 a.hlq");
    e = oslread();
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e + OSL_NAME_OFFSET, "b.hlq");
    EXPECT_EQ(std::string(e, OSL_NAME_OFFSET), "         5 ");
    EXPECT_EQ(oslread(), nullptr);
    oslclose();
    EXPECT_LT(oslopen(path("none").c_str(), "*"), 0);
    EXPECT_EQ(oslread(), nullptr);
}

TEST(KarosStrings, Searches)
{
    EXPECT_EQ(CGN_INDEXC("a/b/c", '/'), 1);
    EXPECT_EQ(CGN_JNDEXC("a/b/c", '/'), 3);
    EXPECT_EQ(CGN_INDEXC("abc", '/'), -1);
    EXPECT_EQ(CGN_JNDEXC("abc", '/'), -1);
    // A search for the terminator finds nothing; strchr would return its position.
    EXPECT_EQ(CGN_INDEXC("abc", '\0'), -1);
    // The r at index 1 is followed by o, so the search must go on to the pair at 5. An empty
    // pattern counts as not found.
    EXPECT_EQ(CGN_INDEXS("crossref", "re"), 5);
    EXPECT_EQ(CGN_INDEXS("goto", "gox"), -1);
    EXPECT_EQ(CGN_INDEXS("goto", ""), -1);
}

TEST(KarosStrings, WordsAndCase)
{
    const char *line = "  HELP/KEY   name  toolongword";
    int pos = 0;
    char word[6];
    EXPECT_EQ(CGN_EXTRSS(line, 30, ' ', &pos, word, sizeof word), 5);
    EXPECT_STREQ(word, "HELP/");  // cut to the room, but the position passes the word
    EXPECT_EQ(CGN_EXTRSS(line, 30, ' ', &pos, word, sizeof word), 4);
    EXPECT_STREQ(word, "name");
    // With length 25 the line ends inside the last word, which starts at index 19: six letters
    // remain and five fit. The next call finds the position at the limit and returns 0, though the
    // string itself goes on.
    EXPECT_EQ(CGN_EXTRSS(line, 25, ' ', &pos, word, sizeof word), 5);
    EXPECT_STREQ(word, "toolo");
    EXPECT_EQ(CGN_EXTRSS(line, 25, ' ', &pos, word, sizeof word), 0);
    EXPECT_STREQ(word, "");
    pos = 0;
    EXPECT_EQ(CGN_EXTRSS("ab", 99, ' ', &pos, word, sizeof word), 2);  // length past the end

    char s[] = "Load/Ima";
    CGN_UPSTR(s);
    EXPECT_STREQ(s, "LOAD/IMA");
    CGN_LOWSTR(s);
    EXPECT_STREQ(s, "load/ima");
    char d[8];
    // The count limits the characters taken and a terminator is added, so the target needs one
    // more byte than the count. A shorter source ends the copy early, as "XY" does below.
    CGN_UPCOPY(d, "abcdef", 4);
    EXPECT_STREQ(d, "ABCD");
    CGN_LOWCOPY(d, "XY", 4);
    EXPECT_STREQ(d, "xy");
}

}  // namespace
