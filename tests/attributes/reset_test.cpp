// Attribute defaults and reset: every keyword of reset brings back the
// group it names and nothing else changes; unknown keywords warn.
#include <cstddef>
#include <cstring>
#include <functional>

#include "common/tvxtest.h"

using tvxtest::Fresh;

namespace {

// Brings a plot to the state the tests treat as the default. The start-up output is captured and
// dropped, so that later captures hold just the warnings of the call under test. The errmod call
// changes the record as well, so a copy taken after start includes it. The main tests then take
// such a copy, spoil settings, call reset and compare the two records byte for byte through
// normalised and differing_groups.
void start()
{
    testing::internal::CaptureStdout();
    tvxini();
    errmod("PROT", "OFF");
    testing::internal::GetCapturedStdout();
}

// A copy of the record with the fields that every gated call or written
// byte changes as a side effect (routine name, warning text and count,
// output buffer fill) taken from the reference, so that whole records can
// be compared.
glbvar normalised(const glbvar &rec, const glbvar &ref)
{
    // Works on a copy, so the live record changes only where the caller assigns the result back.
    // The routine name and text are copied as whole arrays because the comparison also sees the
    // bytes behind a terminator.
    glbvar out = rec;
    std::memcpy(out.msg.routine, ref.msg.routine, sizeof out.msg.routine);
    std::memcpy(out.msg.text, ref.msg.text, sizeof out.msg.text);
    out.msg.count = ref.msg.count;
    out.io.line_fill = ref.io.line_fill;
    return out;
}

// One top-level member of the record as a byte range, so that a difference can be reported by
// name.
struct Group {
    const char *name;
    size_t offset, size;
};

// GROUP(base) becomes {"base", offsetof(glbvar, base), sizeof(glbvar::base)}, which keeps name and
// range in step. A group added to glbvar needs an entry here to be named in a failure.
#define GROUP(g) {#g, offsetof(glbvar, g), sizeof(glbvar::g)}
const Group groups[] = {
    GROUP(base),  GROUP(area),  GROUP(window),     GROUP(modes),   GROUP(wintab),  GROUP(scale),  GROUP(names),
    GROUP(msg),   GROUP(colour), GROUP(line),   GROUP(writer),  GROUP(ps),    GROUP(symbol), GROUP(text),
    GROUP(axdraw), GROUP(outfile), GROUP(io),    GROUP(opts),    GROUP(axsys),  GROUP(view),   GROUP(plot3d),
    GROUP(maps),  GROUP(curve), GROUP(pattern), GROUP(legend),  GROUP(bars),  GROUP(trf),    GROUP(shield),
    GROUP(image), GROUP(light), GROUP(logo),
};
#undef GROUP

// The names of the record groups in which the two records differ.
std::string differing_groups(const glbvar &a, const glbvar &b)
{
    // The comparison is on raw bytes: padding counts, and so does the sign of a zero, so a reset
    // that wrote -0.0f over 0.0f would be reported.
    std::string out;
    const auto *pa = reinterpret_cast<const unsigned char *>(&a);
    const auto *pb = reinterpret_cast<const unsigned char *>(&b);
    for (const Group &g : groups)
        if (std::memcmp(pa + g.offset, pb + g.offset, g.size) != 0) out += std::string(g.name) + " ";
    // Catches a change outside the listed ranges. It runs only when no listed group differs, so a
    // missing entry in the table cannot hide a difference.
    if (out.empty() && std::memcmp(pa, pb, sizeof a) != 0) out = "(a group not listed here)";
    return out;
}

// One keyword with the change that its reset has to undo. Most rows write the fields directly,
// which avoids the checks of the setters; COLO and SETC go through setclr.
struct Row {
    const char *keyword;
    std::function<void(glbvar *)> spoil;  // changes the group the keyword names
};

// For keywords whose values the compared record does not hold. Such a row still checks that reset
// accepts the keyword and leaves the record as it was.
void nothing(glbvar *) {}

// The settings changed the way their setters would change them.
const Row rows[] = {
    {"ANGL",
     [](glbvar *r) {
         // The sine and cosine are stored beside the angle and have to come back with it;
         // restoring the angle alone would leave the text group different.
         r->text.angle = 30;
         r->text.sin_a = 0.5f;
         r->text.cos_a = 0.8660254f;
     }},
    {"AUTR", [](glbvar *r) { r->plot3d.auto_res = 1; }},
    {"AX3L",
     [](glbvar *r) {
         // Three axis lengths for AX3L, against two for AXSL further down.
         r->axdraw.len[0] = 5;
         r->axdraw.len[1] = 6;
         r->axdraw.len[2] = 7;
     }},
    {"AXCL", [](glbvar *r) { r->axdraw.colours[2][3] = 5; }},
    {"AXEN", [](glbvar *r) { r->axdraw.ends[1] = 4; }},
    {"AXIS", nothing},  // the box lengths live in the 3-D view state
    {"AXSL",
     [](glbvar *r) {
         r->axdraw.len[0] = 5;
         r->axdraw.len[1] = 6;
     }},
    {"AXSP",
     [](glbvar *r) {
         // Not just the position: the flag that marks it as set has to be cleared too.
         r->axdraw.pos_x = 10;
         r->axdraw.pos_y = 20;
         r->axdraw.org_set = 1;
     }},
    {"BARD", [](glbvar *r) { r->bars.lab_type = 3; }},
    {"BARG", [](glbvar *r) { r->bars.per_group = 3; }},
    {"BARP",
     [](glbvar *r) {
         r->bars.on_axis = 1;
         r->bars.at_ticks = 1;
     }},
    {"BART", [](glbvar *r) { r->bars.type = 2; }},
    {"BARW", [](glbvar *r) { r->curve.bar_width = 0.5f; }},
    {"BASA",
     [](glbvar *r) {
         // Both the base alphabet and the current one are moved, since BASA has to bring back the
         // pair.
         r->text.base_alphabet = 6;
         r->text.cur_alphabet = 6;
     }},
    {"CENT", [](glbvar *r) { r->axdraw.centre = 1; }},
    {"CHAA", [](glbvar *r) { r->text.slant = 0.3f; }},
    {"CHAB", nothing},
    {"CHAS", [](glbvar *r) { r->text.spacing = 0.3f; }},
    {"CHAW", [](glbvar *r) { r->text.width = 2.0f; }},
    {"CHNC", [](glbvar *r) { r->curve.change = 3; }},
    {"CHNP", [](glbvar *r) { r->bars.pie_change = 0; }},
    {"CIRC", [](glbvar *r) { r->symbol.circle_step = 3.0f; }},
    {"CLPB",
     [](glbvar *r) {
         // This row moves the left and bottom edges and CLPW the top and right ones, so the two
         // rows together cover the four edges. They also start from different values of user_clip.
         r->base.clip_l = 10;
         r->base.clip_b = 100;
         r->base.user_clip = 2;
     }},
    {"CLPW",
     [](glbvar *r) {
         r->base.clip_t = 10;
         r->base.clip_r = 100;
         r->base.user_clip = 1;
     }},
    {"CLPM", [](glbvar *r) { r->area.clip_mode = 3; }},
    {"NOCL", [](glbvar *r) { r->area.clip_mode = 1; }},
    {"CLRC", [](glbvar *r) { r->curve.colour_cycle[4] = 3; }},
    {"COLM", [](glbvar *r) { r->logo.colour = 9; }},
    {"COLO", [](glbvar *) { setclr(3); }},
    {"SETC", [](glbvar *) { setclr(4); }},
    {"COLR",
     [](glbvar *r) {
         // Both ends of the range are moved, so a reset of one end would be noticed.
         r->colour.range_lo = 20;
         r->colour.range_hi = 30;
     }},
    {"CONC", [](glbvar *r) { r->bars.con_colour = 1; }},
    {"CONG", [](glbvar *r) { r->bars.con_gap = 1.0f; }},
    {"CONM",
     [](glbvar *r) {
         r->bars.con_lead = 2.0f;
         r->bars.con_bend = 3.0f;
     }},
    {"DIGI",
     [](glbvar *r) {
         // DIGI covers the axes and the bar, pie and contour labels in one go. The entry for the
         // middle axis is left to the INTA row.
         r->axdraw.digits[0] = -1;
         r->axdraw.digits[2] = 3;
         r->bars.lab_digits = 2;
         r->bars.pie_lab_pct_digits = 2;
         r->bars.pie_lab_data_digits = 3;
         r->bars.con_lab_digits = 4;
     }},
    {"INTA", [](glbvar *r) { r->axdraw.digits[1] = -1; }},
    {"EUSH", [](glbvar *r) { r->text.accent_flag = 1; }},
    {"EXPZ", [](glbvar *r) { r->axdraw.bar_exps = 2; }},
    {"FILB",
     [](glbvar *r) {
         // The box and the flag that says it is set belong together, and one changed element is
         // enough for the byte comparison to see the box.
         r->opts.inc_box_set = 1;
         r->opts.inc_box[2] = 300;
     }},
    {"FILC", [](glbvar *r) { r->opts.file_colours = 1; }},
    {"FIXS", [](glbvar *r) { r->text.fixed = 1; }},
    {"FLAB", [](glbvar *r) { r->plot3d.corner_labels = 0; }},
    {"FRAM", [](glbvar *r) { r->axdraw.frame = 3; }},
    {"FRME", [](glbvar *r) { r->text.frame = 2; }},
    {"GAPC",
     [](glbvar *r) {
         r->pattern.gap_set = 1;
         r->pattern.gap = 4.0f;
     }},
    {"GRAC", [](glbvar *r) { r->axdraw.grace = 5; }},
    {"HEIG", [](glbvar *r) { r->text.height = 80; }},
    {"HNAM", [](glbvar *r) { r->axdraw.name_height = 80; }},
    {"HTIT", [](glbvar *r) { r->axdraw.title_height = 50; }},
    {"IANG", [](glbvar *r) { r->text.italic_div = 2.0f; }},
    {"LABC",
     [](glbvar *r) {
         // Label colours are spread over the axis, bar, pie and contour settings, and one keyword
         // has to reach them all.
         r->axdraw.colours[1][2] = 7;
         r->bars.lab_colour = 1;
         r->bars.pie_lab_colour = 2;
         r->bars.con_lab_colour = 3;
     }},
    {"LABD",
     [](glbvar *r) {
         // The axis and the contour distances are different fields under the same keyword; the
         // second is a float.
         r->axdraw.lab_dist[0] = 99;
         r->bars.con_lab_dist = 12.0f;
     }},
    {"LABE",
     [](glbvar *r) {
         // The widest label row: besides the label types, the logarithmic and power forms and the
         // contour mode and text flag have to return.
         r->axdraw.lab_type[0] = 3;
         r->axdraw.log_form[0] = 1;
         r->axdraw.cpower[0] = 1;
         r->bars.lab_type = 2;
         r->bars.pie_lab_type = 3;
         r->bars.con_lab_mode = 1;
         r->bars.con_lab_text = 1;
     }},
    {"LABJ", [](glbvar *r) { r->axdraw.lab_just[2] = 3; }},
    {"LABP",
     [](glbvar *r) {
         // The position codes of axis, bar and pie labels are independent, so each gets its own
         // change.
         r->axdraw.lab_pos[0] = 1;
         r->bars.lab_pos = 22;
         r->bars.pie_lab_pos = 2;
     }},
    {"LABT",
     [](glbvar *r) {
         // LABT also reaches the justification of pie labels, not just the orientation on the
         // axes.
         r->axdraw.lab_orient[1] = 1;
         r->bars.pie_lab_just = 3;
     }},
    {"LEGC", [](glbvar *r) { r->legend.text_colours = 1; }},
    {"LFTT", [](glbvar *r) { r->axdraw.title_just = 1; }},
    {"LINC", [](glbvar *r) { r->curve.line_cycle[29] = 2; }},  // lincyc(30, 2)
    {"LINS", [](glbvar *r) { r->text.line_spacing = 2.0f; }},
    {"LOGT", [](glbvar *r) { r->axdraw.log_tics = 1; }},
    {"MAPM", [](glbvar *r) { r->plot3d.map_mode = 0; }},
    {"MAPP",
     [](glbvar *r) {
         r->plot3d.map_centre[0] = 10.0f;
         r->plot3d.map_centre[1] = 50.0f;
     }},
    {"MAPR",
     [](glbvar *r) {
         // The conic state goes with the reference latitudes, so MAPR has to restore it along with
         // them.
         r->plot3d.map_ref[0] = 30.0f;
         r->plot3d.map_ref[1] = 60.0f;
         r->plot3d.conic_state = -1;
     }},
    {"MAPS", [](glbvar *r) { r->plot3d.map_sphere = 1.0f; }},
    {"MDFM",
     [](glbvar *r) {
         r->plot3d.grid_wx = 4;
         r->plot3d.grid_exp = 3.0f;
     }},
    {"MIXA", [](glbvar *r) { r->text.mixalf = 1; }},
    {"MIXL", [](glbvar *r) { r->legend.multi_line = 1; }},
    {"RQLA", [](glbvar *r) { r->logo.angle = 10.0f; }},
    {"RQLC", [](glbvar *r) { r->logo.auto_pos = 0; }},
    {"RQLS", [](glbvar *r) { r->logo.size = 77; }},
    {"MYLA",
     [](glbvar *r) {
         // The number of user labels and their text are both changed. The text array is compared
         // in full, so the bytes after the first character matter as well.
         r->axdraw.user_labels[0] = 2;
         std::memcpy(r->axdraw.user_label[0][1], "two", 4);
     }},
    {"NAMD", [](glbvar *r) { r->axdraw.name_dist[1] = 1; }},
    {"NAME", [](glbvar *r) { std::memcpy(r->axdraw.names[2], "Z-axis", 7); }},
    {"NEGL",
     [](glbvar *r) {
         // A flag and its value: clearing only the flag would leave -3 behind and fail the
         // comparison.
         r->curve.neglog_set = 1;
         r->curve.neglog = -3.0f;
     }},
    {"NEWM", [](glbvar *r) { std::memcpy(r->text.ctrl, "^_%", 3); }},
    {"SETM", [](glbvar *r) { std::memcpy(r->text.ctrl, "<>#!|", 5); }},
    {"NOAR", [](glbvar *r) { r->pattern.outline = 0; }},
    {"NOBA", [](glbvar *r) { r->plot3d.bar_on = 0; }},
    {"NOBG", [](glbvar *r) { r->plot3d.no_background = 1; }},
    {"NOCH", [](glbvar *r) { r->curve.data_check = 0; }},
    {"NOFI", [](glbvar *r) { r->logo.fill = 0; }},
    {"NOGR", [](glbvar *r) { r->axdraw.no_axes = 1; }},
    {"NOHI", [](glbvar *r) { r->bars.no_hide = 1; }},
    {"NOLI", [](glbvar *r) { r->axdraw.line[0] = 0; }},
    {"NUMF", [](glbvar *r) { r->text.num_format = 2; }},
    {"NUMO", [](glbvar *r) { std::memcpy(r->text.num_mode, ", +1", 4); }},
    {"ORIG",
     [](glbvar *r) {
         // A negative shift as well as a positive one, as origin takes both.
         r->base.orig_x = 100;
         r->base.orig_y = -50;
     }},
    {"PATC", [](glbvar *r) { r->curve.pattern_cycle[0] = 16; }},
    {"PIEE", [](glbvar *r) { r->bars.pie_explode = 1; }},
    {"PIEL", [](glbvar *r) { std::memcpy(r->bars.pie_after, " %", 3); }},
    {"PIEV",
     [](glbvar *r) {
         r->bars.pie_vec_kind = 2;
         r->bars.pie_vec_code = 1;
     }},
    {"POLC", [](glbvar *r) { r->curve.interp = 3; }},
    {"PROJ", nothing},  // the projection code lives in the 3-D view state
    {"RGTL", [](glbvar *r) { r->axdraw.rgtlab = 1; }},
    {"RVYN", [](glbvar *r) { r->axdraw.rvynam = 1; }},
    {"SCAL", [](glbvar *r) { r->axdraw.log[1] = 1; }},
    {"SETG", [](glbvar *r) { r->axdraw.sides[3] = 1; }},
    {"SETR",
     [](glbvar *r) {
         r->plot3d.res_w = 5;
         r->plot3d.res_h = 6;
     }},
    {"SETS", [](glbvar *r) { r->axsys.auto_scale[2] = 1; }},
    {"SHDC", [](glbvar *r) { r->text.outline_fill = 1; }},
    {"SHDP",
     [](glbvar *r) {  // shdpat(5): 45 degrees, lines, density 5, crossed
         // One pattern number sets six fields, so SHDP has to bring back the derived angle,
         // density and spacing as well as the code.
         r->pattern.angle = 45;
         r->pattern.type = 1;
         r->pattern.density = 5;
         r->pattern.cross = 1;
         r->pattern.code = 5;
         r->pattern.spacing = 26.9999f;
     }},
    {"SHIE",
     [](glbvar *r) {
         // The word count, the region count and the user count describe the same shield list and
         // have to go back together.
         r->shield.nwords = 6;
         r->shield.nregions = 1;
         r->shield.nuser = 1;
     }},
    {"SHLS", [](glbvar *r) { r->bars.shield_surface = 1; }},
    {"SMXA",
     [](glbvar *r) {
         // Besides the flag, the alphabet stored for the first control entry has to be restored.
         r->text.mix_defined = 1;
         r->text.mix_alphabet[0] = 2;
     }},
    {"SPLM",
     [](glbvar *r) {
         r->pattern.spline_order = 5;
         r->pattern.spline_points = 50;
     }},
    {"SURC", nothing},  // the surface side colours live in the 3-D view state
    {"SURS", [](glbvar *r) { r->bars.sur_range_set = 1; }},
    {"SURV", nothing},
    {"SYMR", [](glbvar *r) { r->symbol.angle = 45.0f; }},
    {"THKC", [](glbvar *r) { r->curve.thick = 5; }},
    {"TICK", [](glbvar *r) { r->axdraw.ticks[0] = 0; }},
    {"TICL",
     [](glbvar *r) {
         // Minor and major lengths get different values, neither of them the default, so that each
         // has to be written.
         r->axdraw.tic_minor = 1;
         r->axdraw.tic_major = 2;
     }},
    {"TICP", [](glbvar *r) { r->axdraw.tic_pos[1] = 2; }},
    {"TIMO", [](glbvar *r) { r->axdraw.time_colons = 1; }},
    {"TITL", [](glbvar *r) { std::memcpy(r->axdraw.title[3], "Title", 6); }},
    {"UNIT", [](glbvar *r) { r->msg.unit = 0; }},
    {"VIEW", [](glbvar *r) { r->plot3d.view_kind = 3; }},
    {"VKXB", [](glbvar *r) { r->plot3d.bar_shift_x = 9; }},
    {"VKYB", [](glbvar *r) { r->plot3d.bar_shift_y = 9; }},
    {"VKYT", [](glbvar *r) { r->axdraw.title_dist = 9; }},
    {"WIDB", [](glbvar *r) { r->plot3d.bar_width = 9; }},
    {"WIND", [](glbvar *r) { r->window.mode = 1; }},
    {"WINS", [](glbvar *r) { r->window.mode = 2; }},
    {"WINM", [](glbvar *r) { r->modes.win_end_mode = 4; }},
    {"ZSCA", [](glbvar *r) { r->bars.zscale_set = 1; }},
};

}  // namespace

