// C++ exceptions never leave a public routine: a failed allocation inside
// one becomes warning 53 and the routine returns. The allocations of this
// test program fail on request (the library's containers allocate through
// the replaced operator new).
#include <string>

#include "common/failing_new.h"
#include "common/tvxtest.h"

using tvxtest::Fresh;

TEST_F(Fresh, FailedAllocationInAPublicRoutineIsWarning53)
{
    tvxtest::start_plot("GKSV");
    errmod("PROT", "ON");
    const std::string out = tvxtest::output_of([] {
        tvxtest::failing_new = true;
        paghdr("A page header long enough to need its own block", "and more text", 1, 0);
        tvxtest::failing_new = false;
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
        tvxtest::failing_new = true;
        tvxfin();
        tvxtest::failing_new = false;
    });
    EXPECT_NE(out.find(" <<<< Warning  53: "), std::string::npos) << out;
    EXPECT_NE(out.find(" in TVXFIN!"), std::string::npos) << out;
    EXPECT_EQ(getlev(), 0);
}
