// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "klas/trail.h"
#include "machine/action_codes.h"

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

// One recorded action.
struct TrailAction {
    int seconds = 0;  // the time item
    QString code;     // six characters, blanks included
    int line = 0;     // the line of the sum's block that holds the code, 0 for the heading
    ActionCode action = ActionCode::press_1;
};

// A completed sum's block as the session log holds it, taken apart: the heading, then a group
// of lines for every accepted bite, then the trails of the answer phase.
struct SumTrail {
    QString heading;
    bool colon_style = true;
    int dividend = 0;
    int divisor = 0;
    std::vector<TrailAction> actions;
    struct Lines {
        int first = 0;
        int count = 0;
    };
    std::vector<Lines> bites;  // the lines each accepted bite added, in order
    Lines answers;             // the two trail lines after the last bite
    QString error;             // in Dutch; empty when the block is whole
    int error_line = 0;        // where it is not, 0-based
};

// The block's lines as the log reader gives them: the heading first, the code trail last.
SumTrail parse_sum_trail(const QStringList& lines);

enum class ReplayVerdict { equal, differs, not_replayable };

struct ReplayState;

// Replays one sum action by action; the window shows where the replay stands.
class SumReplayer {
  public:
    SumReplayer(const QStringList& lines, const TrailSum& header);
    ~SumReplayer();
    SumReplayer(const SumReplayer&) = delete;
    SumReplayer& operator=(const SumReplayer&) = delete;

    const SumTrail& trail() const;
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

// One sum of a pupil's log, replayed.
struct SumReplay {
    int session = 0;     // 1-based among the log's blocks, a torn one included
    int sum_number = 0;  // as "duur som" names it
    int log_sum = 0;     // 0-based among the log's completed sums
    int log_line = 0;    // the line of the log file that holds the sum's heading, its regel 1
    ReplayVerdict verdict = ReplayVerdict::not_replayable;
    int line = 0;
    QString reason;
    QStringList lines;  // the sum's block, for replaying it again
    int header = -1;    // in PupilReplay::headers; -1 when the trail has none for it
};

struct PupilReplay {
    bool readable = false;  // false: no log, or nothing in it can be read
    QString problem;        // in Dutch, when it is not
    int sessions = 0;       // the log's session blocks, torn ones too
    std::vector<SumReplay> sums;
    std::vector<TrailSum> headers;
};

// The buttons the replay tries, in order, for a recorded action; `last_factor_place` is the
// factor button pressed last (0 for "1 x"), -1 for none.
std::vector<MachineButton> replay_buttons(ActionCode code, int last_factor_place);

// The completed sums of a pupil's log paired with the trail's headers: a sum takes the next
// header with its number, dividend and divisor. -1 where no header is found.
std::vector<int> pair_with_headers(const std::vector<QStringList>& sum_lines,
                                   const std::vector<int>& sum_numbers,
                                   const std::vector<TrailSum>& headers);

// Replays every completed sum in the pupil's files KEY.log and KEY.dat of the folder.
PupilReplay replay_pupil(const QString& folder, const QString& key);

// Copies what a machine window shows into another one.
void copy_window(const MachineWindow& from, MachineWindow& into);

// Where a sum's verdict is worded: the command line's report ("sessie S som N: gelijk"), the
// list of sums ("sessie S som N", marked when it is not equal) and the sum shown, in a sentence.
enum class VerdictPlace { report_line, sum_list, sum_shown };

// A sum's verdict in the words of the place. For the sum shown, a replay that has met the
// difference adds what the log holds there and what it made instead.
QString verdict_words(const SumReplay& sum, VerdictPlace place,
                      const SumReplayer* replayed = nullptr);

// The one line a replayed sum prints: "sessie S som N: gelijk" or "... wijkt af bij regel R".
QString replay_line(const SumReplay& sum);

}  // namespace hpm::klas
