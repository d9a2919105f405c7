// Inclusion of plot files: the kind of a file from its first bytes, and
// the replay of GKSVEX and CGM plot files into a box of the current page.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "devices/devices.h"
#include "devices/pixels.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

using File = std::unique_ptr<FILE, int (*)(FILE *)>;

File open_file(const char *name, const char *mode) { return File(std::fopen(name, mode), std::fclose); }

uint32_t le32(const unsigned char *p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// The frame of the given thickness around the box, in the current colour
// (or the frame colour), drawn through the pipeline; the box is in plot
// coordinates of the page, as the replayed points are.
void box_frame(glbvar *rec, int x, int y, int w, int h, int n)
{
    const int saved = rec->colour.current;
    const int fc = rec->axdraw.frame_colour;
    const bool own = fc != -1 && fc != saved;
    if (own) qqsclr(rec, fc);
    int k = static_cast<int>(static_cast<float>(n < 0 ? -n : n) * rec->scale.unit + 0.5f);
    if (k < 1) k = 1;
    const float bx = static_cast<float>(x), by = static_cast<float>(y);
    for (int i = 0; i < k; i++) {
        const float d = static_cast<float>(n > 0 ? i : -i);
        const float r = static_cast<float>(w) - 1.0f + d, b = static_cast<float>(h) - 1.0f + d;
        qqmove(rec, bx - d, by - d);
        qqdraw(rec, bx + r, by - d);
        qqdraw(rec, bx + r, by + b);
        qqdraw(rec, bx - d, by + b);
        qqdraw(rec, bx - d, by - d);
    }
    qqstrk(rec);
    if (own) qqsclr(rec, saved);
}

}  // namespace

int qqchkfil(glbvar *rec, const char *name, int *width, int *height)
{
    *width = 0;
    *height = 0;
    File f = open_file(name, "rb");
    if (!f) return 0;
    unsigned char head[26] = {0};
    const size_t got = std::fread(head, 1, sizeof head, f.get());
    // Nothing can be recognised in fewer than two bytes.
    if (got < 2) return 8;
    if (head[0] == 'B' && head[1] == 'M') {
        if (got < 26) return 8;
        *width = static_cast<int>(le32(head + 18));
        *height = static_cast<int>(le32(head + 22));
        return 3;
    }
    if (got >= 4 && std::memcmp(head, "GIF8", 4) == 0) {
        if (got < 10) return 8;
        *width = head[6] | head[7] << 8;
        *height = head[8] | head[9] << 8;
        return 4;
    }
    std::rewind(f.get());
    CgmWords words;
    int16_t first = 0;
    if (gbyte2(rec, f.get(), &first, &words) == 0) {
        const unsigned w = static_cast<uint16_t>(first);
        if ((w >> 12) == 0 && ((w >> 5) & 0x7fu) == 1) return 2;
    }
    std::rewind(f.get());
    char line[82] = {0};
    if (std::fgets(line, sizeof line, f.get()) == nullptr) return 1;
    if (std::strncmp(line, "!R!", 3) == 0) return 5;
    if (std::strncmp(line, " SP1", 4) == 0) return 6;
    if (std::strncmp(line, "%!PS-Adobe", 10) == 0) return 7;
    return 1;
}

extern "C" void incfil(const char *name)
{
    glbvar *rec = jqqlev(1, 3, "INCFIL");
    if (rec == nullptr || !qqfnam(name)) return;
    int pw = 0, ph = 0;
    const int kind = qqchkfil(rec, name, &pw, &ph);
    if (kind == 0) {
        warnc1(36, name);
        return;
    }
    if (kind >= 5) {
        warnc1(56, name);
        return;
    }
    int x = 0, y = 0, w = rec->base.page_w + 1, h = rec->base.page_h + 1;
    if (rec->opts.inc_box_set == 1) {
        x = rec->opts.inc_box[0];
        y = rec->opts.inc_box[1];
        w = rec->opts.inc_box[2];
        h = rec->opts.inc_box[3];
    }
    if (kind == 3 || kind == 4) {
        if (!qqdcap(rec, kCapPixels)) {
            warnc1(40, name);
            return;
        }
        qqstrk(rec);
        const int st = qqincfil(rec, name, kind, x, y, w, h, pw, ph);
        if (st < 0) {
            if (st >= -3) qqserr(st == -1 ? "File open error" : st == -2 ? "Not enough memory" : "Syntax error in image file");
            warnc1(101, name);
            return;
        }
        if (rec->axdraw.frame != 0) box_frame(rec, x, y, w, h, rec->axdraw.frame);
        return;
    }
    qqstrk(rec);
    const int status = kind == 1 ? qqincgks(rec, name, x, y, w, h) : qqinccgm(rec, name, x, y, w, h);
    if (status == -1) {
        warnc1(36, name);
        return;
    }
    if (status == -3) {
        warnc1(56, name);
        return;
    }
    if (status == -2) {
        qqserr(kind == 1 ? "The GKSVEX file is not complete!" : "The CGM file is not complete!");
        warnin(101);
    }
    if (status == 0 && rec->axdraw.frame != 0) box_frame(rec, x, y, w, h, rec->axdraw.frame);
}
