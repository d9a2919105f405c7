// Checking a CALL statement against the routine tables: calls of internal
// routines, the argument list of public routines, and their levels.
#include "checker.h"

#include <cstring>

namespace tvxprv {

namespace {

// The level the program is at after a call of a routine that opens or
// closes a plot, an axis system or a plane of the 3-D box; 0 for others.
char level_after(std::string_view name)
{
    struct Change {
        std::string_view name;
        char level;
    };
    // Names are held as six characters with trailing blanks, the form called_name returns; "GRAF"
    // without its two blanks would never compare equal.
    static constexpr Change changes[] = {
        {"TVXINI", '1'}, {"ENDGRF", '1'}, {"GRFINI", '1'}, {"TVXFIN", '0'},
        {"GRAF  ", '2'}, {"GRAFMP", '2'}, {"SHDPIE", '2'}, {"GRAF3 ", '3'},
        {"GRAF3D", '3'}, {"GRFFIN", '3'},
    };
    for (const Change& c : changes)
        if (c.name == name)
            return c.level;
    return 0;
}

char dims_suffix(int dims)
{
    if (dims == 1)
        return 'R';
    if (dims == 2)
        return 'M';
    // Reached for three or more dimensions; scalars don't get here, because gtype1 adds a suffix
    // only when dims is above 0.
    return '?';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

// Takes the characters before the first stop found within seven positions and pads them with
// blanks to six: GRAF(1.0) with stop '(' gives "GRAF  ". If no stop is found there, the first six
// characters are the name.
std::string called_name(std::string_view statement, int start, char stop)
{
    int n = 6;
    for (int i = 0; i < 7; ++i)
        if (at(statement, start + i) == stop) {
            n = i;
            break;
        }
    std::string name(6, ' ');
    for (int i = 0; i < n && i < 6; ++i)
        name[static_cast<std::size_t>(i)] = at(statement, start + i);
    return name;
}

// Combines the type letters of two operands: equal letters stay, D wins over X and I, and X wins
// over I. Any other mix, such as C with I, gives '?'.
char getop1(char left, char right)
{
    if (left == right)
        return left;
    if ((left == 'I' && right == 'X') || (left == 'X' && right == 'I'))
        return 'X';
    if (left == 'D' && (right == 'I' || right == 'X'))
        return 'D';
    if ((left == 'I' || left == 'X') && right == 'D')
        return 'D';
    return '?';
}

void vartyp(const Checker& chk, std::string_view token, int reference, char& letter, int& dims)
{
    int k = find_symbol(chk, token);
    if (k >= 0) {
        const Symbol& s = chk.clist[static_cast<std::size_t>(k)];
        letter = s.type;
        // A subscripted name passes one element and counts as a scalar; the bare name passes the
        // whole array with its dimensions.
        dims = reference ? 0 : s.dims;
        return;
    }
    dims = 0;
    char first = token.empty() ? ' ' : token[0];
    if (reference) {
        if (first >= 'I' && first <= 'N')
            letter = 'I';
        else if (token == "CHAR")
            letter = 'C';
        else
            letter = 'X';
    } else if (first == '\'') {
        letter = 'C';
    } else if (token.find('.') != std::string_view::npos) {
        // Must be tested before the leading digit, or 1.5 would be typed I.
        letter = 'X';
    } else if (is_digit(first)) {
        letter = 'I';
    } else {
        letter = implicit_type(chk, first);
    }
}

// Types one argument by splitting it into operands and folding their letters with getop1. For
// A(I+1)*2 with A of type X, the subscript is skipped, A is typed as a reference (X), 2 gives I,
// and the result is X with dims 0. An empty argument stays '?'.
void trmtyp(const Checker& chk, std::string_view argument, char& letter, int& dims)
{
    std::string token;
    bool expect = true;  // an operand is expected next
    bool quoted = false;
    bool reference = false;
    int depth = 0;       // parenthesis depth of a reference's subscripts
    int collected = 0;
    letter = '?';
    dims = 0;
    // Runs one step past the last character, so that the end closes the final operand as an
    // operator would.
    for (std::size_t i = 0; i <= argument.size(); ++i) {
        bool end = i == argument.size();
        char c = end ? ' ' : argument[i];
        if (!end && !quoted && c == '(') {
            // A name before the parenthesis makes a reference (an array
            // element or a function value); one at the start of an operand
            // opens a bracketed sub-expression whose operands count.
            if (depth > 0) {
                ++depth;
            } else if (!expect) {
                reference = true;
                depth = 1;
            }
            expect = true;
        } else if (!end && !quoted && c == ')') {
            if (depth > 0)
                --depth;
            // A closing parenthesis completes an operand, so the next operator or the end can type
            // it.
            expect = false;
        } else if (end || (!quoted && (c == '*' || c == '/' || c == '+' || c == '-'))) {
            // Skips signs and the second star of **, where no operand has been read yet, and
            // operators inside subscripts.
            if (!expect && depth == 0) {
                char l;
                int d;
                vartyp(chk, token, reference ? 1 : 0, l, d);
                // The first operand sets the letter directly; combining it with the initial '?'
                // would give '?'.
                letter = collected == 0 ? l : getop1(letter, l);
                collected = 1;
                // The last operand decides the dimensions of the whole expression.
                dims = d;
                token.clear();
                reference = false;
                depth = 0;
                expect = true;
            }
        } else {
            if (depth == 0 && static_cast<int>(token.size()) < kNameLength)
                token += c;
            if (c == '\'')
                quoted = !quoted;
            expect = false;
        }
    }
}

std::string gtype1(const Checker& chk, std::string_view statement, int length, int start)
{
    int open = 0;
    for (int i = 0; i < 7; ++i)
        if (at(statement, start + i) == '(') {
            open = start + i;
            break;
        }
    // Position length holds the closing parenthesis, so an empty list has nothing between open and
    // length - 1.
    if (open == 0 || open + 1 > length - 1)
        return called_name(statement, start, '(');  // no or an empty argument list

    // The name fills seven columns, which puts '(' in the eighth. CURVE(X,Y,10) with
    // one-dimensional X and Y of type X becomes "CURVE  (XR,XR,I)".
    std::string pattern(7, ' ');
    for (int p = start; p < open; ++p)
        pattern[static_cast<std::size_t>(p - start)] = at(statement, p);
    pattern += '(';

    auto add = [&](const std::string& argument) {
        char letter;
        int dims;
        trmtyp(chk, argument, letter, dims);
        pattern += letter;
        if (dims > 0)
            pattern += dims_suffix(dims);
    };
    std::string argument;
    int depth = 0;
    bool quoted = false;
    for (int p = open + 1; p <= length - 1; ++p) {
        char c = at(statement, p);
        // Commas inside subscripts or quoted text belong to the argument.
        if (c == ',' && depth == 0 && !quoted) {
            add(argument);
            pattern += ',';
            argument.clear();
            continue;
        }
        // Only the stored text is limited; depth and quotes are still tracked, so later commas
        // split correctly.
        if (static_cast<int>(argument.size()) < kMaxArgument)
            argument += c;
        if (!quoted && c == '(')
            ++depth;
        else if (!quoted && c == ')')
            --depth;
        if (c == '\'')
            quoted = !quoted;
    }
    // No comma follows the last argument, so it is added here.
    add(argument);
    pattern += ')';
    return pattern;
}

bool patterns_match(std::string_view user, std::string_view reference)
{
    if (user.size() != reference.size())
        return false;
    for (std::size_t i = 0; i < user.size(); ++i) {
        if (user[i] == reference[i])
            continue;
        // N marks a triangle count, an INTEGER argument.
        if (i >= 7 && reference[i] == 'N' && user[i] == 'I')
            continue;
        return false;
    }
    return true;
}

void chksb1(Checker& chk, std::string_view statement, int length, int start)
{
    std::string name = called_name(statement, start, '(');
    const char* reference;
    const char* levels = nullptr;
    if (const char* row = find_internal(name)) {
        if (chk.ccheck.routine)
            put_record(chk.cerror.unit, " <<<<  " + name + " in record " + i5(chk.crecrd.number) +
                                            " is an internal TORVEX-Routine!");
        ++chk.cerror.count;
        reference = row;
    } else if (const PublicRow* row = find_public(name)) {
        reference = row->pattern;
        levels = row->levels;
    } else {
        return;
    }

    if (chk.ccheck.param) {
        // Both patterns are padded or cut to the same width, so patterns_match compares equal
        // lengths and ignores whatever lies beyond that width.
        std::string user = field(gtype1(chk, statement, length, start), kPatternLength);
        std::string correct = field(reference, kPatternLength);
        if (!patterns_match(user, correct)) {
            ++chk.cerror.count;
            put_record(chk.cerror.unit, " <<<< Incorrect CALL in record " + i5(chk.crecrd.number) + "!");
            echo_record(chk);
            put_record(chk.cerror.unit, "      User   :  CALL " + user);
            put_record(chk.cerror.unit, "      Correct:  CALL " + correct);
        }
    }

    if (chk.ccheck.level) {
        // Internal routines carry no level set and are not level-checked.
        if (levels && !std::memchr(levels, chk.clevel, std::strlen(levels))) {
            ++chk.cerror.count;
            put_record(chk.cerror.unit, std::string(" <<<< Incorrect Level ") + chk.clevel +
                                            " in record " + i5(chk.crecrd.number) + "!");
            echo_record(chk);
        }
        // The level moves on even after a level error, so later calls are judged from the level
        // this call leads to. TVXFIN's '0' is a nonzero character and therefore passes this test;
        // only a plain 0 means no change.
        if (char next = level_after(name))
            chk.clevel = next;
    }
}

}  // namespace tvxprv
