// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "text_file.h"

namespace hpm {

namespace {

// A configuration file is a few lines; anything larger is not ours and is not read whole.
constexpr qint64 max_conf_bytes = qint64{64} * 1024;

// Only tidies the text: doubled separators and ".." parts go, but a relative folder stays relative
// and nothing is looked up on disk.
QString native(const QString& folder) {
    return QDir::toNativeSeparators(QDir::cleanPath(folder));
}

}  // namespace

QString conf_class_folder(const QByteArray& conf_bytes) {
    QString folder;
    const QStringList lines = split_lines(decode_text(conf_bytes.left(max_conf_bytes)));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) ||
            line.startsWith(QLatin1Char(';'))) {
            continue;
        }
        // The first equals sign splits the line, so a folder name may hold others: "klasmap =
        // /srv/a=b" splits at index 8 and gives "/srv/a=b".
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            continue;
        }
        if (line.left(equals).trimmed().compare(QStringLiteral("klasmap"), Qt::CaseInsensitive) ==
            0) {
            // No break here: the loop runs on so that the last klasmap line wins. An empty one
            // therefore clears an earlier folder.
            folder = line.mid(equals + 1).trimmed();
        }
    }
    return folder;
}

QString system_conf_file() {
    // A trial set-up, or a test of an installed program, names another file.
    QString named = qEnvironmentVariable(conf_file_variable);
    // A variable that is set but empty counts as not set.
    if (!named.isEmpty()) {
        return named;
    }
#if defined(Q_OS_WIN)
    return {};
#else
    return QStringLiteral("/etc/hapmolen.conf");
#endif
}

ClassFolder find_class_folder(const ClassFolderSources& sources) {
    // A folder given here is returned even when it does not exist, so a mistyped one does not
    // silently fall through to another class folder. class_folder_problem can then say what is
    // wrong with it.
    if (!sources.command_line.trimmed().isEmpty()) {
        return {native(sources.command_line.trimmed()), ClassFolderSource::command_line};
    }
    if (!sources.remembered.isEmpty() && QFileInfo(sources.remembered).isDir()) {
        return {native(sources.remembered), ClassFolderSource::remembered};
    }
    if (!sources.conf_file.isEmpty()) {
        const FileBytes conf = read_file_bytes(sources.conf_file, max_conf_bytes);
        // A file that is missing, not regular or refused by the system is passed over without a
        // message, as is one without a klasmap value. The folder it names is not checked for
        // existence, unlike the remembered one.
        if (conf.open == FileOpen::opened) {
            const QString folder = conf_class_folder(conf.bytes);
            if (!folder.isEmpty()) {
                return {native(folder), ClassFolderSource::conf_file};
            }
        }
    }
    return {native(sources.executable_folder), ClassFolderSource::executable_folder};
}

QString class_folder_problem(const QString& folder) {
    const QFileInfo info(folder);
    const QString shown = QDir::toNativeSeparators(folder);
    // This goes first because isDir is also false for a missing path, which would then be reported
    // as not being a folder.
    if (!info.exists()) {
        return QStringLiteral("De klasmap bestaat niet:") + QLatin1Char('\n') + shown;
    }
    if (!info.isDir()) {
        return QStringLiteral("Dit is geen map:") + QLatin1Char('\n') + shown;
    }
    // On Unix, reading a folder lists its names, but opening the files in it needs the execute
    // right too.
    if (!info.isReadable() || !info.isExecutable()) {
        return QStringLiteral("De klasmap kan niet gelezen worden:") + QLatin1Char('\n') + shown;
    }
    return {};
}

}  // namespace hpm
