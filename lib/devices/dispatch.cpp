// Device dispatch: the entries through which the library reaches the
// writers. The device table (devtable.h) gives each device number its
// row: family, keywords, file extension, capabilities, writer, and the
// rules that turn plot points into the device's units and set its scale.
// This is the one place that knows which device numbers form which family.
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "devices/bdf.h"
#include "devices/devices.h"
#include "devices/devtable.h"
#include "devices/pixels.h"
#include "devices/pixeltarget.h"
#include "devices/x11.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

using devtable::device_table;

// The capabilities that mirror writer entries: a device fills solid
// polygons itself when its writer has a polygon entry, draws line widths
// when it has a width entry, and caps, joins and miter limits when it has
// all three.
constexpr unsigned kEntryCaps = kCapNativeFill | kCapLineWidths | kCapCapsJoins;

unsigned entry_caps(const WriterOps *w)
{
    if (w == nullptr) return 0;
    unsigned caps = 0;
    if (w->polygon != nullptr) caps |= kCapNativeFill;
    if (w->width != nullptr) caps |= kCapLineWidths;
    if (w->cap != nullptr && w->join != nullptr && w->miter != nullptr) caps |= kCapCapsJoins;
    return caps;
}

// Checks of the rows, made when the dispatch is compiled.

constexpr bool keyword_char(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' '; }

constexpr int key_count(const char *keys)
{
    int n = 0;
    while (keys[n] != '\0') n++;
    return n % 4 == 0 ? n / 4 : -1;
}

constexpr bool same_key(const char *a, const char *b)
{
    for (int i = 0; i < 4; i++)
        if (a[i] != b[i]) return false;
    return true;
}

// A keyword of four letters, digits or trailing blanks, outside MET1-MET9
// (which the keyword search gives the full-size window).
constexpr bool good_key(const char *k)
{
    if (k[0] == ' ') return false;
    for (int i = 0; i < 4; i++) {
        if (!keyword_char(k[i])) return false;
        if (i > 0 && k[i - 1] == ' ' && k[i] != ' ') return false;
    }
    return !(k[0] == 'M' && k[1] == 'E' && k[2] == 'T' && k[3] >= '1' && k[3] <= '9');
}

// A row of a device (a row with keywords) has one number, an extension
// and both rules, and writes none of the capabilities that come from the
// writer; a row of no device has a family and nothing else. Its writer is
// asked at the plot start instead (with the sanitizers' null checks an
// address is no constant): a device without one draws nothing.
constexpr bool good_row(const DeviceRow &r)
{
    if (r.first < 1 || r.first > r.last || r.family == Family::None) return false;
    if ((r.caps & kEntryCaps) != 0 || r.keys == nullptr || r.ext == nullptr) return false;
    const int keys = key_count(r.keys);
    if (keys == 0) return r.caps == 0 && r.conversion.turn == Turn::Unset && r.scale.form == ScaleForm::Unset;
    if (keys < 0 || r.first != r.last) return false;
    for (int i = 0; i < keys; i++)
        if (!good_key(r.keys + 4 * i)) return false;
    return r.conversion.turn != Turn::Unset && r.scale.form != ScaleForm::Unset;
}

constexpr bool is_device(const DeviceRow &r) { return key_count(r.keys) > 0; }

constexpr bool overlap(const DeviceRow &a, const DeviceRow &b) { return a.first <= b.last && b.first <= a.last; }

// Whether a keyword of row r is a keyword of row q.
constexpr bool shares_key(const DeviceRow &r, const DeviceRow &q)
{
    for (int i = 0; i < key_count(r.keys); i++)
        for (int j = 0; j < key_count(q.keys); j++)
            if (same_key(r.keys + 4 * i, q.keys + 4 * j)) return true;
    return false;
}

constexpr int kRows = sizeof device_table / sizeof device_table[0];

constexpr bool rows_good()
{
    for (const DeviceRow &r : device_table)
        if (!good_row(r)) return false;
    return true;
}

// No two devices share a number or a keyword.
constexpr bool devices_apart()
{
    for (int i = 0; i < kRows; i++)
        for (int j = i + 1; j < kRows; j++) {
            const DeviceRow &a = device_table[i], &b = device_table[j];
            if (is_device(a) && is_device(b) && overlap(a, b)) return false;
            if (shares_key(a, b)) return false;
        }
    return true;
}

