// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <thread>

#include "klas/class_model.h"

namespace hpm::klas {

// The class folder as the window sees it: read in the background, and read again when the
// folder changes. A file watcher sees changes made on this computer; what other computers
// change on a network share it may miss, so the folder's file names, sizes and times are
// also compared every few seconds.
class ClassSource : public QObject {
    Q_OBJECT
  public:
    explicit ClassSource(QObject* parent = nullptr);
    ~ClassSource() override;

    // Starts reading the folder (the old class stays until the new one is read).
    void set_folder(const QString& folder);
    const QString& folder() const { return folder_; }
    // Reads the folder again now ("Vernieuwen").
    void reload();
    // Reads the folder again when its files changed since the last reading.
    void check_for_changes();

    // The class as last read; a reference to it holds until the next loaded() has been handled.
    const ClassModel& model() const { return *model_; }
    bool loading() const { return running_ != nullptr; }

    // The clock for the "long ago" mark; the real one unless a test sets another.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    static constexpr int poll_ms = 5000;

  Q_SIGNALS:
    void progress(int done, int total);  // while reading, on this object's thread
    void loaded();                       // model() is the new class

  private:
    void start(bool only_if_changed);
    void finish(quint64 generation, const std::shared_ptr<ClassModel>& model, QString signature);

    QString folder_;
    std::unique_ptr<ClassModel> model_;
    std::shared_ptr<ReplayPlaces> replay_places_ = std::make_shared<ReplayPlaces>();
    QString signature_;  // folder_signature of the class in model_
    QFileSystemWatcher watcher_;
    QTimer poll_;
    QTimer settle_;  // a burst of changes is read once
    std::unique_ptr<std::thread> running_;
    quint64 generation_ = 0;
    bool again_ = false;  // a change came while reading
};

}  // namespace hpm::klas
