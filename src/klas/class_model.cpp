// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/class_model.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QThreadPool>
#include <algorithm>
#include <atomic>

#include "core/paths.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sum_table.h"
#include "klas/problem_set_check.h"
#include "klas/silent_dialogs.h"
#include "pupil/pupil_lock.h"

namespace hpm::klas {

namespace {

// "LOKAAL-07, som 5 (3 gemaakt)": the computer, and where the session is when its lock says so
// (a lock of an older trainer, or of a session still at the start window, does not).
QString working_now_text(const LockOwner& holder) {
    if (!holder.progress || holder.progress->sum <= 0)
        return holder.host_name;
    return QStringLiteral("%1, som %2 (%3 gemaakt)")
        .arg(holder.host_name)
        .arg(holder.progress->sum)
        .arg(holder.progress->done);
}

const QString init_file_name = QStringLiteral("init.ini");

// Halves to the even neighbour, on whole numbers so nothing is lost to binary fractions.
int mean_tenths(int64_t total, int64_t count) {
    const int64_t scaled = total * 10;
    int64_t q = scaled / count;
    int64_t r = scaled % count;
    if (r < 0) {
        r += count;
        --q;
    }
    if (2 * r > count || (2 * r == count && q % 2 != 0))
        ++q;
    return static_cast<int>(q);
}

bool falling(const std::vector<LogSession>& sessions, std::optional<int> LogSession::*score) {
    const size_t n = sessions.size();
    if (n < 3)
        return false;
    const auto last = sessions[n - 1].*score;
    const auto before = sessions[n - 2].*score;
    const auto before_that = sessions[n - 3].*score;
    return last && before && before_that && *last < *before && *last < *before_that;
}

}  // namespace

ProblemSet read_class_problem_set(const QString& folder) {
    ProblemSet set;
    const QString init_path = join_path(folder, init_file_name);
    const Settings settings =
        QFileInfo(init_path).isFile() ? read_settings_section(init_path) : Settings{};
    set.file_name = settings.sommenbestand;
    Session s;
    s.problem_set_path = join_path(folder, set.file_name);
    set.found = QFileInfo(s.problem_set_path).isFile();
    if (!set.found)
        return set;
    SilentDialogs quiet;
    load_sum_table(s, quiet);
    set.sum_count = s.sum_count;
    set.valid_sums = walk_problem_set(s);
    return set;
}

QStringList candidate_keys(const QString& folder) {
    QStringList keys;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    for (const QFileInfo& f : files) {
        const QString name = f.fileName();
        if (name.compare(init_file_name, Qt::CaseInsensitive) == 0 || name.size() <= 4)
            continue;
        keys << name.chopped(4);
    }
    return keys;
}

PupilSummary summarise(const PupilRecord& p, const ProblemSet& set, const QDateTime& now) {
    PupilSummary s;
    s.valid_total = static_cast<int>(set.valid_sums.size());
    s.valid_done = static_cast<int>(
        std::lower_bound(set.valid_sums.begin(), set.valid_sums.end(), p.ini.volgende_som) -
        set.valid_sums.begin());
    s.own_problem_set = p.ini.sommenbestand.compare(set.file_name, Qt::CaseInsensitive) != 0;
    s.completed = std::max(0, p.ini.somcnteff - 1);
    s.sessions = static_cast<int>(p.log.sessions.size());
    if (!p.log.sessions.empty())
        s.last_session = p.log.sessions.back().started;
    int64_t seconds = 0;
    for (const TrailSum& t : p.trail.sums) {
        s.wrong_answers += t.wrong_quotients + t.wrong_rests;
        s.steps += t.steps;
        s.min_bites += t.min_bites;
        seconds += t.seconds;
    }
    if (!p.trail.sums.empty())
        s.mean_seconds_tenths = mean_tenths(seconds, static_cast<int64_t>(p.trail.sums.size()));
    s.long_ago = p.log_time.isValid() && p.log_time.addDays(14) < now;
    s.scores_falling = falling(p.log.sessions, &LogSession::accscore) ||
                       falling(p.log.sessions, &LogSession::eff1score);
    return s;
}

void sort_pupils(std::vector<Pupil>& pupils) {
    QCollator collator(QLocale(QLocale::Dutch, QLocale::Netherlands));
    std::stable_sort(pupils.begin(), pupils.end(), [&](const Pupil& a, const Pupil& b) {
        const int by_name = collator.compare(a.record.ini.hele_naam, b.record.ini.hele_naam);
        if (by_name != 0)
            return by_name < 0;
        const int by_key = collator.compare(a.record.key, b.record.key);
        return by_key != 0 ? by_key < 0 : a.record.key < b.record.key;
    });
}

ClassModel load_class(const QString& folder, const QDateTime& now,
                      const std::function<void(int, int)>& progress) {
    ClassModel model;
    model.folder = folder;
    model.problem_set = read_class_problem_set(folder);
    const QStringList keys = candidate_keys(folder);
    const int total = static_cast<int>(keys.size());
    std::vector<PupilRecord> records(keys.size());
    std::atomic<int> done{0};
    {
        QThreadPool pool;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            pool.start([&, i] {
                records[static_cast<size_t>(i)] = read_pupil(folder, keys[i]);
                const int n = ++done;
                if (progress)
                    progress(n, total);
            });
        }
        pool.waitForDone();
    }
    for (PupilRecord& r : records) {
        if (!r.ini.is_pupil)
            continue;
        Pupil p;
        p.summary = summarise(r, model.problem_set, now);
        if (const auto holder = live_lock_holder(folder, r.key, now))
            p.summary.working_now = working_now_text(*holder);
        p.record = std::move(r);
        model.pupils.push_back(std::move(p));
    }
    sort_pupils(model.pupils);
    return model;
}

QString hours_minutes(int64_t seconds) {
    const int64_t minutes = std::max<int64_t>(0, seconds) / 60;
    return QStringLiteral("%1 u %2 min")
        .arg(minutes / 60)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString tenths_text(int tenths) {
    const int whole = tenths / 10;
    const int part = std::abs(tenths % 10);
    const QString sign = tenths < 0 && whole == 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(whole) + QLatin1Char(',') + QString::number(part);
}

QString folder_signature(const QString& folder, const QString& problem_set_file) {
    QString signature;
    QStringList names = {QStringLiteral("*.ini"), QStringLiteral("*.log"), QStringLiteral("*.dat")};
    if (!problem_set_file.isEmpty())
        names << problem_set_file;
    const QFileInfoList files = QDir(folder).entryInfoList(names, QDir::Files, QDir::Name);
    for (const QFileInfo& f : files) {
        signature += f.fileName() + QLatin1Char('\t') + QString::number(f.size()) +
                     QLatin1Char('\t') + QString::number(f.lastModified().toMSecsSinceEpoch()) +
                     QLatin1Char('\n');
    }
    // The content, not the time: a session rewrites it after every sum, and its renewal of
    // every minute writes the same bytes again.
    for (const QString& lock :
         QDir(folder).entryList({QStringLiteral("*.lock")}, QDir::Files, QDir::Name))
        signature += lock + QLatin1Char('\t') +
                     QString::number(qHash(read_lock_file(QDir(folder).filePath(lock)))) +
                     QLatin1Char('\n');
    return signature;
}

}  // namespace hpm::klas
