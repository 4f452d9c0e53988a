# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A blind pupil works a whole sum with the screen reader and the keyboard alone.

Run by run_orca.sh inside a virtual screen and a D-Bus session of its own:

    orca_sum.py PROGRAM [demo]

With "demo" the pupil watches the demo instead, which must be told as the pupil's own sum is.
The screen reader runs with a speech server that says nothing; what it would have said is read
from its debug file, where every spoken text is a "SPEECH OUTPUT" line. The keys are pressed on
the X server, as at a real keyboard. After every key the test asks the accessibility bus which
objects of the program report the focus: never more than one may.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

HERE = os.path.dirname(os.path.abspath(__file__))
DEADLINE = time.monotonic() + 55


class Failure(Exception):
    pass


def remaining(limit):
    return max(0.0, min(limit, DEADLINE - time.monotonic()))


def within(limit, found, step=0.1):
    """Tries `found` until it gives a true value or `limit` seconds have passed."""
    end = time.monotonic() + remaining(limit)
    while True:
        value = found()
        if value or time.monotonic() >= end:
            return value
        time.sleep(step)


class ScreenReader:
    def __init__(self, home):
        self.log = os.path.join(home, "orca-debug.out")
        prefs = os.path.join(home, "orca")
        os.makedirs(prefs)
        # The speech server is the silent one beside this file; braille, sounds and the
        # tutorial would only add lines to read past.
        general = {
            "speechServerFactory": "silent_speech",
            "speechServerInfo": None,
            "enableSpeech": True,
            "enableBraille": False,
            "enableSound": False,
            "enableTutorialMessages": False,
        }
        with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
            json.dump({"general": general,
                       "profiles": {"default": dict(general, profile=["Default", "default"])},
                       "pronunciations": {}, "keybindings": {}}, f)
        env = dict(os.environ, PYTHONPATH=HERE)
        self.process = subprocess.Popen(
            ["orca", "-u", prefs, "--debug-file", self.log],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.heard = 0  # how many spoken texts the test has gone past

    def said(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                return [line.split("SPEECH OUTPUT: ", 1)[1].strip()
                        for line in f if "SPEECH OUTPUT: " in line]
        except FileNotFoundError:
            return []

    def hear(self, text, limit=10):
        """Waits until the screen reader says `text` after what was heard before."""
        def found():
            texts = self.said()
            for i in range(self.heard, len(texts)):
                if text in texts[i]:
                    self.heard = i + 1
                    return True
            return False
        if not within(limit, found):
            recent = self.said()[self.heard:][-12:]
            raise Failure("the screen reader never said %r; it said:\n  %s"
                          % (text, "\n  ".join(recent)))

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()


def program_on_bus(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def focused_objects(app):
    found = []

    def walk(obj, depth):
        if obj is None or depth > 16:
            return
        try:
            state = obj.getState()
            if state.contains(pyatspi.STATE_FOCUSED):
                parent = obj.parent
                found.append("%s %r (in %s %r)" % (obj.getRoleName(), obj.name,
                                                   parent.getRoleName() if parent else "",
                                                   parent.name if parent else ""))
            if not state.contains(pyatspi.STATE_SHOWING) and depth > 1:
                return
            for i in range(obj.childCount):
                walk(obj.getChildAtIndex(i), depth + 1)
        except Exception:  # an object that went away while it was walked
            return

    walk(app, 0)
    return found


class Pupil:
    def __init__(self, reader):
        self.reader = reader
        self.app = None

    def attach(self):
        self.app = within(20, lambda: program_on_bus("hapmolen"), 0.25)
        if self.app is None:
            raise Failure("the program is not on the accessibility bus")

    def check_one_focus(self):
        focused = focused_objects(self.app)
        if len(focused) > 1:
            raise Failure("the focus is on %d objects at once: %s" % (len(focused), focused))
        return focused

    def focus_name(self):
        focused = self.check_one_focus()
        return focused[0] if focused else ""

    def key(self, *names):
        subprocess.run(["xdotool", "key", "--delay", "60"] + list(names), check=True)
        time.sleep(0.15)
        self.check_one_focus()

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)
        time.sleep(0.15)

    def wait_focus(self, wanted, limit=10):
        if not within(limit, lambda: wanted in self.focus_name(), 0.2):
            raise Failure("the keyboard never comes to %r (it is on %s)"
                          % (wanted, self.focus_name() or "nothing"))

    def tab_to(self, wanted, backwards=False):
        for _ in range(30):
            if wanted in self.focus_name():
                return
            self.key("shift+Tab" if backwards else "Tab")
            within(1, lambda: wanted in self.focus_name(), 0.1)
        raise Failure("Tab never reaches %r" % wanted)


INIT = (b"[instellingen]\r\nconstraints=0\r\nquotient_weergave=-1\r\nsomweergave=-1\r\n"
        b"tijdslimiet=1200\r\naanvang_beperkingen=9\r\nlijst_links=-1\r\ndiv_buttons=0\r\n"
        b"vermenigvuldigbalk=-1\r\ndemo_snelheid=1\r\nsommenbestand=sommen.hpm\r\n"
        b"defaultoverwrite=1\r\n")


def work_a_sum(pupil, reader, folder):
    hear = reader.hear
    # Sign in as a new pupil.
    pupil.wait_focus("Type hier je voornaam in:", 20)
    pupil.type("Jan")
    pupil.key("Return")
    pupil.wait_focus("Type hier je achternaam in:")
    pupil.type("de Vries")
    pupil.key("Return")
    pupil.tab_to("voor het eerst")
    pupil.key("space")
    pupil.wait_focus("Start de Hapmolen")
    pupil.key("Return")

    # 157 : 4 in two bites.
    hear("Som 1: 157 gedeeld door 4", 20)
    pupil.wait_focus("1 x")
    pupil.tab_to("10 x")
    for n in (1, 2, 3):
        pupil.key("Return")
        hear("%d0 keer 4 is %d" % (n, n * 40))
    pupil.tab_to("Hap eraf")
    pupil.key("Return")
    hear("eraf 120, over 37")
    pupil.tab_to("1 x", backwards=True)
    for n in range(1, 10):
        pupil.key("Return")
        hear("%d keer 4 is %d" % (n, n * 4))
    pupil.tab_to("Hap eraf")
    pupil.key("Return")
    hear("eraf 36, over 1")
    pupil.tab_to("Som klaar")
    pupil.key("Return")
    hear("Wat is het quotient?")
    pupil.wait_focus("Wat is het quotient?")

    # A wrong quotient, the right one, and the rest.
    pupil.type("38")
    pupil.key("Return")
    hear("Fout. Probeer nog eens!")
    pupil.type("39")
    pupil.key("Return")
    hear("Goed! Wat is de rest?")
    pupil.type("1")
    pupil.key("Return")
    hear("Goed! Klik op [ja] voor volgende som")
    pupil.wait_focus("Ja")
    pupil.key("Return")
    hear("Som 2: 21 gedeeld door 7")
    pupil.wait_focus("1 x")

    # Stop: "HPM Stoppen", then "Ja" in the question.
    pupil.tab_to("HPM Stoppen")
    pupil.key("Return")
    hear("Wil je echt stoppen met de Hapmolen ?")
    pupil.tab_to("Ja")
    pupil.key("Return")


def watch_the_demo(pupil, reader, folder):
    hear = reader.hear
    pupil.wait_focus("Type hier je voornaam in:", 20)
    pupil.tab_to("eerst een demo")
    pupil.key("space")
    pupil.wait_focus("Start Demo !")
    pupil.key("Return")
    # The board's sum is told as the window opens, before the demo's first notice.
    hear("Som 1: 8 gedeeld door 4", 20)
    hear("Dit is een DEMO !")
    pupil.wait_focus("OK")
    pupil.key("Return")
    hear("1 keer 4 is 4")
    hear("2 keer 4 is 8")
    hear("eraf 8, over 0")
    hear("Hoe groot is het quotient?")
    hear("2")
    hear("Dat is goed!")
    hear("Hoe groot is de rest?")
    hear("0")
    hear("Dat is goed!")
    # The second sum is none the machine can work: the demo skips it and ends.
    hear("Som 2 overgeslagen", 15)
    pupil.wait_focus("OK")
    pupil.key("Return")
    hear("Dit is het einde van de DEMO", 10)
    pupil.wait_focus("OK")
    pupil.key("Return")
    hear("Welkom bij de Hapmolen")
    pupil.tab_to("HPM Stoppen")
    pupil.key("Return")
    hear("Wil je echt stoppen met de Hapmolen ?")
    pupil.tab_to("Ja")
    pupil.key("Return")


def main():
    if len(sys.argv) not in (2, 3):
        print("usage: orca_sum.py PROGRAM [demo]", file=sys.stderr)
        return 2
    demo = len(sys.argv) == 3 and sys.argv[2] == "demo"
    home = tempfile.mkdtemp(prefix="hapmolen-orca-")
    reader = None
    program = None
    try:
        # The screen reader's settings, caches and runtime files stay in the test's own home.
        for name, sub in (("HOME", ""), ("XDG_CONFIG_HOME", "config"),
                          ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache"),
                          ("XDG_RUNTIME_DIR", "runtime")):
            path = os.path.join(home, sub)
            os.makedirs(path, mode=0o700, exist_ok=True)
            os.environ[name] = path
        folder = os.path.join(home, "klas")
        os.makedirs(folder)
        shutil.copy(sys.argv[1], os.path.join(folder, "hapmolen"))
        with open(os.path.join(folder, "init.ini"), "wb") as f:
            f.write(INIT)
        with open(os.path.join(folder, "sommen.hpm"), "wb") as f:
            f.write(b"157,4\r\n21,7\r\n")
        with open(os.path.join(folder, "demosom.hpm"), "wb") as f:
            f.write(b"8,4\r\n7,0\r\n")

        # The screen reader may be slow to find the bus: it is started again once.
        for attempt in (1, 2):
            reader = ScreenReader(os.path.join(home, "reader%d" % attempt))
            if within(20, lambda: any("Screen reader on" in s for s in reader.said())):
                break
            reader.stop()
        else:
            raise Failure("the screen reader does not start")

        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)  # the screen reader turns it on
        program = subprocess.Popen([os.path.join(folder, "hapmolen")], env=env)
        pupil = Pupil(reader)
        pupil.attach()
        if demo:
            watch_the_demo(pupil, reader, folder)
        else:
            work_a_sum(pupil, reader, folder)
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            raise Failure("the program does not end")
        if demo:
            print("orca_sum: the demo's sum, bites, step and answers spoken, one focus throughout")
            return 0
        with open(os.path.join(folder, "janVri.log"), "rb") as f:
            if b"score som : 2/" not in f.read():
                raise Failure("the sum is not in the pupil's log")
        print("orca_sum: a whole sum worked by keys, every bite, step and verdict spoken, "
              "one focus throughout")
        return 0
    except Failure as e:
        print("orca_sum: %s" % e, file=sys.stderr)
        return 1
    finally:
        if program is not None and program.poll() is None:
            program.kill()
        if reader is not None:
            reader.stop()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
