// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help_window.h"

#include <QFileInfo>
#include <algorithm>

#include "app/viewer_text.h"

namespace hpm {

HelpWindow::HelpWindow() : WindowModel(WindowId::helpfrm) {
    caption = QStringLiteral("Help");
    Text1.read_only = true;
}

bool HelpWindowLogic::opening() {
    // help_file counts from 1 and the array from 0. A number out of range falls to the nearest
    // text: 0 gives index 0, 7 gives index 2.
    const int n = std::clamp(s_.help_file, 1, 3);
    const QString& path = s_.help_paths[static_cast<size_t>(n - 1)];
    w_.Text1.text.clear();
    if (!QFileInfo::exists(path)) {
        io_.dialogs.message(Icon::info, QStringLiteral("Geen hulp beschikbaar"));
        // False makes Program::open_window stop before the window is listed as open, so no window
        // appears.
        return false;
    }
    io_.shell.set_busy(true);
    ViewerText help = read_viewer_text(path);
    io_.shell.set_busy(false);
    if (!help.ok) {
        io_.dialogs.message(
            Icon::warning,
            QStringLiteral("Het helpbestand kan niet gelezen worden:") + crlf + native(path));
        // The window still opens here, with the text box left empty by the clear above.
        return true;
    }
    w_.Text1.text = std::move(help.text);
    return true;
}

void HelpWindowLogic::pressed(Control& c) {
    if (&c == &w_.sluithelp)
        io_.shell.close_window(WindowId::helpfrm);
}

}  // namespace hpm
