#pragma once

#include <QString>
#include <cstdint>

namespace hpm {

// The settings of the session. Field names are the INI keys; flags are -1 (on) and 0 (off),
// `defaultoverwrite` is 0 or 1. The initialisers are the built-in defaults, used when init.ini
// is absent.
struct Settings {
    int16_t constraints = 0;
    int16_t quotient_weergave = -1;
    int16_t somweergave = -1;
    int16_t klassiek_algoritme = 0;
    int16_t tijdslimiet = 1200;
    int16_t aanvang_beperkingen = 9;
    int16_t lijst_links = -1;
    int16_t div_buttons = 0;  // never normalised: some tests treat any non-zero as on
    int16_t vermenigvuldigbalk = -1;
    int16_t demo_snelheid = 1;
    QString sommenbestand = QStringLiteral("sommen.hpm");
    int16_t defaultoverwrite = 1;

    bool operator==(const Settings&) const = default;
};

// The start-up rules for values read from init.ini (pupil files are taken as read).
void normalise_settings(Settings& s);

// Reads section "instellingen" of an existing INI file, in the documented key order; a missing
// key reads 0, or "Unknown" for `sommenbestand`.
Settings read_settings_section(const QString& ini_path);

}  // namespace hpm
