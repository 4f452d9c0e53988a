// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace hpm {

// A text file shown in a viewer: every line followed by CR LF. ok is false when the file
// exists but could not be read.
struct ViewerText {
    bool ok = true;
    QString text;
};
ViewerText read_viewer_text(const QString& path);

}  // namespace hpm
