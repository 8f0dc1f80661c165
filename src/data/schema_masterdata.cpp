#include "data/schema.h"

namespace vemor {

QList<TableLayout> masterShippedTables(const QString& dbFile) {
  QList<TableLayout> t;
  if (dbFile == QString::fromUtf16(kVemorDb)) {
    // TANI topic catalogue and the groups (classes).
    t << topicCatalogueLayout("Konular");
    t << TableLayout{"Gruplar",
                     {textField("E_Grno", 3), textField("E_GrAd", 50)},
                     {indexOn("E_Grno", {"E_Grno"})}};
  } else if (dbFile == QString::fromUtf16(kVeliDb)) {
    t << TableLayout{"Veli",
                     {textField("Derno", 5), textField("Adi", 25), textField("Soyadi", 25),
                      textField("ePostasi", 255)},
                     {indexOn("Derno", {"Derno"})}};
  }
  return t;
}

}  // namespace vemor
