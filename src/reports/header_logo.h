#pragma once

#include <QString>

namespace vemor {

struct AppState;
class SectionFormat;

// The page-header handler of the lists: with ShowLogo on, the picture shows logo.bmp of the
// program folder, as large as its box allows without losing its proportions; a missing or unreadable file leaves the designed picture; with ShowLogo
// off the picture is hidden.
void ApplyHeaderLogo(SectionFormat& format, const AppState& state,
                     const QString& pictureObject = QStringLiteral("Picture1"));

}  // namespace vemor
