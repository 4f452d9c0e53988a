// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/action_words.h"

#include <array>

namespace hpm::klas {

namespace {

// Turns the codes of a sum's trail into Dutch words, and a number of seconds into a phrase. The
// test for a known code and the translation share one lookup in a fixed table, so they cannot
// disagree about which codes exist.
struct CodeWords {
    const char16_t* code;
    const char16_t* words;
};

// Blanks count: " tgr  " and "  tgr " are different codes, so a code must not be trimmed before
// the lookup. The array size has to grow with a new row; a size too large would leave null entries
// at the end.
const std::array<CodeWords, 25> code_words{{
    {u"   1x ", u"1 x gedrukt"},
    {u"  10x ", u"10 x gedrukt"},
    {u" 100x ", u"100 x gedrukt"},
    {u"1000x ", u"1000 x gedrukt"},
    {u"   >9 ", u"tiende keer op dezelfde knop, geweigerd"},
    {u" leeg ", u"nog geen hap gemaakt"},
    {u" tgrh ", u"hap te groot, hersteld"},
    {u"tgrnh ", u"hap te groot, niet hersteld"},
    {u" tgr  ", u"hap te groot, geweigerd"},
    {u"  tgr ", u"hap te groot, geweigerd (klassiek)"},
    {u" tklh ", u"te weinig erbij, hersteld"},
    {u"tklnh ", u"te weinig erbij, niet hersteld"},
    {u"   kc ", u"hap kan groter (klassiek)"},
    {u"  co1 ", u"hap te klein (beperking 1)"},
    {u"  co2 ", u"hap te klein (beperking 2)"},
    {u"  co3 ", u"hap te klein (beperking 3)"},
    {u"  co4 ", u"hap te klein (beperking 4)"},
    {u" eraf ", u"hap eraf"},
    {u"erbij ", u"hap erbij"},
    {u"her_1 ", u"herstel, hap was te groot"},
    {u"her_2 ", u"herstel"},
    {u"  nkl ", u"som nog niet af"},
    {u"  qnh ", u"fout quotiënt"},
    {u"  rnh ", u"foute rest"},
    {u"somaf ", u"som klaar, rest goed"},
}};

// Compares the whole code exactly, case included. The result points into the constant table and
// stays valid.
const CodeWords* find(QStringView code) {
    for (const CodeWords& c : code_words) {
        if (code == QStringView(c.code))
            return &c;
    }
    return nullptr;
}

}  // namespace

bool is_action_code(QStringView code) {
    return find(code) != nullptr;
}

QString action_words(QStringView code) {
    if (const CodeWords* c = find(code))
        return QString::fromUtf16(c->words);
    // The quotes keep leading and trailing blanks of the code visible.
    return QStringLiteral("onbekende code \"%1\"").arg(code);
}

QString seconds_words(int seconds) {
    // Only 1 takes the singular; 0 gives "na 0 seconden".
    return seconds == 1 ? QStringLiteral("na 1 seconde")
                        : QStringLiteral("na %1 seconden").arg(seconds);
}

}  // namespace hpm::klas
