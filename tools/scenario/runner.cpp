// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "runner.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/ini_file.h"
#include "core/paths.h"
#include "core/startup.h"
#include "pupil/pupil_files.h"

namespace hpm::scenario {

namespace {

// Runs a parsed scenario against the whole program, with the ports standing in for screen, dialogs
// and pacing. Directives are executed in order: some lay files or prepare the session, one starts
// the program, and others act on the window in front. The program calls back through the ports,
// which print the transcript, take queued replies and turn waits into forward jumps of the clock.
// Clicks planned for later fire during those jumps, possibly inside a wait of the program. A fault
// in the scenario is thrown as ScenarioError; a completed run of a started program ends with the
// files changed since the start.
QString icon_word(Icon icon) {
    switch (icon) {
        case Icon::info:
            return QStringLiteral("info");
        case Icon::warning:
            return QStringLiteral("warning");
        case Icon::error:
            return QStringLiteral("error");
        case Icon::question:
            return QStringLiteral("question");
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can point
    // out an Icon that was added and not handled.
    return {};
}

// For trouble that leaves the scenario able to go on; what must stop it is thrown as ScenarioError
// instead.
void warn(int line, const QString& text) {
    report(QStringLiteral("warning: line %1: %2").arg(line).arg(text));
}

// A whole number as the INI store would take it, held to the range of its field the way
// read_ini_int saturates, so a fixture can state what a file with an extreme value gives.
int64_t whole_number(const Directive& d, const QString& text, int64_t lowest, int64_t highest) {
    bool ok = false;
    // Text that does not fit in 64 bits fails here and is refused; only what fits is clamped
    // below.
    const qlonglong v = text.toLongLong(&ok);
    if (!ok)
        throw ScenarioError(d.line, QStringLiteral("\"%1\" is not a whole number").arg(text));
    // With the 16-bit bounds, 40000 gives 32767 and -40000 gives -32768.
    return std::clamp<int64_t>(v, lowest, highest);
}

int16_t int16_value(const Directive& d, const QString& text) {
    // The clamp has already brought the value into range, so the cast loses nothing.
    return static_cast<int16_t>(whole_number(d, text, std::numeric_limits<int16_t>::min(),
                                             std::numeric_limits<int16_t>::max()));
}

double seconds_value(const Directive& d, const QString& text) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0) {
        throw ScenarioError(d.line, QStringLiteral("\"%1\" is not a number of seconds").arg(text));
    }
    // The limit itself is still allowed, as it is in pass_time.
    if (v > clock_limit_seconds) {
        throw ScenarioError(d.line, QStringLiteral("the clock goes no further than %1 seconds")
                                        .arg(clock_limit_seconds, 0, 'f', 0));
    }
    return v;
}

// A name the runner may put in its folder: a plain file name, nothing that climbs out of it.
bool plain_file_name(const QString& name) {
    // Only the whole names "." and ".." are refused; dots within a name, as in "a..b", are fine.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

// A value sign-in reads from the pupil file: the progress and the scores.
const KeyRow* stored_key(const QString& key) {
    const KeyRow* k = find_key(key);
    // Settings have the "setting" directive and the full name comes with "pupil", so "stored"
    // takes neither. Null also stands for an unknown key.
    if (k == nullptr || k->is_setting() || k->value == PupilValue::hele_naam)
        return nullptr;
    return k;
}

}  // namespace

// Ports

void ScenarioDialogs::message(Icon icon, const QString& text) {
    r_.print(QStringLiteral("message %1 ok: %2").arg(icon_word(icon), one_line(text)));
    r_.print(QStringLiteral("answer ") + r_.take_reply(false, text));
}

bool ScenarioDialogs::question(const QString& text, Answer preset) {
    // Printed before the reply is taken, so the transcript shows the question even when a missing
    // reply stops the run.
    r_.print(QStringLiteral("message question janee: ") + one_line(text));
    QString answer = r_.take_reply(true, text);
    // Enter chooses the box's preset button.
    if (answer == QLatin1String("enter"))
        answer = preset == Answer::ja ? QStringLiteral("ja") : QStringLiteral("nee");
    r_.print(QStringLiteral("answer ") + answer);
    // take_reply refuses "ok" for a question and "enter" is resolved above, so what is not "ja"
    // here is "nee".
    return answer == QLatin1String("ja");
}

void ScenarioPacer::wait_seconds(double seconds) {
    // This can press controls before it returns, so the program may be entered again from inside
    // its own wait.
    r_.wait(seconds);
}

void ScenarioHost::window_opened(WindowModel& w) {
    r_.print(QStringLiteral("opens ") + w.name);
}

void ScenarioHost::window_closed(WindowModel& w) {
    r_.print(QStringLiteral("closes ") + w.name);
}

void ScenarioHost::program_ended() {
    r_.print(QStringLiteral("program ends"));
}

void ScenarioHost::not_pressed(const Control& c, bool hidden) {
    r_.print(QStringLiteral("not pressed: %1 is %2")
                 .arg(c.name, hidden ? QStringLiteral("hidden") : QStringLiteral("disabled")));
}

// Runner

Runner::Runner(std::FILE* out, const QString& folder) : out_(out) {
    if (!folder.isEmpty()) {
        if (!QDir().mkpath(folder)) {
            throw ScenarioError(0, QStringLiteral("cannot make the folder ") + folder);
        }
        // Kept absolute and with native separators, the same form the session gets as its program
        // folder, so print can find it in the program's texts.
        folder_ = QDir::toNativeSeparators(QDir(folder).absolutePath());
    } else if (!dir_.isValid()) {
        throw ScenarioError(0, QStringLiteral("no temporary folder: ") + dir_.errorString());
    } else {
        folder_ = QDir::toNativeSeparators(dir_.path());
    }
    s_.pupil_lock = &pupil_lock_;
    // Only built here, not started: the directives before "launch" or "machine" still have to fill
    // the folder and the session.
    program_ = std::make_unique<Program>(s_, clock_, dialogs_, pacer_, host_);
}

Runner::~Runner() = default;

void Runner::print(const QString& line) {
    // The temporary folder differs from run to run; a text that names it (a message about a
    // file that could not be written) would make the transcript differ too.
    QString shown = line;
    shown.replace(folder_, folder_placeholder);
    // folder_ has native separators while QTemporaryDir gives forward slashes, so on Windows the
    // two spellings differ and both need replacing.
    shown.replace(dir_.path(), folder_placeholder);
    const QByteArray bytes = (shown + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), out_);
    // Flushed line by line, so what was printed before a fault is already out when the run stops.
    std::fflush(out_);
}

