// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include "class_view.h"
#include "core/class_folder.h"
#include "klas/class_mistakes.h"
#include "klas/command_line.h"
#include "klas/csv.h"
#include "klas/output_files.h"
#include "printing.h"
#include "pupil_view.h"
#include "ui/qt_ports.h"
#include "view_table.h"
#include "workshop_menu.h"

namespace hpm::begeleider {

namespace {

// The trainer's own message boxes: "Informatie", "OK".
void inform(QWidget*, const QString& text) {
    QtDialogs().message(Icon::info, text);
}

}  // namespace

// Builds the tabs, menus and status bar and connects the class source to them. No folder is set
// here: the window stands empty until set_folder is called, and fills when the source reports that
// it has loaded.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    tabs_ = new QTabWidget(this);
    tabs_->setTabsClosable(true);
    tabs_->setDocumentMode(true);
    overview_ = new ClassView(tabs_);
    tabs_->addTab(overview_, QStringLiteral("Klasoverzicht"));
    // The views get the source itself, not a model, because they are made before a class has been
    // chosen.
    for (const ClassViewEntry& view : class_views())
        tabs_->addTab(view.make(source_, tabs_), view.title);
    // Only the pupils' tabs close.
    for (int i = 0; i < tabs_->count(); ++i) {
        // Which side carries the close button depends on the platform's style, so both are
        // cleared. This runs before any pupil can be opened; tabs added later keep their button.
        tabs_->tabBar()->setTabButton(i, QTabBar::RightSide, nullptr);
        tabs_->tabBar()->setTabButton(i, QTabBar::LeftSide, nullptr);
    }
    setCentralWidget(tabs_);
    connect(tabs_, &QTabWidget::tabCloseRequested, this, &MainWindow::close_pupil);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Bestand"));
    QAction* open = file->addAction(QStringLiteral("Map &openen…"), QKeySequence::Open, this,
                                    &MainWindow::open_folder);
    // Goes straight to the source. What was read comes back through the loaded signal, as after
    // opening a folder.
    QAction* refresh = file->addAction(QStringLiteral("Ver&nieuwen"), QKeySequence::Refresh,
                                       &source_, &klas::ClassSource::reload);
    file->addAction(QStringLiteral("&Exporteren naar spreadsheet…"), this,
                    &MainWindow::export_tables);
    file->addSeparator();
    file->addAction(QStringLiteral("Afdruk&voorbeeld…"), this, [this] {
        // An empty job means nothing is to be printed. The copy from class_now is made after the
        // choice and lasts until the preview returns.
        if (const auto job = choose_print_job(QStringLiteral("Afdrukvoorbeeld")))
            print_preview(class_now(), this, *job);
    });
    QAction* print =
        file->addAction(QStringLiteral("&Afdrukken…"), QKeySequence::Print, this, [this] {
            if (const auto job = choose_print_job(QStringLiteral("Afdrukken")))
                print_with_dialog(class_now(), this, *job);
        });
    // The pupil whose tab is in front, alone.
    QAction* print_pupil = file->addAction(QStringLiteral("&Leerling afdrukken…"), this, [this] {
        // The cast gives null for the overview and the other views, so the action does nothing
        // there.
        if (auto* pupil = qobject_cast<PupilView*>(tabs_->currentWidget()))
            print_with_dialog(class_now(), this, {false, true, pupil->key()});
    });
    // Set by hand, because the tab in front at the start was chosen before the connection below
    // existed. Later changes of tab keep it right.
    print_pupil->setEnabled(false);
    connect(tabs_, &QTabWidget::currentChanged, print_pupil, [this, print_pupil] {
        print_pupil->setEnabled(qobject_cast<PupilView*>(tabs_->currentWidget()) != nullptr);
    });
    file->addAction(QStringLiteral("Als &PDF opslaan…"), this, [this] {
        const auto job = choose_print_job(QStringLiteral("Als PDF opslaan"));
        if (!job)
            return;
        const QString path =
            QFileDialog::getSaveFileName(this, QStringLiteral("Als PDF opslaan"),
                                         QDir::home().filePath(QStringLiteral("klasoverzicht.pdf")),
                                         QStringLiteral("PDF-bestanden (*.pdf)"));
        if (path.isEmpty())
            return;
        // The model is asked for after both dialogs have closed, so a class read again in the
        // meantime is the one written. An empty answer means it succeeded; otherwise it is the
        // text to show.
        const QString problem = write_pdf(source_.model(), path, *job);
        if (!problem.isEmpty())
            inform(this, problem);
    });
    file->addSeparator();
    file->addAction(QStringLiteral("A&fsluiten"), QKeySequence::Quit, this, &QWidget::close);
    add_workshop_menu(this);
    QMenu* window_menu = menuBar()->addMenu(QStringLiteral("&Venster"));
    window_menu->addAction(QStringLiteral("&Klasoverzicht"), QKeySequence(Qt::CTRL | Qt::Key_1),
                           this, [this] { tabs_->setCurrentWidget(overview_); });
    QAction* close_tab = window_menu->addAction(QStringLiteral("Leerling &sluiten"),
                                                QKeySequence(Qt::CTRL | Qt::Key_W), this,
                                                [this] { close_pupil(tabs_->currentIndex()); });
    // Starts disabled for the same reason as the printing of one pupil: the overview is in front.
    // close_pupil checks the tab for itself as well.
    close_tab->setEnabled(false);
    connect(tabs_, &QTabWidget::currentChanged, close_tab, [this, close_tab] {
        close_tab->setEnabled(qobject_cast<PupilView*>(tabs_->currentWidget()) != nullptr);
    });
    QToolBar* bar = addToolBar(QStringLiteral("Knoppen"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addAction(open);
    bar->addAction(refresh);
    bar->addAction(print);

    progress_ = new QProgressBar(this);
    progress_->setMaximumWidth(240);
    progress_->hide();
    status_ = new QLabel(this);
    statusBar()->addWidget(status_, 1);
    // A permanent widget sits at the right and is not covered by temporary messages, unlike the
    // label.
    statusBar()->addPermanentWidget(progress_);

    // Every report shows the bar again, so a second reading needs no preparation; loaded hides it.
    connect(&source_, &klas::ClassSource::progress, this, [this](int done, int total) {
        progress_->setRange(0, total);
        progress_->setValue(done);
        progress_->show();
        status_->setText(QStringLiteral("De klas wordt gelezen…"));
    });
    connect(&source_, &klas::ClassSource::loaded, this, &MainWindow::loaded);
    connect(overview_, &ClassView::pupil_chosen, this, &MainWindow::open_pupil);
    // Every column of the overview at 1366 x 768, the laptops of many schools; never more
    // than the screen.
    QSize size(1340, 700);
    // The limit works on width and height separately: with 1280 x 720 available the window becomes
    // 1280 x 700. Without a screen the size stays as it is.
    if (const QScreen* s = screen())
        size = size.boundedTo(s->availableGeometry().size());
    resize(size);
    update_title();
}

void MainWindow::close_pupil(int index) {
    // For an index outside the tabs, such as -1, widget() gives null, and the cast gives null for
    // a tab that is not a pupil's. Both leave everything as it is.
    if (auto* pupil = qobject_cast<PupilView*>(tabs_->widget(index))) {
        tabs_->removeTab(index);
        // removeTab takes the page out without deleting it. The deletion waits for the event loop,
        // because a signal of the tabs or the view may still be running.
        pupil->deleteLater();
    }
}

void MainWindow::export_tables() {
    const QString pupils = QStringLiteral("Klastabel, een regel per leerling (*.csv)");
    const QString sums = QStringLiteral("Gemaakte sommen, een regel per som (*.csv)");
    const QString moves = QStringLiteral("Zetten van de klas, een regel per soort zet (*.csv)");
    // Goes in as the filter selected at first and comes out as the one the user picked. The table
    // to write is known from this text, so the three filters must stay different from each other.
    QString chosen = pupils;
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exporteren naar spreadsheet"),
        QDir::home().filePath(QStringLiteral("klas.csv")),
        pupils + QStringLiteral(";;") + sums + QStringLiteral(";;") + moves, &chosen);
    if (path.isEmpty())
        return;
    // "klas" becomes "klas.csv", while "klas.CSV" is left alone.
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        path += QStringLiteral(".csv");
    const klas::ClassModel& model = source_.model();
    // Any filter text other than the two compared here gives the table of one line per pupil.
    const QByteArray bytes = chosen == sums    ? klas::sums_csv(model)
                             : chosen == moves ? klas::moves_csv(model, source_.now())
                                               : klas::class_csv(model);
    const QString problem = klas::write_output_file(path, bytes);
    if (!problem.isEmpty())
        inform(this, problem);
}

// The dialogs run the event loop, in which the class may be read again: they print a copy
// of the class as it was when they opened.
klas::ClassModel MainWindow::class_now() const {
    return source_.model();
}

// With another tab in front the key and name are empty strings. The name comes from the tab's
// text, which open_pupil made from the pupil's full name.
std::optional<klas::PrintJob> MainWindow::choose_print_job(const QString& title) {
    auto* pupil = qobject_cast<PupilView*>(tabs_->currentWidget());
    return choose_print(this, title, pupil != nullptr ? pupil->key() : QString(),
                        pupil != nullptr ? tabs_->tabText(tabs_->currentIndex()) : QString());
}

void MainWindow::set_folder(const QString& folder) {
    source_.set_folder(folder);
    // After the source has its folder, because the title is made from what the source reports.
    update_title();
}

void MainWindow::update_title() {
    const QString folder = source_.folder();
    setWindowTitle(folder.isEmpty() ? QStringLiteral("Hapmolen voor de begeleider")
                                    : QStringLiteral("Hapmolen voor de begeleider – ") +
                                          QDir::toNativeSeparators(folder));
}

// Each check can end the method, and up to the last one nothing has changed: the old class, its
// tabs and the remembered folder stay.
void MainWindow::open_folder() {
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Klasmap openen"), source_.folder());
    if (folder.isEmpty())
        return;
    const QString problem = class_folder_problem(folder);
    if (!problem.isEmpty()) {
        inform(this, problem);
        return;
    }
    // Asked only once the new folder has been found good, and before any tab is closed, so a
    // refusal keeps the present class open.
    if (!workshop_may_leave(this))
        return;
    klas::remember_class_folder(folder);
    // The open pupils belong to the old class.
    for (int i = tabs_->count() - 1; i >= 0; --i) {
        if (auto* pupil = qobject_cast<PupilView*>(tabs_->widget(i))) {
            tabs_->removeTab(i);
            pupil->deleteLater();
        }
    }
    set_folder(folder);
}

// Runs after each reading, the first as well as a renewal. The overview is handed the address of
// the source's own model, not a copy.
void MainWindow::loaded() {
    const klas::ClassModel& model = source_.model();
    progress_->hide();
    overview_->set_class(&model);
    status_->setText(klas::pupils_text(static_cast<int>(model.pupils.size())) +
                     QStringLiteral(", bijgewerkt om ") +
                     QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    // Open pupils show what is read now; a pupil whose file went away keeps the last view.
    for (int i = 0; i < tabs_->count(); ++i) {
        auto* view = qobject_cast<PupilView*>(tabs_->widget(i));
        if (view == nullptr)
            continue;
        for (const klas::Pupil& p : model.pupils) {
            // Matched by key, not by position, so a changed order of the pupils does no harm. The
            // view is refilled in place, which keeps its tab where it is and in front if it was.
            if (p.record.key == view->key()) {
                view->set_pupil(p, model);
                break;
            }
        }
    }
}

// Keeps to one tab per key: it looks among the open tabs first and makes a view only when none has
// the key. The result is null for an empty key or one the loaded class does not have.
PupilView* MainWindow::open_pupil(const QString& key) {
    // A name of the class list who never signed in has no files to show.
    if (key.isEmpty())
        return nullptr;
    for (int i = 0; i < tabs_->count(); ++i) {
        auto* view = qobject_cast<PupilView*>(tabs_->widget(i));
        if (view != nullptr && view->key() == key) {
            tabs_->setCurrentIndex(i);
            return view;
        }
    }
    const klas::ClassModel& model = source_.model();
    for (const klas::Pupil& p : model.pupils) {
        if (p.record.key != key)
            continue;
        auto* view = new PupilView(tabs_);
        // Filled before it becomes a tab, so it is never shown empty.
        view->set_pupil(p, model);
        // addTab gives the new tab's index, which brings it to the front at once; that also
        // enables the menu's pupil actions through currentChanged.
        tabs_->setCurrentIndex(tabs_->addTab(view, klas::shown_name(p.record.ini.hele_naam)));
        return view;
    }
    return nullptr;
}

// Needs a QApplication that exists already. The window is a local and lives exactly as long as the
// event loop runs; the loop's exit code is the result.
int run_window(const QString& folder, const QString& problem) {
    MainWindow window;
    window.show();
    // With a problem the folder is not set, so nothing is read and the window stays open without a
    // class.
    if (!problem.isEmpty())
        inform(&window, problem + QStringLiteral("\n\nKies een klasmap met \"Map openen…\"."));
    else
        window.set_folder(folder);
    return QApplication::exec();
}

}  // namespace hpm::begeleider
