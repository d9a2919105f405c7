// Internal routines of the colour plots and surfaces: the Z colour scale
// that turns a value into a colour index, the colour bar, and the pieces
// the coloured points, surfaces and contours share.
#ifndef TORVEX_COLOUR_H
#define TORVEX_COLOUR_H

#include "glbvar.h"

// The colour index of a Z value under the current colour scale: the colour
// range for values within the Z limits, the background or the highest
// index of the table for values outside (and for a value that is not a
// number).
int jqqclr(glbvar *rec, float z);
// Installs Z start and end (exponents on a logarithmic Z axis) as the
// colour scale: the colour limits in user values and the colours per Z
// unit. Equal limits get a factor that maps everything to the first colour.
void setzpa(glbvar *rec, float za, float ze);
// First label and step of the Z scale.
void setzsc(glbvar *rec, float zor, float zstp);
// Size of the rectangles that cover an area of lx by ly plot units with
// nx by ny points; one unit larger on file devices, so neighbours overlap.
void gautrs(glbvar *rec, int *w, int *h, int nx, int ny, int lx, int ly);
// A colour bar with its axis: scale a..b (exponents when log is 1), first
// label or and step, length nl, direction 0 vertical, 1 horizontal, axis
// name cstr on label side it, lower left corner (x, y) in plot units.
void colbar(glbvar *rec, float a, float b, float or_, float step, int nl, int log, int ndir, const char *cstr,
            int it, int x, int y);
// Widens a logarithmic bar's scale to whole decades: the start (mode 1) or
// both ends (mode 2); the first label becomes the new start.
void newzsc(glbvar *rec, float *a, float *b, float *or_, int mode);
// Filled boxes in plot coordinates, drawn one after the other in few
// colours as the colour matrices and the cells of shaded contours draw
// them. On a device that writes a box as one solid area (qqdsolid), a box
// joins the run of boxes before it when it has their colour, their x range
// and a y range that meets or overlaps theirs (or their y range and an x
// range that meets theirs). On a PostScript or PDF page, which writes a
// box's corners where they are, a run goes out as one box from its lower
// end to its upper end. Elsewhere it goes out as at most three boxes that
// paint exactly the area its boxes paint, where they paint it in the
// drawing: the two boxes that hold its ends, as they are, and one box from
// the middle of the one to the middle of the other. The end boxes stay as
// they are because such a device writes a box as a corner and a rounded
// width, so that the far edge of a box depends on where it starts; for the
// same reason a box joins no run when one of its ends lies within one plot
// unit of the run's end on that side, nor when the clipping window leaves
// it shorter than one unit (the device draws it one unit long). Other
// devices, and every device while box_by_box is set, get every box as it
// comes. flush sends the run; it must come before anything else is drawn,
// where a cell is left out, and before the clipping window changes.
class BoxRun {
public:
    explicit BoxRun(glbvar *rec);
    BoxRun(const BoxRun &) = delete;
    BoxRun &operator=(const BoxRun &) = delete;
    // Draws the box x1..x2, y1..y2 (x1 <= x2, y1 <= y2) in colour number
    // colour, now or as part of a run.
    void box(float x1, float y1, float x2, float y2, int colour);
    void flush();
    // Whether runs go to a PostScript or PDF page, which writes a box's
    // corners where they are (a run is one box there).
    bool on_page() const { return page_; }

private:
    // A box as given (x1, y1, x2, y2) and its extent in x and y after the
    // origin shift and the clipping window (lo x, lo y, hi x, hi y).
    struct Box {
        float b[4];
        float c[4];
    };
    glbvar *rec_;
    bool join_;
    bool page_;  // joining on a PostScript or PDF page
    int count_ = 0;  // boxes in the run
    int axis_ = 0;   // 0 x, 1 y: the direction of a run of two or more
    int colour_ = 0;
    Box lo_{}, hi_{};  // the boxes at the run's lower and upper end
    bool one_ = true;  // they are one box
};

// One rectangle of w by h plot units centred at the user point (x, y) in
// the colour of z; nothing for a point outside the scaling or, with
// background suppression, a value below the colour range. With a run, the
// rectangle goes to it, and a point left out ends it.
void rpoint(glbvar *rec, float x, float y, float z, int w, int h, BoxRun *run = nullptr);
// The normal of the triangle p1 p2 p3: (p2 - p1) x (p3 - p1), reversed
// when flip is 1, made unit length unless it is (almost) zero.
void qqgnvc(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3, float *nx,
            float *ny, float *nz, int flip);

#endif
