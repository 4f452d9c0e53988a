// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/class_model.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <map>
#include <optional>

#include "core/paths.h"
#include "core/quiet_ports.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/sum_table.h"
#include "klas/class_list.h"
#include "klas/problem_set_check.h"
#include "pupil/pupil_lock.h"

namespace hpm::klas {

namespace {

// "LOKAAL-07, som 5 (3 gemaakt)": the computer, and where the session is when its lock says so
// (a lock of an older trainer, or of a session still at the start window, does not).
QString working_now_text(const LockOwner& holder) {
    // A sum number of 0 or less counts as no place at all, so only the computer's name is shown.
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
    // Tenths come from scaling before the division, so count must be above zero; summarise calls
    // this only for a trail that is not empty. 25 seconds over 100 sums gives 250 / 100: q is 2, r
    // is 50, an exact half, and the even 2 stays. 35 seconds gives q 3 with the same half, and
    // goes up to 4.
    const int64_t scaled = total * 10;
    int64_t q = scaled / count;
    int64_t r = scaled % count;
    // C++ division cuts towards zero, which leaves a negative remainder for a negative total.
    // Moving one count from q to r makes r run from 0 to count - 1, as the rounding test below
    // expects: -10 / 4 goes from q -2, r -2 to q -3, r 2, and rounds to the even -2.
    if (r < 0) {
        r += count;
        --q;
    }
    if (2 * r > count || (2 * r == count && q % 2 != 0))
        ++q;
    return static_cast<int>(q);
}

// Looks at the last three sessions after the first `from` ones, for whichever score the member
// pointer names. The newest must be below both others: 70, 65, 60 is falling, but 60, 70, 65 is
// not, since 65 is still above 60. A session without the score makes the answer false.
bool falling(const std::vector<LogSession>& sessions, size_t from,
             std::optional<int> LogSession::*score) {
    const size_t n = sessions.size();
    if (n < from + 3)
        return false;
    const auto last = sessions[n - 1].*score;
    const auto before = sessions[n - 2].*score;
    const auto before_that = sessions[n - 3].*score;
    return last && before && before_that && *last < *before && *last < *before_that;
}

}  // namespace

ProblemSet read_class_problem_set(const QString& folder) {
    const QString init_path = join_path(folder, init_file_name);
    // Without an init.ini the default settings decide the file name.
    const Settings settings =
        QFileInfo(init_path).isFile() ? read_settings_section(init_path) : Settings{};
    return read_problem_set(folder, settings.sommenbestand);
}

ProblemSet read_problem_set(const QString& folder, const QString& file_name) {
    ProblemSet set;
    set.file_name = file_name;
    // The file name is already filled in for a refused or absent file, because summarise compares
    // names to see whether a pupil works another set than the class.
    if (!is_plain_file_name(file_name))
        return set;
    // A throwaway session carries the path to the trainer's own loader. The table has to be loaded
    // before walk_problem_set goes through it; both work on the same session.
    Session s;
    s.problem_set_path = join_path(folder, set.file_name);
    set.found = QFileInfo(s.problem_set_path).isFile();
    if (!set.found)
        return set;
    QuietDialogs quiet;
    load_sum_table(s, quiet);
    set.sum_count = s.sum_count;
    set.valid_sums = walk_problem_set(s);
    return set;
}

// The length test drops a file called just ".ini", which would leave an empty key once the four
// characters of the extension are cut off. The two names that are no pupil's are compared without
// case, so "INIT.INI" is left out too.
QStringList candidate_keys(const QString& folder) {
    QStringList keys;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    for (const QFileInfo& f : files) {
        const QString name = f.fileName();
        if (name.compare(init_file_name, Qt::CaseInsensitive) == 0 ||
            name.compare(reset_memory_file_name(), Qt::CaseInsensitive) == 0 || name.size() <= 4)
            continue;
        keys << name.chopped(4);
    }
    return keys;
}

namespace {

// A reset that names more than the files hold was of files that have been replaced since.
bool reset_holds(const PupilRecord& p, const std::optional<ResetPoint>& reset) {
    // Both counts are tested together, so one that is too high discards the whole reset. With 50
    // sums and 4 sessions in the files, a reset at 40 sums and 6 sessions gives 0 for both. This
    // also keeps summarise from stepping past the end of the trail.
    return reset && reset->trail_sums <= static_cast<int>(p.trail.sums.size()) &&
           reset->sessions <= static_cast<int>(p.log.sessions.size());
}

}  // namespace

int sums_before_reset(const PupilRecord& p, std::optional<ResetPoint> reset) {
    return reset_holds(p, reset) ? reset->trail_sums : 0;
}

int sessions_before_reset(const PupilRecord& p, std::optional<ResetPoint> reset) {
    return reset_holds(p, reset) ? reset->sessions : 0;
}

PupilSummary summarise(const PupilRecord& p, const ProblemSet& class_set, const QDateTime& now,
                       std::optional<ResetPoint> reset, const ProblemSet* own_set) {
    PupilSummary s;
    s.own_problem_set = p.ini.sommenbestand.compare(class_set.file_name, Qt::CaseInsensitive) != 0;
    // The pupil's own set counts only when the caller passed it and it was found. Otherwise the
    // totals come from the class's set, while own_problem_set still says that the names differ.
    const ProblemSet& set =
        s.own_problem_set && own_set != nullptr && own_set->found ? *own_set : class_set;
    s.problem_set_found = set.found;
    s.sum_count = set.sum_count;
    s.valid_total = static_cast<int>(set.valid_sums.size());
    // The binary search needs valid_sums in ascending order. With valid sums 2, 5, 7, 9 and
    // volgende_som 7 it stops at the third place, so 2 are done; with volgende_som 10 it reaches
    // the end and all 4 are done.
    s.valid_done = static_cast<int>(
        std::lower_bound(set.valid_sums.begin(), set.valid_sums.end(), p.ini.volgende_som) -
        set.valid_sums.begin());
    // A set without valid sums is never finished, although 0 of 0 would otherwise compare as
    // equal.
    s.finished = set.found && s.valid_total > 0 && s.valid_done == s.valid_total;
    s.completed = std::max(0, p.ini.somcnteff - 1);
    s.sessions = static_cast<int>(p.log.sessions.size());
    if (!p.log.sessions.empty()) {
        s.last_session = p.log.sessions.back().started;
        s.last_session_time = session_start_time(s.last_session);
    }
    if (!s.last_session_time.isValid() && p.has_log)
        s.last_session_time = p.log_time;
    // The date the session began, not the file's: a copied folder has files of today.
    s.long_ago =
        s.last_session_time.isValid() && s.last_session_time.date().daysTo(now.date()) > 14;

    s.trail_sums_before_reset = sums_before_reset(p, reset);
    s.sessions_before_reset = sessions_before_reset(p, reset);
    // This iterator is the first sum after the reset. The distance test below makes sure that the
    // last three sums all lie after it, so two tries before a reset and one after it do not count
    // as being stuck.
    const auto since = p.trail.sums.begin() + s.trail_sums_before_reset;
    if (p.trail.sums.end() - since >= 3) {
        const int n = p.trail.sums.back().sum_number;
        if (std::all_of(p.trail.sums.end() - 3, p.trail.sums.end(),
                        [n](const TrailSum& t) { return t.sum_number == n; }))
            s.stuck_at = n;
    }
    // Both must hold: no sum in the trail since the reset, and none counted in the INI. A pupil
    // whose trail is missing but whose INI counts sums has therefore begun.
    s.not_begun = since == p.trail.sums.end() && s.completed == 0;
    s.advice = diagnose(p.trail.sums, s.trail_sums_before_reset);
    int64_t seconds = 0;
    // These totals and the mean run over the whole trail, also the part before the reset, unlike
    // the advice, stuck_at and the falling scores.
    for (const TrailSum& t : p.trail.sums) {
        s.wrong_answers += t.wrong_quotients + t.wrong_rests;
        s.steps += t.steps;
        s.min_bites += t.min_bites;
        seconds += t.seconds;
    }
    if (!p.trail.sums.empty())
        s.mean_seconds_tenths = mean_tenths(seconds, static_cast<int64_t>(p.trail.sums.size()));
    const auto from = static_cast<size_t>(s.sessions_before_reset);
    s.scores_falling = falling(p.log.sessions, from, &LogSession::accscore) ||
                       falling(p.log.sessions, from, &LogSession::eff1score);
    return s;
}

void sort_pupils(std::vector<Pupil>& pupils) {
    QCollator collator(QLocale(QLocale::Dutch, QLocale::Netherlands));
    std::stable_sort(pupils.begin(), pupils.end(), [&](const Pupil& a, const Pupil& b) {
        const int by_name = collator.compare(a.record.ini.hele_naam, b.record.ini.hele_naam);
        if (by_name != 0)
            return by_name < 0;
        // Pupils of the same name are ordered by key. Keys that the collator finds equal are then
        // compared by plain character value, so the order does not depend on the order of reading.
        const int by_key = collator.compare(a.record.key, b.record.key);
        return by_key != 0 ? by_key < 0 : a.record.key < b.record.key;
    });
}

// The pointers point into model.pupils and hold only as long as that vector is neither changed nor
// destroyed. Rows made from the class list alone have no key and are left out.
std::vector<const Pupil*> pupils_by_key(const ClassModel& model) {
    std::vector<const Pupil*> by_key;
    for (const Pupil& p : model.pupils)
        if (!p.summary.not_signed_in)
            by_key.push_back(&p);
    QCollator collator(QLocale(QLocale::Dutch, QLocale::Netherlands));
    std::stable_sort(by_key.begin(), by_key.end(), [&](const Pupil* a, const Pupil* b) {
        const int c = collator.compare(a->record.key, b->record.key);
        return c != 0 ? c < 0 : a->record.key < b->record.key;
    });
    return by_key;
}

ClassModel load_class(const QString& folder, const QDateTime& now,
                      const std::function<void(int, int)>& progress, ClassDepth depth) {
    ClassModel model;
    model.folder = folder;
    model.problem_set = read_class_problem_set(folder);
    const ResetMemory resets = read_reset_memory(folder);
    const std::optional<ClassList> list = read_class_list(folder);
    model.has_class_list = list.has_value();
    // The pupils' own problem sets, each read once, by file name in lower case.
    std::map<QString, ProblemSet> own_sets;
    QMutex own_sets_lock;
    // The lock stays held during the reading, so two pupils with the same set never read it twice;
    // the second waits and finds it in the map. A set that could not be found is kept as well and
    // is not looked for again.
    auto own_set = [&](const QString& file_name) {
        const QMutexLocker locked(&own_sets_lock);
        const QString name = file_name.toLower();
        auto found = own_sets.find(name);
        if (found == own_sets.end())
            found = own_sets.emplace(name, read_problem_set(folder, file_name)).first;
        return &found->second;  // a map's elements stay where they are
    };
    const QStringList keys = candidate_keys(folder);
    const int total = static_cast<int>(keys.size());
    // Each key has its own slot, made before the threads start. The threads write to different
    // elements and need no lock for that, and the order stays that of the keys whichever thread
    // ends first.
    std::vector<std::optional<Pupil>> read(keys.size());
    std::atomic<int> done{0};
    {
        QThreadPool pool;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            // Only i is copied; everything else is shared by reference. That works because the
            // block waits for the pool before any of it is changed or goes away.
            pool.start([&, i] {
                PupilRecord r = read_pupil(folder, keys[i]);
                if (r.ini.is_pupil) {
                    const bool own = r.ini.sommenbestand.compare(model.problem_set.file_name,
                                                                 Qt::CaseInsensitive) != 0;
                    Pupil p;
                    p.summary = summarise(r, model.problem_set, now, resets.point(r.key),
                                          own ? own_set(r.ini.sommenbestand) : nullptr);
                    if (const auto holder = live_lock_holder(folder, r.key, now))
                        p.summary.working_now = working_now_text(*holder);
                    // This has to come after summarise, which needs the log and the trail.
                    if (depth == ClassDepth::summaries) {
                        r.log = {};
                        r.trail = {};
                    }
                    p.record = std::move(r);
                    read[static_cast<size_t>(i)] = std::move(p);
                }
                // Files that turn out not to be a pupil's count too, so the number reaches total.
                // Calls from different threads may arrive out of order.
                const int n = ++done;
                if (progress)
                    progress(n, total);
            });
        }
        pool.waitForDone();
    }
    // Starts as the whole list and loses every name that has a pupil file; what is left never
    // signed in. The test for not_on_list uses list->names instead, so a second pupil of the same
    // name is still found on the list.
    QStringList listed = list ? list->names : QStringList();
    for (std::optional<Pupil>& p : read) {
        if (!p)
            continue;
        if (list) {
            p->summary.not_on_list = !list->names.contains(p->record.ini.hele_naam);
            listed.removeAll(p->record.ini.hele_naam);
        }
        model.pupils.push_back(std::move(*p));
    }
    // Who is on the list but never signed in: a row of its own, with nothing done.
    for (const QString& name : std::as_const(listed)) {
        Pupil p;
        p.record.ini.is_pupil = true;
        p.record.ini.hele_naam = name;
        p.summary.not_signed_in = true;
        p.summary.problem_set_found = model.problem_set.found;
        p.summary.sum_count = model.problem_set.sum_count;
        p.summary.valid_total = static_cast<int>(model.problem_set.valid_sums.size());
        model.pupils.push_back(std::move(p));
    }
    sort_pupils(model.pupils);
    return model;
}

