// Colour tables and colour settings: the nine named tables, user tables
// and single entries, the current colour and the basic colours, the colour
// cycle of curves, HSV conversions, and qqsclr, the one path by which a
// colour reaches the device.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "kernel/device.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// Turns keywords, numbers and RGB values into indices of one 256-entry table of 0xRRGGBB values in
// rec->colour, and hands those indices to the device. setvlt is the hub: it fills the table and
// derives from it the basic colours, the curve cycle, the bounds and the background. setclr, color
// and setrgb each reduce their input to an index and end in qqsclr. The order of these enumerators
// must match kColourTables, because setvlt takes the keyword's position there as the table number.
// The HSV routines only convert values and touch no colour state.
enum Table { SMAL, RAIN, SPEC, GREY, RRAI, RSPE, RGRE, VGA, TEMP };

// The keywords of the colour tables as one list for jqqind.
constexpr auto table_keys = [] {
    // Each key takes five characters: four letters and a '+'. The last separator is a '\0'
    // instead, so the 45 characters form one C string.
    std::array<char, 9 * 5> list{};
    for (int i = 0; i < 9; i++) {
        for (int k = 0; k < 4; k++) list[i * 5 + k] = kColourTables[i].key[k];
        list[i * 5 + 4] = i < 8 ? '+' : '\0';
    }
    return list;
}();

// Nine entries only; load_table copies just these, so entries 9 to 255 keep whatever they held
// before.
const int32_t small_table[9] = {0x000000, 0xffffff, 0xff0000, 0x00ff00, 0x0000ff,
                                0xffff00, 0xff5500, 0x00ffff, 0xff00ff};

const int32_t vga_table[16] = {0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
                               0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff};

