#pragma once

#include <QPointer>
#include <QWidget>

#include "base/file_chooser.h"
#include "base/messages.h"

namespace vemor {

inline const QString kProgramTitle = QStringLiteral("Vemor Sınav");

// The window a box belongs to. A window manager keeps a box above its owner and raises the
// owner with it, so a box owned by another window than the one asking would leave the asking
// one behind once answered. The owner is the program's modal dialog when one is open, else its
// active window, else (the program is in the background, a long import ends) the window the
// user last worked in while it is still shown, else the main window.
class BoxOwner {
 public:
  BoxOwner() = default;
  ~BoxOwner();
  BoxOwner(const BoxOwner&) = delete;
  BoxOwner& operator=(const BoxOwner&) = delete;

  void setMainWindow(QWidget* main);
  // Every box over `window`, whichever is active.
  void hold(QWidget* window) { held_ = window; }
  QWidget* window() const;
  // `window` in front and active again once its box is answered.
  static void giveBack(QWidget* window);

 private:
  QPointer<QWidget> main_, held_, last_;
  QMetaObject::Connection following_;
};

// Message and input boxes on the screen.
class QtMessages : public MessageSink {
 public:
  MsgAnswer show(const QString& text, MsgButtons buttons, MsgIcon icon,
                 const QString& title) override;
  bool input(const QString& prompt, const QString& title, const QString& initial,
             QString* text) override;
  void setMainWindow(QWidget* main) { owner_.setMainWindow(main); }
  void setOwner(QWidget* window) { owner_.hold(window); }

 private:
  BoxOwner owner_;
};

// The platform's file dialogs.
class QtFileChooser : public FileChooser {
 public:
  // `mustExist` asks only for the folder of a typed name: a missing file is the caller's to
  // report.
  QString chooseOpen(const QString& title, const QString& initialDir, const QStringList& filters,
                     bool mustExist) override;
  QString chooseSave(const QString& title, const QString& initialDir, const QStringList& filters,
                     const QString& defaultSuffix) override;
  QString chooseFolder(const QString& title, const QString& initialDir) override;
  void setMainWindow(QWidget* main) { owner_.setMainWindow(main); }

 private:
  BoxOwner owner_;
};

}  // namespace vemor
