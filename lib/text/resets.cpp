// The defaults of the text settings, which resall writes at every plot
// start and reset restores by group. The kernel reaches them through the
// hook table it declares; this file fills it when the library is loaded.
#include "kernel/kernel.h"
#include "text/text.h"

namespace {

// The text height of 36 hundredths of a centimetre, and angle 0. These and
// the default font are written without the gates of height, angle and
// tvxalf, so that reset writes them at level 0 too.
void text_height(glbvar *rec) { qqhght(rec, jqquni(rec, 36)); }

void text_angle(glbvar *rec) { qqangl(rec, 0); }

void shift_characters(glbvar *rec)
{
    qqsmix(rec, "[", "EXP ");
    qqsmix(rec, "]", "IND ");
    qqsmix(rec, "$", "RES ");
    qqsmix(rec, "/", "LEG ");
    qqsmix(rec, "\\", "TEX ");
}

void base_alphabet(glbvar *rec)
{
    qqsalf(rec, "STAN");
    rec->text.mix_inside = 0;
}

void no_mixed_alphabets(glbvar *rec)
{
    rec->text.mix_defined = 0;
    for (int &a : rec->text.mix_alphabet) a = 0;
}

void number_mode(glbvar *rec) { qqsnmd(rec, "POIN", "NONE", "NONE", "NOEQ"); }

// The default stroke font.
void default_font(glbvar *rec) { qqtvxa(rec); }

// The defaults of the text, number and formula settings.
void text_defaults(glbvar *rec)
{
    tvx_text &t = rec->text;
    text_height(rec);
    text_angle(rec);
    qqsang(rec, 0.0f);
    qqschs(rec, 0.0f);
    qqswth(rec, 1.0f);
    qqslsp(rec, 1.5f);
    qqsbas(rec, 0.6f);
    qqsexp(rec, 0.8f);
    t.fixed = 0;  // fixspc cannot switch fixed spacing off
    qqsfrm(rec, 0);
    qqsjus(rec, "LEFT");
    qqsnfm(rec, "FLOA");
    number_mode(rec);
    t.mixalf = 0;  // nor mixalf its flag
    qqstex(rec, "OFF ");
    qqstxo(rec, "ON  ", "LIMI");
    qqstxo(rec, "ON  ", "ITAL");
    shift_characters(rec);
    base_alphabet(rec);
    t.accent_flag = 0;
    no_mixed_alphabets(rec);
    t.outline_fill = 0;
    qqscod(rec, "STAN");
    t.italic_div = 3.732f;
    t.tex_shift = 0.0f;
    t.tex_style = 0;
    t.tex_index_seen = 0;
    t.hw_kind = 0;
    t.win_font_kind = 2;
}

constexpr TextResets text_resets = {
    text_defaults, default_font,     text_height,        text_angle,
    shift_characters, base_alphabet, no_mixed_alphabets, number_mode,
};

// Fills the kernel's hook when the library is loaded, before any plot.
const bool registered = (qqtxrs(&text_resets), true);

}  // namespace

// Named in the link of the static library, so that a program linked with
// it keeps this file and so the registration.
extern "C" const bool *const qqtxkp = &registered;
