// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The advice on a class the real trainer made: a pupil for every difficulty, one without any
// and one with two sums, and a pupil who began again.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "klas/class_model.h"
#include "klas/command_line.h"
#include "klas/csv.h"
#include "klas/settings_apply.h"
#include "klas/workshop_lock_gate.h"
#include "replay_class.h"

#ifdef HAPMOLEN_SCENARIO_RUNNER

namespace hpm::klas {
namespace {

QString make_class(const QString& folder, const QString& scenarios) {
    return testing::make_class_folder(folder, scenarios, QStringLiteral(HAPMOLEN_SCENARIO_RUNNER));
}

TEST(ClassAdvice, EveryDifficultyOfATrainersClass) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("klas"));
    const QString made = make_class(folder, QStringLiteral("advice"));
    ASSERT_TRUE(made.isEmpty()) << made.toStdString();

    LockGate gate(folder, [](qint64) { return true; });
    const PupilWrites reset = start_over(folder, {QStringLiteral("hannaHer")}, &gate);
    ASSERT_EQ(reset.written, QStringList{QStringLiteral("hannaHer")})
        << reset.report().toStdString();
    const QString after = make_class(folder, QStringLiteral("advice/after_reset"));
    ASSERT_TRUE(after.isEmpty()) << after.toStdString();

    const ClassModel model = load_class(folder, QDateTime::currentDateTime());
    EXPECT_EQ(advice_lines(model).toStdString(),
              "gerdaGro: te-grote-happen\n"
              "gijsGoe: goed-op-weg\n"
              "hannaHer: goed-op-weg\n"
              "keesKle: kleine-happen\n"
              "quintQuo: quotient\n"
              "rosaRes: rest\n"
              "timTie: tiende-druk\n"
              "tomTwe: te weinig sommen\n"
              "veraVro: te-vroeg-klaar\n");
    EXPECT_EQ(advice_lines(model, QStringLiteral("rosaRes")), QStringLiteral("rosaRes: rest\n"));

    // Without the reset Hanna's three wrong quotients before it would still count.
    const auto hanna = std::find_if(model.pupils.begin(), model.pupils.end(), [](const Pupil& p) {
        return p.record.key == QLatin1String("hannaHer");
    });
    ASSERT_NE(hanna, model.pupils.end());
    EXPECT_EQ(hanna->record.trail.sums.size(), 6U);
    EXPECT_EQ(diagnose(hanna->record.trail.sums, 0).codes_text(), QStringLiteral("quotient"));

    // The CSV's column 17 says the same, in the overview's order (by name).
    const QStringList lines =
        QString::fromUtf8(class_csv(model)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 10);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(";Let op;Advies"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("gerda groot;")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(";te-grote-happen")));
    EXPECT_EQ(lines[1].count(QLatin1Char(';')), 16);
}

}  // namespace
}  // namespace hpm::klas

#endif
