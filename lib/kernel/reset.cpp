// Attribute defaults: resall writes the default of every drawing, text,
// axis, chart and 3-D setting at the start of each plot; reset restores
// one group of settings by the name of the routine that changes it; resatt
// restarts the curve attributes.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "kernel/device.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// Turns hundredths of a centimetre into plot units, rounded to the nearest. A length of 24 stays
// 24 with unit 1, but with unit 2.54 it becomes 9.45 + 0.5, cut to 9. Defaults that pass through
// here therefore depend on the unit in force when they are written.
int u(glbvar *rec, int n) { return jqquni(rec, n); }

// The text layer's resets, filled by the text layer when it is loaded.
constinit const TextResets *text_resets = nullptr;

// Calls one of the text resets; without a text layer there is no text
// setting to reset.
void text_reset(void (*const TextResets::*entry)(glbvar *), glbvar *rec)
{
    // The entry is a pointer to a member of TextResets, so one helper serves every text setting:
    // the caller names the member and the function stored there is called with the record.
    if (text_resets != nullptr) (text_resets->*entry)(rec);
}

// Messages go to the error stream: unit 17 for an error file, 6 for
// standard output.
void message_stream(glbvar *rec)
{
    // A null io.err also means standard output. The unit number must agree with the stream,
    // because tvxfin tests for 17 to turn messages back to standard output after the error file is
    // closed.
    rec->io.msg = rec->io.err ? rec->io.err : stdout;
    rec->msg.unit = (rec->io.msg != stdout) ? 17 : 6;
}

// The edges are inclusive, from 0 to page_w and page_h, so on a DA4L page with unit 1 getclp
// reports a width of 2970. The rows CLPB and CLPW flush the polyline buffer before calling this;
// the function itself does not.
void whole_page_window(glbvar *rec)
{
    rec->base.clip_l = 0;
    rec->base.clip_t = 0;
    rec->base.clip_r = rec->base.page_w;
    rec->base.clip_b = rec->base.page_h;
    rec->base.user_clip = 0;
}

// No flush is needed for the buffered points: strtqq and connqq add the origin before a point is
// stored, so a later change cannot move them.
void origin_none(glbvar *rec)
{
    rec->base.orig_x = 0;
    rec->base.orig_y = 0;
}

// The three cycles of successive curves: line styles 0..7, the basic
// colours WHIT .. MAGE, and the patterns 0..17, each repeated up to 30.
void line_cycle(glbvar *rec)
{
    // The remainder runs 1 to 7 and then 0, and 0 is taken as 8 before 1 is subtracted. Curve 1
    // gets style 0, curve 8 style 7, curve 9 style 0 again, and curve 30 style 5.
    for (int i = 1; i <= 30; i++) rec->curve.line_cycle[i - 1] = (i % 8 == 0 ? 8 : i % 8) - 1;
}

void colour_cycle(glbvar *rec)
{
    // Same index as in line_cycle, used to look up colour.basic. The colour values are copied, so
    // a later change of colour.basic reaches the cycle only when this runs again.
    for (int i = 1; i <= 30; i++) rec->curve.colour_cycle[i - 1] = rec->colour.basic[(i % 8 == 0 ? 8 : i % 8) - 1];
}

void pattern_cycle(glbvar *rec)
{
    // Eighteen patterns repeat: entry 1 is pattern 0, entry 18 is 17, entry 19 starts again at 0,
    // and entry 30 is 11.
    for (int i = 1; i <= 30; i++) rec->curve.pattern_cycle[i - 1] = (i % 18 == 0) ? 17 : i % 18 - 1;
}

// The empty pattern 0.
void empty_pattern(glbvar *rec) { qqshdp(rec, 0); }

// Kept as a float and not rounded through u: with unit 2.54 the step is about 3.94, where u would
// give 4.
void circle_step(glbvar *rec) { rec->symbol.circle_step = 10.0f / rec->scale.unit; }

void empty_shield(glbvar *rec)
{
    // Zero counts are what makes the shield empty; the stored regions themselves are not cleared.
    // A caller with lines still in the polyline buffer has to flush them first, as the SHIE row
    // does.
    rec->shield.nwords = 0;
    rec->shield.nregions = 0;
    rec->shield.nuser = 0;
}

void axis_lengths(glbvar *rec)
{
    // Sets x and y alone. The z length has no default of its own and takes the y value, which
    // axis_defaults and the AX3L row add after this call; the AXSL row leaves z as it is.
    rec->axdraw.len[0] = rec->axsys.def_len_x;
    rec->axdraw.len[1] = rec->axsys.def_len_y;
}

