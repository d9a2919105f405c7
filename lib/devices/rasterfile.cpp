// The raster file writers: TIFF, PNG (own chunk writer, zlib-format deflate),
// PPM, BMP and GIF (own LZW encoder), the bitmap dump through the raster,
// PNG into a caller's buffer, and their settings. Every writer reads the
// raster row by row through the raster's row reader and writes each integer
// in the byte order its format prescribes, whatever the host's order.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "devices/compress.h"
#include "devices/devices.h"
#include "devices/pixeltarget.h"
#include "devices/raster.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// ---- Byte order and output ---------------------------------------------

void le16(std::vector<unsigned char> &v, uint32_t x)
{
    v.push_back(static_cast<unsigned char>(x & 0xFF));
    v.push_back(static_cast<unsigned char>((x >> 8) & 0xFF));
}

void le32(std::vector<unsigned char> &v, uint32_t x)
{
    le16(v, x & 0xFFFF);
    le16(v, x >> 16);
}

void be32(unsigned char *p, uint32_t x)
{
    p[0] = static_cast<unsigned char>(x >> 24);
    p[1] = static_cast<unsigned char>((x >> 16) & 0xFF);
    p[2] = static_cast<unsigned char>((x >> 8) & 0xFF);
    p[3] = static_cast<unsigned char>(x & 0xFF);
}

inline unsigned char red(int32_t c) { return static_cast<unsigned char>((static_cast<uint32_t>(c) >> 16) & 0xFF); }
inline unsigned char green(int32_t c) { return static_cast<unsigned char>((static_cast<uint32_t>(c) >> 8) & 0xFF); }
inline unsigned char blue(int32_t c) { return static_cast<unsigned char>(static_cast<uint32_t>(c) & 0xFF); }

// A binary output file that remembers a failed write; close() reports
// whether every byte reached the file. A file that is not closed complete
// (a failed write or close, or a writer that stopped half way) is removed,
// so that no truncated image is left behind as if all went well.
class OutFile {
public:
    explicit OutFile(const char *name) : f_(name ? std::fopen(name, "wb") : nullptr), name_(name ? name : "")
    {
        // Only a regular file is removed, never a device or a pipe.
        struct stat st;
        regular_ = f_ != nullptr && fstat(fileno(f_), &st) == 0 && S_ISREG(st.st_mode);
    }
    ~OutFile() { discard(); }
    OutFile(const OutFile &) = delete;
    OutFile &operator=(const OutFile &) = delete;
    bool opened() const { return f_ != nullptr; }
    void write(const void *p, size_t n)
    {
        if (n > 0 && !failed_ && std::fwrite(p, 1, n, f_) != n) failed_ = true;
    }
    void write(const std::vector<unsigned char> &v) { write(v.data(), v.size()); }
    bool close()
    {
        const bool bad = std::fclose(f_) != 0 || failed_;
        f_ = nullptr;
        if (bad && regular_) std::remove(name_.c_str());
        return !bad;
    }
    // Closes and removes a file whose contents are incomplete.
    void discard()
    {
        if (f_ == nullptr) return;
        std::fclose(f_);
        f_ = nullptr;
        if (regular_) std::remove(name_.c_str());
    }

private:
    FILE *f_;
    std::string name_;
    bool regular_ = false;
    bool failed_ = false;
};

template <typename T>
std::unique_ptr<T[]> alloc(size_t n)
{
    return std::unique_ptr<T[]>(new (std::nothrow) T[n > 0 ? n : 1]);
}

// Bytes of a w x h image of s bytes a pixel, plus extra bytes a row;
// false when the count does not fit.
bool image_bytes(int w, int h, int s, int extra, size_t *out)
{
    if (w < 1 || h < 1) return false;
    const unsigned long long row = static_cast<unsigned long long>(w) * s + extra;
    const unsigned long long total = row * static_cast<unsigned long long>(h);
    if (total / static_cast<unsigned long long>(h) != row || total > SIZE_MAX / 2) return false;
    *out = static_cast<size_t>(total);
    return true;
}

