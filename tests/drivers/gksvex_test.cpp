// The three readers of GKSVEX files (the library's incfil, TVXDRV's replay
// and TVXHPJ's vector buffer) take every file, damaged ones too, the same
// way: a table of files, each read by all three, with the pen moves,
// colours and the way the reading ended that each must give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/tvxtest.h"
#include "tvxdrv.h"
#include "tvxhpj.h"

namespace {

using tvxtest::Fresh;

// One pen move (pen 2 or 3, x and y as fractions of the page's longer
// side, y upward) or a colour change (pen 0).
struct Move {
    int pen;
    double x, y;
    int colour;
};

enum class Ending { Complete, Incomplete, Refused };

struct Reading {
    std::vector<Move> moves;
    Ending ending;
};

std::string text_of(const std::vector<Move> &moves)
{
    std::string out;
    char buf[80];
    for (const Move &m : moves) {
        if (m.pen == 0)
            std::snprintf(buf, sizeof buf, "colour %d\n", m.colour);
        else
            std::snprintf(buf, sizeof buf, "pen %d %.5f %.5f\n", m.pen, m.x, m.y);
        out += buf;
    }
    return out;
}

// A move at the end draws nothing: each reader ends in its own way there
// (the library's plot end adds one).
void drop_last_moves(std::vector<Move> *moves)
{
    while (!moves->empty() && moves->back().pen == 3) moves->pop_back();
}

FILE *open_text(std::string &text) { return fmemopen(text.data(), text.size(), "r"); }

// The moves of the GKSVEX file that a plot of this test wrote; the colour
// that the plot start sets is not part of the replay.
std::vector<Move> written_moves(const char *name)
{
    std::vector<Move> moves;
    const tvxtest::GksFile f = tvxtest::decode_gksvex(tvxtest::read_file(name));
    for (const tvxtest::GksItem &it : f.items) moves.push_back({it.pen, it.x, it.y, it.colour});
    if (!moves.empty() && moves.front().pen == 0 && moves.front().colour == 255) moves.erase(moves.begin());
    std::remove(name);
    return moves;
}

Ending ending_of(const std::string &said, int result)
{
    if (said.find("READ-Error in GKSVEX file") != std::string::npos) return Ending::Refused;
    if (said.find("The GKSVEX file is not complete") != std::string::npos) return Ending::Incomplete;
    return result == 0 ? Ending::Complete : Ending::Refused;
}

// incfil into a GKSVEX plot of the file's page (3000 by 2000 units), the
// box the whole page.
Reading by_incfil(const std::string &file)
{
    tvxtest::write_file("in.met", file);
    testing::internal::CaptureStdout();
    page(3001, 2001);
    metafl("GKSV");
    setfil("incfil.met");
    tvxini();
    errmod("PROT", "OFF");
    glbvar *rec = qqgglb();
    filbox(0, 0, rec->base.page_w, rec->base.page_h);
    frame(0);  // no frame around the box
    incfil("in.met");
    tvxfin();
    const std::string said = testing::internal::GetCapturedStdout();
    Reading r{written_moves("incfil.met"), Ending::Complete};
    if (said.find("Warning  56") != std::string::npos) r.ending = Ending::Refused;
    if (said.find("The GKSVEX file is not complete!") != std::string::npos) r.ending = Ending::Incomplete;
    return r;
}

// TVXDRV's two passes, the second into a GKSVEX plot of the page the first
// found, as the program does.
Reading by_tvxdrv(std::string file)
{
    drv::ndev = 201;
    int w = 0, h = 0;
    testing::internal::CaptureStdout();
    FILE *in = open_text(file);
    const int first = drv::gks001(in, &w, &h, 1);
    std::fclose(in);
    EXPECT_EQ(first, 0);
    page(w, h);
    metafl("GKSV");
    setfil("tvxdrv.met");
    tvxini();
    errmod("PROT", "OFF");
    drv::record = qqgglb();
    in = open_text(file);
    const int second = drv::gks001(in, &w, &h, 2);
    std::fclose(in);
    tvxfin();
    const std::string said = testing::internal::GetCapturedStdout();
    return {written_moves("tvxdrv.met"), ending_of(said, second)};
}

// TVXHPJ's reader into the vector buffer, read back; its units are 200
// to the centimetre, the longer side 6000 of them.
Reading by_tvxhpj(std::string file)
{
    hpj::clrbuf();
    testing::internal::CaptureStdout();
    FILE *in = open_text(file);
    const int result = hpj::gks001(in);
    std::fclose(in);
    const std::string said = testing::internal::GetCapturedStdout();
    hpj::wtbuf(0, 0, hpj::PEN_END);
    Reading r{{}, ending_of(said, result)};
    for (;;) {
        int x, y, code;
        hpj::rdbuf(&x, &y, &code);
        if (code == hpj::PEN_END) break;
        if (code == hpj::PEN_COLOUR)
            r.moves.push_back({0, 0, 0, x});
        else
            r.moves.push_back({code, x / 6000.0, y / 6000.0, -1});
    }
    hpj::clrbuf();
    return r;
}

// A file of the page 30 by 20 cm and the given lines.
std::string gksvex_file(const std::vector<std::string> &lines, const char *end = "\n")
{
    std::string text = "      30.0      20.0\n";
    for (const std::string &l : lines) text += l + end;
    return text;
}

// Fields padded with blanks to ten characters each.
std::string fields(const std::vector<std::string> &items)
{
    std::string out;
    for (const std::string &f : items) out += f + std::string(10 - f.size(), ' ');
    return out;
}

struct Case {
    const char *what;
    std::string file;
    std::vector<Move> moves;
    Ending ending;
};

Move M(double x, double y) { return {3, x, y, -1}; }
Move D(double x, double y) { return {2, x, y, -1}; }
Move C(int colour) { return {0, 0, 0, colour}; }

TEST_F(Fresh, GksvexReadersTakeEveryFileAlike)
{
    const std::string long_line =
        " 0.2000000 0.2000000 3.0000000 0.4000000 0.2000000 2.0000000 0.4000000 0.4000000" + std::string(600, 'x');
    const Case cases[] = {
        {"fields as the library writes them",
         gksvex_file({" 0.1000000 0.2000000 3.0000000 0.5000000 0.6000000 2.0000000 0.6000000 0.1000000",
                      " 9.0000000"}),
         {M(0.1, 0.2), D(0.5, 0.6), D(0.6, 0.1)},
         Ending::Complete},
        {"a field cut short by the end of its line reads as blanks",
         gksvex_file({" 0.2500000 0.5000000 3.0000000 0.5000000 0.6000000 2.0000000 0.6000000 0.5",
                      " 0.1000000 0.1000000 2", " 9"}),
         {M(0.25, 0.5), D(0.5, 0.6), D(0.6, 0.5), D(0.1, 0.1)},
         Ending::Complete},
        {"blank digits and a blank point read as zeros",
         gksvex_file({fields({" 0 1", " 0.2", " 3", " 0.5000", " 0 6000000", " 2.0000000"}) + " 9"}),
         {M(0.1, 0.2), D(0.5, 0.6)},
         Ending::Complete},
        {"escapes: 99 20 is colour 100, 99 99 87 colour 0; colours beyond the table are passed over",
         gksvex_file({"99.000000020.0000000 0.1000000 0.1000000 3.0000000 0.2000000 0.2000000 2.0000000",
                      "99.000000099.000000087.0000000 0.3000000 0.3000000 4.0000000 0.4000000 0.4000000",
                      "99.000000099.000000099.000000099.000000099.000000020.0000000 0.5000000 0.5000000",
                      "99.000000099.000000099.000000010.0000000 0.6000000 0.6000000 9.0000000"}),
         {C(100), M(0.1, 0.1), D(0.2, 0.2), C(0), D(0.3, 0.3), D(0.4, 0.4), D(0.5, 0.5), D(0.6, 0.6)},
         Ending::Complete},
        {"line ends with a carriage return, and columns past 80 do not count",
         gksvex_file({" 0.1000000 0.1000000 3.0000000 0.2000000 0.3000000 2.0000000 0.3000000 0.3000000 0.9",
                      " 0.4000000 0.1000000 9.0000000"},
                     "\r\n"),
         {M(0.1, 0.1), D(0.2, 0.3), D(0.3, 0.3), D(0.4, 0.1)},
         Ending::Complete},
        {"a line longer than any line buffer counts once, by its first 80 columns",
         gksvex_file({long_line, " 0.6000000 0.4000000 9.0000000"}),
         {M(0.2, 0.2), D(0.4, 0.2), D(0.4, 0.4), D(0.6, 0.4)},
         Ending::Complete},
        {"no end code: a file not complete, the pair still held is not drawn",
         gksvex_file({" 0.1000000 0.1000000 3.0000000 0.2000000 0.2000000 2.0000000 0.3000000 0.3000000"}),
         {M(0.1, 0.1), D(0.2, 0.2)},
         Ending::Incomplete},
        {"garbage in the digits of a pen code",
         gksvex_file({" 0.1000000 0.1000000 3.0000000 0.2000000 0.2000000 2.00x0000 9.0000000"}),
         {M(0.1, 0.1)},
         Ending::Refused},
        {"garbage in place of the point",
         gksvex_file({" 0.1000000 0.1000000 3.0000000 0.2000000 0.2000000 2.0000000 0x3000000 0.3000000"}),
         {M(0.1, 0.1)},
         Ending::Refused},
        {"garbage in the code",
         gksvex_file({" 0.1000000 0.1000000 3.0000000 0.2000000 0.2000000 2.0000000x3.0000000"}),
         {M(0.1, 0.1)},
         Ending::Refused},
        {"a tab in a field",
         gksvex_file({" 0.1000000 0.1000000 3.0000000\t0.2000000"}),
         {},
         Ending::Refused},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Reading readings[3] = {by_incfil(c.file), by_tvxdrv(c.file), by_tvxhpj(c.file)};
        const char *const readers[3] = {"incfil", "TVXDRV", "TVXHPJ"};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(readers[k]);
            std::vector<Move> got = readings[k].moves, want = c.moves;
            drop_last_moves(&got);
            drop_last_moves(&want);
            EXPECT_EQ(readings[k].ending, c.ending);
            bool same = got.size() == want.size();
            for (size_t i = 0; same && i < got.size(); ++i) {
                const Move &a = got[i], &b = want[i];
                same = a.pen == b.pen && (a.pen == 0 ? a.colour == b.colour
                                                     : std::fabs(a.x - b.x) < 2e-4 && std::fabs(a.y - b.y) < 2e-4);
            }
            EXPECT_TRUE(same) << "got\n" << text_of(got) << "wanted\n" << text_of(want);
        }
    }
}

}  // namespace
