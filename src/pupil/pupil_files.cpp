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

namespace hpm {

namespace {

const QString instellingen = QStringLiteral("instellingen");
const QString sommen = QStringLiteral("sommen");
const QString score = QStringLiteral("score");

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

bool create_new_pupil_file(const Session& s) {
    const Settings& st = s.settings;
    const QString& path = s.pupil_ini_path;
    const struct {
        const QString& section;
        const char* key;
        QString value;
    } keys[] = {
        {instellingen, "hele_naam", s.hele_naam},
        {instellingen, "constraints", number(st.constraints)},
        {instellingen, "quotient_weergave", number(st.quotient_weergave)},
        {instellingen, "somweergave", number(st.somweergave)},
        {instellingen, "tijdslimiet", number(st.tijdslimiet)},
        {instellingen, "aanvang_beperkingen", number(st.aanvang_beperkingen)},
        {instellingen, "klassiek_algoritme", number(st.klassiek_algoritme)},
        {instellingen, "lijst_links", number(st.lijst_links)},
        {instellingen, "div_buttons", number(st.div_buttons)},
        {instellingen, "vermenigvuldigbalk", number(st.vermenigvuldigbalk)},
        {instellingen, "demo_snelheid", number(st.demo_snelheid)},
        {sommen, "volgende_som", number(s.sum_index)},
        {sommen, "maxsomeff", number(s.maxsomeff)},
        {sommen, "somcnteff", number(s.somcnteff)},
        {score, "accscore", number(rounded_score(s.scores.accscore))},
        {score, "eff1score", number(rounded_score(s.scores.eff1score))},
        {score, "eff2score", number(rounded_score(s.scores.eff2score))},
        {score, "tijdscore", number(rounded_score(s.scores.tijdscore))},
        {sommen, "tot.tijd", number(rounded_seconds(s.stored_work_time))},
        {sommen, "sommenbestand", st.sommenbestand},
        {instellingen, "defaultoverwrite", number(st.defaultoverwrite)},
    };
    // One replace of the file: a pupil file is there whole or not at all.
    std::vector<IniValue> values;
    values.reserve(std::size(keys));
    for (const auto& k : keys) values.push_back({k.section, QString::fromLatin1(k.key), k.value});
    return write_ini_strings(values, path);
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
    constexpr qint64 stale_after_seconds = 60 * 60;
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

void read_returning_pupil(Session& s) {
    const QString& path = s.pupil_ini_path;
    Settings& st = s.settings;
    auto int_of = [&](const QString& section, const char* key) {
        return read_ini_int(section, QString::fromLatin1(key), path);
    };
    st.constraints = int_of(instellingen, "constraints");
    st.quotient_weergave = int_of(instellingen, "quotient_weergave");
    st.somweergave = int_of(instellingen, "somweergave");
    st.klassiek_algoritme = int_of(instellingen, "klassiek_algoritme");
    st.tijdslimiet = int_of(instellingen, "tijdslimiet");
    st.aanvang_beperkingen = int_of(instellingen, "aanvang_beperkingen");
    st.lijst_links = int_of(instellingen, "lijst_links");
    st.div_buttons = int_of(instellingen, "div_buttons");
    st.vermenigvuldigbalk = int_of(instellingen, "vermenigvuldigbalk");
    st.demo_snelheid = int_of(instellingen, "demo_snelheid");
    s.sum_index = int_of(sommen, "volgende_som");
    s.scores.tijdscore = int_of(score, "tijdscore");
    s.scores.accscore = int_of(score, "accscore");
    s.scores.eff1score = int_of(score, "eff1score");
    s.maxsomeff = int_of(sommen, "maxsomeff");
    s.somcnteff = int_of(sommen, "somcnteff");
    s.scores.eff2score = int_of(score, "eff2score");
    // Working time outgrows 16 bits after about nine hours.
    s.stored_work_time = read_ini_long(sommen, QStringLiteral("tot.tijd"), path);
    st.sommenbestand = read_ini_string(sommen, QStringLiteral("sommenbestand"), path);
    st.defaultoverwrite = int_of(instellingen, "defaultoverwrite");
}

QString session_log_block(const Session& s) {
    const Settings& st = s.settings;
    const MachineState& m = s.machine;
    QString t;
    auto line = [&t](const QString& text) { t += text + crlf; };
    line(QStringLiteral("nieuwe sessie van: ") + s.hele_naam);
    line(QStringLiteral("sessie gestart op: ") + m.session_date);
    line(QStringLiteral("constraints (1,2 of 3=aan 0=uit): ") + number(st.constraints));
    line(QStringLiteral("aanvang beperkingen na deze som: ") + number(st.aanvang_beperkingen));
    line(QStringLiteral("quotient weergave (-1=aan 0=uit): ") + number(st.quotient_weergave));
    line(QStringLiteral("klassiek algoritme (-1=aan 0=uit): ") + number(st.klassiek_algoritme));
    line(QStringLiteral("verm.balk   (-1=aan 0=uit): ") + number(st.vermenigvuldigbalk));
    line(QStringLiteral("versch.but. (-1=aan 0=uit): ") + number(st.div_buttons));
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
    io.shell.set_busy(true);

    // Progress and scores go in one replace of the file, so a crash or a full disk leaves the
    // pupil's stored progress either as it was or wholly new, never half of each.
    const QString& ini = s.pupil_ini_path;
    const bool ini_ok = write_ini_strings(
        {{sommen, QStringLiteral("volgende_som"), number(s.sum_index)},
         {sommen, QStringLiteral("tot.tijd"), total_time_text(s.machine.total_work_time)},
         {sommen, QStringLiteral("maxsomeff"), number(s.maxsomeff)},
         {sommen, QStringLiteral("somcnteff"), number(s.somcnteff)},
         {score, QStringLiteral("tijdscore"), score_text(s.scores.tijdscore)},
         {score, QStringLiteral("eff2score"), score_text(s.scores.eff2score)},
         {score, QStringLiteral("eff1score"), score_text(s.scores.eff1score)},
         {score, QStringLiteral("accscore"), score_text(s.scores.accscore)}},
        ini);

    const bool log_ok = append_text_file(s.pupil_log_path, session_log_block(s), s.sync_to_disk);

    bool dat_ok = true;
    if (!blank(s.dat_text))
        dat_ok = append_text_file(s.pupil_dat_path, s.dat_text + crlf, s.sync_to_disk);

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
