// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/settings_apply.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

#include "core/paths.h"
#include "core/session.h"
#include "core/settings.h"
#include "klas/pupil_record.h"
#include "klas/setting_labels.h"
#include "pupil/pupil_files.h"

namespace hpm::klas {

namespace {

// Section of a pupil's settings. In init.ini every default is read and written under it,
// sommenbestand included, whatever section that key has in a pupil's file.
const QString instellingen = QStringLiteral("instellingen");
// typed_in_file takes this text to mean that the file has no value for the key, so a key that
// really holds this word shows as empty too.
const QString unknown = QStringLiteral("Unknown");

struct KeyPlace {
    QString section;  // in a pupil's file
    QString key;
    QString meaning;
};

// sommenbestand counts in whatever section it stands; hele_naam does not, though it stands among
// the settings. start_over picks the keys it resets by the opposite of this test, so a key added
// here is also one it leaves alone.
bool is_setting(const SettingLabel& l) {
    return (l.section == instellingen && l.key != QLatin1String("hele_naam")) ||
           l.key == QLatin1String("sommenbestand");
}

// Keeps the order of pupil_file_keys(). Callers pair these keys with the texts of settings_texts
// by index, so both must come from the same list.
std::vector<KeyPlace> setting_keys() {
    std::vector<KeyPlace> keys;
    for (const SettingLabel& l : pupil_file_keys())
        if (is_setting(l))
            keys.push_back({l.section, l.key, l.meaning});
    return keys;
}

// What a new pupil's file holds for every key, written by the trainer itself from s into a
// scratch folder and read back by key: the one way to name a session's values by their keys.
std::vector<QString> pupil_file_values(Session s, const std::vector<KeyPlace>& keys) {
    // The folder and the file in it are removed when this function returns, so the values are read
    // out before that. s is a copy: pointing it at the scratch file leaves the caller's session as
    // it was.
    QTemporaryDir scratch;
    s.pupil_ini_path = scratch.filePath(QStringLiteral("nieuw.ini"));
    std::vector<QString> values;
    const bool written = scratch.isValid() && create_new_pupil_file(s);
    // A failure gives an empty text for each key instead of a shorter list, so callers may index
    // the result by key; start_over recognises a failure by such an empty text.
    for (const KeyPlace& k : keys)
        values.push_back(written ? read_ini_string(k.section, k.key, s.pupil_ini_path) : QString());
    return values;
}

// The text of each setting key in settings, in the order of keys.
std::vector<QString> settings_texts(const Settings& settings, const std::vector<KeyPlace>& keys) {
    Session s;
    s.settings = settings;
    return pupil_file_values(s, keys);
}

QString typed_in_file(const QString& key, const QString& init_path) {
    const QString value = read_ini_string(instellingen, key, init_path);
    return value == unknown ? QString() : value;
}

QString pupil_path(const QString& folder, const QString& key) {
    return join_path(folder, key + QStringLiteral(".ini"));
}

// Writes the values into each pupil's file, through the gate when there is one.
PupilWrites write_pupils(const QString& folder, const QStringList& pupil_keys,
                         const std::vector<IniValue>& values, PupilGate* gate) {
    // Each key ends in exactly one of written, busy or failed, and a pupil that fails does not
    // stop the ones after it.
    PupilWrites result;
    for (const QString& key : pupil_keys) {
        const QString path = pupil_path(folder, key);
        QString holder;
        // The gate is entered before the file is looked at and held until the write is done. A
        // refused pupil was never entered, so the continue below rightly passes over leave().
        if (gate != nullptr && !gate->enter(key, &holder)) {
            // Key "jan" held by "pc3" is reported as "jan (op pc3)"; without a known holder only
            // "jan" is named.
            result.busy << (holder.isEmpty()
                                ? key
                                : key + QStringLiteral(" (op ") + holder + QLatin1Char(')'));
            continue;
        }
        // Only a pupil's own file is written, never a file made anew.
        const bool is_pupil = QFileInfo(path).isFile() && read_pupil_ini(path).is_pupil;
        if (is_pupil && write_ini_strings(values, path))
            result.written << key;
        else
            result.failed << QStringLiteral("Het bestand ") + QDir::toNativeSeparators(path) +
                                 QStringLiteral(" kan niet geschreven worden.");
        // Reached after a failed write as well, so a pupil who was entered is always let go.
        if (gate != nullptr)
            gate->leave(key);
    }
    return result;
}

QString pupils_text(int n) {
    return n == 1 ? QStringLiteral("1 leerling")
                  : QString::number(n) + QStringLiteral(" leerlingen");
}

QString without_lock_note(bool locked) {
    if (locked)
        return QStringLiteral("Wie nu aangemeld is, wordt overgeslagen.");
    return QStringLiteral("Let op: deze leerlingen mogen nu niet aan het werk zijn.");
}

}  // namespace

std::vector<SettingField> default_settings_form(const QString& init_path) {
    const std::vector<KeyPlace> keys = setting_keys();
    std::vector<SettingField> fields;
    // Decides the source of every field: an existing file shows what it holds, with a missing key
    // left empty, and built-in defaults are not mixed in.
    const bool exists = QFileInfo(init_path).isFile();
    // Without init.ini the trainer takes its built-in defaults, and a saved file must hold
    // them all: a key missing from an existing file reads 0.
    const std::vector<QString> defaults =
        exists ? std::vector<QString>() : settings_texts(Settings{}, keys);
    for (size_t i = 0; i < keys.size(); ++i) {
        SettingField f;
        f.key = keys[i].key;
        f.meaning = keys[i].meaning;
        f.typed = exists ? typed_in_file(f.key, init_path) : defaults[i];
        fields.push_back(f);
    }
    update_used_values(fields);
    return fields;
}

void update_used_values(std::vector<SettingField>& fields) {
    // Read as the trainer reads an existing init.ini: with its own reader and start-up rules.
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("init.ini"));
    std::vector<IniValue> values;
    // An emptied field is left out of the scratch file, so its used value becomes what the trainer
    // makes of a missing key, not of an empty text.
    for (const SettingField& f : fields)
        if (!f.typed.isEmpty())
            values.push_back({instellingen, f.key, f.typed});
    // On failure the fields keep the used texts they had.
    if (!scratch.isValid() || !write_ini_strings(values, path))
        return;
    Settings used = read_settings_section(path);
    // Must come before the texts are made: they have to show the values after the start-up rules,
    // which may differ from what was typed.
    normalise_settings(used);
    const std::vector<KeyPlace> keys = setting_keys();
    const std::vector<QString> texts = settings_texts(used, keys);
    // Matched by key and not by index, because a form may lack keys: applicable_settings hands out
    // one without sommenbestand, which shifts the fields after it.
    for (SettingField& f : fields)
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i].key == f.key)
                f.used = texts[i];
}

