// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/pupil_tables.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>

#include "klas/command_line.h"

namespace hpm::klas {
namespace {

// A log of one whole session with the given sums, each with a worksheet line of its own.
PupilRecord pupil_with(const std::vector<int>& log_sums, const std::vector<int>& trail_sums) {
    // The log is built as text and goes through parse_session_log, so worksheets arrive as the
    // reader delivers them; the trail sums are filled in directly. The two lists are independent,
    // which lets a test make log and trail disagree.
    QByteArray log =
        "nieuwe sessie van: jan\r\nsessie gestart op: 1-12-2026 09:00:00\r\n"
        "Level: 1++\r\n\r\n";
    for (int n : log_sums)
        log += "\r\n     blad " + QByteArray::number(n) + "\r\n\r\nduur som " +
               QByteArray::number(n) + ": 12   sec. \r\nscore som : 2/2=100 %\r\n\r\n";
    log += "duur sessie      : 60   sec.\r\naccscore :  80 %\r\n" + QByteArray(78, '-') + "\r\n";
    PupilRecord p;
    p.log = parse_session_log(log);
    for (int n : trail_sums) {
        TrailSum t;
        t.sum_number = n;
        p.trail.sums.push_back(t);
    }
    return p;
}

// The index is a place in the list of sums, not a sum number: 2 in {1, 2, 4} gives blad 4. When
// the counts differ nothing is paired, so {1, 2} against {1, 2, 3} is refused even at index 0,
// though sum 1 is in both. Without sums the text is empty instead of a message.
TEST(PupilTables, WorksheetOnlyWhereLogAndTrailPair) {
    struct Case {
        const char* what;
        std::vector<int> log;
        std::vector<int> trail;
        int index;
        const char* text;
    } cases[] = {
        {"paired", {1, 2, 4}, {1, 2, 4}, 2, "     blad 4"},
        {"the trail has a sum more", {1, 2}, {1, 2, 3}, 0, "niet te koppelen"},
        {"the log has a sum more", {1, 2, 3}, {1, 2}, 0, "niet te koppelen"},
        {"same count, other sums", {1, 2}, {1, 3}, 1, "niet te koppelen"},
        {"no sums at all", {}, {}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(worksheet_text(pupil_with(c.log, c.trail), c.index), QString::fromUtf8(c.text));
    }
}

// A row holds the label, the count in the chosen sum and the total over the trail. For the first
// kind the chosen sum, index 1, has one move and the other sum two, so its row reads 1 and 3.
// Kinds that total zero get no row, hence two rows.
TEST(PupilTables, MovesPerSumAndInTotalLeaveOutWhatNeverHappened) {
    PupilRecord p = pupil_with({}, {1, 2});
    p.trail.sums[0].moves[0] = 2;
    p.trail.sums[1].moves[0] = 1;
    p.trail.sums[1].moves[move_kinds - 1] = 3;
    const TextTable one = moves_table(p, 1);
    ASSERT_EQ(one.rows.size(), 2u);
    EXPECT_EQ(one.rows[0],
              (QStringList{move_kind_labels()[0], QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_EQ(one.rows[1], (QStringList{move_kind_labels()[move_kinds - 1], QStringLiteral("3"),
                                        QStringLiteral("3")}));
    // Without a chosen sum only the totals.
    EXPECT_EQ(moves_table(p, -1).rows[0][1], QString());
}

TEST(PupilTables, SessionsAndSettings) {
    const PupilRecord p = pupil_with({1, 2}, {1, 2});
    const TextTable sessions = sessions_table(p);
    ASSERT_EQ(sessions.rows.size(), 1u);
    // The 60 seconds show as one minute, scores that the log lacks stay empty, and the closing 2
    // matches the two sums.
    EXPECT_EQ(sessions.rows[0],
              (QStringList{QStringLiteral("1"), QStringLiteral("1-12-2026 09:00:00"),
                           QStringLiteral("0 u 01 min"), QStringLiteral("80"), QString(), QString(),
                           QString(), QStringLiteral("2")}));
    // Every key of a pupil file has its meaning, also when the file lacks the value.
    PupilRecord with_values = p;
    // The second value, Unknown, has to show as (ontbreekt); rows beyond these two values still
    // need a meaning in their third column.
    with_values.ini.values = {QStringLiteral("jan"), QStringLiteral("Unknown")};
    const TextTable settings = settings_table(with_values);
    for (const QStringList& row : settings.rows) EXPECT_FALSE(row[2].isEmpty());
    ASSERT_GE(settings.rows.size(), 2u);
    EXPECT_EQ(settings.rows[0][1], QStringLiteral("jan"));
    EXPECT_EQ(settings.rows[1][1], QStringLiteral("(ontbreekt)"));
}

// The folder chosen with "Map openen…" is used next time, unless --map says otherwise or the
// folder has gone.
TEST(ClassFolderChoice, RememberedFolderComesAfterMap) {
    // Has to come before the first remember_class_folder: from here on Qt's standard paths point
    // to test locations instead of the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir remembered;
    QTemporaryDir map;
    QTemporaryDir executable;
    remember_class_folder(remembered.path());
    QString problem;
    EXPECT_EQ(chosen_class_folder({}, executable.path(), &problem),
              QDir::toNativeSeparators(remembered.path()));
    EXPECT_TRUE(problem.isEmpty());
    EXPECT_EQ(chosen_class_folder(map.path(), executable.path(), &problem),
              QDir::toNativeSeparators(map.path()));
    remember_class_folder(remembered.path() + QStringLiteral("/weg"));
    // Where the choice falls back to is left open; it just may not be the folder that is gone.
    EXPECT_NE(chosen_class_folder({}, executable.path(), &problem),
              QDir::toNativeSeparators(remembered.path() + QStringLiteral("/weg")));
    // A missing --map is not passed over in silence: a path still comes back, with problem set.
    EXPECT_TRUE(chosen_class_folder(map.path() + QStringLiteral("/weg"), {}, &problem).size() > 0);
    EXPECT_TRUE(problem.startsWith(QStringLiteral("De klasmap bestaat niet")));
    // Clears the stored choice, so a later run does not begin with a folder that no longer exists.
    remember_class_folder({});
}

}  // namespace
}  // namespace hpm::klas
