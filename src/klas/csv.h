// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/text_file.h"
#include "klas/class_model.h"

namespace hpm::klas {

// Tables as a Dutch spreadsheet opens them without asking: UTF-8 with a byte-order mark, ";"
// between fields, CR LF after every line, a decimal comma, quotes as RFC 4180 has them.

// A field, quoted when it holds ";" or a quote, inner quotes doubled. A control character (a
// line break, a tab) becomes a blank.
QString csv_field(const QString& text);

// A text that a pupil or a hand typed (a name, a key), made safe for a spreadsheet: one that
// starts with "=", "+", "-", "@", a tab or a carriage return, after any blanks, would be taken
// for a formula and run, so it gets an apostrophe in front, which the spreadsheet shows as
// plain text.
QString spreadsheet_text(const QString& text);

// A table written into a sink as it is made, each row as UTF-8 the moment it is whole: the
// byte-order mark and the header first, then one row at a time, each field as csv_field
// gives it. Nothing of the table is held beyond the row at hand.
class CsvWriter {
  public:
    CsvWriter(ByteSink& sink, const QStringList& header);
    // Rows only, for a part of a table begun elsewhere (made on another thread, joined later).
    explicit CsvWriter(ByteSink& sink);
    void row(const QStringList& fields);

  private:
    ByteSink& sink_;
    QString line_;  // kept between rows, so a row reuses the room of the one before
};

// A whole table: the header, then the rows.
QByteArray csv_table(const QStringList& header, const std::vector<QStringList>& rows);

// The class table, one row a pupil, in the order of the model (sort_pupils).
void write_class_csv(const ClassModel& model, ByteSink& sink);
QByteArray class_csv(const ClassModel& model);
// Every completed sum of every pupil, pupils by key, sums in file order.
void write_sums_csv(const ClassModel& model, ByteSink& sink);
QByteArray sums_csv(const ClassModel& model);
// The same table read from the class folder a few pupils at a time, each pupil's files let go
// once its rows are written: what load_class would give sums_csv, without the whole class in
// memory at once.
void write_folder_sums_csv(const QString& folder, ByteSink& sink);

}  // namespace hpm::klas
