#pragma once

#include <QString>
#include <QStringList>

namespace vemor {

// The seven picture themes, in the choosers' order.
const QStringList& themeNames();

// Copies resim1.jpg to resim3.jpg of Temalar/<theme> over the program folder's pictures; a
// missing file or a failing copy is skipped.
void copyThemePictures(const QString& programFolder, const QString& theme);

}  // namespace vemor
