#include "ui/QtMessages.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <algorithm>
#include <optional>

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
        messages.setOwner(this);  // over this dialog, whatever else is open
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

// Qt sizes the detail view's columns for English texts; the Turkish headings ("Değiştirilme
// Tarihi"), dates and type names are wider. Each column but the name is widened (never
// narrowed, so what the user widened stays) to its heading and, as the folder's rows come, to
// its cells; the dialog grows so that the name keeps its room beside them.
void fitDetailColumns(QFileDialog& dlg) {
  auto* view = dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!view || !view->model()) return;  // the platform's own dialog
  QHeaderView* header = view->header();
  const int nameWidth = header->sectionSize(0);
  const int cellMargin =
      2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
  const QString sampleDate = QLocale::system().toString(
      QDateTime(QDate(2026, 12, 31), QTime(23, 59)), QLocale::ShortFormat);
  const int dateColumn = 3;
  auto fit = [&dlg, view, header, nameWidth, cellMargin, sampleDate] {
    auto widen = [header](int section, int width) {
      if (header->sectionSize(section) < width) header->resizeSection(section, width);
    };
    const QAbstractItemView* asView = view;  // the view's own hint is not public
    for (int s = 1; s < header->count(); ++s) {
      widen(s, header->sectionSizeHint(s));
      widen(s, asView->sizeHintForColumn(s));
    }
    if (header->count() > dateColumn)
      widen(dateColumn, view->fontMetrics().horizontalAdvance(sampleDate) + cellMargin);
    int wanted = nameWidth;
    for (int s = 1; s < header->count(); ++s)
      if (!header->isSectionHidden(s)) wanted += header->sectionSize(s);
    const int missing = wanted - view->viewport()->width();
    if (missing <= 0 || !dlg.isVisible()) return;
    const QScreen* screen = dlg.screen();
    const int room = screen ? screen->availableGeometry().width() - dlg.frameGeometry().width() : 0;
    if (room > 0) dlg.resize(dlg.width() + std::min(missing, room), dlg.height());
  };
  // Rows and their details come from another thread, a few at a time: one fit after each
  // burst.
  auto* later = new QTimer(&dlg);
  later->setSingleShot(true);
  later->setInterval(0);
  QObject::connect(later, &QTimer::timeout, &dlg, fit);
  QAbstractItemModel* model = view->model();
  const auto again = qOverload<>(&QTimer::start);
  QObject::connect(model, &QAbstractItemModel::rowsInserted, later, again);
  QObject::connect(model, &QAbstractItemModel::dataChanged, later, again);
  QObject::connect(model, &QAbstractItemModel::layoutChanged, later, again);
  QObject::connect(model, &QAbstractItemModel::modelReset, later, again);
  later->start();
}

// A window the user works in, not a menu, tooltip or splash of it.
bool ownsBoxes(const QWidget* w) {
  if (!w || !w->isWindow() || !w->isVisible() || w->isMinimized()) return false;
  const Qt::WindowType type = w->windowType();
  return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}

// A box shown over its owner and read once answered. The owner may be closed from the program
// meanwhile (a window deleted on close): the box then goes with it and run() says so, where a box
// on the stack would be deleted twice.
template <class Box>
class BoxOver {
 public:
  template <class... Args>
  explicit BoxOver(QWidget* owner, Args&&... args)
      : owner_(owner), box_(new Box(owner, std::forward<Args>(args)...)) {}
  ~BoxOver() { delete box_.data(); }
  BoxOver(const BoxOver&) = delete;
  BoxOver& operator=(const BoxOver&) = delete;

  Box* operator->() const { return box_.data(); }
  Box& operator*() const { return *box_; }
  // The dialog's result, or nothing when it went with its owner.
  std::optional<int> run() {
    const int result = box_->exec();
    BoxOwner::giveBack(owner_);
    if (!box_) return std::nullopt;
    return result;
  }

 private:
  QPointer<QWidget> owner_;
  QPointer<Box> box_;
};

// The path of an accepted file dialog; empty when it was cancelled or went with its owner.
template <class Dialog>
QString chosen(BoxOver<Dialog>& dlg) {
  if (dlg.run() != QDialog::Accepted) return {};
  const QStringList files = dlg->selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

}  // namespace

BoxOwner::~BoxOwner() { QObject::disconnect(following_); }

void BoxOwner::setMainWindow(QWidget* main) {
  main_ = main;
  QObject::disconnect(following_);
  if (!qApp) return;
  following_ = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [this](QWindow* w) {
    // Leaving the program for another keeps the window that was active.
    if (!w) return;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowHandle() == w && ownsBoxes(top)) last_ = top;
  });
}