QString Runner::take_reply(bool question, const QString& text) {
    // A program that shows boxes in a loop would otherwise never stop: OK boxes need no reply.
    constexpr long long box_limit = 100'000;
    if (++boxes_ > box_limit) {
        throw ScenarioError(line_, QStringLiteral("more than %1 message boxes").arg(box_limit));
    }
    // A queued "ok" is meant for an OK box only. With "ok", "ja" queued, a message takes the first
    // and the question after it the second.
    const bool ok_next = !replies_.empty() && replies_.front() == QLatin1String("ok");
    if (question) {
        // An "ok" in front of a question is not skipped: it shows that the boxes came in another
        // order than the scenario expects.
        if (replies_.empty() || ok_next) {
            throw ScenarioError(line_, QStringLiteral("a question box with no \"reply ja\" or "
                                                      "\"reply nee\" queued: ") +
                                           one_line(text));
        }
        QString answer = replies_.front();
        replies_.pop_front();
        return answer;
    }
    // An OK box leaves a queued "ja" or "nee" for the question it was meant for and is answered
    // "ok" all the same.
    if (ok_next)
        replies_.pop_front();
    return QStringLiteral("ok");
}

// Moves the clock to the given time and fires on the way each click that is due by then, the one
// at exactly that time included. Called for the script's "at" as well as for the program's own
// waits, so calls can nest.
void Runner::pass_time(double until) {
    // Written as a negation so that NaN, which compares false with everything, is refused too.
    if (!(until <= clock_limit_seconds)) {
        throw ScenarioError(line_, QStringLiteral("the program waits past %1 seconds on the clock "
                                                  "(a demo that is never stopped?)")
                                       .arg(clock_limit_seconds, 0, 'f', 0));
    }
    while (!later_.empty() && later_.front().time <= until && !program_->ended()) {
        // Copied and removed before it is carried out: a press can make the program wait, and that
        // nested call changes later_ itself. A reference would dangle, and a click still in the
        // list would fire twice.
        const LaterClick click = later_.front();
        later_.erase(later_.begin());
        clock_.now = std::max(clock_.now, click.time);
        if (click.show) {
            show_window(click.window, click.line);
            continue;
        }
        if (!program_->press(click.control)) {
            // Blames the line that planned the click, not the directive being executed now.
            throw ScenarioError(click.line, QStringLiteral("no control \"%1\" in the window in "
                                                           "front when the click was due")
                                                .arg(click.control));
        }
    }
    // A nested wait may already have gone further. Going from 10 to 20, a click at 12 that waits
    // 10 seconds leaves the clock at 22, and it must not be set back to 20.
    clock_.now = std::max(clock_.now, until);
}

