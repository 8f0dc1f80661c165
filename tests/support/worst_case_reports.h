// Every preview window over tables full of worst-case rows: the setup the text-fit test and the
// page snapshot share.
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

#include "analysis/analysis_register.h"
#include "base/app_state.h"
#include "base/exam_type.h"
#include "base/messages.h"
#include "data/exam_tables.h"
#include "data/table.h"
#include "evaluation/dbs_results_table.h"
#include "evaluation/fen_results_table.h"
#include "evaluation/oss_results_table.h"
#include "evaluation/tani_results_table.h"
#include "guidance/guidance_scoring.h"
#include "reports/analysis/frequency_reports.h"
#include "reports/lists/other_lists.h"
#include "reports/preview_windows.h"
#include "support/program_folder.h"

namespace vemor::test {

// Worst-case rows for a table: every text as long as its field allows (up to 50 letters),
// every number three digits (100, as a 100 % topic or a three-digit count prints).
inline void fillWorstCase(Database& db, const QString& table) {
  db.exec(QStringLiteral("DELETE FROM %1").arg(quoteIdent(table)));
  Table t(db, table);
  const QString letters = QStringLiteral("ŞEYMANUR GÜLİZAR KARAMANOĞLU-ÇAĞDAŞ WÖZTÜRKMENİŞ");
  for (int n = 0; n < 3; ++n) {
    Row r = t.newRow();
    for (const Field& f : t.layout().fields) {
      switch (f.type) {
        case FieldType::Text:
        case FieldType::Memo: {
          const int size = f.type == FieldType::Memo ? 120 : f.size;
          QString s;
          while (s.size() < qMin(size, 50)) s += letters;
          // Sheets and keys are marks, 120 of them at most.
          r.set(f.name, s.left(qMin(size, f.type == FieldType::Memo ? 120 : 50)));
          break;
        }
        case FieldType::Date: r.set(f.name, QDate(2010, 12, 28)); break;
        case FieldType::Boolean: r.set(f.name, true); break;
        default: r.set(f.name, 100); break;
      }
    }
    QString error;
    ASSERT_TRUE(t.add(r, &error)) << table.toStdString() << ": " << error.toStdString();
  }
}

// Every question of a report (an offset, a count) is answered with its default.
struct DefaultAnswers : ScriptedMessages {
  bool input(const QString& prompt, const QString&, const QString&, QString*) override {
    prompts << prompt;
    return true;
  }
};

inline const ExamType kReportExamTypes[] = {ExamType::Tani, ExamType::Dbs,  ExamType::Oss,  ExamType::Fen,
                                            ExamType::Sbs,  ExamType::Ygs,  ExamType::Lys1, ExamType::Lys2,
                                            ExamType::Lys3, ExamType::Lys4};

// How a window is opened: most as they stand; one that shows several exams' reports once for
// each, with what its opener hands over.
struct ReportOpening {
  QString what;
  std::function<void(AppState&)> handOver;
};

inline QList<ReportOpening> reportOpeningsOf(const PreviewDescriptor& d, const AppState& state) {
  // The missed-question lists, each kind with the longest subtitle its opener makes (an exam
  // title and a question number); no selection hands over every row.
  if (d.window == QLatin1String("PreYapamayan")) {
    QList<ReportOpening> o;
    for (const auto& [kind, what] : {std::pair{MissedQuestionKind::FenSbs, "FEN/SBS"}, {MissedQuestionKind::Oss, "ÖSS"},
                                     {MissedQuestionKind::Dbs, "DBS"}})
      o << ReportOpening{QString::fromUtf8(what), [kind = kind](AppState& s) {
                           s.values[kMissedQuestionKindValue] = int(kind);
                           s.reportSubtitle = s.examTitle.value(ExamType::Dbs) + QStringLiteral("   120");
                         }};
    return o;
  }
  if (d.window == QLatin1String("PreYapamayanT"))
    return {{{}, [](AppState& s) { s.reportSubtitle = QStringLiteral("Fen Bilgisi   30"); }}};
  // The question analyses: once for every checked exam type that has a table of this window.
  QList<ReportOpening> o;
  for (ExamType t : kReportExamTypes) {
    AppState checked = state;
    checked.examType = t;
    if (frequencyPreviewTable(d.window, checked).isEmpty()) continue;
    o << ReportOpening{examTypeMenuName(t), [t](AppState& s) {
                         s.examType = t;
                         s.analysisBookletChoice = QStringLiteral("B");
                       }};
  }
  if (o.isEmpty()) o << ReportOpening{};
  return o;
}

// A program folder in which every table a window reads is made by the program's own creators
// and holds three worst-case rows, and the shared state the windows open with: every exam
// 1234 under the longest title.
struct WorstCaseReports {
  ProgramFolder folder;
  DefaultAnswers messages;
  AppState base;
  std::unique_ptr<Database> vemor, dbs, rehber;

