// Text settings: alphabets, coding, character shape and spacing, frames,
// justification, line spacing, the control characters of exponents,
// indices and formulas, accent shift characters, mixed alphabets, TeX mode
// and options, filled outline characters, the number format and mode, and
// their getters. The setters work at every level (at level 0 after the
// level warning); the string routines copy the shape and spacing settings
// at the start of every string, so a change shows with the next string.
#include <cmath>
#include <cstring>

#include "kernel/kernel.h"
#include "text/text.h"
#include "torvex.h"

namespace {

// The position of a name in these lists, counted from 1, is its stored number, and jqqind gives 0
// for a name it does not find. The first six names of kMixAlphabets must keep the order of
// kAlphabets, because smxalf compares its number with base_alphabet.
constexpr const char *kAlphabets = "STAN+GREE+MATH+ITAL+SCRI+RUSS";
constexpr const char *kMixAlphabets = "STAN+GREE+MATH+ITAL+SCRI+RUSS+INST";
constexpr const char *kAccents = "GERM+DANI+SPAN+FREN+ACUT+GRAV+CIRC";
// The order is that of the slots in ctrl: mixed_character reads 0 as exponent, 1 as index and 2 as
// reset.
constexpr const char *kControls = "EXP +IND +RES +LEG +TEX ";

// A setter's gate: the record at any level once it exists.
glbvar *setter(const char *name) { return chkini(name); }

inline char first_char(const char *c) { return c != nullptr ? c[0] : '\0'; }

// The result of a one-character getter.
const char *one_char(char buf[2], char c)
{
    // The buffer is the caller's, so the returned pointer lives as long as that buffer does.
    buf[0] = c;
    buf[1] = '\0';
    return buf;
}

}  // namespace

// The bodies of the setters, without their level gates and value checks,
// for the setters themselves and for the attribute reset.
void qqsalf(glbvar *rec, const char *name)
{
    const int i = jqqind(kAlphabets, 6, name);
    if (i == 0) return;
    rec->text.base_alphabet = i;
    rec->text.cur_alphabet = i;
}

void qqscod(glbvar *rec, const char *name)
{
    const int i = jqqind("STAN+ISO1+ISO2", 3, name);
    if (i != 0) rec->text.coding = i - 1;
}

// The slant is the sideways shift per unit of height, cot(90 - a): 45 degrees gives about 1, 30
// degrees about 0.577, and a negative angle a negative slant.
void qqsang(glbvar *rec, float a)
{
    // Upright characters have no slant at all, not the rounding residue of
    // the cotangent of 90 degrees.
    rec->text.slant =
        a == 0.0f ? 0.0f : static_cast<float>(1.0 / std::tan((90.0 - static_cast<double>(a)) * 3.1415927 / 180.0));
}

void qqschs(glbvar *rec, float x) { rec->text.spacing = x; }
void qqswth(glbvar *rec, float x) { rec->text.width = x; }
void qqsfrm(glbvar *rec, int n) { rec->text.frame = n; }
// The factor also sets the frame margin in qqmess, (factor - 1) times the height: 1.5 at height 36
// leaves 18 units on each side.
void qqslsp(glbvar *rec, float x) { rec->text.line_spacing = x; }
// An exponent is raised by this share of the height before it shrinks, an index lowered by the
// share of the height after. With 0.6 here, a size factor of 0.8 and height 36, that is 21.6 units
// up, but 29 * 0.6 = 17.4 down.
void qqsbas(glbvar *rec, float x) { rec->text.index_shift = x; }
void qqsexp(glbvar *rec, float x) { rec->text.index_size = x; }

void qqsjus(glbvar *rec, const char *name)
{
    const int i = jqqind("LEFT+CENT+RIGH", 3, name);
    if (i != 0) rec->text.justify = i - 1;
}

void qqstex(glbvar *rec, const char *name)
{
    const int i = jqqind("OFF +ON  ", 2, name);
    if (i != 0) rec->text.tex_mode = i - 1;
}

// Both words must be known before anything is stored, so a wrong option name changes neither
// switch.
void qqstxo(glbvar *rec, const char *onoff, const char *option)
{
    const int v = jqqind("OFF +ON  ", 2, onoff);
    const int k = jqqind("LIMI+ITAL", 2, option);
    if (v == 0 || k == 0) return;
    if (k == 1)
        rec->text.tex_limits = v - 1;
    else
        rec->text.tex_italic = v - 1;
}

void qqsmix(glbvar *rec, const char *c, const char *name)
{
    const int i = jqqind(kControls, 5, name);
    if (i != 0) rec->text.ctrl[i - 1] = first_char(c);
}

// Stores 0 to 3 in list order. number_text prints 0 plainly, sends 1 and 2 through exponent_form,
// and writes 3 as a raised exponent of 10.
void qqsnfm(glbvar *rec, const char *name)
{
    const int i = jqqind("FLOA+EXP +FEXP+LOG ", 4, name);
    if (i != 0) rec->text.num_format = i - 1;
}

