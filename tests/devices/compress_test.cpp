// Whole-buffer compression: what it writes inflates with zlib to exactly
// the bytes given, for the kinds of data the writers compress.
#include <gtest/gtest.h>
#include <sched.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "devices/compress.h"

namespace {

std::vector<unsigned char> zip(const std::vector<unsigned char> &in, int level = kZipLevel)
{
    std::vector<unsigned char> out(qqzbound(in.size()));
    out.resize(qqzip(in.data(), in.size(), out.data(), out.size(), level));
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

// The workers compress at the pool's level and give exactly what qqzip
// gives at that level, whichever worker takes a job and in whatever order
// the jobs finish; the levels differ in what they write.
TEST(Compress, WorkersGiveWhatQqzipGivesAtTheirLevel)
{
    std::vector<std::vector<unsigned char>> inputs;
    for (int k = 0; k < 8; k++) {
        std::string content;
        for (int i = 0; i < 12000; i++)
            content += std::to_string(100 + (i * (k + 3)) % 700) + ".25 " + std::to_string(i % 997) + ".50 l\n";
        inputs.emplace_back(content.begin(), content.end());
    }
    std::vector<std::vector<unsigned char>> by_level;
    for (int level : {1, 5, 9}) {
        QqzPool *pool = qqzpool(3, level);
        ASSERT_NE(pool, nullptr);
        std::vector<std::vector<unsigned char>> out(inputs.size());
        std::vector<QqzJob *> jobs;
        for (size_t i = 0; i < inputs.size(); i++) {
            out[i].resize(qqzbound(inputs[i].size()));
            jobs.push_back(qqzbeg(pool, inputs[i].data(), inputs[i].size(), out[i].data(), out[i].size()));
            ASSERT_NE(jobs.back(), nullptr);
        }
        for (size_t i = inputs.size(); i-- > 0;) out[i].resize(qqzend(pool, jobs[i]));
        qqzfree(pool);
        for (size_t i = 0; i < inputs.size(); i++) {
            EXPECT_TRUE(out[i] == zip(inputs[i], level)) << "level " << level << ", job " << i;
            EXPECT_EQ(unzip(out[i], inputs[i].size()), inputs[i]);
        }
        by_level.push_back(out[0]);
    }
    EXPECT_FALSE(by_level[0] == by_level[1]);
    EXPECT_FALSE(by_level[1] == by_level[2]);
}

// The cores are those the process may run on, not the machine's.
TEST(Compress, CoresAreThoseOfTheAffinityMask)
{
    cpu_set_t own;
    CPU_ZERO(&own);
    ASSERT_EQ(sched_getaffinity(0, sizeof own, &own), 0);
    EXPECT_EQ(qqzcores(), CPU_COUNT(&own));
    cpu_set_t set;
    CPU_ZERO(&set);
    int taken = 0;
    for (int c = 0; c < CPU_SETSIZE && taken < 2; c++) {
        if (!CPU_ISSET(c, &own)) continue;
        CPU_SET(c, &set);
        if (++taken == 1) {
            ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
            EXPECT_EQ(qqzcores(), 1);
        }
    }
    if (taken == 2) {
        ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
        EXPECT_EQ(qqzcores(), 2);
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof own, &own), 0);
}

}  // namespace