// Each keyword, after its group was changed, gives back the very record
// that tvxini left.
TEST_F(Fresh, EachKeywordRestoresItsGroup)
{
    start();
    glbvar *rec = qqgglb();
    // A copy by value, taken after start, so that the later changes to the live record do not
    // touch it.
    const glbvar defaults = *rec;
    // The rows share one record and nothing but reset repairs it. If a keyword fails, its change
    // stays and later rows report it too, so the first failing keyword is the one to look at.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.keyword);
        row.spoil(rec);
        reset(row.keyword);
        // The reset call itself changes the routine name and perhaps the buffer fill; these are
        // levelled out before the comparison.
        const glbvar now = normalised(*rec, defaults);
        EXPECT_EQ(differing_groups(now, defaults), "");
        *rec = normalised(*rec, defaults);
    }
}

// reset("ALL") after changes in every group, and in lower case. The window
// mode (a level-0 setting) and the colour mode of included files are not
// plot-start defaults: only their own keywords reset them.
TEST_F(Fresh, AllRunsResall)
{
    start();
    glbvar *rec = qqgglb();
    const glbvar defaults = *rec;
    // Here the changes pile up before a single reset. Rows that write the same field overwrite one
    // another, as CLPM and NOCL do with clip_mode, so the final mix differs from what the rows do
    // singly.
    for (const Row &row : rows) {
        const std::string k = row.keyword;
        if (k != "WIND" && k != "WINS" && k != "FILC") row.spoil(rec);
    }
    reset("all");
    // reset("all") also undoes the errmod call made in start. The defaults were copied after that
    // call, so it has to be repeated before the records can match.
    errmod("PROT", "OFF");
    EXPECT_EQ(differing_groups(normalised(*rec, defaults), defaults), "");
}

