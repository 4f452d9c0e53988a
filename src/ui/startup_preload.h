// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

namespace hpm {

// What the first window's widgets would each stop for the first time they need it, done on
// threads of their own while the program checks its folder and its lock and builds that
// window: the system's list of fonts (the first text box's font) and the image plugins (the
// style's icons, which its menu bar loads). Made right after the application object and gone
// before it: it waits for the threads.
class StartupPreload {
  public:
    StartupPreload();
    StartupPreload(const StartupPreload&) = delete;
    StartupPreload& operator=(const StartupPreload&) = delete;
    ~StartupPreload();

  private:
    std::thread fonts_;
    std::thread images_;
};

}  // namespace hpm
