// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "focus_mark.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

#include "accessibility.h"

namespace hpm {

namespace {

// Paints four strips along its own edges and nothing in the middle, so the control beneath stays
// visible. It must never take the focus itself: focusChanged would then make the mark its own
// target.
class Frame : public QWidget {
  public:
    explicit Frame(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("focus_mark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        make_decorative(this);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int w = FocusMark::width;
        const QColor c = FocusMark::colour();
        const QRect r = rect();
        p.fillRect(QRect(r.left(), r.top(), r.width(), w), c);
        // QRect::bottom() is top plus height minus one, hence the + 1: in a frame 36 high,
        // bottom() is 35 and the strip fills rows 34 and 35. The right strip is reckoned the same
        // way.
        p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), c);
        p.fillRect(QRect(r.left(), r.top(), w, r.height()), c);
        p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), c);
    }
};

// The gap between the control and the frame, so that the frame never covers the control's
// own edge or text.
constexpr int gap = 1;

}  // namespace

FocusMark::FocusMark() {
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { focus_changed(now); });
}

// The frame is a child of some window and may have been deleted with it; the QPointer is then null
// and the delete does nothing.
FocusMark::~FocusMark() {
    delete frame_.data();
}

QColor FocusMark::colour() {
    return {0, 0, 160};
}

QWidget* FocusMark::frame() const {
    return frame_ != nullptr && frame_->isVisible() ? frame_.data() : nullptr;
}

void FocusMark::focus_changed(QWidget* now) {
    // The filters come off the old chain, from the control up to its window, before target_ is
    // overwritten, since target_ is the way back to them.
    for (QWidget* w = target_; w != nullptr; w = w->parentWidget()) {
        w->removeEventFilter(this);
        if (w->isWindow())
            break;
    }
    target_ = now;
    if (now == nullptr || now->window() == now) {
        if (frame_ != nullptr)
            frame_->hide();
        return;
    }
    // Moves and resizes of the control and of the panels it lies on move the frame along.
    for (QWidget* w = now; w != nullptr; w = w->parentWidget()) {
        w->installEventFilter(this);
        if (w->isWindow())
            break;
    }
    QWidget* window = now->window();
    // A child widget is clipped to its window, so focus in another window needs a new frame there.
    // A frame that went with its window reads as null and is replaced here too.
    if (frame_ == nullptr || frame_->parentWidget() != window) {
        delete frame_.data();
        frame_ = new Frame(window);
    }
    follow();
}

void FocusMark::follow() {
    if (frame_ == nullptr || target_ == nullptr)
        return;
    if (!target_->isVisible()) {
        frame_->hide();
        return;
    }
    // With width 2 and gap 1 this is 3: a control of 100 by 30 at (10, 20) gets a frame of 106 by
    // 36 at (7, 17).
    const int out = width + gap;
    const QPoint at = target_->mapTo(target_->window(), QPoint(0, 0));
    frame_->setGeometry(QRect(at, target_->size()).adjusted(-out, -out, out, out));
    frame_->raise();
    frame_->show();
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            if (watched != frame_)
                follow();
            break;
        default:
            break;
    }
    // The events are merely watched; returning false lets them go on to the widget.
    return false;
}

}  // namespace hpm
