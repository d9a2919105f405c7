// Shared declarations of the module "torvex": its method table, the state the
// methods keep for the life of the process, and the form of a method.
#pragma once

#include "conversions.h"

// Written by gen_module.py: TORVEX_HAVE_<routine> for every routine of the
// library's header, TORVEX_ENABLE_<method> for every hand-written method that
// is compiled in.
#include "torvex_methods.h"

// The method table, in the generated source.
extern PyMethodDef TorvexMethods[];

// A method written by hand: `TORVEX_METHOD(fcha) { ... }` inside
// `#if TORVEX_ENABLE_fcha`.  The generator finds these and lists them in the table.
#define TORVEX_METHOD(name) PyObject* torvex_##name(PyObject*, PyObject* args)

// Metafile flag: 0 at load, 1 once the metafl method was called.
extern int g_imetfl;

// Spline point count of the spline method: 200, reset to 200 by the tvxini method.
extern int nspline;

// The legend buffer handed to the legend routines; before the first legini it is
// an empty module buffer, so that the library's own check refuses the legend.
char* tvx_legend_buffer();

// Applies the set keyword variables to the library: the one at `index`, or all
// of them for -1.
void qqsetvar(int index);

// Table index of the keyword variable of this (upper-case) name when it is
// set, else -1; and the stored value of the variable at an index.
int check_var(const char* name);
int var_int(int index);
float var_float(int index);
