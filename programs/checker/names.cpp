// The name checks: user routines, COMMON blocks and file units that would
// clash with the library's own.
#include "checker.h"

namespace tvxprv {

void chksb2(Checker& chk, std::string_view statement, int start)
{
    std::string name = called_name(statement, start, '(');
    if (!chk.ccheck.routine)
        return;
    if (find_internal(name) || find_public(name)) {
        ++chk.cerror.count;
        name_message(chk, name, " is a TORVEX-Routine!");
    }
}

void chkcom(Checker& chk, std::string_view statement, int start)
{
    if (!chk.ccheck.common)
        return;
    // Every block of the library's table begins with C.
    std::string name = called_name(statement, start, '/');
    if (name[0] == 'C' && find_common(name)) {
        ++chk.cerror.count;
        name_message(chk, name, " is a TORVEX COMMON-Block!");
    }
}

void chkuni(Checker& chk, std::string_view statement, int start)
{
    if (!chk.ccheck.unit)
        return;
    int end = 0;
    for (char stop : {',', ')'}) {
        for (int i = 0; i < 7 && end == 0; ++i)
            if (at(statement, start + i) == stop)
                end = start + i;
        if (end)
            break;
    }
    if (end == 0)
        return;
    std::string unit;
    for (int p = start; p < end; ++p)
        unit += at(statement, p);
    // Only the literal units the library keeps for itself.
    if (unit == "14" || unit == "15") {
        ++chk.cerror.count;
        name_message(chk, unit, " is a TORVEX-Unit!");
    }
}

}  // namespace tvxprv
