// Mixed alphabets and instruction commands inside a string. Up to six
// mixed alphabets each have a start and an end shift character; the
// characters between them are drawn in that alphabet, or, for the
// instruction alphabet INST, read as layout commands: tabs, advances,
// raised and lowered text, heights, colours, fixed spacing, width, spacing
// and slant, underlines and strike lines, and symbols.
#include <cmath>
#include <cstring>

#include "kernel/kernel.h"
#include "text/text.h"

namespace {

// One past the six glyph slots, so it must not be passed to salfpa as a slot.
constexpr int kInstAlphabet = 7;
constexpr int kCommandMax = 20;

// Moves the pen along the baseline; a negative d moves it back. The sine is subtracted because y
// grows downwards on the page.
inline void advance(tvx_text &t, float d)
{
    t.pen_x += d * t.cos_a;
    t.pen_y -= d * t.sin_a;
}

// The pen at distance d along the baseline from the line start.
inline void from_line_start(tvx_text &t, float d)
{
    t.pen_x = t.line_x + d * t.cos_a;
    t.pen_y = t.line_y - d * t.sin_a;
}

// Distance of the pen from the line start along the baseline.
inline float along(const tvx_text &t) { return (t.pen_x - t.line_x) * t.cos_a - (t.pen_y - t.line_y) * t.sin_a; }

void set_height(glbvar *rec, int h, const char *cmd)
{
    // A height outside 1 to 10000 leaves the current one in force and only warns, naming the
    // command.
    if (h < 1 || h > 10000) {
        warnc1(43, cmd);
        return;
    }
    qqhght(rec, h);
}

// Underline (k = 1, f = -0.2), double underline (k = 1, 2) and strike line
// (f = 0.5) from register n to the pen less one character spacing.
void text_line(glbvar *rec, int reg, int lines, float f)
{
    tvx_text &t = rec->text;
    // While a string is only being measured nothing may be drawn.
    if (t.measuring != 0) return;
    const float h = static_cast<float>(t.height);
    // The register holds a distance stored by command P. The spacing after the last character is
    // taken off so that the line ends with the glyph.
    const float d1 = t.tab[reg - 1], d2 = along(t) - t.char_space;
    const float ox = static_cast<float>(rec->base.orig_x), oy = static_cast<float>(rec->base.orig_y);
    for (int k = 1; k <= lines; k++) {
        const float up = static_cast<float>(k) * f * h + t.base_off1 + t.base_off2;
        const float x1 = t.line_x + d1 * t.cos_a - up * t.sin_a, y1 = t.line_y - d1 * t.sin_a - up * t.cos_a;
        const float x2 = t.line_x + d2 * t.cos_a - up * t.sin_a, y2 = t.line_y - d2 * t.sin_a - up * t.cos_a;
        lineqq(rec, nintqq(x1 - ox), nintqq(y1 - oy), nintqq(x2 - ox), nintqq(y2 - oy));
    }
}

void draw_symbol(glbvar *rec, int n)
{
    tvx_text &t = rec->text;
    // Brings char_space up to date for the advance below, since K, W and Y leave the scales marked
    // as stale.
    salfpa(rec, t.ret_alphabet >= 1 && t.ret_alphabet <= 6 ? t.ret_alphabet : 1);
    const float h = static_cast<float>(t.height);
    if (t.measuring == 0) {
        // dsymbl takes its size and angle from the shared symbol settings, so they are borrowed
        // here and put back afterwards.
        const int size = rec->symbol.size;
        const float angle = rec->symbol.angle;
        rec->symbol.size = t.height;
        rec->symbol.angle = static_cast<float>(t.angle);
        // The centre lies half a height above the baseline and half a height ahead of the pen.
        const float up = 0.5f * h + t.base_off1 + t.base_off2;
        const float cx = t.pen_x + 0.5f * h * t.cos_a - up * t.sin_a;
        const float cy = t.pen_y - 0.5f * h * t.sin_a - up * t.cos_a;
        qqstrk(rec);
        dsymbl(rec, n, nintqq(cx - static_cast<float>(rec->base.orig_x)),
               nintqq(cy - static_cast<float>(rec->base.orig_y)));
        qqstrk(rec);
        rec->symbol.size = size;
        rec->symbol.angle = angle;
    }
    // Done in the measuring pass too, so that the measured length agrees with the drawn one.
    advance(t, h + t.char_space);
}

}  // namespace

