// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A file of a test's own folder, laid as the test needs it.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace hpm::testing {

inline void write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

}  // namespace hpm::testing
