/*
 * A table of 82 boxes, indexed by box number, drives both directions: ossRowView turns a sabit row
 * into box texts, and saveOssConstants checks the texts by kind and writes them to the same
 * fields. ossCanSave compares the four total boxes with the sums of their subjects; the save does
 * not repeat that comparison, so it has to be asked beforehand. setOssSharedValues then hands the
 * part-1 values to the rest of the program as text.
 */
#include "constants/oss_constants.h"

#include "base/app_state.h"
#include "base/numbers.h"
#include "base/turkish.h"
#include "constants/constants_rules.h"

namespace vemor {
namespace {

const QString kTable = QStringLiteral("sabit");

// Box numbers are not grouped by meaning, so each group is entered on its own. Together the groups
// must cover 0 to 81 without a gap, because a box left out would keep an empty field name, and
// both the row view and the save go through all boxes by field.
std::array<OssBox, kOssBoxCount> makeBoxes() {
  std::array<OssBox, kOssBoxCount> b;
  auto set = [&](int i, const char* field, const QString& caption, int limit, OssBoxKind kind) {
    b[i] = {QString::fromLatin1(field), caption, limit, kind};
  };
  auto part = [](int p) { return QStringLiteral(" (%1. Bölüm)").arg(p); };
  // Question counts.
  const struct {
    int box;
    const char* field;
    const char* caption;
    int part;
  } counts[] = {
      {0, "Say1ss", "Sayısal Soru Sayısı", 1},     {1, "MatSS", "Matematik Soru Sayısı", 1},
      {2, "fizikss", "Fizik Soru Sayısı", 1},      {3, "kimyass", "Kimya Soru Sayısı", 1},
      {4, "biyoss", "Biyoloji Soru Sayısı", 1},    {5, "Soz1ss", "Sözel Soru Sayısı", 1},
      {6, "TurSS", "Türkçe Soru Sayısı", 1},       {7, "tarss", "Tarih Soru Sayısı", 1},
      {8, "Cogss", "Coğrafya Soru Sayısı", 1},     {9, "felss", "Felsefe Soru Sayısı", 1},
      {80, "geoss", "Geometri Soru Sayısı", 1},    {48, "Say2ss", "Sayısal Soru Sayısı", 2},
      {49, "Mat2", "Matematik Soru Sayısı", 2},    {50, "fiz2", "Fizik Soru Sayısı", 2},
      {51, "kim2", "Kimya Soru Sayısı", 2},        {52, "biy2", "Biyoloji Soru Sayısı", 2},
      {53, "Soz2ss", "Sözel Soru Sayısı", 2},      {54, "Tur2", "Türk D. E. Soru Sayısı", 2},
      {55, "Cog2", "T. Coğrafyası Soru Say.", 2},  {56, "Psi2", "Psikoloji Soru Sayısı", 2},
      {57, "Tar2", "Tarih Soru Sayısı", 2},        {58, "Ucog2", "Ü. Coğrafyası Soru Say.", 2},
      {59, "Geo2", "Geometri Soru Sayısı", 2},     {60, "Sos2", "Sosyoloji Soru Sayısı", 2},
      {61, "Man2", "Mantık Soru Sayısı", 2},
  };
  // The limit of two characters matches the highest count of 99 that the save accepts.
  for (const auto& c : counts)
    set(c.box, c.field, QString::fromUtf8(c.caption) + part(c.part), 2, OssBoxKind::Count);
  set(10, "dy", QStringLiteral("Kaç Yanlış 1 Doğruyu Götürsün?"), 1, OssBoxKind::Divisor);
  set(11, "OObp", QStringLiteral("İlave Puan"), 6, OssBoxKind::Number);
  set(12, "der_adi", QStringLiteral("Kurum Adı"), 50, OssBoxKind::Text);
  set(13, "tarih", QStringLiteral("Tarih"), 10, OssBoxKind::Date);
  set(14, "S_No", QStringLiteral("Sınav No"), 4, OssBoxKind::Text);
  set(81, "Aciklama", QStringLiteral("Sınav Açıklaması"), 25, OssBoxKind::Text);
  // Deviations and means, row by row, from box 15 ("1. Bölüm") and box 62 ("2. Bölüm").
  const char* rows[6][2] = {{"SOZ", "Sözel"},     {"SAY", "Sayısal"},   {"TUR", "Türkçe"},
                            {"MAT", "Matematik"}, {"SOS", "Sosyal"},    {"FEN", "Fen Bilgisi"}};
  for (int p = 1; p <= 2; ++p)
    for (int r = 0; r < 6; ++r) {
      // Each row takes two boxes, deviation first and mean second. Matematik (r = 3) of part 2
      // starts at 62 + 6 = 68, so box 68 is MAT2_SAP and box 69 is MAT2_ORT.
      const int first = (p == 1 ? 15 : 62) + 2 * r;
      const QString name = QString::fromLatin1(rows[r][0]) + (p == 2 ? QStringLiteral("2") : QString());
      const QString row = QString::fromUtf8(rows[r][1]);
      b[first] = {name + QStringLiteral("_SAP"), row + QStringLiteral(" Sapma") + part(p), 6,
                  OssBoxKind::Number};
      b[first + 1] = {name + QStringLiteral("_ORT"), row + QStringLiteral(" Ortalama") + part(p), 6,
                      OssBoxKind::Number};
    }
  // Score bounds: highest then lowest of Sözel, Sayısal, Eşit Ağırlıklı.
  const char* bounds[3][2] = {{"Soz", "Sözel"}, {"Say", "Sayısal"}, {"Ea", "Eşit Ağırlıklı"}};
  for (int p = 1; p <= 2; ++p)
    for (int r = 0; r < 3; ++r) {
      // Here the endings "soz" and "say" mark the highest and the lowest bound, whatever the
      // score. Sayısal (r = 1) of part 1 starts at 27 + 2 = 29: box 29 is Saysoz, its highest, and
      // box 30 is Saysay, its lowest.
      const int first = (p == 1 ? 27 : 74) + 2 * r;
      const QString name = QString::fromLatin1(bounds[r][0]) + (p == 2 ? QStringLiteral("2") : QString());
      const QString row = QString::fromUtf8(bounds[r][1]);
      b[first] = {name + QStringLiteral("soz"), row + QStringLiteral(" En Yüksek") + part(p), 7,
                  OssBoxKind::Number};
      b[first + 1] = {name + QStringLiteral("say"), row + QStringLiteral(" En Düşük") + part(p), 7,
                      OssBoxKind::Number};
    }
  // Shortcut coefficients: base value and the four nets' coefficients per score.
  const char* shortcut[3][6] = {
      {"Sözel", "fsostab", "fsotkat", "fsoskat", "fsomkat", "fsofkat"},
      {"Sayısal", "fsaytab", "fsatkat", "fsaskat", "fsamkat", "fsafkat"},
      {"Eşit Ağırlık", "featab", "featkat", "feaskat", "feamkat", "feafkat"}};
  const char* columns[5] = {"Taban", "Türkçe", "Sosyal", "Matematik", "Fen"};
  // Column 0 of `shortcut` is the caption, hence c + 1 for the field. r = 2 and c = 3 give box 33
  // + 10 + 3 = 46, the field feamkat, captioned "Kısayol Eşit Ağırlık Matematik".
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c)
      set(33 + 5 * r + c, shortcut[r][c + 1],
          QStringLiteral("Kısayol %1 %2").arg(QString::fromUtf8(shortcut[r][0]),
                                               QString::fromUtf8(columns[c])),
          7, OssBoxKind::Number);
  return b;
}

}  // namespace

