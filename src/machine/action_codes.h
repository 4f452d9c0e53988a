// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The actions the machine records in a sum's code trail: each one's six-character code (blanks
// included), what it means in words, and the buttons whose press records it. The trainer writes
// the codes from here, the supervisor reads them back into words and into presses.

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "machine/machine.h"

namespace hpm {

enum class ActionCode : uint8_t {
    press_1,
    press_10,
    press_100,
    press_1000,
    tenth_press,
    empty_bite,
    too_large_mended,
    too_large_kept,
    too_large_refused,
    too_large_classic,
    too_little_mended,
    too_little_kept,
    could_be_larger,
    constraint_1,
    constraint_2,
    constraint_3,
    constraint_4,
    bite_off,
    bite_on,
    mend_too_large,
    mend,
    not_finished,
    wrong_quotient,
    wrong_rest,
    sum_done,
};

// The answer to the question the press asks, where the code records one.
enum class ActionReply : uint8_t { none, yes, no };

struct ActionCodeEntry {
    ActionCode id;
    std::u16string_view code;   // six characters
    std::u16string_view words;  // in Dutch, for the supervisor
    // The buttons whose press records the code, the likeliest first.
    std::array<MachineButton, 6> buttons;
    uint8_t button_count;
    ActionReply reply;

    std::span<const MachineButton> pressed_on() const { return {buttons.data(), button_count}; }
};

namespace action_codes_detail {

using B = MachineButton;
using R = ActionReply;
using C = ActionCode;

constexpr ActionCodeEntry entry(C id, std::u16string_view code, std::u16string_view words,
                                std::initializer_list<B> buttons, R reply = R::none) {
    ActionCodeEntry e{id, code, words, {}, 0, reply};
    for (const B b : buttons) e.buttons[e.button_count++] = b;
    return e;
}

}  // namespace action_codes_detail

// Every code, in the order of ActionCode.
inline constexpr std::array action_code_table{
    action_codes_detail::entry(ActionCode::press_1, u"   1x ", u"1 x gedrukt",
                               {MachineButton::fac_1}),
    action_codes_detail::entry(ActionCode::press_10, u"  10x ", u"10 x gedrukt",
                               {MachineButton::fac_10}),
    action_codes_detail::entry(ActionCode::press_100, u" 100x ", u"100 x gedrukt",
                               {MachineButton::fac_100}),
    action_codes_detail::entry(ActionCode::press_1000, u"1000x ", u"1000 x gedrukt",
                               {MachineButton::fac_1000}),
    action_codes_detail::entry(
        ActionCode::tenth_press, u"   >9 ", u"tiende keer op dezelfde knop, geweigerd",
        {MachineButton::fac_1, MachineButton::fac_10, MachineButton::fac_100}),
    action_codes_detail::entry(ActionCode::empty_bite, u" leeg ", u"nog geen hap gemaakt",
                               {MachineButton::herstel, MachineButton::eraf, MachineButton::erbij}),
    action_codes_detail::entry(ActionCode::too_large_mended, u" tgrh ", u"hap te groot, hersteld",
                               {MachineButton::eraf}, ActionReply::yes),
    action_codes_detail::entry(ActionCode::too_large_kept, u"tgrnh ",
                               u"hap te groot, niet hersteld", {MachineButton::eraf},
                               ActionReply::no),
    // By "Hap eraf", by "Hap erbij", or by a factor button whose bite would leave the machine's
    // range.
    action_codes_detail::entry(
        ActionCode::too_large_refused, u" tgr  ", u"hap te groot, geweigerd",
        {MachineButton::eraf, MachineButton::erbij, MachineButton::fac_1000, MachineButton::fac_100,
         MachineButton::fac_10, MachineButton::fac_1}),
    action_codes_detail::entry(ActionCode::too_large_classic, u"  tgr ",
                               u"hap te groot, geweigerd (klassiek)", {MachineButton::eraf}),
    action_codes_detail::entry(ActionCode::too_little_mended, u" tklh ",
                               u"te weinig erbij, hersteld", {MachineButton::erbij},
                               ActionReply::yes),
    action_codes_detail::entry(ActionCode::too_little_kept, u"tklnh ",
                               u"te weinig erbij, niet hersteld", {MachineButton::erbij},
                               ActionReply::no),
    action_codes_detail::entry(ActionCode::could_be_larger, u"   kc ", u"hap kan groter (klassiek)",
                               {MachineButton::eraf}),
    action_codes_detail::entry(ActionCode::constraint_1, u"  co1 ", u"hap te klein (beperking 1)",
                               {MachineButton::eraf}),
    action_codes_detail::entry(ActionCode::constraint_2, u"  co2 ", u"hap te klein (beperking 2)",
                               {MachineButton::eraf}),
    action_codes_detail::entry(ActionCode::constraint_3, u"  co3 ", u"hap te klein (beperking 3)",
                               {MachineButton::eraf}),
    action_codes_detail::entry(ActionCode::constraint_4, u"  co4 ", u"hap te klein (beperking 4)",
                               {MachineButton::eraf}),
    action_codes_detail::entry(ActionCode::bite_off, u" eraf ", u"hap eraf", {MachineButton::eraf}),
    action_codes_detail::entry(ActionCode::bite_on, u"erbij ", u"hap erbij",
                               {MachineButton::erbij}),
    action_codes_detail::entry(ActionCode::mend_too_large, u"her_1 ", u"herstel, hap was te groot",
                               {MachineButton::herstel}),
    action_codes_detail::entry(ActionCode::mend, u"her_2 ", u"herstel", {MachineButton::herstel}),
    action_codes_detail::entry(ActionCode::not_finished, u"  nkl ", u"som nog niet af",
                               {MachineButton::somaf}),
    action_codes_detail::entry(ActionCode::wrong_quotient, u"  qnh ", u"fout quotiënt",
                               {MachineButton::OK}),
    action_codes_detail::entry(ActionCode::wrong_rest, u"  rnh ", u"foute rest",
                               {MachineButton::OK}),
    action_codes_detail::entry(ActionCode::sum_done, u"somaf ", u"som klaar, rest goed",
                               {MachineButton::OK}),
};

namespace action_codes_detail {

constexpr bool table_is_whole() {
    for (size_t i = 0; i < action_code_table.size(); ++i) {
        const ActionCodeEntry& e = action_code_table[i];
        if (static_cast<size_t>(e.id) != i || e.code.size() != 6 || e.words.empty() ||
            e.button_count == 0)
            return false;
        for (size_t j = 0; j < i; ++j) {
            if (action_code_table[j].code == e.code)
                return false;
        }
    }
    return true;
}

}  // namespace action_codes_detail

static_assert(action_code_table.size() == static_cast<size_t>(ActionCode::sum_done) + 1,
              "every action code has its row");
static_assert(action_codes_detail::table_is_whole(),
              "rows in the order of ActionCode, six distinct characters each, with words and a "
              "button");

inline const ActionCodeEntry& action_code_entry(ActionCode c) {
    return action_code_table[static_cast<size_t>(c)];
}

// The code as the trail holds it.
QString action_code_text(ActionCode c);

// The action a trail's six characters record; none for characters the machine never writes.
std::optional<ActionCode> action_code_named(QStringView code);

}  // namespace hpm
