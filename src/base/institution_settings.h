#pragma once

#include <QString>
#include <QStringList>

namespace vemor {

inline constexpr char16_t kSettingsFileName[] = u"sinav.ini";

// The values start-up takes from sinav.ini.
struct InstitutionSettings {
  bool showLogo = false;
  bool namesFromStudentTable = false;
  int studentNoWidth = 5;
  int taniStudentNoWidth = 6;
  QString themeName;
  int taniLessonCount = 6;
};

// The 18 lines of the default file.
QStringList defaultSettingsLines();
bool writeDefaultSettingsFile(const QString& folder, QString* error = nullptr);

// Start-up reading: writes the default file first when the file cannot be read. Starts from
// `settings` (the values before the file is read) and returns them updated.
InstitutionSettings readInstitutionSettings(const QString& folder, InstitutionSettings settings);

// The value text of line 2 or 3: the text after the first "=", or the whole line.
QString settingsValueText(const QString& line);

// What the general settings window shows of the file.
struct GeneralSettingsForm {
  QString institutionName;
  bool logoChecked = false;
  bool namesChecked = false;
  QString widthText;
  bool hasThemeLine = false;
  QString themeLine;
  QStringList lessons1;  // six names of "Varsayılan 1"
  QStringList lessons2;  // six names of "Varsayılan 2"
  bool hasLessonCountLine = false;
  int lessonCount = 6;   // 6, 3 or 1
};

// Lines as the window loads them (a missing file gives an empty list).
GeneralSettingsForm generalSettingsFromLines(const QStringList& lines);
// The 18 lines "&Tamam" writes.
QStringList generalSettingsToLines(const GeneralSettingsForm& form);
// StudentNoWidth after "&Tamam": the width box within 3 to 16, else 5.
int studentNoWidthFromBox(const QString& widthText);

}  // namespace vemor
