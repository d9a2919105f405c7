// Test routines of ftoctest7. Binding variant: the layout of the named
// parameters (the arguments, then the lengths), reached through a pointer that
// walks the words upward from word 0.
#include "ssp.h"

extern "C" {

int ssp1_(ssp_word w0)
{
    const int mark = ssp_enter(1);
    SspCall call = {};
    ssp_walk(&w0, 0, 1, 0, SSP1_KINDS, &call);
    return ssp_check(1, mark, &call);
}

int ssp2_(ssp_word w0)
{
    const int mark = ssp_enter(2);
    SspCall call = {};
    ssp_walk(&w0, 0, 1, 0, SSP2_KINDS, &call);
    return ssp_check(2, mark, &call);
}

int ssp3_(ssp_word w0)
{
    const int mark = ssp_enter(3);
    SspCall call = {};
    ssp_walk(&w0, 0, 1, 0, SSP3_KINDS, &call);
    return ssp_check(3, mark, &call);
}

} // extern "C"
