/*
 * Declares four windows, each split into a WindowModel subclass for what is shown and a Window
 * subclass for its logic. A logic object gets a session, its own model and the ports from outside,
 * and hands the model out through model() as the base type.
 */
#pragma once

#include "core/ports.h"
#include "core/session.h"
#include "core/window.h"

namespace hpm {

// The four modal windows: the settings dialog, the results, the help and the about window.

class SettingsWindow : public WindowModel {
public:
    SettingsWindow();
};

class ResultsWindow : public WindowModel {
public:
    ResultsWindow();
};

class HelpWindow : public WindowModel {
public:
    HelpWindow();
};

class AboutWindow : public WindowModel {
public:
    AboutWindow();
};

class SettingsWindowLogic : public Window {
public:
    SettingsWindowLogic(Session& s, SettingsWindow& w, Ports& io) : s_(s), w_(w), io_(io) {}
    WindowModel& model() override { return w_; }

private:
    // These are references, not copies: the session, the model and the ports must outlive this
    // object, and what it changes in them is seen by their other users.
    Session& s_;
    SettingsWindow& w_;
    Ports& io_;
};

class ResultsWindowLogic : public Window {
public:
    ResultsWindowLogic(Session& s, ResultsWindow& w, Ports& io) : s_(s), w_(w), io_(io) {}
    WindowModel& model() override { return w_; }

private:
    Session& s_;
    ResultsWindow& w_;
    Ports& io_;
};

class HelpWindowLogic : public Window {
public:
    HelpWindowLogic(Session& s, HelpWindow& w, Ports& io) : s_(s), w_(w), io_(io) {}
    WindowModel& model() override { return w_; }

private:
    Session& s_;
    HelpWindow& w_;
    Ports& io_;
};

class AboutWindowLogic : public Window {
public:
    AboutWindowLogic(Session& s, AboutWindow& w, Ports& io) : s_(s), w_(w), io_(io) {}
    WindowModel& model() override { return w_; }

private:
    Session& s_;
    AboutWindow& w_;
    Ports& io_;
};

}  // namespace hpm
