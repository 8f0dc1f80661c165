#pragma once

#include "base/messages.h"
#include <QHash>
#include <QString>
#include <functional>

namespace vemor {

class Ana;

using Opener = std::function<void(Ana&)>;

// Every command of the main window's panels and menus, and every window they open, by name.
// A window that is not built yet has an entry that says so and changes nothing.
QHash<QString, Opener> mainWindowOpeners();

}  // namespace vemor
