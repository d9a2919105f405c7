// Test routines of ftoctest2. Binding variant: word 0 is a count word, not
// read; the arguments follow it, and the length of the argument in word p is
// read through the address in word p+n.
#include "ssp.h"

extern "C" {

int ssp1_(ssp_word w0)
{
    const int mark = ssp_enter(1);
    SspCall call = {};
    ssp_walk_indirect(&w0, sizeof SSP1_KINDS - 1, 0, SSP1_KINDS, &call);
    return ssp_check(1, mark, &call);
}

int ssp2_(ssp_word w0)
{
    const int mark = ssp_enter(2);
    SspCall call = {};
    ssp_walk_indirect(&w0, sizeof SSP2_KINDS - 1, 0, SSP2_KINDS, &call);
    return ssp_check(2, mark, &call);
}

int ssp3_(ssp_word w0)
{
    const int mark = ssp_enter(3);
    SspCall call = {};
    ssp_walk_indirect(&w0, sizeof SSP3_KINDS - 1, 0, SSP3_KINDS, &call);
    return ssp_check(3, mark, &call);
}

} // extern "C"
