// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/window_table.h"

namespace hpm {

// The presentation model of a window: plain state of every control the logic touches. The
// logic changes it; the Qt windows copy it into their widgets after every event, and the
// scenario runner prints it.

enum class ControlKind {
    label,
    panel,
    button,     // command button
    ribbon,     // two-state ribbon button: `down` holds its state
    check_box,  // `down` is ticked
    option,     // option button: `down` is selected; one per `group`
    frame,
    text_box,
    list_box,
    scroll_bar,  // `value` is the position between `minimum` and `maximum`
    picture,     // `value` is the width in twips
    shape,       // the red highlight rectangles of the machine window
    menu_item,   // `menu` names the menu it belongs to
};

class WindowModel;

// A long read-only text that a text box shows a piece at a time (a session log of years): its
// lines, each made when it is asked for, so neither the model nor the window holds the whole
// text as one string.
class TextLines {
  public:
    TextLines() = default;
    TextLines(const TextLines&) = delete;
    TextLines& operator=(const TextLines&) = delete;
    virtual ~TextLines() = default;
    virtual qsizetype count() const = 0;
    virtual QString line(qsizetype i) const = 0;  // without its line break
};

struct Control {
    Control(const char* object_name, ControlKind control_kind, QString caption = {})
        : name(QString::fromLatin1(object_name)), kind(control_kind), text(std::move(caption)) {}
    // A control of `window`: it joins the window's controls where it is declared. Members are
    // made in declaration order, so the declarations are the window's order.
    Control(WindowModel& window, const char* object_name, ControlKind control_kind,
            QString caption = {});

    QString name;  // the object name, as the Qt widget has it
    ControlKind kind;
    QString text;  // caption of a label, panel, button, frame or menu item; text of a text box
    bool enabled = true;
    bool visible = true;
    bool down = false;  // ribbon down, check box ticked, option button selected
    bool grey = false;  // label text in grey (red, green and blue 128) instead of black
    QStringList items;  // list box lines
    int selected = 0;   // list box: 1-based selected line, 0 for none
    int value = 0;      // scroll bar position; picture width; left position of a layout panel
    // A layout panel whose place on the screen depends on a setting: the scenario transcript
    // shows its left position (`value`) in place of its (empty) caption.
    bool shows_position = false;
    int minimum = 0;
    int maximum = 0;
    int max_length = 0;      // text box: at most this many characters (0: no limit)
    bool numeric = false;    // text box: digits and a leading minus only
    bool read_only = false;  // text box: typed keys are discarded
    QString group;           // option buttons: the frame they share; menu items: their menu
    // A read-only text box's text given as lines (text is then empty): see box_text.
    std::shared_ptr<const TextLines> lines;
};

class WindowModel {
  public:
    explicit WindowModel(const char* object_name) : name(QString::fromLatin1(object_name)) {}
    // A window of the program, named as window_table names it.
    explicit WindowModel(WindowId id) : name(window_name(id)) {}
    WindowModel(const WindowModel&) = delete;
    WindowModel& operator=(const WindowModel&) = delete;
    virtual ~WindowModel() = default;

    QString name;
    QString caption;
    QString focus;  // object name of the control that has the focus

    // Every control in the window's own order (the order `show` prints).
    const std::vector<Control*>& controls() const { return controls_; }
    Control* find(const QString& object_name) const;
    bool has_focus(const Control& c) const { return focus == c.name; }

  protected:
    // Adds a control not declared with HPM_CONTROL; from a constructor, it comes after those.
    void add(Control& c) { controls_.push_back(&c); }

  private:
    friend struct Control;  // a control declared with HPM_CONTROL adds itself
    std::vector<Control*> controls_;
};

// Declares control `id` of the window model being defined: the identifier is also its object name
// (the name the Qt widget, the scenario files and `find` use), so the two are spelled once and
// cannot drift apart, and the control takes its place in the window's order where it stands.
// HPM_CONTROL_AS declares a control whose object name is a bare code ("Label8"): the member gets
// a name that says what the control shows, while windows, scenarios and assistive tools keep
// finding it by its object name.
// clang-format off
#define HPM_CONTROL(id, ...) ::hpm::Control id{*this, #id, __VA_ARGS__}
#define HPM_CONTROL_AS(member, object_name, ...) ::hpm::Control member{*this, object_name, __VA_ARGS__}
// clang-format on

// The whole text of a text box: its text, or its lines each followed by CR LF.
QString box_text(const Control& c);

// What typing `typed` into text box `c` leaves in it: a read-only box keeps its text, a numeric
// box drops everything but digits (and a minus in front), and a box with a length limit keeps
// its first characters. The Qt window filters the same way, so both hold the same text.
QString filter_typed_text(const Control& c, const QString& typed);

}  // namespace hpm