inline int clamp_palette(int npal) { return std::clamp(npal, 1, 256); }

// ---- PNG -------------------------------------------------------------------

// Where PNG bytes go: a file, or a caller buffer whose size 0 only counts.
struct PngSink {
    OutFile *file = nullptr;
    unsigned char *buffer = nullptr;
    long size = 0;
    long position = 0;
    bool too_small = false;

    bool raw(const unsigned char *p, long n)
    {
        if (file != nullptr) {
            file->write(p, static_cast<size_t>(n));
            return true;
        }
        const long next = qqpbuf(buffer, size, position, p, n);
        if (next == 0 && n > 0) {
            too_small = true;
            return false;
        }
        position = next;
        return true;
    }

    // A whole chunk: length, type, data, CRC over type and data. A chunk
    // that does not fit the buffer is not begun.
    bool chunk(const char *type, const unsigned char *data, size_t n)
    {
        const long total = static_cast<long>(n) + 12;
        if (file == nullptr && size != 0 && (position > size || total > size - position)) {
            too_small = true;
            return false;
        }
        unsigned char head[8];
        be32(head, static_cast<uint32_t>(n));
        std::memcpy(head + 4, type, 4);
        uint32_t crc = static_cast<uint32_t>(crc_update(0xFFFFFFFFu, head + 4, 4));
        crc = crc_update(crc, data, n) ^ 0xFFFFFFFFu;
        unsigned char tail[4];
        be32(tail, crc);
        return raw(head, 8) && (n == 0 || raw(data, static_cast<long>(n))) && raw(tail, 4);
    }

    static uint32_t crc_update(uint32_t crc, const unsigned char *p, size_t n);
};

