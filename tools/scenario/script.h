// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace hpm::scenario {

// A fault in the scenario itself (not in the program it drives): the run stops with status 2.
// line is the 1-based line of the scenario file, 0 when no line is to blame.
class ScenarioError : public std::runtime_error {
  public:
    ScenarioError(int line, const QString& message)
        : std::runtime_error(message.toStdString()), line_(line), message_(message) {}
    int line() const { return line_; }
    const QString& message() const { return message_; }

  private:
    int line_;
    QString message_;
};

struct Directive {
    int line = 0;
    QString name;
    QStringList words;    // the arguments, split at blanks
    QString rest;         // what follows the first word or two, for directives that take text
    QStringList content;  // `file`: the lines up to `end`
};

// Writes one line on standard error, after "hapmolen-scenario: " so that it stands out from
// whatever else lands there (Qt's own warnings).
void report(const QString& text);

// Splits a scenario into its directives, checking every line's form before anything runs:
// unknown directives and missing or surplus arguments are reported with their line number.
std::vector<Directive> parse_script(const QString& text);

}  // namespace hpm::scenario
