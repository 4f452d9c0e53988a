// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_window_view.h"

#include <QAbstractTextDocumentLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

#include "accessibility.h"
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

Resfrm::Resfrm(WindowModel& model, EventSink& sink)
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
    // the binder, which would lay a block for each of the log's lines, far too slow for a log
    // of years.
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

namespace {

// Log lines per block of the view: a block is laid out as a whole when it comes into view, and
// a few thousand blocks take a moment where a block for every line would take seconds.
constexpr int lines_per_block = 128;

}  // namespace

void Resfrm::show_log(const QString& text) {
    // Lines within a block are broken by line separators, which the view draws, moves over and
    // copies as line breaks.
    QString lines;
    lines.resize(text.size());
    QChar* out = lines.data();
    const QChar* in = text.constData();
    const qsizetype n = text.size();
    qsizetype k = 0;
    int in_block = 1;
    block_lines_.clear();
    for (qsizetype i = 0; i < n; ++i) {
        if (in[i] == QLatin1Char('\r') && i + 1 < n && in[i + 1] == QLatin1Char('\n'))
            continue;
        if (in[i] != QLatin1Char('\n') && in[i] != QLatin1Char('\r')) {
            out[k++] = in[i];
        } else if (in_block < lines_per_block) {
            out[k++] = QChar::LineSeparator;
            ++in_block;
        } else {
            out[k++] = QLatin1Char('\n');
            block_lines_.push_back(in_block);
            in_block = 1;
        }
    }
    block_lines_.push_back(in_block);
    lines.truncate(k);
    text_->setPlainText(lines);
    count_lines();
}

void Resfrm::count_lines() {
    // The view counts a block as one line until it has laid it out, which would make the
    // scroll bar a hundred times too short; each block's lines are known, so it is told.
    QTextDocument* doc = text_->document();
    if (static_cast<size_t>(doc->blockCount()) != block_lines_.size())
        return;
    size_t i = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) b.setLineCount(block_lines_[i++]);
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    Q_EMIT layout->documentSizeChanged(layout->documentSize());
}

void Resfrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Showing the view lays the document out anew, forgetting the line counts.
    count_lines();
}

void Resfrm::after_refresh() {
    keep_viewer_browsable(text_);
    // The binder names the box; the view inside it is what takes the focus and is read out.
    const QString name = text_->parentWidget()->accessibleName();
    if (text_->accessibleName() != name)
        text_->setAccessibleName(name);
    const Control* log = binder_->model().find(QStringLiteral("Text1"));
    if (log != nullptr &&
        (log->text.constData() != shown_.constData() || log->text.size() != shown_.size())) {
        show_log(log->text);
        shown_ = log->text;
    }
    const QString lines = label_lines(name_->text());
    if (lines != name_->text())
        name_->setText(lines);
}

}  // namespace hpm
