// Replay of the library's Windows metafiles: lines, filled polygons and
// rectangles, pens, brushes and fonts, one character per text record.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "torvex.h"
#include "kernel/device.h"
#include "tvxdrv.h"

namespace drv {

namespace {

// Plot units per WMF logical unit.
constexpr double kWmf = 0.17638889;

// One slot of the metafile's object table. A colour of -1 marks a slot that is free or whose
// object has not been selected yet; the first selection fills in both fields.
struct WmfObject {
    int colour = -1;  // none
    int kind = 0;     // 0 pen, 1 brush, 2 font
};

// Words are stored low byte first. The bytes FF FF give 65535 here but -1 through s16, which pen
// moves, font heights and text angles use because they can be negative.
int le16(const uint8_t *p) { return p[0] | (p[1] << 8); }
int s16(const uint8_t *p) { return static_cast<int16_t>(static_cast<uint16_t>(le16(p))); }

} // namespace

// Walks the file record by record. Pass 1 returns at the window extent record with the page size;
// pass 2 skips that record and draws. A file that ends between two records ends normally, one that
// ends inside a record returns 1.
int wmf001(std::FILE *f, int *width, int *hgt_out, int pass)
{
    uint8_t head[18];
    if (std::fread(head, 1, sizeof head, f) != sizeof head) {
        std::printf(" <<<< Unexpected end of WMF file!\n");
        return 1;
    }
    // The header word at byte 10 gives the number of object slots; the select and delete records
    // check their index against this size.
    std::vector<WmfObject> objects(static_cast<size_t>(le16(head + 10)));
    int last_r = 0, last_g = 0, last_b = 0, last_kind = 0;
    int selected = -1;
    int d = 8;
    double sine = 0.0, cosine = 1.0;
    std::vector<uint8_t> p;
    for (;;) {
        uint8_t rh[6];
        const size_t got = std::fread(rh, 1, sizeof rh, f);
        if (got == 0) return 0;
        if (got != sizeof rh) {
            std::printf(" <<<< Unexpected end of WMF file!\n");
            return 1;
        }
        const uint32_t size = static_cast<uint32_t>(rh[0]) | static_cast<uint32_t>(rh[1]) << 8 |
                              static_cast<uint32_t>(rh[2]) << 16 | static_cast<uint32_t>(rh[3]) << 24;
        const int function = le16(rh + 4);
        // The size counts 16-bit words and includes the three just read, so a value below 3 has to
        // end the loop here, before the unsigned size - 3 wraps around.
        if (function == 0 || size < 3) return 0;
        // Bounds the allocation that a damaged size field could ask for: 2^24 words are 32 MiB.
        if (size - 3 > (1u << 24)) {
            std::printf(" <<<< The WMF record is too long!\n");
            return 1;
        }
        p.resize(2 * static_cast<size_t>(size - 3));
        if (!p.empty() && std::fread(p.data(), 1, p.size(), f) != p.size()) {
            std::printf(" <<<< Unexpected end of WMF file!\n");
            return 1;
        }
        const size_t nw = p.size() / 2;
        // Words past the end of a record read as 0. Direct accesses to the bytes of p have no such
        // guard, so each case tests the length first.
        auto word = [&](size_t i) { return i < nw ? le16(&p[2 * i]) : 0; };
        if (function == 0x020C) {
            // The height comes before the width in this record. An extent of 1000 units gives
            // 176.39 + 0.5, cut to 176 plot units.
            if (pass == 1) {
                *width = static_cast<int>(word(1) * kWmf + 0.5);
                *hgt_out = static_cast<int>(word(0) * kWmf + 0.5);
                return 0;
            }
            continue;
        }
        if (pass == 1) continue;
        switch (function) {
        case 0x0324: {
            const size_t n = static_cast<size_t>(word(0));
            // A point count followed by x, y pairs: 4 points need 1 + 2 * 4 = 9 words. A count
            // larger than the record drops the polygon.
            if (n == 0 || 1 + 2 * n > nw) break;
            std::vector<int> x(n), y(n);
            for (size_t i = 0; i < n; ++i) {
                x[i] = static_cast<int>(word(1 + 2 * i) * kWmf + 0.5);
                y[i] = static_cast<int>(word(2 + 2 * i) * kWmf + 0.5);
            }
            areaf(x.data(), y.data(), static_cast<int>(n));
            break;
        }
        case 0x0213:
        case 0x0214:
            if (nw < 2) break;
            // Here y is stored before x, unlike in the polygon record. Pen code 3 moves, 2 draws.
            xjdraw(record, static_cast<float>(s16(&p[2]) * kWmf), static_cast<float>(s16(&p[0]) * kWmf),
                   function == 0x0214 ? 3 : 2);
            break;
        case 0x02FA:
            if (p.size() < 9) break;
            last_r = p[6], last_g = p[7], last_b = p[8], last_kind = 0;
            break;
        case 0x02FC:
            if (p.size() < 5) break;
            last_r = p[2], last_g = p[3], last_b = p[4], last_kind = 1;
            break;
        case 0x012D: {
            const size_t i = static_cast<size_t>(word(0));
            if (nw < 1 || i >= objects.size()) break;
            // Creation records carry no slot number, so a new object's colour waits in last_r,
            // last_g and last_b until its first selection names the slot. An object must therefore
            // be selected before the next one is created.
            if (objects[i].colour < 0) {
                int c = indrgb(last_r, last_g, last_b);
                // Outside the listed devices and tables, entries 0 and 255 change places; other
                // entries stay as they are.
                if (!(irevsc == 1 || ndev == 501 || ndev == 211 || (nclrtb >= 4 && nclrtb <= 6)))
                    c = c == 0 ? 255 : c == 255 ? 0 : c;
                objects[i].colour = c;
                objects[i].kind = last_kind;
            }
            if (objects[i].kind == 0) setclr(objects[i].colour);
            selected = static_cast<int>(i);
            break;
        }
        case 0x01F0: {
            const size_t i = static_cast<size_t>(word(0));
            // Frees the slot, so that its next selection takes the colour of a newly created
            // object instead of the old one.
            if (nw >= 1 && i < objects.size()) objects[i].colour = -1;
            break;
        }
        case 0x061D: {
            if (nw < 6 || selected < 0 || objects[static_cast<size_t>(selected)].colour < 0) break;
            const int h = word(2), w = word(3), y = word(4), x = word(5);
            // Width and height count units, so the far corner is inclusive: x = 100 and w = 50 end
            // at 149. The colour is that of the object selected last, whatever its kind.
            dbox(record, static_cast<float>(x * kWmf), static_cast<float>(y * kWmf),
                 static_cast<float>((x + w - 1) * kWmf), static_cast<float>((y + h - 1) * kWmf),
                 objects[static_cast<size_t>(selected)].colour);
            break;
        }
        case 0x02FB: {
            if (nw < 6) break;
            last_kind = 2;
            const int hgt = s16(&p[0]);
            const int esc = s16(&p[4]);
            // Height 500 is 88.19 plot units and gives s = 54 and d = 12. Height 200 gives 21,
            // which is not above 30, so half the height is used instead: s = 17 and d = 4.
            int s = static_cast<int>(8 * hgt * kWmf / 13);
            if (s <= 30) s = static_cast<int>(hgt * kWmf / 2);
            d = static_cast<int>(s / 4.2);
            // The angle is stored in tenths of a degree; the division drops the fraction, so 455
            // becomes 45.
            const int a = esc / 10;
            sine = std::sin(a * 3.1415927 / 180);
            cosine = std::cos(a * 3.1415927 / 180);
            std::string name;
            for (size_t i = 18; i < p.size() && p[i] != 0 && name.size() < 64; ++i) name += static_cast<char>(p[i]);
            if (name == "Arial" || name == "Courier") {
                // Only these two exact names get their style from the record's words; for other
                // fonts the style has to be part of the name already.
                if (word(4) != 0) name += " Bold";
                if (word(5) != 0) name += " Italic";
            }
            angle(a);
            // The global function needs the :: because the parameter height hides it.
            if (s > 0) ::height(s);
            if (ndev == 501 || ndev == 502) {
                const bool bold = name.find("Bold") != std::string::npos;
                const bool italic = name.find("Italic") != std::string::npos;
                const char *font = "Times-Roman";
                if (name.find("Times") != std::string::npos)
                    font = bold && italic ? "Times-BoldItalic" : bold ? "Times-Bold" : italic ? "Times-Italic" : "Times-Roman";
                else if (name.find("Arial") != std::string::npos)
                    font = bold && italic ? "Helvetica-BoldOblique" : bold ? "Helvetica-Bold" : italic ? "Helvetica-Oblique" : "Helvetica";
                else if (name.find("Courier") != std::string::npos)
                    font = bold && italic ? "Courier-BoldOblique" : bold ? "Courier-Bold" : italic ? "Courier-Oblique" : "Courier";
                psfont(font);
            } else {
                complx();
            }
            break;
        }
        case 0x0521: {
            if (nw < 4) break;
            const char text[2] = {static_cast<char>(p[2]), '\0'};
            if (text[0] == '\0') break;
            const int y = word(2), x = word(3);
            // Shifts the character by d at right angles to its baseline, with the angle of the
            // last font record: d = 12 at 30 degrees adds 6 to x and 10 to y.
            const int xp = static_cast<int>(x * kWmf + 0.5) + static_cast<int>(d * sine);
            const int yp = static_cast<int>(y * kWmf + 0.5) + static_cast<int>(d * cosine);
            messag(text, xp, yp);
            break;
        }
        default:
            break;
        }
    }
}

} // namespace drv
