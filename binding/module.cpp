// The module "torvex": initialisation, the state its methods keep for the life
// of the process, and the methods whose bodies do more than convert, call and
// convert back (the others are generated from the signature list).
#include "module.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "glbvar.h"
#include "torvex.h"
#include "torvex_version.h"

// ---------------------------------------------------------------------------
// Module state.  Its initial values belong to the loaded module, so importing
// the module again keeps what earlier calls left.

int g_imetfl = 0;
int nspline = 200;

namespace {

// Largest legend the library accepts, with its closing NUL.
constexpr long long kLegendBytes = TVX_LEGEND_LINES * TVX_LEGEND_WIDTH + 1;

// The legend buffer made by the legini method, and whether one was made.
[[maybe_unused]] char* clegbf = nullptr;
[[maybe_unused]] int ilegop = 0;

// Stands in for the legend buffer before the first legini; large enough for any
// legend, so that no legend routine can run past it.
char empty_legend[kLegendBytes] = {};

// The three label names of getlab, kept from the last call.
[[maybe_unused]] char s1[9] = {};
[[maybe_unused]] char s2[9] = {};
[[maybe_unused]] char s3[9] = {};

// The image mode, followed here from imgmod, tvxini and reset("ALL"):
// the pixel arrays hold three bytes a pixel in mode RGB, one in IND.
[[maybe_unused]] int image_rgb = 0;

// Result of a method after the library call: null when the library left an
// exception pending (raised inside a callable the library called back).
[[maybe_unused]] PyObject* finish(PyObject* result)
{
    if (PyErr_Occurred()) {
        Py_XDECREF(result);
        return nullptr;
    }
    return result;
}

// (bytes, count) of the routines that fill a caller's byte buffer and return
// its length.
[[maybe_unused]] PyObject* bytes_and_count(const unsigned char* data, long long capacity, int count)
{
    return finish(tvx::py_tuple(
        {tvx::py_bytes(data, tvx::clamp_count(count, capacity)), tvx::py_int(count)}));
}

}  // namespace

char* tvx_legend_buffer()
{
    return clegbf != nullptr ? clegbf : empty_legend;
}

// ---------------------------------------------------------------------------
// Plot start and output.

#if TORVEX_ENABLE_tvxini
TORVEX_METHOD(tvxini)
{
    if (!PyArg_ParseTuple(args, ":tvxini"))
        return nullptr;
    tvxini();
    qqsetvar(-1);
    nspline = 200;
    image_rgb = 0;  // the plot start resets the image mode
    return finish(tvx::py_none());
}
#endif

#if TORVEX_ENABLE_winfnt
// The method takes a string, as older scripts pass one; the routine takes
// none, and the string is not used.
TORVEX_METHOD(winfnt)
{
    tvx::Text ignored;
    if (!PyArg_ParseTuple(args, "O&:winfnt", tvx::text_arg, &ignored))
        return nullptr;
    winfnt();
    return finish(tvx::py_none());
}
#endif

#if TORVEX_ENABLE_metafl
TORVEX_METHOD(metafl)
{
    tvx::Text device;
    if (!PyArg_ParseTuple(args, "O&:metafl", tvx::text_arg, &device))
        return nullptr;
    metafl(device.c());
    g_imetfl = 1;   // the quick plots then keep the script's choice of device
    return finish(tvx::py_none());
}
#endif

#if TORVEX_ENABLE_unit
TORVEX_METHOD(unit)
{
    int on = 0;
    if (!PyArg_ParseTuple(args, "i:unit", &on))
        return nullptr;
    unit(on != 0 ? stdout : nullptr);
    return finish(tvx::py_none());
}
#endif

#if TORVEX_ENABLE_getuni
TORVEX_METHOD(getuni)
{
    if (!PyArg_ParseTuple(args, ":getuni"))
        return nullptr;
    return finish(tvx::py_int(getuni() != nullptr ? 6 : 0));
}
#endif

