// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/sum_replayer.h"

#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "core/quiet_ports.h"
#include "core/screen_model.h"
#include "core/session.h"
#include "core/sum_table.h"
#include "core/text_file.h"
#include "klas/session_log.h"
#include "machine/dispatcher.h"
#include "machine/machine.h"
#include "machine/machine_window.h"
#include "machine/setup.h"
#include "pupil/session_control.h"
#include "replay/action_words.h"

namespace hpm::klas {

namespace {

// No problem set holds more sums; a larger number in a log is damage, not a sum to replay.
constexpr int max_sum_number = 100000;

// --- The machine the replay drives: its questions are answered from the trail. ---

class ReplayDialogs : public Dialogs {
  public:
    std::optional<bool> answer;  // for the next question
    QString last;
    void message(Icon, const QString& text) override { last = text; }

  protected:
    bool question(const QString& text, Answer) override {
        last = text;
        const bool a = answer.value_or(false);
        answer.reset();
        return a;
    }
};

enum class Typed { nothing, right, wrong };

struct Press {
    MachineButton button;
    Control MachineWindow::*control;
    std::optional<bool> answer;
    Typed typed = Typed::nothing;
};

// What the machine has recorded of the sum so far, read on from one press to the next: the
// worksheet text it keeps appending a bite's lines to, and the trails of the bite in progress.
// Reading only what is new keeps a replay linear in the sum's actions. The text is read as the
// log reader would read the whole block; text not in the machine's shape is left to that reader.
struct MachineTrail {
    bool irregular = false;
    bool refused = false;     // a bite the reader refuses: so is the whole block
    qsizetype text_read = 0;  // of the worksheet text
    int pieces_read = 0;      // its lines, each ended by CR LF; piece p is line p + 1 of the block
    bool last_piece_empty = true;
    std::vector<LoggedAction> actions;  // of the bites read
    struct Bite {
        LoggedSum::Lines lines;  // in the block
        qsizetype from = 0;      // where its first line starts in the worksheet text
    };
    std::vector<Bite> bites;
    QString heading;
    bool heading_ok = false;
    // The trails of the bite in progress, for the worksheet text of this size.
    qsizetype trails_for = -1;
    qsizetype times_read = 0;
    qsizetype codes_read = 0;
    bool trails_refused = false;
    std::vector<int> times;
    std::vector<ActionCode> codes;
    // The recorded actions before this one are known to be the log's.
    size_t matched = 0;
};

enum class Reading { whole, refused, irregular };

// How far a replay has come, and what it found.
struct Progress {
    int next = 0;
    int bites_checked = 0;
    bool completed = false;
    bool diverged = false;
    int line = 0;  // 0-based
    QString expected;
    QString replayed;
    QString reason;
    QStringList completed_lines;
    MachineTrail machine;
};

struct Snapshot {
    Session session;
    std::vector<Control> controls;
    QString caption;
    QString focus;
    Progress progress;
};

void copy_controls(const std::vector<Control>& from, MachineWindow& into) {
    const auto& controls = into.controls();
    for (size_t i = 0; i < controls.size() && i < from.size(); ++i) *controls[i] = from[i];
}

}  // namespace

std::vector<MachineButton> replay_buttons(ActionCode code, int last_factor_place) {
    const std::span<const MachineButton> table = action_code_entry(code).pressed_on();
    std::vector<MachineButton> buttons(table.begin(), table.end());
    // A tenth press names no button: the one pressed last is the likeliest.
    if (code == ActionCode::tenth_press && last_factor_place >= 0 &&
        static_cast<size_t>(last_factor_place) < buttons.size())
        std::rotate(buttons.begin(), buttons.begin() + last_factor_place,
                    buttons.begin() + last_factor_place + 1);
    return buttons;
}

struct ReplayState {
    ReplayState(const QStringList& log_lines, const TrailSum& h)
        : lines(log_lines), trail(read_logged_sum(log_lines)), header(h) {
        // The sum's block holds no date or time of day: what would be written is left empty.
        clock.date_time.clear();
        clock.time.clear();
    }

    QStringList lines;
    LoggedSum trail;
    TrailSum header;

    Session s;
    MachineWindow w;
    QuietClock clock;
    ReplayDialogs dialogs;
    QuietPacer pacer;
    QuietShell shell;
    Ports io{clock, dialogs, pacer, shell};
    Machine m{s, w, io};

