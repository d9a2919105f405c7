// Sequence, text and result conversions of the module "torvex".
#include "conversions.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

namespace {

void fail(PyObject* type, const char* text)
{
    PyErr_SetString(type, text);
}

const char* const kNoFloat = "no floatingpoint element in sequence";
const char* const kNoInt = "no integer element in sequence";

// ---------------------------------------------------------------------------
// Messages that name the argument.

std::string shape_text(const long long* sizes, int depth)
{
    std::string s = "(";
    for (int level = 0; level < depth; ++level) {
        if (level > 0)
            s += ", ";
        s += std::to_string(sizes[level]);
    }
    return s + ")";
}

// A sequence with fewer items than its count.
void too_few_items(tvx::Arg arg, long long have, long long need)
{
    PyErr_Format(PyExc_ValueError, "%s(): argument '%s' has %lld item%s, %lld needed", arg.method, arg.name,
                 have, have == 1 ? "" : "s", need);
}

// A matrix with fewer values than its shape needs.
void too_few_values(tvx::Arg arg, long long have, long long need, const long long* dims, int depth)
{
    PyErr_Format(PyExc_ValueError, "%s(): argument '%s' has %lld value%s, %lld needed for shape %s", arg.method,
                 arg.name, have, have == 1 ? "" : "s", need, shape_text(dims, depth).c_str());
}

// A nested matrix whose shape is not the one the routine reads.  The
// reversed shape is named as such: it is the layout of numpy's meshgrid,
// whose rows run along y.
void wrong_shape(tvx::Arg arg, const long long* sizes, const long long* dims, int depth)
{
    bool reversed = depth > 1;
    for (int level = 0; level < depth; ++level)
        reversed = reversed && sizes[level] == dims[depth - 1 - level];
    PyErr_Format(PyExc_ValueError, "%s(): argument '%s' has shape %s, expected shape %s%s", arg.method, arg.name,
                 shape_text(sizes, depth).c_str(), shape_text(dims, depth).c_str(),
                 reversed ? " (pass its transpose)" : "");
}

// ---------------------------------------------------------------------------
// Items.

// An int object as a signed 32-bit value; false when it lies outside 32 bits.
bool int32_value(PyObject* integer, int* out)
{
    int overflow = 0;
    long long v = PyLong_AsLongLongAndOverflow(integer, &overflow);
    if (overflow != 0)
        return false;
    if (v == -1 && PyErr_Occurred()) {
        PyErr_Clear();
        return false;
    }
    if (!std::in_range<std::int32_t>(v))
        return false;
    *out = static_cast<int>(v);
    return true;
}

// An integer of another type (one with __index__: numpy's integer and bool
// scalars), read through int(), which numpy's bool answers without the
// deprecation warning of its __index__.
bool index_value(PyObject* item, int* out)
{
    PyObject* value = PyNumber_Long(item);
    if (value == nullptr) {
        PyErr_Clear();
        return false;
    }
    const bool ok = int32_value(value, out);
    Py_DECREF(value);
    return ok;
}

// A complex number, also one whose type offers __float__ (numpy's complex
// scalars do, dropping the imaginary part): a numbers.Complex that is no
// numbers.Real.  Only types with __complex__ are asked.
bool complex_number(PyObject* item)
{
    if (PyComplex_Check(item))
        return true;
    if (!PyObject_HasAttrString(reinterpret_cast<PyObject*>(Py_TYPE(item)), "__complex__"))
        return false;
    static PyObject* complex_abc = nullptr;
    static PyObject* real_abc = nullptr;
    if (complex_abc == nullptr) {
        PyObject* numbers = PyImport_ImportModule("numbers");
        if (numbers != nullptr) {
            complex_abc = PyObject_GetAttrString(numbers, "Complex");
            real_abc = PyObject_GetAttrString(numbers, "Real");
            Py_DECREF(numbers);
        }
        if (complex_abc == nullptr || real_abc == nullptr) {
            Py_CLEAR(complex_abc);
            Py_CLEAR(real_abc);
            PyErr_Clear();
            return true;   // cannot tell: refused
        }
    }
    const int is_complex = PyObject_IsInstance(item, complex_abc);
    const int is_real = is_complex == 1 ? PyObject_IsInstance(item, real_abc) : 0;
    if (is_complex < 0 || is_real < 0) {
        PyErr_Clear();
        return true;
    }
    return is_complex == 1 && is_real == 0;
}

// Float targets take floats (narrowed to 32 bits), ints of 32 bits (booleans
// included), other integers of 32 bits, and real numbers that convert with
// __float__; sequences, complex numbers and everything else are refused.
bool float_item(PyObject* item, float* out)
{
    if (PyFloat_Check(item)) {
        *out = static_cast<float>(PyFloat_AS_DOUBLE(item));
        return true;
    }
    int v = 0;
    if (PyLong_Check(item)) {
        if (!int32_value(item, &v))
            return false;
        *out = static_cast<float>(v);
        return true;
    }
    if (PySequence_Check(item))
        return false;   // a nested sequence where a number belongs
    if (PyIndex_Check(item)) {
        if (!index_value(item, &v))
            return false;
        *out = static_cast<float>(v);
        return true;
    }
    const PyNumberMethods* number = Py_TYPE(item)->tp_as_number;
    if (number == nullptr || number->nb_float == nullptr || complex_number(item))
        return false;
    const double d = PyFloat_AsDouble(item);
    if (d == -1.0 && PyErr_Occurred()) {
        PyErr_Clear();
        return false;
    }
    *out = static_cast<float>(d);
    return true;
}

// Int targets take integers of 32 bits only: ints and types with __index__.
bool int_item(PyObject* item, int* out)
{
    if (PyLong_Check(item))
        return int32_value(item, out);
    if (PySequence_Check(item) || !PyIndex_Check(item))
        return false;
    return index_value(item, out);
}

// ---------------------------------------------------------------------------
// Buffers: the memory of numpy arrays, array.array, memoryview and bytes,
// read in one loop.  What is not a plain native number type (half floats,
// another byte order, records, objects) is read item by item instead.

enum class Elem { none, f32, f64, boolean, s8, s16, s32, s64, u8, u16, u32, u64 };

Elem integer_elem(Py_ssize_t size, bool is_signed)
{
    switch (size) {
    case 1: return is_signed ? Elem::s8 : Elem::u8;
    case 2: return is_signed ? Elem::s16 : Elem::u16;
    case 4: return is_signed ? Elem::s32 : Elem::u32;
    case 8: return is_signed ? Elem::s64 : Elem::u64;
    default: return Elem::none;
    }
}

// The element type of a buffer from its struct-module format and item size.
Elem element_of(const Py_buffer& view)
{
    const char* f = view.format != nullptr ? view.format : "B";
    constexpr bool little = std::endian::native == std::endian::little;
    if (*f == '@' || *f == '=' || (*f == '<' && little) || ((*f == '>' || *f == '!') && !little))
        ++f;
    if (f[0] == '\0' || f[1] != '\0')
        return Elem::none;
    const Py_ssize_t size = view.itemsize;
    switch (f[0]) {
    case 'f': return size == 4 ? Elem::f32 : Elem::none;
    case 'd': return size == 8 ? Elem::f64 : Elem::none;
    case '?': return size == 1 ? Elem::boolean : Elem::none;
    case 'b': case 'h': case 'i': case 'l': case 'q': case 'n':
        return integer_elem(size, true);
    case 'B': case 'H': case 'I': case 'L': case 'Q': case 'N':
        return integer_elem(size, false);
    default:
        return Elem::none;
    }
}

template <typename S>
S load(const char* p)
{
    S v;
    std::memcpy(&v, p, sizeof v);   // the memory need not be aligned for S
    return v;
}

// Floating-point values: copied as they are, or narrowed; an int target
// refuses them, as it refuses float items.
template <typename S, typename D>
bool read_floats(const char* src, D* out, long long n)
{
    if constexpr (std::is_integral_v<D>) {
        return n <= 0;
    } else if constexpr (std::is_same_v<S, D>) {
        if (n > 0)
            std::memcpy(out, src, static_cast<std::size_t>(n) * sizeof(S));
        return true;
    } else {
        for (long long i = 0; i < n; ++i)
            out[i] = static_cast<D>(load<S>(src + i * static_cast<long long>(sizeof(S))));
        return true;
    }
}

// Integers of 32 bits; a value outside them is refused, as an int item is.
template <typename S, typename D>
bool read_ints(const char* src, D* out, long long n)
{
    if constexpr (std::is_same_v<S, std::int32_t> && std::is_same_v<D, int>) {
        if (n > 0)
            std::memcpy(out, src, static_cast<std::size_t>(n) * sizeof(S));
        return true;
    } else {
        for (long long i = 0; i < n; ++i) {
            const S v = load<S>(src + i * static_cast<long long>(sizeof(S)));
            if (!std::in_range<std::int32_t>(v))
                return false;
            out[i] = static_cast<D>(static_cast<std::int32_t>(v));
        }
        return true;
    }
}

template <typename D>
bool read_bools(const char* src, D* out, long long n)
{
    for (long long i = 0; i < n; ++i)
        out[i] = src[i] != 0 ? D(1) : D(0);
    return true;
}

// A C-contiguous buffer of numbers that an object exports, held while its
// values are read.
class NumberBuffer {
public:
    NumberBuffer() = default;
    NumberBuffer(const NumberBuffer&) = delete;
    NumberBuffer& operator=(const NumberBuffer&) = delete;
    ~NumberBuffer() { release(); }

