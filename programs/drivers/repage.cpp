// Page selection and rescaling of the library's own PostScript: the file is
// copied line by line with its bounding box, creation date, page
// transformation and page ends rewritten; the drawing passes unchanged.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "glbvar.h"
#include "kernel/kernel.h"
#include "tvxdrv.h"

namespace drv {

int npage1 = 1, npages;
float xsclfc = 1.0f;

namespace {

// PostScript points per plot unit (tenths of a millimetre).
constexpr double kPoints = 0.28452756;

// Reads a real word; false when it is not a number.
bool real_of(const std::string &word, double *v)
{
    char *end = nullptr;
    *v = c_strtod(word.c_str(), &end);
    return end != word.c_str() && *end == '\0' && *v == *v;
}

// Where the page end ("showpage", or "copypage" of older files) stands
// as a word of the line, or npos.
size_t page_end(const std::string &line)
{
    for (const char *word : {"showpage", "copypage"}) {
        for (size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
            const bool starts = at == 0 || line[at - 1] == ' ';
            const size_t e = at + 8;
            const bool ends = e == line.size() || line[e] == ' ' || line[e] == '\n' || line[e] == '\r';
            if (starts && ends) return at;
        }
    }
    return std::string::npos;
}

} // namespace

int pscfil()
{
    std::FILE *in = std::fopen(cfil, "r");
    if (in == nullptr) {
        std::printf(" <<<< %s doesn't exist!\n", cfil);
        return 1;
    }
    std::string l1, l2, l3;
    read_line(in, l1);
    read_line(in, l2);
    read_line(in, l3);
    if (l3.find("%%Creator: TORVEX") == std::string::npos) {
        std::printf(" <<<< The PostScript file is not created by TORVEX!\n");
        std::fclose(in);
        return 1;
    }
    char name[TVX_NAME_FIELD];
    std::snprintf(name, sizeof name, "%s", cout_name);
    if (!gfilnn(record, name)) {
        std::printf(" <<<< Open error in %s!\n", cout_name);
        std::fclose(in);
        return 1;
    }
    if (std::strlen(name) > FILE_FIELD) {
        std::printf(" <<<< The file name %s is too long!\n", name);
        std::fclose(in);
        return 1;
    }
    std::strcpy(cout_name, name);
    std::FILE *out = std::fopen(cout_name, "w");
    if (out == nullptr) {
        std::printf(" <<<< Open error in %s!\n", cout_name);
        std::fclose(in);
        return 1;
    }
    std::fputs(l1.c_str(), out);

    const bool rescale = ihwori == 1 || ihwpag == 1 || xsclfc > 1.001f || xsclfc < 0.999f;
    double a = 1.0;
    if (rescale) {
        const std::vector<std::string> w = words_of(l2);
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (w.size() < 5 || !real_of(w[1], &x1) || !real_of(w[2], &y1) || !real_of(w[3], &x2) ||
            !real_of(w[4], &y2) || x2 <= x1 || y2 <= y1) {
            std::printf(" <<<< The bounding box of %s is not readable!\n", cfil);
            std::fclose(in);
            std::fclose(out);
            remove_regular(cout_name);
            return 1;
        }
        const double pw = (x2 - x1) / kPoints, ph = (y2 - y1) / kPoints;
        if (ihwori == 1) {
            x1 = nhwxor * kPoints;
            y1 = nhwyor * kPoints;
        }
        double s = ihwpag == 1 ? std::min(nhwxpg / pw, nhwypg / ph) : std::min(1950 / pw, 2800 / ph);
        a = std::min(s, static_cast<double>(xsclfc));
        char box[160];
        qqfmt(box, sizeof box, "%s %10.2f %10.2f %10.2f %10.2f\n", "%%BoundingBox: ", x1, y1,
              x1 + a * pw * kPoints, y1 + a * ph * kPoints);
        l2 = box;
    }
    std::fputs(l2.c_str(), out);
    std::fputs(l3.c_str(), out);
    std::string line;
    read_line(in, line);
    std::fprintf(out, "%s %s , %s\n", "%%CreationDate:", dddate(), ddtime());

    // The pages: each begins with its "%%Page:" comment and its page
    // transformation line and ends with "showpage" (older files: a single
    // transformation line before the first page and "copypage" between
    // the pages). The pages selected by P= and N= are copied with their
    // comments numbered anew; the trailer counts them. A selection that
    // ends before the last page ends the file with "showpage".
    // Everything before the first transformation line is the prologue and
    // kept, wherever the first page comment stands: files whose
    // "%%Page: 1 1" comes before the procedures need them as much.
    int page = 1, written = 0;  // written: the pages copied so far
    bool header = true;
    // A transformation line of a dropped page, still to be given to the
    // drawing that follows when its own page brings none.
    std::string pending;
    auto selected = [&]() { return page >= npage1 && (npages <= 0 || page < npage1 + npages); };
    auto put_drawing = [&](const std::string &text) {
        if (!pending.empty() && text.find_first_not_of(" \r\n") != std::string::npos) {
            std::fputs(pending.c_str(), out);
            pending.clear();
        }
        std::fputs(text.c_str(), out);
    };
    int result = 0;
    while (read_line(in, line)) {
        if (line.rfind("%%Page:", 0) == 0) {
            if (selected()) {
                std::fprintf(out, "%s %d %d\n", "%%Page:", written + 1, written + 1);
            }
            continue;
        }
        if (!header && line.rfind("%%Pages:", 0) == 0) {
            std::fprintf(out, "%s %d\n", "%%Pages:", written);
            continue;
        }
        if (!header && (line.rfind("%%Trailer", 0) == 0 || line.rfind("%%EOF", 0) == 0)) {
            std::fputs(line.c_str(), out);
            continue;
        }
        if (line.find("translate") != std::string::npos && line.find("setlinewidth") != std::string::npos) {
            if (rescale) {
                const std::vector<std::string> w = words_of(line);
                double old = 0;
                if (w.size() >= 9 && real_of(w[8], &old)) {
                    if (ihwori != 1) {
                        nhwxor = 75;
                        nhwyor = 100;
                    }
                    char buf[200];
                    qqfmt(buf, sizeof buf, "%5d cm %5d %s %10.6f%10.6f scale\n", 2 * nhwxor, 2 * nhwyor,
                          "cm translate 5 cm setlinewidth", old * a, old * a);
                    line = buf;
                }
            }
            // The line holds nothing else: one of a page that is written
            // replaces one still pending.
            if (selected()) {
                pending.clear();
                std::fputs(line.c_str(), out);
            } else {
                pending = line;
            }
            header = false;
            continue;
        }
        const size_t at = page_end(line);
        if (at != std::string::npos) {
            const bool was = selected();
            const std::string before = line.substr(0, at);
            const size_t after = at + 8 < line.size() ? at + 9 : line.size();
            header = false;
            ++page;
            if (was) ++written;
            if (npages > 0 && page >= npage1 + npages) {
                if (was) put_drawing(before + "\n");
                std::fputs("showpage", out);
                break;
            }
            if (was) put_drawing(line.substr(0, after));
            if (selected()) put_drawing(line.substr(after));
            continue;
        }
        if (header || selected()) put_drawing(line);
    }
    std::fclose(in);
    if (std::ferror(out) != 0) result = 1;
    if (std::fclose(out) != 0) result = 1;
    if (result != 0) {
        std::printf(" <<<< Write error in %s!\n", cout_name);
        remove_regular(cout_name);
    }
    return result;
}

} // namespace drv