    Progress progress;
    int& next = progress.next;
    int& bites_checked = progress.bites_checked;
    bool& completed = progress.completed;
    bool& diverged = progress.diverged;
    int& line = progress.line;
    QString& expected = progress.expected;
    QString& replayed = progress.replayed;
    QString& reason = progress.reason;
    QStringList& completed_lines = progress.completed_lines;
    bool unplayable = false;
    int looking_ahead = 0;
    QString message;

    void set_up() {
        if (trail.fault) {
            differ(trail.fault->line, sum_fault_text(*trail.fault));
            return;
        }
        const TrailSum& h = header;
        if (h.sum_number < 1 || h.sum_number > max_sum_number || h.divisor < 1 || h.dividend < 0) {
            unplayable = true;
            reason = QStringLiteral("De kopregel in het spoorbestand noemt geen geldige som.");
            return;
        }
        const auto flag = [](int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); };
        Settings& st = s.settings;
        st.constraints = flag(h.constraints);
        st.quotient_weergave = flag(h.quotient_weergave);
        st.somweergave = flag(h.somweergave);
        st.klassiek_algoritme = flag(h.klassiek_algoritme);
        st.aanvang_beperkingen = flag(h.aanvang_beperkingen);
        st.div_buttons = flag(h.div_buttons);
        st.vermenigvuldigbalk = flag(h.vermenigvuldigbalk);
        // The replay ends with the sum: no time limit, no question to repeat it.
        st.tijdslimiet = 0;
        st.defaultoverwrite = 0;
        // The sum stands at its own number, and once more after it, so that its completion
        // moves on to a sum that is there.
        SumRecord sum;
        sum.dividend = h.dividend;
        sum.divisor = h.divisor;
        s.sum_table.assign(static_cast<size_t>(h.sum_number) + 1, sum);
        s.sum_count = h.sum_number + 1;
        s.sum_index = h.sum_number;
        s.pupil_key = h.key_field;
        // Only a sum the trainer would set up can be replayed; and then its completion moves on
        // to the copy after it, never to the end of the session and the pupil's files.
        advance_to_valid_sum(s, dialogs, false);
        dialogs.last.clear();
        if (s.sum_index != h.sum_number) {
            unplayable = true;
            reason = QStringLiteral("De kopregel in het spoorbestand noemt geen geldige som.");
            return;
        }
        // The sum's caption shows the level the settings give, as when the pupil started.
        set_level_and_marks(s);
        load_machine_window(m);
    }

    void differ(int at, const QString& why) {
        diverged = true;
        line = at;
        reason = why;
        expected = lines.value(at);
        replayed = machine_line(at);
    }

    Snapshot snapshot() const {
        Snapshot sn{s, {}, w.caption, w.focus, progress};
        for (const Control* c : w.controls()) sn.controls.push_back(*c);
        return sn;
    }

    void restore(const Snapshot& sn, bool with_session = true) {
        if (with_session) {
            s = sn.session;
            progress = sn.progress;
        }
        copy_controls(sn.controls, w);
        w.caption = sn.caption;
        w.focus = sn.focus;
    }

    // The machine's block ends as a completed sum's only once the sum is completed.
    SumEnd machine_end() const { return completed ? SumEnd::closed : SumEnd::open; }

    // The sum's block as the machine would write it now, in the lines the log reader gives.
    QStringList machine_lines() const {
        if (completed)
            return completed_lines;
        const QString indent(trail_indent, u' ');
        const MachineState& st = s.machine;
        return split_lines(w.sum_heading.text + crlf + st.sum_trail_text + crlf + indent +
                           st.time_trail + crlf + indent + st.code_trail);
    }

    std::vector<Press> candidates(ActionCode code) const {
        const ActionReply reply = action_code_entry(code).reply;
        const std::optional<bool> answer = reply == ActionReply::none
                                               ? std::nullopt
                                               : std::optional<bool>(reply == ActionReply::yes);
        Typed typed = Typed::nothing;
        if (code == ActionCode::wrong_quotient || code == ActionCode::wrong_rest)
            typed = Typed::wrong;
        else if (code == ActionCode::sum_done)
            typed = Typed::right;
        std::vector<Press> c;
        for (const MachineButton b : replay_buttons(code, s.machine.last_factor_place))
            c.push_back({b, machine_button_control(b), answer, typed});
        return c;
    }

