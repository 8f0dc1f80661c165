#include "reports/preview_windows.h"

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
  attachTaniListDefinitions(t);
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
