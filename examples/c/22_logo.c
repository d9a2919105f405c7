/* The built-in logo in a corner, turned at a chosen position, as an
 * outline in chosen colours, and the logo picture of the installation.
 * Run: 22_logo [device] */
#include <torvex.h>

int main(int argc, char **argv)
{
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS"); /* black on white on every device */
    tvxini();
    errmod("PROT", "OFF");

    pagera();
    roqupl(4);

    rqlsiz(500);
    rqlang(30.0f);
    rqlpos(1000, 600);
    roqupl(1);

    rqlang(0.0f);
    rqlclr(0, 4);
    nofill();
    rqlpos(1700, 600);
    roqupl(1);

    rqslogo(1200, 1500, 300, "TEXT");
    tvxfin();
    return 0;
}
