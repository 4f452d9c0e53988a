// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_window_view.h"

#include <QCloseEvent>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "accessibility.h"
#include "twips.h"
#include "window_style.h"

// The resources live in a static library: nothing would pull them into the program unless
// they are asked for by name, and that must happen outside any namespace.
static void load_icon_resources() {
    Q_INIT_RESOURCE(hapmolen);
}

namespace hpm {

QIcon program_icon() {
    load_icon_resources();
    QIcon icon;
    // Read as the PNG files they are: a reader left to find out what a file holds first loads
    // and asks every image plugin there is, which would hold up the first window.
    for (const QString& path : {QStringLiteral(":/hapmolen/hapmolen-32.png"),
                                QStringLiteral(":/hapmolen/hapmolen-64.png")}) {
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

AboutWindowView::AboutWindowView(WindowModel& model, EventSink& sink)
    : ModalDialog(model, sink, QStringLiteral("aboutok")) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFont(sans_font(8.25, true));
    setFixedSize(px(3780), px(3330));
    // Without a title bar the window needs an edge of its own to stand out from what is
    // behind it.
    QLabel* back = make_panel(this, "Panel3D1", rect());
    make_decorative(back);
    // Without a title bar there is no caption to read: the window says what it is.
    setAccessibleName(QStringLiteral("Informatie over de Hapmolen"));

    QLabel* panel = make_panel(back, "aboutpanel", tw_rect(150, 300, 3500, 2200));
    panel->setFont(sans_font(13.5, true));
    // The caption sits below the picture, which takes the top of the panel.
    panel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    panel->setMargin(px(420));
    auto* image = new QLabel(panel);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(program_icon().pixmap(QSize(32, 32)));
    image->setGeometry((panel->width() - 32) / 2, px(360), 32, 32);
    make_decorative(image);

    auto* ok = new QPushButton(back);
    ok->setObjectName(QStringLiteral("aboutok"));
    ok->setAutoDefault(false);
    ok->setGeometry(tw_rect((3780 - 1215) / 2, 2685, 1215, 450));

    bind();
}

}  // namespace hpm
