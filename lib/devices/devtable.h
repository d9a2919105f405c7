// The device table: one row per device, then one row per family range for
// the numbers of no device. Each row holds everything the dispatch knows of
// its devices: numbers, family, keywords, file extension, capabilities,
// writer, and the rules that turn plot points into device units and set
// the device scale. Only the dispatch includes this file; it derives its
// number index and keyword search from the rows and checks them when it
// is compiled.
#ifndef TORVEX_DEVICES_DEVTABLE_H
#define TORVEX_DEVICES_DEVTABLE_H

#include "devices/devices.h"

namespace devtable {

// Capability sets of the rows.
// The device sets the layers above ask for: the windows and WMF take the
// window system's fonts; the devices 101-600 refuse smooth shading.
constexpr unsigned kSys = kCapSystemFonts;
constexpr unsigned kFlat = kCapNoSmooth;
constexpr unsigned kFile = kCapStream | kCapLineBuffer | kFlat;
constexpr unsigned kScreen = kFile | kCapConsole;
constexpr unsigned kWin = kCapWindow | kCapPixelClip | kCapReverses | kCapPixels | kCapRaster | kSys;
constexpr unsigned kCgm = kFile | kCapBinary | kCapPaperWhite | kCapBlackBasic;
constexpr unsigned kWmf = kCapPaperWhite | kCapWhiteSmall | kCapBlackBasic | kCapFineHatch | kSys | kFlat;
constexpr unsigned kKyo = kFile | kCapSmallOnly;
constexpr unsigned kPs = kFile | kCapPixels | kCapPaper;
constexpr unsigned kPost = kPs | kCapPaperWhite | kCapWhiteSmall | kCapGreyDefault;
constexpr unsigned kPscl = kPs | kCapReverses;
constexpr unsigned kEps = kPs | kCapReverses | kCapAutoWhite;
constexpr unsigned kPdf = kCapPaper | kCapPixels | kCapReverses | kCapAutoWhite | kFlat;
constexpr unsigned kRas = kCapPixelClip | kCapReverses | kCapPixels | kCapRaster;
constexpr unsigned kJava = kCapStream | kCapPaperWhite;
constexpr unsigned kSvg = kCapStream | kCapReverses | kCapAutoWhite;

// Conversions. Windows, WMF, raster, Java and SVG keep y downward and turn
// the page's x axis up the device; the metafiles, terminals and HPGL
// plotter units have y upward; HPGL plotters fitted to paper and the LN03
// turn a page higher than wide; PostScript and PDF turn a page wider than
// high unless rotation is never wanted; Kyocera keeps the page's
// coordinates.
constexpr Conversion kWindowPoints{Turn::Rotated, Axes::XY, Axes::YWx, true};
constexpr Conversion kSvgPoints{Turn::Rotated, Axes::XY, Axes::YWx, false};
constexpr Conversion kUpPoints{Turn::Rotated, Axes::XHy, Axes::YX, true};
constexpr Conversion kMetafilePoints{Turn::Rotated, Axes::XHy, Axes::YX, false};
constexpr Conversion kLn03Points{Turn::Portrait, Axes::XHy, Axes::YX, true};
constexpr Conversion kKyoceraPoints{Turn::Never, Axes::XY, Axes::XY, true};
constexpr Conversion kPlotterPoints{Turn::Portrait, Axes::XHy, Axes::HyWx, true};
constexpr Conversion kPagePoints{Turn::Landscape, Axes::XHy, Axes::YX, false};

// Scales. Terminals address 1024 x 792 (10-bit) or 4096 x 3072 (12-bit)
// points, Kyocera 300-dpi dots of an A4 page, HPGL plotters fitted to
// paper their plotter limits; CGM has units of 1/20 mm, WMF twips, HPGL
// 1/40 mm; the GKSVEX file fractions of the longer page side; raster
// files, Java and SVG the raster's pixels.
constexpr ScaleRule kByWriter{ScaleForm::One};
constexpr ScaleRule kTek10Scale{ScaleForm::TurnedSides, 1023.0f, 791.0f, Down::Turned, 1023.0f, 2969.0f, 791.0f, 2969.0f};
constexpr ScaleRule kTek12Scale{ScaleForm::Sides, 4095.0f, 3071.0f, Down::Page, 4095.0f, 2969.0f, 3071.0f, 2099.0f};
constexpr ScaleRule kGksvexScale{ScaleForm::LongSide, 1.0f};
constexpr ScaleRule millimetre(float a, float b) { return {ScaleForm::Millimetre, a, b}; }
constexpr ScaleRule kKyoceraScale{ScaleForm::Sides, 3390.0f, 2362.0f, Down::Page, 300.0f, 254.0f, 300.0f, 254.0f};
constexpr ScaleRule plotter(float a, float b) { return {ScaleForm::Sides, a, b, Down::Page, 4.0f, 1.0f, 4.0f, 1.0f}; }
constexpr ScaleRule kRasterScale{ScaleForm::Raster, 0.0f, 0.0f, Down::Turned, 0.0f, 2969.0f, 0.0f, 2969.0f};

// A number's row is the first row that holds it.
constexpr DeviceRow device_table[] = {
    // numbers, family, keywords, extension, capabilities, writer, points, scale
    {72, 72,   Family::Window,     "XWINXWI1", "   ",  kWin,    &window_writer,     kWindowPoints,   kByWriter},
    {73, 73,   Family::Window,     "XWI2",     "   ",  kWin,    &window_writer,     kWindowPoints,   kByWriter},
    {74, 74,   Family::Window,     "XWI3",     "   ",  kWin,    &window_writer,     kWindowPoints,   kByWriter},
    {75, 75,   Family::Window,     "XWI4",     "   ",  kWin,    &window_writer,     kWindowPoints,   kByWriter},
    {76, 76,   Family::Window,     "XWI5",     "   ",  kWin,    &window_writer,     kWindowPoints,   kByWriter},
    {77, 77,   Family::Window,     "XWI6",     "   ",  kWin,    &window_writer,     kWindowPoints,   kByWriter},
    {78, 78,   Family::Window,     "XWI7",     "   ",  kWin,    &window_writer,     kWindowPoints,   kByWriter},
    {79, 79,   Family::Window,     "XWI8",     "   ",  kWin,    &window_writer,     kWindowPoints,   kByWriter},
    {80, 80,   Family::Window,     "XWND",     "   ",  kWin,    &window_writer,     kWindowPoints,   kByWriter},
    {101, 101, Family::Terminal,   "CONS",     "   ",  kScreen, &terminal_writer,   kUpPoints,       kTek10Scale},
    {103, 103, Family::Terminal,   "VT34",     "   ",  kScreen, &terminal_writer,   kUpPoints,       kTek10Scale},
    {151, 151, Family::Terminal,   "TEKT",     "tek",  kFile,   &terminal_writer,   kUpPoints,       kTek10Scale},
    {161, 161, Family::Terminal,   "LN03",     "ln3",  kFile,   &terminal_writer,   kLn03Points,     kTek12Scale},
    {201, 201, Family::Gksvex,     "GKSV",     "met",  kFile,   &gksvex_writer,     kMetafilePoints, kGksvexScale},
    {211, 211, Family::Cgm,        "CGM ",     "cgm",  kCgm,    &cgm_writer,        kMetafilePoints, millimetre(2.0f, 1.0f)},
    {221, 221, Family::Wmf,        "WMF ",     "wmf",  kWmf,    &wmf_writer,        kWindowPoints,   millimetre(1440.0f, 254.0f)},
    {301, 301, Family::Kyocera,    "KYOC",     "kyo",  kKyo,    &kyocera_writer,    kKyoceraPoints,  kKyoceraScale},
    {401, 401, Family::Hpgl,       "HPGL",     "hpg",  kFile,   &hpgl_writer,       kUpPoints,       millimetre(4.0f, 1.0f)},
    {402, 402, Family::Hpgl,       "HPA4",     "hpg",  kFile,   &hpgl_writer,       kPlotterPoints,  plotter(10870.0f, 7600.0f)},
    {403, 403, Family::Hpgl,       "HPA3",     "hpg",  kFile,   &hpgl_writer,       kPlotterPoints,  plotter(15970.0f, 10870.0f)},
    {404, 404, Family::Hpgl,       "HPA2",     "hpg",  kFile,   &hpgl_writer,       kPlotterPoints,  plotter(21360.0f, 13440.0f)},
    {405, 405, Family::Hpgl,       "HPA1",     "hpg",  kFile,   &hpgl_writer,       kPlotterPoints,  plotter(30280.0f, 21360.0f)},
    {501, 501, Family::PostScript, "POST",     "psc",  kPost,   &postscript_writer, kPagePoints,     kByWriter},
    {502, 502, Family::PostScript, "PSCL",     "psc",  kPscl,   &postscript_writer, kPagePoints,     kByWriter},
    {503, 503, Family::PostScript, "EPS ",     "eps",  kEps,    &postscript_writer, kPagePoints,     kByWriter},
    {504, 504, Family::PostScript, "PS  ",     "ps",   kEps,    &postscript_writer, kPagePoints,     kByWriter},
    {511, 511, Family::Pdf,        "PDF ",     "pdf",  kPdf,    &pdf_writer,        kPagePoints,     kByWriter},
    {601, 601, Family::Raster,     "TIFF",     "tif",  kRas,    &raster_writer,     kWindowPoints,   kRasterScale},
    {602, 602, Family::Raster,     "IMAG",     "img",  kRas,    &raster_writer,     kWindowPoints,   kRasterScale},
    {603, 603, Family::Raster,     "VIRT",     "   ",  kRas,    &raster_writer,     kWindowPoints,   kRasterScale},
    {604, 604, Family::Raster,     "PNG ",     "png",  kRas,    &raster_writer,     kWindowPoints,   kRasterScale},
    {605, 605, Family::Raster,     "PPM ",     "ppm",  kRas,    &raster_writer,     kWindowPoints,   kRasterScale},
    {606, 606, Family::Raster,     "BMP ",     "bmp",  kRas,    &raster_writer,     kWindowPoints,   kRasterScale},
    {607, 607, Family::Raster,     "GIF ",     "gif",  kRas,    &raster_writer,     kWindowPoints,   kRasterScale},
    {701, 701, Family::Java,       "JAVA",     "java", kJava,   &java_writer,       kWindowPoints,   kRasterScale},
    {801, 801, Family::Svg,        "SVG ",     "svg",  kSvg,    &svg_writer,        kSvgPoints,      kRasterScale},
    // The rest of each family's range: numbers of no device.
    {1, 100,   Family::Window},
    {101, 200, Family::Terminal},
    {301, 400, Family::Kyocera},
    {401, 500, Family::Hpgl},
    {501, 600, Family::PostScript},
    {601, 700, Family::Raster},
};

}  // namespace devtable

#endif
