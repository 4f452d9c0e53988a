# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A speech server for the screen reader that says nothing.

The screen reader writes every text it would speak to its debug file before it hands the text
to the speech server; this server only makes sure each of those lines reaches the file at
once, so a test can read what was said while the screen reader still runs.
"""

from orca import debug
from orca import speechserver


def _flush():
    if debug.debugFile:
        try:
            debug.debugFile.flush()
        except (OSError, ValueError):
            pass


class SpeechServer(speechserver.SpeechServer):
    _active = None

    @staticmethod
    def getFactoryName():
        return "Stil"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._active is None:
            SpeechServer._active = SpeechServer()
        return SpeechServer._active

    @staticmethod
    def shutdownActiveServers():
        _flush()

    def getInfo(self):
        return ["Stil", "stil"]

    def getVoiceFamilies(self):
        return []

    def speakCharacter(self, character, acss=None):
        _flush()

    def speakKeyEvent(self, event, acss=None):
        _flush()

    def speak(self, text=None, acss=None, interrupt=True):
        _flush()

    def sayAll(self, utteranceIterator, progressCallback):
        for context, _acss in utteranceIterator:
            progressCallback(context, speechserver.SayAllContext.COMPLETED)
        _flush()

    def stop(self):
        _flush()

    def shutdown(self):
        _flush()

    def reset(self, text=None, acss=None):
        pass

    def increaseSpeechRate(self, step=5):
        pass

    def decreaseSpeechRate(self, step=5):
        pass

    def increaseSpeechPitch(self, step=0.5):
        pass

    def decreaseSpeechPitch(self, step=0.5):
        pass

    def increaseSpeechVolume(self, step=0.5):
        pass

    def decreaseSpeechVolume(self, step=0.5):
        pass

    def updateCapitalizationStyle(self):
        pass

    def updatePunctuationLevel(self):
        pass