// Black at 0 and white at 255 frame the ramp, so the colours proper run from 1 to 254. basic_rows
// points into it by index: RED is 254, which holds 0xff0000. Moving an entry means changing that
// row too.
const int32_t rain_table[256] = {
    0x000000, 0x220044, 0x26004d, 0x2b0055, 0x2f005e, 0x330066, 0x33006f, 0x330077,
    0x330080, 0x330088, 0x330091, 0x330099, 0x3300a2, 0x3300aa, 0x3000b1, 0x2c00b8,
    0x2900be, 0x2500c5, 0x2200cc, 0x2200d5, 0x2200dd, 0x2200e6, 0x2200ee, 0x1e00f2,
    0x1900f7, 0x1500fb, 0x1100ff, 0x0d00ff, 0x0800ff, 0x0400ff, 0x0000ff, 0x0004ff,
    0x0008ff, 0x000cff, 0x0010ff, 0x0014ff, 0x0018ff, 0x001cff, 0x0020ff, 0x0024ff,
    0x0028ff, 0x002cff, 0x0030ff, 0x0033ff, 0x0036ff, 0x003aff, 0x003dff, 0x0040ff,
    0x0044ff, 0x0048ff, 0x004cff, 0x0050ff, 0x0054ff, 0x0058ff, 0x005cff, 0x0060ff,
    0x0064ff, 0x0068ff, 0x006cff, 0x0070ff, 0x0074ff, 0x0078ff, 0x007cff, 0x0080ff,
    0x0084ff, 0x0088ff, 0x008cff, 0x0090ff, 0x0093ff, 0x0096ff, 0x009aff, 0x009dff,
    0x00a0ff, 0x00a4ff, 0x00a8ff, 0x00acff, 0x00b0ff, 0x00b4ff, 0x00b8ff, 0x00bcff,
    0x00c0ff, 0x00c4ff, 0x00c8ff, 0x00ccff, 0x00d0ff, 0x00d4ff, 0x00d8ff, 0x00dcff,
    0x00e0ff, 0x00e4ff, 0x00e8ff, 0x00ecff, 0x00f0ff, 0x00f4ff, 0x00f8ff, 0x00fbff,
    0x00ffff, 0x00fffc, 0x00fff8, 0x00fff5, 0x00fff1, 0x00ffee, 0x00ffea, 0x00ffe5,
    0x00ffe1, 0x00ffdd, 0x00ffd9, 0x00ffd4, 0x00ffd0, 0x00ffcc, 0x00ffc8, 0x00ffc3,
    0x00ffbf, 0x00ffbb, 0x00ffb7, 0x00ffb2, 0x00ffae, 0x00ffaa, 0x00ffa1, 0x00ff99,
    0x00ff90, 0x00ff88, 0x00ff7f, 0x00ff77, 0x00ff6e, 0x00ff66, 0x00ff5f, 0x00ff58,
    0x00ff52, 0x00ff4b, 0x00ff44, 0x00ff3b, 0x00ff33, 0x00ff2a, 0x00ff22, 0x00ff19,
    0x00ff11, 0x00ff08, 0x00ff00, 0x09ff00, 0x11ff00, 0x1aff00, 0x22ff00, 0x2bff00,
    0x33ff00, 0x3cff00, 0x44ff00, 0x48ff00, 0x4dff00, 0x51ff00, 0x55ff00, 0x59ff00,
    0x5eff00, 0x62ff00, 0x66ff00, 0x69ff00, 0x6dff00, 0x70ff00, 0x74ff00, 0x77ff00,
    0x7bff00, 0x80ff00, 0x84ff00, 0x88ff00, 0x8cff00, 0x91ff00, 0x95ff00, 0x99ff00,
    0x9dff00, 0xa2ff00, 0xa6ff00, 0xaaff00, 0xaeff00, 0xb3ff00, 0xb7ff00, 0xbbff00,
    0xbfff00, 0xc4ff00, 0xc8ff00, 0xccff00, 0xd0ff00, 0xd5ff00, 0xd9ff00, 0xddff00,
    0xe0ff00, 0xe4ff00, 0xe7ff00, 0xebff00, 0xeeff00, 0xf2ff00, 0xf7ff00, 0xfbff00,
    0xffff00, 0xfffb00, 0xfff600, 0xfff200, 0xffee00, 0xffea00, 0xffe500, 0xffe100,
    0xffdd00, 0xffd900, 0xffd400, 0xffd000, 0xffcc00, 0xffc800, 0xffc300, 0xffbf00,
    0xffbb00, 0xffb800, 0xffb400, 0xffb100, 0xffad00, 0xffaa00, 0xffa600, 0xffa100,
    0xff9d00, 0xff9900, 0xff9500, 0xff9000, 0xff8c00, 0xff8800, 0xff8400, 0xff7f00,
    0xff7b00, 0xff7700, 0xff7300, 0xff6e00, 0xff6a00, 0xff6600, 0xff6200, 0xff5d00,
    0xff5900, 0xff5500, 0xff5100, 0xff4c00, 0xff4800, 0xff4400, 0xff4100, 0xff3d00,
    0xff3a00, 0xff3600, 0xff3300, 0xff2f00, 0xff2a00, 0xff2600, 0xff2200, 0xff1e00,
    0xff1900, 0xff1500, 0xff1100, 0xff0d00, 0xff0800, 0xff0400, 0xff0000, 0xffffff,
};
// Framed by black and white like rain_table, but the ramp starts at magenta: entry 1 is 0xff00ff,
// the MAGE number in the third row of basic_rows.
const int32_t spec_table[256] = {
    0x000000, 0xff00ff, 0xfa00ff, 0xf500ff, 0xf000ff, 0xeb00ff, 0xe600ff, 0xe100ff,
    0xdc00ff, 0xd700ff, 0xd200ff, 0xcd00ff, 0xc800ff, 0xc300ff, 0xbd00ff, 0xb800ff,
    0xb300ff, 0xae00ff, 0xa900ff, 0xa400ff, 0x9f00ff, 0x9a00ff, 0x9500ff, 0x9000ff,
    0x8b00ff, 0x8600ff, 0x8100ff, 0x7c00ff, 0x7700ff, 0x7200ff, 0x6d00ff, 0x6800ff,
    0x6300ff, 0x5e00ff, 0x5900ff, 0x5400ff, 0x4f00ff, 0x4a00ff, 0x4500ff, 0x3f00ff,
    0x3a00ff, 0x3500ff, 0x3000ff, 0x2b00ff, 0x2600ff, 0x2100ff, 0x1c00ff, 0x1700ff,
    0x1200ff, 0x0d00ff, 0x0800ff, 0x0300ff, 0x0000ff, 0x0007ff, 0x000cff, 0x0011ff,
    0x0016ff, 0x001bff, 0x0020ff, 0x0025ff, 0x002aff, 0x002fff, 0x0034ff, 0x0039ff,
    0x003eff, 0x0044ff, 0x0049ff, 0x004eff, 0x0053ff, 0x0058ff, 0x005dff, 0x0062ff,
    0x0067ff, 0x006cff, 0x0071ff, 0x0076ff, 0x007bff, 0x0080ff, 0x0085ff, 0x008aff,
    0x008fff, 0x0094ff, 0x0099ff, 0x009eff, 0x00a3ff, 0x00a8ff, 0x00adff, 0x00b2ff,
    0x00b7ff, 0x00bcff, 0x00c2ff, 0x00c7ff, 0x00ccff, 0x00d1ff, 0x00d6ff, 0x00dbff,
    0x00e0ff, 0x00e5ff, 0x00eaff, 0x00efff, 0x00f4ff, 0x00f9ff, 0x00ffff, 0x00fffb,
    0x00fff6, 0x00fff1, 0x00ffec, 0x00ffe7, 0x00ffe2, 0x00ffdd, 0x00ffd8, 0x00ffd3,
    0x00ffce, 0x00ffc9, 0x00ffc4, 0x00ffbe, 0x00ffb9, 0x00ffb4, 0x00ffaf, 0x00ffaa,
    0x00ffa5, 0x00ffa0, 0x00ff9b, 0x00ff96, 0x00ff91, 0x00ff8c, 0x00ff87, 0x00ff82,
    0x00ff7d, 0x00ff78, 0x00ff73, 0x00ff6e, 0x00ff69, 0x00ff64, 0x00ff5f, 0x00ff5a,
    0x00ff55, 0x00ff50, 0x00ff4b, 0x00ff46, 0x00ff41, 0x00ff3b, 0x00ff36, 0x00ff31,
    0x00ff2c, 0x00ff27, 0x00ff22, 0x00ff1d, 0x00ff18, 0x00ff13, 0x00ff0e, 0x00ff09,
    0x00ff04, 0x00ff00, 0x06ff00, 0x0bff00, 0x10ff00, 0x15ff00, 0x1aff00, 0x1fff00,
    0x24ff00, 0x29ff00, 0x2eff00, 0x33ff00, 0x38ff00, 0x3dff00, 0x43ff00, 0x48ff00,
    0x4dff00, 0x52ff00, 0x57ff00, 0x5cff00, 0x61ff00, 0x66ff00, 0x6bff00, 0x70ff00,
    0x75ff00, 0x7aff00, 0x7fff00, 0x84ff00, 0x89ff00, 0x8eff00, 0x93ff00, 0x98ff00,
    0x9dff00, 0xa2ff00, 0xa7ff00, 0xacff00, 0xb1ff00, 0xb6ff00, 0xbbff00, 0xc1ff00,
    0xc6ff00, 0xcbff00, 0xd0ff00, 0xd5ff00, 0xdaff00, 0xdfff00, 0xe4ff00, 0xe9ff00,
    0xeeff00, 0xf3ff00, 0xf8ff00, 0xfdff00, 0xffff00, 0xfff700, 0xfff200, 0xffed00,
    0xffe800, 0xffe300, 0xffde00, 0xffd900, 0xffd400, 0xffcf00, 0xffca00, 0xffc500,
    0xffc000, 0xffba00, 0xffb500, 0xffb000, 0xffab00, 0xffa600, 0xffa100, 0xff9c00,
    0xff9700, 0xff9200, 0xff8d00, 0xff8800, 0xff8300, 0xff7e00, 0xff7900, 0xff7400,
    0xff6f00, 0xff6a00, 0xff6500, 0xff6000, 0xff5b00, 0xff5600, 0xff5100, 0xff4c00,
    0xff4700, 0xff4200, 0xff3c00, 0xff3700, 0xff3200, 0xff2d00, 0xff2800, 0xff2300,
    0xff1e00, 0xff1900, 0xff1400, 0xff0f00, 0xff0a00, 0xff0500, 0xff0000, 0xffffff,
};

