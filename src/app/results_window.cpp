// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/results_window.h"

#include <QFileInfo>

#include "app/viewer_text.h"

namespace hpm {

// Shows one pupil's session log in a read-only box. Opening first empties the box, so both failure
// paths leave it blank behind their warning. Otherwise the box gets the log as lines that are
// decoded on request, not as one long string.
ResultsWindow::ResultsWindow() : WindowModel(WindowId::resfrm) {
    caption = QStringLiteral("Resultaten");
    Text1.read_only = true;
}

bool ResultsWindowLogic::opening() {
    w_.Label1.text = QStringLiteral("Resultaten van:") + crlf + s_.hele_naam;
    w_.Text1.text.clear();
    w_.Text1.lines.reset();
    if (!QFileInfo::exists(s_.pupil_log_path)) {
        io_.dialogs.message(Icon::warning, QStringLiteral("Resultaten bestand bestaat niet !"));
        return true;
    }
    io_.shell.set_busy(true);
    ViewerLog log = read_viewer_lines(s_.pupil_log_path);
    // Busy ends before the result is checked, so the warning below never appears while the program
    // is marked busy.
    io_.shell.set_busy(false);
    if (!log.ok) {
        io_.dialogs.message(
            Icon::warning, QStringLiteral("Het resultatenbestand kan niet gelezen worden:") + crlf +
                               native(s_.pupil_log_path));
        return true;
    }
    w_.Text1.lines = std::move(log.lines);
    return true;
}

void ResultsWindowLogic::pressed(Control& c) {
    if (&c == &w_.sluitres)
        io_.shell.close_window(WindowId::resfrm);
}

}  // namespace hpm
