// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace hpm {

// The class folder: where init.ini, the problem sets, the help texts and every pupil's files
// live. Both programs find it with find_class_folder, in one order of precedence.

struct ClassFolderSources {
    QString command_line;       // the folder given with --map; empty when not given
    QString remembered;         // the folder the supervisor's program last opened; empty otherwise
    QString conf_file;          // the system-wide configuration file; empty where there is none
    QString executable_folder;  // the folder of the running executable
};

enum class ClassFolderSource { command_line, remembered, conf_file, executable_folder };

struct ClassFolder {
    QString folder;  // in native form
    ClassFolderSource source = ClassFolderSource::executable_folder;
};

// --map first, then the remembered folder (only while it is still a folder: a share that moved
// should not keep the supervisor from starting), then the klasmap= line of the configuration
// file, then the executable's own folder (always so on a portable install and on Windows).
ClassFolder find_class_folder(const ClassFolderSources& sources);

// The value of the klasmap= line of a configuration file's bytes, trimmed; empty when there is
// none. Lines starting with # or ; are comments, names match without regard to case, blanks
// around the name and the value are allowed, and CR LF, LF and CR all end a line. A later
// klasmap= line overrides an earlier one, as in most configuration files.
QString conf_class_folder(const QByteArray& conf_bytes);

// The environment variable that names another configuration file than the system's.
inline constexpr char conf_file_variable[] = "HAPMOLEN_CONF";

// The configuration file of this platform: the file HAPMOLEN_CONF names when it is set, else
// /etc/hapmolen.conf on Linux and other Unix systems and none on Windows.
QString system_conf_file();

// Why a folder cannot serve as the class folder, in Dutch and naming it, or empty when it can.
// A folder the program may only read is fine here: the trainer checks that it can write when
// a pupil signs in, and the supervisor's program mostly reads.
QString class_folder_problem(const QString& folder);

}  // namespace hpm