// Colour numbers of WHIT, RED, GREE, YELL, BLUE, ORAN, CYAN, MAGE and BLAC
// for the table families SMAL, RAIN, SPEC, GREY and VGA.
const int32_t basic_rows[5][9] = {
    {1, 2, 3, 5, 4, 6, 7, 8, 1},
    {255, 254, 138, 192, 30, 223, 96, 13, 0},
    {255, 254, 154, 205, 53, 235, 103, 1, 0},
    {255, 230, 185, 150, 95, 215, 175, 110, 255},
    {15, 4, 2, 14, 1, 12, 3, 5, 0},
};

// Folds the nine tables onto the five rows of basic_rows. A reversed table shares the row of its
// forward twin, and setvlt mirrors the numbers afterwards.
int basic_row(int t)
{
    switch (t) {
    case SMAL:
        return 0;
    case SPEC:
    case RSPE:
        return 2;
    case GREY:
    case RGRE:
        return 3;
    case VGA:
        return 4;
    default:  // RAIN, RRAI, TEMP
        return 1;
    }
}

bool reversed_table(int t) { return t == RRAI || t == RSPE || t == RGRE; }

// PostScript (POST), CGM, WMF and Java draw the first three tables dark on
// white paper: the BACK colour is 255 and the foreground 0.
bool paper_white(const glbvar *rec)
{
    // The reversed tables need no exception here: the reversal has already put white at entry 0
    // and black at 255, so background 0 and foreground 255 give dark on white by themselves.
    const int t = rec->colour.table_no;
    return qqdcap(rec, kCapPaperWhite) && (t == RAIN || t == SPEC || t == GREY);
}

