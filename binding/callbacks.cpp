// Methods that take interpreter callables: the widget callbacks of swgcb and
// swgcbk and the surface functions of surfun and surfcp.  The library gets
// fixed trampolines, which find the script's callable, call it through the
// interpreter and hand its result back.
#include "module.h"

#include "torvex.h"

namespace {

// ---------------------------------------------------------------------------
// Calls a callable with an argument tuple (stolen).  An exception raised by
// the callable is reported as unraisable and cleared, so that the library
// call around the callback (a dialog loop, a surface) goes on and the method
// that started it does not fail later for it.  Returns the result or null.
PyObject* call_reporting(PyObject* callable, PyObject* args)
{
    if (args == nullptr) {
        PyErr_WriteUnraisable(callable);
        return nullptr;
    }
    PyObject* result = PyObject_Call(callable, args, nullptr);
    Py_DECREF(args);
    if (result == nullptr)
        PyErr_WriteUnraisable(callable);
    return result;
}

}  // namespace

// ---------------------------------------------------------------------------
// Widget callbacks: one registry for swgcb and swgcbk, filled in order and
// never emptied; several entries may carry the same widget ID, and the newest
// one counts.  The registry holds its own references to the callables and
// parameters, so a script may drop its own.

#if TORVEX_ENABLE_swgcb || TORVEX_ENABLE_swgcbk
namespace {

constexpr int kMaxCallbacks = 200;

int icbray[kMaxCallbacks] = {};
PyObject* ocbray[kMaxCallbacks] = {};
PyObject* ocbpar[kMaxCallbacks] = {};   // null for the entries of swgcbk
int ncbray = 0;

// Index of the newest entry of a widget, or -1.
int find_entry(int id)
{
    for (int i = ncbray - 1; i >= 0; i--)
        if (icbray[i] == id)
            return i;
    return -1;
}

// Appends an entry; false with ValueError when the registry is full.
bool add_entry(int id, PyObject* callable, PyObject* parameter)
{
    if (ncbray >= kMaxCallbacks) {
        PyErr_SetString(PyExc_ValueError, "Too many callback routines");
        return false;
    }
    Py_INCREF(callable);
    Py_XINCREF(parameter);
    icbray[ncbray] = id;
    ocbray[ncbray] = callable;
    ocbpar[ncbray] = parameter;
    ncbray++;
    return true;
}

// The dialog layer calls these with the widget ID by value (and, for swgcb,
// the routine's data word, which the module does not use).
void tvx_callbck(int id, int)
{
    const int i = find_entry(id);
    if (i < 0)
        return;
    PyObject* parameter = ocbpar[i] != nullptr ? ocbpar[i] : Py_None;
    Py_XDECREF(call_reporting(ocbray[i], Py_BuildValue("(iO)", id, parameter)));
}

void tvx_callbck2(int id)
{
    const int i = find_entry(id);
    if (i < 0)
        return;
    Py_XDECREF(call_reporting(ocbray[i], Py_BuildValue("(i)", id)));
}

}  // namespace
#endif

#if TORVEX_ENABLE_swgcb
TORVEX_METHOD(swgcb)
{
    int id = 0;
    PyObject* callable = nullptr;
    PyObject* parameter = nullptr;
    if (!PyArg_ParseTuple(args, "iOO:swgcb", &id, &callable, &parameter))
        return nullptr;
    if (!add_entry(id, callable, parameter))
        return nullptr;
    swgcb(id, tvx_callbck, 0);
    return tvx::py_none();
}
#endif

#if TORVEX_ENABLE_swgcbk
TORVEX_METHOD(swgcbk)
{
    int id = 0;
    PyObject* callable = nullptr;
    if (!PyArg_ParseTuple(args, "iO:swgcbk", &id, &callable))
        return nullptr;
    if (!add_entry(id, callable, nullptr))
        return nullptr;
    swgcbk(id, tvx_callbck2);
    return tvx::py_none();
}
#endif

// ---------------------------------------------------------------------------
// Surface functions: one slot, set by each surfun or surfcp call and used
// while it runs.  A result that is not a float (an int included) and an
// exception both give 0.0 for the point.

#if TORVEX_ENABLE_surfun || TORVEX_ENABLE_surfcp
namespace {

PyObject* ocbfunc = nullptr;

void set_surface_function(PyObject* callable)
{
    Py_INCREF(callable);
    Py_XSETREF(ocbfunc, callable);
}

float surface_value(PyObject* args)
{
    PyObject* result = call_reporting(ocbfunc, args);
    float value = 0.0f;
    if (result != nullptr && PyFloat_Check(result))
        value = static_cast<float>(PyFloat_AsDouble(result));
    Py_XDECREF(result);
    return value;
}

float tvx_funcbck2(float x, float y)
{
    return surface_value(Py_BuildValue("(dd)", static_cast<double>(x), static_cast<double>(y)));
}

float tvx_funcbck(float x, float y, int i)
{
    return surface_value(Py_BuildValue("(ddi)", static_cast<double>(x), static_cast<double>(y), i));
}

}  // namespace
#endif

#if TORVEX_ENABLE_surfun
TORVEX_METHOD(surfun)
{
    PyObject* callable = nullptr;
    int ixp = 0;
    float xdel = 0.0f;
    int iyp = 0;
    float ydel = 0.0f;
    if (!PyArg_ParseTuple(args, "Oifif:surfun", &callable, &ixp, &xdel, &iyp, &ydel))
        return nullptr;
    set_surface_function(callable);
    surfun(tvx_funcbck2, ixp, xdel, iyp, ydel);
    return tvx::py_none();
}
#endif

#if TORVEX_ENABLE_surfcp
TORVEX_METHOD(surfcp)
{
    PyObject* callable = nullptr;
    float p[6] = {};
    if (!PyArg_ParseTuple(args, "Offffff:surfcp", &callable, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]))
        return nullptr;
    set_surface_function(callable);
    surfcp(tvx_funcbck, p[0], p[1], p[2], p[3], p[4], p[5]);
    return tvx::py_none();
}
#endif
