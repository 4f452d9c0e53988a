// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The printed pages of a class of 28 with 20 sums each, read back with pdftotext
// (poppler-utils): the overview on at most 2 pages with its header row on each, every row whole
// on one page, each pupil from a new page on at most 2 pages that all name the pupil; the class's
// mistakes on pages of their own after the overview; a PDF written into the class folder never
// through a link planted there.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "klas/class_mistakes.h"
#include "klas/class_model.h"
#include "klas/report.h"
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

    QString folder() const { return dir_.filePath(QStringLiteral("groep 6")); }
    void reload() { model_ = hpm::klas::load_class(folder(), QDateTime::currentDateTime()); }

    // The text of each page; with layout, the lines as they stand on the page.
    QStringList pages(const hpm::klas::PrintJob& job, bool layout = false) {
        const QString pdf = dir_.filePath(QStringLiteral("klas.pdf"));
        const QString problem = hpm::begeleider::write_pdf(model_, pdf, job);
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        return text_of(pdf, layout);
    }

    QStringList text_of(const QString& pdf, bool layout = false) {
        QProcess p;
        QStringList arguments = {pdf, QStringLiteral("-")};
        if (layout)
            arguments.prepend(QStringLiteral("-layout"));
        p.start(pdftotext_, arguments);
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
    // Then the class's mistakes.
    qsizetype mistakes = 0;
    while (overview + mistakes < text.size() &&
           text[overview + mistakes].startsWith(QStringLiteral("Fouten groep 6 – ") + today))
        ++mistakes;
    EXPECT_EQ(mistakes, 1);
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
    // Each pupil from a new page, its name whole at the head of every one of its pages, the
    // pupils in the overview's order (the print is written in parts side by side and joined).
    std::vector<int> per_pupil(pupils, 0);
    int previous = 0;
    for (qsizetype i = overview + mistakes; i < text.size(); ++i) {
        SCOPED_TRACE(i);
        const qsizetype dash = text[i].indexOf(QStringLiteral(" – groep 6 – "));
        ASSERT_GT(dash, 0) << text[i].left(200).toStdString();
        const QString whose = text[i].left(dash);
        const int p = whose.right(2).toInt();
        ASSERT_EQ(whose, QString::fromLatin1(name(p)));
        EXPECT_GE(p, previous);
        previous = p;
        ++per_pupil[static_cast<size_t>(p)];
        EXPECT_TRUE(text[i].contains(QStringLiteral("Deeltal : deler")));
    }
    // The first page of a pupil has the chart: its title, the session's day on its axis, the
    // legend's names whole.
    QString first = text[overview + mistakes];
    // pdftotext gives the font's ligatures as they are.
    first.replace(QStringLiteral("ﬃ"), QStringLiteral("ffi"))
        .replace(QStringLiteral("ﬀ"), QStringLiteral("ff"));
    for (const char* part : {"Scores per sessie", "Begonnen op", "1-11-2026", "Score (%)",
                             "Acc: nauwkeurigheid", "Eff2: efficiëntie over alle sommen"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(part))) << part;
    for (int p = 0; p < pupils; ++p) {
        EXPECT_GE(per_pupil[static_cast<size_t>(p)], 1) << p;
        EXPECT_LE(per_pupil[static_cast<size_t>(p)], 2) << p;
    }
}

TEST_F(PrintedClass, OverviewAloneWithTheClassMistakes) {
    const QStringList text = pages({true, false, {}}, true);
    ASSERT_GE(text.size(), 2);
    EXPECT_LE(text.size(), 3);
    const QString last = text.back();
    for (qsizetype i = 0; i < text.size(); ++i) {
        EXPECT_FALSE(text[i].contains(QStringLiteral("Gemaakte sommen")));
        EXPECT_EQ(text[i].trimmed().startsWith(QStringLiteral("Klasoverzicht groep 6")),
                  i + 1 < text.size());
    }
    ASSERT_TRUE(last.trimmed().startsWith(QStringLiteral("Fouten groep 6"))) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("blad 1 van 1")));
    EXPECT_TRUE(last.contains(QStringLiteral("De tien sommen die het vaakst fout gingen")));
    EXPECT_TRUE(last.contains(QStringLiteral("Deeltal : deler")));
    // A heading of three words fits its column on one line.
    EXPECT_TRUE(last.contains(QStringLiteral("Leerlingen deze week")));
    // Each kind of move that occurred, with the counts --csv zetten gives for the class: Zet,
    // Leerlingen, Keer, then the pupils and the times this week.
    const QStringList csv =
        QString::fromUtf8(hpm::klas::moves_csv(model_, QDateTime::currentDateTime()))
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QString page = last.simplified();
    int kinds = 0;
    for (qsizetype i = 1; i < csv.size(); ++i) {
        const QStringList cells = csv[i].split(QLatin1Char(';'));
        ASSERT_EQ(cells.size(), 4) << csv[i].toStdString();
        const QString kind = cells[0].startsWith(QLatin1Char('"'))
                                 ? cells[0]
                                       .mid(1, cells[0].size() - 2)
                                       .replace(QStringLiteral("\"\""), QStringLiteral("\""))
                                 : cells[0];
        if (cells[2] == QStringLiteral("0")) {
            EXPECT_FALSE(page.contains(kind)) << kind.toStdString();
            continue;
        }
        ++kinds;
        const QRegularExpression row(QRegularExpression::escape(kind) + QStringLiteral(" ") +
                                     cells[1] + QStringLiteral(" ") + cells[2] +
                                     QStringLiteral(" \\d+ ") + cells[3] + QStringLiteral("\\b"));
        EXPECT_TRUE(row.match(page).hasMatch()) << csv[i].toStdString();
    }
    EXPECT_GE(kinds, 1);
}