// Every built-in family has a device.
constexpr bool families_served()
{
    for (int f = static_cast<int>(Family::Window); f <= static_cast<int>(Family::Svg); f++) {
        bool served = false;
        for (const DeviceRow &r : device_table)
            if (static_cast<int>(r.family) == f && is_device(r)) served = true;
        if (!served) return false;
    }
    return true;
}

constexpr int last_number()
{
    int n = 0;
    for (const DeviceRow &r : device_table) n = r.last > n ? r.last : n;
    return n;
}

// The row of each number up to the highest number of a row, as the index
// of the first row that holds it (kNoRow for none): the family of a number
// and its row without a search, on every pen move.
constexpr int kLastNumber = last_number();
constexpr unsigned char kNoRow = 0xFF;
struct RowIndex {
    unsigned char at[kLastNumber + 1];
};

constexpr RowIndex make_index()
{
    RowIndex ix{};
    for (int n = 0; n <= kLastNumber; n++) ix.at[n] = kNoRow;
    for (int i = kRows - 1; i >= 0; i--)
        for (int n = device_table[i].first; n <= device_table[i].last; n++) ix.at[n] = static_cast<unsigned char>(i);
    return ix;
}

constexpr RowIndex row_index = make_index();

// The same index as the rows themselves, so that a pen move reaches its
// row in one step.
struct RowPointers {
    const DeviceRow *at[kLastNumber + 1];
};

constexpr RowPointers make_pointers()
{
    RowPointers p{};
    for (int n = 0; n <= kLastNumber; n++) p.at[n] = row_index.at[n] == kNoRow ? nullptr : &device_table[row_index.at[n]];
    return p;
}

constexpr RowPointers row_pointers = make_pointers();

// Every row is the row of some number (no row hides behind earlier ones).
constexpr bool rows_reached()
{
    for (int i = 0; i < kRows; i++) {
        bool reached = false;
        for (int n = device_table[i].first; n <= device_table[i].last; n++)
            if (row_index.at[n] == i) reached = true;
        if (!reached) return false;
    }
    return true;
}

static_assert(kRows < kNoRow, "row numbers fit the index");
static_assert(rows_good(), "every device row has one number, keywords, an extension and both rules");
static_assert(devices_apart(), "no two devices share a number or a keyword");
static_assert(families_served(), "every family has a device");
static_assert(rows_reached(), "no row is hidden by an earlier row holding the same numbers");

// Rows added at run time, for writers outside the library: searched after
// the table, for the numbers it does not hold.
constexpr int kAddedRows = 4;
DeviceRow added_rows[kAddedRows];
int added_count = 0;

const DeviceRow kNoDevice{};

inline const DeviceRow &row_of(int dev)
{
    if (static_cast<unsigned>(dev) <= static_cast<unsigned>(kLastNumber)) {
        const DeviceRow *row = row_pointers.at[dev];
        if (row != nullptr) return *row;
    }
    for (int i = 0; i < added_count; i++)
        if (added_rows[i].first <= dev && dev <= added_rows[i].last) return added_rows[i];
    return kNoDevice;
}

const WriterOps *writer_of(const glbvar *rec) { return row_of(rec->base.device).writer; }

// Rounds a non-negative or negative device coordinate the library's way:
// add one half and truncate toward zero. A point far off the page (an
// extreme origin or clipping window) is first held at a bound a writer's
// int arithmetic can take, and a point that is not a number goes to 0.
constexpr float kDeviceBound = 1.0e9f;
int rnd(float v)
{
    if (!(v == v)) return 0;
    if (v > kDeviceBound) return static_cast<int>(kDeviceBound);
    if (v < -kDeviceBound) return -static_cast<int>(kDeviceBound);
    return static_cast<int>(v + 0.5f);
}

