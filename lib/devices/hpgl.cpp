// The HPGL plotter writer (devices 401-500): HP-GL commands into the output
// line buffer. Boxes are drawn as zigzag lines; the plot end lifts the pen
// at the origin.
#include "devices/devices.h"

namespace {

int hpgl_trailer(glbvar *rec)
{
    qqsbuf(rec, "PU0,0;", 6);
    return 1;
}

}  // namespace

const WriterOps hpgl_writer = {
    .box = qqdzig,
    .trailer = hpgl_trailer,
};
