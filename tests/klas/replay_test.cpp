// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/replay.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "core/text_file.h"
#include "klas/class_model.h"
#include "klas/pupil_record.h"
#include "klas/pupil_tables.h"
#include "machine/machine_window.h"
#include "replay/action_words.h"
#include "replay/replay_command.h"
#include "replay_class_suite.h"

namespace hpm::klas {
namespace {

const QString& key = hpm::testing::replay_pupil_key;

// The class folder the real trainer makes from the scenarios of replay/, one session each,
// made once for all the tests here.
class ReplayClass : public hpm::testing::ReplayClassSuite {
  protected:
    static QString path(const QString& name) { return QDir(folder_->path()).filePath(name); }
    static QByteArray bytes(const QString& name) {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A copy of the class folder with the pupil's log replaced.
    static QString folder_with_log(QTemporaryDir& into, const QByteArray& log) {
        for (const QString& name : QDir(folder_->path()).entryList(QDir::Files)) {
            QFile::copy(path(name), QDir(into.path()).filePath(name));
        }
        QFile f(QDir(into.path()).filePath(key + QStringLiteral(".log")));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(log);
        return into.path();
    }
};

TEST_F(ReplayClass, EveryCompletedSumReplaysEqualAndEveryCodeIsThere) {
    QString out;
    QString message;
    EXPECT_EQ(run_replay(folder_->path(), key, &out, &message), 0) << message.toStdString();
    EXPECT_EQ(out, QStringLiteral("sessie 1 som 1: gelijk\n"
                                  "sessie 1 som 2: gelijk\n"
                                  "sessie 1 som 2: gelijk\n"
                                  "sessie 1 som 3: gelijk\n"
                                  "sessie 2 som 4: gelijk\n"
                                  "sessie 2 som 5: gelijk\n"
                                  "sessie 3 som 6: gelijk\n"
                                  "sessie 3 som 7: gelijk\n"
                                  "sessie 4 som 8: gelijk\n"
                                  "9 van de 9 sommen gelijk\n"));

    // The folder is only a proof while it holds every code the trainer writes.
    const PupilRecord pupil = read_pupil(folder_->path(), key, LogText::kept);
    std::set<QString> seen;
    for (const LogSum* sum : log_sums(pupil)) {
        const LoggedSum t = read_logged_sum(sum_lines(pupil.log, *sum));
        ASSERT_FALSE(t.fault) << sum_fault_text(*t.fault).toStdString();
        for (const LoggedAction& a : t.actions) seen.insert(a.code);
    }
    EXPECT_EQ(seen.size(), action_code_table.size());

    // Each sum knows where its heading stands in the log file.
    const QStringList file_lines = split_lines(decode_text(bytes(key + QStringLiteral(".log"))));
    const PupilReplay r = replay_pupil(read_pupil(folder_->path(), key, LogText::kept));
    ASSERT_EQ(r.sums.size(), 9u);
    for (const SumReplay& s : r.sums) {
        ASSERT_GE(s.log_line, 1);
        EXPECT_EQ(file_lines.value(s.log_line - 1), s.lines.first()) << s.log_sum;
    }
    for (const QString& code : seen) EXPECT_TRUE(is_action_code(code)) << code.toStdString();
}

TEST_F(ReplayClass, AChangedLogDiffersAtItsFirstDifferentLine) {
    const struct {
        const char* what;
        QByteArray from;
        QByteArray to;
        int sum;  // among the log's completed sums
        int line;
    } cases[] = {
        // With one factor button a bite, "1 x" cannot follow "10 x": the code's own line.
        {"press that could not be made", "                      10x   10x  eraf ",
         "                      10x    1x  eraf ", 1, 4},
        // With several a bite it can: the bite of 76 in place of 85 shows on the bite line.
        {"smaller bite", "   co2   10x   10x   10x   10x   10x ",
         "   co2   10x   10x   10x   10x    1x ", 6, 7},
        {"answer to the herstel question", "  tgrh   nkl ", " tgrnh   nkl ", 0, 7},
        {"heading", "      100 :    7 =    14", "      100 :    7 =    15", 0, 1},
        {"unknown code", "   1x    1x  tklh ", "   1x    1x  tkxh ", 0, 14},
    };
    const QByteArray log = bytes(key + QStringLiteral(".log"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(log.count(c.from), 1);
        QByteArray changed = log;
        changed.replace(c.from, c.to);
        QTemporaryDir copy;
        const PupilReplay r =
            replay_pupil(read_pupil(folder_with_log(copy, changed), key, LogText::kept));
        ASSERT_EQ(r.sums.size(), 9u);
        for (const SumReplay& s : r.sums) {
            if (s.log_sum == c.sum) {
                EXPECT_EQ(s.verdict, ReplayVerdict::differs);
                EXPECT_EQ(s.line, c.line) << s.reason.toStdString();
                EXPECT_EQ(replay_line(s), QStringLiteral("sessie %1 som %2: wijkt af bij regel %3")
                                              .arg(s.session)
                                              .arg(s.sum_number)
                                              .arg(c.line));
            } else {
                EXPECT_EQ(s.verdict, ReplayVerdict::equal) << s.log_sum;
            }
        }
        QString out;
        QString message;
        EXPECT_EQ(run_replay(copy.path(), key, &out, &message), 1);
        EXPECT_TRUE(out.endsWith(QStringLiteral("8 van de 9 sommen gelijk\n")));
    }
}

TEST_F(ReplayClass, ATornLogReplaysItsWholeSessions) {
    // Cut in the middle of the last session: its sum is left out, the trail's extra header
    // pairs with nothing, and the sums before it still find their own.
    const QByteArray log = bytes(key + QStringLiteral(".log"));
    const qsizetype last = log.lastIndexOf("nieuwe sessie van");
    QTemporaryDir copy;
    const PupilReplay r = replay_pupil(read_pupil(
        folder_with_log(copy, log.left(last + (log.size() - last) / 2)), key, LogText::kept));
    ASSERT_TRUE(r.readable);
    ASSERT_EQ(r.sums.size(), 8u);
    for (const SumReplay& s : r.sums) EXPECT_EQ(s.verdict, ReplayVerdict::equal) << s.log_sum;
    EXPECT_EQ(r.sums.back().sum_number, 7);
}

// A power cut in the last sum of the third session, and the fourth appended after it: the
// torn block's whole sum replays, only the cut one is left out, and the overview still counts
// whole sessions alone.
TEST_F(ReplayClass, ATornBlockReplaysTheSumsItCompleted) {
    const QByteArray log = bytes(key + QStringLiteral(".log"));
    const qsizetype fourth = log.lastIndexOf("nieuwe sessie van");
    const qsizetype cut = log.lastIndexOf("duur som ", fourth) - 40;
    const qsizetype third = log.lastIndexOf("nieuwe sessie van", cut);
    ASSERT_GT(log.lastIndexOf("duur som ", cut), third) << "the third session has two sums";
    QTemporaryDir copy;
    const QString torn = folder_with_log(copy, log.left(cut) + "\r\n" + log.mid(fourth));

    const PupilReplay whole = replay_pupil(read_pupil(folder_->path(), key, LogText::kept));
    const PupilReplay r = replay_pupil(read_pupil(torn, key, LogText::kept));
    ASSERT_TRUE(r.readable);
    ASSERT_EQ(whole.sums.size(), 9u);
    ASSERT_EQ(r.sums.size(), 8u);
    for (const SumReplay& s : r.sums) EXPECT_EQ(s.verdict, ReplayVerdict::equal) << s.log_sum;
    // Whole sums keep their session; the one cut off is the third session's last.
    std::vector<std::pair<int, int>> expected;
    for (const SumReplay& s : whole.sums) expected.emplace_back(s.session, s.sum_number);
    expected.erase(expected.end() - 2);
    std::vector<std::pair<int, int>> got;
    for (const SumReplay& s : r.sums) got.emplace_back(s.session, s.sum_number);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(got[6].first, 3);

    const ClassModel model = load_class(torn, QDateTime::currentDateTime());
    ASSERT_EQ(model.pupils.size(), 1u);
    EXPECT_EQ(model.pupils[0].summary.sessions, 3);
}

TEST_F(ReplayClass, ASumWithoutItsHeaderIsNotReplayed) {
    const QByteArray dat = bytes(key + QStringLiteral(".dat"));
    QTemporaryDir copy;
    folder_with_log(copy, bytes(key + QStringLiteral(".log")));
    QFile f(QDir(copy.path()).filePath(key + QStringLiteral(".dat")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The trail keeps only its first sum.
    f.write(dat.left(dat.indexOf("testLee", 10)));
    f.close();
    QString out;
    QString message;
    EXPECT_EQ(run_replay(copy.path(), key, &out, &message), 1);
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.first(), QStringLiteral("sessie 1 som 1: gelijk"));
    EXPECT_EQ(lines[1], QStringLiteral("sessie 1 som 2: niet na te spelen (Het spoorbestand "
                                       "heeft geen kopregel voor deze som.)"));
    EXPECT_EQ(lines.last(), QStringLiteral("1 van de 9 sommen gelijk"));
}

// A trail that lost a header from its middle: the sums before and after it still pair, and
// the pupil's tables show each trail sum the block its replay replays, in the same session.
TEST_F(ReplayClass, TablesAndReplayPairAlikeWhenTheCountsDiffer) {
    const QByteArray dat = bytes(key + QStringLiteral(".dat"));
    qsizetype third = 0;
    for (int k = 0; k < 3; ++k) third = dat.indexOf("testLee", third + 1);
    const qsizetype fourth = dat.indexOf("testLee", third + 1);
    ASSERT_GT(fourth, third);
    QTemporaryDir copy;
    folder_with_log(copy, bytes(key + QStringLiteral(".log")));
    QFile f(QDir(copy.path()).filePath(key + QStringLiteral(".dat")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dat.left(third) + dat.mid(fourth));
    f.close();

    const PupilRecord pupil = read_pupil(copy.path(), key, LogText::kept);
    ASSERT_EQ(pupil.trail.sums.size(), 8u);
    const PupilReplay r = replay_pupil(pupil);
    ASSERT_EQ(r.sums.size(), 9u);
    const std::vector<SumSession> sessions = trail_sum_sessions(pupil);
    int replayed = 0;
    for (const SumReplay& s : r.sums) {
        if (s.header < 0) {
            EXPECT_EQ(s.verdict, ReplayVerdict::not_replayable);
            continue;
        }
        ++replayed;
        EXPECT_EQ(s.verdict, ReplayVerdict::equal) << s.log_sum;
        EXPECT_EQ(worksheet_text(pupil, s.header), s.lines.join(QLatin1Char('\n')));
        EXPECT_EQ(sessions[static_cast<size_t>(s.header)].block, s.session);
    }
    EXPECT_EQ(replayed, 8);
}

TEST_F(ReplayClass, ASumTheTrainerWouldSkipIsNotReplayed) {
    // Log and trail agree on a sum no problem set may hold: it is not set up, and nothing is
    // written for it.
    QByteArray log = bytes(key + QStringLiteral(".log"));
    QByteArray dat = bytes(key + QStringLiteral(".dat"));
    log.replace("      100 :    7 =    14", "  2000000 :    7 =    14");
    dat.replace(" 1     100      7 ", " 1 2000000      7 ");
    QTemporaryDir copy;
    folder_with_log(copy, log);
    QFile f(QDir(copy.path()).filePath(key + QStringLiteral(".dat")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dat);
    f.close();
    const QStringList files = QDir(copy.path()).entryList(QDir::Files);
    const PupilReplay r = replay_pupil(read_pupil(copy.path(), key, LogText::kept));
    ASSERT_EQ(r.sums.size(), 9u);
    EXPECT_EQ(r.sums[0].verdict, ReplayVerdict::not_replayable);
    EXPECT_EQ(r.sums[0].reason,
              QStringLiteral("De kopregel in het spoorbestand noemt geen geldige som."));
    EXPECT_EQ(r.sums[1].verdict, ReplayVerdict::equal);
    EXPECT_EQ(QDir(copy.path()).entryList(QDir::Files), files);
}

TEST_F(ReplayClass, UnknownPupilOrMissingLogCannotBeRead) {
    QString out;
    QString message;
    EXPECT_EQ(run_replay(folder_->path(), QStringLiteral("niemand"), &out, &message), 2);
    EXPECT_TRUE(message.contains(QStringLiteral("niemand")));
    EXPECT_EQ(run_replay(folder_->path(), QStringLiteral("../testLee"), &out, &message), 2);

    QTemporaryDir copy;
    folder_with_log(copy, {});
    QFile::remove(QDir(copy.path()).filePath(key + QStringLiteral(".log")));
    EXPECT_EQ(run_replay(copy.path(), key, &out, &message), 2);
    EXPECT_EQ(message, QStringLiteral("Leerling testLee heeft nog geen sessielogboek."));
    EXPECT_TRUE(out.isEmpty());
    // A log that is there but cannot be read is no log without sums.
    ASSERT_TRUE(QDir(copy.path()).mkdir(key + QStringLiteral(".log")));
    EXPECT_EQ(run_replay(copy.path(), key, &out, &message), 2);
    EXPECT_EQ(message, QStringLiteral("testLee.log is geen gewoon bestand."));
    EXPECT_TRUE(out.isEmpty());
}

TEST_F(ReplayClass, ALogWithoutASessionIsNoReplayOfNothing) {
    for (const QByteArray& log : {QByteArray("\x7f"
                                             "ELF\x02\x01\x01\0\0\0\xff\xfe",
                                             12),
                                  QByteArray("sessie gestart op: 1-12-2026 10:00:00\r\n")}) {
        QTemporaryDir copy;
        QString out;
        QString message;
        EXPECT_EQ(run_replay(folder_with_log(copy, log), key, &out, &message), 1);
        EXPECT_EQ(message,
                  QStringLiteral("In het sessielogboek van leerling testLee staat geen sessie."));
        EXPECT_TRUE(out.isEmpty());
    }
}

TEST_F(ReplayClass, StepByStepTheWindowFollowsTheLog) {
    const PupilRecord pupil = read_pupil(folder_->path(), key, LogText::kept);
    const std::vector<TrailSum> headers = parse_trail(bytes(key + QStringLiteral(".dat"))).sums;
    const LogSum& sum = *log_sums(pupil)[4];  // 402 : 7 under the classic algorithm
    const QStringList lines = sum_lines(pupil.log, sum);
    SumReplayer r(lines, headers[4]);
    int steps = 0;
    while (r.step()) {
        ++steps;
        if (r.position() == 10) {
            // The refused bite of nine presses: the hint as the pupil saw it.
            EXPECT_EQ(r.last_message(), QStringLiteral("Je kan een grotere hap maken !"));
        }
    }
    EXPECT_EQ(r.verdict(), ReplayVerdict::equal);
    EXPECT_EQ(r.position(), static_cast<int>(r.logged().actions.size()));
    EXPECT_EQ(steps, r.position());
    // The window stays on the sum as it was finished, not on the next one.
    const MachineWindow& w = r.window();
    EXPECT_EQ(w.sum_heading.text, lines.first());
    EXPECT_EQ(w.worksheet_list.items.last(), QStringLiteral("             3        57"));
    EXPECT_EQ(w.message_line.text, QStringLiteral("Goed! Je krijgt nog een som!"));
}

// The class folder of the supervisor's overview, made by the trainer through the start window
// (sessions on several days, a finished set): every pupil's sums replay alike too.
TEST_F(ReplayClass, EveryPupilOfTheOverviewsClassReplaysAlike) {
    QTemporaryDir other;
    const QString problem = hpm::testing::make_class_folder(other.path(), QStringLiteral("class"));
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    int replayed = 0;
    for (const QString& pupil : candidate_keys(other.path())) {
        const PupilReplay r = replay_pupil(read_pupil(other.path(), pupil, LogText::kept));
        for (const SumReplay& s : r.sums) {
            EXPECT_EQ(s.verdict, ReplayVerdict::equal) << pupil.toStdString() << " " << s.log_sum;
            ++replayed;
        }
    }
    EXPECT_GE(replayed, 5);
}

// A log past the read cap: its sums still show and replay as they did, though the class read
// keeps none of its text.
TEST_F(ReplayClass, ALogPastTheCapStillShowsAndReplaysItsSums) {
    QTemporaryDir copy;
    const QString folder = folder_with_log(copy, bytes(key + QStringLiteral(".log")));
    ASSERT_TRUE(QFile::resize(QDir(folder).filePath(key + QStringLiteral(".log")),
                              max_pupil_file_bytes + 1024 * 1024));

    const PupilRecord whole = read_pupil(folder_->path(), key, LogText::kept);
    const PupilRecord cut = read_pupil(folder, key, LogText::kept);
    EXPECT_TRUE(cut.errors.contains(key + QStringLiteral(".log is groter dan 64 MB; de rest is "
                                                         "niet gelezen.")))
        << cut.errors.join(u'\n').toStdString();
    ASSERT_EQ(cut.trail.sums.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(worksheet_text(cut, i), worksheet_text(whole, i)) << i;
        EXPECT_TRUE(worksheet_text(cut, i).contains(QStringLiteral("somaf"))) << i;
    }
    const PupilReplay r = replay_pupil(read_pupil(folder, key, LogText::kept));
    ASSERT_EQ(r.sums.size(), 9u);
    for (const SumReplay& s : r.sums) EXPECT_EQ(s.verdict, ReplayVerdict::equal) << s.log_sum;

    // The class keeps the counts and the error, not the text.
    const ClassModel model = load_class(folder, QDateTime::currentDateTime());
    ASSERT_EQ(model.pupils.size(), 1u);
    const PupilRecord& listed = model.pupils.front().record;
    EXPECT_TRUE(listed.log.text.isEmpty());
    EXPECT_EQ(log_sums(listed).size(), 9u);
    EXPECT_EQ(listed.errors, cut.errors);
}

// Blocks the trainer never writes: each is refused at the line where it goes wrong.
TEST(LoggedSum, DamagedBlocksNameTheirLine) {
    const QString pad(34, QLatin1Char(' '));
    const QStringList whole = {
        QStringLiteral("       84 :    4 =    21"),
        QString(),
        QStringLiteral("       80             20        0003s 0002s "),
        QStringLiteral("   ------- -                      10x  eraf "),
        QStringLiteral("        4"),
        QString(),
        pad + QStringLiteral("0001s 0002s "),
        pad + QStringLiteral("   1x somaf "),
    };
    const LoggedSum t = read_logged_sum(whole);
    ASSERT_FALSE(t.fault) << sum_fault_text(*t.fault).toStdString();
    EXPECT_EQ(t.dividend, 84);
    EXPECT_EQ(t.divisor, 4);
    ASSERT_EQ(t.actions.size(), 4u);
    EXPECT_EQ(t.actions[0].seconds, 3);
    EXPECT_EQ(t.actions[0].line, 3);
    EXPECT_EQ(t.actions[3].code, QStringLiteral("somaf "));

    const struct {
        int line;
        QString text;
        int fault_line;
        SumFaultKind kind;
    } cases[] = {
        {0, QStringLiteral("84 gedeeld door 4"), 0, SumFaultKind::heading_unreadable},
        {2, QStringLiteral("       80             20        0003s "), 3,  // one time short
         SumFaultKind::bite_counts_differ},
        {3, QStringLiteral("   ------- -                      10x  10x  "), 3,  // not a bite's end
         SumFaultKind::unexpected_code},
        {7, pad + QStringLiteral("   1x  eraf "), 7,  // a bite after the last bite
         SumFaultKind::unexpected_code},
        {7, pad + QStringLiteral("   1x    1x "), 7,
         SumFaultKind::unexpected_code},                                           // never closed
        {6, QStringLiteral("0001s 0002s "), 6, SumFaultKind::answers_unreadable},  // not indented
        {3, QStringLiteral("   ------- -  10x  eraf "), 3,  // the codes moved
         SumFaultKind::bite_codes_unreadable},
    };
    for (const auto& c : cases) {
        QStringList broken = whole;
        broken[c.line] = c.text;
        const LoggedSum b = read_logged_sum(broken);
        ASSERT_TRUE(b.fault) << c.text.toStdString();
        EXPECT_EQ(b.fault->line, c.fault_line) << c.text.toStdString();
        EXPECT_EQ(b.fault->kind, c.kind) << c.text.toStdString();
        EXPECT_TRUE(b.actions.empty());
    }
    // The code a fault names is in its wording, as it stands in the block.
    QStringList unexpected = whole;
    unexpected[7] = pad + QStringLiteral("   1x    1x ");
    EXPECT_EQ(sum_fault_text(*read_logged_sum(unexpected).fault),
              QStringLiteral("Onverwachte code \"   1x \"."));
}

}  // namespace
}  // namespace hpm::klas
