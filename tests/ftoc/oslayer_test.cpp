// The string stack, the OS layer and the checks of the test routines. The
// same tests run in the native and the 32-bit build.
#include <gtest/gtest.h>

#include "ftoc.h"
#include "oslayer.h"
#include "ssp.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The allocation failures below must come back as a null block, also under
// the address sanitizer.
extern "C" const char *__asan_default_options()
{
    // The sanitizer's runtime finds this function by its name at start-up, hence the C linkage. By
    // default it would end the process on an oversized request instead of returning null.
    return "allocator_may_return_null=1";
}

extern "C" {
// Fortran calling convention: integers arrive by address, and the length of each character
// argument follows by value after all the declared ones, in the order of the strings. So l1
// belongs to s1 and l2 to s2; a call with the lengths in the wrong places still compiles.
int ssp1_(const char *s1, const int *i1, const char *s2, const int *i2, size_t l1, size_t l2);
int ssp2_(const char *s1, const int *i1, const char *s2, const int *i2, const int *i3,
          const char *s3, size_t l1, size_t l2, size_t l3);
// The strings come in the order s5, s3, s1, and so do their lengths: a correct call ends in 5, 4,
// 79.
int ssp3_(const char *s5, const char *s3, const char *s1, size_t l5, size_t l3, size_t l1);
}

namespace {

// Gives an empty string when the file cannot be opened. The polling loop in
// InterruptsReachOnlyTheChild relies on that while its file does not exist yet.
std::string read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const std::string &path, const std::string &text)
{
    // The temporary stream is flushed and closed at the end of this statement, so a process
    // started next sees the complete file.
    std::ofstream(path, std::ios::binary) << text;
}

void copy_file(const std::string &from, const std::string &to)
{
    write_file(to, read_file(from));
}

const std::string data_dir = FTOC_DATA;
// The text that sample.gz must unpack to; the bodies below compare it with what they read through
// a decompressor.
const std::string sample_text = "SIMPLE  =                    T\nEND\n";

// A fresh directory for the files of one test.
class TempDir {
public:
    // The template is relative, so the directory is made in the current one. The path is then made
    // absolute because some bodies change directory before they use names below it.
    TempDir()
    {
        char tmpl[] = "ftoc-XXXXXX";
        path_ = std::filesystem::absolute(mkdtemp(tmpl)).string();
    }
    ~TempDir()
    {
        // The overload with an error code does not throw on a failed removal, which would end the
        // program from inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string operator/(const std::string &name) const { return path_ + "/" + name; }
    const std::string &path() const { return path_; }

private:
    std::string path_;
};

// The result of a child as in_child collects it. A child killed by signal 9 gives status 137, one
// that calls _exit(3) gives 3.
struct Outcome {
    int status = -1; // exit status, or 128 + signal
    std::string out, err;
};

// Runs fn in a child process with standard output and error captured; the
// child ends with fn's result. The tests that change process-wide state
// (signal actions, the decompression table, descriptors) run there.
Outcome in_child(const std::function<int()> &fn)
{
    // Files rather than pipes take the output: the parent reads them only after the child has
    // ended, and a full pipe would block a child that writes much.
    char out_name[] = "/tmp/ftoc-out-XXXXXX", err_name[] = "/tmp/ftoc-err-XXXXXX";
    const int out = mkstemp(out_name), err = mkstemp(err_name);
    // Text still buffered in stdio would be copied by fork and written a second time by the child,
    // into the captured output.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out, 1);
        dup2(err, 2);
        const int rc = fn();
        // _exit does not flush stdio, so without this line buffered output of fn would be missing
        // from the result.
        std::fflush(nullptr);
        // Leaves without running destructors or exit handlers. A TempDir of the calling test is
        // therefore removed once, by the parent, and the child does not return into the test
        // runner.
        _exit(rc);
    }
    Outcome r;
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Opens the file anew by name, so reading starts at its beginning; the descriptor out shares
    // its offset with the child and stands after the last byte written.
    r.out = read_file(out_name);
    r.err = read_file(err_name);
    close(out);
    close(err);
    unlink(out_name);
    unlink(err_name);
    return r;
}

// Checks inside a child: a failed one is reported on standard error and
// makes the child's status 1.
#define CHILD_CHECK(cond)                                                             \
    do {                                                                              \
        if (!(cond)) {                                                                \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            failed = 1;                                                               \
        }                                                                             \
    } while (0)

// What a call writes to descriptor 2.
std::string stderr_of(const std::function<void()> &fn)
{
    // Unlike in_child this runs fn in the current process, so what fn changes, such as the string
    // stack or a captured result, stays visible to the test.
    char name[] = "/tmp/ftoc-stderr-XXXXXX";
    const int fd = mkstemp(name);
    // Keeps the real standard error under another number; the second dup2 puts it back, after
    // which this copy and the file can be closed.
    const int saved = dup(2);
    dup2(fd, 2);
    fn();
    dup2(saved, 2);
    close(saved);
    close(fd);
    std::string text = read_file(name);
    unlink(name);
    return text;
}

// Reads until osbread gives no more bytes. It returns -1 both at the end of the file and on an
// error, so a caller that must tell them apart looks at oserror, which is 0 at the end.
std::string read_all(int fd)
{
    std::string text;
    char buf[256];
    int n;
    while ((n = osbread(fd, buf, sizeof buf)) > 0)
        text.append(buf, static_cast<size_t>(n));
    return text;
}

} // namespace

// ---------------------------------------------------------------- string stack

TEST(StringStack, MarksNestAndFreeInnermostFirst)
{
    const int outer = ftoc_begin();
    const int inner = ftoc_begin();
    EXPECT_EQ(inner, outer + 1);
    EXPECT_EQ(ftoc_free(inner), 0);
    EXPECT_EQ(ftoc_free(outer), 0);
    // The same number comes back, which shows that freeing a mark removes the mark itself and not
    // just what was stacked above it.
    EXPECT_EQ(ftoc_begin(), outer);
    EXPECT_EQ(ftoc_free(outer), 0);
}

