// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop/settings_apply.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

#include "core/paths.h"
#include "core/session.h"
#include "core/settings.h"
#include "klas/class_model.h"
#include "klas/pupil_record.h"
#include "pupil/pupil_files.h"
#include "workshop/reset_memory_writes.h"

namespace hpm::klas {

namespace {

// Builds the form of settings from init.ini and the key table, saves it, and writes chosen values
// into pupils' files. The pupil writes all pass through write_planned_pupils, which for one pupil
// at a time enters the gate, checks the file, writes it, runs an optional follow-up and leaves the
// gate. The outcome gathers in one PupilWrites, which report() turns into the message. What the
// trainer will use, and what a new pupil starts with, is found by running the trainer's own code
// on scratch data, so no rule of it is repeated here.
const QString instellingen = section_name(IniSection::instellingen);

struct KeyPlace {
    QString section;  // in a pupil's file
    QString key;
};

// The settings, in the order the trainer reads init.ini.
std::vector<const KeyRow*> setting_rows() {
    std::vector<const KeyRow*> rows = keys_in(KeyOrder::read);
    std::erase_if(rows, [](const KeyRow* r) { return !r->is_setting(); });
    return rows;
}

// The row holds a pointer to a member of Settings, for a number or for a text, and that picks the
// field. A row with neither gives an empty text.
QString setting_text(const Settings& settings, const KeyRow& row) {
    if (row.number != nullptr)
        return QString::number(settings.*row.number);
    return row.text != nullptr ? settings.*row.text : QString();
}

// Both ends belong to the range: 3 to 3 gives "3", 0 to 1 gives "0 of 1" and 1 to 5 gives "1 tot
// en met 5".
QString range_text(int low, int high) {
    if (low == high)
        return QString::number(low);
    if (high == low + 1)
        return QString::number(low) + QStringLiteral(" of ") + QString::number(high);
    return QString::number(low) + QStringLiteral(" tot en met ") + QString::number(high);
}

// The values the trainer keeps as they are: those its start-up rule leaves alone.
QString allowed_values(const KeyRow& row) {
    if (row.text != nullptr)
        return QStringLiteral("een bestand in de klasmap");
    QStringList parts;
    for (const auto& [a, b] : kept_values(row)) parts << range_text(a, b);
    // The last part is taken out before the join, so that it gets "of" in front of it instead of a
    // comma: the ranges 0 to 0, 5 to 10 and 20 to 20 give "0, 5 tot en met 10 of 20".
    if (parts.size() > 1) {
        const QString last = parts.takeLast();
        return parts.join(QStringLiteral(", ")) + QStringLiteral(" of ") + last;
    }
    return parts.join(QString());
}

// What a new pupil's file holds for these keys, written by the trainer itself from s into a
// scratch folder and read back.
std::vector<QString> pupil_file_values(Session s, const std::vector<KeyPlace>& keys) {
    // The folder is removed with its contents when scratch goes out of scope, so the file has to
    // be read back before the return. s is a copy, so the caller's session keeps its own path.
    QTemporaryDir scratch;
    s.pupil_ini_path = scratch.filePath(QStringLiteral("nieuw.ini"));
    std::vector<QString> values;
    values.reserve(keys.size());
    const bool written = scratch.isValid() && create_new_pupil_file(s);
    const IniDocument file = written ? read_ini_file(s.pupil_ini_path) : IniDocument{};
    // One text per key, in the order of keys, because the caller pairs them by index. After a
    // failed write the document has no keys and every text is empty, which start_over takes as a
    // failure.
    for (const KeyPlace& k : keys)
        values.push_back(file.value(k.section, k.key).value_or(QString()));
    return values;
}

// As the file holds it; empty when the key is missing.
QString typed_in(const IniDocument& init, const QString& key) {
    return init.value(instellingen, key).value_or(QString());
}

QString pupil_path(const QString& folder, const QString& key) {
    return join_path(folder, key + QStringLiteral(".ini"));
}

// The same values for every pupil.
PupilWrites write_pupils(const QString& folder, const QStringList& pupil_keys,
                         const std::vector<IniValue>& values, PupilGate* gate,
                         const std::function<QString(const QString& key)>& then = {}) {
    // The plan holds values by reference; that works because write_planned_pupils calls it before
    // it returns and does not keep it.
    return write_planned_pupils(
        folder, pupil_keys,
        [&values](const QString&) {
            return PupilPlan{values, {}};
        },
        gate, then);
}

}  // namespace

PupilWrites write_planned_pupils(const QString& folder, const QStringList& pupil_keys,
                                 const std::function<PupilPlan(const QString& key)>& plan,
                                 PupilGate* gate,
                                 const std::function<QString(const QString& key)>& then) {
    PupilWrites result;
    // Each pupil stands alone: one who is busy or fails is noted and the loop goes on, so a result
    // can hold written, busy and failed pupils together.
    for (const QString& key : pupil_keys) {
        const QString path = pupil_path(folder, key);
        QString why;
        // Without a gate every pupil counts as open. The busy and failed cases go on to the next
        // pupil without leave(), which belongs only to an entry that came back open.
        switch (gate != nullptr ? gate->enter(key, &why) : PupilGate::Entry::open) {
            case PupilGate::Entry::open:
                break;
            case PupilGate::Entry::busy:
                result.busy << (why.isEmpty()
                                    ? key
                                    : key + QStringLiteral(" (op ") + why + QLatin1Char(')'));
                continue;
            case PupilGate::Entry::failed:
                result.failed << key + QStringLiteral(": kon niet schrijven, want ") + why +
                                     QLatin1Char('.');
                continue;
        }
        // Only a pupil's own file is written, never a file made anew.
        const bool is_pupil = QFileInfo(path).isFile() && read_pupil_ini(path).is_pupil;
        // The plan is worked out after the gate let the pupil in, and only for a real pupil's
        // file. For any other file the empty plan carries no failure, so it falls through to the
        // last branch and is reported as not writable.
        const PupilPlan planned = is_pupil ? plan(key) : PupilPlan{};
        if (!planned.failure.isEmpty()) {
            result.failed << planned.failure;
        } else if (is_pupil && write_ini_strings(planned.values, path)) {
            result.written << key;
            // The values are in the file by now. A problem from then does not take them back: the
            // pupil stays in written and the message is added to failed.
            const QString problem = then ? then(key) : QString();
            if (!problem.isEmpty())
                result.failed << problem;
        } else
            result.failed << QStringLiteral("Het bestand ") + QDir::toNativeSeparators(path) +
                                 QStringLiteral(" kan niet geschreven worden.");
        // Every path after an open entry must come through here; a continue or return added above
        // would leave the pupil held by the gate.
        if (gate != nullptr)
            gate->leave(key);
    }
    return result;
}

// Each question puts this after its own closing line break, so the note has none itself.
QString without_lock_note(bool locked) {
    if (locked)
        return QStringLiteral("Wie nu aangemeld is, wordt overgeslagen.");
    return QStringLiteral("Let op: deze leerlingen mogen nu niet aan het werk zijn.");
}

std::vector<SettingField> default_settings_form(const QString& init_path) {
    const bool exists = QFileInfo(init_path).isFile();
    const IniDocument init = read_ini_file(init_path);
    // Without init.ini the trainer takes its built-in defaults, and a saved file must hold
    // them all: a key missing from an existing file reads 0.
    const Settings defaults;
    std::vector<SettingField> fields;
    for (const KeyRow* r : setting_rows()) {
        SettingField f;
        f.key = r->key_text();
        f.meaning = QString::fromUtf8(r->label);
        f.allowed = allowed_values(*r);
        // With a file, a missing key stays an empty text, so the form shows that it is missing;
        // the built-in defaults are filled in only when there is no file at all.
        f.typed = exists ? typed_in(init, f.key) : setting_text(defaults, *r);
        fields.push_back(f);
    }
    update_used_values(fields);
    return fields;
}

void update_used_values(std::vector<SettingField>& fields) {
    // Read as the trainer reads an existing init.ini: with its own reader and start-up rules.
    IniDocument init;
    std::vector<IniValue> values;
    for (const SettingField& f : fields)
        if (!f.typed.isEmpty())
            values.push_back({instellingen, f.key, f.typed});
    // On failure every field keeps the used value it had.
    if (!put_ini_values(init, values))
        return;
    Settings used = read_settings_section(init);
    normalise_settings(used);
    // The texts come from the settings after normalising, so used can differ from typed. A key
    // that is not in the table keeps its old used value.
    for (SettingField& f : fields)
        if (const KeyRow* r = find_key(f.key))
            f.used = setting_text(used, *r);
}

QString save_default_settings(const QString& init_path, const std::vector<SettingField>& fields) {
    const bool exists = QFileInfo(init_path).isFile();
    // The file is read again at the moment of saving, so the comparison below is with what it
    // holds now and not with what it held when the form was filled.
    const IniDocument init = read_ini_file(init_path);
    std::vector<IniValue> values;
    // With a file in place only the fields that differ from it are written. A missing key reads as
    // empty here, so a field left empty for it adds no line.
    for (const SettingField& f : fields)
        if (!exists || f.typed != typed_in(init, f.key))
            values.push_back({instellingen, f.key, f.typed});
    // Nothing to write counts as a success, and the file is then not touched.
    if (values.empty() || write_ini_strings(values, init_path))
        return {};
    return QStringLiteral("Het bestand ") + QDir::toNativeSeparators(init_path) +
           QStringLiteral(" kan niet geschreven worden.");
}

std::vector<SettingField> applicable_settings(const QString& init_path) {
    std::vector<SettingField> fields = default_settings_form(init_path);
    // apply_settings drops this key once more, whatever its caller passes.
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
        // The section is set here whatever the caller filled in, so a ticked value can only land
        // among the pupil's settings.
        v.section = instellingen;
        values.push_back(v);
    }
    return write_pupils(folder, pupil_keys, values, gate);
}

