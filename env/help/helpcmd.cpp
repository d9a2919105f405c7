// The HELP command: maps the command line onto help files of KAR_HELP, of
// applic and of the enabled contexts, and hands them to the readers.
#include "karhelp.h"

#include <karos.h>

#include <cstring>
#include <vector>

namespace {

// Application contexts of the installation searched by HELP/SUBJECT after
// KAR_HELP and applic.
const char *const app_contexts[20] = {
    "astrom", "ccdproc", "echelle", "fitting", "imgstat", "irspec",  "longslit",
    "mosaic", "photom",  "polarim", "profile", "radvel",  "spectra", "surfphot",
    "timeser", "wavelet", "catalog", "deconv", "fibres",  "cluster"};

// Shared by HELP/KEY in helpcmd and by bracketed topics beginning with K in topic_help, so both
// show the same keyword file.
const char *const syskeys = "KAR_MONIT:syskeys.unix";

std::string next_word(const char *line, int *pos, int size)
{
    // One byte more than size leaves room for the closing NUL, and the vector starts zeroed. The
    // position goes through pos, so consecutive calls walk along the line and a caller can save it
    // to read a word again.
    std::vector<char> buf(size + 1);
    CGN_EXTRSS(line, static_cast<int>(std::strlen(line)), ' ', pos, buf.data(), size + 1);
    return buf.data();
}

// The enabled contexts: 8-character slots, up to the first blank one.
std::vector<std::string> context_list(const char *contexts)
{
    std::vector<std::string> names;
    size_t len = strnlen(contexts, 80);
    // At most ten slots within 80 characters. "astrom  ccdproc " has length 16 and yields two
    // names, from offsets 0 and 8; a last slot cut short, such as "echelle", is padded back to 8
    // characters.
    for (size_t i = 0; i + 1 <= len && names.size() < 10; i += 8) {
        if (contexts[i] == ' ') break;
        std::string name(contexts + i, std::min<size_t>(8, len - i));
        name.resize(8, ' ');
        names.push_back(name);
    }
    return names;
}

// Depends on the session that helpcmd stores in helprun(), so it must not be called before that.
// An empty result means there is no directory to search, and the callers skip it.
std::string context_dir(const std::string &context)
{
    std::string dir;
    helpctx(context.c_str(), helprun().session.c_str(), dir);
    return dir;
}

// Turns the word into a procedure file name and has helpkeys show its help text: "?" with contrib
// set reads CON_PROC:help.prg. An empty word, a name refused by safe_name and a negative result of
// helpkeys all end in the same message and -1.
int procedure_help(std::string word, bool contrib)
{
    const char *message = contrib ? "invalid name in HELP/CONTRIB command..."
                                  : "invalid name in HELP/APPLIC command...";
    if (contrib) word = lower(word);
    if (word == "?") word = "help";
    // Must follow the lower-casing above, which would otherwise undo the capitals of this file
    // name.
    if (word == "compfits") word = "compFITS";
    if (word.empty() || !safe_name(word) ||
        helpkeys(((contrib ? "CON_PROC:" : "APP_PROC:") + word + ".prg").c_str(), "! +", "+") < 0) {
        helpline(message);
        return -1;
    }
    return 0;
}

int subject_search(const std::string &subject)
{
    if (subject.empty() || subject[0] == '?') {
        const char *const text[] = {
            " ",
            "Enter subject you want to search for in the help data base.",
            " ",
            "All commands containing the chosen subject in their help are shown.",
            " ",
            "If any commands are found, we switch to \"Commands\" mode",
            "and you can click on any command to navigate."};
        for (const char *line : text) helpline(line);
        return 0;
    }
    // The quit flag is looked at between searches, so that a user who quits in one is not taken
    // through the remaining contexts. Quitting still counts as success.
    helpsubj(subject.c_str(), "KAR_HELP");
    if (helprun().quit) return 0;
    helpsubj(subject.c_str(), "applic");
    for (const char *context : app_contexts) {
        if (helprun().quit) return 0;
        helpsubj(subject.c_str(), context);
    }
    return 0;
}

// The listing of all commands and topics.
void listing(int type, const std::vector<std::string> &contexts)
{
    const char *const intro[] = {
        "   ", "for commands of the KAROS Command Language use: HELP/CL comnd/qualif", "   "};
    for (const char *line : intro)
        if (helppage(line)) return;
    for (const std::string &context : contexts) {
        std::string dir = context_dir(context);
        if (dir.empty()) continue;
        helpline(("for commands from context: " + context).c_str());
        // Only help_quit ends the listing; with another result, such as a missing section, it goes
        // on to the next source. The order is the enabled contexts, then applic, then KAR_HELP.
        if (helpsect((dir + "alll.hlz").c_str(), type, "alll", "") == help_quit) return;
        if (helppage(" ")) return;
    }
    std::string applic = context_dir("applic");
    if (!applic.empty() && helpsect((applic + "alll.hlz").c_str(), type, "alll", "") == help_quit) return;
    if (helppage("   ")) return;
    if (helpsect("KAR_HELP:alll.alz", type, "alll", "") == help_quit) return;
    if (helppage(" To obtain information about these topics enter:    HELP [topic]")) return;
    helppage(" the first '[' is very important - otherwise minimum match is used");
}

int topic_help(const std::string &word, int type)
{
    // The second character is tested because the first is the bracket: "[K..." in either case goes
    // straight to the system keywords and never reaches the topic index.
    if (word.size() > 1 && (word[1] == 'K' || word[1] == 'k')) {
        if (helppage("\t\tGlobal System Keywords:") || helppage("      ")) return 0;
        helpkeys(syskeys, "C SECT./", "");
        return 0;
    }
    std::string file;
    helpfind(word.c_str(), file);
    // An unlisted topic leaves file empty and is given the code 2 that helpsect uses too, so both
    // cases share one error message. Quitting falls through to 0.
    int r = file.empty() ? 2 : helpsect(file.c_str(), type, "", "");
    if (r == 2) {
        helpline((word + " - invalid topic entered ...").c_str());
        return -1;
    }
    return 0;
}

// Qualifiers are cut to four letters in file names, so a three-letter abbreviation has to be
// completed: READ/TAB becomes "tab", then "tabl", and leads to KAR_HELP:read_tabl.hlq.
const char *const qual_completions[][2] = {
    {"ima", "imag"}, {"tab", "tabl"}, {"des", "desc"}, {"key", "keyw"}, {"col", "colu"}, {"lin", "line"}};

bool qualifier_char(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '/';
}

// One round of topic or command help; the command-language round (cl) looks
// for the .ml? files.  Returns 0 when done, -1 after an error message and 1
// when nothing was found in the first round.
int command_round(bool cl, int type, const std::string &word, const std::vector<std::string> &contexts)
{
    std::string cmd, qual, ext, file;
    if (word.empty() || word == "?") {
        cmd = "alll";
        ext = cl ? ".mlz" : ".hlz";
        type = 2;
    } else if (word[0] == '[') {
        // Topics are settled here in the first round, since topic_help returns 0 or -1 and never
        // the 1 that asks for another round.
        return topic_help(word, type);
    } else {
        size_t slash = word.find('/');
        if (slash == std::string::npos || word.compare(slash + 1, 2, "..") == 0) {
            cmd = word.substr(0, 6);
            ext = ".hlc";
            if (type != 1) type = 2;
        } else {
            cmd = word.substr(0, std::min<size_t>(slash, 6));
            qual = lower(word.substr(slash + 1, 4));
            while (!qual.empty() && !qualifier_char(qual.back())) qual.pop_back();
            for (const auto &c : qual_completions)
                if (qual == c[0]) qual = c[1];
            if (type == 1) ext = ".hlc";
            else {
                ext = ".hlq";
                type = 3;
            }
        }
        // Names become parts of file names: none may leave the help tree.
        if (!safe_name(cmd) || !safe_name(qual)) {
            helpline((word + " - invalid name in HELP command...").c_str());
            return -1;
        }
        // Every command beginning with one of these characters shares a single help file, whatever
        // follows the character.
        if (cmd[0] == '$') cmd = "vaxx";
        else if (cmd[0] == '@') cmd = "aaaaaa";
        // The qualifiers of HELP itself are recognised by their first letter, so HELP/A and
        // HELP/APPLIC lead to the same file, help_appl.hlq.
        if (lower(cmd) == "help" && !qual.empty()) {
            if (qual[0] == 'a') qual = "appl";
            else if (qual[0] == 'k') qual = "keyw";
            else if (qual[0] == 'i') qual = "info";
        }
        // Command names fill six places at most; a shorter one is closed with an underscore before
        // its qualifier. CREATE/IMAGE needs none and gives createimag.hlq.
        if (type == 3 && cmd.size() <= 5 && !qual.empty()) cmd += '_';
        cmd = lower(cmd);
        if (cl) {
            ext[1] = 'm';
            type = ext == ".mlq" ? 3 : 2;
            const char *const keywords[] = {"branch", "crossref", "do", "entry", "goto", "if", "return"};
            bool replaced = false;
            for (const char *kw : keywords) {
                if (std::string(kw).find(cmd) == std::string::npos) continue;
                // Keyword files follow the six-letter limit as well: "cross" is found in
                // "crossref" and becomes "crossr".
                cmd = std::string(kw).substr(0, 6);
                type = 3;
                replaced = true;
                break;
            }
            // Words that continue or close a block are explained with the one that opens it: else
            // and endif show "if", enddo shows "do".
            if (!replaced && (starts_with(cmd.c_str(), "els") || starts_with(cmd.c_str(), "endi"))) {
                cmd = "if";
                type = 3;
            } else if (!replaced && starts_with(cmd.c_str(), "endd")) {
                cmd = "do";
                type = 3;
            }
        }
    }

    bool qualext = ext == ".hlq" || ext == ".mlq";
    file = "KAR_HELP:" + cmd + (qualext ? qual : "") + ext;
    int r = helpsect(file.c_str(), type, cmd.c_str(), qual.c_str());
    if (r == help_quit) return 0;
    bool shown = r == 0;

    if (cmd == "alll") {
        // Only the first round adds the full listing; the command-language round ends with its own
        // .mlz file.
        if (!cl) listing(type, contexts);
        return 0;
    }

    // The order matters for qualifier files, where the first directory that has one wins: applic
    // comes before the enabled contexts.
    std::vector<std::string> dirs;
    std::string applic = context_dir("applic");
    if (!applic.empty()) dirs.push_back(applic);
    for (const std::string &context : contexts) {
        std::string dir = context_dir(context);
        if (!dir.empty()) dirs.push_back(dir);
    }

    if (ext == ".hlc") {
        // Several contexts may add qualifiers to one command, so every directory is read and the
        // hits are counted instead of stopping at the first.
        int found = shown ? 1 : 0;
        for (const std::string &dir : dirs) {
            int rr = helpsect((dir + cmd + ".hlc").c_str(), type, cmd.c_str(), qual.c_str());
            if (rr == help_quit) return 0;
            if (rr == 0) found++;
        }
        if (found > 0) {
            if (type != 1) {
                helpline(" ");
                helpline("For detailed information on individual commands");
                helpline("enter 'HELP command/qualif' or 'HELP command/ ' if no qualifier exists");
            }
            return 0;
        }
    } else {
        if (shown) return 0;
        for (const std::string &dir : dirs) {
            int rr = helpsect((dir + cmd + qual + ".hlq").c_str(), type, cmd.c_str(), qual.c_str());
            if (rr == 0 || rr == help_quit) return 0;
        }
    }

    // No message yet: the 1 makes helpcmd try again with the command-language files, and only that
    // second failure is reported.
    if (!cl) return 1;
    const char *why = " - no help file found (typing more characters might help ...)";
    // A four-letter qualifier or a six-letter command already has its full length, so the advice
    // to type more characters would not help.
    if (!qual.empty() && qual.size() == 4) why = " - no help file found (invalid qualifier ...)";
    else if (qual.empty() && cmd.size() == 6) why = " - no help file found (invalid command ...)";
    helpline((cmd + qual + why).c_str());
    return -1;
}

}  // namespace

