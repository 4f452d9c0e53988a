// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_window_view.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "accessibility.h"
#include "results_window_view.h"
#include "twips.h"
#include "window_style.h"

namespace hpm {

// Builds a fixed-size dialog with a scrolling text page above a foot panel that holds one button.
// The constructor creates the controls under fixed object names, calls bind(), and only then uses
// binder_ and sets the text up for browsing. after_refresh() repeats that last setup.
HelpWindowView::HelpWindowView(WindowModel& model, EventSink& sink)
    : ModalDialog(model, sink, QStringLiteral("sluithelp")) {
    // CustomizeWindowHint drops the default title bar hints, so the title and the close button
    // have to be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(sans_font(8.25, true));
    setFixedSize(px(6285), px(6240));
    QLabel* back = make_panel(this, "Panel3D1", rect());
    make_decorative(back);

    QLabel* page = make_panel(back, "Panel3D2", tw_rect(150, 150, 6000, 5000));
    make_decorative(page);
    text_ = new QPlainTextEdit(page);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setGeometry(tw_rect(90, 90, 6000 - 180, 5000 - 180));
    text_->setFont(sans_font(9.75, true));
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setUndoRedoEnabled(false);

    QLabel* foot = make_panel(back, "Panel3D3", tw_rect(150, 5300, 6000, 795));
    make_decorative(foot);
    auto* close = new QPushButton(foot);
    close->setObjectName(QStringLiteral("sluithelp"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // this one.
    close->setAutoDefault(false);
    // Centred in the foot: (6000 - 1545) / 2 gives 2227 in whole numbers.
    close->setGeometry(tw_rect((6000 - 1545) / 2, 150, 1545, 495));

    bind();
    binder_->name(QStringLiteral("Text1"), QStringLiteral("Helptekst"));
    keep_viewer_browsable(text_);
    setTabOrder(text_, close);
}

void HelpWindowView::after_refresh() {
    keep_viewer_browsable(text_);
}

}  // namespace hpm
