// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

#include "klas/report.h"
#include "score_chart.h"

namespace hpm::begeleider {

namespace {

// Builds the class report as one text document and sends it to a PDF file, a printer or a preview.
// All three routes pass through print_report, so they share the same content, and each first gives
// its printer the A4 landscape page set here. The command-line task loads the class itself and
// then takes the PDF route; the other callers supply a loaded class.
void set_up(QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    printer.setDocName(QStringLiteral("Hapmolen klasoverzicht"));
    printer.setCreator(QStringLiteral("hapmolen-begeleider"));
}

}  // namespace

// An empty only_key selects the whole class. Pupils without sessions get no chart image.
std::unique_ptr<QTextDocument> make_report(const klas::ClassModel& model, const QString& only_key) {
    auto doc = std::make_unique<QTextDocument>();
    QFont font = doc->defaultFont();
    font.setPointSize(9);
    doc->setDefaultFont(font);
    for (size_t i = 0; i < model.pupils.size(); ++i) {
        const klas::PupilRecord& r = model.pupils[i].record;
        if ((!only_key.isEmpty() && r.key != only_key) || r.log.sessions.empty())
            continue;
        // The chart's name comes from the pupil's position in the whole class, even when one pupil
        // is selected: the third pupil uses index 2 either way. The images are added before the
        // HTML so that they can be found when it refers to them.
        doc->addResource(QTextDocument::ImageResource, QUrl(klas::chart_resource(i)),
                         score_chart_image(r, QSize(900, 380)));
    }
    doc->setHtml(klas::report_html(model, only_key));
    return doc;
}

void print_report(const klas::ClassModel& model, QPrinter* printer, const QString& only_key) {
    // A large class takes some seconds; the pointer says so.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The temporary document lives until the end of this statement, so it outlasts the printing.
    make_report(model, only_key)->print(printer);
    QGuiApplication::restoreOverrideCursor();
}

// Returns an empty string on success. For klas.pdf the pages first go to klas.pdf.deel.
QString write_pdf(const klas::ClassModel& model, const QString& path, const QString& only_key) {
    // Written beside the target first, so a failure leaves an old file whole.
    const QString part = path + QStringLiteral(".deel");
    {
        // The inner block destroys the printer before the file is examined, so it no longer holds
        // the file when that is checked and renamed.
        QPrinter printer(QPrinter::HighResolution);
        set_up(printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(part);
        print_report(model, &printer, only_key);
    }
    // Printing returns no result here, so a missing or empty file is what counts as failure.
    QFile written(part);
    if (!written.exists() || written.size() == 0) {
        written.remove();
        return QStringLiteral("Het bestand %1 kan niet geschreven worden.")
            .arg(QDir::toNativeSeparators(path));
    }
    // QFile::rename does not replace an existing file, so the old one has to go first. Its result
    // is not needed: if the old file stays, the rename fails and that is reported.
    QFile::remove(path);
    if (!written.rename(path)) {
        written.remove();
        return QStringLiteral("Het bestand %1 kan niet geschreven worden.")
            .arg(QDir::toNativeSeparators(path));
    }
    return {};
}

void print_with_dialog(const klas::ClassModel& model, QWidget* parent, const QString& only_key) {
    QPrinter printer(QPrinter::HighResolution);
    // Done before the dialog opens, so it starts from these settings; what the user changes there
    // lands in the same printer object.
    set_up(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Afdrukken"));
    if (dialog.exec() == QDialog::Accepted)
        print_report(model, &printer, only_key);
}

void print_preview(const klas::ClassModel& model, QWidget* parent, const QString& only_key) {
    QPrinter printer(QPrinter::HighResolution);
    set_up(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Afdrukvoorbeeld"));
    // The preview asks for its pages through this signal, and each request builds the report
    // again. The captured references stay valid because exec returns only when the dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&model, &only_key](QPrinter* p) { print_report(model, p, only_key); });
    dialog.exec();
}

klas::Task pdf_task() {
    klas::Task t;
    t.option = QStringLiteral("--pdf");
    t.value_names = {QStringLiteral("BESTAND")};
    t.help = QStringLiteral("het klasoverzicht en een pagina per leerling als PDF");
    // Makes main create a full QApplication, which the fonts and chart images need.
    t.draws = true;
    t.takes_pupil = true;
    t.run = [](const klas::Invocation& in, QString* message) {
        const klas::ClassModel model = klas::load_class(in.folder, QDateTime::currentDateTime());
        *message = write_pdf(model, in.values[0], in.pupil);
        // An empty message is the sign of success; otherwise main prints the reason and exits with
        // the failure status.
        return message->isEmpty() ? klas::exit_ok : klas::exit_failed;
    };
    return t;
}

}  // namespace hpm::begeleider
