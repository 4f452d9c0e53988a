// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The advice on a class the real trainer made: a pupil for every difficulty, one without any
// and one with two sums, and a pupil who began again.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <set>

#include "core/ini_file.h"
#include "klas/problem_set_check.h"
#include "klas/report.h"
#include "klas/reset_memory.h"
#include "workshop/personal_set.h"
#include "workshop/workshop_tasks.h"

#include "klas/class_model.h"
#include "klas/class_table.h"
#include "klas/command_line.h"
#include "klas/csv.h"
#include "replay_class.h"
#include "workshop/settings_apply.h"
#include "workshop/workshop_lock_gate.h"

#ifdef HAPMOLEN_SCENARIO_RUNNER

namespace hpm::klas {
namespace {

// Gives back an empty string when the class was made, and otherwise the text of what went wrong,
// which the tests print.
QString make_class(const QString& folder, const QString& scenarios) {
    return testing::make_class_folder(folder, scenarios, QStringLiteral(HAPMOLEN_SCENARIO_RUNNER));
}

// The order matters: the class is made, Hanna is reset, she works on in the same folder, and only
// then is the class loaded. A reset before the first run or after the second would not separate
// her old sums from her new ones.
TEST(ClassAdvice, EveryDifficultyOfATrainersClass) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("klas"));
    const QString made = make_class(folder, QStringLiteral("advice"));
    ASSERT_TRUE(made.isEmpty()) << made.toStdString();

    LockGate gate(folder, [](qint64) { return true; });
    const PupilWrites reset = start_over(folder, {QStringLiteral("hannaHer")}, &gate);
    // Exactly one pupil may be written; a second name in the list would mean that the reset
    // reached someone who was not asked for.
    ASSERT_EQ(reset.written, QStringList{QStringLiteral("hannaHer")})
        << reset.report().toStdString();
    const QString after = make_class(folder, QStringLiteral("advice/after_reset"));
    ASSERT_TRUE(after.isEmpty()) << after.toStdString();

    const ClassModel model = load_class(folder, QDateTime::currentDateTime());
    // The whole text is compared, in order of key, so a pupil added to the scenarios needs a line
    // here too. A pupil with too few sums still gets a line, with words in place of an advice
    // code.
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
    // The reset takes no sums out of the trail: all six are still there. Diagnosed from 0 they
    // give "quotient", while the advice above, which heeds the reset, says "goed-op-weg".
    EXPECT_EQ(hanna->record.trail.sums.size(), 6U);
    EXPECT_EQ(diagnose(hanna->record.trail.sums, 0).codes_text(), QStringLiteral("quotient"));

    // The printed page of the pupil says it in its sentence.
    const auto rosa = std::find_if(model.pupils.begin(), model.pupils.end(), [](const Pupil& p) {
        return p.record.key == QLatin1String("rosaRes");
    });
    // The report wants the pupil's place in model.pupils, so the iterator is turned into an index.
    const QStringList page =
        pupil_report(model, static_cast<size_t>(rosa - model.pupils.begin())).lines;
    EXPECT_TRUE(page.contains(QStringLiteral(
        "Advies: Vindt de rest niet: in 3 van de 3 sommen een foute rest (3 keer). De oefenset: "
        "elke som heeft een rest die geen 0 is.")))
        << page.join(QLatin1Char('\n')).toStdString();

