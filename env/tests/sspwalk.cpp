// Walks the argument words of a call for the binding variants. The words
// are read wherever the variant says they are, also outside the routine's
// own arguments: that is what a wrong variant is there to show.
#include "ssp.h"

namespace {

ssp_word word_at(const ssp_word *w, long k)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(w) + static_cast<uintptr_t>(k) * sizeof(ssp_word);
    return *reinterpret_cast<const ssp_word *>(address);
}

} // namespace

extern "C" {

void ssp_walk(const ssp_word *w, long start, long step, int interleaved, const char *kinds,
              SspCall *call)
{
    long k = start;
    int s = 0, v = 0;
    for (const char *p = kinds; *p; ++p) {
        if (*p == 'S') {
            call->text[s] = reinterpret_cast<const char *>(word_at(w, k));
            k += step;
            if (interleaved) {
                call->length[s] = static_cast<long>(word_at(w, k));
                k += step;
            }
            ++s;
        } else {
            call->value[v++] = reinterpret_cast<const int *>(word_at(w, k));
            k += step;
        }
    }
    if (!interleaved) {
        for (int i = 0; i < s; ++i) {
            call->length[i] = static_cast<long>(word_at(w, k));
            k += step;
        }
    }
}

void ssp_walk_indirect(const ssp_word *w, long n, int below, const char *kinds, SspCall *call)
{
    int s = 0, v = 0;
    long p = 1;
    for (const char *q = kinds; *q; ++q, ++p) {
        if (*q == 'S') {
            call->text[s] = reinterpret_cast<const char *>(word_at(w, p));
            const ssp_word where = word_at(w, below ? p - n - 1 : p + n);
            call->length[s] = *reinterpret_cast<const int *>(where);
            ++s;
        } else {
            call->value[v++] = reinterpret_cast<const int *>(word_at(w, p));
        }
    }
}

} // extern "C"
