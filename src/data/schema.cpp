/*
 * Builds the table layouts of the delivered databases and creates the databases from them. Small
 * builders make the recurring layouts, one list per database puts them together, and
 * shippedTables() appends what each subsystem part returns for the same file name.
 * createShippedDatabases() opens each file and hands it to createShippedTables(), which creates
 * the tables first and the delivered rows after them. Layouts are plain values built anew on each
 * call, so a caller may change its copy freely.
 */
#include "data/schema.h"

#include <QDir>

#include "data/sheet_tables.h"
#include "data/table.h"

namespace vemor {

// Both variants have the same 19 fields, Grup included; byGroup changes only the index, which then
// takes Grup as its second column. mixedFrequencyTableLayout() and frekansF append to this result,
// so a field added here appears in those tables too.
TableLayout frequencyTableLayout(const QString& name, bool byGroup) {
  TableLayout t{name, {}, {}};
  t.fields = {textField("Kitap", 1), textField("SozelSayisal", 15), intField("SoruNo"),
              textField("Dogru", 1)};
  addFields(t, FieldType::Integer, {"A", "B", "C", "D", "Bos", "gecersiz"});
  addFields(t, FieldType::Single, {"yuzdeA", "yuzdeB", "yuzdeC", "yuzdeD", "yuzdeBos", "yuzdeG"});
  t.fields << textField("Grup", 3) << intField("E") << singleField("yuzdeE");
  t.indexes << (byGroup ? indexOn("Kitap", {"Kitap", "Grup", "SozelSayisal", "SoruNo"})
                        : indexOn("Kitap", {"Kitap", "SozelSayisal", "SoruNo"}));
  return t;
}

// The number field keeps the caller's spelling, S_No or S_NO, and gives the index its name. All
// keys share one size; tables whose keys differ in size are built by lysKeys() instead.
TableLayout keyTableLayout(const QString& name, const QString& noField, const QStringList& keys,
                           int size) {
  TableLayout t{name, {textField(noField, 4)}, {indexOn(noField, {noField})}};
  addFields(t, FieldType::Text, keys, size);
  return t;
}

// The letter is the outer loop, so the fields of one booklet stand together: {"Tur1", "Sos1"} with
// "AB" gives Tur1A, Sos1A, Tur1B, Sos1B.
QStringList perBooklet(const QStringList& stems, const QString& letters) {
  QStringList out;
  for (QChar l : letters)
    for (const QString& s : stems) out << s + l;
  return out;
}

namespace {

// Eight stems by five booklets, 40 names from Tur1A to Fen2E.
QStringList ossKeyFields() {
  return perBooklet({"Tur1", "Sos1", "Mat1", "Fen1", "Tur2", "Sos2", "Mat2", "Fen2"}, "ABCDE");
}

// Delivered rows: the one-row key copies.
bool addSingleRow(Database& db, const QString& table, QString* error) {
  Table t(db, table);
  if (!t.isOpen()) return false;
  // A table that already holds a row is left as it is, so completing an existing file adds no
  // second row.
  if (t.count() > 0) return true;
  Row r = t.newRow();
  return t.add(r, error);
}

}  // namespace

QList<TableLayout> shippedVemorTables() {
  QList<TableLayout> t;

  // TANI constants and register.
  TableLayout sabit7{"sabit7", {textField("S_NO", 4), textField("S_NO1", 4), dateField("TARIH"),
                                textField("DER_ADI", 50), doubleField("DY"),
                                textField("Aciklama", 25)},
                     {indexOn("S_NO", {"S_NO"}), indexOn("TARIH", {"TARIH"})}};
  addFields(sabit7, FieldType::Double, {"TurSS", "MatSS", "Ce5SS", "FenSS", "SosSS", "Ce6SS"});
  addFields(sabit7, FieldType::Text, {"Ders1", "Ders2", "Ders3", "Ders4", "Ders5", "Ders6"}, 50);
  addFields(sabit7, FieldType::Single, {"KAT1", "KAT2", "KAT3", "KAT4", "KAT5", "KAT6"});
  sabit7.fields << doubleField("B");
  t << sabit7;

  // TANI keys: lessons 1 to 6, booklets A to D.
  QStringList taniKeys;
  // The stem is the outer loop here, the reverse of perBooklet(): TurCevA to TurCevD come first,
  // then MatCevA, 24 names in all.
  for (const char* stem : {"TurCev", "MatCev", "Cev5", "FenCev", "SosCev", "Cev6"})
    for (QChar b : QStringLiteral("ABCD")) taniKeys << QString::fromLatin1(stem) + b;
  t << keyTableLayout("cevap7", "S_NO", taniKeys, 50);

  t << frequencyTableLayout("Frekans", false) << frequencyTableLayout("frekans1", true);

  // TANI sheets.
  t << sheet_tables::TGecici.layout();

  // ÖSS sheets.
  t << sheet_tables::OSGECICI.layout();

  // ÖSS and FEN/SBS keys (prepared keys live in rows "#0" to "#9").
  t << keyTableLayout("Cevap", "S_No", ossKeyFields(), 30);
  t << keyTableLayout("Cevap1", "S_No",
                      {"TurCevA", "TurCevB", "MatCevA", "MatCevB", "FenCevA", "FenCevB",
                       "SosCevA", "SosCevB", "IngCevA", "IngCevB"},
                      30);

  // One-row copy of the current ÖSS keys and counts for the report cards.
  TableLayout gc{"GeciciCevap", {textField("S_No", 4)}, {}};
  QStringList upperKeys;
  // Tur1A becomes TUR1A. The order is that of Cevap, so the key fields of the two tables match
  // position by position.
  for (const QString& k : ossKeyFields()) upperKeys << k.toUpper();
  addFields(gc, FieldType::Text, upperKeys, 30);
  addFields(gc, FieldType::Integer,
            {"MATSS", "GEOSS", "FIZIKSS", "KIMYASS", "BIYOSS", "TURSS", "TARSS", "COGSS",
             "FELSS", "MAT2", "GEO2", "FIZ2", "KIM2", "BIY2", "TUR2", "COG2", "PSI2", "TAR2",
             "UCOG2", "SOS2", "MAN2"});
  t << gc;

  return t;
}

TableLayout studentRegisterLayout() {
  return {"Ogrenci",
          {textField("s_no", 4), textField("E_Adi", 20), textField("E_Grno", 3),
           textField("E_DERNO", 5), textField("E_OgrNo", 16)},
          {indexOn("E_DERNO", {"E_DERNO"}), indexOn("E_Adi", {"E_Adi"}),
           indexOn("E_Grno", {"E_Grno", "E_DERNO"})}};
}

// Frekans, Cevap, sabit and GeciciCevap exist in vemor.mdb too, some with other fields: Cevap has
// 40 keys of 30 characters there and 6 of 120 here. A layout is therefore looked up by file name
// and table name together.
QList<TableLayout> shippedDbsTables() {
  QList<TableLayout> t;
  t << frequencyTableLayout("Frekans", false) << frequencyTableLayout("frekans1", true);

  t << sheet_tables::dbsOSGECICI.layout();

  t << studentRegisterLayout();

  t << keyTableLayout("Cevap", "S_No",
                      {"sozel_a", "sozel_b", "sozel_c", "sozel_d", "sozel_e", "sozel_a1"}, 120);

  t << TableLayout{"sabit",
                   {textField("S_No", 4), dateField("tarih"), textField("Ders8", 30),
                    textField("der_adi", 50), doubleField("dy"), textField("Ders1", 10),
                    textField("Ders2", 20), doubleField("SosSS"), doubleField("SOZ_SAP"),
                    doubleField("B")},
                   {indexOn("S_NO", {"S_No"}), indexOn("TARIH", {"tarih"})}};

  // The first six keys repeat those of Cevap by name and size; the Sayisal fields follow them.
  t << keyTableLayout("GeciciCevap", "S_No",
                      {"sozel_a", "sozel_b", "sozel_c", "sozel_d", "sozel_e", "sozel_a1",
                       "Sayisal_A", "Sayisal_B", "Sayisal_C", "Sayisal_D", "Sayisal_E"},
                      120);
  return t;
}

// Empty, because the tables of rehber.mdb come from the guidance and sheet parts.
QList<TableLayout> shippedRehberTables() { return {}; }
QList<TableLayout> shippedVeliTables() { return {}; }

QList<TableLayout> shippedTables(const QString& fileName, ShippedPart above) {
  QList<TableLayout> tables;
  // File names are compared exactly, case included; a name that matches none leaves this first
  // list empty.
  if (fileName == QString::fromUtf16(kVemorDb)) tables = shippedVemorTables();
  else if (fileName == QString::fromUtf16(kDbsDb)) tables = shippedDbsTables();
  else if (fileName == QString::fromUtf16(kRehberDb)) tables = shippedRehberTables();
  else if (fileName == QString::fromUtf16(kVeliDb)) tables = shippedVeliTables();
  // The order here is the order of creation. `above` may be null, hence the check before the call.
  // For dbs.mdb both the sheet and the evaluation part return dbsmemo, so its two definitions have
  // to stay equal.
  for (auto part : {examShippedTables, sheetShippedTables, evaluationShippedTables, above,
                    masterShippedTables, guidanceShippedTables, analysisShippedTables})
    if (part) tables += part(fileName);
  return tables;
}

std::optional<TableLayout> shippedLayout(const QString& fileName, const QString& table,
                                         ShippedPart above) {
  // Builds the whole list for each lookup and returns a copy of the first match. The case of the
  // table name does not matter: "FREKANS" finds Frekans.
  for (const TableLayout& t : shippedTables(fileName, above))
    if (t.name.compare(table, Qt::CaseInsensitive) == 0) return t;
  return std::nullopt;
}

bool createShippedTables(Database& db, const QString& fileName, ShippedPart above,
                         QString* error) {
  const QList<TableLayout> tables = shippedTables(fileName, above);
  QStringList singleRow;
  if (fileName == QString::fromUtf16(kVemorDb) || fileName == QString::fromUtf16(kDbsDb))
    singleRow << "GeciciCevap";
  // Tables and rows share one transaction, and each failure below returns before the commit.
  Transaction tx(db);
  for (const TableLayout& l : tables)
    if (!db.createTable(l, error)) return false;
  // Rows wait until all tables are there: addSingleRow() opens GeciciCevap and
  // addYgsTopicDefaults() opens KonularY.
  for (const QString& name : singleRow)
    if (!addSingleRow(db, name, error)) return false;
  if (fileName == QString::fromUtf16(kVemorDb) && !addYgsTopicDefaults(db, error)) return false;
  return tx.commit();
}

bool createShippedDatabases(const QString& folder, ShippedPart above, QString* error) {
  // Each database is committed on its own. If rehber.mdb fails, vemor.mdb and dbs.mdb stay as
  // completed and veli.mdb is not tried.
  for (const char16_t* name : {kVemorDb, kDbsDb, kRehberDb, kVeliDb}) {
    const QString file = QString::fromUtf16(name);
    auto db = Database::create(QDir(folder).filePath(file), error);
    if (!db || !createShippedTables(*db, file, above, error)) return false;
  }
  return true;
}

}  // namespace vemor
