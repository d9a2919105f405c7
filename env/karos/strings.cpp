// String primitives of the KAROS run-time library: searches, word extraction
// and case conversion on NUL-terminated strings.
#include "karos.h"

#include <cctype>
#include <cstring>

extern "C" int CGN_INDEXC(const char *s, char c)
{
    const char *p = std::strchr(s, c);
    return (p == nullptr || c == '\0') ? -1 : static_cast<int>(p - s);
}

extern "C" int CGN_JNDEXC(const char *s, char c)
{
    const char *p = std::strrchr(s, c);
    return (p == nullptr || c == '\0') ? -1 : static_cast<int>(p - s);
}

extern "C" int CGN_INDEXS(const char *s, const char *pattern)
{
    if (pattern[0] == '\0') return -1;
    const char *p = std::strstr(s, pattern);
    return p == nullptr ? -1 : static_cast<int>(p - s);
}

// Copies the word that starts at *pos (after any separators) into out, at
// most maxout - 1 characters, and moves *pos past the whole word.  Returns
// the number of characters copied, 0 when no word is left.
extern "C" int CGN_EXTRSS(const char *s, int len, char sep, int *pos, char *out, int maxout)
{
    if (maxout > 0) out[0] = '\0';
    int slen = static_cast<int>(std::strlen(s));
    if (len > slen) len = slen;
    int i = *pos;
    if (i < 0) i = 0;
    while (i < len && s[i] == sep) i++;
    int n = 0;
    while (i < len && s[i] != sep) {
        if (n < maxout - 1) out[n++] = s[i];
        i++;
    }
    if (maxout > 0) out[n] = '\0';
    *pos = i;
    return n;
}

extern "C" void CGN_UPSTR(char *s)
{
    for (; *s; s++) *s = static_cast<char>(std::toupper(static_cast<unsigned char>(*s)));
}

extern "C" void CGN_LOWSTR(char *s)
{
    for (; *s; s++) *s = static_cast<char>(std::tolower(static_cast<unsigned char>(*s)));
}

// Both copies stop at the end of the source and always terminate dst, which
// must hold n + 1 characters.
extern "C" void CGN_UPCOPY(char *dst, const char *src, int n)
{
    int i = 0;
    for (; i < n && src[i]; i++)
        dst[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(src[i])));
    dst[i] = '\0';
}

extern "C" void CGN_LOWCOPY(char *dst, const char *src, int n)
{
    int i = 0;
    for (; i < n && src[i]; i++)
        dst[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(src[i])));
    dst[i] = '\0';
}
