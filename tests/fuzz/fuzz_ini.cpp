// The INI store on any file: the readers must not fail on what a hand-edited or damaged pupil
// file holds, and what the writer reports as written must read back. The first write meets a
// bad disk in one of the ways a disk fails, or none, chosen by the input's bytes; a write that
// reports failure leaves the file as it was.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hpm::fuzz::ByteReader in(data, size);
    const QString section = in.text(24);
    const QString key = in.text(24);
    const QString value = in.text(200);
    const QString path = hpm::fuzz::scratch_folder().filePath(QStringLiteral("fuzz.ini"));
    {
        QFile file(path);
        HPM_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray contents = in.rest();
        HPM_FUZZ_CHECK(file.write(contents) == contents.size());
    }

    (void)hpm::read_ini_int(section, key, path);
    (void)hpm::read_ini_long(section, key, path);
    HPM_FUZZ_CHECK(hpm::read_ini_string(section, key, path).size() <= 127);

    const QByteArray before = file_bytes(path);
    bool written = false;
    {
        constexpr hpm::WriteFault faults[] = {hpm::WriteFault::none, hpm::WriteFault::disk_full,
                                              hpm::WriteFault::short_write,
                                              hpm::WriteFault::rename_fails};
        const unsigned sum = std::accumulate(data, data + size, 0u);
        hpm::testing::WriteFaults bad_disk(1, faults[sum % 4]);
        written = hpm::write_ini_string(section, key, value, path);
    }
    if (!written) {
        HPM_FUZZ_CHECK(file_bytes(path) == before);
    } else {
        HPM_FUZZ_CHECK(hpm::read_ini_string(section, key, path) == as_read_back(value));
        // A second write of the same key replaces the value where it stands.
        HPM_FUZZ_CHECK(hpm::write_ini_string(section, key, QStringLiteral("-7"), path));
        HPM_FUZZ_CHECK(hpm::read_ini_int(section, key, path) == -7);
        HPM_FUZZ_CHECK(hpm::read_ini_long(section, key, path) == -7);
    }
    return 0;
}
