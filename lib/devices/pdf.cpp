// PDF writer (device 511): a PDF 1.3 document built object by object, with
// content streams collected in a buffer and compressed with deflate, the 35
// standard fonts, RGB images and forms, and the cross-reference table. The
// document goes to a file or stays in memory until pdfbuf takes it.
//
// The writer keeps its own state (the document being built) in this module;
// the state record holds only the options word.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "devices/compress.h"
#include "devices/devices.h"
#include "devices/numtext.h"
#include "devices/pdf.h"
#include "devices/raster.h"
#include "kernel/kernel.h"
#include "torvex.h"
#include "torvex_version.h"

namespace {

// The 35 standard PostScript fonts, named "/F1" to "/F35" in the pages.
const char *const cfnt_pdf[35] = {
    "Times-Roman",
    "Times-Bold",
    "Times-Italic",
    "Times-BoldItalic",
    "Helvetica",
    "Helvetica-Bold",
    "Helvetica-Oblique",
    "Helvetica-BoldOblique",
    "Helvetica-Narrow",
    "Helvetica-Narrow-Bold",
    "Helvetica-Narrow-Oblique",
    "Helvetica-Narrow-BoldOblique",
    "NewCenturySchlbk-Roman",
    "NewCenturySchlbk-Italic",
    "NewCenturySchlbk-Bold",
    "NewCenturySchlbk-BoldItalic",
    "ZapfChancery-MediumItalic",
    "ZapfDingbats",
    "Courier",
    "Courier-Bold",
    "Courier-Oblique",
    "Courier-BoldOblique",
    "AvantGarde-Book",
    "AvantGarde-Demi",
    "AvantGarde-BookOblique",
    "AvantGarde-DemiOblique",
    "Bookman-Light",
    "Bookman-LightItalic",
    "Bookman-Demi",
    "Bookman-DemiItalic",
    "Palatino-Roman",
    "Palatino-Italic",
    "Palatino-Bold",
    "Palatino-BoldItalic",
    "Symbol",
};

// Fonts with their own glyph sets: they keep their built-in encoding.
bool own_encoding(int k) { return k == 17 || k == 34; }

// ISO 8859-1 codes of the library's national characters 127..186.
const unsigned char national[60] = {
    196, 214, 220, 228, 246, 252, 223, 197, 216, 198, 229, 248, 230, 209, 241, 199, 231, 203, 207, 235,
    239, 193, 201, 205, 211, 218, 225, 233, 237, 243, 250, 192, 200, 204, 210, 217, 224, 232, 236, 242,
    249, 194, 202, 206, 212, 219, 226, 234, 238, 244, 251, 195, 227, 213, 245, 221, 253, 255, 161, 191,
};

constexpr size_t kStreamCap = 300000;  // bytes of one content stream before compression
constexpr size_t kDocStep = 512000;    // in-memory document: first size and growth
constexpr int kTableStep = 100;        // object table: first size and growth
constexpr size_t kThreadMin = 65536;   // content streams this long are compressed on a worker
constexpr int kBuffers = 6;            // buffer pairs of the compressed content streams at most
constexpr int kWorkers = 4;            // compressing workers of a document at most

// libdeflate's level for every stream of the document. Measured on the
// library's own content (a 1,000,000-point curve, the examples and the test
// plots), level 5 is the fastest level whose streams are no larger than
// zlib's default level makes them: as small as level 6 (within 1%), in 60%
// to 80% of its time. Levels 1 to 4 take a fifth to two thirds of level 5's
// time but write 5-30% more; 7 to 9 take 2 to 20 times as long for at most
// 8% less.
constexpr int kFlateLevel = 5;

// Object kinds of the table.
enum Kind : unsigned char { kOther = 0, kContent = 1, kPage = 2, kImage = 3, kForm = 4, kFont = 10 };

// A compressed content stream on its way to the document: a worker
// compresses it while drawing goes on. It is written, followed by the
// document's bytes that came after it, once every stream before it has
// been; the objects that begin in those bytes get their offsets then.
// Its buffer pair (the stream's bytes and their compressed form) goes back
// to the document's free pairs then.
struct Pending {
    unsigned char *in;                 // the stream's bytes
    size_t n;
    unsigned char *out;                // its compressed form, qqzbound(kStreamCap) bytes
    size_t outlen;                     // compressed length; 0: written as it is
    QqzJob *job;                       // the worker, null once outlen is known
    std::vector<unsigned char> after;  // the document's bytes behind the stream
    std::vector<int> objects;          // objects that begin in them
};

// The document being built.
struct PdfState {
    PdfAlloc alloc;

    FILE *fp_pdf;
    char file[TVX_NAME_FIELD];
    unsigned char ibfop_pdf;  // in-memory output
    unsigned char *cbf2_pdf;  // in-memory document
    size_t nmx2_pdf;
    unsigned char ierr_pdf;   // the in-memory document could not grow
    long long nbyt_pdf;       // bytes written so far: the offset of the next byte, but
                              // for the compressed streams still on their way
    long long nout;           // bytes that reached the file or the in-memory document
    unsigned char iorgc_pdf;  // compression requested
    unsigned char icomp_pdf;  // the current content stream is collected for compression
    unsigned char *cbuf_pdf;  // content stream buffer
    unsigned char *cout_pdf;  // its compressed form (the other buffer of the pair)
    size_t nmx1_pdf, nbuf_pdf;
    unsigned char istrop_pdf; // inside a content stream
    long long nstart;         // offset of the current uncompressed stream's data
    long long *nptr_pdf;      // object offsets
    unsigned char *ityp_pdf;  // object kinds
    int nmax_pdf;
    int nobj_pdf;             // next object number (1 and 2 are written last)
    int nobj1_pdf;            // first object of the current page
    int nstream_pdf, nobjstr_pdf;
    int nwidth_pdf, nheight_pdf;
    unsigned char irot_pdf;
    unsigned char ipopt_pdf;  // a path waits for its stroke
    unsigned char ipold_pdf;  // last path operation: 3 move, 2 line
    float xold_pdf, yold_pdf;
    int64_t kxold, kyold;     // text keys of the last line point (qqnkey)
    unsigned char ibt_pdf;    // inside a text object
    int icfnt_pdf, icpts_pdf;
    unsigned char ifont_pdf;  // a character was written in the document
    unsigned char ifntop_pdf[35];
    int ir_pdf, ig_pdf, ib_pdf;  // fill colour set in the content (-1: none since the page began)
    int sr, sg, sb;              // stroke colour set in the content (-1: none)
    int fr, fg, fb;              // fill colour that the next fill takes (-1: none set)
    int wr, wg, wb;              // stroke colour that the next stroke takes (-1: none set)
    bool fill_path;              // the path being built is a polygon to fill, never stroked
    int qr, qg, qb, qsr, qsg, qsb;  // colours set when the outermost graphics state was saved (q)
    int qdepth;                     // graphics states saved and not yet restored
    int imgn_pdf, iformn_pdf, imgw_pdf, imgh_pdf;

    bool active;      // a document is being built
    bool broken;      // the object table could not grow: the document is given up
    bool held;        // a finished in-memory document waits for pdfbuf
    bool last_ok;     // the last document was finished complete

    // The image being written.
    bool in_image, img_skip;
    unsigned char img_comp;
    unsigned char *ibuf;
    size_t img_total, img_got;

    int img_page0, form_page0;  // image and form counters at the start of the page

    // Line settings in force, set again at the top of every page.
    float lw;
    int lj, lc;
    float ml;
    bool ml_set;

