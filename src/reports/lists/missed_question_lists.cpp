/*
 * Lists the students who missed one question of an exam, for exam kinds that differ in table,
 * database and field names. showMissedQuestionList stores the subtitle and, except for TANI, the
 * kind in the state and opens the window with a row filter. The window's callbacks take the kind
 * back from there, read the exam's results table, build the definition and fill its texts, while
 * the filter keeps the rows of the requested booklet whose mark counts as wrong or blank. All
 * these steps must see the same kind, since the field names and the database follow from it.
 */
#include "base/app_state.h"
#include "data/exam_tables.h"
#include "data/table.h"
#include "evaluation/scoring.h"
#include "report_engine/report_engine.h"
#include "reports/lists/other_lists.h"
#include "reports/preview_descriptor.h"
#include "reports/preview_opener.h"
#include "reports/report_style.h"

namespace vemor {

namespace {

using namespace style;

// Marks are stored with wrong ones in small letters; the rule reads them in capitals.
QString capitals(QString s) {
  // Only a to z are raised; other characters stay as they are and the length never changes, so
  // positions in the key and the marks still agree.
  for (QChar& c : s)
    if (c >= u'a' && c <= u'z') c = c.toUpper();
  return s;
}

// The fields as the kind's results table spells them; the definition prints all three and, except
// for TANI, groups by the first.
struct KindFields {
  QString group, number, name;
};

KindFields fieldsOf(MissedQuestionKind kind) {
  switch (kind) {
    case MissedQuestionKind::Oss: return {QStringLiteral("Grno"), QStringLiteral("DERNO"), QStringLiteral("Adi")};
    case MissedQuestionKind::Tani: return {QStringLiteral("E_Grno"), QStringLiteral("E_Derno"), QStringLiteral("E_Adi")};
    default: return {QStringLiteral("E_Grno"), QStringLiteral("E_DERNO"), QStringLiteral("E_Adi")};
  }
}

// The results table of the kind, its exam type and the index it is read by.
struct KindTable {
  QString prefix;
  ExamType type;
  PreviewDatabase database;
};

KindTable tableOf(MissedQuestionKind kind) {
  switch (kind) {
    case MissedQuestionKind::FenSbs: return {QStringLiteral("fen"), ExamType::Fen, PreviewDatabase::Main};
    case MissedQuestionKind::Oss: return {QStringLiteral("oss"), ExamType::Oss, PreviewDatabase::Main};
    case MissedQuestionKind::Dbs: return {QStringLiteral("oss"), ExamType::Dbs, PreviewDatabase::Dbs};
    case MissedQuestionKind::Tani: break;
  }
  return {QStringLiteral("vem"), ExamType::Tani, PreviewDatabase::Main};
}

QString examKindWords(MissedQuestionKind kind) {
  switch (kind) {
    case MissedQuestionKind::FenSbs: return QStringLiteral(" numaralı FEN Deneme Sınavı");
    case MissedQuestionKind::Oss: return QStringLiteral(" numaralı ÖSS Deneme Sınavı");
    case MissedQuestionKind::Dbs: return QStringLiteral(" numaralı DBS Deneme Sınavı");
    case MissedQuestionKind::Tani: break;
  }
  return QStringLiteral(" numaralı sınav");
}

MissedQuestionKind kindIn(const AppState& s) {
  const int k = s.values.value(kMissedQuestionKindValue, 2).toInt();
  return k >= 0 && k <= 3 ? MissedQuestionKind(k) : MissedQuestionKind::Dbs;
}

// The results rows of the exam: DBS by group and number, TANI by group and rank, FEN/SBS and
// ÖSS in the chosen sort order where it is an index of theirs, else as stored.
bool readMissedRows(MissedQuestionKind kind, Database& db, const AppState& s, RowSet* rows) {
  const KindTable k = tableOf(kind);
  const auto name = perExamTable(k.prefix, s.examNo(k.type));
  if (!name) return false;
  // Opened here for its layout, which tells whether the chosen sort index exists in this table;
  // the rows come from the separate opening below.
  const Table table(db, *name);
  if (!table.isOpen()) return false;
  QString index;
  switch (kind) {
    case MissedQuestionKind::Dbs: index = QStringLiteral("GrupNo"); break;
    case MissedQuestionKind::Tani: index = QStringLiteral("GrupTop"); break;
    default:
      if (!s.reportSortIndex.isEmpty() && table.layout().index(s.reportSortIndex)) index = s.reportSortIndex;
      break;
  }
  return openReportTable(db, *name, index, rows) == TableOpen::Ok;
}

// The object names must be those missedQuestionDefinition gives its three heading lines, so both
// choose them by the TANI kind in the same way.
void fillMissedTexts(MissedQuestionKind kind, Report& r, const AppState& s) {
  const KindTable k = tableOf(kind);
  const bool t = kind == MissedQuestionKind::Tani;
  r.setText(t ? QStringLiteral("Text19") : QStringLiteral("Text4"), s.examTitle.value(k.type));
  r.setText(t ? QStringLiteral("Text32") : QStringLiteral("Text5"),
            s.examDate.value(k.type) + QStringLiteral(" Tarihinde yapılan ") + s.examNo(k.type).trimmed() +
                examKindWords(kind));
  // A subtitle of "12" prints "12. soruyu yapamayan öğrenci listesi".
  r.setText(t ? QStringLiteral("Text1") : QStringLiteral("Text6"),
            s.reportSubtitle + QStringLiteral(". soruyu yapamayan öğrenci listesi"));
}

}  // namespace

// Question numbers start at 1 but scoreQuestion takes a position from 0: question 3 looks at
// position 2. A number below 1 misses nobody, which keeps the position from going negative.
bool missesQuestion(const QString& key, const QString& marks, int question) {
  if (question < 1) return false;
  const QuestionResult r = scoreQuestion(capitals(key), capitals(marks), question - 1);
  return r == QuestionResult::Wrong || r == QuestionResult::Blank;
}

// The request is copied into the rule, since the rule runs when rows are tested and the caller's
// request may be gone by then. The booklet is trimmed and capitalised on both sides, so " b" in a
// row matches "B".
RowFilter missedQuestionSelection(const MissedQuestionRequest& request) {
  const QString booklet = capitals(request.booklet.trimmed());
  return RowFilter::rule([request, booklet](const ReportRow& row) {
    if (capitals(row.value(request.bookletField).toString().trimmed()) != booklet) return false;
    return missesQuestion(row.value(request.keyField).toString(), row.value(request.answerField).toString(),
                          request.question);
  });
}

// Two layouts share the heading and the columns. TANI is a flat list with a rule in each row and
// the record number as "Sıra"; the others are grouped by the kind's group field, with a rule at
// each group's end.
std::shared_ptr<const ReportDefinition> missedQuestionDefinition(MissedQuestionKind kind) {
  const bool tani = kind == MissedQuestionKind::Tani;
  const KindFields f = fieldsOf(kind);
  auto d = std::make_shared<ReportDefinition>();
  d->name = tani ? QStringLiteral("YapamayanT") : QStringLiteral("Yapamayan");
  const int width = pageWidth();
  const QString lines[3] = {tani ? QStringLiteral("Text19") : QStringLiteral("Text4"),
                            tani ? QStringLiteral("Text32") : QStringLiteral("Text5"),
                            tani ? QStringLiteral("Text1") : QStringLiteral("Text6")};
  d->heading = lines[0];
  ReportSection& ph = d->pageHeader;
  ph.name = QStringLiteral("PageHeader");
  ph.add(textObject(lines[0], {}, {0, 0, width, 320}, arial(12, true)));
  ph.add(textObject(lines[1], {}, cell(0, 380, width), arial(9)));
  ph.add(textObject(lines[2], {}, cell(0, 680, width), arial(9, true)));
  // Left edges shared by the captions and the detail cells. The detail widths fit between them:
  // "Sıra" ends at 600, the group at 1600 and the number at 3500, before the name starts at 3600
  // and takes the rest of the page.
  constexpr int kSira = 0, kGrup = 800, kNo = 1700, kAd = 3600;
  const int captionsTop = 1040;
  for (const auto& [n, text, x] : {std::tuple{"HeadSira", "Sıra", kSira}, {"HeadGrup", "Grup", kGrup},
                                   {"HeadNo", "No", kNo}, {"HeadAd", "Adı Soyadı", kAd}})
    ph.add(textObject(QString::fromLatin1(n), QString::fromUtf8(text), cell(x, captionsTop, 1800), arial(9, true)));
  // The 60 below the caption line leaves room for the TANI rule, drawn 20 below it.
  ph.height = captionsTop + kLine + 60;
  if (tani) ph.add(lineObject(QStringLiteral("LineHead"), hLine(0, captionsTop + kLine + 20, width)));

  ReportSection& dt = d->detail;
  dt.name = QStringLiteral("Detail");
  dt.height = kLine + 20;
  if (tani) {
    dt.add(specialObject(SpecialField::RecordNumber, cell(kSira, 10, 600), arial(9)));
    dt.add(lineObject(QStringLiteral("LineRow"), hLine(0, dt.height - 5, width), 5));
  } else {
    // "Sıra" counts the rows of the group.
    d->formulas << ReportFormula{QStringLiteral("SiraNo"), ReportFormula::Kind::RunningCount, {}, {}, 0, {}};
    dt.add(formulaObject(QStringLiteral("SiraNo"), cell(kSira, 10, 600), {0, false}, arial(9)));
    ReportGroup g;
    g.field = f.group;
    g.ascending = true;
    g.header.name = QStringLiteral("GroupHeader1");
    g.footer.name = QStringLiteral("GroupFooter1");
    g.footer.height = 60;
    g.footer.add(lineObject(QStringLiteral("LineGroup"), hLine(0, 20, width)));
    d->groups << g;
  }
  dt.add(fieldObject(f.group, cell(kGrup, 10, 800), {}, arial(9)));
  dt.add(fieldObject(f.number, cell(kNo, 10, 1800), {}, arial(9)));
  dt.add(fieldObject(f.name, cell(kAd, 10, width - kAd), {}, arial(9)));
  return d;
}

void describeMissedQuestionWindow(PreviewDescriptor& d, bool tani) {
  // The kind is looked up at each call, so one descriptor of PreYapamayan serves whichever kind
  // the state names then.
  auto kindOf = [tani](const AppState& s) { return tani ? MissedQuestionKind::Tani : kindIn(s); };
  d.selection = true;
  d.databaseFor = [kindOf](const AppState& s) { return tableOf(kindOf(s)).database; };
  d.readRows = [kindOf](Database& db, const AppState& s, RowSet* rows) { return readMissedRows(kindOf(s), db, s, rows); };
  d.makeDefinition = [kindOf](const AppState& s) { return missedQuestionDefinition(kindOf(s)); };
  d.fillTexts = [kindOf](Report& r, const AppState& s) { fillMissedTexts(kindOf(s), r, s); };
}

void showMissedQuestionList(AppState& state, const MissedQuestionRequest& request) {
  const bool tani = request.kind == MissedQuestionKind::Tani;
  // Both values are stored before the opening because the window's callbacks read them back from
  // the state. The TANI window has a fixed kind, so the stored one is left alone for it.
  state.reportSubtitle = request.subtitle;
  if (!tani) state.values[kMissedQuestionKindValue] = int(request.kind);
  openPreviewWindow(state, tani ? QStringLiteral("PreYapamayanT") : QStringLiteral("PreYapamayan"), nullptr,
                    missedQuestionSelection(request));
}

}  // namespace vemor
