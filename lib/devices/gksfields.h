// The fields of a GKSVEX metafile as its readers take them. The library's
// incfil and the replays of TVXDRV and TVXHPJ read the file through this
// one decoder, so that every file, damaged ones too, means the same to all
// of them; what each does with a field is its own.
//
// The file is a page line, then lines of eight 10-character fields. A field
// is told by its code in columns 1-2 (both blank 0, a blank and a digit that
// digit, else two digits); column 3 holds the point and columns 4-10 seven
// digits. Every character of a field is in that form or blank, and a blank
// digit counts as 0; a field cut short by the end of its line reads as if
// blanks filled it, and only the first 80 columns of a line count.
#ifndef TORVEX_GKSFIELDS_H
#define TORVEX_GKSFIELDS_H

#include <cstddef>
#include <cstdio>
#include <vector>

namespace gksvex {

// What a field holds. Escape fields (code 99) are taken into the colour
// that follows them and are not given on their own.
enum class Kind {
    Coordinate,  // code 0 or 1: x and y alternate
    Pen,         // code 2 draw, 3 move: the pen of the pair before it
    Colour,      // any other code but 9 and 99
    End,         // code 9: the end of the picture
    Bad,         // a field not in the writer's form
};

struct Field {
    Kind kind = Kind::Bad;
    double value = 0.0;  // Coordinate: code + digits / 10^7, a fraction of the longer page side
    int pen = 0;         // Pen: 2 or 3
    int colour = 0;      // Colour: code - 9 + escape sum, 256 given as 0
    int escapes = 0;     // Colour: the escape sum it was read with
};

// A colour number of the file is 9 less than its code, plus 89 for each
// escape field before it. No colour of the table needs more than two
// escapes (colour 0 is written as 256, two escapes and 87); the sum stops
// growing at three, so that it never overflows and a longer run still
// gives a colour beyond the table, which no reader takes for one.
constexpr int kEscapeStep = 89;
constexpr int kEscapeLimit = 3 * kEscapeStep;

// Whether a colour number of the file is one of the table's 0-255; others
// come from damaged records only.
inline bool table_colour(int colour) { return colour >= 0 && colour <= 255; }

// Decodes the ten characters of one field. escapes is the sum of the escape
// fields read since the last colour: an escape adds to it (false is
// returned: nothing to act on), a colour uses and clears it.
inline bool decode(const char *f, int *escapes, Field *out)
{
    const auto digit = [](char c) { return static_cast<unsigned>(c - '0') <= 9u; };
    int code;
    if (f[0] == ' ' && f[1] == ' ')
        code = 0;
    else if (f[0] == ' ' && digit(f[1]))
        code = f[1] - '0';
    else if (digit(f[0]) && digit(f[1]))
        code = (f[0] - '0') * 10 + (f[1] - '0');
    else
        code = -1;
    long digits = 0;
    bool ok = code >= 0 && (f[2] == '.' || f[2] == ' ');
    for (int k = 3; k < 10 && ok; ++k) {
        if (digit(f[k]))
            digits = digits * 10 + (f[k] - '0');
        else if (f[k] == ' ')
            digits *= 10;
        else
            ok = false;
    }
    if (!ok) {
        out->kind = Kind::Bad;
        return true;
    }
    if (code <= 1) {
        out->kind = Kind::Coordinate;
        out->value = code + static_cast<double>(digits) / 1.0e7;
    } else if (code == 2 || code == 3) {
        out->kind = Kind::Pen;
        out->pen = code;
    } else if (code == 9) {
        out->kind = Kind::End;
    } else if (code == 99) {
        if (*escapes < kEscapeLimit) *escapes += kEscapeStep;
        return false;
    } else {
        out->kind = Kind::Colour;
        out->escapes = *escapes;
        out->colour = code - 9 + *escapes;
        if (out->colour == 256) out->colour = 0;
        *escapes = 0;
    }
    return true;
}

// Reads a GKSVEX file from an open stream, in large blocks: its first line
// with line(), then its fields with next().
class Reader {
public:
    explicit Reader(std::FILE *f);

    // The next line without its line end (a carriage return before the
    // newline included); false at the end of the file. Of a line longer
    // than the reader's block only the start is given.
    bool line(const char **text, size_t *len);

    // The next field that the reader acts on; false at the end of the file.
    bool next(Field *field)
    {
        for (;;) {
            while (at_ == count_) {
                if (!fields_of_next_line()) return false;
            }
            if (decode(fields_[at_++], &escapes_, field)) return true;
        }
    }

private:
    bool fields_of_next_line();

    std::FILE *file_;
    std::vector<char> buf_;
    size_t start_ = 0, end_ = 0;
    bool eof_ = false, skipping_ = false;
    const char *fields_[8] = {};
    char padded_[10] = {};
    int at_ = 0, count_ = 0;
    int escapes_ = 0;
};

}  // namespace gksvex

#endif