QString hours_minutes(int64_t seconds) {
    // Seconds that do not fill a minute are dropped: 3959 gives 65 minutes, "1 u 05 min". A
    // negative time shows as "0 u 00 min".
    const int64_t minutes = std::max<int64_t>(0, seconds) / 60;
    return QStringLiteral("%1 u %2 min")
        .arg(minutes / 60)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString pupils_text(int n) {
    return n == 1 ? QStringLiteral("1 leerling")
                  : QString::number(n) + QStringLiteral(" leerlingen");
}

QString tenths_text(int tenths) {
    const int whole = tenths / 10;
    const int part = std::abs(tenths % 10);
    // Division cuts towards zero, so -5 has whole part 0 and would lose its minus; it is added
    // here to give "-0,5". For -125 the whole part -12 brings its own sign.
    const QString sign = tenths < 0 && whole == 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(whole) + QLatin1Char(',') + QString::number(part);
}

QString folder_signature(const QString& folder, const QString& problem_set_file) {
    QString signature;
    QStringList names = {QStringLiteral("*.ini"), QStringLiteral("*.log"), QStringLiteral("*.dat")};
    if (!problem_set_file.isEmpty())
        names << problem_set_file;
    names << class_list_file_name();
    // Sorted by name, so an unchanged folder gives the same text at every look.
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
