// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/pupil_record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>

#include "core/file_access.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "klas/setting_labels.h"

namespace hpm::klas {

namespace {

// A file above this size is read and parsed while no other thread does one: a class of
// pupils whose files are all at the cap would otherwise hold the cap's bytes once for every
// reading thread.
constexpr qint64 large_file_bytes = qint64{4} * 1024 * 1024;

// The turn to read a large file, and the one buffer large files are read into: kept while
// another thread waits for the turn (a class of large files is read without a fresh block of
// the cap's size for each), given back after the last.
class LargeFileTurn {
  public:
    LargeFileTurn() {
        ++waiting();
        mutex().lock();
    }
    ~LargeFileTurn() {
        if (--waiting() == 0)
            buffer() = QByteArray();
        mutex().unlock();
    }
    LargeFileTurn(const LargeFileTurn&) = delete;
    LargeFileTurn& operator=(const LargeFileTurn&) = delete;
    LargeFileTurn(LargeFileTurn&&) = delete;
    LargeFileTurn& operator=(LargeFileTurn&&) = delete;

    // Only the thread whose turn it is touches it.
    static QByteArray& buffer() {
        static QByteArray bytes;
        return bytes;
    }

  private:
    static std::mutex& mutex() {
        static std::mutex turn;
        return turn;
    }
    static std::atomic<int>& waiting() {
        static std::atomic<int> count{0};
        return count;
    }
};

struct FileBytes {
    bool exists = false;
    bool opened = false;
    QByteArrayView bytes;  // valid while this lives, and until the next read on this thread
    QString error;
    QByteArray grown;  // a small file that grew large while it was read, given back with this
    std::unique_ptr<LargeFileTurn> turn;
};

// Reads a whole file (up to the limit) into a buffer of the reading thread, kept from file to
// file: a class is hundreds of files of half a megabyte, and a fresh block for each costs more
// than the reading when many threads read at once. A large file waits for its turn.
FileBytes read_bytes(const QString& path) {
    thread_local QByteArray small;
    FileBytes f;
    QFile file;
    const FileOpen open = open_for_reading(file, path);
    if (open == FileOpen::missing)
        return f;
    f.exists = true;
    // A folder or a pipe under a pupil's file name would never end (or never start) to read,
    // and a link could lead to any file at all.
    if (open == FileOpen::not_regular) {
        f.error = QStringLiteral("%1 is geen gewoon bestand.").arg(QFileInfo(path).fileName());
        return f;
    }
    if (open != FileOpen::opened) {
        f.error = QStringLiteral("%1 kan niet gelezen worden.").arg(QFileInfo(path).fileName());
        return f;
    }
    f.opened = true;
    const bool large = file.size() > large_file_bytes;
    if (large)
        f.turn = std::make_unique<LargeFileTurn>();
    QByteArray& buffer = large ? LargeFileTurn::buffer() : small;
    qsizetype filled = 0;
    // The size is a first guess only: a file that grows while it is read is read on.
    qsizetype want = static_cast<qsizetype>(std::min(file.size(), max_pupil_file_bytes));
    for (;;) {
        if (buffer.size() < want + 1)
            buffer.resize(want + 1);
        const qint64 got = file.read(buffer.data() + filled, want + 1 - filled);
        if (got <= 0)
            break;
        filled += static_cast<qsizetype>(got);
        if (filled < want + 1)
            continue;
        if (filled > max_pupil_file_bytes)
            break;
        want = std::min<qsizetype>(want * 2 + 4096, max_pupil_file_bytes);
    }
    // A small file that grew large while it was read leaves the thread's buffer as it found it.
    if (!large && buffer.size() > large_file_bytes)
        f.grown = std::exchange(small, QByteArray());
    if (filled > max_pupil_file_bytes) {
        filled = static_cast<qsizetype>(max_pupil_file_bytes);
        f.error = QStringLiteral("%1 is groter dan %2 MB; de rest is niet gelezen.")
                      .arg(QFileInfo(path).fileName())
                      .arg(max_pupil_file_bytes / (qint64{1024} * 1024));
    }
    f.bytes = QByteArrayView(large              ? LargeFileTurn::buffer().constData()
                             : f.grown.isNull() ? small.constData()
                                                : f.grown.constData(),
                             filled);
    return f;
}

}  // namespace

// The only place this program reads an INI file.
PupilIni read_pupil_ini(const QString& path) {
    const QString instellingen = QStringLiteral("instellingen");
    const QString sommen = QStringLiteral("sommen");
    const QString score = QStringLiteral("score");
    const QString unknown = QStringLiteral("Unknown");
    // One reading of the file: a trainer that ends a session meanwhile gives the old values or
    // the new ones, never some of each.
    const IniDocument ini = read_ini_file(path);
    PupilIni p;
    p.hele_naam = ini.read_string(instellingen, QStringLiteral("hele_naam"));
    p.is_pupil = p.hele_naam != unknown;
    if (!p.is_pupil)
        return p;
    p.volgende_som = ini.read_int(sommen, QStringLiteral("volgende_som"));
    p.maxsomeff = ini.read_int(sommen, QStringLiteral("maxsomeff"));
    p.somcnteff = ini.read_int(sommen, QStringLiteral("somcnteff"));
    p.tot_tijd = ini.read_long(sommen, QStringLiteral("tot.tijd"));
    p.tijdscore = ini.read_int(score, QStringLiteral("tijdscore"));
    p.accscore = ini.read_int(score, QStringLiteral("accscore"));
    p.eff1score = ini.read_int(score, QStringLiteral("eff1score"));
    p.eff2score = ini.read_int(score, QStringLiteral("eff2score"));
    p.sommenbestand = ini.read_string(sommen, QStringLiteral("sommenbestand"));
    for (const SettingLabel& k : pupil_file_keys()) p.values << ini.read_string(k.section, k.key);
    return p;
}

PupilRecord read_pupil(const QString& folder, const QString& key, LogText log_text) {
    PupilRecord p;
    p.key = key;
    p.ini = read_pupil_ini(join_path(folder, key + QStringLiteral(".ini")));

    // Each file's bytes go before the next is read: a large one holds the turn while it lives.
    {
        const QString log_path = join_path(folder, key + QStringLiteral(".log"));
        const FileBytes log = read_bytes(log_path);
        p.has_log = log.exists;
        if (log.exists && !log.opened)
            p.log_unreadable = log.error;
        if (log.exists) {
            p.log_time = QFileInfo(log_path).lastModified();
            p.log = parse_session_log(log.bytes, log_text);
            for (const LogFault& f : p.log.faults)
                p.errors << key + QStringLiteral(".log: ") + log_fault_text(f);
        }
        if (!log.error.isEmpty())
            p.errors << log.error;
    }
    {
        const FileBytes dat = read_bytes(join_path(folder, key + QStringLiteral(".dat")));
        p.has_trail = dat.exists;
        if (dat.exists) {
            p.trail = parse_trail(dat.bytes);
            for (const TrailFault& f : p.trail.faults)
                p.errors << key + QStringLiteral(".dat: ") + trail_fault_text(f);
            if (p.trail.skipped_lines > static_cast<int>(p.trail.faults.size()))
                p.errors << QStringLiteral("%1.dat: nog %2 regels overgeslagen.")
                                .arg(key)
                                .arg(p.trail.skipped_lines -
                                     static_cast<int>(p.trail.faults.size()));
        }
        if (!dat.error.isEmpty())
            p.errors << dat.error;
    }
    return p;
}

QString shown_name(const QString& hele_naam) {
    static const QStringList particles = {
        QStringLiteral("van"), QStringLiteral("de"),  QStringLiteral("der"),
        QStringLiteral("den"), QStringLiteral("het"), QStringLiteral("ter"),
        QStringLiteral("ten"), QStringLiteral("te"),  QStringLiteral("in"),
        QStringLiteral("op"),  QStringLiteral("'t"),  QStringLiteral("van't"),
    };
    QStringList words = hele_naam.split(QLatin1Char(' '));
    for (qsizetype i = 0; i < words.size(); ++i) {
        QString& w = words[i];
        if (w.isEmpty() || (i > 0 && i + 1 < words.size() && particles.contains(w.toLower())))
            continue;
        w[0] = w[0].toUpper();
    }
    return words.join(QLatin1Char(' '));
}

std::vector<const LogSum*> log_sums(const SessionLog& log) {
    std::vector<const LogSum*> sums;
    for (const LogBlock& block : log_blocks(log))
        for (const LogSum& sum : block.session->sums) sums.push_back(&sum);
    return sums;
}

std::vector<const LogSum*> log_sums(const PupilRecord& pupil) {
    return log_sums(pupil.log);
}

std::vector<int> pair_log_with_trail(const SessionLog& log, const std::vector<TrailSum>& headers) {
    // The headers by what they name, each with its place: the first fitting header after a place
    // is found by a search, so a log and a trail that never agree cost no scan of the trail for
    // every sum.
    using Key = std::tuple<int, int, int, int>;  // number, dividend, divisor, place
    std::vector<Key> keyed;
    keyed.reserve(headers.size());
    for (size_t j = 0; j < headers.size(); ++j) {
        const TrailSum& t = headers[j];
        keyed.emplace_back(t.sum_number, t.dividend, t.divisor, static_cast<int>(j));
    }
    std::sort(keyed.begin(), keyed.end());
    const std::vector<const LogSum*> sums = log_sums(log);
    std::vector<int> pairs(sums.size(), -1);
    int from = 0;
    for (size_t i = 0; i < sums.size(); ++i) {
        const LogSum& sum = *sums[i];
        if (!sum.heading.read)
            continue;
        const Key want{sum.sum_number, sum.heading.dividend, sum.heading.divisor, from};
        const auto found = std::lower_bound(keyed.begin(), keyed.end(), want);
        if (found == keyed.end() || std::get<0>(*found) != std::get<0>(want) ||
            std::get<1>(*found) != std::get<1>(want) || std::get<2>(*found) != std::get<2>(want))
            continue;
        pairs[i] = std::get<3>(*found);
        from = pairs[i] + 1;
    }
    return pairs;
}

std::vector<int> trail_log_sums(const PupilRecord& pupil) {
    std::vector<int> of_header(pupil.trail.sums.size(), -1);
    const std::vector<int> pairs = pair_log_with_trail(pupil.log, pupil.trail.sums);
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i] >= 0)
            of_header[static_cast<size_t>(pairs[i])] = static_cast<int>(i);
    }
    return of_header;
}

std::vector<SumSession> trail_sum_sessions(const PupilRecord& pupil) {
    std::vector<SumSession> sessions(pupil.trail.sums.size());
    const std::vector<int> pairs = pair_log_with_trail(pupil.log, pupil.trail.sums);
    size_t i = 0;
    int block = 0;
    for (const LogBlock& b : log_blocks(pupil.log)) {
        ++block;
        for (size_t k = 0; k < b.session->sums.size(); ++k, ++i) {
            if (pairs[i] >= 0)
                sessions[static_cast<size_t>(pairs[i])] = {block, b.session->started};
        }
    }
    return sessions;
}

}  // namespace hpm::klas
