// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "core/screen_model.h"

class QWidget;
class QAction;

namespace hpm {

// Where the widgets' events go: the program, acting on the window in front. `model` names the
// window the event came from.
class EventSink {
  public:
    virtual ~EventSink() = default;
    virtual void press(WindowModel& model, const QString& control) = 0;
    virtual void type(WindowModel& model, const QString& control, const QString& text) = 0;
    virtual void focus(WindowModel& model, const QString& control) = 0;
    virtual void menu_opening(WindowModel& model, const QString& menu) = 0;
    virtual void choose_menu(WindowModel& model, const QString& item) = 0;
    virtual void scroll(WindowModel& model, const QString& control, int position) = 0;
};

// Binds a screen model to a widget tree: every control of the model has a widget (or, for a
// menu item, an action) with the same object name under `root`. copy_to_widgets() shows the
// model; the widgets' signals become events for the sink. Copying never produces events:
// signals are blocked while it runs, and only focus moves made by the user are passed on.
class ModelBinder : public QObject {
    Q_OBJECT
  public:
    ModelBinder(WindowModel& model, QWidget* root, EventSink& sink);

    // A control without a caption of its own (a text box, the list, a ribbon button) is named,
    // for assistive technology, after the label that explains it.
    void explain(const QString& control, const QString& label);
    // The name assistive technology reads for a control, worked out from its state each time
    // the model is shown (a score with its label), and a description where the caption is a
    // code. Takes the place of the caption or the explaining label.
    using Namer = std::function<QString(const Control&)>;
    void name(const QString& control, const Namer& namer, const QString& description = {});
    void name(const QString& control, const QString& fixed, const QString& description = {});
    // A description only, for a control whose caption is a code ("10 x").
    void describe(const QString& control, const QString& description);
    // Enter in text box `text_box` clicks `button`.
    void enter_presses(const QString& text_box, const QString& button);

    void copy_to_widgets();

    WindowModel& model() const { return model_; }
    QWidget* root() const { return root_; }
    QWidget* widget(const QString& control) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void connect_widget(Control& c, QWidget* w);
    void copy(const Control& c, QWidget* w);
    void copy_action(const Control& c, QAction* a);
    QString accessible_name(const Control& c) const;

    WindowModel& model_;
    QPointer<QWidget> root_;
    EventSink& sink_;
    QHash<QString, QPointer<QWidget>> widgets_;
    QHash<QString, QPointer<QAction>> actions_;
    QHash<QString, QString> explained_by_;
    QHash<QString, Namer> namers_;
    QHash<QString, QString> descriptions_;
    QHash<QString, QString> enter_presses_;
    QHash<QString, QString> viewer_text_;
    bool copying_ = false;
};

// A caption as the screen reader says it: mnemonic marks removed, "&&" kept as one "&".
QString without_mnemonic(const QString& caption);
// A text as one line for a name: line breaks and runs of blanks become one blank, and blanks
// at either end go.
QString one_line_name(const QString& text);

}  // namespace hpm
