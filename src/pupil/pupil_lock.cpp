// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil/pupil_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QSysInfo>
#include <algorithm>
#include <limits>
#include <utility>

#include "core/file_access.h"
#include "core/session.h"
#include "core/text_file.h"

namespace hpm {

namespace {

// A lock file is a few short lines; anything past this is not ours and is not read.
constexpr qsizetype max_lock_bytes = 4096;

const QString lock_suffix = QStringLiteral(".lock");
const QString guard_suffix = QStringLiteral(".lock.neem");
const QString probe_suffix = QStringLiteral(".peil");

QByteArray encoded(const QByteArray& value) {
    return value.toPercentEncoding();
}

// Names longer than any real one are cut, the same way when written and when read, so a lock
// always fits in what is read of it and reads back as it was written.
constexpr qsizetype max_host_chars = 255;
constexpr qsizetype max_program_chars = 64;
constexpr qsizetype max_machine_bytes = 128;
// The progress numbers' width: any int, so a rewrite of the progress keeps the file's length.
constexpr qsizetype number_width = 10;

QString capped(const QString& text, qsizetype max_chars) {
    if (text.size() <= max_chars)
        return text;
    // Never half of a character outside the basic plane, which would not survive UTF-8.
    qsizetype n = max_chars;
    if (text[n - 1].isHighSurrogate())
        --n;
    return text.first(n);
}

QByteArray fixed_width(int value) {
    return QByteArray::number(value).rightJustified(number_width, ' ');
}

// A whole number in range from a lock's value, or nothing.
std::optional<int> number_in(const QByteArray& value, int lowest) {
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < lowest)
        return std::nullopt;
    return n;
}

enum class Create { created, exists, failed };

// Makes the file only when there is none: the one step two computers cannot both win, also on
// a network share, whose server decides.
Create create_exclusive(const QString& path, const QByteArray& bytes) {
    QFile file;
    switch (create_new_file(file, path, new_file_permissions)) {
        case FileOpen::opened:
            break;
        case FileOpen::not_regular:  // something has the name: a lock, or a planted link or FIFO
            return Create::exists;
        case FileOpen::missing:
        case FileOpen::failed:
            return Create::failed;
    }
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        QFile::remove(path);
        return Create::failed;
    }
    return Create::created;
}

struct LockRead {
    QByteArray bytes;
    QDateTime modified;
    bool opened = true;  // false: there, but not ours to read
};

// Nothing when the file is not there (any more).
std::optional<LockRead> read_lock(const QString& path) {
    QFile file;
    switch (open_for_reading(file, path)) {
        case FileOpen::missing:
            return std::nullopt;
        case FileOpen::opened:
            break;
        case FileOpen::not_regular:  // a link, a FIFO or a folder at the name: never read through
        case FileOpen::failed:
            // There but unreadable: judged by its age alone. A session may be keeping it fresh.
            return LockRead{{}, QFileInfo(path).lastModified(), false};
    }
    LockRead read;
    read.bytes = file.read(max_lock_bytes);
    read.modified = file.fileTime(QFileDevice::FileModificationTime);
    return read;
}

// How long the holder of a lock (or guard) may leave it unwritten, by what it says.
std::chrono::milliseconds stale_age_of(const std::optional<LockOwner>& holder,
                                       std::chrono::milliseconds own) {
    if (!holder)
        return std::min<std::chrono::milliseconds>(own, short_lock_age);
    if (holder->stale_seconds > 0)
        return std::min<std::chrono::milliseconds>(own,
                                                   std::chrono::seconds(holder->stale_seconds));
    return own;
}

QString random_hex() {
    return QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), 16, 16,
                                    QLatin1Char('0'));
}

}  // namespace

LockOwner LockOwner::this_process(const QString& program) {
    LockOwner owner;
    owner.host_name = QSysInfo::machineHostName();
    owner.machine_id = QSysInfo::machineUniqueId();
    owner.pid = QCoreApplication::applicationPid();
    owner.program = program;
    return owner;
}

