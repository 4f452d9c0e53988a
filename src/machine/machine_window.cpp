#include "machine_window.h"

namespace hpm {

MachineWindow::MachineWindow() : WindowModel(WindowId::hpm1) {
    for (Control* c :
         {&Panel3D6, &Label3, &Picture1, &Frame1,    &List1,    &Panel3D2,    &Label1, &Panel3D9,
          &Label2,   &fac_1,  &fac_10,   &fac_100,   &fac_1000, &eraf,        &somaf,  &erbij,
          &herstel,  &Label8, &Label4,   &Label5,    &Label6,   &Label7,      &Text1,  &Panel3D4,
          &OK,       &stop,   &demostop, &Panel3D10, &Shape2,   &Shape3,      &Shape4, &Shape5,
          &Shape6,   &Shape7, &Shape8,   &einde,     &helpwerk, &helpbuttons, &info}) {
        add(*c);
    }
    Picture1.value = 2565;
    Panel3D6.value = 200;
    Panel3D2.value = 4845;
    Panel3D6.shows_position = true;
    Panel3D2.shows_position = true;
    Text1.visible = false;
    OK.visible = false;
    OK.enabled = false;
    demostop.visible = false;
    Panel3D10.visible = false;
    for (Control* s : {&Shape2, &Shape3, &Shape4, &Shape5, &Shape6, &Shape7, &Shape8}) {
        s->visible = false;
    }
    einde.group = QStringLiteral("hpm");
    for (Control* m : {&helpwerk, &helpbuttons, &info}) m->group = QStringLiteral("help");
}

}  // namespace hpm
