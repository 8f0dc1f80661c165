#pragma once

#include <QString>

namespace vemor {

struct AppState;

// Opens a workbook the program has just written with the system's handler (or the state's
// seam); when nothing opens it, the user is told where it was written.
void openWrittenWorkbook(AppState& state, const QString& path);

}  // namespace vemor