const uint32_t *crc_table()
{
    static const std::vector<uint32_t> table = [] {
        std::vector<uint32_t> t(256);
        for (uint32_t n = 0; n < 256; n++) {
            uint32_t c = n;
            for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table.data();
}

uint32_t PngSink::crc_update(uint32_t crc, const unsigned char *p, size_t n)
{
    const uint32_t *t = crc_table();
    for (size_t i = 0; i < n; i++) crc = t[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

int png_encode(PngSink &sink, int device, int w, int h, const int32_t *table, int npal, int transp)
{
    const bool rgb = device < 0;
    const int s = rgb ? 3 : 1;
    size_t n = 0;
    if (!image_bytes(w, h, s, 1, &n) || n > UINT_MAX) return -2;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!sink.raw(signature, 8)) return 0;

    unsigned char ihdr[13];
    be32(ihdr, static_cast<uint32_t>(w));
    be32(ihdr + 4, static_cast<uint32_t>(h));
    ihdr[8] = 8;
    ihdr[9] = rgb ? 2 : 3;
    ihdr[10] = ihdr[11] = ihdr[12] = 0;
    if (!sink.chunk("IHDR", ihdr, 13)) return 0;

    if (!rgb) {
        const int k = clamp_palette(npal);
        std::vector<unsigned char> plte;
        for (int i = 0; i < k; i++) {
            plte.push_back(red(table[i]));
            plte.push_back(green(table[i]));
            plte.push_back(blue(table[i]));
        }
        if (!sink.chunk("PLTE", plte.data(), plte.size())) return 0;
    }
    if (transp == 1) {
        // Indexed: palette entry 0 transparent; true colour: white.
        static const unsigned char zero[1] = {0};
        static const unsigned char white[6] = {0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF};
        if (!(rgb ? sink.chunk("tRNS", white, 6) : sink.chunk("tRNS", zero, 1))) return 0;
    }

    auto image = alloc<unsigned char>(n);
    if (!image) return -2;
    const size_t row = n / static_cast<size_t>(h);
    for (int y = 0; y < h; y++) {
        unsigned char *r = image.get() + static_cast<size_t>(y) * row;
        r[0] = 0;  // filter type None
        qqvrdr(r + 1, 0, y, rgb ? -w : w, 1);
    }

    // The whole image is compressed in one call.
    const size_t bound = qqzbound(n);
    if (bound > UINT_MAX) return -2;
    auto out = alloc<unsigned char>(bound);
    if (!out) return -2;
    const size_t total = qqzip(image.get(), n, out.get(), bound);
    if (total == 0) return -3;
    image.reset();

    // One IDAT normally; a stream longer than a chunk may hold is split.
    const size_t max_chunk = 0x7FFFFFFF;
    size_t at = 0;
    do {
        const size_t len = std::min(max_chunk, total - at);
        if (!sink.chunk("IDAT", out.get() + at, len)) return 0;
        at += len;
    } while (at < total);
    if (!sink.chunk("IEND", nullptr, 0)) return 0;
    return 0;
}

// ---- GIF -------------------------------------------------------------------

// Packs LZW codes least significant bit first into sub-blocks of 255 bytes.
class GifBits {
public:
    explicit GifBits(OutFile &f) : f_(f) { std::memset(buf_, 0, sizeof buf_); }
    void put(int code, int size)
    {
        uint32_t v = static_cast<uint32_t>(code);
        int bits = size;
        while (bits > 0) {
            buf_[full_] = static_cast<unsigned char>(buf_[full_] | ((v << (8 - free_)) & 0xFF));
            const int take = std::min(free_, bits);
            v >>= take;
            bits -= take;
            free_ -= take;
            if (free_ == 0) {
                full_++;
                buf_[full_] = 0;
                free_ = 8;
            }
        }
        if (full_ >= 255) {
            const unsigned char len = 255;
            f_.write(&len, 1);
            f_.write(buf_, 255);
            std::memmove(buf_, buf_ + 255, static_cast<size_t>(full_ - 255 + 1));
            full_ -= 255;
            std::memset(buf_ + full_ + 1, 0, sizeof buf_ - static_cast<size_t>(full_) - 1);
        }
    }
    // The last sub-block: the completed bytes and the current one.
    void flush()
    {
        const unsigned char len = static_cast<unsigned char>(full_ + 1);
        f_.write(&len, 1);
        f_.write(buf_, static_cast<size_t>(full_) + 1);
    }

private:
    OutFile &f_;
    unsigned char buf_[260];
    int full_ = 0;  // complete bytes held
    int free_ = 8;  // free bits of the current byte
};

constexpr int kGifTable = 5021;

void lzw_encode(GifBits &bits, const unsigned char *pix, size_t n, uint16_t *codes, uint16_t *prefixes,
                unsigned char *suffixes)
{
    auto clear = [&]() { std::fill(codes, codes + kGifTable, static_cast<uint16_t>(0xFFFF)); };
    int size = 9, next = 258;
    bits.put(256, size);
    clear();
    int prefix = pix[0];
    for (size_t i = 1; i < n; i++) {
        const int c = pix[i];
        int h = (c << 4) ^ prefix;
        const int d = h == 0 ? 1 : kGifTable - h;
        while (codes[h] != 0xFFFF && !(prefixes[h] == prefix && suffixes[h] == c)) {
            h -= d;
            if (h < 0) h += kGifTable;
        }
        if (codes[h] != 0xFFFF) {
            prefix = codes[h];
            continue;
        }
        codes[h] = static_cast<uint16_t>(next);
        prefixes[h] = static_cast<uint16_t>(prefix);
        suffixes[h] = static_cast<unsigned char>(c);
        bits.put(prefix, size);
        prefix = c;
        if (next == (1 << size)) size++;
        next++;
        if (next == 4095) {
            bits.put(256, size);
            next = 258;
            size = 9;
            clear();
        }
    }
    bits.put(prefix, size);
    bits.put(257, size);
    bits.flush();
}

// ---- TIFF directory ----------------------------------------------------------

struct TiffEntry {
    uint16_t tag, type;
    uint32_t count, value;
};

void tiff_entry(std::vector<unsigned char> &v, const TiffEntry &e)
{
    le16(v, e.tag);
    le16(v, e.type);
    le32(v, e.count);
    if (e.type == 3 && e.count == 1) {
        le16(v, e.value);  // a SHORT sits in the first two bytes
        le16(v, 0);
    } else {
        le32(v, e.value);
    }
}

// Palette files get every entry an index of the raster can name, whatever
// the colour table: a program may draw in any of the 256 colour numbers
// with the small tables too, and a palette shorter than the indices used
// makes a file readers refuse.
int palette_size(const glbvar *)
{
    return 256;
}

int mod256(int n) { return ((n % 256) + 256) % 256; }

}  // namespace

uint32_t qqpcrc(const unsigned char *bytes, size_t n)
{
    return PngSink::crc_update(0xFFFFFFFFu, bytes, n) ^ 0xFFFFFFFFu;
}

long qqpbuf(unsigned char *buffer, long size, long position, const unsigned char *bytes, long n)
{
    if (size == 0) return position + n;
    if (n < 0 || position < 0 || position > size || n > size - position) return 0;
    if (n > 0) std::memcpy(buffer + position, bytes, static_cast<size_t>(n));
    return position + n;
}

int qqppng(const char *name, unsigned char *buffer, long size, long *length, int device, int width, int height,
           const int32_t *table, int npal, int transp)
{
    PngSink sink;
    if (length == nullptr) {
        OutFile file(name);
        if (!file.opened()) return -1;
        sink.file = &file;
        const int status = png_encode(sink, device, width, height, table, npal, transp);
        if (status != 0) {
            file.discard();
            return status;
        }
        return file.close() ? 0 : -1;
    }
    sink.buffer = buffer;
    sink.size = buffer == nullptr ? 0 : size;
    if (size < 0) sink.size = -1;  // nothing fits a negative size
    const int status = png_encode(sink, device, width, height, table, npal, transp);
    *length = (status == 0 && !sink.too_small) ? sink.position : 0;
    return status;
}

int qqpppm(const char *name, int device, int width, int height, const int32_t *table)
{
    size_t total = 0;
    if (!image_bytes(width, height, 3, 0, &total)) return -2;
    auto row = alloc<unsigned char>(static_cast<size_t>(width) * 3);
    auto idx = alloc<unsigned char>(static_cast<size_t>(width));
    if (!row || !idx) return -2;
    OutFile f(name);
    if (!f.opened()) return -1;
    char head[64];
    const int n = qqfmt(head, sizeof head, "P6\n%d %d\n255\n", width, height);
    f.write(head, static_cast<size_t>(n));
    for (int y = 0; y < height; y++) {
        if (device < 0) {
            qqvrdr(row.get(), 0, y, -width, 1);
        } else {
            qqvrdr(idx.get(), 0, y, width, 1);
            for (int x = 0; x < width; x++) {
                const int32_t c = table[idx[x]];
                row[3 * x] = red(c);
                row[3 * x + 1] = green(c);
                row[3 * x + 2] = blue(c);
            }
        }
        f.write(row.get(), static_cast<size_t>(width) * 3);
    }
    return f.close() ? 0 : -1;
}

int qqpbmp(const char *name, int device, int width, int height, const int32_t *table, int npal)
{
    const bool rgb = device < 0;
    const int s = rgb ? 3 : 1;
    if (width < 1 || height < 1) return -2;
    const unsigned long long L = (static_cast<unsigned long long>(width) * s + 3) / 4 * 4;
    const int k = rgb ? 0 : clamp_palette(npal);
    const unsigned long long image = L * static_cast<unsigned long long>(height);
    const unsigned long long file_size = 54ull + image + 4ull * static_cast<unsigned>(k);
    if (file_size > UINT32_MAX) return -2;
    auto row = alloc<unsigned char>(static_cast<size_t>(L));
    if (!row) return -2;
    OutFile f(name);
    if (!f.opened()) return -1;
    std::vector<unsigned char> h;
    h.push_back('B');
    h.push_back('M');
    le32(h, static_cast<uint32_t>(file_size));
    le16(h, 0);
    le16(h, 0);
    le32(h, 54u + 4u * static_cast<uint32_t>(k));
    le32(h, 40);
    le32(h, static_cast<uint32_t>(width));
    le32(h, static_cast<uint32_t>(height));
    le16(h, 1);
    le16(h, rgb ? 24 : 8);
    le32(h, 0);
    le32(h, static_cast<uint32_t>(image));
    le32(h, 2500);
    le32(h, 2500);
    le32(h, static_cast<uint32_t>(k));
    le32(h, static_cast<uint32_t>(k));
    for (int i = 0; i < k; i++) {
        h.push_back(blue(table[i]));
        h.push_back(green(table[i]));
        h.push_back(red(table[i]));
        h.push_back(0);
    }
    f.write(h);
    for (int y = height - 1; y >= 0; y--) {
        std::memset(row.get(), 0, static_cast<size_t>(L));
        qqvrdr(row.get(), 0, y, rgb ? -width : width, 1);
        if (rgb)
            for (int x = 0; x < width; x++) std::swap(row[3 * x], row[3 * x + 2]);
        f.write(row.get(), static_cast<size_t>(L));
    }
    return f.close() ? 0 : -1;
}

int qqpgif(const char *name, int, int width, int height, const int32_t *table, int back, int transp)
{
    // The logical screen holds 16-bit sizes.
    if (width < 1 || height < 1 || width > 65535 || height > 65535) return -3;
    size_t n = 0;
    if (!image_bytes(width, height, 1, 0, &n)) return -2;
    auto codes = alloc<uint16_t>(kGifTable);
    auto prefixes = alloc<uint16_t>(kGifTable);
    auto suffixes = alloc<unsigned char>(kGifTable);
    auto pix = alloc<unsigned char>(n);
    if (!codes || !prefixes || !suffixes || !pix) return -2;
    // Colour indices whatever the raster holds (nearest palette entries
    // for a true-colour raster).
    qqvrdr(pix.get(), 0, 0, width, height);
    OutFile f(name);
    if (!f.opened()) return -1;
    std::vector<unsigned char> h = {'G', 'I', 'F', '8', static_cast<unsigned char>(transp == 1 ? '9' : '7'), 'a'};
    le16(h, static_cast<uint32_t>(width));
    le16(h, static_cast<uint32_t>(height));
    h.push_back(0xF7);
    h.push_back(static_cast<unsigned char>(back & 0xFF));
    h.push_back(0);
    for (int i = 0; i < 256; i++) {
        h.push_back(red(table[i]));
        h.push_back(green(table[i]));
        h.push_back(blue(table[i]));
    }
    if (transp == 1) {
        const unsigned char gce[8] = {0x21, 0xF9, 0x04, 0x01, 0, 0, static_cast<unsigned char>(back & 0xFF), 0};
        h.insert(h.end(), gce, gce + 8);
    }
    h.push_back(0x2C);
    le16(h, 0);
    le16(h, 0);
    le16(h, static_cast<uint32_t>(width));
    le16(h, static_cast<uint32_t>(height));
    h.push_back(0);
    h.push_back(8);
    f.write(h);
    GifBits bits(f);
    lzw_encode(bits, pix.get(), n, codes.get(), prefixes.get(), suffixes.get());
    const unsigned char end[2] = {0x00, 0x3B};
    f.write(end, 2);
    return f.close() ? 0 : -1;
}

namespace {

// Where the parts of a TIFF file of one strip per row lie: the directory of
// n entries at 8, then the strip offsets and byte counts, the resolutions
// (at R) with the bits per sample or the colour map, and the image at D.
struct TiffLayout {
    bool rgb;
    uint32_t s, w, h, n, rowbytes;
    uint16_t size_type, count_type;
    unsigned long long count_size, offsets_at, counts_at, R, D;
};

TiffLayout tiff_layout(bool rgb, int width, int height)
{
    TiffLayout L{};
    L.rgb = rgb;
    L.s = rgb ? 3 : 1;
    L.w = static_cast<uint32_t>(width);
    L.h = static_cast<uint32_t>(height);
    L.n = rgb ? 13 : 14;
    // Sizes beyond 16 bits are written as LONG values.
    L.size_type = (L.w > 65535 || L.h > 65535) ? 4 : 3;
    L.rowbytes = L.w * L.s;
    L.count_type = L.rowbytes > 65535 ? 4 : 3;
    L.count_size = L.count_type == 4 ? 4 : 2;
    L.offsets_at = 12ull * L.n + 14;
    L.counts_at = L.offsets_at + 4ull * L.h;
    L.R = L.counts_at + L.count_size * L.h;
    L.D = L.R + (rgb ? 22 : 1552);
    return L;
}

// Everything before the image: header, directory, strip offsets and byte
// counts, resolutions, and the bits per sample or the colour map.
void tiff_head(std::vector<unsigned char> &v, const TiffLayout &L, const int32_t *table, int res, int unit)
{
    v = {'I', 'I'};
    le16(v, 42);
    le32(v, 8);
    le16(v, L.n);
    // An array of values that fits the 4-byte value field stands there
    // instead of at its offset, as readers expect (one strip offset; one or
    // two short strip byte counts).
    const uint32_t offsets_value = L.h == 1 ? static_cast<uint32_t>(L.D) : static_cast<uint32_t>(L.offsets_at);
    const uint32_t counts_value = L.count_size * L.h <= 4 ? L.rowbytes : static_cast<uint32_t>(L.counts_at);
    const TiffEntry entries[] = {
        {254, 4, 1, 0},
        {256, L.size_type, 1, L.w},
        {257, L.size_type, 1, L.h},
        {258, 3, L.rgb ? 3u : 1u, L.rgb ? static_cast<uint32_t>(L.R + 16) : 8u},
        {259, 3, 1, 1},
        {262, 3, 1, L.rgb ? 2u : 3u},
        {273, 4, L.h, offsets_value},
        {277, 3, 1, L.s},
        {278, 3, 1, 1},
        {279, L.count_type, L.h, counts_value},
        {282, 5, 1, static_cast<uint32_t>(L.R)},
        {283, 5, 1, static_cast<uint32_t>(L.R + 8)},
        {296, 3, 1, static_cast<uint32_t>(unit)},
        {320, 3, 768, static_cast<uint32_t>(L.R + 16)},
    };
    for (uint32_t i = 0; i < L.n; i++) {
        const TiffEntry &e = entries[i];
        if (e.type == 3 && e.count == 2) {  // two SHORT byte counts inline
            le16(v, e.tag);
            le16(v, e.type);
            le32(v, e.count);
            le16(v, L.rowbytes);
            le16(v, L.rowbytes);
        } else {
            tiff_entry(v, e);
        }
    }
    le32(v, 0);
    for (uint32_t i = 0; i < L.h; i++)
        le32(v, static_cast<uint32_t>(L.D + static_cast<unsigned long long>(i) * L.rowbytes));
    for (uint32_t i = 0; i < L.h; i++) {
        if (L.count_type == 4)
            le32(v, L.rowbytes);
        else
            le16(v, L.rowbytes);
    }
    const uint32_t r = static_cast<uint32_t>(std::max(res, 0));
    le32(v, r);
    le32(v, 1);
    le32(v, r);
    le32(v, 1);
    if (L.rgb) {
        le16(v, 8);
        le16(v, 8);
        le16(v, 8);
    } else {
        for (int c = 0; c < 3; c++)
            for (int i = 0; i < 256; i++) {
                const uint32_t byte = c == 0 ? red(table[i]) : c == 1 ? green(table[i]) : blue(table[i]);
                le16(v, byte * 257);
            }
    }
}

}  // namespace

int qqptif(const char *name, int device, int width, int height, const int32_t *table, int res, int unit)
{
    const bool rgb = device < 0;
    size_t image = 0;
    if (!image_bytes(width, height, rgb ? 3 : 1, 0, &image)) return -2;
    const TiffLayout L = tiff_layout(rgb, width, height);
    if (L.D + image > UINT32_MAX) return -2;
    auto row = alloc<unsigned char>(L.rowbytes);
    if (!row) return -2;
    OutFile f(name);
    if (!f.opened()) return -1;
    std::vector<unsigned char> v;
    tiff_head(v, L, table, res, unit);
    f.write(v);
    for (int y = 0; y < height; y++) {
        qqvrdr(row.get(), 0, y, rgb ? -width : width, 1);
        f.write(row.get(), L.rowbytes);
    }
    return f.close() ? 0 : -1;
}

namespace {

// The file writers read the virtual raster. A pixel target other than the
// virtual raster (a window) is saved through a virtual raster of its size
// filled from the target, which the writers then read like any raster. The
// target's clip box is kept; the raster goes when the guard does.
class WindowRaster {
public:
    explicit WindowRaster(glbvar *rec)
        : source_(pixel_target(rec->base.device)), active_(&source_ != &raster_pixels)
    {
        if (!active_) return;
        const RasterShared saved = qqvshr();
        const bool own = !source_.held();
        if (own && !source_.hold()) return;
        int w = rec->window.w, h = rec->window.h;
        const int rgb = rec->image.img_format == 1 ? 1 : 0;
        if (qqvini(rec->base.page_w, rec->base.page_h, &w, &h, 1, saved.irev, rgb) == 0) {
            qqvshr() = saved;
            std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
            const int n = rgb ? -w : w;
            for (int y = 0; y < h; y++) {
                source_.read_rows(row.data(), 0, y, n, 1);
                qqvrow(row.data(), 0, y, n);
            }
            ready_ = true;
        }
        qqvshr() = saved;
        if (own) source_.release();
    }
    ~WindowRaster()
    {
        if (active_) qqvfin();
    }
    // Whether there is a raster to save.
    bool ready() const { return active_ ? ready_ : qqvhas(); }

private:
    const PixelOps &source_;
    bool active_;
    bool ready_ = false;
};

}  // namespace

int qqrfil(glbvar *rec, const char *name, int kind)
{
    qqstrk(rec);
    const int npal = palette_size(rec);
    const WindowRaster window(rec);
    if (!window.ready()) {
        warnin(53);
        return 53;
    }
    const int device = rec->image.img_format == 1 ? -rec->base.device : rec->base.device;
    const int w = rec->window.w, h = rec->window.h;
    const int32_t *table = rec->colour.table;
    int status = 0;
    switch (kind) {
    case 1:
        status = qqptif(name, device, w, h, table, rec->opts.tiff_res, rec->opts.tiff_unit);
        break;
    case 2: {
        const int st = qqvfil(name, 0);
        status = st == 1 ? -1 : st == 2 ? -2 : 0;
        break;
    }
    case 4:
        status = qqppng(name, nullptr, 0, nullptr, device, w, h, table, npal, rec->opts.png_transp);
        break;
    case 5:
        status = qqpppm(name, device, w, h, table);
        break;
    case 6:
        status = qqpbmp(name, device, w, h, table, npal);
        break;
    case 7:
        status = qqpgif(name, device, w, h, table, mod256(rec->colour.back), rec->opts.gif_opt);
        break;
    default:
        return -1;
    }
    if (status == -1) {
        warnc1(36, name);
        return 36;
    }
    if (status == -2) {
        warnin(53);
        return 53;
    }
    if (status != 0 && kind == 4) {
        qqserr("ZLIB error");
        warnin(101);
        return -1;
    }
    if (status == -3 && kind == 7) {
        // The logical screen of a GIF holds 16-bit sizes: a refused size,
        // no file error.
        qqserr("image too large for GIF");
        warnin(101);
        return -1;
    }
    if (status != 0) {
        warnc1(36, name);  // an image this format cannot hold
        return 36;
    }
    return 0;
}

namespace {

// The public writers: a window or raster saved under a unique name.
void save_raster(const char *routine, const char *name, int kind)
{
    glbvar *rec = jqqlev(1, 3, routine);
    if (rec == nullptr) return;
    if (!qqdcap(rec, kCapRaster)) {
        warnin(40);
        return;
    }
    char file[TVX_NAME_FIELD];
    if (!qqfnam(name, file) || !gfilnn(rec, file)) return;
    // A picture saved during the plot reports its own failure; the plot's
    // file is not touched by it.
    qqrfil(rec, file, kind);
}

// OFF/ON of a "TRAN" option.
void transparency(const char *mode, const char *key, int32_t *field)
{
    char k[5] = {0};
    for (int i = 0; i < 4 && key != nullptr && key[i] != '\0'; i++)
        k[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[i])));
    if (std::strcmp(k, "TRAN") != 0) {
        warnc1(2, key != nullptr ? key : "");
        return;
    }
    const int i = jqqind("OFF +ON  ", 2, mode);
    if (i == 0) return;
    *field = i - 1;
}

}  // namespace

