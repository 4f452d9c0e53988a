// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_window.h"

#include <algorithm>
#include <vector>

#include "core/ini_file.h"
#include "core/saturate.h"

namespace hpm {

namespace {

int16_t box_number(const Control& box) {
    bool ok = false;
    const int value = box.text.toInt(&ok);
    if (!ok)
        return 0;  // empty, or a lone minus sign
    return saturate<int16_t>(value);
}

int16_t flag(const Control& c) {
    return c.down ? int16_t{-1} : int16_t{0};
}

}  // namespace

SettingsWindow::SettingsWindow() : WindowModel(WindowId::instfrm) {
    caption = QStringLiteral("Instellingen");
    dispdots.group = dispslash.group = QStringLiteral("Frame3D1");
    for (Control* c : {&consyesno, &cons1, &cons10, &cons100})
        c->group = QStringLiteral("SSFrame3");
    // The boxes take only what they can store: at most four characters, digits and a leading
    // minus, so every text they hold is a 16-bit whole number or empty.
    for (Control* box : {&timetext, &constext}) {
        box->max_length = 4;
        box->numeric = true;
    }
    demospeedscroll.minimum = 0;
    demospeedscroll.maximum = 10;
}

void SettingsWindowLogic::loaded() {
    io_.shell.set_busy(true);
    const Settings& st = s_.settings;
    w_.consyesno.down = st.constraints < 1 || st.constraints > 3;
    w_.cons1.down = st.constraints == 1;
    w_.cons10.down = st.constraints == 2;
    w_.cons100.down = st.constraints == 3;
    w_.divbutyesno.down = st.div_buttons != 0;
    w_.halfyesno.down = st.quotient_weergave != 0;
    w_.vermbaryesno.down = st.vermenigvuldigbalk != 0;
    w_.listleftyesno.down = st.lijst_links != 0;
    w_.randsomyesno.down = st.klassiek_algoritme != 0;
    w_.dispdots.down = st.somweergave != 0;
    w_.dispslash.down = !w_.dispdots.down;
    w_.timetext.text = QString::number(st.tijdslimiet);
    w_.constext.text = QString::number(st.aanvang_beperkingen);
    // A hand-edited pupil file may hold a speed outside 0..10: the bar then opens at its
    // nearest end.
    w_.demospeedscroll.value = std::clamp(10 - int{st.demo_snelheid}, 0, 10);
    io_.shell.set_busy(false);
}

void SettingsWindowLogic::pressed(Control& c) {
    if (&c == &w_.instcancel) {
        io_.shell.close_window(WindowId::instfrm);
        return;
    }
    if (&c != &w_.instok)
        return;
    const bool yes = io_.dialogs.ask(
        QStringLiteral("Weet je zeker dat je de defaultinstellingen wilt veranderen?") + crlf +
            QStringLiteral("Klik dan op [ja]."),
        Answer::nee);
    if (yes) {
        Settings& st = s_.settings;
        st.constraints = static_cast<int16_t>(w_.cons1.down     ? 1
                                              : w_.cons10.down  ? 2
                                              : w_.cons100.down ? 3
                                                                : 0);
        st.quotient_weergave = flag(w_.halfyesno);
        st.somweergave = w_.dispdots.down ? int16_t{-1} : int16_t{0};
        st.aanvang_beperkingen = box_number(w_.constext);
        st.tijdslimiet = box_number(w_.timetext);
        st.vermenigvuldigbalk = flag(w_.vermbaryesno);
        st.lijst_links = flag(w_.listleftyesno);
        st.div_buttons = flag(w_.divbutyesno);
        st.demo_snelheid = static_cast<int16_t>(10 - w_.demospeedscroll.value);
        st.klassiek_algoritme = flag(w_.randsomyesno);

        std::vector<IniValue> values;
        for (const KeyRow* r : keys_in(KeyOrder::dialog))
            values.push_back(
                {section_name(r->section), r->key_text(), QString::number(st.*r->number)});
        const bool saved = write_ini_strings(values, s_.pupil_ini_path);
        if (!saved) {
            // The settings hold for this run, but the pupil must know they will be gone next time.
            io_.dialogs.message(Icon::warning,
                                QStringLiteral("De instellingen konden niet bewaard worden in:") +
                                    crlf + native(s_.pupil_ini_path) + crlf +
                                    QStringLiteral("Roep de begeleider!"));
        }
    }
    io_.shell.close_window(WindowId::instfrm);
}

}  // namespace hpm
