// TVXHPJ's pieces driven directly: the vector buffer in memory and in its
// spill file, the run-length compression of PCL rows, and the command line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kernel/kernel.h"
#include "tvxhpj.h"

namespace {

// One entry of the vector buffer, as wtbuf takes it and rdbuf gives it back.
struct Triple {
    int x, y, code;
};

// Each test works in a folder of its own, where the spill file goes.
class VectorBuffer : public ::testing::Test {
protected:
    std::string dir, home;
    void SetUp() override
    {
        char tmpl[] = "/tmp/tvxhpj_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        home = cwd;
        ASSERT_EQ(chdir(dir.c_str()), 0);
        hpj::record = jqqlev(0, 3, "HPJTEST");
        hpj::clrbuf();
    }
    void TearDown() override
    {
        hpj::clrbuf();
        // The test must leave its folder before removing it, and the next test needs the old
        // working folder.
        EXPECT_EQ(chdir(home.c_str()), 0);
        // Only the test that plants this file itself leaves it here, so the result is ignored.
        // rmdir succeeds on an empty folder only and so reports a spill file that clrbuf did not
        // remove.
        std::remove((dir + "/tvx00000.buf").c_str());
        EXPECT_EQ(rmdir(dir.c_str()), 0) << "files left in " << dir;
    }
};

// Points whose values tell their place, with a colour now and then.
std::vector<Triple> picture(int n)
{
    // Entry 1001 is a draw to (1001, 7007), entry 1007 a colour. The colour's values 60000 and
    // 61000 lie above the largest coordinates, 49999 and 39999, so a colour wrongly counted in the
    // extent would show.
    std::vector<Triple> t;
    for (int i = 0; i < n; ++i) {
        if (i % 1000 == 7)
            t.push_back({60000, 61000, hpj::PEN_COLOUR});
        else
            t.push_back({i % 50000, (i * 7) % 40000, i % 2 == 0 ? hpj::PEN_MOVE : hpj::PEN_DRAW});
    }
    return t;
}

TEST_F(VectorBuffer, HoldsThirtyThousandTriplesInMemoryAndSpillsTheRest)
{
    // n triples plus the end triple: 29999 + 1 fill the memory exactly.
    const struct {
        int n;
        bool spills;
    } cases[] = {{10, false}, {29999, false}, {30000, true}, {45000, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.n);
        hpj::clrbuf();
        const std::vector<Triple> t = picture(c.n);
        int xmax = 0, ymax = 0;
        for (const Triple &p : t) {
            hpj::wtbuf(p.x, p.y, p.code);
            // Pen codes go up to 3; the colour entries lie above and are left out of the expected
            // extent.
            if (p.code <= 3) {
                xmax = std::max(xmax, p.x);
                ymax = std::max(ymax, p.y);
            }
        }
        hpj::wtbuf(0, 0, hpj::PEN_END);
        // The name is copied now because it is needed after clrbuf, to check that the file is
        // gone.
        const std::string spill = hpj::spill_name();
        EXPECT_EQ(!spill.empty(), c.spills);
        if (c.spills) {
            EXPECT_EQ(access(spill.c_str(), F_OK), 0);
        }
        // The extent ignores colours and the end triple.
        EXPECT_EQ(hpj::nxres, xmax);
        EXPECT_EQ(hpj::nyres, ymax);
        // Every pass reads all triples and then the end triple, and the
        // next read starts again at the first.
        for (int pass = 0; pass < 3; ++pass) {
            // Mismatches are counted and checked once per pass, so a broken buffer gives one
            // failure and not tens of thousands.
            int bad = 0;
            for (const Triple &p : t) {
                int x, y, code;
                hpj::rdbuf(&x, &y, &code);
                if (x != p.x || y != p.y || code != p.code) ++bad;
            }
            EXPECT_EQ(bad, 0) << "pass " << pass;
            int x, y, code;
            // This read is part of the pass: it takes the end triple, after which the next pass
            // begins at the first entry.
            hpj::rdbuf(&x, &y, &code);
            EXPECT_EQ(code, hpj::PEN_END);
        }
        hpj::clrbuf();
        if (c.spills) {
            EXPECT_NE(access(spill.c_str(), F_OK), 0) << "spill file left behind";
        }
    }
}

TEST_F(VectorBuffer, SpillFileKeepsItsStemBesideAnExistingOne)
{
    std::FILE *taken = std::fopen("tvx00000.buf", "w");
    ASSERT_NE(taken, nullptr);
    std::fputs("someone else's", taken);
    std::fclose(taken);
    // 30500 triples are more than the 30000 held in memory, so a spill file is needed while its
    // usual name is taken.
    for (const Triple &p : picture(30500)) hpj::wtbuf(p.x, p.y, p.code);
    hpj::wtbuf(0, 0, hpj::PEN_END);
    EXPECT_STREQ(hpj::spill_name(), "tvx000_1.buf");
    // clrbuf must delete tvx000_1.buf and leave the planted file alone, whose text is compared
    // below.
    hpj::clrbuf();
    std::FILE *f = std::fopen("tvx00000.buf", "r");
    ASSERT_NE(f, nullptr) << "the existing file was touched";
    char text[32] = {};
    EXPECT_NE(std::fgets(text, sizeof text, f), nullptr);
    std::fclose(f);
    EXPECT_STREQ(text, "someone else's");
}

TEST(PclRows, RunLengthCompression)
{
    // The output is pairs of a repeat count less one and the byte. A run of 300 is split at 256:
    // 255 for the first 256 bytes and 43 for the other 44. A single byte still takes a pair, with
    // count 0.
    const struct {
        std::vector<uint8_t> in, out;
    } cases[] = {
        {std::vector<uint8_t>(300, 0xAB), {255, 0xAB, 43, 0xAB}},
        {std::vector<uint8_t>(256, 0), {255, 0}},
        {{1, 2, 2, 3}, {0, 1, 1, 2, 0, 3}},
        {{}, {}},
    };
    for (const auto &c : cases) {
        // A row without repeats doubles in size, the worst case. The extra 2 keep the buffer from
        // being empty for an empty row.
        std::vector<uint8_t> out(2 * c.in.size() + 2);
        const int n = hpj::newbuf(c.in.data(), static_cast<int>(c.in.size()), out.data());
        out.resize(static_cast<size_t>(n));
        EXPECT_EQ(out, c.out);
    }
}

// The command line, from a clean state each time.
int parse(std::vector<std::string> args)
{
    // getlis sets only what the arguments name, so the globals it writes are put back first;
    // otherwise one case would show through in the next.
    hpj::irotmd = hpj::isclmd = hpj::ipag = hpj::iout = hpj::istat = 0;
    hpj::nclrtb = 1;
    hpj::xsclfc = 1.0f;
    hpj::xpag = hpj::ypag = 0;
    args.insert(args.begin(), "tvxhpj");
    std::vector<char *> argv;
    // The pointers are taken after the program name is inserted, as the insertion may move the
    // strings. They stay valid for the call because args is a local copy.
    for (std::string &a : args) argv.push_back(a.data());
    return hpj::getlis(argv.data(), static_cast<int>(argv.size()));
}

TEST(CommandLine, OptionsAndColourTables)
{
    EXPECT_EQ(parse({"plot", "pcl2", "H=2100,2970", "nor", "FULL", "S=2"}), 0);
    EXPECT_STREQ(drv::cfil, "plot.met");
    EXPECT_STREQ(drv::cdev, "PCL2");
    EXPECT_EQ(hpj::ipag, 1);
    // H= is in tenths of a millimetre and the page is kept at 200 units to the centimetre: 2100
    // becomes 4200, and 4200 / 200 is 21.0.
    EXPECT_FLOAT_EQ(hpj::xpag / 200, 21.0f);
    EXPECT_FLOAT_EQ(hpj::ypag / 200, 29.7f);
    EXPECT_EQ(hpj::irotmd, 2);
    EXPECT_EQ(hpj::isclmd, 1);
    EXPECT_FLOAT_EQ(hpj::xsclfc, 2.0f);

    // The whole word must match, in either case: VGA2 is refused and not read as VGA. After a
    // refusal the table is still 1, the value parse() set.
    const struct {
        const char *word;
        int status, table;
    } tables[] = {{"VGA", 0, 7}, {"vga", 0, 7}, {"SMALL", 0, 0}, {"RGRE", 0, 6}, {"VGA2", 1, 1}, {"BLUE", 1, 1}};
    for (const auto &t : tables) {
        SCOPED_TRACE(t.word);
        EXPECT_EQ(parse({"/tmp/x.d/plot", "FX81", t.word}), t.status);
        EXPECT_EQ(hpj::nclrtb, t.table);
    }
    // No ".met" is added here, unlike for "plot" above; this path already has a dot, in its folder
    // name.
    EXPECT_STREQ(drv::cfil, "/tmp/x.d/plot");

    // Without a device the device is CONS and there are no options.
    EXPECT_EQ(parse({"plot.old"}), 0);
    EXPECT_STREQ(drv::cdev, "CONS");
    EXPECT_STREQ(drv::cfil, "plot.old");
}

TEST(CommandLine, BadValuesFailButAllArgumentsAreExamined)
{
    // Zero and negative scales, a zero or negative page side and a missing height must each fail
    // and leave ipag at 0.
    const char *bad[] = {"S=0", "S=-1", "H=0,2970", "H=2100", "H=2100,-5"};
    for (const char *word : bad) {
        SCOPED_TRACE(word);
        EXPECT_EQ(parse({"plot", "PCL1", word, "ROT"}), 1);
        EXPECT_EQ(hpj::irotmd, 1) << "the arguments after the bad one were not examined";
        EXPECT_EQ(hpj::ipag, 0);
    }
    // qqgval returns the two numbers as written; the scaling to page units happens elsewhere.
    float w = 0, h = 0;
    EXPECT_EQ(hpj::qqgval("2100,2970", &w, &h), 0);
    EXPECT_FLOAT_EQ(w, 2100);
    EXPECT_FLOAT_EQ(h, 2970);
    EXPECT_EQ(parse({"plot", "PCL1", "F=" + std::string(61, 'a')}), 1);
}

} // namespace
