// Byte-buffer primitives on explicit lengths, the character class table and
// the memory wrappers of the OS layer.
#include "oslayer.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

// Works on byte ranges given by pointer and length, so a NUL is data like any other byte. Forward
// searches report a miss as the length and backward ones as -1, which lets a caller use the result
// directly as a count or last index. The class tests take their table as an argument, while the
// caseless compare reads main_ascii itself, and the substring search is built on the byte search
// and the compare. Only the allocators write oserror, and they leave it alone on success.
int oserror = 0;

namespace {

constexpr std::array<unsigned char, 256> make_class_table()
{
    // Zero-filled, so bytes 128 to 255 belong to no class.
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 128; ++c) {
        unsigned char k = 0;
        if (c < 32 || c == 127)
            k = OS_CNTRL;
        // Adds to the control bit instead of replacing it: tab ends as 0x28, without OS_BLANK,
        // which only the space gets.
        if (c >= 9 && c <= 13)
            k |= OS_SPACE;
        if (c == ' ')
            k = OS_SPACE | OS_BLANK;
        else if (c > ' ' && c < 127)
            k = OS_PUNCT;
        // Digits and letters were marked OS_PUNCT above; plain assignment here drops that bit, so
        // 'F' ends as 0x41 and 'G' as 0x01.
        if (c >= '0' && c <= '9')
            k = OS_DIGIT | OS_XDIGIT;
        if (c >= 'A' && c <= 'Z')
            k = OS_UPPER | (c <= 'F' ? OS_XDIGIT : 0);
        if (c >= 'a' && c <= 'z')
            k = OS_LOWER | (c <= 'f' ? OS_XDIGIT : 0);
        t[c] = k;
    }
    return t;
}

constexpr std::array<unsigned char, 256> class_table = make_class_table();

// Where char is signed, a byte such as 0xE9 would otherwise become a negative table index.
inline unsigned char ub(const char *p, int i) { return static_cast<unsigned char>(p[i]); }

} // namespace