const std::array<OssBox, kOssBoxCount>& ossBoxes() {
  // Built on the first call and shared by later ones, so the returned reference stays valid.
  static const std::array<OssBox, kOssBoxCount> boxes = makeBoxes();
  return boxes;
}

// Unused places of `subjects` are 0, which is itself a box number, so only the first `count`
// entries may be read.
const std::array<OssTotal, 4> kOssTotals = {{
    {0, {1, 80, 2, 3, 4}, 5},
    {5, {6, 7, 8, 9}, 4},
    {48, {49, 59, 50, 51, 52}, 5},
    {53, {54, 55, 56, 57, 58, 60, 61}, 7},
}};

std::optional<Row> findOssConstants(Database& db, const QString& examNo) {
  Table t(db, kTable);
  return t.seek(QStringLiteral("S_NO"), {examNo});
}

OssRowView ossRowView(const Row& row) {
  OssRowView v;
  for (int b = 0; b < kOssBoxCount; ++b) {
    const OssBox& box = ossBoxes()[b];
    const QVariant stored = row.value(box.field);
    QString text;
    switch (box.kind) {
      case OssBoxKind::Date: text = turkishDateText(stored); break;
      case OssBoxKind::Text: text = row.text(box.field); break;
      // A null number becomes an empty text here, which the line after the switch turns into "0".
      default: text = stored.isNull() ? QString() : storedNumberText(stored); break;
    }
    const bool keepsEmpty = box.kind == OssBoxKind::Date || box.kind == OssBoxKind::Text;
    // The text is cut to the width of the box: in a seven-character bound, "123,45678" shows as
    // "123,456".
    v.boxes[b] = text.isEmpty() && !keepsEmpty ? QStringLiteral("0") : text.left(box.limit);
  }
  auto flag = [&](const char* field) -> std::optional<int> {
    const QVariant stored = row.value(QString::fromLatin1(field));
    if (stored.isNull()) return 0;
    bool ok = false;
    const double d = stored.toDouble(&ok);
    if (ok && (d == 0 || d == 1)) return static_cast<int>(d);
    return std::nullopt;
  };
  v.shortcut = flag("formulmu");
  v.extraPoints = flag("OobpSec");
  return v;
}

