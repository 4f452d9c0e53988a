#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTimer>
#include <chrono>

#include "app/program.h"
#include "core/ports.h"
#include "core/session.h"
#include "disk_sync.h"
#include "process_alive.h"
#include "pupil/pupil_lock.h"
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

    // Made before the program and gone after it, so every way out leaves no lock behind.
    hpm::SessionLock pupil_lock(hpm::LockOwner::this_process(QStringLiteral("hapmolen")),
                                &hpm::process_is_alive);
    session.pupil_lock = &pupil_lock;
    // A lock from another computer counts as left behind once it is not rewritten for a few
    // minutes, so a session that is merely idle keeps rewriting its own.
    QTimer lock_refresh;
    lock_refresh.setInterval(std::chrono::minutes(1));
    QObject::connect(&lock_refresh, &QTimer::timeout,
                     [&pupil_lock] { (void)pupil_lock.refresh(); });
    lock_refresh.start();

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
