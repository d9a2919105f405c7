// The PDF writer (device 511): one document at a time, built in the
// module's own state and written to a file or kept in memory.
#ifndef TORVEX_PDF_H
#define TORVEX_PDF_H

#include <cstddef>

// Starts a document of pages w x h points (the MediaBox), with the options
// word (bit 0 compression, bit 1 in-memory output) and the rotation flag
// (every page then carries "/Rotate 90"). status: 0 started, -1 the file
// cannot be opened, -2 no memory. An old in-memory document is freed.
void qqpdf1(const char *file, int w, int h, int options, int rotate, int *status);

// Operations: 1 end of document; 2 line to, 3 move to (x, y in points);
// 4 new page; 5 close and fill the path; 6 line width, 7 join, 8 cap,
// 9 miter limit (value in x); 10 begin an image of x by y pixels; 11 end
// the image; 12 translate to (x, y); 13 turn by 90 degrees; 14 scale by
// (x, y) and paint the image.
void qqpdf2(float x, float y, int op);

// Colour 0-255 per component; mode 0 stroke, 1 fill.
void qqpdf3(int r, int g, int b, int mode);

// Filled rectangle at (x, y) of w x h points in the fill colour.
void qqpdf4(float x, float y, float w, float h);

// One character: code in the library's coding; matrix (a b c d e f) with
// the point in e and f (points), the rotation in a-d for angles other
// than 0 and 90; font 0-34; size in tenths of a point.
void qqpdf5(int code, const float matrix[6], int angle, int font, int size);

// The in-memory document: size 0 gives its length; otherwise it is copied
// into buffer when it fits and freed. result: length, -1 memory failure
// while writing, -2 nothing held, -3 buffer too small.
void qqpdf6(char *buffer, int size, int *result);

// Appends n bytes of image data (rows of RGB triples).
void qqpdf7(const unsigned char *bytes, int n);

// Places a ready content stream of n bytes, drawn in the box (x, y, w, h),
// into the box (px, py, pw, ph) of the page as a form. status 0 placed,
// -1 no document or an empty box.
void qqpdf8(const char *data, int n, float x, float y, float w, float h, float px, float py, float pw, float ph,
            int compress, int rotate, int *status);

// Appends n bytes (n = -1: a terminated string) to the current content
// stream, or else to the file or the in-memory document.
void qqpdfbuf(const char *bytes, int n);

// n = -1 creates the object table, -2 frees it; otherwise records the
// offset and kind of object n and writes its head. Returns 1 when the
// table cannot hold the object (the document is then given up).
int qqpdfobj(int n, int kind);

// Document parts: 1 content stream, 5 image (phase 1 begin, 2 end); 2 the
// fonts used and not yet written; 3 the page object; 4 the document end.
void qqpdfadd(int part, int phase);

// Whether the last document reached its end complete (written, or held
// in memory).
bool qqpdfok();

// The allocator of the document's tables and buffers (realloc's
// contract); tests replace it to provoke a failure, null restores it.
using PdfAlloc = void *(*)(void *, size_t);
void qqpdfalc(PdfAlloc fn);

#endif
