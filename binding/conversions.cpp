// Sequence, text and result conversions of the module "torvex".
#include "conversions.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

void fail(PyObject* type, const char* text)
{
    PyErr_SetString(type, text);
}

// An int item as a signed 32-bit value; false when it lies outside 32 bits.
bool int32_item(PyObject* item, int* out)
{
    int overflow = 0;
    long long v = PyLong_AsLongLongAndOverflow(item, &overflow);
    if (overflow != 0)
        return false;
    if (v == -1 && PyErr_Occurred()) {
        PyErr_Clear();
        return false;
    }
    if (v < INT32_MIN || v > INT32_MAX)
        return false;
    *out = static_cast<int>(v);
    return true;
}

// Float targets take floats (narrowed to 32 bits) and ints of 32 bits
// (booleans included); everything else is refused.
bool float_item(PyObject* item, float* out)
{
    if (PyFloat_Check(item)) {
        *out = static_cast<float>(PyFloat_AS_DOUBLE(item));
        return true;
    }
    if (PyLong_Check(item)) {
        int v = 0;
        if (!int32_item(item, &v))
            return false;
        *out = static_cast<float>(v);
        return true;
    }
    return false;
}

// Int targets take ints of 32 bits only.
bool int_item(PyObject* item, int* out)
{
    return PyLong_Check(item) && int32_item(item, out);
}

// The body shared by fltarray, intarray and longarray: the first n items
// of a sequence converted by `convert`; the three differ only in the
// exception of a missing item and the text of a refused one.
template <typename T>
int sequence_array(PyObject* object, T** place, long long n, bool (*convert)(PyObject*, T*),
                   PyObject* missing_type, const char* refused)
{
    Py_ssize_t len = getlength(object);
    if (len < 0)
        return 0;
    if (static_cast<long long>(len) < n) {
        tvx::out_of_range();
        return 0;
    }
    tvx::Block<T> block;
    if (!block.alloc(n)) {
        tvx::no_memory("out of memory");
        return 0;
    }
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
        fail(PyExc_ValueError, "no floatingpoint element in sequence");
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

int fltarray(PyObject* object, float** place, long long n)
{
    return sequence_array(object, place, n, float_item, PyExc_ValueError, "no floatingpoint element in sequence");
}

int intarray(PyObject* object, int** place, long long n)
{
    return sequence_array(object, place, n, int_item, PyExc_MemoryError, "no integer element in sequence");
}

// In this interpreter every int is a long integer, so the long-integer
// accessor and the int accessor read the same 32-bit values.
int longarray(PyObject* object, int** place, long long n)
{
    return intarray(object, place, n);
}

namespace {

// Reads the sizes[level] items of the sequence seq, each one level deeper
// down to the values at the innermost level.
bool nested_values(PyObject* seq, int level, int depth, const long long* sizes, float* block, long long total,
                   long long* p)
{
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

// A nested sequence of depth levels (2 a matrix, 3 a block of matrices) as
// one block of floats with at least the product of dims values. The sizes
// of the inner levels come from the first item; an outer item that is not
// a sequence stands for one value.
int fltnested(PyObject* object, float** place, int depth, const long long* dims)
{
    Py_ssize_t n = 0;
    if (!outer_length(object, &n))
        return 0;

    long long sizes[3] = {n, 1, 1};
    PyObject* first = PySequence_GetItem(object, 0);
    if (first == nullptr) {
        fail(PyExc_ValueError, "sequence error");
        return 0;
    }
    if (PySequence_Check(first)) {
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

    long long total = n, need = 1;
    for (int level = 1; level < depth; ++level)
        total = tvx::size_mul(total, sizes[level]);
    for (int level = 0; level < depth; ++level)
        need = tvx::size_mul(need, dims[level]);
    if (total < need) {
        tvx::out_of_range();
        return 0;
    }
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

int fltmatrix(PyObject* object, float** place, long long nx, long long ny)
{
    const long long dims[2] = {nx, ny};
    return fltnested(object, place, 2, dims);
}

int fltmatrix3(PyObject* object, float** place, long long nx, long long ny, long long nz)
{
    const long long dims[3] = {nx, ny, nz};
    return fltnested(object, place, 3, dims);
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
