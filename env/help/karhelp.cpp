// karhelp: the program behind the HELP command of the KAROS environment.  It
// takes everything from the environment's keywords: the command line in IN_A,
// the enabled contexts in INPUTC and the terminal settings in KAR$MODE, LOG
// and ERROR.  A command line beginning with '^' registers the definition file
// of an application context for the session instead.
#include "karhelp.h"

#include <karos.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string rtrim(const char *s)
{
    std::string t = s;
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
}

std::string ctxfile_label(const std::string &session)
{
    return "FORGR" + session.substr(0, 2) + ".CTX";
}

}  // namespace

// Records in the session's context file where the definition file of a
// context lies: the file is copied through "<name>new", with the context's
// record replaced or appended, and takes the old one's place only after a
// complete write.
bool helpregister(const char *session, const char *commandline)
{
    std::string sess = session;
    sess.resize(2, ' ');
    std::string def = commandline + 1;
    size_t dot = def.find('.');
    std::string name;
    size_t namelen;
    if (dot == std::string::npos || dot == 0) {
        name = def.substr(0, 8);
        namelen = 8;
    } else if (dot > 8) {
        helpline(("Context name " + def.substr(0, dot) + " has more than 8 characters...").c_str());
        return false;
    } else {
        name = def.substr(0, dot);
        namelen = dot;
    }
    if (name.find_first_not_of(' ') == std::string::npos) {
        helpline("No context name after ^...");
        return false;
    }
    name.resize(8, ' ');

    char fullfile[101];
    int act = 0;
    SCKGETC("FULLFILE", 1, 100, &act, fullfile);
    std::string full = rtrim(fullfile);
    if (full.size() < namelen + 4) {
        helpline(("FULLFILE " + full + " is no path of " + def + "...").c_str());
        return false;
    }
    std::string record = name + full.substr(0, full.size() - (namelen + 4));

    std::string ctxfile;
    const std::string label = ctxfile_label(sess);
    const std::string cannot_open = "Could not open " + label + " in KAR_WORK...";
    const std::string cannot_write = "Could not write " + label + " in KAR_WORK...";
    if (!ctxfile_name(sess.c_str(), ctxfile)) {
        helpline(cannot_open.c_str());
        return false;
    }

    int in = osaopen(ctxfile.c_str(), 0);
    if (in < 0) {
        // A file that exists but cannot be read must not be replaced by one
        // holding only the new record.
        if (access(ctxfile.c_str(), F_OK) == 0) {
            helpline(cannot_open.c_str());
            return false;
        }
        int out = osaopen(ctxfile.c_str(), 1);
        if (out < 0) {
            helpline(cannot_open.c_str());
            return false;
        }
        bool ok = osawrite(out, record.c_str(), static_cast<int>(record.size())) >= 0;
        if (osaclose(out) != 0) ok = false;
        if (!ok) {
            std::remove(ctxfile.c_str());
            helpline(cannot_write.c_str());
        }
        return ok;
    }

    std::string newfile = ctxfile + "new";
    int out = osaopen(newfile.c_str(), 1);
    if (out < 0) {
        osaclose(in);
        helpline(cannot_write.c_str());
        return false;
    }
    bool ok = true, matched = false, too_long = false;
    char line[4097];
    int len;
    while (ok && (len = osaread(in, line, sizeof line)) >= 0) {
        if (len == static_cast<int>(sizeof line) - 1) {
            too_long = true;
            break;
        }
        std::string rec = line;
        std::string head = rec.substr(0, 8);
        head.resize(8, ' ');
        if (head == name) {
            rec = record;
            matched = true;
        }
        ok = osawrite(out, rec.c_str(), static_cast<int>(rec.size())) >= 0;
    }
    osaclose(in);
    if (ok && !too_long && !matched) ok = osawrite(out, record.c_str(), static_cast<int>(record.size())) >= 0;
    if (osaclose(out) != 0) ok = false;
    if (too_long) {
        std::remove(newfile.c_str());
        helpline(("A record of " + label + " in KAR_WORK is too long, the file is left as it was...").c_str());
        return false;
    }
    if (!ok || osfrename(newfile.c_str(), ctxfile.c_str()) != 0) {
        std::remove(newfile.c_str());
        helpline(cannot_write.c_str());
        return false;
    }
    return true;
}

int main()
{
    SCSPRO("HELPER");
    int cont = 0, log = 0, disp = 0;
    SCECNT("GET", &cont, &log, &disp);
    cont = 1;
    log = 0;
    disp = 0;
    SCECNT("PUT", &cont, &log, &disp);

    int act = 0, unit = 0, nullo = 0;
    int mode[2] = {0, 0};
    SCKRDI("KAR$MODE", 3, 2, &act, mode, &unit, &nullo);
    int logs[11] = {0};
    SCKRDI("LOG", 1, 11, &act, logs, &unit, &nullo);
    int error2 = 0;
    SCKRDI("ERROR", 2, 1, &act, &error2, &unit, &nullo);

    HelpRun &run = helprun();
    run.display_mode = mode[0];
    run.prompt_mode = (mode[1] > 0 || logs[8] != 0) ? 2 : error2;
    run.page_length = logs[10] - 2;
    const int log1 = logs[0];
    if (logs[8] == 0 && logs[2] == 0) {
        int zero = 0;
        SCKWRI("LOG", &zero, 1, 1, &unit);
    }

    char sess[3] = {' ', ' ', '\0'};
    SCKGETC("KAR$SESS", 11, 2, &act, sess);
    for (int i = act < 0 ? 0 : act; i < 2; i++) sess[i] = ' ';
    sess[2] = '\0';
    const char *version = std::getenv("KARVERS");
    std::string session = std::string(sess, 2) + (version ? version : "");

    char contexts[81];
    SCKGETC("INPUTC", 1, 80, &act, contexts);
    char inbuf[61];
    SCKGETC("IN_A", 1, 60, &act, inbuf);
    std::string commandline = rtrim(inbuf);

    bool ok = true;
    if (commandline[0] == '^') ok = helpregister(session.c_str(), commandline.c_str());
    else helpcmd(session.c_str(), commandline.c_str(), contexts);

    SCKWRI("LOG", &log1, 1, 1, &unit);
    int status = SCSEPI();
    return ok && status == 0 ? 0 : 1;
}
