// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program over the real accessibility bus, as a screen reader sees it: a new pupil signs in
// by actions and set text alone, then works a whole sum with key presses only (synthesised by
// the bus's device event controller, as an on-screen keyboard would), and stops by actions.
// Run by run_smoke.sh inside a virtual screen and a D-Bus session; the argument is the program.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <functional>
#include <optional>

struct ObjectRef {
    QString service;
    QDBusObjectPath path;
};
Q_DECLARE_METATYPE(ObjectRef)
Q_DECLARE_METATYPE(QList<ObjectRef>)

QDBusArgument& operator<<(QDBusArgument& a, const ObjectRef& r) {
    a.beginStructure();
    a << r.service << r.path;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, ObjectRef& r) {
    a.beginStructure();
    a >> r.service >> r.path;
    a.endStructure();
    return a;
}

namespace {

const QString accessible_interface = QStringLiteral("org.a11y.atspi.Accessible");
constexpr int state_focused = 12;
constexpr int state_showing = 25;

[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "atspi_smoke: %s\n", qPrintable(what));
    std::exit(1);
}

void pause(int ms) {
    QThread::msleep(static_cast<unsigned long>(ms));
}

// Tries `found` every tenth of a second until it holds or `ms` have passed.
bool within(int ms, const std::function<bool()>& found) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (found())
            return true;
        pause(100);
    }
    return found();
}

class Bus {
  public:
    explicit Bus(const QDBusConnection& c) : c_(c) {}