QString save_default_settings(const QString& init_path, const std::vector<SettingField>& fields) {
    std::vector<IniValue> values;
    // With an existing file only the changed fields are written; without one every field is, so
    // that the new file is complete.
    for (const SettingField& f : fields)
        if (f.typed != typed_in_file(f.key, init_path) || !QFileInfo(init_path).isFile())
            values.push_back({instellingen, f.key, f.typed});
    // An empty result means success, also when nothing had changed and no file was touched.
    if (values.empty() || write_ini_strings(values, init_path))
        return {};
    return QStringLiteral("Het bestand ") + QDir::toNativeSeparators(init_path) +
           QStringLiteral(" kan niet geschreven worden.");
}

std::vector<SettingField> applicable_settings(const QString& init_path) {
    std::vector<SettingField> fields = default_settings_form(init_path);
    // Dropped only after the form is filled. apply_settings refuses the same key again, so it does
    // not depend on the form it was given.
    std::erase_if(fields,
                  [](const SettingField& f) { return f.key == QLatin1String("sommenbestand"); });
    return fields;
}

PupilWrites apply_settings(const QString& folder, const QStringList& pupil_keys,
                           const std::vector<IniValue>& ticked, PupilGate* gate) {
    std::vector<IniValue> values;
    for (IniValue v : ticked) {
        // Never the name or the problem set: those are the pupil's own.
        if (v.key == QLatin1String("hele_naam") || v.key == QLatin1String("sommenbestand"))
            continue;
        // Whatever section the caller filled in is replaced; v is a copy, so the ticked list stays
        // unchanged.
        v.section = instellingen;
        values.push_back(v);
    }
    return write_pupils(folder, pupil_keys, values, gate);
}

