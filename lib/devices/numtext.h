// Number text of the vector writers (PDF, PostScript, SVG, GKSVEX): the
// fixed-point and integer forms their records use, written digit by digit.
// The text is exactly what printf writes in the C locale, whatever locale
// the program has set, so readers that parse in the C locale always read
// the file.
#ifndef TORVEX_NUMTEXT_H
#define TORVEX_NUMTEXT_H

#include <cstddef>
#include <cstdint>
#include <cstring>

// Writes v as "%d" and returns the end (at most 11 characters).
char *qqnint(char *out, int v);

// Writes v as "%*d" and returns the end (at most 11 characters, or the
// width).
char *qqnint(char *out, int v, int width);

// Writes v as "%02x" and returns the end (at most 8 characters).
char *qqnhex(char *out, unsigned v);

// Writes v as "%*.*f" with width and precision prec (0-9) and returns the
// end. A value below 1e17 (every coordinate, size, colour fraction and
// angle of the writers) takes at most width + 31 characters; any other
// value is formatted by printf in the C locale and may take up to 330 + width.
char *qqnfix(char *out, double v, int prec, int width = 0);

// Whether "%.*f" with precision prec (0-9) writes the same text for a and b.
bool qqnsame(float a, float b, int prec);

// The text key of "%.*f" with precision prec (0-9): two values with keys
// other than -1 write the same text exactly when their keys are equal. A
// writer that keeps the key of a point compares and writes it without
// scaling it again. -1 for a value off the exact road (compare such
// values with qqnsame and write them with qqnfix).
int64_t qqnkey(double v, int prec);

// Writes the text of a key (not -1) as qqnfix writes its value, without a
// width, and returns the end.
char *qqnkfix(char *out, int64_t key, int prec);

// One record of a writer: texts and numbers in the forms above, built on
// the stack. A piece that would not fit in the record is left out; the
// writers' records are far shorter.
class NumText {
public:
    NumText &text(const char *s)
    {
        const size_t n = std::strlen(s);
        if (n <= room()) {
            std::memcpy(q_, s, n);
            q_ += n;
        }
        return *this;
    }
    NumText &text(char c)
    {
        if (room() > 0) *q_++ = c;
        return *this;
    }
    // "%*.*f"
    NumText &fix(double v, int prec, int width = 0)
    {
        if (room() >= static_cast<size_t>(kWidest + (width > 0 ? width : 0))) q_ = qqnfix(q_, v, prec, width);
        return *this;
    }
    // "%*d"
    NumText &num(int v, int width = 0)
    {
        if (room() >= static_cast<size_t>(11 + (width > 0 ? width : 0))) q_ = width > 0 ? qqnint(q_, v, width) : qqnint(q_, v);
        return *this;
    }
    // "%02x"
    NumText &hex(unsigned v)
    {
        if (room() >= 8) q_ = qqnhex(q_, v);
        return *this;
    }
    const char *data() const { return buf_; }
    size_t size() const { return static_cast<size_t>(q_ - buf_); }

private:
    static constexpr int kWidest = 340;  // a fixed-point number without its width
    size_t room() const { return static_cast<size_t>(buf_ + sizeof buf_ - q_); }
    char buf_[1024];
    char *q_ = buf_;
};

#endif