// The device scale of a row's scale rule, and whether and to what the
// scaling mode DOWN limits it. f converts plot units to tenths of a
// millimetre.
float device_scale(const glbvar *rec, const ScaleRule &rule, bool *down_limited, float *limit)
{
    const float W = static_cast<float>(rec->base.page_w);
    const float H = static_cast<float>(rec->base.page_h);
    const bool rot = rec->modes.page_rot == 1;
    const float Wp = rot ? H : W, Hp = rot ? W : H;
    const float f = rec->scale.factor * rec->scale.unit;
    const float w1 = static_cast<float>(rec->window.w) - 1.0f, h1 = static_cast<float>(rec->window.h) - 1.0f;
    const bool raster = rule.form == ScaleForm::Raster;
    *down_limited = rule.down != Down::None;
    *limit = 0.0f;
    if (rule.down != Down::None) {
        const bool wide = rule.down == Down::Turned ? Wp > Hp : W > H;
        const float n = wide ? (raster ? w1 : rule.wide_n) : (raster ? h1 : rule.tall_n);
        *limit = n * f / (wide ? rule.wide_d : rule.tall_d);
    }
    switch (rule.form) {
    case ScaleForm::Sides:
        return std::fmin(rule.a / std::fmax(W, H), rule.b / std::fmin(W, H));
    case ScaleForm::TurnedSides:
        return std::fmin(rule.a / Wp, rule.b / Hp);
    case ScaleForm::Raster:
        return std::fmin(w1 / Wp, h1 / Hp);
    case ScaleForm::LongSide:
        return rule.a / std::fmax(W, H);
    case ScaleForm::Millimetre:
        return f * rule.a / rule.b;
    case ScaleForm::One:
    case ScaleForm::Unset:
        break;
    }
    return 1.0f;
}

// The one device rotation and scaling: a plot point in the units of a
// device of conversion c.
inline void device_point(const glbvar *rec, const Conversion &c, float x, float y, float *px, float *py)
{
    const float s = rec->scale.dev;
    const float W = static_cast<float>(rec->base.page_w);
    const float H = static_cast<float>(rec->base.page_h);
    bool turn = false;
    switch (c.turn) {
    case Turn::Rotated:
        turn = rec->modes.page_rot == 1;
        break;
    case Turn::Portrait:
        turn = !(W > H);
        break;
    case Turn::Landscape:
        turn = W > H && rec->modes.page_rot != 2;
        break;
    case Turn::Never:
    case Turn::Unset:
        break;
    }
    // The form's bits: the axes exchanged, the first and the second
    // coordinate measured from the far page edge.
    const unsigned form = static_cast<unsigned>(turn ? c.turned : c.plain);
    const bool swap = (form & 1u) != 0;
    const float u = swap ? y : x, v = swap ? x : y;
    const float u_edge = swap ? H : W, v_edge = swap ? W : H;
    float dx = ((form & 4u) != 0 ? u_edge - u : u) * s;
    float dy = ((form & 2u) != 0 ? v_edge - v : v) * s;
    if (c.round) {
        dx = static_cast<float>(rnd(dx));
        dy = static_cast<float>(rnd(dy));
    }
    *px = dx;
    *py = dy;
}

// The conversions of the table, each once, and the number of each device
// number's conversion among them: on the pen's road the conversion of a
// device of the table is a case whose rules the compiler folds into its
// code, and only a row added at run time takes them from the row.
constexpr bool same_conversion(const Conversion &a, const Conversion &b)
{
    return a.turn == b.turn && a.plain == b.plain && a.turned == b.turned && a.round == b.round;
}

constexpr int conversion_count()
{
    int n = 0;
    for (int i = 0; i < kRows; i++) {
        bool seen = !is_device(device_table[i]);
        for (int j = 0; j < i && !seen; j++)
            seen = is_device(device_table[j]) && same_conversion(device_table[i].conversion, device_table[j].conversion);
        if (!seen) n++;
    }
    return n;
}

constexpr int kConversions = conversion_count();

struct ConversionList {
    Conversion at[kConversions];
};

constexpr ConversionList make_conversions()
{
    ConversionList list{};
    int n = 0;
    for (const DeviceRow &r : device_table) {
        if (!is_device(r)) continue;
        bool seen = false;
        for (int j = 0; j < n; j++) seen = seen || same_conversion(list.at[j], r.conversion);
        if (!seen) list.at[n++] = r.conversion;
    }
    return list;
}

constexpr ConversionList conversions = make_conversions();

constexpr unsigned char kOwnConversion = 0xFF;
struct ConversionIndex {
    unsigned char at[kLastNumber + 1];
};

