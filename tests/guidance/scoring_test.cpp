#include <gtest/gtest.h>

#include <QSet>

#include "data/schema.h"
#include "guidance/guidance_scoring.h"
#include "support/program_folder.h"
#include "data/table.h"

using namespace vemor;

namespace {

QList<int> sums(const ScaleSheetScores& s) { return s.rawSums; }

QList<int> ints(std::initializer_list<int> v) { return QList<int>(v); }

}  // namespace

TEST(GuidanceAnswerValue, MapsTheAnswerCharacters) {
  const struct {
    QChar c;
    std::optional<int> v;
  } cases[] = {{u'@', 0},         {u'A', 1},         {u' ', 1},         {u'*', 1},
               {u'B', 2},         {u'C', 3},         {u'D', 4},         {u'0', 0},
               {u'4', 4},         {u'E', std::nullopt}, {u'5', std::nullopt},
               {u'a', std::nullopt}, {QChar(0), std::nullopt}, {u'Ç', std::nullopt},
               {u'?', std::nullopt}, {u'/', std::nullopt}};
  for (const auto& c : cases)
    EXPECT_EQ(GuidanceAnswerValue(c.c), c.v) << QString(c.c).toStdString();
}

TEST(GuidanceScales, TablesCoverTheItemsAndTheShippedNormColumns) {
  // ABKÖ: 171 memberships over items 1 to 170, item 37 in none, 151 and 167 in two.
  QHash<int, int> abko;
  for (const GuidanceScale& s : abkoInventory().scales)
    for (int i : s.items) ++abko[i];
  EXPECT_EQ(abko.value(37), 0);
  EXPECT_EQ(abko.value(151), 2);
  EXPECT_EQ(abko.value(167), 2);
  int total = 0;
  for (int i = 1; i <= 170; ++i) {
    total += abko.value(i);
    if (i != 37 && i != 151 && i != 167) {
      EXPECT_EQ(abko.value(i), 1) << i;
    }
  }
  EXPECT_EQ(total, 171);
  // KDE: every position once, ten to a scale.
  QHash<int, int> kde;
  for (const GuidanceScale& s : kdeInventory().scales) {
    EXPECT_EQ(s.items.size(), 10) << s.name.toStdString();
    for (int i : s.items) ++kde[i];
  }
  for (int i = 1; i <= 230; ++i) EXPECT_EQ(kde.value(i), 1) << i;

  // The delivered norm tables carry every column the scales convert through.
  for (const ScaleInventory* inv : {&abkoInventory(), &kdeInventory()}) {
    const QList<TableLayout> shipped = guidanceShippedTables("rehber.mdb");
    const TableLayout* norm = nullptr;
    for (const TableLayout& t : shipped)
      if (t.name == inv->normTable) norm = &t;
    ASSERT_TRUE(norm) << inv->normTable.toStdString();
    ASSERT_NE(norm->index("Puan"), nullptr);
    for (const GuidanceScale& s : inv->scales)
      EXPECT_TRUE(norm->has(s.normColumn)) << s.normColumn.toStdString();
  }
}

