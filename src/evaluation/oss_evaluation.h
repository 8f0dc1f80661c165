#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "evaluation/evaluation_texts.h"

namespace vemor {

struct AppState;

inline const QString& kOssEvaluationDone = kEvaluationDone;

// The sheets of an ÖSS data file, as OSGECICI holds them (E_Adi ... E_CEVSAY2, full width,
// the booklet upper-cased, a blank one "A"); or the lines whose length is not the record's.
struct OssSheets {
  QList<QStringList> rows;
  QList<std::pair<int, int>> badLines;  // line number, its length
};
OssSheets readOssSheets(const QByteArray& content);
// "Şu satırların uzunluğu 279 karakter değil; hiçbir kağıt aktarılmadı." and the lines.
QString ossBadLinesMessage(const QList<std::pair<int, int>>& badLines);

// Evaluates the current ÖSS exam: constants, data file, re-evaluation question, key check,
// scoring and the twelve ranks, with OSGECICI and "oss" + number written in one transaction.
// Ends through the common end (main panels enabled, progress hidden) on every path.
void EvaluateOssExam(AppState& state);

}  // namespace vemor
