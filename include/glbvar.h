/* The state record of the TORVEX plotting library.
 *
 * All library state lives in this one record. It is created zero-filled on
 * the first call of any public routine and lives until the process ends.
 * The record is laid out as field groups in a fixed order; each group is a
 * nested struct named after the family of routines that owns it, so every
 * use shows who owns a field.
 */
#ifndef TORVEX_GLBVAR_H
#define TORVEX_GLBVAR_H

#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Size of a file-name field: 256 characters from the user, up to five more
 * that a version number adds, and the terminator. */
#define TVX_NAME_FIELD 262

/* Level, device, vector count, page, origin shift, clipping window. */
struct tvx_base {
    int32_t level;        /* 0 no plot, 1 page level, 2 inside 2-D axes, 3 inside 3-D axes */
    int32_t device;       /* output device number; 0 = none chosen yet */
    int32_t nvec;         /* pen moves sent to the dispatch in this plot */
    int32_t page_w;       /* page size in plot units */
    int32_t page_h;
    int32_t orig_x;       /* origin shift added to every plot coordinate */
    int32_t orig_y;
    int32_t clip_l;       /* clipping window in plot units, y from the top */
    int32_t clip_t;
    int32_t clip_r;
    int32_t clip_b;
    int32_t user_clip;    /* 1 clpwin, 2 clpbor AXIS, 0 clpbor PAGE */
};

/* Axis area used for clipping, clipping mode, user-coordinate and protocol flags. */
struct tvx_area {
    int32_t ax_l, ax_t, ax_r, ax_b; /* axis-system area for clipping */
    int32_t clip_mode;     /* AUTO NONE CIRC RECT as 0..3 */
    int32_t user_coord;    /* 1 while user-coordinate routines draw */
    int32_t protocol;      /* 1 = end-of-run box is printed */
};

/* Window position and size, window mode, delay, requested geometry. */
struct tvx_window {
    int32_t x, y, w, h;    /* window position and size in pixels */
    int32_t mode;          /* 0 automatic, 1 window, 2 winsiz */
    int32_t delay;         /* delay time of the end-of-plot wait */
    int32_t req_x, req_y, req_w, req_h;
};

/* Modes: byte swap, scaling, rotation, screen, window end, page origin ... */
struct tvx_modes {
    int32_t byte_swap;     /* 1 = binary values are byte-swapped */
    int32_t scale_mode;    /* DOWN FULL NONE as 0..2 */
    int32_t page_rot;      /* 0 none, 1 rotate by 90 degrees, 2 never rotate */
    int32_t screen_mode;   /* ERAS NOER REVE NORE AUTO, NORE stored as 0 */
    int32_t eff_screen;    /* screen mode as resolved by tvxini */
    int32_t win_end_mode;  /* window end mode */
    int32_t page_origin;   /* 0 TOP, 1 BOTT */
    int32_t finished;      /* 0 after tvxini, 1 after tvxfin, -1 file handed over */
    int32_t dev_chosen;    /* 1 once metafl chose a device */
    int32_t win_end_key;   /* key that ends the window wait */
    int32_t cur_win;       /* current window number 1..8 */
    int32_t csr_unit;      /* cursor unit */
    int32_t csr_shape;     /* cursor shape */
};

/* Stroker flush flag and per-window tables (8 windows). */
struct tvx_wintab {
    int32_t flushing;      /* 1 while the stroker flushes the polyline */
    float scale[8];        /* device scale of each window */
    int16_t x[8], y[8], w[8], h[8];
};

/* Scaling factor, device scale, unit factor, metric page, constants. */
struct tvx_scale {
    float factor;          /* sclfac */
    float dev;             /* device units per plot unit */
    float unit;            /* hundredths of a centimetre per plot unit */
    float page_cm_w;       /* page size in hundredths of a centimetre */
    float page_cm_h;
    float eps;             /* tolerance of float comparisons */
    float deg;             /* degree factor pi/180 */
    float pi;
    int32_t depth;         /* screen depth in bits */
};

/* Device keyword, page format keyword, terminal line prefix. */
struct tvx_names {
    char device[5];        /* 4-character device keyword, upper case */
    char page_format[5];   /* 4-character page format keyword */
    char term_prefix[6];   /* what a terminal line starts with */
};

/* Message group. */
struct tvx_msg {
    int32_t err_dev;       /* errdev: 0 CONS, 1 FILE */
    int32_t warnings;      /* 1 = warnings are printed */
    int32_t count;         /* warnings since the last tvxini */
    int32_t err_named;     /* 1 after errfil */
    int32_t unit;          /* 0 off, 1 stream from unit, 6 stdout, 17 error file */
    int32_t app_kind;      /* 0 CONS, 1 WIND */
    char err_name[TVX_NAME_FIELD];    /* name of the error file */
    char text[81];         /* text of the current warning */
    char routine[10];      /* name of the public routine that last passed the gate */
};

/* Colour group. */
struct tvx_colour {
    int32_t current;       /* colour number drawn with (set only through qqsclr) */
    int32_t back;          /* BACK colour */
    int32_t mode;          /* colour mode */
    int32_t table_no;      /* colour table number */
    int32_t user_table;    /* 1 after myvlt */
    int32_t x11_backing;   /* X11 backing mode */
    int32_t range_lo, range_hi; /* first and last colour of colour scales */
    int32_t bound_lo, bound_hi; /* lower and upper colour bound of the table */
    int32_t basic[9];      /* colour numbers of WHIT RED GREE YELL BLUE ORAN CYAN MAGE BLAC */
    int32_t table[256];    /* colour table, 0xRRGGBB; entry 0 the background */
    char table_name[8];    /* name returned by getvlt */
};

/* Points the polyline buffer holds before it is flushed. */
#define TVX_LINE_POINTS 100
/* Elements of a dash pattern. */
#define TVX_DASH_MAX 10

