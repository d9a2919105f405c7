// Calendar helpers of the date axes.
#include "kernel/kernel.h"

int jqqyea(int year)
{
    if (year % 400 == 0) return 1;
    if (year % 100 == 0) return 0;
    return year % 4 == 0 ? 1 : 0;
}