    // The presses no code records, that must come before an answer: "Som klaar" accepted, and
    // the right quotient before anything about the rest.
    std::vector<Press> presses_before(ActionCode code) const {
        std::vector<Press> before;
        const bool answering = w.OK.visible;
        const bool about_rest = code == ActionCode::wrong_rest || code == ActionCode::sum_done;
        if (code != ActionCode::wrong_quotient && !about_rest)
            return before;
        if (!answering)
            before.push_back({MachineButton::somaf, &MachineWindow::somaf, {}});
        if (about_rest && (!answering || s.machine.answer_stage == 0))
            before.push_back({MachineButton::OK, &MachineWindow::OK, {}, Typed::right});
        return before;
    }

    // Presses one button as the pupil did; false when the pupil could not have pressed it.
    bool press(const Press& p, double seconds) {
        Control& c = w.*p.control;
        if (!c.visible || !c.enabled)
            return false;
        if (p.typed != Typed::nothing) {
            const MachineState& st = s.machine;
            const int64_t right = st.answer_stage == 0 ? st.quotient_so_far : current_sum(s).rest;
            w.focus = w.answer_box.name;
            w.answer_box.text = filter_typed_text(
                w.answer_box, QString::number(p.typed == Typed::right ? right : right + 1));
        }
        clock.now = s.machine.last_action_time + seconds;
        dialogs.answer = p.answer;
        w.focus = c.name;
        const qsizetype log_before = s.log_text.size();
        dispatch_machine_button(m, p.button);
        dialogs.answer.reset();
        if (shell.ended)
            return false;
        if (s.log_text.size() != log_before) {
            completed = true;
            completed_lines = sum_block_lines(QStringView(s.log_text).sliced(log_before));
        }
        return true;
    }

    // Reads what the machine recorded since the last reading, as the log reader would read the
    // whole block of a sum in progress.
    Reading read_machine() {
        MachineTrail& t = progress.machine;
        const QString& heading = w.sum_heading.text;
        const QString& text = s.machine.sum_trail_text;
        if (t.irregular || heading.contains(u'\r') || heading.contains(u'\n') ||
            text.size() < t.text_read)
            return Reading::irregular;
        if (text.size() > t.text_read && !read_bites())
            return Reading::irregular;
        if (heading != t.heading) {
            t.heading = heading;
            t.heading_ok = read_sum_heading(heading).read;
        }
        if (!t.heading_ok || t.refused || !read_trails())
            return Reading::refused;
        return Reading::whole;
    }

    // The lines the worksheet text gained; false when they are not in the machine's shape.
    bool read_bites() {
        MachineTrail& t = progress.machine;
        const QString& text = s.machine.sum_trail_text;
        const QStringView fresh = QStringView(text).sliced(t.text_read);
        if (!fresh.endsWith(u"\r\n")) {
            t.irregular = true;
            return false;
        }
        QStringList pieces;
        std::vector<qsizetype> starts;
        for (qsizetype i = 0; i < fresh.size();) {
            const qsizetype end = fresh.indexOf(u"\r\n", i);
            const QStringView piece = fresh.sliced(i, end - i);
            if (piece.contains(u'\r') || piece.contains(u'\n')) {
                t.irregular = true;
                return false;
            }
            pieces.append(piece.toString());
            starts.push_back(t.text_read + i);
            i = end + 2;
        }
        // A group of lines may not run on from what was read before: the whole block would
        // take the two as one.
        if (t.pieces_read > 0 && !t.last_piece_empty && !pieces.front().isEmpty()) {
            t.irregular = true;
            return false;
        }
        const int base = 1 + t.pieces_read;
        const int n = static_cast<int>(pieces.size());
        for (const LoggedSum::Lines& group : line_groups(pieces, 0)) {
            const int first = group.first;
            const bool first_bite = t.bites.empty();
            t.bites.push_back({{base + first, group.count}, starts[static_cast<size_t>(first)]});
            if (!t.refused) {
                const size_t before = t.actions.size();
                if (read_logged_bite(pieces, first, group.count, base, first_bite, t.actions)) {
                    t.refused = true;
                    t.actions.resize(before);
                }
                t.matched = std::min(t.matched, before);
            }
        }
        t.text_read = text.size();
        t.pieces_read += n;
        t.last_piece_empty = pieces.back().isEmpty();
        return true;
    }

