// The CGM writer (device 211): a binary Computer Graphics Metafile through
// the output line buffer. Boxes are drawn as zigzag lines.
#include "devices/devices.h"

const WriterOps cgm_writer = {
    .box = qqdzig,
};
