// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace hpm {
namespace {

// Pins how settings are corrected, read and listed. Tables drive the checks: one names a field
// through a member pointer with its value before and after normalise_settings, another spells out
// the key order of each list. Reading goes through a real file, and whole Settings values are
// compared, so a change in a field that was not meant also fails. The key lists and find_key share
// the same KeyRow type, which ties a key to its section, its kind of value and its field.
TEST(NormaliseSettings, TheStartUpRules) {
    struct Case {
        // A pointer to member lets one loop set and check whichever 16-bit field a row names.
        int16_t Settings::*field;
        int16_t in;
        int16_t out;
    };
    // Out of range does not mean the same for every field. An unknown constraints value falls back
    // to 0 rather than to the nearest limit, so 5 gives 0 and not 3, while demo_snelheid is held
    // between 0 and 10, so 15 gives 10. Switches such as somweergave turn a non-zero value into
    // -1, but defaultoverwrite turns it into 1. A negative tijdslimiet becomes 0. Values of
    // div_buttons and aanvang_beperkingen pass unchanged, even 5 and -5.
    const Case cases[] = {
        {&Settings::constraints, 5, 0},           {&Settings::constraints, -1, 0},
        {&Settings::constraints, 1, 1},           {&Settings::constraints, 2, 2},
        {&Settings::constraints, 3, 3},           {&Settings::constraints, 0, 0},
        {&Settings::quotient_weergave, 1, -1},    {&Settings::quotient_weergave, 2, -1},
        {&Settings::quotient_weergave, 0, 0},     {&Settings::somweergave, 7, -1},
        {&Settings::klassiek_algoritme, 1, -1},   {&Settings::klassiek_algoritme, 0, 0},
        {&Settings::lijst_links, -32768, -1},     {&Settings::vermenigvuldigbalk, 3, -1},
        {&Settings::div_buttons, 1, 1},           {&Settings::div_buttons, 5, 5},
        {&Settings::demo_snelheid, 15, 10},       {&Settings::demo_snelheid, -3, 0},
        {&Settings::demo_snelheid, 10, 10},       {&Settings::demo_snelheid, 0, 0},
        {&Settings::tijdslimiet, -5, 0},          {&Settings::tijdslimiet, 32767, 32767},
        {&Settings::aanvang_beperkingen, -5, -5}, {&Settings::defaultoverwrite, 7, 1},
        {&Settings::defaultoverwrite, -1, 1},     {&Settings::defaultoverwrite, 0, 0},
    };
    for (const Case& c : cases) {
        Settings s;
        s.*c.field = c.in;
        // Copied after the input is set, so it differs from s in nothing but the one field that is
        // then given its outcome.
        Settings expected = s;
        expected.*c.field = c.out;
        normalise_settings(s);
        EXPECT_TRUE(s == expected)
            << "in " << c.in << " expected " << c.out << " got " << s.*c.field;
    }
    // The defaults must already obey the rules; otherwise a start without an init file would
    // differ from one that normalises them.
    Settings defaults;
    normalise_settings(defaults);
    EXPECT_TRUE(defaults == Settings{});
}

TEST(ReadSettingsSection, EveryKeyAndZeroOrUnknownForTheMissing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("init.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "[Instellingen]\r\nconstraints=2\r\nquotient_weergave=0\r\nsomweergave=-1\r\n"
        "klassiek_algoritme=-1\r\ntijdslimiet=600\r\naanvang_beperkingen=4\r\n"
        "lijst_links=0\r\ndiv_buttons=1\r\nvermenigvuldigbalk=0\r\ndemo_snelheid=5\r\n"
        "sommenbestand= tafels.hpm \r\n");
    // f lives until the end of the test, so without this the text could still sit in its buffer
    // when the path is read.
    f.close();
    const Settings s = read_settings_section(path);
    // Starts from the defaults, so each field has to be set here, also those that end up 0: a
    // missing key reads as zero and does not fall back to its default.
    Settings expected;
    expected.constraints = 2;
    expected.quotient_weergave = 0;
    expected.somweergave = -1;
    expected.klassiek_algoritme = -1;
    expected.tijdslimiet = 600;
    expected.aanvang_beperkingen = 4;
    expected.lijst_links = 0;
    expected.div_buttons = 1;
    expected.vermenigvuldigbalk = 0;
    expected.demo_snelheid = 5;
    expected.sommenbestand = QStringLiteral("tafels.hpm");
    expected.defaultoverwrite = 0;  // missing from the file
    EXPECT_TRUE(s == expected);
}

TEST(KeyTable, EachListNamesItsKeysInItsOwnOrder) {
    // The order is part of what is checked. The read list has the keys of new_pupil without
    // hele_naam but in another order, and dialog puts klassiek_algoritme before somweergave where
    // new_pupil has it later.
    const struct {
        KeyOrder order;
        const char* keys;
    } cases[] = {
        {KeyOrder::new_pupil,
         "hele_naam constraints quotient_weergave somweergave tijdslimiet aanvang_beperkingen "
         "klassiek_algoritme lijst_links div_buttons vermenigvuldigbalk demo_snelheid "
         "volgende_som maxsomeff somcnteff accscore eff1score eff2score tijdscore tot.tijd "
         "sommenbestand defaultoverwrite"},
        {KeyOrder::session_end,
         "volgende_som tot.tijd maxsomeff somcnteff tijdscore eff2score eff1score accscore"},
        {KeyOrder::read,
         "constraints quotient_weergave somweergave klassiek_algoritme tijdslimiet "
         "aanvang_beperkingen lijst_links div_buttons vermenigvuldigbalk demo_snelheid "
         "volgende_som tijdscore accscore eff1score maxsomeff somcnteff eff2score tot.tijd "
         "sommenbestand defaultoverwrite"},
        {KeyOrder::dialog,
         "constraints quotient_weergave klassiek_algoritme somweergave tijdslimiet "
         "aanvang_beperkingen lijst_links div_buttons vermenigvuldigbalk demo_snelheid"},
        {KeyOrder::log,
         "constraints aanvang_beperkingen quotient_weergave klassiek_algoritme "
         "vermenigvuldigbalk div_buttons"},
    };
    for (const auto& c : cases) {
        QStringList names;
        for (const KeyRow* r : keys_in(c.order)) names << r->key_text();
        // Joined to one text, so a missing, extra or misplaced key fails in the same comparison
        // and the message shows both lists.
        EXPECT_EQ(names.join(QLatin1Char(' ')), QLatin1String(c.keys));
    }
}

TEST(KeyTable, FindsAKeyInAnyCaseAndSaysWhatItHolds) {
    const KeyRow* k = find_key(QStringLiteral("Tot.Tijd"));
    // Stops the test here if the key is not found, because the next lines follow the pointer.
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->type, KeyType::long_number);
    EXPECT_EQ(section_name(k->section), QLatin1String("sommen"));
    // Case is ignored but punctuation is not: the dot in tot.tijd cannot be replaced by an
    // underscore.
    EXPECT_EQ(find_key(QStringLiteral("tot_tijd")), nullptr);
    // Every key the dialog or the log shows is a numeric setting.
    for (const KeyOrder o : {KeyOrder::dialog, KeyOrder::log}) {
        for (const KeyRow* r : keys_in(o)) EXPECT_NE(r->number, nullptr) << r->key;
    }
}

}  // namespace
}  // namespace hpm
