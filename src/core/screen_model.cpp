#include "screen_model.h"

namespace hpm {

Control* WindowModel::find(const QString& object_name) const {
    for (Control* c : controls_) {
        if (c->name == object_name)
            return c;
    }
    return nullptr;
}

QString filter_typed_text(const Control& c, const QString& typed) {
    if (c.read_only)
        return c.text;
    QString text;
    if (c.numeric) {
        for (QChar ch : typed) {
            if (ch.isDigit() && ch.unicode() < 128) {
                text += ch;
            } else if (ch == QLatin1Char('-') && text.isEmpty()) {
                text += ch;
            }
        }
    } else {
        text = typed;
    }
    if (c.max_length > 0 && text.size() > c.max_length)
        text.truncate(c.max_length);
    return text;
}

}  // namespace hpm
