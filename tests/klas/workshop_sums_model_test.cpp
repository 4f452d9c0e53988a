// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop/workshop_sums_model.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/files.h"
#include "workshop/problem_set_users.h"

namespace hpm::klas {
namespace {

using hpm::testing::write_file;

QStringList verdicts(const SumsTableModel& m) {
    QStringList v;
    for (int r = 0; r < m.rowCount(); ++r)
        v << m.data(m.index(r, SumsTableModel::verdict_column), Qt::DisplayRole).toString();
    return v;
}

const QString valid = QStringLiteral("geldig");

TEST(SumsTableModel, VerdictsFollowEveryEdit) {
    SumsTableModel m;
    m.set_bytes("900000,2\r\n 84 , 4 \r\n5,0\r\nvier\r\n");
    EXPECT_EQ(verdicts(m),
              (QStringList{QStringLiteral("Deeltal te groot vergeleken bij deler."), valid,
                           QStringLiteral("Deeltal te groot vergeleken bij deler."),
                           QStringLiteral("geen getal")}));
    EXPECT_EQ(m.data(m.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("84"));
    EXPECT_EQ(m.data(m.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("4"));
    EXPECT_EQ(m.data(m.index(3, 0), Qt::DisplayRole).toString(), QStringLiteral("vier"));
    EXPECT_TRUE(m.data(m.index(2, 1), SumsTableModel::not_valid_role).toBool());

    // Typing a divisor makes the sum valid; letters make it unreadable.
    EXPECT_TRUE(
        m.setData(m.index(2, SumsTableModel::divisor_column), QStringLiteral("4"), Qt::EditRole));
    EXPECT_EQ(verdicts(m)[2], valid);
    EXPECT_TRUE(
        m.setData(m.index(1, SumsTableModel::divisor_column), QStringLiteral("4a"), Qt::EditRole));
    EXPECT_EQ(verdicts(m)[1], QStringLiteral("geen getal"));
    EXPECT_EQ(m.summary(), QStringLiteral("1 van de 4 regels is een geldige som"));

    // Order matters: a negative sum before it lets pass A pass 900000,2 by.
    m.add_row(0);
    EXPECT_EQ(verdicts(m)[0], QStringLiteral("lege regel"));
    m.setData(m.index(0, 0), QStringLiteral("-5"), Qt::EditRole);
    m.setData(m.index(0, 1), QStringLiteral("3"), Qt::EditRole);
    EXPECT_EQ(verdicts(m)[1], valid);
    EXPECT_TRUE(m.move_row(0, 1));
    EXPECT_EQ(verdicts(m)[0], QStringLiteral("Deeltal te groot vergeleken bij deler."));
    EXPECT_FALSE(m.move_row(0, -1));
    m.remove_row(1);
    EXPECT_EQ(m.lines(), (QStringList{QStringLiteral("900000,2"), QStringLiteral("84,4a"),
                                      QStringLiteral("5,4"), QStringLiteral("vier")}));
}

TEST(SumsTableModel, ALineThatIsNoSumKeepsBothCellsWhileItIsMended) {
    SumsTableModel m;
    m.set_bytes("84,4\r\n97,3\r\n");
    m.setData(m.index(0, 0), QStringLiteral("8a"), Qt::EditRole);
    EXPECT_EQ(m.data(m.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("4"));
    m.setData(m.index(0, 0), QStringLiteral("85"), Qt::EditRole);
    EXPECT_EQ(m.lines().front(), QStringLiteral("85,4"));
    EXPECT_EQ(verdicts(m).front(), valid);
}

TEST(SumsTableModel, UntouchedRowsKeepTheirText) {
    SumsTableModel m;
    m.set_bytes(" 84 , 4 \n97\t3\n\n");
    m.setData(m.index(1, 0), QStringLiteral("98"), Qt::EditRole);
    EXPECT_EQ(m.lines(),
              (QStringList{QStringLiteral(" 84 , 4 "), QStringLiteral("98,3"), QString()}));
    EXPECT_EQ(verdicts(m)[2], QStringLiteral("telt niet mee"));
}

QByteArray pupil(const char* name, int next, const char* set) {
    return QByteArray("[instellingen]\r\nhele_naam=") + name +
           "\r\n[sommen]\r\nvolgende_som=" + QByteArray::number(next) + "\r\nsommenbestand=" + set +
           "\r\n";
}

TEST(ProblemSetUsers, ThePupilsPartWayThroughTheSet) {
    QTemporaryDir dir;
    write_file(dir.filePath(QStringLiteral("init.ini")),
               "[instellingen]\r\nsommenbestand=sommen.hpm\r\n");
    write_file(dir.filePath(QStringLiteral("sommen.hpm")), "84,4\r\n97,3\r\n75,5\r\n");
    write_file(dir.filePath(QStringLiteral("tafels.hpm")), "84,4\r\n97,3\r\n");
    write_file(dir.filePath(QStringLiteral("annaSmi.ini")), pupil("anna smit", 3, "sommen.hpm"));
    write_file(dir.filePath(QStringLiteral("pietJan.ini")), pupil("piet jansen", 4, "sommen.hpm"));
    write_file(dir.filePath(QStringLiteral("keesBos.ini")), pupil("kees bos", 2, "TAFELS.hpm"));
    write_file(dir.filePath(QStringLiteral("kleuren.ini")), "[kleuren]\r\nrood=1\r\n");
    EXPECT_EQ(pupils_working_through(dir.path(), dir.filePath(QStringLiteral("sommen.hpm"))),
              (QStringList{QStringLiteral("annaSmi"), QStringLiteral("keesBos")}));
    EXPECT_EQ(pupils_working_through(dir.path(), dir.filePath(QStringLiteral("tafels.hpm"))),
              QStringList{QStringLiteral("keesBos")});
    EXPECT_TRUE(
        pupils_working_through(dir.path(), dir.filePath(QStringLiteral("nieuw.hpm"))).isEmpty());
    EXPECT_TRUE(overwrite_question(0).isEmpty());
    EXPECT_TRUE(overwrite_question(2).startsWith(QStringLiteral("2 leerlingen werken nog")));
}

}  // namespace
}  // namespace hpm::klas
