// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pupil lock's file on any bytes: whatever a hand-edited, torn or foreign lock file holds,
// reading it must not fail, and an owner that was written (its progress and stale age too) must
// read back as itself.
//
// Input: an owner (host name and program as length byte and UTF-8, a machine id as length byte
// and bytes, a 4-byte process id), a file name (length byte and UTF-8), then the lock file.

#include "fuzz_input.h"
#include "pupil/pupil_lock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hpm::fuzz::ByteReader in(data, size);
    hpm::LockOwner written;
    written.host_name = in.text(64);
    written.program = in.text(32);
    written.machine_id = in.bytes(in.byte() % 64);
    written.pid = in.number(4);
    const QString name = in.text(64);
    const QByteArray file = in.rest();

    if (const auto owner = hpm::parse_lock_file(file)) {
        HPM_FUZZ_CHECK(!owner->host_name.isEmpty() && owner->pid > 0);
        // Whatever a lock said, written again it is read whole, not cut by the reader's cap.
        const QByteArray again = hpm::lock_file_bytes(*owner);
        HPM_FUZZ_CHECK(again.size() < 4096);
        HPM_FUZZ_CHECK(hpm::parse_lock_file(again) == *owner);
    }

    const auto read_back = hpm::parse_lock_file(hpm::lock_file_bytes(written));
    if (written.host_name.isEmpty() || written.pid <= 0)
        HPM_FUZZ_CHECK(!read_back);
    else
        HPM_FUZZ_CHECK(read_back == written);

    // A pupil's own files are never taken for the locking's.
    const bool helper = hpm::is_class_folder_helper_file(name);
    for (const auto* ending : {".ini", ".log", ".dat"})
        HPM_FUZZ_CHECK(!(helper && name.endsWith(QLatin1String(ending), Qt::CaseInsensitive)));
    return 0;
}
