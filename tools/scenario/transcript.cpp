// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcript.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace hpm::scenario {

// Turns windows and folders into transcript lines. screen_block walks a window's controls, taking
// each line's flags from state_flags and its quoted part from shown_text; captions, texts and list
// items go through one_line, so a break inside them can't split a transcript line. For files,
// changed_files_listing compares two results of snapshot_folder, an earlier and a later one, by
// relative path and content.
QString one_line(const QString& text) {
    QString t = text;
    // The pair must go first: replaced singly, the CR and the LF of one break would each become
    // \n, and "a\r\nb" would show two breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    t.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    t.replace(QLatin1Char('\r'), QLatin1String("\\n"));
    return t;
}

namespace {

QString quoted(const QString& text) {
    return QLatin1Char('"') + one_line(text) + QLatin1Char('"');
}

QString state_flags(const WindowModel& w, const Control& c) {
    QString flags;
    if (!c.enabled)
        flags += QLatin1String(" disabled");
    if (!c.visible)
        flags += QLatin1String(" hidden");
    // Only these three kinds have a word for being down; for any other kind the state leaves no
    // trace in the transcript.
    if (c.down) {
        switch (c.kind) {
            case ControlKind::ribbon:
                flags += QLatin1String(" down");
                break;
            case ControlKind::check_box:
                flags += QLatin1String(" ticked");
                break;
            case ControlKind::option:
                flags += QLatin1String(" selected");
                break;
            default:
                break;
        }
    }
    if (c.grey)
        flags += QLatin1String(" grey");
    if (w.has_focus(c))
        flags += QLatin1String(" focus");
    return flags;
}

// What stands in quotes after a control: its caption or text, or the number it is about.
QString shown_text(const Control& c) {
    if (c.kind == ControlKind::scroll_bar || c.kind == ControlKind::picture || c.shows_position) {
        return QString::number(c.value);
    }
    return box_text(c);
}

}  // namespace

QStringList screen_block(const WindowModel& w) {
    QStringList out;
    out << QStringLiteral("window %1 %2").arg(w.name, quoted(w.caption));
    for (const Control* c : w.controls()) {
        const QString head = QLatin1String("  ") + c->name + state_flags(w, *c);
        if (c->kind == ControlKind::list_box) {
            out << head + QStringLiteral(" items %1 selected %2")
                              .arg(c->items.size())
                              .arg(c->selected);
            for (const QString& item : c->items) {
                out << QLatin1String("    |") + one_line(item) + QLatin1Char('|');
            }
        } else {
            out << head + QLatin1Char(' ') + quoted(shown_text(*c));
        }
    }
    out << QStringLiteral("end window");
    return out;
}

FolderSnapshot snapshot_folder(const QString& folder) {
    FolderSnapshot files;
    const QDir root(folder);
    // Without QDir::Hidden, hidden files would be missing from the snapshot.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // A file the program holds open elsewhere still gets listed: unreadable reads as empty.
        QByteArray content;
        if (f.open(QIODevice::ReadOnly))
            content = f.readAll();
        files[root.relativeFilePath(path)] = content;
    }
    return files;
}

QStringList changed_files_listing(const FolderSnapshot& before, const FolderSnapshot& now) {
    QStringList out;
    // Walks `now` only, so a file that is gone since `before` gives no lines.
    for (const auto& [name, content] : now) {
        const auto old = before.find(name);
        // Compares bytes, so a file rewritten with the same content is not listed.
        if (old != before.end() && old->second == content)
            continue;
        out << QLatin1String("file ") + name;
        QStringList lines = QString::fromUtf8(content).split(QLatin1Char('\n'));
        // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty last part, which is dropped as no
        // line of its own. An empty file splits into one empty part, so it lists no lines and no
        // note about a missing break.
        const bool ends_in_break = lines.back().isEmpty();
        if (ends_in_break)
            lines.removeLast();
        for (QString& line : lines) {
            // CR LF and LF files print alike; a file where only the line ends changed is still
            // listed.
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            out << QLatin1String("  |") + line + QLatin1Char('|');
        }
        if (!ends_in_break)
            out << QStringLiteral("  (no line break at end)");
        out << QStringLiteral("end file");
    }
    return out;
}

}  // namespace hpm::scenario
