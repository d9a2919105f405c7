// Feeds one input as every kind of help file (command, qualifier and topic
// help, topic index, system keywords, procedure header, context definition)
// to the help program's readers.
#include "karhelp.h"

#include <karos.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string tree;
// The same list drives the writing and the removal, so a name added here is also cleaned up. That
// matters because rmdir removes only an empty directory.
const char *const files[] = {"load.hlc", "load_imag.hlq", "topic.alq", "findall.alc",
                             "syskeys.unix", "proc.prg", "ctxa.ctx", "FORGRAB.CTX"};

void remove_tree()
{
    for (const char *name : files) std::remove((tree + "/" + name).c_str());
    rmdir(tree.c_str());
}

// Opening with "wb" truncates, so no bytes of a longer earlier input stay behind. A failed open
// aborts rather than letting the readers run on stale files.
void put(const std::string &name, const uint8_t *data, size_t size)
{
    FILE *f = std::fopen((tree + "/" + name).c_str(), "wb");
    if (f == nullptr) std::abort();
    std::fwrite(data, 1, size, f);
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    char tmpl[] = "/tmp/fuzz_helpfile_XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    tree = tmpl;
    std::atexit(remove_tree);
    // Each logical name leads to the one tree, so every reader finds the fuzzed files. KAR_KEYFILE
    // is unset to keep a value inherited from the caller out of the run.
    setenv("KAR_HELP", tree.c_str(), 1);
    setenv("KAR_MONIT", tree.c_str(), 1);
    setenv("APP_PROC", tree.c_str(), 1);
    setenv("KAR_CONTEXT", tree.c_str(), 1);
    setenv("KAR_WORK", tree.c_str(), 1);
    setenv("KAROSHOME", tree.c_str(), 1);
    unsetenv("KAR_KEYFILE");
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const char *name : files) put(name, data, size);

    HelpRun &run = helprun();
    // Assigning through the reference resets the shared object in place, so nothing carries over
    // from the previous input. The two settings must therefore follow it.
    run = HelpRun();
    run.display_mode = 1;
    run.session = "AB";
    for (int type = 0; type <= 3; type++) helpsect("KAR_HELP:load_imag.hlq", type, "load_", "imag");
    // This name is not in the list of files written, so helpsect also meets a file that does not
    // exist.
    helpsect("KAR_HELP:load_im.hlq", 3, "load_", "im");
    helpkeys("KAR_MONIT:syskeys.unix", "C SECT./", "");
    helpkeys("KAR_MONIT:syskeys.unix", "C SECT./", "LOG");
    helpkeys("APP_PROC:proc.prg", "! +", "+");
    std::string file, dir;
    helpfind("[load", file);
    helpctx("ctxa    ", "AB", dir);
    helpsubj("IMAGE", "KAR_HELP");
    helpcmd("AB", "HELP", "ctxa    ");
    return 0;
}
