/*
 * Gives an exam type its menu item name and its window colour. Both switches list the enumerators
 * without a default label, so a compiler can warn when a new type is left out. A type without a
 * case gets an empty name and the blue after the switch.
 */
#include "base/exam_type.h"

namespace vemor {

QString examTypeMenuName(ExamType type) {
  switch (type) {
    case ExamType::Oss: return QStringLiteral("OSS");
    case ExamType::Ygs: return QStringLiteral("ygs");
    case ExamType::Lys1: return QStringLiteral("LYS1");
    case ExamType::Lys2: return QStringLiteral("LYS2");
    case ExamType::Lys3: return QStringLiteral("LYS3");
    case ExamType::Lys4: return QStringLiteral("LYS4");
    case ExamType::Fen: return QStringLiteral("Fen");
    case ExamType::Sbs: return QStringLiteral("SBS");
    case ExamType::Dbs: return QStringLiteral("DBS");
    case ExamType::Tani: return QStringLiteral("tani");
    case ExamType::None: break;
  }
  return {};
}

// Red sits in the lowest byte, the reverse of the usual RRGGBB order: 0x0080FF gives red 255,
// green 128, blue 0. Bits above the low 24 are ignored.
QColor windowsColour(unsigned int bgr) {
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QColor examTypeColour(ExamType type) {
  switch (type) {
    case ExamType::Oss: return windowsColour(0x0080FF);
    case ExamType::Ygs: return windowsColour(0x808000);
    case ExamType::Lys1: return windowsColour(0x00C000);
    case ExamType::Lys2: return windowsColour(0xC000C0);
    case ExamType::Lys3: return windowsColour(0x808080);
    case ExamType::Lys4: return windowsColour(0x00C0C0);
    case ExamType::Fen:
    case ExamType::Sbs: return windowsColour(0x0000C0);
    case ExamType::Dbs: return windowsColour(0xC0C000);
    case ExamType::Tani: return windowsColour(0xC00000);
    case ExamType::None: break;
  }
  // None ends here, with the same blue (0, 0, 192) as Tani.
  return windowsColour(0xC00000);
}

}  // namespace vemor
