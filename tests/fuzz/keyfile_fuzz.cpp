// Feeds one input as the keyword file of the stand-in run-time library: read
// at the start of a run, its keywords read and written, and written back.
#include <karos.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string keyfile;

void remove_keyfile()
{
    std::remove(keyfile.c_str());
    std::remove((keyfile + ".new").c_str());
    rmdir(keyfile.substr(0, keyfile.rfind('/')).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    char tmpl[] = "/tmp/fuzz_keyfile_XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    keyfile = std::string(tmpl) + "/keys";
    std::atexit(remove_keyfile);
    setenv("KAR_KEYFILE", keyfile.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FILE *f = std::fopen(keyfile.c_str(), "wb");
    if (f == nullptr) std::abort();
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    SCSPRO("FUZZ");
    int cont = 1, log = 0, disp = 0;
    SCECNT("PUT", &cont, &log, &disp);
    int vals[11], act, unit, nullo;
    SCKRDI("LOG", 1, 11, &act, vals, &unit, &nullo);
    SCKRDI("KAR$MODE", 3, 2, &act, vals, &unit, &nullo);
    SCKWRI("LOG", vals, 1, 1, &unit);
    char text[101];
    SCKGETC("IN_A", 1, 60, &act, text);
    SCKGETC("KAR$SESS", 11, 2, &act, text);
    SCKRDC("INPUTC", 8, 1, 10, &act, text, &unit, &nullo);
    SCKGETC("FULLFILE", 1, 100, &act, text);
    SCSEPI();
    return 0;
}
