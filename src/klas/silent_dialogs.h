// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/ports.h"

namespace hpm::klas {

// The trainer's rules run here without a pupil to tell: their messages are dropped and every
// question is answered "Nee" (what would be lost is dropped: nobody is there to save it).
class SilentDialogs : public Dialogs {
  public:
    void message(Icon, const QString&) override {}

  protected:
    bool question(const QString&, Answer) override { return false; }
    Reply question_or_cancel(const QString&) override { return Reply::nee; }
};

}  // namespace hpm::klas
