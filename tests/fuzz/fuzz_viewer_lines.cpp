// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A viewer's text read line by line on any bytes: every line decoded on its own must give the
// same text as decoding the whole file and splitting it, whatever the encoding, the byte-order
// mark, the mix of line breaks or a stray byte at the end.
//
// Input: the file's bytes.

#include "app/viewer_text.h"
#include "core/text_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const hpm::ViewerLines lines(bytes);
    const QStringList whole = hpm::split_lines(hpm::decode_text(bytes));
    HPM_FUZZ_CHECK(lines.count() == whole.size());
    for (qsizetype i = 0; i < lines.count(); ++i) HPM_FUZZ_CHECK(lines.line(i) == whole[i]);
    return 0;
}
