#pragma once

#include <QHash>
#include <QString>
#include <functional>

namespace vemor {

class Ana;

inline const QString kNotBuiltYet = QStringLiteral("Bu işlev henüz eklenmedi.");

using Opener = std::function<void(Ana&)>;

// Every command of the main window's panels and menus, and every window they open, by name.
// A window that is not built yet has an entry that says so and changes nothing.
QHash<QString, Opener> mainWindowOpeners();

}  // namespace vemor
