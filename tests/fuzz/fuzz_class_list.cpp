// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The class list and the reset memory on any bytes: every listed name is one the overview can
// compare with a pupil's hele_naam, a reset entry is two counts of at least 0 or nothing, and a
// class set entry two such counts and a file name, or nothing.
//
// Input: the bytes of klaslijst.txt, read as the reset memory's file as well.

#include <cstdint>

#include "fuzz_input.h"
#include "klas/class_list.h"
#include "klas/reset_memory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const hpm::klas::ClassList list = hpm::klas::parse_class_list(bytes);
    for (qsizetype i = 0; i < list.names.size(); ++i) {
        const QString& name = list.names[i];
        HPM_FUZZ_CHECK(!name.isEmpty() && name.size() <= 127);
        // Already in the form compared: reading it again changes nothing.
        HPM_FUZZ_CHECK(hpm::klas::comparable_name(name) == name);
        HPM_FUZZ_CHECK(list.names.indexOf(name) == i);
    }
    const hpm::klas::ResetMemory memory = hpm::klas::parse_reset_memory(bytes);
    for (const QString& key :
         {QStringLiteral("janVri"), QStringLiteral("anna Özt"), QStringLiteral("a")}) {
        if (const auto p = memory.point(key))
            HPM_FUZZ_CHECK(p->trail_sums >= 0 && p->sessions >= 0);
        if (const auto c = memory.class_set(key))
            HPM_FUZZ_CHECK(c->volgende_som >= 0 && c->maxsomeff >= 0 &&
                           !c->sommenbestand.isEmpty() &&
                           c->sommenbestand.trimmed() == c->sommenbestand);
    }
    return 0;
}
