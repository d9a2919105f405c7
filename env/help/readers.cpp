// Readers of the help files: whole files and their sections, keyword and
// procedure sections, the help directories of application contexts and the
// subject search.  Help files are outside input: they are read in pieces of
// bounded length, with a bounded number of lines.
#include "karhelp.h"

#include <karos.h>

#include <cstring>
#include <vector>

namespace {

// A file of the environment, closed when it goes out of scope.
struct HelpFile {
    int fid;
    explicit HelpFile(int id) : fid(id) {}
    HelpFile(const HelpFile &) = delete;
    HelpFile &operator=(const HelpFile &) = delete;
    ~HelpFile()
    {
        if (fid >= 0) osaclose(fid);
    }
    bool ok() const { return fid >= 0; }
    void reopen(int id)
    {
        if (fid >= 0) osaclose(fid);
        fid = id;
    }
};

// One piece of a help file: up to help_piece characters.
struct Piece {
    char text[help_piece + 1];
    int len = -1;
    bool read(const HelpFile &f)
    {
        len = osaread(f.fid, text, sizeof text);
        return len >= 0;
    }
};

std::string rtrim(std::string s)
{
    size_t e = s.find_last_not_of(" \t");
    s.erase(e == std::string::npos ? 0 : e + 1);
    return s;
}

std::string with_slash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string translate(const char *lognam)
{
    char buf[4096];
    int len = 0;
    if (OSY_TRNLOG(lognam, buf, sizeof buf, &len) != 0) return "";
    return std::string(buf, len);
}

const std::string &install_home(const char *session)
{
    HelpRun &run = helprun();
    if (!run.home_set) {
        run.home_set = true;
        run.home = translate("KAROSHOME");
        const char *version = std::strlen(session) > 2 ? session + 2 : "";
        if (!run.home.empty() && version[0] != '\0') run.home += std::string("/") + version;
    }
    return run.home;
}

// The qualifier named by the first section line of the command's help file
// that begins with the given qualifier, or "" without one.
std::string complete_qualifier(const std::string &dir, std::string command, const std::string &qualifier)
{
    if (!command.empty() && command.back() == '_') command.pop_back();
    HelpFile f(CGN_OPEN((dir + command + ".hlc").c_str(), 0));
    if (!f.ok()) return "";
    std::string key = "SECTION./" + upper(qualifier);
    Piece p;
    for (int n = 0; n < help_max_lines && p.read(f); n++) {
        if (!starts_with(p.text, key.c_str())) continue;
        std::string full = lower(std::string(p.text + 9).substr(0, 4));
        size_t blank = full.find_first_of(" \t");
        if (blank != std::string::npos) full.erase(blank);
        return safe_name(full) ? full : "";
    }
    return "";
}

}  // namespace

int dirpart(std::string &output, const char *path)
{
    int last = -1;
    for (int i = 0; path[i]; i++)
        if (path[i] == ':' || path[i] == '/' || path[i] == ']') last = i;
    output.assign(path, last + 1);
    return last + 1;
}

bool ctxfile_name(const char *session, std::string &name)
{
    std::string work = translate("KAR_WORK");
    if (work.empty()) return false;
    char sess[3] = {' ', ' ', '\0'};
    for (int i = 0; i < 2 && session[i]; i++) sess[i] = session[i];
    name = with_slash(work) + "FORGR" + sess + ".CTX";
    return true;
}