/* Line attributes, hatch and dash state, polyline buffer. */
struct tvx_line {
    int32_t style;         /* last lintyp number 0..7 */
    int32_t width;         /* line width in plot units; -n on devices that draw widths natively */
    int32_t join;          /* 0 SHAR, 1 ROUN, 2 TRUN */
    int32_t cap;           /* 0 CUT, 1 ROUN, 2 LONG */
    float miter;           /* miter limit factor, at least 1 */
    float dash_left;       /* remaining length of the current dash element */
    int32_t dash_up;       /* 1 while a gap of the pattern runs */
    int32_t dash_elem;     /* 1-based index of the current dash element */
    int32_t off_pending;   /* 1: the next connqq starts the offset copy with a move */
    float cur_x, cur_y;    /* last point of strtqq/connqq, shifted, before transforms */
    int32_t npts;          /* points held in the polyline buffer */
    float buf_x[TVX_LINE_POINTS]; /* held points after projection and transformation */
    float buf_y[TVX_LINE_POINTS];
    float offset;          /* distance of the parallel copy of a thick curve, 0 = the line itself */
    int32_t ndash;         /* elements of the dash pattern 1..10; 1 = solid */
    int32_t dash[TVX_DASH_MAX]; /* element lengths in plot units, drawn first */
};

/* Per-format writer states and the hidden-line state. */
struct tvx_writer {
    int32_t gks_pen;       /* pen code written last into a GKSVEX file */
    int32_t last_x, last_y;/* last raster or Java point in device units */
    int32_t hidden;        /* hidden-line mode: 1 = visible segments pass the horizon test */
    int32_t hid_sub;       /* 0 draw only, 1 draw and update, 2 update only */
    int32_t hid_alloc;     /* 1 while the horizon block exists */
    int32_t hid_x, hid_y;  /* current point of the horizon walk, whole plot units */
    int32_t hid_cols;      /* columns in each horizon of the block */
    int32_t *hid_upper;    /* per column the largest y drawn so far */
    int32_t *hid_lower;    /* per column the smallest y drawn so far */
};

/* PostScript writer: the polyline being collected and its last point. */
#define TVX_PS_POINTS 50
struct tvx_ps {
    int32_t npts;          /* points held of the current polyline piece */
    int32_t open;          /* 1 between the start and the end of the picture */
    int32_t x[TVX_PS_POINTS], y[TVX_PS_POINTS]; /* held points, device units */
    int32_t last_x, last_y;/* last point of the previous piece; 0 at the start */
    int32_t width_kind;    /* line width record written last: 0 none (the page's 5 cm), 1 whole, 2 fraction */
    float width;           /* its width, cm units of the file */
    int32_t drawn;         /* 1 once the current polyline has its first segment */
};

/* SVG writer: open group, colour, stroke width, the polyline piece and
   the output block, which lives from the document start to its end. */
#define TVX_SVG_POINTS 50
#define TVX_SVG_OUT 65536
struct tvx_svg {
    int32_t group;         /* open group: 0 none, 1 stroke group, 2 text group */
    int32_t group_font;    /* hardware font of the open text group */
    int32_t group_size;    /* font size of the open text group, device units */
    uint8_t rgb[3];        /* current colour */
    float width;           /* stroke width, device units */
    int32_t npts;          /* points held */
    float x[TVX_SVG_POINTS], y[TVX_SVG_POINTS]; /* held points, device units */
    int64_t kx[TVX_SVG_POINTS], ky[TVX_SVG_POINTS]; /* their text keys (qqnkey), -1 none */
    float last_x, last_y;  /* end of the last written line */
    int32_t drawn;         /* 1 once the current polyline has its first segment */
    int32_t nout;          /* bytes held in out */
    char *out;             /* output block of TVX_SVG_OUT bytes while a document is open, else null */
};

/* CGM writer: picture name and counter, background, the polyline piece. */
#define TVX_CGM_POINTS 50
struct tvx_cgm {
    char pic_name[257];    /* name of the next picture (cgmpic) */
    int32_t pic_count;     /* pictures started in this file */
    int32_t bg[3];         /* background red, green, blue 0-255 (cgmbgd) */
    int32_t npts;          /* points held */
    int16_t x[TVX_CGM_POINTS], y[TVX_CGM_POINTS]; /* held points, VDC units */
    int16_t last_x, last_y;/* end of the last written polyline */
};

/* Symbol settings. */
struct tvx_symbol {
    int32_t highest;       /* highest built-in symbol number */
    int32_t user_no;       /* mysymb: number under which the user symbol is drawn */
    int32_t user_n;        /* points of the user symbol, 0 = none defined */
    int32_t user_mode;     /* 1 also fills the user symbol */
    float angle;           /* symrot: rotation of symbols, degrees */
    int32_t marker;        /* marker: symbol plotted at curve points */
    int32_t size;          /* hsymbl: symbol size, plot units */
    float circle_step;     /* circsp: arc length between two points of an arc, plot units */
    float *user_x;         /* mysymb: the user symbol's points, -1..1, y upward; owned by the record */
    float *user_y;
};

/* Output file name state. */
struct tvx_outfile {
    int32_t name_state;    /* 0 default, 1 set by setfil, 2 user name saved */
    char name[TVX_NAME_FIELD]; /* output file name */
    char saved[TVX_NAME_FIELD]; /* saved user file name */
};

/* What gfilnn keeps of the versions in the folder it last versioned a
   name in, private to it. */
struct tvx_versions;

