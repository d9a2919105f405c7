// Runs an independent reader or converter on files the tests wrote. The
// program and its arguments are passed as separate words (no shell); its
// standard output and error are captured. A missing program is a failure
// of the test, never a skip.
#ifndef TVX_RUN_TOOL_H
#define TVX_RUN_TOOL_H

#include <string>
#include <vector>

#include "common/process.h"

namespace tvxtest {

struct ToolResult {
    int status = -1;     // exit status; -1 when the program could not run
    std::string output;  // standard output followed by standard error
};

inline ToolResult run_tool(const std::vector<std::string> &args)
{
    const ProcessResult p = run_program(args);
    ToolResult r;
    r.status = p.started ? p.status : -1;
    r.output = (p.started ? std::string() : "cannot run " + args[0]) + p.out + p.err;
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
