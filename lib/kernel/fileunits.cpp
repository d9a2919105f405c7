// File units and byte utilities: binary files opened by unit number 0..99
// for programs that have no streams of their own, the byte swaps of the
// binary formats, packed bytes and bit fields, and the CGM word reader.
#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "kernel/kernel.h"
#include "torvex.h"

namespace {

constexpr int kUnits = 100;

// The unit table: the open stream of each unit and its state (0 free,
// else the open mode + 1).
FILE *unit_stream[kUnits];
int unit_state[kUnits];

FILE *open_unit(int unit)
{
    if (unit < 0 || unit >= kUnits || unit_state[unit] == 0) return nullptr;
    return unit_stream[unit];
}

// Shifts a word of width bits left (count > 0) or right (count < 0,
// logical); bits shifted out are gone, whatever the count.
uint32_t shift_left(uint32_t v, int count, int width)
{
    if (count <= 0) return v;
    return count >= width ? 0u : v << count;
}

uint32_t shift_right(uint32_t v, int count, int width)
{
    if (count <= 0) return v;
    return count >= width ? 0u : v >> count;
}

// The top nbits of a word of width bits.
uint32_t top_mask(int nbits, int width)
{
    const uint32_t all = width == 32 ? 0xffffffffu : ((1u << width) - 1u);
    if (nbits <= 0) return 0u;
    if (nbits >= width) return all;
    return all & ~(all >> nbits);
}

}  // namespace

bool qqfnam(const char *name)
{
    if (name != nullptr && std::strlen(name) <= 256) return true;
    char shown[41];
    std::snprintf(shown, sizeof shown, "%.40s", name != nullptr ? name : "");
    warnc1(37, shown);
    return false;
}

void gbyt01(int16_t word, int *low, int *high)
{
    const uint16_t w = static_cast<uint16_t>(word);
    *low = static_cast<int8_t>(w & 0xffu);
    *high = static_cast<int8_t>(w >> 8);
}

void gbyt03(int32_t packed, int *r, int *g, int *b)
{
    const uint32_t p = static_cast<uint32_t>(packed);
    *r = static_cast<int>((p >> 16) & 0xffu);
    *g = static_cast<int>((p >> 8) & 0xffu);
    *b = static_cast<int>(p & 0xffu);
}

int gbyte2(const glbvar *rec, FILE *stream, int16_t *word, CgmWords *w)
{
    if (w->flag == 1 || w->index >= w->count) {
        unsigned char bytes[2 * CgmWords::kWords];
        const size_t got = stream != nullptr ? std::fread(bytes, 1, sizeof bytes, stream) : 0;
        // A short last block holds only the whole words it was given; an
        // odd byte at the very end belongs to no word.
        const int words = static_cast<int>(got / 2);
        if (words == 0) return -1;
        std::memcpy(w->block, bytes, static_cast<size_t>(words) * 2);
        if (rec->modes.byte_swap == 1) swapi2(w->block, words);
        w->count = words;
        w->flag = 0;
        w->index = 0;
    }
    *word = w->block[w->index++];
    return 0;
}

extern "C" {

int openfl(const char *name, int unit, int mode)
{
    static bool cleared = false;
    if (!cleared) {
        std::memset(unit_state, 0, sizeof unit_state);
        cleared = true;
    }
    glbvar *rec = jqqlev(0, 3, "OPENFL");
    if (rec == nullptr) return 1;
    if (unit < 0 || unit >= kUnits) {
        warni1(2, unit);
        return -1;
    }
    if (mode < 0 || mode > 2) {
        warni1(2, mode);
        return -1;
    }
    if (unit_state[unit] != 0) return 2;
    if (!qqfnam(name)) return 1;
    static const char *const modes[3] = {"rb", "wb", "ab"};
    FILE *f = std::fopen(name, modes[mode]);
    if (f == nullptr) return 1;
    // A directory opens for reading but holds no bytes to read: it is not
    // a file the unit can use.
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
        std::fclose(f);
        return 1;
    }
    unit_stream[unit] = f;
    unit_state[unit] = mode + 1;
    return 0;
}

int closfl(int unit)
{
    glbvar *rec = jqqlev(0, 3, "CLOSFL");
    if (rec == nullptr) return 1;
    if (unit < 0 || unit >= kUnits) {
        warni1(2, unit);
        return -1;
    }
    if (unit_state[unit] != 0) {
        std::fclose(unit_stream[unit]);
        unit_stream[unit] = nullptr;
        unit_state[unit] = 0;
    }
    return 0;
}

int readfl(int unit, char *buffer, int n)
{
    FILE *f = open_unit(unit);
    if (f == nullptr || n < 0 || (buffer == nullptr && n > 0)) return -1;
    return static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(n), f));
}

int writfl(int unit, const char *buffer, int n)
{
    FILE *f = open_unit(unit);
    if (f == nullptr || n < 0 || (buffer == nullptr && n > 0)) return -1;
    return static_cast<int>(std::fwrite(buffer, 1, static_cast<size_t>(n), f));
}

int skipfl(int unit, int n)
{
    FILE *f = open_unit(unit);
    if (f == nullptr) return -1;
    return std::fseek(f, n, SEEK_CUR);
}

int posifl(int unit, int position)
{
    FILE *f = open_unit(unit);
    if (f == nullptr) return -1;
    return std::fseek(f, position, SEEK_SET);
}

int tellfl(int unit)
{
    FILE *f = open_unit(unit);
    if (f == nullptr) return -1;
    const long p = std::ftell(f);
    return p > INT_MAX ? INT_MAX : static_cast<int>(p);
}

void swapi2(short *words, int n)
{
    for (int i = 0; i < n; i++) {
        const uint16_t w = static_cast<uint16_t>(words[i]);
        words[i] = static_cast<short>(static_cast<uint16_t>((w << 8) | (w >> 8)));
    }
}

void swapi4(int *words, int n)
{
    for (int i = 0; i < n; i++) {
        const uint32_t w = static_cast<uint32_t>(words[i]);
        words[i] = static_cast<int>((w << 24) | ((w & 0xff00u) << 8) | ((w >> 8) & 0xff00u) | (w >> 24));
    }
}

short bitsi2(int nbits, short value, int lshift, short target, int rshift)
{
    uint32_t v = shift_left(static_cast<uint16_t>(value), lshift, 16) & 0xffffu;
    v = shift_right(v & top_mask(nbits, 16), rshift, 16);
    return static_cast<short>(static_cast<uint16_t>(static_cast<uint16_t>(target) | v));
}

int bitsi4(int nbits, int value, int lshift, int target, int rshift)
{
    uint32_t v = shift_left(static_cast<uint32_t>(value), lshift, 32);
    v = shift_right(v & top_mask(nbits, 32), rshift, 32);
    return static_cast<int>(static_cast<uint32_t>(target) | v);
}

}  // extern "C"
