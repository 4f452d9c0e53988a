// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

#include "core/screen_model.h"

class QFrame;
class QPlainTextEdit;
class QScrollBar;
class QTextCursor;

namespace hpm {

// Shows a long read-only text in a QPlainTextEdit that holds only a stretch of its lines around
// what is in view: however long the text, the document stays small and quick to fill. When the
// whole text fits in one stretch, the view holds all of it and scrolls with its own scroll bar;
// otherwise a scroll bar of the frame's own reaches over every line, and the stretch moves along
// with the view, the keys and the mouse, keeping the cursor and the selection's ends where they
// were in the text.
class LogView : public QObject {
  public:
    // The view fills box, a frame whose contents it covers.
    LogView(QFrame* box, QPlainTextEdit* view);

    void show(std::shared_ptr<const TextLines> lines);
    const TextLines* shown() const { return lines_.get(); }
    // The view lays its document out anew when it is shown and forgets what it was told of
    // each block's lines: they are told again.
    void count_lines();

    // Lines held at most: a stretch takes a few milliseconds to fill.
    static constexpr qsizetype stretch_lines = 16384;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Place {
        qsizetype line = 0;
        qsizetype column = 0;
    };
    bool stretched() const;
    void place();
    void hold(qsizetype first);
    void move_to(qsizetype top);
    void view_scrolled(int value);
    void bar_moved(int value);
    void fit_bar();
    Place place_of(int position) const;
    int position_of(Place p) const;
    int page() const;

    QFrame* box_;
    QPlainTextEdit* view_;
    QPointer<QScrollBar> bar_;
    std::shared_ptr<const TextLines> lines_;
    qsizetype first_ = 0;           // the text's line that the document starts with
    qsizetype held_ = 0;            // lines in the document
    std::vector<int> block_lines_;  // how many lines each block of the document holds
    bool syncing_ = false;
};

}  // namespace hpm
