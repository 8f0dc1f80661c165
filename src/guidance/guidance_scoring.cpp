/*
 * Turns the answer string of one guidance sheet into results and defines the tables that hold
 * them. Two inventories (ABKÖ, KDE) add item values into scales, bound each sum, pass it through a
 * norm table and name the leading scale of each group; ÇDDÖ and the sko test instead count
 * matching and differing answers in seven lettered categories and pick a comment for each. Norms
 * or keys are read from the database first and then passed to the scorer sheet by sheet. The
 * inventories also drive the norm columns and the result layouts, so the position of a scale in
 * its list is the index used throughout.
 */
#include "guidance/guidance_scoring.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "data/database.h"
#include "data/table.h"

namespace vemor {
namespace {

// One scale as written in the inventory literals. The items member only views a temporary list
// made by the braces, so a row must not outlive the call it is written in; inventory() copies the
// numbers into a QList.
struct ScaleRow {
  const char* name;
  int group;
  const char* column;
  const char* field;
  int lower;
  int upper;
  std::initializer_list<int> items;
};

// The order of the rows becomes the scale index shared by the sums, the norm lookup and the result
// fields. A row's group is the index into bestFields of the field that receives the group's
// leading scale, so groups count from 0 without a gap.
ScaleInventory inventory(std::initializer_list<ScaleRow> rows, int answersRead,
                         QStringList bestFields, const char* norm, const char* prefix) {
  ScaleInventory inv;
  for (const ScaleRow& r : rows)
    inv.scales << GuidanceScale{QString::fromUtf8(r.name), r.group, QString::fromLatin1(r.column),
                                QString::fromLatin1(r.field), r.lower, r.upper,
                                QList<int>(r.items)};
  inv.answersRead = answersRead;
  inv.bestFields = std::move(bestFields);
  inv.normTable = QString::fromLatin1(norm);
  inv.resultsPrefix = QString::fromLatin1(prefix);
  return inv;
}

// A stored number as the scoring reads it: empty stays empty.
std::optional<double> number(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return std::nullopt;
  if (v.typeId() == QMetaType::QString && v.toString().isEmpty()) return std::nullopt;
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok) return std::nullopt;
  return d;
}

// -1 for an invalid answer.
inline int answerValue(char16_t c) {
  // A blank or a star counts as "A", that is 1, so an unanswered item still adds to its scales.
  if (c == u' ' || c == u'*') c = u'A';
  // Every character above 127 lies far above "D" in the Windows code page.
  const int code = c < 128 ? int(c) : 128;
  // Letters are tried first: "A" to "D" (65 to 68) give 1 to 4. A code below 64 goes negative and
  // is read as a digit instead: "3" is 51, 51 - 64 is negative, 51 - 48 gives 3. "E" and "5" both
  // give 5 and are refused, as is a lower-case "a" with 33.
  int v = code - 64;
  if (v < 0) v = code - 48;
  return v < 0 || v > 4 ? -1 : v;
}

// The scales of every item of an inventory, one flat list: those of item i stand from
// start[i] to start[i + 1]. And the items of every scale, 0-based, one flat list: those of
// scale s stand from itemStart[s] to itemStart[s + 1].
struct ItemOwners {
  // start has two entries more than there are answers, because items count from 1 and the last one
  // still needs an end at start[answersRead + 1]. Item numbers must therefore lie between 1 and
  // answersRead.
  std::vector<int> start, scales;
  std::vector<int> itemStart, items;
  explicit ItemOwners(const ScaleInventory& inv) : start(size_t(inv.answersRead) + 2, 0) {
    // Counts the owners of item i one place further on, at i + 1, so that the running sum below
    // turns counts into beginnings. If items 1, 2 and 3 have one owner each, start[2], start[3]
    // and start[4] hold 1 and become 1, 2 and 3; item 3 then stands from 2 to 3.
    for (const GuidanceScale& sc : inv.scales)
      for (int item : sc.items) ++start[size_t(item) + 1];
    for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    scales.resize(size_t(start.back()));
    // A moving copy of the beginnings: each owner written advances its item's position, while
    // start itself has to stay unchanged for the lookups.
    std::vector<int> at(start.begin(), start.end() - 1);
    itemStart.push_back(0);
    for (int s = 0; s < int(inv.scales.size()); ++s) {
      for (int item : inv.scales[s].items) {
        scales[size_t(at[size_t(item)]++)] = s;
        items.push_back(item - 1);
      }
      itemStart.push_back(int(items.size()));
    }
  }
};

// Size of the stack buffer for one sheet. An inventory that reads more than this is still scored,
// through the slower loop that does not use the buffer.
constexpr int kMaxAnswers = 256;  // more than any inventory reads

// answerValue of every character, the invalid ones as 0x80: a sheet's answers are looked up
// without a branch per answer.
const std::array<quint8, 129>& answerValues() {
  static const auto t = [] {
    std::array<quint8, 129> v{};
    for (int c = 0; c <= 128; ++c) {
      const int a = answerValue(char16_t(c));
      v[size_t(c)] = a < 0 ? 0x80 : quint8(a);
    }
    return v;
  }();
  return t;
}

}  // namespace