    // Takes the object's buffer when it has one of at least one dimension,
    // C-contiguous, of a plain number type; false otherwise, with no
    // exception set.
    bool take(PyObject* object)
    {
        if (!PyObject_CheckBuffer(object))
            return false;
        // A masked array exports values that it hides itself: its items
        // say what it holds (a masked one is refused).
        if (PyObject_HasAttrString(reinterpret_cast<PyObject*>(Py_TYPE(object)), "mask"))
            return false;
        if (PyObject_GetBuffer(object, &view_, PyBUF_RECORDS_RO) < 0) {
            PyErr_Clear();
            return false;
        }
        held_ = true;
        elem_ = element_of(view_);
        if (elem_ == Elem::none || view_.ndim < 1 || view_.shape == nullptr || view_.itemsize <= 0 ||
            !PyBuffer_IsContiguous(&view_, 'C')) {
            release();
            return false;
        }
        return true;
    }

    void release()
    {
        if (held_)
            PyBuffer_Release(&view_);
        held_ = false;
        elem_ = Elem::none;
    }

    // 0 when no buffer is held.
    int ndim() const { return held_ ? view_.ndim : 0; }
    long long dim(int i) const { return view_.shape[i]; }

    // The first n values into out; false when one of them is refused.
    template <typename D>
    bool read(D* out, long long n) const
    {
        const char* src = static_cast<const char*>(view_.buf);
        switch (elem_) {
        case Elem::f32: return read_floats<float>(src, out, n);
        case Elem::f64: return read_floats<double>(src, out, n);
        case Elem::boolean: return read_bools(src, out, n);
        case Elem::s8: return read_ints<std::int8_t>(src, out, n);
        case Elem::s16: return read_ints<std::int16_t>(src, out, n);
        case Elem::s32: return read_ints<std::int32_t>(src, out, n);
        case Elem::s64: return read_ints<std::int64_t>(src, out, n);
        case Elem::u8: return read_ints<std::uint8_t>(src, out, n);
        case Elem::u16: return read_ints<std::uint16_t>(src, out, n);
        case Elem::u32: return read_ints<std::uint32_t>(src, out, n);
        case Elem::u64: return read_ints<std::uint64_t>(src, out, n);
        case Elem::none: break;
        }
        return false;
    }

private:
    Py_buffer view_ = {};
    bool held_ = false;
    Elem elem_ = Elem::none;
};

// The body shared by fltarray, intarray and longarray: the first n items
// of a sequence (or of a one-dimensional buffer) converted by `convert`;
// the three differ only in the exception of a missing item and the text
// of a refused one.
template <typename T>
int sequence_array(PyObject* object, T** place, long long n, bool (*convert)(PyObject*, T*),
                   PyObject* missing_type, const char* refused, tvx::Arg arg)
{
    NumberBuffer buffer;
    if (buffer.take(object) && buffer.ndim() != 1)
        buffer.release();   // read item by item, as a sequence of rows
    const bool direct = buffer.ndim() == 1;
    long long len = 0;
    if (direct) {
        len = buffer.dim(0);
    } else {
        len = getlength(object);
        if (len < 0)
            return 0;
    }
    if (len < n) {
        too_few_items(arg, len, n);
        return 0;
    }
    tvx::Block<T> block;
    if (!block.alloc(n)) {
        tvx::no_memory("out of memory");
        return 0;
    }
    if (direct) {
        if (!buffer.read(block.p, n)) {
            fail(PyExc_ValueError, refused);
            return 0;
        }
    } else {
        for (long long i = 0; i < n; ++i) {
            PyObject* item = PySequence_GetItem(object, static_cast<Py_ssize_t>(i));
            if (item == nullptr) {
                fail(missing_type, "sequence error");
                return 0;
            }
            bool ok = convert(item, &block.p[i]);
            Py_DECREF(item);
            if (!ok) {
                fail(PyExc_ValueError, refused);
                return 0;
            }
        }
    }
    *place = block.p;
    block.p = nullptr;
    return 1;
}

// Outer checks of the matrix conversions: a sequence with a length.
bool outer_length(PyObject* object, Py_ssize_t* n)
{
    *n = getlength(object);
    return *n >= 0;
}

// Converts one value of a matrix to position *p of a block of `total` floats.
// A value that would not fit is a row of a wrong length.
bool matrix_value(PyObject* item, float* block, long long total, long long* p)
{
    if (*p >= total) {
        fail(PyExc_ValueError, "matrix rows have different lengths");
        return false;
    }
    if (!float_item(item, &block[*p])) {
        fail(PyExc_ValueError, kNoFloat);
        return false;
    }
    ++*p;
    return true;
}

}  // namespace

