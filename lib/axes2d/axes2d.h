// Internal routines of the 2-D axis systems: scaling and user-to-plot
// conversions, the axis system and axis drawing, axis labels and the
// calendar of date axes.
#ifndef TORVEX_AXES2D_H
#define TORVEX_AXES2D_H

#include <functional>

#include "glbvar.h"
#include "kernel/kernel.h"

// ---- Scaling and conversions ----------------------------------------------
// Truncation toward zero into an int held within +-1e9 (a non-number
// gives 0), safe for values beyond the int range.
int axis_trunc(double v);
// A tick or label count: at most one per plot unit of an axis of length
// plot units, so that a step tiny against the scaling cannot make the
// loops endless.
int axis_count(double v, int length);
// Automatic scaling of one axis (1 X, 2 Y, 3 Z) from the data range that
// setscl registered; without a registered range nothing changes.
void gscale(glbvar *rec, float *a, float *e, float *first, float *step, int axis);
// Stores the X and Y scaling of the current system with its conversion
// factors and the limits of the out-of-scaling check.
void sxyscl(glbvar *rec, float xa, float xe, float xor_, float xstep, float ya, float ye, float yor, float ystep);
// Clipping area of the axis system, the legend anchor and the clip circle.
void setclp(glbvar *rec);
// One user point to plot coordinates (rectangular and polar systems; map
// systems in qqpos2).
void qqrel2(glbvar *rec, float x, float y, float *xp, float *yp);
void qqpos2(glbvar *rec, float x, float y, float *xp, float *yp);
// Log-axis check of the data: the check of one axis (1 X, 2 Y, 3 Z), 1
// after warning 27 when the axis is logarithmic, no substitute is set and a
// value is not positive; and the number of axes (0, 1 or 2) of x and y
// that fail it.
int jqqlgx(glbvar *rec, const float *values, int n, int axis);
int jqqlog(glbvar *rec, const float *x, const float *y, int n);
// Axis selector: stores value into px, py, pz for each letter X, Y, Z among
// the first three characters of axes.
void gaxsop(const char *axes, int value, int *px, int *py, int *pz);

// ---- The axis system and axis drawing ---------------------------------------
int erraxs(glbvar *rec, float a, float e, float first, float step, int length, int x, int y);
void sgrafp(glbvar *rec, int side, int mode);
void daxis(glbvar *rec, float a, float e, float first, float step, int length, const char *name, int side, int x,
           int y, int log, int axis);
void settic(glbvar *rec, int side, int ticpos);
void markx(glbvar *rec, float a, float e, float first, float step, int length, int minor, int major, int ticks,
           int x, int y, int log, int ticpos, int axis);
int labelx(glbvar *rec, float a, float e, float first, float step, int length, int side, int x, int y, int log,
           int axis);
void namex(glbvar *rec, const char *name, int length, int side, int x, int y, int extent, int axis);
int maxnuy(glbvar *rec, float e, float first, float step, int axis);
void endpar(int n, int mode, int *first, int *last, int *increment);
void newori(glbvar *rec);
void swapxy(glbvar *rec, int i, int j);
void rvline(glbvar *rec, int x1, int y1, int x2, int y2);
void swapqq(int *p, int *q);
void fswapq(float *p, float *q);
// Exchanges two strings of size bytes each through a work buffer of the
// same size.
void sswapq(char *s, char *t, char *work, int size);

// ---- Polar axes, grids and crosses ------------------------------------------
// The angle axis of a polar system: scaling a..e degrees with first label
// and step, centre (cx, cy) and radius r in plot units.
void qqypax(glbvar *rec, float a, float e, float first, float step, int cx, int cy, int r, const char *name);
// Lines and axes through the origin: mode 1 X only, 2 Y only, 3 both.
void daxgit(glbvar *rec, int mode);
void dcross(glbvar *rec, int mode);

// ---- Axis labels ----------------------------------------------------------
// Size of the text buffers that the label routines fill.
constexpr int TVX_LABEL_SIZE = 320;
// The label text of value v (log axes: the exponent), label index i.
void glabxy(glbvar *rec, float v, int i, int log, int axis, char *out);
// Exponent forms of v: form 1 EXP (m*10 raised k), 2 FEXP (mEk); returns the
// text length.
int gexpno(glbvar *rec, float v, int digits, char *out, int form);
// Date labels: the three parts by the axis's date options, and their join.
void qqlbdt(glbvar *rec, int day, int month, int year, int axis, char *out);
void qqlbd2(const char *part1, int length1, const char *part2, int length2, const char *part3, int length3,
            char separator, char *out);
