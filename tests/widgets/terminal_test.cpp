// Dialogs without a display: the widget table, the prompts and answers on
// standard input and output, the refusals of bad arguments, the item lists
// and the values read back afterwards. Answers come through a real pipe on
// standard input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "torvex.h"
#include "widgets/terminal.h"
#include "widgets/widgets.h"

namespace {

// IDs are positions in one table counted from 1, and a compound widget takes an entry for each
// part. The box holds 3 and its buttons 4 to 6, so the label of wgltxt is 7 and its field 8.
// wgltxt and wgfil return the field, their last entry, while wgbox returns the box, its first.
TEST_F(Terminal, WidgetIdsFollowTheTable)
{
    const int ip = wgini("vertical");
    EXPECT_EQ(ip, 1);
    EXPECT_EQ(wglab(ip, "A"), 2);
    const int box = wgbox(ip, "x|y|z", 2);   // the box and its three buttons
    EXPECT_EQ(box, 3);
    EXPECT_EQ(wgltxt(ip, "Name", "", 50), 8);   // label and field
    EXPECT_EQ(wgfil(ip, "Open", "", "*"), 10);  // menu entry and field
    const int base = wgbas(ip, "HORI");
    EXPECT_EQ(base, 11);
    EXPECT_EQ(wgpbut(base, "Go"), 12);
    const int pop = wgpop(ip, "Menu");
    EXPECT_EQ(wgapp(pop, "Entry"), pop + 1);
    wgfin();
    // Standard input is the empty pipe from SetUp, so the preselected button 2 is still the
    // selection.
    EXPECT_EQ(gwgbox(box), 2);
    // A second dialog starts the table again.
    EXPECT_EQ(wgini("HORI"), 1);
    EXPECT_EQ(wgok(1), 2);
    wgfin();
}

// Each creating call reads its answers at once, so the lines of the pipe must stand in the order
// of the calls. A refused answer uses up its line and repeats the prompt: "maybe" is refused and
// "n" taken, 11 lies above 10 and 7.5 is taken, 4 exceeds the three items and 2 is taken.
TEST_F(Terminal, PromptsAndAnswers)
{
    answers("yes please\nmaybe\nn\n11\n7.5\n4\n2\nnew text\n\n");
    const int ip = wgini("VERT");
    // Drops what was written so far, so that the next comparison sees the output of wglab alone.
    out();
    wglab(ip, "Title");
    EXPECT_EQ(out(), "\nTitle\n");
    const int b1 = wgbut(ip, "First", 0);
    EXPECT_EQ(out(), "\nFirst (Y/N): \n");
    // The default is 1 and the accepted answer "n", so the 0 read back below can only come from
    // the answer.
    const int b2 = wgbut(ip, "Second", 1);
    EXPECT_EQ(out(), "\nSecond (Y/N): <<<< Not allowed Option!\n\nSecond (Y/N): \n");
    const int s = wgscl(ip, "Speed", 0.0f, 10.0f, 5.0f, 1);
    const std::string scale = "Speed (Range: 0.000000 - 10.000000, Default: 5.000000)\n Give value or Return: ";
    EXPECT_EQ(out(), scale + "<<<< Value is out of range!\n" + scale + "\n");
    const int l = wglis(ip, "a|b|c", 1);
    const std::string items = "\n   1: a\n   2: b\n   3: c\n\nOption: ";
    EXPECT_EQ(out(), items + "<<<< Not allowed Option!\n" + items + "\n");
    const int t = wgtxt(ip, "old");
    EXPECT_EQ(out(), " The default is     : old\n Give text or Return: \n");
    const int t2 = wgltxt(ip, "Label", "keep", 40);
    EXPECT_EQ(out(), " Label\n The default is     : keep\n Give text or Return: \n");
    wgfin();
    EXPECT_EQ(gwgbut(b1), 1);
    EXPECT_EQ(gwgbut(b2), 0);
    EXPECT_FLOAT_EQ(gwgscl(s), 7.5f);
    EXPECT_EQ(gwglis(l), 2);
    char buf[257];
    gwgtxt(t, buf);
    EXPECT_STREQ(buf, "new text");
    gwgtxt(t2, buf);
    EXPECT_STREQ(buf, "keep");   // an empty answer keeps the default
}

// The write end of the pipe from SetUp is closed, so the first read already meets end of input.
// The defaults are mostly not the first choice, which tells a kept default from a fallback to the
// first item.
TEST_F(Terminal, EndOfInputKeepsTheDefaults)
{
    const int ip = wgini("VERT");
    const int b = wgbut(ip, "Toggle", 1);
    const int s = wgscl(ip, "", -1.0f, 1.0f, 0.5f, 2);
    const int l = wgdlis(ip, "a|b|c", 3);
    const int x = wgbox(ip, "p|q", 2);
    const int t = wgtxt(ip, "");
    const int f = wgfil(ip, "File", "start.dat", "*.dat");
    wgfin();
    EXPECT_EQ(gwgbut(b), 1);
    EXPECT_FLOAT_EQ(gwgscl(s), 0.5f);
    EXPECT_EQ(gwglis(l), 3);
    EXPECT_EQ(gwgbox(x), 2);
    char buf[257];
    gwgtxt(t, buf);
    EXPECT_STREQ(buf, "");
    gwgfil(f, buf);
    EXPECT_STREQ(buf, "start.dat");
    // The stand-alone dialogs come after wgfin because they are refused while a dialog is being
    // built.
    EXPECT_EQ(dwgbut("Sure?", 1), 1);
    EXPECT_EQ(dwglis("Pick", "u|v", 2), 2);
    EXPECT_STREQ(dwgtxt("Text", "dflt"), "dflt");
}

// Of the 100 characters 79 are kept. The other 21 must be read away up to the newline, or t2 would
// receive them instead of "second".
TEST_F(Terminal, LongAnswerLinesAreCut)
{
    const std::string longline(100, 'x');
    answers(longline + "\nsecond\n");
    const int ip = wgini("VERT");
    const int t1 = wgtxt(ip, "");
    const int t2 = wgtxt(ip, "");
    wgfin();
    char buf[257];
    gwgtxt(t1, buf);
    EXPECT_EQ(std::string(buf), std::string(79, 'x'));
    gwgtxt(t2, buf);   // the rest of the long line is not the next answer
    EXPECT_STREQ(buf, "second");
    out();
}

// The answers serve four dialogs in turn: "n" for dwgbut, "3" (refused) and "1" for dwglis,
// "answer" for dwgtxt and the path for dwgfil. dwgmsg reads nothing.
TEST_F(Terminal, StandAloneDialogs)
{
    answers("n\n3\n1\nanswer\n/some/where/a/rather/long/path/name/of/a/file/that/is/longer/than/eighty/chars.dat\n");
    out();
    dwgmsg("one|two");
    EXPECT_EQ(out(), "one\ntwo\n");
    EXPECT_EQ(dwgbut("Go?", 1), 0);
    EXPECT_EQ(out(), "\nGo? (Y/N): \n");
    // The preselection 0 is itself out of range for two items. It is reported before the prompt,
    // and the dialog still runs.
    EXPECT_EQ(dwglis("Choose", "a|b", 0), 1);
    EXPECT_EQ(out(), "<<<< Selected list element out of range in DWGLIS!\n\nChoose\n\n   1: a\n   2: b\n\nOption: "
                     "<<<< Not allowed Option!\n\nChoose\n\n   1: a\n   2: b\n\nOption: \n");
    EXPECT_STREQ(dwgtxt("Name", ""), "answer");
    // With an empty default the prompt is a bare "> ". The line naming the default appears only
    // when there is one, as in the dwgfil call below.
    EXPECT_EQ(out(), "\nName\n> \n");
    const std::string path = "/some/where/a/rather/long/path/name/of/a/file/that/is/longer/than/eighty/chars.dat";
    // The path has 82 characters, more than the 79 kept of a wgtxt answer, and must come back
    // whole. Comparing with a std::string compares the contents, not the pointers.
    EXPECT_EQ(dwgfil("File", "x.dat", "*.dat"), path);
    EXPECT_EQ(out(), "\nFile\n The default is     : x.dat\n Give text or Return: \n");
}

// A refused dialog returns 0 or an empty string, not the default it was given: dwgbut has the
// default 1 here and returns 0.
TEST_F(Terminal, StandAloneDialogsAreRefusedWhileBuilding)
{
    const int ip = wgini("VERT");
    out();
    dwgmsg("x");
    EXPECT_EQ(dwgbut("x", 1), 0);
    EXPECT_STREQ(dwgfil("x", "y", "*"), "");
    EXPECT_EQ(dwglis("x", "a", 1), 0);
    EXPECT_STREQ(dwgtxt("x", "y"), "");
    EXPECT_EQ(out(), ">>>> DWGMSG cannot be used between WGINI and WGFIN!\n"
                     ">>>> DWGBUT cannot be used between WGINI and WGFIN!\n"
                     ">>>> DWGFIL cannot be used between WGINI and WGFIN!\n"
                     ">>>> DWGLIS cannot be used between WGINI and WGFIN!\n"
                     ">>>> DWGTXT cannot be used between WGINI and WGFIN!\n");
    // msgbox follows the opposite rule and needs an open dialog. The refusals before it have not
    // closed this one.
    msgbox("first|second");
    EXPECT_EQ(out(), "first\nsecond\n");
    wglab(ip, "x");
    wgfin();
}

TEST_F(Terminal, MessageBoxNeedsADialog)
{
    out();
    msgbox("no dialog");
    EXPECT_EQ(out(), ">>>> No call to WGINI before in MSGBOX!\n");
}

TEST_F(Terminal, RefusedCreations)
{
    out();
    // The refused wgini opens no level: the single wgfin below is enough for the later wglab to
    // find no dialog.
    EXPECT_EQ(wgini("DIAG"), -1);
    EXPECT_EQ(out(), ">>>> Warning: Not allowed parameter in WGINI! (DIAG)\n");
    const int ip = wgini("FORM");
    const int l = wglab(ip, "x");
    out();
    // The elements of a braced initializer are evaluated from left to right, so the calls run in
    // the order of the rows while the array is built. That fixes the order of the messages, which
    // are joined in the loop and compared in one piece.
    const struct {
        int id;
        const char *message;
    } cases[] = {
        {wglab(l, "y"), ">>>> Not allowed parent ID in WGLAB!\n"},
        {wglab(99, "y"), ">>>> Not allowed parent ID in WGLAB!\n"},
        {wgscl(ip, "s", 0.0f, 10.0f, 11.0f, 0), "<<<< Value is out of range in WGSCL!\n"},
        {wgscl(ip, "s", 0.0f, 1.0e8f, 1.0f, 3), "<<<< Value is out of range in WGSCL!\n"},
        {wgcmd(ip, "c", std::string(133, 'x').c_str()), ">>>> Command too long in WGCMD!\n"},
        {wgpop(l, "m"), ">>>> Not allowed ID in WGPOP!\n"},
        {wgapp(ip, "e"), ">>>> Parent must be a Popup widget in WGAPP!\n"},
        {wgbas(ip, "DIAG"), ">>>> Warning: Not allowed parameter in WGBAS! (DIAG)\n"},
    };
    std::string messages;
    for (const auto &c : cases) {
        EXPECT_EQ(c.id, -1) << c.message;
        messages += c.message;
    }
    EXPECT_EQ(out(), messages);
    // Nothing refused took an entry.
    EXPECT_EQ(wgcmd(ip, "c", std::string(132, 'x').c_str()), l + 1);
    wgfin();
    out();
    EXPECT_EQ(wglab(1, "late"), -1);
    EXPECT_EQ(out(), ">>>> No call to WGINI before in WGLAB!\n");
}

// The parent is 1 and the buttons fill 2 to 197 of the 200 entries. A box of four items needs
// itself and four buttons, and is refused as a whole without using up the free entries. The label
// and field of wgltxt then take 198 and 199, and wgok takes the last.
TEST_F(Terminal, TableHoldsTwoHundredEntries)
{
    const int ip = wgini("VERT");
    for (int i = 2; i <= 197; i++) ASSERT_EQ(wgpbut(ip, "b"), i);
    out();
    EXPECT_EQ(wgbox(ip, "a|b|c|d", 1), -1);   // needs five entries, three are free
    EXPECT_EQ(out(), ">>>> Too many widgets in WGBOX!\n");
    EXPECT_EQ(wgltxt(ip, "l", "", 50), 199);
    EXPECT_EQ(out(), " l> \n");
    EXPECT_EQ(wgok(ip), 200);
    // The successful wgok prints nothing, so the output checked next belongs to this refused call
    // alone.
    EXPECT_EQ(wgok(ip), -1);
    EXPECT_EQ(out(), ">>>> Too many widgets in WGOK!\n");
    wgfin();
}

// The outer parent is 1 and its text 2, the inner parent 3 and its text 4, and the label added
// afterwards 5. Numbering starts again at 1 only once the outermost level is finished; ending an
// inner level gives no numbers back.
TEST_F(Terminal, NestedLevelsKeepTheParentsEntries)
{
    answers("outer\ninner\n");
    const int ip = wgini("VERT");
    const int t = wgtxt(ip, "");
    // A nested dialog started while the outer one is still being built
    // must not reuse the outer entries.
    const int ip2 = wgini("VERT");
    EXPECT_EQ(ip2, t + 1);
    const int t2 = wgtxt(ip2, "");
    wgfin();
    // The first wgfin ended only the inner level, so the outer parent accepts widgets again.
    EXPECT_EQ(wglab(ip, "after"), t2 + 1);
    wgfin();
    char buf[257];
    // Both levels are finished here, and the values of both can still be read, as their entries
    // never overlapped.
    gwgtxt(t, buf);
    EXPECT_STREQ(buf, "outer");
    gwgtxt(t2, buf);
    EXPECT_STREQ(buf, "inner");
}

// The refused ninth wgini counts as no level: eight calls of wgfin close everything, and the next
// dialog starts at ID 1 again.
TEST_F(Terminal, EightLevelsAtMost)
{
    for (int i = 0; i < 8; i++) ASSERT_GT(wgini("VERT"), 0);
    out();
    EXPECT_EQ(wgini("VERT"), -1);
    EXPECT_EQ(out(), ">>>> Too many nested widgets!\n");
    for (int i = 0; i < 8; i++) wgfin();
    EXPECT_EQ(wgini("VERT"), 1);
    wgfin();
}

// Setters work only between wgini and wgfin, while the getters still answer after wgfin. Values
// are therefore set first and mostly read back after the dialog has ended.
TEST_F(Terminal, GettersAndSetters)
{
    const int ip = wgini("VERT");
    const int b = wgbut(ip, "b", 0);
    const int l = wglis(ip, "a|b|c", 1);
    const int x = wgbox(ip, "a|b|c", 1);
    const int s = wgscl(ip, "s", 0.0f, 10.0f, 1.0f, 1);
    const int t = wgltxt(ip, "l", "", 50);
    const int st = wgstxt(ip, 5, 2);
    out();
    // Any nonzero value would do to switch the button on here: 5 is read back as 1.
    swgbut(b, 5);
    swglis(l, 3);
    swgbox(x, 2);
    swgscl(s, 20.0f);   // no range check, no step
    swgtxt(t, "set");
    for (int i = 0; i < 3; i++) swgtxt(st, "line");
    // The box has three buttons, so 4 is refused and the selection 2 set before stays.
    swgbox(x, 4);
    EXPECT_EQ(out(), "<<<< Not allowed value in SWGBOX!\n");
    swgatt(t, "INVI", "STAT");
    EXPECT_EQ(gwgatt(t, "STAT"), 2);
    EXPECT_EQ(gwgatt(t - 1, "STAT"), 2);   // its label goes with it
    // A text set on an invisible field is dropped without a message; "set" is what is read back
    // below.
    swgtxt(t, "ignored while invisible");
    swgatt(l, "x|y", "LIST");   // the selection 3 no longer exists
    EXPECT_EQ(gwglis(l), 1);
    // The two failures differ: the parent's ID is not accepted at all, while the button's ID is
    // fine and the option is unknown.
    EXPECT_EQ(gwgatt(ip, "STAT"), -1);
    EXPECT_EQ(gwgatt(b, "SIZE"), -1);
    EXPECT_EQ(out(), "<<<< Not allowed ID in GWGATT!\n>>>> Warning: Not allowed parameter in GWGATT! (SIZE)\n");
    // In terminal mode a widget has no window whose ID could be returned.
    EXPECT_EQ(gwgxid(b), -1);
    EXPECT_EQ(out(), "<<<< Widget is not realized in GWGXID!\n");
    wgfin();
    EXPECT_EQ(gwgbut(b), 1);
    EXPECT_EQ(gwgbox(x), 2);
    EXPECT_FLOAT_EQ(gwgscl(s), 20.0f);
    char buf[257];
    gwgtxt(t, buf);
    EXPECT_STREQ(buf, "set");
    out();
    // A getter given a widget of another kind reports it and returns -1. gwgtxt has no result to
    // return, so it empties the buffer, which still held "set".
    EXPECT_EQ(gwgbut(l), -1);
    EXPECT_EQ(gwglis(b), -1);
    EXPECT_EQ(gwgbox(x + 1), -1);   // a button of the box, not the box
    EXPECT_FLOAT_EQ(gwgscl(b), -1.0f);
    gwgtxt(b, buf);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(out(), "<<<< Not allowed ID in GWGBUT!\n<<<< Not allowed ID in GWGLIS!\n<<<< Not allowed ID in GWGBOX!\n"
                     "<<<< Not allowed ID in GWGSCL!\n<<<< Not allowed ID in GWGTXT!\n");
    swgbut(b, 0);
    EXPECT_EQ(out(), "<<<< SWGBUT must be used between WGINI and WGFIN!\n");
    EXPECT_EQ(gwgbut(b), 1);
}

// Separators delimit items, so an empty list counts as one item and "a||" as three, two of them
// empty.
TEST_F(Terminal, ItemLists)
{
    EXPECT_EQ(itmcnt(""), 1);
    EXPECT_EQ(itmcnt("a|b|c"), 3);
    EXPECT_EQ(itmcnt("a||"), 3);
    out();
    EXPECT_STREQ(itmstr("a|bb|ccc", 2), "bb");
    // Indices start at 1. An index of 0 is reported and yields the last item.
    EXPECT_STREQ(itmstr("a|bb|ccc", 0), "ccc");
    EXPECT_EQ(out(), "<<<< Not allowed index in ITMSTR!\n");
    EXPECT_EQ(std::strlen(itmstr(std::string(200, 'x').c_str(), 1)), 80u);
    // itmcat works in place, so the array needs room for the result. Trailing blanks of both parts
    // are dropped, and a list of blanks counts as empty and gets no separator.
    char list[64] = "one  ";
    itmcat(list, "two  ");
    EXPECT_STREQ(list, "one|two");
    char empty[16] = "   ";
    itmcat(empty, "x");
    EXPECT_STREQ(empty, "x");
    swgmix("#", "SEP");
    EXPECT_EQ(itmcnt("a#b|c"), 2);
    out();
    swgmix("", "SEP");
    EXPECT_EQ(out(), ">>>> Warning: Not allowed parameter in SWGMIX! ()\n");
    // The refused empty separator leaves '#' in force.
    EXPECT_EQ(itmcnt("a#b"), 2);
    // SetUp does not reset the separator, and the other tests split their lists at '|'.
    swgmix("|", "SEP");
}

TEST_F(Terminal, OptionSetters)
{
    out();
    // Negative widths are allowed within limits: -10 is accepted further down, while 0 and -101
    // are refused.
    swgwth(0);
    swgwth(-101);
    swgspc(-200.0f, 1.0f);
    swgdrw(0.0f);
    swgstp(-1.0f);
    swgclr(1.5f, 0.0f, 0.0f, "BACK");
    swgtyp("HORI", "TABLE");
    swgjus("LEFT", "TEXT");
    swgopt("CENT", "SIZE");
    EXPECT_EQ(out(), ">>>> Bad value in SWGWTH!\n>>>> Bad value in SWGWTH!\n>>>> Bad value in SWGSPC!\n"
                     ">>>> Bad value in SWGDRW!\n>>>> Bad value in SWGSTP!\n>>>> Not allowed parameter in SWGCLR!\n"
                     ">>>> Warning: Not allowed parameter in SWGTYP! (TABLE)\n"
                     ">>>> Warning: Not allowed parameter in SWGJUS! (TEXT)\n"
                     ">>>> Warning: Not allowed parameter in SWGOPT! (SIZE)\n");
    swgclr(0.0f, 0.0f, 0.0f, "RESE");   // components ignored
    swgoff(5, 7);                       // no such margin
    EXPECT_EQ(out(), "");
    // The two refused widths have not touched the stored value.
    EXPECT_EQ(wg::layer().ndchar, 20);
    swgwth(-10);
    EXPECT_EQ(wg::layer().ndchar, -10);
    // The width outlives the test, so the value found before is put back.
    swgwth(20);
}

TEST_F(Terminal, CallbackConventions)
{
    // A lambda can become a plain function pointer only without captures, so the routines leave
    // their results in static variables.
    static int got_id, got_data;
    static int *got_address;
    const int ip = wgini("VERT");
    const int b = wgpbut(ip, "b");
    const int l = wglab(ip, "l");
    out();
    swgcbk(l, [](int) {});
    swgcb(ip, [](int, int) {}, 0);
    EXPECT_EQ(out(), ">>>> Callbacks cannot be defined for Label widgets\n"
                     ">>>> Callbacks cannot be defined for Parent widgets\n");
    swgcb(b, [](int id, int data) { got_id = id, got_data = data; }, 42);
    // user_callback takes the table index counted from 0, one less than the ID: button 2 is index
    // 1. The routine itself still receives the ID.
    wg::user_callback(b - 1);
    EXPECT_EQ(got_id, b);
    EXPECT_EQ(got_data, 42);
    // Called by reference, the routine receives the address of the ID.
    const int zero = 0;
    wg::qqdlang(&zero);
    // The unary plus turns the lambda into a function pointer, which is then cast to the type
    // swgcbk takes. The routine really expects an int pointer, which fits only after the switch to
    // calls by reference.
    swgcbk(b, reinterpret_cast<void (*)(int)>(reinterpret_cast<void (*)()>(+[](int *id) { got_address = id, got_id = *id; })));
    // Cleared so that the ID left by the first callback cannot satisfy the check below.
    got_id = 0;
    wg::user_callback(b - 1);
    EXPECT_EQ(got_id, b);
    EXPECT_NE(got_address, nullptr);
    wgfin();
    swgcbk(b, [](int) {});
    EXPECT_EQ(out(), ">>>> No call to WGINI before in SWGCB!\n");
}

TEST(ScaleSnap, NearestGridPointTiesTowardThePrevious)
{
    const struct {
        double x, old, step, want;
    } cases[] = {
        {2.70, 2.0, 0.5, 2.5}, {2.75, 2.0, 0.5, 2.5}, {2.80, 2.0, 0.5, 3.0}, {2.25, 3.0, 0.5, 2.5},
        {2.0, 3.0, 0.5, 2.0},  {3.0, 3.0, 0.5, 3.0},  {1e6, 0.0, 0.5, 1e6},  {-7.3, 0.0, 2.0, -8.0},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(wg::snap_scale(c.x, c.old, c.step), c.want, 1e-9) << c.x << " from " << c.old;
}

// Does not use the Terminal fixture, whose SetUp would select terminal mode itself. The default is
// 0, so the 1 read back shows that the answer was taken from standard input.
TEST(NoDisplay, AutoModeFallsBackToTheTerminal)
{
    unsetenv("DISPLAY");
    swgmod("AUTO");
    answers("y\n");
    ::testing::internal::CaptureStdout();
    const int ip = wgini("VERT");
    const int b = wgbut(ip, "b", 0);
    wgfin();
    // The capture ends before the first check, so that a failure report reaches the real standard
    // output.
    const std::string o = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(ip, 1);
    EXPECT_EQ(gwgbut(b), 1);
    EXPECT_EQ(o, "\nb (Y/N): \n");
}

TEST(NoDisplayDeathTest, XwinModeEndsTheProgramWithAFailure)
{
    // In this style the test program is started afresh for the child, which runs only this test,
    // so dialogs and settings of earlier tests do not reach it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // wgini itself must end the program with status 1. If it returned, the exit(0) after it would
    // give status 0 and fail the test.
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            swgmod("XWIN");
            wgini("VERT");
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "");
}

}  // namespace
