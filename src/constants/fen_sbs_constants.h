#pragma once

#include <QString>
#include <array>
#include <optional>

#include "constants/constants_store.h"
#include "constants/fen_sbs_terms.h"
#include "data/database.h"
#include "data/table.h"

namespace vemor {

struct AppState;

// The boxes of frmSabitSBS: `fields` are txtFields 0 to 50 (those the window has), `grid`
// the thirty Text1 boxes.
struct FenSbsForm {
  std::array<QString, 51> fields;
  std::array<QString, 30> grid;
};

// Header boxes.
enum FenSbsHeaderBox {
  FbBoxNumber = 4,
  FbBoxDate = 5,
  FbBoxInstitution = 6,
  FbBoxDivisor = 7,
  FbBoxDescription = 50,
};
// The question count box of each lesson, and its caption.
inline constexpr std::array<int, FenSbsLessonCount> kFenSbsCountBoxes = {0, 1, 2, 3, 49};
// The Text1 box of each lesson's constants, in the column order of FenSbsBox.
inline constexpr std::array<std::array<int, FenSbsBoxCount>, FenSbsLessonCount> kFenSbsGrid = {{
    {0, 1, 2, 3, 4, 23},
    {5, 6, 7, 8, 9, 22},
    {10, 11, 12, 13, 14, 21},
    {15, 16, 17, 18, 19, 20},
    {29, 28, 27, 26, 25, 24},
}};
// The four bound boxes, smallest and biggest TM, smallest and biggest MF, and their fields.
inline constexpr std::array<int, 4> kFenSbsBoundBoxes = {44, 45, 46, 47};
inline constexpr std::array<const char*, 4> kFenSbsBoundFields = {"EKTMASP", "EBTMASP", "EKMFASP",
                                                                  "EBMFASP"};

// The caption a message names a box by.
QString fenSbsFieldCaption(int box);
QString fenSbsGridCaption(int lesson, int column);

std::optional<Row> findFenSbsConstants(Database& db, const QString& examNo);
// A stored row into the boxes: texts, counts and divisor as the row holds them ("" or "0" for
// empty fields); an empty field of the first five grid columns or of the bounds leaves its box.
void showFenSbsRow(const Row& row, FenSbsForm& form);

// "Kay&det" may be pressed: boxes 0 to 7 each hold a character.
bool fenSbsCanSave(const FenSbsForm& form);

// Checks every box and writes the exam's sabit1 row, adding it when missing. A blank
// description becomes " " in `form` as the box then shows it.
SaveOutcome saveFenSbsConstants(Database& db, FenSbsForm& form, const QString& examNo,
                                QString* message);
void setFenSbsSharedValues(AppState& state, const FenSbsForm& form);

// The lessons' constants as the grid holds them.
std::array<FenSbsConstants, FenSbsLessonCount> fenSbsGridConstants(const FenSbsForm& form);
// The formula preview of a lesson: ((((f-45)/12)x10)+50)x3 from its first five boxes.
QString fenSbsPreview(int lesson, const FenSbsForm& form);

}  // namespace vemor