// ---------------------------------------------------------------------------
// Texts and numbers.

#if TORVEX_ENABLE_upstr
TORVEX_METHOD(upstr)
{
    tvx::Text text;   // a copy: the script's string stays as it was
    if (!PyArg_ParseTuple(args, "O&:upstr", tvx::text_arg, &text))
        return nullptr;
    upstr(text.c());
    return finish(tvx::py_text(text.c()));
}
#endif

#if TORVEX_ENABLE_getlab
TORVEX_METHOD(getlab)
{
    if (!PyArg_ParseTuple(args, ":getlab"))
        return nullptr;
    getlab(s1, s2, s3);
    return finish(tvx::py_tuple({tvx::py_text(s1), tvx::py_text(s2), tvx::py_text(s3)}));
}
#endif

#if TORVEX_ENABLE_fcha
TORVEX_METHOD(fcha)
{
    float x = 0.0f;
    int nd = 0;
    if (!PyArg_ParseTuple(args, "fi:fcha", &x, &nd))
        return nullptr;
    // The widest text: the 39 integer digits of the largest float, its sign, the
    // point and nd decimals; fcha refuses a count outside -1..100 and writes
    // an empty text then.
    long long size = 48 + (nd >= 0 && nd <= 100 ? nd : 0);
    tvx::Block<char> buffer;
    if (!buffer.alloc(size))
        return tvx::no_memory("out of memory");
    fcha(x, nd, buffer.p);
    buffer.p[size - 1] = '\0';
    return finish(tvx::py_text(buffer.p));
}
#endif

#if TORVEX_ENABLE_itmcat
TORVEX_METHOD(itmcat)
{
    tvx::Text list;
    tvx::Text item;
    if (!PyArg_ParseTuple(args, "O&O&:itmcat", tvx::text_arg, &list, tvx::text_arg, &item))
        return nullptr;
    std::size_t used = item.s.size();
    while (used > 0 && item.s[used - 1] == ' ')
        --used;
    long long size = static_cast<long long>(list.s.size() + used + 2);
    tvx::Block<char> buffer;
    if (!buffer.alloc(size))
        return tvx::no_memory("out of memory in imtcat");
    std::memcpy(buffer.p, list.s.c_str(), list.s.size() + 1);
    itmcat(buffer.p, item.c());
    return finish(tvx::py_text(buffer.p));
}
#endif

// ---------------------------------------------------------------------------
// Legends and pie charts.

#if TORVEX_ENABLE_legini
TORVEX_METHOD(legini)
{
    tvx::Text unused;
    int lines = 0;
    int width = 0;
    if (!PyArg_ParseTuple(args, "O&ii:legini", tvx::text_arg, &unused, &lines, &width))
        return nullptr;
    long long text = tvx::size_mul(lines, width);
    if (text < 0)
        return tvx::no_memory("out of memory in legini");
    if (text > kLegendBytes - 1) {
        // Larger than any legend: the library refuses it with its warning and
        // keeps the earlier legend, so no buffer is made for it.
        legini(tvx_legend_buffer(), lines, width);
        return finish(tvx::py_none());
    }
    // As large as the largest legend, so that no legend routine can run past
    // the buffer it is given.
    tvx::Block<char> buffer;
    if (!buffer.alloc(kLegendBytes))
        return tvx::no_memory("out of memory in legini");
    std::memset(buffer.p, ' ', static_cast<std::size_t>(text));
    buffer.p[text] = '\0';
    // The library answers by clearing the first character of a buffer it
    // takes.  When it refuses (a size out of range, no plot open), it keeps
    // the earlier legend, and so does the module with its buffer and lines.
    buffer.p[0] = ' ';
    legini(buffer.p, lines, width);
    if (buffer.p[0] == '\0') {
        if (ilegop == 1)
            std::free(clegbf);
        clegbf = buffer.p;
        buffer.p = nullptr;
        ilegop = 1;
    }
    return finish(tvx::py_none());
}
#endif

