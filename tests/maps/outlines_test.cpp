// Map outlines and shading on tiny map files written by fixtures.py: the
// regions each keyword selects, the copies across the map edges, the
// shoreline and text readers, and their messages on damaged input.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "axes2d/axes_test.h"
#include "common/process.h"
#include "maps/maps.h"

using tvxtest::Fresh;

namespace {

// Polylines of a plot: each move with the draws that follow it; a move
// without a draw is no polyline.
std::vector<std::vector<tvxtest::PlotMove>> polylines(const std::vector<tvxtest::PlotMove> &moves)
{
    std::vector<std::vector<tvxtest::PlotMove>> out;
    std::vector<tvxtest::PlotMove> cur;
    auto flush = [&] {
        if (cur.size() > 1) out.push_back(cur);
        cur.clear();
    };
    for (const auto &m : moves) {
        if (m.pen == 3) {
            flush();
            cur.push_back(m);
        } else if (m.pen == 2 && !cur.empty()) {
            cur.push_back(m);
        }
    }
    flush();
    return out;
}

// The fixture writer beside this source file, found before any test moves
// to its own folder (the file name may be relative to the build folder).
const std::filesystem::path fixture_script =
    std::filesystem::absolute(std::filesystem::path(__FILE__).parent_path() / "fixtures.py");

class Outlines : public Fresh {
protected:
    void SetUp() override
    {
        Fresh::SetUp();
        const char *old = std::getenv("TORVEX");
        saved_ = old != nullptr ? old : "";
    }
    void TearDown() override
    {
        setenv("TORVEX", saved_.c_str(), 1);
        Fresh::TearDown();
    }
    // Writes the fixture files of the variant into a root of its own and
    // makes it the installation root.
    std::string fixtures(const char *variant = "plain")
    {
        const std::string root = path(variant);
        const auto r = tvxtest::run_program({"python3", fixture_script.string(), root, variant});
        EXPECT_EQ(r.status, 0) << r.err;
        setenv("TORVEX", root.c_str(), 1);
        return root;
    }
    // A map axis system without axes; projection and scaling as given.
    glbvar *map(const char *projection, float xa, float xe, float ya, float ye)
    {
        glbvar *rec = axes::start();
        projct(projection);
        nograf();
        grafmp(xa, xe, xa, 30, ya, ye, ya, 30);
        EXPECT_EQ(getlev(), 2);
        return rec;
    }
    std::string saved_;
};

}  // namespace

TEST_F(Outlines, ShdmapSelectsTheRegionsOfItsKeyword)
{
    fixtures();
    struct Case {
        const char *keyword;
        size_t polygons;
        float lon, lat;  // first point of the first polygon
    } cases[] = {{"ALL", 5, 10, 1}, {"AFRI", 1, 10, 1}, {"EURA", 2, 30, 40}, {"EURO", 2, 30, 40},
                 {"NORT", 1, -100, 40}, {"LAKE", 1, 10, 2}, {"ANTA", 0, 0, 0}};
    for (const Case &c : cases) {
        map("CYLI", -180, 180, -90, 90);
        const float x = x2dpos(c.lon, c.lat), y = y2dpos(c.lon, c.lat);
        shdmap(c.keyword);
        const auto lines = polylines(axes::finish());
        ASSERT_EQ(lines.size(), c.polygons) << c.keyword;
        if (c.polygons == 0) continue;
        // Closed outlines of four points: back to the first point.
        EXPECT_EQ(lines[0].size(), 5u) << c.keyword;
        EXPECT_NEAR(lines[0][0].x, x, 1.0) << c.keyword;
        EXPECT_NEAR(lines[0][0].y, y, 1.0) << c.keyword;
        EXPECT_NEAR(lines[0].back().x, x, 1.0) << c.keyword;
    }
    axes::start();
    nograf();
    grafmp(-180, 180, -180, 30, -90, 90, -90, 30);
    const std::string out = axes::said([] { shdmap("ASIA"); });
    EXPECT_NE(out.find("Warning   2: Incorrect parameter in SHDMAP"), std::string::npos) << out;
    // No outlines (noarln) and no fill pattern: nothing is drawn.
    noarln();
    shdmap("ALL");
    EXPECT_TRUE(polylines(axes::finish()).empty());
}

