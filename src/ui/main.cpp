#include <QApplication>
#include <QDir>
#include <QLocale>

#include "app/program.h"
#include "core/ports.h"
#include "core/session.h"
#include "disk_sync.h"
#include "qt_host.h"
#include "qt_ports.h"
#include "single_instance.h"

int main(int argc, char** argv) {
    // Started first, so the session's seconds count from the program's start.
    hpm::QtClock clock;
    QApplication app(argc, argv);
    // Every way out goes through the program's own end; a window going away is not one.
    QApplication::setQuitOnLastWindowClosed(false);

    hpm::Session session;
    session.program_folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    const QString point = QLocale::system().decimalPoint();
    if (!point.isEmpty())
        session.decimal_separator = point.front();
    hpm::use_disk_sync(session);

    hpm::QtDialogs dialogs;
    hpm::SingleInstanceLock lock(session.program_folder);
    if (!lock.acquire()) {
        dialogs.message(hpm::Icon::info, QStringLiteral("HPM is al gestart !"));
        return 0;
    }

    hpm::QtHost host;
    hpm::Program* running = nullptr;
    hpm::QtPacer pacer([&host] { host.refresh(); },
                       [&running] { return running != nullptr && running->ended(); });
    hpm::Program program(session, clock, dialogs, pacer, host);
    running = &program;
    host.attach(program);

    program.launch();
    if (program.ended())
        return 0;
    host.refresh();
    return QApplication::exec();
}
