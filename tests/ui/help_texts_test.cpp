// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sample help texts, shown in the help window as a pupil sees them: every line fits the
// window's width, at the design size and made bigger, so no line breaks off a lone word.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include "ui_support.h"

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace hpm {
namespace {

using testing::QtWorld;
using testing::sign_in;

QByteArray sample(const char* name) {
    QFile f(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../data/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// The lines the help window wraps, each with the number of screen lines it takes.
QStringList wrapped_lines(QPlainTextEdit* text) {
    QStringList wrapped;
    QTextDocument* doc = text->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        doc->documentLayout()->blockBoundingRect(b);  // lays the line out
        if (b.layout()->lineCount() > 1)
            wrapped << QStringLiteral("%1 (%2 lines)").arg(b.text()).arg(b.layout()->lineCount());
    }
    return wrapped;
}

TEST(HelpTexts, EveryLineFitsTheHelpWindowAtTheDesignSizeAndBigger) {
    for (const int zoom : {100, 150}) {
        QtWorld world;
        for (const char* name : {"help1.hpm", "help2.hpm", "help3.hpm"})
            testing::write_file(world.dir.filePath(QLatin1String(name)), sample(name));
        world.host.set_zoom(zoom);
        Program& p = *world.program;
        p.launch();
        p.choose_menu(QStringLiteral("subhelp"));
        world.host.refresh();
        auto* text = world.control<QPlainTextEdit>("helpfrm", "Text1");
        ASSERT_NE(text, nullptr);
        ASSERT_GT(text->document()->blockCount(), 20);
        EXPECT_EQ(wrapped_lines(text), QStringList()) << "help1.hpm at " << zoom << " %";
        p.press(QStringLiteral("sluithelp"));

        sign_in(p, QStringLiteral("Jan"), QStringLiteral("de Vries"), QStringLiteral("nieuwbut"));
        p.press(QStringLiteral("startbut"));
        for (const char* item : {"helpwerk", "helpbuttons"}) {
            p.choose_menu(QLatin1String(item));
            world.host.refresh();
            text = world.control<QPlainTextEdit>("helpfrm", "Text1");
            ASSERT_NE(text, nullptr);
            ASSERT_GT(text->document()->blockCount(), 20);
            EXPECT_EQ(wrapped_lines(text), QStringList()) << item << " at " << zoom << " %";
            p.press(QStringLiteral("sluithelp"));
        }
        world.host.set_zoom(100);
    }
}

}  // namespace
}  // namespace hpm