// Goes through the same answerValue as the scoring, so a character accepted here is accepted there
// with the same value. A blank gives 1, not an empty result.
std::optional<int> GuidanceAnswerValue(QChar c) {
  const int v = answerValue(c.unicode());
  if (v < 0) return std::nullopt;
  return v;
}

// Items 151 and 167 each belong to two scales, so one answer can add to two sums. The bounds are
// narrower than what the answers can reach: Sözel has 12 items, so a blank sheet sums to 12 and is
// raised to 16, while twelve "D" answers sum to 48 and are cut to 44.
const ScaleInventory& abkoInventory() {
  static const ScaleInventory inv = inventory(
      {{"Sözel", 0, "Sozel", "YSoz", 16, 44, {1, 2, 5, 8, 11, 12, 19, 22, 24, 30, 31, 167}},
       {"Sayısal", 0, "Sayisal", "Ysay", 11, 40, {3, 9, 13, 20, 21, 23, 26, 29, 32, 47}},
       {"Şekil-Uzay", 0, "Sekil", "YSek", 13, 40, {4, 6, 7, 10, 14, 15, 16, 17, 18, 25, 28, 33}},
       {"El Göz Koordinasyonu", 0, "Goz", "YGoz", 15, 40, {27, 34, 35, 36, 39, 40, 52, 60, 66, 67}},
       {"Fen", 1, "Fen", "IFen", 13, 40, {38, 41, 45, 46, 49, 50, 55, 58, 59, 63}},
       {"Sosyal", 1, "Sosyal", "ISos", 13, 44, {42, 43, 44, 53, 54, 56, 57, 61, 62, 64, 65, 68}},
       {"İkna", 1, "Ikna", "IIkn", 12, 44, {87, 88, 92, 96, 108, 109, 119, 128, 150, 151, 168}},
       {"Yabancı Dil", 1, "Yab", "IYab", 13, 40, {48, 51, 73, 74, 77, 89, 106, 124, 157, 170}},
       {"Ticaret", 1, "Ticaret", "ITic", 10, 39, {90, 97, 101, 110, 111, 120, 122, 123, 126, 129, 130}},
       {"Ziraat", 1, "Ziraat", "IZir", 11, 40, {69, 72, 75, 76, 78, 80, 82, 83, 85, 169}},
       {"Mekanik", 1, "Mekanik", "IMek", 11, 44, {70, 71, 79, 81, 84, 86, 91, 95, 107, 118, 127}},
       {"İş Ayrıntıları", 1, "Isayrinti", "IISa", 12, 40, {93, 94, 98, 99, 102, 104, 105, 112, 121, 125}},
       {"Edebiyat", 1, "Edebiyat", "IEde", 10, 44, {100, 103, 113, 114, 116, 131, 142, 143, 165, 166, 167}},
       {"Sanat", 1, "Sanat", "ISan", 10, 40, {115, 117, 132, 135, 136, 147, 149, 160, 162, 163}},
       {"Müzik", 1, "Muzik", "IMuz", 10, 40, {133, 134, 144, 145, 152, 153, 156, 159, 161, 164}},
       {"Sosyal Yardım", 1, "Sosyar", "ISoy", 10, 44, {137, 138, 139, 140, 141, 146, 148, 151, 154, 155, 158}}},
      170, {QStringLiteral("Yetenek"), QStringLiteral("Ilgi")}, "Norm", "abko");
  return inv;
}

