// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "demo_player.h"

#include <QFileInfo>
#include <array>

#include "core/paths.h"
#include "core/startup.h"
#include "core/sum_table.h"
#include "core/text_layout.h"
#include "machine/dispatcher.h"
#include "machine/setup.h"
#include "pupil/pupil_files.h"

namespace hpm {

namespace {

// Plays the demo set on the machine window without a pupil and then returns to the start window.
// For each sum, play() first has make_bites() press the machine buttons through the dispatcher,
// and then act_out_answers() writes the answers straight onto the window. Both pace themselves
// with wait(). The demo works on the session of the Machine it is given, so every return from
// play() goes through finish(), which takes the demo's state out of that session again.
struct FactorButton {
    Control MachineWindow::*button;
    Control MachineWindow::*highlight;
    MachineButton id;
};

// By place: 0 "1 x" ... 3 "1000 x", each with the red frame that points at it.
const std::array<FactorButton, 4> factor_buttons = {{
    {&MachineWindow::fac_1, &MachineWindow::fac_1_highlight, MachineButton::fac_1},
    {&MachineWindow::fac_10, &MachineWindow::fac_10_highlight, MachineButton::fac_10},
    {&MachineWindow::fac_100, &MachineWindow::fac_100_highlight, MachineButton::fac_100},
    {&MachineWindow::fac_1000, &MachineWindow::fac_1000_highlight, MachineButton::fac_1000},
}};

class DemoPlayer {
  public:
    DemoPlayer(Machine& m, StartWindowLogic& start)
        : m_(m), s_(m.s), w_(m.w), start_logic_(start) {}

    void play() {
        m_.io.shell.hide_window(WindowId::aanmeldfrm);
        s_.problem_set_path = join_path(s_.program_folder, QStringLiteral("demosom.hpm"));
        s_.demo_mode = 1;
        // A stop request left over from an earlier run would end the loop below before its first
        // turn.
        s_.demo_stop_requested = 0;
        s_.sum_index = 1;
        s_.maxsomeff = 0;
        int demo_turn = 0;

        // Tested before loading, so that a missing file gets its own message. The board is not
        // open yet, hence finish(false).
        if (!QFileInfo::exists(s_.problem_set_path)) {
            m_.io.dialogs.message(Icon::info, QStringLiteral("Er is geen demo: het bestand "
                                                             "demosom.hpm ontbreekt."));
            finish(false);
            return;
        }
        if (load_sum_table(s_, m_.io.dialogs) == SumSetLoad::not_a_problem_set) {
            finish(false);
            return;
        }
        if (s_.sum_count == 0) {
            m_.io.dialogs.message(Icon::info, QStringLiteral("Er is geen demo: het bestand "
                                                             "demosom.hpm bevat geen sommen."));
            finish(false);
            return;
        }

        // The load handler sets up sum 1 on the board, whatever it holds; the first turn's
        // validity passes then skip it when it is no sum the machine can work.
        m_.io.shell.open_window(WindowId::hpm1);
        // The sum now set up on the board. While sum_index equals it, the turn must not start the
        // sum again: a valid sum 1 is played as the load handler left it, but if sum 1 is skipped
        // and sum_index becomes 2, the reset and start_sum() below run.
        int board = 1;
        // "7.2" on purpose, not program_version(): the demo's caption is fixed text of its own
        // and does not follow the version in the other captions.
        w_.caption = QStringLiteral("De Hapmolen 7.2 - Demo");
        w_.einde.enabled = false;
        w_.stop.visible = false;
        w_.demostop.visible = true;
        for (Control* label : w_.score_labels()) label->visible = false;
        m_.io.shell.refresh();
        m_.io.dialogs.message(Icon::info, QStringLiteral("Dit is een DEMO !") + crlf +
                                              QStringLiteral("Je hoeft zelf dus niets te doen."));

        // The index is tested before it is raised, so "less than" still reaches the last sum: with
        // three valid sums the third turn is entered at index 2 and plays sum 3. A stop request is
        // read here only between turns, so the sum being acted out is finished first.
        while (s_.demo_stop_requested == 0 && s_.sum_index < s_.sum_count) {
            ++demo_turn;
            // The first turn keeps index 1; later turns step on from the sum just played.
            if (demo_turn >= 2)
                ++s_.sum_index;
            advance_to_valid_sum(s_, m_.io.dialogs, /*lower_maxsomeff=*/false);
            // No valid sum was left in the rest of the set; going on would start a sum beyond its
            // end.
            if (s_.sum_index > s_.sum_count)
                break;
            if (s_.sum_index != board) {
                reset_sum_state(s_);
                start_sum(m_);
                board = s_.sum_index;
            }
            make_bites();
            act_out_answers();
        }
        finish(true);
    }

