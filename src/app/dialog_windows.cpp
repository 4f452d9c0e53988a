#include "dialog_windows.h"

namespace hpm {

SettingsWindow::SettingsWindow() : WindowModel("instfrm") { caption = QStringLiteral("Instellingen"); }
ResultsWindow::ResultsWindow() : WindowModel("resfrm") { caption = QStringLiteral("Resultaten"); }
HelpWindow::HelpWindow() : WindowModel("helpfrm") { caption = QStringLiteral("Help"); }
AboutWindow::AboutWindow() : WindowModel("aboutfrm") {}

}  // namespace hpm