// Here each of the 230 items belongs to exactly one scale, ten to a scale. With letters or blanks
// a raw sum therefore lies between 10 and 40, and only digits "0" can bring it lower. The third
// group, Degerler, exists in this inventory alone.
const ScaleInventory& kdeInventory() {
  static const ScaleInventory inv = inventory(
      {{"Sözel", 0, "Sozel", "YSoz", 14, 40, {2, 3, 7, 11, 17, 21, 24, 26, 28, 30}},
       {"Sayısal", 0, "Sayisal", "Ysay", 11, 40, {4, 6, 8, 12, 13, 14, 16, 18, 20, 23}},
       {"Şekil-Uzay", 0, "Sekil", "YSek", 11, 40, {1, 5, 9, 10, 15, 19, 22, 25, 27, 29}},
       {"Temel Bilim", 1, "Temel", "ITem", 10, 40, {40, 52, 58, 74, 84, 94, 106, 113, 117, 129}},
       {"Sosyal Bilim", 1, "SosBil", "ISos", 11, 40, {35, 50, 56, 65, 82, 92, 97, 118, 137, 141}},
       {"Canlı Varlık", 1, "Can", "ICan", 10, 40, {39, 51, 59, 73, 80, 95, 105, 114, 124, 130}},
       {"Mekanik", 1, "Mekanik", "IMek", 10, 40, {38, 49, 57, 64, 83, 93, 96, 107, 108, 138}},
       {"İkna", 1, "Ikna", "IIkn", 13, 40, {33, 45, 68, 76, 87, 100, 115, 123, 128, 134}},
       {"Ticaret", 1, "Ticaret", "ITic", 10, 40, {34, 42, 53, 69, 75, 90, 101, 110, 122, 127}},
       {"İş Ayrıntıları", 1, "Isayri", "IIsa", 12, 40, {37, 44, 54, 67, 89, 98, 109, 125, 133, 139}},
       {"Edebiyat", 1, "Edeb", "IEde", 10, 40, {36, 47, 55, 66, 81, 85, 99, 116, 119, 126}},
       {"Güzel Sanatlar", 1, "Guze", "IGuz", 10, 40, {32, 43, 63, 71, 77, 86, 104, 120, 131, 135}},
       {"Müzik", 1, "Muzi", "IMuz", 10, 40, {41, 48, 60, 61, 72, 78, 88, 103, 112, 136}},
       {"Sosyal Yardım", 1, "Sosyar", "ISya", 11, 40, {31, 46, 62, 70, 79, 91, 102, 111, 121, 132}},
       {"Yeteneği Kullanma", 2, "YetKul", "DYet", 11, 40, {170, 176, 185, 187, 198, 204, 215, 222, 224, 230}},
       {"Yaratıcılık", 2, "Yarat", "DYar", 13, 40, {148, 150, 155, 156, 159, 165, 201, 203, 212, 229}},
       {"Yarışma", 2, "Yaris", "DYrs", 11, 40, {149, 157, 167, 178, 183, 193, 214, 216, 219, 225}},
       {"İşbirliği", 2, "IsBir", "DIsb", 10, 40, {142, 147, 151, 158, 164, 166, 171, 184, 211, 226}},
       {"Değişiklik", 2, "Degis", "DDeg", 11, 40, {140, 145, 162, 173, 188, 197, 205, 207, 209, 210}},
       {"Düzenli Yaşam", 2, "Duzen", "DDuz", 10, 40, {143, 153, 154, 161, 163, 177, 186, 189, 217, 218}},
       {"Liderlik", 2, "Lider", "DLid", 11, 40, {175, 179, 180, 191, 192, 194, 199, 200, 202, 206}},
       {"Kazanç", 2, "Kazanc", "DKaz", 12, 40, {168, 174, 182, 190, 195, 196, 208, 213, 221, 228}},
       {"Ün Sahibi Olma", 2, "UnSah", "DUns", 10, 40, {144, 146, 152, 160, 169, 172, 181, 220, 223, 227}}},
      230, {QStringLiteral("Yetenek"), QStringLiteral("Ilgi"), QStringLiteral("Degerler")},
      "NormKDE", "kde");
  return inv;
}