    // The trails of the bite in progress; false when the whole block would be refused for them.
    bool read_trails() {
        MachineTrail& t = progress.machine;
        const MachineState& st = s.machine;
        if (t.trails_for != st.sum_trail_text.size() || st.time_trail.size() < t.times_read ||
            st.code_trail.size() < t.codes_read) {
            t.trails_for = st.sum_trail_text.size();
            t.times_read = 0;
            t.codes_read = 0;
            t.trails_refused = false;
            t.times.clear();
            t.codes.clear();
            t.matched = std::min(t.matched, t.actions.size());
        }
        if (t.trails_refused)
            return false;
        if (st.time_trail.size() > t.times_read) {
            std::vector<int> times;
            if (!read_time_items(QStringView(st.time_trail).sliced(t.times_read), times)) {
                t.trails_refused = true;
                return false;
            }
            t.times.insert(t.times.end(), times.begin(), times.end());
            t.times_read = st.time_trail.size();
        }
        const QStringView codes = QStringView(st.code_trail).sliced(t.codes_read);
        if (codes.size() % code_width != 0) {
            t.trails_refused = true;
            return false;
        }
        for (qsizetype i = 0; i < codes.size(); i += code_width) {
            const std::optional<ActionCode> code = action_code_named(codes.sliced(i, code_width));
            if (!code || is_bite_end(*code) || *code == ActionCode::sum_done) {
                t.trails_refused = true;
                return false;
            }
            t.codes.push_back(*code);
        }
        t.codes_read = st.code_trail.size();
        return t.times.size() == t.codes.size();
    }

    // Line `at` of the machine's block as it stands.
    QString machine_line(int at) {
        if (completed || read_machine() == Reading::irregular)
            return machine_lines().value(at);
        const MachineTrail& t = progress.machine;
        if (at == 0)
            return w.sum_heading.text;
        const int pieces_end = 1 + t.pieces_read;
        if (at == pieces_end + 1)
            return QString(trail_indent, u' ') + s.machine.time_trail;
        if (at == pieces_end + 2)
            return QString(trail_indent, u' ') + s.machine.code_trail;
        if (at < 1 || at >= pieces_end)
            return {};
        const auto bite = std::upper_bound(
            t.bites.begin(), t.bites.end(), at,
            [](int line, const MachineTrail::Bite& b) { return line < b.lines.first; });
        if (bite == t.bites.begin())
            return {};
        const MachineTrail::Bite& b = *std::prev(bite);
        if (at >= b.lines.first + b.lines.count)
            return {};
        return bite_line(b, at);
    }

    // A line of a bite the machine's worksheet text holds.
    QString bite_line(const MachineTrail::Bite& b, int at) const {
        const QString& text = s.machine.sum_trail_text;
        qsizetype from = b.from;
        for (int i = b.lines.first; i < at; ++i) from = text.indexOf(u"\r\n", from) + 2;
        return text.mid(from, text.indexOf(u"\r\n", from) - from);
    }

    // Whether the machine has now recorded exactly the log's actions up to and including some
    // beyond `next`; how many it added.
    int matched_actions() {
        if (completed)
            return matched_actions_whole();
        const Reading r = read_machine();
        if (r == Reading::irregular)
            return matched_actions_whole();
        if (r == Reading::refused)
            return 0;
        MachineTrail& t = progress.machine;
        const size_t total = t.actions.size() + t.codes.size();
        if (total <= static_cast<size_t>(next) || total > trail.actions.size())
            return 0;
        for (size_t k = t.matched; k < total; ++k) {
            const LoggedAction& b = trail.actions[k];
            const bool bitten = k < t.actions.size();
            const size_t c = k - t.actions.size();
            const ActionCode code = bitten ? t.actions[k].action : t.codes[c];
            const int seconds = bitten ? t.actions[k].seconds : t.times[c];
            if (code != b.action || seconds != b.seconds)
                return 0;
        }
        t.matched = total;
        return static_cast<int>(total - static_cast<size_t>(next));
    }

