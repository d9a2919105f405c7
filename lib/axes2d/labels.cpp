// Axis labels: the text of one label value (numbers, exponent forms,
// powers of ten, map coordinates, times of day, dates, user texts), the
// month-based steps of date axes, and the label settings of axes, bars,
// pies and contours.
#include <cctype>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "axes2d/axes2d.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// The order is that of the names in kLabelTypes: labels stores the one-based index from jqqind
// less one as the type, so both lists must change together.
enum LabelType {
    kNone = 0, kFloa, kExp, kLog, kClog, kElog, kMap, kDmap, kLmap, kTime, kHour, kSeco, kMyla, kFexp, kDate
};

// Each name takes four characters, blank-padded, with a plus sign between names. The count of 15
// passed to jqqind in labels has to follow any addition.
constexpr const char *kLabelTypes = "NONE+FLOA+EXP +LOG +CLOG+ELOG+MAP +DMAP+LMAP+TIME+HOUR+SECO+MYLA+FEXP+DATE";

// Indexed by language (0 English, 1 German) and month less one. The exclamation mark in the German
// March is a character of the string, which matters where names are shortened.
const char *const month_names[2][12] = {
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
     "November", "December"},
    {"Januar", "Februar", "M!arz", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November",
     "Dezember"},
};

// Monday comes first, to fit the 1 to 7 that qqlbdt expects from weekday_of.
const char *const weekday_names[2][7] = {
    {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
    {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Sonnabend", "Sonntag"},
};

// Longest run of months the date steps walk: ten thousand years.
constexpr long kMaxMonths = 120000;

// Casting a floating value that is outside the range of the integer type is undefined, so NaN
// becomes 0 and huge values are clamped before the cast.
long trunc_long(double v)
{
    if (!(v == v)) return 0;
    if (v > 4.0e18) return 4000000000000000000L;
    if (v < -4.0e18) return -4000000000000000000L;
    return static_cast<long>(v);
}

// The buffer at out must hold TVX_LABEL_SIZE bytes. Longer text is cut to leave room for the
// terminator.
void put(char *out, const std::string &s)
{
    const size_t n = s.size() < static_cast<size_t>(TVX_LABEL_SIZE - 1) ? s.size() : TVX_LABEL_SIZE - 1;
    std::memcpy(out, s.data(), n);
    out[n] = '\0';
}

// fcha into a string; the decimals are kept within what fcha takes.
std::string number_text(float v, int digits)
{
    if (digits > 100) digits = 100;
    if (digits < -1) digits = -1;
    char buf[TVX_LABEL_SIZE];
    // An empty start gives an empty text should fcha write nothing.
    buf[0] = '\0';
    fcha(v, digits, buf);
    buf[TVX_LABEL_SIZE - 1] = '\0';
    return buf;
}

std::string int_text(int i)
{
    char buf[32];
    buf[0] = '\0';
    intcha(i, buf);
    buf[31] = '\0';
    return buf;
}

// The raised part of mixed alphabets: exponent and reset control
// characters around the text.
std::string raised(const glbvar *rec, const std::string &s)
{
    return std::string(1, rec->text.ctrl[0]) + s + std::string(1, rec->text.ctrl[2]);
}

// Day of a day number: start + 0.1 truncated (start - 0.1 for negative
// start), so that a value a little below a whole day still counts as it.
int day_of(float start)
{
    // With the 0.1 added, 9.95 gives 10.05 and so day 10; on the negative side -9.95 gives -10.05
    // and so day -10.
    return static_cast<int>(trunc_long(start >= 0.0f ? start + 0.1f : start - 0.1f));
}

// Months per step for kinds 1 to 5, in the order of the STE names in labmod after DAYS: month,
// quarter, half year, year, two months.
constexpr int months_of_kind[5] = {1, 3, 6, 12, 2};

void upper(std::string &s)
{
    // The detour over unsigned char is needed because toupper is undefined for negative char
    // values other than EOF.
    for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string two_digits(int v)
{
    char b[16];
    qqfmt(b, sizeof b, "%02d", v);
    return b;
}

std::string short_number(int v)
{
    // Unlike two_digits this gives no leading zero: 7 stays "7", while 12 is "12" in both.
    char b[16];
    qqfmt(b, sizeof b, v < 10 ? "%1d" : "%02d", v);
    return b;
}

// Upper-cased first three characters of a target or key string.
std::string head3(const char *s)
{
    // A null or empty string gives an empty head. It equals none of the target names, so the
    // callers go on to their axis branch.
    std::string h;
    for (int i = 0; s != nullptr && i < 3 && s[i] != '\0'; i++)
        h += static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
    return h;
}

// Takes v as seconds and wraps it into one day. TIME rounds to the minute, HOUR to the hour, and
// SECO shows the whole second.
void time_text(glbvar *rec, float v, int type, char *out)
{
    long t = trunc_long(v >= 0.0f ? v + 0.5 : v - 0.5);
    // The remainder of a negative value is -86399 to 0, so this gives 1 to 86400, and the next
    // line turns a full day into 0. For example -3600 becomes 82800, which is 23:00.
    if (t < 0) t = t % 86400 + 86400;
    if (t == 86400) t = 0;
    long h = t / 3600;
    const long r = t % 3600;
    // SECO must truncate the minutes because the seconds are shown too. TIME rounds them: 3599
    // seconds give 59.98 + 0.5, hence 60 minutes, which the carry below turns into 01:00.
    long m = type == kSeco ? r / 60 : trunc_long(r / 60.0 + 0.5);
    const long s = r - 60 * m;
    if (m == 60) {
        m = 0;
        h++;
    }
    // Wraps both the carry out of 23:59 and positive values of more than a day.
    h %= 24;
    const bool colons = rec->axdraw.time_colons != 0;
    char b[64];
    if (type == kTime) {
        qqfmt(b, sizeof b, colons ? "%02ld:%02ld" : "%02ld%02ld", h, m);
    } else if (type == kHour) {
        // Rounded from t itself and not from h, which may already carry a rounded minute. 5400
        // seconds give 1.5 + 0.5, so hour 2; from 23:30 on the result wraps to 0.
        const long hh = trunc_long(static_cast<double>(t) / 3600.0 + 0.5) % 24;
        qqfmt(b, sizeof b, hh < 10 ? "%1ld" : "%2ld", hh);
    } else {
        qqfmt(b, sizeof b, colons ? "%02ld:%02ld:%02ld" : "%02ld%02ld%02ld", h, m, s);
    }
    put(out, b);
}

void map_text(glbvar *rec, float v, int type, int digits, int axis, char *out)
{
    // DMAP keeps the sign as it has no letter to tell the side; the other forms show the size and
    // leave the side to the letter.
    std::string s = number_text(type == kDmap ? v : std::fabs(v), digits) + raised(rec, "o");
    const bool xaxis = axis == 1;
    char letter = 0;
    // Values within 0.001 of zero get no letter, so that the equator and the zero meridian stay
    // neutral. The first axis uses E and W, the others N and S.
    if (v > 0.001f)
        letter = xaxis ? 'E' : 'N';
    else if (v < -0.001f)
        letter = xaxis ? 'W' : 'S';
    if (letter != 0) {
        if (type == kDmap)
            s += "  ";
        else
            s += std::string(" ") + static_cast<char>(type == kLmap ? std::tolower(letter) : letter);
    }
    put(out, s);
}

}  // namespace

// Tells whether glabxy would write the label as 10 with a raised exponent. The excluded types are
// those glabxy handles before it looks at log_form, so a change of order there must be matched
// here.
bool qqpw10(const glbvar *rec, int axis, int log)
{
    const int k = axis - 1;
    const int t = rec->axdraw.lab_type[k];
    return log != 0 && rec->axdraw.log_form[k] == 1 && t != kMyla && t != kDate && t != kExp && t != kFexp;
}

// Writes v as mantissa and exponent, form 1 as "*10" with a raised exponent and other forms with
// "E", and returns the length of the text after any cut by put.
int gexpno(glbvar *rec, float v, int digits, char *out, int form)
{
    std::string s;
    double m = std::fabs(static_cast<double>(v));
    // Infinity would never fall below 10 in the first loop below, so it must leave here.
    if (!std::isfinite(m)) {
        // Nothing to normalise: the value as it formats.
        s = number_text(v, digits);
        put(out, s);
        return static_cast<int>(std::strlen(out));
    }
    int k = 0;
    // Zero would stay below 1 forever in the second loop; it keeps exponent 0 instead.
    if (m != 0.0) {
        while (m >= 10.0) {
            m /= 10.0;
            k++;
        }
        while (m < 1.0) {
            m *= 10.0;
            k--;
        }
        // A mantissa that rounds up to 10 at the decimals shown is 1 of the
        // next power.
        const int d = digits < 0 ? 0 : (digits > 30 ? 30 : digits);
        // Negative digits count as no decimals, and the cap of 30 keeps the scaled mantissa well
        // within a double.
        const double f = std::pow(10.0, d);
        // With two decimals, 9.996 scales to 999.6 and rounds to 1000, which reaches 10 * 100. The
        // mantissa becomes 0.9996 and the exponent rises by one, so the text reads 1.00 and not
        // 10.00.
        if (std::floor(m * f + 0.5) >= 10.0 * f) {
            m /= 10.0;
            k++;
        }
    }
    // The scaling worked on the absolute value, so the sign is put back just before formatting.
    if (v < 0.0f) m = -m;
    s = number_text(static_cast<float>(m), digits);
    if (form == 1)
        s += "*10" + raised(rec, int_text(k));
    else
        s.append("E").append(int_text(k));
    put(out, s);
    return static_cast<int>(std::strlen(out));
}

// Joins up to three parts, with the separator only between parts that are present: "12", an empty
// part and "2024" with a point give "12.2024".
void qqlbd2(const char *part1, int length1, const char *part2, int length2, const char *part3, int length3,
            char separator, char *out)
{
    std::string s;
    const char *parts[3] = {part1, part2, part3};
    const int lengths[3] = {length1, length2, length3};
    for (int i = 0; i < 3; i++) {
        if (lengths[i] <= 0 || parts[i] == nullptr) continue;
        if (!s.empty()) s += separator;
        // The given length is an upper limit; strnlen ends the part at an earlier terminator.
        s.append(parts[i], strnlen(parts[i], static_cast<size_t>(lengths[i])));
    }
    put(out, s);
}

// Builds day, month and year as separate texts first, then joins them in the chosen order. A part
// that is switched off or out of range stays empty, and qqlbd2 drops it together with its
// separator.
void qqlbdt(glbvar *rec, int day, int month, int year, int axis, char *out)
{
    const int k = axis - 1;
    const tvx_axdraw &p = rec->axdraw;
    const int lang = p.date_lang[k] == 1 ? 1 : 0;
    const bool up = p.date_case[k] == 1;
    std::string d, m, y;
    // The form codes here and below are positions in the labmod lists, counted from 0. For days
    // these are NAME 0, SHOR 1, NONE 2, FULL 3 and LONG 4.
    switch (p.day_form[k]) {
    case 1: d = short_number(day); break;
    case 4: d = two_digits(day); break;
    case 0:
    case 3: {
        const int w = weekday_of(rec, day, month, year);
        if (w >= 1 && w <= 7) {
            d = weekday_names[lang][w - 1];
            if (p.day_form[k] == 0) {
                // Cut to two letters, Sonnabend would read "So" just like Sonntag, so Saturday
                // gets its own short form.
                if (lang == 1 && w == 6)
                    d = "Sa";
                else
                    d.resize(lang == 1 ? 2 : 3);
            }
            if (up) upper(d);
        }
        break;
    }
    default: break;
    }
    if (month >= 1 && month <= 12) {
        switch (p.month_form[k]) {
        case 0:
            m = month_names[lang][month - 1];
            // The German March needs four characters to show three letters, since the mark before
            // the vowel counts as one: "M!ar".
            m.resize(lang == 1 && month == 3 ? 4 : 3);
            break;
        case 3: m = month_names[lang][month - 1]; break;
        // The English table serves both languages, as the initials of all twelve months agree.
        case 5: m = std::string(1, month_names[0][month - 1][0]); break;
        case 1: m = short_number(month); break;
        case 4: m = two_digits(month); break;
        default: break;
        }
        if (up && (p.month_form[k] == 0 || p.month_form[k] == 3 || p.month_form[k] == 5)) upper(m);
    }
    if (p.year_form[k] == 0) {
        char b[16];
        qqfmt(b, sizeof b, "%4d", year);
        y = b;
    } else if (p.year_form[k] == 1) {
        // The second remainder keeps negative years in 0 to 99: -5 gives 95, and 2005 gives "05".
        y = two_digits(((year % 100) + 100) % 100);
    }
    // The rows follow the FOR list of labmod, from DMY at 0 to YMD at 5. They point at the local
    // strings, so they see the texts built above.
    const std::string *order[6][3] = {{&d, &m, &y}, {&d, &y, &m}, {&m, &d, &y},
                                      {&m, &y, &d}, {&y, &d, &m}, {&y, &m, &d}};
    // An order outside the table falls back to day, month, year.
    const int o = p.date_order[k] >= 0 && p.date_order[k] <= 5 ? p.date_order[k] : 0;
    const std::string &a = *order[o][0], &b = *order[o][1], &c = *order[o][2];
    qqlbd2(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), c.c_str(),
           static_cast<int>(c.size()), static_cast<char>(p.date_sep[k]), out);
}

// Counts the whole steps of the given kind that fit between start and end. A kind outside 1 to 5,
// such as the 0 stored for DAYS, or a start that has no date gives 0.
int jqqnlb(glbvar *rec, float start, float end, int kind)
{
    if (kind < 1 || kind > 5) return 0;
    const int s0 = day_of(start);
    // A falling range is mirrored about start and counted forward: 100 to 40 is treated as 100 to
    // 160.
    if (end < start) end = 2.0f * start - end;
    int d = 1, m = 1, y = 1;
    if (!qqtrfd(rec, s0, &d, &m, &y)) return 0;
    double cur = s0;
    long n = 0;
    // The limit ends the walk even for an infinite or NaN end, for which the break below would
    // never be taken.
    while (n < kMaxMonths) {
        const double next = cur + jqqmon(m, y);
        // A month that ends exactly on end still counts.
        if (next > end) break;
        cur = next;
        n++;
        if (++m == 13) {
            m = 1;
            y++;
        }
    }
    // Only full steps count: 14 months make 4 quarters, as the division drops the rest.
    return static_cast<int>(n / months_of_kind[kind - 1]);
}

// Gives the day value of step i from start, walking real month lengths towards end. The nominal
// step length, 365 for years and 30 for other kinds, is set even when start is returned unchanged.
float qqxlab(glbvar *rec, float start, float end, float *nominal, int i, int kind)
{
    if (nominal != nullptr) *nominal = kind == 4 ? 365.0f : 30.0f;
    if (i <= 0 || kind < 1 || kind > 5) return start;
    int d = 1, m = 1, y = 1;
    if (!qqtrfd(rec, day_of(start), &d, &m, &y)) return start;
    // Widened before multiplying so that a large i does not overflow an int where long is wider;
    // the clamp then bounds the loop.
    long months = static_cast<long>(i) * months_of_kind[kind - 1];
    if (months > kMaxMonths) months = kMaxMonths;
    double sum = 0.0;
    const bool back = end < start;
    for (long j = 0; j < months; j++) {
        if (back) {
            // Going back crosses the month before, so the month is stepped first and its length
            // taken after. Going forward crosses the current month, so the order is reversed. From
            // 1 March 2023 this is 28 days back but 31 days forward.
            if (--m == 0) {
                m = 12;
                y--;
            }
            sum -= jqqmon(m, y);
        } else {
            sum += jqqmon(m, y);
            if (++m == 13) {
                m = 1;
                y++;
            }
        }
    }
    // The steps are added to start itself, not to the whole day used for the date, so a fraction
    // of a day in start is kept.
    return static_cast<float>(start + sum);
}

// Writes the text of one label value. User texts, dates and exponent forms come first because they
// take precedence over the power-of-ten form; the label class decides the rest. On logarithmic
// axes v is the exponent. Cases that match nothing leave out empty.
void glabxy(glbvar *rec, float v, int i, int log, int axis, char *out)
{
    out[0] = '\0';
    const int k = axis - 1;
    const tvx_axdraw &p = rec->axdraw;
    const int type = p.lab_type[k];
    const int digits = p.digits[k];
    if (type == kMyla) {
        const int n = p.user_labels[k] < 0 ? -p.user_labels[k] : p.user_labels[k];
        // The index i counts from 0 here, while mylab numbers the texts from 1. The test against
        // 20 keeps it within the slots mylab can fill, whatever the count says.
        if (i >= 0 && i < n && i < 20) put(out, p.user_label[k][i]);
        return;
    }
    if (type == kDate) {
        int d = 0, m = 0, y = 0;
        // The nearest day, also before the base date.
        const long day = trunc_long(v >= 0.0f ? v + 0.5 : v - 0.5);
        // A day that does not fit an int is left blank, since the cast below would change it into
        // another day.
        if (day < INT32_MIN || day > INT32_MAX) return;
        if (qqtrfd(rec, static_cast<int>(day), &d, &m, &y)) qqlbdt(rec, d, m, y, axis, out);
        return;
    }
    if (type == kExp || type == kFexp) {
        // The exponent forms show the value itself, so v = 3 on a logarithmic axis becomes 1000
        // before it is split again.
        if (log != 0) v = std::pow(10.0f, v);
        gexpno(rec, v, digits, out, type == kExp ? 1 : 2);
        return;
    }
    // LOG and CLOG end here: v = 2 without decimals reads 10 with a raised 2.
    if (log != 0 && p.log_form[k] == 1) {
        put(out, "10" + raised(rec, number_text(v, digits)));
        return;
    }
    switch (p.lab_class[k]) {
    case 0:
        // Form 2 shows the value, so 2 becomes 100. Form 3, set by ELOG, skips this and shows the
        // bare exponent.
        if (log != 0 && p.log_form[k] == 2) v = std::pow(10.0f, v);
        put(out, number_text(v, digits));
        return;
    case 1:
        if (log != 0) v = std::pow(10.0f, v);
        time_text(rec, v, type, out);
        return;
    case 2:
        if (log != 0) v = std::pow(10.0f, v);
        map_text(rec, v, type, digits, axis, out);
        return;
    default: return;
    }
}

extern "C" {

// Bars, pies and contours have their own lists of types; other targets are taken as axes. A type
// that jqqind does not find, index 0, leaves the settings as they are.
void labels(const char *type, const char *target)
{
    glbvar *rec = chkini("LABELS");
    const std::string t = head3(target);
    tvx_bars &b = rec->bars;
    if (t == "BAR") {
        const int i = jqqind("NONE+SECO+FIRS+MAXI+MINI+DELT+POSI", 7, type);
        if (i != 0) b.lab_type = i - 1;
        return;
    }
    if (t == "PIE") {
        const int i = jqqind("NONE+PERC+DATA+BOTH", 4, type);
        if (i != 0) b.pie_lab_type = i - 1;
        return;
    }
    if (t == "CON") {
        const int i = jqqind("NONE+FLOA+CONL", 3, type);
        if (i != 0) {
            // NONE switches the mode off, FLOA and CONL switch it on, and only CONL also sets the
            // text flag.
            b.con_lab_mode = i == 1 ? 0 : 1;
            b.con_lab_text = i == 3 ? 1 : 0;
        }
        return;
    }
    const int i = jqqind(kLabelTypes, 15, type);
    if (i == 0) return;
    tvx_axdraw &p = rec->axdraw;
    int sel[3] = {0, 0, 0};
    // Used here to mark the chosen axes with 1, because several fields must be set for each of
    // them. The zeros above stand for axes not named.
    gaxsop(target, 1, &sel[0], &sel[1], &sel[2]);
    const int lt = i - 1;
    for (int k = 0; k < 3; k++) {
        if (sel[k] == 0) continue;
        p.lab_type[k] = lt;
        // The derived fields go back to their defaults before the switch, so that nothing of an
        // earlier type remains, such as the raised powers of LOG after a change to FLOA.
        p.lab_class[k] = 0;
        p.cpower[k] = 0;
        p.log_form[k] = 2;
        switch (lt) {
        case kExp: p.cpower[k] = 1; break;
        case kLog: p.log_form[k] = 1; break;
        case kClog:
            p.log_form[k] = 1;
            p.cpower[k] = 1;
            break;
        case kElog: p.log_form[k] = 3; break;
        case kMap:
        case kDmap:
        case kLmap: p.lab_class[k] = 2; break;
        case kTime:
        case kHour:
        case kSeco: p.lab_class[k] = 1; break;
        case kDate: p.lab_class[k] = 3; break;
        default: break;
        }
    }
}

// Sets how date labels and date steps look. Each row ties a key to its list of values and to the
// field with one entry per axis; the value is stored as its position from 0.
void labmod(const char *key, const char *value, const char *axes)
{
    glbvar *rec = chkini("LABMOD");
    tvx_axdraw &p = rec->axdraw;
    const std::string k = head3(key);
    struct Row {
        const char *key;
        const char *list;
        int n;
        int *field;
    } rows[] = {
        {"YEA", "FULL+SHOR+NONE", 3, p.year_form},
        {"DAY", "NAME+SHOR+NONE+FULL+LONG", 5, p.day_form},
        {"MON", "NAME+SHOR+NONE+FULL+LONG+TINY", 6, p.month_form},
        {"LAN", "ENGL+GERM", 2, p.date_lang},
        {"FOR", "DMY +DYM +MDY +MYD +YDM +YMD ", 6, p.date_order},
        {"CAS", "NONE+UPPE", 2, p.date_case},
        {"STE", "DAYS+MONT+QUAR+HALF+YEAR+DMON", 6, p.date_step},
    };
    if (k == "SEP") {
        // The separator may be any character, so it has no list. It defaults to a blank, and
        // unsigned char keeps codes above 127 positive.
        const int c = (value != nullptr && value[0] != '\0') ? static_cast<unsigned char>(value[0]) : ' ';
        gaxsop(axes, c, &p.date_sep[0], &p.date_sep[1], &p.date_sep[2]);
        return;
    }
    for (const Row &r : rows) {
        if (k != r.key) continue;
        const int i = jqqind(r.list, r.n, value);
        if (i != 0) gaxsop(axes, i - 1, &r.field[0], &r.field[1], &r.field[2]);
        return;
    }
    warnc1(2, key != nullptr ? key : "");
}

}  // extern "C"

namespace {

// digits and labdig: decimals of axis labels, bar, pie and contour labels.
void set_digits(glbvar *rec, int n, const char *target)
{
    // The same range that number_text enforces; a value outside it changes nothing.
    if (jqqval(n, -1, 100) != 0) return;
    const std::string t = head3(target);
    tvx_bars &b = rec->bars;
    if (t == "BAR")
        b.lab_digits = n;
    else if (t == "CON")
        b.con_lab_digits = n;
    else if (t == "PIE")
        b.pie_lab_pct_digits = b.pie_lab_data_digits = n;
    else if (t == "PER")
        b.pie_lab_pct_digits = n;
    else if (t == "DAT")
        b.pie_lab_data_digits = n;
    else
        gaxsop(target, n, &rec->axdraw.digits[0], &rec->axdraw.digits[1], &rec->axdraw.digits[2]);
}

}  // namespace

extern "C" {

void digits(int n, const char *target) { set_digits(chkini("DIGITS"), n, target); }

void labdig(int n, const char *target) { set_digits(chkini("LABDIG"), n, target); }

void intax(void)
{
    glbvar *rec = jqqlev(1, 3, "INTAX");
    if (rec == nullptr) return;
    // The reference is needed to write into the array. This replaces earlier settings from digits
    // or labdig on all axes.
    for (int &d : rec->axdraw.digits) d = -1;
}

void labdis(int n, const char *target)
{
    glbvar *rec = chkini("LABDIS");
    if (head3(target) == "CON") {
        // Contour distances must be positive, unlike those of axes, which may have either sign.
        if (jqqval(n, 1, 10000) == 0) rec->bars.con_lab_dist = static_cast<float>(n);
        return;
    }
    // The distance takes the sign of the side it is drawn on: its size must
    // be an int too, which that of -2^31 is not.
    if (n == INT32_MIN) {
        warni1(2, n);
        return;
    }
    tvx_axdraw &p = rec->axdraw;
    gaxsop(target, n, &p.lab_dist[0], &p.lab_dist[1], &p.lab_dist[2]);
}

void labjus(const char *key, const char *axes)
{
    glbvar *rec = chkini("LABJUS");
    const int i = jqqind("AUTO+LEFT+RIGH+OUTW+INWA", 5, key);
    if (i == 0) return;
    tvx_axdraw &p = rec->axdraw;
    // Stored as the position in the list, from 0 for AUTO to 4 for INWA.
    gaxsop(axes, i - 1, &p.lab_just[0], &p.lab_just[1], &p.lab_just[2]);
}

void labpos(const char *key, const char *target)
{
    glbvar *rec = chkini("LABPOS");
    const std::string t = head3(target);
    if (t == "BAR") {
        // Codes in the order of the names below. LEFT and ABOV share one code, as do RIGH and
        // BELO, so the stored value does not tell which name was given.
        static const int codes[8] = {0, 22, 12, 21, 21, 23, 23, 32};
        const int i = jqqind("AUTO+INSI+OUTS+LEFT+ABOV+RIGH+BELO+CENT", 8, key);
        if (i != 0) rec->bars.lab_pos = codes[i - 1];
        return;
    }
    if (t == "PIE") {
        const int i = jqqind("INTE+EXTE+ALIG", 3, key);
        if (i != 0) rec->bars.pie_lab_pos = i - 1;
        return;
    }
    const int i = jqqind("TICK+CENT+SHIF", 3, key);
    if (i == 0) return;
    tvx_axdraw &p = rec->axdraw;
    gaxsop(target, i - 1, &p.lab_pos[0], &p.lab_pos[1], &p.lab_pos[2]);
}

// For pies this sets the justification of the labels, for axes their orientation, 0 for HORI and 1
// for VERT.
void labtyp(const char *key, const char *target)
{
    glbvar *rec = chkini("LABTYP");
    if (head3(target) == "PIE") {
        const int i = jqqind("CENT+LEFT+RIGH+TYPS+OUTW+INWA", 6, key);
        if (i != 0) rec->bars.pie_lab_just = i - 1;
        return;
    }
    const int i = jqqind("HORI+VERT", 2, key);
    if (i == 0) return;
    tvx_axdraw &p = rec->axdraw;
    gaxsop(target, i - 1, &p.lab_orient[0], &p.lab_orient[1], &p.lab_orient[2]);
}

void labclr(int colour, const char *target)
{
    glbvar *rec = chkini("LABCLR");
    if (jqqval(colour, -1, 255) != 0) return;
    std::string t;
    // Cut to three characters without changing case, unlike head3; the match itself is left to
    // jqqind. There is no axis branch, so other targets set no colour.
    for (int i = 0; target != nullptr && i < 3 && target[i] != '\0'; i++) t += target[i];
    const int i = jqqind("BAR +PIE +CON ", 3, t.c_str());
    if (i == 1)
        rec->bars.lab_colour = colour;
    else if (i == 2)
        rec->bars.pie_lab_colour = colour;
    else if (i == 3)
        rec->bars.con_lab_colour = colour;
}

// Stores a user text for label i, counted from 1 to 20, on each chosen axis; glabxy shows it when
// the label type is MYLA.
void mylab(const char *text, int i, const char *axes)
{
    glbvar *rec = chkini("MYLAB");
    if (jqqval(i, 1, 20) != 0) return;
    tvx_axdraw &p = rec->axdraw;
    int sel[3] = {0, 0, 0};
    gaxsop(axes, 1, &sel[0], &sel[1], &sel[2]);
    for (int k = 0; k < 3; k++) {
        if (sel[k] == 0) continue;
        char *slot = p.user_label[k][i - 1];
        // Replacing a text that is already set gives a warning but still goes ahead.
        if (slot[0] != '\0') warni1(6, i);
        // At most 32 characters are kept, and a null text clears the slot.
        std::snprintf(slot, sizeof p.user_label[k][i - 1], "%.32s", text != nullptr ? text : "");
        // The count is the highest number used, so with only label 3 set it is 3, and slots left
        // empty below it show as blank labels.
        if (p.user_labels[k] < i) p.user_labels[k] = i;
    }
}

void logtic(const char *key)
{
    glbvar *rec = chkini("LOGTIC");
    const int i = jqqind("AUTO+FULL", 2, key);
    if (i != 0) rec->axdraw.log_tics = i - 1;
}

void expzlb(const char *key)
{
    glbvar *rec = chkini("EXPZLB");
    const int i = jqqind("NONE+FIRS+BOTH", 3, key);
    if (i != 0) rec->axdraw.bar_exps = i - 1;
}

void timopt(void)
{
    glbvar *rec = chkini("TIMOPT");
    // Makes time_text put colons between the parts, 08:30 in place of 0830; HOUR labels have a
    // single part and do not change.
    rec->axdraw.time_colons = 1;
}

}  // extern "C"