#if TORVEX_ENABLE_piegrf
TORVEX_METHOD(piegrf)
{
    tvx::Text unused;
    int lines = 0;
    PyObject* ox = nullptr;
    int n = 0;
    if (!PyArg_ParseTuple(args, "O&iOi:piegrf", tvx::text_arg, &unused, &lines, &ox, &n))
        return nullptr;
    if (n > 0) {
        tvx::Block<float> x;
        if (!fltarray(ox, &x.p, n, tvx::Arg{"piegrf", "x"}))
            return nullptr;
        char blank[] = " ";
        if (lines != 0)
            piegrf(tvx_legend_buffer(), lines, x.p, n);
        else
            piegrf(blank, 0, x.p, n);
    }
    return finish(tvx::py_none());
}
#endif

// ---------------------------------------------------------------------------
// Byte data: file units, documents in memory and pixels.

#if TORVEX_ENABLE_readfl
TORVEX_METHOD(readfl)
{
    int lu = 0;
    int n = 0;
    if (!PyArg_ParseTuple(args, "ii:readfl", &lu, &n))
        return nullptr;
    if (n <= 0)
        return bytes_and_count(nullptr, 0, 0);
    tvx::Block<unsigned char> buffer;
    if (!buffer.alloc(n))
        return tvx::no_memory("out of memory in readfl");
    int k = readfl(lu, tvx::pcast<1>(&readfl, buffer.p), n);
    return bytes_and_count(buffer.p, n, k);
}
#endif

#if TORVEX_ENABLE_pdfbuf
TORVEX_METHOD(pdfbuf)
{
    int n = 0;
    if (!PyArg_ParseTuple(args, "i:pdfbuf", &n))
        return nullptr;
    if (n < 0)
        return bytes_and_count(nullptr, 0, 0);
    if (n == 0)
        return bytes_and_count(nullptr, 0, pdfbuf(nullptr, 0));   // the size a buffer needs
    tvx::Block<unsigned char> buffer;
    if (!buffer.alloc(n))
        return tvx::no_memory("out of memory in pdfbuf");
    int k = pdfbuf(tvx::pcast<0>(&pdfbuf, buffer.p), n);
    return bytes_and_count(buffer.p, n, k);
}
#endif

#if TORVEX_ENABLE_rbfpng
TORVEX_METHOD(rbfpng)
{
    int n = 0;
    if (!PyArg_ParseTuple(args, "i:rbfpng", &n))
        return nullptr;
    if (n < 0)
        return bytes_and_count(nullptr, 0, 0);
    if (n == 0)
        return bytes_and_count(nullptr, 0, rbfpng(nullptr, 0));
    tvx::Block<unsigned char> buffer;
    if (!buffer.alloc(n))
        return tvx::no_memory("out of memory in rbfpng");
    int k = rbfpng(tvx::pcast<0>(&rbfpng, buffer.p), n);
    return bytes_and_count(buffer.p, n, k);
}
#endif

[[maybe_unused]] int pixel_bytes() { return image_rgb ? 3 : 1; }

// The first n letters of a keyword, upper-cased.
[[maybe_unused]] std::string key_of(const char* text, size_t n)
{
    std::string k;
    for (size_t i = 0; i < n && text != nullptr && text[i] != '\0'; i++)
        k += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    return k;
}

#if TORVEX_ENABLE_imgmod
TORVEX_METHOD(imgmod)
{
    tvx::Text a1;
    if (!PyArg_ParseTuple(args, "O&:imgmod", tvx::text_arg, &a1))
        return nullptr;
    imgmod(a1.c());
    const std::string k = key_of(a1.c(), 3);
    if (k == "RGB") image_rgb = 1;
    if (k == "IND") image_rgb = 0;
    return finish(tvx::py_none());
}
#endif

