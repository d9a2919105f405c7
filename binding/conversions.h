// Conversions between interpreter objects and the plain C values of the library:
// sequences to freshly allocated float and int arrays and back, text and file-name
// arguments, results, and the 64-bit size arithmetic used for array sizes.
#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <tuple>
#include <type_traits>

// ---------------------------------------------------------------------------
// Sequence conversions.  Each array routine returns 1 and stores a calloc'ed
// block in *place, or returns 0 with an exception set and leaves nothing to free.
// Counts are 64-bit so that products of 32-bit counts never wrap; a negative
// count or one too large to allocate fails with MemoryError "out of memory".
//
// Items are taken through the number protocol: floats, ints (32 bits) and
// whatever offers __index__ or __float__ (numpy scalars, for instance).  An
// object that exports a C-contiguous buffer of a plain number type (numpy
// arrays, array.array, memoryview) is read from its memory in one loop, with
// the same results as item by item.  A sequence shorter than its count, and a
// nested matrix whose rows do not have the routine's row length, raise a
// ValueError that names the method, the argument and what it must hold.

namespace tvx {
// The argument a conversion reads, for its messages: the method and the
// argument's name.
struct Arg {
    const char* method;
    const char* name;
};
}  // namespace tvx

// Length of a sequence, or -1 with ValueError set.
Py_ssize_t getlength(PyObject* object);

int fltarray(PyObject* object, float** place, long long n, tvx::Arg arg);
int intarray(PyObject* object, int** place, long long n, tvx::Arg arg);
int longarray(PyObject* object, int** place, long long n, tvx::Arg arg);
// A matrix of nx rows of ny values: a sequence of rows, or a flat sequence
// of at least nx*ny values; more rows than nx are converted as well.
int fltmatrix(PyObject* object, float** place, long long nx, long long ny, tvx::Arg arg);
int fltmatrix3(PyObject* object, float** place, long long nx, long long ny, long long nz, tvx::Arg arg);

// Write n values into items 0..n-1 of target.  Every item is attempted; the
// result is 1, or 0 with the exception of the first failed assignment set.
int copyintarray(const int* values, PyObject* target, long long n);
int copyfloatarray(const float* values, PyObject* target, long long n);

namespace tvx {

// ---------------------------------------------------------------------------
// Saturating 64-bit size arithmetic.
long long size_add(long long a, long long b);
long long size_mul(long long a, long long b);

// Exceptions with the module's fixed texts.
PyObject* out_of_range();                 // MemoryError "out of range"
PyObject* no_memory(const char* text);    // MemoryError with the given text

// ---------------------------------------------------------------------------
// A block from calloc, owned for the length of one method call.
template <typename T>
struct Block {
    T* p = nullptr;
    Block() = default;
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block() { std::free(p); }

