#pragma once

#include <QHash>
#include <QString>
#include <functional>

namespace vemor {

// The main window's commands by name, handed down so that a window can open another without
// knowing the window that owns it.
class CommandTable {
 public:
  void set(const QString& name, std::function<void()> fn) { commands_[name] = std::move(fn); }
  bool has(const QString& name) const { return commands_.contains(name); }
  // False when no command has that name.
  bool run(const QString& name) const {
    const auto it = commands_.constFind(name);
    if (it == commands_.constEnd() || !it.value()) return false;
    it.value()();
    return true;
  }

 private:
  QHash<QString, std::function<void()>> commands_;
};

}  // namespace vemor
