#include "evaluation/fen_evaluation.h"

#include <QHash>
#include <QVector>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "base/app_state.h"
#include "base/messages.h"
#include "base/text_hash.h"
#include "base/turkish.h"
#include "data/database.h"
#include "data/exam_tables.h"
#include "data/schema.h"
#include "data/statement.h"
#include "data/table.h"
#include "evaluation/evaluation_dispatch.h"
#include "evaluation/evaluation_toolkit.h"
#include "evaluation/fen_results_table.h"
#include "evaluation/fen_scoring.h"

namespace vemor {
namespace {

// FNGECICI's fields, as the run reads them: the texts, then the lessons' marks.
enum SheetField { kName, kGroup, kNumber, kBooklet, kTel, kTc, kGroup2, kSheetTexts };
const char* const kSheetSelect =
    "SELECT E_Adi, E_Grno, E_DERNO, E_Kt, E_TelNo, E_TC, E_Gr2, E_CevFen, E_CEVMAT, E_CEVTUR, "
    "E_CEVSOS, E_CEVING FROM FNGECICI ORDER BY rowid";

// Held for every sheet until the rows are written, a string for each text costs far more than
// the texts: the name, phone, identity and the five lessons' marks sit one after another in
// one string, the group, booklet and second group are shared with the sheets that repeat them.
enum SheetPart { kNamePart, kTelPart, kTcPart, kMarksPart, kSheetParts = kMarksPart + kFenLessons };
constexpr std::array<int, kSheetParts> kPartFields = {kName, kTel, kTc, kSheetTexts, kSheetTexts + 1,
                                                      kSheetTexts + 2, kSheetTexts + 3, kSheetTexts + 4};

struct Sheet {
  QString group, number, booklet, group2;
  QString parts;
  std::array<int, kSheetParts + 1> from{};  // part p runs from[p] .. from[p + 1]
  QStringView part(int p) const {
    return QStringView(parts).mid(from[size_t(p)], from[size_t(p) + 1] - from[size_t(p)]);
  }
};

std::array<QStringView, kFenLessons> marksOf(const Sheet& s) {
  std::array<QStringView, kFenLessons> m;
  for (int l = 0; l < kFenLessons; ++l) m[size_t(l)] = s.part(kMarksPart + l);
  return m;
}

int bookletOf(const Sheet& s) { return std::max(0, fenBookletIndex(s.booklet)); }

bool readSheets(Database& db, std::vector<Sheet>* sheets, QString* error) {
  SharedTexts shared;
  return readSheetTable(db, QString::fromLatin1(kSheetSelect),
                        [&](const Statement& st) {
                          Sheet s;
                          s.group = shared(st.textAt(kGroup));
                          s.number = st.textAt(kNumber);
                          s.booklet = shared(st.textAt(kBooklet));
                          s.group2 = shared(st.textAt(kGroup2));
                          std::array<QString, kSheetParts> parts;
                          for (int p = 0; p < kSheetParts; ++p) {
                            parts[size_t(p)] = st.textAt(kPartFields[size_t(p)]);
                            s.from[size_t(p) + 1] = s.from[size_t(p)] + int(parts[size_t(p)].size());
                          }
                          s.parts.reserve(s.from[kSheetParts]);
                          for (const QString& t : parts) s.parts += t;
                          sheets->push_back(std::move(s));
                        },
                        error);
}

// Score slots 0..5 the lessons' and E_TOPPUAN's, 6 E_TOPPUANT's; rank slots as the results
// table's plan reads them.
constexpr int kScoreSlots = 7;

const QList<RankWalk>& fenWalks() {
  static const QList<RankWalk> w = {
      {0, 0}, {3, 3}, {1, 1}, {2, 2}, {4, 4}, {5, 5},
      {5, 11, 5}, {0, 6, 0}, {1, 7, 1}, {2, 8, 2}, {3, 9, 3}, {4, 10, 4},
      {6, kFenTopDer}, {6, kFenTopGrDer, kFenTopDer},
  };
  return w;
}

// ---- Topics ----

const QString kLessonLetters = QStringLiteral("FMTSI");

// The topic of every question, by booklet and lesson, as ids into `codes`; -1 counts nowhere.
// Without a map each lesson's questions count under its letter.
struct TopicMap {
  QStringList codes;
  std::array<std::array<std::array<int, kFenQuestions>, kFenLessons>, kFenBooklets> of{};
};

TopicMap loadTopicMap(Database& db, const QString& examNo) {
  TopicMap map;
  TopicCodes ids(foldKey);
  for (int l = 0; l < kFenLessons; ++l) {
    const int id = ids.id(kLessonLetters.mid(l, 1));
    for (auto& booklet : map.of) booklet[l].fill(id);
  }
  map.codes = ids.codes();
  const auto name = perExamTable(QStringLiteral("Konu"), examNo);
  if (!name || !db.tableExists(*name)) return map;
  static const char* const kLessonStems[kFenLessons] = {"Fen", "Mat", "Tur", "Sos", "Ing"};
  const TopicMapRows rows = readTopicMap(Table(db, *name), kFenQuestions, topicMapRule(examNo));
  for (const auto& f : rows.firsts)
    for (int b = 0; b < kFenBooklets; ++b)
      for (int l = 0; l < kFenLessons; ++l) {
        const QString code =
            rows.rows[f.row].text(QString::fromLatin1(kLessonStems[l]) + QChar(u'A' + b));
        if (code.isEmpty()) continue;  // the lesson's letter
        map.of[b][l][f.question] = code.trimmed().isEmpty() ? -1 : ids.id(code);
      }
  map.codes = ids.codes();
  return map;
}

// A sheet's questions by topic, lesson by lesson at each position.
void addTopics(TopicResults& topics, const TopicMap& map, const QString& number, int booklet,
               const FenOutcomes& o) {
  for (int q = 0; q < kFenQuestions; ++q)
    for (int l = 0; l < kFenLessons; ++l) topics.count(map.of[booklet][l][q], o[l][q] == 1, o[l][q] == 2);
  topics.endSheet(number);
}

// ---- Writing ----

struct Names {
  bool fromRegister = false;
  StudentRegister register_;
  GroupNames groups;
};

// A sheet scored again with its marks, and the texts its row takes beside the sheet's own.
struct ScoredSheet {
  int booklet = 0;
  FenSheetScore score;
  QString name, kt, groupName, phone, identity;
};

// The tables emptied for this run's rows (while the sheets are scored).
bool clearResults(ResultsWrite& w, const QString& table, const QString& madde) {
  return w.replaceRows(fenResultsLayout(table)) && w.replaceRows(topicResultsLayout(madde));
}

// Into the tables clearResults emptied.
bool writeResults(AppState& state, ResultsWrite& w, const QString& examNo, const QString& table,
                  const QString& madde, const FenExam& exam, const std::vector<Sheet>& sheets,
                  const Ranking& ranking, const Names& names, const TopicMap& map,
                  const TopicResults& topics) {
  ColumnPlan<FenResultsRow>::Rows rows(fenResultsPlan(), w, table);
  if (!rows.ok()) return false;
  EvaluationProgress progress(state);
  // Scored on a second thread while the rows before go in.
  std::vector<ScoredSheet> ahead(1024);
  const auto make = [&](int i, int slot) {
    const Sheet& sheet = sheets[size_t(i)];
    ScoredSheet& r = ahead[size_t(slot)];
    r.booklet = bookletOf(sheet);
    r.score = scoreFenMarks(exam, r.booklet, marksOf(sheet));
    r.name = sheet.part(kNamePart).toString();
    if (names.fromRegister) {
      const QString found = names.register_.nameOf(sheet.group, sheet.number);
      if (!found.isEmpty()) r.name = found.left(20);
    }
    r.kt = sheet.booklet.trimmed();
    if (r.kt.isEmpty()) r.kt = QStringLiteral("A");
    for (QChar& c : r.kt) c = upperCaseKey(c);
    r.groupName = names.groups.nameOf(sheet.group).value_or(QString());
    r.phone = sheet.part(kTelPart).toString();
    r.identity = sheet.part(kTcPart).toString();
  };
  const auto write = [&](int i, int slot) {
    const Sheet& sheet = sheets[size_t(i)];
    const ScoredSheet& r = ahead[size_t(slot)];
    if (!rows.add({examNo, r.name, sheet.group, sheet.number, r.phone, r.identity, r.kt, sheet.group2,
                   r.groupName, r.score, exam.keys[r.booklet], ranking, i}))
      return false;
    progress.yield();
    return true;
  };
  if (!writeRowsMadeAhead(int(sheets.size()), int(ahead.size()), make, write)) return false;

  return topics.write(w, madde, map.codes, nullptr);
}

// Everything up to the common end; the caller ends.
void evaluate(AppState& state, const FenSbsEvaluationHooks& hooks) {
  evaluationStatus(state, QString());
  if (!state.mainDb) return;
  Database& db = *state.mainDb;
  const QString examNo = state.examNo(ExamType::Fen);
  const std::function<void()> openWindow = constantsWindowOpener(state, examNo);

  // A missing row ends the run without the constants window.
  const auto constants = findConstantsRow(state, db, QStringLiteral("sabit1"), examNo, {});
  if (!constants) return;
  FenExam exam;
  ConstantsCheck check(*constants);
  readFenConstants(*constants, check, &exam);
  if (!check.passes(state, openWindow)) return;
  if (const QString fault = fenBoundsFault(exam); !fault.isEmpty()) {
    evaluationMessage(state, fault);
    openWindow();
    return;
  }
  state.wrongPerRightDivisor = exam.divisor;
  const auto results = resultsTableName(state, QStringLiteral("fen"), examNo);
  if (!results) return;
  const QString madde = *perExamTable(QStringLiteral("Madde"), examNo);

  if (!chooseDataFile(state, hooks.fileDialog)) return;
  if (!confirmReEvaluation(state, db, *results)) return;
  exam.addedPoints = askAddedPoints(state, QStringLiteral("SBS"));

  evaluationStatus(state, kTransferringSheets);
  if (!hooks.importSheets || !hooks.importSheets(state) || state.dataFilePath.isEmpty()) {
    evaluationStatus(state, kLeftWithoutEvaluation);
    return;
  }
  evaluationStatus(state, kEvaluating);
  std::vector<Sheet> sheets;
  QString error;
  if (!readSheets(db, &sheets, &error)) {
    evaluationMessage(state, unreadableSheetsMessage(error));
    return;
  }
  if (sheets.empty()) {
    evaluationMessage(state, kNoSheetToEvaluate);
    return;
  }

  const auto keyRow = findKeyRow(state, db, QStringLiteral("Cevap1"), examNo);
  if (!keyRow) return;
  exam.setKeys(*keyRow);
  if (const auto place = fenKeyFault(exam)) {
    reportKeyFault(state, *place);
    return;
  }

  const TopicMap map = loadTopicMap(db, examNo);

  // The scores and topic rows first, on a second thread while the names are read and the old
  // results cleared; each sheet is scored again as its row is written.
  const int n = int(sheets.size());
  OtherBooklets others;
  Ranking ranking(n, kScoreSlots, kFenRankSlots);
  TopicResults topics(int(map.codes.size()));
  topics.reserve(n);
  Names names;
  EvaluationProgress progress(state);
  // The results, their ranks and the topic rows land together, or nothing changes.
  ResultsWrite w(db);
  bool cleared = false;
  workBesideProgress(
      progress, n,
      [&](std::atomic<int>& scored) {
        // Scored on one thread more, a few batches ahead of the tally, which goes in sheet order.
        struct Scored {
          int booklet = 0;
          FenSheetScore score;
          FenOutcomes outcomes{};
        };
        std::vector<Scored> ahead(1024);
        const auto score = [&](int i, int slot) {
          const Sheet& sheet = sheets[size_t(i)];
          Scored& r = ahead[size_t(slot)];
          r.booklet = bookletOf(sheet);
          r.score = scoreFenMarks(exam, r.booklet, marksOf(sheet), &r.outcomes, false);
        };
        const auto tally = [&](int i, int slot) {
          const Sheet& sheet = sheets[size_t(i)];
          const Scored& r = ahead[size_t(slot)];
          if (fenBookletIndex(sheet.booklet) < 0) others.add(sheet.number);
          for (int l = 0; l < kFenLessons; ++l) ranking.setScore(i, l, r.score.mf[l]);
          ranking.setScore(i, 5, r.score.top);
          ranking.setScore(i, 6, r.score.topTm);
          ranking.setGroup(i, sheet.group);
          addTopics(topics, map, sheet.number, r.booklet, r.outcomes);
          scored.store(i + 1, std::memory_order_relaxed);
          return true;
        };
        writeRowsMadeAhead(n, int(ahead.size()), score, tally);
      },
      [&] {
        names.fromRegister = state.settings.namesFromStudentTable;
        if (names.fromRegister) names.register_ = StudentRegister::load(state.dbsDb);
        names.groups = GroupNames::load(db);
        cleared = clearResults(w, *results, madde);
      });

  rankResults(state, ranking, fenWalks(), progress);
  const bool written = cleared && writeResults(state, w, examNo, *results, madde, exam, sheets, ranking,
                                               names, map, topics);
  const bool committed =
      commitLettingGo(w, written, std::move(sheets), std::move(names), std::move(topics));
  if (!committed) {
    reportWriteFailure(state, w.error());
    return;
  }
  evaluationStatus(state, kEvaluationCompleted);
  others.notice(state, QStringLiteral("A-B"));
}

}  // namespace

void EvaluateFenSbsExam(AppState& state, const FenSbsEvaluationHooks& hooks) {
  evaluate(state, hooks);
  finishEvaluation(state);
  if (hooks.hideChoicePanel) hooks.hideChoicePanel();
}

}  // namespace vemor