PupilWrites reset_work_time(const QString& folder, const QStringList& pupil_keys, PupilGate* gate) {
    // Only this one key is written; the scores and the other progress in the file stay.
    return write_pupils(
        folder, pupil_keys,
        {{QStringLiteral("sommen"), QStringLiteral("tot.tijd"), QStringLiteral("0")}}, gate);
}

PupilWrites start_over(const QString& folder, const QStringList& pupil_keys, PupilGate* gate) {
    std::vector<KeyPlace> progress;
    // The second test is there for hele_naam: it is no setting, but it stands in instellingen and
    // must survive a fresh start.
    for (const SettingLabel& l : pupil_file_keys())
        if (!is_setting(l) && l.section != instellingen)
            progress.push_back({l.section, l.key, l.meaning});
    Session fresh;
    reset_session_state(fresh);
    const std::vector<QString> texts = pupil_file_values(fresh, progress);
    // Checked before any pupil's file is opened: one empty text stops the whole action, as it
    // would otherwise be written over real progress.
    if (std::find(texts.begin(), texts.end(), QString()) != texts.end()) {
        PupilWrites nothing;
        nothing.failed << QStringLiteral(
            "De beginstand van een nieuwe leerling kan niet gemaakt "
            "worden; er is niets geschreven.");
        return nothing;
    }
    std::vector<IniValue> values;
    for (size_t i = 0; i < progress.size(); ++i)
        values.push_back({progress[i].section, progress[i].key, texts[i]});
    return write_pupils(folder, pupil_keys, values, gate);
}

QString PupilWrites::report() const {
    QStringList lines;
    lines << QStringLiteral("Geschreven: ") + pupils_text(static_cast<int>(written.size())) +
                 QLatin1Char('.');
    if (!busy.isEmpty())
        lines << QStringLiteral("Overgeslagen, want aangemeld: ") +
                     busy.join(QStringLiteral(", ")) + QLatin1Char('.');
    // Each failure is already a full sentence and gets its own line; an empty list adds none.
    lines << failed;
    return lines.join(QLatin1Char('\n'));
}

// With 3 pupils and 1 key the question opens with "1 instelling toepassen op 3 leerlingen?".
QString apply_question(int pupils, int keys, bool locked) {
    const QString settings = keys == 1 ? QStringLiteral("1 instelling")
                                       : QString::number(keys) + QStringLiteral(" instellingen");
    return settings + QStringLiteral(" toepassen op ") + pupils_text(pupils) +
           QStringLiteral("? Voortgang en scores blijven zoals ze zijn.\n") +
           without_lock_note(locked);
}

QString reset_work_time_question(int pupils, bool locked) {
    return QStringLiteral("De werktijd van ") + pupils_text(pupils) +
           QStringLiteral(
               " op nul zetten? De tijdslimiet telt dan opnieuw.\n"
               "De tijdscore wordt bij de volgende sessie opnieuw opgebouwd: alleen de "
               "werktijd en de sommen vanaf nu tellen mee.\n") +
           without_lock_note(locked);
}

QString start_over_question(int pupils, bool locked) {
    return pupils_text(pupils) +
           QStringLiteral(
               " opnieuw laten beginnen? Voortgang en scores gaan terug naar die van "
               "een nieuwe leerling; naam, instellingen en sommenbestand blijven.\n") +
           without_lock_note(locked);
}

}  // namespace hpm::klas
