/* Text: a formula in the TeX-like syntax, the standard PostScript fonts
 * where the format has them, text settings, mixed alphabets with
 * instruction commands, and a text that shields the lines behind it.
 * Run: 16_text [device] */
#include <torvex.h>

int main(int argc, char **argv)
{
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS"); /* black on white on every device */
    tvxini();
    errmod("PROT", "OFF");

    /* The device's own fonts where it has them, else the complex font. */
    hwfont();
    height(60);
    messag("Text, formulas and alphabets", 300, 150);

    complx();
    height(50);
    texmod("ON");
    messag("$\\frac{a^2 + b^2}{\\sqrt{x_1}} = \\sum_{i=1}^{n} \\alpha_i \\cdot \\sin x$", 300, 450);
    messag("$e^{i\\pi} + 1 = 0 \\quad \\overline{AB} \\perp \\vec{v}$", 1600, 450);
    texmod("OFF");

    height(40);
    chaang(20.0f);
    chawth(1.4f);
    frmess(2);
    messag("Slanted and wide in a frame", 300, 800);
    chaang(0.0f);
    chawth(1.0f);
    frmess(0);
    txtjus("RIGH");
    messag("Right-justified at x = 2600", 2600, 950);
    txtjus("LEFT");

    smxalf("GREE", "<", ">", 1);
    smxalf("INST", "{", "}", 2);
    messag("Greek <abgd> and x{E}2{R} and a{P1}underlined{L1} and {N2}red{NX}", 300, 1100);

    /* Lines pass behind a shielded text. */
    shield("MESS", "ON");
    height(70);
    messag("SHIELDED", 1100, 1500);
    shield("MESS", "OFF");
    for (int i = 0; i < 12; i++) line(900, 1400 + 20 * i, 2100, 1400 + 20 * i);
    shlcir(600, 1700, 120);
    for (int i = 0; i < 9; i++) line(400, 1560 + 35 * i, 800, 1560 + 35 * i);

    tvxfin();
    return 0;
}