void axis_position(glbvar *rec)
{
    // The position was worked out by defvar at the plot start from the page size and the default
    // length, so it centres the default x length and not one the program set later.
    rec->axdraw.pos_x = rec->axsys.def_pos_x;
    rec->axdraw.pos_y = rec->axsys.def_pos_y;
    rec->axdraw.org_set = 0;
}

void axis_colours(glbvar *rec)
{
    for (auto &axis : rec->axdraw.colours)
        for (int &c : axis) c = -1;
}

void axis_digits(glbvar *rec)
{
    for (int &d : rec->axdraw.digits) d = 1;
}

void label_distances(glbvar *rec)
{
    // Converted anew with the current unit: 24 with unit 1, 9 with unit 2.54.
    for (int &d : rec->axdraw.lab_dist) d = u(rec, 24);
}

void name_distances(glbvar *rec)
{
    for (int &d : rec->axdraw.name_dist) d = u(rec, 30);
}

void tick_lengths(glbvar *rec)
{
    rec->axdraw.tic_major = u(rec, 24);
    rec->axdraw.tic_minor = u(rec, 16);
}

void user_labels(glbvar *rec)
{
    // The counts and the label text are cleared together, so no count is left that refers to text
    // already wiped.
    for (int &n : rec->axdraw.user_labels) n = 0;
    std::memset(rec->axdraw.user_label, 0, sizeof rec->axdraw.user_label);
}

void axis_names(glbvar *rec) { std::memset(rec->axdraw.names, 0, sizeof rec->axdraw.names); }

void titles(glbvar *rec) { std::memset(rec->axdraw.title, 0, sizeof rec->axdraw.title); }

void side_codes(glbvar *rec)
{
    static const int sides[4] = {4, 2, 2, 4};
    // Copies the size of the local table, so the sides member must hold at least these four
    // integers.
    std::memcpy(rec->axdraw.sides, sides, sizeof sides);
}

// Label types FLOA with the plain-number form of log axes, and the labels
// of bars, pies and contours.
void axis_label_types(glbvar *rec)
{
    // Runs over the three axes. The chart labels have their own function below; the LABE row calls
    // both, while axis_defaults needs just this one.
    for (int i = 0; i < 3; i++) {
        rec->axdraw.lab_type[i] = 1;
        rec->axdraw.log_form[i] = 2;
        rec->axdraw.cpower[i] = 0;
        rec->axdraw.lab_class[i] = 0;
    }
}

// Serves the LABE row. At plot start the same values are written by chart_defaults (bars and pies)
// and sub4_defaults (contours), so a changed default has to be changed there as well.
void chart_label_types(glbvar *rec)
{
    rec->bars.lab_type = 0;
    rec->bars.pie_lab_type = 1;
    rec->bars.con_lab_mode = 0;
    rec->bars.con_lab_text = 0;
}

// Serves the DIGI row. The same four values also stand in chart_defaults and sub4_defaults and
// must be kept equal to these, or reset and a new plot would give different digits.
void chart_label_digits(glbvar *rec)
{
    rec->bars.lab_digits = 1;
    rec->bars.pie_lab_pct_digits = 1;
    rec->bars.pie_lab_data_digits = 1;
    rec->bars.con_lab_digits = 1;
}

// Serves the LABC row; chart_defaults and sub4_defaults repeat these values for the plot start, so
// the places have to change together.
void chart_label_colours(glbvar *rec)
{
    rec->bars.lab_colour = -1;
    rec->bars.pie_lab_colour = -1;
    rec->bars.con_lab_colour = -1;
}

void pie_connector(glbvar *rec)
{
    rec->bars.pie_vec_kind = 0;
    rec->bars.pie_vec_code = 2301;
}

void pie_texts(glbvar *rec)
{
    // Zero bytes throughout make each stored text an empty string, whatever its length was before.
    std::memset(rec->bars.pie_before, 0, sizeof rec->bars.pie_before);
    std::memset(rec->bars.pie_after, 0, sizeof rec->bars.pie_after);
}

void contour_modes(glbvar *rec)
{
    // Just these two values belong to the CONM group. The bend limit and the label gap are written
    // by sub4_defaults, and the gap has its own row, CONG.
    rec->bars.con_lead = 0.5f;
    rec->bars.con_bend = 1.5f;
}

void map_centre(glbvar *rec)
{
    rec->plot3d.map_centre[0] = 0.0f;
    rec->plot3d.map_centre[1] = 0.0f;
}

void map_parallels(glbvar *rec)
{
    rec->plot3d.map_ref[0] = 0.0f;
    rec->plot3d.map_ref[1] = 0.0f;
    rec->plot3d.conic_state = 0;
}