TEST_F(Outlines, CopiesAcrossTheMapEdges)
{
    fixtures();
    // The squares of the fixture: 10..20 x 1..11, 30..40 x 40..50,
    // 100..110 x 40..50, -100..-90 x 40..50 and 10..12 x 2..4. Each case
    // names a corner that only a copy can draw.
    struct Case {
        float xa, xe, ya, ye;
        size_t polygons;
        float lon, lat;
    } cases[] = {
        {-180, 180, -90, 90, 5, 30, 40},
        {-270, 90, -90, 90, 5, -260, 40},     // shifted by -360
        {-90, 280, -90, 90, 5, 260, 40},      // shifted by +360
        {-180, 180, -90, 180, 10, 30, 140},   // mirrored above the north pole
        {-270, 90, -180, 180, 10, -260, 130}, // shifted and mirrored
    };
    for (const Case &c : cases) {
        map("CYLI", c.xa, c.xe, c.ya, c.ye);
        const float x = x2dpos(c.lon, c.lat), y = y2dpos(c.lon, c.lat);
        world();
        const auto lines = polylines(axes::finish());
        EXPECT_EQ(lines.size(), c.polygons) << c.xa << " " << c.xe << " " << c.ye;
        bool found = false;
        for (const auto &l : lines)
            for (const auto &m : l) found = found || (std::fabs(m.x - x) < 1.0 && std::fabs(m.y - y) < 1.0);
        EXPECT_TRUE(found) << c.xa << " " << c.xe << " " << c.ye;
    }
    // Without a cylindrical projection no copies are made.
    map("AITO", -180, 180, -90, 90);
    world();
    EXPECT_EQ(polylines(axes::finish()).size(), 5u);
}

TEST_F(Outlines, ShorelineAndTextMapFiles)
{
    const std::string root = fixtures();
    struct Case {
        const char *level;
        size_t lines;
    } cases[] = {{"ALL", 3}, {"BOTH", 3}, {"LAND", 2}, {"LAKE", 1}};
    for (const Case &c : cases) {
        map("CYLI", -180, 180, -90, 90);
        mapbas("GSHL");
        maplev(c.level);
        world();
        // The polygon across longitude 180 breaks where its longitude jumps.
        EXPECT_EQ(polylines(axes::finish()).size(), c.lines) << c.level;
    }
    // The text map: a malformed line is skipped, "#" starts a new polyline.
    map("CYLI", -180, 180, -90, 90);
    mapfil((root + "/user.txt").c_str(), "MAPG");
    mapbas("MAPF");
    const float x = x2dpos(20, 20), y = y2dpos(20, 20);
    world();
    const auto lines = polylines(axes::finish());
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), 3u);
    EXPECT_NEAR(lines[0][2].x, x, 1.0);
    EXPECT_NEAR(lines[0][2].y, y, 1.0);
    EXPECT_EQ(lines[1].size(), 2u);
}

TEST_F(Outlines, MessagesOnMissingAndDamagedFiles)
{
    fixtures("big");
    struct Case {
        void (*step)();
        const char *message;
    } cases[] = {
        {[] { mapbas("MAPF"); world(); }, "Warning 101: No call to MAPFIL before in WORLD!"},
        {[] { mapbas("GSHL"); world(); }, "Warning 101: read error in WORLD!"},
        {[] { shdmap("AFRI"); }, "Warning 101: Internal error: Overflow of map coordinates in SHDMAP!"},
        {[] { mapbas("GSHF"); world(); }, "Warning: Open error in"},
        {[] { mapbas("XXXX"); }, "Warning   2: Incorrect parameter in MAPBAS!"},
        {[] { maplev("SEA"); }, "Warning   2: Incorrect parameter in MAPLEV!"},
        {[] { mapfil("x", "TEXT"); }, "Warning   2: Incorrect parameter in MAPFIL!"},
        {[] { mapfil(std::string(300, 'a').c_str(), "MAPG"); }, "Warning   2: Incorrect parameter in MAPFIL!"},
    };
    for (const auto &c : cases) {
        glbvar *rec = map("CYLI", -180, 180, -90, 90);
        const std::string out = axes::said(c.step);
        EXPECT_NE(out.find(c.message), std::string::npos) << c.message << "\n" << out;
        EXPECT_EQ(rec->maps.user_kind, 0) << out;
        axes::finish();
    }
    // The overlong polygon is left out; the other Africa polygon is drawn.
    map("CYLI", -180, 180, -90, 90);
    axes::said([] { shdmap("AFRI"); });
    EXPECT_EQ(polylines(axes::finish()).size(), 1u);
}