// The entry exchanged with entry 0 for a reversed screen.
int top_entry(int t) { return t == SMAL ? 1 : (t == VGA ? 15 : 255); }

// Devices on which the effective screen mode REVE exchanges background and
// foreground: windows, PSCL, EPS, PS, PDF, SVG and the raster devices.
bool screen_reverses(const glbvar *rec) { return qqdcap(rec, kCapReverses); }

void swap_entries(glbvar *rec, int i, int j) { std::swap(rec->colour.table[i], rec->colour.table[j]); }

// Rounds to the nearest step: 0.5 gives 128. The slack that setrgb allows stays within a byte,
// since -0.001 gives 0 and 1.001 gives 255.
int to_byte(float v) { return static_cast<int>(255.0f * v + 0.5f); }

// Nothing is masked, so each part must already be 0 to 255 or it would spill into its neighbour.
// Example: 255, 85, 0 gives 0xff5500.
int32_t pack(int r, int g, int b) { return r * 65536 + g * 256 + b; }

// A colour number as an index into the table, whatever a caller passed.
int entry_index(int n) { return ((n % 256) + 256) % 256; }

// The reverse of pack, scaled to 0..1; a null pointer skips that component, so a caller may ask
// for just one.
void unpack(int32_t c, float *r, float *g, float *b)
{
    if (r != nullptr) *r = static_cast<float>((c >> 16) & 0xff) / 255.0f;
    if (g != nullptr) *g = static_cast<float>((c >> 8) & 0xff) / 255.0f;
    if (b != nullptr) *b = static_cast<float>(c & 0xff) / 255.0f;
}

bool in_range(float v, float lo, float hi) { return v >= lo && v <= hi; }  // false for NaN

