// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_style.h"

#include <QPalette>

#include "twips.h"

namespace hpm {

// Gives the windows their shared look: two fonts, a white background and the grey framed panel.
// The fonts take ui_scale() when they are made, as px() does for positions, so 8.25 points become
// 12.375 at a scale of 1.5, and a font made earlier does not follow a later change.
QFont sans_font(double point_size, bool bold) {
    QFont f;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(point_size * ui_scale());
    f.setBold(bold);
    return f;
}

QFont courier_font(double point_size, bool bold) {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(point_size * ui_scale());
    f.setBold(bold);
    return f;
}

// Without the automatic fill a child widget would not paint its own background colour.
void make_white(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QLabel* make_panel(QWidget* parent, const char* name, const QRect& geometry, bool sunken) {
    auto* panel = new QLabel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | (sunken ? QFrame::Sunken : QFrame::Raised));
    panel->setLineWidth(2);
    panel->setTextFormat(Qt::PlainText);
    panel->setAlignment(Qt::AlignCenter);
    panel->setGeometry(geometry);
    // A light face, so the raised and sunken edges show against the white window.
    QPalette pal = panel->palette();
    // Light and Dark draw the frame's edges; raised and sunken differ in which side gets which.
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    pal.setColor(QPalette::Light, Qt::white);
    pal.setColor(QPalette::Dark, QColor(128, 128, 128));
    panel->setPalette(pal);
    panel->setAutoFillBackground(true);
    return panel;
}

}  // namespace hpm