// Only the first four characters count, upper-cased and without padding:
// ANGLE is ANGL, but ALLX and AL are not ALL.
TEST_F(Fresh, KeywordMatching)
{
    start();
    glbvar *rec = qqgglb();
    // The keyword has five letters in lower case, so this passes only if it is both cut to four
    // and upper-cased.
    rec->text.angle = 45;
    reset("angle");
    EXPECT_EQ(rec->text.angle, 0);

    // The second string is the keyword as the warning prints it, after cutting and upper-casing:
    // xyzzy becomes XYZZ, while al stays two letters and becomes AL.
    struct Bad {
        const char *keyword, *shown;
    } bad[] = {{"ALLX", "ALLX"}, {"al", "AL"}, {"xyzzy", "XYZZ"}, {"", ""}};
    for (const Bad &b : bad) {
        SCOPED_TRACE(b.keyword);
        // Two changes in different groups, one of them the angle that ANGL would clear. If a bad
        // keyword were taken for ALL, both would go back and the comparison would name text and
        // axdraw.
        rec->text.angle = 45;
        rec->axdraw.frame = 3;
        // Taken after the two changes, as it is this state, not the defaults, that a refused
        // keyword has to preserve.
        const glbvar before = *rec;
        testing::internal::CaptureStdout();
        reset(b.keyword);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, std::string(" <<<< Warning   2: Incorrect parameter in RESET!   (") + b.shown + ")\n");
        EXPECT_EQ(differing_groups(normalised(*rec, before), before), "");
    }
}

