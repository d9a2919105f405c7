// The library's side of the window module: loads libtorvex-x11.so on the
// first call of a window driver entry, hands it the library's table and
// keeps the module's table; each entry of the driver (x11.h) and of its
// window image calls through that table. Without the module every entry
// behaves as the driver does when no display can be opened.
//
// The module is looked for only in the folder of the object that holds this
// code: the shared library's own folder, found from the address of one of
// its routines, never the current folder or an environment variable. A
// program linked with the library's objects itself (the driver programs,
// the tests) takes the module of the build tree when it lies in the build
// tree, else the one of the installed library folder; both are fixed when
// it is built.
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "devices/devices.h"
#include "devices/numtext.h"
#include "devices/x11.h"
#include "devices/x11module.h"
#include "kernel/kernel.h"
#include "torvex_paths.h"

namespace {

RasterShared &shared() { return qqvshr(); }
char *number_text(char *out, double v, int prec, int width) { return qqnfix(out, v, prec, width); }
void show() { screen::show(); }
void cursor(bool on) { screen::cursor(on); }
void end_wait() { screen::end_wait(); }
void forget_window(int xid) { screen::forget_window(xid); }

constexpr X11LibraryTable library_table = {
    .version = kX11ModuleVersion,
    .size = sizeof(X11LibraryTable),
    .jqqlev = jqqlev,
    .warnin = warnin,
    .qqstop = qqstop,
    .qqrmfl = qqrmfl,
    .qqdslot = qqdslot,
    .qqvshr = shared,
    .qqgind = qqgind,
    .qqgcll = qqgcll,
    .qqscll = qqscll,
    .set_index_type = x11shared::set_index_type,
    .set_font_charset = set_font_charset,
    .qqgiso = qqgiso,
    .qqnfix = number_text,
    .depth_view = depth_view,
    .screen_show = show,
    .screen_cursor = cursor,
    .screen_end_wait = end_wait,
    .screen_forget_window = forget_window,
};

// The folder of a path, "" when it has none.
std::string folder_of(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The absolute path of the file mapped at an address, from the kernel's
// list of the process's mappings (for an object loaded by a relative path).
std::string mapped_file(uintptr_t address)
{
    std::string found;
    FILE *maps = std::fopen("/proc/self/maps", "re");
    if (maps == nullptr) return found;
    char line[4096 + 128];
    while (std::fgets(line, sizeof line, maps) != nullptr) {
        uintptr_t from = 0, to = 0;
        int path_at = 0;
        if (std::sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %*s %*s %*s %*s %n", &from, &to, &path_at) < 2) continue;
        if (address < from || address >= to || path_at <= 0) continue;
        std::string path(line + path_at);
        while (!path.empty() && (path.back() == '\n' || path.back() == ' ')) path.pop_back();
        if (!path.empty() && path[0] == '/') found = path;
        break;
    }
    std::fclose(maps);
    return found;
}

// The folders to look in, best first.
std::vector<std::string> module_folders()
{
    std::vector<std::string> folders;
    const void *self = reinterpret_cast<const void *>(&x11_module);
    Dl_info info{};
    link_map *map = nullptr;
    if (dladdr1(self, &info, reinterpret_cast<void **>(&map), RTLD_DL_LINKMAP) == 0 || map == nullptr) return folders;
    if (map->l_name == nullptr || map->l_name[0] == '\0') {
        // The code is part of the program itself: a program of the build
        // tree takes the build tree's module, any other the installed one.
        char exe[4096];
        const ssize_t len = readlink("/proc/self/exe", exe, sizeof exe - 1);
        const std::string build = TORVEX_X11_MODULE_BUILD_DIR "/";
        const bool in_build = len > 0 && std::string(exe, static_cast<size_t>(len)).starts_with(build);
        folders.emplace_back(in_build ? TORVEX_X11_MODULE_BUILD_DIR : TORVEX_X11_MODULE_INSTALL_DIR);
        return folders;
    }
    std::string path = map->l_name;
    if (path[0] != '/') path = mapped_file(reinterpret_cast<uintptr_t>(self));
    const std::string folder = folder_of(path);
    if (!folder.empty()) folders.push_back(folder);
    return folders;
}

// Opens the module of one folder and checks its table; null when it is not
// there, does not load or refuses the library's table.
const X11ModuleTable *open_in(const std::string &folder)
{
    const std::string path = folder + "/" TORVEX_X11_MODULE_FILE;
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    const auto entry = reinterpret_cast<X11ModuleEntry>(dlsym(handle, TORVEX_X11_MODULE_ENTRY));
    const X11ModuleTable *table = entry != nullptr ? entry(&library_table) : nullptr;
    if (table == nullptr || table->version != kX11ModuleVersion || table->size != sizeof(X11ModuleTable)) {
        dlclose(handle);
        return nullptr;
    }
    // The module stays loaded for the rest of the process.
    if (table->widget_port != nullptr) qqdwgp(table->widget_port);
    return table;
}

const X11ModuleTable *load_module()
{
    for (const std::string &folder : module_folders()) {
        if (access((folder + "/" TORVEX_X11_MODULE_FILE).c_str(), F_OK) != 0) continue;
        // The first module found is the one: a refused module is not
        // passed over for another.
        return open_in(folder);
    }
    return nullptr;
}

// The module's table, loading it on the first call.
const X11ModuleTable *mod()
{
    // Loaded once per process; a failed load is kept as well.
    static const X11ModuleTable *const table = load_module();
    return table;
}

}  // namespace

const X11ModuleTable *x11_module() { return mod(); }
const X11LibraryTable &x11_library_table() { return library_table; }

// ---- the driver entries -----------------------------------------------------

void qqwini(const int *idev, const int *npw, const int *nph, const int *iwmode, int *nx, int *ny, int *nw, int *nh,
            int *ndepth, const int *iclrmd, const int *ix11md, const int *ibgd)
{
    if (const X11ModuleTable *m = mod()) {
        m->qqwini(idev, npw, nph, iwmode, nx, ny, nw, nh, ndepth, iclrmd, ix11md, ibgd);
        return;
    }
    std::printf(" <<<< X-Window display cannot be opened!\n");
    std::printf("        **** STOP in TVXINI ****\n");
    qqstop();
}

void qqwopn(const int *idev, const int *npw, const int *nph, const int *iwmode, int *nx, int *ny, int *nw, int *nh)
{
    if (const X11ModuleTable *m = mod()) m->qqwopn(idev, npw, nph, iwmode, nx, ny, nw, nh);
}

void qqwsta(const int *n, int *istat)
{
    *istat = 0;
    if (const X11ModuleTable *m = mod()) m->qqwsta(n, istat);
}

void qqwsel(const int *n)
{
    if (const X11ModuleTable *m = mod()) m->qqwsel(n);
}

void qqwcls(const int *n)
{
    if (const X11ModuleTable *m = mod()) m->qqwcls(n);
}

void qqwclr(const int *n)
{
    if (const X11ModuleTable *m = mod()) m->qqwclr(n);
}

void qqwers()
{
    if (const X11ModuleTable *m = mod()) m->qqwers();
}

void qqwvlt(const int *nclr, const int *table)
{
    if (const X11ModuleTable *m = mod()) m->qqwvlt(nclr, table);
}

void qqwtit(const char *title)
{
    if (const X11ModuleTable *m = mod()) m->qqwtit(title);
}

void qqwdrw(const int *x, const int *y, const int *pen)
{
    if (const X11ModuleTable *m = mod()) m->qqwdrw(x, y, pen);
}

void qqwfll(const int *x, const int *y, const int *w, const int *h, const int *iclr)
{
    if (const X11ModuleTable *m = mod()) m->qqwfll(x, y, w, h, iclr);
}

void qqwpol(const int *x, const int *y, const int *code)
{
    if (const X11ModuleTable *m = mod()) m->qqwpol(x, y, code);
}

void qqwftr(const int *x, const int *y, const int *iclr)
{
    if (const X11ModuleTable *m = mod()) m->qqwftr(x, y, iclr);
}

void qqwchk(int *iret)
{
    *iret = 0;
    if (const X11ModuleTable *m = mod()) m->qqwchk(iret);
}

void qqwscr(int *nw, int *nh, int *ndepth, int *istat)
{
    *istat = 1;
    if (const X11ModuleTable *m = mod()) m->qqwscr(nw, nh, ndepth, istat);
}

void qqwsbf()
{
    if (const X11ModuleTable *m = mod()) m->qqwsbf();
}

void qqwmb2()
{
    if (const X11ModuleTable *m = mod()) m->qqwmb2();
}

void qqwnpg()
{
    if (const X11ModuleTable *m = mod()) m->qqwnpg();
}

void qqwfin(const int *mode)
{
    if (const X11ModuleTable *m = mod()) m->qqwfin(mode);
}

void qqwcu1(int *x, int *y, const int *nmax, int *n, int *iovf)
{
    *n = 0;
    *iovf = 0;
    if (const X11ModuleTable *m = mod()) m->qqwcu1(x, y, nmax, n, iovf);
}

void qqwcu2(int *x, int *y, const int *nmax, int *n, int *iovf)
{
    *n = 0;
    *iovf = 0;
    if (const X11ModuleTable *m = mod()) m->qqwcu2(x, y, nmax, n, iovf);
}

void qqwcu3(int *x, int *y)
{
    if (const X11ModuleTable *m = mod()) m->qqwcu3(x, y);
}

void qqwxid(const int *kind, int *id)
{
    *id = -1;
    if (const X11ModuleTable *m = mod()) m->qqwxid(kind, id);
}

void qqwext(const int *opt, const int *val)
{
    // The lighting flag and the clip box belong to the shared raster state,
    // which raster devices use as well: set without the module.
    RasterShared &s = qqvshr();
    switch (*opt) {
    case kX11Lighting:
        s.ilit = *val;
        return;
    case kX11ClipLeft:
        s.nxclp = *val;
        return;
    case kX11ClipTop:
        s.nyclp = *val;
        return;
    case kX11ClipRight:
        s.nuclp = *val;
        return;
    case kX11ClipBottom:
        s.nvclp = *val;
        return;
    default:
        break;
    }
    if (const X11ModuleTable *m = mod()) m->qqwext(opt, val);
}

int qqwilit() { return qqvshr().ilit; }

void qqwimg(const int *mode, int *status)
{
    *status = 1;
    if (const X11ModuleTable *m = mod()) m->qqwimg(mode, status);
}

bool qqwhas()
{
    const X11ModuleTable *m = mod();
    return m != nullptr && m->qqwhas();
}

void qqwwpx(const int *x, const int *y, const int *n)
{
    if (const X11ModuleTable *m = mod()) m->qqwwpx(x, y, n);
}

void qqwrow(const unsigned char *bytes, const int *x, const int *y, const int *n)
{
    if (const X11ModuleTable *m = mod()) m->qqwrow(bytes, x, y, n);
}

void qqwrpx(const int *x, const int *y, int *n)
{
    *n = 0;
    if (const X11ModuleTable *m = mod()) m->qqwrpx(x, y, n);
}

void qqwrdr(unsigned char *bytes, const int *x, const int *y, const int *n, const int *rows)
{
    if (const X11ModuleTable *m = mod()) m->qqwrdr(bytes, x, y, n, rows);
}

void qqwfil(const char *name, const int *mode, int *status)
{
    *status = 2;
    if (const X11ModuleTable *m = mod()) m->qqwfil(name, mode, status);
}

void qqwhln(double xa, double xb, int row, double ca, double cb, double za, double zb)
{
    if (const X11ModuleTable *m = mod()) m->qqwhln(xa, xb, row, ca, cb, za, zb);
}

void qqwhln2(int xa, int xb, int row, double ca, double cb)
{
    if (const X11ModuleTable *m = mod()) m->qqwhln2(xa, xb, row, ca, cb);
}

void qqwfnt(const char *head, const char *tail, const float *size, const int *angle, short *widths, const int *charset,
            int *status)
{
    *status = 1;
    if (const X11ModuleTable *m = mod()) m->qqwfnt(head, tail, size, angle, widths, charset, status);
}

void qqwcha(const int *code, const int *x, const int *y)
{
    if (const X11ModuleTable *m = mod()) m->qqwcha(code, x, y);
}

void qqwsetcc(const int *iccode)
{
    if (const X11ModuleTable *m = mod()) m->qqwsetcc(iccode);
}

void qqwbpx(const int *x, const int *y)
{
    if (const X11ModuleTable *m = mod()) m->qqwbpx(x, y);
}

// ---- the window image as a pixel target ---------------------------------------

namespace {

// The pixels that can be addressed: the current window's.
void window_size(int *w, int *h)
{
    *w = qqvshr().nwwind;
    *h = qqvshr().nhwind;
}

bool window_hold()
{
    int mode = 0, status = 0;
    qqwimg(&mode, &status);
    return status == 0;
}

void window_release()
{
    int mode = 1, status = 0;
    qqwimg(&mode, &status);
}

void window_put_pixel(int x, int y, int n) { qqwwpx(&x, &y, &n); }

int window_read_pixel(int x, int y)
{
    int n = 0;
    qqwrpx(&x, &y, &n);
    return n;
}

void window_put_row(const unsigned char *bytes, int x, int y, int n) { qqwrow(bytes, &x, &y, &n); }

void window_read_rows(unsigned char *bytes, int x, int y, int n, int rows) { qqwrdr(bytes, &x, &y, &n, &rows); }

void window_triangle(const int x[3], const int y[3], int n) { qqwftr(x, y, &n); }

void window_font_pixel(int x, int y) { qqwbpx(&x, &y); }

int window_dump(const char *name, int mode)
{
    int status = 0;
    qqwfil(name, &mode, &status);
    return status;
}

}  // namespace

const PixelOps window_pixels = {
    .size = window_size,
    .hold = window_hold,
    .release = window_release,
    .held = qqwhas,
    .put_pixel = window_put_pixel,
    .read_pixel = window_read_pixel,
    .put_row = window_put_row,
    .read_rows = window_read_rows,
    .depth_span = qqwhln,
    .shaded_span = qqwhln2,
    .triangle = window_triangle,
    .point = window_font_pixel,
    .dump = window_dump,
};
