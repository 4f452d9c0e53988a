// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include <QFileInfo>

#include "paths.h"

namespace hpm {

namespace {

// A folder by the file's name is no file: reading it would give nothing but defaults.
bool file_exists(const QString& path) {
    // Also false when nothing exists at the path.
    return QFileInfo(path).isFile();
}

}  // namespace

void set_init_path(Session& s) {
    s.init_path = join_path(s.program_folder, QStringLiteral("init.ini"));
}

void set_problem_set_path(Session& s) {
    // Uses the current sommenbestand, so the settings must be filled in first and this must be
    // called again after they change.
    s.problem_set_path = join_path(s.program_folder, s.settings.sommenbestand);
}

bool is_plain_file_name(const QString& name) {
    // The colon rules out drive-relative names such as C:sommen.hpm. The two dots are refused
    // anywhere, so a..b.hpm is turned down too.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1String("..")) &&
           !name.contains(QLatin1Char(':'));
}

void use_pupils_problem_set(Session& s) {
    const QString name = s.settings.sommenbestand;
    // The name is judged before the disk is consulted, so a name with a folder in it is never
    // looked up.
    if (is_plain_file_name(name) && file_exists(join_path(s.program_folder, name)))
        set_problem_set_path(s);
}

void set_help_paths(Session& s) {
    s.help_paths = {join_path(s.program_folder, QStringLiteral("help1.hpm")),
                    join_path(s.program_folder, QStringLiteral("help2.hpm")),
                    join_path(s.program_folder, QStringLiteral("help3.hpm"))};
}

bool reset_session(Session& s, Ports& io) {
    reset_session_state(s);
    // The init path comes before reading, and the settings before the problem set path, which is
    // built from them.
    set_init_path(s);
    if (file_exists(s.init_path)) {
        s.settings = read_settings_section(s.init_path);
    } else {
        io.dialogs.message(
            Icon::warning,
            QStringLiteral("Geen initbestand gevonden. Default instellingen worden geladen."));
        s.settings = Settings{};
    }
    // Runs on both branches; the built-in defaults pass through unchanged.
    normalise_settings(s.settings);
    set_problem_set_path(s);
    if (!file_exists(s.problem_set_path)) {
        io.dialogs.message(Icon::warning,
                           QStringLiteral("Geen sommenbestand gevonden. HPM wordt afgesloten."));
        io.shell.end_program();
        // The caller must stop on false: the session is already reset and filled, but has no
        // problem set to load.
        return false;
    }
    return true;
}

}  // namespace hpm