void gridding(glbvar *rec)
{
    rec->plot3d.grid_wx = 2;
    rec->plot3d.grid_wy = 2;
    rec->plot3d.grid_exp = 2.0f;
}

void logo_colours(glbvar *rec)
{
    rec->logo.back_colour = 0;
    rec->logo.colour = 0;
    rec->logo.colours_set = 0;
}

// Writes a consistent set of material, lamp and product values. The products are entered as
// finished numbers and not computed here, so a change to a material or lamp default needs the
// matching product changed too.
void lighting(glbvar *rec)
{
    tvx_light &l = rec->light;
    l.on = 0;
    l.mat_ambient = 0.2f;
    l.mat_diffuse = 0.8f;
    l.mat_specular = 0.0f;
    l.mat_exponent = 0.0f;
    l.global_ambient = 0.2f;
    // Global ambient light times the ambient part of the material: 0.2 * 0.2 = 0.04.
    l.ambient_term = 0.2f * 0.2f;
    for (int i = 0; i < 8; i++) {
        tvx_lamp &s = l.lamp[i];
        // The first lamp is ready for use and the other seven are off, but none counts until the
        // main switch, set to 0 above, is turned on.
        s.on = (i == 0) ? 1 : 0;
        s.ambient = 0.0f;
        s.diffuse = 1.0f;
        s.specular = 1.0f;
        // Each product is the lamp's share times the material's: 0.0 * 0.2 = 0 for ambient, 1.0 *
        // 0.8 = 0.8 for diffuse and 1.0 * 0.0 = 0 for specular light.
        s.amb_prod = 0.0f;
        s.dif_prod = 0.8f;
        s.spec_prod = 0.0f;
        // With a constant term of 1 and no linear or quadratic term, the lamp does not fade with
        // distance.
        s.att_const = 1.0f;
        s.att_lin = 0.0f;
        s.att_quad = 0.0f;
        s.pos_kind = 1;
        s.pos[0] = 4.0f;
        s.pos[1] = -5.0f;
        s.pos[2] = 4.0f;
    }
}

// Most axis settings are arrays with one entry per axis, x, y and z; this gives the three entries
// the same value.
void set3(int v[3], int value) { v[0] = v[1] = v[2] = value; }

// The defaults of the axis parameters and the axis-system settings.
void axis_defaults(glbvar *rec)
{
    // Runs inside resall. Groups that reset can also restore alone are written through the shared
    // helpers, which keeps both ways in step; settings written directly here have their value
    // repeated in the reset table.
    tvx_axdraw &a = rec->axdraw;
    axis_lengths(rec);
    // The third axis borrows the default y length, as in the AX3L row.
    a.len[2] = rec->axsys.def_len_y;
    axis_position(rec);
    set3(a.ticks, 2);
    axis_digits(rec);
    axis_label_types(rec);
    label_distances(rec);
    name_distances(rec);
    set3(a.line, 1);
    set3(a.tic_pos, 0);
    set3(a.lab_pos, 0);
    set3(a.lab_just, 0);
    set3(a.lab_orient, 0);
    set3(rec->axsys.auto_scale, 0);
    tick_lengths(rec);
    set3(a.tic_mode, 0);
    set3(a.ends, 0);
    set3(a.name_just, 0);
    set3(a.date_order, 0);
    set3(a.date_lang, 0);
    set3(a.month_form, 0);
    set3(a.day_form, 1);
    set3(a.year_form, 0);
    set3(a.date_step, 0);
    set3(a.date_case, 0);
    // The separator is kept as a character code in an integer, one for each axis.
    set3(a.date_sep, '-');
    a.name_height = u(rec, 36);
    a.rgtlab = 0;
    a.rvynam = 0;
    a.log_tics = 0;
    a.time_colons = 0;
    a.bar_exps = 0;
    user_labels(rec);
    axis_names(rec);
    titles(rec);
    a.title_height = 0;
    a.title_pos = 0;
    a.title_just = 0;
    a.centre = 0;
    a.frame = 1;
    a.frame_colour = -1;
    a.grace = -1;
    a.background = -1;
    axis_colours(rec);
    side_codes(rec);
    a.title_dist = 0;
    a.style = 0;
    a.no_axes = 0;
    a.two_axes = 0;
    set3(a.log, 0);
    rec->curve.neglog_set = 0;
    rec->curve.neglog = 0.0f;
    rec->curve.interp = 0;
    rec->axsys.polar_start = 0;
    rec->axsys.polar_dir = 0;
    for (int i = 0; i < 3; i++) rec->axsys.data_min[i] = rec->axsys.data_max[i] = 0.0f;
    btrres(rec);
}

