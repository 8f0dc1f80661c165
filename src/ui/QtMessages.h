#pragma once

#include <QPointer>
#include <QWidget>

#include "base/file_chooser.h"
#include "base/messages.h"

namespace vemor {

inline const QString kProgramTitle = QStringLiteral("Vemor Sınav");

// Message and input boxes on the screen.
class QtMessages : public MessageSink {
 public:
  MsgAnswer show(const QString& text, MsgButtons buttons, MsgIcon icon,
                 const QString& title) override;
  bool input(const QString& prompt, const QString& title, const QString& initial,
             QString* text) override;
  void setOwner(QWidget* owner) { owner_ = owner; }

 private:
  QPointer<QWidget> owner_;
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
  void setOwner(QWidget* owner) { owner_ = owner; }

 private:
  QPointer<QWidget> owner_;
};

}  // namespace vemor
