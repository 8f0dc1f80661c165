/*
 * Translates the choices of the TANI list window into what a preview needs: the index that orders
 * the rows, the list type and the name of the preview window. The type from taniListOrder is meant
 * for taniListWindow, which picks the plain, group or gender variant. Indexes named here have to
 * exist on the results table, which ensureTaniListIndexes sees to. loadTaniListConstants writes
 * the lesson names and counts into the state's values, and taniQuestionCount and taniLessonName
 * read them from there.
 */
#include "reports/tani/tani_list_order.h"

#include <QSet>
#include <array>

#include "base/app_state.h"
#include "base/numbers.h"
#include "constants/tani_constants.h"
#include "data/database.h"
#include "data/exam_tables.h"
#include "data/table.h"
#include "evaluation/tani_results_table.h"
#include "exams/tani_lessons.h"

namespace vemor {

namespace {

// Null for a number outside 1 to 6, which taniListOrder relies on to tell a list of several
// lessons, passed as 0.
const TaniLesson* lessonAt(int lesson) {
  return lesson >= 1 && lesson <= kTaniLessons ? &taniLessons()[lesson - 1] : nullptr;
}

// The shared names each lesson's question count is also kept by.
constexpr std::array<std::array<const char*, 2>, kTaniLessons> kCountValues = {{
    {"TurkishQuestionCount", nullptr},
    {"MathQuestionCount", nullptr},
    {"HistoryQuestionCount", "TaniLesson5QuestionCount"},
    {"ScienceQuestionCount", nullptr},
    {"SocialQuestionCount", nullptr},
    {"GeographyQuestionCount", "TaniLesson6QuestionCount"},
}};

}  // namespace

// Other functions address these entries by position, so reordering them changes what each one
// sorts by.
const QStringList& taniSortEntries() {
  static const QStringList entries = {QStringLiteral("Adı Soyadı"),  QStringLiteral("Öğrenci No"),
                                      QStringLiteral("Puan"),        QStringLiteral("Puan (Grup)"),
                                      QStringLiteral("TC Kimlik No"), QStringLiteral("Cinsiyet")};
  return entries;
}

// The name entry has no test of its own: it falls through to E_Adi, as does unknown text. For
// lesson 2, "Puan (Grup)" gives that lesson's group index with type 1; for lesson 0 it gives
// GrupTop.
TaniListOrder taniListOrder(const QString& entry, int lesson) {
  const TaniLesson* l = lessonAt(lesson);
  const QString groupIndex = l ? l->groupIndex : QStringLiteral("GrupTop");
  const auto& e = taniSortEntries();
  if (entry == e[1]) return {QStringLiteral("E_DERNO"), 0};
  if (entry == e[2]) return {l ? l->rank : QStringLiteral("der_top"), 0};
  if (entry == e[3]) return {groupIndex, 1};
  if (entry == e[4]) return {QStringLiteral("E_TC"), 1};
  if (entry == e[5]) return {groupIndex, 2};
  return {QStringLiteral("E_Adi"), 0};
}

int taniListNumber(int lesson) {
  static constexpr std::array<int, kTaniLessons> numbers = {1, 2, 5, 3, 4, 6};
  return lesson >= 1 && lesson <= kTaniLessons ? numbers[lesson - 1] : 0;
}

// Types outside 0 to 2 are clamped, so -1 opens the plain list. A lesson outside 1 to 6 gives an
// empty name.
QString taniListWindow(TaniListButton button, int lesson, int listType) {
  const int type = qBound(0, listType, 2);
  auto family = [type](const char* plain, const char* group, const char* gender) {
    return QString::fromLatin1(type == 0 ? plain : (type == 1 || !gender ? group : gender));
  };
  switch (button) {
    case TaniListButton::Lesson: {
      const int n = taniListNumber(lesson);
      if (n == 0) return {};
      const QString base = QStringLiteral("PreListeT%1").arg(n);
      // Built on the list number and not the lesson: lesson 4 with type 2 gives PreListeT3GC,
      // while lesson 3 has number 5 and gives PreListeT5G.
      if (type == 0) return base;
      // Lessons 3 and 6 have no list by group and gender.
      return base + (type == 2 && n <= 4 ? QStringLiteral("GC") : QStringLiteral("G"));
    }
    case TaniListButton::FourLessons: return family("PreListeT", "PreListeTG", "PreListeTGC");
    case TaniListButton::FirstThree: return family("PreListe2T", "PreListe2TG", "PreListe2TGC");
    case TaniListButton::LastThree: return family("PreListe3T", "PreListe3TG", "PreListe3TGC");
    case TaniListButton::AllLessons: return family("PreListeT11", "PreListeTGrup", nullptr);
    case TaniListButton::ByInstitution: return QStringLiteral("PreListeTKurum");
    case TaniListButton::DocumentA4: return QStringLiteral("PreKarneT");
    case TaniListButton::DocumentA5: return QStringLiteral("PreKarneTA5");
    case TaniListButton::DocumentTopics: return QStringLiteral("PreKarneTDuz");
    case TaniListButton::DocumentTopicsPrinted: return QStringLiteral("PreKarneTMadde");
  }
  return {};
}

QString taniInstitutionIndex(const QString& sortCaption) {
  return sortCaption == taniSortEntries()[0] ? QStringLiteral("Kurum2") : QStringLiteral("Kurum");
}

void ensureTaniListIndexes(Database& db, const QString& examNo) {
  const auto table = perExamTable(QStringLiteral("vem"), examNo);
  if (!table || !db.tableExists(*table)) return;
  QSet<QString> named = {QStringLiteral("E_Adi"), QStringLiteral("E_DERNO"), QStringLiteral("E_TC"),
                         QStringLiteral("der_top"), QStringLiteral("GrupTop"), QStringLiteral("Kurum"),
                         QStringLiteral("Kurum2")};
  for (const TaniLesson& l : taniLessons()) named << l.rank << l.groupIndex;
  // Definitions come from the table's layout and the set above merely selects among them, so a
  // name the layout lacks is passed over. The existence check makes repeated calls harmless.
  for (const Index& ix : taniResultsLayout(*table).indexes)
    if (named.contains(ix.name) && !db.indexExists(*table, ix.name)) db.createIndex(*table, ix);
}

bool loadTaniListConstants(AppState& state, Database& db) {
  const std::optional<Row> row = findTaniConstants(db, state.examNo(ExamType::Tani));
  if (!row) return false;
  for (int k = 1; k <= kTaniLessons; ++k) {
    const QString name = QStringLiteral("Ders%1").arg(k);
    state.values[QStringLiteral("TaniLessonName%1").arg(k)] = row->text(name);
    const QVariant stored = row->value(lessonAt(k)->countField);
    // A null count becomes empty text and not "0", so the lists can tell a missing count from a
    // stored zero.
    const QString count = stored.isNull() ? QString() : plainNumber(stored.toDouble());
    state.values[taniQuestionCountName(k)] = count;
    // Lessons 3 and 6 are written under two shared names, the others under one; the null entries
    // are skipped.
    for (const char* v : kCountValues[k - 1])
      if (v) state.values[QString::fromLatin1(v)] = count;
  }
  return true;
}

QString taniQuestionCount(const AppState& state, int lesson) {
  if (lesson < 1 || lesson > kTaniLessons) return {};
  return state.value(taniQuestionCountName(lesson));
}

QString taniLessonName(const AppState& state, int lesson) {
  return state.value(QStringLiteral("TaniLessonName%1").arg(lesson));
}

}  // namespace vemor
