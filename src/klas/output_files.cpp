// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/output_files.h"

#include <QDir>
#include <QFile>

namespace hpm::klas {

namespace {

// Writes finished bytes or an output still being made to a file or to standard output, and turns
// the outcome into text: an empty QString for success, a Dutch sentence for failure. Files go
// through the replace functions of core, standard output through one shared helper, so both kinds
// of output report alike.
QString output_file_problem(const QString& path) {
    return QStringLiteral("Het bestand %1 kan niet geschreven worden.")
        .arg(QDir::toNativeSeparators(path));
}

QString standard_output_problem() {
    return QStringLiteral("De standaarduitvoer kan niet geschreven worden.");
}

// If stdout cannot be opened, produce is never run. Closing this QFile flushes stdout but leaves
// the handle itself open.
bool to_standard_output(const StreamedBytes& produce) {
    QFile out;
    return out.open(stdout, QIODevice::WriteOnly) && write_streamed(out, produce);
}

}  // namespace

QString write_output_file(const QString& path, const QByteArray& bytes) {
    // Often written into the class folder itself, where a link may wait under the name.
    return replace_file_bytes(path, bytes) ? QString() : output_file_problem(path);
}

QString write_standard_output(const QByteArray& bytes) {
    return to_standard_output([&](ByteSink& sink) { sink.write(bytes); })
               ? QString()
               : standard_output_problem();
}

QString write_output(const QString& path, const StreamedBytes& produce) {
    if (path == QLatin1String("-"))
        return to_standard_output(produce) ? QString() : standard_output_problem();
    return replace_file_streamed(path, produce) ? QString() : output_file_problem(path);
}

}  // namespace hpm::klas