void Runner::wait(double seconds) {
    // A pace that never moves the clock would let a demo loop for ever without reaching the
    // limit, so the number of waits is bounded too.
    constexpr long long wait_limit = 10'000'000;
    if (++waits_ > wait_limit) {
        throw ScenarioError(line_, QStringLiteral("the program waited more than %1 times "
                                                  "(a demo that is never stopped?)")
                                       .arg(wait_limit));
    }
    // A negative pace or NaN counts as no wait at all, but clicks already due still get their
    // turn.
    pass_time(clock_.now + (seconds > 0 ? seconds : 0));
}

void Runner::advance_clock_to(double t) {
    // The present time is accepted: it moves nothing, but fires the clicks due at that moment.
    if (t < clock_.now) {
        throw ScenarioError(
            line_,
            QStringLiteral("the clock reads %1 already and never goes back").arg(clock_.now));
    }
    pass_time(t);
}

void Runner::require(bool ok, const Directive& d, const QString& what) {
    if (!ok)
        throw ScenarioError(d.line, what);
}

void Runner::require_not_started(const Directive& d) {
    require(!started_, d, QStringLiteral("\"%1\" must come before \"machine\"").arg(d.name));
    // Remembers the first such line, so that a later "launch" can put the blame there; 0 means
    // there was none.
    if (first_machine_only_line_ == 0)
        first_machine_only_line_ = d.line;
}

void Runner::lay_file(const QString& name, const QByteArray& content, bool append) {
    QFile f(QDir(folder_).filePath(name));
    const auto mode = append ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate;
    if (!f.open(mode) || f.write(content) != content.size()) {
        throw ScenarioError(line_,
                            QStringLiteral("cannot write %1: %2").arg(name, f.errorString()));
    }
    f.close();
    // Read back whole, because after an append the content passed in is only the tail. A file laid
    // after the start thus joins the baseline and is not listed as a change by the program.
    if (f.open(QIODevice::ReadOnly))
        laid_[name] = f.readAll();
}

// Any known window name will do, whether or not that window is open.
WindowModel& Runner::named_window(const QString& name, int line) {
    if (const WindowInfo* w = find_window(name))
        return program_->model(w->id);
    throw ScenarioError(line, QStringLiteral("no window \"%1\"").arg(name));
}

// Prints the screen block of the named window, or of the one in front when name is empty.
void Runner::show_window(const QString& name, int line) {
    const WindowModel* w = nullptr;
    if (name.isEmpty()) {
        if (program_->front() == nullptr)
            throw ScenarioError(line, QStringLiteral("no window is open"));
        w = program_->front();
    } else {
        w = &named_window(name, line);
    }
    for (const QString& text : screen_block(*w)) print(text);
}

void Runner::apply_setting(const Directive& d) {
    const QString& key = d.words.front();
    if (key.compare(QLatin1String("sommenbestand"), Qt::CaseInsensitive) == 0) {
        // The one setting that is text; the others accepted here are 16-bit numbers reached
        // through the key row's member pointer. They wait in machine_settings_ until start_program
        // copies them into the session.
        machine_settings_.sommenbestand = d.rest;
        return;
    }
    const KeyRow* k = find_key(key);
    if (k != nullptr && k->number != nullptr) {
        machine_settings_.*k->number = int16_value(d, d.rest);
        return;
    }
    throw ScenarioError(d.line, QStringLiteral("no setting \"%1\"").arg(key));
}

void Runner::apply_stored(const Directive& d) {
    // Not tested for null, because execute accepts a "stored" directive only when this lookup
    // succeeds.
    const KeyRow* k = stored_key(d.words[0]);
    const QString key = k->key_text();
    const QString& value = d.words[1];
    if (k->type == KeyType::long_number) {
        set_key_number(s_, *k,
                       whole_number(d, value, std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int32_t>::max()));
    } else {
        set_key_number(s_, *k, int16_value(d, value));
    }
    // The value goes into the session and the file alike, so the two agree. If the write fails the
    // session still has it, and a warning is enough.
    if (!write_ini_string(section_name(k->section), key, value, s_.pupil_ini_path)) {
        warn(d.line, QStringLiteral("could not write %1 into the pupil file").arg(key));
    }
}