TEST(StringStack, ShortCopiesComeFromThePoolOnMultiplesOfFour)
{
    const int mark = ftoc_begin();
    // 41 characters and 38 blanks make the 79 of the declared length.
    const std::string text = "sY<01234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ>" + std::string(38, ' ');
    ASSERT_EQ(text.size(), 79u);
    // The last argument 1 asks for the trailing blanks to be cut; with 0, as for the second copy,
    // they stay.
    char *first = ftoc_cstring(text.data(), 79, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first, "sY<01234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ>");
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 4, 0u);
    char *second = ftoc_cstring("ab  ", 4, 0);
    EXPECT_EQ(second - first, 44); // 41 characters, the NUL, and up to a multiple of 4
    EXPECT_STREQ(second, "ab  ");
    // A text of nothing but blanks is cut down to an empty string, not to a null pointer.
    EXPECT_STREQ(ftoc_cstring("    ", 4, 1), "");
    // With its NUL this takes 128 bytes and still comes from the pool, as the unchanged entry
    // count below shows. One character more goes to the heap, see the next test.
    const std::string longest(127, 'p');
    EXPECT_EQ(std::strlen(ftoc_cstring(longest.data(), 127, 0)), 127u);
    // Pool copies take no entries of the stack.
    EXPECT_EQ(ftoc_begin(), mark + 1);
    EXPECT_EQ(ftoc_free(mark), 0);

    // Freeing to the mark gives the pool back from where the mark was taken.
    const int again = ftoc_begin();
    // The address of the very first copy again: the earlier mark was taken before it, so freeing
    // that mark rewound the pool to this point. Pointers into the pool are stale once their mark
    // is freed.
    EXPECT_EQ(ftoc_cstring("z", 1, 0), first);
    EXPECT_EQ(ftoc_free(again), 0);
}

TEST(StringStack, LongCopiesComeFromTheHeapAndGoWithTheirMark)
{
    // Entries in order: this mark, the heap copy at mark + 1, the nested mark at mark + 2, and the
    // inner copy above it. Freeing a mark releases what lies from it upwards.
    const int mark = ftoc_begin();
    const std::string text(128, 'h');
    char *copy = ftoc_cstring(text.data(), 128, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::strlen(copy), 128u);
    const int nested = ftoc_begin();
    EXPECT_EQ(nested, mark + 2); // the heap copy took an entry
    char *inner = ftoc_cstring(std::string(300, 'i').data(), 300, 0);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(ftoc_free(nested), 0); // releases the inner copy only
    // Reads the last byte of the outer copy after the nested free; under the address sanitizer a
    // block released too early would be reported here.
    EXPECT_EQ(copy[127], 'h');
    EXPECT_EQ(ftoc_free(mark), 0);   // the leak checker sees both released
    EXPECT_EQ(ftoc_begin(), mark);
    EXPECT_EQ(ftoc_free(mark), 0);
}

TEST(StringStack, RefusesALevelNotOnTheStack)
{
    // This mark is the top of the stack, so mark + 1 is the first number not given out and -1 lies
    // below the bottom. Both are refused with a message and the result -1.
    const int mark = ftoc_begin();
    int result = 0;
    EXPECT_EQ(stderr_of([&] { result = ftoc_free(mark + 1); }), "**** ftoc_free: bad argument\n");
    EXPECT_EQ(result, -1);
    EXPECT_EQ(stderr_of([&] { result = ftoc_free(-1); }), "**** ftoc_free: bad argument\n");
    EXPECT_EQ(result, -1);
    // The refused calls left the stack as it was, so the real mark can still be freed.
    EXPECT_EQ(ftoc_free(mark), 0);
}

TEST(StringStack, FullStackStillNestsButMakesNoHeapCopies)
{
    const int mark = ftoc_begin();
    // Takes marks until number 31 has been given out. Numbers start at 0, so that fills 32
    // entries.
    while (ftoc_begin() < 31) {
    }
    int full = 0;
    EXPECT_EQ(stderr_of([&] { full = ftoc_begin(); }), "**** ftoc stack full ****\n");
    // One past the last entry. No entry is stored for it, yet ftoc_free accepts it below, so a
    // caller's pair of begin and free keeps working on a full stack.
    EXPECT_EQ(full, 32);
    const std::string text(200, 'x');
    // A heap copy needs an entry by which it is later released. Without a free entry the result is
    // null, so callers must be ready for null.
    EXPECT_EQ(ftoc_cstring(text.data(), 200, 0), nullptr);
    EXPECT_NE(ftoc_cstring("short", 5, 0), nullptr); // the pool still serves
    EXPECT_EQ(ftoc_free(full), 0);
    EXPECT_EQ(ftoc_free(mark), 0);
    // Freeing the lowest mark dropped everything the loop had stacked, so later tests start from
    // the same level.
    EXPECT_EQ(ftoc_begin(), mark);
    EXPECT_EQ(ftoc_free(mark), 0);
}

TEST(StringStack, FortranCopiesArePaddedOrCut)
{
    char four[4];
    // The result counts the characters taken from the text, without the padding: 4 when it is cut,
    // 10 when two blanks fill up the twelve. No NUL is written, hence the strings built with an
    // explicit length.
    EXPECT_EQ(ftoc_fstring(four, "0123456789", 4), 4);
    EXPECT_EQ(std::string(four, 4), "0123");
    char twelve[12];
    EXPECT_EQ(ftoc_fstring(twelve, "0123456789", 12), 10);
    EXPECT_EQ(std::string(twelve, 12), "0123456789  ");
}

// ---------------------------------------------------------------- bytes

