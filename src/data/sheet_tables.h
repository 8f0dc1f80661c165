#pragma once

// The sheet tables the layout dialogs and the runs fill, each declared once: its name and its
// fields in their stored order, each with its width. The schema lays the table out from here,
// the import hands its values over in that order, and whoever reads a sheet by position takes
// the position from the field's name here (SheetTable::at), so no second copy of the order can
// disagree with this one, and a table or field reached by a misspelt name does not compile.

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "data/layout.h"

namespace vemor {

struct SheetTableField {
  std::string_view name;
  int width = 0;  // Text
};

// FNGECICI of vemor.mdb: the SBS/FEN sheets.
inline constexpr std::array kSbsSheetFields = {
    SheetTableField{"E_Adi", 20},    SheetTableField{"E_Grno", 3},    SheetTableField{"E_DERNO", 5},
    SheetTableField{"E_Kt", 1},      SheetTableField{"E_CevFen", 30}, SheetTableField{"E_CEVMAT", 30},
    SheetTableField{"E_CEVTUR", 30}, SheetTableField{"E_CEVSOS", 30}, SheetTableField{"E_TelNo", 10},
    SheetTableField{"E_TC", 11},     SheetTableField{"E_Gr2", 3},     SheetTableField{"E_CEVING", 30}};

// YGGecici of vemor.mdb: the YGS sheets.
inline constexpr std::array kYgsSheetFields = {
    SheetTableField{"E_Adi", 18},      SheetTableField{"E_Grno", 3},       SheetTableField{"E_DERNO", 5},
    SheetTableField{"E_Kt", 1},        SheetTableField{"E_Bolum", 1},      SheetTableField{"E_Kimlik", 11},
    SheetTableField{"E_CevSoz1", 100}, SheetTableField{"E_CevSay1", 100}, SheetTableField{"E_Evtel", 10},
    SheetTableField{"E_Ceptel", 10}};

// OSGECICI of dbs.mdb: the DBS sheets.
inline constexpr std::array kDbsSheetFields = {
    SheetTableField{"E_ADI", 26}, SheetTableField{"E_GRNO", 3}, SheetTableField{"E_DERNO", 16},
    SheetTableField{"E_KT", 1}, SheetTableField{"E_CEVSOS", 120}};

// OSGECICI of vemor.mdb: the ÖSS sheets, each part's verbal and numeric blocks of two tests.
inline constexpr std::array kOssSheetFields = {
    SheetTableField{"E_Adi", 18},     SheetTableField{"E_Grno", 3},      SheetTableField{"E_DERNO", 5},
    SheetTableField{"E_Kt", 1},       SheetTableField{"E_Bolum", 1},     SheetTableField{"E_Kimlik", 11},
    SheetTableField{"E_CevSoz1", 60}, SheetTableField{"E_CevSay1", 60}, SheetTableField{"E_CEVSOZ2", 60},
    SheetTableField{"E_CEVSAY2", 60}};

// TGecici of vemor.mdb: the TANI sheets, the six lessons' answers.
inline constexpr std::array kTaniSheetFields = {
    SheetTableField{"E_Adi", 20},    SheetTableField{"E_Kurum", 8},   SheetTableField{"E_DERNO", 16},
    SheetTableField{"E_Gr2", 3},     SheetTableField{"E_Grno", 3},    SheetTableField{"E_Cins", 1},
    SheetTableField{"E_Kt", 1},      SheetTableField{"E_CEVTUR", 50}, SheetTableField{"E_CEVMAT", 50},
    SheetTableField{"E_Cev5", 50},   SheetTableField{"E_CevFen", 50}, SheetTableField{"E_CEVSOS", 50},
    SheetTableField{"E_Cev6", 50},   SheetTableField{"E_TelNo", 10},  SheetTableField{"E_TC", 11}};

// L1Gecici to L4Gecici of vemor.mdb: the LYS sheets. Every type's starts with this head; its
// answer blocks follow, one per subject in the subjects' order, then the mobile telephone.
// The name holds both of the record's name runs, joined.
inline constexpr std::array kLysSheetHead = {
    SheetTableField{"E_Adi", 22}, SheetTableField{"E_GrNo", 4},  SheetTableField{"E_Derno", 5},
    SheetTableField{"E_Kt", 1},   SheetTableField{"E_Bolum", 1}, SheetTableField{"E_Kimlik", 11}};

template <std::size_t Blocks>
consteval std::array<SheetTableField, kLysSheetHead.size() + Blocks + 1> lysSheetFields(
    const std::array<SheetTableField, Blocks>& blocks) {
  std::array<SheetTableField, kLysSheetHead.size() + Blocks + 1> out{};
  std::size_t i = 0;
  for (const SheetTableField& f : kLysSheetHead) out[i++] = f;
  for (const SheetTableField& f : blocks) out[i++] = f;
  out[i] = SheetTableField{"E_CepTel", 10};
  return out;
}

// Each LYS type's answer blocks, in its subjects' order.
inline constexpr std::array kLys1SheetBlocks = {SheetTableField{"E_Mat", 50}, SheetTableField{"E_Geo", 30}};
inline constexpr std::array kLys2SheetBlocks = {SheetTableField{"E_Fiz", 30}, SheetTableField{"E_Kim", 30},
                                                SheetTableField{"E_Biy", 30}};
inline constexpr std::array kLys3SheetBlocks = {SheetTableField{"E_TDE", 56}, SheetTableField{"E_Cog", 24}};
inline constexpr std::array kLys4SheetBlocks = {SheetTableField{"E_Tar", 44}, SheetTableField{"E_Cog2", 44},
                                                SheetTableField{"E_Fel", 44}};
inline constexpr std::array kLys1SheetFields = lysSheetFields(kLys1SheetBlocks);
inline constexpr std::array kLys2SheetFields = lysSheetFields(kLys2SheetBlocks);
inline constexpr std::array kLys3SheetFields = lysSheetFields(kLys3SheetBlocks);
inline constexpr std::array kLys4SheetFields = lysSheetFields(kLys4SheetBlocks);

// The answer blocks of LYS type 1 to 4.
constexpr std::span<const SheetTableField> lysSheetBlocks(int type) {
  switch (type) {
    case 1: return kLys1SheetBlocks;
    case 2: return kLys2SheetBlocks;
    case 3: return kLys3SheetBlocks;
    default: return kLys4SheetBlocks;
  }
}

// FNGECICI, Gecici and skoGecici of rehber.mdb: the questionnaires' sheets (ABKÖ, PTE and KDE;
// ÇDDÖ; SKO).
inline constexpr std::array kAbkoKdeSheetFields = {
    SheetTableField{"E_Adi", 19}, SheetTableField{"E_Grno", 3}, SheetTableField{"E_DERNO", 5},
    SheetTableField{"E_TelNo", 10}, SheetTableField{"E_TC", 11}, SheetTableField{"E_Cins", 1},
    SheetTableField{"E_CevFen", 230}};
inline constexpr std::array kCddoSheetFields = {
    SheetTableField{"AdSoyad", 19}, SheetTableField{"Grup", 3}, SheetTableField{"Numara", 5},
    SheetTableField{"Telefon", 10}, SheetTableField{"Cevap", 73}};
inline constexpr std::array kSkoSheetFields = {
    SheetTableField{"AdSoyad", 19}, SheetTableField{"Grup", 3}, SheetTableField{"Numara", 5},
    SheetTableField{"Telefon", 10}, SheetTableField{"Cevap", 50}};

// A name of the declarations as the tables spell it.
inline QString sheetText(std::string_view name) {
  return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// One sheet table: its name and its fields.
struct SheetTable {
  std::string_view name;
  std::span<const SheetTableField> fields;

  // The place of `field`; a name the table lacks is no constant and does not compile.
  consteval int at(std::string_view field) const {
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (fields[i].name == field) return int(i);
    throw "no such field in the sheet table";
  }

  // The name of `field`, checked as at() checks it.
  consteval std::string_view field(std::string_view f) const { return fields[std::size_t(at(f))].name; }

  QString tableName() const { return sheetText(name); }
  QStringList fieldNames() const;
  // The table, without indexes.
  TableLayout layout() const;
};

namespace sheet_tables {

// In vemor.mdb but the DBS one, in dbs.mdb, and the questionnaires', in rehber.mdb.
inline constexpr SheetTable FNGECICI{"FNGECICI", kSbsSheetFields};
inline constexpr SheetTable YGGecici{"YGGecici", kYgsSheetFields};
inline constexpr SheetTable OSGECICI{"OSGECICI", kOssSheetFields};
inline constexpr SheetTable dbsOSGECICI{"OSGECICI", kDbsSheetFields};
inline constexpr SheetTable TGecici{"TGecici", kTaniSheetFields};
inline constexpr SheetTable L1Gecici{"L1Gecici", kLys1SheetFields};
inline constexpr SheetTable L2Gecici{"L2Gecici", kLys2SheetFields};
inline constexpr SheetTable L3Gecici{"L3Gecici", kLys3SheetFields};
inline constexpr SheetTable L4Gecici{"L4Gecici", kLys4SheetFields};
inline constexpr SheetTable rehberFNGECICI{"FNGECICI", kAbkoKdeSheetFields};
inline constexpr SheetTable Gecici{"Gecici", kCddoSheetFields};
inline constexpr SheetTable skoGecici{"skoGecici", kSkoSheetFields};

// No table of its own: the head every LYS table starts with, so a place in it is the same in
// all four.
inline constexpr SheetTable lysHead{{}, kLysSheetHead};

// The LYS sheet table of type 1 to 4.
constexpr const SheetTable& lys(int type) {
  switch (type) {
    case 1: return L1Gecici;
    case 2: return L2Gecici;
    case 3: return L3Gecici;
    default: return L4Gecici;
  }
}

}  // namespace sheet_tables

}  // namespace vemor
