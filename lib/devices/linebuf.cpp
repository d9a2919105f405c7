// The output line buffer of the text-like and block-structured devices:
// raw appends, PostScript word flow, and the public flush.
#include <bit>
#include <cstdint>
#include <cstring>

#include "devices/devices.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// Writes the held line of a text device with its newline.
void write_text_line(glbvar *rec)
{
    char *buf = rec->opts.line_buf;
    buf[rec->io.line_fill] = '\n';
    qqlbwrite(rec, buf, static_cast<size_t>(rec->io.line_fill) + 1);
    rec->io.line_fill = 0;
}

void append(glbvar *rec, const char *bytes, int n)
{
    std::memcpy(rec->opts.line_buf + rec->io.line_fill, bytes, static_cast<size_t>(n));
    rec->io.line_fill += n;
    rec->opts.line_buf[rec->io.line_fill] = '\0';
}

// Position of the first blank in text[i, last), or last when there is none.
// Eight characters are tested at a time: a byte of w ^ blanks is zero
// exactly where a blank stands, and the lowest flagged byte is the first.
int next_blank(const char *text, int i, int last)
{
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
        while (last - i >= 8) {
            uint64_t w;
            std::memcpy(&w, text + i, 8);
            const uint64_t x = w ^ (ones * ' ');
            const uint64_t m = (x - ones) & ~x & highs;
            if (m != 0) return i + (std::countr_zero(m) >> 3);
            i += 8;
        }
    }
    while (i < last && text[i] != ' ') i++;
    return i;
}

}  // namespace

// Writes bytes to the plot file and remembers a failed write, which the
// plot end reports.
void qqlbwrite(glbvar *rec, const char *bytes, size_t n)
{
    if (rec->io.out == nullptr || n == 0) return;
    if (std::fwrite(bytes, 1, n, rec->io.out) != n) qqfail(rec, 36);
}

void qqsbuf(glbvar *rec, const char *bytes, int n)
{
    if (rec->opts.line_buf == nullptr || n <= 0) return;
    const int len = rec->io.line_len;
    const int dev = rec->base.device;
    while (n > 0) {
        if (rec->io.line_fill + n <= len) {
            append(rec, bytes, n);
            return;
        }
        if (qqdfam(dev) == Family::Cgm) {
            // Fill the block to exactly the line length and write it as binary.
            const int take = len - rec->io.line_fill;
            append(rec, bytes, take);
            qqlbwrite(rec, rec->opts.line_buf, static_cast<size_t>(len));
            rec->io.line_fill = 0;
            bytes += take;
            n -= take;
            continue;
        }
        if (rec->io.line_fill > 0 || qqdfam(dev) == Family::Terminal) {
            write_text_line(rec);
            if (qqdfam(dev) == Family::Terminal) append(rec, rec->names.term_prefix, 5);
        }
        // A piece longer than a whole line is written in line-sized parts.
        const int room = len - rec->io.line_fill;
        if (n > room) {
            append(rec, bytes, room);
            bytes += room;
            n -= room;
        }
    }
}

void qpsbuf(glbvar *rec, const char *text, int n)
{
    char *const buf = rec->opts.line_buf;
    if (buf == nullptr) return;
    if (n == -1) {
        write_text_line(rec);
        return;
    }
    // The fill is kept in a local while the words are placed, and the
    // buffer is terminated once at the end.
    int fill = rec->io.line_fill;
    int i = 0;
    while (i < n) {
        const int j = next_blank(text, i, n - 1);
        const int wlen = j - i + 1;  // the blank belongs to the word
        if (wlen > 1 || j == n - 1 || text[i] != ' ') {
            if (fill + wlen > 80 && fill > 0) {
                rec->io.line_fill = fill;
                write_text_line(rec);
                fill = 0;
            }
            if (wlen > 80) {
                // A word longer than a line stands on lines of its own.
                qqlbwrite(rec, text + i, static_cast<size_t>(wlen));
                qqlbwrite(rec, "\n", 1);
            } else {
                std::memcpy(buf + fill, text + i, static_cast<size_t>(wlen));
                fill += wlen;
            }
        }
        i = j + 1;
    }
    rec->io.line_fill = fill;
    buf[fill] = '\0';
}

// Writes what the line buffer still holds at the end of a plot: CGM pads
// its block with blanks, the others end the line.
void qqlbfin(glbvar *rec)
{
    if (rec->opts.line_buf == nullptr || rec->io.line_fill <= 0) return;
    if (qqdfam(rec) == Family::Cgm) {
        std::memset(rec->opts.line_buf + rec->io.line_fill, ' ',
                    static_cast<size_t>(rec->io.line_len - rec->io.line_fill));
        qqlbwrite(rec, rec->opts.line_buf, static_cast<size_t>(rec->io.line_len));
        rec->io.line_fill = 0;
        return;
    }
    write_text_line(rec);
}

extern "C" void sendbf(void)
{
    glbvar *rec = jqqlev(1, 3, "SENDBF");
    if (rec == nullptr) return;
    qqstrk(rec);
    const int dev = rec->base.device;
    if (qqdfam(dev) == Family::Terminal && dev <= kDevLastScreen && rec->io.line_fill > 0 && rec->opts.line_buf != nullptr) {
        write_text_line(rec);
        append(rec, rec->names.term_prefix, 5);
    }
    if (qqdfam(rec) == Family::Window) screen::show();
    if (rec->io.out != nullptr) std::fflush(rec->io.out);
}