// Returns 1 when the character is used up as a shift or a command and 0 when it is to be drawn in
// *alphabet. State between calls lives in the text record, so the characters of a string must be
// passed in order.
int smixal(glbvar *rec, int code, int32_t *alphabet)
{
    tvx_text &t = rec->text;
    if (t.mix_defined == 0) return 0;
    // Shift characters are compared as signed values: code 200 becomes -56.
    const int c = static_cast<signed char>(static_cast<unsigned char>(code));
    if (t.mix_inside == 0) {
        for (int n = 0; n < 6; n++)
            if (t.mix_alphabet[n] != 0 && t.mix_start[n] == c) {
                *alphabet = t.mix_alphabet[n];
                t.mix_inside = 1;
                // Only this end character closes the section. Start characters are not looked for
                // inside, so one character can serve as both start and end.
                t.cmd_end = t.mix_end[n];
                if (*alphabet == kInstAlphabet) t.cmd_len = t.cmd_count = 0;
                return 1;
            }
        return 0;
    }
    if (c == t.cmd_end) {
        t.mix_inside = 0;
        // The last command has no following letter to set it off, so the end shift runs it. This
        // comes before ret_alphabet is read, so that a final M command takes effect at once.
        if (*alphabet == kInstAlphabet && t.cmd_len > 0) inscmd(rec, t.cmd_text, t.cmd_len);
        t.cmd_len = 0;
        *alphabet = t.ret_alphabet;
        return 1;
    }
    if (*alphabet != kInstAlphabet) return 0;
    // Blanks between commands or inside them are dropped: "H 2" reads as "H2".
    if (c == ' ') return 1;
    auto append = [&t](char ch) {
        // Once 20 characters are held, each further one replaces the last, which keeps the
        // terminator inside the buffer.
        if (t.cmd_len < kCommandMax) t.cmd_len++;
        t.cmd_text[t.cmd_len - 1] = ch;
        t.cmd_text[t.cmd_len] = '\0';
    };
    const bool number_char = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'X' || c == 'x';
    if (number_char && t.cmd_count > 0) {
        append(static_cast<char>(c));
        return 1;
    }
    t.cmd_count++;
    // A new letter ends the command before it. In "P1A2" the A runs "P1" and starts its own text,
    // and "A2" waits for the next letter or the end shift.
    if (t.cmd_count > 1) {
        if (t.cmd_len > 0) inscmd(rec, t.cmd_text, t.cmd_len);
        t.cmd_len = 0;
        t.cmd_count = 1;
    }
    append(static_cast<char>(c));
    return 1;
}

