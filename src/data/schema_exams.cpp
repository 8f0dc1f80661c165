/*
 * Builds the constants and answer-key layouts of the exams kept in vemor.mdb. The ÖSS, FEN/SBS and
 * YGS constants each have a function of their own, while the four LYS tables share lysConstants().
 * examShippedTables() gathers them with the YGS and LYS keys, and shippedTables() calls it with
 * the file name of the database. Fields stand in the order they are appended, and in sabit1 that
 * order is a requirement.
 */
#include "data/schema.h"

namespace vemor {
namespace {

QString vemorDb() { return QString::fromUtf16(kVemorDb); }

// ÖSS constants and register.
TableLayout ossConstants() {
  TableLayout t{"sabit",
                {textField("S_No", 4), dateField("tarih"), textField("Aciklama", 25),
                 textField("der_adi", 50), doubleField("dy"), doubleField("OObp"),
                 intField("OobpSec"), intField("formulmu")},
                {indexOn("S_NO", {"S_No"}), indexOn("TARIH", {"tarih"})}};
  addFields(t, FieldType::Double,
            {"Say1ss", "MatSS", "geoss", "fizikss", "kimyass", "biyoss", "Soz1ss", "TurSS",
             "tarss", "Cogss", "felss", "Say2ss", "Mat2", "Geo2", "fiz2", "kim2", "biy2",
             "Soz2ss", "Tur2", "Cog2", "Psi2", "Tar2", "Ucog2", "Sos2", "Man2"});
  // Gives 24 names. The part goes between subject and statistic, so the first round runs from
  // SOZ_ORT and SOZ_SAP to FEN_SAP, the second from SOZ2_ORT to FEN2_SAP.
  for (const char* part : {"", "2"})
    for (const char* subject : {"SOZ", "SAY", "TUR", "SOS", "MAT", "FEN"})
      for (const char* stat : {"_ORT", "_SAP"})
        t.fields << doubleField(QString::fromLatin1(subject) + part + stat);
  addFields(t, FieldType::Double,
            {"Sozsoz", "Sozsay", "Saysoz", "Saysay", "Easoz", "Easay", "Soz2soz", "Soz2say",
             "Say2soz", "Say2say", "Ea2soz", "Ea2say", "fsostab", "fsotkat", "fsoskat",
             "fsomkat", "fsofkat", "fsaytab", "fsatkat", "fsaskat", "fsamkat", "fsafkat",
             "featab", "featkat", "feaskat", "feamkat", "feafkat"});
  return t;
}

// FEN/SBS constants and register; the four bounds must be fields 70 to 73.
TableLayout fenSbsConstants() {
  TableLayout t{"sabit1",
                {textField("S_No", 4), dateField("tarih"), textField("der_adi", 50),
                 textField("Aciklama", 25), doubleField("dy")},
                {indexOn("S_NO", {"S_No"}), indexOn("TARIH", {"tarih"})}};
  addFields(t, FieldType::Double,
            {"FenSS", "MatSS", "TurSS", "SosSS", "ingss", "fsap", "msap", "tsap", "ssap", "isap",
             "Fort", "Mort", "Tort", "s_ort", "iort", "fkat1", "mkat1", "tkat1", "skat1",
             "ikat1", "fart", "mart", "tart", "sart", "iart", "fkat2", "mkat2", "tkat2",
             "skat2", "ikat2", "fkat3", "mkat3", "tkat3", "skat3", "ikat3"});
  // Fillers bring the count to 69. The 5 fields at the top and the 35 above make 40, so i runs
  // from 41 to 69 and adds Ek41 to Ek69. A field added above takes the place of the first filler
  // and the bounds stay where they are, as long as no more than 69 fields come before them.
  for (int i = t.fields.size() + 1; i < 70; ++i)
    t.fields << doubleField(QStringLiteral("Ek%1").arg(i));
  // Counted from 1, EKTMASP is field 70 and EBMFASP field 73.
  addFields(t, FieldType::Double, {"EKTMASP", "EBTMASP", "EKMFASP", "EBMFASP"});
  return t;
}

TableLayout ygsConstants() {
  TableLayout t{"sabit2",
                {textField("S_No", 4), dateField("tarih"), textField("der_adi", 50),
                 doubleField("dy"), textField("Aciklama", 25)},
                {indexOn("S_NO", {"S_No"}), indexOn("TARIH", {"tarih"})}};
  // The same eleven names, in the same order, as the first eleven counts of ossConstants().
  addFields(t, FieldType::Double,
            {"Say1ss", "MatSS", "geoss", "fizikss", "kimyass", "biyoss", "Soz1ss", "TurSS",
             "tarss", "Cogss", "felss"});
  t.fields << intField("formulmu");
  return t;
}

// LYS1 to LYS4 constants: subjects and whether the score set has a third coefficient.
TableLayout lysConstants(const QString& name, const QStringList& counts,
                         const QStringList& subjects, bool thirdCoefficient) {
  // The indexes name fields that are appended only further down. S_NO is not the first field here:
  // in sabit3 it is the eighth.
  TableLayout t{name, {doubleField("LYSSS")}, {indexOn("S_NO", {"S_NO"}), indexOn("TARIH", {"TARIH"})}};
  addFields(t, FieldType::Double, counts);
  t.fields << doubleField("DY") << doubleField("B") << textField("DER_ADI", 50)
           << dateField("TARIH") << textField("S_NO", 4);
  // MAT gives MAT_ORT and MAT_SAP side by side. The subjects are a list apart from the counts
  // because their spelling differs, as in COG and CogSS.
  for (const QString& s : subjects) t.fields << doubleField(s + "_ORT") << doubleField(s + "_SAP");
  t.fields << intField("formulmu") << doubleField("TABAN") << doubleField("KAT1")
           << doubleField("KAT2");
  if (thirdCoefficient) t.fields << doubleField("KAT3");
  addFields(t, FieldType::Double,
            {"LYSMF1", "LYSMF2", "LYSMF3", "LYSMF4", "LYSTS1", "LYSTS2", "LYSTM1", "LYSTM2",
             "LYSTM3", "Dil1", "Dil2"});
  t.fields << textField("Aciklama", 25) << textField("tt", 25);
  return t;
}

// LYS keys: per booklet A to E one field per subject.
TableLayout lysKeys(const QString& name, const QList<QPair<QString, int>>& subjects) {
  // The booklet is the outer loop, as in perBooklet(), but each subject brings its own size:
  // cevap3 runs MATA 50, GEOA 30, MATB 50 and so on to GEOE, 11 fields with S_NO.
  TableLayout t{name, {textField("S_NO", 4)}, {indexOn("S_NO", {"S_NO"})}};
  for (QChar b : QStringLiteral("ABCDE"))
    for (const auto& [stem, size] : subjects) t.fields << textField(stem + b, size);
  return t;
}

}  // namespace

QList<TableLayout> examShippedTables(const QString& dbFile) {
  QList<TableLayout> t;
  // The other databases get nothing from this part. The ÖSS and FEN/SBS keys, Cevap and Cevap1,
  // are listed in shippedVemorTables().
  if (dbFile != vemorDb()) return t;
  t << ossConstants() << fenSbsConstants() << ygsConstants();
  t << lysConstants("sabit3", {"MatSS", "GeoSS"}, {"MAT", "GEO"}, false);
  t << lysConstants("sabit4", {"FizSS", "KimSS", "BiySS"}, {"FIZ", "KIM", "BIY"}, true);
  t << lysConstants("sabit5", {"TDESS", "CogSS"}, {"TDE", "COG"}, false);
  t << lysConstants("sabit6", {"TarSS", "Cog2SS", "FelSS"}, {"Tar", "Cog2", "Fel"}, true);

  // YGS keys: twenty fields of 50, one row per exam.
  t << keyTableLayout("cevap2", "S_No", perBooklet({"Tur1", "Sos1", "Mat1", "Fen1"}, "ABCDE"), 50);
  t << lysKeys("cevap3", {{"MAT", 50}, {"GEO", 30}});
  t << lysKeys("cevap4", {{"FIZ", 50}, {"KIM", 30}, {"BIY", 30}});
  t << lysKeys("cevap5", {{"TDE", 56}, {"COG", 24}});
  // LYS4 keys in their widened form: Tar A-E, then Cog2 and Fel per booklet, all 44.
  TableLayout c6{"cevap6", {textField("S_NO", 4)}, {indexOn("S_NO", {"S_NO"})}};
  // lysKeys() would put the three subjects of a booklet together. Here the five Tar fields come
  // first, then Cog2A, FelA, Cog2B, FelB and so on, 16 fields with S_NO.
  addFields(c6, FieldType::Text, {"TarA", "TarB", "TarC", "TarD", "TarE"}, 44);
  addFields(c6, FieldType::Text, perBooklet({"Cog2", "Fel"}, "ABCDE"), 44);
  t << c6;
  return t;
}

}  // namespace vemor