// The reset values that differ from the plot-start defaults.
TEST_F(Fresh, ValuesThatDifferFromResall)
{
    start();
    glbvar *rec = qqgglb();
    // The plot-start values are checked first, so the new ones below must come from the two
    // resets. SETB and SETE have no row in the table because they do not lead back to the
    // plot-start state.
    EXPECT_FLOAT_EQ(rec->text.index_shift, 0.6f);
    EXPECT_FLOAT_EQ(rec->text.index_size, 0.8f);
    reset("setb");
    reset("SETE");
    EXPECT_FLOAT_EQ(rec->text.index_shift, 0.8f);
    EXPECT_FLOAT_EQ(rec->text.index_size, 1.0f);

    // Index 29 is the thirtieth entry. The 2 is written first so that the 5 can come only from
    // reset.
    rec->curve.line_cycle[29] = 2;
    reset("LINC");
    EXPECT_EQ(rec->curve.line_cycle[29], 5);  // (30 mod 8) - 1

    reset("LABD");  // the contour label distance unrounded
    EXPECT_FLOAT_EQ(rec->bars.con_lab_dist, 500.0f);
}

TEST_F(Fresh, PlotStartDefaults)
{
    // Set before start, since units is refused once a plot is open. The plot-start lengths are
    // then divided by 2.54 and most are rounded to whole units.
    units("INCH");
    start();
    glbvar *rec = qqgglb();
    EXPECT_EQ(rec->text.height, 14);       // 36 / 2.54
    EXPECT_EQ(rec->axdraw.lab_dist[0], 9);  // 24 / 2.54
    EXPECT_EQ(rec->logo.size, 118);        // 300 / 2.54
    // The lower bound matters because a resolution of zero plot units would give no step at all.
    EXPECT_EQ(rec->plot3d.res_w, 1);         // 1 / 2.54 rounds to 0, taken as 1
    // This one stays a float and is not rounded: about 3.937.
    EXPECT_FLOAT_EQ(rec->symbol.circle_step, 10.0f / 2.54f);
    EXPECT_EQ(rec->axdraw.len[0], rec->axsys.def_len_x);
    // The third axis takes its default length from the second one.
    EXPECT_EQ(rec->axdraw.len[2], rec->axsys.def_len_y);
    // Without a user window the clipping edges are the last page coordinates themselves.
    EXPECT_EQ(rec->base.clip_r, rec->base.page_w);
    EXPECT_EQ(rec->base.clip_b, rec->base.page_h);
    const int sides[4] = {4, 2, 2, 4};
    // The bytes are compared directly, so the local array must keep the same element type and
    // order as the field.
    EXPECT_EQ(std::memcmp(rec->axdraw.sides, sides, sizeof sides), 0);
    // Built with an explicit length, so exactly five characters are compared and no terminator is
    // needed. num_mode is read the same way with four.
    EXPECT_EQ(std::string(rec->text.ctrl, 5), "[]$/\\");
    EXPECT_EQ(std::string(rec->text.num_mode, 4), ".000");
    EXPECT_EQ(rec->axdraw.day_form[1], 1);
    EXPECT_EQ(rec->axdraw.date_sep[2], '-');
    EXPECT_EQ(rec->light.lamp[0].on, 1);
    EXPECT_EQ(rec->light.lamp[7].on, 0);
    EXPECT_FLOAT_EQ(rec->light.ambient_term, 0.04f);

    // The first curve uses line style 0, the first basic colour and pattern 0.
    EXPECT_EQ(rec->curve.attr, 1);
    EXPECT_EQ(rec->curve.line_cycle[0], 0);
    EXPECT_EQ(rec->curve.colour_cycle[0], rec->colour.basic[0]);
    EXPECT_EQ(rec->curve.pattern_cycle[0], 0);
    // Eight line styles, 0 to 7, so the ninth entry starts again with 0.
    const int lines[10] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1};
    // Patterns run from 0 to 17, a cycle of eighteen, so index 18 is back at 0.
    const int patterns[3] = {16, 17, 0};  // entries 17, 18, 19
    EXPECT_EQ(std::memcmp(rec->curve.line_cycle, lines, sizeof lines), 0);
    EXPECT_EQ(std::memcmp(rec->curve.pattern_cycle + 16, patterns, sizeof patterns), 0);
    // Index 8 wraps to the first basic colour and index 7 is still the eighth, which fixes the
    // length of the colour cycle at eight.
    EXPECT_EQ(rec->curve.colour_cycle[8], rec->colour.basic[0]);
    EXPECT_EQ(rec->curve.colour_cycle[7], rec->colour.basic[7]);
}