// Shows a help file as the help type asks: 0 the whole file without marks,
// 1 the first lines of the qualifier's section, 2 every section, 3 the text
// of a qualifier's help file.  A qualifier of up to 3 characters whose file
// does not exist is completed from the sections of the command's help file.
// Returns 0 when shown, 1 when help type 1 found no section, 2 when no file
// opens, help_quit when the user quit.
int helpsect(const char *file, int type, const char *command, const char *qualifier)
{
    std::string qual = qualifier;
    HelpFile f(CGN_OPEN(file, 0));
    if (!f.ok()) {
        if (type == 3 && !qual.empty() && qual.size() <= 3) {
            std::string dir;
            dirpart(dir, file);
            std::string full = complete_qualifier(dir, command, qual);
            if (!full.empty()) f.reopen(CGN_OPEN((dir + command + full + ".hlq").c_str(), 0));
        }
        if (!f.ok()) return 2;
    }

    Piece p;
    int n = 0;
    auto next = [&](int limit) { return n++ < limit && p.read(f); };
    if (type == 1) {
        std::string key = "SECTION./" + upper(qual);
        while (next(help_max_section_lines)) {
            if (!starts_with(p.text, key.c_str())) continue;
            if (!next(help_max_section_lines)) return 1;
            if (helppage(p.text)) return help_quit;
            if (next(help_max_section_lines) && !starts_with(p.text, "SECTION.") && helppage(p.text))
                return help_quit;
            return 0;
        }
        return 1;
    }
    if (type == 2) {
        while (next(help_max_lines)) {
            if (p.len == 0 || p.text[0] == '%' || starts_with(p.text, "SECTION.")) continue;
            if (helppage(p.text)) return help_quit;
        }
        return 0;
    }
    if (type == 3) {
        while (next(help_max_lines)) {
            if (!starts_with(p.text, "\\es")) continue;
            if (next(help_max_lines) && helppage(p.text)) return help_quit;
            if (helppage("    ")) return help_quit;
            bool purpose = false;
            while (next(help_max_lines)) {
                if (!purpose && !starts_with(p.text, "Pur")) continue;
                purpose = true;
                if (helppage(p.text)) return help_quit;
            }
            break;
        }
        return 0;
    }
    while (next(help_max_lines)) {
        if (p.text[0] == '\\' || p.text[0] == '%') continue;
        if (helppage(p.text)) return help_quit;
    }
    return 0;
}

// Shows the section that begins with mark and key, up to the next line that
// begins with mark; with an empty key, every section, each followed by a line
// of blanks.  The line that ends a section may begin the next one.  Returns
// 0 when shown or on quit, -1 when the file does not open or the key has no
// section.
int helpkeys(const char *file, const char *mark, const char *key)
{
    HelpFile f(CGN_OPEN(file, 0));
    if (!f.ok()) return -1;
    std::string search = std::string(mark) + key;
    bool keyed = key[0] != '\0';
    bool found = false;
    bool again = false;  // the piece in p has yet to be examined
    Piece p;
    int n = 0;
    auto next = [&]() { return n++ < help_max_section_lines && p.read(f); };
    while (again || next()) {
        again = false;
        if (p.len == 0 || !starts_with(p.text, search.c_str())) continue;
        found = true;
        while (next()) {
            if (p.len == 0) continue;
            if (starts_with(p.text, mark)) {
                again = true;
                break;
            }
            if (helppage(p.text)) return 0;
        }
        if (keyed) return 0;
        if (helppage("   ")) return 0;
    }
    return keyed && !found ? -1 : 0;
}

// Finds the help directory of a context: applic lies in the installation
// home; any other context names it in the "!HELP = " line of its definition
// file, which the session's context file, KAR_CONTEXT, the working directory
// or KAR_WORK holds.  The directory ends in '/', or stays empty.
void helpctx(const char *context, const char *session, std::string &directory)
{
    directory.clear();
    std::string name(context, strnlen(context, 8));
    size_t blank = name.find(' ');
    if (blank != std::string::npos) name.erase(blank);
    if (name.empty() || !safe_name(name)) return;
    const std::string &home = install_home(session);
    if (name == "applic") {
        if (!home.empty()) directory = home + "/applic/help/";
        return;
    }

    std::string padded = name;
    padded.resize(8, ' ');
    std::string deffile = "KAR_CONTEXT:" + name + ".ctx";
    std::string ctxfile;
    if (ctxfile_name(session, ctxfile)) {
        HelpFile c(osaopen(ctxfile.c_str(), 0));
        char rec[4097];
        for (int n = 0; c.ok() && n < help_max_lines && osaread(c.fid, rec, sizeof rec) >= 0; n++) {
            std::string r = rec;
            if (r.size() < 8) r.resize(8, ' ');
            if (r.compare(0, 8, padded) != 0) continue;
            deffile = with_slash(rtrim(r.substr(8))) + name + ".ctx";
            break;
        }
    }
    HelpFile def(CGN_OPEN(deffile.c_str(), 0));
    if (!def.ok()) def.reopen(osaopen((name + ".ctx").c_str(), 0));
    if (!def.ok()) def.reopen(CGN_OPEN(("KAR_WORK:" + name + ".ctx").c_str(), 0));
    if (!def.ok()) return;

    std::string text;
    Piece p;
    for (int n = 0; n < help_max_lines && p.read(def); n++) {
        if (!starts_with(p.text, "!HELP = ")) continue;
        int i = 8;
        while (p.text[i] == ' ') i++;
        if (i < 79) text = rtrim(p.text + i);
        break;
    }
    if (text.empty()) return;

    std::string low = lower(text);
    if (low == "applic" || low == "stdred" || low == "contrib") {
        if (!home.empty()) directory = home + "/" + low + "/" + name + "/help/";
        return;
    }
    struct Prefix {
        const char *text;
        const char *lognam;  // null: the installation home
    };
    const Prefix prefixes[] = {
        {"$karoshome/$karvers/", nullptr}, {"$kar_home/", "KAR_HOME"}, {"$pipe_home/", "PIPE_HOME"}};
    for (const Prefix &pre : prefixes) {
        if (!starts_with(low.c_str(), pre.text)) continue;
        std::string base = pre.lognam ? translate(pre.lognam) : home;
        if (base.empty()) return;
        directory = with_slash(with_slash(base) + text.substr(std::strlen(pre.text)));
        return;
    }
    directory = with_slash(text);
}

