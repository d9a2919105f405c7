// Runs an independent reader or converter on files the tests wrote. The
// program and its arguments are passed as separate words (no shell); its
// standard output and error are captured. A missing program is a failure
// of the test, never a skip.
#ifndef TVX_RUN_TOOL_H
#define TVX_RUN_TOOL_H

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/tvxtest.h"

extern char **environ;

namespace tvxtest {

struct ToolResult {
    int status = -1;     // exit status; -1 when the program could not run
    std::string output;  // standard output followed by standard error
};

inline ToolResult run_tool(const std::vector<std::string> &args)
{
    ToolResult r;
    char tmpl[] = "/tmp/tvxtool.XXXXXX";
    const int fd = mkstemp(tmpl);
    if (fd < 0) return r;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fd, 1);
    posix_spawn_file_actions_adddup2(&fa, fd, 2);
    posix_spawn_file_actions_addclose(&fa, fd);
    std::vector<char *> argv;
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fd);
    if (rc == 0) {
        int st = 0;
        if (waitpid(pid, &st, 0) == pid && WIFEXITED(st)) r.status = WEXITSTATUS(st);
    } else {
        r.output = "cannot run " + args[0];
    }
    r.output += read_file(tmpl);
    std::remove(tmpl);
    return r;
}

// Decodes an image file with ImageMagick into 8-bit RGB triples, rows top
// to bottom.
inline bool decode_rgb(const std::string &file, std::string *rgb, std::string *why)
{
    const std::string raw = file + ".raw";
    ToolResult r = run_tool({"convert", file, "-depth", "8", "rgb:" + raw});
    if (r.status != 0) {
        *why = r.output;
        return false;
    }
    *rgb = read_file(raw);
    std::remove(raw.c_str());
    return true;
}

}  // namespace tvxtest

#endif
