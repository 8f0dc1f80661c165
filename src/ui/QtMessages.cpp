#include "ui/QtMessages.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace vemor {

namespace {

// The open dialog of a data file. A typed name whose file is missing is taken: the caller's
// own check names the missing file. With `folderMustExist` its folder must exist.
class OpenDialog : public QFileDialog {
 public:
  OpenDialog(QWidget* owner, const QString& title, const QString& dir, bool folderMustExist)
      : QFileDialog(owner, title, dir), folderMustExist_(folderMustExist) {
    setFileMode(QFileDialog::AnyFile);
    setAcceptMode(QFileDialog::AcceptOpen);
  }

  void accept() override {
    const QStringList chosen = selectedFiles();
    if (folderMustExist_ && !chosen.isEmpty()) {
      const QFileInfo typed(chosen.first());
      if (!typed.exists() && !typed.absoluteDir().exists()) {
        QtMessages messages;
        messages.setOwner(this);
        messages.show(QDir::toNativeSeparators(typed.absolutePath()) +
                          QStringLiteral(" isimli klasör bulunamadı."),
                      MsgButtons::Ok, MsgIcon::Warning, windowTitle());
        return;
      }
    }
    QFileDialog::accept();
  }

 private:
  bool folderMustExist_;
};

}  // namespace

MsgAnswer QtMessages::show(const QString& text, MsgButtons buttons, MsgIcon icon,
                           const QString& title) {
  QMessageBox box(owner_ ? owner_.data() : QApplication::activeWindow());
  box.setWindowTitle(title.isEmpty() ? kProgramTitle : title);
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(u'\r', u'\n');
  box.setText(shown);
  switch (icon) {
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::None: break;
  }
  auto add = [&](const QString& caption, QMessageBox::ButtonRole role) {
    return box.addButton(caption, role);
  };
  QAbstractButton* ok = nullptr;
  QAbstractButton* cancel = nullptr;
  QAbstractButton* yes = nullptr;
  QPushButton* no = nullptr;
  QAbstractButton* retry = nullptr;
  switch (buttons) {
    case MsgButtons::Ok: ok = add(QStringLiteral("Tamam"), QMessageBox::AcceptRole); break;
    case MsgButtons::OkCancel:
      ok = add(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
      cancel = add(QStringLiteral("İptal"), QMessageBox::RejectRole);
      break;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoDefaultNo:
      yes = add(QStringLiteral("Evet"), QMessageBox::YesRole);
      no = add(QStringLiteral("Hayır"), QMessageBox::NoRole);
      break;
    case MsgButtons::YesNoCancel:
      yes = add(QStringLiteral("Evet"), QMessageBox::YesRole);
      no = add(QStringLiteral("Hayır"), QMessageBox::NoRole);
      cancel = add(QStringLiteral("İptal"), QMessageBox::RejectRole);
      break;
    case MsgButtons::RetryCancel:
      retry = add(QStringLiteral("Yeniden Dene"), QMessageBox::AcceptRole);
      cancel = add(QStringLiteral("İptal"), QMessageBox::RejectRole);
      break;
  }
  if (buttons == MsgButtons::YesNoDefaultNo) box.setDefaultButton(no);
  if (cancel) box.setEscapeButton(cancel);
  else if (no) box.setEscapeButton(no);
  else if (ok) box.setEscapeButton(ok);
  box.exec();
  QAbstractButton* c = box.clickedButton();
  if (c && c == yes) return MsgAnswer::Yes;
  if (c && c == no) return MsgAnswer::No;
  if (c && c == retry) return MsgAnswer::Retry;
  if (c && c == ok) return MsgAnswer::Ok;
  if (cancel) return MsgAnswer::Cancel;
  if (no) return MsgAnswer::No;
  return MsgAnswer::Ok;
}

bool QtMessages::input(const QString& prompt, const QString& title, const QString& initial,
                       QString* text) {
  bool ok = false;
  QString p = prompt;
  p.replace(u'\r', u'\n');
  const QString t = QInputDialog::getText(owner_ ? owner_.data() : QApplication::activeWindow(),
                                          title.isEmpty() ? kProgramTitle : title, p,
                                          QLineEdit::Normal, initial, &ok);
  if (ok) *text = t;
  return ok;
}

QString QtFileChooser::chooseOpen(const QString& title, const QString& initialDir,
                                  const QStringList& filters, bool mustExist) {
  OpenDialog dlg(owner_ ? owner_.data() : QApplication::activeWindow(), title, initialDir,
                 mustExist);
  dlg.setNameFilters(filters);
  if (!filters.isEmpty()) dlg.selectNameFilter(filters.first());
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().first();
}

QString QtFileChooser::chooseSave(const QString& title, const QString& initialDir,
                                  const QStringList& filters, const QString& defaultSuffix) {
  QFileDialog dlg(owner_ ? owner_.data() : QApplication::activeWindow(), title, initialDir);
  dlg.setNameFilters(filters);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setDefaultSuffix(defaultSuffix);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().first();
}

QString QtFileChooser::chooseFolder(const QString& title, const QString& initialDir) {
  return QFileDialog::getExistingDirectory(owner_ ? owner_.data() : QApplication::activeWindow(),
                                           title, initialDir);
}

}  // namespace vemor
