// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing.h"

#include <QButtonGroup>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QTemporaryFile>
#include <QTextLayout>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numeric>
#include <system_error>
#include <thread>

#include "core/file_access.h"
#include "score_chart.h"
#include "ui/qt_ports.h"

namespace hpm::begeleider {

namespace {

constexpr double body_points = 9;
constexpr double smallest_points = 6;
constexpr double sums_points = 7.5;
// The size the chart is laid out at, near the size it prints at, so its letters stay legible.
constexpr double chart_width = 620;
constexpr double chart_height = 260;

QFont sized(QFont font, double points, bool bold = false) {
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont body_font(double points, bool bold = false) {
    return sized(QFont(), points, bold);
}

QFont fixed_font(bool bold = false) {
    return sized(QFontDatabase::systemFont(QFontDatabase::FixedFont), sums_points, bold);
}

double millimetres(const QPaintDevice* device, double mm) {
    return mm * device->logicalDpiX() / 25.4;
}

// The widest word and the whole text: a cell wraps at blanks, never inside a word.
struct Extent {
    double word = 0;
    double whole = 0;
};

Extent extent(const QFontMetricsF& fm, const QString& text) {
    Extent e;
    e.whole = fm.horizontalAdvance(text);
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        e.word = std::max(e.word, fm.horizontalAdvance(word));
    return e;
}

// A table's columns sized by their content: each as wide as its widest text when the page
// allows, else shrunk towards its widest word. The font gets smaller only when even the
// widest words do not fit.
struct TableLayout {
    QFont font;
    QFont bold;
    double pad = 0;
    std::vector<double> widths;
    double natural = 0;  // the width of every column's widest text at the body size
};

TableLayout lay_out_columns(const klas::TextTable& table, double available,
                            const QPaintDevice* device) {
    TableLayout t;
    t.pad = millimetres(device, 1);
    for (double points = body_points; points >= smallest_points; points -= 0.5) {
        t.font = body_font(points);
        t.bold = body_font(points, true);
        const QFontMetricsF fm(t.font, device);
        const QFontMetricsF fb(t.bold, device);
        const auto columns = static_cast<size_t>(table.header.size());
        std::vector<Extent> e(columns);
        for (size_t c = 0; c < columns; ++c) {
            e[c] = extent(fb, table.header[static_cast<qsizetype>(c)]);
            for (const QStringList& row : table.rows) {
                const Extent cell = extent(fm, row.value(static_cast<qsizetype>(c)));
                e[c].word = std::max(e[c].word, cell.word);
                e[c].whole = std::max(e[c].whole, cell.whole);
            }
            // A little room against the rounding of the laid-out text: a bold heading of three
            // words wraps at its own measured width plus a few pixels.
            const double slack = 2 * t.pad + millimetres(device, 0.2);
            e[c].word += slack;
            e[c].whole += slack;
        }
        double words = 0;
        double wholes = 0;
        for (const Extent& x : e) {
            words += x.word;
            wholes += x.whole;
        }
        if (points == body_points)
            t.natural = wholes;
        t.widths.assign(columns, 0);
        if (wholes <= available || words > available) {
            for (size_t c = 0; c < columns; ++c)
                t.widths[c] = wholes <= available ? e[c].whole : e[c].word;
            if (wholes <= available || points - 0.5 < smallest_points)
                return t;
            continue;
        }
        // The widest columns give way first: every column wider than a cap wraps to it (never
        // below its widest word), the cap found by halving.
        auto used = [&](double cap) {
            double sum = 0;
            for (const Extent& x : e) sum += std::max(x.word, std::min(x.whole, cap));
            return sum;
        };
        double low = 0;
        double high = available;
        for (int i = 0; i < 40; ++i) {
            const double mid = (low + high) / 2;
            (used(mid) <= available ? low : high) = mid;
        }
        for (size_t c = 0; c < columns; ++c)
            t.widths[c] = std::max(e[c].word, std::min(e[c].whole, low));
        return t;
    }
    return t;
}

// The pages of one print: the painter, and how many pages it started.
class Document {
  public:
    explicit Document(QPagedPaintDevice* device) : device_(device) {}

    bool begin() { return painter_.begin(device_); }
    bool end() { return painter_.end(); }
    // The first page is there once the painter begins; each later one is asked for.
    bool next_page() {
        if (started_ > 0 && !device_->newPage())
            return false;
        ++started_;
        return true;
    }
    QPainter& painter() { return painter_; }
    int started() const { return started_; }

  private:
    QPagedPaintDevice* device_;
    QPainter painter_;
    int started_ = 0;
};

// One part of the print (the overview, a pupil) laid out on its pages: once to count them,
// then again to paint them with "blad 1 van 2". Each page begins with the part's heading.
class Sheet {
  public:
    // document nullptr: count only.
    Sheet(Document* document, const QPaintDevice* device, QString heading, int total)
        : document_(document), device_(device), heading_(std::move(heading)), total_(total) {
        const QRect r = static_cast<const QPagedPaintDevice*>(device)->pageLayout().paintRectPixels(
            device->logicalDpiX());
        area_ = QRectF(0, 0, r.width(), r.height());
    }

    QPainter* painter() { return document_ != nullptr ? &document_->painter() : nullptr; }
    const QPaintDevice* device() const { return device_; }
    double width() const { return area_.width(); }
    double y = 0;
    bool fits(double height) const { return y + height <= area_.bottom(); }
    // Whether nothing but the heading is on the page yet: a block taller than a page goes
    // there anyway.
    bool fresh() const { return y == body_top_; }
    int pages() const { return pages_; }
    bool failed() const { return failed_; }

    void new_page() {
        ++pages_;
        if (document_ != nullptr && !document_->next_page())
            failed_ = true;
        const QFont font = body_font(body_points, true);
        const QFontMetricsF fm(font, device_);
        if (QPainter* p = painter()) {
            p->setFont(font);
            p->setPen(Qt::black);
            const QRectF line(0, 0, area_.width(), fm.height());
            const QString page = QStringLiteral("blad %1 van %2").arg(pages_).arg(total_);
            p->drawText(line, Qt::AlignRight | Qt::AlignTop, page);
            const double room = area_.width() - fm.horizontalAdvance(page) - fm.height();
            p->drawText(QRectF(0, 0, room, fm.height()), Qt::AlignLeft | Qt::AlignTop,
                        fm.elidedText(heading_, Qt::ElideRight, room));
            const double rule = fm.height() + millimetres(device_, 0.5);
            p->drawLine(QPointF(0, rule), QPointF(area_.width(), rule));
        }
        y = body_top_ = fm.height() + millimetres(device_, 3);
    }

    // Wrapped text across the page's width; its height.
    double paragraph(const QString& text, const QFont& font, bool paint_only_if_fits = false) {
        const QFontMetricsF fm(font, device_);
        const QRectF box = fm.boundingRect(QRectF(0, 0, area_.width(), 1e9),
                                           Qt::TextWordWrap | Qt::AlignLeft, text);
        if (paint_only_if_fits && !fits(box.height()) && !fresh())
            new_page();
        if (QPainter* p = painter()) {
            p->setFont(font);
            p->drawText(QRectF(0, y, area_.width(), box.height()),
                        Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        }
        y += box.height();
        return box.height();
    }

  private:
    Document* document_;
    const QPaintDevice* device_;
    QString heading_;
    int total_;
    QRectF area_;
    double body_top_ = 0;
    int pages_ = 0;
    bool failed_ = false;
};

// A row of the overview's table; its height when wrapped.
double row_height(const TableLayout& t, const QStringList& cells, const QFont& font,
                  const QPaintDevice* device) {
    const QFontMetricsF fm(font, device);
    double h = fm.height();
    for (size_t c = 0; c < t.widths.size(); ++c) {
        const QString text = cells.value(static_cast<qsizetype>(c));
        if (text.isEmpty())
            continue;
        h = std::max(
            h, fm.boundingRect(QRectF(0, 0, t.widths[c] - 2 * t.pad, 1e9), Qt::TextWordWrap, text)
                   .height());
    }
    return h + 2 * t.pad;
}

void paint_row(QPainter* p, const TableLayout& t, const QStringList& cells,
               const std::vector<bool>& numeric, double y, double height, bool header) {
    p->setFont(header ? t.bold : t.font);
    double x = 0;
    for (size_t c = 0; c < t.widths.size(); ++c) {
        const QRectF cell(x, y, t.widths[c], height);
        if (header)
            p->fillRect(cell, QColor(230, 230, 230));
        p->drawRect(cell);
        const bool right = !header && c < numeric.size() && numeric[c];
        p->drawText(cell.adjusted(t.pad, t.pad, -t.pad, -t.pad),
                    Qt::TextWordWrap | Qt::AlignTop | (right ? Qt::AlignRight : Qt::AlignLeft),
                    cells.value(static_cast<qsizetype>(c)));
        x += t.widths[c];
    }
}

// A table from the sheet's place on: the header row on each of its pages, no row split over
// two.
void sheet_table(Sheet& sheet, const TableLayout& t, const klas::TextTable& table,
                 const std::vector<bool>& numeric) {
    const double header_height = row_height(t, table.header, t.bold, sheet.device());
    auto header = [&] {
        if (QPainter* p = sheet.painter())
            paint_row(p, t, table.header, numeric, sheet.y, header_height, true);
        sheet.y += header_height;
    };
    header();
    for (const QStringList& row : table.rows) {
        const double h = row_height(t, row, t.font, sheet.device());
        if (!sheet.fits(h)) {
            sheet.new_page();
            header();
        }
        if (QPainter* p = sheet.painter())
            paint_row(p, t, row, numeric, sheet.y, h, false);
        sheet.y += h;
    }
}

// The overview's pages; how many.
int lay_out_overview(Document* document, const QPaintDevice* device,
                     const klas::OverviewReport& report, int total, bool* failed) {
    Sheet sheet(document, device, report.title + QStringLiteral(" – ") + report.date, total);
    const TableLayout t = lay_out_columns(report.table, sheet.width(), device);
    sheet.new_page();
    sheet.paragraph(report.summary, body_font(body_points));
    sheet.y += millimetres(device, 2);
    sheet_table(sheet, t, report.table, report.numeric);
    // The legend: its heading stays with its first line.
    const QFont legend = body_font(std::min(body_points, t.font.pointSizeF()));
    const QFontMetricsF fm(legend, device);
    sheet.y += millimetres(device, 4);
    if (!sheet.fits(3 * fm.height()))
        sheet.new_page();
    sheet.paragraph(QStringLiteral("Uitleg"), body_font(body_points, true));
    for (const QString& line : report.legend) sheet.paragraph(line, legend, true);
    *failed = *failed || sheet.failed();
    return sheet.pages();
}

// A table of the mistakes' part under its heading, which stays with the header row and the
// first row; the empty text when the table has no rows.
void mistakes_table(Sheet& sheet, const QString& heading, const klas::TextTable& table,
                    const std::vector<bool>& numeric, const QString& empty) {
    const QPaintDevice* device = sheet.device();
    const QFont bold = body_font(body_points + 1, true);
    const double heading_height = QFontMetricsF(bold, device).height() + millimetres(device, 1);
    if (table.rows.empty()) {
        if (!sheet.fits(heading_height + QFontMetricsF(body_font(body_points), device).height()))
            sheet.new_page();
        sheet.paragraph(heading, bold);
        sheet.y += millimetres(device, 1);
        sheet.paragraph(empty, body_font(body_points));
        return;
    }
    const TableLayout t = lay_out_columns(table, sheet.width(), device);
    const double first = row_height(t, table.header, t.bold, device) +
                         row_height(t, table.rows.front(), t.font, device);
    if (!sheet.fits(heading_height + first) && !sheet.fresh())
        sheet.new_page();
    sheet.paragraph(heading, bold);
    sheet.y += millimetres(device, 1);
    sheet_table(sheet, t, table, numeric);
}

// The class's mistakes from a new page on; how many pages.
int lay_out_mistakes(Document* document, const QPaintDevice* device,
                     const klas::MistakesReport& report, int total, bool* failed) {
    Sheet sheet(document, device, report.title + QStringLiteral(" – ") + report.date, total);
    sheet.new_page();
    mistakes_table(sheet, report.moves_heading, report.moves, report.moves_numeric,
                   report.moves_empty);
    sheet.y += millimetres(device, 5);
    mistakes_table(sheet, report.sums_heading, report.sums, report.sums_numeric, report.sums_empty);
    *failed = *failed || sheet.failed();
    return sheet.pages();
}

// A pupil's sums in a fixed-width font, each column as wide as its widest text and two blanks
// apart, the first column left and the numbers right: a pupil can have hundreds of sums, and
// only the cells' own characters are drawn.
struct FixedColumns {
    std::vector<qsizetype> ends;  // in characters from the left
    double advance = 0;           // one character
    qsizetype width() const { return ends.empty() ? 0 : ends.back(); }
};

// One character of the fixed-width font in whole device pixels (at the printer's resolution a
// fraction of a thousandth of the width): every glyph of the sums then stands at a whole
// position, which the printer writes in fewer digits, the same few over and over.
double fixed_step(const QFontMetricsF& fm) {
    return std::max(1.0, std::round(fm.horizontalAdvance(QLatin1Char('0'))));
}

FixedColumns fixed_columns(const klas::TextTable& table, const QFontMetricsF& fm) {
    const qsizetype columns = table.header.size();
    std::vector<qsizetype> widths(static_cast<size_t>(columns));
    for (qsizetype c = 0; c < columns; ++c) widths[static_cast<size_t>(c)] = table.header[c].size();
    for (const QStringList& r : table.rows)
        for (qsizetype c = 0; c < r.size() && c < columns; ++c)
            widths[static_cast<size_t>(c)] = std::max(widths[static_cast<size_t>(c)], r[c].size());
    FixedColumns f;
    f.advance = fixed_step(fm);
    qsizetype end = 0;
    for (size_t c = 0; c < widths.size(); ++c) {
        end += (c == 0 ? 0 : 2) + widths[c];
        f.ends.push_back(end);
    }
    return f;
}

void paint_fixed_row(QPainter* p, const FixedColumns& f, const QStringList& cells, double left,
                     double baseline) {
    for (size_t c = 0; c < f.ends.size(); ++c) {
        const QString cell = cells.value(static_cast<qsizetype>(c));
        if (cell.isEmpty())
            continue;
        const qsizetype start =
            c == 0 ? 0 : f.ends[c] - cell.size();  // the numbers end at the column's end
        p->drawText(QPointF(left + static_cast<double>(start) * f.advance, baseline), cell);
    }
}

// The sums' cells shaped once: the same few numbers fill thousands of rows.
class GlyphCache {
  public:
    GlyphCache(const QFont& font, const QPaintDevice* device)
        : font_(font),
          device_(device),
          exact_(QFontMetricsF(font, device).horizontalAdvance(QLatin1Char('0'))),
          step_(fixed_step(QFontMetricsF(font, device))) {}

    // The cell's glyphs with the baseline at the top's ascent, each at its character's place
    // in whole steps; nothing when the text needs more than one font. The pointer holds until
    // the next call.
    const QGlyphRun* run(const QString& text) {
        auto found = runs_.constFind(text);
        if (found == runs_.constEnd()) {
            // A class has no more different cells than this; a hostile one starts afresh.
            if (runs_.size() > 50000)
                runs_.clear();
            QTextLayout layout(text, font_, device_);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            found = runs_.insert(text, runs.size() == 1 ? on_steps(runs.front()) : QGlyphRun());
        }
        return found->isEmpty() ? nullptr : &*found;
    }

  private:
    // A blank draws nothing, but the printer would be told where it stands: left out.
    QGlyphRun on_steps(QGlyphRun run) const {
        const QList<quint32> blank = run.rawFont().glyphIndexesForString(QStringLiteral(" "));
        QList<quint32> indexes;
        QList<QPointF> positions;
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i) {
            if (blank.size() == 1 && run.glyphIndexes()[i] == blank[0])
                continue;
            const QPointF at = run.positions()[i];
            indexes << run.glyphIndexes()[i];
            positions << QPointF(exact_ > 0 ? std::round(at.x() / exact_) * step_ : at.x(),
                                 std::round(at.y()));
        }
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        return run;
    }

    QFont font_;
    const QPaintDevice* device_;
    double exact_;
    double step_;
    QHash<QString, QGlyphRun> runs_;
};

// Glyphs of many rows gathered into one run and drawn at once: the printer is told the font
// and the colour once for a page's rows, not once a row.
class GlyphBatch {
  public:
    void add(const QGlyphRun& run, QPointF offset, QPainter* p) {
        if (!indexes_.isEmpty() && run.rawFont() != font_)
            flush(p);
        font_ = run.rawFont();
        indexes_ += run.glyphIndexes();
        for (const QPointF& at : run.positions()) positions_ << at + offset;
    }
    void flush(QPainter* p) {
        if (indexes_.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(font_);
        run.setGlyphIndexes(indexes_);
        run.setPositions(positions_);
        p->drawGlyphRun(QPointF(0, 0), run);
        indexes_.clear();
        positions_.clear();
    }

  private:
    QRawFont font_;
    QList<quint32> indexes_;
    QList<QPointF> positions_;
};

// What the sums of every pupil share: their cells shaped in both fonts, and the rows waiting
// to be drawn.
struct SumGlyphs {
    SumGlyphs(const QPaintDevice* device)
        : plain(fixed_font(), device), bold(fixed_font(true), device) {}
    GlyphCache plain;
    GlyphCache bold;
    GlyphBatch batch;
};

// A row of the sums into the batch; top in whole pixels. A row whose text needs more than one
// font is drawn as texts at once, in the painter's font.
void paint_fixed_row(QPainter* p, const FixedColumns& f, const QStringList& cells, double left,
                     double top, GlyphCache& glyphs, GlyphBatch& batch) {
    // Copies (they share their data): a later cell's shaping may move the cache's entries.
    std::array<QGlyphRun, 16> runs{};
    const size_t columns = std::min(f.ends.size(), runs.size());
    const QGlyphRun* first = nullptr;
    bool one_font = f.ends.size() <= runs.size();
    for (size_t c = 0; c < columns && one_font; ++c) {
        const QString cell = cells.value(static_cast<qsizetype>(c));
        if (cell.isEmpty())
            continue;
        const QGlyphRun* run = glyphs.run(cell);
        if (run == nullptr || (first != nullptr && run->rawFont() != first->rawFont()))
            one_font = false;
        else
            runs[c] = *run;
        if (first == nullptr && one_font)
            first = &runs[c];
    }
    if (!one_font) {
        batch.flush(p);
        paint_fixed_row(p, f, cells, left, top + QFontMetricsF(p->font()).ascent());
        return;
    }
    left = std::round(left);
    top = std::round(top);
    for (size_t c = 0; c < columns; ++c) {
        if (runs[c].glyphIndexes().isEmpty())
            continue;
        const qsizetype size = cells[static_cast<qsizetype>(c)].size();
        const double x = left + static_cast<double>(c == 0 ? 0 : f.ends[c] - size) * f.advance;
        batch.add(runs[c], QPointF(x, top), p);
    }
}

// A pupil's pages; how many.
int lay_out_pupil(Document* document, const QPaintDevice* device, const klas::ClassModel& model,
                  size_t index, const klas::PupilReport& report, const QString& date, int total,
                  SumGlyphs& glyphs, bool* failed) {
    Sheet sheet(document, device,
                report.name + QStringLiteral(" – ") + klas::class_name(model.folder) +
                    QStringLiteral(" – ") + date,
                total);
    sheet.new_page();
    sheet.paragraph(report.name, body_font(14, true));
    sheet.y += millimetres(device, 1);
    for (const QString& line : report.lines) sheet.paragraph(line, body_font(body_points));
    sheet.y += millimetres(device, 2);
    if (report.chart) {
        const double w = std::min(sheet.width(), millimetres(device, 150));
        const double h = w * chart_height / chart_width;
        if (QPainter* p = sheet.painter())
            paint_score_chart(model.pupils[index].record, p, QRectF(0, sheet.y, w, h),
                              QSizeF(chart_width, chart_height));
        sheet.y += h + millimetres(device, 2);
    }
    const QFont heading = body_font(body_points + 1, true);
    if (report.sums.rows.empty()) {
        sheet.paragraph(QStringLiteral("Nog geen sommen gemaakt."), body_font(body_points));
        *failed = *failed || sheet.failed();
        return sheet.pages();
    }
    const QFont plain = fixed_font();
    const QFont bold = fixed_font(true);
    const QFontMetricsF fm(plain, device);
    const FixedColumns columns = fixed_columns(report.sums, fm);
    const double line_height = fm.lineSpacing();
    // As many blocks of rows side by side as the page is wide, each with its column heads.
    const double block_width = static_cast<double>(columns.width()) * columns.advance;
    const double gap = 4 * columns.advance;
    const int blocks =
        std::max(1, static_cast<int>(std::floor((sheet.width() + gap) / (block_width + gap))));
    int block = 0;
    double table_top = 0;
    double left = 0;
    auto start_block = [&] {
        left = block * (block_width + gap);
        sheet.y = table_top;
        if (QPainter* p = sheet.painter()) {
            p->setFont(bold);
            paint_fixed_row(p, columns, report.sums.header, left, sheet.y, glyphs.bold,
                            glyphs.batch);
            const double rule = sheet.y + line_height;
            p->drawLine(QPointF(left, rule), QPointF(left + block_width, rule));
            p->setFont(plain);
        }
        sheet.y += line_height + millimetres(device, 0.5);
    };
    auto start_table = [&](bool continued) {
        sheet.paragraph(continued ? QStringLiteral("Gemaakte sommen (vervolg)")
                                  : QStringLiteral("Gemaakte sommen"),
                        heading);
        table_top = sheet.y;
        block = 0;
        start_block();
    };
    // The heading and the column heads stay with the first rows.
    if (!sheet.fits(QFontMetricsF(heading, device).height() + 3 * line_height))
        sheet.new_page();
    start_table(false);
    for (const QStringList& row : report.sums.rows) {
        if (!sheet.fits(line_height)) {
            if (++block < blocks) {
                start_block();
            } else {
                if (QPainter* p = sheet.painter())
                    glyphs.batch.flush(p);
                sheet.new_page();
                start_table(true);
            }
        }
        if (QPainter* p = sheet.painter())
            paint_fixed_row(p, columns, row, left, sheet.y, glyphs.plain, glyphs.batch);
        sheet.y += line_height;
    }
    if (QPainter* p = sheet.painter())
        glyphs.batch.flush(p);
    *failed = *failed || sheet.failed();
    return sheet.pages();
}

void set_up_paper(QPrinter& printer) {
    printer.setDocName(QStringLiteral("Hapmolen klasoverzicht"));
    printer.setCreator(QStringLiteral("hapmolen-begeleider"));
}

QString cannot_write(const QString& path) {
    return QStringLiteral("Het bestand %1 kan niet geschreven worden.")
        .arg(QDir::toNativeSeparators(path));
}

// Paper, margins and orientation on a printer or a PDF writer alike.
void set_up_pages(QPagedPaintDevice& device, const klas::ClassModel& model,
                  const klas::PrintJob& job) {
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    device.setPageOrientation(QPageLayout::Portrait);
    const QRect portrait = device.pageLayout().paintRectPixels(device.logicalDpiX());
    bool wide = false;
    if (job.overview) {
        const klas::OverviewReport report = klas::overview_report(model, QDate::currentDate());
        wide = lay_out_columns(report.table, portrait.width(), &device).natural > portrait.width();
    }
    // The sums of a pupil are narrow: the fixed-width lines of the widest fit upright.
    device.setPageOrientation(wide ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// The overview when asked, then the pupils at the places given.
PrintOutcome print_pages(const klas::ClassModel& model, bool overview,
                         const std::vector<size_t>& pupils, QPagedPaintDevice* device,
                         const QDateTime& now) {
    PrintOutcome outcome;
    const QString date = now.date().toString(QStringLiteral("d-M-yyyy"));
    Document document(device);
    if (!document.begin()) {
        outcome.problem = QStringLiteral("Er kan niet afgedrukt worden.");
        return outcome;
    }
    bool failed = false;
    SumGlyphs glyphs(device);
    if (overview) {
        const klas::OverviewReport report = klas::overview_report(model, now.date());
        const int pages = lay_out_overview(nullptr, device, report, 0, &failed);
        outcome.meant += pages;
        lay_out_overview(&document, device, report, pages, &failed);
        // What goes wrong for the class belongs with the class's overview, from a page of its
        // own.
        const klas::MistakesReport mistakes = klas::mistakes_report(model, now);
        const int more = lay_out_mistakes(nullptr, device, mistakes, 0, &failed);
        outcome.meant += more;
        lay_out_mistakes(&document, device, mistakes, more, &failed);
    }
    for (size_t index : pupils) {
        if (failed)
            break;
        const klas::PupilReport report = klas::pupil_report(model, index);
        const int pages =
            lay_out_pupil(nullptr, device, model, index, report, date, 0, glyphs, &failed);
        outcome.meant += pages;
        lay_out_pupil(&document, device, model, index, report, date, pages, glyphs, &failed);
    }
    outcome.painted = document.started();
    if (!document.end() || failed)
        outcome.problem = QStringLiteral("Het afdrukken is mislukt: %1 van de %2 bladen.")
                              .arg(outcome.painted)
                              .arg(outcome.meant);
    return outcome;
}

// The job's pupils in as many runs of about equal length as there are parts: the first part
// also holds the overview.
std::vector<std::vector<size_t>> split_pupils(const klas::ClassModel& model,
                                              const std::vector<size_t>& pupils, size_t parts) {
    // A pupil costs its sums and a page or so besides.
    auto weight = [&](size_t index) {
        return static_cast<double>(model.pupils[index].record.trail.sums.size()) + 40;
    };
    double total = 0;
    for (size_t index : pupils) total += weight(index);
    std::vector<std::vector<size_t>> runs(1);
    double done = 0;
    for (size_t index : pupils) {
        if (!runs.back().empty() && runs.size() < parts &&
            done >= total * static_cast<double>(runs.size()) / static_cast<double>(parts))
            runs.emplace_back();
        runs.back().push_back(index);
        done += weight(index);
    }
    return runs;
}

// The job as a PDF into out: the pupils in parts written side by side, each by a PDF writer of
// its own (the writer compresses every page, most of a print's time) into a file of its own,
// then joined in their order. The parts wait on the disk, not in memory.
PrintOutcome print_pdf(const klas::ClassModel& model, const klas::PrintJob& job, QIODevice* out) {
    const QDateTime now = QDateTime::currentDateTime();
    const std::vector<size_t> pupils = klas::printed_pupils(model, job);
    auto set_up = [&](QPdfWriter& writer) {
        writer.setResolution(1200);
        writer.setTitle(QStringLiteral("Hapmolen klasoverzicht"));
        writer.setCreator(QStringLiteral("hapmolen-begeleider"));
        set_up_pages(writer, model, job);
    };
    const auto threads = static_cast<size_t>(std::clamp(QThread::idealThreadCount(), 1, 4));
    const std::vector<std::vector<size_t>> runs =
        split_pupils(model, pupils, std::min(threads, std::max<size_t>(1, pupils.size())));
    std::vector<std::unique_ptr<QTemporaryFile>> files;
    for (size_t k = 0; k < runs.size(); ++k) {
        files.push_back(std::make_unique<QTemporaryFile>());
        if (!files.back()->open()) {
            PrintOutcome refused;
            refused.problem = QStringLiteral("Er kan niet afgedrukt worden.");
            return refused;
        }
    }
    std::vector<PrintOutcome> outcomes(runs.size());
    auto write_part = [&](size_t k) {
        QPdfWriter writer(files[k].get());
        set_up(writer);
        outcomes[k] = print_pages(model, job.overview && k == 0, runs[k], &writer, now);
    };
    {
        std::vector<std::thread> others;
        for (size_t k = 1; k < runs.size(); ++k) {
            try {
                others.emplace_back(write_part, k);
            } catch (const std::system_error&) {
                write_part(k);  // no thread to be had: the part here, in its turn
            }
        }
        write_part(0);
        for (std::thread& t : others) t.join();
    }
    PrintOutcome outcome;
    for (const PrintOutcome& o : outcomes) {
        outcome.meant += o.meant;
        outcome.painted += o.painted;
        if (outcome.problem.isEmpty())
            outcome.problem = o.problem;
    }
    if (!outcome.problem.isEmpty())
        return outcome;
    // The parts as the system's pages of the files, read where they lie.
    std::vector<QByteArray> parts;
    for (const auto& file : files) {
        const qint64 size = file->size();
        const uchar* at = file->flush() && size > 0 ? file->map(0, size) : nullptr;
        if (at == nullptr) {
            outcome.problem = QStringLiteral("Er kan niet afgedrukt worden.");
            return outcome;
        }
        parts.push_back(QByteArray::fromRawData(reinterpret_cast<const char*>(at), size));
    }
    if (!klas::join_pdfs(parts, *out))
        outcome.problem = QStringLiteral("Het afdrukken is mislukt: de delen passen niet samen.");
    return outcome;
}

}  // namespace

void set_up_printer(QPrinter& printer, const klas::ClassModel& model, const klas::PrintJob& job) {
    set_up_paper(printer);
    set_up_pages(printer, model, job);
}

PrintOutcome print_job(const klas::ClassModel& model, const klas::PrintJob& job,
                       QPrinter* printer) {
    return print_pages(model, job.overview, klas::printed_pupils(model, job), printer,
                       QDateTime::currentDateTime());
}

QString write_pdf(const klas::ClassModel& model, const QString& path, const klas::PrintJob& job) {
    // Written to a new file of our own beside the target (made exclusively: a link planted at
    // any name there is never written through), then renamed onto the name, which replaces a
    // link there itself; a failure leaves an older file whole.
    const QFileInfo target(path);
    QTemporaryFile file(
        target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX.deel")));
    file.setAutoRemove(false);
    if (!file.open())
        return cannot_write(path);
    // Rights as a file the teacher saves: readable by whoever may read the folder.
    (void)file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ReadUser | QFileDevice::WriteUser |
                              QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QString part = file.fileName();
    auto fail = [&](const QString& problem) {
        file.close();
        (void)QFile::remove(part);
        return problem;
    };
    // A large class takes some seconds; the pointer says so.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const PrintOutcome outcome = print_pdf(model, job, &file);
    QGuiApplication::restoreOverrideCursor();
    if (!outcome.problem.isEmpty())
        return fail(cannot_write(path) + QLatin1Char(' ') + outcome.problem);
    if (!file.flush() || file.error() != QFileDevice::NoError || !file.seek(0))
        return fail(cannot_write(path));
    // Read back through the same handle: the pages that are in the file we wrote.
    const QString problem =
        klas::page_count_problem(path, klas::pdf_page_count(file), outcome.meant);
    if (!problem.isEmpty())
        return fail(problem);
    file.close();
    if (file.error() != QFileDevice::NoError || !rename_over(part, path)) {
        (void)QFile::remove(part);
        return cannot_write(path);
    }
    return {};
}

void print_with_dialog(const klas::ClassModel& model, QWidget* parent, const klas::PrintJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    set_up_printer(printer, model, job);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Afdrukken"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const PrintOutcome outcome = print_job(model, job, &printer);
    QGuiApplication::restoreOverrideCursor();
    if (!outcome.problem.isEmpty())
        QtDialogs().message(Icon::warning, outcome.problem);
}

void print_preview(const klas::ClassModel& model, QWidget* parent, const klas::PrintJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    set_up_printer(printer, model, job);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Afdrukvoorbeeld"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&model, &job](QPrinter* p) { print_job(model, job, p); });
    dialog.exec();
}

std::optional<klas::PrintJob> choose_print(QWidget* parent, const QString& title,
                                           const QString& pupil_key, const QString& pupil_name) {
    const std::vector<klas::PrintOption> options = klas::print_options(pupil_key, pupil_name);
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("afdrukkeuze"));
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(klas::print_question()));
    QButtonGroup group(&dialog);
    for (size_t i = 0; i < options.size(); ++i) {
        auto* choice = new QRadioButton(options[i].label);
        choice->setChecked(options[i].preset);
        group.addButton(choice, static_cast<int>(i));
        layout->addWidget(choice);
    }
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted || group.checkedId() < 0)
        return std::nullopt;
    return options[static_cast<size_t>(group.checkedId())].job;
}

klas::Task pdf_task() {
    return {
        .option = QStringLiteral("--pdf"),
        .value_names = {QStringLiteral("BESTAND")},
        .help = QStringLiteral("het klasoverzicht en een pagina per leerling als PDF"),
        .draws = true,
        .takes_pupil = true,
        .takes_overview = true,
        .run =
            [](const klas::Invocation& in, QString* message) {
                const klas::ClassModel model =
                    klas::load_class(in.folder, QDateTime::currentDateTime());
                klas::PrintJob job;
                job.overview = in.pupil.isEmpty();
                job.pupils = !in.overview_only;
                job.only_key = in.pupil;
                *message = write_pdf(model, in.values[0], job);
                return message->isEmpty() ? klas::exit_ok : klas::exit_failed;
            },
    };
}

}  // namespace hpm::begeleider