void inscmd(glbvar *rec, const char *text, int n)
{
    tvx_text &t = rec->text;
    if (n < 1) return;
    if (n > kCommandMax) n = kCommandMax;
    char cmd[kCommandMax + 1];
    std::memcpy(cmd, text, static_cast<size_t>(n));
    cmd[n] = '\0';
    // Only the command letter and a reset x directly after it are raised to upper case; an x
    // further on is refused as a bad number.
    for (int i = 0; i < 2 && i < n; i++)
        if (cmd[i] >= 'a' && cmd[i] <= 'z') cmd[i] = static_cast<char>(cmd[i] - 'a' + 'A');

    // The argument: none, the reset form X, or a number.
    enum { Alone, Reset, Number } form = Alone;
    double x = 0.0;
    bool integer = true;
    if (n >= 2) {
        if (cmd[1] == 'X') {
            form = Reset;
        } else {
            form = Number;
            bool minus = false, digits = false;
            // A scale of 0 means no decimal point has been met. For "H1.5" the point sets it to
            // 0.1, and the 5 then adds 0.5 to 1.
            double scale = 0.0;
            for (int i = 1; i < n; i++) {
                const char ch = cmd[i];
                if (ch >= '0' && ch <= '9') {
                    digits = true;
                    if (scale == 0.0) {
                        x = x * 10.0 + (ch - '0');
                    } else {
                        x += (ch - '0') * scale;
                        scale *= 0.1;
                    }
                } else if (ch == '-' && !minus) {
                    minus = true;
                } else if (ch == '.' && integer) {
                    integer = false;
                    scale = 0.1;
                } else {
                    warnc1(43, cmd);
                    return;
                }
            }
            if (!digits) {
                warnc1(43, cmd);
                return;
            }
            if (minus) x = -x;
        }
    }
    const float h = static_cast<float>(t.height), h0 = static_cast<float>(t.start_height);
    const float fx = static_cast<float>(x);
    // Fractions and values of 1e9 or more become 0, which keeps the cast in range; as a register
    // number, 0 is then refused.
    const int ni = integer && std::fabs(x) < 1.0e9 ? static_cast<int>(x) : 0;
    // Commands that take an integer, and those that take a register.
    auto need_int = [&]() {
        if (form == Number && !integer) {
            warnc1(45, cmd);
            return false;
        }
        if (form == Reset) {
            warnc1(45, cmd);
            return false;
        }
        return true;
    };
    // A bare letter means register 1; the range check keeps the index inside the 20 tabs used
    // below.
    auto reg = [&](int *r) {
        if (!need_int()) return false;
        *r = form == Alone ? 1 : ni;
        if (*r < 1 || *r > 20) {
            warnc1(44, cmd);
            return false;
        }
        return true;
    };
    int r = 0;
    switch (cmd[0]) {
    case 'P':
        if (reg(&r)) t.tab[r - 1] = along(t);
        break;
    case 'G':
        if (reg(&r)) from_line_start(t, t.tab[r - 1]);
        break;
    case 'T':
        // T takes plain distance units from the line start, while A below counts in character
        // heights.
        if (need_int()) from_line_start(t, form == Alone ? 0.0f : static_cast<float>(ni));
        break;
    case 'A':
        if (form == Alone)
            advance(t, h);
        else if (form == Number)
            advance(t, fx * h);
        break;
    case 'C':
    case 'F':
        if (need_int()) {
            // The scales must be current before char_space and x_scale are read for the step.
            salfpa(rec, t.ret_alphabet >= 1 && t.ret_alphabet <= 6 ? t.ret_alphabet : 1);
            const int k = form == Alone ? 1 : ni;
            float step = t.char_space;
            if (cmd[0] == 'F')
                step = t.w_fixed != 0 ? t.w_fixed_factor * t.fixed_cell * t.w_width * (h - 1.0f)
                                      : static_cast<float>(t.blank_width) * t.x_scale;
            advance(t, static_cast<float>(k) * step);
        }
        break;
    case 'U':
    case 'D': {
        const float sign = cmd[0] == 'U' ? 1.0f : -1.0f;
        // The offset is set, not added. A positive factor counts in starting heights, a negative
        // one in current heights: with 40 at the start and 24 now, U0.5 raises by 20 and U-0.5 by
        // 12.
        if (form == Alone)
            t.base_off1 = sign * h0;
        else if (form == Reset)
            t.base_off1 = 0.0f;
        else
            t.base_off1 = sign * (fx > 0.0f ? fx * h0 : std::fabs(fx) * h);
        break;
    }
    case 'E':
    case 'I':
        if (form == Alone) {
            // This offset adds up, so exponents nest: from height 50 the first E raises by 37.5
            // and sets height 30, the second raises by 22.5 more and sets 18.
            t.base_off1 += cmd[0] == 'E' ? 0.75f * h : -0.35f * h;
            set_height(rec, nintqq(0.6f * h), cmd);
        } else if (form == Reset) {
            t.base_off1 = 0.0f;
            set_height(rec, t.start_height, cmd);
        } else {
            warnc1(43, cmd);
        }
        break;
    case 'R':
        if (form == Alone) {
            t.base_off1 = 0.0f;
            set_height(rec, t.start_height, cmd);
        } else {
            warnc1(43, cmd);
        }
        break;
    case 'O':
        // Kept apart from base_off1, so R, EX and IX leave this shift in place.
        t.base_off2 = form == Alone ? h : (form == Reset ? 0.0f : fx * h);
        break;
    case 'H':
        if (form == Alone)
            set_height(rec, nintqq(0.6f * h), cmd);
        else if (form == Reset)
            set_height(rec, t.start_height, cmd);
        else
            set_height(rec, fx > 0.0f ? nintqq(fx * h) : -nintqq(fx * h0), cmd);
        break;
    case 'K':
        if (form == Reset) {
            t.w_fixed = 0;
        } else if (form == Alone || fx > 0.0f) {
            t.w_fixed = 1;
            t.w_fixed_factor = form == Alone ? 0.8f : fx;
        } else {
            warnc1(43, cmd);
        }
        // Forces salfpa to recompute, because the character spacing depends on the fixed mode.
        t.cur_slot = 0;
        break;
    case 'W':
        // Only the working copy changes; the reset form takes it back from the stored width.
        t.w_width = form == Alone ? 1.0f : (form == Reset ? t.width : fx);
        t.cur_slot = 0;
        break;
    case 'Y':
        t.w_spacing = form == Alone ? 0.0f : (form == Reset ? t.spacing : fx);
        t.cur_slot = 0;
        break;
    case 'Z':
        if (form == Alone) {
            t.w_slant = 0.0f;
        } else if (form == Reset) {
            t.w_slant = t.slant;
        } else if (fx >= -60.0f && fx <= 60.0f) {
            // The angle in degrees is kept as its tangent, so Z45 gives about 1. Less than half a
            // degree counts as upright.
            t.w_slant = std::fabs(fx) < 0.5f ? 0.0f : std::tan(fx * 3.1415927f / 180.0f);
        } else {
            warnc1(43, cmd);
        }
        break;
    case 'M':
        // Sets the alphabet that smixal returns to at the end shift; commands still follow until
        // then.
        if (form == Alone)
            t.ret_alphabet = 1;
        else if (form == Reset)
            t.ret_alphabet = t.base_alphabet;
        else if (!integer)
            warnc1(45, cmd);
        else if (ni < 1 || ni > 6)
            warnc1(43, cmd);
        else
            t.ret_alphabet = ni;
        break;
    case 'N':
        if (form == Alone)
            qqsclr(rec, 1);
        else if (form == Reset)
            qqsclr(rec, t.saved_colour);
        else if (!integer)
            warnc1(45, cmd);
        else if (ni < 0 || ni > 255)
            warnc1(43, cmd);
        else
            qqsclr(rec, ni);
        break;
    case 'S':
        if (!need_int()) break;
        // A bare S draws symbol 0; a number must lie between 0 and 21.
        if (form == Number && (ni < 0 || ni > 21)) {
            warnc1(43, cmd);
            break;
        }
        draw_symbol(rec, form == Alone ? 0 : ni);
        break;
    case 'L':
        if (reg(&r)) text_line(rec, r, 1, -0.2f);
        break;
    case 'J':
        if (reg(&r)) text_line(rec, r, 2, -0.2f);
        break;
    case 'V':
        if (reg(&r)) text_line(rec, r, 1, 0.5f);
        break;
    default:
        warnc1(46, cmd);
        break;
    }
}
