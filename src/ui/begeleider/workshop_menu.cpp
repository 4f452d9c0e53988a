// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop_menu.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "core/paths.h"
#include "core/settings.h"
#include "workshop_settings_view.h"
#include "workshop_sums_view.h"

namespace hpm::begeleider {

namespace {

// A workshop view in a window of its own, gone when it is closed.
void show_window(QWidget* view, QWidget* owner) {
    view->setParent(owner, Qt::Window);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->resize(800, 600);
    view->show();
}

}  // namespace

void add_workshop_menu(QMainWindow* window, const QString& folder,
                       std::function<QStringList()> chosen_pupils) {
    QMenu* menu = window->menuBar()->addMenu(QStringLiteral("&Werkplaats"));
    menu->setObjectName(QStringLiteral("werkplaats"));
    menu->addAction(QStringLiteral("&Sommen…"), window, [window, folder] {
        auto* view = new SumsView(folder);
        // The set the trainer loads for the class, to begin with.
        const QString init = join_path(folder, QStringLiteral("init.ini"));
        const Settings settings =
            QFileInfo(init).isFile() ? read_settings_section(init) : Settings{};
        const QString set = join_path(folder, settings.sommenbestand);
        if (QFileInfo(set).isFile())
            view->open_file(set);
        show_window(view, window);
    });
    menu->addAction(QStringLiteral("S&tandaardinstellingen…"), window,
                    [window, folder] { show_window(new DefaultSettingsView(folder), window); });
    menu->addAction(QStringLiteral("&Instellingen toepassen op…"), window,
                    [window, folder, chosen_pupils] {
                        ApplySettingsDialog dialog(
                            folder, chosen_pupils ? chosen_pupils() : QStringList(), window);
                        dialog.exec();
                    });
}

}  // namespace hpm::begeleider