// The defaults of curves, bars, pies, legends and the logo.
void chart_defaults(glbvar *rec)
{
    tvx_bars &b = rec->bars;
    // The counters that resatt restarts come first. The curve number on the next line is not among
    // them, so resatt leaves it alone while a full reset puts it back to 1.
    qqratt(rec);
    rec->curve.number = 1;
    rec->pattern.spline_order = 3;
    rec->pattern.spline_points = 200;
    rec->legend.text_colours = 0;
    rec->legend.multi_line = 0;
    b.per_group = 1;
    b.on_axis = 0;
    b.at_ticks = 0;
    b.type = 0;
    rec->curve.bar_width = 0.75f;
    b.width_mode = 0;
    b.change = 0;
    rec->plot3d.bar_on = 1;
    set3(b.colours, -1);
    b.border = -1;
    b.depth = -1.0f;
    b.depth_angle = 45.0f;
    b.lab_digits = 1;
    b.lab_pos = 0;
    b.lab_type = 0;
    b.lab_colour = -1;
    b.pie_change = 2;
    pie_connector(rec);
    b.pie_type = 0;
    b.pie_explode = 0;
    b.pie_angle = 45.0f;
    b.pie_thick = 0.2f;
    b.pie_border = -1;
    pie_texts(rec);
    b.pie_lab_pct_digits = 1;
    b.pie_lab_data_digits = 1;
    b.pie_lab_pos = 0;
    b.pie_lab_just = 0;
    b.pie_lab_type = 1;
    b.pie_lab_colour = -1;
    logo_colours(rec);
    rec->logo.angle = 0.0f;
    rec->logo.auto_pos = 1;
    // Three centimetres in plot units: 300 with unit 1, 118 with unit 2.54. The RQLS row uses the
    // same expression.
    rec->logo.size = u(rec, 300);
    rec->logo.fill = 1;
}

// The defaults of the 3-D, colour-plot, surface, contour, map and light
// settings.
void sub4_defaults(glbvar *rec)
{
    tvx_plot3d &s = rec->plot3d;
    tvx_bars &b = rec->bars;
    s.view_kind = 0;
    s.focus_kind = 0;
    s.half_angle = 0.2449787f;
    s.front_clip = 1.0f;
    s.back_clip = -1.0f;
    s.up_angle = 0.0f;
    s.label_orient = 0;
    b.no_hide = 0;
    b.mesh_colour = -1;
    b.mesh_mode = 0;
    s.clip_mode = 0;
    b.sur_range_set = 0;
    s.corner_labels = 1;
    s.bar_width = u(rec, 85);
    s.bar_gap = u(rec, 85);
    s.bar_shift_x = 0;
    s.bar_shift_y = 0;
    s.no_background = 0;
    s.auto_res = 0;
    // At least one plot unit, since a coarse unit rounds to nothing: with unit 2.54 the value is
    // 0.39 + 0.5, cut to 0, and is raised to 1. With unit 0.176389 it is 6.
    s.res_w = u(rec, 1) < 1 ? 1 : u(rec, 1);
    s.res_h = s.res_w;
    b.zscale_set = 0;
    b.shade_surface = b.shade_contour = b.shade_curve = b.shade_cell = b.shade_colour = 0;
    b.shield_surface = 0;
    b.grid_option = 0;
    b.con_colour = 0;
    contour_modes(rec);
    b.con_bend_limit = 5.0f;
    b.con_gap = 0.5f;
    b.con_lab_dist = static_cast<float>(u(rec, 500));
    b.con_lab_digits = 1;
    b.con_lab_mode = 0;
    b.con_lab_text = 0;
    b.con_lab_colour = -1;
    s.map_mode = 1;
    map_parallels(rec);
    s.map_base = 0;
    s.map_level = 0;
    s.map_sphere = 1.5707964f;
    map_centre(rec);
    rec->maps.user_kind = 0;
    s.page_check_off = 0;
    lighting(rec);
}

// One keyword of reset and the group it restores.
struct ResetRow {
    // Up to four capital letters, compared in full with the key that reset builds, so a shorter
    // key such as ALL matches just that word.
    const char *key;
    // A plain function pointer: the table takes the helpers above directly, and lambdas as long as
    // they capture nothing.
    void (*restore)(glbvar *rec);
};

