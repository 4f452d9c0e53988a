// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The machine under any settings, any sum that can reach it and any sequence of button presses
// and Ja/Nee answers. After every press the rest on the board must be what the bites taken so
// far leave of the dividend, and the time and code trails must hold as many entries each.
//
// Input: the settings, up to three sums, then per press: the button, the seconds since the
// last press, eight Ja/Nee answers, and for OK what is typed. What a screen reader would be
// told is worked out after every press as well: the sum's heading always reads as the sum on
// the board, and no sentence is empty.

#include <QFile>
#include <cstdint>

#include "core/session.h"
#include "fuzz_input.h"
#include "machine/dispatcher.h"
#include "machine/setup.h"
#include "machine/spoken.h"
#include "support/fake_ports.h"

namespace {

using hpm::MachineButton;

int16_t flag_value(uint8_t b) {
    // Mostly the values init.ini holds, sometimes any: a pupil file is taken as read.
    switch (b % 4) {
        case 0:
            return 0;
        case 1:
            return -1;
        case 2:
            return 1;
        default:
            return static_cast<int16_t>(b);
    }
}

hpm::Settings settings_from(hpm::fuzz::ByteReader& in) {
    hpm::Settings st;
    st.constraints = static_cast<int16_t>(in.byte() % 5);
    st.quotient_weergave = flag_value(in.byte());
    st.somweergave = flag_value(in.byte());
    st.klassiek_algoritme = flag_value(in.byte());
    st.tijdslimiet = static_cast<int16_t>(in.flag() ? in.byte() * 4 : 0);
    st.aanvang_beperkingen = static_cast<int16_t>(in.byte() % 4);
    st.lijst_links = flag_value(in.byte());
    st.div_buttons = flag_value(in.byte());
    st.vermenigvuldigbalk = flag_value(in.byte());
    st.demo_snelheid = 0;
    st.defaultoverwrite = static_cast<int16_t>(in.byte() % 2);
    return st;
}

// Mostly sums that pass every check; sometimes one that only the last check passed, as a
// problem set can hand on after a skip (a zero divisor or a negative dividend among them).
hpm::SumRecord sum_from(hpm::fuzz::ByteReader& in) {
    hpm::SumRecord r;
    if (in.byte() < 224) {
        r.divisor = static_cast<int32_t>(1 + in.number(2) % 9999);
        const int64_t limit = std::min<int64_t>(1000000, int64_t{100000} * r.divisor);
        r.dividend = static_cast<int32_t>(in.number(3) % limit);
    } else {
        r.divisor = 9999 - static_cast<int32_t>(in.number(4) % 20000);
        r.dividend = 999999 - static_cast<int32_t>(in.number(4) % 2000000);
    }
    return r;
}

constexpr MachineButton buttons[] = {
    MachineButton::fac_1, MachineButton::fac_10, MachineButton::fac_100, MachineButton::fac_1000,
    MachineButton::fac_1, MachineButton::fac_10, MachineButton::eraf,    MachineButton::eraf,
    MachineButton::erbij, MachineButton::somaf,  MachineButton::herstel, MachineButton::OK,
    MachineButton::OK,    MachineButton::OK,     MachineButton::other,
};

const hpm::Control* control_of(const hpm::MachineWindow& w, MachineButton b) {
    switch (b) {
        case MachineButton::fac_1:
            return &w.fac_1;
        case MachineButton::fac_10:
            return &w.fac_10;
        case MachineButton::fac_100:
            return &w.fac_100;
        case MachineButton::fac_1000:
            return &w.fac_1000;
        case MachineButton::eraf:
            return &w.eraf;
        case MachineButton::erbij:
            return &w.erbij;
        case MachineButton::somaf:
            return &w.somaf;
        case MachineButton::OK:
            return &w.OK;
        case MachineButton::herstel:
            return &w.herstel;
        case MachineButton::stop:
            return &w.stop;
        case MachineButton::other:
            return nullptr;
    }
    return nullptr;
}

// What the pupil types before OK: mostly the right answer or a near miss, sometimes anything.
QString typed_answer(hpm::fuzz::ByteReader& in, const hpm::Session& s) {
    const int32_t right =
        s.machine.answer_stage == 0 ? s.machine.quotient_so_far : hpm::current_sum(s).rest;
    const uint8_t choice = in.byte();
    switch (choice % 4) {
        case 0:
        case 1:
            return QString::number(right);
        case 2:
            return QString::number(int64_t{right} + static_cast<int8_t>(in.byte()));
        default:
            return in.text(12);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hpm::fuzz::ByteReader in(data, size);
    const QDir& folder = hpm::fuzz::scratch_folder();

    hpm::Session s;
    s.program_folder = folder.path();
    s.decimal_separator = in.flag() ? QLatin1Char(',') : QLatin1Char('.');
    s.settings = settings_from(in);
    const int sums = 1 + in.byte() % 3;
    for (int i = 0; i < sums; ++i) s.sum_table.push_back(sum_from(in));
    s.sum_count = sums;
    s.maxsomeff = sums;
    s.pupil_key = QStringLiteral("fuzzMac");
    s.hele_naam = QStringLiteral("fuzz machine");
    s.pupil_ini_path = folder.filePath(QStringLiteral("fuzzMac.ini"));
    s.pupil_log_path = folder.filePath(QStringLiteral("fuzzMac.log"));
    s.pupil_dat_path = folder.filePath(QStringLiteral("fuzzMac.dat"));
    for (const QString* path : {&s.pupil_ini_path, &s.pupil_log_path, &s.pupil_dat_path}) {
        QFile::remove(*path);
    }

    hpm::MachineWindow w;
    w.list_lines_in_view = 1 + in.byte() % 24;
    hpm::testing::FakeWorld world(s);
    hpm::Machine m{s, w, world.io};
    hpm::load_machine_window(m);
    hpm::SpokenState told = hpm::spoken_state(s, w);

    while (!in.empty() && !s.program_ended) {
        const uint8_t pick = in.byte();
        const MachineButton button = pick == 255 ? MachineButton::stop : buttons[pick % 15];
        world.clock.now += in.byte() / 4.0;
        const uint8_t answers = in.byte();
        world.dialogs.answers.clear();
        for (int bit = 0; bit < 8; ++bit) world.dialogs.answers.push_back((answers >> bit) & 1);
        if (button == MachineButton::OK)
            w.answer_box.text = typed_answer(in, s);

        // The window only forwards a click on a button the pupil can reach.
        const hpm::Control* c = control_of(w, button);
        if (c != nullptr && !(c->enabled && c->visible))
            continue;
        hpm::dispatch_machine_button(m, button);
        if (button == MachineButton::stop || s.program_ended)
            break;

        const hpm::SumRecord& sum = hpm::current_sum(s);
        HPM_FUZZ_CHECK(int64_t{sum.rest} ==
                       int64_t{sum.dividend} - int64_t{sum.divisor} * s.machine.quotient_so_far);
        HPM_FUZZ_CHECK(s.machine.time_trail.size() == s.machine.code_trail.size());

        const hpm::SpokenState now = hpm::spoken_state(s, w);
        for (const QString& sentence : hpm::spoken_changes(told, now))
            HPM_FUZZ_CHECK(!sentence.isEmpty());
        told = now;
        for (int row = 0; row < w.worksheet_list.items.size(); ++row)
            (void)hpm::worksheet_row_text(w.worksheet_list.items, row);
        if (hpm::has_current_sum(s) && !w.sum_heading.text.trimmed().isEmpty()) {
            HPM_FUZZ_CHECK(hpm::sum_heading_text(w.sum_heading.text)
                               .startsWith(QString::number(sum.dividend) +
                                           QStringLiteral(" gedeeld door ") +
                                           QString::number(sum.divisor)));
        }
    }
    return 0;
}