extern "C" {

void basalf(const char *name)
{
    glbvar *rec = setter("BASALF");
    if (rec == nullptr) return;
    qqsalf(rec, name);
}

void chacod(const char *name)
{
    glbvar *rec = setter("CHACOD");
    if (rec != nullptr) qqscod(rec, name);
}

void chaang(float a)
{
    glbvar *rec = setter("CHAANG");
    if (rec == nullptr) return;
    // The test is written as a negated range so that a NaN, which fails every comparison, is
    // refused too; both limits are allowed.
    if (!(a >= -60.0f && a <= 60.0f)) {
        warnin(2);
        return;
    }
    qqsang(rec, a);
}

void chaspc(float x)
{
    glbvar *rec = setter("CHASPC");
    if (rec != nullptr) qqschs(rec, x);
}

void chawth(float x)
{
    glbvar *rec = setter("CHAWTH");
    if (rec == nullptr) return;
    if (!(x > 0.0f && x < 2.0f)) {
        warnin(2);
        return;
    }
    qqswth(rec, x);
}

void fixspc(float x)
{
    glbvar *rec = setter("FIXSPC");
    if (rec == nullptr) return;
    // A NaN already fails the first test; infinity passes it and needs the second.
    if (!(x > 0.0f) || !std::isfinite(x)) {
        warnin(2);
        return;
    }
    rec->text.fixed = 1;
    rec->text.fixed_factor = x;
}

void frmess(int n)
{
    glbvar *rec = setter("FRMESS");
    if (rec != nullptr) qqsfrm(rec, n);
}

void linesp(float x)
{
    glbvar *rec = setter("LINESP");
    if (rec != nullptr) qqslsp(rec, x);
}

void setbas(float x)
{
    glbvar *rec = setter("SETBAS");
    if (rec != nullptr) qqsbas(rec, x);
}

void setexp(float x)
{
    glbvar *rec = setter("SETEXP");
    if (rec != nullptr) qqsexp(rec, x);
}

void txtjus(const char *name)
{
    glbvar *rec = setter("TXTJUS");
    if (rec != nullptr) qqsjus(rec, name);
}

void texmod(const char *name)
{
    glbvar *rec = setter("TEXMOD");
    if (rec != nullptr) qqstex(rec, name);
}

void texopt(const char *onoff, const char *option)
{
    glbvar *rec = setter("TEXOPT");
    if (rec != nullptr) qqstxo(rec, onoff, option);
}

void mixalf(void)
{
    glbvar *rec = setter("MIXALF");
    if (rec != nullptr) rec->text.mixalf = 1;
}

void newmix(void)
{
    glbvar *rec = setter("NEWMIX");
    if (rec == nullptr) return;
    // Only the exponent, index and reset characters change; those of LEG and TEX stay as they
    // were.
    rec->text.ctrl[0] = '^';
    rec->text.ctrl[1] = '_';
    rec->text.ctrl[2] = '%';
}

void setmix(const char *c, const char *name)
{
    glbvar *rec = setter("SETMIX");
    if (rec != nullptr) qqsmix(rec, c, name);
}

void eushft(const char *name, const char *c)
{
    glbvar *rec = setter("EUSHFT");
    if (rec == nullptr) return;
    const int i = jqqind(kAccents, 7, name);
    if (i == 0) return;
    tvx_text &t = rec->text;
    // A cleared flag means the table holds no valid entries, since the reset clears the flag
    // alone. The first call must therefore empty the table, or old characters would count as
    // duplicates below.
    if (t.accent_flag == 0)
        for (int &a : t.accent_chars) a = 0;
    // Going through unsigned char keeps codes above 127 positive, so 228 is stored as 228 and not
    // as -28.
    const int ch = static_cast<unsigned char>(first_char(c));
    // One character cannot stand for two accents. Giving an accent its own character again is
    // allowed, and zero, meaning unset, may occur more than once.
    for (int k = 0; k < 7; k++)
        if (k != i - 1 && t.accent_chars[k] == ch && ch != 0) {
            warnin(57);
            return;
        }
    t.accent_chars[i - 1] = ch;
    t.accent_flag = 1;
}

void shdcha(void)
{
    glbvar *rec = setter("SHDCHA");
    if (rec != nullptr) rec->text.outline_fill = 1;
}

void smxalf(const char *name, const char *c1, const char *c2, int n)
{
    glbvar *rec = setter("SMXALF");
    if (rec == nullptr) return;
    const int a = jqqind(kMixAlphabets, 7, name);
    if (a == 0) return;
    if (jqqval(n, 1, 6) != 0) return;
    tvx_text &t = rec->text;
    // The base alphabet is refused as a mixed one; INST, number 7, can never be the base and so
    // always passes.
    if (a == t.base_alphabet) {
        warnin(19);
        return;
    }
    t.mix_alphabet[n - 1] = a;
    t.mix_start[n - 1] = static_cast<signed char>(first_char(c1));
    t.mix_end[n - 1] = static_cast<signed char>(first_char(c2));
    t.mix_defined = 1;
}

void numfmt(const char *name)
{
    glbvar *rec = setter("NUMFMT");
    if (rec != nullptr) qqsnfm(rec, name);
}

// Unlike the other setters this one asks for level 1 at least, and does nothing when jqqlev
// returns no record.
void numode(const char *dec, const char *group, const char *sign, const char *equal)
{
    glbvar *rec = jqqlev(1, 3, "NUMODE");
    if (rec != nullptr) qqsnmd(rec, dec, group, sign, equal);
}

}  // extern "C"