Py_ssize_t getlength(PyObject* object)
{
    if (!PySequence_Check(object)) {
        fail(PyExc_ValueError, "parameter is not a sequence");
        return -1;
    }
    Py_ssize_t n = PyObject_Size(object);
    if (n < 0) {
        fail(PyExc_ValueError, "sequence has no length");
        return -1;
    }
    return n;
}

int fltarray(PyObject* object, float** place, long long n, tvx::Arg arg)
{
    return sequence_array(object, place, n, float_item, PyExc_ValueError, kNoFloat, arg);
}

int intarray(PyObject* object, int** place, long long n, tvx::Arg arg)
{
    return sequence_array(object, place, n, int_item, PyExc_MemoryError, kNoInt, arg);
}

// In this interpreter every int is a long integer, so the long-integer
// accessor and the int accessor read the same 32-bit values.
int longarray(PyObject* object, int** place, long long n, tvx::Arg arg)
{
    return intarray(object, place, n, arg);
}

namespace {

// The innermost row of a nested matrix, when it exports a buffer with at
// least `count` values: its first `count` values at position *p.  Returns 1
// when read, 0 on a refused value (exception set), -1 when the row is to be
// read item by item.
int buffer_row(PyObject* row, long long count, float* block, long long total, long long* p)
{
    NumberBuffer buffer;
    if (!buffer.take(row) || buffer.ndim() != 1 || buffer.dim(0) < count || count > total - *p)
        return -1;
    if (!buffer.read(block + *p, count)) {
        fail(PyExc_ValueError, kNoFloat);
        return 0;
    }
    *p += count;
    return 1;
}

// Reads the sizes[level] items of the sequence seq, each one level deeper
// down to the values at the innermost level.
bool nested_values(PyObject* seq, int level, int depth, const long long* sizes, float* block, long long total,
                   long long* p)
{
    if (level + 1 == depth) {
        const int done = buffer_row(seq, sizes[level], block, total, p);
        if (done >= 0)
            return done == 1;
    }
    for (long long j = 0; j < sizes[level]; ++j) {
        PyObject* e = PySequence_GetItem(seq, static_cast<Py_ssize_t>(j));
        if (e == nullptr) {
            fail(PyExc_MemoryError, "sequence error");
            return false;
        }
        const bool ok = level + 1 == depth ? matrix_value(e, block, total, p)
                                           : nested_values(e, level + 1, depth, sizes, block, total, p);
        Py_DECREF(e);
        if (!ok)
            return false;
    }
    return true;
}

// Whether a matrix of the given sizes holds what the routine reads: a
// nested one has the routine's row length (and, three levels deep, its
// middle length) and at least its row count; a flat one at least the
// product of the dimensions.  Counts that are not all positive leave the
// routine to judge them, and only the number of values is compared.
bool holds(bool nested, int depth, const long long* sizes, const long long* dims, tvx::Arg arg)
{
    bool positive = true;
    long long total = 1, need = 1;
    for (int level = 0; level < depth; ++level) {
        positive = positive && dims[level] > 0;
        total = tvx::size_mul(total, sizes[level]);
        need = tvx::size_mul(need, dims[level]);
    }
    if (nested && positive) {
        bool fits = sizes[0] >= dims[0];
        for (int level = 1; level < depth; ++level)
            fits = fits && sizes[level] == dims[level];
        if (!fits)
            wrong_shape(arg, sizes, dims, depth);
        return fits;
    }
    if (total < need) {
        if (nested)
            wrong_shape(arg, sizes, dims, depth);
        else
            too_few_values(arg, total, need, dims, depth);
        return false;
    }
    return true;
}

// A matrix from a buffer of one dimension (flat) or of `depth` dimensions
// (rows, and rows of rows): all its values.
int buffer_matrix(const NumberBuffer& buffer, float** place, int depth, const long long* dims, tvx::Arg arg)
{
    long long sizes[3] = {buffer.dim(0), 1, 1};
    const bool nested = buffer.ndim() > 1;
    if (nested) {
        for (int level = 1; level < depth; ++level)
            sizes[level] = buffer.dim(level);
    }
    if (!holds(nested, depth, sizes, dims, arg))
        return 0;
    const long long total = tvx::size_mul(tvx::size_mul(sizes[0], sizes[1]), sizes[2]);
    tvx::Block<float> block;
    if (!block.alloc(total)) {
        tvx::no_memory("out of memory");
        return 0;
    }
    if (!buffer.read(block.p, total)) {
        fail(PyExc_ValueError, kNoFloat);
        return 0;
    }
    *place = block.p;
    block.p = nullptr;
    return 1;
}

// A nested sequence of depth levels (2 a matrix, 3 a block of matrices) as
// one block of floats with at least the product of dims values. The sizes
// of the inner levels come from the first item; an outer item that is not
// a sequence stands for one value.
int fltnested(PyObject* object, float** place, int depth, const long long* dims, tvx::Arg arg)
{
    {
        NumberBuffer buffer;
        if (buffer.take(object) && (buffer.ndim() == 1 || buffer.ndim() == depth) && buffer.dim(0) > 0)
            return buffer_matrix(buffer, place, depth, dims, arg);
    }

    Py_ssize_t n = 0;
    if (!outer_length(object, &n))
        return 0;

    long long sizes[3] = {n, 1, 1};
    PyObject* first = PySequence_GetItem(object, 0);
    if (first == nullptr) {
        fail(PyExc_ValueError, "sequence error");
        return 0;
    }
    const bool nested = PySequence_Check(first) != 0;
    if (nested) {
        PyObject* level_item = first;
        Py_INCREF(level_item);
        for (int level = 1; level < depth; ++level) {
            if (level > 1) {
                PyObject* inner = PySequence_GetItem(level_item, 0);
                Py_DECREF(level_item);
                level_item = inner;
                if (inner == nullptr) {
                    Py_DECREF(first);
                    fail(PyExc_ValueError, "sequence error");
                    return 0;
                }
            }
            const Py_ssize_t size = PyObject_Size(level_item);
            if (size < 0) {
                Py_DECREF(level_item);
                Py_DECREF(first);
                fail(PyExc_ValueError, "sequence has no length");
                return 0;
            }
            sizes[level] = size;
        }
        Py_DECREF(level_item);
    }
    Py_DECREF(first);

    if (!holds(nested, depth, sizes, dims, arg))
        return 0;
    long long total = n;
    for (int level = 1; level < depth; ++level)
        total = tvx::size_mul(total, sizes[level]);
    tvx::Block<float> block;
    if (!block.alloc(total)) {
        tvx::no_memory("out of memory");
        return 0;
    }

    long long p = 0;
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyObject* item = PySequence_GetItem(object, i);
        if (item == nullptr) {
            fail(PyExc_ValueError, "sequence error");
            return 0;
        }
        bool ok = true;
        if (PySequence_Check(item)) {
            if (PyObject_Size(item) != sizes[1]) {
                PyErr_Clear();
                fail(PyExc_ValueError, "matrix rows have different lengths");
                ok = false;
            } else {
                ok = nested_values(item, 1, depth, sizes, block.p, total, &p);
            }
        } else {
            ok = matrix_value(item, block.p, total, &p);
        }
        Py_DECREF(item);
        if (!ok)
            return 0;
    }
    *place = block.p;
    block.p = nullptr;
    return 1;
}

}  // namespace