    int matched_actions_whole() const {
        const LoggedSum mine = read_logged_sum(machine_lines(), machine_end());
        if (mine.fault || mine.actions.size() <= static_cast<size_t>(next))
            return 0;
        const size_t added = mine.actions.size() - static_cast<size_t>(next);
        if (static_cast<size_t>(next) + added > trail.actions.size())
            return 0;
        for (size_t k = 0; k < mine.actions.size(); ++k) {
            const LoggedAction& a = mine.actions[k];
            const LoggedAction& b = trail.actions[k];
            if (a.code != b.code || a.seconds != b.seconds)
                return 0;
        }
        return static_cast<int>(added);
    }

    bool try_press(const std::vector<Press>& before, const Press& p, int seconds) {
        for (const Press& b : before) {
            if (!press(b, 0))
                return false;
        }
        return press(p, seconds);
    }

    // Compares the lines of every bite the machine has added since the last comparison, and at
    // the end the whole block.
    void compare_lines() {
        if (completed || read_machine() != Reading::whole) {
            compare_lines_whole();
            return;
        }
        const MachineTrail& t = progress.machine;
        const QString& text = s.machine.sum_trail_text;
        while (bites_checked < static_cast<int>(t.bites.size())) {
            const MachineTrail::Bite b = t.bites[static_cast<size_t>(bites_checked)];
            ++bites_checked;
            qsizetype from = b.from;
            for (int i = b.lines.first; i < b.lines.first + b.lines.count; ++i) {
                const qsizetype end = text.indexOf(u"\r\n", from);
                if (i >= lines.size() || QStringView(text).sliced(from, end - from) != lines[i]) {
                    differ(std::min<int>(i, static_cast<int>(lines.size()) - 1),
                           QStringLiteral("Het werkblad of de codes wijken af."));
                    return;
                }
                from = end + 2;
            }
        }
    }

    void compare_lines_whole() {
        const QStringList mine = machine_lines();
        const LoggedSum mine_parsed = read_logged_sum(mine, machine_end());
        auto compare = [&](int from, int count) {
            for (int i = from; i < from + count; ++i) {
                if (i >= lines.size() || i >= mine.size() || mine[i] != lines[i]) {
                    differ(std::min<int>(i, static_cast<int>(lines.size()) - 1),
                           QStringLiteral("Het werkblad of de codes wijken af."));
                    return false;
                }
            }
            return true;
        };
        while (bites_checked < static_cast<int>(mine_parsed.bites.size())) {
            const LoggedSum::Lines b = mine_parsed.bites[static_cast<size_t>(bites_checked)];
            ++bites_checked;
            if (!compare(b.first, b.count))
                return;
        }
        if (completed && (!compare(0, static_cast<int>(std::max(mine.size(), lines.size())))))
            return;
    }

    // One candidate press for the next action, from the state as it stands: how many of the
    // log's actions it recorded alike, 0 for none, -1 when it could not be pressed.
    int apply(const std::vector<Press>& before, const Press& p, int seconds) {
        completed = false;
        if (!try_press(before, p, seconds))
            return -1;
        return matched_actions();
    }

    // Whether, after the press, the replay keeps to the log until the bite it belongs to has
    // been compared (or the sum ends).
    bool holds_on(const std::vector<Press>& before, const Press& p, int seconds) {
        // A look ahead looks no further ahead itself: a log full of such presses must not cost
        // a try for every way of pairing them.
        ++looking_ahead;
        const int bites = bites_checked;
        const int added = apply(before, p, seconds);
        if (added <= 0) {
            --looking_ahead;
            return false;
        }
        next += added;
        compare_lines();
        while (!diverged && !completed && bites_checked == bites && step()) {
        }
        --looking_ahead;
        return !diverged;
    }