void Runner::set_up_machine_session() {
    // The key names the pupil's three files, so program_folder must be set before this runs:
    // janVri gives janVri.ini, janVri.log and janVri.dat in it.
    s_.pupil_key = machine_pupil_key_;
    s_.hele_naam = machine_hele_naam_;
    s_.pupil_ini_path = join_path(s_.program_folder, s_.pupil_key + QLatin1String(".ini"));
    s_.pupil_log_path = join_path(s_.program_folder, s_.pupil_key + QLatin1String(".log"));
    s_.pupil_dat_path = join_path(s_.program_folder, s_.pupil_key + QLatin1String(".dat"));
    // The pupil signed in earlier: a file the scenario laid is the one sign-in found; otherwise
    // the file a new pupil would have got, with the stored values written over its progress.
    const LockTake lock = take_pupil_lock(s_);
    if (lock.outcome != LockOutcome::taken) {
        // The refusal text has line breaks; replacing them keeps the warning on one line. The run
        // goes on without the lock.
        warn(line_, QStringLiteral("the pupil's lock is not ours: ") +
                        pupil_lock_refusal(lock.holder_host).replace(crlf, QStringLiteral(" ")));
    }
    // A file that exists is left as it is; only its absence leads to creating one.
    if (!QFile::exists(s_.pupil_ini_path) && !create_new_pupil_file(s_)) {
        warn(line_, QStringLiteral("could not create the pupil file"));
    }
    for (const Directive* d : stored_) apply_stored(*d);
}

void Runner::start_program(const Directive& d, bool directly) {
    require(!started_, d, QStringLiteral("the program has started already"));
    if (!directly && first_machine_only_line_ != 0) {
        throw ScenarioError(first_machine_only_line_,
                            QStringLiteral("\"setting\", \"pupil\" and \"stored\" are for "
                                           "\"machine\" only, not for \"launch\""));
    }
    s_.program_folder = folder_;
    // Must precede set_problem_set_path, since the name of the problem set is among these
    // settings.
    if (directly)
        s_.settings = machine_settings_;
    set_init_path(s_);
    set_problem_set_path(s_);
    set_help_paths(s_);
    if (directly)
        set_up_machine_session();
    // Taken after the session is set up and before the program runs, so a pupil file made for
    // "machine" is part of the baseline, while one made by the program itself shows up as a
    // change.
    laid_ = snapshot_folder(folder_);
    started_ = true;
    if (directly) {
        program_->start_machine_directly();
    } else {
        program_->launch();
    }
}

void Runner::print_changed_files() {
    for (const QString& line : changed_files_listing(laid_, snapshot_folder(folder_))) {
        print(line);
    }
}

