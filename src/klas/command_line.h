// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace hpm::klas {

// hapmolen-begeleider [--map DIR] [--csv klas|sommen FILE | --pdf FILE [--leerling KEY]]
struct Command {
    enum class Kind { window, csv_class, csv_sums, pdf, help, version, wrong };
    Kind kind = Kind::window;
    QString map;
    QString output;
    QString pupil;  // --leerling
    QString error;  // for wrong: what is wrong, in Dutch
};

// The arguments after the program's name.
Command parse_command_line(const QStringList& arguments);

QString help_text();
QString version_text();

// Exit statuses.
inline constexpr int exit_ok = 0;
inline constexpr int exit_failed = 1;  // no class folder, unknown pupil, output not written
inline constexpr int exit_usage = 2;   // the command line itself is wrong

// The folder last opened with "Map openen…", from the user's settings; empty when none.
QString remembered_class_folder();
void remember_class_folder(const QString& folder);

// The class folder for this run, found as the trainer finds it, with --map and the
// remembered folder first. Sets problem (Dutch) when the folder will not do.
QString chosen_class_folder(const QString& map, const QString& executable_folder, QString* problem);

// Writes a whole output file (replaced atomically); the Dutch reason when it fails.
QString write_output_file(const QString& path, const QByteArray& bytes);

// Runs --csv: writes the table; the message for standard error is returned in *message.
int run_csv(const Command& command, const QString& folder, QString* message);

}  // namespace hpm::klas
