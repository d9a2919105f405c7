// Whole-buffer compression: what it writes inflates with zlib to exactly
// the bytes given, for the kinds of data the writers compress.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "devices/compress.h"

namespace {

std::vector<unsigned char> zip(const std::vector<unsigned char> &in)
{
    std::vector<unsigned char> out(qqzbound(in.size()));
    out.resize(qqzip(in.data(), in.size(), out.data(), out.size()));
    return out;
}

std::vector<unsigned char> unzip(const std::vector<unsigned char> &z, size_t n)
{
    std::vector<unsigned char> out(n + 1);
    uLongf len = static_cast<uLongf>(out.size());
    EXPECT_EQ(uncompress(out.data(), &len, z.data(), static_cast<uLong>(z.size())), Z_OK);
    out.resize(len);
    return out;
}

TEST(Compress, InflatesToTheSameBytes)
{
    std::mt19937 gen(1);
    std::vector<std::vector<unsigned char>> inputs;
    inputs.push_back({});
    inputs.push_back({'x'});
    std::string content;
    for (int i = 0; i < 30000; i++) content += std::to_string(100 + i % 700) + ".25 " + std::to_string(i) + ".50 l\n";
    inputs.emplace_back(content.begin(), content.end());          // a content stream
    inputs.emplace_back(2000 * 1500 * 3 + 1500, 0);               // a blank true-colour image
    std::vector<unsigned char> noise(1 << 20);
    for (unsigned char &b : noise) b = static_cast<unsigned char>(gen());
    inputs.push_back(noise);                                      // data that does not compress
    for (const auto &in : inputs) {
        const std::vector<unsigned char> z = zip(in);
        ASSERT_GT(z.size(), 0u);
        EXPECT_LE(z.size(), qqzbound(in.size()));
        EXPECT_EQ(z[0] & 0x0F, 8) << "zlib header: deflate";
        EXPECT_EQ(unzip(z, in.size()), in);
    }
    EXPECT_LT(zip(inputs[2]).size(), inputs[2].size() / 4);
}

TEST(Compress, TooSmallAnOutputIsRefused)
{
    std::vector<unsigned char> noise(4096), out(100);
    std::mt19937 gen(2);
    for (unsigned char &b : noise) b = static_cast<unsigned char>(gen());
    EXPECT_EQ(qqzip(noise.data(), noise.size(), out.data(), out.size()), 0u);
}

}  // namespace
