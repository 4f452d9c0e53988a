// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The marks of the class overview on a class the real trainer made, with session dates counted
// back from the day the test runs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "klas/class_model.h"
#include "klas/class_table.h"
#include "klas/csv.h"
#include "workshop/settings_apply.h"
#include "workshop/workshop_lock_gate.h"

#ifdef HAPMOLEN_SCENARIO_RUNNER

namespace hpm::klas {
namespace {

// Builds a class folder by running scenarios through the scenario runner, then compares the marks
// in the class CSV with what each pupil's work should give. Each scenario goes through
// run_scenario, which fills in dates relative to today, so a mark that depends on age holds on
// whatever day the test runs. The test works on one folder in stages: a reset, new work, a class
// list, copies with other file times and a shorter list. Each stage builds on the files the
// earlier ones left, so their order matters.
const QString marks_dir = QStringLiteral(HAPMOLEN_KLAS_SOURCE "/marks");

// No leading zeros: five days before 5 January 2026 is "31-12-2025".
QString day_text(int days_ago) {
    return QDate::currentDate().addDays(-days_ago).toString(QStringLiteral("d-M-yyyy"));
}

// Runs a scenario of marks/ in the class folder, its @DAY-N@ the date N days ago.
void run_scenario(const QString& folder, const QString& name) {
    QFile file(marks_dir + QLatin1Char('/') + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression day(QStringLiteral("@DAY-(\\d+)@"));
    // Searches again from the start after each replacement, because the new text has another
    // length and the old offsets no longer fit. It ends because a date never contains the marker
    // itself.
    for (auto m = day.match(text); m.hasMatch(); m = day.match(text))
        text.replace(m.capturedStart(), m.capturedLength(), day_text(m.captured(1).toInt()));
    QTemporaryDir scratch;
    const QString path = scratch.filePath(name);
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
    // Closed before the runner starts, so that the whole text is on disk when the other process
    // reads it.
    out.close();
    QProcess runner;
    runner.start(QStringLiteral(HAPMOLEN_SCENARIO_RUNNER),
                 {QStringLiteral("--folder"), folder, path});
    ASSERT_TRUE(runner.waitForFinished(60000));
    ASSERT_EQ(runner.exitCode(), 0) << runner.readAllStandardError().toStdString();
}

void write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The rows after the header, each field unquoted.
std::vector<QStringList> csv_rows(const QByteArray& csv) {
    std::vector<QStringList> rows;
    QStringList lines = QString::fromUtf8(csv)
                            .remove(QChar(0xfeff))
                            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Drops the header, so the CSV must have at least that line. Lines are split before quotes are
    // looked at, so a field may not contain a line break.
    lines.removeFirst();
    for (const QString& line : std::as_const(lines)) {
        QStringList fields(1);
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            // A doubled quote inside a quoted field is tested first, or it would close the field.
            // The line "a;""b""";c gives the two fields a;"b" and c.
            if (c == u'"' && quoted && i + 1 < line.size() && line[i + 1] == u'"')
                fields.back() += line[++i];
            else if (c == u'"')
                quoted = !quoted;
            else if (c == u';' && !quoted)
                fields << QString();
            else
                fields.back() += c;
        }
        rows.push_back(fields);
    }
    return rows;
}

// Each pupil's name and column 16 ("Let op") of --csv klas, one line each.
std::string marks_column(const QString& folder) {
    const std::vector<QStringList> rows =
        csv_rows(class_csv(load_class(folder, QDateTime::currentDateTime())));
    QStringList lines;
    for (const QStringList& r : rows) {
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        // Column 16 is index 15.
        EXPECT_EQ(r.size(), 17);
        lines << r.first() + QStringLiteral(": ") + r[15];
    }
    return lines.join(QLatin1Char('\n')).toStdString();
}

void set_file_times(const QString& folder, const QDateTime& at) {
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files)) {
        // The time can only be set through an open file.
        QFile file(f.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(at, QFileDevice::FileModificationTime));
    }
}