// The search in reset stops at the first match, so a second row with the same key would never be
// reached. Several keys may share one action, as SETC and COLO do, and a row with an empty body,
// such as CHAB, accepts its keyword without a warning.
const ResetRow reset_table[] = {
    {"ALL", resall},
    {"ANGL", [](glbvar *r) { text_reset(&TextResets::angle, r); }},
    {"AUTR", [](glbvar *r) { r->plot3d.auto_res = 0; }},
    {"AX3L",
     [](glbvar *r) {
         axis_lengths(r);
         r->axdraw.len[2] = r->axsys.def_len_y;
     }},
    {"AXCL", axis_colours},
    {"AXEN", [](glbvar *r) { set3(r->axdraw.ends, 0); }},
    {"AXIS", [](glbvar *r) { r->view.box_len[0] = r->view.box_len[1] = r->view.box_len[2] = 2.0f; }},
    {"AXSL", axis_lengths},
    {"AXSP", axis_position},
    {"BARD", [](glbvar *r) { r->bars.lab_type = 0; }},
    {"BARG", [](glbvar *r) { r->bars.per_group = 1; }},
    {"BARP",
     [](glbvar *r) {
         r->bars.on_axis = 0;
         r->bars.at_ticks = 0;
     }},
    {"BART", [](glbvar *r) { r->bars.type = 0; }},
    {"BARW", [](glbvar *r) { r->curve.bar_width = 0.75f; }},
    {"BASA", [](glbvar *r) { text_reset(&TextResets::base_alphabet, r); }},
    {"CENT", [](glbvar *r) { r->axdraw.centre = 0; }},
    {"CHAA", [](glbvar *r) { r->text.slant = 0.0f; }},
    {"CHAB", [](glbvar *) {}},
    {"CHAS", [](glbvar *r) { r->text.spacing = 0.0f; }},
    {"CHAW", [](glbvar *r) { r->text.width = 1.0f; }},
    {"CHNC", [](glbvar *r) { r->curve.change = 0; }},
    {"CHNP", [](glbvar *r) { r->bars.pie_change = 2; }},
    {"CIRC", circle_step},
    {"CLPB",
     [](glbvar *r) {
         // Lines still in the polyline buffer were drawn under the old window, so they are flushed
         // before it changes.
         qqstrk(r);
         whole_page_window(r);
     }},
    {"CLPW",
     [](glbvar *r) {
         qqstrk(r);
         whole_page_window(r);
     }},
    {"CLPM", [](glbvar *r) { r->area.clip_mode = 0; }},
    {"NOCL", [](glbvar *r) { r->area.clip_mode = 0; }},
    {"CLRC", colour_cycle},
    {"COLM", [](glbvar *r) { r->logo.colour = 0; }},
    {"COLO", [](glbvar *) { color("FORE"); }},
    {"SETC", [](glbvar *) { color("FORE"); }},
    {"COLR",
     [](glbvar *r) {
         tvx_colour &c = r->colour;
         // The bounds may have been given in falling order. Either way the range ends one inside
         // them: 0 and 255 give 1 to 254, and so do 255 and 0.
         const bool reversed = c.bound_lo > c.bound_hi;
         c.range_lo = (reversed ? c.bound_hi : c.bound_lo) + 1;
         c.range_hi = (reversed ? c.bound_lo : c.bound_hi) - 1;
     }},
    {"CONC", [](glbvar *r) { r->bars.con_colour = 0; }},
    {"CONG", [](glbvar *r) { r->bars.con_gap = 0.5f; }},
    {"CONM", contour_modes},
    {"DIGI",
     [](glbvar *r) {
         // Covers axis and chart labels together; the INTA row restores the axis digits alone.
         axis_digits(r);
         chart_label_digits(r);
     }},
    {"INTA", axis_digits},
    {"EUSH", [](glbvar *r) { r->text.accent_flag = 0; }},
    {"EXPZ", [](glbvar *r) { r->axdraw.bar_exps = 0; }},
    {"FILB",
     [](glbvar *r) {
         r->opts.inc_box_set = 0;
         for (int &v : r->opts.inc_box) v = 0;
     }},
    {"FILC", [](glbvar *r) { r->opts.file_colours = 0; }},
    {"FIXS", [](glbvar *r) { r->text.fixed = 0; }},
    {"FLAB", [](glbvar *r) { r->plot3d.corner_labels = 1; }},
    {"FRAM", [](glbvar *r) { r->axdraw.frame = 1; }},
    {"FRME", [](glbvar *r) { r->text.frame = 0; }},
    {"GAPC",
     [](glbvar *r) {
         r->pattern.gap_set = 0;
         r->pattern.gap = 0.0f;
     }},
    {"GRAC", [](glbvar *r) { r->axdraw.grace = -1; }},
    {"HEIG", [](glbvar *r) { text_reset(&TextResets::height, r); }},
    {"HNAM", [](glbvar *r) { r->axdraw.name_height = u(r, 36); }},
    {"HTIT", [](glbvar *r) { r->axdraw.title_height = 0; }},
    {"IANG", [](glbvar *r) { r->text.italic_div = 3.732f; }},
    {"LABC",
     [](glbvar *r) {
         // Entry 2 of each axis is the one that belongs to this group; the other colours of the
         // axis keep their values. The AXCL row clears the whole table.
         for (auto &axis : r->axdraw.colours) axis[2] = -1;
         chart_label_colours(r);
     }},
    {"LABD",
     [](glbvar *r) {
         label_distances(r);
         r->bars.con_lab_dist = 500.0f / r->scale.unit;
     }},
    {"LABE",
     [](glbvar *r) {
         axis_label_types(r);
         chart_label_types(r);
     }},
    {"LABJ", [](glbvar *r) { set3(r->axdraw.lab_just, 0); }},
    {"LABP",
     [](glbvar *r) {
         set3(r->axdraw.lab_pos, 0);
         r->bars.lab_pos = 0;
         r->bars.pie_lab_pos = 0;
     }},
    {"LABT",
     [](glbvar *r) {
         set3(r->axdraw.lab_orient, 0);
         r->bars.pie_lab_just = 0;
     }},
    {"LEGC", [](glbvar *r) { r->legend.text_colours = 0; }},
    {"LFTT", [](glbvar *r) { r->axdraw.title_just = 0; }},
    {"LINC", line_cycle},
    {"LINS", [](glbvar *r) { r->text.line_spacing = 1.5f; }},
    {"LOGT", [](glbvar *r) { r->axdraw.log_tics = 0; }},
    {"MAPM", [](glbvar *r) { r->plot3d.map_mode = 1; }},
    {"MAPP", map_centre},
    {"MAPR", map_parallels},
    {"MAPS", [](glbvar *r) { r->plot3d.map_sphere = 1.5707964f; }},
    {"MDFM", gridding},
    {"MIXA", [](glbvar *r) { r->text.mixalf = 0; }},
    {"MIXL", [](glbvar *r) { r->legend.multi_line = 0; }},
    {"RQLA", [](glbvar *r) { r->logo.angle = 0.0f; }},
    {"RQLC", [](glbvar *r) { r->logo.auto_pos = 1; }},
    {"RQLS", [](glbvar *r) { r->logo.size = u(r, 300); }},
    {"MYLA", user_labels},
    {"NAMD", name_distances},
    {"NAME", axis_names},
    {"NEGL",
     [](glbvar *r) {
         r->curve.neglog_set = 0;
         r->curve.neglog = 0.0f;
     }},
    {"NEWM", [](glbvar *r) { text_reset(&TextResets::shift_characters, r); }},
    {"SETM", [](glbvar *r) { text_reset(&TextResets::shift_characters, r); }},
    {"NOAR", [](glbvar *r) { r->pattern.outline = 1; }},
    {"NOBA", [](glbvar *r) { r->plot3d.bar_on = 1; }},
    {"NOBG", [](glbvar *r) { r->plot3d.no_background = 0; }},
    {"NOCH", [](glbvar *r) { r->curve.data_check = 1; }},
    {"NOFI", [](glbvar *r) { r->logo.fill = 1; }},
    {"NOGR", [](glbvar *r) { r->axdraw.no_axes = 0; }},
    {"NOHI",
     [](glbvar *r) {
         // The buffered line goes out under the setting it was drawn with, before hiding is
         // switched back.
         qqstrk(r);
         r->bars.no_hide = 0;
     }},
    {"NOLI", [](glbvar *r) { set3(r->axdraw.line, 1); }},
    {"NUMF", [](glbvar *r) { r->text.num_format = 0; }},
    {"NUMO", [](glbvar *r) { text_reset(&TextResets::number_mode, r); }},
    {"ORIG", origin_none},
    {"PATC", pattern_cycle},
    {"PIEE", [](glbvar *r) { r->bars.pie_explode = 0; }},
    {"PIEL", pie_texts},
    {"PIEV", pie_connector},
    {"POLC", [](glbvar *r) { r->curve.interp = 0; }},
    {"PROJ", [](glbvar *r) { r->view.projection = 0; }},
    {"RGTL", [](glbvar *r) { r->axdraw.rgtlab = 0; }},
    {"RVYN", [](glbvar *r) { r->axdraw.rvynam = 0; }},
    {"SCAL", [](glbvar *r) { set3(r->axdraw.log, 0); }},
    {"SETB", [](glbvar *r) { r->text.index_shift = 0.8f; }},
    {"SETE", [](glbvar *r) { r->text.index_size = 1.0f; }},
    {"SETG", side_codes},
    {"SETR",
     [](glbvar *r) {
         r->plot3d.res_w = 1;
         r->plot3d.res_h = 1;
     }},
    {"SETS", [](glbvar *r) { set3(r->axsys.auto_scale, 0); }},
    {"SHDC", [](glbvar *r) { r->text.outline_fill = 0; }},
    {"SHDP", empty_pattern},
    {"SHIE",
     [](glbvar *r) {
         // Flushed first, so that lines drawn while the shield was filled are still handled with
         // its regions.
         qqstrk(r);
         empty_shield(r);
     }},
    {"SHLS",
     [](glbvar *r) {
         // Flushed before the hidden-line state changes, for the same reason as in the shield row.
         qqstrk(r);
         r->bars.shield_surface = 0;
         r->writer.hidden = 0;
     }},
    {"SMXA", [](glbvar *r) { text_reset(&TextResets::mixed_alphabets, r); }},
    {"SPLM",
     [](glbvar *r) {
         r->pattern.spline_order = 3;
         r->pattern.spline_points = 200;
     }},
    {"SURC", [](glbvar *r) { r->view.sur_clr_on = 0; }},
    {"SURS", [](glbvar *r) { r->bars.sur_range_set = 0; }},
    {"SURV", [](glbvar *r) { r->view.sur_vis = 0; }},
    {"SYMR", [](glbvar *r) { r->symbol.angle = 0.0f; }},
    {"THKC", [](glbvar *r) { r->curve.thick = 1; }},
    {"TICK", [](glbvar *r) { set3(r->axdraw.ticks, 2); }},
    {"TICL", tick_lengths},
    {"TICP", [](glbvar *r) { set3(r->axdraw.tic_pos, 0); }},
    {"TIMO", [](glbvar *r) { r->axdraw.time_colons = 0; }},
    {"TITL", titles},
    {"UNIT", message_stream},
    {"VIEW", [](glbvar *r) { r->plot3d.view_kind = 0; }},
    {"VKXB", [](glbvar *r) { r->plot3d.bar_shift_x = 0; }},
    {"VKYB", [](glbvar *r) { r->plot3d.bar_shift_y = 0; }},
    {"VKYT", [](glbvar *r) { r->axdraw.title_dist = 0; }},
    {"WIDB", [](glbvar *r) { r->plot3d.bar_width = u(r, 85); }},
    {"WIND", [](glbvar *r) { r->window.mode = 0; }},
    {"WINS", [](glbvar *r) { r->window.mode = 0; }},
    {"WINM", [](glbvar *r) { r->modes.win_end_mode = 0; }},
    {"ZSCA", [](glbvar *r) { r->bars.zscale_set = 0; }},
};

}  // namespace

