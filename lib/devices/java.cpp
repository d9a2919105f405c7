// The Java writer (device 701): the drawing as the paint method of an
// applet, one Graphics call a line, in window pixels. The class takes the
// name of the output file.
#include <cctype>
#include <cstddef>
#include <cstring>
#include <string>

#include "devices/devices.h"
#include "devices/numtext.h"
#include "kernel/kernel.h"
#include "torvex_version.h"

namespace {

void java_line(glbvar *rec, const char *line, int n) { qqlbwrite(rec, line, static_cast<size_t>(n)); }

bool reserved(const std::string &w)
{
    static const char *const words[] = {
        "abstract", "assert",     "boolean",   "break",     "byte",      "case",     "catch",   "char",
        "class",    "const",      "continue",  "default",   "do",        "double",   "else",    "enum",
        "extends",  "final",      "finally",   "float",     "for",       "goto",     "if",      "implements",
        "import",   "instanceof", "int",       "interface", "long",      "native",   "new",     "package",
        "private",  "protected",  "public",    "return",    "short",     "static",   "strictfp", "super",
        "switch",   "synchronized", "this",    "throw",     "throws",    "transient", "try",    "void",
        "volatile", "while",      "true",      "false",     "null",      "var",      "record",  "yield",
        "_",
    };
    for (const char *k : words)
        if (w == k) return true;
    return false;
}

// The class name: the file name without its folder and from its first dot
// on. A name that is no Java identifier is made one (other characters
// become '_'); such a class cannot be public, since its name differs from
// the file's, and is written without the modifier so the file compiles.
std::string class_name(const char *file, bool *is_public)
{
    const char *base = std::strrchr(file, '/');
    base = base != nullptr ? base + 1 : file;
    std::string name(base, std::strcspn(base, "."));
    std::string ident;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        ident += (std::isalnum(u) && u < 128) || c == '_' || c == '$' ? c : '_';
    }
    if (ident.empty() || std::isdigit(static_cast<unsigned char>(ident[0]))) ident = "_" + ident;
    if (reserved(ident)) ident += "_";
    *is_public = ident == name;
    return ident;
}

void java_header(glbvar *rec)
{
    char line[400];
    int n = qqfmt(line, sizeof line, "// TORVEX Java Metafile\n");
    java_line(rec, line, n);
    n = qqfmt(line, sizeof line, "// Creator: TORVEX %4.1f\n", TORVEX_VERSION);
    java_line(rec, line, n);
    n = qqfmt(line, sizeof line, "// Date   : %s, %s\n", dddate(), ddtime());
    java_line(rec, line, n);
    n = qqfmt(line, sizeof line, "// Size   : %d %d\n", rec->window.w, rec->window.h);
    java_line(rec, line, n);
    java_line(rec, "\nimport java.applet.*;\nimport java.awt.*;\n\n", 43);
    bool pub = true;
    const std::string cls = class_name(rec->outfile.name, &pub);
    n = qqfmt(line, sizeof line, "%sclass %s extends Applet {\n", pub ? "public " : "", cls.c_str());
    java_line(rec, line, n);
    java_line(rec, "public void paint(Graphics g) {\n", 32);
}

// A draw runs from the last point; every pen moves it.
void java_point(glbvar *rec, float x, float y, int pen)
{
    if (pen == 2) {
        // "  g.drawLine (%d,%d,%d,%d);\n"
        NumText t;
        t.text("  g.drawLine (").num(rec->writer.last_x).text(',').num(rec->writer.last_y).text(',');
        t.num(static_cast<int>(x)).text(',').num(static_cast<int>(y)).text(");\n");
        java_line(rec, t.data(), static_cast<int>(t.size()));
    }
    rec->writer.last_x = static_cast<int>(x);
    rec->writer.last_y = static_cast<int>(y);
}

void java_colour(glbvar *rec, int n)
{
    int r, g, b;
    gbyt03(rec->colour.table[((n % 256) + 256) % 256], &r, &g, &b);
    NumText t;
    t.text("  g.setColor (new Color (").num(r).text(',').num(g).text(',').num(b).text("));\n");
    java_line(rec, t.data(), static_cast<int>(t.size()));
}

void java_box(glbvar *rec, float x1, float y1, float x2, float y2, int colour)
{
    float fx1, fy1, fx2, fy2;
    device_box(rec, x1, y1, x2, y2, &fx1, &fy1, &fx2, &fy2);
    const int ax = static_cast<int>(fx1), ay = static_cast<int>(fy1);
    const int bx = static_cast<int>(fx2), by = static_cast<int>(fy2);
    qqsclr(rec, colour);
    NumText t;
    t.text("  g.fillRect (").num(ax).text(',').num(ay).text(',').num(bx - ax + 1).text(',').num(by - ay + 1);
    t.text(");\n");
    java_line(rec, t.data(), static_cast<int>(t.size()));
}

void java_erase(glbvar *rec)
{
    char line[80];
    int n = qqfmt(line, sizeof line, "  g.clearRect (0,0,%d,%d);\n", rec->window.w, rec->window.h);
    java_line(rec, line, n);
}

int java_trailer(glbvar *rec)
{
    java_line(rec, "  }\n}\n", 6);
    return 1;
}

}  // namespace

const WriterOps java_writer = {
    .header = java_header,
    .point = java_point,
    .colour = java_colour,
    .box = java_box,
    .erase = java_erase,
    .trailer = java_trailer,
};
