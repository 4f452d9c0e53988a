// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>

#include "core/screen_model.h"

namespace hpm::scenario {

// A text on one transcript line: every line break (CR LF, LF or CR alone) as the two
// characters \n.
QString one_line(const QString& text);

// The `show` block of a window: its caption line, one line per control in the window's own
// order (a list box also its items), and the closing line.
QStringList screen_block(const WindowModel& w);

// The files of a folder and below, by their path relative to it ('/' between folders).
using FolderSnapshot = std::map<QString, QByteArray>;
FolderSnapshot snapshot_folder(const QString& folder);

// The listing of every file in `now` that is not in `before` or differs from it, in name order.
QStringList changed_files_listing(const FolderSnapshot& before, const FolderSnapshot& now);

}  // namespace hpm::scenario