namespace {

// The command that a qualifier help file belongs to: the first word of the
// line after its "\es\co" mark.
std::string command_of(const std::string &path)
{
    HelpFile f(osaopen(path.c_str(), 0));
    if (!f.ok()) return "";
    Piece p;
    for (int n = 0; n < help_max_lines && p.read(f); n++) {
        if (!starts_with(p.text, "\\es\\co")) continue;
        if (n++ >= help_max_lines || !p.read(f)) return "";
        std::string line = p.text;
        return line.substr(0, line.find_first_of(" \t"));
    }
    return "";
}

// The topic line of a topic file, from the directory's topic index.
std::string topic_of(const std::string &dir, const std::string &filename)
{
    HelpFile f(osaopen((dir + "findall.alc").c_str(), 0));
    if (!f.ok()) return "topic [" + filename + "]";
    Piece p;
    for (int n = 0; n < help_max_lines && p.read(f); n++) {
        if (!starts_with(p.text, filename.c_str())) continue;
        const char *bracket = std::strchr(p.text, '[');
        if (bracket == nullptr) break;
        return std::string("topic ") + bracket;
    }
    return "Topic not found...";
}

bool mentions(const std::string &path, const std::string &subject)
{
    HelpFile f(osaopen(path.c_str(), 0));
    if (!f.ok()) return false;
    Piece p;
    for (int n = 0; n < help_max_lines && p.read(f); n++)
        if (upper(p.text).find(subject) != std::string::npos) return true;
    return false;
}

std::vector<std::string> list_files(const std::string &dir, const char *pattern)
{
    std::vector<std::string> names;
    if (oslopen(dir.c_str(), pattern) < 0) return names;
    while (const char *entry = oslread())
        if (std::strlen(entry) > OSL_NAME_OFFSET) names.emplace_back(entry + OSL_NAME_OFFSET);
    oslclose();
    return names;
}

}  // namespace

// Searches the qualifier help files of KAR_HELP, of applic or of a context
// for the subject (upper case) and shows the command of each file that
// mentions it; for KAR_HELP the topic files follow.  Returns 1 when anything
// was shown.
int helpsubj(const char *subject, const char *area)
{
    HelpRun &run = helprun();
    std::string dir, suffix;
    bool karhelp = std::strcmp(area, "KAR_HELP") == 0;
    if (karhelp) {
        dir = translate("KAR_HELP");
    } else {
        helpctx(area, run.session.c_str(), dir);
        if (std::strcmp(area, "applic") != 0) {
            std::string name(area, strnlen(area, 8));
            name.resize(8, ' ');
            suffix = "\tin context: " + name;
        }
    }
    if (dir.empty()) return 0;
    dir = with_slash(dir);

    bool shown = false;
    for (const std::string &file : list_files(dir, "*.hlq")) {
        if (!mentions(dir + file, subject)) continue;
        std::string command = command_of(dir + file);
        if (command.empty()) continue;
        shown = true;
        if (helppage((command + suffix).c_str())) return 1;
    }
    if (!karhelp) return shown ? 1 : 0;
    for (const std::string &file : list_files(dir, "*.alq")) {
        if (!mentions(dir + file, subject)) continue;
        shown = true;
        if (helppage(topic_of(dir, file).c_str())) return 1;
    }
    return shown ? 1 : 0;
}