// Reads the norms once so that sheets can be scored without touching the database. Rows are kept
// by raw score, their values in the order of the inventory's scales. A table that does not open
// leaves opened_ unset, which tells it apart from one that opened without usable rows.
NormTable NormTable::read(Database& db, const ScaleInventory& inventory) {
  NormTable n;
  Table t(db, inventory.normTable);
  if (!t.isOpen()) return n;
  n.opened_ = true;
  QList<int> columns;
  for (const GuidanceScale& s : inventory.scales) columns << t.layout().fieldIndex(s.normColumn);
  const int puan = t.layout().fieldIndex(QStringLiteral("Puan"));
  if (puan < 0) return n;
  for (const Row& r : t.rows(QStringLiteral("Puan"))) {
    const std::optional<double> key = number(r.value(puan));
    // Only whole raw scores can be looked up, so a key such as 20.5 is skipped. The limit keeps
    // the conversion to int in range; it also drops infinities, and NaN already fails the
    // comparison with its own floor.
    if (!key || *key != std::floor(*key) || std::abs(*key) > 1e6) continue;
    const int k = int(*key);
    if (n.rows_.contains(k)) continue;  // the first row of a raw score answers
    QVector<std::optional<double>> values;
    // A missing column yields an empty value instead of being left out, otherwise the values after
    // it would slide to the wrong scale.
    for (int c : columns) values << (c < 0 ? std::nullopt : number(r.value(c)));
    n.rows_.insert(k, values);
  }
  n.width_ = int(columns.size());
  // Copies the low raw scores into one flat array, row after row, to spare the scoring a map
  // search. With 16 scales, raw score 20 begins at 320 and its scale 3 stands at 323. held_
  // records which rows exist, since an empty cell and a missing row look the same in dense_.
  n.held_.assign(kDenseScores, false);
  n.dense_.assign(size_t(kDenseScores) * size_t(n.width_), std::nullopt);
  for (auto it = n.rows_.cbegin(); it != n.rows_.cend(); ++it) {
    if (it.key() < 0 || it.key() >= kDenseScores) continue;
    n.held_[size_t(it.key())] = true;
    std::copy(it->cbegin(), it->cend(), n.dense_.begin() + qsizetype(it.key()) * n.width_);
  }
  return n;
}

// The return value says whether the raw score has a row, not whether the cell is filled: true with
// an empty value means the row is there but gives no score. On false the value is left untouched,
// and the caller keeps the bounded sum.
bool NormTable::lookup(int rawScore, int scale, std::optional<double>* value) const {
  if (rawScore >= 0 && rawScore < kDenseScores) {
    const size_t at = size_t(rawScore) * size_t(width_) + size_t(scale);
    if (!held_[size_t(rawScore)]) return false;
    *value = scale >= 0 && scale < width_ ? dense_[at] : std::nullopt;
    return true;
  }
  // Scores outside the dense range, negative ones included, are still found in the full map.
  const auto it = rows_.constFind(rawScore);
  if (it == rows_.constEnd()) return false;
  *value = it->value(scale);
  return true;
}

// Convenience form that allocates a new result each time. The form with an out parameter lets a
// caller scoring many sheets reuse the room of its lists.
ScaleSheetScores scoreScaleSheet(const ScaleInventory& inv, const QString& answers,
                                 const NormTable& norms) {
  ScaleSheetScores out;
  scoreScaleSheet(inv, answers, norms, out);
  return out;
}

