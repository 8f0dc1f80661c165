#include "data/schema.h"

namespace vemor {
namespace {

// A norm table: the raw score and one converted score per scale, all numbers.
TableLayout normTable(const QString& name, const QStringList& columns) {
  TableLayout t{name, {doubleField(QStringLiteral("Puan"))}, {indexOn("Puan", {"Puan"})}};
  addFields(t, FieldType::Double, columns);
  return t;
}

}  // namespace

// The guidance norms, question categories and comments are the institution's data: the tables
// are delivered without rows.
QList<TableLayout> guidanceShippedTables(const QString& dbFile) {
  QList<TableLayout> t;
  if (dbFile != QString::fromUtf16(kRehberDb)) return t;
  t << normTable(QStringLiteral("Norm"),
                 {"Sozel", "Sayisal", "Sekil", "Goz", "Fen", "Sosyal", "Ikna", "Yab", "Ticaret",
                  "Ziraat", "Mekanik", "Isayrinti", "Edebiyat", "Sanat", "Muzik", "Sosyar"});
  t << normTable(QStringLiteral("NormKDE"),
                 {"Sozel", "Sayisal", "Sekil", "Temel", "SosBil", "Can", "Mekanik", "Ikna",
                  "Ticaret", "Isayri", "Edeb", "Guze", "Muzi", "Sosyar", "YetKul", "Yarat",
                  "Yaris", "IsBir", "Degis", "Duzen", "Lider", "Kazanc", "UnSah"});
  t << TableLayout{QStringLiteral("Kategori"),
                   {longField(QStringLiteral("SoruNo")), textField(QStringLiteral("Kategori"), 1),
                    textField(QStringLiteral("Cevap"), 1)},
                   {indexOn("SoruNo", {"SoruNo"})}};
  t << TableLayout{QStringLiteral("Yorum"),
                   {textField(QStringLiteral("Sec_Kod"), 2), memoField(QStringLiteral("Yorumu"))},
                   {indexOn("Sec_Kod", {"Sec_Kod"})}};
  return t;
}

}  // namespace vemor