TEST(ClassMarks, EveryMarkWhereItBelongsOnATrainersClass) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("klas"));
    for (const char* scenario : {"1_fleur_finishes.scn", "2_sam_stuck.scn", "3_rik_long_ago.scn",
                                 "4_lot_signs_in.scn", "5_eva_before_reset.scn"})
        run_scenario(folder, QString::fromUtf8(scenario));
    // An ASSERT that fails in run_scenario leaves only that function, so the test has to stop
    // itself here.
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    LockGate gate(folder, [](qint64) { return true; });
    // Only Eva starts over; the marks of the other four must come out of their own work.
    const PupilWrites reset = start_over(folder, {QStringLiteral("evaTer")}, &gate);
    ASSERT_EQ(reset.written, QStringList{QStringLiteral("evaTer")}) << reset.report().toStdString();
    ASSERT_TRUE(reset.failed.isEmpty()) << reset.report().toStdString();
    EXPECT_EQ(marks_column(folder), std::string("eva terug: nog niet begonnen\n"
                                                "fleur klaar: klaar met de reeks\n"
                                                "lot nieuw: nog niet begonnen\n"
                                                "rik oud: langer dan twee weken niet gewerkt\n"
                                                "sam vast: vastgelopen bij som 1"));

    // After the reset Eva's one new sum is all that counts: her old three are no longer stuck.
    run_scenario(folder, QStringLiteral("6_eva_after_reset.scn"));
    // The list mixes a byte-order mark, capitals, blanks and an empty line to show that names
    // still match. Noor has no files in the folder and gets a row from the list alone.
    write_file(QDir(folder).filePath(QStringLiteral("klaslijst.txt")),
               "\xEF\xBB\xBFSam Vast\r\n  FLEUR klaar  \r\n\r\nLot Nieuw\r\nRik Oud\r\n"
               "Eva Terug\r\nNoor de Nieuwe\r\n");
    const std::string expected(
        "eva terug: \n"
        "fleur klaar: klaar met de reeks\n"
        "lot nieuw: nog niet begonnen\n"
        "noor de nieuwe: niet aangemeld\n"
        "rik oud: langer dan twee weken niet gewerkt\n"
        "sam vast: vastgelopen bij som 1");
    EXPECT_EQ(marks_column(folder), expected);

    const ClassModel model = load_class(folder, QDateTime::currentDateTime());
    const auto fleur = std::find_if(model.pupils.begin(), model.pupils.end(), [](const Pupil& p) {
        return p.record.key == QLatin1String("fleurKla");
    });
    // Guards the dereference below when the key is not found.
    ASSERT_NE(fleur, model.pupils.end());
    EXPECT_EQ(next_sum_text(*fleur, model.problem_set), QStringLiteral("klaar"));

    // Eva's sums with the session and the date they were made in.
    QStringList eva;
    // The first column here is the pupil's key, not the name, and the last two are the session and
    // its date.
    for (const QStringList& r : csv_rows(sums_csv(model)))
        if (r.first() == QLatin1String("evaTer"))
            eva << r.mid(r.size() - 2).join(QLatin1Char(' '));
    const QString before = QStringLiteral("1 ") + day_text(5) + QStringLiteral(" 11:00:00");
    // The reset takes no sums away: the three from before are still listed under session 1, and
    // the new one falls in session 2. Only the marks stop counting the old ones.
    EXPECT_EQ(eva, (QStringList{before, before, before,
                                QStringLiteral("2 ") + day_text(0) + QStringLiteral(" 11:30:00")}));

    // A copy of the folder (a backup, a USB stick) has new file times, or old ones: the marks
    // stay those of the session dates.
    QTemporaryDir copy;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files))
        ASSERT_TRUE(QFile::copy(f.filePath(), copy.filePath(f.fileName())));
    // With file times of today, Rik would lose his mark if those times counted.
    set_file_times(copy.path(), QDateTime::currentDateTime());
    EXPECT_EQ(marks_column(copy.path()), expected);
    // Sixty days is well past the two weeks, so marks taken from file times would now call the
    // others long absent as well.
    set_file_times(copy.path(), QDateTime::currentDateTime().addDays(-60));
    EXPECT_EQ(marks_column(copy.path()), expected);

    // A pupil the list leaves out.
    write_file(QDir(folder).filePath(QStringLiteral("klaslijst.txt")),
               "Fleur Klaar\nLot Nieuw\nRik Oud\nEva Terug\n");
    // Sam sorts last, so the end of the text is his row. Being off the list adds a second mark
    // after "; " and does not replace the first.
    EXPECT_TRUE(
        QString::fromStdString(marks_column(folder))
            .endsWith(QStringLiteral("sam vast: vastgelopen bij som 1; niet op de klaslijst")));
}

}  // namespace
}  // namespace hpm::klas

#endif
