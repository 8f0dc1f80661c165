#pragma once

#include <QString>

namespace vemor {

struct AppState;

// The main window's caption: the checked type's prefix, its exam number and, for the types
// that show one, the exam's description from its constants row.
QString examCaption(const AppState& state);

}  // namespace vemor