// Keeps just the pointer, so the table passed in must outlive every later reset. Since text_resets
// is constant-initialised, a call made during static initialisation elsewhere is not overwritten
// afterwards. Passing null makes the text rows do nothing.
void qqtxrs(const TextResets *resets) { text_resets = resets; }

// Shared by resatt and chart_defaults, so a new plot and an explicit restart begin from the same
// curve attributes.
void qqratt(glbvar *rec)
{
    rec->curve.attr = 1;
    rec->curve.attr_count = 1;
    rec->curve.legend_pending = 1;
    rec->symbol.marker = 0;
}

// A solid line: the one-element dash pattern (1).
static void solid_line(glbvar *rec)
{
    // With one dash element and no offset, connqq stores each point directly and skips the dash
    // walk.
    static const int one[1] = {1};
    qqlnds(rec, one, 1);
}

// Line type, width, join (TRUN), cap (LONG) and miter limit, which the
// devices with native line attributes are told at once; hidden lines and
// the offset of thick curves.
static void line_defaults(glbvar *rec)
{
    qqlntp(rec, 0);
    qqlnwd(rec, 1);
    qqlnjn(rec, 2);
    qqlncp(rec, 2);
    qqlnml(rec, 2.0f);
    // An offset of 0 returns strtqq and connqq to the unshifted line, and clearing off_pending
    // drops a start point that was still waiting for its first segment.
    rec->line.offset = 0.0f;
    rec->line.off_pending = 0;
    rec->writer.hidden = 0;
}