#if TORVEX_ENABLE_reset
TORVEX_METHOD(reset)
{
    tvx::Text a1;
    if (!PyArg_ParseTuple(args, "O&:reset", tvx::text_arg, &a1))
        return nullptr;
    reset(a1.c());
    if (key_of(a1.c(), 4) == "ALL" || key_of(a1.c(), 4) == "ALL ") image_rgb = 0;
    return finish(tvx::py_none());
}
#endif

#if TORVEX_ENABLE_wpxrow
TORVEX_METHOD(wpxrow)
{
    const char* data = nullptr;
    Py_ssize_t data_len = 0;
    int ix = 0, iy = 0, n = 0;
    if (!PyArg_ParseTuple(args, "y#iii:wpxrow", &data, &data_len, &ix, &iy, &n))
        return nullptr;
    if (n > 0) {
        if (data_len < tvx::size_mul(n, pixel_bytes()))
            return tvx::out_of_range();
        wpxrow(tvx::pcast<0>(&wpxrow, data), ix, iy, n);
    }
    return finish(tvx::py_none());
}
#endif

#if TORVEX_ENABLE_wpixls
TORVEX_METHOD(wpixls)
{
    const char* data = nullptr;
    Py_ssize_t data_len = 0;
    int ix = 0, iy = 0, nw = 0, nh = 0;
    if (!PyArg_ParseTuple(args, "y#iiii:wpixls", &data, &data_len, &ix, &iy, &nw, &nh))
        return nullptr;
    if (nw > 0 && nh > 0) {
        if (data_len < tvx::size_mul(tvx::size_mul(nw, nh), pixel_bytes()))
            return tvx::out_of_range();
        wpixls(tvx::pcast<0>(&wpixls, data), ix, iy, nw, nh);
    }
    return finish(tvx::py_none());
}
#endif

#if TORVEX_ENABLE_rpixls
TORVEX_METHOD(rpixls)
{
    int ix = 0;
    int iy = 0;
    int nw = 0;
    int nh = 0;
    if (!PyArg_ParseTuple(args, "iiii:rpixls", &ix, &iy, &nw, &nh))
        return nullptr;
    if (nw <= 0 || nh <= 0)
        return finish(tvx::py_bytes(nullptr, 0));
    long long size = tvx::size_mul(tvx::size_mul(nw, nh), pixel_bytes());
    tvx::Block<unsigned char> buffer;
    if (!buffer.alloc(size))
        return tvx::no_memory("out of memory in rpixls");
    rpixls(tvx::pcast<0>(&rpixls, buffer.p), ix, iy, nw, nh);
    return finish(tvx::py_bytes(buffer.p, size));
}
#endif

#if TORVEX_ENABLE_rpxrow
TORVEX_METHOD(rpxrow)
{
    int ix = 0;
    int iy = 0;
    int n = 0;
    if (!PyArg_ParseTuple(args, "iii:rpxrow", &ix, &iy, &n))
        return nullptr;
    if (n <= 0)
        return finish(tvx::py_bytes(nullptr, 0));
    const long long size = tvx::size_mul(n, pixel_bytes());
    tvx::Block<unsigned char> buffer;
    if (!buffer.alloc(size))
        return tvx::no_memory("out of memory in rpxrow");
    rpxrow(tvx::pcast<0>(&rpxrow, buffer.p), ix, iy, n);
    return finish(tvx::py_bytes(buffer.p, size));
}
#endif

// ---------------------------------------------------------------------------
// Initialisation: the module consists of its methods alone; the library's state
// record comes into being with the first library call, not here.

namespace {

PyModuleDef torvex_module = {
    PyModuleDef_HEAD_INIT,
    "torvex",       // name
    nullptr,        // no documentation
    -1,             // state lives in static storage, kept across imports
    TorvexMethods,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace

PyMODINIT_FUNC PyInit_torvex(void)
{
    PyObject *module = PyModule_Create(&torvex_module);
    // The library's version, as Python packages give theirs.
    if (module && PyModule_AddStringConstant(module, "__version__", TORVEX_VERSION_TEXT) < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
