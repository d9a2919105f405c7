// Bad arguments of the dialog routines: a null string is warning 2 and
// changes nothing, a widget ID at either end of the int range is a bad ID,
// and a routine that runs out of memory gives warning 53 instead of letting
// the exception out. Each null-string case runs in a child process of its
// own, so that one crash names its routine and the others still run; the
// allocations of this program fail on request.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/failing_new.h"
#include "torvex.h"
#include "widgets/terminal.h"
#include "widgets/widgets.h"

namespace {

// What a case needs before the call: nothing, a dialog being built, or a
// widget of it; returns the ID the call works on.
using Setup = int (*)();
// The ID of 0 is a placeholder; the cases with this setup ignore their parameter.
int no_dialog() { return 0; }
int dialog() { return wgini("VERT"); }
// The widget hangs directly under a new dialog, and its own ID is returned, not the parent's,
// because the getters and setters work on the widget. No setup closes its dialog: each runs in a
// child process that exits straight after the call.
int text_field() { return wgtxt(wgini("VERT"), ""); }
int file_field() { return wgfil(wgini("VERT"), "File", "", "*"); }
int list() { return wglis(wgini("VERT"), "a|b", 1); }
int scrolled_text() { return wgstxt(wgini("VERT"), 3, 5); }
int popup() { return wgpop(wgini("VERT"), "Menu"); }

// One row passes a null pointer in one string argument. A routine with several strings therefore
// has several rows, as WGFIL has for its label, file and mask, and the other arguments stay valid
// so that only the null can cause the warning.
struct NullCase {
    const char *routine;
    Setup setup;
    // Turning every result into text lets routines that return an int, a string or nothing share
    // one table and one comparison.
    std::string (*call)(int id);   // the result as text ("" for none)
    // For a setter this is often the state read back after the call, so it must equal the value
    // from before the refused call.
    const char *result;
};

std::string str(int v) { return std::to_string(v); }
// A std::string must not be built from a null pointer, so null gets a text of its own. The SWGHLP
// row relies on it: its expected "(null pointer)" shows that no help text was stored.
std::string str(const char *s) { return s != nullptr ? s : "(null pointer)"; }

// In rows such as SWGATT the comma operator runs the setter first and then returns the value read
// back. The list is built with element 1 selected, so "1" means the selection is untouched; the
// SWGMOD row expects the 2 that holds after run_case has called swgmod("ASCI").
const NullCase null_cases[] = {
    {"WGINI", no_dialog, [](int) { return str(wgini(nullptr)); }, "-1"},
    {"WGBAS", dialog, [](int ip) { return str(wgbas(ip, nullptr)); }, "-1"},
    {"WGLAB", dialog, [](int ip) { return str(wglab(ip, nullptr)); }, "-1"},
    {"WGBUT", dialog, [](int ip) { return str(wgbut(ip, nullptr, 1)); }, "-1"},
    {"WGPBUT", dialog, [](int ip) { return str(wgpbut(ip, nullptr)); }, "-1"},
    {"WGCMD", dialog, [](int ip) { return str(wgcmd(ip, nullptr, "true")); }, "-1"},
    {"WGCMD", dialog, [](int ip) { return str(wgcmd(ip, "Run", nullptr)); }, "-1"},
    {"WGSCL", dialog, [](int ip) { return str(wgscl(ip, nullptr, 0.0f, 1.0f, 0.5f, 1)); }, "-1"},
    {"WGLIS", dialog, [](int ip) { return str(wglis(ip, nullptr, 1)); }, "-1"},
    {"WGDLIS", dialog, [](int ip) { return str(wgdlis(ip, nullptr, 1)); }, "-1"},
    {"WGBOX", dialog, [](int ip) { return str(wgbox(ip, nullptr, 1)); }, "-1"},
    {"WGTXT", dialog, [](int ip) { return str(wgtxt(ip, nullptr)); }, "-1"},
    {"WGLTXT", dialog, [](int ip) { return str(wgltxt(ip, nullptr, "", 50)); }, "-1"},
    {"WGLTXT", dialog, [](int ip) { return str(wgltxt(ip, "Name", nullptr, 50)); }, "-1"},
    {"WGFIL", dialog, [](int ip) { return str(wgfil(ip, nullptr, "", "*")); }, "-1"},
    {"WGFIL", dialog, [](int ip) { return str(wgfil(ip, "File", nullptr, "*")); }, "-1"},
    {"WGFIL", dialog, [](int ip) { return str(wgfil(ip, "File", "", nullptr)); }, "-1"},
    {"WGPOP", dialog, [](int ip) { return str(wgpop(ip, nullptr)); }, "-1"},
    {"WGAPP", popup, [](int pop) { return str(wgapp(pop, nullptr)); }, "-1"},
    {"DWGMSG", no_dialog, [](int) { return dwgmsg(nullptr), std::string(); }, ""},
    {"DWGBUT", no_dialog, [](int) { return str(dwgbut(nullptr, 1)); }, "0"},
    {"DWGFIL", no_dialog, [](int) { return str(dwgfil(nullptr, "a.dat", "*")); }, ""},
    {"DWGFIL", no_dialog, [](int) { return str(dwgfil("File", nullptr, "*")); }, ""},
    {"DWGFIL", no_dialog, [](int) { return str(dwgfil("File", "a.dat", nullptr)); }, ""},
    {"DWGLIS", no_dialog, [](int) { return str(dwglis(nullptr, "a|b", 2)); }, "0"},
    {"DWGLIS", no_dialog, [](int) { return str(dwglis("Pick", nullptr, 2)); }, "0"},
    {"DWGTXT", no_dialog, [](int) { return str(dwgtxt(nullptr, "x")); }, ""},
    {"DWGTXT", no_dialog, [](int) { return str(dwgtxt("Name", nullptr)); }, ""},
    {"MSGBOX", dialog, [](int) { return msgbox(nullptr), std::string(); }, ""},
    {"GWGATT", text_field, [](int id) { return str(gwgatt(id, nullptr)); }, "-1"},
    {"GWGTXT", text_field, [](int id) { return gwgtxt(id, nullptr), std::string(); }, ""},
    {"GWGFIL", file_field, [](int id) { return gwgfil(id, nullptr), std::string(); }, ""},
    {"SWGTXT", text_field, [](int id) { return swgtxt(id, nullptr), std::string(); }, ""},
    {"SWGTXT", scrolled_text, [](int id) { return swgtxt(id, nullptr), std::string(); }, ""},
    {"SWGFIL", file_field, [](int id) { return swgfil(id, nullptr), std::string(); }, ""},
    {"SWGATT", list, [](int id) { return swgatt(id, nullptr, "LIST"), str(gwglis(id)); }, "1"},
    {"SWGATT", list, [](int id) { return swgatt(id, "INAC", nullptr), str(gwgatt(id, "STAT")); }, "0"},
    {"ITMCNT", no_dialog, [](int) { return str(itmcnt(nullptr)); }, "0"},
    {"ITMSTR", no_dialog, [](int) { return str(itmstr(nullptr, 1)); }, ""},
    {"ITMCAT", no_dialog, [](int) { return itmcat(nullptr, "x"), std::string(); }, ""},
    {"ITMCAT", no_dialog,
     [](int) {
         // The array is writable and has room to spare because itmcat appends in place; a string
         // literal could not be passed here.
         char items[16] = "a|b";
         itmcat(items, nullptr);
         return std::string(items);
     },
     "a|b"},
    {"SWGMRG", no_dialog, [](int) { return swgmrg(5, nullptr), str(wg::layer().margin[0]); }, "0"},
    {"SWGFNT", no_dialog, [](int) { return swgfnt(nullptr, 12), str(wg::layer().font_set); }, "0"},
    {"SWGTIT", no_dialog, [](int) { return swgtit(nullptr), str(wg::layer().ctitle); }, ""},
    {"SWGHLP", no_dialog, [](int) { return swghlp(nullptr), str(wg::layer().help_text); }, "(null pointer)"},
    {"SWGTYP", no_dialog, [](int) { return swgtyp(nullptr, "LIST"), str(wg::layer().list_type); }, "0"},
    {"SWGTYP", no_dialog, [](int) { return swgtyp("SCRO", nullptr), str(wg::layer().list_type); }, "0"},
    {"SWGJUS", no_dialog, [](int) { return swgjus(nullptr, "LABEL"), str(wg::layer().label_jus); }, "0"},
    {"SWGJUS", no_dialog, [](int) { return swgjus("RIGH", nullptr), str(wg::layer().label_jus); }, "0"},
    {"SWGOPT", no_dialog, [](int) { return swgopt(nullptr, "POSI"), str(wg::layer().icenop); }, "0"},
    {"SWGOPT", no_dialog, [](int) { return swgopt("CENT", nullptr), str(wg::layer().icenop); }, "0"},
    {"SWGMIX", no_dialog, [](int) { return swgmix(nullptr, "SEP"), str(itmcnt("a|b")); }, "2"},
    {"SWGMIX", no_dialog, [](int) { return swgmix("#", nullptr), str(itmcnt("a|b")); }, "2"},
    {"SWGMOD", no_dialog, [](int) { return swgmod(nullptr), str(wg::front().iwgmod); }, "2"},
    {"SWGCLR", no_dialog, [](int) { return swgclr(0.0f, 0.0f, 0.0f, nullptr), std::string(); }, ""},
    {"SWGPOP", no_dialog, [](int) { return swgpop(nullptr), str(wg::layer().iok_pop); }, "1"},
};

// Runs a case in a child with the dialogs in terminal mode and an empty
// standard input; returns what the child wrote after the setup and how it
// ended.
std::string run_case(const NullCase &c, int *status)
{
    // The first pipe carries the child's standard output to the parent, the second serves as the
    // child's standard input.
    int out[2], in[2];
    // The status keeps the caller's 0 here, so the failure shows up in the text comparison and not
    // in the exit check.
    if (pipe(out) != 0 || pipe(in) != 0) return "no pipe";
    // Text still in the stdio buffers would be copied by fork and written a second time by the
    // child.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        // The child must not keep a write end of its own input, or a read from it would wait
        // forever instead of meeting the end of file.
        close(in[1]);
        dup2(in[0], 0);
        dup2(out[1], 1);
        // The mode is set before the setup, so that the dialog is already created in terminal
        // mode.
        swgmod("ASCI");
        const int id = c.setup();
        // Counted after the setup, so the difference printed below covers the tested call alone. A
        // refused creation must leave it at 0.
        const int before = wg::layer().nwid;
        // Marks where the setup's output ends; the parent cuts the text after this line.
        std::printf("call\n");
        const std::string r = c.call(id);
        std::printf("result=%s entries=%d\n", r.c_str(), wg::layer().nwid - before);
        // Standard output is a pipe here and so is buffered, and _exit does not flush it. Without
        // this call the result line would be lost.
        std::fflush(stdout);
        // Leaves without the exit handlers and static destructors inherited from the test program,
        // which belong to the parent.
        _exit(0);
    }
    // As long as the parent holds this write end, the read loop below cannot see the end of file.
    close(out[1]);
    close(in[0]);
    // Closing the last write end without writing anything is what makes the child's input empty.
    close(in[1]);
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    // Waiting comes after the reading: a child with more output than the pipe holds would block in
    // its write and never exit.
    waitpid(pid, status, 0);
    // The marker is 5 characters long, hence the offset below. If it is absent, for example
    // because the child died in its setup, the whole text is returned for the failure message.
    const size_t at = text.find("call\n");
    return at == std::string::npos ? text : text.substr(at + 5);
}

}  // namespace

