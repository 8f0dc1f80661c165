#include "reports/preview_windows.h"

#include "base/app_state.h"
#include "reports/analysis/frequency_reports.h"
#include "reports/cards/answer_sheet_report.h"
#include "reports/cddo_list.h"
#include "reports/cards/dbs_cards.h"
#include "reports/cards/oss_cards.h"
#include "reports/cards/tani_cards.h"
#include "reports/lists/list_shapes.h"
#include "reports/lists/other_lists.h"
#include "reports/tani/tani_list_definitions.h"

namespace vemor {

namespace {

using B = PreviewTable::Binding;

PreviewDescriptor taniWindow(const char* window, const char* definition, PaperOrientation o) {
  PreviewDescriptor d;
  d.window = QString::fromLatin1(window);
  d.definition = QString::fromLatin1(definition);
  d.examType = ExamType::Tani;
  d.database = PreviewDatabase::Main;
  d.resultsPrefix = QStringLiteral("vem");
  d.orientation = o;
  return d;
}

PreviewDescriptor cardWindow(const char* window, const char* definition, ExamType type) {
  PreviewDescriptor d;
  d.window = QString::fromLatin1(window);
  d.definition = QString::fromLatin1(definition);
  d.examType = type;
  d.database = type == ExamType::Dbs ? PreviewDatabase::Dbs : PreviewDatabase::Main;
  d.resultsPrefix = QStringLiteral("oss");
  d.selection = true;
  d.toolbar = false;
  d.caption = QStringLiteral("Karne");
  d.tables = {{QStringLiteral("GeciciCevap"), false, {}, B::Linked, QStringLiteral("Gecicicevap"), {}}};
  return d;
}

// The reports of the card windows.
void setCardReports(QList<PreviewDescriptor>& t) {
  auto set = [&t](const char* window, auto make, auto fill) {
    for (PreviewDescriptor& d : t)
      if (d.window == QLatin1String(window)) {
        d.makeDefinition = make;
        d.fillTexts = fill;
      }
  };
  auto fixed = [](std::shared_ptr<const ReportDefinition> (*make)()) {
    return [make](const AppState&) { return make(); };
  };
  auto inFolder = [](std::shared_ptr<const ReportDefinition> (*make)(const QString&)) {
    return [make](const AppState& s) { return make(s.programFolder); };
  };
  set("PreKarneD", fixed(KarneD), fillDbsCardTexts);
  set("PreKarneD2", fixed(KarneD2), fillDbsCardTexts);
  set("PreKarneDMatbu", fixed(KarneDMatbu), fillDbsCardTexts);
  set("PreKarneDDuz", fixed(KarneDDuz), fillDbsCardTexts);
  set("PreKarne", fixed(Karne2), fillOssCardTexts);
  set("PreKarneMatbu", inFolder(KarneMatbu), fillOssPrePrintedTexts);
  set("PreKarneMatbu2", inFolder(KarneMatbu2), fillOssPrePrintedTexts);
  set("PreKarneT", fixed(KarneT), fillTaniDocumentTexts);
  set("PreKarneTA5", fixed(KarneTA5C), fillTaniDocumentTexts);
  set("PreKarneTDuz", fixed(KarneTMaddeDuz), fillTaniDocumentTexts);
  set("PreKarneTMadde", fixed(KarneTMaddeMatbu), fillTaniDocumentTexts);
  set("PreCevapKagit", fixed(CevapKagit), [](Report&, const AppState&) {});
}

QList<PreviewDescriptor> buildTable() {
  constexpr auto P = PaperOrientation::Portrait;
  constexpr auto L = PaperOrientation::Landscape;
  QList<PreviewDescriptor> t;
  for (const char* n : {"1", "2", "3", "4", "5", "6"}) {
    t << taniWindow(qPrintable(QStringLiteral("PreListeT%1").arg(QLatin1String(n))),
                    qPrintable(QStringLiteral("ListeT%1").arg(QLatin1String(n))), P);
  }
  for (const char* n : {"1", "2", "3", "4", "5", "6"}) {
    t << taniWindow(qPrintable(QStringLiteral("PreListeT%1G").arg(QLatin1String(n))),
                    qPrintable(QStringLiteral("ListeT%1G").arg(QLatin1String(n))), P);
  }
  for (const char* n : {"1", "2", "3", "4"}) {
    t << taniWindow(qPrintable(QStringLiteral("PreListeT%1GC").arg(QLatin1String(n))),
                    qPrintable(QStringLiteral("ListeT%1GC").arg(QLatin1String(n))), P);
  }
  for (const auto& [w, d] : {std::pair{"PreListeT", "ListeT"}, {"PreListeTG", "ListeTG"},
                             {"PreListeTGC", "ListeTGC"}, {"PreListe2T", "Liste2T"},
                             {"PreListe2TG", "Liste2TG"}, {"PreListe2TGC", "Liste2TGC"},
                             {"PreListe3T", "Liste3T"}, {"PreListe3TG", "Liste3TG"},
                             {"PreListe3TGC", "Liste3TGC"}, {"PreListeT11", "ListeT11"},
                             {"PreListeTGrup", "ListeTGrup"}, {"PreListeTKurum", "ListeTKurum"}})
    t << taniWindow(w, d, L);
  t.last().folderFailureCloses = false;                   // PreListeTKurum
  t[t.size() - 2].folderFailureCloses = false;            // PreListeTGrup

  t << taniWindow("PreKarneT", "KarneT", P) << taniWindow("PreKarneTA5", "KarneTA5C", P);
  for (const auto& [w, d] : {std::pair{"PreKarneTDuz", "KarneTMaddeDuz"}, {"PreKarneTMadde", "KarneTMaddeMatbu"}}) {
    PreviewDescriptor k = taniWindow(w, d, P);
    k.tables = {{QStringLiteral("MaddeT"), true, {}, B::SubreportRows, {}, QStringLiteral("Madde")},
                {QStringLiteral("Konular"), false, {}, B::SubreportLinked, QStringLiteral("Konular"),
                 QStringLiteral("Madde")}};
    t << k;
  }

  t << cardWindow("PreKarneD", "KarneD", ExamType::Dbs) << cardWindow("PreKarneD2", "KarneD2", ExamType::Dbs);
  PreviewDescriptor m = cardWindow("PreKarneDMatbu", "KarneDMatbu", ExamType::Dbs);
  m.tables.first().index = QStringLiteral("S_No");
  m.tables << PreviewTable{QStringLiteral("Madde"), true, QStringLiteral("Bir"), B::SubreportRows, {},
                           QStringLiteral("Madde1")}
           << PreviewTable{QStringLiteral("Konular"), false, QStringLiteral("E_GrNo"), B::SubreportLinked,
                           QStringLiteral("Konular"), QStringLiteral("Madde1")};
  t << m;
  for (PreviewDescriptor* d : {&t[t.size() - 3], &t[t.size() - 2], &t[t.size() - 1]}) d->folderFailureCloses = false;
  t << cardWindow("PreKarne", "Karne2", ExamType::Oss);

  // The DBS card on lined paper and the ÖSS cards on pre-printed paper.
  PreviewDescriptor lined = cardWindow("PreKarneDDuz", "KarneDDuz", ExamType::Dbs);
  lined.folderFailureCloses = false;
  lined.tables.first().index = QStringLiteral("S_No");
  lined.tables << PreviewTable{QStringLiteral("Madde"), true, QStringLiteral("Bir"), B::SubreportRows, {},
                               QStringLiteral("Subreport1")}
               << PreviewTable{QStringLiteral("Konular"), false, QStringLiteral("E_GrNo"), B::SubreportLinked,
                               QStringLiteral("Konular"), QStringLiteral("Subreport1")};
  t << lined << cardWindow("PreKarneMatbu", "KarneMatbu", ExamType::Oss)
    << cardWindow("PreKarneMatbu2", "KarneMatbu2", ExamType::Oss);

  // The answer sheets pre-marked from the DBS student register.
  PreviewDescriptor sheets = cardWindow("PreCevapKagit", "CevapKagit", ExamType::Dbs);
  sheets.caption = QStringLiteral("Cevap Kağıdı");
  sheets.tables.clear();
  sheets.selection = false;
  sheets.fixedTable = QStringLiteral("Ogrenci");
  sheets.fixedIndex = QStringLiteral("E_Grno");
  sheets.failureMessage = QStringLiteral("Öğrenci tablosu açılamadı.");
  t << sheets;

  // The ÇDDÖ study-behaviour list of the current ÇDDÖ test.
  PreviewDescriptor reh;
  reh.window = QStringLiteral("PreListeDReh");
  reh.definition = QStringLiteral("ListeDReh");
  reh.examType = ExamType::None;
  reh.database = PreviewDatabase::Rehber;
  reh.resultsPrefix = QStringLiteral("reh");
  reh.resultsNo = [](const AppState& s) { return s.guidanceExamNo.value(4); };
  reh.resultsIndex = QStringLiteral("Adi");
  t << reh;

  t += resultListWindows();
  t += otherListWindows();

  setCardReports(t);
  attachTaniListDefinitions(t);
  t += analysisPreviewWindows();
  attachGuidanceListDefinitions(t);
  return t;
}

}  // namespace

const QList<PreviewDescriptor>& previewWindows() {
  static const QList<PreviewDescriptor> table = buildTable();
  return table;
}

const PreviewDescriptor* findPreviewWindow(const QString& window) {
  for (const PreviewDescriptor& d : previewWindows())
    if (d.window == window) return &d;
  return nullptr;
}

QString examSentence(const QString& date, const QString& examNo) {
  return date + QStringLiteral(" tarihinde yapılan ") + examNo.trimmed() + QStringLiteral(" numaralı sınav");
}

}  // namespace vemor
