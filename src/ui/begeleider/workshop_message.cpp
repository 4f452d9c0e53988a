// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop_message.h"

#include <QMessageBox>
#include <QPushButton>

namespace hpm::begeleider {

// Shows modal boxes that block until they are answered. They start with NoButton and get Dutch
// buttons by hand, so no standard button in another language appears beside them.
void inform(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Informatie"), text,
                    QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

bool ask(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Informatie"), text,
                    QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Nee"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    // Escape and closing the box count as a click on the escape button "Nee", so they give false.
    return box.clickedButton() == yes;
}

}  // namespace hpm::begeleider
