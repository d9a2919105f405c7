// The state record's release: qqsglb(1) frees the record together with the
// arrays it owns, so that nothing it held is left behind.
#include <gtest/gtest.h>

#include <vector>

#include "common/tvxtest.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#else
#include <malloc.h>
#endif

using tvxtest::Fresh;

// The points of a user symbol (mysymb) are the record's own: releasing the
// record releases them, which leak detection and the heap's count of bytes
// in use both show.
TEST_F(Fresh, ReleasingTheRecordFreesTheUserSymbol)
{
    const int n = 100000;  // 800,000 bytes of points
    std::vector<float> xs(n), ys(n);
    for (int i = 0; i < n; i++) {
        xs[static_cast<size_t>(i)] = static_cast<float>(i % 200) / 100.0f - 1.0f;
        ys[static_cast<size_t>(i)] = static_cast<float>(i % 150) / 75.0f - 1.0f;
    }
#if !defined(__SANITIZE_ADDRESS__)
    const size_t before = mallinfo2().uordblks;
#endif
    tvxtest::start_plot("GKSV");
    mysymb(xs.data(), ys.data(), n, 0, 1);
    ASSERT_NE(qqgglb()->symbol.user_x, nullptr);
    tvxtest::output_of([] { tvxfin(); });
    qqsglb(1);
    EXPECT_EQ(qqgglb(), nullptr);
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#else
    const size_t after = mallinfo2().uordblks;
    EXPECT_LT(after, before + 400000) << before << " " << after;
#endif
}