// Reads at most answersRead characters; a shorter text is scored as if the rest were blank. An
// invalid answer stops the sheet: invalidPosition gets its 1-based position, rawSums holds the
// sums up to it, and the bounded sums, scores and best names stay empty. Callers must look at
// invalidPosition before using the scores.
void scoreScaleSheet(const ScaleInventory& inv, QStringView answers, const NormTable& norms,
                     ScaleSheetScores& out) {
  const int n = int(inv.scales.size());
  // The item lists are built once per thread and rebuilt when another inventory comes in. They are
  // recognised by address alone, so an inventory must keep its address and its contents between
  // calls, as the two static ones do.
  static thread_local const ScaleInventory* cached = nullptr;
  static thread_local std::optional<ItemOwners> owners;
  if (cached != &inv) {
    owners.emplace(inv);
    cached = &inv;
  }
  out.invalidPosition.reset();
  // Emptied by size, which keeps the room (clear() gives it back).
  out.boundedSums.resize(0);
  out.scores.resize(0);
  out.best.resize(0);
  out.rawSums.fill(0, n);
  // Taken after fill, which sets the size and may move the storage.
  int* sums = out.rawSums.data();
  // The view need not end in a null character, so reads through this pointer are limited by given.
  const char16_t* a = answers.utf16();
  const qsizetype given = answers.size();
  // Every answer's value first, then each scale's items added up: no loop of varying length
  // per answer.
  quint8 values[kMaxAnswers];
  const std::array<quint8, 129>& table = answerValues();
  const int read = qMin(inv.answersRead, kMaxAnswers);
  const int inText = int(qMin<qsizetype>(given, read));
  quint8 invalid = 0;
  for (int i = 0; i < inText; ++i) {
    // Everything from 128 up shares the last entry, so the index cannot leave the table.
    values[i] = table[qMin<char16_t>(a[i], 128)];
    invalid |= values[i];
  }
  std::fill(values + inText, values + read, table[u' ']);
  // The fast path needs a sheet without invalid answers and an inventory that fitted the buffer
  // whole; otherwise values would not cover all items.
  if (!(invalid & 0x80) && read == inv.answersRead) {
    const int* itemStart = owners->itemStart.data();
    const int* items = owners->items.data();
    for (int s = 0; s < n; ++s) {
      int sum = 0;
      for (int k = itemStart[s]; k < itemStart[s + 1]; ++k) sum += values[items[k]];
      sums[s] = sum;
    }
  } else {
    // The sums as far as the first invalid answer.
    const int* start = owners->start.data();
    const int* scales = owners->scales.data();
    // Walks the answers in sheet order, because the first invalid position has to be reported and
    // the sums must stop there. An item's value goes to each scale that owns it: in ABKÖ, answer
    // 167 adds to both Sözel and Edebiyat.
    for (int i = 1; i <= inv.answersRead; ++i) {
      const int v = answerValue(i <= given ? a[i - 1] : u' ');
      if (v < 0) {
        out.invalidPosition = i;
        return;
      }
      for (int k = start[i]; k < start[i + 1]; ++k) sums[scales[k]] += v;
    }
  }
  for (int s = 0; s < n; ++s) {
    const GuidanceScale& sc = inv.scales[s];
    const int bounded = qBound(sc.lower, out.rawSums[s], sc.upper);
    out.boundedSums << bounded;
    // The bounded sum stands as the score only when the norm table has no row for it. If the row
    // exists, its value replaces the sum even when the cell is empty, and the score is then empty.
    std::optional<double> score = bounded;
    std::optional<double> found;
    if (norms.lookup(bounded, s, &found)) score = found;
    out.scores << score;
  }
  // Within a group the first scale leads; only a strictly greater score takes the lead, and an
  // empty score never compares greater.
  for (int g = 0; g < inv.bestFields.size(); ++g) {
    // Ties keep the earlier scale: with 50, 60 and 60 the second one leads. A first scale with an
    // empty score keeps the lead, as both scores must be present for a change. A group without
    // scales adds an empty name, so best stays parallel to bestFields.
    int leader = -1;
    for (int s = 0; s < n; ++s) {
      if (inv.scales[s].group != g) continue;
      if (leader < 0) {
        leader = s;
        continue;
      }
      if (out.scores[s] && out.scores[leader] && *out.scores[s] > *out.scores[leader]) leader = s;
    }
    out.best << (leader < 0 ? QString() : inv.scales[leader].name);
  }
}

// ---------------------------------------------------------------------------------------------

const QList<CddoCategory>& cddoCategories() {
  static const QList<CddoCategory> c = {
      {u'A', QStringLiteral("A - Çalışmaya başlamak ve sürdürmek"), 10, 5},
      {u'B', QStringLiteral("B - Bilinçli çalışmak ve öğrendiğini kullanmak"), 5, 3},
      {u'C', QStringLiteral("C - Not tutmak ve dersi dinlemek"), 6, 3},
      {u'D', QStringLiteral("D - Okuma alışkanlığı"), 8, 4},
      {u'E', QStringLiteral("E - Ödev hazırlamak"), 5, 3},
      {u'F', QStringLiteral("F - Okula karşı tutum"), 5, 3},
      {u'G', QStringLiteral("G - Sınavlara hazırlanmak ve sınava girmek"), 8, 4}};
  return c;
}

// Level 1 is the highest count, not the best result: the score passed in is the number of answers
// that differ from the key. With the bounds 10 and 5 of category A, 10 or more gives 1, 5 to 9
// gives 2 and 0 to 4 gives 3. The level is also the digit in the comment's key.
int cddoLevel(const CddoCategory& category, int score) {
  if (score >= category.high) return 1;
  if (score >= category.low) return 2;
  return 3;
}

// Questions count from 1, and a number out of range is ignored. A category of -1 keeps the
// question out of all counts.
void CddoKeys::setQuestion(int i, int category, std::optional<QString> answer) {
  if (i < 1 || i > kQuestions) return;
  // A key of one character is matched by it alone; any other key matches no answer.
  const int match = answer && answer->size() == 1 ? answer->at(0).unicode() : -1;
  // match is worked out beforehand because answer is moved away here.
  questions_[i] = {category, std::move(answer), match};
}

