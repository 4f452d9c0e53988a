// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "core/screen_model.h"
#include "core/text_file.h"

namespace hpm {

// A text file for a viewer, line by line: its lines end at CR LF, LF or a lone CR, and a line
// break after the last line adds none. It keeps the file's bytes and where each line starts, and
// decodes a line when it is asked for, in the encoding chosen for the whole file: so a session
// log of years costs its size once, not three times over in UTF-16.
class ViewerLines final : public TextLines {
  public:
    // At most 1 GiB of bytes: a line's start must fit below its break's length. The viewers
    // read at most 64 MB.
    explicit ViewerLines(QByteArray bytes);
    qsizetype count() const override { return static_cast<qsizetype>(starts_.size()) - 1; }
    QString line(qsizetype i) const override;

  private:
    QByteArray bytes_;
    TextEncoding encoding_;
    // Each line's first byte, with the length of its line break (in code units) in the top two
    // bits; one more entry, the end of the text, closes the last line.
    std::vector<quint32> starts_;
};

// A text file shown in a viewer: every line followed by CR LF. ok is false when the file
// exists but could not be read.
struct ViewerText {
    bool ok = true;
    QString text;
};
ViewerText read_viewer_text(const QString& path);

// The same file as lines: for a text too long to be held whole (the session log).
struct ViewerLog {
    bool ok = true;
    std::shared_ptr<const ViewerLines> lines;
};
ViewerLog read_viewer_lines(const QString& path);

}  // namespace hpm
