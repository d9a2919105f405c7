// Test routines of ftoctest1. Binding variant: word 0 holds the argument count
// n, read at run time; the arguments follow it, and the length of the argument
// in word p is read through the address in word p-n-1.
#include "ssp.h"

extern "C" {

int ssp1_(ssp_word w0)
{
    const int mark = ssp_enter(1);
    SspCall call = {};
    ssp_walk_indirect(&w0, static_cast<long>(static_cast<intptr_t>(w0)), 1, SSP1_KINDS, &call);
    return ssp_check(1, mark, &call);
}

int ssp2_(ssp_word w0)
{
    const int mark = ssp_enter(2);
    SspCall call = {};
    ssp_walk_indirect(&w0, static_cast<long>(static_cast<intptr_t>(w0)), 1, SSP2_KINDS, &call);
    return ssp_check(2, mark, &call);
}

int ssp3_(ssp_word w0)
{
    const int mark = ssp_enter(3);
    SspCall call = {};
    ssp_walk_indirect(&w0, static_cast<long>(static_cast<intptr_t>(w0)), 1, SSP3_KINDS, &call);
    return ssp_check(3, mark, &call);
}

} // extern "C"
