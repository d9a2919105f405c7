// TVXHPJ: rasterises a plot file of the library (GKSVEX, CGM or HPGL) for
// HP PCL and Epson FX printers, and prints it by a command of the device
// table file or leaves it in a file. It reads the file once into its
// vector buffer and rasterises that band by band; of the library it uses
// only the state record, the file naming and the word reader.
#include <cstdio>

#include "kernel/kernel.h"
#include "tvxhpj.h"

using namespace hpj;

int main(int argc, char **argv)
{
    drv::program = drv::Program::TVXHPJ;
    if (argc < 2) return drv::prthdr("/TVXHPJ");
    record = jqqlev(0, 3, "TVXHPJ");
    if (getlis(argv, argc) != 0) return 1;
    ifil = drv::chkfil();
    if (ifil == 0) return 1;
    ndev = drv::qqcdev();
    if (ndev == 0) return 1;
    if (iout == 0) qqsout();
    if (ifil != drv::FMT_GKSVEX && ifil != drv::FMT_CGM && ifil != drv::FMT_HPGL) {
        std::printf(" <<<< File and printer formats are not compatible!\n");
        return 1;
    }
    if (drvfil() != 0) return 1;
    int status = 0;
    if (drv::iconv == 1 || iout == 1)
        std::printf("The '%s' file '%s' is created!\n", drv::cdev, cout_name);
    else if (drv::prtfil(drv::cdev, cout_name, drv::cmd1, drv::cmd2, 1) != 0)
        status = 1;
    // An input whose printing failed is kept, so that it can be printed again.
    if (istat == 1 && status == 0 && drv::remove_regular(drv::cfil) == drv::Removal::REFUSED) status = 1;
    return status;
}
