#include "start_window.h"

namespace hpm {

StartWindow::StartWindow() : WindowModel("aanmeldfrm") {
    for (Control* c : {&vnaamlab,      &vnaamtxt,    &vnaamklaarbut, &anaamlab,     &anaamtxt,
                       &anaamklaarbut, &bestaandbut, &bestaandlab,   &nieuwbut,     &nieuwlab,
                       &demobut,       &demobutlab,  &startbut,      &Panel3D_date, &stopbut,
                       &einde,         &result,      &instel,        &subhelp,      &info}) {
        add(*c);
    }
    vnaamklaarbut.enabled = false;
    anaamtxt.enabled = false;
    anaamklaarbut.enabled = false;
    bestaandbut.enabled = false;
    nieuwbut.enabled = false;
    bestaandlab.grey = true;
    nieuwlab.grey = true;
    einde.group = QStringLiteral("hpm");
    result.group = QStringLiteral("opties");
    instel.group = QStringLiteral("opties");
    subhelp.group = QStringLiteral("help");
    info.group = QStringLiteral("help");
}

}  // namespace hpm
