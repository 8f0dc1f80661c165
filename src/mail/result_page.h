#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "data/database.h"
#include "data/table.h"

namespace vemor {

// What a result page takes beside the student's row.
struct ResultPageExam {
  QString title;               // the exam's der_adi
  QString date;                // the exam's date as the program shows it
  int studentCount = 0;        // rows of the results table
  QVariant questionCounts[5];  // FenSS, MatSS, TurSS, SosSS, ingss of the exam's own row
};

// A comparison exam of the chart: its number and the caption under its bar.
struct ComparisonExam {
  QString examNo;
  QString caption;
};

// The pictures of the chart as the page refers to them (data: addresses).
struct ChartPictures {
  QString spacer, red, blue, yellow, green;
};

// The whole page of one student: nine head lines ended by CR LF, then the body as one line.
// Values taken from stored data are HTML-escaped; a character outside code page 1254 becomes
// a numeric character reference.
QString buildResultMailPage(const Row& row, const ResultPageExam& exam, const QString& chart);

// The recent-exams chart: up to three comparison exams (each results table opened afresh from
// `db`), then the current exam's bar.
QString buildResultChart(const Row& row, const QList<ComparisonExam>& exams, Database* db,
                         const QString& currentDate, const ChartPictures& pictures);

// Stored text made safe for the page.
QString htmlEscaped(const QString& text);

}  // namespace vemor
