// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace hpm {

struct Session;
struct IniDocument;

// The settings of the session. Field names are the INI keys; flags are -1 (on) and 0 (off),
// `defaultoverwrite` is 0 or 1. A default-constructed record holds the built-in defaults of
// the key table below, used when init.ini is absent.
struct Settings {
    Settings();

    int16_t constraints = 0;
    int16_t quotient_weergave = 0;
    int16_t somweergave = 0;
    int16_t klassiek_algoritme = 0;
    int16_t tijdslimiet = 0;
    int16_t aanvang_beperkingen = 0;
    int16_t lijst_links = 0;
    int16_t div_buttons = 0;  // never normalised: some tests treat any non-zero as on
    int16_t vermenigvuldigbalk = 0;
    int16_t demo_snelheid = 0;
    QString sommenbestand;
    int16_t defaultoverwrite = 0;

    bool operator==(const Settings&) const = default;
};

// The keys of the INI files: every setting, and the pupil file's own values. Every reader and
// writer of these keys (init.ini, the pupil file, the settings dialog, the scenario runner and
// the supervisor's program) iterates this one table, each in its own order; a new setting is
// one row and one field.

enum class IniSection : uint8_t { instellingen, sommen, score };
QString section_name(IniSection section);

enum class KeyType : uint8_t {
    flag,         // -1 on, 0 off
    number,       // 16 bits
    long_number,  // 32 bits
    text,
};

// The values of the pupil file that are not settings.
enum class PupilValue : uint8_t {
    none,  // the row is a setting
    hele_naam,
    volgende_som,
    maxsomeff,
    somcnteff,
    accscore,
    eff1score,
    eff2score,
    tijdscore,
    tot_tijd,
};

// The lists that name keys in an order of their own.
enum class KeyOrder : uint8_t {
    new_pupil,    // a new pupil's file, written whole
    session_end,  // the progress written at the end of a session; a missing key is added in
                  // this order
    read,         // reading init.ini (the settings) and a returning pupil's file (all keys)
    dialog,       // the settings dialog's save
    log,          // the settings in the session block of the log
};
inline constexpr int key_order_count = 5;

struct KeyRow {
    const char* key;
    IniSection section;  // in the pupil file; init.ini holds every setting in "instellingen"
    KeyType type;
    int16_t Settings::*number;      // a numeric setting, or nullptr
    QString Settings::*text;        // the text setting, or nullptr
    PupilValue value;               // or one of the pupil's values
    int16_t number_default;         // the built-in default of a numeric setting
    const char* text_default;       // the built-in default of the text setting
    int16_t (*normalise)(int16_t);  // the start-up rule for init.ini; nullptr: taken as read
    const char* label;              // Dutch, for people (UTF-8)
    const char* log_label;          // the session log's label, or nullptr
    int8_t order[key_order_count];  // the place in each KeyOrder, -1 when not in it

    bool is_setting() const { return value == PupilValue::none; }
    int place_in(KeyOrder o) const { return order[static_cast<int>(o)]; }
    QString key_text() const { return QLatin1String(key); }
};

std::span<const KeyRow> key_table();
// The rows of one order, in that order.
std::vector<const KeyRow*> keys_in(KeyOrder order);
// The row of a key, any case; nullptr when there is none.
const KeyRow* find_key(const QString& key);

// The start-up rules for values read from init.ini (pupil files are taken as read).
void normalise_settings(Settings& s);
// The values of a numeric setting that its start-up rule keeps as read, as ranges from low to
// high in ascending order (every 16-bit value for a setting without a rule).
std::vector<std::pair<int, int>> kept_values(const KeyRow& row);

// Reads section "instellingen" of an existing INI file, in the documented key order; a missing
// key reads 0, or "Unknown" for `sommenbestand`.
Settings read_settings_section(const QString& ini_path);
// The same reading of a document in memory (see ini_file.h).
Settings read_settings_section(const IniDocument& document);

// Puts a number read for a row into the session: the setting, or the pupil's value.
void set_key_number(Session& s, const KeyRow& row, int64_t value);

}  // namespace hpm