// Month-based date steps of kind 1 months, 2 quarters, 3 half-years,
// 4 years, 5 two months: their number from day start towards end, and the
// day of the i-th one.
int jqqnlb(glbvar *rec, float start, float end, int kind);
float qqxlab(glbvar *rec, float start, float end, float *nominal, int i, int kind);
// Whether the labels of an axis are powers of ten (log axes only).
bool qqpw10(const glbvar *rec, int axis, int log);

// Mixed alphabets on and TeX off, or the umlaut shift on, while labels
// with control characters are drawn or measured; the previous switches
// come back at the end of the scope.
class LabelSwitches {
public:
    explicit LabelSwitches(glbvar *rec)
        : rec_(rec), mixalf_(rec->text.mixalf), tex_(rec->text.tex_mode), accent_(rec->text.accent_flag),
          german_(rec->text.accent_chars[0])
    {
    }
    ~LabelSwitches()
    {
        rec_->text.mixalf = mixalf_;
        rec_->text.tex_mode = tex_;
        rec_->text.accent_flag = accent_;
        rec_->text.accent_chars[0] = german_;
    }
    LabelSwitches(const LabelSwitches &) = delete;
    LabelSwitches &operator=(const LabelSwitches &) = delete;
    void mixed()
    {
        rec_->text.mixalf = 1;
        rec_->text.tex_mode = 0;
    }
    void umlauts()
    {
        rec_->text.accent_chars[0] = '!';
        rec_->text.accent_flag = 1;
    }

private:
    glbvar *rec_;
    int mixalf_, tex_, accent_, german_;
};

// The switches the labels of axis (1 X, 2 Y, 3 Z; the log flag as drawn)
// need: mixed alphabets for powers of ten, map and EXP labels, the umlaut
// shift for German date labels.
void label_switches(glbvar *rec, LabelSwitches &switches, int axis, int log);

// The labels of axis (1 X, 2 Y, 3 Z) from first to e in steps of step,
// shared by the 2-D and 3-D axes: the index of the last one (month-based
// date axes count whole steps of their kind; labels between the ticks take
// one fewer), bounded by length as axis_count does; and the value of label
// i with the place where it stands (half a step on, or half the nominal
// length of a month step, when labels sit between the ticks).
int label_count(glbvar *rec, int axis, float first, float e, float step, int length);
float label_at(glbvar *rec, int axis, float first, float e, float step, int i, float *place);

// The ticks of a date axis from a to e with first label and step, shared
// by the 2-D and 3-D axes. On date axes of day steps there is one tick per
// label (n := 1), with the DAYS tick mode one per day (s := 1 day, n := 1);
// s and n come in as the step and the ticks per label and leave as the
// spacing of the plain ticks. Month-based date axes get a major tick at
// every label date and the minor ticks of the date tick mode, each handed
// to tick(value, major); then the result is true and no plain ticks
// follow. length bounds the counts as axis_count does.
bool date_ticks(glbvar *rec, float a, float e, float first, float step, int length, int axis, double *s, int *n,
                const std::function<void(double, bool)> &tick);

// ---- Calendar ----------------------------------------------------------------
int jqqmon(int month, int year);
// Day number of a date and date of a day number against the base date;
// without a base date they give the message of the date routines.
int qqincd(glbvar *rec, int day, int month, int year);
bool qqtrfd(glbvar *rec, int n, int *day, int *month, int *year);
// Weekday 1 Monday .. 7 Sunday of a valid date.
int weekday_of(glbvar *rec, int day, int month, int year);

// The colour of one part of an axis (line, ticks, labels, name): use()
// sets it unless it is -1 (the current colour), restore() and the end of
// the scope give the colour current before back.
class AxisColour {
public:
    explicit AxisColour(glbvar *rec) : rec_(rec), saved_(rec->colour.current) {}
    ~AxisColour() { restore(); }
    AxisColour(const AxisColour &) = delete;
    AxisColour &operator=(const AxisColour &) = delete;
    void use(int colour)
    {
        if (colour == -1) return;
        qqsclr(rec_, colour);
        set_ = true;
    }
    void restore()
    {
        if (set_) qqsclr(rec_, saved_);
        set_ = false;
    }

private:
    glbvar *rec_;
    int saved_;
    bool set_ = false;
};

#endif
