// TVXHPJ's readers of the library's vector plot files (GKSVEX, CGM, HPGL):
// each stores the file's pen moves and colours in the vector buffer, at
// 200 units per centimetre with y as read (upward).
#include <cstdint>
#include <cstdio>
#include <string>

#include "devices/gksfields.h"
#include "kernel/kernel.h"
#include "tvxhpj.h"

namespace hpj {

namespace {

int read_error()
{
    std::printf(" <<<< READ-Error in GKSVEX file!\n");
    return 1;
}

} // namespace

int gks001(std::FILE *f)
{
    gksvex::Reader reader(f);
    const char *text = nullptr;
    size_t len = 0;
    if (!reader.line(&text, &len)) return read_error();
    const std::string line(text, len);
    double wcm = 0, hcm = 0;
    if (!drv::column_real(line, 0, 10, &wcm) || !drv::column_real(line, 10, 10, &hcm) || wcm < 0 || hcm < 0 ||
        wcm > 1e5 || hcm > 1e5)
        return read_error();
    const double w = 200 * wcm, h = 200 * hcm;
    const double u = w > h ? w : h;
    nxres = keep16(w - 0.5);
    nyres = keep16(h - 0.5);

    int px = 0, py = 0;
    int pending = 0;
    // A point before any pen code is a move: nothing is drawn from an
    // unknown place.
    int pen = PEN_MOVE;
    auto store_pending = [&]() {
        if (pending == 2) wtbuf(px, py, pen);
        pending = 0;
    };
    gksvex::Field field;
    while (reader.next(&field)) {
        switch (field.kind) {
        case gksvex::Kind::Coordinate:
        {
            const int v = keep16(field.value * u + 0.5);
            if (pending == 2) store_pending();
            if (pending == 0)
                px = v;
            else
                py = v;
            ++pending;
            break;
        }
        case gksvex::Kind::Pen:
            pen = field.pen;
            break;
        case gksvex::Kind::End:
            store_pending();
            return 0;
        case gksvex::Kind::Colour:
            store_pending();
            // A colour beyond the table comes from a damaged record and
            // leaves the current colour.
            if (gksvex::table_colour(field.colour)) wtbuf(field.colour, field.escapes, PEN_COLOUR);
            break;
        case gksvex::Kind::Bad:
            return read_error();
        }
    }
    std::printf(" <<<< The GKSVEX file is not complete!\n");
    return 1;
}

int cgm001(std::FILE *f)
{
    CgmWords words;
    bool cut = false;
    // After the end of the file every word reads as END METAFILE's header
    // (0x0040), so that the walk ends; the file is then reported as cut.
    auto word = [&]() -> unsigned {
        int16_t w = 0;
        if (cut) return 0x0040;
        if (gbyte2(record, f, &w, &words) != 0) {
            cut = true;
            return 0x0040;
        }
        return static_cast<uint16_t>(w);
    };
    auto sgn = [](unsigned w) { return static_cast<int>(static_cast<int16_t>(static_cast<uint16_t>(w))); };
    // The library writes direct colour and coordinates from 0 up; indexed
    // files centre their coordinates on 0.
    bool direct = false;
    for (;;) {
        const unsigned head = word();
        const unsigned cls = head >> 12, id = (head >> 5) & 0x7F;
        unsigned len = head & 0x1F;
        if (cls == 0 && id == 2) {
            if (!cut) return 0;
            std::printf(">>>> Unexpected end of CGM file!\n");
            return 1;
        }
        if (len == 0) continue;
        if (len == 31) len = word() & 0x7FFF;
        const unsigned n = (len + 1) / 2;
        if (n == 0) continue;
        unsigned used = 0;
        if (cls == 4 && id == 1) {
            for (; used + 1 < n; used += 2) {
                const int x = sgn(word()), y = sgn(word());
                if (cut) break;
                const int shift = direct ? 0 : 32767;
                wtbuf(keep16(x + shift), keep16(y + shift), used == 0 ? PEN_MOVE : PEN_DRAW);
            }
        } else if (cls == 5 && id == 4) {
            const unsigned w1 = word();
            used = 1;
            int colour = static_cast<int>(w1 >> 8);
            if (direct && n >= 2) {
                const unsigned w2 = word();
                used = 2;
                colour = rgbclr(static_cast<int>(w1 >> 8), static_cast<int>(w1 & 0xFF), static_cast<int>(w2 >> 8));
            }
            wtbuf(colour, colour, PEN_COLOUR);
        } else if (cls == 2 && id == 2) {
            direct = word() == 1;
            used = 1;
        }
        for (; used < n && !cut; ++used) word();
    }
}

int hpg001(std::FILE *f)
{
    std::string text;
    int c;
    while ((c = std::fgetc(f)) != EOF) {
        if (c == ' ' || c == '\n' || c == '\r') continue;
        if (c != ';') {
            if (text.size() < 20) text.push_back(static_cast<char>(c));
            continue;
        }
        if (text.empty()) continue;
        long num[2] = {0, 0};
        int k = 0;
        for (size_t i = 2; i < text.size(); ++i) {
            const char ch = text[i];
            if (ch >= '0' && ch <= '9') {
                if (num[k] < 100000000) num[k] = num[k] * 10 + (ch - '0');
            } else if (ch == ',') {
                k = 1;
            }
        }
        const int x = keep16(num[0] * 0.5 + 0.5);
        const int y = keep16(num[1] * 0.5 + 0.5);
        const std::string cmd = text.substr(0, 2);
        if (cmd == "PD")
            wtbuf(x, y, PEN_DRAW);
        else if (cmd == "PU")
            wtbuf(x, y, PEN_MOVE);
        else if (cmd == "SP")
            wtbuf(keep16(static_cast<double>(num[0])), y, PEN_COLOUR);
        else
            std::printf(" <<<< Unknown command %c%c in HPGL file!\n", text[0], text.size() > 1 ? text[1] : ' ');
        text.clear();
    }
    return 0;
}

} // namespace hpj