int fltmatrix(PyObject* object, float** place, long long nx, long long ny, tvx::Arg arg)
{
    const long long dims[2] = {nx, ny};
    return fltnested(object, place, 2, dims, arg);
}

int fltmatrix3(PyObject* object, float** place, long long nx, long long ny, long long nz, tvx::Arg arg)
{
    const long long dims[3] = {nx, ny, nz};
    return fltnested(object, place, 3, dims, arg);
}


namespace {

// Assigns items 0..n-1 of target from make(i); keeps the first failure.
template <typename Make>
int copy_items(PyObject* target, long long n, Make make)
{
    tvx::SavedError first;
    bool failed = false;
    for (long long i = 0; i < n; ++i) {
        PyObject* value = make(i);
        int rc = -1;
        if (value != nullptr) {
            rc = PySequence_SetItem(target, static_cast<Py_ssize_t>(i), value);
            Py_DECREF(value);
        }
        if (rc < 0) {
            if (!failed) {
                failed = true;
                first.take();
            } else {
                PyErr_Clear();
            }
        }
    }
    if (!failed)
        return 1;
    first.restore();
    return 0;
}

}  // namespace

int copyintarray(const int* values, PyObject* target, long long n)
{
    return copy_items(target, n, [values](long long i) { return PyLong_FromLong(values[i]); });
}