/* File mode, output line buffer fill, streams. */
struct tvx_io {
    int32_t file_mode;     /* 0 COUN, 1 DELE, 2 BREA */
    int32_t line_len;      /* output line length */
    int32_t line_fill;     /* bytes held in the output line buffer */
    int32_t status;        /* the plot's first output failure: 0, 36 file error, 53 memory */
    int32_t status_told;   /* 1 when that failure has been reported */
    FILE *msg;             /* message stream */
    FILE *out;             /* plot file */
    FILE *err;             /* error file or standard output */
    struct tvx_versions *versions; /* versions known in the last folder a name was versioned in;
                                      owned by the record, null when none */
};

/* Per-format output options, page count, output line buffer. */
struct tvx_opts {
    int32_t cgm_pic_flag;  /* CGM picture-name flag */
    int32_t cgm_bgd_flag;  /* CGM background flag */
    int32_t cgm_version;
    int32_t ps_hw_origin;  /* PostScript hardware-origin flag */
    int32_t ps_hw_page;    /* PostScript hardware-page flag */
    int32_t ps_hw_x, ps_hw_y; /* hardware origin, tenths of a millimetre */
    int32_t ps_hw_w, ps_hw_h; /* hardware page, tenths of a millimetre */
    int32_t tiff_res;      /* TIFF resolution */
    int32_t tiff_unit;     /* TIFF resolution unit code */
    int32_t png_transp;
    int32_t gif_opt;
    int32_t pdf_mode;      /* 1 = compression on, buffer off */
    int32_t wmf_mode;
    int32_t drawable_kind; /* drawable of the calling program: 0 NONE, 1 WIND, 2 PIXM, 3 WIDG */
    int32_t drawable_id;   /* its X id, or the widget ID for WIDG */
    int32_t drawable_xwin; /* X window of a WIDG drawable, -1 while the widget has none */
    int32_t inc_box[4];    /* filbox: x, y, width, height of included files, plot units */
    int32_t inc_box_set;   /* 1 after filbox; 0 = the whole page */
    int32_t file_colours;  /* filclr: 0 ALL (replay file colours), 1 NONE */
    int32_t page_count;    /* pages started in this plot */
    char *line_buf;        /* output line buffer, 82 bytes */
};

/* 2-D axis scaling group and 3-D settings read by the pipeline. */
struct tvx_axsys {
    int32_t def_len_x, def_len_y; /* default axis lengths from defvar */
    int32_t def_pos_x, def_pos_y; /* default axis position from defvar */
    int32_t circ_clip;            /* 1 while lines are clipped to the clip circle */
    float clip_cx, clip_cy, clip_r; /* clip circle: centre and radius, plot units */
    int32_t auto_scale[3];        /* setscl: the next axis system scales this axis itself */
    float data_min[3], data_max[3]; /* data range registered by setscl */
    int32_t polar_start;          /* polmod: RIGH TOP LEFT BOTT */
    int32_t polar_dir;            /* polmod: ANTI CLOC */
    int32_t type;                 /* axis system: 0 rectangular, 1 polar, 2 map, 3 3-D box */
    float x_scl[4];               /* X scaling: start, end, first label, step (log axes: exponents) */
    float y_scl[4];               /* Y scaling, the same four */
    float z_scl[4];               /* Z (colour) scaling, the same four */
    /* Colour scale of the Z values: limits in user values (increasing) and
     * colours per Z unit (per decade on a logarithmic Z axis). */
    float zclr_lo, zclr_hi;
    float zclr_fac;
    float chk[4];                 /* out-of-scaling limits X min, X max, Y min, Y max (user values) */
    float x_fac, y_fac;           /* plot units per user unit */
    float x_off, y_off;           /* plot x of the X axis start, plot y of the Y axis start */
    int32_t saved_clip[4];        /* clipping window saved by sclpax(rec, 0) */
    int32_t colour_sys;           /* 1 while a colour axis system is open */
    int32_t save_line, save_ticks, save_lab_type; /* side save area of sgrafp */
    char save_name[133];
    /* 1 while grid3d draws the axis systems of the box faces: graf3d has
     * already reported a first label outside the scaling (warning 12) and
     * a step against the axis direction (warning 50). */
    int32_t quiet_order;
};

/* 3-D view, colour bar and map settings of the 3-D, colour-plot,
 * contour and map routines, and the gridding of getmat. */
struct tvx_plot3d {
    int32_t view_kind;     /* view3d: 0 default view, 1 ABS, 2 USER, 3 ANGL */
    float view_point[3];
    float up_angle;        /* vup3d, radians */
    int32_t focus_kind;    /* vfoc3d: 0 box centre, 1 ABS, 2 USER */
    float focus[3];
    float half_angle;      /* vang3d: half the opening angle of the view cone, radians */
    float front_clip;      /* vclp3d: near plane distance */
    float back_clip;       /* vclp3d: far plane distance, -1 none */
    int32_t label_orient;  /* labl3d: STAN HORI PARA OTHE */
    int32_t corner_labels; /* 1 = built-in end labels at the box corners (flab3d clears) */
    int32_t clip_mode;     /* clip3d: WORL EYE */
    int32_t bar_on;        /* colour bar drawn (nobar sets 0) */
    int32_t bar_width;     /* widbar, plot units */
    int32_t bar_gap;       /* distance between axis system and colour bar, plot units */
    int32_t bar_shift_x, bar_shift_y; /* vkxbar, vkybar */
    int32_t no_background; /* nobgd */
    int32_t auto_res;      /* autres: automatic size of colour rectangles */
    int32_t auto_nx, auto_ny;
    int32_t res_w, res_h;  /* setres: size of one colour rectangle, plot units */
    int32_t map_mode;      /* mapmod: connection mode of map curves */
    float map_ref[2];      /* mapref: standard parallels */
    int32_t conic_state;   /* -1 after mapref, 0 conic constants to be computed */
    int32_t map_base;      /* mapbas */
    int32_t map_level;     /* maplev */
    float map_sphere;      /* mapsph: angular radius of circular maps, radians */
    float map_centre[2];   /* mappol: centre longitude and latitude */
    int32_t page_check_off;/* 1 while a contour label is drawn without page checks */
    int32_t grid_wx, grid_wy; /* mdfmat: half-width of the search window in cells */
    float grid_exp;        /* mdfmat: exponent of the inverse-distance weight */
    int32_t poly_outline;  /* 1: the depth store outlines every face it draws */
    int32_t box_by_box;    /* 1: colour cells reach every device box by box, none joined (reference drawings) */
    float box_scl[3][4];   /* 3-D box system: X, Y, Z start, end, first label, step */
    float chk3[3][2];      /* 3-D scaling check: lower and upper accepted user value per axis */
    int32_t cur_out;       /* current 3-D point: outside indicator */
    float cur[4];          /* current 3-D point: homogeneous (EYE) or box coordinates */
};

