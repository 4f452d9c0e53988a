// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/command_line.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <QSettings>

#include "core/class_folder.h"
#include "core/paths.h"
#include "klas/class_model.h"
#include "klas/csv.h"

namespace hpm::klas {

namespace {

const QString settings_key = QStringLiteral("klasmap");

QSettings user_settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Hapmolen"),
                     QStringLiteral("hapmolen-begeleider"));
}

}  // namespace

Command parse_command_line(const QStringList& arguments) {
    Command c;
    auto wrong = [&](const QString& why) {
        c.kind = Command::Kind::wrong;
        c.error = why;
        return c;
    };
    bool has_leerling = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        auto value = [&](QString* into) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                return false;
            *into = arguments[++i];
            return true;
        };
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            c.kind = Command::Kind::help;
            return c;
        }
        if (a == QLatin1String("--version")) {
            c.kind = Command::Kind::version;
            return c;
        }
        if (c.kind != Command::Kind::window &&
            (a == QLatin1String("--csv") || a == QLatin1String("--pdf")))
            return wrong(QStringLiteral("Kies één van --csv en --pdf."));
        if (a == QLatin1String("--map")) {
            if (!value(&c.map))
                return wrong(QStringLiteral("Na --map hoort een map."));
        } else if (a == QLatin1String("--csv")) {
            QString table;
            if (!value(&table) ||
                (table != QLatin1String("klas") && table != QLatin1String("sommen")))
                return wrong(QStringLiteral("Na --csv hoort \"klas\" of \"sommen\"."));
            c.kind =
                table == QLatin1String("klas") ? Command::Kind::csv_class : Command::Kind::csv_sums;
            if (!value(&c.output))
                return wrong(QStringLiteral("Na --csv %1 hoort een bestandsnaam.").arg(table));
        } else if (a == QLatin1String("--pdf")) {
            c.kind = Command::Kind::pdf;
            if (!value(&c.output))
                return wrong(QStringLiteral("Na --pdf hoort een bestandsnaam."));
        } else if (a == QLatin1String("--leerling")) {
            has_leerling = true;
            if (!value(&c.pupil))
                return wrong(QStringLiteral("Na --leerling hoort de sleutel van een leerling."));
        } else {
            return wrong(QStringLiteral("Onbekend argument: %1").arg(a));
        }
    }
    if (has_leerling && c.kind != Command::Kind::pdf)
        return wrong(QStringLiteral("--leerling hoort bij --pdf."));
    return c;
}

QString help_text() {
    return QStringLiteral(
        "Gebruik: hapmolen-begeleider [--map MAP] [opdracht]\n"
        "\n"
        "Zonder opdracht opent het venster met het klasoverzicht.\n"
        "\n"
        "  --map MAP                de klasmap (anders de laatst geopende map, dan de map\n"
        "                           die de Hapmolen zelf gebruikt)\n"
        "  --csv klas BESTAND       de klastabel, een regel per leerling\n"
        "  --csv sommen BESTAND     een regel per gemaakte som van elke leerling\n"
        "  --pdf BESTAND            het klasoverzicht en een pagina per leerling als PDF\n"
        "  --leerling SLEUTEL       met --pdf: alleen deze leerling\n"
        "  --help                   deze hulp\n"
        "  --version                de versie\n"
        "\n"
        "De CSV-bestanden opent een spreadsheet zo (UTF-8, puntkomma's). Het programma\n"
        "schrijft nooit in de klasmap.\n"
        "Afsluitstatus: 0 gelukt, 1 mislukt (zie de melding), 2 verkeerde opdracht.\n");
}

QString version_text() {
    return QStringLiteral("hapmolen-begeleider ") + program_version() + QLatin1Char('\n');
}

QString remembered_class_folder() {
    return user_settings().value(settings_key).toString();
}

void remember_class_folder(const QString& folder) {
    QSettings s = user_settings();
    s.setValue(settings_key, folder);
}

QString chosen_class_folder(const QString& map, const QString& executable_folder,
                            QString* problem) {
    const ClassFolder found =
        find_class_folder({map, remembered_class_folder(), system_conf_file(), executable_folder});
    *problem = class_folder_problem(found.folder);
    return found.folder;
}

QString write_output_file(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("Het bestand %1 kan niet geschreven worden.")
            .arg(QDir::toNativeSeparators(path));
    return {};
}

int run_csv(const Command& command, const QString& folder, QString* message) {
    const ClassModel model = load_class(folder, QDateTime::currentDateTime());
    const QByteArray bytes =
        command.kind == Command::Kind::csv_class ? class_csv(model) : sums_csv(model);
    *message = write_output_file(command.output, bytes);
    return message->isEmpty() ? exit_ok : exit_failed;
}

}  // namespace hpm::klas
