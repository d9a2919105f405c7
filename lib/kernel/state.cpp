// The state record: creation on first use, access, and the first-use
// defaults written once per process.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernel/device.h"
#include "kernel/kernel.h"

glbvar *p_torvex = nullptr;

namespace {
int record_exists = 0;

// Values the record holds before any setter has run; every other field
// stays zero. They survive tvxini and tvxfin.
void first_use_defaults(glbvar *rec)
{
    rec->msg.unit = 6;
    rec->io.msg = stdout;
    rec->msg.warnings = 1;
    rec->msg.err_named = 0;
    rec->msg.err_dev = 0;
    rec->msg.app_kind = 0;
    rec->base.level = 0;
    rec->base.device = kDeviceNone;
    rec->modes.screen_mode = 4;
    rec->colour.mode = 0;
    rec->colour.user_table = 0;
    rec->colour.x11_backing = 2;
    rec->window.mode = 0;
    rec->opts.drawable_kind = 0;
    rec->io.file_mode = 0;
    rec->outfile.name_state = 0;
    rec->scale.page_cm_w = 2969.0f;
    rec->scale.page_cm_h = 2099.0f;
    std::memcpy(rec->names.page_format, "DA4L", 5);
    rec->modes.scale_mode = 0;
    rec->scale.factor = 1.0f;
    rec->scale.unit = 1.0f;
    rec->modes.page_rot = 0;
    rec->area.user_coord = 0;
    rec->modes.byte_swap = 1;
    rec->writer.hidden = 0;
    rec->wintab.flushing = 0;
    rec->opts.cgm_pic_flag = 0;
    rec->opts.cgm_bgd_flag = 0;
    rec->opts.cgm_version = 1;
    rec->opts.ps_hw_origin = 0;
    rec->opts.ps_hw_page = 0;
    rec->opts.pdf_mode = 1;
    rec->opts.wmf_mode = 0;
    rec->opts.tiff_res = 100;
    rec->opts.tiff_unit = 2;
    rec->opts.png_transp = 0;
    rec->opts.gif_opt = 0;
    rec->image.img_format = 0;
    rec->image.base_date = 0;
}
}  // namespace

int qqsglb(int mode)
{
    if (mode == 0) {
        if (record_exists) return 1;
        void *mem = std::calloc(1, sizeof(glbvar));
        if (mem == nullptr) {
            std::printf(">>>> Not enough memory for global variables!\n");
            qqstop();
        }
        p_torvex = static_cast<glbvar *>(mem);
        record_exists = 1;
        return 0;
    }
    if (mode == 1) {
        if (record_exists) {
            // The user symbol's points are the record's own; nothing else
            // frees them.
            std::free(p_torvex->symbol.user_x);
            std::free(p_torvex->symbol.user_y);
            // The SVG writer's output block of a document still open goes
            // with the record.
            delete[] p_torvex->svg.out;
            // So does what the version search keeps, and its watch.
            qqvfin(p_torvex);
            std::free(p_torvex);
            p_torvex = nullptr;
            record_exists = 0;
        }
        return 0;
    }
    return 0;
}

glbvar *qqgglb() { return p_torvex; }

// Writes the first-use defaults when the record has just been created.
// Called by the level gate only.
void qqfirst(glbvar *rec) { first_use_defaults(rec); }

void qqstop()
{
    std::fflush(stdout);
    std::exit(1);
}