// Keys are compared in upper case and the first text of a key wins, so "a2" after "A2" changes
// nothing. Keys from "A1" to "G3" are also stored by category and level, which lets the scoring
// fetch a comment without building a key; other keys are reached through comment() only.
void CddoKeys::setComment(const QString& key, const QString& text) {
  const QString k = key.toUpper();
  if (comments_.contains(k)) return;
  comments_.insert(k, text);
  if (k.size() != 2 || k[1] < u'1' || k[1] > u'3') return;
  for (int c = 0; c < 7; ++c)
    if (k[0] == cddoCategories()[c].letter) levelComments_[c][k[1].unicode() - u'1'] = text;
}

std::optional<QString> CddoKeys::comment(const QString& key) const {
  const auto it = comments_.constFind(key.toUpper());
  if (it == comments_.constEnd()) return std::nullopt;
  return *it;
}

// Either table may fail to open; its part of the keys then stays as constructed and the other is
// still read.
CddoKeys CddoKeys::read(Database& db) {
  CddoKeys k;
  Table kategori(db, QStringLiteral("Kategori"));
  if (kategori.isOpen()) {
    const QList<Row> rows = kategori.rows(QStringLiteral("SoruNo"));
    // Counts all rows, also those whose number is skipped below, so it tells an empty table from
    // one with unusable rows.
    k.questionRows_ = int(rows.size());
    std::array<bool, kQuestions + 1> seen{};
    for (const Row& r : rows) {
      const std::optional<double> no = number(r.value(QStringLiteral("SoruNo")));
      if (!no || *no != std::floor(*no) || *no < 1 || *no > kQuestions) continue;
      const int i = int(*no);
      // Marked before the letter is examined, so a first row with an unknown letter still blocks
      // later rows of the same number.
      if (seen[i]) continue;  // a seek finds the first row of a number
      seen[i] = true;
      // Letters compare exactly: a lower-case or later letter counts nowhere.
      const QString letter = r.text(QStringLiteral("Kategori"));
      int category = -1;
      for (int c = 0; c < 7; ++c)
        if (letter == QString(cddoCategories()[c].letter)) category = c;
      std::optional<QString> answer;
      // An empty Cevap is kept as no answer at all; such a question can never match and counts as
      // differing.
      if (!r.isEmpty(QStringLiteral("Cevap"))) answer = r.text(QStringLiteral("Cevap"));
      k.setQuestion(i, category, answer);
    }
  }
  Table yorum(db, QStringLiteral("Yorum"));
  if (yorum.isOpen())
    for (const Row& r : yorum.rows(QStringLiteral("Sec_Kod")))
      k.setComment(r.text(QStringLiteral("Sec_Kod")), r.text(QStringLiteral("Yorumu")));
  return k;
}

// Each question with a category adds one to either match or differ. An answer missing because the
// text is short counts as differing, just like a wrong one. The comment of a category follows from
// differ, so a blank sheet lands at the level for the highest counts.
CategoryScores scoreCddoSheet(const CddoKeys& keys, QStringView answers) {
  CategoryScores out;
  for (int i = 1; i <= CddoKeys::kQuestions; ++i) {
    const int c = keys.category(i);
    if (c < 0) continue;
    const int key = keys.answerCode(i);
    const bool match = key >= 0 && i <= answers.size() && answers[i - 1].unicode() == key;
    ++(match ? out.match : out.differ)[c];
  }
  for (int c = 0; c < 7; ++c)
    out.comments[c] = keys.levelComment(c, cddoLevel(cddoCategories()[c], out.differ[c]));
  return out;
}

// ---------------------------------------------------------------------------------------------

const QString& skoItemCategories() {
  static const QString items = QStringLiteral(
      "CBAFEDGCBG"
      "DEFACBADEF"
      "FGCBADEFGC"
      "BADEFFFBEB"
      "ADEGGAAFCF");
  return items;
}

// Category C (index 2) counts as high from 3 matches on, the others from 4.
int skoThreshold(int category) { return category == 2 ? 3 : 4; }