// Writes only the entries that the table defines and leaves the rest alone; a number outside the
// enumeration changes nothing.
void load_table(glbvar *rec, int t)
{
    int32_t *e = rec->colour.table;
    const bool white_first = qqdcap(rec, kCapWhiteSmall);
    switch (t) {
    case SMAL:
        std::memcpy(e, small_table, sizeof small_table);
        // Entry 0 becomes white and entry 1 black, so the foreground number 1 from qqfgclr still
        // contrasts with entry 0.
        if (white_first) swap_entries(rec, 0, 1);
        break;
    case RAIN:
    case RRAI:
        std::memcpy(e, rain_table, sizeof rain_table);
        break;
    case SPEC:
    case RSPE:
        std::memcpy(e, spec_table, sizeof spec_table);
        break;
    case GREY:
    case RGRE:
        // The factor repeats i in all three bytes: 200 gives 0xc8c8c8.
        for (int i = 0; i < 256; i++) e[i] = i * 0x010101;
        break;
    case VGA:
        std::memcpy(e, vga_table, sizeof vga_table);
        if (white_first) swap_entries(rec, 0, 15);
        break;
    case TEMP:
        for (int i = 0; i < 256; i++) {
            // Three overlapping ramps run from black through red and yellow to white: red rises up
            // to 149 and is then full, green starts at 120, blue at 190. Entry 200 is 255, 151,
            // 39, and entry 255 reaches exactly 255 in all three.
            const int red = i <= 149 ? static_cast<int>(static_cast<float>(i) * 1.7f + 0.5f) : 255;
            const int green = i <= 119 ? 0 : static_cast<int>(static_cast<float>(i - 120) * 17.0f / 9.0f + 0.5f);
            const int blue = i <= 189 ? 0 : static_cast<int>(static_cast<float>(i - 190) * 51.0f / 13.0f + 0.5f);
            e[i] = pack(red, green, blue);
        }
        break;
    default:
        break;
    }
    // Stops at 128 because each swap settles two entries; running to 255 would exchange every pair
    // twice and restore the forward order.
    if (reversed_table(t))
        for (int i = 0; i < 128; i++) swap_entries(rec, i, 255 - i);
}

}  // namespace

// Depends on table_no alone, not on the table's contents, so the number stays the same when a
// reversed screen exchanges the entries. setvlt must store table_no before it calls this.
int qqfgclr(const glbvar *rec)
{
    if (paper_white(rec)) return 0;
    if (rec->colour.table_no == SMAL) return 1;
    if (rec->colour.table_no == VGA) return 15;
    return 255;
}

// The devices that keep a palette (windows, the raster and the pixel mode
// of PostScript and PDF) take the table; the other devices get colours one
// at a time through qqsclr.
void shwvlt(glbvar *rec) { qqdvlt(rec); }

void qqsclr(glbvar *rec, int n)
{
    // Runs before the device changes colour, so that what qqstrk sends out still belongs to the
    // old one; a nonzero flushing flag skips it.
    if (rec->wintab.flushing == 0) qqstrk(rec);
    qqdclr(rec, n);
    // Stored last, so qqstrk and qqdclr still find the previous number in rec. The number is not
    // range-checked here, and an unchanged one is passed on too: after a new table the same number
    // can mean another colour.
    rec->colour.current = n;
}

