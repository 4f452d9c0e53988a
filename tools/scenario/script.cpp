// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "script.h"

#include <cstdio>
#include <map>

namespace hpm::scenario {

namespace {

// Turns a scenario's text into a list of directives, checking the form of each line before the
// caller gets anything to run. parse_script cuts the text into lines, takes the first word of each
// and looks it up in syntax_table, whose Form decides how the remainder lands in the directive's
// words and rest. The first fault throws ScenarioError with its 1-based line number, so no
// half-read script is returned. Only the form is checked: `at abc` parses, because it has its one
// word.
bool is_blank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The first word of text from position pos on, moving pos past it.
QString take_word(const QString& text, qsizetype& pos) {
    while (pos < text.size() && is_blank(text[pos])) ++pos;
    // At the end of the text start equals the size, so the word comes back empty; callers read
    // that as "no word left".
    const qsizetype start = pos;
    while (pos < text.size() && !is_blank(text[pos])) ++pos;
    return text.mid(start, pos - start);
}

// An empty word can only mean the end, so a run of blanks never adds an empty entry.
QStringList split_words(const QString& text) {
    QStringList words;
    qsizetype pos = 0;
    for (QString w = take_word(text, pos); !w.isEmpty(); w = take_word(text, pos)) {
        words << w;
    }
    return words;
}

// A '#' cuts wherever it stands, also inside a word: the arguments `a#b` become `a`.
QString strip_comment(const QString& line) {
    const qsizetype hash = line.indexOf(QLatin1Char('#'));
    return hash < 0 ? line : line.left(hash);
}

// How a directive's arguments are read.
enum class Form {
    words,       // exactly `count` words
    optional,    // at most `count` words
    rest,        // the rest of the line as one text, which must not be empty
    key_rest,    // one word, then the rest of the line as a text that must not be empty
    typed_text,  // `type`: one word, then the raw rest of the line, comments included
};

// count matters only to the words and optional forms; the other rows carry 0.
struct Syntax {
    Form form;
    int count;
    const char* usage;
};

// Built on the first call and constant afterwards, so references into it stay valid. The `file`
// body is not described here: parse_script recognises that directive by name.
const std::map<QString, Syntax>& syntax_table() {
    static const std::map<QString, Syntax> table = {
        {QStringLiteral("file"), {Form::rest, 0, "file NAME"}},
        {QStringLiteral("sum"), {Form::words, 2, "sum DIVIDEND DIVISOR"}},
        {QStringLiteral("date"), {Form::rest, 0, "date TEXT"}},
        {QStringLiteral("time"), {Form::rest, 0, "time TEXT"}},
        {QStringLiteral("decimal"), {Form::words, 1, "decimal C"}},
        {QStringLiteral("launch"), {Form::words, 0, "launch"}},
        {QStringLiteral("setting"), {Form::key_rest, 0, "setting KEY VALUE"}},
        {QStringLiteral("pupil"), {Form::key_rest, 0, "pupil KEY FULL NAME"}},
        {QStringLiteral("stored"), {Form::words, 2, "stored KEY VALUE"}},
        {QStringLiteral("machine"), {Form::words, 0, "machine"}},
        {QStringLiteral("at"), {Form::words, 1, "at SECONDS"}},
        {QStringLiteral("type"), {Form::typed_text, 0, "type CONTROL TEXT"}},
        {QStringLiteral("focus"), {Form::words, 1, "focus CONTROL"}},
        {QStringLiteral("press"), {Form::words, 1, "press CONTROL"}},
        {QStringLiteral("menu"), {Form::words, 1, "menu ITEM"}},
        {QStringLiteral("scroll"), {Form::words, 2, "scroll CONTROL N"}},
        {QStringLiteral("reply"), {Form::words, 1, "reply ja|nee|ok|enter"}},
        {QStringLiteral("later"),
         {Form::optional, 3, "later SECONDS press CONTROL, or later SECONDS show [NAME]"}},
        {QStringLiteral("show"), {Form::optional, 1, "show [NAME]"}},
    };
    return table;
}

QString usage_error(const Syntax& syntax) {
    return QStringLiteral("expected \"%1\"").arg(QString::fromLatin1(syntax.usage));
}

}  // namespace

void report(const QString& text) {
    const QByteArray bytes =
        (QStringLiteral("hapmolen-scenario: ") + text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

std::vector<Directive> parse_script(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line break does not start another line.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    // is_blank does not know CR, so in a CR LF scenario the CR would stick to the last word and
    // `launch` would be unknown. `file` content loses it here too.
    for (QString& l : lines) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    }

    std::vector<Directive> script;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& raw = lines[i];
        // Taken before a `file` body moves i on, so a missing `end` is reported at the `file`
        // line.
        const int number = static_cast<int>(i + 1);
        qsizetype pos = 0;
        const QString name = take_word(raw, pos);
        // The name is looked up with any '#' still in it: `launch #x` is `launch` with a comment,
        // `launch#x` an unknown directive.
        if (name.isEmpty() || name.startsWith(QLatin1Char('#')))
            continue;

        const auto found = syntax_table().find(name);
        if (found == syntax_table().end()) {
            throw ScenarioError(number, QStringLiteral("unknown directive \"%1\"").arg(name));
        }
        const Syntax& syntax = found->second;
        Directive d;
        d.line = number;
        d.name = name;

        if (syntax.form == Form::typed_text) {
            // The text is taken whole, '#' and trailing blanks included: the blank after the
            // control name is the only separator.
            d.words << take_word(raw, pos);
            if (d.words.front().isEmpty())
                throw ScenarioError(number, usage_error(syntax));
            // Skips one blank and no more: `type box  7`, with two blanks, types a blank and then
            // 7. With nothing after the control name, rest is empty, which is allowed here.
            if (pos < raw.size())
                ++pos;
            d.rest = raw.mid(pos);
            script.push_back(std::move(d));
            continue;
        }

        const QString args = strip_comment(raw.mid(pos));
        switch (syntax.form) {
            case Form::words:
            case Form::optional:
                d.words = split_words(args);
                // `sum 7` fails with one word where two are needed, while `show` may have none or
                // one.
                if (d.words.size() > syntax.count ||
                    (syntax.form == Form::words && d.words.size() < syntax.count)) {
                    throw ScenarioError(number, usage_error(syntax));
                }
                break;
            case Form::rest:
                // Blanks inside the text stay, so a file name may hold them: `file a b.txt # x`
                // gives `a b.txt`.
                d.rest = args.trimmed();
                if (d.rest.isEmpty())
                    throw ScenarioError(number, usage_error(syntax));
                break;
            case Form::key_rest: {
                // args is a string of its own, so it needs its own position instead of pos.
                qsizetype at = 0;
                d.words << take_word(args, at);
                d.rest = args.mid(at).trimmed();
                if (d.words.front().isEmpty() || d.rest.isEmpty()) {
                    throw ScenarioError(number, usage_error(syntax));
                }
                break;
            }
            // Handled before the switch; listed so that the switch names each Form.
            case Form::typed_text:
                break;
        }

        if (d.name == QLatin1String("file")) {
            bool closed = false;
            // Moves the outer loop's own index, so body lines are never parsed as directives. With
            // `file` at index 4 and `end` at 7, content gets 5 and 6 and the outer loop goes on at
            // 8.
            for (++i; i < lines.size(); ++i) {
                // An indented `end` closes the body too, so content cannot hold a line with just
                // that word.
                if (lines[i].trimmed() == QLatin1String("end")) {
                    closed = true;
                    break;
                }
                d.content << lines[i];
            }
            if (!closed)
                throw ScenarioError(number, QStringLiteral("\"file\" without \"end\""));
        }
        script.push_back(std::move(d));
    }
    return script;
}

}  // namespace hpm::scenario