int copyfloatarray(const float* values, PyObject* target, long long n)
{
    return copy_items(target, n, [values](long long i) {
        return PyFloat_FromDouble(static_cast<double>(values[i]));
    });
}

namespace tvx {

long long size_add(long long a, long long b)
{
    long long r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return a < 0 ? LLONG_MIN : LLONG_MAX;
    return r;
}

long long size_mul(long long a, long long b)
{
    long long r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        return (a < 0) != (b < 0) ? LLONG_MIN : LLONG_MAX;
    return r;
}

PyObject* out_of_range()
{
    PyErr_SetString(PyExc_MemoryError, "out of range");
    return nullptr;
}

PyObject* no_memory(const char* text)
{
    PyErr_SetString(PyExc_MemoryError, text);
    return nullptr;
}

bool alloc_bytes(void** place, long long count, std::size_t size)
{
    *place = nullptr;
    if (count < 0 || static_cast<unsigned long long>(count) > PY_SSIZE_T_MAX / size)
        return false;
    *place = std::calloc(count > 0 ? static_cast<std::size_t>(count) : 1, size);
    return *place != nullptr;
}

#if PY_VERSION_HEX >= 0x030C0000
SavedError::~SavedError() { Py_XDECREF(exc_); }
void SavedError::take()
{
    Py_XDECREF(exc_);
    exc_ = PyErr_GetRaisedException();
}
void SavedError::restore()
{
    if (exc_ != nullptr)
        PyErr_SetRaisedException(exc_);
    exc_ = nullptr;
}
void SavedError::drop() { Py_CLEAR(exc_); }
#else
SavedError::~SavedError() { drop(); }
void SavedError::take()
{
    drop();
    PyErr_Fetch(&type_, &value_, &trace_);
}
void SavedError::restore()
{
    if (type_ != nullptr)
        PyErr_Restore(type_, value_, trace_);
    else {
        Py_XDECREF(value_);
        Py_XDECREF(trace_);
    }
    type_ = value_ = trace_ = nullptr;
}
void SavedError::drop()
{
    Py_CLEAR(type_);
    Py_CLEAR(value_);
    Py_CLEAR(trace_);
}
#endif

namespace {

bool store_text(PyObject* bytes, Text* text)
{
    char* data = nullptr;
    Py_ssize_t len = 0;
    if (PyBytes_AsStringAndSize(bytes, &data, &len) < 0)
        return false;
    if (std::memchr(data, '\0', static_cast<std::size_t>(len)) != nullptr) {
        PyErr_SetString(PyExc_ValueError, "embedded null character");
        return false;
    }
    try {
        text->s.assign(data, static_cast<std::size_t>(len));
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
        return false;
    }
    return true;
}

}  // namespace

int text_arg(PyObject* object, void* out)
{
    PyObject* bytes = nullptr;
    if (PyUnicode_Check(object)) {
        bytes = PyUnicode_AsLatin1String(object);   // UnicodeEncodeError is a ValueError
        if (bytes == nullptr)
            return 0;
    } else if (PyBytes_Check(object)) {
        bytes = object;
        Py_INCREF(bytes);
    } else {
        PyErr_Format(PyExc_TypeError, "argument must be str or bytes, not %.100s",
                     Py_TYPE(object)->tp_name);
        return 0;
    }
    bool ok = store_text(bytes, static_cast<Text*>(out));
    Py_DECREF(bytes);
    return ok ? 1 : 0;
}

int path_arg(PyObject* object, void* out)
{
    PyObject* bytes = nullptr;
    if (PyUnicode_FSConverter(object, &bytes) == 0)
        return 0;
    bool ok = store_text(bytes, static_cast<Text*>(out));
    Py_DECREF(bytes);
    return ok ? 1 : 0;
}

PyObject* py_none()
{
    Py_RETURN_NONE;
}

PyObject* py_int(long value)
{
    return PyLong_FromLong(value);
}

PyObject* py_float(double value)
{
    return PyFloat_FromDouble(value);
}

PyObject* py_text(const char* text)
{
    if (text == nullptr)
        return py_none();
    return PyUnicode_DecodeLatin1(text, static_cast<Py_ssize_t>(std::strlen(text)), nullptr);
}

PyObject* py_path(const char* name)
{
    if (name == nullptr)
        return py_none();
    return PyUnicode_DecodeFSDefault(name);
}

PyObject* py_bytes(const void* data, long long count)
{
    if (count <= 0 || data == nullptr)
        return PyBytes_FromStringAndSize(nullptr, 0);
    return PyBytes_FromStringAndSize(static_cast<const char*>(data), static_cast<Py_ssize_t>(count));
}

PyObject* py_tuple(std::initializer_list<PyObject*> items)
{
    bool complete = true;
    for (PyObject* item : items)
        complete = complete && item != nullptr;
    PyObject* tuple = complete ? PyTuple_New(static_cast<Py_ssize_t>(items.size())) : nullptr;
    if (tuple == nullptr) {
        for (PyObject* item : items)
            Py_XDECREF(item);
        return nullptr;
    }
    Py_ssize_t i = 0;
    for (PyObject* item : items)
        PyTuple_SET_ITEM(tuple, i++, item);
    return tuple;
}

}  // namespace tvx