TEST_F(Outlines, CountriesAndStatesByNumber)
{
    fixtures();
    struct Case {
        bool usa;
        std::vector<int> numbers;
        size_t polygons;
        const char *warning;  // empty: none
    } cases[] = {
        {false, {29}, 3, ""},             // Czech group: 29 with 36 and 44
        {false, {0}, 5, ""},              // every country
        {false, {1, 12}, 2, ""},
        {false, {47}, 0, "Warning   2: Incorrect parameter in SHDEUR!   (  47)"},
        {false, {-1}, 0, "Warning   2: Incorrect parameter in SHDEUR!   (  -1)"},
        {true, {51}, 1, ""},
        {true, {0}, 2, ""},
        {true, {29}, 0, ""},              // no groups among the states
        {true, {52}, 0, "Warning   2: Incorrect parameter in SHDUSA!   (  52)"},
    };
    for (const Case &c : cases) {
        map("CYLI", -180, 180, -90, 90);
        const std::vector<int> zeros(c.numbers.size(), 0), colours(c.numbers.size(), 1);
        const int n = static_cast<int>(c.numbers.size());
        const std::string out = axes::said([&] {
            if (c.usa)
                shdusa(c.numbers.data(), zeros.data(), colours.data(), n);
            else
                shdeur(c.numbers.data(), zeros.data(), colours.data(), n);
        });
        if (c.warning[0] == '\0')
            EXPECT_EQ(out.find("Warning"), std::string::npos) << out;
        else
            EXPECT_NE(out.find(c.warning), std::string::npos) << out;
        EXPECT_EQ(polylines(axes::finish()).size(), c.polygons) << c.numbers[0] << (c.usa ? " usa" : " eur");
    }
    map("CYLI", -180, 180, -90, 90);
    const int one = 1;
    const std::string out = axes::said([&] { shdeur(&one, &one, &one, 0); });
    EXPECT_NE(out.find("Warning   2: Incorrect parameter in SHDEUR!   (   0)"), std::string::npos) << out;
    axes::finish();
}

// An installation map file that is empty, holds no map data or is a
// directory draws nothing and says so, naming the file: the open error
// for a directory, the file error for a file without map data.
TEST_F(Outlines, DamagedMapFilesAreNamed)
{
    const std::string root = fixtures();
    std::string garbage;
    while (garbage.size() < 400) garbage += "this is no map file, only a line of text\n";
    struct Step {
        const char *file;
        void (*draw)();
    } steps[] = {
        {"map1.dat", [] { shdmap("ALL"); }},
        {"map1.dat", [] { world(); }},
        {"gshhs_l.b", [] { mapbas("GSHL"); world(); }},
        {"map2.dat", [] {
             const int numbers[1] = {0}, patterns[1] = {16}, colours[1] = {1};
             shdeur(numbers, patterns, colours, 1);
         }},
    };
    for (const Step &s : steps) {
        const std::string file = root + "/map/" + s.file;
        const std::string saved = tvxtest::read_file(file);
        const struct {
            const char *kind, *message;
        } kinds[] = {{"empty", "Warning  36: File error in "},
                     {"garbage", "Warning  36: File error in "},
                     {"directory", "Warning: Open error in "}};
        for (const auto &k : kinds) {
            std::filesystem::remove_all(file);
            if (std::string(k.kind) == "empty") tvxtest::write_file(file, "");
            if (std::string(k.kind) == "garbage") tvxtest::write_file(file, garbage);
            if (std::string(k.kind) == "directory") std::filesystem::create_directory(file);
            // Two copies: shifted by -360 and not shifted.
            map("CYLI", -270, 90, -90, 90);
            const std::string out = axes::said(s.draw);
            EXPECT_NE(out.find(k.message), std::string::npos) << s.file << " " << k.kind << "\n" << out;
            EXPECT_NE(out.find(file), std::string::npos) << s.file << " " << k.kind << "\n" << out;
            // Once a file is known to be unusable, the copies do not say
            // so again.
            EXPECT_EQ(out.find(file), out.rfind(file)) << s.file << " " << k.kind << "\n" << out;
            EXPECT_TRUE(polylines(axes::finish()).empty()) << s.file << " " << k.kind;
        }
        std::filesystem::remove_all(file);
        tvxtest::write_file(file, saved);
        // The file as it was draws without a word.
        map("CYLI", -180, 180, -90, 90);
        const std::string out = axes::said(s.draw);
        EXPECT_EQ(out.find("Warning"), std::string::npos) << s.file << "\n" << out;
        EXPECT_FALSE(polylines(axes::finish()).empty()) << s.file;
    }
}
