// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings.h"

#include <algorithm>
#include <array>
#include <limits>

#include "ini_file.h"
#include "saturate.h"
#include "session.h"

namespace hpm {

namespace {

// Holds the INI keys in one compile-time table and walks it to default, look up, read and
// normalise the settings. A row joins a key to a Settings field through a member pointer, or to
// one of the pupil's values, and gives its place in five separate orders. A new Settings takes its
// defaults from the table, and read_settings_section overwrites them in read order. Normalising is
// a separate pass that the caller runs after reading. set_key_number routes a number by its row to
// a setting or to a pupil value in the session.
int16_t flag(int16_t v) {
    return v != 0 ? int16_t{-1} : int16_t{0};
}

// Outside 1 to 3 the result is 0, not the nearest bound: 4 gives 0, not 3.
int16_t strength(int16_t v) {
    return v >= 1 && v <= 3 ? v : int16_t{0};
}

// Only the lower side is bounded: -5 becomes 0, while 1200 stays.
int16_t not_negative(int16_t v) {
    return std::max(v, int16_t{0});
}

// Goes to the nearest bound, unlike strength: 15 becomes 10 and -3 becomes 0.
int16_t speed(int16_t v) {
    return std::clamp(v, int16_t{0}, int16_t{10});
}

// On is 1 here, not -1 as in flag, so a stored -1 becomes 1.
int16_t zero_or_one(int16_t v) {
    return v != 0 ? int16_t{1} : int16_t{0};
}

using S = Settings;
using P = PupilValue;
using T = KeyType;
constexpr IniSection inst = IniSection::instellingen;
constexpr IniSection sommen = IniSection::sommen;
constexpr IniSection score = IniSection::score;

// The places: new pupil, session end, read, dialog, log.
constexpr KeyRow rows[] = {
    {"hele_naam",
     inst,
     T::text,
     nullptr,
     nullptr,
     P::hele_naam,
     0,
     nullptr,
     nullptr,
     "Naam",
     nullptr,
     {0, -1, -1, -1, -1}},
    {"constraints",
     inst,
     T::number,
     &S::constraints,
     nullptr,
     P::none,
     0,
     nullptr,
     strength,
     "Beperkingen",
     "constraints (1,2 of 3=aan 0=uit): ",
     {1, -1, 0, 0, 0}},
    {"quotient_weergave",
     inst,
     T::flag,
     &S::quotient_weergave,
     nullptr,
     P::none,
     -1,
     nullptr,
     flag,
     "Weergave opbouw quotient",
     "quotient weergave (-1=aan 0=uit): ",
     {2, -1, 1, 1, 2}},
    {"somweergave",
     inst,
     T::flag,
     &S::somweergave,
     nullptr,
     P::none,
     -1,
     nullptr,
     flag,
     "Weergave som met dubbele punt",
     nullptr,
     {3, -1, 2, 3, -1}},
    {"tijdslimiet",
     inst,
     T::number,
     &S::tijdslimiet,
     nullptr,
     P::none,
     1200,
     nullptr,
     not_negative,
     "Tijdslimiet",
     nullptr,
     {4, -1, 4, 4, -1}},
    {"aanvang_beperkingen",
     inst,
     T::number,
     &S::aanvang_beperkingen,
     nullptr,
     P::none,
     9,
     nullptr,
     nullptr,
     "Aanvang beperkingen",
     "aanvang beperkingen na deze som: ",
     {5, -1, 5, 5, 1}},
    {"klassiek_algoritme",
     inst,
     T::flag,
     &S::klassiek_algoritme,
     nullptr,
     P::none,
     0,
     nullptr,
     flag,
     "Klassiek algoritme",
     "klassiek algoritme (-1=aan 0=uit): ",
     {6, -1, 3, 2, 3}},
    {"lijst_links",
     inst,
     T::flag,
     &S::lijst_links,
     nullptr,
     P::none,
     -1,
     nullptr,
     flag,
     "Lijst links, buttons rechts",
     nullptr,
     {7, -1, 6, 6, -1}},
    // Never normalised: some tests treat any non-zero value as on, and the log shows it as read.
    {"div_buttons",
     inst,
     T::flag,
     &S::div_buttons,
     nullptr,
     P::none,
     0,
     nullptr,
     nullptr,
     "Per hap verschillende factorbuttons",
     "versch.but. (-1=aan 0=uit): ",
     {8, -1, 7, 7, 5}},
    {"vermenigvuldigbalk",
     inst,
     T::flag,
     &S::vermenigvuldigbalk,
     nullptr,
     P::none,
     -1,
     nullptr,
     flag,
     "Tussenresultaat in vermenigvuldigbalk",
     "verm.balk   (-1=aan 0=uit): ",
     {9, -1, 8, 8, 4}},
    {"demo_snelheid",
     inst,
     T::number,
     &S::demo_snelheid,
     nullptr,
     P::none,
     1,
     nullptr,
     speed,
     "Snelheid demo",
     nullptr,
     {10, -1, 9, 9, -1}},
    {"volgende_som",
     sommen,
     T::number,
     nullptr,
     nullptr,
     P::volgende_som,
     0,
     nullptr,
     nullptr,
     "Volgende som",
     nullptr,
     {11, 0, 10, -1, -1}},
    {"maxsomeff",
     sommen,
     T::number,
     nullptr,
     nullptr,
     P::maxsomeff,
     0,
     nullptr,
     nullptr,
     "Sommen waarover de scores gaan: die van de reeks, min elke overgeslagen, plus elke herhaalde "
     "som",
     nullptr,
     {12, 2, 14, -1, -1}},
    {"somcnteff",
     sommen,
     T::number,
     nullptr,
     nullptr,
     P::somcnteff,
     0,
     nullptr,
     nullptr,
     "1 + het aantal gemaakte sommen waarover de scores gemiddeld zijn",
     nullptr,
     {13, 3, 15, -1, -1}},
    {"accscore",
     score,
     T::number,
     nullptr,
     nullptr,
     P::accscore,
     0,
     nullptr,
     nullptr,
     "Nauwkeurigheid",
     nullptr,
     {14, 7, 12, -1, -1}},
    {"eff1score",
     score,
     T::number,
     nullptr,
     nullptr,
     P::eff1score,
     0,
     nullptr,
     nullptr,
     "Efficiëntie per som",
     nullptr,
     {15, 6, 13, -1, -1}},
    {"eff2score",
     score,
     T::number,
     nullptr,
     nullptr,
     P::eff2score,
     0,
     nullptr,
     nullptr,
     "Efficiëntie over alle sommen",
     nullptr,
     {16, 5, 16, -1, -1}},
    {"tijdscore",
     score,
     T::number,
     nullptr,
     nullptr,
     P::tijdscore,
     0,
     nullptr,
     nullptr,
     "Tijdscore",
     nullptr,
     {17, 4, 11, -1, -1}},
    {"tot.tijd",
     sommen,
     T::long_number,
     nullptr,
     nullptr,
     P::tot_tijd,
     0,
     nullptr,
     nullptr,
     "Totale werktijd",
     nullptr,
     {18, 1, 17, -1, -1}},
    // In init.ini a setting like the others; in the pupil file it stands with the progress.
    {"sommenbestand",
     sommen,
     T::text,
     nullptr,
     &S::sommenbestand,
     P::none,
     0,
     "sommen.hpm",
     nullptr,
     "Sommenbestand",
     nullptr,
     {19, -1, 18, -1, -1}},
    {"defaultoverwrite",
     inst,
     T::number,
     &S::defaultoverwrite,
     nullptr,
     P::none,
     1,
     nullptr,
     zero_or_one,
     "Instellingen mogen veranderd worden",
     nullptr,
     {20, -1, 19, -1, -1}},
};

// Each order numbers its rows 0, 1, 2 ... without a gap or a repeat.
constexpr bool orders_are_whole() {
    // Counts the rows that take part in an order, then looks for each place below that count
    // exactly once. Places 0, 2, 2 give a count of 3 and fail at place 1, which no row has. Since
    // the count equals the number of participating rows, a place that is too high always leaves a
    // lower one empty.
    for (int o = 0; o < key_order_count; ++o) {
        int count = 0;
        for (const KeyRow& r : rows) count += r.order[o] >= 0 ? 1 : 0;
        for (int place = 0; place < count; ++place) {
            int found = 0;
            for (const KeyRow& r : rows) found += r.order[o] == place ? 1 : 0;
            if (found != 1)
                return false;
        }
    }
    return true;
}
// A gap or repeat stops the build, so a row inserted in the middle of an order means renumbering
// the later places of that order.
static_assert(orders_are_whole());

}  // namespace

// The zeros in the header are only a first step: this loop replaces them, so tijdslimiet ends as
// 1200. Rows of pupil values have both member pointers null and are passed over.
Settings::Settings() {
    for (const KeyRow& r : rows) {
        if (r.number != nullptr)
            this->*r.number = r.number_default;
        else if (r.text != nullptr)
            this->*r.text = QString::fromUtf8(r.text_default);
    }
}

QString section_name(IniSection section) {
    switch (section) {
        case IniSection::instellingen:
            return QStringLiteral("instellingen");
        case IniSection::sommen:
            return QStringLiteral("sommen");
        case IniSection::score:
            return QStringLiteral("score");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new section lacks its case.
    return {};
}

// The span views a static array, so it and the row pointers from keys_in and find_key stay valid
// for the whole run.
std::span<const KeyRow> key_table() {
    return rows;
}

std::vector<const KeyRow*> keys_in(KeyOrder order) {
    std::vector<const KeyRow*> in;
    for (const KeyRow& r : rows) {
        // A negative place means the row is not in this order.
        if (r.place_in(order) >= 0)
            in.push_back(&r);
    }
    // Places within an order are distinct, so an unstable sort still has one possible result. The
    // log order, for example, starts with constraints (0), aanvang_beperkingen (1),
    // quotient_weergave (2).
    std::sort(in.begin(), in.end(), [order](const KeyRow* a, const KeyRow* b) {
        return a->place_in(order) < b->place_in(order);
    });
    return in;
}

const KeyRow* find_key(const QString& key) {
    for (const KeyRow& r : rows) {
        if (key.compare(QLatin1String(r.key), Qt::CaseInsensitive) == 0)
            return &r;
    }
    return nullptr;
}

// Finds the ranges by running the rule on every 16-bit value and keeping those it returns
// unchanged, so they follow the rule without a second list to maintain. flag gives {-1, 0},
// strength {0, 3} and speed {0, 10}.
std::vector<std::pair<int, int>> kept_values(const KeyRow& row) {
    constexpr int low = std::numeric_limits<int16_t>::min();
    constexpr int high = std::numeric_limits<int16_t>::max();
    // Text rows have no rule either and get this same full range, so the result only has meaning
    // for a numeric row.
    if (row.normalise == nullptr)
        return {{low, high}};
    std::vector<std::pair<int, int>> ranges;
    // The counter is an int because an int16_t could never exceed 32767 and the loop would not
    // end.
    for (int v = low; v <= high; ++v) {
        if (row.normalise(static_cast<int16_t>(v)) != v)
            continue;
        // Values arrive in ascending order, so only the last range can be extended. A skipped
        // value leaves a hole and the next kept one opens a new range.
        if (!ranges.empty() && ranges.back().second == v - 1)
            ranges.back().second = v;
        else
            ranges.emplace_back(v, v);
    }
    return ranges;
}

// Running this twice changes nothing more, as each rule leaves its own results alone. Rows without
// a rule, such as aanvang_beperkingen, keep what was read.
void normalise_settings(Settings& s) {
    for (const KeyRow& r : rows) {
        if (r.number != nullptr && r.normalise != nullptr)
            s.*r.number = r.normalise(s.*r.number);
    }
}

Settings read_settings_section(const QString& ini_path) {
    return read_settings_section(read_ini_file(ini_path));
}

Settings read_settings_section(const IniDocument& document) {
    // The section is fixed, not taken from the row: sommenbestand has sommen in its row, which
    // holds for the pupil file only.
    const QString section = section_name(IniSection::instellingen);
    // These defaults do not survive as fallbacks: every setting has a place in the read order, so
    // each field is overwritten below. A new setting left out of that order would keep its default
    // here.
    Settings s;
    for (const KeyRow* r : keys_in(KeyOrder::read)) {
        // The read order also holds the pupil's own values. They have neither pointer and are
        // skipped.
        if (r->number != nullptr)
            s.*r->number = document.read_int(section, r->key_text());
        else if (r->text != nullptr)
            s.*r->text = document.read_string(section, r->key_text());
    }
    return s;
}

void set_key_number(Session& s, const KeyRow& row, int64_t value) {
    if (row.number != nullptr) {
        // The row's normalise rule is not applied here.
        s.settings.*row.number = saturate<int16_t>(value);
        return;
    }
    switch (row.value) {
        case PupilValue::volgende_som:
            s.sum_index = saturate<int>(value);
            break;
        case PupilValue::maxsomeff:
            s.maxsomeff = saturate<int>(value);
            break;
        case PupilValue::somcnteff:
            s.somcnteff = saturate<int>(value);
            break;
        case PupilValue::accscore:
            // A float holds whole numbers exactly up to 16777216; beyond that, neighbouring values
            // can merge.
            s.scores.accscore = static_cast<float>(value);
            break;
        case PupilValue::eff1score:
            s.scores.eff1score = static_cast<float>(value);
            break;
        case PupilValue::eff2score:
            s.scores.eff2score = static_cast<float>(value);
            break;
        case PupilValue::tijdscore:
            s.scores.tijdscore = static_cast<float>(value);
            break;
        case PupilValue::tot_tijd:
            s.stored_work_time = static_cast<double>(value);
            break;
        // hele_naam is text, and a row with none that gets this far is the text setting, so a
        // number for either is dropped.
        case PupilValue::none:
        case PupilValue::hele_naam:
            break;
    }
}

}  // namespace hpm
