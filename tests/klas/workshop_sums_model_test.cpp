// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop/workshop_sums_model.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/files.h"
#include "workshop/problem_set_users.h"
#include "workshop/workshop_settings_model.h"

namespace hpm::klas {
namespace {

using hpm::testing::write_file;

// Reads the verdict column top to bottom as the text a view would show. Each call asks the model
// afresh, so a test can call it after an edit and see what that edit did to the other rows as
// well.
QStringList verdicts(const SumsTableModel& m) {
    QStringList v;
    for (int r = 0; r < m.rowCount(); ++r)
        v << m.data(m.index(r, SumsTableModel::verdict_column), Qt::DisplayRole).toString();
    return v;
}

const QString valid = QStringLiteral("geldig");

TEST(SumsTableModel, VerdictsFollowEveryEdit) {
    SumsTableModel m;
    // Four kinds of line: a quotient of 450000, a plain sum with blanks around its numbers, a
    // divisor of zero and a word. The zero divisor is expected to get the same verdict as the
    // quotient that is too large. The line end after the last line adds no fifth row.
    m.set_bytes("900000,2\r\n 84 , 4 \r\n5,0\r\nvier\r\n");
    EXPECT_EQ(verdicts(m),
              (QStringList{QStringLiteral("Deeltal te groot vergeleken bij deler."), valid,
                           QStringLiteral("Deeltal te groot vergeleken bij deler."),
                           QStringLiteral("geen getal")}));
    // The cells show the numbers without the blanks that stand around them in the line.
    EXPECT_EQ(m.data(m.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("84"));
    EXPECT_EQ(m.data(m.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("4"));
    // A line that can't be split into two numbers is shown whole in the first column, so the user
    // can still see what it says.
    EXPECT_EQ(m.data(m.index(3, 0), Qt::DisplayRole).toString(), QStringLiteral("vier"));
    // The role is asked here at the divisor cell, not the verdict cell, so the mark has to reach
    // the number columns too.
    EXPECT_TRUE(m.data(m.index(2, 1), SumsTableModel::not_valid_role).toBool());

    // Typing a divisor makes the sum valid; letters make it unreadable.
    EXPECT_TRUE(
        m.setData(m.index(2, SumsTableModel::divisor_column), QStringLiteral("4"), Qt::EditRole));
    EXPECT_EQ(verdicts(m)[2], valid);
    EXPECT_TRUE(
        m.setData(m.index(1, SumsTableModel::divisor_column), QStringLiteral("4a"), Qt::EditRole));
    EXPECT_EQ(verdicts(m)[1], QStringLiteral("geen getal"));
    // Only 5,4 counts by now: 900000,2 is still too large, 84,4a has letters in its divisor and
    // vier is no number.
    EXPECT_EQ(m.summary(), QStringLiteral("1 van de 4 regels is een geldige som"));

    // Order matters: a negative sum before it lets pass A pass 900000,2 by.
    m.add_row(0);
    // The new row goes in at index 0 and pushes 900000,2 down to row 1. It stays empty until both
    // cells are filled in below.
    EXPECT_EQ(verdicts(m)[0], QStringLiteral("lege regel"));
    m.setData(m.index(0, 0), QStringLiteral("-5"), Qt::EditRole);
    m.setData(m.index(0, 1), QStringLiteral("3"), Qt::EditRole);
    // Row 1 itself was not edited; its verdict changed because of the row above it. A change to
    // one row therefore has to judge the others again, not just the row that was typed in.
    EXPECT_EQ(verdicts(m)[1], valid);
    // The step of 1 swaps -5,3 with the row below, so 900000,2 comes first again and loses its
    // valid verdict. A step of -1 from row 0 would leave the table and is refused.
    EXPECT_TRUE(m.move_row(0, 1));
    EXPECT_EQ(verdicts(m)[0], QStringLiteral("Deeltal te groot vergeleken bij deler."));
    EXPECT_FALSE(m.move_row(0, -1));
    m.remove_row(1);
    // With -5,3 removed, the four loaded lines are left in their old order. The edited ones are
    // written anew with a bare comma, which is why the blanks of the second line are gone.
    EXPECT_EQ(m.lines(), (QStringList{QStringLiteral("900000,2"), QStringLiteral("84,4a"),
                                      QStringLiteral("5,4"), QStringLiteral("vier")}));
}

TEST(SumsTableModel, ALineThatIsNoSumKeepsBothCellsWhileItIsMended) {
    SumsTableModel m;
    m.set_bytes("84,4\r\n97,3\r\n");
    // The line now reads 8a,4 and is no sum, yet the divisor cell must go on showing 4. If the
    // whole line moved to the first cell, as with vier, typing 85 next would lose the divisor.
    m.setData(m.index(0, 0), QStringLiteral("8a"), Qt::EditRole);
    EXPECT_EQ(m.data(m.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("4"));
    m.setData(m.index(0, 0), QStringLiteral("85"), Qt::EditRole);
    EXPECT_EQ(m.lines().front(), QStringLiteral("85,4"));
    EXPECT_EQ(verdicts(m).front(), valid);
}

TEST(SumsTableModel, UntouchedRowsKeepTheirText) {
    SumsTableModel m;
    // Bare line feeds, a tab between the numbers and an empty last line are all accepted. The
    // final line feed closes that empty line, so there are three rows and not four.
    m.set_bytes(" 84 , 4 \n97\t3\n\n");
    m.setData(m.index(1, 0), QStringLiteral("98"), Qt::EditRole);
    // Only the edited row is rewritten, its tab turned into a comma. The first row keeps its
    // blanks to the letter, although its cells would show trimmed numbers.
    EXPECT_EQ(m.lines(),
              (QStringList{QStringLiteral(" 84 , 4 "), QStringLiteral("98,3"), QString()}));
    // An empty line at the end gets another verdict than the empty row put before the sums in the
    // first test, which was called lege regel.
    EXPECT_EQ(verdicts(m)[2], QStringLiteral("telt niet mee"));
}

// Builds the text of a pupil file with the number of the next sum and the name of the set. The
// values go in as they are, so a line break in one of them would start a new key.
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
    // The next sum is 4 while the set has three, so this pupil is through it and is expected in
    // neither list. The pupil above, with next sum 3, still has the last one to do.
    write_file(dir.filePath(QStringLiteral("pietJan.ini")), pupil("piet jansen", 4, "sommen.hpm"));
    // This pupil is expected for both sets. The file names the second one in capitals, and
    // sommen.hpm is named only by init.ini and the other two pupils.
    write_file(dir.filePath(QStringLiteral("keesBos.ini")), pupil("kees bos", 2, "TAFELS.hpm"));
    // An ini file without a sommen section is no pupil and must not turn up in the answer, though
    // it lies in the same folder.
    write_file(dir.filePath(QStringLiteral("kleuren.ini")), "[kleuren]\r\nrood=1\r\n");
    EXPECT_EQ(pupils_working_through(dir.path(), dir.filePath(QStringLiteral("sommen.hpm"))),
              (QStringList{QStringLiteral("annaSmi"), QStringLiteral("keesBos")}));
    EXPECT_EQ(pupils_working_through(dir.path(), dir.filePath(QStringLiteral("tafels.hpm"))),
              QStringList{QStringLiteral("keesBos")});
    // No file of this name was written to the folder, so nobody can be part way through it.
    EXPECT_TRUE(
        pupils_working_through(dir.path(), dir.filePath(QStringLiteral("nieuw.hpm"))).isEmpty());
    // Without pupils there is nothing to ask, and the empty text says so.
    EXPECT_TRUE(overwrite_question(0).isEmpty());
    EXPECT_TRUE(overwrite_question(2).startsWith(QStringLiteral("2 leerlingen werken nog")));
}

// The headings the views show over the workshop's two tables: one a column, the sums numbered
// down the side, none beyond the last column, and no cell has children.
TEST(WorkshopTables, HeadingsAndCounts) {
    SumsTableModel sums;
    sums.set_bytes("84,4\r\n9,3\r\n");
    const SettingsFormModel ticks(true);
    const SettingsFormModel form(false);
    const struct {
        // A reference, because Qt's item models can't be copied. The three models above must
        // therefore outlive the table of cases.
        const QAbstractItemModel& model;
        Qt::Orientation orientation;
        int section;
        const char* heading;  // nullptr: no heading at all
    } cases[] = {
        {sums, Qt::Horizontal, SumsTableModel::dividend_column, "Deeltal"},
        {sums, Qt::Horizontal, SumsTableModel::divisor_column, "Deler"},
        {sums, Qt::Horizontal, SumsTableModel::verdict_column, "Oordeel"},
        {sums, Qt::Horizontal, SumsTableModel::column_count, nullptr},
        {sums, Qt::Vertical, 1, "2"},
        {ticks, Qt::Horizontal, SettingsFormModel::tick_column, "Toepassen"},
        {ticks, Qt::Horizontal, SettingsFormModel::typed_column, "Ingevuld"},
        {ticks, Qt::Horizontal, SettingsFormModel::used_column, "De Hapmolen gebruikt"},
        {ticks, Qt::Horizontal, -1, nullptr},
        {ticks, Qt::Vertical, 0, nullptr},
        {form, Qt::Horizontal, SettingsFormModel::tick_column, ""},
    };
    for (const auto& c : cases) {
        const QVariant h = c.model.headerData(c.section, c.orientation, Qt::DisplayRole);
        SCOPED_TRACE(::testing::Message() << c.section << " " << c.orientation);
        // A valid but empty heading differs from no heading: the tick column of the form without
        // ticks gives "", while a section outside the columns gives an invalid QVariant.
        EXPECT_EQ(h.isValid(), c.heading != nullptr);
        if (c.heading) {
            EXPECT_EQ(h.toString(), QString::fromUtf8(c.heading));
        }
        // Even sections that have a heading answer nothing for a role other than display.
        EXPECT_FALSE(c.model.headerData(c.section, c.orientation, Qt::ToolTipRole).isValid());
    }
    EXPECT_EQ(sums.rowCount(), 2);
    EXPECT_EQ(sums.columnCount(), SumsTableModel::column_count);
    EXPECT_EQ(form.columnCount(), SettingsFormModel::column_count);
    const QModelIndex cell = sums.index(0, 0);
    EXPECT_EQ(sums.rowCount(cell), 0);
    EXPECT_EQ(sums.columnCount(cell), 0);
    // Row 5 lies past the two loaded rows, and asking for it must give an invalid value rather
    // than read beyond the list.
    EXPECT_FALSE(sums.data(sums.index(5, 0), Qt::DisplayRole).isValid());
}

}  // namespace
}  // namespace hpm::klas