LockOwner LockOwner::fixed_for_runner() {
    LockOwner owner;
    owner.host_name = QStringLiteral("LOKAAL-01");
    owner.machine_id = QByteArrayLiteral("hapmolen-scenario");
    owner.pid = 1;
    owner.program = QStringLiteral("hapmolen");
    return owner;
}

bool same_holder(const LockOwner& a, const LockOwner& b) {
    return a.host_name == b.host_name && a.machine_id == b.machine_id && a.pid == b.pid &&
           a.program == b.program;
}

QByteArray lock_file_bytes(const LockOwner& owner) {
    QByteArray bytes =
        QByteArrayLiteral("host=") + encoded(capped(owner.host_name, max_host_chars).toUtf8()) +
        QByteArrayLiteral("\r\nmachine=") +
        encoded(owner.machine_id.first(qMin(owner.machine_id.size(), max_machine_bytes))) +
        QByteArrayLiteral("\r\npid=") + QByteArray::number(owner.pid) +
        QByteArrayLiteral("\r\nprogram=") +
        encoded(capped(owner.program, max_program_chars).toUtf8()) + QByteArrayLiteral("\r\n");
    if (owner.stale_seconds > 0)
        bytes += QByteArrayLiteral("stale=") + QByteArray::number(owner.stale_seconds) +
                 QByteArrayLiteral("\r\n");
    if (owner.progress)
        bytes += QByteArrayLiteral("sum=") + fixed_width(owner.progress->sum) +
                 QByteArrayLiteral("\r\ndone=") + fixed_width(owner.progress->done) +
                 QByteArrayLiteral("\r\n");
    return bytes;
}

std::optional<LockOwner> parse_lock_file(QByteArrayView bytes) {
    const QByteArray text = bytes.first(qMin(bytes.size(), max_lock_bytes)).toByteArray();
    LockOwner owner;
    bool have_host = false, have_machine = false, have_pid = false, have_program = false,
         have_stale = false, have_sum = false, have_done = false;
    std::optional<int> sum;
    int done = 0;
    for (const QByteArray& raw_line : text.split('\n')) {
        const QByteArray line = raw_line.trimmed();
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray name = line.first(eq).trimmed();
        const QByteArray value = QByteArray::fromPercentEncoding(line.sliced(eq + 1).trimmed());
        // The first of each name counts, so text added below a lock cannot change its owner.
        auto first = [](bool& have) { return !std::exchange(have, true); };
        if (name == "host" && first(have_host)) {
            owner.host_name = capped(QString::fromUtf8(value), max_host_chars);
        } else if (name == "machine" && first(have_machine)) {
            owner.machine_id = value.first(qMin(value.size(), max_machine_bytes));
        } else if (name == "pid" && first(have_pid)) {
            bool ok = false;
            const qint64 pid = value.toLongLong(&ok);
            owner.pid = ok ? pid : 0;
        } else if (name == "program" && first(have_program)) {
            owner.program = capped(QString::fromUtf8(value), max_program_chars);
        } else if (name == "stale" && first(have_stale)) {
            owner.stale_seconds = number_in(value, 1).value_or(0);
        } else if (name == "sum" && first(have_sum)) {
            sum = number_in(value, 0);
        } else if (name == "done" && first(have_done)) {
            done = number_in(value, 0).value_or(0);
        }
    }
    if (owner.host_name.isEmpty() || owner.pid <= 0)
        return std::nullopt;
    if (sum)
        owner.progress = LockProgress{*sum, done};
    return owner;
}

