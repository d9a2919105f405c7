/* Text in every stroke font of the library.
 * Run: 06_fonts [device] */
#include <torvex.h>

/* Selects one font after another and writes the same sample under each, prefixed with the name of
   the selecting call, so every line on the page identifies its font. */
int main(int argc, char **argv)
{
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS");
    tvxini();
    errmod("PROT", "OFF");

    height(50);
    /* Nine lines spaced 200 apart put the last one at 200 + 8 * 200 = 1800; another font needs
       room below that. */
    int y = 200;
    tvxalf();  messag("tvxalf: The quick brown fox 0123456789", 300, y); y += 200;
    simplx();  messag("simplx: The quick brown fox 0123456789", 300, y); y += 200;
    complx();  messag("complx: The quick brown fox 0123456789", 300, y); y += 200;
    duplx();   messag("duplx: The quick brown fox 0123456789", 300, y); y += 200;
    triplx();  messag("triplx: The quick brown fox 0123456789", 300, y); y += 200;
    gothic();  messag("gothic: The quick brown fox 0123456789", 300, y); y += 200;
    serif();   messag("serif: The quick brown fox 0123456789", 300, y); y += 200;
    helve();   messag("helve: The quick brown fox 0123456789", 300, y); y += 200;
    helves();  messag("helves: The quick brown fox 0123456789", 300, y);

    tvxfin();
    return 0;
}
