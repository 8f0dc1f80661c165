/*
 * Tells for each exam type which database and tables hold its data, from one fixed table. A table
 * name from examTypeInfo is only meaningful in the database that examDatabase gives for the same
 * type: ÖSS and DBS both name sabit and Cevap, and inDbs alone tells them apart.
 */
#include "exams/exam_types.h"

#include "base/app_state.h"

namespace vemor {

const ExamTypeInfo& examTypeInfo(ExamType type) {
  // Static, so the returned reference stays valid after the call. Fen and Sbs have entries of
  // their own that name the same tables.
  static const QList<ExamTypeInfo> infos = {
      {ExamType::Oss, "ÖSS ", false, "sabit", "Aciklama", true, "Cevap", "oss"},
      {ExamType::Ygs, "YGS ", false, "sabit2", "Aciklama", true, "cevap2", "ygs"},
      {ExamType::Lys1, "LYS1 ", false, "sabit3", "Aciklama", true, "cevap3", "lys1"},
      {ExamType::Lys2, "LYS2 ", false, "sabit4", "Aciklama", true, "cevap4", "lys2"},
      {ExamType::Lys3, "LYS3 ", false, "sabit5", "Aciklama", true, "cevap5", "lys3"},
      {ExamType::Lys4, "LYS4 ", false, "sabit6", "Aciklama", true, "cevap6", "lys4"},
      {ExamType::Fen, "SBS ", false, "sabit1", "Aciklama", false, "Cevap1", "fen"},
      {ExamType::Sbs, "SBS ", false, "sabit1", "Aciklama", false, "Cevap1", "fen"},
      {ExamType::Dbs, "DBS ", true, "sabit", "Ders8", false, "Cevap", "oss"},
      {ExamType::Tani, "Vemor Sınav: ", false, "sabit7", "Aciklama", true, "cevap7", "vem"},
  };
  // A type without an entry, such as None, gets empty names instead of an error; its inDbs is
  // false, so examDatabase answers with mainDb.
  static const ExamTypeInfo none{ExamType::None, {}, false, {}, {}, false, {}, {}};
  for (const ExamTypeInfo& i : infos)
    if (i.type == type) return i;
  return none;
}

QString examNamePrefix(ExamType type) {
  return type == ExamType::Tani ? QStringLiteral("TANI ") : examTypeInfo(type).captionPrefix;
}

const QList<ExamType>& menuExamTypes() {
  static const QList<ExamType> types = {ExamType::Oss,  ExamType::Ygs,  ExamType::Lys1,
                                        ExamType::Lys2, ExamType::Lys3, ExamType::Lys4,
                                        ExamType::Fen,  ExamType::Sbs,  ExamType::Dbs,
                                        ExamType::Tani};
  return types;
}

Database* examDatabase(const AppState& state, ExamType type) {
  return examTypeInfo(type).inDbs ? state.dbsDb : state.mainDb;
}

}  // namespace vemor