// At level 0 reset writes every default but the colour table: setvlt
// refuses with its level warning, and nothing else warns.
TEST_F(Fresh, AllAtLevelZero)
{
    // No start here, so the level stays 0. getlev is called for its side effect, before the record
    // pointer is fetched; its result is not used.
    getlev();
    glbvar *rec = qqgglb();
    // The values written here differ from the defaults expected below, so a field that reset
    // skipped would show. They cover settings written directly as well as those that go through
    // setters.
    rec->axdraw.frame = 7;
    rec->text.height = 99;
    rec->text.angle = 30;
    rec->text.cur_alphabet = 0;
    rec->text.slant = 0.5f;
    rec->text.line_spacing = 3.0f;
    rec->text.coding = 2;
    rec->text.tex_italic = 0;
    std::memcpy(rec->text.ctrl, "^_%#!", 5);
    std::memcpy(rec->text.num_mode, ", +1", 4);
    testing::internal::CaptureStdout();
    reset("ALL");
    const std::string out = testing::internal::GetCapturedStdout();
    // The whole output is compared, so a second warning from another setter would fail the test as
    // surely as a missing one.
    EXPECT_EQ(out, " <<<< Warning   3: Incorrect level in SETVLT!   (   0)\n");
    EXPECT_EQ(rec->axdraw.frame, 1);
    EXPECT_EQ(rec->text.height, 36);
    EXPECT_EQ(rec->text.angle, 0);
    // The cosine was not changed above; it has to agree with the restored angle 0.
    EXPECT_FLOAT_EQ(rec->text.cos_a, 1.0f);
    EXPECT_EQ(rec->text.cur_alphabet, 1);
    // The text settings through their setters, without their level warnings.
    EXPECT_EQ(rec->text.slant, 0.0f);
    EXPECT_FLOAT_EQ(rec->text.line_spacing, 1.5f);
    EXPECT_EQ(rec->text.coding, 0);
    EXPECT_EQ(rec->text.tex_italic, 1);
    EXPECT_EQ(std::string(rec->text.ctrl, 5), "[]$/\\");
    EXPECT_EQ(std::string(rec->text.num_mode, 4), ".000");
    // The last table entry is still zero, which shows that the refused setvlt call filled nothing
    // in.
    EXPECT_EQ(rec->colour.table[255], 0);
    // The single groups too.
    rec->text.height = 99;
    // HEIGHT is cut to HEIG. The empty output shows that a single keyword passes at level 0
    // without a level warning, and the check below that it still took effect.
    const std::string one = tvxtest::output_of([] { reset("HEIGHT"); });
    EXPECT_EQ(one, "");
    EXPECT_EQ(rec->text.height, 36);
}

TEST_F(Fresh, ResattWithoutPlot)
{
    resatt();  // creates the record, no level check
    glbvar *rec = qqgglb();
    // An assertion that stops the test, because the lines below read through the pointer.
    ASSERT_NE(rec, nullptr);
    // The same first attribute number as after a full plot start, here reached through resatt
    // alone.
    EXPECT_EQ(rec->curve.attr, 1);
    EXPECT_EQ(rec->curve.attr_count, 1);
    EXPECT_EQ(rec->curve.legend_pending, 1);
    EXPECT_EQ(rec->symbol.marker, 0);
}
