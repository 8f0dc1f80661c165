#pragma once

// The sheet tables the layout dialogs fill, each declared once: its fields in their stored
// order, each with its width. The schema lays the table out from its list, the import hands
// its values over in that order, and whoever reads a sheet by position takes the position
// from the field's name here, so no second copy of the order can disagree with this one.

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
  int width;  // Text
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

// The place of the field `name` among `fields`. A name the list lacks is no constant, so a
// position taken from it does not compile.
template <std::size_t N>
consteval int sheetFieldAt(const std::array<SheetTableField, N>& fields, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (fields[i].name == name) return int(i);
  throw "no such field in the sheet table";
}

QStringList sheetFieldNames(std::span<const SheetTableField> fields);
// The table `name` of `fields`, without indexes.
TableLayout sheetTableLayout(const QString& name, std::span<const SheetTableField> fields);

}  // namespace vemor