extern "C" {

const unsigned char main_ascii[256] = {
#define C8(i) class_table[i], class_table[i + 1], class_table[i + 2], class_table[i + 3], \
              class_table[i + 4], class_table[i + 5], class_table[i + 6], class_table[i + 7]
#define C64(i) C8(i), C8(i + 8), C8(i + 16), C8(i + 24), C8(i + 32), C8(i + 40), C8(i + 48), C8(i + 56)
    C64(0), C64(64), C64(128), C64(192)
#undef C64
#undef C8
};

int osvmove(char *dest, const char *src, int n)
{
    // memmove keeps overlapping ranges correct.
    if (n > 0 && dest != src)
        std::memmove(dest, src, static_cast<size_t>(n));
    return n;
}

// The stop byte is copied too. With n = 4 and stop ';', "ab;c" writes three bytes and returns 2,
// while "abc;" returns 4, the same as when no stop byte occurs.
int osvcopyto(char *dest, const char *src, int n, int stop)
{
    const unsigned char s = static_cast<unsigned char>(stop);
    for (int i = 0; i < n; ++i) {
        dest[i] = src[i];
        if (ub(src, i) == s)
            return i == n - 1 ? n : i;
    }
    return n < 0 ? 0 : n;
}

int osvfill(char *dest, int n, int byte)
{
    if (n > 0)
        std::memset(dest, byte, static_cast<size_t>(n));
    return n;
}

int osvfind(const char *buf, int n, int byte)
{
    if (n <= 0)
        return n < 0 ? 0 : n;
    const void *p = std::memchr(buf, static_cast<unsigned char>(byte), static_cast<size_t>(n));
    return p ? static_cast<int>(static_cast<const char *>(p) - buf) : n;
}

int osvrfind(const char *buf, int n, int byte)
{
    const unsigned char b = static_cast<unsigned char>(byte);
    for (int i = n - 1; i >= 0; --i)
        if (ub(buf, i) == b)
            return i;
    return -1;
}

int osvskip(const char *buf, int n, int byte)
{
    const unsigned char b = static_cast<unsigned char>(byte);
    int i = 0;
    while (i < n && ub(buf, i) == b)
        ++i;
    return i;
}

int osvrskip(const char *buf, int n, int byte)
{
    const unsigned char b = static_cast<unsigned char>(byte);
    for (int i = n - 1; i >= 0; --i)
        if (ub(buf, i) != b)
            return i;
    return -1;
}

int osvspan(const char *buf, int n, int mask, const unsigned char *table)
{
    int i = 0;
    // One shared bit is enough, so a mask may combine several classes.
    while (i < n && (table[ub(buf, i)] & mask))
        ++i;
    return i;
}

int osvrspan(const char *buf, int n, int mask, const unsigned char *table)
{
    for (int i = n - 1; i >= 0; --i)
        if (!(table[ub(buf, i)] & mask))
            return i;
    return -1;
}

int osvscan(const char *buf, int n, int mask, const unsigned char *table)
{
    int i = 0;
    while (i < n && !(table[ub(buf, i)] & mask))
        ++i;
    return i;
}

int osvrscan(const char *buf, int n, int mask, const unsigned char *table)
{
    for (int i = n - 1; i >= 0; --i)
        if (table[ub(buf, i)] & mask)
            return i;
    return -1;
}

// Returns 0 for equal ranges, otherwise 1 or -1 by the first differing byte, taken as unsigned.
int osvequal(const char *first, const char *second, int n)
{
    for (int i = 0; i < n; ++i) {
        if (ub(first, i) != ub(second, i))
            return ub(first, i) > ub(second, i) ? 1 : -1;
    }
    return 0;
}

int osvicmp(const char *first, const char *second, int n)
{
    for (int i = 0; i < n; ++i) {
        // Signed values make bytes from 128 up sort below ASCII, the reverse of osvequal.
        int a = static_cast<signed char>(first[i]);
        int b = static_cast<signed char>(second[i]);
        if (main_ascii[ub(first, i)] & OS_LOWER)
            a -= 'a' - 'A';
        if (main_ascii[ub(second, i)] & OS_LOWER)
            b -= 'a' - 'A';
        if (a != b)
            return a - b;
    }
    return 0;
}

int osvindex(const char *buf, int n, const char *pattern, int m)
{
    if (m <= 0)
        return 0;
    const int last = n - m; // the last position where the pattern fits
    int i = 0;
    while (i <= last) {
        // Limits the search to starts where the whole pattern fits. For "abc" in "ababc", last is
        // 2: the start at 0 fails, then room is 2 and the match at 2 is found. A pattern longer
        // than the buffer skips the loop and yields n.
        const int room = last - i + 1;
        const int k = osvfind(buf + i, room, pattern[0]);
        if (k == room)
            break;
        i += k;
        if (osvequal(buf + i, pattern, m) == 0)
            return i;
        ++i;
    }
    return n;
}

int osvxlate(char *dest, const char *src, int n, const unsigned char *table)
{
    if (n <= 0)
        return n;
    // When dest lies inside the source, going backward reads each byte before it is overwritten.
    if (dest > src && dest < src + n) {
        for (int i = n - 1; i >= 0; --i)
            dest[i] = static_cast<char>(table[ub(src, i)]);
    } else {
        for (int i = 0; i < n; ++i)
            dest[i] = static_cast<char>(table[ub(src, i)]);
    }
    return n;
}

void *osqget(int size)
{
    // Zeroed memory; size 0 still gets one byte, so null always means failure.
    void *p = size < 0 ? nullptr : std::calloc(size > 0 ? static_cast<size_t>(size) : 1, 1);
    if (!p)
        oserror = ENOMEM;
    return p;
}

void osqfree(void *block)
{
    std::free(block);
}

void *osqgrow(void *block, int size)
{
    // On failure the old block stays valid and still belongs to the caller. Added bytes are not
    // zeroed, unlike those from osqget.
    void *p = size < 0 ? nullptr : std::realloc(block, size > 0 ? static_cast<size_t>(size) : 1);
    if (!p)
        oserror = ENOMEM;
    return p;
}

} // extern "C"
