// hapmolen-scenario FILE.scn: runs a scenario on the whole program without a screen and
// prints its transcript. Exit status 0 when the scenario ran to its end (or to the program's),
// 2 when the scenario itself is at fault.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "runner.h"
#include "script.h"

namespace {

void print_error(const QString& text) {
    const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        print_error(QStringLiteral("usage: hapmolen-scenario FILE.scn"));
        return 2;
    }
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        print_error(QStringLiteral("cannot read %1: %2").arg(args[1], file.errorString()));
        return 2;
    }
    try {
        const auto script = hpm::scenario::parse_script(QString::fromUtf8(file.readAll()));
        hpm::scenario::Runner runner(stdout);
        runner.run(script);
        for (const QString& note : runner.leftovers()) print_error(QStringLiteral("note: ") + note);
    } catch (const hpm::scenario::ScenarioError& e) {
        std::fflush(stdout);
        print_error(e.line() > 0 ? QStringLiteral("line %1: %2").arg(e.line()).arg(e.message())
                                 : e.message());
        return 2;
    }
    return 0;
}
