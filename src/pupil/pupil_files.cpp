// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil/pupil_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <iterator>
#include <vector>

#include "core/ini_file.h"
#include "core/text_file.h"
#include "core/text_layout.h"
#include "pupil/pupil_lock.h"

namespace hpm {

namespace {

// A power cut in the middle of an append leaves a torn last block; the next block starts on a
// line of its own, so every whole block before it stays readable as it was.
QString on_fresh_line(const QString& path, const QString& text) {
    QFile file;
    if (open_for_reading(file, path) != FileOpen::opened || file.size() == 0 ||
        !file.seek(file.size() - 1))
        return text;
    return file.read(1) == "\n" ? text : crlf + text;
}

QString number(int64_t value) {
    return QString::number(value);
}

// A score that the formulas could not make into a number (a problem set of no sums) is stored
// as 0 rather than as a text no reader understands.
int64_t rounded_score(float value) {
    if (std::isnan(value))
        return 0;
    return round_half_even(static_cast<double>(value));
}

int64_t rounded_seconds(double value) {
    if (std::isnan(value))
        return 0;
    return round_half_even(value);
}

// Only blanks count here: the trail is never empty once a sum has been completed, because
// every block brings its header.
bool blank(const QString& text) {
    for (QChar c : text) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

QString failed_write_text(const QStringList& paths) {
    QStringList native;
    for (const QString& p : paths) native << QDir::toNativeSeparators(p);
    return QStringLiteral("De resultaten konden niet bewaard worden in:") + crlf +
           native.join(crlf) + crlf + QStringLiteral("Roep de begeleider!");
}

}  // namespace

QString total_time_text(double seconds) {
    return left_aligned(rounded_seconds(seconds), 4);
}

QString score_text(float value) {
    return right_aligned(rounded_score(value), 3);
}

namespace {

// A pupil's value as a new pupil file holds it.
QString new_pupil_value(const Session& s, const KeyRow& row) {
    if (row.number != nullptr)
        return number(s.settings.*row.number);
    if (row.text != nullptr)
        return s.settings.*row.text;
    switch (row.value) {
        case PupilValue::hele_naam:
            return s.hele_naam;
        case PupilValue::volgende_som:
            return number(s.sum_index);
        case PupilValue::maxsomeff:
            return number(s.maxsomeff);
        case PupilValue::somcnteff:
            return number(s.somcnteff);
        case PupilValue::accscore:
            return number(rounded_score(s.scores.accscore));
        case PupilValue::eff1score:
            return number(rounded_score(s.scores.eff1score));
        case PupilValue::eff2score:
            return number(rounded_score(s.scores.eff2score));
        case PupilValue::tijdscore:
            return number(rounded_score(s.scores.tijdscore));
        case PupilValue::tot_tijd:
            return number(rounded_seconds(s.stored_work_time));
        case PupilValue::none:
            break;
    }
    return {};
}

// A pupil's progress as the end of a session writes it.
QString session_end_value(const Session& s, const KeyRow& row) {
    switch (row.value) {
        case PupilValue::volgende_som:
            return number(s.sum_index);
        case PupilValue::tot_tijd:
            return total_time_text(s.machine.total_work_time);
        case PupilValue::maxsomeff:
            return number(s.maxsomeff);
        case PupilValue::somcnteff:
            return number(s.somcnteff);
        case PupilValue::tijdscore:
            return score_text(s.scores.tijdscore);
        case PupilValue::eff2score:
            return score_text(s.scores.eff2score);
        case PupilValue::eff1score:
            return score_text(s.scores.eff1score);
        case PupilValue::accscore:
            return score_text(s.scores.accscore);
        case PupilValue::none:
        case PupilValue::hele_naam:
            break;
    }
    return {};
}

std::vector<IniValue> values_in(const Session& s, KeyOrder order,
                                QString (*value)(const Session&, const KeyRow&)) {
    std::vector<IniValue> values;
    for (const KeyRow* r : keys_in(order))
        values.push_back({section_name(r->section), r->key_text(), value(s, *r)});
    return values;
}

}  // namespace

bool create_new_pupil_file(const Session& s) {
    // One replace of the file: a pupil file is there whole or not at all.
    return write_ini_strings(values_in(s, KeyOrder::new_pupil, new_pupil_value), s.pupil_ini_path);
}

bool pupil_file_is_in_folder(const QString& program_folder, const QString& path) {
    const QFileInfo file(path);
    if (file.isSymLink())
        return false;
    const QString folder = QDir(program_folder).canonicalPath();
    const QString where = file.exists() ? QFileInfo(file.canonicalFilePath()).absolutePath()
                                        : QDir(file.absolutePath()).canonicalPath();
    return !folder.isEmpty() && where == folder;
}

QString pupil_file_out_of_folder(const Session& s) {
    for (const QString* path : {&s.pupil_ini_path, &s.pupil_log_path, &s.pupil_dat_path}) {
        if (!pupil_file_is_in_folder(s.program_folder, *path))
            return *path;
    }
    return {};
}

QString pupil_file_out_of_folder_text(const QString& path) {
    return QStringLiteral("Dit leerlingbestand verwijst naar een andere plaats:") + crlf +
           QDir::toNativeSeparators(path) + crlf + QStringLiteral("Roep de begeleider!");
}

bool is_stale_save_temporary(const QString& ini_file_name, const QString& file_name,
                             const QDateTime& modified, const QDateTime& now) {
    constexpr qint64 stale_after_seconds = qint64{60} * 60;
    return file_name.size() == ini_file_name.size() + 7 &&
           file_name.startsWith(ini_file_name + QLatin1Char('.')) && modified.isValid() &&
           modified.secsTo(now) > stale_after_seconds;
}

int remove_stale_save_temporaries(const Session& s, const QDateTime& now) {
    const QString ini_name = QFileInfo(s.pupil_ini_path).fileName();
    const QDir folder(s.program_folder);
    int removed = 0;
    // The six characters are whatever the save chose, so the filter only narrows the listing;
    // the decision is taken on each name.
    const QFileInfoList found =
        folder.entryInfoList({ini_name + QStringLiteral(".??????")},
                             QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& f : found) {
        if (is_stale_save_temporary(ini_name, f.fileName(),
                                    f.fileTime(QFileDevice::FileModificationTime), now) &&
            QFile::remove(f.filePath()))
            ++removed;
    }
    return removed;
}

namespace {

// Reads the rows of the read order that `wanted` picks from the pupil file, as read.
template <typename Wanted>
void read_pupil_keys(Session& s, Wanted wanted) {
    const QString& path = s.pupil_ini_path;
    for (const KeyRow* r : keys_in(KeyOrder::read)) {
        if (!wanted(*r))
            continue;
        const QString section = section_name(r->section);
        if (r->text != nullptr) {
            s.settings.*r->text = read_ini_string(section, r->key_text(), path);
        } else if (r->type == KeyType::long_number) {
            // Working time outgrows 16 bits after about nine hours.
            set_key_number(s, *r, read_ini_long(section, r->key_text(), path));
        } else {
            set_key_number(s, *r, read_ini_int(section, r->key_text(), path));
        }
    }
}

}  // namespace

void read_returning_pupil(Session& s) {
    read_pupil_keys(s, [](const KeyRow&) { return true; });
}

void read_stored_progress(Session& s) {
    read_pupil_keys(s, [](const KeyRow& r) {
        return r.value == PupilValue::volgende_som || r.value == PupilValue::maxsomeff;
    });
}

QString session_log_block(const Session& s) {
    const MachineState& m = s.machine;
    QString t;
    auto line = [&t](const QString& text) { t += text + crlf; };
    line(QStringLiteral("nieuwe sessie van: ") + s.hele_naam);
    line(QStringLiteral("sessie gestart op: ") + m.session_date);
    for (const KeyRow* r : keys_in(KeyOrder::log))
        line(QString::fromUtf8(r->log_label) + number(s.settings.*r->number));
    line(QStringLiteral("tot. tijd tot nu: ") + total_time_text(s.stored_work_time) +
         QStringLiteral(" sec."));
    line(QStringLiteral("Level: ") + number(s.level) + s.quotient_mark + s.bar_mark);
    line(QString());
    line(s.log_text + QStringLiteral("sessie gestopt op: ") + m.session_end_date);
    line(QStringLiteral("duur sessie      : ") + total_time_text(m.session_duration) +
         QStringLiteral(" sec."));
    line(QStringLiteral("tot. tijd  : ") + total_time_text(m.total_work_time) +
         QStringLiteral(" sec."));
    line(QStringLiteral("accscore : ") + score_text(s.scores.accscore) + QStringLiteral(" %"));
    line(QStringLiteral("tijdscore : ") + score_text(s.scores.tijdscore) + QStringLiteral(" %"));
    line(QStringLiteral("eff1score : ") + score_text(s.scores.eff1score) + QStringLiteral(" %"));
    line(QStringLiteral("eff2score : ") + score_text(s.scores.eff2score) + QStringLiteral(" %"));
    line(QString(78, QLatin1Char('-')));
    line(QString());
    return t;
}

void write_pupil_files(Session& s, Ports& io) {
    // Another computer that took this pupil over while this one slept has newer progress.
    if (!keep_pupil_lock(s, io.dialogs))
        return;
    io.shell.set_busy(true);

    // The session's record first: its block in the log and its trail, each appended whole or
    // not at all.
    const bool log_ok = append_text_file(
        s.pupil_log_path, on_fresh_line(s.pupil_log_path, session_log_block(s)), s.sync_to_disk);

    bool dat_ok = true;
    if (!blank(s.dat_text))
        dat_ok = append_text_file(
            s.pupil_dat_path, on_fresh_line(s.pupil_dat_path, s.dat_text + crlf), s.sync_to_disk);

    // Then progress and scores, in one replace of the file, and only once the record is on the
    // disk: this is the point where the session counts. A crash or a full disk before it leaves
    // the stored progress as it was, so the pupil at most works the session's sums again;
    // progress whose sums the log and the trail do not hold is never stored.
    const QString& ini = s.pupil_ini_path;
    const bool ini_ok =
        log_ok && dat_ok &&
        write_ini_strings(values_in(s, KeyOrder::session_end, session_end_value), ini);

    io.shell.set_busy(false);

    QStringList failed;
    if (!ini_ok)
        failed << ini;
    if (!log_ok)
        failed << s.pupil_log_path;
    if (!dat_ok)
        failed << s.pupil_dat_path;
    if (!failed.isEmpty())
        io.dialogs.message(Icon::warning, failed_write_text(failed));
}

}  // namespace hpm