constexpr ConversionIndex make_conversion_index()
{
    ConversionIndex ix{};
    for (int n = 0; n <= kLastNumber; n++) {
        ix.at[n] = kOwnConversion;
        if (row_index.at[n] == kNoRow) continue;
        for (int j = 0; j < kConversions; j++)
            if (same_conversion(conversions.at[j], device_table[row_index.at[n]].conversion))
                ix.at[n] = static_cast<unsigned char>(j);
    }
    return ix;
}

constexpr ConversionIndex conversion_index = make_conversion_index();
static_assert(kConversions < kOwnConversion, "conversion numbers fit the index");

template <std::size_t... I>
inline void table_point(int id, const glbvar *rec, const Conversion &own, float x, float y, float *px, float *py,
                        std::index_sequence<I...>)
{
    const bool done = ((id == static_cast<int>(I) && (device_point(rec, conversions.at[I], x, y, px, py), true)) || ...);
    if (!done) device_point(rec, own, x, y, px, py);
}

// A plot point in the units of device dev of row row.
inline void convert(const glbvar *rec, int dev, const DeviceRow &row, float x, float y, float *px, float *py)
{
    const int id = static_cast<unsigned>(dev) <= static_cast<unsigned>(kLastNumber) ? conversion_index.at[dev]
                                                                                     : kOwnConversion;
    table_point(id, rec, row.conversion, x, y, px, py, std::make_index_sequence<kConversions>{});
}

// Whether a row added at run time keeps apart from every other row: no
// number of another row, no keyword of another device.
bool keeps_apart(const DeviceRow &row)
{
    for (int n = row.first; n <= row.last && n <= kLastNumber; n++)
        if (n >= 0 && row_index.at[n] != kNoRow) return false;
    for (const DeviceRow &q : device_table)
        if (shares_key(row, q)) return false;
    for (int i = 0; i < added_count; i++)
        if (overlap(row, added_rows[i]) || shares_key(row, added_rows[i])) return false;
    return true;
}

}  // namespace

const DeviceRow &qqdrow(int dev) { return row_of(dev); }

Family qqdfam(int dev) { return row_of(dev).family; }

bool qqdadd(const DeviceRow &row)
{
    for (int i = 0; i < added_count; i++)
        if (added_rows[i].first == row.first && added_rows[i].last == row.last && added_rows[i].writer == row.writer)
            return true;
    const bool fits = row.writer != nullptr && good_row(row) && is_device(row);
    if (!fits || added_count == kAddedRows || !keeps_apart(row)) {
        warni1(2, row.first);
        return false;
    }
    added_rows[added_count++] = row;
    return true;
}

bool qqdcap(const glbvar *rec, unsigned cap)
{
    const DeviceRow &row = row_of(rec->base.device);
    unsigned caps = row.caps;
    if ((cap & kEntryCaps) != 0) caps |= entry_caps(row.writer);
    return (caps & cap) != 0;
}

int qqdslot(int dev)
{
    if (dev == kDevXwnd) return 1;
    return qqdfam(dev) == Family::Window && dev >= 72 ? dev - 71 : 0;
}

namespace {

// The device of a blank-padded keyword among rows, or 0.
int keyword_device(const DeviceRow *rows, int n, const char key[4])
{
    for (int i = 0; i < n; i++) {
        const DeviceRow &r = rows[i];
        for (int k = 0; k < key_count(r.keys); k++)
            if (std::memcmp(r.keys + 4 * k, key, 4) == 0) return r.first;
    }
    return 0;
}

}  // namespace

int qqgdnr(const char *keyword)
{
    char key[5];
    int i = 0;
    for (; keyword != nullptr && i < 4 && keyword[i] != '\0'; i++)
        key[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(keyword[i])));
    for (; i < 4; i++) key[i] = ' ';
    key[4] = '\0';
    if (std::strcmp(key, "MET1") >= 0 && std::strcmp(key, "MET9") <= 0) return kDevXwnd;
    int dev = keyword_device(device_table, kRows, key);
    if (dev == 0) dev = keyword_device(added_rows, added_count, key);
    if (dev != 0) return dev;
    warnc1(2, keyword ? keyword : "");
    return 0;
}

