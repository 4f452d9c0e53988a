// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The printed pages of a class of 28 with 20 sums each, read back with pdftotext
// (poppler-utils): the overview on at most 2 pages with its header row on each, every row whole
// on one page, each pupil from a new page on at most 2 pages that all name the pupil.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "klas/class_model.h"
#include "printing.h"
#include "support/generated_class.h"

namespace {

constexpr int pupils = 28;

// "Voornaam07 van der Achternaam07": a name that wraps at its blanks in a narrow column, with
// words of its own to find.
QByteArray name(int p) {
    const QByteArray n = QByteArray::number(p).rightJustified(2, '0');
    return "Voornaam" + n + " van der Achternaam" + n;
}

class PrintedClass : public ::testing::Test {
  protected:
    void SetUp() override {
        pdftotext_ = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext_.isEmpty())
            GTEST_SKIP() << "no pdftotext (poppler-utils)";
        // The class is called after its folder.
        ASSERT_TRUE(dir_.isValid() && QDir(dir_.path()).mkdir(QStringLiteral("groep 6")));
        ASSERT_TRUE(hpm::testing::write_class(dir_.filePath(QStringLiteral("groep 6")),
                                              {pupils, 20, 0, name}));
        model_ = hpm::klas::load_class(dir_.filePath(QStringLiteral("groep 6")),
                                       QDateTime::currentDateTime());
        ASSERT_EQ(model_.pupils.size(), static_cast<size_t>(pupils));
    }

    // The text of each page.
    QStringList pages(const hpm::klas::PrintJob& job) {
        const QString pdf = dir_.filePath(QStringLiteral("klas.pdf"));
        const QString problem = hpm::begeleider::write_pdf(model_, pdf, job);
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        QProcess p;
        p.start(pdftotext_, {pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        QStringList text = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
        text.removeLast();  // after the last page's form feed
        return text;
    }

    QTemporaryDir dir_;
    QString pdftotext_;
    hpm::klas::ClassModel model_;
};

TEST_F(PrintedClass, OverviewAndAPagePerPupilFit) {
    const QStringList text = pages({true, true, {}});
    const QString today = QDate::currentDate().toString(QStringLiteral("d-M-yyyy"));
    // The overview's pages come first; then each pupil's.
    qsizetype overview = 0;
    while (overview < text.size() &&
           text[overview].startsWith(QStringLiteral("Klasoverzicht groep 6 – ") + today))
        ++overview;
    ASSERT_GE(overview, 1);
    EXPECT_LE(overview, 2);
    for (qsizetype i = 0; i < overview; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(text[i].contains(QStringLiteral("blad %1 van %2").arg(i + 1).arg(overview)));
        EXPECT_TRUE(text[i].contains(QStringLiteral("Volgende")) &&
                    text[i].contains(QStringLiteral("Laatste")));
    }
    EXPECT_TRUE(text[overview - 1].contains(QStringLiteral("Uitleg")));
    for (int p = 0; p < pupils; ++p) {
        const QString number = QString::number(p).rightJustified(2, QLatin1Char('0'));
        const QString first = QStringLiteral("Voornaam") + number;
        const QString last = QStringLiteral("Achternaam") + number;
        // Its row on one page of the overview, never broken off.
        int rows = 0;
        for (qsizetype i = 0; i < overview; ++i) {
            EXPECT_EQ(text[i].contains(first), text[i].contains(last)) << p;
            rows += text[i].contains(first) ? 1 : 0;
        }
        EXPECT_EQ(rows, 1) << p;
    }
    // Each pupil from a new page, its name whole at the head of every one of its pages.
    std::vector<int> per_pupil(pupils, 0);
    for (qsizetype i = overview; i < text.size(); ++i) {
        SCOPED_TRACE(i);
        const qsizetype dash = text[i].indexOf(QStringLiteral(" – groep 6 – "));
        ASSERT_GT(dash, 0) << text[i].left(200).toStdString();
        const QString whose = text[i].left(dash);
        const int p = whose.right(2).toInt();
        ASSERT_EQ(whose, QString::fromLatin1(name(p)));
        ++per_pupil[static_cast<size_t>(p)];
        EXPECT_TRUE(text[i].contains(QStringLiteral("Deeltal : deler")));
    }
    for (int p = 0; p < pupils; ++p) {
        EXPECT_GE(per_pupil[static_cast<size_t>(p)], 1) << p;
        EXPECT_LE(per_pupil[static_cast<size_t>(p)], 2) << p;
    }
}

TEST_F(PrintedClass, OverviewAlone) {
    const QStringList text = pages({true, false, {}});
    ASSERT_GE(text.size(), 1);
    EXPECT_LE(text.size(), 2);
    for (const QString& page : text) {
        EXPECT_TRUE(page.startsWith(QStringLiteral("Klasoverzicht groep 6")));
        EXPECT_FALSE(page.contains(QStringLiteral("Gemaakte sommen")));
    }
}

}  // namespace
