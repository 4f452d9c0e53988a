// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

#include "core/ports.h"
#include "core/session.h"

namespace hpm {

// One pupil, one session, whichever computer of the classroom it runs on: while a session
// works with a pupil's files it holds KEY.lock in the class folder, so the same pupil signed in
// on a second computer is refused instead of overwriting the first session's progress.

// Where a session of the trainer is, as its lock tells the supervisor's overview.
struct LockProgress {
    int sum = 0;   // the sum the pupil works on now
    int done = 0;  // the sums completed in this session

    friend bool operator==(const LockProgress&, const LockProgress&) = default;
};

// Who holds a lock: what the lock file says.
struct LockOwner {
    QString host_name;
    QByteArray machine_id;  // QSysInfo::machineUniqueId(); empty where the system has none
    qint64 pid = 0;
    QString program;
    // How long the holder may leave its lock unwritten before it counts as left behind, when
    // that is shorter than the reader's own stale age; 0: the reader's. The supervisor's program
    // holds a lock only while it writes one file, and says so.
    int stale_seconds = 0;
    // Only a working trainer's lock tells it; a lock of an older version never does.
    std::optional<LockProgress> progress;

    // This process on this computer.
    static LockOwner this_process(const QString& program);
    // The same owner on every run, so the scenario runner's transcripts do not depend on the
    // computer: host LOKAAL-01, process 1.
    static LockOwner fixed_for_runner();

    friend bool operator==(const LockOwner&, const LockOwner&) = default;
};

// Whether two lock owners are the same process of the same computer, whatever else they say.
bool same_holder(const LockOwner& a, const LockOwner& b);

// Longer than anyone takes between making a lock file (or its guard) and writing it, and than
// the supervisor's program holds a lock: a lock or guard that names nobody is stale once it
// is this old, and the supervisor's locks say this as their stale_seconds.
inline constexpr std::chrono::seconds short_lock_age{30};

// The lock file's bytes for an owner: one name=value line each for host, machine, pid and
// program, the values percent-encoded so any host name or id survives the round trip, then
// the lines of a short stale age and of the progress when the owner has them. The progress
// numbers have a fixed width, so rewriting them never changes the file's length, and the
// first four lines are as every version of the program wrote them, for the older readers.
// Overlong names are cut (a host name at 255 characters, a program name at 64, a machine id at
// 128 bytes), so the bytes are always well inside what a reader reads.
QByteArray lock_file_bytes(const LockOwner& owner);

// The owner a lock file's bytes name, or nothing when they name none (empty, torn, hand-edited
// beyond use): a host name and a positive process id are needed. Reads at most the first 4 KiB,
// and cuts overlong names as lock_file_bytes does, so what it reads writes back the same.
// For anyone who wants to show who works where, such as the supervisor's program.
std::optional<LockOwner> parse_lock_file(QByteArrayView bytes);

// Whether a file of the class folder belongs to the locking (a lock, its take-over guard, a
// probe of the share) rather than to a pupil or the supervisor: whoever reads or tidies the
// folder leaves these alone.
bool is_class_folder_helper_file(const QString& file_name);

// A new name for a probe of the share beside pupil_key's lock: a file that is made, looked at
// and removed again at once.
QString probe_file_path(const QString& folder, const QString& pupil_key);

// Whether a process of this computer still runs; the window layer hands in the platform's own.
using ProcessAlive = bool (*)(qint64 pid);

// A lock that nobody has refreshed for this long is stale: 5 minutes, or the whole seconds in
// HAPMOLEN_LOCK_STALE_SECONDS when that is set to a positive number (for tests of whole
// programs, which cannot wait 5 minutes).
std::chrono::milliseconds default_stale_lock_age();

// Who works at pupil_key's files in folder right now, for a reader of the class folder (the
// supervisor's program) that writes nothing: the owner KEY.lock names, or nothing when there is
// no lock, it names nobody, or nobody refreshed it for stale_age (or the shorter age the lock
// gives). Read-only, so the age cannot be measured on the share's clock as taking a lock does
// (that needs a file written in the folder): it is the lock file's time against now, this
// computer's clock. Good for showing who is busy; never a reason to take a lock over.
std::optional<LockOwner> live_lock_holder(
    const QString& folder, const QString& pupil_key, const QDateTime& now,
    std::chrono::milliseconds stale_age = default_stale_lock_age());

// The bytes of the lock file at path as they are now (at most its first 4 KiB): empty when there
// is none or it cannot be read. For a reader that wants to notice a lock's rewrite.
QByteArray read_lock_file(const QString& path);

// The message for a pupil whose lock another session holds; a holder whose lock file names no
// computer is "een andere computer".
QString pupil_lock_refusal(const QString& holder_host);

// Taking, holding and giving up a lock writes into the class folder: the read side of the
// supervisor's program does not see it (core/writes_class_folder.h).
#ifndef HPM_READ_ONLY

// Removes the probes that a program killed in the middle of one left in the folder: those
// older than short_lock_age by share_now, the time the share gave a file just made.
void remove_left_probes(const QString& folder, const QDateTime& share_now);

enum class LockOutcome {
    taken,    // the lock is ours until release
    refused,  // another live session holds it; holder_host names its computer
    failed,   // the folder would not let us make the lock file
};

struct LockTake {
    LockOutcome outcome = LockOutcome::failed;
    QString holder_host;  // refused only; empty when the holder's lock file cannot be read
};

class PupilLock {
  public:
    // The lock of pupil_key's files in folder, taken in owner's name. pupil_key is the base name
    // of the pupil file as found, so one pupil has one lock whatever case was typed.
    PupilLock(const QString& folder, const QString& pupil_key, LockOwner owner, ProcessAlive alive,
              std::chrono::milliseconds stale_age = default_stale_lock_age());
    ~PupilLock();
    PupilLock(const PupilLock&) = delete;
    PupilLock& operator=(const PupilLock&) = delete;

