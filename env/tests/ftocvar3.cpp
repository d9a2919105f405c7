// Test routines of ftoctest3. Binding variant: the arguments as named
// parameters, followed by one parameter per string holding its length by
// value.
#include "ssp.h"

#include <stddef.h>

extern "C" {

int ssp1_(const char *s1, const int *i1, const char *s2, const int *i2, size_t l1, size_t l2)
{
    const int mark = ssp_enter(1);
    const SspCall call = {{s1, s2, nullptr}, {static_cast<long>(l1), static_cast<long>(l2), 0},
                          {i1, i2, nullptr}};
    return ssp_check(1, mark, &call);
}

int ssp2_(const char *s1, const int *i1, const char *s2, const int *i2, const int *i3,
          const char *s3, size_t l1, size_t l2, size_t l3)
{
    const int mark = ssp_enter(2);
    const SspCall call = {{s1, s2, s3},
                          {static_cast<long>(l1), static_cast<long>(l2), static_cast<long>(l3)},
                          {i1, i2, i3}};
    return ssp_check(2, mark, &call);
}

int ssp3_(const char *s5, const char *s3, const char *s1, size_t l5, size_t l3, size_t l1)
{
    const int mark = ssp_enter(3);
    const SspCall call = {{s5, s3, s1},
                          {static_cast<long>(l5), static_cast<long>(l3), static_cast<long>(l1)},
                          {nullptr, nullptr, nullptr}};
    return ssp_check(3, mark, &call);
}

} // extern "C"
