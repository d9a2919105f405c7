// Reading a fixed-form source: records of 72 columns, comment lines and
// '!' comments, TABs, and continuation lines joined into statements.
#include "checker.h"

#include <algorithm>

namespace tvxprv {

bool read_record(std::FILE* source, std::string& record)
{
    // Keep one column more than a record holds, to see whether a carriage
    // return that ends the line (a source written on DOS) lies inside it.
    char kept[kRecordLength + 1];
    std::size_t total = 0;
    bool any = false;
    int c;
    while ((c = std::getc(source)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        if (total < sizeof kept)
            kept[total] = static_cast<char>(c);
        ++total;
    }
    if (std::ferror(source) || !any)
        return false;
    if (total > 0 && total <= sizeof kept && kept[total - 1] == '\r')
        --total;
    record.assign(kRecordLength, ' ');
    std::copy_n(kept, std::min<std::size_t>(total, kRecordLength), record.begin());
    return true;
}

void cut_comment(std::string& record)
{
    bool quoted = false;
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (record[i] == '\'') {
            quoted = !quoted;
        } else if (record[i] == '!' && !quoted) {
            std::fill(record.begin() + static_cast<std::ptrdiff_t>(i), record.end(), ' ');
            return;
        }
    }
}

void expand_tabs(std::string& record)
{
    // A TAB becomes exactly 8 blanks: the text after it moves 7 columns to
    // the right, and what passes column 72 is lost.
    std::size_t k;
    while ((k = record.find('\t')) != std::string::npos) {
        for (std::size_t j = kRecordLength - 1; j >= k + 8 && j < kRecordLength; --j)
            record[j] = record[j - 7];
        for (std::size_t j = k; j < k + 8 && j < kRecordLength; ++j)
            record[j] = ' ';
    }
}

namespace {

bool all_blank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

ScanEnd chkfil(Checker& chk, std::FILE* source)
{
    std::string record;
    std::string statement(kStatementLength, ' ');
    int length = 0;
    long number = 0;

    while (read_record(source, record)) {
        ++number;
        if (all_blank(record))
            continue;
        if (record[0] == 'C' || record[0] == 'c' || record[0] == '*')
            continue;
        cut_comment(record);
        expand_tabs(record);
        // A line that held only a '!' comment or TABs is a comment line too,
        // also between the lines of one statement.
        if (all_blank(record))
            continue;

        if (record[5] == ' ' || record[5] == '0') {
            if (!all_blank(statement))
                chksmt(chk, statement, length);
            statement.assign(kStatementLength, ' ');
            statement.replace(0, kRecordLength - 6, record, 6, kRecordLength - 6);
            length = kRecordLength - 6;
            chk.crecrd.text = record;
            chk.crecrd.number = number;
        } else {
            if (length > kMaxContinuationLength) {
                put_record(chk.cerror.unit,
                           " <<<< Zu viele Fortsetzungszeilen in Zeile " + i5(number) + "!");
                return ScanEnd::overflow;
            }
            statement.replace(static_cast<std::size_t>(length), kRecordLength - 6, record, 6,
                              kRecordLength - 6);
            length += kRecordLength - 6;
        }
    }
    if (std::ferror(source))
        return ScanEnd::read_error;
    if (!all_blank(statement))
        chksmt(chk, statement, length);
    return ScanEnd::complete;
}

}  // namespace tvxprv
