#include "evaluation/ygs_scoring.h"

#include <QHash>
#include <algorithm>

#include "base/numbers.h"
#include "base/text_hash.h"
#include "data/exam_tables.h"
#include "data/table.h"
#include "evaluation/evaluation_messages.h"
#include "evaluation/topic_results.h"
#include "evaluation/scoring.h"

namespace vemor {
namespace {

enum Side { Numeric = 0, Verbal = 1 };
enum Group { GTur, GMat, GSos, GFen };

struct Subject {
  const char* countField;
  const char* caption;  // on the YGS constants window
  Side side;
  bool secondBlock;  // laid out from position 51 when the first block leaves room
  Group group;
};

// In the results' order MAT1 ... FEL1, which is also the order of the subject ranges.
constexpr Subject kSubjects[kYgsSubjects] = {
    {"MatSS", "Matematik Soru Sayısı", Numeric, false, GMat},
    {"geoss", "Geometri Soru Sayısı", Numeric, false, GMat},
    {"fizikss", "Fizik Soru Sayısı", Numeric, true, GFen},
    {"kimyass", "Kimya Soru Sayısı", Numeric, true, GFen},
    {"biyoss", "Biyoloji Soru Sayısı", Numeric, true, GFen},
    {"TurSS", "Türkçe Soru Sayısı", Verbal, false, GTur},
    {"tarss", "Tarih Soru Sayısı", Verbal, true, GSos},
    {"Cogss", "Coğrafya Soru Sayısı", Verbal, true, GSos},
    {"felss", "Felsefe Soru Sayısı", Verbal, true, GSos},
};

// Per side, the key fields of its two blocks and the blocks' names.
constexpr const char* kKeyStems[kYgsSides][2] = {{"Mat1", "Fen1"}, {"Tur1", "Sos1"}};
constexpr const char16_t* kBlockNames[kYgsSides][2] = {{u"Matematik", u"Fen"},
                                                       {u"Türkçe", u"Sosyal"}};
// The map's columns and the codes a block's questions take without a topic.
constexpr const char* kMapStems[kYgsSides][2] = {{"Mat", "Fen"}, {"Tur", "Sos"}};
constexpr const char16_t* kDefaultCodes[kYgsSides][2] = {{u"M", u"F"}, {u"T", u"S"}};
constexpr int kMappedQuestions = 40;

// The two formula sets, by score, over the groups Türkçe, Matematik, Sosyal, Fen: the weights
// of the basic formula (each group put on 40 questions), and the constant and coefficients of
// the fixed one.
constexpr double kBasicWeights[kYgsScores][4] = {
    {2, 4, 1, 3}, {2, 3, 1, 4}, {4, 2, 3, 1}, {3, 2, 4, 1}, {3.7, 3.3, 2, 1}, {3.3, 3.7, 1, 2},
};
constexpr double kFixedFormulas[kYgsScores][5] = {
    {98.196, 2.569, 3.759, 1.03, 2.684},  {98.191, 2.582, 2.833, 1.036, 3.595},
    {96.22, 4.714, 1.725, 2.837, 0.822},  {96.254, 3.618, 1.764, 3.87, 0.839},
    {96.832, 4.413, 2.909, 1.923, 0.834}, {97.58, 4.068, 3.301, 0.982, 1.706},
};

QString filled50(const QString& key) {
  if (key.size() >= kYgsBlock) return key.left(kYgsBlock);
  return key + QString(kYgsBlock - key.size(), u' ');
}

// The subject's block holds the position's topic slot: Geometri past position 50, say, is
// not Fen.
bool sameBlock(int subject, int position) {
  return kSubjects[subject].secondBlock == (position >= kYgsBlock);
}

}  // namespace

void YgsExam::setCounts(const std::array<int, kYgsSubjects>& c) {
  counts = c;
  for (auto& side : subjectAt) side.fill(-1);
  for (int side = 0; side < kYgsSides; ++side) {
    int first = 0;
    for (int s = 0; s < kYgsSubjects; ++s)
      if (kSubjects[s].side == side && !kSubjects[s].secondBlock) first += std::max(0, c[s]);
    int next = 1;  // first position of the next subject
    bool second = false;
    for (int s = 0; s < kYgsSubjects; ++s) {
      if (kSubjects[s].side != side) continue;
      // The second block starts at 51 whenever the first leaves room: the rest is a gap.
      if (kSubjects[s].secondBlock && !second) {
        second = true;
        next = std::max(first, kYgsBlock) + 1;
      }
      const int n = std::max(0, c[s]);
      for (int p = next; p < next + n && p <= kYgsPositions; ++p)
        subjectAt[side][p - 1] = static_cast<std::int8_t>(s);
      next += n;
    }
  }
}

void YgsExam::setKeys(int booklet, const Row& keyRow) {
  const QChar letter(u'A' + booklet);
  for (int side = 0; side < kYgsSides; ++side)
    keys[booklet][side] = filled50(keyRow.text(QString::fromLatin1(kKeyStems[side][0]) + letter)) +
                          filled50(keyRow.text(QString::fromLatin1(kKeyStems[side][1]) + letter));
}

void readYgsConstants(const Row& row, ConstantsCheck& check, YgsExam* exam) {
  const auto dy = check.need(QStringLiteral("dy"), QStringLiteral("Kaç Yanlış 1 Doğruyu Götürsün?"));
  exam->divisor = wrongPerRightDivisor(dy.value_or(0));

  const auto formula = check.value(QStringLiteral("formulmu"));
  if (!formula || (*formula != 0 && *formula != 1 && *formula != 2))
    check.missing(QStringLiteral("Formüller"));
  exam->basicFormula = formula && *formula == 0;

  // A count of 0, below 0 or empty gives its subject no position.
  std::array<int, kYgsSubjects> counts{};
  bool any = false;
  for (int s = 0; s < kYgsSubjects; ++s) {
    const double v = check.value(QString::fromLatin1(kSubjects[s].countField)).value_or(0);
    counts[s] = v > 0 ? static_cast<int>(std::clamp(roundHalfEven(v), 0.0, 99.0)) : 0;
    any = any || counts[s] > 0;
  }
  if (!any)
    for (const Subject& s : kSubjects) check.missing(QString::fromUtf8(s.caption));
  exam->setCounts(counts);
}

std::optional<QString> ygsKeyFault(const YgsExam& exam) {
  for (int k = 0; k < kYgsBooklets; ++k)
    for (int p = 0; p < kYgsPositions; ++p)
      for (int side = 0; side < kYgsSides; ++side) {
        if (exam.subjectAt[side][p] < 0) continue;
        const QString& key = exam.keys[k][side];
        const QChar c = p < key.size() ? key.at(p) : QChar(u' ');
        if (isKeyLetter(c)) continue;
        return QStringLiteral("Kitapçık: %1 Ders: %2, Soru No: %3")
            .arg(QChar(u'A' + k))
            .arg(QString::fromUtf16(kBlockNames[side][p / kYgsBlock]))
            .arg(p % kYgsBlock + 1);
      }
  return std::nullopt;
}

YgsSheetScore scoreYgsSheet(const YgsExam& exam, int booklet, QStringView numeric,
                            QStringView verbal, bool withMarks, YgsOutcomes* outcomes) {
  YgsSheetScore s;
  const auto& keys = exam.keys[std::clamp(booklet, 0, kYgsBooklets - 1)];
  const QStringView sheet[kYgsSides] = {numeric, verbal};
  if (outcomes)
    for (auto& side : *outcomes) side.fill(0);
  for (int side = 0; side < kYgsSides; ++side) {
    const QString& key = keys[side];
    const QStringView marks = sheet[side];
    QChar* out = nullptr;
    if (withMarks) {
      s.marks[side] = QString(kYgsPositions, u' ');
      out = s.marks[side].data();
    }
    for (int p = 0; p < kYgsPositions; ++p) {
      const QChar k = p < key.size() ? key.at(p) : QChar(u' ');
      const QChar m = p < marks.size() ? marks.at(p) : QChar(u' ');
      const int subject = exam.subjectAt[side][p];
      int outcome = 0;
      QChar shown = u' ';
      if (k == u'X') {
        if (subject >= 0) {
          outcome = 1;
          shown = m;
        }
      } else if (k == u' ') {
        shown = m.toLower();
      } else if (m != u' ' && subject >= 0) {
        // The key check let through only letters that are right or wrong.
        outcome = checkAnswer(k, m) == 1 ? 1 : 2;
        shown = outcome == 1 ? m : m.toLower();
      }
      if (outcome == 1) ++s.correct[subject];
      if (outcome == 2) ++s.wrong[subject];
      if (out) out[p] = shown;
      if (outcomes && outcome && sameBlock(subject, p)) (*outcomes)[side][p] = std::int8_t(outcome);
    }
  }
  for (int x = 0; x < kYgsSubjects; ++x) {
    const int side = kSubjects[x].side;
    s.sideCorrect[side] += s.correct[x];
    s.sideWrong[side] += s.wrong[x];
    s.net[x] = net(s.correct[x], s.wrong[x], exam.divisor);
  }
  for (int side = 0; side < kYgsSides; ++side)
    s.sideNet[side] = net(s.sideCorrect[side], s.sideWrong[side], exam.divisor);

  // Group nets add the subject nets, each already at least 0.
  std::array<double, 4> groups{};
  for (int x = 0; x < kYgsSubjects; ++x) groups[kSubjects[x].group] += s.net[x];
  s.score = ygsScores(exam, groups);
  return s;
}

std::array<double, kYgsScores> ygsScores(const YgsExam& exam, const std::array<double, 4>& groupNets) {
  std::array<int, 4> questions{};
  for (int x = 0; x < kYgsSubjects; ++x) questions[kSubjects[x].group] += exam.counts[x];
  std::array<double, kYgsScores> score{};
  for (int i = 0; i < kYgsScores; ++i) {
    double v;
    if (exam.basicFormula) {
      v = 100;
      for (int g = 0; g < 4; ++g)
        // A group without questions adds nothing.
        if (questions[g] > 0) v += groupNets[g] * kBasicWeights[i][g] * (40.0 / questions[g]);
    } else {
      v = kFixedFormulas[i][0];
      for (int g = 0; g < 4; ++g) v += groupNets[g] * kFixedFormulas[i][g + 1];
    }
    v += exam.addedPoints;
    if (v > 500) v = 500;
    if (v < 100) v = 100;
    score[i] = v;
  }
  return score;
}

YgsTopicMap loadYgsTopicMap(Database& db, const QString& examNo) {
  YgsTopicMap map;
  TopicCodes ids(foldKey);
  auto idOf = [&](const QString& code) -> std::int16_t {
    if (code.trimmed().isEmpty()) return -1;
    return static_cast<std::int16_t>(ids.id(code));
  };

  // The first row of each question 1 to 40, in the order of the map's index.
  TopicMapRows rows;
  rows.first.assign(kMappedQuestions, -1);
  bool hasRows = true;  // a map that cannot be read counts as one without the question's row
  const auto name = perExamTable(QStringLiteral("KonuY"), examNo);
  if (name) {
    Table t(db, *name);
    if (t.isOpen()) {
      rows = readTopicMap(t, kMappedQuestions, topicMapRule(examNo.trimmed()));
      hasRows = !rows.rows.isEmpty();
    }
  }

  std::int16_t defaults[kYgsSides][2];
  for (int side = 0; side < kYgsSides; ++side)
    for (int block = 0; block < 2; ++block)
      defaults[side][block] = idOf(QString::fromUtf16(kDefaultCodes[side][block]));
  for (int b = 0; b < kYgsBooklets; ++b)
    for (int side = 0; side < kYgsSides; ++side)
      for (int p = 0; p < kYgsPositions; ++p) {
        const int block = p / kYgsBlock, q = p % kYgsBlock + 1;
        std::int16_t& id = map.codeAt[b][side][p];
        id = defaults[side][block];
        if (!hasRows) continue;
        if (q > kMappedQuestions) {
          id = -1;
          continue;
        }
        const Row* row = rows.of(q - 1);
        if (!row) continue;
        const QString code =
            row->text(QString::fromLatin1(kMapStems[side][block]) + QChar(u'A' + b));
        // An empty code keeps the block's; one of blanks (an unassigned question) gives none.
        if (!code.isEmpty()) id = idOf(code);
      }
  map.codes = ids.codes();
  return map;
}

}  // namespace vemor