TEST(Bytes, MoveAndTranslateHandleOverlap)
{
    char forward[] = "abcdefgh", backward[] = "abcdefgh";
    // The target overlaps the end of the source. A plain loop from the front would read bytes it
    // had just written and leave "abababah"; the correct result has "abcde" intact from position
    // 2.
    EXPECT_EQ(osvmove(forward + 2, forward, 5), 5);
    EXPECT_STREQ(forward, "ababcdeh");
    // The opposite overlap: "cdefg" moves to the front and the last three bytes stay as they were.
    EXPECT_EQ(osvmove(backward, backward + 2, 5), 5);
    EXPECT_STREQ(backward, "cdefgfgh");
    EXPECT_EQ(osvmove(forward, forward, 0), 0);

    unsigned char upper[256];
    for (int c = 0; c < 256; ++c)
        upper[c] = static_cast<unsigned char>(std::toupper(c));
    char text[] = "abcdefgh";
    // Translation must also cope with a target one byte ahead of the source. From the front it
    // would spread the first letter and give "aAAAAAgh".
    EXPECT_EQ(osvxlate(text + 1, text, 5, upper), 5);
    EXPECT_STREQ(text, "aABCDEgh");
}

TEST(Bytes, CopyToStopsAfterTheStopByte)
{
    // Five dashes and the NUL. The calls below copy at most five bytes, so the terminator that
    // EXPECT_STREQ needs survives.
    char dest[6] = "-----";
    // The result is the position of the stop byte, which is itself copied; the dashes after it are
    // untouched.
    EXPECT_EQ(osvcopyto(dest, "ab:cd", 5, ':'), 2);
    EXPECT_STREQ(dest, "ab:--");
    std::strcpy(dest, "-----");
    EXPECT_EQ(osvcopyto(dest, "abcde", 5, ':'), 5);
    EXPECT_STREQ(dest, "abcde");
    // A stop byte in the last position gives 5, the same result as no stop byte at all.
    EXPECT_EQ(osvcopyto(dest, "abcd:", 5, ':'), 5);
    char filled[4] = "abc";
    EXPECT_EQ(osvfill(filled, 3, '*'), 3);
    EXPECT_STREQ(filled, "***");
}