    // Zero-filled block of n elements (at least one, so that an empty array is
    // still a valid pointer); false for a negative or unallocatable size.
    bool alloc(long long n);
    // Makes the block hold at least `want` elements, keeping the first `have`.
    bool grow(long long have, long long want);
};

bool alloc_bytes(void** place, long long count, std::size_t size);

template <typename T>
bool Block<T>::alloc(long long n)
{
    std::free(p);
    p = nullptr;
    void* q = nullptr;
    if (!alloc_bytes(&q, n, sizeof(T)))
        return false;
    p = static_cast<T*>(q);
    return true;
}

template <typename T>
bool Block<T>::grow(long long have, long long want)
{
    if (want <= have)
        return true;
    void* q = nullptr;
    if (!alloc_bytes(&q, want, sizeof(T)))
        return false;
    if (p != nullptr && have > 0)
        std::copy(p, p + have, static_cast<T*>(q));
    std::free(p);
    p = static_cast<T*>(q);
    return true;
}

// Clamps a count returned by a routine to the items an array really holds.
inline long long clamp_count(long long k, long long capacity)
{
    return k < 0 ? 0 : (k > capacity ? capacity : k);
}

// ---------------------------------------------------------------------------
// Runs the conversions of one call: every conversion is attempted, and the
// exception of the last failing one is the one that stays set.
class Attempts {
public:
    template <typename F>
    void run(F&& convert);
    bool failed() const { return failed_; }

private:
    bool failed_ = false;
};

// Runs the write-backs of one call: every one is attempted, and the exception
// of the first failing one is the one that stays set.
class WriteBacks {
public:
    template <typename F>
    void run(F&& copy);
    bool failed() const { return failed_; }

private:
    bool failed_ = false;
};

// A pending exception, taken out of the interpreter and put back later.
class SavedError {
public:
    SavedError() = default;
    ~SavedError();
    SavedError(const SavedError&) = delete;
    SavedError& operator=(const SavedError&) = delete;
    void take();      // takes the pending exception (if any) out of the interpreter
    void restore();   // makes it pending again (no-op when none)
    void drop();      // forgets it

private:
#if PY_VERSION_HEX >= 0x030C0000
    PyObject* exc_ = nullptr;
#else
    PyObject* type_ = nullptr;
    PyObject* value_ = nullptr;
    PyObject* trace_ = nullptr;
#endif
};

template <typename F>
void Attempts::run(F&& convert)
{
    SavedError earlier;
    earlier.take();
    if (convert()) {
        earlier.restore();
    } else {
        failed_ = true;
        earlier.drop();
    }
}

template <typename F>
void WriteBacks::run(F&& copy)
{
    SavedError earlier;
    earlier.take();
    if (!copy()) {
        if (!failed_) {
            failed_ = true;
            earlier.drop();
            return;
        }
        PyErr_Clear();
    }
    earlier.restore();
}

// ---------------------------------------------------------------------------
// Text arguments.  The routine gets a private, writable NUL-terminated copy.
struct Text {
    std::string s;
    char* c() { return s.data(); }
};

// "O&" converters: text is str encoded as Latin-1 (ValueError for a character
// outside it) or bytes unchanged; a file name goes through the file-system
// encoding (str, bytes or path object).  Embedded NUL characters are refused.
int text_arg(PyObject* object, void* text);
int path_arg(PyObject* object, void* text);

// ---------------------------------------------------------------------------
// Results.  Each returns a new reference, or null with an exception set.
PyObject* py_none();
PyObject* py_int(long value);
PyObject* py_float(double value);
PyObject* py_text(const char* text);   // Latin-1; a null pointer gives None
PyObject* py_path(const char* name);   // file-system encoding; null gives None
PyObject* py_bytes(const void* data, long long count);
PyObject* py_tuple(std::initializer_list<PyObject*> items);   // steals the items

// ---------------------------------------------------------------------------
// 16-bit values of the bit routines.
inline short low16(int value)
{
    return static_cast<short>(static_cast<unsigned short>(value & 0xFFFF));
}

inline int sext16(long value)
{
    return static_cast<short>(static_cast<unsigned short>(value & 0xFFFF));
}

// Casts a byte pointer to the type of parameter I of a routine, so that the
// module works whether the library takes char, unsigned char or void pointers.
template <std::size_t I, typename R, typename... A, typename T>
inline std::tuple_element_t<I, std::tuple<A...>> pcast(R (*)(A...), T* p)
{
    using P = std::tuple_element_t<I, std::tuple<A...>>;
    return reinterpret_cast<P>(const_cast<std::remove_const_t<T>*>(p));
}

template <std::size_t I, typename R, typename... A, typename T>
inline std::tuple_element_t<I, std::tuple<A...>> pcast(R (*)(A...) noexcept, T* p)
{
    using P = std::tuple_element_t<I, std::tuple<A...>>;
    return reinterpret_cast<P>(const_cast<std::remove_const_t<T>*>(p));
}

}  // namespace tvx
