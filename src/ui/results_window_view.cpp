// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_window_view.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "accessibility.h"
#include "log_view.h"
#include "twips.h"
#include "window_style.h"

namespace hpm {

void keep_viewer_browsable(QPlainTextEdit* text) {
    // Making the box read-only leaves only the mouse to select with; the keys are wanted too.
    const Qt::TextInteractionFlags browse =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    if (text->textInteractionFlags() != browse)
        text->setTextInteractionFlags(browse);
}

QString label_lines(const QString& caption) {
    QString lines = caption;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return lines;
}

ResultsWindowView::ResultsWindowView(WindowModel& model, EventSink& sink)
    : ModalDialog(model, sink, QStringLiteral("sluitres")) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(sans_font(8.25, true));
    setFixedSize(px(9030), px(6120));
    QLabel* back = make_panel(this, "Panel3D1", rect());
    make_decorative(back);

    QLabel* page = make_panel(back, "Panel3D2", tw_rect(150, 150, 8750, 4890));
    make_decorative(page);
    // The text box is a sunken frame around the log's view. The view is filled here and not by
    // the binder: it holds a stretch of the log's lines at a time, as a log of years is too long
    // to be held whole.
    auto* box = new QFrame(page);
    box->setObjectName(QStringLiteral("Text1"));
    box->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    box->setGeometry(tw_rect(90, 90, 8750 - 180, 4890 - 180));
    text_ = new QPlainTextEdit(box);
    text_->setObjectName(QStringLiteral("Text1_view"));
    text_->setFrameStyle(QFrame::NoFrame);
    text_->setGeometry(box->contentsRect());
    text_->setReadOnly(true);
    box->setFocusProxy(text_);
    // The view is read out, under the box's name; the box around it says nothing itself.
    make_decorative(box);
    text_->setFont(courier_font(8.25, false));
    // The log's columns are counted in characters: a line is never wrapped.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setUndoRedoEnabled(false);
    log_ = new LogView(box, text_);

    QLabel* foot = make_panel(back, "Panel3D3", tw_rect(150, 5175, 8750, 795));
    make_decorative(foot);
    name_ = new QLabel(foot);
    name_->setObjectName(QStringLiteral("Label1"));
    name_->setTextFormat(Qt::PlainText);
    name_->setFont(sans_font(9.75, true));
    name_->setAttribute(Qt::WA_TranslucentBackground);
    name_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    name_->setGeometry(tw_rect(150, 45, 6600, 705));
    auto* close = new QPushButton(foot);
    close->setObjectName(QStringLiteral("sluitres"));
    close->setAutoDefault(false);
    close->setGeometry(tw_rect(8750 - 150 - 1545, 150, 1545, 495));

    bind();
    binder_->explain(QStringLiteral("Text1"), QStringLiteral("Label1"));
    keep_viewer_browsable(text_);
    setTabOrder(text_, close);
}

void ResultsWindowView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    log_->count_lines();
}

void ResultsWindowView::after_refresh() {
    keep_viewer_browsable(text_);
    // The binder names the box; the view inside it is what takes the focus and is read out.
    const QString name = text_->parentWidget()->accessibleName();
    if (text_->accessibleName() != name)
        text_->setAccessibleName(name);
    const Control* log = binder_->model().find(QStringLiteral("Text1"));
    if (log != nullptr && log->lines.get() != log_->shown())
        log_->show(log->lines);
    const QString lines = label_lines(name_->text());
    if (lines != name_->text())
        name_->setText(lines);
}

}  // namespace hpm
