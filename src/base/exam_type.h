#pragma once

#include <QColor>
#include <QString>

namespace vemor {

enum class ExamType { None, Oss, Ygs, Lys1, Lys2, Lys3, Lys4, Fen, Sbs, Dbs, Tani };

// The name of the exam type's item in the menu "Sinav" (its objectName).
QString examTypeMenuName(ExamType type);
// The window colour of the type (the original's 0x00BBGGRR values, as RGB).
QColor examTypeColour(ExamType type);
// A colour given as a Windows value 0x00BBGGRR.
QColor windowsColour(unsigned int bgr);

}  // namespace vemor