TEST(AbkoScoring, UniformSheetsGiveThePartsSumsAndNames) {
  const NormTable none;
  const ScaleSheetScores ones = scoreScaleSheet(abkoInventory(), QString(230, u'A'), none);
  EXPECT_EQ(sums(ones), ints({12, 10, 12, 10, 10, 12, 11, 10, 11, 10, 11, 10, 11, 10, 10, 11}));
  EXPECT_EQ(ones.boundedSums,
            ints({16, 11, 13, 15, 13, 13, 12, 13, 11, 11, 11, 12, 11, 10, 10, 11}));
  EXPECT_EQ(ones.best, QStringList({"Sözel", "Fen"}));
  // Blanks and "*" read as "A".
  EXPECT_EQ(scoreScaleSheet(abkoInventory(), QString(115, u' ') + QString(115, u'*'), none).rawSums,
            ones.rawSums);

  const ScaleSheetScores fours = scoreScaleSheet(abkoInventory(), QString(230, u'D'), none);
  EXPECT_EQ(sums(fours), ints({48, 40, 48, 40, 40, 48, 44, 40, 44, 40, 44, 40, 44, 40, 40, 44}));
  EXPECT_EQ(fours.boundedSums,
            ints({44, 40, 40, 40, 40, 44, 44, 40, 39, 40, 44, 40, 44, 40, 40, 44}));
  EXPECT_EQ(fours.best, QStringList({"Sözel", "Sosyal"}));

  const ScaleSheetScores zeros = scoreScaleSheet(abkoInventory(), QString(230, u'@'), none);
  QList<int> lower;
  for (const GuidanceScale& s : abkoInventory().scales) lower << s.lower;
  EXPECT_EQ(zeros.boundedSums, lower);
  EXPECT_EQ(zeros.best, QStringList({"Sözel", "Fen"}));
}

TEST(AbkoScoring, SharedItemsAndUnreadPositions) {
  const NormTable none;
  const QString base(230, u'B');
  const auto at = [&](int item, QChar c) {
    QString a = base;
    a[item - 1] = c;
    return scoreScaleSheet(abkoInventory(), a, none);
  };
  const ScaleSheetScores ref = scoreScaleSheet(abkoInventory(), base, none);
  EXPECT_EQ(at(37, u'D').rawSums, ref.rawSums);
  EXPECT_EQ(at(37, u'E').invalidPosition, 37);  // still read, so an invalid answer stops
  const ScaleSheetScores i151 = at(151, u'D'), i167 = at(167, u'D');
  for (int s = 0; s < 16; ++s) {
    EXPECT_EQ(i151.rawSums[s] - ref.rawSums[s], (s == 6 || s == 15) ? 2 : 0) << s;
    EXPECT_EQ(i167.rawSums[s] - ref.rawSums[s], (s == 0 || s == 12) ? 2 : 0) << s;
  }
  // Positions 171 to 230 are not read by ABKÖ, but are by KDE.
  QString tail = base;
  for (int i = 170; i < 230; ++i) tail[i] = u'z';
  const ScaleSheetScores abko = scoreScaleSheet(abkoInventory(), tail, none);
  EXPECT_FALSE(abko.invalidPosition);
  EXPECT_EQ(abko.rawSums, ref.rawSums);
  EXPECT_EQ(scoreScaleSheet(kdeInventory(), tail, none).invalidPosition, 171);
  // The first invalid answer is the one reported.
  QString two = base;
  two[9] = u'5';
  two[4] = QChar(0);
  EXPECT_EQ(scoreScaleSheet(abkoInventory(), two, none).invalidPosition, 5);
}

// A text shorter than the answers read is blank-filled; any letter beyond ASCII is invalid
// where it is read and ignored where it is not.
TEST(AbkoScoring, ShortTextsAndLettersBeyondAscii) {
  const NormTable none;
  const auto score = [&](const QString& a) { return scoreScaleSheet(abkoInventory(), a, none); };
  const QString b100(100, u'B');
  EXPECT_EQ(score(b100).rawSums, score(b100 + QString(130, u' ')).rawSums);
  EXPECT_FALSE(score(b100).invalidPosition);
  EXPECT_EQ(score(QString()).rawSums, score(QString(230, u'A')).rawSums);
  const struct {
    int position;
    QChar letter;
    std::optional<int> invalid;
  } cases[] = {{3, u'Ç', 3}, {1, QChar(0x80), 1}, {170, QChar(0x15E), 170}, {200, u'Ç', {}},
               {120, u'4', {}}, {120, u'5', 120}};
  for (const auto& c : cases) {
    QString a(230, u'C');
    a[c.position - 1] = c.letter;
    EXPECT_EQ(score(a).invalidPosition, c.invalid) << c.position;
  }
}

