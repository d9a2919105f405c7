// Map outlines and shading: coastlines and lakes of the base map (world),
// shaded continents (shdmap), and countries of Europe and states of the
// United States shaded per number (shdeur, shdusa). The data come from the
// installation's outline and shoreline files or from a file of the
// program's own; every file is read as a stream and checked as it goes, so
// a damaged or hostile file ends with a message, never past a buffer.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "axes2d/axes2d.h"
#include "charts/charts.h"
#include "kernel/kernel.h"
#include "maps/maps.h"
#include "torvex.h"

namespace {

// A file of the installation or of the program, closed on every path.
struct FileCloser {
    void operator()(FILE *f) const
    {
        if (f != nullptr) std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

// One copy of the map: a longitude shift and a latitude factor and offset.
struct Copy {
    float shift, factor, offset;
};

// The copies a map needs across its edges: cylindrical maps may reach
// beyond -180..180 degrees of longitude and, without a projection, beyond
// -90..90 of latitude; each shift comes with each latitude variant.
std::vector<Copy> copies(const glbvar *rec)
{
    const tvx_axsys &s = rec->axsys;
    const bool cyl = map_cylindrical(rec->view.projection);
    const float xa = s.x_scl[0], xe = s.x_scl[1], ya = s.y_scl[0], ye = s.y_scl[1];
    std::vector<float> shifts;
    if (cyl && xa < -180.1f) shifts.push_back(-360.0f);
    if (cyl && xe > 180.1f) shifts.push_back(360.0f);
    if (xa <= 179.9f && xe >= -179.9f) shifts.push_back(0.0f);
    struct Variant {
        float factor, offset;
    };
    std::vector<Variant> variants;
    if (cyl && ya < -90.1f) variants.push_back({-1.0f, -180.0f});
    if (cyl && ye > 90.1f) variants.push_back({-1.0f, 180.0f});
    if (ya <= 89.9f && ye >= -89.9f) variants.push_back({1.0f, 0.0f});
    std::vector<Copy> out;
    for (float sh : shifts)
        for (const Variant &v : variants) out.push_back({sh, v.factor, v.offset});
    return out;
}

uint32_t big_endian32(const unsigned char *p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
}

int32_t as_signed(uint32_t u)
{
    int32_t v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

// Outline file values.
constexpr int32_t kIgnored = -1000;
constexpr int32_t kEnd = -9000;
constexpr int kBlock = 20;

// Coordinates of an outline file: longitude + 180 and latitude + 90 in
// thousandths of a degree.
constexpr int32_t kMaxLon = 360000;
constexpr int32_t kMaxLat = 180000;

// Reads an outline file block by block and hands out its polygons: the
// region number of each, then its points in degrees (longitude - 180 and
// latitude - 90 already taken off). A file that ends before its end marker
// (an empty one too) or holds a coordinate off the globe is damaged: the
// reader stops there.
class OutlineReader {
public:
    explicit OutlineReader(glbvar *rec, FILE *f) : rec_(rec), f_(f) {}

    enum Event { kPoint, kPolygonEnd, kDone };

    // The next event: a point (lon, lat), the end of the current polygon
    // (the new polygon's region in region()), or the end of the data.
    Event next(float *lon, float *lat)
    {
        for (;;) {
            if (index_ >= kBlock) {
                if (eof_ || qqgmap(rec_, block_, kBlock, f_)) {
                    if (!eof_) damaged_ = true;
                    eof_ = true;
                    return kDone;
                }
                index_ = 0;
            }
            const int32_t v = block_[index_++];
            if (v >= 0) {
                if (!have_) {
                    pending_ = v;
                    have_ = true;
                    if (v > kMaxLon) return stop();
                    continue;
                }
                have_ = false;
                if (v > kMaxLat) return stop();
                *lon = static_cast<float>(pending_) / 1000.0f - 180.0f;
                *lat = static_cast<float>(v) / 1000.0f - 90.0f;
                return kPoint;
            }
            if (v == kIgnored) continue;
            if (v == kEnd) {
                eof_ = true;
                index_ = kBlock;
                return kDone;
            }
            region_ = have_ ? static_cast<int>(std::lround(static_cast<double>(pending_) / 1000.0)) : 0;
            have_ = false;
            return kPolygonEnd;
        }
    }
    int region() const { return region_; }
    bool damaged() const { return damaged_; }

private:
    Event stop()
    {
        damaged_ = true;
        eof_ = true;
        index_ = kBlock;
        return kDone;
    }

    glbvar *rec_;
    FILE *f_;
    bool damaged_ = false;
    int32_t block_[kBlock] = {};
    int index_ = kBlock;
    bool eof_ = false;
    int32_t pending_ = 0;
    bool have_ = false;
    int region_ = 0;
};

constexpr int kShadePoints = 2000;

// Regions of map1.dat by the keywords of shdmap (index - 1 of the list):
// ALL every region, EURA and EURO Europe and Asia (3 and 5).
bool shdmap_selects(int keyword, int region)
{
    if (keyword == 0) return true;
    if (keyword == 5) return region == 3 || region == 5;
    return region == keyword;
}

// A map file of the installation that holds no map data: the file error,
// naming the file.
void damaged_warning(const glbvar *rec, int id) { warnc1(36, qqipth(rec, id).c_str()); }

void overflow_warning()
{
    qqserr("Internal error: Overflow of map coordinates");
    warnin(101);
}

// The outline (when areas are outlined) and the fill (when the pattern
// fills) of one polygon of n points in plot coordinates.
void draw_polygon(glbvar *rec, std::vector<float> &x, std::vector<float> &y, int n, int region)
{
    if (n <= 0) return;
    if (rec->pattern.outline == 1) {
        // The outline of Antarctica is open along the cut at the date line.
        const bool open = region == 1 && n > 500;
        const int m = open ? n - 2 : n;
        strtqq(rec, x[0], y[0]);
        for (int i = 1; i < m; i++) connqq(rec, x[i], y[i]);
        if (!open) connqq(rec, x[0], y[0]);
        qqstrk(rec);
    }
    if (rec->pattern.type != 0) dareaf(rec, x.data(), y.data(), n);
}

}  // namespace

bool qqgmap(glbvar *rec, int32_t *buffer, int count, FILE *f)
{
    (void)rec;
    if (count <= 0) return false;
    unsigned char raw[4 * kBlock];
    int done = 0;
    while (done < count) {
        const int want = count - done < kBlock ? count - done : kBlock;
        const size_t got = std::fread(raw, 4, static_cast<size_t>(want), f);
        for (size_t i = 0; i < got; i++) {
            const unsigned char *p = raw + 4 * i;
            const uint32_t u = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                               static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
            buffer[done + static_cast<int>(i)] = as_signed(u);
        }
        done += static_cast<int>(got);
        if (got < static_cast<size_t>(want)) return true;
    }
    return false;
}

void qqshdm(glbvar *rec, int keyword)
{
    const std::vector<Copy> list = copies(rec);
    std::vector<float> x, y;
    try {
        x.resize(kShadePoints);
        y.resize(kShadePoints);
    } catch (const std::bad_alloc &) {
        warnin(53);
        return;
    }
    sclpax(rec, 0);
    const int internal = rec->area.user_coord;
    rec->area.user_coord = 1;
    bool overflow = false;
    bool damaged = false;
    for (const Copy &c : list) {
        File f(sopnfl(rec, 1));
        if (!f) break;
        OutlineReader reader(rec, f.get());
        int region = 0, n = 0;
        bool selected = false, too_long = false;
        float lon, lat;
        OutlineReader::Event ev;
        while ((ev = reader.next(&lon, &lat)) != OutlineReader::kDone) {
            if (ev == OutlineReader::kPoint) {
                if (!selected) continue;
                if (n >= kShadePoints) {
                    too_long = true;
                    continue;
                }
                qqpos2(rec, lon + c.shift, lat * c.factor + c.offset, &x[n], &y[n]);
                n++;
                continue;
            }
            if (selected && too_long)
                overflow = true;
            else if (selected)
                draw_polygon(rec, x, y, n, region);
            region = reader.region();
            n = 0;
            too_long = false;
            selected = shdmap_selects(keyword, region);
            // The regions are stored in ascending order: none beyond the
            // keyword's own can follow.
            if (!selected && keyword != 0 && region > keyword) break;
        }
        // A damaged file is not read again for the next copy.
        if (reader.damaged()) {
            damaged = true;
            break;
        }
    }
    qqstrk(rec);
    rec->area.user_coord = internal;
    sclpax(rec, 1);
    if (damaged) damaged_warning(rec, 1);
    if (overflow) overflow_warning();
}

namespace {

// Shoreline points come in pairs of 32-bit integers, millionths of a
// degree; read in chunks so that a file of any size streams.
constexpr int kShoreChunk = 4096;

// Points of a shoreline file lie on the globe: longitudes 0 to 360 degrees
// (-180 to 180 accepted too), latitudes -90 to 90, in millionths.
bool on_globe(int32_t lon, int32_t lat)
{
    return lon >= -180000000 && lon <= 360000000 && lat >= -90000000 && lat <= 90000000;
}

enum class ShoreRead { kDone, kReadError, kDamaged };

// Draws the shoreline file f for one copy. After a read error the warning
// is given here; a file without a polygon or with a point off the globe is
// damaged, for the caller to report.
ShoreRead draw_shoreline(glbvar *rec, FILE *f, const Copy &c)
{
    const int level = rec->plot3d.map_level;
    unsigned char head[36];
    std::vector<unsigned char> chunk(static_cast<size_t>(8) * kShoreChunk);
    auto read_error = [] {
        qqserr("read error");
        warnin(101);
        return ShoreRead::kReadError;
    };
    for (bool first_polygon = true;; first_polygon = false) {
        const size_t head_got = std::fread(head, 1, 32, f);
        if (head_got == 0) return first_polygon ? ShoreRead::kDamaged : ShoreRead::kDone;
        if (head_got < 32) return read_error();
        const int32_t count = as_signed(big_endian32(head + 4));
        const int32_t plevel = as_signed(big_endian32(head + 8));
        if (std::fread(head + 32, 1, 4, f) < 4 || count < 0) return read_error();
        const bool keep = level == 0 || plevel == level;
        float prev = 0.0f;
        bool first = true;
        int32_t left = count;
        while (left > 0) {
            const int want = left < kShoreChunk ? static_cast<int>(left) : kShoreChunk;
            const size_t got = std::fread(chunk.data(), 8, static_cast<size_t>(want), f);
            for (size_t i = 0; i < got; i++) {
                const unsigned char *p = chunk.data() + 8 * i;
                const int32_t ilon = as_signed(big_endian32(p)), ilat = as_signed(big_endian32(p + 4));
                if (!on_globe(ilon, ilat)) return ShoreRead::kDamaged;
                if (!keep) continue;
                float lon = static_cast<float>(ilon * 1.0e-6);
                const float lat = static_cast<float>(ilat * 1.0e-6);
                if (lon > 180.0f) lon -= 360.0f;
                float xp, yp;
                qqpos2(rec, lon + c.shift, lat * c.factor + c.offset, &xp, &yp);
                if (first || std::fabs(lon - prev) > 15.0f)
                    strtqq(rec, xp, yp);
                else
                    connqq(rec, xp, yp);
                first = false;
                prev = lon;
            }
            if (got < static_cast<size_t>(want)) return read_error();
            left -= want;
        }
    }
}

// One number of a text map line, in the C locale; advances p.
bool text_number(const char *&p, const char *end, float *v)
{
    while (p < end && (*p == ' ' || *p == '\t')) p++;
    if (p < end && *p == '+') p++;
    const auto r = std::from_chars(p, end, *v);
    if (r.ec != std::errc() || !std::isfinite(*v)) return false;
    p = r.ptr;
    return true;
}

// A point line of a text map file: a longitude and a latitude; what
// follows them on the line is not read. A line without two numbers is
// malformed.
bool text_point(const std::string &line, float *lon, float *lat)
{
    const char *p = line.data(), *end = p + line.size();
    return text_number(p, end, lon) && text_number(p, end, lat);
}

// Reads one line of at most 131 characters (without its newline); a longer
// line is read to its end and reported as too long. False at the end of
// the file.
bool text_line(FILE *f, std::string &line, bool *too_long)
{
    line.clear();
    *too_long = false;
    int ch;
    bool any = false;
    while ((ch = std::fgetc(f)) != EOF) {
        any = true;
        if (ch == '\n') return true;
        if (line.size() < 131)
            line.push_back(static_cast<char>(ch));
        else
            *too_long = true;
    }
    return any;
}

// Draws a text map file for one copy; state carries from copy to copy:
// 0 neither, 1 the next point starts a polyline, 2 points continue it.
void draw_text_map(glbvar *rec, FILE *f, const Copy &c, int *state)
{
    std::string line;
    bool too_long;
    while (text_line(f, line, &too_long)) {
        if (!line.empty() && line[0] == '#') {
            *state = 1;
            continue;
        }
        float lon, lat;
        if (too_long || !text_point(line, &lon, &lat)) continue;
        float xp, yp;
        qqpos2(rec, lon + c.shift, lat * c.factor + c.offset, &xp, &yp);
        if (*state == 1) {
            strtqq(rec, xp, yp);
            *state = 2;
        } else if (*state == 2) {
            connqq(rec, xp, yp);
        }
    }
}

// shdeur and shdusa: the countries or states of numbers in map file id.
void shade_numbers(const char *routine, int id, int highest, int limit, int capacity, bool groups, const int *numbers,
                   const int *patterns, const int *colours, int n)
{
    glbvar *rec = jqqlev(2, 3, routine);
    if (rec == nullptr) return;
    if (n < 1 || n > limit) warni1(2, n);
    if (n > 0 && (numbers == nullptr || patterns == nullptr || colours == nullptr)) return;
    for (int i = 0; i < n; i++)
        if (numbers[i] > highest || numbers[i] < 0) warni1(2, numbers[i]);

    rec->legend.entry_filled = 1;
    const int saved_pattern = rec->pattern.code, saved_colour = rec->colour.current;
    for (int i = 0; i < n; i++) {
        qqshdp(rec, patterns[i]);
        qqsclr(rec, colours[i]);
        slegnd(rec, i + 1);
    }
    auto restore = [&] {
        qqsclr(rec, saved_colour);
        qqshdp(rec, saved_pattern);
        sclpax(rec, 1);
    };
    sclpax(rec, 0);
    File f(sopnfl(rec, id));
    if (!f) {
        restore();
        return;
    }
    std::vector<float> x, y;
    try {
        x.resize(static_cast<size_t>(capacity));
        y.resize(static_cast<size_t>(capacity));
    } catch (const std::bad_alloc &) {
        warnin(53);
        f.reset();
        restore();
        return;
    }
    // The entry that selects a region: the last one naming it, or 0.
    auto entry_of = [&](int region) {
        int found = -1;
        for (int k = 0; k < n; k++) {
            const int v = numbers[k];
            bool hit = v == region || v == 0;
            if (groups && !hit) {
                if (v == 29) hit = region == 36 || region == 44;
                if (v == 15) hit = region == 34 || region == 35 || region == 40 || region == 43 || region == 45;
                if (v == 31)
                    hit = region == 33 || region == 37 || region == 38 || region == 39 || region == 41 ||
                          region == 42 || region == 46;
            }
            if (hit) found = k;
        }
        return found;
    };
    OutlineReader reader(rec, f.get());
    int entry = -1, m = 0;
    bool overflow = false;
    float lon, lat;
    OutlineReader::Event ev;
    while ((ev = reader.next(&lon, &lat)) != OutlineReader::kDone) {
        if (ev == OutlineReader::kPoint) {
            if (entry < 0) continue;
            if (m >= capacity) {
                overflow = true;
                continue;
            }
            qqpos2(rec, lon, lat, &x[static_cast<size_t>(m)], &y[static_cast<size_t>(m)]);
            m++;
            continue;
        }
        if (entry >= 0 && m > 0) {
            qqshdp(rec, patterns[entry]);
            qqsclr(rec, colours[entry]);
            if (rec->pattern.outline == 1) arealx(rec, x.data(), y.data(), m);
            if (rec->pattern.type != 0) dareaf(rec, x.data(), y.data(), m);
        }
        entry = entry_of(reader.region());
        m = 0;
    }
    qqstrk(rec);
    f.reset();
    restore();
    if (reader.damaged()) damaged_warning(rec, id);
    if (overflow) overflow_warning();
}

}  // namespace

extern "C" {

void mapbas(const char *keyword)
{
    glbvar *rec = chkini("MAPBAS");
    const int i = jqqind("TORV+GSHL+GSHI+GSHH+GSHF+MAPF", 6, keyword);
    if (i == 0) return;
    rec->plot3d.map_base = i - 1;
}

void maplev(const char *keyword)
{
    glbvar *rec = chkini("MAPLEV");
    const int i = jqqind("ALL +LAND+LAKE+BOTH", 4, keyword);
    if (i == 0) return;
    rec->plot3d.map_level = i == 4 ? 0 : i - 1;
}

void mapfil(const char *file, const char *keyword)
{
    glbvar *rec = chkini("MAPFIL");
    const int i = jqqind("GSHH+MAPG", 2, keyword);
    if (i == 0) return;
    // A cut name would name another file: a name beyond the field is refused.
    const char *name = file != nullptr ? file : "";
    if (std::strlen(name) > 256) {
        warnin(2);
        return;
    }
    std::memset(rec->maps.user_file, 0, sizeof rec->maps.user_file);
    std::memcpy(rec->maps.user_file, name, std::strlen(name));
    rec->maps.user_kind = i;
}

void shdmap(const char *keyword)
try {
    glbvar *rec = jqqlev(2, 3, "SHDMAP");
    if (rec == nullptr) return;
    int i = jqqind("ALL +ANTA+AFRI+EURA+AUST+EURO+NORT+SOUT+LAKE", 9, keyword);
    if (i == 0) return;
    if (i == 4) i = 6;  // EURA is EURO
    qqshdm(rec, i - 1);
} catch (...) {
    qqexcp();
}

void world(void)
try {
    glbvar *rec = jqqlev(2, 3, "WORLD");
    if (rec == nullptr) return;
    const int base = rec->plot3d.map_base;
    if (base == 0) {
        tvx_pattern &p = rec->pattern;
        const int outline = p.outline, type = p.type;
        p.outline = 1;
        p.type = 0;
        qqshdm(rec, 0);
        p.outline = outline;
        p.type = type;
        return;
    }
    const int kind = rec->maps.user_kind;
    if (base == 5 && kind == 0) {
        qqserr("No call to MAPFIL before");
        warnin(101);
        return;
    }
    const int id = base == 5 ? 25 : base + 20;
    const bool text = base == 5 && kind == 2;
    sclpax(rec, 0);
    int state = 0;
    bool damaged = false;
    for (const Copy &c : copies(rec)) {
        File f(sopnfl(rec, id));
        if (!f) break;
        if (text)
            draw_text_map(rec, f.get(), c, &state);
        else
            damaged = draw_shoreline(rec, f.get(), c) == ShoreRead::kDamaged;
        qqstrk(rec);
        // A damaged file is not read again for the next copy.
        if (damaged) break;
    }
    sclpax(rec, 1);
    if (damaged) damaged_warning(rec, id);
} catch (...) {
    qqexcp();
}

void shdeur(const int *inray, const int *ipray, const int *icray, int n)
try {
    shade_numbers("SHDEUR", 2, 46, 50, 16000, true, inray, ipray, icray, n);
} catch (...) {
    qqexcp();
}

void shdusa(const int *inray, const int *ipray, const int *icray, int n)
try {
    shade_numbers("SHDUSA", 3, 51, 51, 25000, false, inray, ipray, icray, n);
} catch (...) {
    qqexcp();
}

}  // extern "C"
