// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/ini_file.h"
#include "core/writes_class_folder.h"

namespace hpm::klas {

// The supervisor's writes of settings: the class folder's init.ini, and chosen settings, the
// working time or the whole progress of chosen pupils. Every write goes through the trainer's
// own INI writer, which replaces a file atomically and keeps every line it does not change.

// One setting of init.ini as the form "Standaardinstellingen" shows it.
struct SettingField {
    QString key;
    QString meaning;  // Dutch
    QString allowed;  // Dutch: the values the trainer keeps as they are
    QString typed;    // as the file holds it; empty when the key is missing
    QString used;     // what the trainer works with once it has read and normalised typed
};

// Every setting the trainer reads from init.ini, in its reading order, with the values of the
// file at init_path (a missing file reads as one without keys).
std::vector<SettingField> default_settings_form(const QString& init_path);

// Sets each field's `used` from its `typed`, as the trainer would read and normalise them.
void update_used_values(std::vector<SettingField>& fields);

// Writes the typed values into init.ini (unknown keys and comments stay). The Dutch reason
// when it fails; empty when it is written.
QString save_default_settings(const QString& init_path, const std::vector<SettingField>& fields);

// The settings of section "instellingen" that may be applied to pupils: every one but
// `hele_naam` and the pupil's own problem set.
std::vector<SettingField> applicable_settings(const QString& init_path);

// Whether a pupil may be written now. With the class folder's pupil lock, a gate takes it
// and gives it back.
class PupilGate {
  public:
    enum class Entry {
        open,    // write, then leave
        busy,    // the pupil works somewhere: *why names the computer, or is empty
        failed,  // nothing can be written now: *why says why, in Dutch
    };
    virtual ~PupilGate() = default;
    virtual Entry enter(const QString& pupil_key, QString* why) = 0;
    virtual void leave(const QString& pupil_key) = 0;
};

struct PupilWrites {
    QStringList written;     // pupil keys
    QStringList busy;        // signed in elsewhere: skipped, with who holds them
    QStringList failed;      // Dutch, naming the file or the pupil
    QString report() const;  // Dutch, for the message afterwards
};

// What one pupil's file gets, worked out while the gate holds the pupil: the values, or a
// Dutch failure when nothing may be written.
struct PupilPlan {
    std::vector<IniValue> values;
    QString failure;
};

// Writes each pupil's planned values, through the gate when there is one. `then` runs for each
// pupil written while the gate still holds the pupil; it gives a Dutch failure, or nothing.
PupilWrites write_planned_pupils(const QString& folder, const QStringList& pupil_keys,
                                 const std::function<PupilPlan(const QString& key)>& plan,
                                 PupilGate* gate,
                                 const std::function<QString(const QString& key)>& then = {});

// Writes only the given keys of section "instellingen" into each pupil's file.
PupilWrites apply_settings(const QString& folder, const QStringList& pupil_keys,
                           const std::vector<IniValue>& ticked, PupilGate* gate);

// "Werktijd op nul": tot.tijd = 0, nothing else.
PupilWrites reset_work_time(const QString& folder, const QStringList& pupil_keys, PupilGate* gate);

// "Opnieuw beginnen": the sections "sommen" and "score" as a new pupil's file has them; the
// name, the settings and the problem set stay.
PupilWrites start_over(const QString& folder, const QStringList& pupil_keys, PupilGate* gate);

// The questions asked first, in Dutch.
// The last line of each: who is skipped, or that nobody may be working.
QString without_lock_note(bool locked);
QString apply_question(int pupils, int keys, bool locked);
QString reset_work_time_question(int pupils, bool locked);
QString start_over_question(int pupils, bool locked);

}  // namespace hpm::klas
