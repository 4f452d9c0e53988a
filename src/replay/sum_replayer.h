// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "klas/trail.h"
#include "machine/action_codes.h"
#include "replay/logged_sum.h"

namespace hpm {
class MachineWindow;
}

namespace hpm::klas {

// Replaying a completed sum: the presses and answers its code trail records are driven through
// the trainer's own dispatcher, on the machine window's own screen model, with the sum's
// settings from its trail header. After every bite the worksheet lines and trails the machine
// makes are compared with those the log holds.
//
// What the log cannot give is settled by these rules:
// - Presses that record no code (an accepted "Som klaar", a right quotient) are replayed just
//   before the recorded action that needs them, with no time between.
// - A wrong answer is replayed as the right value plus one: the log keeps only that it was wrong.
// - A tenth press ("   >9 ") names no button. Of the buttons holding nine presses it is the one
//   whose bite then replays as the log shows it; when that does not tell them apart, the one
//   pressed last, otherwise the smallest.
// - An empty bite (" leeg ") is replayed on "Herstel"; "Hap eraf" and "Hap erbij" record the
//   same and change nothing else.
// - Every sum starts on a fresh machine: what a sum leaves behind for the next (the counts after
//   its last step, which only the trail file's step rows show) is not carried over. The sum's
//   time limit is not replayed, nor is the question to repeat it.

enum class ReplayVerdict { equal, differs, not_replayable };

struct ReplayState;

// Replays one sum action by action; the window shows where the replay stands.
class SumReplayer {
  public:
    SumReplayer(const QStringList& lines, const TrailSum& header);
    ~SumReplayer();
    SumReplayer(const SumReplayer&) = delete;
    SumReplayer& operator=(const SumReplayer&) = delete;

    // The sum's block as the log holds it, taken apart.
    const LoggedSum& logged() const;  // the sum as the log holds it
    // The recorded actions replayed so far; one press may account for several.
    int position() const;
    bool finished() const;
    // Replays the press behind the next recorded action. False when nothing is left or the
    // replay has gone its own way.
    bool step();
    // Replays every action that is left.
    void run();

    const MachineWindow& window() const;
    // The last hint or question the machine showed, as it showed it; empty when none since the
    // last step.
    QString last_message() const;

    ReplayVerdict verdict() const;  // equal only once the whole sum has been replayed alike
    int differing_line() const;     // 1-based in the sum's block, when it differs
    QString expected_line() const;  // what the log holds there
    QString replayed_line() const;  // what the replay made there
    QString reason() const;         // in Dutch, when it differs or cannot be replayed

  private:
    std::unique_ptr<ReplayState> state_;
};

// The buttons the replay tries, in order, for a recorded action; `last_factor_place` is the
// factor button pressed last (0 for "1 x"), -1 for none.
std::vector<MachineButton> replay_buttons(ActionCode code, int last_factor_place);

// Copies what a machine window shows into another one.
void copy_window(const MachineWindow& from, MachineWindow& into);

}  // namespace hpm::klas
