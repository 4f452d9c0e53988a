// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil/start_window.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "core/ini_file.h"
#include "core/paths.h"
#include "core/startup.h"
#include "core/text_file.h"
#include "pupil/identity.h"
#include "pupil/pupil_files.h"
#include "pupil/pupil_lock.h"
#include "pupil/pupil_lookup.h"
#include "pupil/session_control.h"
#include "pupil/share_probe.h"

namespace hpm {

namespace {

QString unsafe_name_text() {
    return QStringLiteral("Je naam mag deze tekens niet bevatten: / \\ : * ? \" < > |") + crlf +
           QStringLiteral("Ook twee punten achter elkaar mogen niet.") + crlf +
           QStringLiteral("Probeer nog eens!");
}

}  // namespace

void StartWindowLogic::loaded() {
    set_help_paths(s_);
    w_.caption = QStringLiteral("Welkom bij de Hapmolen (") + program_version() + QLatin1Char(')');
    w_.Panel3D_date.text = QStringLiteral("Gestart: ") + io_.clock.time_text();
    w_.result.enabled = false;
    w_.instel.enabled = false;
    w_.vnaamtxt.text.clear();
    w_.anaamtxt.text.clear();
    w_.startbut.enabled = false;
    move_focus(w_.vnaamtxt);
    reset_session(s_, io_);
}

// A focus moved from here has the same effect as one the pupil moves: the focus handler runs
// when the focus really changes.
void StartWindowLogic::move_focus(Control& c) {
    if (w_.has_focus(c))
        return;
    w_.focus = c.name;
    focused(c);
}

bool StartWindowLogic::names_present() const {
    return !w_.vnaamtxt.text.trimmed().isEmpty() && !w_.anaamtxt.text.trimmed().isEmpty();
}

void StartWindowLogic::focused(Control& c) {
    if (signed_in_)
        return;
    if (&c == &w_.vnaamtxt || &c == &w_.anaamtxt) {
        w_.bestaandbut.down = false;
        w_.nieuwbut.down = false;
    }
}

void StartWindowLogic::typed(Control& c) {
    if (signed_in_)
        return;
    if (&c == &w_.vnaamtxt)
        w_.vnaamklaarbut.enabled = true;
    else if (&c == &w_.anaamtxt)
        w_.anaamklaarbut.enabled = true;
}

void StartWindowLogic::pressed(Control& c) {
    if (&c == &w_.vnaamklaarbut) {
        if (w_.vnaamtxt.text.trimmed().isEmpty()) {
            io_.dialogs.message(Icon::warning, QStringLiteral("Je hebt je voornaam niet ingevuld"));
            move_focus(w_.vnaamtxt);
            w_.vnaamklaarbut.enabled = false;
        } else if (name_is_unsafe_for_files(w_.vnaamtxt.text)) {
            io_.dialogs.message(Icon::warning, unsafe_name_text());
            move_focus(w_.vnaamtxt);
            w_.vnaamklaarbut.enabled = false;
        } else {
            w_.anaamtxt.enabled = true;
            move_focus(w_.anaamtxt);
        }
    } else if (&c == &w_.anaamklaarbut) {
        if (w_.anaamtxt.text.trimmed().isEmpty()) {
            io_.dialogs.message(Icon::warning,
                                QStringLiteral("Je hebt je achternaam niet ingevuld"));
            move_focus(w_.anaamtxt);
            w_.anaamklaarbut.enabled = false;
        } else if (name_is_unsafe_for_files(w_.anaamtxt.text)) {
            io_.dialogs.message(Icon::warning, unsafe_name_text());
            move_focus(w_.anaamtxt);
            w_.anaamklaarbut.enabled = false;
        } else {
            w_.bestaandbut.enabled = true;
            w_.nieuwbut.enabled = true;
            w_.bestaandlab.grey = false;
            w_.nieuwlab.grey = false;
        }
    } else if (&c == &w_.nieuwbut) {
        new_pupil_pressed();
    } else if (&c == &w_.bestaandbut) {
        returning_pupil_pressed();
    } else if (&c == &w_.demobut) {
        demo_ribbon_pressed();
    } else if (&c == &w_.startbut) {
        start_pressed();
    } else if (&c == &w_.stopbut) {
        stop_asked();
    }
}

// A name box can be changed after its "klaar" button, so the names are checked again before
// a pupil file is touched.
bool StartWindowLogic::refuse_unsafe_names(Control& ribbon) {
    const bool first_unsafe = name_is_unsafe_for_files(w_.vnaamtxt.text);
    if (!first_unsafe && !name_is_unsafe_for_files(w_.anaamtxt.text))
        return false;
    io_.dialogs.message(Icon::warning, unsafe_name_text());
    ribbon.down = false;
    if (first_unsafe) {
        move_focus(w_.vnaamtxt);
        w_.vnaamklaarbut.enabled = false;
    } else {
        move_focus(w_.anaamtxt);
        w_.anaamklaarbut.enabled = false;
    }
    return true;
}

// A pupil file that is a link, planted by anyone who may write in the class folder, is never
// read or written.
bool StartWindowLogic::refuse_files_out_of_folder(Control& ribbon) {
    const QString out = pupil_file_out_of_folder(s_);
    if (out.isEmpty())
        return false;
    io_.dialogs.message(Icon::warning, pupil_file_out_of_folder_text(out));
    ribbon.down = false;
    return true;
}

// One pupil works on one computer at a time: a second session would overwrite the first one's
// progress when it stops. Nothing is written for a refused pupil.
bool StartWindowLogic::refuse_locked_pupil(Control& ribbon) {
    const LockTake take = take_pupil_lock(s_);
    if (take.outcome == LockOutcome::taken)
        return false;
    io_.dialogs.message(Icon::warning, take.outcome == LockOutcome::refused
                                           ? pupil_lock_refusal(take.holder_host)
                                           : unwritable_folder_text(s_.program_folder));
    ribbon.down = false;
    return true;
}

// Found out now, not when a whole session's work could not be saved at its end.
bool StartWindowLogic::refuse_unwritable_folder(Control& ribbon) {
    if (folder_keeps_a_session(s_.program_folder, s_.pupil_key, s_.sync_to_disk))
        return false;
    io_.dialogs.message(Icon::warning, unwritable_folder_text(s_.program_folder));
    ribbon.down = false;
    return true;
}

void StartWindowLogic::naming_problem() {
    io_.dialogs.message(Icon::error,
                        QStringLiteral("Probleem met naamgeving bestand nieuwe leerling!") + crlf +
                            QStringLiteral("Roep de begeleider!"));
}

void StartWindowLogic::new_pupil_pressed() {
    const bool chosen = w_.nieuwbut.down && names_present();
    if (chosen) {
        if (refuse_unsafe_names(w_.nieuwbut))
            return;
        set_pupil_paths(s_, w_.vnaamtxt.text, w_.anaamtxt.text);
        if (refuse_files_out_of_folder(w_.nieuwbut) || refuse_unwritable_folder(w_.nieuwbut))
            return;
        // A file of this key in any case belongs to someone already: a second one beside it
        // would be the same file on a system that ignores case.
        const PupilFileMatch match = find_pupil_file(s_.program_folder, s_.pupil_key, s_.hele_naam);
        if (match.kind != PupilFileMatch::Kind::none) {
            if (match.kind == PupilFileMatch::Kind::found) {
                io_.dialogs.message(Icon::warning, QStringLiteral("Geen nieuwe leerling!") + crlf +
                                                       QStringLiteral("Probeer nog eens!"));
            } else {
                naming_problem();
            }
            w_.nieuwbut.down = false;
            return;
        }
        if (refuse_locked_pupil(w_.nieuwbut))
            return;
        if (!create_new_pupil_file(s_)) {
            // The file did not exist a moment ago, so whatever part of it was made is ours;
            // left behind, it would pass for a pupil without settings at the next sign-in.
            QFile::remove(s_.pupil_ini_path);
            release_pupil_lock(s_);
            io_.dialogs.message(Icon::warning,
                                QStringLiteral("Het leerlingbestand kon niet gemaakt worden in:") +
                                    crlf + QDir::toNativeSeparators(s_.pupil_ini_path) + crlf +
                                    QStringLiteral("Roep de begeleider!"));
            w_.nieuwbut.down = false;
            return;
        }
    }
    after_ribbon(chosen, true);
}

// The end of both ribbon handlers: the start button, and the end of the sign-in. Only the new
// pupil's ribbon disables both ribbons as soon as the start button is offered.
void StartWindowLogic::after_ribbon(bool chosen, bool new_pupil) {
    if (chosen || w_.demobut.down) {
        w_.startbut.enabled = true;
        move_focus(w_.startbut);
        if (new_pupil) {
            w_.bestaandbut.enabled = false;
            w_.nieuwbut.enabled = false;
        }
    } else {
        w_.startbut.enabled = false;
    }
    if (chosen) {
        w_.bestaandbut.enabled = false;
        w_.nieuwbut.enabled = false;
        w_.anaamklaarbut.enabled = false;
        w_.vnaamklaarbut.enabled = false;
        signed_in_ = true;
    }
}

void StartWindowLogic::returning_pupil_pressed() {
    const bool chosen = w_.bestaandbut.down && names_present();
    if (chosen) {
        if (refuse_unsafe_names(w_.bestaandbut))
            return;
        set_pupil_paths(s_, w_.vnaamtxt.text, w_.anaamtxt.text);
        if (refuse_files_out_of_folder(w_.bestaandbut))
            return;
        const PupilFileMatch match = find_pupil_file(s_.program_folder, s_.pupil_key, s_.hele_naam);
        if (match.kind == PupilFileMatch::Kind::none) {
            io_.dialogs.message(Icon::warning, QStringLiteral("Geen bestaande leerling!") + crlf +
                                                   QStringLiteral("Probeer nog eens!"));
            w_.bestaandbut.down = false;
            return;
        }
        if (match.kind == PupilFileMatch::Kind::ambiguous) {
            naming_problem();
            w_.bestaandbut.down = false;
            return;
        }
        // The file as it is named on the disk: its log and trail go beside it under that name,
        // and they are held to the same rule as the file of the typed key.
        if (match.key != s_.pupil_key) {
            set_pupil_key(s_, match.key);
            if (refuse_files_out_of_folder(w_.bestaandbut))
                return;
        }
        if (match.kind == PupilFileMatch::Kind::misspelt) {
            io_.dialogs.message(Icon::warning, QStringLiteral("Je hebt je naam verkeerd gespeld!"));
            w_.bestaandbut.down = false;
            w_.bestaandbut.enabled = false;
            w_.nieuwbut.enabled = false;
            w_.anaamtxt.enabled = false;
            w_.anaamklaarbut.enabled = false;
            move_focus(w_.vnaamtxt);
            return;
        }
        if (refuse_unwritable_folder(w_.bestaandbut) || refuse_locked_pupil(w_.bestaandbut))
            return;
        // Saves of this pupil's file that a killed program left behind. Another computer may
        // be saving this pupil right now, so the rule spares the young ones.
        remove_stale_save_temporaries(s_, QDateTime::currentDateTimeUtc());
        read_returning_pupil(s_);
        use_pupils_problem_set(s_);
    }
    after_ribbon(chosen, false);
}

void StartWindowLogic::demo_ended() {
    w_.demobut.down = false;
    demo_ribbon_pressed();
}

void StartWindowLogic::demo_ribbon_pressed() {
    if (w_.demobut.down) {
        w_.startbut.text = QStringLiteral("Start Demo !");
        w_.startbut.enabled = true;
        move_focus(w_.startbut);
    } else {
        w_.startbut.text = QStringLiteral("Start de Hapmolen !");
        w_.startbut.enabled = (w_.bestaandbut.down || w_.nieuwbut.down) && names_present();
    }
}

void StartWindowLogic::start_pressed() {
    set_level_and_marks(s_);
    if (w_.demobut.down) {
        io_.shell.start_demo();
        return;
    }
    // Real work needs a pupil whose files are known; without one the session could only end
    // in files named after nobody.
    if (!signed_in_) {
        w_.startbut.enabled = false;
        return;
    }
    start_real_work(s_, io_);
}

void StartWindowLogic::stop_asked() {
    if (io_.dialogs.ask(QStringLiteral("Wil je echt stoppen met de Hapmolen ?"), Answer::nee))
        io_.shell.end_program();
}

void StartWindowLogic::menu_opened(const QString& menu) {
    if (menu == QLatin1String("opties"))
        opties_opened();
}

// The names are taken as typed here, blanks and all. A sign-in is asked for as well: without
// one, a ribbon held down beside names of blanks would offer the pupil's windows on paths that
// belong to nobody.
void StartWindowLogic::opties_opened() {
    const bool names = !w_.vnaamtxt.text.isEmpty() && !w_.anaamtxt.text.isEmpty();
    const bool may_change = s_.settings.defaultoverwrite == 1;
    if (signed_in_ && w_.bestaandbut.down && names) {
        w_.result.enabled = true;
        w_.instel.enabled = may_change;
    } else {
        w_.result.enabled = false;
        w_.instel.enabled =
            signed_in_ && !w_.bestaandbut.down && w_.nieuwbut.down && names && may_change;
    }
}

void StartWindowLogic::menu_chosen(Control& item) {
    if (&item == &w_.einde) {
        stop_asked();
    } else if (&item == &w_.result) {
        io_.shell.open_window(WindowId::resfrm);
    } else if (&item == &w_.instel) {
        io_.shell.open_window(WindowId::instfrm);
    } else if (&item == &w_.subhelp) {
        s_.help_file = 1;
        io_.shell.open_window(WindowId::helpfrm);
    } else if (&item == &w_.info) {
        io_.shell.open_window(WindowId::aboutfrm);
    }
}

}  // namespace hpm