PupilWrites reset_work_time(const QString& folder, const QStringList& pupil_keys, PupilGate* gate) {
    return write_pupils(
        folder, pupil_keys,
        {{QStringLiteral("sommen"), QStringLiteral("tot.tijd"), QStringLiteral("0")}}, gate);
}

PupilWrites start_over(const QString& folder, const QStringList& pupil_keys, PupilGate* gate) {
    // Progress and scores, as a new pupil's file has them; never the name or a setting.
    std::vector<KeyPlace> progress;
    for (const KeyRow* r : keys_in(KeyOrder::new_pupil))
        if (!r->is_setting() && r->value != PupilValue::hele_naam)
            progress.push_back({section_name(r->section), r->key_text()});
    // The starting values come from the trainer's own writing of a new pupil's file and not from a
    // list here, so a change of them there is followed by itself.
    Session fresh;
    reset_session_state(fresh);
    const std::vector<QString> texts = pupil_file_values(fresh, progress);
    // QString() equals any empty text, so one key without a value is enough to stop, before any
    // pupil is touched. This asks of every progress key that a new pupil's file holds a text for
    // it that is not empty.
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
    // The log and the trail stay: what they hold now is what came before the new beginning.
    return write_pupils(folder, pupil_keys, values, gate, [&folder](const QString& key) -> QString {
        // Runs after the progress is written and while the gate still holds the pupil. The totals
        // mark where the old work ends: with 40 sums in the trail and 5 sessions in the log, the
        // reset is remembered at 40 and 5.
        const PupilRecord now = read_pupil(folder, key);
        const ResetPoint at{static_cast<int>(now.trail.sums.size()),
                            static_cast<int>(now.log.sessions.size())};
        if (remember_reset(folder, key, at))
            return QString();
        return QStringLiteral("Het bestand ") +
               QDir::toNativeSeparators(join_path(folder, reset_memory_file_name())) +
               QStringLiteral(" kan niet geschreven worden; de oude sessies van ") + key +
               QStringLiteral(" tellen nog mee.");
    });
}

QString PupilWrites::report() const {
    QStringList lines;
    lines << QStringLiteral("Geschreven: ") + pupils_text(static_cast<int>(written.size())) +
                 QLatin1Char('.');
    if (!busy.isEmpty())
        lines << QStringLiteral("Overgeslagen, want aangemeld: ") +
                     busy.join(QStringLiteral(", ")) + QLatin1Char('.');
    // Every failure gets a line of its own: with some pupils written, one busy and two failures
    // the report has four lines. The first line is there even when nobody was written.
    lines << failed;
    return lines.join(QLatin1Char('\n'));
}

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
