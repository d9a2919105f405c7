// The pager of the help program: filters help-file lines, shows them and
// stops after each page to ask whether to go on.
#include "karhelp.h"

#include <karos.h>

#include <cctype>
#include <cstdio>
#include <cstring>

HelpRun &helprun()
{
    static HelpRun run;
    return run;
}

std::string lower(std::string s)
{
    for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string upper(std::string s)
{
    for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool starts_with(const char *s, const char *prefix)
{
    return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

bool safe_name(const std::string &name)
{
    return name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}

// Shows one help line.  Lines beginning with '\' or '|' are marks and stay
// hidden; inside a line '\' is dropped, and '|' is dropped when a blank
// stands beside it unless a '\' precedes it.  Returns 1 when the user asks to
// quit at the page prompt, else 0.
int helppage(const char *text)
{
    HelpRun &run = helprun();
    if (run.quit) return 1;
    if (text[0] == '\\' || text[0] == '|') return 0;

    char shown[100];
    int n = 0;
    int len = static_cast<int>(strnlen(text, 99));
    for (int i = 0; i < len; i++) {
        char c = text[i];
        if (c == '\\') continue;
        if (c == '|' && text[i - 1] != '\\') {
            char after = i + 1 < len ? text[i + 1] : '\0';
            if (text[i - 1] == ' ' || after == ' ') continue;
        }
        shown[n++] = c;
    }
    shown[n] = '\0';
    SCTPUT(len == 0 ? " " : shown);

    if (run.display_mode == 1) return 0;
    if (++run.line_counter <= run.page_length) return 0;
    if (run.prompt_mode > 1) {
        run.line_counter = 0;
        return 0;
    }
    std::fputs("\n\rhit return to continue, 'q' + return to quit ", stdout);
    std::fflush(stdout);
    int c = std::getchar();
    // The answer is one character; the rest of its line is not wanted.
    for (int d = c; d != EOF && d != '\n';) d = std::getchar();
    if (c == 'q' || c == 'Q') {
        run.quit = true;
        return 1;
    }
    run.line_counter = 0;
    return 0;
}

int helpline(const char *text)
{
    return SCTPUT(text);
}