TEST(BadArguments, NullStringsAreWarningTwo)
{
    // A crash only fails its own row, since the expectations do not stop the loop.
    for (const NullCase &c : null_cases) {
        int status = 0;
        const std::string out = run_case(c, &status);
        const std::string routine = c.routine;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << routine << " ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ": " << out;
        // The match is exact, so a second warning or a stray prompt fails too. For WGLAB the text
        // is the warning line naming WGLAB, then "result=-1 entries=0".
        EXPECT_EQ(out, " <<<< Warning   2: Incorrect parameter in " + routine + "!\nresult=" + c.result +
                           " entries=0\n")
            << routine;
    }
}

TEST_F(Terminal, WidgetIdsAtTheEndsOfTheRange)
{
    const int ip = wgini("VERT");
    const int t = wgtxt(ip, "");
    const int nwid = wg::layer().nwid;
    // Drops the output collected so far, so that each later comparison sees only what was written
    // since the previous out().
    out();
    struct Case {
        const char *name;
        int (*make)(int);
    };
    // The name is both the label of a failure and the routine name expected in the message, so it
    // must be spelled as the library prints it.
    const Case creators[] = {
        {"WGBAS", [](int p) { return wgbas(p, "VERT"); }},
        {"WGLAB", [](int p) { return wglab(p, "l"); }},
        {"WGBUT", [](int p) { return wgbut(p, "b", 0); }},
        {"WGOK", [](int p) { return wgok(p); }},
        {"WGQUIT", [](int p) { return wgquit(p); }},
        {"WGPBUT", [](int p) { return wgpbut(p, "p"); }},
        {"WGCMD", [](int p) { return wgcmd(p, "c", "true"); }},
        {"WGSCL", [](int p) { return wgscl(p, "s", 0.0f, 1.0f, 0.5f, 1); }},
        {"WGLIS", [](int p) { return wglis(p, "a|b", 1); }},
        {"WGDLIS", [](int p) { return wgdlis(p, "a|b", 1); }},
        {"WGBOX", [](int p) { return wgbox(p, "a|b", 1); }},
        {"WGTXT", [](int p) { return wgtxt(p, ""); }},
        {"WGLTXT", [](int p) { return wgltxt(p, "l", "", 50); }},
        {"WGFIL", [](int p) { return wgfil(p, "f", "", "*"); }},
        {"WGDRAW", [](int p) { return wgdraw(p); }},
        {"WGSTXT", [](int p) { return wgstxt(p, 3, 5); }},
    };
    // Arithmetic on an unchecked ID overflows at these ends: INT_MIN can be neither negated nor
    // lowered by one, and INT_MAX cannot be raised by one. INT_MIN + 1 is the lowest value that
    // can still be negated.
    for (const int bad : {INT_MIN, INT_MIN + 1, INT_MAX}) {
        for (const Case &c : creators) {
            EXPECT_EQ(c.make(bad), -1) << c.name << " " << bad;
            EXPECT_EQ(out(), std::string(">>>> Not allowed parent ID in ") + c.name + "!\n") << bad;
        }
        // These two word their refusal differently from the creators above, so they stay out of
        // the table.
        EXPECT_EQ(wgpop(bad, "m"), -1);
        EXPECT_EQ(out(), ">>>> Not allowed ID in WGPOP!\n");
        EXPECT_EQ(wgapp(bad, "e"), -1);
        EXPECT_EQ(out(), ">>>> Parent must be a Popup widget in WGAPP!\n");
        // The getters and setters take the same IDs as bad IDs.
        EXPECT_EQ(gwgbut(bad), -1);
        EXPECT_EQ(gwglis(bad), -1);
        EXPECT_EQ(gwgbox(bad), -1);
        EXPECT_FLOAT_EQ(gwgscl(bad), -1.0f);
        EXPECT_EQ(gwgxid(bad), -1);
        EXPECT_EQ(gwgatt(bad, "STAT"), -1);
        // The setters return nothing; their refusal is visible only in the messages.
        swgatt(bad, "INAC", "STAT");
        swgtxt(bad, "x");
        swgcbk(bad, [](int) {});
        // The nine calls since the last out() are compared together, which also fixes the order of
        // their messages.
        EXPECT_EQ(out(), "<<<< Not allowed ID in GWGBUT!\n<<<< Not allowed ID in GWGLIS!\n"
                         "<<<< Not allowed ID in GWGBOX!\n<<<< Not allowed ID in GWGSCL!\n"
                         "<<<< Not allowed ID in GWGXID!\n<<<< Not allowed ID in GWGATT!\n"
                         "<<<< Not allowed ID in SWGATT!\n<<<< Not allowed ID in SWGTXT!\n"
                         "<<<< Not allowed widget ID in SWGCB!\n");
    }
    // Each of the three bad IDs went through 18 refused creations, and none may have taken a table
    // entry. The next label therefore gets the ID right after the text field.
    EXPECT_EQ(wg::layer().nwid, nwid);
    // The dialog goes on as before.
    EXPECT_EQ(wglab(ip, "after"), t + 1);
    wgfin();
}