// Each pair holds the text for a high count first, then the one for a low count. A category
// outside 0 to 6 gives a null string.
QString skoComment(int category, bool high) {
  static const char* texts[7][2] = {
      {"Başkalarının sizin hakkınızda ne düşündüğü sizin için çok önemli. Sınav ortamında "
       "başkalarının yargılarını düşünmek düşünme gücünüzü engelliyor ve sınav başarınızı "
       "tehlikeye atıyor.",
       "Başkalarının sizin hakkınızdaki görüşleri sizin için fazla önem taşımıyor. Bu nedenle "
       "sınava hazırlanırken bu düşüncelerle zaman ve enerji kaybetmiyorsunuz."},
      {"Sınav başarısını kendinize duyduğunuz saygıyla bir tutuyorsunuz. Oysa sınavlar kişisel "
       "değerinizi değil, bilginizi ölçer. Bu düşünce biçimi kaygınızı artırıyor ve elinizi "
       "kolunuzu bağlıyor.",
       "Sınav başarısı ile kişisel değerinizi birbirinden iyi ayırıyorsunuz. Bu, sorunları daha "
       "etkili çözmenizi sağlıyor ve başarınıza katkıda bulunuyor."},
      {"Sınav başarısını gelecekteki mutluluğunuzun ve başarınızın tek ölçüsü, sınavları da "
       "güvenliğinizin ve hedeflerinizin önünde birer engel olarak görüyorsunuz. Bu bakış "
       "bildiklerinizi göstermenizi zorlaştırıyor ve başarınızı tehdit ediyor.",
       "Sınav başarısının tek başına gelecekteki mutluluğunuzu, başarınızı ve güvenliğinizi "
       "belirlemediğini biliyorsunuz. Sınavları birer basamak olarak görmeniz bildiklerinizi "
       "ortaya koymanızı kolaylaştırıyor."},
      {"Sınavları kişisel değerinizin ve gelecekteki güvenliğinizin ölçüsü olarak görmeniz her "
       "hazırlık dönemini bir bunalıma dönüştürüyor. Sınava hazırlanma tekniklerini öğrenmeniz "
       "kendinize güveninizi artıracak ve kaygınızı denetim altına almanıza yardımcı olacaktır.",
       "Sınava verdiğiniz önem sınavın gerçek değerini aşmıyor; bu yüzden büyük bir gerginlik "
       "yaşamadan hazırlanıyorsunuz. Düzenli ve planlı hazırlanmayı bilmeniz sakin çalışmanızı "
       "sağlıyor."},
      {"Sınava hazırlanırken iştahsızlık, uykusuzluk, gerginlik gibi bedensel sıkıntılarla "
       "uğraşıyorsunuz. Bu sıkıntılar hazırlığınızı ve başarınızı olumsuz etkiliyor. Bedensel "
       "tepkilerinizi denetim altına almayı öğrenmeniz hem hazırlığınıza hem de sınavınıza "
       "yardımcı olacaktır.",
       "Sınava hazırlanırken heyecanınızı denetleyebiliyorsunuz ve çalışmanızı engelleyen "
       "bedensel bir rahatsızlık duymuyorsunuz."},
      {"Çevrenizde olup bitenlerden çok etkilenmeniz ve dikkatinizi toplamakta zorlanmanız "
       "yüksek sınav kaygısının belirtileridir; bunlar düşünmenizi yavaşlatıyor ve başarınızın "
       "önünü kesiyor. Zihinsel ve bedensel sıkıntılar birbirini besler. Zihinsel "
       "tepkilerinizi denetlemeyi öğrenmelisiniz.",
       "Sınava hazırlanırken ve sınav sırasında önemli bir zihinsel sıkıntı yaşamıyorsunuz. "
       "Heyecanınızı denetleyebilmeniz hazırlığınızı kolaylaştırıyor ve başarınızı artırıyor."},
      {"Sınavlarda kendinize güveniniz az; sınavları varlığınıza ve geleceğinize yönelik bir "
       "tehdit olarak görüyor, onlara gerçek öneminin çok üstünde değer veriyorsunuz. Sınav "
       "kaygısını azaltan teknikleri öğrenmeniz başarınızı, yaşamdan aldığınız zevki ve "
       "etkinliğinizi artıracaktır.",
       "Sınavları aşılması gereken engeller ve okul yaşamının bir parçası olarak görerek "
       "hazırlanıyorsunuz. Bu tutum hazırlığınızı kolaylaştırıyor ve başarınıza yardımcı "
       "oluyor."}};
  if (category < 0 || category > 6) return {};
  return QString::fromUtf8(texts[category][high ? 0 : 1]);
}

