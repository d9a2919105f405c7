// TVXPRV: checks the use of TORVEX routines in a fixed-form Fortran file.
//
//     tvxprv file[.f] [-np] [-nu] [-nr] [-nc] [-l] [-v]
//     tvxprv -v
//
// Without arguments it prints its usage box.  It ends with status 0 when
// the file has been checked to its end, whatever was found, and with 1 when
// the file could not be opened or read through, or the report could not be
// written.
#include "checker.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

using namespace tvxprv;

constexpr int kNameField = 60;  // characters of the file name argument
constexpr int kOptionSlots = 6;

// The file name as the checker opens it: cut to 60 characters, and ".f"
// added after its last non-blank character unless it holds ".f" already.
std::string source_name(const char* argument)
{
    std::string name = field(argument, kNameField);
    name.resize(static_cast<std::size_t>(trmlen(name, kNameField)));
    if (name.find(".f") == std::string::npos)
        name += ".f";
    return name;
}

// Opens an existing file for reading; a directory is no source file.
std::FILE* open_source(const std::string& name)
{
    std::FILE* f = std::fopen(name.c_str(), "r");
    if (!f)
        return nullptr;
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

}  // namespace

int main(int argc, char** argv)
{
    Checker chk;
    std::FILE* out = chk.cerror.unit;

    if (argc < 2) {
        usage_box(out);
        return std::fflush(out) == 0 && !std::ferror(out) ? 0 : 1;
    }
    if (std::strcmp(argv[1], "-V") == 0 || std::strcmp(argv[1], "-v") == 0) {
        version_box(out);
        return std::fflush(out) == 0 && !std::ferror(out) ? 0 : 1;
    }

    std::string name = source_name(argv[1]);
    bool version = false;
    for (int i = 2; i < argc && i <= 1 + kOptionSlots; ++i) {
        std::string option = field(argv[i], 4);
        upstr(option, 4);
        if (option == "-NP ")
            chk.ccheck.param = 0;
        else if (option == "-NU ")
            chk.ccheck.unit = 0;
        else if (option == "-NR ")
            chk.ccheck.routine = 0;
        else if (option == "-NC ")
            chk.ccheck.common = 0;
        else if (option == "-L  ")
            chk.ccheck.level = 1;
        else if (option == "-V  ")
            version = true;
    }

    int status = 0;
    std::FILE* source = open_source(name);
    if (!source) {
        put_record(out, " <<<< FILE-Error!");
        status = 1;
    } else {
        ScanEnd end = chkfil(chk, source);
        std::fclose(source);
        if (end == ScanEnd::read_error)
            put_record(out, " <<<< FILE-Error!");
        if (end != ScanEnd::complete)
            status = 1;
        if (end != ScanEnd::read_error && chk.ccheck.level && chk.clevel != '0') {
            ++chk.cerror.count;
            put_record(out, std::string(" <<<< Incorrect Level ") + chk.clevel + " at EOF!");
        }
        if (chk.cerror.count != 0) {
            put_record(out, "");
            put_record(out, "  **** " + i5(chk.cerror.count) + " errors detected! ****  ");
        }
    }
    if (version)
        version_box(out);
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(stderr, "tvxprv: the report could not be written: %s\n", std::strerror(errno));
        return 1;
    }
    return status;
}
