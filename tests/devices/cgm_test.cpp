// The CGM writer and reader. No packaged CGM reader exists on Debian, so
// the files are taken apart with a small decoder of the standard's element
// headers that knows nothing of the writer.
#include <cstdint>
#include <cstring>

#include "common/tvxtest.h"
#include "devices/devices.h"

namespace {

using tvxtest::Fresh;

// One decoded element. cls and id come from the header word, and params holds the counted
// parameter bytes without the pad byte that follows an odd count.
struct Element {
    int cls, id;
    std::string params;
};

struct CgmFile {
    std::vector<Element> elements;
    bool complete = false;  // ended with END METAFILE inside the data
    std::string rest;       // the bytes after END METAFILE
};

// Reads a big-endian 16-bit word as 0 to 65535. The casts keep bytes above 0x7f from being
// sign-extended, and the caller must make sure that i + 1 is still inside the data.
int word_at(const std::string &d, size_t i)
{
    return (static_cast<unsigned char>(d[i]) << 8) | static_cast<unsigned char>(d[i + 1]);
}

// Walks the file header by header. A header word holds four bits of class, seven of id and five of
// length: 0x2042 gives class 2, id 2 and 2 parameter bytes.
CgmFile decode(const std::string &d)
{
    CgmFile f;
    size_t i = 0;
    while (i + 2 <= d.size()) {
        const int h = word_at(d, i);
        i += 2;
        Element e{h >> 12, (h >> 5) & 0x7f, ""};
        size_t len = h & 0x1f;
        // A length of 31 marks the long form, where the real length is in the low 15 bits of the
        // next word.
        if (len == 31) {
            len = word_at(d, i) & 0x7fff;
            i += 2;
        }
        e.params = d.substr(i, len);
        // Elements start on even offsets, so an odd length is followed by a pad byte that its
        // count leaves out.
        i += len + (len & 1);
        f.elements.push_back(e);
        // Class 0, id 2 is END METAFILE. The walk must stop here, because the blanks behind it
        // would otherwise be decoded as headers.
        if (e.cls == 0 && e.id == 2) {
            f.complete = true;
            f.rest = d.substr(i);
            break;
        }
    }
    return f;
}

// Takes the short string form, one count byte and then the text. A count byte of 255 announces the
// long form, which this does not decode.
std::string cgm_string(const std::string &p)
{
    const int n = static_cast<unsigned char>(p[0]);
    return p.substr(1, static_cast<size_t>(n));
}

// Each point is two words, x and then y. The cast to int16_t restores the sign that word_at drops.
std::vector<std::pair<int, int>> points_of(const Element &e)
{
    std::vector<std::pair<int, int>> pts;
    for (size_t k = 0; k + 4 <= e.params.size(); k += 4)
        pts.push_back({static_cast<int16_t>(word_at(e.params, k)), static_cast<int16_t>(word_at(e.params, k + 2))});
    return pts;
}

std::vector<Element> polylines(const CgmFile &f)
{
    std::vector<Element> out;
    for (const Element &e : f.elements)
        if (e.cls == 4 && e.id == 1) out.push_back(e);
    return out;
}

class Cgm : public Fresh {
protected:
    // Ends the plot before reading, so that the file is complete. name_ must already match the
    // name the plot was given, and the raw bytes stay in data_ for checks that decode cannot
    // serve.
    CgmFile finish()
    {
        tvxfin();
        data_ = tvxtest::read_file(path(name_));
        return decode(data_);
    }
    std::string name_ = "torvex.cgm";
    std::string data_;
};

TEST_F(Cgm, EmptyPlotHasTheStartElementsOnePictureAndBlankPadding)
{
    tvxtest::start_plot("CGM");
    const CgmFile f = finish();
    ASSERT_TRUE(f.complete);
    EXPECT_EQ(data_.size() % 80, 0u);
    EXPECT_EQ(f.rest.find_first_not_of(' '), std::string::npos);
    std::vector<std::pair<int, int>> ids;
    // Polylines are left out, so lines on the page do not disturb the expected order of the other
    // elements.
    for (const Element &e : f.elements)
        if (!(e.cls == 4 && e.id == 1)) ids.push_back({e.cls, e.id});
    const std::vector<std::pair<int, int>> want = {{0, 1}, {1, 1}, {1, 2}, {1, 11}, {0, 3}, {2, 2},
                                                   {2, 6}, {2, 7}, {0, 4}, {0, 5}, {0, 2}};
    EXPECT_EQ(ids, want);
    EXPECT_EQ(cgm_string(f.elements[0].params), "torvex.cgm");
    // The length is passed explicitly because a zero byte would otherwise end the literal.
    EXPECT_EQ(f.elements[1].params, std::string("\0\1", 2));
    const std::string desc = cgm_string(f.elements[2].params);
    EXPECT_EQ(desc.find("\"ProfileId:CALS\",\"ProfileEd:1.0\",\"Source:TORVEX "), 0u) << desc;
    EXPECT_NE(desc.find("\",\"ColourClass:colour\""), std::string::npos);
    EXPECT_EQ(cgm_string(f.elements[4].params), "Picture 1");
    EXPECT_EQ(f.elements[6].params, std::string("\0\0\0\0\x17\x32\x10\x66", 8));  // 5938 x 4198
    EXPECT_EQ(f.elements[7].params, std::string("\xff\xff\xff\0", 4));
}

TEST_F(Cgm, StringsArePaddedToEvenLengthOnlyWhenTheirLengthIsEven)
{
    for (const char *name : {"ab", "abc"}) {
        cgmpic(name);
        tvxtest::start_plot("CGM");
        tvxfin();
        const std::string d = tvxtest::read_file(path("torvex.cgm"));
        // 0x007f is the header of BEGIN PICTURE, class 0 and id 3, with the long-form length 31.
        // The length word follows at +2, the count byte at +4 and the text at +5.
        const size_t at = d.find(std::string("\x00\x7f", 2));
        ASSERT_NE(at, std::string::npos);
        const int len = word_at(d, at + 2);
        const size_t n = std::strlen(name);
        // The element length includes the count byte, so an even text makes it odd and needs a pad
        // byte. Both "ab" (5 + 2 + 1) and "abc" (5 + 3) put the next header at +8.
        EXPECT_EQ(len, static_cast<int>(n) + 1);
        EXPECT_EQ(static_cast<unsigned char>(d[at + 4]), n);
        // BEGIN PICTURE is followed by COLOUR SELECTION MODE right after
        // the text and its padding.
        const size_t next = at + 5 + n + (n % 2 == 0 ? 1 : 0);
        EXPECT_EQ(word_at(d, next), 0x2042) << name;
        // Without this the second round could read the file of the first.
        std::filesystem::remove(path("torvex.cgm"));
    }
}

TEST_F(Cgm, ColourChangeSplitsALineAndLongLinesShareTheirEnds)
{
    tvxtest::start_plot("CGM");
    glbvar *rec = qqgglb();
    // Pen 3 moves and pen 2 draws. File coordinates are twice the plot coordinates with y turned
    // upward from 4198, so (100, 100) becomes (200, 3998).
    xjdraw(rec, 100, 100, 3);
    xjdraw(rec, 200, 100, 2);
    color("RED");
    xjdraw(rec, 200, 200, 2);
    xjdraw(rec, 0, 0, 3);
    for (int i = 1; i < 120; i++) xjdraw(rec, static_cast<float>(i), 10.0f, 2);
    const CgmFile f = finish();
    const std::vector<Element> p = polylines(f);
    ASSERT_GE(p.size(), 5u);
    EXPECT_EQ(points_of(p[0]), (std::vector<std::pair<int, int>>{{200, 4198 - 200}, {400, 4198 - 200}}));
    EXPECT_EQ(points_of(p[1]), (std::vector<std::pair<int, int>>{{400, 4198 - 200}, {400, 4198 - 400}}));
    bool colour_between = false;
    // Each line colour element overwrites the flag, so the last one in the file decides, and it
    // must be pure red.
    for (size_t i = 0; i < f.elements.size(); i++)
        if (f.elements[i].cls == 5 && f.elements[i].id == 4) colour_between = f.elements[i].params == std::string("\xff\0\0", 3);
    EXPECT_TRUE(colour_between);
    // 120 points: 50, 50 and 22, each starting at the previous one's end.
    ASSERT_EQ(points_of(p[2]).size(), 50u);
    ASSERT_EQ(points_of(p[3]).size(), 50u);
    ASSERT_EQ(points_of(p[4]).size(), 22u);
    EXPECT_EQ(points_of(p[3]).front(), points_of(p[2]).back());
    EXPECT_EQ(points_of(p[4]).front(), points_of(p[3]).back());
    EXPECT_EQ(points_of(p[4]).back(), (std::pair<int, int>{238, 4198 - 20}));
}

TEST_F(Cgm, WebCgmNamesItsProfileAndScalesEveryPicture)
{
    cgmver(4);
    cgmbgd(0.0f, 0.5f, 1.0f);
    tvxtest::start_plot("CGM");
    // A second page makes a second picture, which must repeat the scaling and the background.
    newpag();
    const CgmFile f = finish();
    int scaling = 0, pictures = 0;
    for (const Element &e : f.elements) {
        if (e.cls == 2 && e.id == 1) {
            scaling++;
            EXPECT_EQ(e.params, std::string("\x00\x01\x3d\x4c\xcc\xc8", 6));
        }
        if (e.cls == 0 && e.id == 3) pictures++;
        if (e.cls == 2 && e.id == 7) {
            // The fractions 0, 0.5 and 1 become the bytes 0x00, 0x80 and 0xff.
            EXPECT_EQ(e.params, std::string("\x00\x80\xff\0", 4));
        }
    }
    EXPECT_EQ(pictures, 2);
    EXPECT_EQ(scaling, 2);
    EXPECT_NE(cgm_string(f.elements[2].params).find("ProfileId:WebCGM"), std::string::npos);
    EXPECT_EQ(f.elements[1].params, std::string("\0\4", 2));
}

TEST_F(Cgm, SettersRefuseBadValues)
{
    std::string out = tvxtest::output_of([] {
        cgmver(2);
        cgmbgd(1.5f, 0, 0);
    });
    // A refused call must leave the stored setting alone as well as print a warning.
    EXPECT_EQ(qqgglb()->opts.cgm_version, 1);
    EXPECT_EQ(qqgglb()->opts.cgm_bgd_flag, 0);
    EXPECT_NE(out.find("CGMVER"), std::string::npos);
    EXPECT_NE(out.find("CGMBGD"), std::string::npos);
}

TEST_F(Cgm, LongFileNameTakesTheLongStringForm)
{
    // With ".cgm" the name has 255 characters, the shortest length that needs the long string
    // form: a byte 255, a word with the length, then the text at offset 3.
    const std::string name(251, 'n');
    setfil((name + ".cgm").c_str());
    tvxtest::start_plot("CGM");
    name_ = name + ".cgm";
    const CgmFile f = finish();
    ASSERT_TRUE(f.complete);
    const std::string &p = f.elements[0].params;
    ASSERT_EQ(static_cast<unsigned char>(p[0]), 255);
    EXPECT_EQ(word_at(p, 1), 255);
    EXPECT_EQ(p.substr(3), name_);
}

TEST_F(Cgm, TooLargePageIsDrawnSmallerWithWarning39)
{
    sclfac(10.0f);
    const std::string out = tvxtest::output_of([] {
        metafl("CGM");
        tvxini();
    });
    errmod("PROT", "OFF");
    EXPECT_NE(out.find("Warning  39"), std::string::npos) << out;
    glbvar *rec = qqgglb();
    // Coordinates are signed 16-bit words, so the scaled page width, with one half added for
    // rounding, must not exceed 32767.
    EXPECT_LE(static_cast<float>(rec->base.page_w) * rec->scale.dev + 0.5f, 32767.0f);
}

}  // namespace
