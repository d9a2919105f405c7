// Internal routines of the contours: the grid tracer and its point sink,
// the visited-edge mask, the segments of triangulated data, and the
// isosurface cube routines.
#ifndef TORVEX_CONTOUR_H
#define TORVEX_CONTOUR_H

#include <cstdint>
#include <vector>

#include "glbvar.h"

// Line states of the point sink.
constexpr int TVX_CON_START = 3;  // the next point starts a line
constexpr int TVX_CON_INSIDE = 2; // inside a line
constexpr int TVX_CON_END = 4;    // the line has ended: flush

// Grid tracer: all lines of one level (contu1), one line from the crossing
// between the high grid point A = (ia, ja) and the low point B = (ib, jb)
// (contu2), and the crossing on A-B handed to the point sink (contu3).
void contu1(glbvar *rec, const float *x, int nx, const float *y, int ny, const float *z, float zlev);
void contu2(glbvar *rec, const float *x, int nx, const float *y, int ny, const float *z, int ia, int ja, int ib,
            int jb);
void contu3(glbvar *rec, float xa, float ya, float za, float xb, float yb, float zb);
// A ready line of n user points through the point sink, with its own
// pending buffer and label size.
void contu0(glbvar *rec, const float *x, const float *y, int n, float zlev);
// The point sink: pen moves, label gaps and labels, or (with the polygon
// flag) the polygon store of shaded contours.
void contu4(glbvar *rec, float x, float y);
// Visited-edge mask: op -1 allocates an i x j mask (1 and warning 53 when
// there is no memory), -2 frees it, 0 tests the bit of grid point (i, j)
// (1-based), 1 tests and sets it; the result is the old bit.
int icrmsk(glbvar *rec, int i, int j, int op);

// Label size of the current level: G and L in the working state.
void qqclsz(glbvar *rec);

// The grid tracer with any sink of crossings: sink(ud, xa, ya, za, xb, yb,
// zb) gets each crossing from high A to low B in tracing order, start(ud)
// is called before each line. Returns false when the mask could not be had.
using ConCross = void (*)(void *ud, float xa, float ya, float za, float xb, float yb, float zb);
using ConStart = void (*)(void *ud);
bool qqctrc(glbvar *rec, const float *x, int nx, const float *y, int ny, const float *z, float zlev,
            ConCross cross, ConStart start, void *ud);

// Segments of triangulated data and their joining into lines (contri and
// tripts).
struct TriSegments {
    std::vector<float> x1, y1, x2, y2;      // end 1 and end 2
    std::vector<int32_t> ka1, kb1, ka2, kb2; // keys of end 1 and end 2
    bool edge_flag = false;                  // some segment lies along an edge on the level
};
// The segment of one triangle (vertex numbers 1-based): false when it has
// none; sets *edge when the segment is an edge with both ends on the level.
bool qqtseg(const float *x, const float *y, const float *z, const int v[3], float zlev, float e1[2], int k1[2],
            float e2[2], int k2[2], bool *edge);
// All segments of the triangles whose vertex numbers lie in 1..n; false
// when memory is lacking (after warning 53).
bool qqtsgs(const float *x, const float *y, const float *z, int n, const int *i1, const int *i2, const int *i3,
            int ntri, float zlev, TriSegments &s);
// Joins the segments into lines; each line (at least 2 points) goes to
// line(ud, xs, ys, count). false when memory is lacking (after warning 53).
using TriLine = void (*)(void *ud, const float *xs, const float *ys, int n);
bool qqtjon(TriSegments &s, TriLine line, void *ud);

// Isosurfaces: the configuration table of the 256 corner patterns reduced
// to 128 (byte 0 the class, bytes 1-12 up to four triangles as edge
// triples) and the number of triangles of each class.
extern const uint8_t itrray[128][13];
extern const uint8_t ntrray[15];

// Isosurface cubes (corners 0-7, edges 1-12).
// One grid cube: corner coordinates, values and (with normals) gradients.
struct IsoCube {
    float p[8][3];
    float w[8];
    float g[8][3];
};

// One vertex of the surface: user coordinates and, with normals, the lit
// colour and the box coordinates it was lit at.
struct IsoVertex {
    float x, y, z;
    int colour;
    float bx, by, bz;
};

struct IsoGrid {
    const float *x, *y, *z, *w;
    int nx, ny, nz;
    float at(int i, int j, int k) const
    {
        return w[(static_cast<size_t>(i) * static_cast<size_t>(ny) + static_cast<size_t>(j)) * static_cast<size_t>(nz) +
                 static_cast<size_t>(k)];
    }
};

// 1 when the coordinates are neither strictly increasing nor strictly
// decreasing.
int jqqcmo(const float *v, int n);
// Corner coordinates and values of cube (i, j, k); corner gradients.
void qqcubs(const IsoGrid &g, int i, int j, int k, IsoCube &c);
void qqgngr(const IsoGrid &g, int i, int j, int k, IsoCube &c);
// Cuts the cube to the ranges lo..hi per axis: false when it lies outside.
bool qqcub0(IsoCube &c, const float lo[3], const float hi[3], bool normals);
// The row index of a cube: bit c for corner c below wlev, 255 - index
// above 127.
int qqcubx(const IsoCube &c, float wlev);
// The vertex on edge e, with its lit colour when normals are asked for
// (gscale turns user gradients into box normals).
void qqcub2(glbvar *rec, const IsoCube &c, int e, float wlev, bool normals, const float gscale[3], IsoVertex &v);
// Triangles of a cube: mode 1 counts, mode 0 also gives three vertices per
// triangle in table order.
int qqcub1(glbvar *rec, const IsoCube &c, float wlev, int mode, bool normals, const float gscale[3],
           IsoVertex verts[12]);

#endif
