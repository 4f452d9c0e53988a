/*
 * Builds the fixed-size log window and hands its widgets to a ModelBinder under their object
 * names. The constructor creates the widgets first and the binder last, then sets the viewer's
 * flags; after_refresh sets them again and converts the label's line breaks, since a refresh can
 * change both. Escape and the title bar's close button meet in reject, which closes nothing itself
 * but reports a press of "sluitres" to the sink.
 */
#include "resfrm.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "twips.h"
#include "window_style.h"

namespace hpm {

void keep_viewer_browsable(QPlainTextEdit* text) {
    // Making the box read-only leaves only the mouse to select with; the keys are wanted too.
    const Qt::TextInteractionFlags browse =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    // Written only when they differ, so a call after a refresh that left the flags alone changes
    // nothing.
    if (text->textInteractionFlags() != browse)
        text->setTextInteractionFlags(browse);
}

QString label_lines(const QString& caption) {
    QString lines = caption;
    // Only the pair is replaced: "A\r\nB" becomes "A\nB", while a lone CR stays as it is.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return lines;
}

Resfrm::Resfrm(WindowModel& model, EventSink& sink) : sink_(sink) {
    setObjectName(model.name);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(sans_font(8.25, true));
    setFixedSize(px(9030), px(6120));
    QLabel* back = make_panel(this, "Panel3D1", rect());

    QLabel* page = make_panel(back, "Panel3D2", tw_rect(150, 150, 8750, 4890));
    text_ = new QPlainTextEdit(page);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setGeometry(tw_rect(90, 90, 8750 - 180, 4890 - 180));
    text_->setFont(courier_font(8.25, false));
    // The log's columns are counted in characters: a line is never wrapped.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setUndoRedoEnabled(false);

    QLabel* foot = make_panel(back, "Panel3D3", tw_rect(150, 5175, 8750, 795));
    name_ = new QLabel(foot);
    name_->setObjectName(QStringLiteral("Label1"));
    name_->setTextFormat(Qt::PlainText);
    name_->setFont(sans_font(9.75, true));
    name_->setAttribute(Qt::WA_TranslucentBackground);
    name_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    name_->setGeometry(tw_rect(150, 45, 6600, 705));
    auto* close = new QPushButton(foot);
    close->setObjectName(QStringLiteral("sluitres"));
    close->setAutoDefault(false);
    // The left edge works out at 7055, so the button ends at 8600, 150 short of the panel's right
    // edge.
    close->setGeometry(tw_rect(8750 - 150 - 1545, 150, 1545, 495));

    binder_ = new ModelBinder(model, this, sink);
    binder_->explain(QStringLiteral("Text1"), QStringLiteral("Label1"));
    keep_viewer_browsable(text_);
    setTabOrder(text_, close);
}

void Resfrm::after_refresh() {
    keep_viewer_browsable(text_);
    const QString lines = label_lines(name_->text());
    if (lines != name_->text())
        name_->setText(lines);
}

void Resfrm::reject() {
    sink_.press(binder_->model(), QStringLiteral("sluitres"));
}

void Resfrm::closeEvent(QCloseEvent* event) {
    // Refusing the event stops Qt from closing the window before the press has been handled.
    event->ignore();
    reject();
}

}  // namespace hpm