/* 3-D plane and view, surface hidden-line colours and map clipping,
 * as far as the polyline pipeline reads them. All zero means: no 3-D box,
 * no surface, no map. */
struct tvx_view {
    int32_t plane3d;       /* 1 while 2-D routines draw into a plane of the 3-D box */
    float plane_q[3];      /* plane corner, box coordinates */
    float plane_e1[3];     /* plane edge along the x axis of the 2-D system */
    float plane_e2[3];     /* plane edge along the y axis of the 2-D system */
    float matrix[4][4];    /* view matrix, row-major; rows 0, 1 and 3 give x, y and w */
    float half_scale;      /* projection factor: plot x = half_scale * x / w + centre_x */
    float centre_x, centre_y; /* picture centre, plot units */
    float box_len[3];      /* lengths of the 3-D box in box units */
    int32_t projection;    /* map projection code; 30..39 azimuthal */
    int32_t map_clip;      /* 1: azimuthal segments wholly outside the circle are dropped */
    int32_t sur_clr_on;    /* 1 after surclr: the sides of a surface get their colours */
    int32_t sur_top;       /* colour of the top side, -1 = the base colour */
    int32_t sur_bottom;    /* colour of the bottom side, -1 = the base colour */
    int32_t sur_base;      /* colour current when the surface started */
    int32_t sur_side;      /* side coloured last: 0 none yet, 1 top, 2 bottom */
    int32_t sur_vis;       /* visible sides: 0 BOTH, 1 TOP, 2 BOTT */
    void (*user_proj)(float *, float *); /* user map projection, or null */
};

/* Map settings. */
struct tvx_maps {
    int32_t user_kind;     /* mapfil: 0 none, 1 GSHH, 2 MAPG */
    char user_file[TVX_NAME_FIELD];
    int32_t southern;      /* 1: conic polar distances are measured from the south pole */
    double conic[7];       /* cone constants: CONF n and F, ALBE n and radius term, CONI n and offset */
    float conic_vc;        /* conic vertical centre: mean cone radius of the latitude range */
    int32_t outline;       /* 1: the map is drawn without rectangular axes */
    int32_t circular;      /* 1: a circular azimuthal map (clipped to its circle) */
    int32_t saved_nograf;  /* nograf flag kept while grafmp draws */
    float last_pt[2];      /* end of the last map segment, degrees */
};

/* Curve attributes and counters, data-check flag, cycles. */
struct tvx_curve {
    int32_t data_check;    /* 1 = data points are checked against the scaling */
    int32_t number;        /* number of the current curve in the axis system */
    int32_t attr;          /* attribute index 1..30 into the three cycles */
    int32_t attr_count;    /* curves drawn with the current attributes (inccrv) */
    int32_t legend_pending;/* 1 while the current curve is not yet in the legend store */
    int32_t interp;        /* polcrv: LINE STEP BARS SPLI PSPL STEM STAI FBAR as 0..7 */
    int32_t thick;         /* thkcrv: parallel strokes of each curve */
    int32_t change;        /* chncrv: NONE COLO LINE BOTH as 0..3 */
    int32_t per_change;    /* inccrv: curves per attribute change */
    int32_t mark_step;     /* incmrk: symbol at every n-th point, 0 none */
    int32_t neglog_set;    /* 1 after neglog */
    float neglog;          /* log10 of the substitute for non-positive values */
    float bar_width;       /* barwth: bar width of BARS, FBAR and bar graphs */
    int32_t shaded;        /* shdcrv calls in the current axis system */
    int32_t line_cycle[30];    /* lincyc: line style of successive curves */
    int32_t colour_cycle[30];  /* clrcyc: colour of successive curves */
    int32_t pattern_cycle[30]; /* patcyc: pattern code of successive areas */
};

/* Area outline, shading pattern and hatch state, gaps and splines. */
struct tvx_pattern {
    int32_t outline;       /* 1 = filled areas are outlined (noarln sets 0) */
    int32_t hatch_angle;   /* angle of the hatch direction being filled, degrees */
    int32_t hatch_skip;    /* 1 while lines of a group are skipped */
    int32_t angle;         /* pattern angle 0..179 */
    int32_t cross;         /* 1 = crossed hatching */
    float hatch_sin, hatch_cos;
    int32_t drawn, skipped;        /* group counters of the hatch lines */
    int32_t per_group, skip_per_group;
    float last_y;          /* y of the last hatch span; -1 before the first */
    int32_t type;          /* pattern type 0..7; 0 = no fill */
    int32_t density;       /* 0..9 */
    int32_t code;          /* code of the current pattern (shdpat) */
    float spacing;         /* distance of hatch lines, plot units */
    int32_t gap_set;       /* 1 after gapcrv */
    float gap;             /* gapcrv distance */
    int32_t spline_order;  /* splmod: order of the spline polynomials */
    int32_t spline_points; /* splmod: intervals of a spline curve */
};

/* Lines and characters of a legend. */
#define TVX_LEGEND_LINES 30
#define TVX_LEGEND_WIDTH 80