TEST(KdeScoring, BoundsNamesAndPositions140And141) {
  const NormTable none;
  const ScaleSheetScores blank = scoreScaleSheet(kdeInventory(), QString(230, u' '), none);
  for (int s = 0; s < 23; ++s) {
    EXPECT_EQ(blank.rawSums[s], 10);
    EXPECT_EQ(blank.boundedSums[s], qMax(10, kdeInventory().scales[s].lower));
  }
  EXPECT_EQ(blank.best, QStringList({"Sözel", "İkna", "Yaratıcılık"}));
  EXPECT_EQ(scoreScaleSheet(kdeInventory(), QString(230, u'0'), none).best, blank.best);
  EXPECT_EQ(scoreScaleSheet(kdeInventory(), QString(230, u'D'), none).best,
            QStringList({"Sözel", "Temel Bilim", "Yeteneği Kullanma"}));

  const QString b(230, u'B');
  const ScaleSheetScores ref = scoreScaleSheet(kdeInventory(), b, none);
  for (int pos : {140, 141}) {
    QString a = b;
    a[pos - 1] = u'D';
    const ScaleSheetScores s = scoreScaleSheet(kdeInventory(), a, none);
    const int changed = pos == 140 ? 18 : 4;  // Değişiklik, Sosyal Bilim
    for (int k = 0; k < 23; ++k) EXPECT_EQ(s.rawSums[k] - ref.rawSums[k], k == changed ? 2 : 0);
  }
  // "Temel Bilim" and "Müzik" sharing the highest interest: the earlier wins.
  QString tie = b;
  for (int p : {40, 52, 58, 74, 84, 94, 106, 113, 117, 129, 41, 48, 60, 61, 72, 78, 88, 103, 112, 136})
    tie[p - 1] = u'D';
  EXPECT_EQ(scoreScaleSheet(kdeInventory(), tie, none).best[1], "Temel Bilim");
}

// Norm rows convert bounded sums; a missing row keeps the sum; an empty value never leads.
TEST(NormLookup, ConvertsThroughTheFirstRowOfARawScore) {
  test::ProgramFolder folder;
  auto db = folder.open("rehber.mdb");
  Table norm(*db, "Norm");
  ASSERT_TRUE(norm.isOpen());
  const auto add = [&](double puan, QHash<QString, QVariant> v) {
    Row r = norm.newRow();
    r.set("Puan", puan);
    for (auto it = v.begin(); it != v.end(); ++it) r.set(it.key(), it.value());
    ASSERT_TRUE(norm.add(r));
  };
  // All-1 sheet: Sözel 16, Sayısal 11, Şekil 13, Göz 15; Fen 13 ...
  add(16, {{"Sozel", 55.5}});
  add(16, {{"Sozel", 99}});        // a later row of the same raw score is not read
  add(11, {{"Sayisal", 70}});      // Sayısal leads with 70
  add(13, {{"Sekil", 60}, {"Fen", QVariant()}, {"Sosyal", 20}, {"Yab", 30}});
  const NormTable n = NormTable::read(*db, abkoInventory());
  EXPECT_TRUE(n.opened());
  const ScaleSheetScores s = scoreScaleSheet(abkoInventory(), QString(230, u'A'), n);
  EXPECT_EQ(s.scores[0], 55.5);
  EXPECT_EQ(s.scores[1], 70);
  EXPECT_EQ(s.scores[2], 60);
  EXPECT_EQ(s.scores[3], 15);  // no row for 15: the bounded sum
  EXPECT_FALSE(s.scores[4]);   // Fen: the row's empty value
  EXPECT_EQ(s.best, QStringList({"Sayısal", "Fen"}));  // an empty first scale keeps the lead
  // A table that does not open keeps every bounded sum.
  EXPECT_FALSE(NormTable::read(*db, kdeInventory()).rowCount());
  db->dropTable("NormKDE");
  EXPECT_FALSE(NormTable::read(*db, kdeInventory()).opened());
}