  private:
    // The refresh comes first, so that what was changed on the window is visible during the pause
    // and not only after it.
    void wait(double seconds) {
        m_.io.shell.refresh();
        m_.io.pacer.wait_seconds(seconds);
    }

    // The demo presses a button as a pupil would: it gets the focus and goes to the one
    // dispatcher.
    void press(Control& button, MachineButton id) {
        w_.focus = button.name;
        dispatch_machine_button(m_, id);
    }

    void make_bites() {
        const double step = s_.settings.demo_snelheid;
        const auto& counts = s_.machine.place_counts;
        const int64_t all = int64_t{counts[0]} + counts[1] + counts[2] + counts[3];
        wait(step);
        for (int place = 3; place >= 0; --place) {
            const FactorButton& f = factor_buttons[static_cast<size_t>(place)];
            Control& button = w_.*f.button;
            Control& highlight = w_.*f.highlight;
            const int32_t count = counts[static_cast<size_t>(place)];
            for (int32_t i = 0; i < count; ++i) {
                w_.focus = button.name;
                highlight.visible = true;
                wait(step / 4);
                press(button, f.id);
                highlight.visible = false;
                wait(step / 4);
            }
            const int16_t d = s_.settings.div_buttons;
            if ((d == 0 && count >= 1) || (place == 0 && d == -1 && all >= 1)) {
                wait(step);
                w_.focus = w_.eraf.name;
                w_.eraf_highlight.visible = true;
                wait(step / 4);
                press(w_.eraf, MachineButton::eraf);
                w_.eraf_highlight.visible = false;
                wait(step);
            }
        }
        // "Som klaar" is only pointed at: the answer phase is acted out below instead.
        w_.focus = w_.somaf.name;
        w_.somaf_highlight.visible = true;
        wait(step / 2);
        w_.somaf_highlight.visible = false;
    }

    void show_answer(const QString& question, int32_t answer) {
        const double step = s_.settings.demo_snelheid;
        w_.message_line.text = question;
        wait(step);
        wait(step);
        w_.time_score.text = right_aligned(answer, 5);
        wait(step);
        w_.ok_highlight.visible = true;
        wait(step / 2);
        w_.ok_highlight.visible = false;
        wait(step / 4);
        w_.message_line.text = QStringLiteral("Dat is goed!");
        wait(step);
    }

    void act_out_answers() {
        const double step = s_.settings.demo_snelheid;
        w_.time_score.visible = true;
        w_.worksheet_list.items.append(QStringLiteral(" "));
        w_.sum_status_panel.text.clear();
        w_.OK.visible = true;
        show_answer(QStringLiteral("Hoe groot is het quotient?"), s_.machine.quotient_so_far);
        w_.message_line.text.clear();
        w_.time_score.text.clear();
        wait(step);
        show_answer(QStringLiteral("Hoe groot is de rest?"), current_sum(s_).rest);
        w_.time_score.text.clear();
        w_.message_line.text.clear();
        w_.OK.visible = false;
        w_.time_score.visible = false;
        w_.worksheet_list.selected = static_cast<int>(w_.worksheet_list.items.size());
        wait(step);
    }

    // The end of the demo; board_shown is false when no demo sum was ever on the board.
    void finish(bool board_shown) {
        if (board_shown) {
            m_.io.dialogs.message(Icon::info, QStringLiteral("Dit is het einde van de DEMO"));
            w_.finish_notice.visible = false;
            w_.demostop.visible = false;
            w_.stop.visible = true;
            w_.einde.enabled = true;
            // The demo's last pointer was "Som klaar"; the pupil's first sum starts where every
            // sum does, on its first factor button.
            w_.focus.clear();
            m_.io.shell.close_window(WindowId::hpm1);
        }
        s_.sum_table.clear();
        reset_sum_state(s_);
        set_problem_set_path(s_);
        if (start_logic_.returning_pupil_chosen()) {
            read_stored_progress(s_);
        } else {
            s_.sum_index = 1;
            s_.maxsomeff = 0;
        }
        reset_score_totals(s_.scores);
        s_.sum_count = 0;
        s_.demo_mode = 0;
        m_.io.shell.open_window(WindowId::aanmeldfrm);
        start_logic_.demo_ended();
    }

    // s_ and w_ refer to members of the same Machine as m_, so a change through one is seen
    // through the others.
    Machine& m_;
    Session& s_;
    MachineWindow& w_;
    StartWindowLogic& start_logic_;
};

}  // namespace

// The player is a temporary that lives until play() returns, so nothing may keep a pointer to it.
void play_demo(Machine& m, StartWindowLogic& start) {
    DemoPlayer(m, start).play();
}

}  // namespace hpm
