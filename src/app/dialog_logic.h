// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QString>

#include "core/ports.h"
#include "core/session.h"
#include "core/window.h"

namespace hpm {

// The logic of one small window: the session, the window's own model and the ports.
template <typename Model>
class DialogLogic : public Window {
  public:
    DialogLogic(Session& s, Model& w, Ports& io) : s_(s), w_(w), io_(io) {}
    WindowModel& model() override { return w_; }

  protected:
    Session& s_;
    Model& w_;
    Ports& io_;
};

// A path as the pupil's system writes it, for messages.
inline QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

}  // namespace hpm