TEST(CddoScoring, LevelThresholds) {
  const struct {
    char letter;
    int score;
    int level;
  } cases[] = {{'A', 10, 1}, {'A', 9, 2}, {'A', 5, 2}, {'A', 4, 3}, {'B', 5, 1}, {'B', 4, 2},
               {'B', 3, 2},  {'B', 2, 3}, {'C', 6, 1}, {'C', 5, 2}, {'C', 3, 2}, {'C', 2, 3},
               {'D', 8, 1},  {'D', 7, 2}, {'D', 4, 2}, {'D', 3, 3}, {'E', 5, 1}, {'E', 2, 3},
               {'F', 3, 2},  {'F', 2, 3}, {'G', 8, 1}, {'G', 4, 2}, {'G', 3, 3}, {'A', 63, 1},
               {'G', 0, 3}};
  for (const auto& c : cases) {
    const CddoCategory& cat = cddoCategories()[c.letter - 'A'];
    EXPECT_EQ(cddoLevel(cat, c.score), c.level) << c.letter << c.score;
  }
}

TEST(CddoScoring, CountsByKategoriAndPicksComments) {
  CddoKeys keys;
  // Questions 1-9 category A with answer "A"; 10 lower-case "a" (nowhere); 11 blank answer
  // in B; 12 with no answer in C; 64 and up never read.
  for (int i = 1; i <= 9; ++i) keys.setQuestion(i, 0, QStringLiteral("A"));
  keys.setQuestion(11, 1, QStringLiteral(" "));
  keys.setQuestion(12, 2, std::nullopt);
  for (const char* k : {"A1", "A2", "A3", "B3", "c3", "D3", "E3", "F3", "G3"})
    keys.setComment(k, QStringLiteral("yorum ") + QString(k).toUpper());
  QString answers(73, u'A');
  answers[2] = u'B';
  answers[3] = u'a';   // exact comparison: differs
  answers[10] = u' ';  // matches the blank answer
  const CategoryScores s = scoreCddoSheet(keys, answers);
  EXPECT_EQ(s.match[0], 7);
  EXPECT_EQ(s.differ[0], 2);
  EXPECT_EQ(s.match[1], 1);
  EXPECT_EQ(s.differ[1], 0);
  EXPECT_EQ(s.differ[2], 1);  // an empty Kategori answer never matches
  EXPECT_EQ(s.comments[0], QString("yorum A3"));
  EXPECT_EQ(s.comments[2], QString("yorum C3"));  // keys compare without regard to case
  EXPECT_EQ(s.comments[3], QString("yorum D3"));  // a category no question names: level 3
  // Answers past 63 change nothing; a short answer text differs where it ends.
  QString other = answers;
  for (int i = 63; i < 73; ++i) other[i] = u'X';
  EXPECT_EQ(scoreCddoSheet(keys, other).match, s.match);
  EXPECT_EQ(scoreCddoSheet(keys, answers.left(5)).differ[0], 6);
  // Yorum without "C2": a C score of 3 to 5 leaves CYorum empty, the others are filled.
  CddoKeys noC2;
  for (int i = 1; i <= 6; ++i) noC2.setQuestion(i, 2, QStringLiteral("A"));
  for (QChar l : QStringLiteral("ABCDEFG"))
    for (int level = 1; level <= 3; ++level)
      if (!(l == u'C' && level == 2)) noC2.setComment(QString(l) + QString::number(level), "y");
  const CategoryScores z = scoreCddoSheet(noC2, QStringLiteral("AABBBB"));
  EXPECT_EQ(z.differ[2], 4);
  EXPECT_FALSE(z.comments[2]);
  EXPECT_EQ(z.comments[0], QString("y"));
}

