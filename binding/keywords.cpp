// Keyword variables: setvar stores a value under one of a fixed set of names,
// and the module applies the stored values to the library at once (when a
// plot is open), after the tvxini method and in every quick plot.  A few of
// them are only read by the quick plots (ERASE and the axis scalings).
#include "module.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "torvex.h"

#if TORVEX_ENABLE_setvar
namespace {

enum Type : unsigned char { INT = 1, FLOAT = 2, STRING = 3 };

struct Variable {
    const char* name;
    Type type;
    int set;
    int ivalue;
    float fvalue;
    char* svalue;   // owned copy, null while unset
};

// In this order they are applied.
Variable sysv[] = {
    {"ERASE", INT, 0, 0, 0.0f, nullptr},   {"H", INT, 0, 0, 0.0f, nullptr},
    {"HNAME", INT, 0, 0, 0.0f, nullptr},   {"HSYMBL", INT, 0, 0, 0.0f, nullptr},
    {"HTITLE", INT, 0, 0, 0.0f, nullptr},  {"INCMRK", INT, 0, 0, 0.0f, nullptr},
    {"MARKER", INT, 0, 0, 0.0f, nullptr},  {"POLCRV", STRING, 0, 0, 0.0f, nullptr},
    {"T1", STRING, 0, 0, 0.0f, nullptr},   {"T2", STRING, 0, 0, 0.0f, nullptr},
    {"T3", STRING, 0, 0, 0.0f, nullptr},   {"T4", STRING, 0, 0, 0.0f, nullptr},
    {"X", STRING, 0, 0, 0.0f, nullptr},    {"XAUTO", INT, 0, 0, 0.0f, nullptr},
    {"XDIG", INT, 0, 0, 0.0f, nullptr},    {"XLAB", STRING, 0, 0, 0.0f, nullptr},
    {"XLEN", INT, 0, 0, 0.0f, nullptr},    {"XMAX", FLOAT, 0, 0, 0.0f, nullptr},
    {"XMIN", FLOAT, 0, 0, 0.0f, nullptr},  {"XOR", FLOAT, 0, 0, 0.0f, nullptr},
    {"XPOS", INT, 0, 0, 0.0f, nullptr},    {"XRES", INT, 0, 0, 0.0f, nullptr},
    {"XSCL", STRING, 0, 0, 0.0f, nullptr}, {"XSTEP", FLOAT, 0, 0, 0.0f, nullptr},
    {"XTIC", INT, 0, 0, 0.0f, nullptr},    {"Y", STRING, 0, 0, 0.0f, nullptr},
    {"YAUTO", INT, 0, 0, 0.0f, nullptr},   {"YDIG", INT, 0, 0, 0.0f, nullptr},
    {"YLAB", STRING, 0, 0, 0.0f, nullptr}, {"YLEN", INT, 0, 0, 0.0f, nullptr},
    {"YMAX", FLOAT, 0, 0, 0.0f, nullptr},  {"YMIN", FLOAT, 0, 0, 0.0f, nullptr},
    {"YOR", FLOAT, 0, 0, 0.0f, nullptr},   {"YPOS", INT, 0, 0, 0.0f, nullptr},
    {"YRES", INT, 0, 0, 0.0f, nullptr},    {"YSCL", STRING, 0, 0, 0.0f, nullptr},
    {"YSTEP", FLOAT, 0, 0, 0.0f, nullptr}, {"YTIC", INT, 0, 0, 0.0f, nullptr},
    {"Z", STRING, 0, 0, 0.0f, nullptr},    {"ZAUTO", INT, 0, 0, 0.0f, nullptr},
    {"ZDIG", INT, 0, 0, 0.0f, nullptr},    {"ZLAB", STRING, 0, 0, 0.0f, nullptr},
    {"ZLEN", INT, 0, 0, 0.0f, nullptr},    {"ZMAX", FLOAT, 0, 0, 0.0f, nullptr},
    {"ZMIN", FLOAT, 0, 0, 0.0f, nullptr},  {"ZOR", FLOAT, 0, 0, 0.0f, nullptr},
    {"ZSCL", STRING, 0, 0, 0.0f, nullptr}, {"ZSTEP", FLOAT, 0, 0, 0.0f, nullptr},
    {"ZTIC", INT, 0, 0, 0.0f, nullptr},    {"X3LEN", FLOAT, 0, 0, 0.0f, nullptr},
    {"Y3LEN", FLOAT, 0, 0, 0.0f, nullptr}, {"Z3LEN", FLOAT, 0, 0, 0.0f, nullptr},
    {"X3VIEW", FLOAT, 0, 0, 0.0f, nullptr}, {"Y3VIEW", FLOAT, 0, 0, 0.0f, nullptr},
    {"Z3VIEW", FLOAT, 0, 0, 0.0f, nullptr}, {"VTITLE", INT, 0, 0, 0.0f, nullptr},
    {"CONSHD", STRING, 0, 0, 0.0f, nullptr},
};
constexpr int kVariables = sizeof(sysv) / sizeof(sysv[0]);
static_assert(kVariables == 57);

// The 3-D box lengths and view point that the 3-D variables complete.
float x3len = 2.0f, y3len = 2.0f, z3len = 2.0f;
float x3view = 4.0f, y3view = -5.0f, z3view = 4.0f;

void apply(int index)
{
    Variable& v = sysv[index];
    const int i = v.ivalue;
    const float f = v.fvalue;
    char* s = v.svalue;
    int nx = 0, ny = 0, nz = 0;
    switch (index) {
    case 1: height(i); break;
    case 2: hname(i); break;
    case 3: hsymbl(i); break;
    case 4: htitle(i); break;
    case 5: incmrk(i); break;
    case 6: marker(i); break;
    case 7: polcrv(s); break;
    case 8: titlin(s, 1); break;
    case 9: titlin(s, 2); break;
    case 10: titlin(s, 3); break;
    case 11: titlin(s, 4); break;
    case 12: name(s, "x"); break;
    case 14: digits(i, "x"); break;
    case 15: labels(s, "x"); break;
    case 16: getlen(&nx, &ny, &nz); axslen(i, ny); break;
    case 20: getpos(&nx, &ny); axspos(i, ny); break;
    case 21: getres(&nx, &ny); setres(i, ny); break;
    case 22: scale(s, "x"); break;
    case 24: ticks(i, "x"); break;
    case 25: name(s, "y"); break;
    case 27: digits(i, "y"); break;
    case 28: labels(s, "y"); break;
    case 29: getlen(&nx, &ny, &nz); axslen(nx, i); break;
    case 33: getpos(&nx, &ny); axspos(nx, i); break;
    case 34: getres(&nx, &ny); setres(nx, i); break;
    case 35: scale(s, "y"); break;
    case 37: ticks(i, "y"); break;
    case 38: name(s, "z"); break;
    case 40: digits(i, "z"); break;
    case 41: labels(s, "z"); break;
    case 42: getlen(&nx, &ny, &nz); ax3len(nx, ny, i); break;
    case 46: scale(s, "z"); break;
    case 48: ticks(i, "z"); break;
    // A box length of 0 or less goes to the library, which judges it, but
    // is not kept for the other two lengths.
    case 49: axis3d(f, y3len, z3len); if (f > 0.0f) x3len = f; break;
    case 50: axis3d(x3len, f, z3len); if (f > 0.0f) y3len = f; break;
    case 51: axis3d(x3len, y3len, f); if (f > 0.0f) z3len = f; break;
    case 52: view3d(f, y3view, z3view, "ABS"); x3view = f; break;
    case 53: view3d(x3view, f, z3view, "ABS"); y3view = f; break;
    case 54: view3d(x3view, y3view, f, "ABS"); z3view = f; break;
    case 55: vkytit(i); break;
    case 56: shdmod(s, "CONTOUR"); break;
    default: break;   // read by the quick plots only
    }
}

}  // namespace

