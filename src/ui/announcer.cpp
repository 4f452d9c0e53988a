// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace hpm {

namespace {

// Speaks sentences through a small pool of one-pixel widgets. Each telling stores its text in a
// dynamic property of one widget, then hides and shows that widget so that a notification appears.
// interface_for knows such a widget by the same property and wraps it in a NoteInterface, which
// reads the text back as the accessible name.
const char* const note_property = "hapmolen_note";
constexpr int note_count = 8;

class NoteInterface : public QAccessibleWidget {
  public:
    explicit NoteInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return widget()->property(note_property).toString();
        return {};
    }
    QAccessible::State state() const override {
        QAccessible::State st;
        st.invisible = widget()->isHidden();
        return st;
    }
    // Its one pixel is no place a magnifier should go to.
    QRect rect() const override { return {}; }
};

QWidget* make_note(QWidget* window) {
    auto* note = new QWidget(window);
    note->setObjectName(QStringLiteral("Melding"));
    // An empty QString is still a valid QVariant, and isValid() is what interface_for tests; an
    // invalid value would leave the widget without the property.
    note->setProperty(note_property, QString());
    note->setGeometry(0, 0, 1, 1);
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    note->setFocusPolicy(Qt::NoFocus);
    note->hide();
    return note;
}

}  // namespace

Announcer::Announcer(QWidget* window) : window_(window) {}

QAccessibleInterface* Announcer::interface_for(QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (w == nullptr || !w->property(note_property).isValid())
        return nullptr;
    return new NoteInterface(w);
}

void Announcer::say(const QStringList& sentences) {
    if (window_.isNull() || sentences.isEmpty() || !QAccessible::isActive())
        return;
    if (notes_.size() < note_count) {
        notes_.append(make_note(window_));
    }
    // While the pool grows, next_ points at the note just added: at the third telling it is 2 and
    // the size is 3. After the eighth it wraps to 0, so the ninth takes the oldest note.
    QPointer<QWidget>& note = notes_[next_ % notes_.size()];
    next_ = (next_ + 1) % note_count;
    if (note.isNull())
        note = make_note(window_);
    // A sentence ends in a point, so a screen reader pauses between two.
    QStringList ended;
    for (const QString& s : sentences) {
        ended << (s.endsWith(QLatin1Char('.')) || s.endsWith(QLatin1Char('!')) ||
                          s.endsWith(QLatin1Char('?'))
                      ? s
                      : s + QLatin1Char('.'));
    }
    // A note from an earlier round is still shown, and showing a visible widget does nothing, so
    // it is hidden first. The text is set before show(), so the name is there when the
    // notification appears.
    note->hide();
    note->setProperty(note_property, ended.join(QLatin1Char(' ')));
    note->show();
    note->lower();
}

}  // namespace hpm
