// Two drawings of one page compared by what they show and by what their
// files hold: each file is rendered by an independent reader (Ghostscript
// at 300 dpi for PostScript and PDF, rsvg-convert for SVG, libwmf's
// wmf2gd for the Windows metafile) and the images
// are compared pixel for pixel by ImageMagick; the filled boxes of each
// file are counted (PDF through qpdf, which undoes the compression). The
// colour plots draw a page twice: box by box, and with their runs of
// boxes of one colour.
#ifndef TVX_SAMEPAGE_H
#define TVX_SAMEPAGE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/process.h"
#include "common/tvxtest.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace samepage {

inline std::string extension(const std::string &file) { return file.substr(file.rfind('.') + 1); }

// Renders a PostScript, PDF, SVG or WMF file to the PNG file png.
inline bool render(const std::string &file, const std::string &png)
{
    const std::string ext = extension(file);
    const tvxtest::ProcessResult r =
        ext == "svg"   ? tvxtest::run_program({"rsvg-convert", "-o", png, file})
        : ext == "wmf" ? tvxtest::run_program({"wmf2gd", "--maxwidth=3000", "--maxheight=2200", "--maxpect", "-t",
                                               "png", "-o", png, file})
                       : tvxtest::run_program({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-r300",
                                               "-sDEVICE=png16m", "-sOutputFile=" + png, file});
    EXPECT_EQ(r.status, 0) << file << ": " << r.err;
    return r.status == 0;
}

// The number of pixels in which the renderings of two files differ; -1
// when a file could not be rendered or the images not compared.
inline long differing_pixels(const std::string &a, const std::string &b)
{
    if (!render(a, a + ".png") || !render(b, b + ".png")) return -1;
    const tvxtest::ProcessResult r = tvxtest::run_program({"compare", "-metric", "AE", a + ".png", b + ".png", "null:"});
    // 0 for equal images, 1 for different ones, 2 when compare failed.
    EXPECT_TRUE(r.status == 0 || r.status == 1) << r.err;
    if (r.status != 0 && r.status != 1) return -1;
    return std::atol(r.err.c_str());
}

// The number of filled boxes in a file of the library: "re" operators in
// the content of a PDF file, "e" procedures in a PostScript file, rect
// elements in an SVG file, PATBLT records in a Windows metafile; also the
// colour operators "rg" of a PDF file.
struct Counts {
    long boxes = -1, colours = -1;
    long polygons = 0;  // filled paths (PDF f*, PostScript eofill)
};

// The records of a Windows metafile after its headers: each a size in
// 16-bit words (4 bytes, low first) and a function number (2 bytes).
inline long patblt_records(const std::string &d)
{
    auto u16 = [&](size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(d[at])) |
                                       static_cast<unsigned>(static_cast<unsigned char>(d[at + 1])) << 8; };
    size_t at = d.size() >= 4 && u16(0) == 0xCDD7 && u16(2) == 0x9AC6 ? 22 : 0;  // placeable header
    at += 18;
    long n = 0;
    while (at + 6 <= d.size()) {
        const size_t words = u16(at) | static_cast<size_t>(u16(at + 2)) << 16;
        if (u16(at + 4) == 0x061D) n++;
        if (words < 3) break;
        at += 2 * words;
    }
    return n;
}

inline Counts count_boxes(const std::string &file)
{
    Counts c;
    const std::string ext = extension(file);
    std::string text;
    if (ext == "wmf") {
        c.boxes = patblt_records(tvxtest::read_file(file));
        return c;
    }
    if (ext == "pdf") {
        const tvxtest::ProcessResult r =
            tvxtest::run_program({"qpdf", "--qdf", "--object-streams=disable", file, file + ".qdf"});
        EXPECT_EQ(r.status, 0) << r.err;
        if (r.status != 0) return c;
        text = tvxtest::read_file(file + ".qdf");
    } else if (ext == "svg") {
        const tvxtest::ProcessResult r =
            tvxtest::run_program({"xmllint", "--xpath", "count(//*[local-name()='rect'])", file});
        EXPECT_EQ(r.status, 0) << r.err;
        if (r.status == 0) c.boxes = std::atol(r.out.c_str());
        return c;
    } else {
        text = tvxtest::read_file(file);
    }
    c.boxes = c.colours = 0;
    std::istringstream words(text);
    std::string w;
    while (words >> w) {
        if (ext == "pdf" && w == "re") c.boxes++;
        if (ext == "pdf" && w == "rg") c.colours++;
        if (ext != "pdf" && w == "e") c.boxes++;
        if ((ext == "pdf" && w == "f*") || (ext != "pdf" && w == "eofill")) c.polygons++;
    }
    return c;
}

// A plot whose drawing starts and ends at level 1.
struct Case {
    const char *name;
    std::function<void()> draw;
    bool fewer;  // the runs give fewer boxes than box by box (else at most as many)
};

// One plot on a device, box by box or with runs; page is empty, "DA4P" (a
// page higher than wide, which PostScript and PDF turn on the paper) or
// "NONE" (a page wider than high, not turned).
inline void plot(const char *device, const std::string &file, const char *page, bool box_by_box, const Case &c)
{
    setfil(file.c_str());
    filmod("DELE");
    if (page[0] == 'D') setpag(page);
    if (page[0] == 'N') pagmod(page);
    tvxtest::start_plot(device);
    qqgglb()->plot3d.box_by_box = box_by_box ? 1 : 0;
    c.draw();
    tvxfin();
}

// Every case on a device (file extension ext) and page: the same picture
// box by box and with runs, and fewer boxes where the case has runs.
inline void same_pages(const char *device, const char *ext, const char *page, const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on " + device + (page[0] ? std::string(" page ") + page : ""));
        const std::string ref = std::string("boxes.") + ext, runs = std::string("runs.") + ext;
        plot(device, ref, page, true, c);
        plot(device, runs, page, false, c);
        EXPECT_EQ(differing_pixels(ref, runs), 0);
        // What the page paints: boxes and, for shaded cells split at a
        // level, polygons. A split cell on a page may go out as a box under
        // its upper polygons instead of the polygons of both bands.
        const Counts b = count_boxes(ref), a = count_boxes(runs);
        EXPECT_GT(b.boxes, 0);
        const long before = b.boxes + b.polygons, after = a.boxes + a.polygons;
        // A page also joins two boxes into one, so that a case without
        // longer runs still may paint fewer; the pixels above hold any join
        // across a gap.
        if (c.fewer)
            EXPECT_LT(after, before);
        else
            EXPECT_LE(after, before);
        EXPECT_LE(a.polygons, b.polygons);
    }
}

}  // namespace samepage

#endif
