// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/setting_labels.h"

namespace hpm::klas {

const std::vector<SettingLabel>& pupil_file_keys() {
    const QString instellingen = QStringLiteral("instellingen");
    const QString sommen = QStringLiteral("sommen");
    const QString score = QStringLiteral("score");
    static const std::vector<SettingLabel> keys = {
        {instellingen, QStringLiteral("hele_naam"), QStringLiteral("Volledige naam")},
        {instellingen, QStringLiteral("constraints"),
         QStringLiteral("Beperkingen (0 = uit; 1, 2 of 3 = aan)")},
        {instellingen, QStringLiteral("quotient_weergave"),
         QStringLiteral("Quotiënt in de kop van de som (-1 = aan, 0 = uit)")},
        {instellingen, QStringLiteral("somweergave"),
         QStringLiteral("Som met dubbele punt (-1) of schuine streep (0)")},
        {instellingen, QStringLiteral("tijdslimiet"),
         QStringLiteral("Maximale totale werktijd in seconden (0 = geen limiet)")},
        {instellingen, QStringLiteral("aanvang_beperkingen"),
         QStringLiteral("Beperkingen gelden voor de sommen na deze som")},
        {instellingen, QStringLiteral("klassiek_algoritme"),
         QStringLiteral("Klassiek algoritme (-1 = aan, 0 = uit)")},
        {instellingen, QStringLiteral("lijst_links"),
         QStringLiteral("Werkblad links en knoppen rechts (-1) of andersom (0)")},
        {instellingen, QStringLiteral("div_buttons"),
         QStringLiteral("Verschillende factorknoppen in één hap (-1 = aan, 0 = uit)")},
        {instellingen, QStringLiteral("vermenigvuldigbalk"),
         QStringLiteral("Vermenigvuldigbalk (-1 = aan, 0 = uit)")},
        {instellingen, QStringLiteral("demo_snelheid"),
         QStringLiteral("Snelheid van de demo (0 tot 10)")},
        {sommen, QStringLiteral("volgende_som"), QStringLiteral("Volgende som")},
        {sommen, QStringLiteral("maxsomeff"),
         QStringLiteral("Aantal sommen waarover de scores verdeeld worden")},
        {sommen, QStringLiteral("somcnteff"),
         QStringLiteral("1 + aantal gemaakte sommen (herhalingen meegeteld)")},
        {score, QStringLiteral("accscore"), QStringLiteral("Nauwkeurigheid (%)")},
        {score, QStringLiteral("eff1score"), QStringLiteral("Efficiëntie 1 (%)")},
        {score, QStringLiteral("eff2score"), QStringLiteral("Efficiëntie 2 (%)")},
        {score, QStringLiteral("tijdscore"), QStringLiteral("Tijdscore (%)")},
        {sommen, QStringLiteral("tot.tijd"),
         QStringLiteral("Totale werktijd over alle sessies (seconden)")},
        {sommen, QStringLiteral("sommenbestand"), QStringLiteral("Sommenbestand")},
        {instellingen, QStringLiteral("defaultoverwrite"),
         QStringLiteral(
             "Leerling mag instellingen wijzigen en een som herhalen (1 = ja, 0 = nee)")},
    };
    return keys;
}

}  // namespace hpm::klas
