// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The INI store on any bytes: the readers must not fail on what a hand-edited or damaged pupil
// file holds, and what the writer reports as written must read back. The bytes are parsed and
// written in memory; now and then an input also goes through a real file, whose first write meets
// a bad disk in one of the ways a disk fails, or none, chosen by the input's bytes; a write
// that reports failure leaves the file as it was.
//
// Input: a section name, a key and a value (each a length byte and UTF-8), then the file.

#include <QFile>
#include <numeric>

#include "core/ini_file.h"
#include "fuzz_input.h"
#include "support/write_faults.h"

namespace {

// What a reader gives back for a value that was written: trimmed, and cut to 127 characters
// without splitting a surrogate pair.
QString as_read_back(QString value) {
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    value = value.trimmed();
    if (value.size() <= 127)
        return value;
    const qsizetype cut = value[126].isHighSurrogate() ? 126 : 127;
    return value.left(cut).trimmed();
}

QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The same write through a file on a disk that may fail.
void write_on_a_bad_disk(const QString& section, const QString& key, const QString& value,
                         const QByteArray& contents, unsigned choice) {
    const QString path = hpm::fuzz::scratch_folder().filePath(QStringLiteral("fuzz.ini"));
    {
        QFile file(path);
        HPM_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        HPM_FUZZ_CHECK(file.write(contents) == contents.size());
    }
    const QByteArray before = file_bytes(path);
    bool written = false;
    {
        constexpr hpm::WriteFault faults[] = {hpm::WriteFault::none, hpm::WriteFault::disk_full,
                                              hpm::WriteFault::short_write,
                                              hpm::WriteFault::rename_fails};
        hpm::testing::WriteFaults bad_disk(1, faults[choice % 4]);
        written = hpm::write_ini_string(section, key, value, path);
    }
    if (!written) {
        HPM_FUZZ_CHECK(file_bytes(path) == before);
    } else {
        HPM_FUZZ_CHECK(hpm::read_ini_string(section, key, path) == as_read_back(value));
        HPM_FUZZ_CHECK(hpm::write_ini_string(section, key, QStringLiteral("-7"), path));
        HPM_FUZZ_CHECK(hpm::read_ini_int(section, key, path) == -7);
        HPM_FUZZ_CHECK(hpm::read_ini_long(section, key, path) == -7);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hpm::fuzz::ByteReader in(data, size);
    const QString section = in.text(24);
    const QString key = in.text(24);
    const QString value = in.text(200);
    const QByteArray contents = in.rest();

    // The file functions read through the same parse, so the bytes stand for the file.
    hpm::IniDocument ini = hpm::parse_ini(contents);
    (void)ini.read_int(section, key);
    (void)ini.read_long(section, key);
    HPM_FUZZ_CHECK(ini.read_string(section, key).size() <= 127);

    // What the file would hold after the write, read back as a file is read.
    const auto written = [](const hpm::IniDocument& d) {
        return hpm::parse_ini(hpm::ini_text(d).toUtf8());
    };
    if (hpm::put_ini_values(ini, {{section, key, value}})) {
        HPM_FUZZ_CHECK(written(ini).read_string(section, key) == as_read_back(value));
        // A second write of the same key replaces the value where it stands.
        HPM_FUZZ_CHECK(hpm::put_ini_values(ini, {{section, key, QStringLiteral("-7")}}));
        const hpm::IniDocument again = written(ini);
        HPM_FUZZ_CHECK(again.read_int(section, key) == -7);
        HPM_FUZZ_CHECK(again.read_long(section, key) == -7);
        HPM_FUZZ_CHECK(again.lines.size() == ini.lines.size());
    }

    if (hpm::fuzz::also_through_a_file(data, size))
        write_on_a_bad_disk(section, key, value, contents, std::accumulate(data, data + size, 0u));
    return 0;
}
