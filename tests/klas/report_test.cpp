// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/report.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace hpm::klas {
namespace {

std::optional<int> count(QByteArray bytes, qint64 piece) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return pdf_page_count(buffer, piece);
}

// The written file is read back and its pages counted: the page objects, not the page tree
// above them, however the writer spaces them and wherever a piece of the reading ends.
TEST(PrintCheck, CountsThePageObjectsOfAPdf) {
    const QByteArray pdf =
        "%PDF-1.4\n1 0 obj\n<<\n/Type /Pages\n/Kids [3 0 R 4 0 R 5 0 R]\n/Count 3\n>>\nendobj\n"
        "3 0 obj\n<<\n/Type /Page\n/Parent 1 0 R\n>>\nendobj\n"
        "4 0 obj <</Type/Page/Parent 1 0 R>> endobj\n"
        "5 0 obj <</Type\r\n  /Page>> endobj\n"
        "6 0 obj <</Type /PageLabel /Page 3>> endobj\n";
    for (qint64 piece : {qint64{1}, qint64{2}, qint64{5}, qint64{7}, qint64{64}, qint64{1} << 20})
        EXPECT_EQ(count(pdf, piece), 3) << piece;
    EXPECT_EQ(count("/Type /Page", 3), 1);
    EXPECT_EQ(count({}, 16), 0);
    QBuffer closed;
    EXPECT_EQ(pdf_page_count(closed), std::nullopt);
}

// The check that turns a short print into an error: a file that holds other than the pages
// laid out, or cannot be read back.
TEST(PrintCheck, SaysInDutchWhenThePagesAreNotThePagesMeant) {
    const struct {
        std::optional<int> written;
        int meant;
        const char* message;
    } cases[] = {
        {57, 57, ""},
        {1, 3802,
         "Het bestand /k/klas.pdf is niet goed geschreven: het heeft 1 blad in plaats "
         "van 3802 bladen."},
        {0, 1,
         "Het bestand /k/klas.pdf is niet goed geschreven: het heeft 0 bladen in plaats "
         "van 1 blad."},
        {std::nullopt, 2, "Het bestand /k/klas.pdf kan niet teruggelezen worden."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(page_count_problem(QStringLiteral("/k/klas.pdf"), c.written, c.meant),
                  QString::fromUtf8(c.message));
}

TEST(PrintChoice, OffersThePupilInFrontOnlyWhenThereIsOne) {
    const auto without = print_options({}, {});
    ASSERT_EQ(without.size(), 2U);
    EXPECT_TRUE(without[0].preset);
    EXPECT_TRUE(without[0].job.overview && !without[0].job.pupils);
    EXPECT_TRUE(without[1].job.overview && without[1].job.pupils &&
                without[1].job.only_key.isEmpty());

    const auto with = print_options(QStringLiteral("janVri"), QStringLiteral("Jan de Vries"));
    ASSERT_EQ(with.size(), 3U);
    EXPECT_EQ(with[2].label, QStringLiteral("Alleen Jan de Vries"));
    EXPECT_TRUE(with[2].preset && !with[0].preset);
    EXPECT_FALSE(with[2].job.overview);
    EXPECT_EQ(with[2].job.only_key, QStringLiteral("janVri"));
}

}  // namespace
}  // namespace hpm::klas