/* Legend store. */
struct tvx_legend {
    int32_t started;       /* 1 after legini */
    int32_t text_colours;  /* legclr: texts in their curves' colours */
    int32_t by_hand;       /* 1 after legpat: only lines marked defined are drawn */
    int32_t pos_mode;      /* 1 corner number, 0 legpos */
    int32_t multi_line;    /* mixleg: texts may hold several lines */
    int32_t pos_x, pos_y;  /* legpos: upper left corner, plot units */
    int32_t line_len;      /* characters per buffer line 1..80 */
    int32_t nlines;        /* lines of the legend 1..30 */
    int32_t width, height; /* largest legend size seen by leglin, plot units */
    int32_t title_wider;   /* 1 when the title is wider than the contents */
    int32_t widest;        /* plot length of the longest text (sub)line */
    int32_t highest;       /* highest curve number recorded; 0 when an axis system ends */
    int32_t anchor_x, anchor_y; /* right and top edge of the current axis system */
    float line_factor;     /* legopt: length of the line sample in text heights */
    float margin_factor;   /* legopt: margins in line steps */
    float subline_factor;  /* legopt: spacing of sublines in line steps */
    int32_t style[TVX_LEGEND_LINES];   /* line style per line; -1 = no line */
    int32_t colour[TVX_LEGEND_LINES];
    int32_t pattern[TVX_LEGEND_LINES]; /* -1 = a line entry, else a filled entry */
    int32_t thick[TVX_LEGEND_LINES];   /* parallel strokes of the sample */
    int32_t symbol[TVX_LEGEND_LINES];  /* -1 = no symbol */
    char title[21];        /* legtit */
    char defined[30];      /* '1' for each line set by legpat */
    char filled[30];       /* '1' for each line leglin wrote; the others are not read */
    int32_t entry_filled;  /* 1: the coming entry is a filled one (bars, pies, areas) */
};

/* Bar, pie, surface and contour settings. */
struct tvx_bars {
    int32_t calls;         /* bars calls in the current axis system */
    int32_t member;        /* member of its group the current bars call draws */
    int32_t per_group;     /* bargrp: bars per group */
    int32_t type;          /* bartyp: VERT HORI 3DVE 3DHO as 0..3 */
    int32_t width_mode;    /* barmod: FIXE VARI */
    int32_t on_axis;       /* barpos: bars start at the axis */
    int32_t at_ticks;      /* barpos: positions are the labelled ticks */
    int32_t change;        /* chnbar: NONE COLO PATT BOTH */
    int32_t colours[3];    /* barclr: front, side, top; -1 = current colour */
    int32_t border;        /* barbor */
    float group_gap;       /* bargrp gap */
    float depth;           /* baropt depth, plot units */
    float depth_angle;     /* baropt angle, degrees */
    int32_t lab_type;      /* bar labels: NONE SECO FIRS MAXI MINI DELT POSI */
    int32_t lab_digits;
    int32_t lab_pos;       /* position code, two decimal digits */
    int32_t lab_colour;    /* -1 = current colour */
    int32_t pie_change;    /* chnpie: NONE COLO PATT BOTH */
    int32_t pie_vec_kind;  /* pievec: BROK STRA NONE */
    int32_t pie_vec_code;  /* pievec: vector code of the connector */
    int32_t pie_type;      /* pietyp: 2D 3D */
    int32_t pie_explode;   /* pieexp: every segment exploded */
    float pie_angle;       /* pieopt: 3-D view angle, degrees */
    float pie_thick;       /* pieopt: thickness as a fraction of the radius */
    int32_t pie_ncolours;  /* colours given by pieclr */
    int32_t pie_top[30], pie_side[30];
    int32_t pie_border;    /* piebor */
    char pie_before[21];   /* pielab LEFT */
    char pie_after[21];    /* pielab RIGH */
    int32_t pie_lab_type;  /* pie labels: NONE PERC DATA BOTH */
    int32_t pie_lab_pct_digits, pie_lab_data_digits;
    int32_t pie_lab_pos;   /* INTE EXTE ALIG */
    int32_t pie_lab_just;  /* CENT LEFT RIGH TYPS OUTW INWA */
    int32_t pie_lab_colour;
    int32_t no_hide;       /* nohide: hidden lines of surfaces not removed */
    int32_t shield_surface;/* shlsur */
    int32_t grid_option;   /* suropt: BOTH XISO YISO */
    int32_t mesh_colour;   /* mshclr, -1 = current colour */
    int32_t mesh_mode;     /* surmsh: 0 OFF, 1 ON, 2 ONLY */
    float sur_range[4];    /* sursze: xa, xe, ya, ye */
    int32_t sur_range_set; /* 1 after a valid sursze */
    int32_t shade_surface, shade_contour, shade_curve, shade_cell, shade_colour; /* shdmod */
    int32_t zscale_set;    /* 1 after zscale */
    float zscale_min, zscale_max;
    int32_t con_colour;    /* conclr: number of band colours given, 0 = computed colours */
    uint8_t con_colours[256]; /* conclr: the band colours, low byte of each index */
    float con_lead;        /* conmod first value */
    float con_bend;        /* conmod second value */
    float con_bend_limit;  /* largest direction change where a label may start, degrees */
    float con_gap;         /* congap */
    float con_lab_dist;    /* minimum line run between contour labels, plot units */
    int32_t con_lab_mode;  /* 0 none, 1 labels in gaps */
    int32_t con_lab_text;  /* 1: the label is the label text */
    int32_t con_lab_digits;
    int32_t con_lab_colour;
    char con_label[21];    /* conlab */
};

/* Contours: working state of one contour call (the tracer's level, the
 * point sink's line state and label search, the pending points, the
 * polygon store of shaded contours, the visited-edge mask). */