int qqdsel(const char *keyword)
{
    int dev = qqgdnr(keyword);
    if (dev == kDevCons) {
        int display = 0;
        qqwchk(&display);
        if (display == 1) dev = kDevXwnd;
    }
    return dev;
}

int qqgfxt(int device, char *buffer)
{
    const DeviceRow &row = row_of(device);
    const char *ext = row.writer != nullptr ? row.ext : "   ";
    const size_t n = std::strlen(ext);
    std::memcpy(buffer, ext, n + 1);
    return static_cast<int>(n);
}

void device_start(glbvar *rec)
{
    const DeviceRow &row = row_of(rec->base.device);
    if (row.writer == nullptr) {
        // A number that names no device draws nothing and writes no file.
        warni1(2, rec->base.device);
        rec->scale.dev = 1.0f;
        return;
    }
    bool down = false;
    float limit = 0.0f;
    float s = device_scale(rec, row.scale, &down, &limit);
    if (down && rec->modes.scale_mode == 0) s = std::fmin(s, limit);
    rec->scale.dev = s;
    if (row.writer->header != nullptr) row.writer->header(rec);
}

int device_end(glbvar *rec)
{
    // Pixel mode ends first, so that what it drew is in the picture, and a
    // z-buffer left open goes.
    qqpxend(rec);
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->trailer != nullptr) return w->trailer(rec);
    // Without a trailer a device has written a file only through the
    // output stream the plot start opened; a format without a writer in
    // this build has written nothing.
    return w != nullptr && qqdcap(rec, kCapStream) && !qqdcap(rec, kCapConsole) ? 1 : 0;
}

void qqddone(glbvar *rec)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->done != nullptr) w->done(rec);
}

void qqdclr(glbvar *rec, int n)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->colour != nullptr) w->colour(rec, n);
}

void qqders(glbvar *rec)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->erase != nullptr) w->erase(rec);
}

void qqdnpg(glbvar *rec)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->new_page != nullptr) w->new_page(rec);
}

void qqdvlt(glbvar *rec)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->palette != nullptr) w->palette(rec);
}

void qqdrev(glbvar *rec)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->reverse != nullptr)
        w->reverse(rec);
    else
        qqdvlt(rec);
}

void qqdlwd(glbvar *rec, float width, bool whole)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->width != nullptr) w->width(rec, width, whole);
}

void qqdlcp(glbvar *rec, int cap)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->cap != nullptr) w->cap(rec, cap);
}

void qqdljn(glbvar *rec, int join)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->join != nullptr) w->join(rec, join);
}

void qqdlml(glbvar *rec, float limit)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->miter != nullptr) w->miter(rec, limit);
}

bool qqdpnt(const glbvar *rec, float x, float y, float *px, float *py)
{
    const DeviceRow &row = row_of(rec->base.device);
    if (row.writer == nullptr) return false;
    convert(rec, rec->base.device, row, x, y, px, py);
    return true;
}

void qqdpix(const glbvar *rec, float x, float y, int *px, int *py)
{
    float dx = 0.0f, dy = 0.0f;
    qqdpnt(rec, x, y, &dx, &dy);
    *px = static_cast<int>(dx);
    *py = static_cast<int>(dy);
}

void device_box(const glbvar *rec, float x1, float y1, float x2, float y2, float *ax, float *ay, float *bx, float *by)
{
    // Two opposite corners of the box in device units, whatever way the
    // device turns the page: the corners' coordinates sorted.
    const float xs[2] = {x1, x2}, ys[2] = {y1, y2};
    float lo_x = 0, lo_y = 0, hi_x = 0, hi_y = 0;
    for (int i = 0; i < 4; i++) {
        float dx = 0.0f, dy = 0.0f;
        qqdpnt(rec, xs[i & 1], ys[i >> 1], &dx, &dy);
        if (i == 0 || dx < lo_x) lo_x = dx;
        if (i == 0 || dx > hi_x) hi_x = dx;
        if (i == 0 || dy < lo_y) lo_y = dy;
        if (i == 0 || dy > hi_y) hi_y = dy;
    }
    *ax = lo_x, *ay = lo_y, *bx = hi_x, *by = hi_y;
}

