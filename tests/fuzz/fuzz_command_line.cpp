// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The programs' command line and the configuration file's klasmap= line on any input: neither
// reader may fail, and what they give back keeps its promises.
//
// Input: the arguments, each ended by a NUL byte, up to an empty one (two NULs in a row); the
// rest is the configuration file.

#include "core/class_folder.h"
#include "core/command_line.h"
#include "fuzz_input.h"

namespace {

const hpm::CommandLineGrammar& grammar() {
    static const hpm::CommandLineGrammar grammar{
        QStringLiteral("hapmolen-begeleider"),
        {{QStringLiteral("--map"), 1}, {QStringLiteral("--csv"), 2}, {QStringLiteral("--stil"), 0}},
        1};
    return grammar;
}

void check(const hpm::ParsedCommandLine& parsed) {
    using hpm::CommandLineAction;
    HPM_FUZZ_CHECK((parsed.action == CommandLineAction::refuse) == !parsed.error.isEmpty());
    HPM_FUZZ_CHECK(parsed.action != CommandLineAction::run ||
                   parsed.positional.size() <= grammar().max_positional);
    for (const hpm::GivenOption& given : parsed.given) {
        bool known = false;
        for (const hpm::CommandLineOption& option : grammar().options) {
            if (option.name == given.name) {
                known = true;
                HPM_FUZZ_CHECK(given.values.size() == option.values);
            }
        }
        HPM_FUZZ_CHECK(known);
    }
    if (parsed.action == CommandLineAction::refuse) {
        const QString refusal = hpm::command_line_refusal(grammar(), parsed);
        HPM_FUZZ_CHECK(refusal.startsWith(grammar().program) &&
                       refusal.endsWith(QLatin1Char('\n')));
    }
    HPM_FUZZ_CHECK(hpm::command_line_exit_status(parsed.action) ==
                   (parsed.action == CommandLineAction::refuse ? 2 : 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hpm::fuzz::ByteReader in(data, size);
    QStringList arguments{QStringLiteral("prog")};
    QByteArray argument;
    while (!in.empty()) {
        const uint8_t b = in.byte();
        if (b != 0) {
            argument.append(static_cast<char>(b));
            continue;
        }
        if (argument.isEmpty())
            break;
        arguments.append(QString::fromUtf8(argument));
        argument.clear();
    }
    if (!argument.isEmpty())
        arguments.append(QString::fromUtf8(argument));

    for (const hpm::UnknownOptions unknown :
         {hpm::UnknownOptions::refuse, hpm::UnknownOptions::pass_qt_options}) {
        check(hpm::parse_command_line(arguments, grammar(), unknown));
    }

    const QString folder = hpm::conf_class_folder(in.rest());
    HPM_FUZZ_CHECK(folder == folder.trimmed());
    HPM_FUZZ_CHECK(!folder.contains(QLatin1Char('\n')) && !folder.contains(QLatin1Char('\r')));
    return 0;
}