    // Compressed content streams on their way, oldest first.
    Pending pend[kBuffers];
    int pend_head, npend;
    QqzPool *pool;     // their workers, started by the first large stream
    bool pool_tried;   // the first large stream has come (on one core: no workers)
    // Buffer pairs of compressed streams: those not in use, and how many the
    // document has made (they are kept until it ends).
    unsigned char *free_in[kBuffers], *free_out[kBuffers];
    int nfree, nbuffers;
    bool buffers_refused;  // a further pair found no memory: the document makes do
};

PdfState st;

void *mem(void *p, size_t n) { return st.alloc != nullptr ? st.alloc(p, n) : std::realloc(p, n); }

// Keeps a coordinate printable: no NaN or infinity in the content.
double fin(float v)
{
    if (!std::isfinite(v)) return 0.0;
    return std::clamp(static_cast<double>(v), -1.0e7, 1.0e7);
}

int rnd(double v)
{
    if (!std::isfinite(v)) return 0;
    v = std::clamp(v, -1.0e9, 1.0e9);
    return static_cast<int>(v + 0.5);
}

void give_up()
{
    if (st.broken) return;
    st.broken = true;
    warnin(53);
    qqfail(qqgglb(), 53, true);
}

// Bytes into the file or the in-memory document, in the file's order.
void put(const void *p, size_t n)
{
    if (st.broken || n == 0) return;
    if (st.ibfop_pdf) {
        if (!st.ierr_pdf) {
            const size_t need = static_cast<size_t>(st.nout) + n;
            if (need > st.nmx2_pdf) {
                size_t cap = st.nmx2_pdf;
                while (cap < need) cap += kDocStep;
                void *q = mem(st.cbf2_pdf, cap);
                if (q == nullptr) {
                    st.ierr_pdf = 1;
                } else {
                    st.cbf2_pdf = static_cast<unsigned char *>(q);
                    st.nmx2_pdf = cap;
                }
            }
            if (!st.ierr_pdf) std::memcpy(st.cbf2_pdf + st.nout, p, n);
        }
    } else if (st.fp_pdf != nullptr) {
        if (std::fwrite(p, 1, n, st.fp_pdf) != n) qqfail(qqgglb(), 36);
    }
    st.nout += static_cast<long long>(n);
}

Pending &pend_at(int i) { return st.pend[(st.pend_head + i) % kBuffers]; }

// The head of a content stream of n bytes, compressed to outlen bytes or,
// with outlen 0 (no compressor could be made), written as it is.
size_t stream_head(char *head, size_t size, size_t outlen, size_t n)
{
    const int k = outlen > 0 ? qqfmt(head, size, "<< /Length %lld\n/Filter /FlateDecode\n>>\nstream\n",
                                     static_cast<long long>(outlen))
                             : qqfmt(head, size, "<< /Length %lld >>\nstream\n", static_cast<long long>(n));
    return k > 0 ? std::min(static_cast<size_t>(k), size - 1) : 0;
}

void free_pair(unsigned char *in, unsigned char *out)
{
    st.free_in[st.nfree] = in;
    st.free_out[st.nfree] = out;
    st.nfree++;
}

// Writes the oldest stream on its way, and the bytes behind it; the
// objects that begin there move by the stream's written size.
void write_pending()
{
    Pending &p = pend_at(0);
    if (p.job != nullptr) {
        p.outlen = qqzend(st.pool, p.job);
        p.job = nullptr;
        // A worker that had no compressor leaves the stream to this thread,
        // so that it is compressed as it would be anywhere else.
        if (p.outlen == 0) p.outlen = qqzip(p.in, p.n, p.out, qqzbound(kStreamCap), kFlateLevel);
    }
    char head[96];
    const size_t nhead = stream_head(head, sizeof head, p.outlen, p.n);
    put(head, nhead);
    if (p.outlen > 0)
        put(p.out, p.outlen);
    else
        put(p.in, p.n);
    const long long size = static_cast<long long>(nhead + (p.outlen > 0 ? p.outlen : p.n));
    st.nbyt_pdf += size;
    for (int i = 0; i < st.npend; i++)
        for (int obj : pend_at(i).objects)
            if (st.nptr_pdf != nullptr && obj < st.nmax_pdf) st.nptr_pdf[obj] += size;
    put(p.after.data(), p.after.size());
    free_pair(p.in, p.out);
    p = Pending{};
    st.pend_head = (st.pend_head + 1) % kBuffers;
    st.npend--;
}

// Writes the streams on their way that are done (all: every one, waiting
// for the workers).
void drain(bool all)
{
    while (st.npend > 0 && (all || pend_at(0).job == nullptr || qqzready(st.pool, pend_at(0).job))) write_pending();
}

// Drops the streams on their way of a document given up or replaced.
void discard_pending()
{
    while (st.npend > 0) {
        Pending &p = pend_at(0);
        if (p.job != nullptr) qqzend(st.pool, p.job);
        free_pair(p.in, p.out);
        p = Pending{};
        st.pend_head = (st.pend_head + 1) % kBuffers;
        st.npend--;
    }
}

// Keeps bytes behind the newest stream on its way. Large pieces (image
// data) and bytes that find no memory wait for the streams instead, and
// are then written at once (false).
bool hold(const void *p, size_t n)
{
    if (n < kThreadMin) {
        try {
            std::vector<unsigned char> &a = pend_at(st.npend - 1).after;
            const unsigned char *b = static_cast<const unsigned char *>(p);
            a.insert(a.end(), b, b + n);
            return true;
        } catch (...) {
        }
    }
    drain(true);
    return false;
}

// Bytes of the document: behind the streams on their way, or else into the
// file or the in-memory document.
void emit(const void *p, size_t n)
{
    if (!st.active || st.broken || n == 0) return;
    if (st.npend == 0 || !hold(p, n)) put(p, n);
    st.nbyt_pdf += static_cast<long long>(n);
}

void emit(const char *s) { emit(s, std::strlen(s)); }

// Formatted object text, always in the C locale.
#define EMITF(...)                                                                \
    do {                                                                          \
        char b_[256];                                                             \
        const int n_ = qqfmt(b_, sizeof b_, __VA_ARGS__);                         \
        if (n_ > 0) emit(b_, std::min(static_cast<size_t>(n_), sizeof b_ - 1));   \
    } while (0)

// One whole buffer in the zlib format, into a buffer of the document's
// allocator (freed by the caller).
bool deflate_buf(const unsigned char *in, size_t n, unsigned char **out, size_t *outlen)
{
    *out = nullptr;
    *outlen = 0;
    if (n > static_cast<size_t>(INT_MAX)) return false;
    const size_t bound = qqzbound(n);
    *out = static_cast<unsigned char *>(mem(nullptr, bound));
    if (*out == nullptr) return false;
    *outlen = qqzip(in, n, *out, bound, kFlateLevel);
    if (*outlen == 0) {
        std::free(*out);
        *out = nullptr;
        return false;
    }
    return true;
}

void begin_stream();
void end_stream();

// Gives the stream that begins a buffer pair: a free one, else a new one,
// else the pair of the oldest stream on its way, once that is written (the
// wait for a worker). Only a document that could make no pair at all
// writes a stream uncompressed, so whether a stream is compressed never
// depends on how far the workers have got or on how many cores there are.
void take_buffers()
{
    drain(false);
    if (st.nfree == 0 && st.nbuffers < kBuffers && !st.buffers_refused) {
        unsigned char *in = static_cast<unsigned char *>(mem(nullptr, kStreamCap));
        unsigned char *out = in != nullptr ? static_cast<unsigned char *>(mem(nullptr, qqzbound(kStreamCap))) : nullptr;
        if (out != nullptr) {
            free_pair(in, out);
            st.nbuffers++;
        } else {
            std::free(in);
            // With a pair to share, the streams wait for it from now on.
            st.buffers_refused = st.nbuffers > 0;
        }
    }
    if (st.nfree == 0 && st.npend > 0) write_pending();
    if (st.nfree == 0) return;
    st.nfree--;
    st.cbuf_pdf = st.free_in[st.nfree];
    st.cout_pdf = st.free_out[st.nfree];
}

// Ends the collected content stream: a large one goes to a worker while
// drawing goes on, and waits behind the streams before it; a small one, or
// every one on a single core (where a worker would only take turns with
// the drawing), is compressed at once, and written at once unless streams
// before it are still on their way.
void end_compressed()
{
    const size_t n = st.nbuf_pdf;
    const size_t cap = qqzbound(kStreamCap);
    if (n >= kThreadMin && !st.pool_tried) {
        st.pool_tried = true;
        // Compressing a stream takes about twice as long as drawing it:
        // on two or three cores a worker a core shares them with the
        // drawing; on four, three workers leave the drawing a core of its
        // own, and more than four workers gain nothing.
        const int cores = qqzcores();
        if (cores > 1) st.pool = qqzpool(cores <= 4 ? std::min(cores, 3) : kWorkers, kFlateLevel);
    }
    QqzJob *job = n >= kThreadMin && st.pool != nullptr ? qqzbeg(st.pool, st.cbuf_pdf, n, st.cout_pdf, cap) : nullptr;
    size_t outlen = 0;
    if (job == nullptr) {
        outlen = qqzip(st.cbuf_pdf, n, st.cout_pdf, cap, kFlateLevel);
        if (st.npend == 0) {
            // The buffers stay with the document's next stream.
            char head[96];
            emit(head, stream_head(head, sizeof head, outlen, n));
            if (outlen > 0)
                emit(st.cout_pdf, outlen);
            else
                emit(st.cbuf_pdf, n);
            return;
        }
    }
    Pending &p = pend_at(st.npend);
    p.in = st.cbuf_pdf;
    p.n = n;
    p.out = st.cout_pdf;
    p.outlen = outlen;
    p.job = job;
    st.cbuf_pdf = nullptr;
    st.cout_pdf = nullptr;
    st.nmx1_pdf = 0;
    st.npend++;
    drain(false);
}

// Content bytes: into the compression buffer of the open stream (a piece
// that would overflow it first ends the stream and begins another), or
// straight into the open uncompressed stream. Outside a stream nothing is
// written, so that content never lands between objects.
void content(const char *p, size_t n)
{
    if (!st.active) return;
    while (n > 0 && st.istrop_pdf) {
        if (!st.icomp_pdf) {
            emit(p, n);
            return;
        }
        if (st.nbuf_pdf + n > st.nmx1_pdf && st.nbuf_pdf > 0) {
            end_stream();
            begin_stream();
            continue;
        }
        const size_t take = std::min(n, st.nmx1_pdf - st.nbuf_pdf);
        std::memcpy(st.cbuf_pdf + st.nbuf_pdf, p, take);
        st.nbuf_pdf += take;
        p += take;
        n -= take;
    }
}

void content(const char *s) { content(s, std::strlen(s)); }

// A colour operator: per component "0 ", "1 " or "%5.3f " of c/255, then
// the operator ("RG\n" or "rg\n").
void colour_op(int r, int g, int b, const char *op)
{
    char buf[64];
    char *q = buf;
    for (int c : {r, g, b}) {
        if (c == 0 || c == 255)
            *q++ = c == 0 ? '0' : '1';
        else
            q = qqnfix(q, c / 255.0, 3, 5);
        *q++ = ' ';
    }
    std::memcpy(q, op, 3);
    content(buf, static_cast<size_t>(q + 3 - buf));
}

// Writes the colour r, g, b with operator op where the content has
// another one (cr, cg, cb) and takes it as the content's; -1 is no colour.
void settle(int r, int g, int b, int &cr, int &cg, int &cb, const char *op)
{
    if (r < 0 || (r == cr && g == cg && b == cb)) return;
    colour_op(r, g, b, op);
    cr = r;
    cg = g;
    cb = b;
}

// Writes the fill colour that fills take now, where the content has
// another one. It is called before every operator that may fill (a box, a
// path, which may end in a fill, a character, a form), so that a colour is
// set only when it changes: a box in its own colour followed by a box in
// another one does not set the current colour in between.
void settle_fill() { settle(st.fr, st.fg, st.fb, st.ir_pdf, st.ig_pdf, st.ib_pdf, "rg\n"); }

// Writes the stroke colour that strokes take now, where the content has
// another one: before a path that may be stroked, a form or raw content.
// A polygon's path is only filled, so a colour change between polygons
// sets the fill colour alone.
void settle_stroke() { settle(st.wr, st.wg, st.wb, st.sr, st.sg, st.sb, "RG\n"); }

// The colours set in the content are those of the graphics state, which
// "q" saves and "Q" restores. The colours of the outermost saved state are
// kept; after any other "Q" the colours in effect are taken as unknown, so
// that the next colour is written.
void save_state()
{
    content("q\n", 2);
    if (st.qdepth++ > 0) return;
    st.qr = st.ir_pdf, st.qg = st.ig_pdf, st.qb = st.ib_pdf;
    st.qsr = st.sr, st.qsg = st.sg, st.qsb = st.sb;
}

void restore_state()
{
    content("Q\n", 2);
    if (st.qdepth == 1) {
        st.ir_pdf = st.qr, st.ig_pdf = st.qg, st.ib_pdf = st.qb;
        st.sr = st.qsr, st.sg = st.qsg, st.sb = st.qsb;
    } else {
        st.ir_pdf = st.ig_pdf = st.ib_pdf = -1;
        st.sr = st.sg = st.sb = -1;
    }
    if (st.qdepth > 0) st.qdepth--;
}

void content(const NumText &t) { content(t.data(), t.size()); }

// One path point, "%.2f %.2f " and the operator's letter. Path points are
// the document's most frequent numbers.
void path_point(float x, float y, char op)
{
    char buf[80];
    char *q = qqnfix(buf, fin(x), 2);
    *q++ = ' ';
    q = qqnfix(q, fin(y), 2);
    *q++ = ' ';
    *q++ = op;
    *q++ = '\n';
    content(buf, static_cast<size_t>(q - buf));
}

// A path point from the text keys of its coordinates (qqnkey of fin, at
// two places), or from the coordinates where a key is missing.
void path_point(int64_t kx, int64_t ky, float x, float y, char op)
{
    char buf[80];
    char *q = kx >= 0 ? qqnkfix(buf, kx, 2) : qqnfix(buf, fin(x), 2);
    *q++ = ' ';
    q = ky >= 0 ? qqnkfix(q, ky, 2) : qqnfix(q, fin(y), 2);
    *q++ = ' ';
    *q++ = op;
    *q++ = '\n';
    content(buf, static_cast<size_t>(q - buf));
}

// Whether a coordinate with its key is written as the path's last one was.
bool same_coord(int64_t key, float v, int64_t old_key, float old)
{
    if (key >= 0 && old_key >= 0) return key == old_key;
    return qqnsame(static_cast<float>(fin(v)), static_cast<float>(fin(old)), 2);
}

void begin_stream()
{
    if (!st.active || st.istrop_pdf) return;
    if (qqpdfobj(st.nobj_pdf, kContent) != 0) return;
    st.icomp_pdf = 0;
    if (st.iorgc_pdf) {
        if (st.cbuf_pdf == nullptr) take_buffers();
        if (st.cbuf_pdf != nullptr) {
            st.nmx1_pdf = kStreamCap;
            st.icomp_pdf = 1;
        }
    }
    st.nbuf_pdf = 0;
    // Written directly, the stream's length follows in the next object;
    // it is measured in the file, so the streams before it are written
    // first.
    if (!st.icomp_pdf) {
        drain(true);
        EMITF("<< /Length %d 0 R >>\nstream\n", st.nobj_pdf);
    }
    st.nstart = st.nbyt_pdf;
    st.istrop_pdf = 1;
}

void end_stream()
{
    if (!st.istrop_pdf) return;
    st.istrop_pdf = 0;
    if (st.icomp_pdf) {
        end_compressed();
        emit("endstream\nendobj\n");
        st.nbuf_pdf = 0;
        st.icomp_pdf = 0;
    } else {
        const long long len = st.nbyt_pdf - st.nstart;
        emit("endstream\nendobj\n");
        if (qqpdfobj(st.nobj_pdf, kOther) == 0) {
            EMITF("%lld\n", len);
            emit("endobj\n");
        }
    }
}

// A pending path is stroked before any other operation; a later line then
// starts again at the last point.
void end_stroke()
{
    if (!st.ipopt_pdf) return;
    content("S\n", 2);
    st.ipopt_pdf = 0;
    st.ipold_pdf = 3;
}

void end_text()
{
    if (!st.ibt_pdf) return;
    content("ET\n", 3);
    st.ibt_pdf = 0;
}

void before_drawing()
{
    end_stroke();
    end_text();
}

// The line settings in force, at the top of a page.
void line_settings()
{
    content(NumText().fix(st.lw, 3).text(" w\n"));
    content(NumText().num(st.lc).text(" J\n"));
    content(NumText().num(st.lj).text(" j\n"));
    if (st.ml_set) content(NumText().fix(st.ml, 3).text(" M\n"));
}

void fonts()
{
    for (int k = 0; k < 35; k++) {
        if (st.ifntop_pdf[k] != 1) continue;
        if (qqpdfobj(st.nobj_pdf, static_cast<int>(kFont) + k) != 0) return;
        emit("<< /Type /Font\n");
        emit("/Subtype /Type1\n");
        EMITF("/BaseFont /%s\n", cfnt_pdf[k]);
        if (!own_encoding(k)) emit("/Encoding /WinAnsiEncoding\n");
        emit(">>\n");
        emit("endobj\n");
        st.ifntop_pdf[k] = 2;
    }
}

void page_object()
{
    const int first = st.nobj1_pdf, last = st.nobj_pdf;
    bool image = false, xobject = false;
    int streams = 0;
    for (int i = first; i < last; i++) {
        const int k = st.ityp_pdf[i];
        if (k == kImage) image = true;
        if (k == kImage || k == kForm) xobject = true;
        if (k == kContent) streams++;
    }
    const bool text = st.ifont_pdf != 0;
    const int pn = st.nobj_pdf;
    if (qqpdfobj(pn, kPage) != 0) return;
    emit("<<\n");
    emit("/Type /Page\n");
    EMITF("/MediaBox [0 0 %d %d]\n", st.nwidth_pdf, st.nheight_pdf);
    emit("/Parent 2 0 R\n");
    if (st.irot_pdf) emit("/Rotate 90\n");
    if (text && image)
        emit("/Resources << /ProcSet [/PDF /Text /ImageC]\n");
    else if (text)
        emit("/Resources << /ProcSet [/PDF /Text]\n");
    else if (image)
        emit("/Resources << /ProcSet [/PDF /ImageC]\n");
    else
        emit("/Resources << /ProcSet [/PDF]\n");
    if (text) {
        emit("/Font <<\n");
        for (int i = 3; i < pn; i++)
            if (st.ityp_pdf[i] >= kFont) EMITF("/F%d %d 0 R\n", st.ityp_pdf[i] - kFont + 1, i);
        emit(">>\n");
    }
    if (xobject) {
        emit("/XObject <<\n");
        int img = st.img_page0, form = st.form_page0;
        for (int i = first; i < last; i++) {
            if (st.ityp_pdf[i] == kImage) EMITF("/Image%d %d 0 R\n", ++img, i);
            if (st.ityp_pdf[i] == kForm) EMITF("/Form%d %d 0 R\n", ++form, i);
        }
        emit(">>\n");
    }
    emit(">>\n");
    if (streams == 1) {
        for (int i = first; i < last; i++)
            if (st.ityp_pdf[i] == kContent) EMITF("/Contents %d 0 R\n", i);
    } else {
        emit("/Contents [\n");
        for (int i = first; i < last; i++)
            if (st.ityp_pdf[i] == kContent) EMITF("%d 0 R\n", i);
        emit("]\n");
    }
    emit(">>\n");
    emit("endobj\n");
    st.nobj1_pdf = st.nobj_pdf;
    st.img_page0 = st.imgn_pdf;
    st.form_page0 = st.iformn_pdf;
    st.nstream_pdf = 0;
}

void document_end()
{
    // The cross-reference table needs every object's final offset.
    drain(true);
    int pages = 0;
    for (int i = 3; i < st.nobj_pdf; i++)
        if (st.ityp_pdf[i] == kPage) pages++;
    if (qqpdfobj(2, kOther) != 0) return;
    emit("<< /Type /Pages /Kids [\n");
    for (int i = 3; i < st.nobj_pdf; i++)
        if (st.ityp_pdf[i] == kPage) EMITF("%d 0 R\n", i);
    EMITF("] /Count %d\n", pages);
    emit(">>\n");
    emit("endobj\n");

    if (qqpdfobj(1, kOther) != 0) return;
    emit("<< /Type /Catalog /Pages 2 0 R\n");
    emit(">>\n");
    emit("endobj\n");

    const int info = st.nobj_pdf;
    if (qqpdfobj(info, kOther) != 0) return;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    EMITF("<< /CreationDate (D:%04d%02d%02d%02d%02d%02d)\n", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
          tm.tm_hour, tm.tm_min, tm.tm_sec);
    emit("/Producer (TORVEX " TORVEX_VERSION_TEXT ")\n");
    emit(">>\n");
    emit("endobj\n");

    const long long xref = st.nbyt_pdf;
    const int count = st.nobj_pdf;
    emit("xref\n");
    EMITF("0 %d\n", count);
    emit("0000000000 65535 f \n");
    for (int i = 1; i < count; i++) {
        // "%010d 00000 n \n": offsets below 10^10 as ten digits.
        const long long off = st.nptr_pdf[i];
        if (off < 0 || off >= 10000000000LL) {
            EMITF("%010lld 00000 n \n", off);
            continue;
        }
        char line[20];
        long long v = off;
        for (int k = 9; k >= 0; k--, v /= 10) line[k] = static_cast<char>('0' + v % 10);
        std::memcpy(line + 10, " 00000 n \n", 10);
        emit(line, sizeof line);
    }
    emit("trailer\n");
    EMITF("<< /Size %d /Root 1 0 R /Info %d 0 R\n", count, info);
    emit(">>\n");
    emit("startxref\n");
    EMITF("%lld\n", xref);
    emit("%%EOF\n");
}

// Ends the image object; with reopen the page's content goes on in a new
// stream inside a saved graphics state.
void finish_image(bool reopen)
{
    if (!st.in_image) return;
    st.in_image = false;
    if (st.img_comp) {
        std::memset(st.ibuf + st.img_got, 0, st.img_total - st.img_got);
        unsigned char *out = nullptr;
        size_t outlen = 0;
        if (deflate_buf(st.ibuf, st.img_total, &out, &outlen)) {
            EMITF("   /Length %lld\n", static_cast<long long>(outlen));
            emit("   /Filter /FlateDecode\n");
            emit(">>\n");
            emit("stream\n");
            emit(out, outlen);
        } else {
            EMITF("   /Length %lld >>\n", static_cast<long long>(st.img_total));
            emit("stream\n");
            emit(st.ibuf, st.img_total);
        }
        std::free(out);
    } else {
        // Missing pixels are black, so the stream keeps its stated length.
        static const unsigned char zeros[4096] = {};
        while (st.img_got < st.img_total) {
            const size_t take = std::min(sizeof zeros, st.img_total - st.img_got);
            emit(zeros, take);
            st.img_got += take;
        }
    }
    emit("endstream\n");
    emit("endobj\n");
    std::free(st.ibuf);
    st.ibuf = nullptr;
    st.img_comp = 0;
    if (reopen) {
        begin_stream();
        save_state();
    }
}

void begin_image(int w, int h)
{
    st.img_skip = false;
    const long long total = static_cast<long long>(w) * h * 3;
    if (w < 1 || h < 1 || total > INT_MAX) {
        st.img_skip = true;  // nothing is drawn for an image without pixels
        return;
    }
    before_drawing();
    end_stream();
    if (qqpdfobj(st.nobj_pdf, kImage) != 0) return;
    st.imgn_pdf++;
    st.imgw_pdf = w;
    st.imgh_pdf = h;
    st.img_total = static_cast<size_t>(total);
    st.img_got = 0;
    st.img_comp = 0;
    if (st.iorgc_pdf) {
        st.ibuf = static_cast<unsigned char *>(mem(nullptr, st.img_total));
        if (st.ibuf != nullptr) st.img_comp = 1;
    }
    emit("<< /Type /XObject /Subtype /Image\n");
    emit("   /ColorSpace /DeviceRGB\n");
    EMITF("   /Width %d /Height %d /BitsPerComponent 8\n", w, h);
    if (!st.img_comp) {
        EMITF("   /Length %lld\n", total);
        emit(">>\n");
        emit("stream\n");
    }
    st.in_image = true;
}

void new_page()
{
    before_drawing();
    finish_image(false);
    end_stream();
    fonts();
    page_object();
    // A page starts in the default graphics state and colours.
    st.ir_pdf = st.ig_pdf = st.ib_pdf = -1;
    st.sr = st.sg = st.sb = -1;
    st.fr = st.fg = st.fb = -1;
    st.wr = st.wg = st.wb = -1;
    st.qdepth = 0;
    st.ipold_pdf = 3;
    begin_stream();
    line_settings();
}

void release()
{
    discard_pending();
    qqzfree(st.pool);
    st.pool = nullptr;
    if (st.fp_pdf != nullptr) std::fclose(st.fp_pdf);
    st.fp_pdf = nullptr;
    qqpdfobj(-2, 0);
    std::free(st.cbuf_pdf);
    std::free(st.cout_pdf);
    st.cbuf_pdf = nullptr;
    st.cout_pdf = nullptr;
    while (st.nfree > 0) {
        st.nfree--;
        std::free(st.free_in[st.nfree]);
        std::free(st.free_out[st.nfree]);
    }
    st.nbuffers = 0;
    std::free(st.ibuf);
    st.ibuf = nullptr;
    st.active = false;
}

void end_document()
{
    before_drawing();
    finish_image(false);
    end_stream();
    fonts();
    page_object();
    document_end();
    bool ok = !st.broken;
    if (st.ibfop_pdf) {
        if (st.broken) st.ierr_pdf = 1;
        st.held = true;
    } else if (st.fp_pdf != nullptr) {
        glbvar *rec = qqgglb();
        bool failed = std::ferror(st.fp_pdf) != 0;
        if (std::fclose(st.fp_pdf) != 0) failed = true;
        st.fp_pdf = nullptr;
        if (failed) qqfail(rec, 36);
        if (st.broken || failed) {
            // A document without a complete cross-reference table, or one
            // that did not reach the disk whole, is of no use to any
            // reader: it is not left behind. The plot end reports the file
            // error.
            qqrmfl(st.file);
            ok = false;
        }
    }
    st.last_ok = ok;
    release();
}

// Red, green and blue of colour number n.
void rgb_of(const glbvar *rec, int n, int *r, int *g, int *b)
{
    const int v = rec->colour.table[((n % 256) + 256) % 256];
    *r = (v >> 16) & 0xFF;
    *g = (v >> 8) & 0xFF;
    *b = v & 0xFF;
}

// Writer entry points.

void pdf_header(glbvar *rec)
{
    const double W = rec->base.page_w > 0 ? rec->base.page_w : 1;
    const double H = rec->base.page_h > 0 ? rec->base.page_h : 1;
    const bool rot = W > H && rec->modes.page_rot != 2;
    const bool hw = rec->opts.ps_hw_page != 0 && rec->opts.ps_hw_w > 0 && rec->opts.ps_hw_h > 0;
    const double to_points = 0.5 * 72.0 / 254.0;
    const double Pw = (hw ? 2.0 * rec->opts.ps_hw_w : 3900.0) * to_points;
    const double Ph = (hw ? 2.0 * rec->opts.ps_hw_h : 5600.0) * to_points;
    double s = rot ? std::fmin(Ph / W, Pw / H) : std::fmin(Pw / W, Ph / H);
    if (rec->modes.scale_mode == 0) {
        const double f = static_cast<double>(rec->scale.factor) * rec->scale.unit;
        s = std::fmin(s, 72.0 * f / 254.0);
    }
    rec->scale.dev = static_cast<float>(s);
    const int w = static_cast<int>(1.0 + (rot ? H : W) * s);
    const int h = static_cast<int>(1.0 + (rot ? W : H) * s);
    int status = 0;
    // A file name the plot start refused is not opened (the empty name
    // opens nothing); a document into the buffer needs no file.
    const bool refused = rec->io.status != 0 && ((rec->opts.pdf_mode >> 1) & 1) == 0;
    qqpdf1(refused ? "" : rec->outfile.name, w, h, rec->opts.pdf_mode, rot ? 1 : 0, &status);
    if (status == -1) {
        if (!refused) warnc1(36, rec->outfile.name);
        qqfail(rec, 36, true);
    } else if (status == -2) {
        warnin(53);
        qqfail(rec, 53, true);
    } else if (rec->modes.eff_screen != 2) {
        qqpdf3(0, 0, 0, 1);
        qqpdf4(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
    }
}

void pdf_point(glbvar *, float x, float y, int pen)
{
    if (pen >= 2 && pen <= 9) qqpdf2(x, y, pen);
}

void pdf_colour(glbvar *rec, int n)
{
    int r, g, b;
    rgb_of(rec, n, &r, &g, &b);
    qqpdf3(r, g, b, 0);
    qqpdf3(r, g, b, 1);
}

int pdf_trailer(glbvar *rec)
{
    qqpdf2(0.0f, 0.0f, 1);
    if (!qqpdfok()) return 0;
    return (rec->opts.pdf_mode / 2 == 1) ? 0 : 1;
}

// A filled box between two corners: its width and height are the
// differences of the corners' texts, so that its far edges lie exactly
// where a path through the same points puts them (a width rounded on its
// own may move the far edge by a unit of the last place).
void box_between(float x1, float y1, float x2, float y2)
{
    auto signed_units = [](int64_t key) {
        const int64_t u = key >> 1;
        return (key & 1) != 0 ? -u : u;
    };
    const int64_t k[4] = {qqnkey(fin(x1), 2), qqnkey(fin(y1), 2), qqnkey(fin(x2), 2), qqnkey(fin(y2), 2)};
    const int64_t w = signed_units(k[2]) - signed_units(k[0]), h = signed_units(k[3]) - signed_units(k[1]);
    if (k[0] < 0 || k[1] < 0 || k[2] < 0 || k[3] < 0 || w < 0 || h < 0) {
        qqpdf4(x1, y1, x2 - x1, y2 - y1);
        return;
    }
    before_drawing();
    settle_fill();
    char buf[160];
    char *q = qqnkfix(buf, k[0], 2);
    *q++ = ' ';
    q = qqnkfix(q, k[1], 2);
    *q++ = ' ';
    q = qqnkfix(q, w << 1, 2);
    *q++ = ' ';
    q = qqnkfix(q, h << 1, 2);
    std::memcpy(q, " re\nf\n", 6);
    content(buf, static_cast<size_t>(q + 6 - buf));
}

// A filled box in its own colour; afterwards fills are in the current
// colour again. A box covers at least the plot unit its corner stands in,
// as a box on a raster covers at least one pixel: a box one unit wide or
// high (equal corners) would otherwise have no area and not be seen.
void pdf_box(glbvar *rec, float px1, float py1, float px2, float py2, int colour)
{
    qqstrk(rec);
    px2 = std::fmax(px2, px1 + 1.0f);
    py2 = std::fmax(py2, py1 + 1.0f);
    float x1, y1, x2, y2;
    device_box(rec, px1, py1, px2, py2, &x1, &y1, &x2, &y2);
    int r, g, b;
    rgb_of(rec, colour, &r, &g, &b);
    qqpdf3(r, g, b, 1);
    if (st.active) box_between(x1, y1, x2, y2);
    // Later fills take the current colour again; it is set in the content
    // only if something other than a box in another colour follows.
    rgb_of(rec, rec->colour.current, &r, &g, &b);
    qqpdf3(r, g, b, 1);
}

}  // namespace

void qqpdfalc(PdfAlloc fn) { st.alloc = fn; }

bool qqpdfok() { return st.last_ok; }

int qqpdfobj(int n, int kind)
{
    if (n == -1) {
        qqpdfobj(-2, 0);
        st.nptr_pdf = static_cast<long long *>(mem(nullptr, kTableStep * sizeof(long long)));
        st.ityp_pdf = static_cast<unsigned char *>(mem(nullptr, kTableStep));
        if (st.nptr_pdf == nullptr || st.ityp_pdf == nullptr) {
            qqpdfobj(-2, 0);
            return 1;
        }
        std::memset(st.nptr_pdf, 0, kTableStep * sizeof(long long));
        std::memset(st.ityp_pdf, 0, kTableStep);
        st.nmax_pdf = kTableStep;
        return 0;
    }
    if (n == -2) {
        std::free(st.nptr_pdf);
        std::free(st.ityp_pdf);
        st.nptr_pdf = nullptr;
        st.ityp_pdf = nullptr;
        st.nmax_pdf = 0;
        return 0;
    }
    if (n < 1 || st.broken || st.nptr_pdf == nullptr) return 1;
    if (n >= st.nmax_pdf) {
        int cap = st.nmax_pdf;
        while (cap <= n) cap += kTableStep;
        void *a = mem(st.nptr_pdf, static_cast<size_t>(cap) * sizeof(long long));
        if (a == nullptr) {
            give_up();
            return 1;
        }
        st.nptr_pdf = static_cast<long long *>(a);
        void *b = mem(st.ityp_pdf, static_cast<size_t>(cap));
        if (b == nullptr) {
            give_up();
            return 1;
        }
        st.ityp_pdf = static_cast<unsigned char *>(b);
        std::memset(st.nptr_pdf + st.nmax_pdf, 0, static_cast<size_t>(cap - st.nmax_pdf) * sizeof(long long));
        std::memset(st.ityp_pdf + st.nmax_pdf, 0, static_cast<size_t>(cap - st.nmax_pdf));
        st.nmax_pdf = cap;
    }
    // An object behind streams on their way moves when they are written.
    if (st.npend > 0) {
        try {
            pend_at(st.npend - 1).objects.push_back(n);
        } catch (...) {
            drain(true);
        }
    }
    st.nptr_pdf[n] = st.nbyt_pdf;
    st.ityp_pdf[n] = static_cast<unsigned char>(kind);
    if (kind == kContent) {
        st.nstream_pdf++;
        st.nobjstr_pdf = n;
    }
    char head[24];
    char *q = qqnint(head, n);
    std::memcpy(q, " 0 obj\n", 7);
    emit(head, static_cast<size_t>(q + 7 - head));
    if (n == st.nobj_pdf) st.nobj_pdf++;
    return 0;
}

void qqpdfbuf(const char *bytes, int n)
{
    if (!st.active || bytes == nullptr) return;
    settle_fill();
    settle_stroke();
    content(bytes, n < 0 ? std::strlen(bytes) : static_cast<size_t>(n));
    // The bytes may set colours of their own: the next colour is written.
    st.ir_pdf = st.ig_pdf = st.ib_pdf = -1;
    st.sr = st.sg = st.sb = -1;
}

void qqpdfadd(int part, int phase)
{
    if (!st.active) return;
    switch (part) {
    case 1:
        if (phase == 1)
            begin_stream();
        else
            end_stream();
        break;
    case 2:
        fonts();
        break;
    case 3:
        page_object();
        break;
    case 4:
        document_end();
        break;
    case 5:
        if (phase == 2) finish_image(true);
        break;
    default:
        break;
    }
}

void qqpdf1(const char *file, int w, int h, int options, int rotate, int *status)
{
    if (st.active) release();
    std::free(st.cbf2_pdf);
    const PdfAlloc alloc = st.alloc;
    st = PdfState{};
    st.alloc = alloc;
    st.iorgc_pdf = options & 1;
    st.ibfop_pdf = (options >> 1) & 1;
    st.nwidth_pdf = w;
    st.nheight_pdf = h;
    st.irot_pdf = rotate != 0;
    st.nobj_pdf = 3;
    st.nobj1_pdf = 3;
    st.ir_pdf = st.ig_pdf = st.ib_pdf = -1;
    st.sr = st.sg = st.sb = -1;
    st.fr = st.fg = st.fb = -1;
    st.wr = st.wg = st.wb = -1;
    st.icfnt_pdf = -1;
    st.ipold_pdf = 3;
    st.lw = 0.709f;
    st.lj = 2;
    st.lc = 2;
    std::snprintf(st.file, sizeof st.file, "%s", file != nullptr ? file : "");
    if (qqpdfobj(-1, 0) != 0) {
        *status = -2;
        return;
    }
    if (st.ibfop_pdf) {
        st.cbf2_pdf = static_cast<unsigned char *>(mem(nullptr, kDocStep));
        if (st.cbf2_pdf == nullptr) {
            qqpdfobj(-2, 0);
            *status = -2;
            return;
        }
        st.nmx2_pdf = kDocStep;
    } else {
        st.fp_pdf = std::fopen(st.file, "wb");
        if (st.fp_pdf == nullptr) {
            qqpdfobj(-2, 0);
            *status = -1;
            return;
        }
    }
    st.active = true;
    emit("%PDF-1.3\n");
    begin_stream();
    content("0.709 w\n2 J\n2 j\n");
    *status = 0;
}

void qqpdf2(float x, float y, int op)
{
    if (!st.active) return;
    if (st.img_skip && op >= 11 && op <= 14) {
        if (op == 14) st.img_skip = false;
        return;
    }
    switch (op) {
    case 1:
        end_document();
        break;
    case 2: {
        end_text();
        const int64_t kx = qqnkey(fin(x), 2), ky = qqnkey(fin(y), 2);
        if (st.ipold_pdf == 3) {
            // A path keeps its first segment even when it has no length,
            // so that a dot stays a dot. It may end in a fill: the fill
            // colour is set before it.
            settle_fill();
            if (!st.fill_path) settle_stroke();
            path_point(st.xold_pdf, st.yold_pdf, 'm');
        } else if (same_coord(kx, x, st.kxold, st.xold_pdf) && same_coord(ky, y, st.kyold, st.yold_pdf)) {
            // A point written as the last one was adds nothing to the path.
            break;
        }
        path_point(kx, ky, x, y, 'l');
        st.ipopt_pdf = 1;
        st.ipold_pdf = 2;
        st.xold_pdf = x;
        st.yold_pdf = y;
        st.kxold = kx;
        st.kyold = ky;
        break;
    }
    case 3:
        end_stroke();
        st.ipold_pdf = 3;
        st.xold_pdf = x;
        st.yold_pdf = y;
        break;
    case 4:
        new_page();
        break;
    case 5:
        end_text();
        if (st.ipopt_pdf) content("h\nf*\n");
        st.ipopt_pdf = 0;
        st.ipold_pdf = 3;
        break;
    case 6:
        before_drawing();
        st.lw = static_cast<float>(std::fmax(fin(x), 0.0));
        content(NumText().fix(st.lw, 3).text(" w\n"));
        break;
    case 7:
    case 8: {
        before_drawing();
        const int v = std::clamp(rnd(fin(x)), 0, 2);
        if (op == 7) {
            st.lj = v;
            content(NumText().num(v).text(" j\n"));
        } else {
            st.lc = v;
            content(NumText().num(v).text(" J\n"));
        }
        break;
    }
    case 9:
        // A miter limit below 1 is not a limit; readers refuse it.
        before_drawing();
        st.ml = static_cast<float>(std::fmax(fin(x), 1.0));
        st.ml_set = true;
        content(NumText().fix(st.ml, 3).text(" M\n"));
        break;
    case 10:
        begin_image(static_cast<int>(std::clamp(fin(x), 0.0, 1.0e7)), static_cast<int>(std::clamp(fin(y), 0.0, 1.0e7)));
        break;
    case 11:
        finish_image(true);
        break;
    case 12:
        before_drawing();
        content(NumText().text("1 0 0 1 ").fix(fin(x), 2).text(" ").fix(fin(y), 2).text(" cm\n"));
        break;
    case 13:
        before_drawing();
        content("0 1 -1 0 0 0 cm\n");
        break;
    case 14:
        before_drawing();
        content(NumText().fix(fin(x), 2).text(" 0 0 ").fix(fin(y), 2).text(" 0 0 cm\n"));
        content(NumText().text("/Image").num(st.imgn_pdf).text(" Do\n"));
        restore_state();
        break;
    default:
        break;
    }
}

void qqpdf3(int r, int g, int b, int mode)
{
    if (!st.active) return;
    end_stroke();
    r = std::clamp(r, 0, 255);
    g = std::clamp(g, 0, 255);
    b = std::clamp(b, 0, 255);
    if (mode == 1) {
        // Written before the next operator that may fill.
        st.fr = r;
        st.fg = g;
        st.fb = b;
        return;
    }
    // Written before the next operator that may stroke.
    st.wr = r;
    st.wg = g;
    st.wb = b;
}

void qqpdf4(float x, float y, float w, float h)
{
    if (!st.active) return;
    before_drawing();
    settle_fill();
    char buf[160];
    char *q = buf;
    for (float v : {x, y, w, h}) {
        q = qqnfix(q, fin(v), 2);
        *q++ = ' ';
    }
    std::memcpy(q, "re\nf\n", 5);
    content(buf, static_cast<size_t>(q + 5 - buf));
}

void qqpdf5(int code, const float matrix[6], int angle, int font, int size)
{
    if (!st.active || matrix == nullptr) return;
    end_stroke();
    font = std::clamp(font, 0, 34);
    settle_fill();  // characters are filled
    if (!st.ibt_pdf || font != st.icfnt_pdf || size != st.icpts_pdf) {
        end_text();
        content("BT\n", 3);
        content(NumText().text("/F").num(font + 1).text(" ").fix(size / 10.0, 1).text(" Tf\n"));
        st.ibt_pdf = 1;
        st.icfnt_pdf = font;
        st.icpts_pdf = size;
    }
    if (st.ifntop_pdf[font] == 0) st.ifntop_pdf[font] = 1;
    st.ifont_pdf = 1;
    char buf[240];
    char *q = buf;
    if (angle == 0 || angle == 90) {
        const char *head = angle == 0 ? "1 0 0 1 " : "0 1 -1 0 ";
        const size_t n = std::strlen(head);
        std::memcpy(q, head, n);
        q += n;
    }
    for (int i = angle == 0 || angle == 90 ? 4 : 0; i < 6; i++) {
        q = qqnfix(q, fin(matrix[i]), 2);
        *q++ = ' ';
    }
    std::memcpy(q, "Tm\n", 3);
    content(buf, static_cast<size_t>(q + 3 - buf));
    int c = code;
    if (c >= 127 && c <= 186)
        c = national[c - 127];
    else if (c > 186 || c < 32)
        c = ' ';
    // "(%c) Tj\n", or the code as an octal escape "(\\%o) Tj\n".
    char show[16];
    char *p = show;
    *p++ = '(';
    if (c > 126 || c == '(' || c == ')' || c == '\\') {
        *p++ = '\\';
        const unsigned u = static_cast<unsigned>(c);
        if (u >= 64) *p++ = static_cast<char>('0' + (u >> 6));
        if (u >= 8) *p++ = static_cast<char>('0' + ((u >> 3) & 7));
        *p++ = static_cast<char>('0' + (u & 7));
    } else {
        *p++ = static_cast<char>(c);
    }
    std::memcpy(p, ") Tj\n", 5);
    content(show, static_cast<size_t>(p + 5 - show));
}

void qqpdf6(char *buffer, int size, int *result)
{
    if (!st.held || st.cbf2_pdf == nullptr) {
        *result = -2;
        return;
    }
    if (st.ierr_pdf || st.nbyt_pdf > INT_MAX) {
        std::free(st.cbf2_pdf);
        st.cbf2_pdf = nullptr;
        st.held = false;
        *result = -1;
        return;
    }
    const int len = static_cast<int>(st.nbyt_pdf);
    if (size == 0) {
        *result = len;
        return;
    }
    if (size < len || buffer == nullptr) {
        *result = -3;
        return;
    }
    std::memcpy(buffer, st.cbf2_pdf, static_cast<size_t>(len));
    std::free(st.cbf2_pdf);
    st.cbf2_pdf = nullptr;
    st.held = false;
    *result = len;
}

void qqpdf7(const unsigned char *bytes, int n)
{
    if (!st.active || !st.in_image || bytes == nullptr || n <= 0) return;
    const size_t take = std::min(static_cast<size_t>(n), st.img_total - st.img_got);
    if (st.img_comp)
        std::memcpy(st.ibuf + st.img_got, bytes, take);
    else
        emit(bytes, take);
    st.img_got += take;
}

void qqpdf8(const char *data, int n, float x, float y, float w, float h, float px, float py, float pw, float ph,
            int compress, int rotate, int *status)
{
    *status = -1;
    if (!st.active || n < 0 || (data == nullptr && n > 0) || !(w > 0.0f) || !(h > 0.0f) || !std::isfinite(w) ||
        !std::isfinite(h))
        return;
    before_drawing();
    finish_image(false);
    end_stream();
    if (qqpdfobj(st.nobj_pdf, kForm) != 0) return;
    st.iformn_pdf++;
    emit("<< /Type /XObject /Subtype /Form\n");
    emit("   /FormType 1\n");
    EMITF("   /BBox [%d %d %d %d]\n", rnd(x), rnd(y), rnd(static_cast<double>(x) + w), rnd(static_cast<double>(y) + h));
    emit("   /Matrix [1 0 0 1 0 0]\n");
    emit("   /Resources << /ProcSet [/PDF] >>\n");
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(data);
    unsigned char *out = nullptr;
    size_t outlen = 0;
    if (compress && deflate_buf(bytes, static_cast<size_t>(n), &out, &outlen)) {
        EMITF("   /Length %lld\n", static_cast<long long>(outlen));
        emit("   /Filter /FlateDecode\n");
        emit(">>\n");
        emit("stream\n");
        emit(out, outlen);
    } else {
        if (compress)
            EMITF("   /Length %d >>\n", n);
        else {
            EMITF("   /Length %d\n", n);
            emit(">>\n");
        }
        emit("stream\n");
        emit(bytes, static_cast<size_t>(n));
    }
    std::free(out);
    emit("endstream\n");
    emit("endobj\n");
    begin_stream();
    settle_fill();  // the form draws in the colours in effect
    settle_stroke();
    save_state();
    if (rotate) {
        content(NumText().text("1 0 0 1 ").fix(fin(px - x), 2).text(" ").fix(fin(py - y + ph), 2).text(" cm\n"));
        content("0 -1 1 0 0 0 cm\n");
    } else {
        content(NumText().text("1 0 0 1 ").fix(fin(px - x), 2).text(" ").fix(fin(py - y), 2).text(" cm\n"));
        content("1 0 0 1 0 0 cm\n");
    }
    const float k = rotate ? std::fmin(pw / h, ph / w) : std::fmin(pw / w, ph / h);
    content(NumText().fix(fin(k), 2).text(" 0 0 ").fix(fin(k), 2).text(" 0 0 cm\n"));
    content(NumText().text("/Form").num(st.iformn_pdf).text(" Do\n"));
    restore_state();
    *status = 0;
}

namespace {

// A line setting goes through the dispatch as a pen move whose coordinates
// the device scale turns back into the value itself, so that it counts as
// a vector as every pen move does.
void pdf_setting(glbvar *rec, double value, int pen)
{
    const float s = rec->scale.dev;
    if (!(s > 0.0f)) return;
    const float v = static_cast<float>(value / s);
    xjdraw(rec, v, v, pen);
}

// Points per twentieth of a millimetre of the line-width records.
constexpr double kPdfWidth = 0.5 * 72.0 / 254.0;

void pdf_width(glbvar *rec, float width, bool whole)
{
    pdf_setting(rec, qqpswid(rec, width, whole) * kPdfWidth, 6);
    // A penwid width gets the miter limit of mitred joins again.
    if (!whole && rec->line.join == 0 && rec->line.miter >= 1.0f) qqlnml(rec, rec->line.miter);
}

void pdf_cap(glbvar *rec, int cap) { pdf_setting(rec, cap, 8); }

void pdf_join(glbvar *rec, int join) { pdf_setting(rec, join, 7); }

void pdf_miter(glbvar *rec, float limit)
{
    const double w = qqpsdbl(rec);
    pdf_setting(rec, limit * w * kPdfWidth, 9);
}

// A solid polygon: the path of its points, closed and filled with the
// even-odd rule.
void pdf_polygon(glbvar *rec, const float *x, const float *y, int n)
{
    xjdraw(rec, x[0], y[0], 3);
    st.fill_path = true;
    for (int i = 1; i < n; i++) xjdraw(rec, x[i], y[i], 2);
    xjdraw(rec, 0.0f, 0.0f, 5);
    st.fill_path = false;
}

void pdf_palette(glbvar *rec) { qqvvlt(rec->colour.table_no, rec->colour.table); }

void pdf_reverse(glbvar *rec) { qqsclr(rec, rec->colour.current); }

// The new page is started first and then given its background, so that the
// fill lands on the new page, not over the finished one.
void pdf_new_page(glbvar *rec)
{
    xjdraw(rec, 0.0f, 0.0f, 4);
    if (rec->modes.eff_screen != 2) {
        const int current = rec->colour.current;
        dbox(rec, 0.0f, 0.0f, static_cast<float>(rec->base.page_w + 1), static_cast<float>(rec->base.page_h + 1), 0);
        qqsclr(rec, current);
    }
    qqsclr(rec, rec->colour.current);
}

// A filled triangle: the fill colour is the table entry of colour number
// colour, the path is closed and filled with the even-odd rule; later
// fills of the page take the current colour again.
void pdf_triangle(glbvar *rec, const float x[3], const float y[3], int colour)
{
    qqstrk(rec);
    const int c = ((colour % 256) + 256) % 256, cur = ((rec->colour.current % 256) + 256) % 256;
    const int v = rec->colour.table[c];
    qqpdf3((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF, 1);
    xjdraw(rec, x[0], y[0], 3);
    st.fill_path = true;
    xjdraw(rec, x[1], y[1], 2);
    xjdraw(rec, x[2], y[2], 2);
    xjdraw(rec, 0.0f, 0.0f, 5);
    st.fill_path = false;
    if (c != cur) {
        const int u = rec->colour.table[cur];
        qqpdf3((u >> 16) & 0xFF, (u >> 8) & 0xFF, u & 0xFF, 1);
    }
}

}  // namespace

// Hardware text in the standard fonts through the text operation.
float pdf_text_advance(const glbvar *rec, int w, float h)
{
    const float asc = rec->text.hw_ascender > 0 ? static_cast<float>(rec->text.hw_ascender) : 1000.0f;
    return 0.28346458f * h * (1000.0f / asc) * static_cast<float>(w) / 40.0f;
}

void pdf_text(glbvar *rec, int code, float x, float y, float b, float)
{
    qqstrk(rec);
    const tvx_text &t = rec->text;
    const float px = x - b * t.sin_a, py = y - b * t.cos_a;
    float m[6] = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    qqdpnt(rec, px, py, &m[4], &m[5]);
    const int angle = qqdhwan(rec, px, py, true);
    const float a = static_cast<float>(angle) * 0.017453292f;
    m[0] = std::cos(a);
    m[1] = std::sin(a);
    m[2] = -m[1];
    m[3] = m[0];
    const float asc = t.hw_ascender > 0 ? static_cast<float>(t.hw_ascender) : 1000.0f;
    const float size = 10.0f * rec->scale.dev * static_cast<float>(t.height) * 1000.0f / asc + 0.5f;
    qqpdf5(code, m, angle, t.hw_font, size < 2.0e9f ? static_cast<int>(size) : 2000000000);
}

const WriterOps pdf_writer = {
    .header = pdf_header,
    .point = pdf_point,
    .colour = pdf_colour,
    .palette = pdf_palette,
    .reverse = pdf_reverse,
    .width = pdf_width,
    .cap = pdf_cap,
    .join = pdf_join,
    .miter = pdf_miter,
    .box = pdf_box,
    .polygon = pdf_polygon,
    .triangle = pdf_triangle,
    .new_page = pdf_new_page,
    .trailer = pdf_trailer,
    .text_advance = pdf_text_advance,
    .text = pdf_text,
};

extern "C" {

void pdfmod(const char *mode, const char *key)
{
    glbvar *rec = jqqlev(0, 0, "PDFMOD");
    if (rec == nullptr) return;
    const int m = jqqind("OFF +ON  ", 2, mode);
    if (m == 0) return;
    const int k = jqqind("COMP+BUFF", 2, key);
    if (k == 0) return;
    const int bit = 1 << (k - 1);
    if (m == 2)
        rec->opts.pdf_mode |= bit;
    else
        rec->opts.pdf_mode &= ~bit;
}

int pdfbuf(char *buffer, int size)
{
    glbvar *rec = jqqlev(0, 0, "PDFBUF");
    if (rec == nullptr) return 0;
    if (qqdfam(rec) != Family::Pdf) {
        qqserr("Output format is not PDF");
        warnin(101);
        return 0;
    }
    if ((rec->opts.pdf_mode / 2) % 2 != 1) {
        qqserr("Buffer output is not enabled for PDF");
        warnin(101);
        return 0;
    }
    if (size < 0) {
        warni1(2, size);
        return 0;
    }
    int result = 0;
    qqpdf6(buffer, size, &result);
    switch (result) {
    case -1:
        warnin(53);
        return 0;
    case -2:
        qqserr("Internal PDF buffer is empty");
        warnin(101);
        return 0;
    case -3:
        qqserr("Buffer too small for PDF file");
        warnin(101);
        return 0;
    default:
        return result;
    }
}

}  // extern "C"