struct tvx_contour {
    float level;           /* level being traced */
    float lab_len;         /* label length L: text width plus the two gaps, plot units */
    float gap_len;         /* G: both gaps together, plot units */
    int32_t line_state;    /* 3 the next point starts a line, 2 inside a line, 4 the line has ended */
    int32_t poly_flag;     /* 1 while closed lines are collected as polygons */
    float *poly_x, *poly_y;/* polygon store, plot coordinates */
    int32_t poly_n, poly_cap;
    int32_t poly_warned;   /* 1 once a polygon could not be stored whole */
    float *pend_x, *pend_y;/* points held back while a label place is searched */
    int32_t pend_n, pend_cap;
    int32_t searching;     /* 1 while a straight stretch for a label is searched */
    float run;             /* run length since the line start or the last label */
    float path;            /* path length of the stretch searched */
    float threshold;       /* run before the next label search may start */
    float prev_x, prev_y;  /* previous point, plot coordinates */
    float anchor_x, anchor_y; /* start of the stretch searched */
    float dir, prev_dir;   /* directions of the current and previous segment, degrees */
    uint32_t *mask;        /* visited-edge bits, one per grid point */
    int32_t mask_nx, mask_ny;
    int32_t npts;          /* points counted by conpts */
};

/* Alphabet slots of the current font; index = alphabet number - 1
 * (1 STAN, 2 GREE, 3 MATH, 4 ITAL, 5 SCRI, 6 RUSS). */
struct tvx_alpha {
    int32_t glyphs[6];     /* highest glyph index the slot accepts */
    int32_t complete[6];   /* 1: characters are looked up without remapping */
    int32_t xdiv[6];       /* glyph units per character width */
    int32_t ydiv[6];       /* glyph units per character height */
    int32_t stroke_base[6];/* stroke total when registered; 0 = no stroke table of its own */
    int32_t coord_base[6]; /* coordinate total when registered */
    float spacing[6];      /* gap after each character, fraction of the height */
    const int16_t *xtab[6], *ytab[6]; /* coordinate tables (the same table when packed) */
    const int16_t *strokes[6];        /* glyph records */
    int32_t points[6];     /* entries of the coordinate tables */
    int32_t words[6];      /* words of the stroke table */
    int16_t packed[6];     /* 1 packed, 0 separate */
};

/* Points of the fill buffer. */
#define TVX_FILL_POINTS 200

/* Fill buffer: the outline of a character to be filled by shdfll. */
struct tvx_fillbuf {
    float x[TVX_FILL_POINTS];
    float y[TVX_FILL_POINTS];
};

/* Measurements of a formula's measuring pass for its drawing pass: per
 * fraction the numerator and denominator widths, depths and heights, per
 * big operator with limits the widths of both limits. */
struct tvx_texmeasure {
    float num_w[20], den_w[20], num_d[20], den_d[20], num_h[20], den_h[20];
    float up_w[20], low_w[20];
};

