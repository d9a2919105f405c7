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

/* 1: level, device, vector count, page, origin shift, clipping window. */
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

/* 2: axis area used for clipping, clipping mode, user-coordinate and protocol flags. */
struct tvx_area {
    int32_t ax_l, ax_t, ax_r, ax_b; /* axis-system area for clipping */
    int32_t clip_mode;     /* AUTO NONE CIRC RECT as 0..3 */
    int32_t user_coord;    /* 1 while user-coordinate routines draw */
    int32_t protocol;      /* 1 = end-of-run box is printed */
};

/* 3: window position and size, window mode, delay, requested geometry. */
struct tvx_win {
    int32_t x, y, w, h;    /* window position and size in pixels */
    int32_t mode;          /* 0 automatic, 1 window, 2 winsiz */
    int32_t delay;         /* delay time of the end-of-plot wait */
    int32_t req_x, req_y, req_w, req_h;
};

/* 4: modes: byte swap, scaling, rotation, screen, window end, page origin ... */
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

/* 5: stroker flush flag and per-window tables (8 windows). */
struct tvx_wins {
    int32_t flushing;      /* 1 while the stroker flushes the polyline */
    float scale[8];        /* device scale of each window */
    int16_t x[8], y[8], w[8], h[8];
};

/* 6: scaling factor, device scale, unit factor, metric page, constants. */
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

/* 7: device keyword, page format keyword, terminal line prefix. */
struct tvx_names {
    char device[5];        /* 4-character device keyword, upper case */
    char page_format[5];   /* 4-character page format keyword */
    char term_prefix[6];   /* what a terminal line starts with */
};

/* 8: message group. */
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

/* 9: colour group. */
struct tvx_colour {
    int32_t current;       /* colour number drawn with (set only through qqsclr) */
    int32_t back;          /* BACK colour */
    int32_t mode;          /* colour mode */
    int32_t table_no;      /* colour table number */
    int32_t user_table;    /* 1 after myvlt */
    int32_t x11_backing;   /* X11 backing mode */
    int32_t lo, hi;        /* colour range of the current table */
    int32_t table[256];    /* colour table, 0xRRGGBB */
    char table_name[5];
};

/* 10: line attributes, hatch and dash state, polyline buffer. */
struct tvx_line {
    int32_t npts;          /* points held in the polyline buffer */
};

/* 11: per-format writer states and the hidden-line state. */
struct tvx_writer {
    int32_t gks_pen;       /* pen code written last into a GKSVEX file */
    int32_t last_x, last_y;/* last raster or Java point in device units */
    int32_t hidden;        /* hidden-line state */
};

/* 15: output file name state. */
struct tvx_outfile {
    int32_t name_state;    /* 0 default, 1 set by setfil, 2 user name saved */
    char name[TVX_NAME_FIELD]; /* output file name */
    char saved[TVX_NAME_FIELD]; /* saved user file name */
};

/* 16: file mode, output line buffer fill, streams. */
struct tvx_io {
    int32_t file_mode;     /* 0 COUN, 1 DELE, 2 BREA */
    int32_t line_len;      /* output line length */
    int32_t line_fill;     /* bytes held in the output line buffer */
    int32_t write_error;   /* 1 once a write to the plot file failed */
    FILE *msg;             /* message stream */
    FILE *out;             /* plot file */
    FILE *err;             /* error file or standard output */
};

/* 17: per-format output options, page count, output line buffer. */
struct tvx_opts {
    int32_t cgm_pic_flag;  /* CGM picture-name flag */
    int32_t cgm_bgd_flag;  /* CGM background flag */
    int32_t cgm_version;
    int32_t ps_hw_origin;  /* PostScript hardware-origin flag */
    int32_t ps_hw_page;    /* PostScript hardware-page flag */
    int32_t tiff_res;      /* TIFF resolution */
    int32_t tiff_unit;     /* TIFF resolution unit code */
    int32_t png_transp;
    int32_t gif_opt;
    int32_t pdf_mode;      /* 1 = compression on, buffer off */
    int32_t wmf_mode;
    int32_t drawable_kind; /* outside drawable kind */
    int32_t file_colours;  /* filclr: 0 ALL (replay file colours), 1 NONE */
    int32_t page_count;    /* pages started in this plot */
    char *line_buf;        /* output line buffer, 82 bytes */
};

/* 18: 2-D axis scaling group and 3-D settings read by the pipeline. */
struct tvx_axis {
    int32_t def_len_x, def_len_y; /* default axis lengths from defvar */
    int32_t def_pos_x, def_pos_y; /* default axis position from defvar */
    int32_t plane3d;              /* 3-D plane flag */
};

/* 18: map settings. */
struct tvx_maps {
    int32_t user_kind;     /* mapfil: 0 none, 1 GSHH, 2 MAPG */
    char user_file[TVX_NAME_FIELD];
};

/* 19: curve attributes and counters, data-check flag, cycles. */
struct tvx_curve {
    int32_t data_check;    /* 1 = data points are checked against the scaling */
};

/* 13: text, number and formula attributes. */
struct tvx_text {
    int32_t hw_font;       /* hardware-font state */
};

/* 27: base date, image box and image format. */
struct tvx_image {
    int32_t base_date;     /* base-date flag */
    int32_t img_format;    /* image format */
};

typedef struct glbvar {
    struct tvx_base base;
    struct tvx_area area;
    struct tvx_win win;
    struct tvx_modes modes;
    struct tvx_wins wins;
    struct tvx_scale scale;
    struct tvx_names names;
    struct tvx_msg msg;
    struct tvx_colour colour;
    struct tvx_line line;
    struct tvx_writer writer;
    struct tvx_text text;
    struct tvx_outfile outfile;
    struct tvx_io io;
    struct tvx_opts opts;
    struct tvx_axis axis;
    struct tvx_maps maps;
    struct tvx_curve curve;
    struct tvx_image image;
} glbvar;

/* The one pointer to the record; null until the first public call. */
extern glbvar *p_torvex;

#ifdef __cplusplus
}
#endif

#endif