// Words are read by index, so the parser must have supplied those each branch uses; "later" and
// "show", whose form varies, look at the number themselves.
void Runner::execute(const Directive& d) {
    const QString& n = d.name;
    const auto no_window = [&] {
        require(program_->front() != nullptr, d, QStringLiteral("no window is open"));
    };
    const auto missing = [&](const QString& what) {
        return QStringLiteral("no %1 \"%2\" in window %3")
            .arg(what, d.words.front(), program_->front()->name);
    };

    if (n == QLatin1String("file")) {
        require(plain_file_name(d.rest), d,
                QStringLiteral("\"%1\" is not a plain file name").arg(d.rest));
        QString text;
        // The last line gets its line end too, and no content gives an empty file.
        for (const QString& line : d.content) text += line + crlf;
        lay_file(d.rest, text.toUtf8(), false);
    } else if (n == QLatin1String("sum")) {
        lay_file(QStringLiteral("sommen.hpm"),
                 (d.words[0] + QLatin1Char(',') + d.words[1] + crlf).toUtf8(), true);
    } else if (n == QLatin1String("date")) {
        // The date and the time are plain texts beside the clock's seconds; "at" and waits do not
        // change them here.
        clock_.date_time = d.rest;
    } else if (n == QLatin1String("time")) {
        clock_.time = d.rest;
    } else if (n == QLatin1String("decimal")) {
        require(d.words[0].size() == 1, d,
                QStringLiteral("\"decimal\" takes one character, not \"%1\"").arg(d.words[0]));
        s_.decimal_separator = d.words[0].front();
    } else if (n == QLatin1String("launch")) {
        start_program(d, false);
    } else if (n == QLatin1String("machine")) {
        start_program(d, true);
    } else if (n == QLatin1String("setting")) {
        require_not_started(d);
        apply_setting(d);
    } else if (n == QLatin1String("pupil")) {
        require_not_started(d);
        // The key becomes part of file names, so a separator in it would lead out of the folder.
        require(plain_file_name(d.words[0]), d,
                QStringLiteral("\"%1\" cannot name a file").arg(d.words[0]));
        machine_pupil_key_ = d.words[0];
        machine_hele_naam_ = d.rest;
    } else if (n == QLatin1String("stored")) {
        require_not_started(d);
        require(stored_key(d.words[0]) != nullptr, d,
                QStringLiteral("no stored value \"%1\"").arg(d.words[0]));
        // Applied only at the start, when the pupil file and its path exist. The pointer refers
        // into the script, which must therefore outlive the start; run() holds it by reference
        // throughout.
        stored_.push_back(&d);
    } else if (n == QLatin1String("at")) {
        advance_clock_to(seconds_value(d, d.words[0]));
    } else if (n == QLatin1String("type")) {
        no_window();
        require(program_->type(d.words[0], d.rest), d, missing(QStringLiteral("control")));
    } else if (n == QLatin1String("focus")) {
        no_window();
        require(program_->focus(d.words[0]), d, missing(QStringLiteral("control")));
    } else if (n == QLatin1String("press")) {
        no_window();
        require(program_->press(d.words[0]), d, missing(QStringLiteral("control")));
    } else if (n == QLatin1String("menu")) {
        no_window();
        require(program_->choose_menu(d.words[0]), d, missing(QStringLiteral("menu item")));
    } else if (n == QLatin1String("scroll")) {
        no_window();
        const int position = static_cast<int>(whole_number(
            d, d.words[1], std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        require(program_->scroll(d.words[0], position), d, missing(QStringLiteral("scroll bar")));
    } else if (n == QLatin1String("reply")) {
        const QString& w = d.words[0];
        require(w == QLatin1String("ja") || w == QLatin1String("nee") || w == QLatin1String("ok") ||
                    w == QLatin1String("enter"),
                d, QStringLiteral("a reply is ja, nee, ok or enter, not \"%1\"").arg(w));
        replies_.push_back(w);
    } else if (n == QLatin1String("later")) {
        const bool press = d.words.size() == 3 && d.words[1] == QLatin1String("press");
        const bool show = d.words.size() >= 2 && d.words[1] == QLatin1String("show");
        require(press || show, d,
                QStringLiteral("expected \"later SECONDS press CONTROL\" or \"later SECONDS show "
                               "[NAME]\""));
        const double t = seconds_value(d, d.words[0]);
        // A click due right now is accepted, but fires only when the clock is next passed on, not
        // at once.
        require(t >= clock_.now, d, QStringLiteral("the clock is past %1 already").arg(d.words[0]));
        // Called only for its error, so a wrong window name is reported here and not when the time
        // comes. A control cannot be checked yet, as the window in front by then is unknown.
        if (show && d.words.size() == 3)
            named_window(d.words[2], d.line);
        // Keeps the list sorted by time, which pass_time relies on when it looks only at the
        // front. With 5, 8 and 8 planned, another 8 goes last, so equal times fire in script
        // order.
        const auto after =
            std::upper_bound(later_.begin(), later_.end(), t,
                             [](double time, const LaterClick& c) { return time < c.time; });
        LaterClick due;
        due.time = t;
        due.line = d.line;
        due.show = show;
        if (press)
            due.control = d.words[2];
        else if (d.words.size() == 3)
            due.window = d.words[2];
        later_.insert(after, due);
    } else if (n == QLatin1String("show")) {
        show_window(d.words.isEmpty() ? QString() : d.words[0], d.line);
    }
}

void Runner::run(const std::vector<Directive>& script) {
    for (const Directive& d : script) {
        // Replies, waits and file writes that fail deep inside a directive have no Directive at
        // hand and take their line from here.
        line_ = d.line;
        execute(d);
        // Once the program has ended the rest of the script is skipped, but the changed files are
        // still listed.
        if (program_->ended())
            break;
    }
    // Without a start there is no baseline snapshot to compare the folder with.
    if (started_)
        print_changed_files();
}

// Meant to be asked after run(). What is left is no error, since a program that ends early also
// leaves replies and clicks behind; main reports it as notes.
QStringList Runner::leftovers() const {
    QStringList left;
    for (const QString& r : replies_) left << QStringLiteral("reply %1 was never taken").arg(r);
    for (const LaterClick& c : later_) {
        left
            << QStringLiteral("line %1: the click on %2 never came due").arg(c.line).arg(c.control);
    }
    return left;
}

}  // namespace hpm::scenario