/* Text, number and formula attributes. */
struct tvx_text {
    int32_t font;          /* number of the current stroke font */
    int32_t cur_slot;      /* alphabet slot whose scales are valid; 0 = none */
    int32_t measuring;     /* 1: characters are not drawn, only the pen moves */
    int32_t cur_alphabet;  /* alphabet of the next character, 1..7 */
    float italic_div;      /* italic strokes: x grows by the height above the baseline / this */
    int32_t height;        /* character height, plot units */
    int32_t angle;         /* text angle, degrees counter-clockwise */
    float sin_a, cos_a;    /* of the text angle */
    float tex_shift;       /* formula baseline shift, plot units */
    int32_t tex_style;     /* formula style level 0..3 */
    int32_t tex_index_seen;/* 1 once an index or a denominator was begun */
    int32_t hw_kind;       /* hardware font: 0 stroke glyphs, 1 PostScript family, 2 X11, 3 bitmap */
    int32_t hw_font;       /* number 0..34 of the standard PostScript font */
    int32_t hw_ascender;   /* its ascender height, 1/1000 of the font size */
    int32_t win_font_kind; /* window-system fonts: 2 X11 (set by tvxini), 1 Windows */
    int16_t hw_widths[155];/* advance of each glyph index 1..: 1/140 of the font size, or tenths of a pixel */
    char hw_name[81];      /* PostScript name ("-German" after re-encoding), X11 pattern or bitmap keyword */
    char x11_charset[81];  /* character-set pattern of the X11 font */
    float slant;           /* chaang: tangent of the character inclination */
    float spacing;         /* chaspc: extra gap after each character, fraction of the height */
    float width;           /* chawth: character width factor */
    int32_t mixalf;        /* 1: exponent, index and reset control characters act */
    int32_t tex_mode;      /* texmod: 0 OFF, 1 ON */
    int32_t tex_limits;    /* texopt LIMI */
    int32_t fixed;         /* 1 after fixspc */
    float fixed_factor;    /* fixspc cell width factor */
    int32_t frame;         /* frmess: frame thickness around texts, 0 none */
    float line_spacing;    /* linesp */
    float index_shift;     /* setbas: shift of exponents and indices */
    float index_size;      /* setexp: size of exponents and indices */
    int32_t justify;       /* txtjus: LEFT CENT RIGH */
    int32_t num_format;    /* numfmt: FLOA EXP FEXP LOG */
    char num_mode[4];      /* numode: decimal, grouping, sign, equal-width characters */
    char ctrl[5];          /* control characters EXP IND RES LEG TEX */
    int32_t base_alphabet; /* basalf 1..6 */
    int32_t accent_flag;   /* 1 once an accent shift character is set */
    int32_t outline_fill;  /* shdcha: outline characters are filled */
    int32_t tex_italic;    /* texopt ITAL */
    int32_t accent_chars[7]; /* eushft: GERM DANI SPAN FREN ACUT GRAV CIRC */
    int32_t coding;        /* chacod: STAN ISO1 ISO2 */
    int32_t mix_inside;    /* 1 between a start and an end shift character */
    int32_t mix_defined;   /* 1 after the first successful smxalf */
    int32_t mix_alphabet[6]; /* smxalf: alphabet 1..7 of each slot, 0 = unused */
    /* Stroke font: registration counters and the copies of the current slot. */
    float fixed_cell;      /* factor of the cell width in fixed spacing (1.4) */
    int32_t stroke_base;   /* stroke base of the current slot; 0 = outline glyphs in fonts 11 and up */
    int32_t point_base;    /* added to every run start; always 0 */
    const int16_t *cur_xtab, *cur_ytab; /* coordinate tables of the current slot */
    const int16_t *cur_strokes;         /* stroke table of the current slot */
    int32_t cur_points;    /* entries of the current coordinate tables */
    int32_t cur_words;     /* words of the current stroke table */
    int16_t cur_packed;    /* 1 packed coordinates, 0 separate x and y */
    float x_scale, y_scale;/* plot units per glyph unit for the current slot and height */
    int32_t coord_total, next_slot, stroke_total; /* registration counters */
    int32_t blank_width;   /* advance of the blank, glyph units */
    /* Character output: the working settings of the string being drawn. */
    float w_width;         /* working width factor */
    int32_t w_fixed;       /* working fixed-spacing flag */
    float w_fixed_factor;  /* working fixed-spacing factor */
    float w_spacing;       /* working extra spacing, fraction of the height */
    float w_slant;         /* working slant, tangent of the inclination */
    int32_t italic;        /* 1 while the current character is slanted as italic */
    float base_off1, base_off2; /* raise of the characters above the pen's baseline */
    float char_space;      /* gap after the current character, plot units */
    float pen_x, pen_y;    /* text pen on the baseline, plot units with the origin shift */
    int32_t roman_sub;     /* 1 previous character taken from the roman alphabet; -1 at string start */
    /* Text strings. */
    char buf[257];         /* the string being drawn or measured, terminated */
    int32_t start_height;  /* character height at the start of the string */
    float line_x, line_y;  /* pen position at which the last positioned text began */
    /* Mixed alphabets: the state each string starts from. */
    int32_t ret_alphabet;  /* alphabet restored at an end shift character */
    int32_t saved_colour;  /* current colour at the start of the string */
    float tab[20];         /* tab registers, distances from the line start */
    int32_t mix_start[6], mix_end[6]; /* smxalf: start and end shift characters (signed) */
    int32_t cmd_len;       /* characters of the pending instruction command */
    int32_t cmd_end;       /* end character of the open shift */
    int32_t cmd_count;     /* commands begun in the open shift */
    char cmd_text[21];     /* the pending command: letter, then number characters */
    /* Return buffers of the getters. */
    char ret_alf[12];      /* getalf */
    char ret_shf[7][2];    /* getshf */
    char ret_mix[5][2];    /* getmix */
    /* Formulas. */
    float tex_low, tex_high; /* extent below (<= 0) and above the baseline so far */
    int32_t tex_fheight;   /* base height of the formula */
    struct tvx_texmeasure tex_measure;
};

/* Axis parameters (X, Y, Z) and axis-system settings. */
struct tvx_axdraw {
    int32_t len[3];        /* axis lengths in plot units */
    int32_t line[3];       /* noline: 1 draw the axis line */
    int32_t ticks[3];      /* ticks per label interval */
    int32_t lab_type[3];   /* label type: NONE FLOA EXP LOG CLOG ELOG MAP DMAP LMAP TIME ... */
    int32_t log[3];        /* 0 linear, 1 logarithmic (scale, axsscl) */
    int32_t log_form[3];   /* 1 powers of ten, 2 plain numbers, 3 the exponent alone */
    int32_t cpower[3];     /* 1 for EXP and CLOG labels */
    int32_t digits[3];     /* decimals of number labels, -1 integers */
    int32_t tic_pos[3];    /* ticpos: LABE REVE CENT */
    int32_t lab_pos[3];    /* labpos: TICK CENT SHIF */
    int32_t lab_orient[3]; /* labtyp: HORI VERT (2: 270 degrees) */
    int32_t lab_just[3];   /* labjus: AUTO LEFT RIGH OUTW INWA */
    int32_t ends[3];       /* axends: NONE NOFI NOLA NOEN ENDS FIRS LAST */
    int32_t lab_dist[3];   /* labdis, plot units */
    int32_t name_dist[3];  /* namdis, plot units */
    int32_t name_just[3];  /* namjus: CENT LEFT RIGH */
    int32_t lab_class[3];  /* 0 numbers, 1 time, 2 map, 3 date */
    int32_t date_order[3], date_lang[3], month_form[3], day_form[3]; /* labmod FOR LAN MON DAY */
    int32_t year_form[3], date_step[3], date_case[3], date_sep[3];   /* labmod YEA STE CAS SEP */
    int32_t tic_mode[3];   /* ticmod: date tick mode */
    int32_t tic_minor, tic_major; /* ticlen, plot units */
    int32_t rgtlab;        /* right-justified user labels */
    int32_t rvynam;        /* reversed Y name */
    int32_t log_tics;      /* logtic: AUTO FULL */
    int32_t time_colons;   /* timopt */
    int32_t bar_exps;      /* expzlb: NONE FIRS BOTH */
    int32_t name_height;   /* hname, plot units */
    int32_t user_labels[3];/* highest mylab number of each axis */
    char user_label[3][20][33]; /* mylab texts */
    char names[3][133];    /* axis names */
    int32_t style;         /* axstyp: RECT CROS */
    int32_t no_axes;       /* 1 nograf, 2 nothing drawn */
    int32_t two_axes;      /* ax2grf */
    int32_t frame;         /* frame thickness */
    int32_t frame_colour;  /* frmclr, -1 = current colour */
    int32_t centre;        /* center: 0, 1 requested, 2 done */
    int32_t pos_x, pos_y;  /* lower left corner of the axis system, plot units */
    int32_t org_x, org_y;  /* axsorg: centre of polar, crossing point of crossed systems */
    int32_t org_set;       /* 1 after axsorg, 0 after axspos */
    int32_t background;    /* axsbgd, -1 none */
    int32_t colours[3][4]; /* axclrs: LINE TICK LABE NAME of each axis, -1 = current */
    int32_t sides[4];      /* setgrf: NONE LINE TICK LABE NAME of each side */
    int32_t grace;         /* grace margin of axis clipping, plot units */
    int32_t title_pos;     /* titpos: ABOV BELO */
    int32_t title_height;  /* htitle, 0 = the text height */
    char title[4][133];    /* titlin */
    char title_uline[4];   /* '1' underlines title line i */
    int32_t title_dist;    /* vkytit */
    int32_t title_just;    /* titjus: CENT LEFT RIGH (lfttit sets 1) */
};