    bool step() {
        if (diverged || unplayable || completed || next >= static_cast<int>(trail.actions.size()))
            return false;
        message.clear();
        const LoggedAction action = trail.actions[static_cast<size_t>(next)];
        const std::vector<Press> before = presses_before(action.action);
        const std::vector<Press> options = candidates(action.action);
        // Where more than one button could have recorded the code, each is tried from the same
        // state, and the first that records what the log holds is the one. Only a tenth press
        // leaves a choice that matters (which nine presses leave the bite): there the one whose
        // bite the log shows is taken.
        const bool choice = options.size() > 1;
        const bool matters = action.action == ActionCode::tenth_press && looking_ahead == 0;
        const bool closing = action.action == ActionCode::sum_done;
        const std::optional<Snapshot> start =
            choice || closing ? std::optional<Snapshot>(snapshot()) : std::nullopt;
        std::vector<size_t> fitting;
        bool pressed = false;
        for (size_t i = 0; i < options.size(); ++i) {
            if (i > 0)
                restore(*start);
            dialogs.last.clear();
            const int added = apply(before, options[i], action.seconds);
            pressed = pressed || added >= 0;
            if (added > 0) {
                fitting.push_back(i);
                if (!matters)
                    break;
            }
        }
        if (matters && !fitting.empty()) {
            size_t chosen = fitting.front();
            for (size_t k = 0; fitting.size() > 1 && k < fitting.size(); ++k) {
                restore(*start);
                if (holds_on(before, options[fitting[k]], action.seconds)) {
                    chosen = fitting[k];
                    break;
                }
            }
            restore(*start);
            dialogs.last.clear();
            apply(before, options[chosen], action.seconds);
        }
        message = dialogs.last;
        dialogs.last.clear();
        if (!pressed) {
            differ(action.line,
                   QStringLiteral("De knop voor \"%1\" is niet te gebruiken.").arg(action.code));
            return false;
        }
        if (fitting.empty()) {
            if (choice) {
                restore(*start);
                apply(before, options.front(), action.seconds);
            }
            differ(action.line, QStringLiteral("Het naspelen geeft niet \"%1\" (%2).")
                                    .arg(action.code, action_words(action.code)));
            return false;
        }
        const int added = matched_actions();
        // The machine has moved on to the next sum; the window keeps showing this one as the
        // pupil left it, with the machine's last word.
        if (completed && start) {
            restore(*start, false);
            w.message_line.text = message;
        }
        next += added;
        compare_lines();
        if (!diverged && completed && next < static_cast<int>(trail.actions.size())) {
            const LoggedAction& left = trail.actions[static_cast<size_t>(next)];
            differ(left.line, QStringLiteral("Na het afsluiten van de som staan nog codes."));
        }
        return !diverged;
    }
};

SumReplayer::SumReplayer(const QStringList& lines, const TrailSum& header)
    : state_(std::make_unique<ReplayState>(lines, header)) {
    state_->set_up();
}

SumReplayer::~SumReplayer() = default;

const LoggedSum& SumReplayer::logged() const {
    return state_->trail;
}

int SumReplayer::position() const {
    return state_->next;
}

bool SumReplayer::finished() const {
    const ReplayState& r = *state_;
    return r.diverged || r.unplayable || r.completed ||
           r.next >= static_cast<int>(r.trail.actions.size());
}

bool SumReplayer::step() {
    return state_->step();
}

void SumReplayer::run() {
    while (step()) {
    }
}

const MachineWindow& SumReplayer::window() const {
    return state_->w;
}

QString SumReplayer::last_message() const {
    return state_->message;
}

ReplayVerdict SumReplayer::verdict() const {
    const ReplayState& r = *state_;
    if (r.unplayable)
        return ReplayVerdict::not_replayable;
    if (r.diverged)
        return ReplayVerdict::differs;
    if (r.completed)
        return ReplayVerdict::equal;
    // Every action replayed but the sum never completed: the log ends where the machine
    // would not.
    if (r.next >= static_cast<int>(r.trail.actions.size()))
        return ReplayVerdict::differs;
    return ReplayVerdict::not_replayable;
}

int SumReplayer::differing_line() const {
    const ReplayState& r = *state_;
    if (r.diverged)
        return r.line + 1;
    // Replayed to its end without completing: the log stops where the machine would not.
    return std::max(1, static_cast<int>(r.lines.size()));
}

QString SumReplayer::expected_line() const {
    return state_->expected;
}

QString SumReplayer::replayed_line() const {
    return state_->replayed;
}

QString SumReplayer::reason() const {
    const ReplayState& r = *state_;
    if (!r.reason.isEmpty())
        return r.reason;
    if (!r.completed && r.next >= static_cast<int>(r.trail.actions.size()))
        return QStringLiteral("De som wordt bij het naspelen niet afgesloten.");
    return {};
}

void copy_window(const MachineWindow& from, MachineWindow& into) {
    std::vector<Control> controls;
    for (const Control* c : from.controls()) controls.push_back(*c);
    copy_controls(controls, into);
    into.caption = from.caption;
    into.focus = from.focus;
}

}  // namespace hpm::klas