// Runs one HELP command line: qualifiers KEY, APPLIC, CONTRIB and
// SUBJECT/WHERE, else help on a topic or a command.  Returns 0 when help was
// shown or the user quit, -1 after an error message.
int helpcmd(const char *session, const char *commandline, const char *contexts)
{
    HelpRun &run = helprun();
    run.session = session;
    int pos = 0;
    std::string first = next_word(commandline, &pos, 19);
    // Kept because each round of the loop below reads the argument again from here.
    const int after_first = pos;

    char q0 = ' ', q1 = ' ';
    size_t slash = first.find('/');
    if (slash != std::string::npos && slash > 0) {
        std::string letters = upper(first.substr(slash + 1, 2));
        if (letters.size() > 0) q0 = letters[0];
        if (letters.size() > 1) q1 = letters[1];
    }
    int type = starts_with(first.c_str(), "??") ? 1 : 0;

    if (type == 0) {
        if (q0 == 'K') {
            std::string key = upper(next_word(commandline, &pos, 60));
            if (key == "?") key.clear();
            if (helpkeys(syskeys, "C SECT./", key.c_str()) < 0) {
                helpline("invalid keyname in HELP/KEY command...");
                return -1;
            }
            return 0;
        }
        if (q0 == 'A') return procedure_help(next_word(commandline, &pos, 60), false);
        // Needs both letters, as HELP/CL also starts with C; that one falls through and sets cl
        // below.
        if (q0 == 'C' && q1 == 'O') return procedure_help(next_word(commandline, &pos, 60), true);
        if (q0 == 'W' || q0 == 'S') return subject_search(upper(next_word(commandline, &pos, 40)));
    }

    std::vector<std::string> list = context_list(contexts);
    bool cl = q0 == 'C';
    // Runs at most twice, since command_round returns 1 only while cl is false.
    while (true) {
        pos = after_first;
        std::string word = next_word(commandline, &pos, 60);
        int r = command_round(cl, type, word, list);
        if (r != 1) return r;
        cl = true;
    }
}