    QList<ObjectRef> children(const ObjectRef& o) const {
        QDBusMessage m = QDBusMessage::createMethodCall(
            o.service, o.path.path(), accessible_interface, QStringLiteral("GetChildren"));
        QDBusReply<QList<ObjectRef>> r = c_.call(m, QDBus::Block, 5000);
        return r.isValid() ? r.value() : QList<ObjectRef>();
    }
    QString name(const ObjectRef& o) const {
        QDBusMessage m = QDBusMessage::createMethodCall(
            o.service, o.path.path(), QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        m << accessible_interface << QStringLiteral("Name");
        QDBusReply<QDBusVariant> r = c_.call(m, QDBus::Block, 5000);
        QVariant v = r.isValid() ? r.value().variant() : QVariant();
        if (v.canConvert<QDBusVariant>())
            v = v.value<QDBusVariant>().variant();
        return v.toString();
    }
    bool has_state(const ObjectRef& o, int state) const {
        QDBusMessage m = QDBusMessage::createMethodCall(
            o.service, o.path.path(), accessible_interface, QStringLiteral("GetState"));
        QDBusReply<QList<uint>> r = c_.call(m, QDBus::Block, 5000);
        if (!r.isValid() || r.value().size() < 2)
            return false;
        return (r.value()[state / 32] >> (state % 32)) & 1U;
    }
    QString role(const ObjectRef& o) const {
        QDBusMessage m = QDBusMessage::createMethodCall(
            o.service, o.path.path(), accessible_interface, QStringLiteral("GetRoleName"));
        QDBusReply<QString> r = c_.call(m, QDBus::Block, 5000);
        return r.isValid() ? r.value() : QString();
    }
    // The first showing object below `root` with this accessible name and role (any role when
    // none is given): a text box is named after its label, and both are on the screen.
    std::optional<ObjectRef> find(const ObjectRef& root, const QString& wanted,
                                  const QString& wanted_role = {}, int depth = 0) {
        if (depth > 14)
            return std::nullopt;
        for (const ObjectRef& child : children(root)) {
            if (name(child) == wanted && has_state(child, state_showing) &&
                (wanted_role.isEmpty() || role(child) == wanted_role)) {
                return child;
            }
            if (auto below = find(child, wanted, wanted_role, depth + 1))
                return below;
        }
        return std::nullopt;
    }
    ObjectRef need(const ObjectRef& app, const QString& wanted, const QString& wanted_role = {}) {
        std::optional<ObjectRef> found;
        if (!within(10000, [&] { return (found = find(app, wanted, wanted_role)).has_value(); }))
            fail(QStringLiteral("no control \"%1\" on the screen").arg(wanted));
        return *found;
    }
    void act(const ObjectRef& o, const QString& action) {
        const QString iface = QStringLiteral("org.a11y.atspi.Action");
        QDBusMessage count = QDBusMessage::createMethodCall(
            o.service, o.path.path(), QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        count << iface << QStringLiteral("NActions");
        QDBusReply<QDBusVariant> n = c_.call(count, QDBus::Block, 5000);
        QVariant v = n.isValid() ? n.value().variant() : QVariant();
        if (v.canConvert<QDBusVariant>())
            v = v.value<QDBusVariant>().variant();
        const int actions = v.toInt();
        for (int i = 0; i < actions; ++i) {
            QDBusMessage get = QDBusMessage::createMethodCall(o.service, o.path.path(), iface,
                                                              QStringLiteral("GetName"));
            get << i;
            QDBusReply<QString> action_name = c_.call(get, QDBus::Block, 5000);
            if (!action_name.isValid() ||
                action_name.value().compare(action, Qt::CaseInsensitive) != 0) {
                continue;
            }
            QDBusMessage run = QDBusMessage::createMethodCall(o.service, o.path.path(), iface,
                                                              QStringLiteral("DoAction"));
            run << i;
            c_.call(run, QDBus::Block, 5000);
            pause(400);  // a press is released a moment after it is made
            return;
        }
        fail(QStringLiteral("\"%1\" offers no action %2").arg(name(o), action));
    }
    void set_text(const ObjectRef& o, const QString& text) {
        QDBusMessage m = QDBusMessage::createMethodCall(
            o.service, o.path.path(), QStringLiteral("org.a11y.atspi.EditableText"),
            QStringLiteral("SetTextContents"));
        m << text;
        QDBusReply<bool> r = c_.call(m, QDBus::Block, 5000);
        if (!r.isValid() || !r.value())
            fail(QStringLiteral("could not set the text of \"%1\"").arg(name(o)));
        pause(200);
    }
    // One key, pressed and released, by its X key symbol.
    void key(uint keysym) {
        QDBusMessage m = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"),
            QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
            QStringLiteral("org.a11y.atspi.DeviceEventController"),
            QStringLiteral("GenerateKeyboardEvent"));
        constexpr uint key_sym = 3;
        m << static_cast<int>(keysym) << QString() << key_sym;
        QDBusMessage r = c_.call(m, QDBus::Block, 5000);
        if (r.type() == QDBusMessage::ErrorMessage)
            fail(QStringLiteral("no key press: ") + r.errorMessage());
        pause(250);
    }
    // Waits until the named control has the keyboard, so that the next key goes to it and not
    // to a window that is still on its way.
    void wait_focused(const ObjectRef& app, const QString& wanted, const QString& wanted_role) {
        if (!within(10000,
                    [&] { return has_state(need(app, wanted, wanted_role), state_focused); }))
            fail(QStringLiteral("\"%1\" never gets the keyboard").arg(wanted));
    }
    void tab_to(const ObjectRef& app, const QString& wanted) {
        for (int i = 0; i < 30; ++i) {
            if (has_state(need(app, wanted, QStringLiteral("push button")), state_focused))
                return;
            key(0xff09);  // Tab
        }
        fail(QStringLiteral("Tab never reaches \"%1\"").arg(wanted));
    }

  private:
    QDBusConnection c_;
};

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        fail(QStringLiteral("cannot write ") + path);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        fail(QStringLiteral("usage: atspi_smoke PROGRAM"));
    qDBusRegisterMetaType<ObjectRef>();
    qDBusRegisterMetaType<QList<ObjectRef>>();