void BoxOwner::giveBack(QWidget* window) {
  // Some platforms leave no window active once a box is gone; the user goes on where they were.
  if (!window || !window->isVisible() || window->isActiveWindow()) return;
  window->raise();
  window->activateWindow();
}

QWidget* BoxOwner::window() const {
  if (held_) return held_;
  if (QWidget* modal = QApplication::activeModalWidget(); ownsBoxes(modal)) return modal;
  if (QWidget* active = QApplication::activeWindow(); ownsBoxes(active)) return active;
  if (ownsBoxes(last_)) return last_;
  return main_;
}

MsgAnswer QtMessages::show(const QString& text, MsgButtons buttons, MsgIcon icon,
                           const QString& title) {
  BoxOver<QMessageBox> box(owner_.window());
  box->setWindowTitle(title.isEmpty() ? kProgramTitle : title);
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(u'\r', u'\n');
  box->setText(shown);
  switch (icon) {
    case MsgIcon::Information: box->setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box->setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box->setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box->setIcon(QMessageBox::Question); break;
    case MsgIcon::None: break;
  }
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  QPushButton* yes = nullptr;
  QPushButton* no = nullptr;
  QPushButton* retry = nullptr;
  switch (buttons) {
    case MsgButtons::Ok: ok = box->addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole); break;
    case MsgButtons::OkCancel:
    case MsgButtons::OkCancelDefaultCancel:
      ok = box->addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
      cancel = box->addButton(QStringLiteral("İptal"), QMessageBox::RejectRole);
      break;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoDefaultNo:
      yes = box->addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
      no = box->addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
      break;
    case MsgButtons::YesNoCancel:
    case MsgButtons::YesNoCancelDefaultNo:
      yes = box->addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
      no = box->addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
      cancel = box->addButton(QStringLiteral("İptal"), QMessageBox::RejectRole);
      break;
    case MsgButtons::RetryCancel:
      retry = box->addButton(QStringLiteral("Yeniden Dene"), QMessageBox::AcceptRole);
      cancel = box->addButton(QStringLiteral("İptal"), QMessageBox::RejectRole);
      break;
  }
  // Enter answers as the scripted form does.
  switch (defaultAnswer(buttons)) {
    case MsgAnswer::Ok: box->setDefaultButton(ok); break;
    case MsgAnswer::Cancel: box->setDefaultButton(cancel); break;
    case MsgAnswer::Yes: box->setDefaultButton(yes); break;
    case MsgAnswer::No: box->setDefaultButton(no); break;
    case MsgAnswer::Retry: box->setDefaultButton(retry); break;
  }
  if (cancel) box->setEscapeButton(cancel);
  else if (no) box->setEscapeButton(no);
  else if (ok) box->setEscapeButton(ok);
  const bool answered = box.run().has_value();
  QAbstractButton* c = answered ? box->clickedButton() : nullptr;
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
  QString p = prompt;
  p.replace(u'\r', u'\n');
  BoxOver<QInputDialog> box(owner_.window());
  box->setWindowTitle(title.isEmpty() ? kProgramTitle : title);
  box->setLabelText(p);
  box->setTextValue(initial);
  const bool ok = box.run() == QDialog::Accepted;
  if (ok) *text = box->textValue();
  return ok;
}

QString QtFileChooser::chooseOpen(const QString& title, const QString& initialDir,
                                  const QStringList& filters, bool mustExist) {
  BoxOver<OpenDialog> dlg(owner_.window(), title, initialDir, mustExist);
  dlg->setNameFilters(filters);
  if (!filters.isEmpty()) dlg->selectNameFilter(filters.first());
  fitDetailColumns(*dlg);
  return chosen(dlg);
}

QString QtFileChooser::chooseSave(const QString& title, const QString& initialDir,
                                  const QStringList& filters, const QString& defaultSuffix) {
  BoxOver<QFileDialog> dlg(owner_.window(), title, initialDir);
  dlg->setNameFilters(filters);
  dlg->setAcceptMode(QFileDialog::AcceptSave);
  dlg->setDefaultSuffix(defaultSuffix);
  fitDetailColumns(*dlg);
  return chosen(dlg);
}

QString QtFileChooser::chooseFolder(const QString& title, const QString& initialDir) {
  BoxOver<QFileDialog> dlg(owner_.window(), title, initialDir);
  dlg->setFileMode(QFileDialog::Directory);
  dlg->setOption(QFileDialog::ShowDirsOnly);
  fitDetailColumns(*dlg);
  return chosen(dlg);
}

}  // namespace vemor