  // Fatal failures stop the caller under ASSERT_NO_FATAL_FAILURE.
  void setUp() {
    base.programFolder = folder.path();
    base.messages = &messages;
    for (ExamType t : kReportExamTypes) {
      base.setExamNo(t, QStringLiteral("1234"));
      base.examTitle[t] = QStringLiteral("2010-2011 EĞİTİM ÖĞRETİM YILI 2. DÖNEM DENEME SINAVI SONUÇ BELGESİ");
      base.examDate[t] = QStringLiteral("28.12.2010");
    }
    const char* lessons[] = {"Türkçe", "Matematik", "Din Kültürü", "Fen ve Teknoloji", "TC İnkılap Tarihi",
                             "Yabancı Dil"};
    for (int i = 0; i < 6; ++i)
      base.values[QStringLiteral("TaniLessonName%1").arg(i + 1)] = QString::fromUtf8(lessons[i]);
    for (const char* count : {"TurkishQuestionCount", "MathQuestionCount", "HistoryQuestionCount",
                              "ScienceQuestionCount", "SocialQuestionCount", "GeographyQuestionCount",
                              "DbsQuestionCount", "GeometryQuestionCount", "Turkish2QuestionCount"})
      base.values[QString::fromLatin1(count)] = QStringLiteral("120");
    for (int i = 1; i <= 6; ++i) base.values[taniQuestionCountName(i)] = QStringLiteral("120");
    base.dbsLessonNames = QStringLiteral("Din Kültürü ve Ahlak Bilgisi");
    base.reportSortCaption = QStringLiteral("Grup No - Puan");
    base.reportSubtitle = QStringLiteral("Din Kültürü ve Ahlak Bilgisi Türk Dili ve Edebiyatı");
    base.secondDbsExamNo = QStringLiteral("1235");
    base.guidanceExamNo[4] = QStringLiteral("1234");  // the ÇDDÖ test

    // Every table a window reads, made by the program's own creators.
    vemor = folder.open("vemor.mdb");
    dbs = folder.open("dbs.mdb");
    rehber = folder.open("rehber.mdb");
    ASSERT_TRUE(vemor && dbs && rehber);
    ASSERT_TRUE(vemor->createTable(taniResultsLayout("vem1234")));
    ASSERT_TRUE(CreateTopicResultsTable(*vemor, "MaddeT1234"));
    ASSERT_TRUE(CreateOssResultsTable(*vemor, "oss1234"));
    ASSERT_TRUE(CreateOssResultsTable(*vemor, "ossgenel"));
    ASSERT_TRUE(CreateFenResultsTable(*vemor, "fen1234"));
    ASSERT_TRUE(CreateFrequencyTables(*vemor));
    for (const char* no : {"oss1234", "oss1235", "ossgenel"}) ASSERT_TRUE(CreateDbsResultsTable(*dbs, no));
    ASSERT_TRUE(CreateTopicResultsTable(*dbs, "Madde1234"));
    ASSERT_TRUE(CreateMixedFrequencyTable(*dbs) && CreateMixedGroupFrequencyTable(*dbs));
    ASSERT_TRUE(CreateCddoResultsTable(*rehber, "reh1234"));
    for (Database* db : {vemor.get(), dbs.get(), rehber.get()})
      for (const QString& table : db->tableNames()) fillWorstCase(*db, table);
  }

  Database& databaseOf(PreviewDatabase d) {
    return d == PreviewDatabase::Dbs ? *dbs : d == PreviewDatabase::Rehber ? *rehber : *vemor;
  }

  // The state a window opens with: what the opening hands over, and as the chosen sort order
  // the first of the results table's own indexes.
  AppState stateFor(const PreviewDescriptor& d, const ReportOpening& opening) {
    AppState state = base;
    if (opening.handOver) opening.handOver(state);
    Database& db = databaseOf(d.databaseFor ? d.databaseFor(state) : d.database);
    if (!d.resultsPrefix.isEmpty()) {
      const auto table = perExamTable(d.resultsPrefix, d.resultsNo ? d.resultsNo(state) : state.examNo(d.examType));
      const auto layout = table ? db.layout(*table) : std::nullopt;
      if (layout && !layout->indexes.isEmpty()) state.reportSortIndex = layout->indexes.first().name;
    }
    return state;
  }
};

}  // namespace vemor::test