    // The CSV's column 17 says the same, in the overview's order (by name).
    const QStringList lines =
        QString::fromUtf8(class_csv(model)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // A heading and nine pupils make ten lines; the empty piece after a closing line break is
    // skipped and does not count.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(";Let op;Advies"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("gerda groot;")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(";te-grote-happen")));
    // Sixteen semicolons part seventeen columns, which makes the advice at the end of the line
    // column 17.
    EXPECT_EQ(lines[1].count(QLatin1Char(';')), 16);
}

// A file that cannot be read gives the same empty bytes as an empty file, so two equal reads do
// not prove that a file was written; the tests also look at what the bytes hold.
QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// --maak through the command line's task, as a school's script runs it.
int make(const QString& folder, const QStringList& values, QString* message) {
    Invocation in;
    in.folder = folder;
    in.values = values;
    return make_task().run(in, message);
}

// Every pupil of the class is taken in turn: one with too few sums must be refused, and any other
// must get twenty different sums that suit the advice and never become easier in their least
// number of bites.
TEST(ClassAdvice, APersonalSetForEveryAdvice) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("klas"));
    const QString made = make_class(folder, QStringLiteral("advice"));
    ASSERT_TRUE(made.isEmpty()) << made.toStdString();
    const ClassModel model = load_class(folder, QDateTime::currentDateTime());
    for (const Pupil* p : pupils_by_key(model)) {
        const QString key = p->record.key;
        SCOPED_TRACE(key.toStdString());
        const QString path = dir.filePath(key + QStringLiteral(".hpm"));
        // The seed is fixed at 1, so that a second run with the same values can be compared byte
        // for byte.
        const QStringList values = {QStringLiteral("20"),     QStringLiteral("--voor"), key,
                                    QStringLiteral("--zaad"), QStringLiteral("1"),      path};
        QString message;
        // Without an advice there is nothing to aim the set at. The task must fail and may not
        // leave a file behind, not even an empty one.
        if (p->summary.advice.too_few()) {
            EXPECT_EQ(make(folder, values, &message), exit_failed);
            EXPECT_FALSE(QFile::exists(path));
            continue;
        }
        ASSERT_EQ(make(folder, values, &message), exit_ok) << message.toStdString();
        const QByteArray bytes = file_bytes(path);
        // The second run writes to the same path, so it also shows that an existing file is no
        // reason to fail.
        ASSERT_EQ(make(folder, values, &message), exit_ok);
        EXPECT_EQ(file_bytes(path), bytes);
        EXPECT_TRUE(check_problem_set(bytes).clean());

        const std::optional<PersonalAim> aim = personal_aim(p->summary.advice);
        ASSERT_TRUE(aim);
        const QStringList lines =
            QString::fromLatin1(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 20);
        std::set<std::pair<int, int>> seen;
        // Holds the least number of bites of the line before, so the sums may only stay level or
        // climb: 2, 2, 3 passes and 3, 2 does not. Starting at 0 lets the first line through.
        int bites = 0;
        for (const QString& line : lines) {
            const int dividend = line.section(QLatin1Char(','), 0, 0).toInt();
            const int divisor = line.section(QLatin1Char(','), 1, 1).toInt();
            // insert() says false for a pair that is already in the set, which catches a sum given
            // twice.
            EXPECT_TRUE(seen.insert({dividend, divisor}).second) << line.toStdString();
            EXPECT_TRUE(trainer_works_sum(dividend, divisor)) << line.toStdString();
            EXPECT_GE(trainer_min_bites(dividend, divisor), bites) << line.toStdString();
            bites = trainer_min_bites(dividend, divisor);
            // With a difficulty, each of the twenty sums must have that difficulty's property; one
            // ordinary sum among them is an error. Without one, only the size of the dividend is
            // looked at.
            if (aim->difficulty)
                EXPECT_TRUE(
                    has_property(difficulty_row(*aim->difficulty).property, dividend, divisor))
                    << line.toStdString();
            else  // the class worked 100 : 7; now a digit more
                EXPECT_TRUE(dividend >= 1000 && dividend <= 9999) << line.toStdString();
        }
    }
    QString message;
    // A key that no pupil has fails with the same exit status as a pupil with too few sums.
    EXPECT_EQ(make(folder,
                   {QStringLiteral("20"), QStringLiteral("--voor"), QStringLiteral("niemand"),
                    dir.filePath(QStringLiteral("x.hpm"))},
                   &message),
              exit_failed);
    // A set for a pupil takes its properties from the advice, so a property given by hand clashes
    // with it. Parsing alone finds this, and the message begins with the option concerned.
    EXPECT_TRUE(parse_make_command({QStringLiteral("20"), QStringLiteral("--voor"),
                                    QStringLiteral("gijsGoe"), QStringLiteral("--rest"),
                                    QStringLiteral("ja"), QStringLiteral("x.hpm")})
                    .error.startsWith(QStringLiteral("--voor:")));
}