TEST(Bytes, FindSkipSpanAndScan)
{
    struct Case {
        const char *what;
        int got, want;
    };
    const unsigned char *t = main_ascii;
    // Searches from the front give the length when nothing is found, those from the back give -1.
    // The skip and span calls look for the first byte that is not the given one or not in the
    // class, the find and scan calls for one that is. In "ab12" the last byte that is no digit is
    // at 1; in "abc12d3ef" the last digit is at 6.
    const Case cases[] = {
        {"find", osvfind("abcabc", 6, 'c'), 2},
        {"find absent", osvfind("abcabc", 6, 'x'), 6},
        {"rfind", osvrfind("abcabc", 6, 'a'), 3},
        {"rfind absent", osvrfind("abcabc", 6, 'x'), -1},
        {"skip", osvskip("  ab", 4, ' '), 2},
        {"rskip", osvrskip("ab  ", 4, ' '), 1},
        {"rskip all equal", osvrskip("    ", 4, ' '), -1},
        {"span white space", osvspan(" \tx ", 4, OS_SPACE, t), 2},
        {"rspan", osvrspan("ab12", 4, OS_DIGIT, t), 1},
        {"rspan none", osvrspan("12", 2, OS_DIGIT, t), -1},
        {"scan", osvscan("abc1", 4, OS_DIGIT, t), 3},
        {"rscan last digit", osvrscan("abc12d3ef", 9, OS_DIGIT, t), 6},
        {"rscan none", osvrscan("abc", 3, OS_DIGIT, t), -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(Bytes, Comparisons)
{
    // The results are exactly -1, 0 and 1, not just a sign as with memcmp.
    EXPECT_EQ(osvequal("abc", "abc", 3), 0);
    EXPECT_EQ(osvequal("abc", "abd", 3), -1);
    EXPECT_EQ(osvequal("abd", "abc", 3), 1);
    EXPECT_EQ(osvequal("\x80", "a", 1), 1); // bytes compare unsigned
    EXPECT_EQ(osvicmp("abc", "ABC", 3), 0);
    EXPECT_EQ(osvicmp("abc", "abd", 3), -1);
    // The first letters count as equal without regard to case, so the digits decide.
    EXPECT_EQ(osvicmp("a1", "A2", 2), -1);
}

TEST(Bytes, IndexExaminesEveryPosition)
{
    EXPECT_EQ(osvindex("xaab", 4, "ab", 2), 2); // right after a failed candidate
    EXPECT_EQ(osvindex("xyab", 4, "ab", 2), 2); // the last two bytes
    EXPECT_EQ(osvindex("abcd", 4, "abcd", 4), 0);
    // The candidate at position 2 fails on its second byte, and no match gives the length of the
    // searched text. A pattern longer than the text gives that too, while an empty pattern matches
    // at 0.
    EXPECT_EQ(osvindex("abcd", 4, "cx", 2), 4);
    EXPECT_EQ(osvindex("abc", 3, "abcd", 4), 3);
    EXPECT_EQ(osvindex("abc", 3, "", 0), 0);
}

TEST(Classes, AgreeWithTheCLocale)
{
    for (int c = 0; c < 256; ++c) {
        int want = 0;
        // Codes from 128 up must belong to no class, whatever the C library says of them.
        if (c < 128) {
            want = (std::isupper(c) ? OS_UPPER : 0) | (std::islower(c) ? OS_LOWER : 0) |
                   (std::isdigit(c) ? OS_DIGIT : 0) | (std::isspace(c) ? OS_SPACE : 0) |
                   (std::ispunct(c) ? OS_PUNCT : 0) | (std::iscntrl(c) ? OS_CNTRL : 0) |
                   (std::isxdigit(c) ? OS_XDIGIT : 0) | (c == ' ' ? OS_BLANK : 0);
        }
        EXPECT_EQ(main_ascii[c], want) << "code " << c;
    }
    // The loop compares the table with the header's constants, so it would pass if both changed
    // together; these lines fix the numbers themselves. Tab is white space and a control
    // character, blank is white space and OS_BLANK, so their common bit 08 is OS_SPACE.
    EXPECT_EQ(main_ascii['\t'], 0x28);
    EXPECT_EQ(main_ascii[' '], 0x88);
    EXPECT_EQ(main_ascii['F'], 0x41);
    EXPECT_EQ(main_ascii['g'], 0x02);
}

// ---------------------------------------------------------------- memory

TEST(Memory, BlocksAreZeroFilledAndGrow)
{
    char *block = static_cast<char *>(osqget(16));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(block[i], 0);
    std::strcpy(block, "kept");
    // The block may move, so the old pointer must be replaced by the result. The old contents come
    // along.
    block = static_cast<char *>(osqgrow(block, 4096));
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block, "kept");
    osqfree(block);
    // Growing a null pointer makes a new block.
    char *fresh = static_cast<char *>(osqgrow(nullptr, 8));
    ASSERT_NE(fresh, nullptr);
    osqfree(fresh);
}

TEST(Memory, FailuresGiveNoBlockAndError12)
{
    // Cleared first, so that a 12 left by an earlier call cannot make the check below pass.
    oserror = 0;
    EXPECT_EQ(osqget(-1), nullptr);
    EXPECT_EQ(oserror, 12);
    char *block = static_cast<char *>(osqget(8));
    oserror = 0;
    // The result is compared and not assigned to block, since losing the old pointer would leak
    // the block.
    EXPECT_EQ(osqgrow(block, -5), nullptr);
    EXPECT_EQ(oserror, 12);
    osqfree(block); // still the caller's after a failed resize
}

// ---------------------------------------------------------------- files

TEST(Files, WriteReadSeekAndPositionedAccess)
{
    TempDir dir;
    const std::string path = dir / "plain.dat";
    // The permissions of a new file depend on the process's mask, so it is set to a known value
    // for the one call and put back at once.
    const mode_t old_mask = umask(022);
    int fd = osbopen(path.c_str(), 1);
    umask(old_mask);
    ASSERT_GE(fd, 0);
    struct stat st;
    ASSERT_EQ(fstat(fd, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(osbwrite(fd, "hello world", 11), 11);
    // osbputs adds a newline, so four characters count as 5.
    EXPECT_EQ(osbputs(fd, "line"), 5);
    // Overwrites the h at offset 0. The size stays 11 + 5 = 16.
    EXPECT_EQ(osbwriteat(fd, 0, "J", 1), 1);
    EXPECT_EQ(osbclose(fd), 0);

    fd = osbopen(path.c_str(), 0);
    ASSERT_GE(fd, 0);
    char buf[64];
    EXPECT_EQ(osbread(fd, buf, sizeof buf), 16);
    EXPECT_EQ(std::string(buf, 16), "Jello worldline\n");
    // A value that is not 0, so that the next check proves that osbread itself clears oserror at
    // the end of the file.
    oserror = 5;
    EXPECT_EQ(osbread(fd, buf, sizeof buf), -1);
    EXPECT_EQ(oserror, 0); // end of file
    // The positioned read takes its own offset, so it works although the descriptor stands at the
    // end of the file. Offset 6 is the w of "world".
    EXPECT_EQ(osbreadat(fd, 6, buf, 5), 5);
    EXPECT_EQ(std::string(buf, 5), "world");
    EXPECT_EQ(osbseek(fd, 0, SEEK_END), 16);
    // A seek to a negative position is refused.
    EXPECT_EQ(osbseek(fd, -100, SEEK_SET), -1);
    EXPECT_EQ(oserror, EINVAL);
    EXPECT_EQ(osbclose(fd), 0);

    fd = osbopen(path.c_str(), 7); // mode 3: append
    ASSERT_GE(fd, 0);
    EXPECT_EQ(osbwrite(fd, "+", 1), 1);
    EXPECT_EQ(osbclose(fd), 0);
    // Mode 2 writes from the start of the file without emptying it: Y replaces J, and the rest,
    // with the appended plus sign, stays.
    fd = osbopen(path.c_str(), 2);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(osbwrite(fd, "Y", 1), 1);
    EXPECT_EQ(osbclose(fd), 0);
    EXPECT_EQ(read_file(path), "Yello worldline\n+");
}

TEST(Files, ErrorsAndTheStandardDescriptors)
{
    TempDir dir;
    oserror = 0;
    EXPECT_EQ(osbopen((dir / "missing").c_str(), 0), -1);
    EXPECT_EQ(oserror, ENOENT);
    EXPECT_EQ(osbopen((dir / "no/such/dir").c_str(), 1), -1);
    EXPECT_EQ(oserror, ENOENT);
    // The standard descriptors are refused by osbclose; the fcntl call after it proves that
    // descriptor 1 was left open.
    EXPECT_EQ(osbclose(1), -1);
    EXPECT_NE(fcntl(1, F_GETFD), -1); // still open
    EXPECT_EQ(osbclose(999), -1);
    EXPECT_EQ(oserror, EBADF);
    EXPECT_EQ(osbwrite(999, "x", 1), -1);
    EXPECT_EQ(oserror, EBADF);

    // With standard input closed, a file opened next gets descriptor 0 and
    // that is a valid descriptor.
    const std::string path = dir / "zero";
    write_file(path, "0");
    // Closing descriptor 0 would affect the tests that follow, so it happens in a child.
    Outcome r = in_child([&] {
        close(0);
        const int fd = osbopen(path.c_str(), 0);
        char c = 0;
        return fd == 0 && osbread(fd, &c, 1) == 1 && c == '0' ? 0 : 1;
    });
    EXPECT_EQ(r.status, 0);
}

// ---------------------------------------------------------------- decompression

// The decompression table is loaded once per process, at the first open for
// reading. Each test of it runs its body in a fresh process (this program
// started again with "--fresh NAME"), with the files in the directory given.

namespace {

using FreshBody = int (*)(const std::string &dir);

// A local static is built at the first call. The registrations run before main as static objects
// are set up, so the map must exist by the time the first of them needs it.
std::map<std::string, FreshBody> &fresh_bodies()
{
    static std::map<std::string, FreshBody> bodies;
    return bodies;
}

struct FreshRegistration {
    FreshRegistration(const char *name, FreshBody body) { fresh_bodies()[name] = body; }
};

// Declares the body, defines a constant whose constructor enters it in the map under its own name,
// and then opens the definition. The name given to in_fresh_process must be spelled the same; an
// unknown one ends the new process with 127.
#define FRESH_BODY(name)                                              \
    int name(const std::string &dir);                                 \
    const FreshRegistration name##_registration(#name, name);          \
    int name(const std::string &dir)

std::string self_path()
{
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

// Forks through in_child and then replaces the child by a new run of this program. Descriptors 1
// and 2 stay redirected across execl, so the output of the body is still captured.
Outcome in_fresh_process(const char *name, const std::string &dir)
{
    const std::string self = self_path();
    return in_child([&] {
        // main reads the directory from this variable and passes it to the body.
        setenv("FTOC_DIR", dir.c_str(), 1);
        execl(self.c_str(), self.c_str(), "--fresh", name, static_cast<char *>(nullptr));
        std::perror("execl");
        // Reached only when execl fails, since a successful one does not return.
        return 127;
    });
}

// Must come before the first open for reading in a body, because that loads the table. Otherwise
// settings of the user who runs the tests could add entries.
void without_tables()
{
    unsetenv("DECOMPRESS_TABLE");
    unsetenv("KAR_INCLUDE");
}

FRESH_BODY(builtin_suffixes)
{
    int failed = 0;
    without_tables();
    CHILD_CHECK(chdir(dir.c_str()) == 0);
    // The two built-in entries: index 0 is .Z, run with zcat, and index 1 is .z, run with gunzip
    // -c.
    CHILD_CHECK(osbzload() == 2);
    int fd = osbopen("data.fits.Z", 0);
    CHILD_CHECK(fd >= 0);
    CHILD_CHECK(read_all(fd) == sample_text);
    CHILD_CHECK(osbclose(fd) == 0);
    fd = osbopen("only.fits", 0); // exists only with a suffix
    CHILD_CHECK(fd >= 0);
    CHILD_CHECK(read_all(fd) == sample_text);
    CHILD_CHECK(osbclose(fd) == 0);
    char name[64];
    // The result is the index of the suffix under which the file exists, and the full name is
    // stored in the buffer.
    CHILD_CHECK(osbzfind("only.fits", name, sizeof name) == 1);
    CHILD_CHECK(std::strcmp(name, "only.fits.z") == 0);
    // The full name needs 11 characters and the NUL, so a buffer of 5 is refused with ERANGE
    // instead of holding a cut name.
    CHILD_CHECK(osbzfind("only.fits", name, 5) == -1 && oserror == ERANGE);
    CHILD_CHECK(osbzfind("data.fits", name, sizeof name) == 0);
    CHILD_CHECK(osbzsuffix("x.y") == -1);
    return failed;
}

FRESH_BODY(table_file)
{
    int failed = 0;
    setenv("DECOMPRESS_TABLE", (dir + "/table").c_str(), 1);
    CHILD_CHECK(chdir(dir.c_str()) == 0);
    // Two built-in entries and the five accepted lines of the table: .gz, .gzz, .two, .open and
    // .z, at indexes 2 to 6.
    CHILD_CHECK(osbzload() == 7);
    CHILD_CHECK(osbzsuffix("x.gz") == 2);
    // The built-in .z stands at index 1, so the search from the end lets a table file override it.
    CHILD_CHECK(osbzsuffix("x.z") == 6); // later entries first
    CHILD_CHECK(osbzsuffix("x.toolong") == -1);
    CHILD_CHECK(osbzsuffix("x.long") == -1);
    // The first asterisk of a command is replaced by the file name and a second one stays as it
    // is. Without an asterisk the name is appended after a blank, as for .gzz.
    const char *want[][2] = {{"x.gz", "gzip -dc x.gz"}, {"x.gzz", "gunzip x.gzz"},
                             {"y.two", "cat y.two *"}, {"o.open", "gzip -dc -- o.open"}};
    for (auto &w : want) {
        char *cmd = osbzcmd(w[0], osbzsuffix(w[0]));
        CHILD_CHECK(cmd && std::strcmp(cmd, w[1]) == 0);
        // The command is a block of its own, which the caller must free.
        osqfree(cmd);
    }
    // The valid indexes are 0 to 6, so 7 is the first one refused.
    CHILD_CHECK(osbzcmd("x", 7) == nullptr && oserror == EINVAL);
    const int fd = osbopen("x.gz", 0);
    CHILD_CHECK(fd >= 0);
    CHILD_CHECK(read_all(fd) == sample_text);
    CHILD_CHECK(osbclose(fd) == 0);
    return failed;
}

FRESH_BODY(twenty_entries)
{
    int failed = 0;
    unsetenv("DECOMPRESS_TABLE");
    // Here the variable names a directory, in which the table is the file decompress.dat.
    // DECOMPRESS_TABLE names the file itself and is removed so that it does not take part.
    setenv("KAR_INCLUDE", dir.c_str(), 1);
    CHILD_CHECK(osbzload() == 20);
    // The table holds 20 entries, two of them built in, so the lines .s1 to .s18 take the indexes
    // 2 to 19 and .s19 is dropped.
    CHILD_CHECK(osbzsuffix("f.s18") == 19);
    CHILD_CHECK(osbzsuffix("f.s19") == -1);
    CHILD_CHECK(osbzsuffix("f.Z") == 0);
    return failed;
}

FRESH_BODY(failing_decompressor)
{
    int failed = 0;
    without_tables();
    const int fd = osbopen((dir + "/bad.Z").c_str(), 0);
    CHILD_CHECK(fd >= 0);
    read_all(fd);
    // Must be checked before the close. To the reader the broken data looks like an ordinary end
    // of file; the failure becomes known when osbclose collects the exit status of the command.
    CHILD_CHECK(oserror == 0);
    CHILD_CHECK(osbclose(fd) == -1);
    CHILD_CHECK(oserror == -1);
    CHILD_CHECK(std::strcmp(oserrmsg, "Decompression command failed with status 1") == 0);
    return failed;
}

// Names with a separator, a command substitution with quotes, and a newline. A shell that
// interpreted the first two would create the files pwned1 and pwned2, which the calling test looks
// for.
const char *const odd_names[] = {"a b;touch pwned1;.Z", "$(touch pwned2)'\".Z", "new\nline.Z"};

FRESH_BODY(odd_file_names)
{
    int failed = 0;
    without_tables();
    // Puts the working directory inside the test's own, so that a file created by a misread name
    // would appear where the test checks.
    CHILD_CHECK(chdir(dir.c_str()) == 0);
    for (const char *n : odd_names) {
        const int fd = osbopen(n, 0);
        CHILD_CHECK(fd >= 0);
        CHILD_CHECK(read_all(fd) == sample_text);
        CHILD_CHECK(osbclose(fd) == 0);
    }
    return failed;
}

FRESH_BODY(pipe_limit)
{
    int failed = 0;
    without_tables();
    // Occupy every descriptor below 64, so that the pipe lands above.
    const int null_fd = open(dir.c_str(), O_RDONLY);
    // The system gives out the lowest free descriptor. Filling the gaps from 3 to 63 thus forces
    // the next one to 64 or above.
    for (int fd = 3; fd < 64; ++fd)
        if (fcntl(fd, F_GETFD) == -1)
            dup2(null_fd, fd);
    int next = 64; // where the pipe will land
    while (fcntl(next, F_GETFD) != -1)
        ++next;
    const int fd = osbopen((dir + "/many.Z").c_str(), 0);
    // The result -2 sets this case apart from an ordinary failed open, which gives -1.
    CHILD_CHECK(fd == -2);
    CHILD_CHECK(oserror == 22);
    CHILD_CHECK(fcntl(next, F_GETFD) == -1); // the pipe was closed
    // With no child left waitpid fails with ECHILD; a child still running would give 0, and an
    // ended one not yet collected would give its number.
    CHILD_CHECK(waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD); // and its child reaped
    return failed;
}

FRESH_BODY(missing_decompressor)
{
    int failed = 0;
    setenv("DECOMPRESS_TABLE", (dir + "/table").c_str(), 1);
    // The file exists but its command does not. The error must come from the open itself and not
    // from a later read or close.
    CHILD_CHECK(osbopen((dir + "/f.q").c_str(), 0) == -1);
    CHILD_CHECK(oserror == ENOENT);
    return failed;
}

} // namespace

TEST(Decompression, BuiltInSuffixesRunZcatAndGunzip)
{
    TempDir dir;
    // The sample is in gzip format under both names; zcat and gunzip go by the contents of the
    // file.
    copy_file(data_dir + "/sample.gz", dir / "data.fits.Z");
    copy_file(data_dir + "/sample.gz", dir / "only.fits.z");
    Outcome r = in_fresh_process("builtin_suffixes", dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    // Each open through a decompressor prints its command on standard output. The osbzfind calls
    // of the body print nothing.
    EXPECT_EQ(r.out, "zcat data.fits.Z\ngunzip -c only.fits.z\n");
}

TEST(Decompression, TableFileLinesAndCommands)
{
    TempDir dir;
    // The two end characters become quotes, which leaves a command of 80 characters, one more than
    // the limit of 79.
    std::string long_command(82, 'c');
    long_command.front() = long_command.back() = '"';
    // The numbers in the expected messages count every line, the comment included. The cases also
    // cover leading blanks and tabs, a line without a command, an empty line, and a quote that is
    // not closed, which is accepted for .open.
    write_file(dir / "table",
               "# comment line\n"
               ".gz \"gzip -dc *\"\n"
               "  \t.gzz\tgunzip\n"
               ".two \"cat * *\"\n"
               ".toolong cat\n"
               ".long " + long_command + "\n"
               ".x \"" + std::string(100, 'w') + "\"\n"
               ".nocmd\n"
               "\n"
               ".open \"gzip -dc -- *\n"
               ".z cat\n");
    copy_file(data_dir + "/sample.gz", dir / "x.gz");
    Outcome r = in_fresh_process("table_file", dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    // Just the one open of x.gz prints; the commands built with osbzcmd are not echoed.
    EXPECT_EQ(r.out, "gzip -dc x.gz\n");
    EXPECT_NE(r.err.find("line 5: suffix longer than 7 characters"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 6: command longer than 79 characters"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 7: line longer than 99 characters"), std::string::npos) << r.err;
}

TEST(Decompression, TableHoldsTwentyEntries)
{
    TempDir dir;
    std::string lines;
    // More lines than fit: 18 are taken beside the two built-in entries.
    for (int k = 1; k <= 25; ++k)
        lines += ".s" + std::to_string(k) + " cat\n";
    write_file(dir / "decompress.dat", lines);
    Outcome r = in_fresh_process("twenty_entries", dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    // The surplus lines are dropped without a message.
    EXPECT_EQ(r.err, "");
}

TEST(Decompression, FailingDecompressorFailsTheClose)
{
    TempDir dir;
    copy_file(data_dir + "/truncated.gz", dir / "bad.Z");
    Outcome r = in_fresh_process("failing_decompressor", dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(Decompression, FileNameCannotChangeTheCommand)
{
    TempDir dir;
    for (const char *n : odd_names)
        copy_file(data_dir + "/sample.gz", dir / n);
    Outcome r = in_fresh_process("odd_file_names", dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    // The printed command shows the name as it is, without quoting, except that the newline
    // appears as a question mark and so keeps the message on one line.
    EXPECT_EQ(r.out, "zcat a b;touch pwned1;.Z\nzcat $(touch pwned2)'\".Z\nzcat new?line.Z\n");
    EXPECT_NE(access((dir / "pwned1").c_str(), F_OK), 0);
    EXPECT_NE(access((dir / "pwned2").c_str(), F_OK), 0);
}

TEST(Decompression, PipeBeyondTheSlotsIsClosed)
{
    TempDir dir;
    copy_file(data_dir + "/sample.gz", dir / "many.Z");
    Outcome r = in_fresh_process("pipe_limit", dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(Decompression, MissingDecompressorIsAnOpenError)
{
    TempDir dir;
    write_file(dir / "table", ".q /nonexistent/decompressor\n");
    write_file(dir / "f.q", "data");
    Outcome r = in_fresh_process("missing_decompressor", dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
}

// ---------------------------------------------------------------- command runner

TEST(Runner, ExitStatusesAndFailedExecution)
{
    oserror = 0;
    // A leading dollar sign hands the rest of the text to the shell. An exit status other than 0
    // makes the result -1 and is left in oserror.
    EXPECT_EQ(osjrun("$exit 3", nullptr, 0, 0, 1, 0), -1);
    EXPECT_EQ(oserror, 3);
    const int pid = osjrun("/bin/true", nullptr, 0, 0, 1, 0);
    EXPECT_GT(pid, 0);
    EXPECT_EQ(oserror, 0);
    // A program that cannot be started is reported with the error of the failed execution, not
    // with an exit status, so the caller can tell the two apart.
    EXPECT_EQ(osjrun("/nonexistent/program", nullptr, 0, 0, 1, 0), -1);
    EXPECT_EQ(oserror, ENOENT);
    EXPECT_EQ(osjrun("/nonexistent/program with arguments", nullptr, 0, 0, 1, 0), -1);
    EXPECT_EQ(oserror, ENOENT);
}

TEST(Runner, TimeLimitKillsTheChild)
{
    struct sigaction before {};
    sigaction(SIGALRM, nullptr, &before);
    // The last argument is the limit in seconds, far below the 30 that the command would take.
    EXPECT_EQ(osjrun("/bin/sleep 30", nullptr, 0, 0, 1, 1), -1);
    EXPECT_EQ(oserror, -1);
    EXPECT_STREQ(oserrmsg, "Child killed by signal 9");
    struct sigaction after {};
    sigaction(SIGALRM, nullptr, &after);
    // The runner must give back the caller's action for SIGALRM, and the next check shows that no
    // alarm is left pending; alarm(0) returns the seconds that remained.
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    EXPECT_EQ(alarm(0), 0u);
}

TEST(Runner, BackgroundReturnsTheChildAtOnce)
{
    // An arbitrary mark: a start in the background must leave oserror alone, since the outcome of
    // the child is not known yet.
    oserror = 1234;
    const int pid = osjrun("/bin/sleep 30", nullptr, 1, 0, 1, 0);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(oserror, 1234);
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0); // still running
    // The caller owns a background child. It is ended and collected here, or it would outlive the
    // test or stay as a zombie.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

TEST(Runner, RedirectsAndSplitsArguments)
{
    TempDir dir;
    const std::string out = dir / "out", in = dir / "in", copy = dir / "copy";
    int fd = osbopen(out.c_str(), 1);
    ASSERT_GE(fd, 0);
    // Eight arguments at most: the text after the eighth run of blanks stays one.
    EXPECT_GT(osjrun("/bin/echo a  b c d e f g h  i   j", nullptr, 0, 0, fd, 0), 0);
    // Without a slash the program is found through the search path. Its output follows the first
    // one because both children write through the same open file and share its offset.
    EXPECT_GT(osjrun("echo x", nullptr, 0, 0, fd, 0), 0);
    osbclose(fd);
    // The double blank after a is gone, as it separated two arguments; those after h are kept, as
    // they lie inside the eighth.
    EXPECT_EQ(read_file(out), "a b c d e f g h  i   j\nx\n");

    write_file(in, "through standard input\n");
    const int ifd = osbopen(in.c_str(), 0), ofd = osbopen(copy.c_str(), 1);
    EXPECT_GT(osjrun("/bin/cat", nullptr, 0, ifd, ofd, 0), 0);
    osbclose(ifd);
    osbclose(ofd);
    EXPECT_EQ(read_file(copy), "through standard input\n");

    EXPECT_EQ(osjrun("/bin/true", nullptr, 0, 0, 999, 0), -1); // no such descriptor
    EXPECT_EQ(oserror, EBADF);
}

TEST(Runner, InterruptsReachOnlyTheChild)
{
    TempDir dir;
    const std::string mask = dir / "mask";
    Outcome r = in_child([&] {
        int failed = 0;
        // The shell interrupts its parent, the caller, which ignores it
        // while it waits.
        CHILD_CHECK(osjrun("$kill -INT $PPID", nullptr, 0, 0, 1, 0) > 0);
        // Read back after the call: the interrupt was ignored only while the runner waited, and
        // the default action is in force again.
        struct sigaction now {};
        sigaction(SIGINT, nullptr, &now);
        CHILD_CHECK(now.sa_handler == SIG_DFL);
        // A job the shell puts in the background keeps ignoring them.
        const std::string job = "$grep SigIgn /proc/self/status > '" + mask + "' &";
        // Returns when the shell ends, which may be before grep has written its line. The job is
        // no child of this process, so it cannot be waited for.
        CHILD_CHECK(osjrun(job.c_str(), nullptr, 0, 0, 1, 0) > 0);
        CHILD_CHECK(oserror == 0);
        return failed;
    });
    EXPECT_EQ(r.status, 0) << r.err;
    std::string line;
    // Waits for a complete line, at most 200 times 50 ms or 10 seconds.
    for (int i = 0; i < 200 && line.find('\n') == std::string::npos; ++i) {
        usleep(50000);
        line = read_file(mask);
    }
    ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
    // The seven characters "SigIgn:" are skipped; stoull passes over the white space and reads the
    // hexadecimal mask. Signal n has bit n - 1, so SIGINT, 2, is mask 2 and SIGQUIT, 3, is mask 4.
    const unsigned long long ignored = std::stoull(line.substr(7), nullptr, 16);
    EXPECT_TRUE(ignored & (1ull << (SIGINT - 1)));
    EXPECT_TRUE(ignored & (1ull << (SIGQUIT - 1)));
}

TEST(Process, SmallWrappers)
{
    EXPECT_EQ(osjpid(), static_cast<int>(getpid()));
    EXPECT_EQ(osjnop(), 0);
    EXPECT_EQ(osjsleep(0), 0);
    Outcome r = in_child([] {
        // The status 7 can come only from osjexit; if it returned, the child would end with 0.
        osjexit(7);
        return 0;
    });
    EXPECT_EQ(r.status, 7);
}

// ---------------------------------------------------------------- test routines

namespace {

// The main program's strings, blank-padded as Fortran keeps them.
struct Strings {
    // The padded sizes 79 and 161 must agree with the lengths passed in the calls below, since the
    // routines check them. s3 and s5 have no padding and count 4 and 5.
    std::string s1 = pad("sY<01234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ>", 79);
    std::string s2 = pad("s2<abcdefghijklmnopqrstuvwxyz01234567890>XYZ", 161);
    std::string s3 = "s3.X";
    std::string s5 = "Zumek";
    // The text must not be longer than n, because the unsigned subtraction would wrap round to a
    // huge count.
    static std::string pad(const char *t, size_t n) { return t + std::string(n - std::strlen(t), ' '); }
};

// Named constants, since the routines take integers by address and a literal has none.
const int minus71 = -71, minus2 = -2, minus1 = -1, n98765 = 98765;

} // namespace

TEST(TestRoutines, PassWithTheCompilersConvention)
{
    Strings s;
    Outcome r = in_child([&] {
        int status = ssp1_(s.s1.data(), &minus71, s.s2.data(), &minus2, 79, 161);
        status |= ssp2_(s.s1.data(), &minus1, s.s2.data(), &minus2, &n98765, s.s3.data(), 79, 161, 4);
        status |= ssp3_(s.s5.data(), s.s3.data(), s.s1.data(), 5, 4, 79);
        // The fatal-signal handler is in place, but not for a terminal resize.
        struct sigaction winch {}, term {};
        sigaction(SIGWINCH, nullptr, &winch);
        sigaction(SIGTERM, nullptr, &term);
        if (winch.sa_handler != SIG_DFL || term.sa_handler != ftoc_sigerr)
            status |= 0x1000;
        // The default action for a resize is to do nothing, so the child goes on and standard
        // error stays empty.
        raise(SIGWINCH);
        return status;
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "in SSP2 !!!!\n"
                     "stripped s1 = sY<01234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ>\n"
                     "stripped s2 = s2<abcdefghijklmnopqrstuvwxyz01234567890>XYZ\n"
                     "stripped s3 = s3.X\n");
    EXPECT_EQ(r.err, "");
}

TEST(TestRoutines, FailedChecksEndTheProgram)
{
    Strings s;
    const int wrong = 5;
    struct Case {
        const char *what;
        std::function<int()> call;
        const char *out;
    };
    // Each call spoils one thing, or all lengths in the third case. The printed status is a
    // hexadecimal mask: the second length alone gives 2, while three wrong lengths give 1 + 2 + 4
    // = 7. The calls hold references to s and wrong, so they must run before this test returns.
    const Case cases[] = {
        {"second length of SSP1",
         [&] { return ssp1_(s.s1.data(), &minus71, s.s2.data(), &minus2, 79, 160); },
         "**** String length not recognized ****, status = 2 (as %x)\n"},
        {"all lengths of SSP3", [&] { return ssp3_(s.s5.data(), s.s3.data(), s.s1.data(), 4, 79, 5); },
         "**** String length not recognized ****, status = 7 (as %x)\n"},
        {"third integer of SSP2",
         [&] { return ssp2_(s.s1.data(), &minus1, s.s2.data(), &minus2, &wrong, s.s3.data(), 79, 161, 4); },
         "in SSP2 !!!!\n**** Order of parameters modified ****, status = 400 (as %x)\n"},
        {"text of s2 in SSP1",
         [&] {
             std::string other = s.s2;
             // Turns "s2<" into "s3<" in a copy, so the lengths stay right and only the comparison
             // of the text fails.
             other[1] = '3';
             return ssp1_(s.s1.data(), &minus71, other.data(), &minus2, 79, 161);
         },
         "**** String(s) not recognized ****, status = 20 (as %x)\n"},
    };
    for (const Case &c : cases) {
        Outcome r = in_child(c.call);
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(r.out, c.out) << c.what;
    }
}

TEST(TestRoutines, BadAddressReachesTheFatalSignalHandler)
{
    Strings s;
    Outcome r = in_child([&] {
        // An address in the first page, which is not mapped, so reading it raises signal 11.
        const char *bad = reinterpret_cast<const char *>(16);
        return ssp1_(bad, &minus71, s.s2.data(), &minus2, 79, 161);
    });
    // An exit status of 1 means that the handler ended the process. Without it in_child would
    // report 128 + 11 = 139.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "**** Error (11)\n");
}

// The tests' own main: "--fresh NAME" runs one body of the decompression
// tests in this new process instead of the tests.
int main(int argc, char **argv)
{
    // Decided before the test library sees the arguments, so a fresh process runs one body and no
    // tests.
    if (argc == 3 && std::strcmp(argv[1], "--fresh") == 0) {
        const auto body = fresh_bodies().find(argv[2]);
        const char *dir = std::getenv("FTOC_DIR");
        if (body == fresh_bodies().end() || !dir)
            return 127;
        // The result becomes the exit status that in_child collects in the original process, 0
        // when no check failed.
        const int rc = body->second(dir);
        std::fflush(nullptr);
        return rc;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
