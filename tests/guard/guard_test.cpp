// C++ exceptions never leave a public routine: a failed allocation inside
// one becomes warning 53 and the routine returns. The allocations of this
// test program fail on request: operator new is replaced here (the
// library's containers allocate through it) and throws std::bad_alloc for
// a block of at least kBig bytes while failures are armed.
#include <cstdlib>
#include <new>
#include <string>

#include "common/tvxtest.h"

namespace {

bool armed = false;
constexpr std::size_t kBig = 24;

void *allocate(std::size_t n)
{
    if (armed && n >= kBig) throw std::bad_alloc();
    void *p = std::malloc(n > 0 ? n : 1);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

}  // namespace

void *operator new(std::size_t n) { return allocate(n); }
void *operator new[](std::size_t n) { return allocate(n); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }

using tvxtest::Fresh;

TEST_F(Fresh, FailedAllocationInAPublicRoutineIsWarning53)
{
    tvxtest::start_plot("GKSV");
    errmod("PROT", "ON");
    const std::string out = tvxtest::output_of([] {
        armed = true;
        paghdr("A page header long enough to need its own block", "and more text", 1, 0);
        armed = false;
    });
    EXPECT_NE(out.find(" <<<< Warning  53: "), std::string::npos) << out;
    EXPECT_NE(out.find(" in PAGHDR!"), std::string::npos) << out;
    EXPECT_EQ(getlev(), 1);
}

// The image writers of the plot end allocate their headers: a failure there
// is reported and the plot is still ended.
TEST_F(Fresh, FailedAllocationAtThePlotEndStillEndsThePlot)
{
    tvxtest::start_plot("PNG");
    errmod("PROT", "ON");
    const std::string out = tvxtest::output_of([] {
        armed = true;
        tvxfin();
        armed = false;
    });
    EXPECT_NE(out.find(" <<<< Warning  53: "), std::string::npos) << out;
    EXPECT_NE(out.find(" in TVXFIN!"), std::string::npos) << out;
    EXPECT_EQ(getlev(), 0);
}
