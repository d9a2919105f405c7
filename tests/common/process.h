// Runs another program for a test: an independent reader or converter on
// files the test wrote. The program and its arguments are separate words
// (no shell); standard input is /dev/null and standard output and error are
// captured apart. A missing program is a failure of the test, never a skip.
#ifndef TVX_PROCESS_H
#define TVX_PROCESS_H

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/tvxtest.h"

extern char **environ;

namespace tvxtest {

struct ProcessResult {
    int status = -1;       // exit status; -1 when it ended by a signal or could not run
    bool started = false;  // false when the program could not be started
    std::string out, err;  // its standard output and error
};

inline ProcessResult run_program(const std::vector<std::string> &args)
{
    ProcessResult r;
    if (args.empty()) return r;
    char out_name[] = "/tmp/tvxout.XXXXXX", err_name[] = "/tmp/tvxerr.XXXXXX";
    const int fo = mkstemp(out_name);
    const int fe = fo >= 0 ? mkstemp(err_name) : -1;
    if (fe < 0) {
        if (fo >= 0) {
            close(fo);
            std::remove(out_name);
        }
        return r;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&fa, fo, 1);
    posix_spawn_file_actions_adddup2(&fa, fe, 2);
    posix_spawn_file_actions_addclose(&fa, fo);
    posix_spawn_file_actions_addclose(&fa, fe);
    std::vector<char *> argv;
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fo);
    close(fe);
    if (rc == 0) {
        r.started = true;
        int st = 0;
        while (waitpid(pid, &st, 0) < 0) {
        }
        if (WIFEXITED(st)) r.status = WEXITSTATUS(st);
    }
    r.out = read_file(out_name);
    r.err = read_file(err_name);
    std::remove(out_name);
    std::remove(err_name);
    return r;
}

}  // namespace tvxtest

#endif