TEST_F(Terminal, LayoutValuesBeyondWindowCoordinatesAreRefused)
{
    // The starting values differ from the valid halves of the bad calls below. If swgpos(bad, 0)
    // stored its good half, nypos would change from 20 to 0 and be noticed.
    swgpos(10, 20);
    swgsiz(300, 200);
    swgoff(5, 0);
    swgwth(20);
    out();
    // This has to be a copy; a reference would follow the changes and compare the layer with
    // itself.
    const wg::Layer before = wg::layer();
    // The accepted range is symmetric, -32767 to 32767, so -32768 is refused although it fits in
    // 16 bits. The inner two values sit one step outside the range.
    for (const int bad : {INT_MIN, -32768, 32768, INT_MAX}) {
        swgpos(bad, 0);
        swgpos(0, bad);
        swgsiz(bad, 10);
        // Only the last of the four values is bad, and still the whole call must be refused,
        // position included.
        swgwin(0, 0, 10, bad);
        swgoff(bad, 1);
        swgmrg(bad, "TOP");
        swgwth(bad);
        EXPECT_EQ(out(), ">>>> Bad value in SWGPOS!\n>>>> Bad value in SWGPOS!\n>>>> Bad value in SWGSIZ!\n"
                         ">>>> Bad value in SWGWIN!\n>>>> Bad value in SWGOFF!\n>>>> Bad value in SWGMRG!\n"
                         ">>>> Bad value in SWGWTH!\n")
            << bad;
    }
    const wg::Layer &after = wg::layer();
    EXPECT_EQ(after.nxpos, before.nxpos);
    EXPECT_EQ(after.nypos, before.nypos);
    EXPECT_EQ(after.nwidth, before.nwidth);
    EXPECT_EQ(after.nheight, before.nheight);
    EXPECT_EQ(after.ndchar, before.ndchar);
    for (int m = 0; m < 4; m++) EXPECT_EQ(after.margin[m], before.margin[m]) << m;
    // The ends of the range are taken.
    swgpos(-32767, 32767);
    swgwth(32767);
    EXPECT_EQ(out(), "");
    EXPECT_EQ(wg::layer().nxpos, -32767);
}

