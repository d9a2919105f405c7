// The Fortran string stack. Marks and heap copies share one stack of 32
// entries; short copies live in a 1024-byte pool whose position is kept on
// multiples of 4 and is restored when the stack is freed to a mark.
#include "ftoc.h"
#include "oslayer.h"

#include <cstdint>
#include <unistd.h>

namespace {

constexpr int pool_size = 1024;
constexpr int max_entries = 32;
constexpr int max_pooled = 127; // longest copy taken from the pool

struct Entry {
    bool heap;       // a heap copy, else a mark
    uintptr_t value; // the saved pool position or the copy's address
};

alignas(4) char pool[pool_size];
int pool_pos = 0;
int level_count = 0;
Entry entries[max_entries];

void say(const char *text, size_t len)
{
    // Straight to the descriptor: the message must not wait in a stream
    // buffer of a process that may end at any moment.
    ssize_t r = write(2, text, len);
    (void)r;
}

} // namespace

extern "C" {

int ftoc_begin(void)
{
    if (level_count < max_entries)
        entries[level_count] = {false, static_cast<uintptr_t>(pool_pos)};
    else
        say("**** ftoc stack full ****\n", 26);
    return level_count++;
}

int ftoc_free(int level)
{
    if (level < 0 || level >= level_count) {
        say("**** ftoc_free: bad argument\n", 29);
        return -1;
    }
    for (int k = (level_count < max_entries ? level_count : max_entries) - 1; k > level; --k) {
        if (entries[k].heap)
            osqfree(reinterpret_cast<void *>(entries[k].value));
    }
    if (level < max_entries) {
        // The entry at the level should be the mark; a heap copy there (a
        // level the caller did not get from ftoc_begin) is released instead
        // of being taken as a pool position.
        if (entries[level].heap)
            osqfree(reinterpret_cast<void *>(entries[level].value));
        else
            pool_pos = static_cast<int>(entries[level].value);
    }
    level_count = level;
    return 0;
}

char *ftoc_cstring(const char *text, int length, int strip)
{
    int n = length < 0 ? 0 : length;
    if (strip)
        n = osvrskip(text, n, ' ') + 1;

    char *copy;
    if (n <= max_pooled && n < pool_size - 1 - pool_pos) {
        copy = pool + pool_pos;
        pool_pos = (pool_pos + n + 1 + 3) & ~3;
    } else {
        if (level_count >= max_entries) {
            ++level_count;
            return nullptr;
        }
        copy = n < INT32_MAX ? static_cast<char *>(osqget(n + 1)) : nullptr;
        if (!copy)
            return nullptr;
        entries[level_count++] = {true, reinterpret_cast<uintptr_t>(copy)};
    }
    osvmove(copy, text, n);
    copy[n] = '\0';
    return copy;
}

int ftoc_fstring(char *destination, const char *source, int length)
{
    if (length < 0)
        length = 0;
    int n = 0;
    while (n < length && source[n] != '\0')
        ++n;
    osvmove(destination, source, n);
    osvfill(destination + n, length - n, ' ');
    return n;
}

} // extern "C"
