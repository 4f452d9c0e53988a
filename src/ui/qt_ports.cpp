// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_ports.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "model_binder.h"
#include "window_style.h"

namespace hpm {

QtClock::QtClock() {
    timer_.start();
}

double QtClock::seconds() {
    return static_cast<double>(timer_.nsecsElapsed()) / 1e9;
}

QString time_format_without_zone(const QString& format) {
    QString out;
    bool quoted = false;
    for (QChar ch : format) {
        if (ch == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && ch == QLatin1Char('t'))
            continue;
        out += ch;
    }
    return out.simplified();
}

QString QtClock::time_text() {
    const QLocale locale = QLocale::system();
    return locale.toString(QTime::currentTime(),
                           time_format_without_zone(locale.timeFormat(QLocale::LongFormat)));
}

QString QtClock::date_time_text() {
    const QLocale locale = QLocale::system();
    // Date and time from one reading, so a call just before midnight cannot pair the old date
    // with the new time.
    const QDateTime now = QDateTime::currentDateTime();
    return locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(now.time(),
                           time_format_without_zone(locale.timeFormat(QLocale::LongFormat)));
}

namespace {

// The window a message box belongs to: the modal window in front, else the program's window.
// Found without the window manager's help, which a kiosk session or a test display lacks.
QWidget* window_in_front() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
            qobject_cast<QMessageBox*>(w) == nullptr) {
            return w;
        }
    }
    return nullptr;
}

// A message box over the program's window, and its child, so that the keyboard focus goes back
// to that window when the box closes; it stands in the middle of the window (the screen, when
// there is none) once its size is known.
class CentredMessageBox : public QMessageBox {
  public:
    CentredMessageBox() : QMessageBox(window_in_front()) {}

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        QRect area;
        if (QWidget* over = parentWidget())
            area = over->frameGeometry();
        else if (QScreen* screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
        if (area.isValid())
            move(area.center() - rect().center());
    }
    // Without a window manager nobody hands the keyboard back to the window when the box
    // goes; the box does it itself.
    void hideEvent(QHideEvent* event) override {
        QMessageBox::hideEvent(event);
        if (QWidget* over = parentWidget(); over != nullptr && over->isVisible())
            over->activateWindow();
    }
};

QMessageBox::Icon qt_icon(Icon icon) {
    switch (icon) {
        case Icon::info:
            return QMessageBox::Information;
        case Icon::warning:
            return QMessageBox::Warning;
        case Icon::error:
            return QMessageBox::Critical;
        case Icon::question:
            return QMessageBox::Question;
    }
    return QMessageBox::Information;
}

void prepare(QMessageBox& box, Icon icon, const QString& text) {
    box.setWindowTitle(QStringLiteral("Informatie"));
    box.setIcon(qt_icon(icon));
    box.setTextFormat(Qt::PlainText);
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box.setText(shown);
    // Read out as one sentence: a screen reader would say a line break as a character.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(one_line_name(text));
    box.setWindowModality(Qt::ApplicationModal);
    // The machine window's text size: a hint must be as easy to read as the sum it is about.
    box.setFont(sans_font(12, true));
}

QPushButton* add_button(QMessageBox& box, const QString& caption, QMessageBox::ButtonRole role) {
    QPushButton* b = box.addButton(caption, role);
    b->setAccessibleName(caption);
    return b;
}

}  // namespace

void QtDialogs::message(Icon icon, const QString& text) {
    CentredMessageBox box;
    prepare(box, icon, text);
    QPushButton* ok = add_button(box, QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

bool QtDialogs::question(const QString& text, Answer preset) {
    CentredMessageBox box;
    prepare(box, Icon::question, text);
    QPushButton* yes = add_button(box, QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton* no = add_button(box, QStringLiteral("Nee"), QMessageBox::NoRole);
    box.setDefaultButton(preset == Answer::ja ? yes : no);
    // Closing the box without choosing leaves everything as it was, as "Nee" does.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

Reply QtDialogs::question_or_cancel(const QString& text) {
    CentredMessageBox box;
    prepare(box, Icon::question, text);
    QPushButton* yes = add_button(box, QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton* no = add_button(box, QStringLiteral("Nee"), QMessageBox::NoRole);
    QPushButton* cancel = add_button(box, QStringLiteral("Annuleren"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return Reply::ja;
    return box.clickedButton() == no ? Reply::nee : Reply::annuleren;
}

void QtPacer::wait_seconds(double seconds) {
    if (refresh_)
        refresh_();
    if (!(seconds > 0) || (stopped_ && stopped_()))
        return;
    // An hour is far beyond any demo pace; the cap keeps a wild value from freezing the demo.
    const double capped = std::min(seconds, 3600.0);
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(std::lround(capped * 1000.0)), &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace hpm
