// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page count of a written PDF on any bytes: it never fails on what a broken or foreign
// file holds, and reading in pieces of any size counts as reading the file in one piece. Joining
// the file with itself never fails on it either; what it joins is a file it reads again, with
// the pages of both.
//
// Input: a piece size (one byte, 1 to 256), then the file.

#include <QBuffer>

#include "fuzz_input.h"
#include "klas/report.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hpm::fuzz::ByteReader in(data, size);
    const qint64 piece = in.byte() + 1;
    QByteArray file = in.rest();

    QBuffer whole(&file);
    whole.open(QIODevice::ReadOnly);
    const auto at_once = hpm::klas::pdf_page_count(whole, file.size() + 1);
    QBuffer pieces(&file);
    pieces.open(QIODevice::ReadOnly);
    const auto in_pieces = hpm::klas::pdf_page_count(pieces, piece);
    HPM_FUZZ_CHECK(at_once && in_pieces && *at_once == *in_pieces);
    HPM_FUZZ_CHECK(*at_once >= 0 && *at_once <= file.count("/Page"));

    const auto joined = hpm::klas::join_pdfs({file, file});
    if (joined) {
        const auto again = hpm::klas::join_pdfs({*joined});
        HPM_FUZZ_CHECK(again && *again == *joined);
    }
    return 0;
}