    // Takes the lock: makes it when there is none, takes it over when it is stale (its process
    // is gone on this computer, or nobody refreshed it for the stale age; for short_lock_age
    // when it names nobody, or for the shorter age its holder gave), and otherwise refuses. The
    // take-over's guard is judged by the same rules. Taking a lock already held succeeds.
    LockTake take();

    // Rewrites the lock's content, which stamps it fresh on the share's clock; the holder calls
    // it every minute. False when it was not rewritten: when the lock is no longer ours (taken
    // over after a long silence, or removed) held() is false too; a lock file that could not
    // be opened for the moment stays held.
    bool refresh();

    // Tells where the session is: the lock is rewritten at once (when that fails, at the next
    // refresh). False as refresh() is.
    bool set_progress(const LockProgress& progress);

    // Removes the lock if it is still ours. Safe to call more than once.
    void release();

    bool held() const { return held_; }
    const QString& path() const { return path_; }

  private:
    bool is_ours(const QByteArray& bytes) const;
    // opened: false for a lock that is there but could not be read, which names nobody only
    // because it could not be read.
    bool is_stale(const QByteArray& bytes, const QDateTime& modified, bool opened);
    std::optional<std::chrono::milliseconds> age_on_share(const QDateTime& modified);
    bool take_guard();

    QString folder_;
    QString key_;
    QString path_;
    QString guard_path_;
    LockOwner owner_;   // what the lock should say
    QByteArray bytes_;  // what it said when we last wrote it
    ProcessAlive alive_;
    std::chrono::milliseconds stale_age_;
    bool held_ = false;
};

// The pupil lock of one run of the program. main makes it in this process's name and the
// scenario runner in a fixed one; Session::pupil_lock points at it, so sign-in takes the lock
// and every writer of the pupil's files finds it.
class SessionLock {
  public:
    SessionLock(LockOwner owner, ProcessAlive alive,
                std::chrono::milliseconds stale_age = default_stale_lock_age());

    // Takes the lock of the pupil file at ini_path: its folder, and its name without ".ini".
    // A lock on another pupil still held is released first.
    LockTake take(const QString& ini_path);
    // The refresh of every minute; false when there is no lock or it is not ours any more.
    bool refresh();
    // Where the session is, in the lock from now on (and so in the supervisor's overview).
    void set_progress(const LockProgress& progress);
    void release();
    bool held() const { return lock_ && lock_->held(); }

  private:
    LockOwner owner_;
    ProcessAlive alive_;
    std::chrono::milliseconds stale_age_;
    std::unique_ptr<PupilLock> lock_;
};

// Sign-in: takes the lock of the pupil whose file is s.pupil_ini_path. Without a session lock
// (a program that does not lock, such as a unit test's) it counts as taken.
LockTake take_pupil_lock(Session& s);
// Gives up the pupil's lock, when there is one: a sign-in that did not go through.
void release_pupil_lock(Session& s);

// Puts the sum the pupil works on and the sums completed since work started into the pupil's
// lock, when there is one. The machine window calls it when work starts and after each sum.
void show_progress_in_lock(Session& s);

// Every writer of a pupil's files asks this first. True when the lock is still ours, or was
// lost (a computer asleep past the stale age) and could be taken again; otherwise the pupil is
// told why nothing is written, and false.
bool keep_pupil_lock(Session& s, Dialogs& dialogs);

#endif  // HPM_READ_ONLY

// The message for a class folder in which no file can be made (nor a lock).
QString unwritable_folder_text(const QString& folder);
// Why, as far as can be told, in Dutch and without a full stop: its disk is full, or else the
// folder takes no new file.
QString unwritable_reason(const QString& folder);

}  // namespace hpm
