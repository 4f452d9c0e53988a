// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the fuzz targets share: reading structured values from the fuzzer's bytes, a program
// folder of their own, and the way a broken invariant ends the run.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace hpm::fuzz {

// Takes values from the front of the input; once it is used up every value reads as zero, so
// a short input still makes a complete (if dull) case.
class ByteReader {
  public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool empty() const { return pos_ >= size_; }

    uint8_t byte() { return empty() ? 0 : data_[pos_++]; }

    // Little-endian, `bytes` of them (at most 4).
    uint32_t number(int bytes) {
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= uint32_t{byte()} << (8 * i);
        return v;
    }

    bool flag() { return (byte() & 1) != 0; }

    // A length byte (below max_length) and that many bytes as UTF-8.
    QString text(int max_length) {
        const int length = byte() % max_length;
        return QString::fromUtf8(bytes(length));
    }

    QByteArray bytes(size_t length) {
        if (length > size_ - pos_ || empty())
            length = empty() ? 0 : size_ - pos_;
        QByteArray b(reinterpret_cast<const char*>(data_ + pos_), static_cast<qsizetype>(length));
        pos_ += length;
        return b;
    }

    QByteArray rest() { return bytes(size_ - pos_); }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Whether an input also takes the slow way through a real file, after the bytes in memory: every
// input when the seeds and regressions are replayed as a test, one in sixteen when fuzzing, so
// the fuzzer spends its time on the parsers.
inline bool also_through_a_file(const uint8_t* data, size_t size) {
#ifdef HPM_FUZZ_REPLAY
    (void)data;
    (void)size;
    return true;
#else
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i) sum += data[i];
    return sum / 4 % 16 == 0;
#endif
}

// One temporary program folder for the whole run: making a folder per input would cost more
// than the input itself. Each target overwrites or removes its files at the start of an input.
inline const QDir& scratch_folder() {
    static QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "fuzz: no temporary folder\n");
        std::abort();
    }
    static const QDir folder(dir.path());
    return folder;
}

}  // namespace hpm::fuzz

// A broken invariant is a finding: abort, so libFuzzer keeps the input and the replay fails.
#define HPM_FUZZ_CHECK(condition)                                                                  \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
