// Inclusion of plot files: the kind of a file from its first bytes, and
// the replay of GKSVEX and CGM plot files into a box of the current page.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "devices/devices.h"
#include "devices/pixels.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

using File = std::unique_ptr<FILE, int (*)(FILE *)>;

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
    File f(qqopin(name, "rb", true), std::fclose);
    if (!f) return 0;
    return qqchkfil(rec, f.get(), width, height);
}

int qqchkfil(glbvar *rec, FILE *in, int *width, int *height)
{
    *width = 0;
    *height = 0;
    unsigned char head[26] = {0};
    const size_t got = std::fread(head, 1, sizeof head, in);
    std::rewind(in);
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
    CgmWords words;
    int16_t first = 0;
    const bool cgm = gbyte2(rec, in, &first, &words) == 0 && (static_cast<uint16_t>(first) >> 12) == 0 &&
                     ((static_cast<uint16_t>(first) >> 5) & 0x7fu) == 1;
    std::rewind(in);
    if (cgm) return 2;
    char line[82] = {0};
    const bool text = std::fgets(line, sizeof line, in) != nullptr;
    std::rewind(in);
    if (!text) return 1;
    if (std::strncmp(line, "!R!", 3) == 0) return 5;
    if (std::strncmp(line, " SP1", 4) == 0) return 6;
    if (std::strncmp(line, "%!PS-Adobe", 10) == 0) return 7;
    return 1;
}

namespace {

// The file to include, opened once: a regular file as it is; a named pipe
// read whole into memory, since its kind is read from its first bytes and
// a CGM file is read twice. Null (warning given) when it cannot be used.
struct Included {
    File file{nullptr, std::fclose};
    std::vector<unsigned char> bytes;  // a pipe's contents
};

bool open_included(const char *name, Included *inc)
{
    inc->file.reset(qqopin(name, "rb", true));
    if (!inc->file) {
        warnc1(36, name);
        return false;
    }
    struct stat st;
    if (fstat(fileno(inc->file.get()), &st) == 0 && S_ISREG(st.st_mode)) return true;
    const bool read = qqrdall(inc->file.get(), &inc->bytes);
    const bool broken = std::ferror(inc->file.get()) != 0;
    inc->file.reset();
    if (!read) {
        if (broken)
            warnc1(36, name);
        else
            warnin(53);
        return false;
    }
    // Nothing to open a stream on: an empty pipe is too short to tell.
    if (inc->bytes.empty()) return true;
    inc->file.reset(fmemopen(inc->bytes.data(), inc->bytes.size(), "rb"));
    if (!inc->file) {
        warnin(53);
        return false;
    }
    return true;
}

}  // namespace

extern "C" void incfil(const char *name)
try {
    glbvar *rec = jqqlev(1, 3, "INCFIL");
    if (rec == nullptr || !qqfnam(name)) return;
    Included inc;
    if (!open_included(name, &inc)) return;
    FILE *in = inc.file.get();
    int pw = 0, ph = 0;
    const int kind = in != nullptr ? qqchkfil(rec, in, &pw, &ph) : 8;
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
        // A pipe's picture is in memory already.
        std::vector<unsigned char> data;
        if (!inc.bytes.empty()) {
            data.swap(inc.bytes);
        } else if (!qqrdall(in, &data)) {
            qqserr(std::ferror(in) != 0 ? "File open error" : "Not enough memory");
            warnc1(101, name);
            return;
        }
        inc.file.reset();
        const int st = qqincfil(rec, data.data(), data.size(), kind, x, y, w, h, pw, ph);
        if (st < 0) {
            if (st >= -3) qqserr(st == -1 ? "File open error" : st == -2 ? "Not enough memory" : "Syntax error in image file");
            warnc1(101, name);
            return;
        }
        if (rec->axdraw.frame != 0) box_frame(rec, x, y, w, h, rec->axdraw.frame);
        return;
    }
    qqstrk(rec);
    const int status = kind == 1 ? qqincgks(rec, in, x, y, w, h) : qqinccgm(rec, in, x, y, w, h);
    inc.file.reset();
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
} catch (...) {
    qqexcp();
}
