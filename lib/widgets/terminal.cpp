// Terminal mode: without a display the creators and stand-alone dialogs
// that need an answer ask for it on standard output and read it from
// standard input, one line at a time. An empty answer keeps the default,
// and at the end of the input the defaults stay.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "widgets/widgets.h"

namespace wg {

bool read_answer(char *buf, int max)
{
    std::fflush(stdout);
    buf[0] = '\0';
    int n = 0;
    int c = 0;
    bool any = false;
    while ((c = std::getchar()) != EOF) {
        any = true;
        if (c == '\n') break;
        if (n < max) buf[n++] = static_cast<char>(c);
        // Characters beyond max belong to the same line and are dropped.
    }
    buf[n] = '\0';
    if (n > 0 && buf[n - 1] == '\r') buf[--n] = '\0';
    return any;
}

int ask_yes_no(const char *prompt, int dflt)
{
    char line[80];
    for (;;) {
        std::printf("\n%s (Y/N): ", prompt);
        if (!read_answer(line, 79)) {
            std::printf("\n");
            return dflt;
        }
        const char c = line[0];
        if (c == '\0') {
            std::printf("\n");
            return dflt;
        }
        if (c == 'Y' || c == 'y' || c == 'N' || c == 'n') {
            std::printf("\n");
            return c == 'Y' || c == 'y' ? 1 : 0;
        }
        std::printf("<<<< Not allowed Option!\n");
    }
}

float ask_scale(const char *title, float xmin, float xmax, float xval)
{
    char line[80];
    for (;;) {
        std::printf("%s (Range: %f - %f, Default: %f)\n", title, xmin, xmax, xval);
        std::printf(" Give value or Return: ");
        if (!read_answer(line, 79) || line[0] == '\0') break;
        char *end = nullptr;
        errno = 0;
        const double v = std::strtod(line, &end);
        while (end != nullptr && (*end == ' ' || *end == '\t')) end++;
        if (end != line && end != nullptr && *end == '\0' && errno == 0 && v >= xmin && v <= xmax) {
            xval = static_cast<float>(v);
            break;
        }
        std::printf("<<<< Value is out of range!\n");
    }
    std::printf("\n");
    return xval;
}

int ask_list(const char *list, int isel, const char *label)
{
    const int n = qqdnls(list);
    char line[80];
    for (;;) {
        std::printf("\n");
        if (label != nullptr) std::printf("%s\n\n", label);
        for (int i = 1; i <= n; i++) std::printf("%4d: %s\n", i, qqdcls(list, i));
        std::printf("\nOption: ");
        if (!read_answer(line, 79) || line[0] == '\0') {
            std::printf("\n");
            return isel;
        }
        char *end = nullptr;
        errno = 0;
        const long v = std::strtol(line, &end, 10);
        while (end != nullptr && (*end == ' ' || *end == '\t')) end++;
        if (end != line && end != nullptr && *end == '\0' && errno == 0 && v >= 1 && v <= n) {
            std::printf("\n");
            return static_cast<int>(v);
        }
        std::printf("<<<< Not allowed Option!\n");
    }
}

// style 0: text and file fields; 1: labelled text; 2: stand-alone dialog.
void ask_text(char *buf, int size, const char *label, int style, int maxread)
{
    if (style == 2) std::printf("\n%s\n", label);
    if (buf[0] != '\0') {
        if (style == 1) std::printf(" %s\n", label);
        std::printf(" The default is     : %s\n", buf);
        std::printf(" Give text or Return: ");
    } else if (style == 1) {
        std::printf(" %s> ", label);
    } else {
        std::printf("> ");
    }
    char line[128];
    if (maxread > 127) maxread = 127;
    if (read_answer(line, maxread) && line[0] != '\0') std::snprintf(buf, static_cast<size_t>(size), "%s", line);
    std::printf("\n");
}

}  // namespace wg
