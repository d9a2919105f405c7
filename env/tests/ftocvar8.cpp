// Test routines of ftoctest8. Binding variant: word 0 is a count word, not
// read; from word 1 upward each argument in one word and each string's word
// followed by its length.
#include "ssp.h"

extern "C" {

int ssp1_(ssp_word w0)
{
    const int mark = ssp_enter(1);
    SspCall call = {};
    ssp_walk(&w0, 1, 1, 1, SSP1_KINDS, &call);
    return ssp_check(1, mark, &call);
}

int ssp2_(ssp_word w0)
{
    const int mark = ssp_enter(2);
    SspCall call = {};
    ssp_walk(&w0, 1, 1, 1, SSP2_KINDS, &call);
    return ssp_check(2, mark, &call);
}

int ssp3_(ssp_word w0)
{
    const int mark = ssp_enter(3);
    SspCall call = {};
    ssp_walk(&w0, 1, 1, 1, SSP3_KINDS, &call);
    return ssp_check(3, mark, &call);
}

} // extern "C"
