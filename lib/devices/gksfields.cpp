// Reading a GKSVEX file line by line out of large blocks, and cutting each
// line into its fields for the decoder.
#include "devices/gksfields.h"

#include <cstring>

namespace gksvex {

Reader::Reader(std::FILE *f) : file_(f), buf_(1 << 16) {}

bool Reader::line(const char **text, size_t *len)
{
    // Gives the bytes from start_ to stop, without a carriage return that
    // ends them.
    const auto give = [&](size_t stop) {
        size_t n = stop - start_;
        if (n > 0 && buf_[start_ + n - 1] == '\r') --n;
        *text = &buf_[start_];
        *len = n;
    };
    for (;;) {
        const char *nl =
            start_ < end_ ? static_cast<const char *>(std::memchr(&buf_[start_], '\n', end_ - start_)) : nullptr;
        if (nl != nullptr) {
            const size_t stop = static_cast<size_t>(nl - &buf_[0]);
            give(stop);
            start_ = stop + 1;
            return true;
        }
        if (eof_) {
            if (start_ == end_) return false;
            give(end_);
            start_ = end_;
            return true;
        }
        if (start_ == 0 && end_ == buf_.size()) {
            // A line longer than the block: its start is given, the rest
            // is read over.
            give(end_);
            skipping_ = true;
            start_ = end_;
            return true;
        }
        std::memmove(&buf_[0], &buf_[start_], end_ - start_);
        end_ -= start_;
        start_ = 0;
        const size_t got = std::fread(&buf_[end_], 1, buf_.size() - end_, file_);
        if (got == 0) eof_ = true;
        end_ += got;
        if (skipping_) {
            const char *e = static_cast<const char *>(std::memchr(&buf_[0], '\n', end_));
            if (e == nullptr) {
                end_ = 0;
                continue;
            }
            start_ = static_cast<size_t>(e - &buf_[0]) + 1;
            skipping_ = false;
        }
    }
}

bool Reader::fields_of_next_line()
{
    const char *text = nullptr;
    size_t len = 0;
    if (!line(&text, &len)) return false;
    if (len > 80) len = 80;
    count_ = 0;
    at_ = 0;
    size_t col = 0;
    for (; col + 10 <= len; col += 10) fields_[count_++] = text + col;
    if (col < len) {
        // A field cut short by the end of the line reads as if blanks
        // filled it.
        std::memset(padded_, ' ', sizeof padded_);
        std::memcpy(padded_, text + col, len - col);
        fields_[count_++] = padded_;
    }
    return true;
}

}  // namespace gksvex