// A Kategori answer matches only as the one character it is; an empty or longer one never does.
TEST(CddoScoring, OnlyAOneCharacterAnswerMatches) {
  CddoKeys keys;
  const QString answers = QStringLiteral("AÇAAB");
  keys.setQuestion(1, 0, QStringLiteral("AB"));
  keys.setQuestion(2, 0, QStringLiteral("Ç"));
  keys.setQuestion(3, 0, QString());
  keys.setQuestion(4, 0, QStringLiteral("A "));
  keys.setQuestion(5, 0, QStringLiteral("B"));
  const CategoryScores s = scoreCddoSheet(keys, answers);
  EXPECT_EQ(s.match[0], 2);   // questions 2 and 5
  EXPECT_EQ(s.differ[0], 3);
}

TEST(SkoScoring, CountsCapitalDAndChoosesTexts) {
  const QList<int> itemCounts = {8, 7, 6, 6, 7, 10, 6};
  const CategoryScores all = scoreSkoSheet(QString(50, u'D'));
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(all.match[c], itemCounts[c]);
    EXPECT_EQ(all.differ[c], 0);
    EXPECT_EQ(all.comments[c], skoComment(c, true));
  }
  for (const QString& none : {QString(50, u'Y'), QString(50, u' '), QString(), QString(50, u'd')}) {
    const CategoryScores s = scoreSkoSheet(none);
    for (int c = 0; c < 7; ++c) {
      EXPECT_EQ(s.match[c], 0);
      EXPECT_EQ(s.differ[c], itemCounts[c]);
      EXPECT_EQ(s.comments[c], skoComment(c, false));
    }
  }
  const auto withD = [](std::initializer_list<int> items) {
    QString a(50, u'Y');
    for (int i : items) a[i - 1] = u'D';
    return scoreSkoSheet(a);
  };
  const CategoryScores c = withD({1, 8, 15});
  EXPECT_EQ(c.match[2], 3);
  EXPECT_EQ(c.differ[2], 3);
  EXPECT_EQ(c.comments[2], skoComment(2, true));  // C's threshold is 3
  const CategoryScores a3 = withD({3, 14, 17});
  EXPECT_EQ(a3.match[0], 3);
  EXPECT_EQ(a3.comments[0], skoComment(0, false));
  const CategoryScores a4 = withD({3, 14, 17, 25});
  EXPECT_EQ(a4.match[0], 4);
  EXPECT_EQ(a4.comments[0], skoComment(0, true));
  // A short text: every category still adds up to its items.
  const CategoryScores shortText = scoreSkoSheet(QStringLiteral("DDDDD"));
  for (int k = 0; k < 7; ++k) EXPECT_EQ(shortText.match[k] + shortText.differ[k], itemCounts[k]);
  // Fourteen distinct texts.
  QSet<QString> texts;
  for (int k = 0; k < 7; ++k) texts << skoComment(k, true) << skoComment(k, false);
  EXPECT_EQ(texts.size(), 14);
}

TEST(GuidanceResultsTables, LayoutsAsStated) {
  const struct {
    TableLayout layout;
    int fields;
    QStringList index;
  } cases[] = {{abkoResultsLayout("abko1"), 27, {"Adi"}},
               {kdeResultsLayout("kde1"), 35, {"Adi"}},
               {cddoResultsLayout("reh1"), 36, {"Adi"}},
               {skoResultsLayout("sko1"), 27, {"Grno", "Adi"}}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.layout.fields.size(), c.fields) << c.layout.name.toStdString();
    ASSERT_EQ(c.layout.indexes.size(), 1);
    EXPECT_EQ(c.layout.indexes[0].name, "Adi");
    EXPECT_EQ(c.layout.indexes[0].fields, c.index);
    EXPECT_FALSE(c.layout.indexes[0].unique);
  }
  test::ProgramFolder folder;
  auto db = folder.open("rehber.mdb");
  ASSERT_TRUE(CreateCddoResultsTable(*db, "reh7"));
  ASSERT_TRUE(CreateCddoResultsTable(*db, "reh7"));  // an existing table stays as it is
  EXPECT_TRUE(db->indexExists("reh7", "Adi"));
  EXPECT_EQ(db->layout("reh7")->fields.size(), 36);
}