double ossTotalSum(const OssForm& f, int total) {
  const OssTotal& t = kOssTotals[total];
  double sum = 0;
  for (int i = 0; i < t.count; ++i) sum += numericValue(f.boxes[t.subjects[i]]);
  return sum;
}

QString ossTotalText(double sum) { return computedNumberText(sum); }

bool ossCanSave(const OssForm& f) {
  if (numericValue(f.boxes[0]) + numericValue(f.boxes[5]) == 0) return false;
  if (!parseTurkishDate(f.boxes[13])) return false;
  // Whole counts are exact in a double, so comparing with != is enough. With subjects 30, 0, 13, 9
  // and 8, box 0 has to read 60.
  for (int t = 0; t < 4; ++t)
    if (numericValue(f.boxes[kOssTotals[t].box]) != ossTotalSum(f, t)) return false;
  return true;
}

// Box 12 is tested first because it lies inside the range 1 to 32. Boxes 33 to 47 and 62 to 79 are
// outside the ranges, so when empty they reach the checks of the save as they are.
bool ossDefaultsToZero(int box) {
  if (box == 12) return false;
  return (box >= 1 && box <= 32) || box == 80 || (box >= 49 && box <= 61);
}

SaveOutcome saveOssConstants(Database& db, const OssForm& form, const QString& examNo,
                             QString* message) {
  // The zeros go into a copy; the caller's form keeps its empty boxes.
  OssForm f = form;
  for (int b = 0; b < kOssBoxCount; ++b)
    if (ossDefaultsToZero(b) && f.boxes[b].isEmpty()) f.boxes[b] = QStringLiteral("0");

  BoxChecks checks;
  // Indexed like the boxes. A refused box leaves its value invalid, but that never reaches the
  // row, because the save returns before storing. All boxes are checked before that, so one
  // message can name several faults.
  std::array<QVariant, kOssBoxCount> values;
  for (int b = 0; b < kOssBoxCount; ++b) {
    const OssBox& box = ossBoxes()[b];
    const QString& text = f.boxes[b];
    switch (box.kind) {
      case OssBoxKind::Date:
        if (const auto d = checks.date(box.caption, text, true)) values[b] = *d;
        break;
      case OssBoxKind::Text:
        checks.length(box.caption, text, box.limit);
        values[b] = text;
        break;
      case OssBoxKind::Divisor:
      case OssBoxKind::Count: {
        // The ceilings follow the box widths: one digit for the divisor, two for a count.
        const int highest = box.kind == OssBoxKind::Divisor ? 9 : 99;
        qint64 n = 0;
        if (parseWholeNumber(text, 0, highest, &n)) values[b] = static_cast<double>(n);
        else checks.add(wholeNumberMessage(box.caption, highest));
        break;
      }
      case OssBoxKind::Number:
        if (const auto v = checks.number(box.caption, text)) values[b] = *v;
        break;
    }
  }
  // An empty description is stored as one blank; the replacement is made in `values`, so the form
  // does not change.
  if (f.boxes[81].isEmpty()) values[81] = QStringLiteral(" ");
  if (!checks.ok()) {
    if (message) *message = checks.message();
    return SaveOutcome::Refused;
  }

  return storeConstantsRow(db, kTable, examNo, [&](Row& row) {
    for (int b = 0; b < kOssBoxCount; ++b) row.set(ossBoxes()[b].field, values[b]);
    // Box 14 has the same field, so this must follow the loop: the number the row is stored under
    // wins over the text in the box.
    row.set(QStringLiteral("S_No"), examNo);
    // Any nonzero option is stored as 1, since ossRowView accepts only 0 and 1 when it reads the
    // flags back.
    row.set(QStringLiteral("OobpSec"), f.extraPoints ? 1 : 0);
    row.set(QStringLiteral("formulmu"), f.shortcut ? 1 : 0);
  }, message);
}

// The texts are passed on unconverted, so a reader has to parse them. They come from the caller's
// form, where a box that the save took as "0" may still be empty.
void setOssSharedValues(AppState& state, const OssForm& f) {
  state.examTitle[ExamType::Oss] = f.boxes[12];
  state.examDate[ExamType::Oss] = f.boxes[13];
  const struct {
    const char* name;
    int box;
  } shared[] = {{"MathQuestionCount", 1},         {"GeometryQuestionCount", 80},
                {"PhysicsQuestionCount", 2},      {"ChemistryQuestionCount", 3},
                {"BiologyQuestionCount", 4},      {"TurkishQuestionCount", 6},
                {"HistoryQuestionCount", 7},      {"GeographyQuestionCount", 8},
                {"PhilosophyQuestionCount", 9},   {"VerbalPart1QuestionCount", 5},
                {"NumericPart1QuestionCount", 0}, {"ExtraPoints", 11}};
  for (const auto& s : shared) state.values[QString::fromLatin1(s.name)] = f.boxes[s.box];
}

}  // namespace vemor