// A gate that finds every pupil at work on LOKAAL-07.
class BusyGate : public PupilGate {
  public:
    // The text put in why comes back in the caller's list of busy pupils, as "gerdaGro (op
    // LOKAAL-07)".
    Entry enter(const QString&, QString* why) override {
        *why = QStringLiteral("LOKAAL-07");
        return Entry::busy;
    }
    void leave(const QString&) override {}
};

// Every file of the folder with its bytes.
std::map<QString, QByteArray> folder_bytes(const QString& folder) {
    // Two of these maps are equal only when the same names hold the same bytes, so a file added,
    // removed or changed in the folder itself shows up.
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        files[name] = file_bytes(QDir(folder).filePath(name));
    return files;
}

// One folder goes through all the steps, each building on the last: refused while busy, assigned,
// assigned again, worked by the trainer, taken back, and taken back once more with nothing left to
// restore.
TEST(ClassAdvice, AssignedWorkedAndTakenBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("klas"));
    const QString made = make_class(folder, QStringLiteral("advice"));
    ASSERT_TRUE(made.isEmpty()) << made.toStdString();
    const QString key = QStringLiteral("gerdaGro");
    const QString ini = QDir(folder).filePath(key + QStringLiteral(".ini"));
    // Gerda was at sum 2 of the class's set.
    ASSERT_TRUE(write_ini_string(QStringLiteral("sommen"), QStringLiteral("volgende_som"),
                                 QStringLiteral("2"), ini));
    // Read after the next sum was set to 2. Assigning sets it to 1, so finding 2 again at the end
    // proves that it was restored and not merely left alone.
    const IniDocument before = read_ini_file(ini);

    QString problem;
    const std::vector<Sum> sums = personal_sums(folder, key, 20, 1, &problem);
    ASSERT_EQ(sums.size(), 20U) << problem.toStdString();

    // Signed in elsewhere: skipped and named, nothing written.
    const auto untouched = folder_bytes(folder);
    BusyGate busy;
    // The keys and the sets are lists side by side: one set of sums for each key.
    PupilWrites w = assign_personal_sets(folder, {key}, {sums}, &busy);
    EXPECT_TRUE(w.written.isEmpty());
    EXPECT_EQ(w.busy, QStringList{QStringLiteral("gerdaGro (op LOKAAL-07)")});
    EXPECT_EQ(folder_bytes(folder), untouched);
    // Going back must respect the gate as well, since it writes the same pupil's settings.
    w = back_to_class_set(folder, {key}, &busy);
    EXPECT_EQ(w.busy.size(), 1);
    EXPECT_EQ(folder_bytes(folder), untouched);

    LockGate gate(folder, [](qint64) { return true; });
    w = assign_personal_sets(folder, {key}, {sums}, &gate);
    ASSERT_EQ(w.written, QStringList{key}) << w.report().toStdString();
    ASSERT_TRUE(w.failed.isEmpty()) << w.report().toStdString();
    IniDocument now = read_ini_file(ini);
    const QString sommen = QStringLiteral("sommen");
    EXPECT_EQ(now.read_string(sommen, QStringLiteral("sommenbestand")),
              QStringLiteral("oefen-gerdaGro.hpm"));
    // The place in the set and maxsomeff belong to the set being worked, so a new set starts them
    // afresh. The totals and scores below belong to the pupil and must stay as they were.
    EXPECT_EQ(now.read_int(sommen, QStringLiteral("volgende_som")), 1);
    EXPECT_EQ(now.read_int(sommen, QStringLiteral("maxsomeff")), 0);
    for (const char* k : {"tot.tijd", "somcnteff"})
        EXPECT_EQ(now.value(sommen, QString::fromUtf8(k)),
                  before.value(sommen, QString::fromUtf8(k)))
            << k;
    for (const char* k : {"tijdscore", "accscore", "eff1score", "eff2score"})
        EXPECT_EQ(now.value(QStringLiteral("score"), QString::fromUtf8(k)),
                  before.value(QStringLiteral("score"), QString::fromUtf8(k)))
            << k;
    EXPECT_TRUE(
        check_problem_set(file_bytes(QDir(folder).filePath(QStringLiteral("oefen-gerdaGro.hpm"))))
            .clean());
    // The class is loaded again, because the model is a picture of the files at the time of
    // loading.
    const ClassModel model = load_class(folder, QDateTime::currentDateTime());
    const auto gerda = std::find_if(model.pupils.begin(), model.pupils.end(),
                                    [&](const Pupil& p) { return p.record.key == key; });
    ASSERT_NE(gerda, model.pupils.end());
    EXPECT_TRUE(mark_texts(*gerda, model.problem_set)
                    .contains(QStringLiteral("eigen sommenbestand oefen-gerdaGro.hpm (de klas: "
                                             "sommen.hpm)")));
    // The pupil's total now comes from the twenty sums of the personal set, not from the class's
    // set.
    EXPECT_EQ(gerda->summary.valid_total, 20);

    // A second set keeps what the first one remembered of the class's set.
    w = assign_personal_sets(folder, {key}, {sums}, &gate);
    // Were the first personal set remembered here as the class's, going back would end at
    // oefen-gerdaGro.hpm and the checks at the end would fail.
    ASSERT_EQ(w.written, QStringList{key});

    // The trainer works the set from the next sign-in on.
    QProcess runner;
    runner.start(QStringLiteral(HAPMOLEN_SCENARIO_RUNNER),
                 {QStringLiteral("--folder"), folder,
                  QStringLiteral(HAPMOLEN_KLAS_SOURCE "/advice/signin/gerda_signs_in.scn")});
    // The exit code and the output are complete only once the process has ended; a minute is the
    // longest the test waits.
    ASSERT_TRUE(runner.waitForFinished(60000));
    ASSERT_EQ(runner.exitCode(), 0) << runner.readAllStandardError().toStdString();
    const QString transcript = QString::fromUtf8(runner.readAllStandardOutput());
    // Takes the dividend and the divisor from the label that shows the sum, allowing for the
    // spaces that pad the numbers.
    static const QRegularExpression first_sum(QStringLiteral(R"re(Label1 " *(\d+) : *(\d+)")re"));
    const auto shown = first_sum.match(transcript);
    ASSERT_TRUE(shown.hasMatch()) << transcript.toStdString();
    EXPECT_EQ(shown.captured(1).toInt(), sums.front().dividend);
    EXPECT_EQ(shown.captured(2).toInt(), sums.front().divisor);
    EXPECT_TRUE(transcript.contains(QStringLiteral("Panel3D4 \" Som  1,")));

    w = back_to_class_set(folder, {key}, &gate);
    ASSERT_EQ(w.written, QStringList{key}) << w.report().toStdString();
    ASSERT_TRUE(w.failed.isEmpty()) << w.report().toStdString();
    now = read_ini_file(ini);
    EXPECT_EQ(now.read_string(sommen, QStringLiteral("sommenbestand")),
              QStringLiteral("sommen.hpm"));
    // Back at 2, although assigning had put it at 1 and the trainer has run on the folder since.
    EXPECT_EQ(now.read_int(sommen, QStringLiteral("volgende_som")), 2);
    EXPECT_EQ(now.value(sommen, QStringLiteral("maxsomeff")),
              before.value(sommen, QStringLiteral("maxsomeff")));
    // What was remembered is dropped once it has been used, so that a second return cannot put old
    // settings over newer ones.
    EXPECT_FALSE(read_reset_memory(folder).class_set(key));
    // Nothing remembered: nothing to go back to, nothing written.
    const auto back = folder_bytes(folder);
    w = back_to_class_set(folder, {key}, &gate);
    EXPECT_TRUE(w.written.isEmpty());
    // A pupil with nothing to go back to is reported as failed, not passed over in silence.
    EXPECT_EQ(w.failed.size(), 1);
    EXPECT_EQ(folder_bytes(folder), back);
}

}  // namespace
}  // namespace hpm::klas

#endif
