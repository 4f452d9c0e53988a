// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "log_view.h"

#include <QAbstractTextDocumentLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace hpm {

namespace {

// Lines per block of the document: a block is laid out as a whole when it comes into view, and
// a few hundred blocks take a moment where a block for every line would take far longer.
constexpr qsizetype lines_per_block = 128;

}  // namespace

LogView::LogView(QFrame* box, QPlainTextEdit* view) : QObject(view), box_(box), view_(view) {
    view_->installEventFilter(this);
    box_->installEventFilter(this);
    QObject::connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this,
                     [this](int value) { view_scrolled(value); });
    // Paging with the keys moves the view's bar with its signals held back; the view's scroll
    // still tells.
    QObject::connect(view_, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
        if (dy != 0)
            view_scrolled(view_->verticalScrollBar()->value());
    });
}

bool LogView::stretched() const {
    return lines_ && lines_->count() > stretch_lines;
}

int LogView::page() const {
    const int spacing = std::max(1, view_->fontMetrics().lineSpacing());
    return std::max(1, view_->viewport()->height() / spacing);
}

void LogView::show(std::shared_ptr<const TextLines> lines) {
    lines_ = std::move(lines);
    syncing_ = true;
    if (stretched() && !bar_) {
        bar_ = new QScrollBar(Qt::Vertical, box_);
        bar_->setObjectName(QStringLiteral("Text1_bar"));
        QObject::connect(bar_, &QScrollBar::valueChanged, this,
                         [this](int value) { bar_moved(value); });
    }
    place();
    hold(0);
    syncing_ = false;
    fit_bar();
}

void LogView::place() {
    const QRect inside = box_->contentsRect();
    if (stretched()) {
        // The view's own bar would reach over the stretch only; the frame's reaches over all.
        view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const int width = bar_->sizeHint().width();
        view_->setGeometry(inside.adjusted(0, 0, -width, 0));
        bar_->setGeometry(inside.right() + 1 - width, inside.top(), width, inside.height());
        bar_->show();
    } else {
        if (bar_)
            bar_->hide();
        view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view_->setGeometry(inside);
    }
}

void LogView::hold(qsizetype first) {
    const qsizetype count = lines_ ? lines_->count() : 0;
    first_ = std::clamp<qsizetype>(first, 0, std::max<qsizetype>(0, count - stretch_lines));
    held_ = std::min(stretch_lines, count - first_);
    // Lines within a block are broken by line separators, which the view draws, moves over and
    // copies as line breaks. The text's last line is followed by a break, as in the text.
    const bool to_end = first_ + held_ == count;
    QString text;
    int in_block = 1;
    block_lines_.clear();
    for (qsizetype i = first_; i < first_ + held_; ++i) {
        text += lines_->line(i);
        if (i + 1 == first_ + held_ && !to_end)
            break;
        if (in_block < lines_per_block) {
            text += QChar::LineSeparator;
            ++in_block;
        } else {
            text += QLatin1Char('\n');
            block_lines_.push_back(in_block);
            in_block = 1;
        }
    }
    block_lines_.push_back(in_block);
    const bool was_syncing = syncing_;
    syncing_ = true;
    view_->setPlainText(text);
    count_lines();
    syncing_ = was_syncing;
}

void LogView::count_lines() {
    // The view counts a block as one line until it has laid it out, which would make the
    // scroll bar a hundred times too short; each block's lines are known, so it is told.
    QTextDocument* doc = view_->document();
    if (static_cast<size_t>(doc->blockCount()) != block_lines_.size())
        return;
    size_t i = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) b.setLineCount(block_lines_[i++]);
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    Q_EMIT layout->documentSizeChanged(layout->documentSize());
    fit_bar();
}

void LogView::fit_bar() {
    if (!bar_ || !stretched())
        return;
    // Every line of the text and the empty one after its last break, as the view counts them.
    const qsizetype lines = lines_->count() + 1;
    const bool was_syncing = syncing_;
    syncing_ = true;
    bar_->setRange(0, static_cast<int>(std::max<qsizetype>(0, lines - page())));
    bar_->setPageStep(page());
    bar_->setSingleStep(1);
    bar_->setValue(static_cast<int>(first_ + view_->verticalScrollBar()->value()));
    syncing_ = was_syncing;
}

