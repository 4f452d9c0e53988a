// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop/workshop_tasks.h"

#include <cstdio>

#include "core/command_line.h"
#include "klas/problem_set_check.h"
#include "workshop/personal_set.h"
#include "workshop/problem_set_generator.h"

namespace hpm::klas {

// Describes two command-line tasks as Task values, whose lambdas pass the words after the option
// to the problem set checker or generator. Each run lambda returns the result of the function it
// calls and lets that function fill in the message.
Task check_task() {
    return {
        .option = QStringLiteral("--controleer"),
        .value_names = {QStringLiteral("BESTAND")},
        .help = QStringLiteral("controleert een sommenbestand zoals de Hapmolen het leest "
                               "(0: goed, 1: regels met een melding, 2: niet te lezen)"),
        .needs_class_folder = false,
        .run = printing_text([](const Invocation& in, QString* text, QString* message) {
            // Relies on the one value declared in value_names being there.
            return run_check(in.values[0], text, message);
        }),
    };
}

Task make_task() {
    return {
        .option = QStringLiteral("--maak"),
        .value_names = {QStringLiteral("N [KEUZES] BESTAND")},
        .help = QStringLiteral("maakt N sommen, van makkelijk naar moeilijk; keuzes: --deeltal "
                               "MIN-MAX en --deler MIN-MAX (cijfers), --rest ja|nee, --zaad S; of "
                               "--voor SLEUTEL: een oefenset naar het advies van die leerling"),
        .takes_rest = true,
        .needs_class_folder = false,
        .check = [](const QStringList& values) { return parse_make_command(values).error; },
        .run =
            [](const Invocation& in, QString* message) {
                // The words are parsed again because check keeps only the error. An empty
                // for_pupil selects the plain generator, which gets the raw words; otherwise the
                // parsed command goes along with the class folder, which only this branch uses.
                const MakeCommand command = parse_make_command(in.values);
                return command.for_pupil.isEmpty()
                           ? run_make(in.values, message)
                           : run_make_for_pupil(in.folder, command, message);
            },
    };
}

}  // namespace hpm::klas