// The 3-D view fields that the drawing pipeline reads.
static void view_defaults(glbvar *rec)
{
    // Every stored point is tested against this flag; left at 1 from a 3-D plot, it would project
    // the flat lines of the next one.
    rec->view.plane3d = 0;
    rec->view.box_len[0] = rec->view.box_len[1] = rec->view.box_len[2] = 2.0f;
    rec->view.projection = 0;
    rec->view.sur_clr_on = 0;
    rec->view.sur_vis = 0;
}

// Called as the last step of tvxini and by the ALL row of reset. It reads the page size, the
// default axis area, the unit, the device and io.err without setting them, so those must be valid
// first, and a reset of everything leaves page and device as they are.
void resall(glbvar *rec)
{
    // Constants.
    rec->scale.pi = 3.1415927f;
    // Pi divided by 180, the factor from degrees to radians.
    rec->scale.deg = 0.017453292f;
    rec->scale.eps = 1.0e-35f;

    solid_line(rec);

    // Colours: the reversed grey table on POST, else the rainbow.
    rec->colour.current = 0;
    setvlt(qqdcap(rec, kCapGreyDefault) ? "rgrey" : "rainbo");

    rec->text.line_spacing = 1.5f;
    message_stream(rec);

    // Messages and checks.
    rec->msg.warnings = 1;
    rec->area.protocol = 1;
    rec->curve.data_check = 1;

    // Page: origin, clipping window and mode, page origin, page count.
    origin_none(rec);
    // Takes its far edges from page_w and page_h, which defvar has to have computed.
    whole_page_window(rec);
    rec->area.clip_mode = 0;
    rec->modes.page_origin = 0;
    // Counting starts at 1 for the page already open; newpag adds one for each further page.
    rec->opts.page_count = 1;

    gridding(rec);

    line_defaults(rec);
    view_defaults(rec);

    // Curve attributes beside the line attributes of the pipeline.
    rec->curve.thick = 1;
    rec->curve.change = 0;
    rec->curve.per_change = 1;
    rec->curve.mark_step = 0;
    rec->symbol.size = u(rec, 36);
    rec->pattern.gap_set = 0;
    rec->pattern.gap = 0.0f;

    // Fills: no pattern, outlines on, no pending hatch line.
    empty_pattern(rec);
    rec->pattern.outline = 1;
    rec->pattern.last_y = -1.0f;

    empty_shield(rec);

    // Symbols.
    rec->symbol.highest = 23;
    rec->symbol.user_no = 0;
    rec->symbol.user_n = 0;
    rec->symbol.angle = 0.0f;
    circle_step(rec);

    // Pixel mode, image and include boxes, TIFF window and origin.
    rec->image.pixel_mode = 0;
    rec->image.img_mode = 0;
    rec->image.box_set = 0;
    rec->image.size_set = 0;
    rec->opts.inc_box_set = 0;
    for (int &v : rec->opts.inc_box) v = 0;
    rec->image.tiff_win_set = 0;
    rec->image.tiff_org[0] = 0;
    rec->image.tiff_org[1] = 0;

    // Window options and the cursor.
    rec->window.delay = 10;
    rec->modes.win_end_mode = 0;
    rec->modes.win_end_key = 0;
    rec->modes.csr_unit = 0;
    rec->modes.csr_shape = 1;

    text_reset(&TextResets::defaults, rec);
    axis_defaults(rec);
    chart_defaults(rec);
    sub4_defaults(rec);

    line_cycle(rec);
    // Reads colour.basic as it stands at this moment, after the colour table was set near the top.
    colour_cycle(rec);
    pattern_cycle(rec);

    text_reset(&TextResets::font, rec);
}

extern "C" {

void reset(const char *keyword)
{
    // Every level: at level 0 the defaults are written as well (only the
    // colour table waits for a plot, with the refusal of setvlt).
    glbvar *rec = jqqlev(0, 3, "RESET");
    // Five bytes filled with zeros, of which at most four are written, so the key always ends in a
    // zero byte. Longer names are cut and case does not matter: "noclip" becomes NOCL.
    char key[5] = {0, 0, 0, 0, 0};
    for (int i = 0; keyword != nullptr && i < 4 && keyword[i] != '\0'; i++)
        key[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(keyword[i])));
    for (const ResetRow &row : reset_table) {
        if (std::strcmp(row.key, key) == 0) {
            row.restore(rec);
            return;
        }
    }
    // Reached by an unknown, empty or null keyword. The warning shows the shortened capital key
    // and not the caller's text, so "bogus" is reported as BOGU.
    warnc1(2, key);
}

// Restarts the curve attributes at any level and leaves the colour, line and pattern cycles
// themselves unchanged.
void resatt(void)
{
    glbvar *rec = jqqlev(0, 3, "RESATT");
    if (rec != nullptr) qqratt(rec);
}

}  // extern "C"