int check_var(const char* name)
{
    for (int i = 0; i < kVariables; i++)
        if (std::strcmp(sysv[i].name, name) == 0)
            return sysv[i].set ? i : -1;
    return -1;
}

int var_int(int index) { return sysv[index].ivalue; }
float var_float(int index) { return sysv[index].fvalue; }

void qqsetvar(int index)
{
    if (getlev() == 0)
        return;   // nothing is applied before the plot starts
    const int first = index < 0 ? 0 : index;
    const int last = index < 0 ? kVariables - 1 : index;
    for (int i = first; i <= last && i < kVariables; i++)
        if (sysv[i].set)
            apply(i);
}

TORVEX_METHOD(setvar)
{
    tvx::Text name;
    PyObject* value = nullptr;
    if (!PyArg_ParseTuple(args, "O&O:setvar", tvx::text_arg, &name, &value))
        return nullptr;
    std::string upper = name.s;   // the script's string stays as it was
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    int index = -1;
    for (int i = 0; i < kVariables && index < 0; i++)
        if (upper == sysv[i].name)
            index = i;
    if (index < 0) {
        PyErr_SetString(PyExc_ValueError, "undefined variable");
        return nullptr;
    }
    Variable& v = sysv[index];
    // The value is parsed again with the variable's type, so that a float for
    // an int variable is refused and an int for a float one is taken.
    tvx::Text ignored;
    if (v.type == INT) {
        int i = 0;
        if (!PyArg_ParseTuple(args, "O&i:setvar", tvx::text_arg, &ignored, &i))
            return nullptr;
        v.ivalue = i;
    } else if (v.type == FLOAT) {
        float f = 0.0f;
        if (!PyArg_ParseTuple(args, "O&f:setvar", tvx::text_arg, &ignored, &f))
            return nullptr;
        v.fvalue = f;
    } else {
        tvx::Text text;
        if (!PyArg_ParseTuple(args, "O&O&:setvar", tvx::text_arg, &ignored, tvx::text_arg, &text))
            return nullptr;
        if (v.set) {
            std::free(v.svalue);
            v.svalue = nullptr;
            v.set = 0;
        }
        char* copy = static_cast<char*>(std::malloc(text.s.size() + 1));
        if (copy == nullptr)
            return tvx::no_memory("no memory in SETVAR");
        std::memcpy(copy, text.s.c_str(), text.s.size() + 1);
        v.svalue = copy;
    }
    v.set = 1;
    qqsetvar(index);
    if (PyErr_Occurred())
        return nullptr;
    return tvx::py_none();
}

#else

// Without the setvar method no keyword variable can be set.
int check_var(const char*) { return -1; }
int var_int(int) { return 0; }
float var_float(int) { return 0.0f; }
void qqsetvar(int) {}

#endif
