// The host command runner and the process primitives of the OS layer.
// Running a host command line is the runner's job: a command beginning with
// '$' goes to the shell, any other one is split into a program and its
// arguments and executed directly.
#include "oslayer.h"
#include "osinternal.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

const char *oserrmsg = "";

namespace {

constexpr int max_arguments = 8;

char message[80];           // the text oserrmsg points to after a message
pid_t running_child = 0;    // the child a time-out ends

// The argument vector of a command, and whether the child keeps SIGINT and
// SIGQUIT ignored (a shell command that puts itself in the background).
struct Prepared {
    std::vector<std::string> words;
    bool keep_ignored = false;
};

Prepared prepare(const char *command)
{
    Prepared p;
    if (command[0] == '$') {
        const char *rest = command + 1;
        p.words = {"/bin/sh", "-c", rest};
        const char *amp = std::strrchr(rest, '&');
        if (amp) {
            const char *q = amp + 1;
            while (*q == ' ')
                ++q;
            p.keep_ignored = *q == '\0';
        }
        return p;
    }
    if (!std::strchr(command, ' ')) {
        p.words = {command};
        return p;
    }
    const char *s = command;
    while (*s == ' ')
        ++s;
    while (*s) {
        if (p.words.size() == max_arguments) {
            // The text after the last run of blanks stays one argument.
            p.words.emplace_back(s);
            break;
        }
        const char *start = s;
        while (*s && *s != ' ')
            ++s;
        p.words.emplace_back(start, s);
        while (*s == ' ')
            ++s;
    }
    return p;
}

} // namespace

void os_set_message(const char *format, int number)
{
    std::snprintf(message, sizeof message, format, number);
    oserrmsg = message;
    oserror = -1;
}

extern "C" {

int osjrun(const char *command, const char *unused, int background, int in, int out,
           int seconds)
{
    (void)unused;
    if (!command || !*command) {
        oserror = ENOENT;
        return -1;
    }
    Prepared prepared = prepare(command);
    std::vector<char *> argv;
    for (std::string &w : prepared.words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    // An interrupt at the terminal reaches only the child while we wait.
    struct sigaction ignore {}, old_int {}, old_quit {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    if (sigaction(SIGINT, &ignore, &old_int) != 0) {
        oserror = errno;
        return -1;
    }
    if (sigaction(SIGQUIT, &ignore, &old_quit) != 0) {
        oserror = errno;
        sigaction(SIGINT, &old_int, nullptr);
        return -1;
    }
    auto restore = [&] {
        sigaction(SIGINT, &old_int, nullptr);
        sigaction(SIGQUIT, &old_quit, nullptr);
    };

    const pid_t pid = fork();
    if (pid < 0) {
        oserror = errno;
        restore();
        return -1;
    }
    if (pid == 0) {
        if (!prepared.keep_ignored)
            restore();
        // A redirection that cannot be made is reported like a failed
        // execution, rather than running the command on the wrong streams.
        if (in != 0) {
            if (dup2(in, 0) < 0)
                _exit((errno | 0x80) & 0xff);
            if (in > 2)
                close(in);
        }
        if (out != 1) {
            if (dup2(out, 1) < 0)
                _exit((errno | 0x80) & 0xff);
            if (out > 2)
                close(out);
        }
        execvp(argv[0], argv.data());
        _exit((errno | 0x80) & 0xff);
    }

    if (background) {
        restore();
        return pid;
    }

    struct sigaction timeout {}, old_alarm {};
    const bool limited = seconds > 0;
    if (limited) {
        running_child = pid;
        timeout.sa_handler = osjalarm;
        sigemptyset(&timeout.sa_mask);
        sigaction(SIGALRM, &timeout, &old_alarm);
        alarm(static_cast<unsigned>(seconds));
    }
    oserror = 0;
    int status = 0;
    pid_t r;
    do {
        r = waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    if (r < 0)
        oserror = errno;
    if (limited) {
        alarm(0);
        sigaction(SIGALRM, &old_alarm, nullptr);
        running_child = 0;
    }

    if (r == pid) {
        if (WIFEXITED(status)) {
            const int code = WEXITSTATUS(status);
            // A status with bit 0x80 is the child's report of a failed
            // execution: the system error number below it.
            oserror = code >= 128 ? code - 128 : code;
        } else if (WIFSIGNALED(status)) {
            os_set_message("Child killed by signal %d", WTERMSIG(status));
        }
    }
    restore();
    return oserror != 0 ? -1 : pid;
}

void osjalarm(int sig)
{
    (void)sig;
    if (running_child > 0)
        kill(running_child, SIGKILL);
}

void osjexit(int status)
{
    std::exit(status);
}

int osjsleep(int seconds)
{
    if (seconds > 0)
        sleep(static_cast<unsigned>(seconds));
    return 0;
}

int osjpid(void)
{
    return static_cast<int>(getpid());
}

int osjnop(void)
{
    return 0;
}

} // extern "C"
