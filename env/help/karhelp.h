// The help program of the KAROS environment: run state, pager and the
// routines behind the HELP command.
#ifndef KARHELP_H
#define KARHELP_H

#include <string>

// Values fixed at start and the pager's state, kept for the run.
struct HelpRun {
    int display_mode = 0;  // 1: never page
    int prompt_mode = 0;   // above 1: page without asking
    int page_length = 0;   // lines per page
    int line_counter = 0;  // lines shown since the last page break
    bool quit = false;     // the user asked to stop this command's output
    bool home_set = false;
    std::string home;      // installation home: KAROSHOME, '/', version
    std::string session;   // two session characters and the version
};

HelpRun &helprun();

// Return code of the readers after the user quit at the pager.
constexpr int help_quit = 9;
// Lines a reader takes from one file at most.
constexpr int help_max_lines = 100000;
constexpr int help_max_section_lines = 99999;
// Help files are read in pieces of this many characters.
constexpr int help_piece = 80;

int helppage(const char *text);
int helpline(const char *text);

int helpcmd(const char *session, const char *commandline, const char *contexts);
int helpfind(const char *topic, std::string &file);

int helpsect(const char *file, int type, const char *command, const char *qualifier);
int helpkeys(const char *file, const char *mark, const char *key);
void helpctx(const char *context, const char *session, std::string &directory);
int helpsubj(const char *subject, const char *area);
int dirpart(std::string &output, const char *path);

// Registers a context definition file for the session; false after a failure
// (already shown to the user).
bool helpregister(const char *session, const char *commandline);

// The session's context file: KAR_WORK, FORGR, the two session characters and
// ".CTX".  False when KAR_WORK has no translation.
bool ctxfile_name(const char *session, std::string &name);

// A name taken from a command line or a help file may become part of a file
// name only when it cannot leave its directory.
bool safe_name(const std::string &name);

std::string lower(std::string s);
std::string upper(std::string s);
bool starts_with(const char *s, const char *prefix);

#endif
