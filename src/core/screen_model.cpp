// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_model.h"

namespace hpm {

Control::Control(WindowModel& window, const char* object_name, ControlKind control_kind,
                 QString caption)
    : Control(object_name, control_kind, std::move(caption)) {
    // The window keeps only this bare address, so the control must stay in place for as long as
    // the window's list is used.
    window.controls_.push_back(this);
}

// Compares names with regard to case; of two controls with the same name the earlier one is found.
Control* WindowModel::find(const QString& object_name) const {
    for (Control* c : controls_) {
        if (c->name == object_name)
            return c;
    }
    return nullptr;
}

QString box_text(const Control& c) {
    if (!c.lines)
        return c.text;
    QString text;
    for (qsizetype i = 0; i < c.lines->count(); ++i)
        text += c.lines->line(i) + QLatin1String("\r\n");
    return text;
}

QString filter_typed_text(const Control& c, const QString& typed) {
    if (c.read_only)
        return c.text;
    QString text;
    if (c.numeric) {
        for (QChar ch : typed) {
            // isDigit also accepts the digits of other scripts; the bound keeps ASCII only.
            const bool digit = ch.isDigit() && ch.unicode() < 128;
            // Tests what has been kept so far, not the typed position: "a-1-2" gives "-12".
            const bool leading_minus = ch == QLatin1Char('-') && text.isEmpty();
            if (digit || leading_minus)
                text += ch;
        }
    } else {
        text = typed;
    }
    // Cut after filtering, so dropped characters use up no room: with a limit of 3, "1a2b3" in a
    // numeric box gives "123".
    if (c.max_length > 0 && text.size() > c.max_length)
        text.truncate(c.max_length);
    return text;
}

}  // namespace hpm