LogView::Place LogView::place_of(int position) const {
    const QTextBlock block = view_->document()->findBlock(position);
    const QString text = block.text();
    const qsizetype in_block = std::clamp<qsizetype>(position - block.position(), 0, text.size());
    const qsizetype line_start = text.lastIndexOf(QChar::LineSeparator, in_block - 1) + 1;
    const qsizetype line_in_block = text.left(in_block).count(QChar::LineSeparator);
    return {first_ + block.blockNumber() * lines_per_block + line_in_block, in_block - line_start};
}

int LogView::position_of(Place p) const {
    QTextDocument* doc = view_->document();
    const qsizetype local = p.line - first_;
    if (local < 0)
        return 0;
    const QTextBlock block = doc->findBlockByNumber(static_cast<int>(local / lines_per_block));
    if (!block.isValid())
        return doc->characterCount() - 1;
    const QString text = block.text();
    qsizetype start = 0;
    for (qsizetype k = local % lines_per_block; k > 0; --k) {
        const qsizetype next = text.indexOf(QChar::LineSeparator, start);
        if (next < 0)
            return block.position() + static_cast<int>(text.size());
        start = next + 1;
    }
    qsizetype end = text.indexOf(QChar::LineSeparator, start);
    if (end < 0)
        end = text.size();
    return block.position() + static_cast<int>(std::min(start + p.column, end));
}

void LogView::move_to(qsizetype top) {
    // The cursor and the selection's other end are kept as places in the text; one that falls
    // outside the new stretch stops at its edge.
    const QTextCursor before = view_->textCursor();
    const Place anchor = place_of(before.anchor());
    const Place cursor = place_of(before.position());
    const bool was_syncing = syncing_;
    syncing_ = true;
    hold(top - (stretch_lines - page()) / 2);
    QTextCursor after(view_->document());
    after.setPosition(position_of(anchor));
    after.setPosition(position_of(cursor), QTextCursor::KeepAnchor);
    view_->setTextCursor(after);
    view_->verticalScrollBar()->setValue(static_cast<int>(top - first_));
    fit_bar();
    syncing_ = was_syncing;
}

void LogView::view_scrolled(int value) {
    if (syncing_ || !stretched())
        return;
    const qsizetype top = first_ + value;
    // Near either end of the stretch, while the text goes on beyond it, the stretch moves along.
    const qsizetype margin = 2 * qsizetype{page()};
    if ((value < margin && first_ > 0) ||
        (value + 2 * margin > held_ && first_ + held_ < lines_->count())) {
        move_to(top);
        return;
    }
    const bool was_syncing = syncing_;
    syncing_ = true;
    bar_->setValue(static_cast<int>(top));
    syncing_ = was_syncing;
}

void LogView::bar_moved(int value) {
    if (syncing_ || !stretched())
        return;
    const qsizetype local = value - first_;
    const qsizetype margin = 2 * qsizetype{page()};
    if ((local < margin && first_ > 0) ||
        (local + 2 * margin > held_ && first_ + held_ < lines_->count()) || local < 0 ||
        local > held_) {
        move_to(value);
        return;
    }
    const bool was_syncing = syncing_;
    syncing_ = true;
    view_->verticalScrollBar()->setValue(static_cast<int>(local));
    syncing_ = was_syncing;
}

bool LogView::eventFilter(QObject* watched, QEvent* event) {
    // A larger or smaller box, or another font, shows another number of lines a page.
    if (watched == box_ && event->type() == QEvent::Resize) {
        place();
        fit_bar();
    } else if (watched == view_ &&
               (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)) {
        fit_bar();
    }
    if (watched == view_ && event->type() == QEvent::KeyPress && stretched()) {
        // To the text's start or end, not the stretch's: the stretch goes there first.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers().testFlag(Qt::ControlModifier)) {
            if (key->key() == Qt::Key_Home)
                move_to(0);
            else if (key->key() == Qt::Key_End)
                move_to(lines_->count());
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace hpm