extern "C" {

// The steps build on each other: table number, basic colours, table entries, curve cycle, bounds,
// then the reversed screen, and only at the end the device. An unknown keyword returns before
// anything is changed.
void setvlt(const char *keyword)
{
    glbvar *rec = jqqlev(1, 3, "SETVLT");
    if (rec == nullptr) return;
    const int i = jqqind(table_keys.data(), 9, keyword);
    if (i == 0) return;
    int t = i - 1;
    // The keyword must still be a valid one; only then is it replaced by SMAL, and everything
    // below follows the replacement.
    if (qqdcap(rec, kCapSmallOnly)) t = SMAL;
    tvx_colour &c = rec->colour;
    c.table_no = t;

    // The size of c.basic decides how much is copied, so it must not exceed a row of nine.
    std::memcpy(c.basic, basic_rows[basic_row(t)], sizeof c.basic);
    // WHIT becomes number 0, the black entry of these three tables, instead of 255.
    if (qqdcap(rec, kCapBlackBasic) && (t == RAIN || t == SPEC || t == GREY)) c.basic[0] = 0;
    // Follows the mirrored entries: RED is 254 in RAIN and 1 in RRAI, and both hold 0xff0000. WHIT
    // and BLAC, the first and last, are left out and keep their numbers.
    if (reversed_table(t))
        for (int k = 1; k <= 7; k++) c.basic[k] = 255 - c.basic[k];

    // A table given to myvlt at level 0 survives this one call: the keyword then sets only the
    // numbers and bounds, not the entries. The flag is used up here, so the next setvlt loads its
    // named table.
    if (c.user_table == 1)
        c.user_table = 0;
    else
        load_table(rec, t);

    // Repeats the first eight basic colours over the thirty places and never uses BLAC: place 9
    // gets WHIT again, and place 30 gets ORAN, since 30 % 8 is 6. This overwrites earlier clrcyc
    // settings.
    for (int k = 1; k <= 30; k++) rec->curve.colour_cycle[k - 1] = c.basic[(k % 8 == 0 ? 8 : k % 8) - 1];

    c.bound_lo = 0;
    c.bound_hi = (t == SMAL) ? 9 : (t == VGA ? 15 : 255);
    c.back = paper_white(rec) ? 255 : 0;
    const int fore = qqfgclr(rec);
    // Taken before the bounds may be exchanged below, so the range stays ascending: 1 to 254 for a
    // full table.
    c.range_lo = c.bound_lo + 1;
    c.range_hi = c.bound_hi - 1;

    // 2 is the number scrmod gives REVE. The contents of the two entries change places while fore
    // and back keep their numbers, so what is drawn in them changes look without any caller
    // knowing.
    if (rec->modes.eff_screen == 2 && screen_reverses(rec)) {
        swap_entries(rec, 0, top_entry(t));
        std::swap(c.bound_lo, c.bound_hi);
    }
    // The table goes out before the colour is chosen, so that a device with a palette does not
    // select fore from the old one.
    shwvlt(rec);
    qqsclr(rec, fore);
}

// At level 0 the entries only wait for the next setvlt; at higher levels they go to the device at
// once, and the next setvlt replaces them. With n below 256 the entries from n on stay as they
// are.
void myvlt(const float *r, const float *g, const float *b, int n)
{
    glbvar *rec = jqqlev(0, 3, "MYVLT");
    if (rec == nullptr) return;
    if (jqqval(n, 1, 256) != 0) return;
    if (r == nullptr || g == nullptr || b == nullptr) {
        warnin(2);
        return;
    }
    // All values are checked before the first one is stored, so a bad triple leaves the table
    // untouched.
    for (int i = 0; i < n; i++) {
        if (!in_range(r[i], 0.0f, 1.0f) || !in_range(g[i], 0.0f, 1.0f) || !in_range(b[i], 0.0f, 1.0f)) {
            warnin(2);
            return;
        }
    }
    for (int i = 0; i < n; i++) rec->colour.table[i] = pack(to_byte(r[i]), to_byte(g[i]), to_byte(b[i]));
    if (rec->base.level == 0)
        rec->colour.user_table = 1;
    else
        shwvlt(rec);
}

// Changes one entry, not the current colour number. It does not go through qqsclr, and the basic
// colours keep their numbers even if the entry behind one of them now looks different.
void setind(int index, float r, float g, float b)
{
    glbvar *rec = jqqlev(1, 3, "SETIND");
    if (rec == nullptr) return;
    if (jqqval(index, 0, 255) != 0) return;
    if (!in_range(r, 0.0f, 1.0f) || !in_range(g, 0.0f, 1.0f) || !in_range(b, 0.0f, 1.0f)) {
        warnin(2);
        return;
    }
    rec->colour.table[index] = pack(to_byte(r), to_byte(g), to_byte(b));
    cmap();
    shwvlt(rec);
}

// Picks the closest existing entry instead of adding a new one, so the result is only as exact as
// the table. It searches the live entries, including changes by myvlt, setind and revscr.
void setrgb(float r, float g, float b)
{
    glbvar *rec = jqqlev(1, 3, "SETRGB");
    if (rec == nullptr) return;
    if (!in_range(r, -0.001f, 1.001f) || !in_range(g, -0.001f, 1.001f) || !in_range(b, -0.001f, 1.001f)) {
        warnin(2);
        return;
    }
    const int ir = to_byte(r), ig = to_byte(g), ib = to_byte(b);
    const int t = rec->colour.table_no;
    // Only entries the current table defines are searched; leftovers above them, or entries setind
    // put there, are never chosen.
    const int count = (t == SMAL) ? 9 : (t == VGA ? 16 : 256);
    // The start value lies above the largest possible sum, 3 * 255 = 765, so entry 0 always
    // replaces it.
    int best = 0, best_sum = 1 << 30;
    for (int i = 0; i < count; i++) {
        const int32_t e = rec->colour.table[i];
        const int sum = std::abs(((e >> 16) & 0xff) - ir) + std::abs(((e >> 8) & 0xff) - ig) + std::abs((e & 0xff) - ib);
        // The strict comparison gives a tie to the lower index. Under an unchanged SMAL, 1.0, 0.4,
        // 0.0 becomes 255, 102, 0; entry 6 (0xff5500) is off by 17 and red by 102, so 6 wins.
        if (sum < best_sum) {
            best_sum = sum;
            best = i;
        }
    }
    qqsclr(rec, best);
}

void setclr(int n)
{
    glbvar *rec = jqqlev(1, 3, "SETCLR");
    if (rec == nullptr) return;
    // The limit is 255 whatever the table, so numbers past the entries of SMAL or VGA are accepted
    // as well.
    if (jqqval(n, 0, 255) != 0) return;
    qqsclr(rec, n);
}

void color(const char *keyword)
{
    glbvar *rec = jqqlev(1, 3, "COLOR");
    if (rec == nullptr) return;
    // The first nine keywords stand in the column order of basic_rows, so the position minus one
    // indexes basic. Under SMAL, ORAN is position 6 and gives basic[5], number 6.
    const int i = jqqind("WHIT+RED +GREE+YELL+BLUE+ORAN+CYAN+MAGE+BLAC+FORE+BACK", 11, keyword);
    if (i == 0) return;
    int n;
    if (i <= 9)
        n = rec->colour.basic[i - 1];
    else if (i == 10)
        n = qqfgclr(rec);
    else
        n = rec->colour.back;
    qqsclr(rec, n);
}

void clrcyc(int index, int colour)
{
    glbvar *rec = chkini("CLRCYC");
    if (jqqval(index, 1, 30) != 0) return;
    if (jqqval(colour, 0, 255) != 0) return;
    // Index counts from 1. Call this after setvlt, which refills all thirty places.
    rec->curve.colour_cycle[index - 1] = colour;
}

void revscr(void)
{
    glbvar *rec = jqqlev(1, 3, "REVSCR");
    if (rec == nullptr) return;
    // Exchanges contents, not numbers, so a second call restores the first state. The partner of
    // entry 0 depends on the table: 1, 15 or 255.
    swap_entries(rec, 0, top_entry(rec->colour.table_no));
    qqdrev(rec);
}

int getclr(void)
{
    glbvar *rec = jqqlev(1, 3, "GETCLR");
    // A failed level check also returns 0, which is a valid colour number too.
    return rec ? rec->colour.current : 0;
}

void getrgb(float *r, float *g, float *b)
{
    glbvar *rec = jqqlev(1, 3, "GETRGB");
    if (rec == nullptr) return;
    // The index is folded because qqsclr stores any number it is given: 256 reads entry 0 and -1
    // reads entry 255.
    unpack(rec->colour.table[entry_index(rec->colour.current)], r, g, b);
}

void getind(int index, float *r, float *g, float *b)
{
    glbvar *rec = jqqlev(1, 3, "GETIND");
    if (rec == nullptr) return;
    if (jqqval(index, 0, 255) != 0) return;
    unpack(rec->colour.table[index], r, g, b);
}

// The result points into rec's own buffer, which the next call overwrites; a caller that needs the
// name longer must copy it.
const char *getvlt(void)
{
    glbvar *rec = jqqlev(1, 3, "GETVLT");
    if (rec == nullptr) return "";
    const int t = rec->colour.table_no;
    const char *name = (t >= 0 && t < 9) ? kColourTables[t].name : "";
    std::snprintf(rec->colour.table_name, sizeof rec->colour.table_name, "%s", name);
    return rec->colour.table_name;
}

void hsvrgb(float h, float s, float v, float *r, float *g, float *b)
{
    if (jqqlev(0, 3, "HSVRGB") == nullptr) return;
    if (!in_range(h, -0.0001f, 360.0001f) || !in_range(s, -0.0001f, 1.0001f) || !in_range(v, -0.0001f, 1.0001f)) {
        warnin(2);
        return;
    }
    // The hue circle is cut into six sectors of 60 degrees: i is the sector and f the position
    // inside it. For h = 90, s = v = 1, i is 1 and f is 0.5, so p = 0 and q = 0.5, giving 0.5, 1,
    // 0. At h = 360, i is 6 and f is 0, so t equals p and the result is that of h = 0.
    const float x = h / 60.0f;
    int i = static_cast<int>(x);
    const float f = x - static_cast<float>(i);
    const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    float rr, gg, bb;
    switch (i) {
    case 1:
        rr = q, gg = v, bb = p;
        break;
    case 2:
        rr = p, gg = v, bb = t;
        break;
    case 3:
        rr = p, gg = q, bb = v;
        break;
    case 4:
        rr = t, gg = p, bb = v;
        break;
    case 5:
        rr = v, gg = p, bb = q;
        break;
    default:  // 0, and 6 for h = 360
        rr = v, gg = t, bb = p;
        break;
    }
    if (r != nullptr) *r = rr;
    if (g != nullptr) *g = gg;
    if (b != nullptr) *b = bb;
}

void rgbhsv(float r, float g, float b, float *h, float *s, float *v)
{
    if (jqqlev(0, 3, "RGBHSV") == nullptr) return;
    if (!in_range(r, -0.0001f, 1.0001f) || !in_range(g, -0.0001f, 1.0001f) || !in_range(b, -0.0001f, 1.0001f)) {
        warnin(2);
        return;
    }
    const float mx = std::fmax(r, std::fmax(g, b));
    const float mn = std::fmin(r, std::fmin(g, b));
    // The test keeps black from dividing by zero; its saturation is 0.
    const float ss = (mx != 0.0f) ? (mx - mn) / mx : 0.0f;
    float hh = 0.0f;
    // Greys have no hue and d would be 0, so they skip this block and report h = 0.
    if (ss != 0.0f) {
        const float d = mx - mn;
        // Each value is the distance from the largest component as a share of the spread: 0 for
        // the largest, 1 for the smallest.
        const float rc = (mx - r) / d, gc = (mx - g) / d, bc = (mx - b) / d;
        // Exact comparison works because mx and mn are copies of inputs. The largest component and
        // the smallest one fix the sector: 0.5, 1, 0 has g largest and b smallest, so 1 + 0.5 =
        // 1.5, or 90 degrees. Pure red gives 5 + 1 = 6 and is reported as 360, not 0, which hsvrgb
        // accepts.
        if (r == mx)
            hh = (g == mn) ? 5.0f + bc : 1.0f - gc;
        else if (g == mx)
            hh = (b == mn) ? 1.0f + rc : 3.0f - bc;
        else
            hh = (r == mn) ? 3.0f + gc : 5.0f - rc;
        hh *= 60.0f;
    }
    if (h != nullptr) *h = hh;
    if (s != nullptr) *s = ss;
    if (v != nullptr) *v = mx;
}

void clrmod(const char *keyword)
{
    glbvar *rec = jqqlev(0, 0, "CLRMOD");
    if (rec == nullptr) return;
    const int i = jqqind("NONE+FULL+CONT", 3, keyword);
    // Stores 0, 1 or 2 in keyword order; an unknown keyword keeps the old mode.
    if (i != 0) rec->colour.mode = i - 1;
}

void scrmod(const char *keyword)
{
    glbvar *rec = jqqlev(0, 0, "SCRMOD");
    if (rec == nullptr) return;
    const int i = jqqind("ERAS+NOER+REVE+NORE+AUTO", 5, keyword);
    if (i == 0) return;
    // NORE is stored as 0 just like ERAS, so the value 3 never occurs; NOER is 1, REVE 2 and AUTO
    // 4.
    rec->modes.screen_mode = (i == 4) ? 0 : i - 1;
}

}  // extern "C"
