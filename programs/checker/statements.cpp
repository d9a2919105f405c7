// Statement classification, the symbol list and implicit typing.
//
// Every statement arrives with its blanks removed and upper-cased; its
// first keyword decides what it is.  Type, DIMENSION, COMMON and IMPLICIT
// statements feed the symbol list and the implicit table, from which the
// call check derives the type of each actual argument.
#include "checker.h"

#include <algorithm>

namespace tvxprv {

char at(std::string_view text, int position)
{
    if (position < 1 || position > static_cast<int>(text.size()))
        return ' ';
    return text[static_cast<std::size_t>(position - 1)];
}

namespace {

bool begins(std::string_view text, int position, std::string_view word)
{
    for (std::size_t i = 0; i < word.size(); ++i)
        if (at(text, position + static_cast<int>(i)) != word[i])
            return false;
    return true;
}

// Position of the first occurrence of a word within the first length
// characters, 0 when there is none.
int find_in(std::string_view text, int length, std::string_view word)
{
    std::string_view used = text.substr(0, std::min<std::size_t>(text.size(),
                                                                  static_cast<std::size_t>(std::max(length, 0))));
    std::size_t at = used.find(word);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

bool is_letter(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Records a declared name: a known entry takes the new type letter (when
// one is given) and a dimension count above 0; a new one is appended while
// the list has room.  An entry without a name is not recorded.
void declare(Checker& chk, const std::string& name, char letter, int dims, bool typed)
{
    if (name.empty())
        return;
    int k = find_symbol(chk, name);
    if (k >= 0) {
        Symbol& s = chk.clist[static_cast<std::size_t>(k)];
        if (typed)
            s.type = letter;
        if (dims > 0)
            s.dims = dims;
        return;
    }
    if (static_cast<int>(chk.clist.size()) >= kMaxSymbols)
        return;
    chk.clist.push_back({name, typed ? letter : implicit_type(chk, name[0]), dims});
}

// The scan shared by type statements and DIMENSION/COMMON lists: names with
// their dimension counts up to the blank after the text.
void scan_list(Checker& chk, std::string_view statement, int start, char letter, bool typed)
{
    std::string name;
    int dims = 0, depth = 0;
    bool length_flag = false;
    for (int p = start; p <= kStatementLength; ++p) {
        char c = at(statement, p);
        bool end = c == ' ';
        if (end || (c == ',' && depth == 0)) {
            declare(chk, name, letter, dims, typed);
            if (end)
                return;
            name.clear();
            dims = 0;
            depth = 0;
            length_flag = false;
        } else if (c == ',') {
            ++dims;
        } else if (c == '(') {
            ++depth;
            dims = 1;
        } else if (c == ')') {
            if (depth > 0)
                --depth;
        } else if (c == '*' && typed) {
            length_flag = true;
        } else if (c == '/' && !typed && depth == 0) {
            // COMMON /A/ X /B/ Y: a further block name ends the entry and is
            // passed over.
            declare(chk, name, letter, dims, typed);
            name.clear();
            dims = 0;
            length_flag = false;
            ++p;
            while (p <= kStatementLength && at(statement, p) != '/' && at(statement, p) != ' ')
                ++p;
            if (at(statement, p) == ' ')
                return;
        } else if (!length_flag && depth == 0 && static_cast<int>(name.size()) < kNameLength) {
            name += c;
        }
    }
}

struct TypeWord {
    std::string_view word;
    char letter;
};

// Type words of IMPLICIT, longest form first where one begins another.
constexpr TypeWord implicit_words[] = {
    {"BYTE", 'J'},      {"INTEGER*1", 'J'}, {"INTEGER*2", 'K'},
    {"INTEGER*4", 'I'}, {"INTEGER", 'I'},   {"REAL*4", 'X'},
    {"REAL*8", 'D'},    {"REAL", 'X'},      {"DOUBLEPRECISION", 'D'},
    {"CHARACTER", 'C'}, {"LOGICAL", 'B'},   {"COMPLEX", 'D'},
};

}  // namespace

void dblank(std::string& text, int& length)
{
    int n = std::clamp(length, 0, static_cast<int>(text.size()));
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (text[static_cast<std::size_t>(i)] != ' ')
            text[static_cast<std::size_t>(kept++)] = text[static_cast<std::size_t>(i)];
    std::fill(text.begin() + kept, text.begin() + n, ' ');
    length = kept;
}

void upstr(std::string& text, int n)
{
    int last = trmlen(text, n);
    for (int i = 0; i < last; ++i) {
        char& c = text[static_cast<std::size_t>(i)];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
}

int trmlen(std::string_view text, int n)
{
    int last = std::min(n, static_cast<int>(text.size()));
    while (last > 0 && text[static_cast<std::size_t>(last - 1)] == ' ')
        --last;
    return std::max(last, 0);
}

int find_symbol(const Checker& chk, std::string_view name)
{
    for (std::size_t k = 0; k < chk.clist.size(); ++k)
        if (chk.clist[k].name == name)
            return static_cast<int>(k);
    return -1;
}

char implicit_type(const Checker& chk, char first)
{
    if (!is_letter(first))
        return '?';
    return chk.cimplc[static_cast<std::size_t>(first - 'A')];
}

void reset_unit(Checker& chk)
{
    chk.clist.clear();
    chk.cimplc = kDefaultImplicit;
}

void sliste(Checker& chk, std::string_view statement, int length, int start, char letter)
{
    (void)length;
    int p = start;
    if (letter == 'C') {
        // Skip the length after CHARACTER: *80, *(*), *(N) or (80), and the
        // comma that may follow it.
        if (at(statement, p) == '*')
            ++p;
        if (at(statement, p) == '(') {
            int depth = 0;
            do {
                char c = at(statement, p++);
                if (c == '(')
                    ++depth;
                else if (c == ')')
                    --depth;
                else if (c == ' ')
                    break;
            } while (depth > 0);
        } else {
            while (is_digit(at(statement, p)))
                ++p;
        }
        if (at(statement, p) == ',')
            ++p;
    }
    scan_list(chk, statement, p, letter, true);
}

void sdimen(Checker& chk, std::string_view statement, int length, int start)
{
    (void)length;
    scan_list(chk, statement, start, '?', false);
}

void simplc(Checker& chk, std::string_view statement, int start)
{
    int p = start;
    for (;;) {
        if (begins(statement, p, "NONE"))
            return;
        const TypeWord* type = nullptr;
        for (const TypeWord& w : implicit_words)
            if (begins(statement, p, w.word)) {
                type = &w;
                break;
            }
        if (!type)
            return;
        while (p <= kStatementLength && at(statement, p) != '(')
            ++p;
        if (p > kStatementLength)
            return;
        setimp(chk, statement, type->letter, p + 1);
        ++p;
        while (p <= kStatementLength && at(statement, p) != ')')
            ++p;
        if (p > kStatementLength || at(statement, p + 1) != ',')
            return;
        p += 2;
    }
}

void setimp(Checker& chk, std::string_view statement, char letter, int position)
{
    int last = -1;  // index of the last single letter, -1 for none
    bool range = false;
    for (int p = position; p <= kStatementLength - 1; ++p) {
        char c = at(statement, p);
        if (c == ')')
            return;
        if (c == '-') {
            range = true;
        } else if (c == ',') {
            range = false;
        } else if (is_letter(c)) {
            int k = c - 'A';
            if (range) {
                for (int j = last + 1; j <= k; ++j)
                    chk.cimplc[static_cast<std::size_t>(j)] = letter;
            } else {
                chk.cimplc[static_cast<std::size_t>(k)] = letter;
                last = k;
            }
        }
    }
}

void chksmt(Checker& chk, std::string& statement, int& length)
{
    dblank(statement, length);
    if (length > 0)
        upstr(statement, length);
    if (length < static_cast<int>(statement.size()))
        statement[static_cast<std::size_t>(length)] = ' ';
    std::string_view s = statement;

    struct TypeStatement {
        std::string_view word;
        char letter;
    };
    static constexpr TypeStatement types[] = {
        {"BYTE", 'J'},    {"INTEGER*1", 'J'}, {"INTEGER*2", 'K'}, {"INTEGER*4", 'I'},
        {"EXTERNAL", 'E'}, {"INTEGER", 'I'},  {"REAL*4", 'X'},    {"REAL*8", 'D'},
        {"REAL", 'X'},    {"DOUBLEPRECISION", 'D'}, {"CHARACTER", 'C'}, {"LOGICAL", 'B'},
        {"COMPLEX", 'D'},
    };
    for (const TypeStatement& t : types)
        if (begins(s, 1, t.word)) {
            sliste(chk, s, length, static_cast<int>(t.word.size()) + 1, t.letter);
            return;
        }
    if (begins(s, 1, "IMPLICIT")) {
        simplc(chk, s, 9);
    } else if (begins(s, 1, "DIMENSION")) {
        sdimen(chk, s, length, 10);
    } else if (begins(s, 1, "COMMON/")) {
        chkcom(chk, s, 8);
        int slash = find_in(s.substr(7), length - 7, "/");
        if (slash > 0)
            sdimen(chk, s, length, slash + 8);
    } else if (begins(s, 1, "CALL")) {
        chksb1(chk, s, length, 5);
    } else if (begins(s, 1, "SUBROUTINE")) {
        chksb2(chk, s, 11);
    } else if (int f = find_in(s, length, "FUNCTION"); f > 0) {
        chksb2(chk, s, f + 8);
    } else if (begins(s, 1, "READ(")) {
        chkuni(chk, s, 6);
    } else if (begins(s, 1, "WRITE(")) {
        chkuni(chk, s, 7);
    } else if (begins(s, 1, "OPEN(")) {
        chkuni(chk, s, 6);
    } else if (begins(s, 1, "CLOSE(")) {
        chkuni(chk, s, 7);
    } else if (begins(s, 1, "IF(")) {
        if (int c = find_in(s, length, ")CALL"); c > 0)
            chksb1(chk, s, length, c + 5);
    } else if (begins(s, 1, "END ")) {
        reset_unit(chk);
    }
}

}  // namespace tvxprv
