/*
 * Gives the master data tables by file name: topics, groups and student records for vemor.mdb, the
 * Veli table for veli.mdb, and an empty list for other names.
 */
#include "data/schema.h"

namespace vemor {

QList<TableLayout> masterShippedTables(const QString& dbFile) {
  QList<TableLayout> t;
  if (dbFile == QString::fromUtf16(kVemorDb)) {
    // TANI topic catalogue and the groups (classes).
    t << topicCatalogueLayout("Konular");
    // E_Grno is 3 wide, like E_GrNo of OgrenciDB below, so a group code fits both.
    t << TableLayout{"Gruplar",
                     {textField("E_Grno", 3), textField("E_GrAd", 50)},
                     {indexOn("E_Grno", {"E_Grno"})}};
    // The student records with their hand-typed YGS results.
    TableLayout students{"OgrenciDB",
                         {textField("E_Adi", 10), textField("E_Soyadi", 11),
                          textField("E_GrNo", 3), textField("E_Derno", 5), textField("E_Bolum", 1),
                          textField("E_TC", 11), textField("E_TelNo", 10),
                          textField("E_CepNo", 10), textField("E_Gr2", 3)},
                         {indexOn("DERNO", {"E_Derno"}), indexOn("Soyadi", {"E_Soyadi"}),
                          indexOn("TC", {"E_TC"})}};
    // Each subject adds three fields, MAT1D, MAT1Y and MAT1N first: 27 after the nine above, 36 in
    // all.
    for (const char* s : {"MAT1", "GEO1", "FIZ1", "KIM1", "BIY1", "TUR1", "TAR1", "COG1", "FEL1"})
      addFields(students, FieldType::Single,
                {QString::fromLatin1(s) + 'D', QString::fromLatin1(s) + 'Y',
                 QString::fromLatin1(s) + 'N'});
    t << students;
  } else if (dbFile == QString::fromUtf16(kVeliDb)) {
    // shippedVeliTables() is empty, so Veli comes from this branch. Derno is as wide as E_Derno in
    // OgrenciDB.
    t << TableLayout{"Veli",
                     {textField("Derno", 5), textField("Adi", 25), textField("Soyadi", 25),
                      textField("ePostasi", 255)},
                     {indexOn("Derno", {"Derno"})}};
  }
  return t;
}

}  // namespace vemor
