#include "settings.h"

#include "ini_file.h"

namespace hpm {

namespace {

int16_t flag(int16_t v) {
    return v != 0 ? int16_t{-1} : int16_t{0};
}

}  // namespace

void normalise_settings(Settings& s) {
    if (s.constraints < 1 || s.constraints > 3) {
        s.constraints = 0;
    }
    s.quotient_weergave = flag(s.quotient_weergave);
    s.somweergave = flag(s.somweergave);
    s.klassiek_algoritme = flag(s.klassiek_algoritme);
    if (s.tijdslimiet < 0) {
        s.tijdslimiet = 0;
    }
    s.lijst_links = flag(s.lijst_links);
    s.vermenigvuldigbalk = flag(s.vermenigvuldigbalk);
    if (s.demo_snelheid > 10) {
        s.demo_snelheid = 10;
    } else if (s.demo_snelheid < 0) {
        s.demo_snelheid = 0;
    }
    s.defaultoverwrite = s.defaultoverwrite != 0 ? int16_t{1} : int16_t{0};
}

Settings read_settings_section(const QString& ini_path) {
    const QString section = QStringLiteral("instellingen");
    auto number = [&](const char* key) {
        return read_ini_int(section, QLatin1String(key), ini_path);
    };
    Settings s;
    s.constraints = number("constraints");
    s.quotient_weergave = number("quotient_weergave");
    s.somweergave = number("somweergave");
    s.klassiek_algoritme = number("klassiek_algoritme");
    s.tijdslimiet = number("tijdslimiet");
    s.aanvang_beperkingen = number("aanvang_beperkingen");
    s.lijst_links = number("lijst_links");
    s.div_buttons = number("div_buttons");
    s.vermenigvuldigbalk = number("vermenigvuldigbalk");
    s.demo_snelheid = number("demo_snelheid");
    s.sommenbestand = read_ini_string(section, QStringLiteral("sommenbestand"), ini_path);
    s.defaultoverwrite = number("defaultoverwrite");
    return s;
}

}  // namespace hpm
