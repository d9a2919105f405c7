// Allocations that fail on request: the replaced operator new of a test
// program fails for blocks of at least tvxtest::failing_from bytes
// (kFailingSize unless a test sets another size) while tvxtest::failing_new
// is set (std::bad_alloc, or a null pointer for the nothrow forms), so that
// a test can show what a routine does without memory. Include this header
// in exactly one source file of a program.
#ifndef TVX_FAILING_NEW_H
#define TVX_FAILING_NEW_H

#include <cstdlib>
#include <new>

namespace tvxtest {

inline bool failing_new = false;
constexpr std::size_t kFailingSize = 24;
inline std::size_t failing_from = kFailingSize;

inline void *try_allocate(std::size_t n)
{
    if (failing_new && n >= failing_from) return nullptr;
    return std::malloc(n > 0 ? n : 1);
}

inline void *allocate(std::size_t n)
{
    void *p = try_allocate(n);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

}  // namespace tvxtest

void *operator new(std::size_t n) { return tvxtest::allocate(n); }
void *operator new[](std::size_t n) { return tvxtest::allocate(n); }
void *operator new(std::size_t n, const std::nothrow_t &) noexcept { return tvxtest::try_allocate(n); }
void *operator new[](std::size_t n, const std::nothrow_t &) noexcept { return tvxtest::try_allocate(n); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }

#endif