// The last session as the screen shows it, whatever form the trainer's computer wrote it in.
TEST_F(PrintedClass, LastSessionInTheScreensForm) {
    const QString log = folder() + QStringLiteral("/pup000Kla.log");
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    ASSERT_TRUE(bytes.contains("sessie gestart op: 1-11-2026 09:00:00\r\n"));
    bytes.replace("sessie gestart op: 1-11-2026 09:00:00",
                  "sessie gestart op: 1 Nov 2026 09:00:00");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
    f.close();
    reload();
    const QString text = pages({true, false, {}}).join(QLatin1Char('\f'));
    EXPECT_FALSE(text.contains(QStringLiteral("Nov 2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("1-11-2026 09:00:00")));
}

// PDFs joined: the pages of each in their order, the whole a file with all of them; a part that
// is not a whole PDF joins nothing.
TEST(PdfJoin, PagesOfEachPartInOrder) {
    auto pdf = [](const QStringList& pages) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            QPainter painter(&writer);
            for (qsizetype i = 0; i < pages.size(); ++i) {
                if (i > 0)
                    writer.newPage();
                painter.drawText(QPointF(100, 400), pages[i]);
            }
        }
        return bytes;
    };
    const QByteArray one = pdf({QStringLiteral("blad een")});
    const QByteArray two = pdf({QStringLiteral("blad twee"), QStringLiteral("blad drie")});
    const std::optional<QByteArray> joined = hpm::klas::join_pdfs({one, two, one});
    ASSERT_TRUE(joined);
    QByteArray copy = *joined;
    QBuffer read(&copy);
    read.open(QIODevice::ReadOnly);
    EXPECT_EQ(hpm::klas::pdf_page_count(read), 4);

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (!pdftotext.isEmpty()) {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("samen.pdf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(*joined) == joined->size());
        f.close();
        QProcess p;
        p.start(pdftotext, {f.fileName(), QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()), QString());
        QStringList text = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
        text.removeLast();
        for (QString& page : text) page = page.trimmed();
        EXPECT_EQ(text, QStringList({QStringLiteral("blad een"), QStringLiteral("blad twee"),
                                     QStringLiteral("blad drie"), QStringLiteral("blad een")}));
    }

    for (const QByteArray& broken : {one.left(one.size() - 30), QByteArray("%PDF-1.4\n"),
                                     QByteArray(one.left(one.indexOf("xref")) + "xref\n0 2\n")}) {
        EXPECT_FALSE(hpm::klas::join_pdfs({one, broken}));
        EXPECT_FALSE(hpm::klas::join_pdfs({broken}));
    }
    EXPECT_FALSE(hpm::klas::join_pdfs({}));
}

#ifdef Q_OS_UNIX
// Links a pupil planted at the PDF's name and at the part-file name beside it are replaced, never
// written through; a print that fails leaves the older PDF whole.
TEST_F(PrintedClass, PdfInTheClassFolderNeverThroughALink) {
    const QString outside = dir_.filePath(QStringLiteral("elders"));
    ASSERT_TRUE(QDir().mkpath(outside));
    for (const QString& file : {QStringLiteral("/doel"), QStringLiteral("/deel")}) {
        QFile f(outside + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("van iemand anders") == 17);
    }
    const QString pdf = folder() + QStringLiteral("/klas.pdf");
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/doel"), pdf));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/deel"), pdf + QStringLiteral(".deel")));
    EXPECT_EQ(hpm::begeleider::write_pdf(model_, pdf, {true, false, {}}), QString());
    for (const QString& file : {QStringLiteral("/doel"), QStringLiteral("/deel")}) {
        QFile f(outside + file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "van iemand anders");
    }
    EXPECT_FALSE(QFileInfo(pdf).isSymLink());
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray old = written.readAll();
    written.close();
    EXPECT_TRUE(old.startsWith("%PDF"));
    EXPECT_TRUE(QFileInfo(pdf + QStringLiteral(".deel")).isSymLink());

    // A print of no page at all is not what was meant: the message, and the old file as it was.
    EXPECT_FALSE(hpm::begeleider::write_pdf(model_, pdf, {false, true, QStringLiteral("niemand")})
                     .isEmpty());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), old);
    // Nothing of ours left beside it.
    EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("klas.pdf*")}, QDir::Files | QDir::System),
              QStringList({QStringLiteral("klas.pdf"), QStringLiteral("klas.pdf.deel")}));
}
#endif

}  // namespace