void xjdraw(glbvar *rec, float x, float y, int pen)
{
    rec->base.nvec++;
    const int dev = rec->base.device;
    const DeviceRow &row = row_of(dev);
    if (row.writer == nullptr || row.writer->point == nullptr) return;
    float dx, dy;
    convert(rec, dev, row, x, y, &dx, &dy);
    row.writer->point(rec, dx, dy, pen);
}

void qqdpoly(glbvar *rec, const float *x, const float *y, int n)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->polygon != nullptr && n > 0) w->polygon(rec, x, y, n);
}

void xjpoly(glbvar *rec, const float *x, const float *y, int n)
{
    if (n <= 0) return;
    std::unique_ptr<float[]> p(new (std::nothrow) float[2 * static_cast<size_t>(n)]);
    if (!p) {
        warnin(53);
        return;
    }
    float *px = p.get(), *py = p.get() + n;
    for (int i = 0; i < n; i++) {
        px[i] = x[i] + static_cast<float>(rec->base.orig_x);
        py[i] = y[i] + static_cast<float>(rec->base.orig_y);
    }
    qqdpoly(rec, px, py, n);
}

bool qqdhwps(const glbvar *rec)
{
    const WriterOps *w = writer_of(rec);
    return w != nullptr && w->text != nullptr;
}

float qqdhwad(const glbvar *rec, int width, float h)
{
    const WriterOps *w = writer_of(rec);
    return w != nullptr && w->text_advance != nullptr ? w->text_advance(rec, width, h) : 0.0f;
}

void qqdhwch(glbvar *rec, int code, float x, float y, float b, float width)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->text != nullptr) w->text(rec, code, x, y, b, width);
}

void qqdhwfn(glbvar *rec, int mode)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->text_font != nullptr) w->text_font(rec, mode);
}

int qqdxfnt(glbvar *rec, const char *head, const char *tail, float size, int angle, int coding, int16_t *widths,
            int n)
{
    if (qqdfam(rec) != Family::Window) return 1;
    // The driver writes the widths of the codes 32-240.
    short all[209] = {0};
    int status = 1;
    qqwfnt(head, tail, &size, &angle, all, &coding, &status);
    if (status == 0)
        for (int i = 0; i < n && i < 209; i++) widths[i] = all[i];
    return status;
}

int qqdbfnt(glbvar *, int family, int height, int coding, int16_t *widths, int n)
{
    short all[209] = {0};
    int status = 1;
    qqbdf1(&family, &height, all, &coding, &status);
    if (status == 0)
        for (int i = 0; i < n && i < 209; i++) widths[i] = all[i];
    return status;
}

void qqdfchr(glbvar *rec, int kind, int code, int px, int py)
{
    if (kind == 3) {
        const float a = static_cast<float>(rec->text.angle);
        const int dev = rec->base.device;
        qqbdf2(&code, &px, &py, &a, &dev);
    } else if (kind == 2 && qqdfam(rec) == Family::Window) {
        qqwcha(&code, &px, &py);
    }
}

int qqdhwan(const glbvar *rec, float x, float y, bool y_up)
{
    const float a = static_cast<float>(rec->text.angle) * 0.017453292f;
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    qqdpnt(rec, x, y, &x0, &y0);
    qqdpnt(rec, x + 100.0f * std::cos(a), y - 100.0f * std::sin(a), &x1, &y1);
    float dy = y1 - y0;
    if (!y_up) dy = -dy;
    double deg = std::atan2(static_cast<double>(dy), static_cast<double>(x1 - x0)) * 180.0 / 3.14159265358979;
    if (deg < 0.0) deg += 360.0;
    int n = static_cast<int>(std::lround(deg));
    return n >= 360 ? n - 360 : n;
}

bool device_triangle(glbvar *rec, const float x[3], const float y[3], int colour)
{
    const WriterOps *w = writer_of(rec);
    if (w == nullptr || w->triangle == nullptr) return false;
    w->triangle(rec, x, y, colour);
    return true;
}

bool qqdsec(glbvar *rec, float cx, float cy, float r1, float r2, float a1, float a2, int colour)
{
    const WriterOps *w = writer_of(rec);
    if (w == nullptr || w->sector == nullptr) return false;
    qqstrk(rec);
    w->sector(rec, cx, cy, r1, r2, a1, a2, colour);
    return true;
}

