// The checks of the test routines SSP1, SSP2 and SSP3, shared by all binding
// variants, and the fatal-signal handler.
#include "ssp.h"
#include "ftoc.h"
#include "oslayer.h"

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

struct Expected {
    int strings;
    long length[3];
    int values;
    int value[3];
    const char *text[3];
};

const char s1_text[] = "sY<01234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ>";
const char s2_text[] = "s2<abcdefghijklmnopqrstuvwxyz01234567890>XYZ";

const Expected expected[3] = {
    {2, {79, 161, 0}, 2, {-71, -2, 0}, {s1_text, s2_text, nullptr}},
    {3, {79, 161, 4}, 3, {-1, -2, 98765}, {s1_text, s2_text, "s3.X"}},
    {3, {5, 4, 79}, 0, {0, 0, 0}, {"Zumek", "s3.X", s1_text}},
};

// Signals whose default action is harmless or expected in a passing run
// (a terminal resize, a child ending, urgent data, a continue after a stop).
bool keeps_default(int sig)
{
    return sig == SIGWINCH || sig == SIGCHLD || sig == SIGURG || sig == SIGCONT;
}

[[noreturn]] void fail(const char *format, int status)
{
    std::printf(format, status);
    osjexit(1);
    __builtin_unreachable();
}

} // namespace

extern "C" {

void ftoc_sigerr(int sig)
{
    // Only async-signal-safe work: the line is formatted into a fixed buffer.
    char line[32] = "**** Error (";
    int len = 12;
    char digits[12];
    int nd = 0;
    unsigned v = sig < 0 ? 0u - static_cast<unsigned>(sig) : static_cast<unsigned>(sig);
    do {
        digits[nd++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    if (sig < 0)
        line[len++] = '-';
    while (nd)
        line[len++] = digits[--nd];
    line[len++] = ')';
    line[len++] = '\n';
    osbwrite(2, line, len);
    osjexit(1);
}

int ssp_enter(int routine)
{
    const int mark = ftoc_begin();
    struct sigaction action {};
    action.sa_handler = ftoc_sigerr;
    sigemptyset(&action.sa_mask);
    for (int sig = 1; sig <= 65; ++sig) {
        if (!keeps_default(sig))
            sigaction(sig, &action, nullptr); // fails harmlessly for SIGKILL, SIGSTOP and reserved numbers
    }
    if (routine == 2)
        std::printf("in SSP2 !!!!\n");
    return mark;
}

int ssp_check(int routine, int mark, const SspCall *call)
{
    const Expected &e = expected[routine - 1];
    int status = 0;
    for (int k = 0; k < e.strings; ++k)
        if (call->length[k] != e.length[k])
            status |= 1 << k;
    if (status)
        fail("**** String length not recognized ****, status = %x (as %%x)\n", status);

    for (int k = 0; k < e.values; ++k)
        if (*call->value[k] != e.value[k])
            status |= 0x100 << k;
    if (status)
        fail("**** Order of parameters modified ****, status = %x (as %%x)\n", status);

    const char *copy[3] = {};
    for (int k = 0; k < e.strings; ++k)
        copy[k] = ftoc_cstring(call->text[k], static_cast<int>(call->length[k]), 1);
    if (routine == 2) {
        std::printf("stripped s1 = %s\n", copy[0] ? copy[0] : "");
        std::printf("stripped s2 = %s\n", copy[1] ? copy[1] : "");
        std::printf("stripped s3 = %s\n", copy[2] ? copy[2] : "");
    }
    for (int k = 0; k < e.strings; ++k)
        if (!copy[k] || std::strcmp(copy[k], e.text[k]) != 0)
            status |= 0x10 << k;
    if (status)
        fail("**** String(s) not recognized ****, status = %x (as %%x)\n", status);

    ftoc_free(mark);
    return status;
}

} // extern "C"
