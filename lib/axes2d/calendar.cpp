// Calendar of the date axes: dates are counted in days from the base date
// set with basdat (day number 0), in the Gregorian calendar for all years.
#include <cstdint>

#include "axes2d/axes2d.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

constexpr int month_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int year_length(int year) { return 365 + jqqyea(year); }

// Day of the year, 1 January = 1.
int day_of_year(int day, int month, int year)
{
    int n = day;
    for (int m = 1; m < month && m <= 12; m++) n += month_days[m - 1];
    if (month > 2) n += jqqyea(year);
    return n;
}

// Days from a fixed day long before year 1000 to the date: whole years
// counted by the leap rules in closed form (365 days a year, one more every
// fourth year, less every hundredth, more every four hundredth), so that
// no year is walked one by one.
long long day_count(int day, int month, int year)
{
    const long long y = static_cast<long long>(year) - 1;
    return 365 * y + y / 4 - y / 100 + y / 400 + day_of_year(day, month, year);
}

void no_base_date()
{
    qqserr("no base date is defined with basdat");
    warnin(101);
}

}  // namespace

int jqqmon(int month, int year)
{
    if (month < 1 || month > 12) return 30;
    if (month == 2) return 28 + jqqyea(year);
    return month_days[month - 1];
}

int qqincd(glbvar *rec, int day, int month, int year)
{
    if (jqqdat(day, month, year) != 0) return 0;
    const tvx_image &im = rec->image;
    if (im.base_date != 1) {
        no_base_date();
        return 0;
    }
    const long long n = day_count(day, month, year) - day_count(im.base_day, im.base_month, im.base_year);
    if (n < INT32_MIN || n > INT32_MAX) {
        // Dates some 5.8 million years from the base date have no day
        // number of 32 bits.
        warni1(2, year);
        return 0;
    }
    return static_cast<int>(n);
}

bool qqtrfd(glbvar *rec, int n, int *day, int *month, int *year)
{
    const tvx_image &im = rec->image;
    if (im.base_date != 1) {
        no_base_date();
        return false;
    }
    // Whole 400-year cycles (146097 days) first, so that far day numbers
    // need no long walk year by year.
    long k = static_cast<long>(n) + im.base_yday;
    long y = im.base_year;
    const long cycle = 146097;
    if (k < 1 || k > cycle) {
        const long c = (k - 1) / cycle - ((k - 1) % cycle < 0 ? 1 : 0);
        k -= c * cycle;
        y += c * 400;
    }
    while (k < 1) {
        y--;
        k += year_length(static_cast<int>(y));
    }
    while (k > year_length(static_cast<int>(y))) {
        k -= year_length(static_cast<int>(y));
        y++;
    }
    int m = 1;
    while (m < 12 && k > jqqmon(m, static_cast<int>(y))) {
        k -= jqqmon(m, static_cast<int>(y));
        m++;
    }
    *day = static_cast<int>(k);
    *month = m;
    *year = static_cast<int>(y);
    return true;
}

int weekday_of(glbvar *, int day, int month, int year)
{
    // Counted from 5 July 1999, a Monday, in place of the user's base date;
    // the count is not cut to 32 bits, so far years get their weekday too.
    const long long k = day_count(day, month, year) - day_count(5, 7, 1999);
    long long r = k % 7;
    if (r < 0) r += 7;
    return static_cast<int>(r) + 1;
}

extern "C" {

void basdat(int day, int month, int year)
{
    glbvar *rec = jqqlev(0, 3, "BASDAT");
    if (rec == nullptr || jqqdat(day, month, year) != 0) return;
    tvx_image &im = rec->image;
    im.base_day = day;
    im.base_month = month;
    im.base_year = year;
    im.base_date = 1;
    im.base_yday = day_of_year(day, month, year);
}

int incdat(int day, int month, int year)
{
    glbvar *rec = jqqlev(0, 3, "INCDAT");
    if (rec == nullptr) return 0;
    return qqincd(rec, day, month, year);
}

void trfdat(int n, int *day, int *month, int *year)
{
    glbvar *rec = jqqlev(0, 3, "TRFDAT");
    if (rec == nullptr) return;
    int d = 0, m = 0, y = 0;
    if (!qqtrfd(rec, n, &d, &m, &y)) return;
    if (day != nullptr) *day = d;
    if (month != nullptr) *month = m;
    if (year != nullptr) *year = y;
}

int nwkday(int day, int month, int year)
{
    glbvar *rec = jqqlev(0, 3, "NWKDAY");
    if (rec == nullptr || jqqdat(day, month, year) != 0) return 0;
    return weekday_of(rec, day, month, year);
}

}  // extern "C"