/* Base transformation. */
struct tvx_trf {
    int32_t on;            /* 1 = the matrix applies to every point of the pipeline */
    float m[6];            /* a11 a12 a13 a21 a22 a23: x' = a11 x + a12 y + a13 ... */
};

/* Shielded regions. */
struct tvx_shield {
    int32_t nwords;        /* words used in the region list */
    int32_t source;        /* source of the regions being added: 0 user, 1 MESS ... 5 LEGE */
    int32_t nregions;      /* regions in the list; 0 = no shield cut */
    int32_t last_id;       /* id given to the last region added */
    int32_t nuser;         /* regions added by the user */
    int32_t saved_trf, saved_plane; /* kept while a region frame is drawn */
    float last_x, last_y;  /* last point of the shielded hidden-line pen */
    int32_t automatic[5];  /* shield: MESS SYMB BARS PIE LEGE add their regions */
    int32_t list[1000];    /* region records, back to back, 32-bit entries */
};

/* Base date, image box and image format. */
struct tvx_image {
    int32_t base_date;     /* base-date flag */
    int32_t base_day, base_month, base_year; /* basdat: the date of day number 0 */
    int32_t base_yday;     /* day of the year of the base date, 1 January = 1 */
    int32_t img_format;    /* image format */
    int32_t pixel_mode;    /* 1 between imgini and imgfin */
    int32_t img_mode;      /* imgmod: 0 IND, 1 RGB */
    int32_t box_set;       /* 1 after imgbox */
    int32_t box[4];        /* imgbox x, y, width, height, plot units */
    int32_t size_set;      /* 1 after imgsiz */
    int32_t size_w, size_h;/* imgsiz, pixels */
    int32_t tiff_win_set;  /* 1 after tifwin */
    int32_t tiff_win[4];   /* tifwin: first column, first row, columns, rows */
    int32_t tiff_org[2];   /* tiforg: raster pixel of the first row and column read */
    int32_t zbuffer;       /* 1 between zbfini and zbffin */
};

/* Light and material settings. */
struct tvx_lamp {
    int32_t on;            /* 1 = the light shines */
    float ambient, diffuse, specular;          /* litopt factors */
    float amb_prod, dif_prod, spec_prod;       /* factors times the material factors */
    float att_const, att_lin, att_quad;        /* attenuation */
    int32_t pos_kind;      /* 1 ABS, 2 USER, 3 ANGL */
    float pos[3];          /* position; box coordinates for ABS */
    int32_t box_valid;     /* 1: box_pos holds the box form of a USER position set inside a 3-D box */
    float box_pos[3];
};

struct tvx_light {
    int32_t on;            /* light: 0 off, 1 on */
    float mat_ambient, mat_diffuse, mat_specular, mat_exponent; /* matopt */
    float global_ambient;  /* fixed ambient light */
    float ambient_term;    /* global ambient light times the material ambient factor */
    struct tvx_lamp lamp[8];
};

/* Logo settings. */
struct tvx_logo {
    int32_t auto_pos;      /* 1: the logo goes into the corner given to roqupl */
    int32_t size;          /* rqlsiz: side of the logo square, plot units */
    int32_t fill;          /* 1: the inner shape is filled (nofill sets 0) */
    int32_t x, y;          /* upper left corner, plot units */
    int32_t back_colour, colour; /* rqlclr */
    int32_t colours_set;   /* 1 after rqlclr or colrql */
    float angle;           /* rqlang, degrees */
};

typedef struct glbvar {
    struct tvx_base base;
    struct tvx_area area;
    struct tvx_window window;
    struct tvx_modes modes;
    struct tvx_wintab wintab;
    struct tvx_scale scale;
    struct tvx_names names;
    struct tvx_msg msg;
    struct tvx_colour colour;
    struct tvx_line line;
    struct tvx_writer writer;
    struct tvx_ps ps;
    struct tvx_svg svg;
    struct tvx_cgm cgm;
    struct tvx_symbol symbol;
    struct tvx_text text;
    struct tvx_axdraw axdraw;
    struct tvx_outfile outfile;
    struct tvx_io io;
    struct tvx_opts opts;
    struct tvx_axsys axsys;
    struct tvx_view view;
    struct tvx_plot3d plot3d;
    struct tvx_maps maps;
    struct tvx_curve curve;
    struct tvx_pattern pattern;
    struct tvx_legend legend;
    struct tvx_bars bars;
    struct tvx_contour contour;
    struct tvx_alpha alpha;
    struct tvx_fillbuf fillbuf;
    struct tvx_trf trf;
    struct tvx_shield shield;
    struct tvx_image image;
    struct tvx_light light;
    struct tvx_logo logo;
} glbvar;

/* The one pointer to the record; null until the first public call. */
extern glbvar *p_torvex;

#ifdef __cplusplus
}
#endif

#endif
