// Replay of the library's vector plot files (GKSVEX, CGM, HPGL) through the
// library, at 100 plot units per centimetre with the y axis turned over.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "torvex.h"
#include "devices/gksfields.h"
#include "kernel/device.h"
#include "kernel/kernel.h"
#include "tvxdrv.h"

namespace drv {

char cout_name[FILE_FIELD + 1];
char cvlt[5];
int ndev, ifil;
int irevsc, nclrtb = 1;
glbvar *record;

namespace {

// Extents kept from pass 1 for pass 2.
int cgm_maxx, cgm_maxy;
float hpg_maxx, hpg_maxy;

// Reads a file in large blocks, for the readers that take it byte by byte
// to its end.
class Blocks {
public:
    explicit Blocks(std::FILE *f) : file_(f) {}
    int get()
    {
        if (at_ == end_) {
            end_ = std::fread(buf_, 1, sizeof buf_, file_);
            at_ = 0;
            if (end_ == 0) return EOF;
        }
        return static_cast<unsigned char>(buf_[at_++]);
    }

private:
    std::FILE *file_;
    char buf_[1 << 16];
    size_t at_ = 0, end_ = 0;
};

// Swaps colours 0 and 255, the background and foreground of formats whose
// default background is the other way round.
int swap_ends(int colour) { return colour == 0 ? 255 : colour == 255 ? 0 : colour; }

bool reversed_table() { return nclrtb >= 4 && nclrtb <= 6; }

// Whether the colours of a direct-colour CGM (dark on light paper) keep
// their table ends on the target: with REV, a reversed table, PostScript,
// and CGM itself, which draws a colour number as the file did.
bool same_paper() { return irevsc == 1 || ndev == 501 || ndev == 211 || reversed_table(); }

} // namespace

void reset_readers()
{
    cgm_maxx = cgm_maxy = 0;
    hpg_maxx = hpg_maxy = 0;
    reset_ps_reader();
}

int indrgb(int red, int green, int blue)
{
    const char *name = getvlt();
    int n = 256;
    if (name != nullptr && std::strcmp(name, kColourTables[0].name) == 0) n = 9;
    if (name != nullptr && std::strcmp(name, kColourTables[7].name) == 0) n = 16;
    int best = 0;
    int best_distance = 1 << 30;
    for (int i = 0; i < n; ++i) {
        float r, g, b;
        getind(i, &r, &g, &b);
        const int d = std::abs(static_cast<int>(r * 255 + 0.5f) - red) +
                      std::abs(static_cast<int>(g * 255 + 0.5f) - green) +
                      std::abs(static_cast<int>(b * 255 + 0.5f) - blue);
        if (d < best_distance) {
            best_distance = d;
            best = i;
        }
    }
    return best;
}

int gks001(std::FILE *f, int *width, int *height, int pass)
{
    gksvex::Reader reader(f);
    const char *text = nullptr;
    size_t len = 0;
    double wcm = 0, hcm = 0;
    if (!reader.line(&text, &len)) {
        std::printf(" <<<< READ-Error in GKSVEX file!\n");
        return 1;
    }
    const std::string line(text, len);
    if (!column_real(line, 0, 10, &wcm) || !column_real(line, 10, 10, &hcm) || wcm < 0 || hcm < 0 || wcm > 1e5 ||
        hcm > 1e5) {
        std::printf(" <<<< READ-Error in GKSVEX file!\n");
        return 1;
    }
    const double w = 100 * wcm, h = 100 * hcm;
    *width = static_cast<int>(w + 0.5);
    *height = static_cast<int>(h + 0.5);
    if (pass == 1) return 0;
    // The writer counts the coordinates in parts of the page's longer side
    // and turns y over with the page's height, in the plot units of the
    // page; page(n, m) makes a page of n - 1 by m - 1 units, and the
    // replay draws on the page of the sizes given above.
    const double pw = *width - 1, ph = *height - 1;
    const double u = pw > ph ? pw : ph;

    double px = 0, py = 0;
    int pending = 0;
    int pen = 3;
    auto draw_pending = [&]() {
        if (pending == 2) xjdraw(record, static_cast<float>(px), static_cast<float>(ph - py), pen);
        pending = 0;
    };
    gksvex::Field field;
    while (reader.next(&field)) {
        switch (field.kind) {
        case gksvex::Kind::Coordinate:
        {
            const double v = field.value * u;
            if (pending == 2) draw_pending();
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
            // A last move draws nothing: it is the writer's own end of the
            // plot, which the replay's end writes again.
            if (pen == 2) draw_pending();
            return 0;
        case gksvex::Kind::Colour:
        {
            draw_pending();
            int colour = field.colour;
            if (ndev == 211 || ndev == 221) colour = swap_ends(colour);
            setclr(colour);
            break;
        }
        case gksvex::Kind::Bad:
            std::printf(" <<<< READ-Error in GKSVEX file!\n");
            return 1;
        }
    }
    std::printf(" <<<< The GKSVEX file is not complete!\n");
    return 1;
}

int cgm001(std::FILE *f, int *width, int *height, int pass)
{
    bool direct = false;
    bool move_pending = false;
    float move_x = 0, move_y = 0;
    Blocks in(f);
    auto word = [&](unsigned *w) {
        const int a = in.get();
        const int b = a == EOF ? EOF : in.get();
        if (b == EOF) return false;
        *w = (static_cast<unsigned>(a) << 8) | static_cast<unsigned>(b);
        return true;
    };
    auto truncated = []() {
        std::printf(">>>> Unexpected end of CGM file!\n");
        return 1;
    };
    std::vector<unsigned> params;
    for (;;) {
        unsigned head;
        if (!word(&head)) return truncated();
        const unsigned cls = head >> 12, id = (head >> 5) & 0x7F;
        unsigned len = head & 0x1F;
        if (cls == 0 && id == 2) {
            if (pass == 1) {
                *width = static_cast<int>(cgm_maxx + 1.5);
                *height = static_cast<int>(cgm_maxy + 1.5);
            }
            return 0;
        }
        if (len == 0) continue;
        if (len == 31) {
            unsigned l;
            if (!word(&l)) return truncated();
            len = l & 0x7FFF;
        }
        const unsigned nwords = (len + 1) / 2;
        params.resize(nwords);
        for (unsigned i = 0; i < nwords; ++i)
            if (!word(&params[i])) return truncated();
        if (nwords == 0) continue;
        auto sgn = [](unsigned w) { return static_cast<int>(static_cast<int16_t>(static_cast<uint16_t>(w))); };
        // A polyline of one point is a move, kept until another element
        // follows: the last one of the file draws nothing and is the
        // writer's own end of the plot, which the replay's end writes again.
        if (move_pending && (cls == 4 || cls == 5 || (cls == 2 && id == 7))) {
            xjdraw(record, move_x, static_cast<float>(cgm_maxy) - move_y, 3);
            move_pending = false;
        }
        if (cls == 4 && id == 1) {
            for (unsigned i = 0; i + 1 < nwords; i += 2) {
                float x, y;
                if (direct) {
                    x = sgn(params[i]) * 0.5f;
                    y = sgn(params[i + 1]) * 0.5f;
                } else {
                    x = (sgn(params[i]) + 32767) * 0.5f;
                    y = (sgn(params[i + 1]) + 32767) * 0.5f;
                }
                if (pass == 1) {
                    if (x > cgm_maxx) cgm_maxx = static_cast<int>(x);
                    if (y > cgm_maxy) cgm_maxy = static_cast<int>(y);
                } else if (nwords < 4) {
                    move_pending = true;
                    move_x = x;
                    move_y = y;
                } else {
                    xjdraw(record, x, static_cast<float>(cgm_maxy) - y, i == 0 ? 3 : 2);
                }
            }
        } else if (cls == 5 && id == 4) {
            if (pass != 2) continue;
            int colour;
            if (!direct) {
                colour = static_cast<int>(params[0] >> 8);
            } else {
                if (nwords < 2) continue;
                colour = indrgb(static_cast<int>(params[0] >> 8), static_cast<int>(params[0] & 0xFF),
                                static_cast<int>(params[1] >> 8));
                if (!same_paper()) colour = swap_ends(colour);
            }
            if (ndev == 221) colour = swap_ends(colour);
            setclr(colour);
        } else if (cls == 2 && id == 2) {
            direct = params[0] == 1;
        } else if (cls == 2 && id == 7) {
            if (pass != 2 || nwords < 2) continue;
            const int i = indrgb(static_cast<int>(params[0] >> 8), static_cast<int>(params[0] & 0xFF),
                                 static_cast<int>(params[1] >> 8));
            if (ndev == 211) {
                // A CGM target writes its own white background.
                if (i != 255) pagfll(i);
            } else if (!same_paper()) {
                if (i == 0)
                    pagfll(255);
                else if (i != 255)
                    pagfll(i);
            } else if (i != 0) {
                pagfll(i);
            }
        }
    }
}

int hpg001(std::FILE *f, int *width, int *height, int pass)
{
    bool first_command = true;
    bool move_pending = false;
    float move_x = 0, move_y = 0;
    // Acts on one command: its two letters and its two numbers.
    auto command = [&](char c0, char c1, long n0, long n1) {
        const float x = n0 * 0.25f, y = n1 * 0.25f;
        // A move is kept until another command follows: the last move of
        // the file draws nothing and is the writer's own end of the plot,
        // which the replay's end writes again.
        if (pass == 2 && move_pending) {
            xjdraw(record, move_x, hpg_maxy - move_y, 3);
            move_pending = false;
        }
        if (c0 == 'P' && (c1 == 'D' || c1 == 'U')) {
            if (pass == 1) {
                if (x > hpg_maxx) hpg_maxx = x;
                if (y > hpg_maxy) hpg_maxy = y;
            } else if (c1 == 'U') {
                move_pending = true;
                move_x = x;
                move_y = y;
            } else {
                xjdraw(record, x, hpg_maxy - y, 2);
            }
        } else if (c0 == 'S' && c1 == 'P') {
            // The " SP1;" that opens every file of the library is the
            // format's mark, not a colour of the plot.
            if (pass == 2 && !(first_command && n0 == 1)) {
                // The pen is the library's colour number, as in GKSVEX:
                // only formats with the other default background get 0
                // and 255 exchanged.
                int colour = static_cast<int>(n0 > 100000 ? 100000 : n0);
                if (ndev == 211 || ndev == 221) colour = swap_ends(colour);
                setclr(colour);
            }
        } else {
            std::printf(" <<<< Unknown command %c%c in HPGL file!\n", c0, c1);
        }
        first_command = false;
    };
    // The digits of a command's text before its first comma make the first
    // number, all digits after it the second; blanks and line ends are not
    // part of the text, of which the first 20 characters are kept.
    auto numbers = [](const char *t, size_t n, long *n0, long *n1) {
        size_t i = 2;
        long v = 0;
        for (; i < n && t[i] != ','; ++i) {
            const unsigned d = static_cast<unsigned>(t[i] - '0');
            if (d <= 9 && v < 100000000) v = v * 10 + d;
        }
        *n0 = v;
        v = 0;
        for (; i < n; ++i) {
            const unsigned d = static_cast<unsigned>(t[i] - '0');
            if (d <= 9 && v < 100000000) v = v * 10 + d;
        }
        *n1 = v;
    };
    char text[20];
    size_t tn = 0;
    // The file is scanned in large blocks; a command may go on into the
    // next block.
    std::vector<char> block(1 << 16);
    size_t got;
    while ((got = std::fread(block.data(), 1, block.size(), f)) > 0) {
        const char *p = block.data();
        const char *const end = p + got;
        while (p < end) {
            // The writer's form "XYdigits,digits;" (at most nine digits
            // each, 20 characters in all) is read at once; anything else
            // goes character by character.
            if (tn == 0 && end - p >= 21) {
                const char *q = p + 2;
                long n0 = 0, n1 = 0;
                unsigned d;
                while ((d = static_cast<unsigned>(*q - '0')) <= 9 && q - p < 11) n0 = n0 * 10 + d, ++q;
                if (*q == ',') {
                    const char *const first = ++q;
                    while ((d = static_cast<unsigned>(*q - '0')) <= 9 && q - first < 9 && q - p < 20)
                        n1 = n1 * 10 + d, ++q;
                }
                if (*q == ';' && q - p <= 20 && p[0] > ' ' && p[1] > ' ' && p[0] != ';' && p[1] != ';' &&
                    p[0] != ',' && static_cast<unsigned>(p[0] - '0') > 9 && static_cast<unsigned>(p[1] - '0') > 9) {
                    command(p[0], p[1], n0, n1);
                    p = q + 1;
                    continue;
                }
            }
            const char c = *p++;
            if (c == ' ' || c == '\n' || c == '\r') continue;
            if (c != ';') {
                if (tn < sizeof text) text[tn++] = c;
                continue;
            }
            if (tn == 0) continue;
            long n0, n1;
            numbers(text, tn, &n0, &n1);
            command(text[0], tn > 1 ? text[1] : ' ', n0, n1);
            tn = 0;
        }
    }
    if (pass == 1) {
        *width = static_cast<int>(hpg_maxx + 1.5f);
        *height = static_cast<int>(hpg_maxy + 1.5f);
    }
    return 0;
}

} // namespace drv
