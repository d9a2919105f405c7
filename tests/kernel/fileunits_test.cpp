// File units and byte utilities.
#include <cstdint>

#include "common/tvxtest.h"

namespace {

using tvxtest::Fresh;
using tvxtest::output_of;

// Adds nothing to Fresh; a type of its own only puts the tests below into a separate suite.
class FileUnits : public Fresh {};

// One file passes through three modes, and each stage needs the bytes the last one left: mode 1
// writes "abcdef", mode 0 reads it, mode 2 appends to make "abcdefg".
TEST_F(FileUnits, OpenWriteReadPositionAndClose)
{
    ASSERT_EQ(openfl("data.bin", 7, 1), 0);
    // The result 2 means a busy unit, apart from 1 for a file that cannot be opened and -1 for a
    // bad argument. The missing other.bin below shows that the unit is checked before a file is
    // created.
    EXPECT_EQ(openfl("other.bin", 7, 1), 2);  // busy: the open file is left alone
    EXPECT_EQ(writfl(7, "abcdef", 6), 6);
    EXPECT_EQ(tellfl(7), 6);
    EXPECT_EQ(closfl(7), 0);
    EXPECT_FALSE(std::filesystem::exists(path("other.bin")));

    ASSERT_EQ(openfl("data.bin", 7, 0), 0);
    char buf[8] = {0};
    // Two of the six bytes are skipped, so a request for 8 returns the 4 that remain. The zeroed
    // buffer ends the string after "cdef".
    EXPECT_EQ(skipfl(7, 2), 0);
    EXPECT_EQ(readfl(7, buf, 8), 4);
    EXPECT_STREQ(buf, "cdef");
    // Positions count from 0 at the start of the file, so 1 is 'b', even after a read that ran
    // into the end.
    EXPECT_EQ(posifl(7, 1), 0);
    EXPECT_EQ(readfl(7, buf, 1), 1);
    EXPECT_EQ(buf[0], 'b');
    EXPECT_EQ(readfl(7, buf, -1), -1);
    EXPECT_EQ(writfl(7, buf, -3), -1);
    EXPECT_EQ(closfl(7), 0);
    EXPECT_EQ(closfl(7), 0);  // not open: left alone

    ASSERT_EQ(openfl("data.bin", 7, 2), 0);
    EXPECT_EQ(writfl(7, "g", 1), 1);
    EXPECT_EQ(closfl(7), 0);
    EXPECT_EQ(tvxtest::read_file(path("data.bin")), "abcdefg");
}

TEST_F(FileUnits, BadUnitsModesAndNames)
{
    std::string out = output_of([] { EXPECT_EQ(openfl("x", 100, 0), -1); });
    EXPECT_NE(out.find("Warning   2"), std::string::npos);
    EXPECT_NE(out.find("( 100)"), std::string::npos);
    out = output_of([] { EXPECT_EQ(openfl("x", 5, 3), -1); });
    EXPECT_NE(out.find("(   3)"), std::string::npos);
    EXPECT_EQ(openfl("no/such/dir/file", 5, 0), 1);
    // A directory is not a file a unit can read or write, in any mode; the
    // unit stays free.
    std::filesystem::create_directory(path("adir"));
    for (int mode : {0, 1, 2}) EXPECT_EQ(openfl("adir", 5, mode), 1) << mode;
    // The failed opens must not have claimed unit 5. On a free unit the answer is -1 even for a
    // null buffer and a count of 0.
    EXPECT_EQ(readfl(5, nullptr, 0), -1);
    EXPECT_TRUE(std::filesystem::is_directory(path("adir")));
    out = output_of([] { EXPECT_EQ(openfl(std::string(257, 'a').c_str(), 5, 1), 1); });
    EXPECT_NE(out.find("Warning  37"), std::string::npos);
    // -1 and 100 are refused as numbers, while 50 just has no file open; the calls answer -1 in
    // both cases.
    for (int unit : {-1, 100, 50}) {
        char b[2];
        EXPECT_EQ(readfl(unit, b, 1), -1);
        EXPECT_EQ(writfl(unit, b, 1), -1);
        EXPECT_EQ(skipfl(unit, 1), -1);
        EXPECT_EQ(posifl(unit, 0), -1);
        EXPECT_EQ(tellfl(unit), -1);
    }
    output_of([] { EXPECT_EQ(closfl(-1), -1); });
}

TEST(ByteUtilities, SwapsAndBitFields)
{
    // Swapping is done in place. The comparisons cast to unsigned because 0xcdab held in a short
    // is negative and would not equal the int constant.
    short w[2] = {0x1234, static_cast<short>(0xabcd)};
    swapi2(w, 2);
    EXPECT_EQ(static_cast<uint16_t>(w[0]), 0x3412);
    EXPECT_EQ(static_cast<uint16_t>(w[1]), 0xcdab);
    swapi2(w, 0);
    int v[1] = {0x11223344};
    swapi4(v, 1);
    EXPECT_EQ(static_cast<uint32_t>(v[0]), 0x44332211u);

    // The arguments are bit count, source, left shift, target and right shift. In 16 bits 0x00f0
    // << 8 is 0xf000, and >> 12 gives 0x000f; the third call merges that into 0x0100 for 0x010f.
    EXPECT_EQ(bitsi2(4, 0x00f0, 8, 0, 12), 0x000f);
    EXPECT_EQ(bitsi2(16, 0x0001, 15, 0, 0), static_cast<short>(0x8000));
    EXPECT_EQ(bitsi2(4, 0x00f0, 8, 0x0100, 12), 0x010f);
    EXPECT_EQ(bitsi4(8, 0x000000ff, 24, 0, 24), 0xff);  // logical right shift
    // Counts and widths outside the word: the bits shifted out are gone.
    struct Case { int nbits, value, left, right, want; };
    // C++ leaves shifts by a negative count or by the full width undefined, so these results need
    // explicit handling. A count above 16 acts as the whole word, one of zero or less yields 0.
    for (const Case c : {Case{4, 0xf0, 16, 0, 0}, Case{4, 0xf0, 40, 0, 0}, Case{20, 0x1, 0, 0, 1},
                         Case{0, 0x7fff, 0, 0, 0}, Case{16, 0x7fff, 0, 99, 0}, Case{-3, 0x7fff, -2, -5, 0}})
        EXPECT_EQ(bitsi2(c.nbits, static_cast<short>(c.value), c.left, 0, c.right), c.want) << c.nbits << " " << c.left;
    EXPECT_EQ(bitsi4(40, 5, 32, 0, 0), 0);
    EXPECT_EQ(bitsi4(40, 5, 0, 0, 32), 0);
    EXPECT_EQ(bitsi4(33, 5, 0, 0, 0), 5);

    int lo = 0, hi = 0;
    // Both bytes come back signed: 0x80 becomes -128 and 0xff becomes -1.
    gbyt01(static_cast<int16_t>(0xff80), &lo, &hi);
    EXPECT_EQ(lo, -128);
    EXPECT_EQ(hi, -1);
    int r, g, b;
    gbyt03(0x123456, &r, &g, &b);
    EXPECT_EQ(r, 0x12);
    EXPECT_EQ(g, 0x34);
    EXPECT_EQ(b, 0x56);
}

TEST_F(FileUnits, CgmWordsEndAndShortLastBlock)
{
    // 40 words, then a short block of two words and an odd byte.
    std::string data;
    // Words are stored high byte first, whatever the byte order of the machine.
    for (int i = 0; i < 40; i++) data += std::string{static_cast<char>(i >> 8), static_cast<char>(i)};
    data += std::string("\x12\x34\x56\x78\x9a", 5);
    tvxtest::write_file(path("w.cgm"), data);
    FILE *f = std::fopen(path("w.cgm").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    glbvar *rec = jqqlev(0, 3, "TEST");
    // The same w goes into each call, so that reading carries on from the previous word across the
    // block boundary.
    CgmWords w;
    int16_t word = 0;
    for (int i = 0; i < 40; i++) {
        ASSERT_EQ(gbyte2(rec, f, &word, &w), 0);
        EXPECT_EQ(word, i);
    }
    ASSERT_EQ(gbyte2(rec, f, &word, &w), 0);
    EXPECT_EQ(static_cast<uint16_t>(word), 0x1234);
    ASSERT_EQ(gbyte2(rec, f, &word, &w), 0);
    EXPECT_EQ(static_cast<uint16_t>(word), 0x5678);
    // The lone byte 0x9a cannot form a word, so the end is reported here, and reported again when
    // asked once more.
    EXPECT_EQ(gbyte2(rec, f, &word, &w), -1);  // never a stale word of the block
    EXPECT_EQ(gbyte2(rec, f, &word, &w), -1);
    std::fclose(f);
}

}  // namespace