// There is no key to read: an upper-case "D" is the match, and any other character, a blank or a
// missing answer counts as differing. Three matches give category C its high text, while category
// A with three gets the low one.
CategoryScores scoreSkoSheet(QStringView answers) {
  CategoryScores out;
  const QString& items = skoItemCategories();
  for (int i = 0; i < items.size(); ++i) {
    const int c = items[i].unicode() - u'A';
    ++((i < answers.size() && answers[i] == u'D') ? out.match : out.differ)[c];
  }
  for (int c = 0; c < 7; ++c) out.comments[c] = skoComment(c, out.match[c] >= skoThreshold(c));
  return out;
}

// ---------------------------------------------------------------------------------------------

namespace {

// Gives the names in pairs per category, AD, AY, BD, BY and so on to GD, GY, which makes 14
// fields.
QStringList categoryCountFields() {
  QStringList f;
  for (const CddoCategory& c : cddoCategories())
    f << QString(c.letter) + u'D' << QString(c.letter) + u'Y';
  return f;
}

QStringList categoryFields(const QString& suffix) {
  QStringList f;
  for (const CddoCategory& c : cddoCategories()) f << QString(c.letter) + suffix;
  return f;
}

// The head of the ABKÖ and KDE results tables, then the scores and the best names.
TableLayout scaleResultsLayout(const QString& name, const ScaleInventory& inv) {
  // The head is the same for both inventories, so Cevaplar is as wide as the longer sheet, the 230
  // answers of KDE. With 16 scales and two best names ABKÖ gets 27 fields; KDE, with 23 and three,
  // gets 35.
  TableLayout t{name,
                {textField("S_No", 4), dateField("Tarih"), textField("Grup", 3), textField("No", 5),
                 textField("Adi", 19), textField("Cins", 1), textField("Telefon", 10),
                 textField("TCKimlik", 11), textField("Cevaplar", 230)},
                {indexOn("Adi", {"Adi"})}};
  for (const GuidanceScale& s : inv.scales) t.fields << singleField(s.resultField);
  for (const QString& f : inv.bestFields) t.fields << textField(f, 30);
  return t;
}

bool create(Database& db, const TableLayout& layout, QString* error) {
  return db.createTable(layout, error);
}

}  // namespace

TableLayout abkoResultsLayout(const QString& name) { return scaleResultsLayout(name, abkoInventory()); }
TableLayout kdeResultsLayout(const QString& name) { return scaleResultsLayout(name, kdeInventory()); }

// The comments are Memo fields since they hold free text from the Yorum table, whose length is not
// fixed here. Fields are appended group by group: five for the person, 14 counts, seven PUAN,
// seven Yorum and three totals, 36 together.
TableLayout cddoResultsLayout(const QString& name) {
  TableLayout t{name,
                {textField("s_no", 4), textField("Adi", 19), textField("Grno", 3),
                 textField("DERNO", 5), textField("Telefon", 10)},
                {indexOn("Adi", {"Adi"})}};
  addFields(t, FieldType::Single, categoryCountFields());
  addFields(t, FieldType::Single, categoryFields(QStringLiteral("PUAN")));
  addFields(t, FieldType::Memo, categoryFields(QStringLiteral("Yorum")));
  addFields(t, FieldType::Single, {"der", "gder", "tt"});
  return t;
}

// Differs from the ÇDDÖ table in having no PUAN fields and only tt at the end. The index is also
// called Adi but sorts by Grno first, so reading along it gives the names in order within each
// group.
TableLayout skoResultsLayout(const QString& name) {
  TableLayout t{name,
                {textField("s_no", 4), textField("Adi", 19), textField("Grno", 3),
                 textField("DERNO", 5), textField("Telefon", 10)},
                {indexOn("Adi", {"Grno", "Adi"})}};
  addFields(t, FieldType::Single, categoryCountFields());
  addFields(t, FieldType::Memo, categoryFields(QStringLiteral("Yorum")));
  addFields(t, FieldType::Single, {"tt"});
  return t;
}

// This and the three functions below create their table from the public layout function of the
// same test, so a change to a layout reaches both the created table and whoever asks for the
// layout.
bool CreateAbkoResultsTable(Database& db, const QString& name, QString* error) {
  return create(db, abkoResultsLayout(name), error);
}
bool CreateKdeResultsTable(Database& db, const QString& name, QString* error) {
  return create(db, kdeResultsLayout(name), error);
}
bool CreateCddoResultsTable(Database& db, const QString& name, QString* error) {
  return create(db, cddoResultsLayout(name), error);
}
bool CreateSkoResultsTable(Database& db, const QString& name, QString* error) {
  return create(db, skoResultsLayout(name), error);
}

}  // namespace vemor