    // The program in a program folder of its own, with two easy sums.
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("hapmolen"));
    if (!QFile::copy(QString::fromLocal8Bit(argv[1]), program))
        fail(QStringLiteral("cannot copy the program"));
    write(folder.filePath(QStringLiteral("init.ini")),
          "[instellingen]\r\nconstraints=0\r\nquotient_weergave=-1\r\nsomweergave=-1\r\n"
          "tijdslimiet=1200\r\naanvang_beperkingen=9\r\nlijst_links=-1\r\ndiv_buttons=0\r\n"
          "vermenigvuldigbalk=-1\r\ndemo_snelheid=1\r\nsommenbestand=sommen.hpm\r\n"
          "defaultoverwrite=1\r\n");
    write(folder.filePath(QStringLiteral("sommen.hpm")), "14,7\r\n21,7\r\n");

    QString address;
    within(5000, [&] {
        QDBusInterface bus(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                           QStringLiteral("org.a11y.Bus"), QDBusConnection::sessionBus());
        QDBusReply<QString> r = bus.call(QStringLiteral("GetAddress"));
        address = r.isValid() ? r.value() : QString();
        return !address.isEmpty();
    });
    if (address.isEmpty())
        fail(QStringLiteral("no accessibility bus"));
    Bus bus(QDBusConnection::connectToBus(address, QStringLiteral("a11y")));

    QProcess hapmolen;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    hapmolen.setProcessEnvironment(env);
    hapmolen.setProcessChannelMode(QProcess::ForwardedChannels);
    hapmolen.start(program, {});
    if (!hapmolen.waitForStarted(10000))
        fail(QStringLiteral("the program does not start"));

    const ObjectRef registry{QStringLiteral("org.a11y.atspi.Registry"),
                             QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
    ObjectRef hpm;
    if (!within(20000, [&] {
            for (const ObjectRef& a : bus.children(registry)) {
                if (bus.name(a) == QLatin1String("hapmolen")) {
                    hpm = a;
                    return true;
                }
            }
            return false;
        })) {
        fail(QStringLiteral("the program is not on the accessibility bus"));
    }

    // Sign in by actions and set text alone.
    bus.set_text(bus.need(hpm, QStringLiteral("Type hier je voornaam in:"), QStringLiteral("text")),
                 QStringLiteral("Jan"));
    bus.act(bus.need(hpm, QStringLiteral("Voornaam klaar")), QStringLiteral("Press"));
    bus.set_text(
        bus.need(hpm, QStringLiteral("Type hier je achternaam in:"), QStringLiteral("text")),
        QStringLiteral("de Vries"));
    bus.act(bus.need(hpm, QStringLiteral("Achternaam klaar")), QStringLiteral("Press"));
    bus.act(
        bus.need(hpm, QStringLiteral("Klik op deze knop als je voor het eerst met de HPM werkt")),
        QStringLiteral("Toggle"));
    bus.act(bus.need(hpm, QStringLiteral("Start de Hapmolen !")), QStringLiteral("Press"));

    // A whole sum with key presses only: two bites of 1 x 7, off, done, quotient 2, rest 0,
    // and Enter on "Goed! Klik op [ja] voor volgende som".
    bus.need(hpm, QStringLiteral("Werkblad"));
    bus.tab_to(hpm, QStringLiteral("1 x"));
    bus.key(0xff0d);  // Return
    bus.key(0xff0d);
    bus.tab_to(hpm, QStringLiteral("Hap eraf"));
    bus.key(0xff0d);
    bus.tab_to(hpm, QStringLiteral("Som klaar"));
    bus.key(0xff0d);
    // The answer box has the keyboard after "Som klaar" and after each answer.
    bus.wait_focused(hpm, QStringLiteral("Wat is het quotient?"), QStringLiteral("text"));
    bus.key(0x32);  // 2
    bus.key(0xff0d);
    bus.wait_focused(hpm, QStringLiteral("Goed! Wat is de rest?"), QStringLiteral("text"));
    bus.key(0x30);  // 0
    bus.key(0xff0d);
    bus.wait_focused(hpm, QStringLiteral("Ja"), QStringLiteral("push button"));
    bus.key(0xff0d);  // "Ja", the box's default
    if (!within(10000,
                [&] { return bus.find(hpm, QStringLiteral("Som 2, Level 1++")).has_value(); }))
        fail(QStringLiteral("the second sum does not come"));
    // The box gave the keyboard back to the window, onto the next sum's first button.
    if (!within(5000, [&] {
            return bus.has_state(
                bus.need(hpm, QStringLiteral("1 x"), QStringLiteral("push button")), state_focused);
        })) {
        fail(QStringLiteral("after the question box the keyboard is not on the next sum"));
    }

    // Stop by actions: "HPM Stoppen", then "Ja".
    bus.act(bus.need(hpm, QStringLiteral("HPM Stoppen")), QStringLiteral("Press"));
    bus.act(bus.need(hpm, QStringLiteral("Ja")), QStringLiteral("Press"));
    if (!hapmolen.waitForFinished(10000)) {
        hapmolen.kill();
        fail(QStringLiteral("the program does not end"));
    }
    QFile log(folder.filePath(QStringLiteral("janVri.log")));
    if (!log.open(QIODevice::ReadOnly) || !log.readAll().contains("score som : 1/1=100 %"))
        fail(QStringLiteral("the sum is not in the pupil's log"));
    std::printf("atspi_smoke: signed in by actions, a sum worked by keys, stopped by actions\n");
    return 0;
}