// Finds the help file of a bracketed topic in the topic index: the first
// index line that begins with the topic gives the file name, up to a TAB.
// Returns -1 when the index does not open, else 0; file stays empty when the
// topic is not listed.
int helpfind(const char *topic, std::string &file)
{
    file.clear();
    std::string key = topic[0] == '[' ? topic + 1 : topic;
    // Cuts at the closing bracket, if there is one, and then to six letters: "[HOSTMACHINES]"
    // becomes "hostma", which the next step turns into the index spelling "host+m".
    key = lower(key.substr(0, key.find(']')).substr(0, 6));
    if (starts_with(key.c_str(), "hostm")) key = "host+m";
    else if (starts_with(key.c_str(), "mswin")) key = "ms-win";
    int fid = CGN_OPEN("KAR_HELP:findall.alc", 0);
    if (fid < 0) {
        helpline("Problems opening file KAR_HELP:findall.alc ");
        return -1;
    }
    char line[21];
    // An empty key would match the first line of the index, so it skips the search and leaves file
    // empty.
    for (int n = 0; !key.empty() && n < help_max_lines && osaread(fid, line, sizeof line) >= 0; n++) {
        if (!starts_with(line, key.c_str())) continue;
        std::string name = line;
        // Without a TAB find gives npos, on which erase would throw; the minimum makes it erase
        // nothing. In the next step a name of blanks only gives npos + 1, which is 0, and is
        // emptied.
        name.erase(std::min(name.find('\t'), name.size()));
        name.erase(name.find_last_not_of(' ') + 1);
        // The name comes from a file but is checked like a typed one; if it is refused, the topic
        // counts as not listed.
        if (!name.empty() && safe_name(name)) file = "KAR_HELP:" + name;
        break;
    }
    osaclose(fid);
    return 0;
}