const unsigned char qqfpat[9][8] = {
    {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},
    {0x80, 0x00, 0x00, 0x20, 0x00, 0x00, 0x04, 0x00}, {0x80, 0x08, 0x00, 0x00, 0x40, 0x04, 0x00, 0x00},
    {0x80, 0x10, 0x02, 0x00, 0x20, 0x00, 0x08, 0x01}, {0x80, 0x10, 0x02, 0x40, 0x08, 0x01, 0x20, 0x04},
    {0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00, 0x55, 0x00}, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
};

void qqdzig(glbvar *rec, float x1, float y1, float x2, float y2, int colour)
{
    qqsclr(rec, colour);
    xjdraw(rec, x1, y1, 3);
    xjdraw(rec, x2, y1, 2);
    const float d = 1.4f / rec->scale.unit;
    bool forward = true;
    for (int i = 1;; i++) {
        const float y = y1 + static_cast<float>(i) * d;
        if (y > y2) break;
        xjdraw(rec, forward ? x2 : x1, y, 2);
        xjdraw(rec, forward ? x1 : x2, y, 2);
        forward = !forward;
    }
}

void dbox(glbvar *rec, float x1, float y1, float x2, float y2, int colour)
{
    x1 += static_cast<float>(rec->base.orig_x);
    x2 += static_cast<float>(rec->base.orig_x);
    y1 += static_cast<float>(rec->base.orig_y);
    y2 += static_cast<float>(rec->base.orig_y);
    x1 = std::fmax(x1, static_cast<float>(rec->base.clip_l));
    y1 = std::fmax(y1, static_cast<float>(rec->base.clip_t));
    x2 = std::fmin(x2, static_cast<float>(rec->base.clip_r));
    y2 = std::fmin(y2, static_cast<float>(rec->base.clip_b));
    if (x1 > x2 || y1 > y2) return;
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->box != nullptr) w->box(rec, x1, y1, x2, y2, colour);
}

void qqdclw(glbvar *rec)
{
    // The window and raster drivers clip in device pixels themselves.
    if (!qqdcap(rec, kCapPixelClip)) return;
    const tvx_base &b = rec->base;
    const float s = rec->scale.dev;
    const int W = b.page_w;
    int v[4] = {b.clip_l, b.clip_t, b.clip_r, b.clip_b};
    if (rec->modes.page_rot == 1) {
        const int r[4] = {b.clip_t, W - b.clip_l, b.clip_b, W - b.clip_r};
        std::memcpy(v, r, sizeof v);
    }
    int px[4];
    for (int i = 0; i < 4; i++) {
        const double p = static_cast<float>(v[i]) * s + 0.5f;
        long t = 0;
        if (p == p) t = p > 4.0e18 ? 4000000000000000000L : (p < -4.0e18 ? -4000000000000000000L : static_cast<long>(p));
        px[i] = static_cast<int>(t);
    }
    // The clip box of the pixel targets, shared by the window and the raster.
    RasterShared &sh = qqvshr();
    sh.nxclp = px[0];
    sh.nyclp = px[1];
    sh.nuclp = px[2];
    sh.nvclp = px[3];
}

const PixelOps &pixel_target(int dev)
{
    // The device's row says whether it draws into a window's image; the
    // row is one index away, so the choice costs nothing per pixel.
    return (qqdrow(dev).caps & kCapWindow) != 0 ? window_pixels : raster_pixels;
}

void cmap() {}

int qqdisk(char *buffer)
{
    std::memcpy(buffer, "SYS$TVX1", 9);
    return 0;
}

// Logos: the scan-line spacing of a filled design in hundredths of a
// centimetre (finer on windows, finest on the Windows metafile), the factor
// of an included logo picture's box (PostScript and PDF pages place
// pictures at three times the resolution), and whether the device is the
// dark-on-white PostScript printer.
float qqdlgsp(const glbvar *rec)
{
    const Family f = qqdfam(rec);
    if (f == Family::Window) return 1.0f;
    if (f == Family::Wmf) return 0.4f;
    return 2.0f;
}

int qqdlgbx(const glbvar *rec)
{
    const Family f = qqdfam(rec);
    return f == Family::PostScript || f == Family::Pdf ? 3 : 1;
}

bool qqdlgps(const glbvar *rec) { return rec->base.device == kDevPost; }