bool is_class_folder_helper_file(const QString& file_name) {
    // A pupil's files end in .ini, .log or .dat, so no pupil name can look like one of these.
    static const QRegularExpression helper(
        QStringLiteral("^.+\\.lock(\\.neem|\\.[0-9a-f]{16}\\.peil)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return helper.match(file_name).hasMatch();
}

QString probe_file_path(const QString& folder, const QString& pupil_key) {
    return QDir(folder).filePath(pupil_key + lock_suffix + QLatin1Char('.') + random_hex() +
                                 probe_suffix);
}

void remove_left_probes(const QString& folder, const QDateTime& share_now) {
    if (!share_now.isValid())
        return;
    // A probe lives for a few file operations; a save of one (the write probe's rename) has a
    // temporary name after it.
    static const QRegularExpression probe(QStringLiteral("\\.lock\\.[0-9a-f]{16}\\.peil"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QDateTime left_before = share_now.addSecs(-short_lock_age.count());
    const QFileInfoList files = QDir(folder).entryInfoList(
        {QStringLiteral("*.peil*")}, QDir::Files | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo& f : files) {
        const QString suffix = f.suffix().toLower();
        const bool pupils = suffix == u"ini" || suffix == u"log" || suffix == u"dat";
        if (!pupils && probe.match(f.fileName()).hasMatch() && f.lastModified() < left_before)
            QFile::remove(f.filePath());
    }
}

std::chrono::milliseconds default_stale_lock_age() {
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("HAPMOLEN_LOCK_STALE_SECONDS", &ok);
    if (ok && seconds > 0)
        return std::chrono::seconds(seconds);
    return std::chrono::minutes(5);
}

std::optional<LockOwner> live_lock_holder(const QString& folder, const QString& pupil_key,
                                          const QDateTime& now,
                                          std::chrono::milliseconds stale_age) {
    const auto read = read_lock(QDir(folder).filePath(pupil_key + lock_suffix));
    if (!read || !read->modified.isValid() || !now.isValid())
        return std::nullopt;
    auto holder = parse_lock_file(read->bytes);
    if (std::chrono::milliseconds(read->modified.msecsTo(now)) > stale_age_of(holder, stale_age))
        return std::nullopt;
    return holder;
}

QByteArray read_lock_file(const QString& path) {
    const auto read = read_lock(path);
    return read ? read->bytes : QByteArray();
}

QString pupil_lock_refusal(const QString& holder_host) {
    const QString where = holder_host.isEmpty() ? QStringLiteral("een andere computer")
                                                : QStringLiteral("computer ") + holder_host;
    return QStringLiteral("Deze leerling werkt al op ") + where + QLatin1Char('.') + crlf +
           QStringLiteral("Stop daar eerst, of roep de begeleider!");
}

PupilLock::PupilLock(const QString& folder, const QString& pupil_key, LockOwner owner,
                     ProcessAlive alive, std::chrono::milliseconds stale_age)
    : folder_(folder),
      key_(pupil_key),
      path_(QDir(folder).filePath(pupil_key + lock_suffix)),
      guard_path_(QDir(folder).filePath(pupil_key + guard_suffix)),
      owner_(std::move(owner)),
      bytes_(lock_file_bytes(owner_)),
      alive_(alive),
      stale_age_(stale_age) {}

PupilLock::~PupilLock() {
    release();
}

LockTake PupilLock::take() {
    if (held_)
        return {LockOutcome::taken, {}};
    bytes_ = lock_file_bytes(owner_);
    // Made by us, the lock is ours only if it reads back as ours: a share that let two
    // exclusive creations through would show the later writer's content to both.
    auto confirm = [this]() -> LockTake {
        const auto read = read_lock(path_);
        if (read && read->bytes == bytes_) {
            held_ = true;
            return {LockOutcome::taken, {}};
        }
        const auto holder = read ? parse_lock_file(read->bytes) : std::nullopt;
        return {LockOutcome::refused, holder ? holder->host_name : QString()};
    };

    QString holder_host;
    // A few rounds, for a lock that vanishes between two looks or a take-over by someone else
    // that is just finishing; each round costs a few file operations, never a wait.
    for (int round = 0; round < 4; ++round) {
        switch (create_exclusive(path_, bytes_)) {
            case Create::created:
                return confirm();
            case Create::failed:
                return {LockOutcome::failed, {}};
            case Create::exists:
                break;
        }
        const auto current = read_lock(path_);
        if (!current)
            continue;
        const auto holder = parse_lock_file(current->bytes);
        holder_host = holder ? holder->host_name : QString();
        if (!is_stale(current->bytes, current->modified, current->opened))
            return {LockOutcome::refused, holder_host};

        // Removing a stale lock and making ours are two steps; a second taker in between could
        // remove ours, thinking it the stale one. The guard lets one taker at a time do both,
        // and the lock is removed only while it is still the one judged stale.
        if (!take_guard())
            continue;
        Create made = Create::exists;
        const auto again = read_lock(path_);
        if (again && again->bytes == current->bytes && again->modified == current->modified &&
            QFile::remove(path_))
            made = create_exclusive(path_, bytes_);
        QFile::remove(guard_path_);
        if (made == Create::created)
            return confirm();
        if (made == Create::failed)
            return {LockOutcome::failed, {}};
    }
    return {LockOutcome::refused, holder_host};
}

bool PupilLock::take_guard() {
    // Held for a few file operations only, which it says, so one left by a taker killed on
    // another computer holds nobody up for long either.
    LockOwner guard_owner = owner_;
    guard_owner.stale_seconds = static_cast<int>(short_lock_age.count());
    guard_owner.progress.reset();
    const QByteArray guard_bytes = lock_file_bytes(guard_owner);
    for (int round = 0; round < 2; ++round) {
        switch (create_exclusive(guard_path_, guard_bytes)) {
            case Create::created:
                return true;
            case Create::failed:
                return false;
            case Create::exists:
                break;
        }
        const auto guard = read_lock(guard_path_);
        if (!guard)
            continue;
        if (!is_stale(guard->bytes, guard->modified, guard->opened))
            return false;
        // Left by a taker that died in the middle of a take-over.
        QFile::remove(guard_path_);
    }
    return false;
}

bool PupilLock::is_ours(const QByteArray& bytes) const {
    const auto holder = parse_lock_file(bytes);
    return holder && same_holder(*holder, owner_);
}

bool PupilLock::is_stale(const QByteArray& bytes, const QDateTime& modified, bool opened) {
    const auto holder = parse_lock_file(bytes);
    // A clone of one disk image shares the host name, so the machine id must match too before
    // the process id means anything here. The same process id as ours is a predecessor that
    // died: we are the only process with it.
    const bool this_computer =
        holder && holder->host_name.compare(owner_.host_name, Qt::CaseInsensitive) == 0 &&
        !holder->machine_id.isEmpty() && holder->machine_id == owner_.machine_id;
    if (this_computer && (holder->pid == owner_.pid || (alive_ && !alive_(holder->pid))))
        return true;
    // A live process that has not refreshed its lock for so long is not a session any more
    // (or its process id was reused by another program), so age counts here as well. One that
    // names nobody was left by a maker killed between making and writing it, on this computer
    // or another; whoever makes one writes it at once.
    const auto age = age_on_share(modified);
    return age && *age > (opened ? stale_age_of(holder, stale_age_) : stale_age_);
}

std::optional<std::chrono::milliseconds> PupilLock::age_on_share(const QDateTime& modified) {
    if (!modified.isValid())
        return std::nullopt;
    // The lock was stamped by the share's clock when its holder last wrote it; a file we write
    // now is stamped by the same clock, so the two differ by the lock's age whatever the clocks
    // of the two computers say.
    const QString probe =
        QDir(folder_).filePath(key_ + lock_suffix + QLatin1Char('.') + random_hex() + probe_suffix);
    if (create_exclusive(probe, QByteArrayLiteral("0")) != Create::created)
        return std::nullopt;
    const QDateTime now = QFileInfo(probe).lastModified();
    QFile::remove(probe);
    if (!now.isValid())
        return std::nullopt;
    remove_left_probes(folder_, now);
    return std::chrono::milliseconds(modified.msecsTo(now));
}

bool PupilLock::refresh() {
    if (!held_)
        return false;
    // Unbuffered: what the write could not put on the disk is not left in a buffer either.
    QFile file;
    switch (open_for_update(file, path_)) {
        case FileOpen::opened:
            break;
        case FileOpen::missing:  // taken away
            held_ = false;
            return false;
        case FileOpen::not_regular:  // never written through: a link or a FIFO in its place
        case FileOpen::failed:
            // Held open for a moment by another program (a virus scanner, on Windows): still
            // ours, only not refreshed this time; what stands at the name ages as any lock.
            return false;
    }
    const QByteArray on_disk = file.read(max_lock_bytes);
    if (!is_ours(on_disk)) {
        held_ = false;
        return false;
    }
    // The owner's lines come first and never change, and the progress numbers keep their
    // width: whoever reads meanwhile, or after a write that failed halfway, still finds the
    // owner whole. The write stamps the file with the share's time.
    const QByteArray bytes = lock_file_bytes(owner_);
    if (!file.seek(0) || file.write(bytes) != bytes.size())
        return false;
    if (on_disk.size() > bytes.size() && !truncate_open_file(file, bytes.size()))
        return false;
    bytes_ = bytes;
    return true;
}

bool PupilLock::set_progress(const LockProgress& progress) {
    owner_.progress = progress;
    return refresh();
}

void PupilLock::release() {
    if (!held_)
        return;
    held_ = false;
    const auto current = read_lock(path_);
    if (current && is_ours(current->bytes))
        QFile::remove(path_);
}

SessionLock::SessionLock(LockOwner owner, ProcessAlive alive, std::chrono::milliseconds stale_age)
    : owner_(std::move(owner)), alive_(alive), stale_age_(stale_age) {}

LockTake SessionLock::take(const QString& ini_path) {
    const QFileInfo ini(ini_path);
    const QString folder = ini.absolutePath();
    // The base name as the file has it: one pupil, one lock, however the name was typed.
    QString key = ini.fileName();
    if (key.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
        key.chop(4);
    if (lock_ && lock_->held() && lock_->path() == QDir(folder).filePath(key + lock_suffix))
        return {LockOutcome::taken, {}};
    lock_.reset();
    auto lock = std::make_unique<PupilLock>(folder, key, owner_, alive_, stale_age_);
    LockTake take = lock->take();
    if (take.outcome == LockOutcome::taken)
        lock_ = std::move(lock);
    return take;
}

bool SessionLock::refresh() {
    return lock_ && lock_->refresh();
}

void SessionLock::set_progress(const LockProgress& progress) {
    if (lock_)
        (void)lock_->set_progress(progress);
}

void SessionLock::release() {
    lock_.reset();
}

LockTake take_pupil_lock(Session& s) {
    if (s.pupil_lock == nullptr)
        return {LockOutcome::taken, {}};
    return s.pupil_lock->take(s.pupil_ini_path);
}

void release_pupil_lock(Session& s) {
    if (s.pupil_lock != nullptr)
        s.pupil_lock->release();
}

void show_progress_in_lock(Session& s) {
    // The demo's sums are nobody's progress.
    if (s.pupil_lock == nullptr || s.demo_mode == 1)
        return;
    const int64_t done = int64_t{s.somcnteff} - 1 - s.scores.sums_counted_at_load;
    const int64_t most = std::numeric_limits<int>::max();
    s.pupil_lock->set_progress(
        {std::max(0, s.sum_index), static_cast<int>(std::clamp<int64_t>(done, 0, most))});
}

QString unwritable_folder_text(const QString& folder) {
    return QStringLiteral("In deze map kan niet geschreven worden:") + crlf +
           QDir::toNativeSeparators(folder) + crlf + QStringLiteral("Roep de begeleider!");
}

QString unwritable_reason(const QString& folder) {
    // Less than this and not even a lock file fits, once the file system's own needs are met.
    constexpr qint64 nearly_full = qint64{64} * 1024;
    const QStorageInfo disk(folder);
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < nearly_full)
        return QStringLiteral("de schijf van de klasmap is vol");
    return QStringLiteral("in de klasmap kan geen bestand gemaakt worden");
}

bool keep_pupil_lock(Session& s, Dialogs& dialogs) {
    if (s.pupil_lock == nullptr || s.pupil_lock->refresh())
        return true;
    const LockTake take = take_pupil_lock(s);
    switch (take.outcome) {
        case LockOutcome::taken:
            return true;
        case LockOutcome::refused:
            dialogs.message(Icon::warning, pupil_lock_refusal(take.holder_host));
            return false;
        case LockOutcome::failed:
            dialogs.message(Icon::warning, unwritable_folder_text(s.program_folder));
            return false;
    }
    return false;
}

}  // namespace hpm