TEST_F(Terminal, NoMemoryIsWarning53)
{
    getlev();   // the state record exists before allocations fail
    // At 200 characters the text is too long for the storage inside a std::string object, so a
    // copy of it has to allocate.
    const std::string text(200, 'x');
    struct Case {
        const char *name;
        int (*call)(const char *);
        int result;
    };
    // Routines without a result return 0 through the comma operator, which makes their result
    // check trivially true; for them the message is the real check.
    const Case cases[] = {
        {"SWGHLP", [](const char *s) { return swghlp(s), 0; }, 0},
        {"DWGMSG", [](const char *s) { return dwgmsg(s), 0; }, 0},
        {"DWGBUT", [](const char *s) { return dwgbut(s, 1); }, 0},
        {"WGINI", [](const char *) { return wgini("VERT"); }, -1},
    };
    for (const Case &c : cases) {
        // The flag is up only during the call. The test's own strings and out() allocate as well
        // and would fail if it stayed set.
        tvxtest::failing_new = true;
        const int r = c.call(text.c_str());
        tvxtest::failing_new = false;
        EXPECT_EQ(r, c.result) << c.name;
        EXPECT_EQ(out(), std::string(" <<<< Warning  53: Not enough memory in ") + c.name + "!\n");
    }
    // Nothing half made: the next dialog starts the table from the first ID.
    EXPECT_EQ(wgini("VERT"), 1);
    out();
    // MSGBOX is tried separately because here it runs with a dialog already open, whereas the
    // table's calls start without one.
    tvxtest::failing_new = true;
    msgbox(text.c_str());
    tvxtest::failing_new = false;
    EXPECT_EQ(out(), " <<<< Warning  53: Not enough memory in MSGBOX!\n");
    wgfin();
}