// Builds the four-character mode that gnustr and number_call read: decimal, grouping, sign, equal
// width. '0' means none or off, and an unknown word leaves its own position unchanged. COMM, POIN,
// NONE, NOEQ gives ",.00", with which gnustr turns 1234.5 into 1.234,5.
void qqsnmd(glbvar *rec, const char *dec, const char *group, const char *sign, const char *equal)
{
    char *m = rec->text.num_mode;
    static const char decs[] = ".,", groups[] = "0 .,", signs[] = "0 +", equals[] = "01";
    int i = jqqind("POIN+COMM", 2, dec);
    if (i != 0) m[0] = decs[i - 1];
    i = jqqind("NONE+SPAC+POIN+COMM", 4, group);
    if (i != 0) m[1] = groups[i - 1];
    i = jqqind("NONE+SPAC+PLUS", 3, sign);
    if (i != 0) m[2] = signs[i - 1];
    i = jqqind("NOEQ+EQUA", 2, equal);
    if (i != 0) m[3] = equals[i - 1];
}

extern "C" {

const char *getalf(void)
{
    // Must stay in the order of kAlphabets, since base_alphabet indexes it.
    static const char *const names[6] = {"STANDARD", "GREEK", "MATHEMATIC", "ITALIC", "SCRIPT", "RUSSIAN"};
    glbvar *rec = jqqlev(1, 3, "GETALF");
    if (rec == nullptr) return " ";
    int a = rec->text.base_alphabet;
    if (a < 1 || a > 6) a = 1;
    // The result lives in the record and is overwritten by the next call; ret_alf must hold the
    // longest name, MATHEMATIC, and its terminator, 11 characters.
    std::strcpy(rec->text.ret_alf, names[a - 1]);
    return rec->text.ret_alf;
}

int getang(void)
{
    glbvar *rec = jqqlev(1, 3, "GETANG");
    return rec == nullptr ? 0 : rec->text.angle;
}

int gethgt(void)
{
    glbvar *rec = jqqlev(1, 3, "GETHGT");
    return rec == nullptr ? 0 : rec->text.height;
}

const char *getmix(const char *name)
{
    glbvar *rec = jqqlev(1, 3, "GETMIX");
    if (rec == nullptr) return " ";
    const int i = jqqind(kControls, 5, name);
    if (i == 0) return " ";
    // Each control has its own return buffer, so the results for EXP and IND can be used side by
    // side.
    return one_char(rec->text.ret_mix[i - 1], rec->text.ctrl[i - 1]);
}

const char *getshf(const char *name)
{
    glbvar *rec = jqqlev(1, 3, "GETSHF");
    if (rec == nullptr) return " ";
    const int i = jqqind(kAccents, 7, name);
    if (i == 0) return " ";
    // The table counts only while the flag is set; before that, and for an unset accent, the
    // answer is a blank.
    const int c = rec->text.accent_flag != 0 ? rec->text.accent_chars[i - 1] : 0;
    return one_char(rec->text.ret_shf[i - 1], c != 0 ? static_cast<char>(c) : ' ');
}

int gmxalf(const char *name, char *c1, char *c2)
{
    // Both outputs get a blank before any check, so they are defined even when 0 is returned. Each
    // needs room for two characters.
    if (c1 != nullptr) one_char(c1, ' ');
    if (c2 != nullptr) one_char(c2, ' ');
    glbvar *rec = jqqlev(1, 3, "GMXALF");
    if (rec == nullptr) return 0;
    const int a = jqqind(kMixAlphabets, 7, name);
    if (a == 0) return 0;
    const tvx_text &t = rec->text;
    // The lowest slot wins when an alphabet was defined in several; the result is the n given to
    // smxalf, from 1 to 6.
    for (int n = 0; n < 6; n++)
        if (t.mix_alphabet[n] == a) {
            if (c1 != nullptr) one_char(c1, static_cast<char>(t.mix_start[n]));
            if (c2 != nullptr) one_char(c2, static_cast<char>(t.mix_end[n]));
            return n + 1;
        }
    return 0;
}

}  // extern "C"