extern "C" {

void rtiff(const char *name)
{
    try {
        save_raster("RTIFF", name, 1);
    } catch (...) {
        qqexcp();
    }
}

void rpng(const char *name)
{
    try {
        save_raster("RPNG", name, 4);
    } catch (...) {
        qqexcp();
    }
}

void rppm(const char *name)
{
    try {
        save_raster("RPPM", name, 5);
    } catch (...) {
        qqexcp();
    }
}

void rbmp(const char *name)
{
    try {
        save_raster("RBMP", name, 6);
    } catch (...) {
        qqexcp();
    }
}

void rgif(const char *name)
{
    try {
        save_raster("RGIF", name, 7);
    } catch (...) {
        qqexcp();
    }
}

int rbfpng(char *buffer, int size)
{
    try {
        glbvar *rec = jqqlev(1, 3, "RBFPNG");
        if (rec == nullptr) return 0;
        if (!qqdcap(rec, kCapRaster)) {
            warnin(40);
            return 0;
        }
        qqstrk(rec);
        const WindowRaster window(rec);
        if (!window.ready()) {
            warnin(53);
            return 0;
        }
        const int device = rec->image.img_format == 1 ? -rec->base.device : rec->base.device;
        long length = 0;
        const int status = qqppng(nullptr, reinterpret_cast<unsigned char *>(buffer), size, &length, device,
                                  rec->window.w, rec->window.h, rec->colour.table, palette_size(rec),
                                  rec->opts.png_transp);
        if (status == -2) {
            warnin(53);
            return 0;
        }
        if (status != 0) {
            qqserr("ZLIB error");
            warnin(101);
            return 0;
        }
        if (length == 0) {
            qqserr("Buffer too small for PNG file");
            warnin(101);
            return 0;
        }
        if (length > INT_MAX) {
            warnin(53);
            return 0;
        }
        return static_cast<int>(length);
    } catch (...) {
        qqexcp();
        return 0;
    }
}

void tifmod(int value, const char *unit, const char *key)
{
    glbvar *rec = jqqlev(0, 0, "TIFMOD");
    if (rec == nullptr) return;
    if (jqqind("RESO", 1, key) == 0) return;
    const int u = jqqind("INCH+CM  ", 2, unit);
    if (u == 0) return;
    if (value < 1) {
        warni1(2, value);
        return;
    }
    rec->opts.tiff_res = value;
    rec->opts.tiff_unit = u == 1 ? 2 : 3;
}

void pngmod(const char *mode, const char *key)
{
    glbvar *rec = jqqlev(0, 0, "PNGMOD");
    if (rec != nullptr) transparency(mode, key, &rec->opts.png_transp);
}

void gifmod(const char *mode, const char *key)
{
    glbvar *rec = jqqlev(0, 0, "GIFMOD");
    if (rec != nullptr) transparency(mode, key, &rec->opts.gif_opt);
}

void imgfmt(const char *format)
{
    glbvar *rec = jqqlev(0, 0, "IMGFMT");
    if (rec == nullptr) return;
    char k[4] = {0};
    for (int i = 0; i < 3 && format != nullptr && format[i] != '\0'; i++)
        k[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(format[i])));
    if (std::strcmp(k, "IND") == 0)
        rec->image.img_format = 0;
    else if (std::strcmp(k, "RGB") == 0)
        rec->image.img_format = 1;
    else
        warnc1(2, format != nullptr ? format : "");
}

}  // extern "C"
