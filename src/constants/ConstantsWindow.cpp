/*
 * Holds the common ground of the constants windows: numbered boxes and labels, saving on Enter,
 * leaving on Esc and the messages. A derived window adds its boxes first, which files them in
 * boxes_ by number, and then reads and fills them through that number. Every way out that ends in
 * close() passes closeEvent, where the main window's panels are enabled again.
 */
#include "constants/ConstantsWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include "base/app_state.h"
#include "base/messages.h"
#include "base/turkish.h"
#include "constants/constants_rules.h"
#include "ui/WindowColours.h"

namespace vemor {

void UpperLineEdit::keyPressEvent(QKeyEvent* e) {
  const QString upper = upperTr(e->text());
  if (!e->text().isEmpty() && upper != e->text()) {
    // The capital goes in as a copy of the event with the same key and modifiers, so the line edit
    // applies its own rules, such as the length limit. The copy's accepted state is handed back
    // because Qt passes an ignored key on to the parent widget.
    QKeyEvent copy(e->type(), e->key(), e->modifiers(), upper, e->isAutoRepeat(),
                   static_cast<ushort>(e->count()));
    QLineEdit::keyPressEvent(&copy);
    e->setAccepted(copy.isAccepted());
    return;
  }
  QLineEdit::keyPressEvent(e);
}

ConstantsWindow::ConstantsWindow(AppState& state, QWidget* parent, const QString& name,
                                 QColor back)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      state_(state) {
  setObjectName(name);
  setWindowTitle(QStringLiteral("Sabitlerin Girilmesi"));
  setWindowColours(this, back, QColor(255, 255, 0));
  setAutoFillBackground(true);
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(esc, &QShortcut::activated, this, &QWidget::close);
}

UpperLineEdit* ConstantsWindow::addBox(int index, int maxLength, QWidget* parent) {
  auto* e = new UpperLineEdit(parent ? parent : this);
  e->setObjectName(QStringLiteral("txtFields_%1").arg(index));
  e->setMaxLength(maxLength);
  // The map only finds boxes; the parent widget owns them. A second box with the same number would
  // take the first one's place here.
  boxes_.insert(index, e);
  return e;
}

QLabel* ConstantsWindow::addLabel(int index, const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent ? parent : this);
  l->setObjectName(QStringLiteral("lblLabels_%1").arg(index));
  return l;
}

int ConstantsWindow::addBoxRows(QGridLayout* grid, std::initializer_list<BoxRow> rows, int r,
                                QWidget* parent, int boxColumns) {
  for (const BoxRow& row : rows) {
    grid->addWidget(addLabel(row.box, QString::fromUtf8(row.label), parent), r, 0);
    grid->addWidget(addBox(row.box, row.limit, parent), r++, 1, 1, boxColumns);
  }
  return r;
}

QString ConstantsWindow::text(int index) const {
  // A number without a box gives null here and so an empty text, which lets a window leave out a
  // heading box.
  const QLineEdit* e = boxes_.value(index);
  return e ? e->text() : QString();
}

void ConstantsWindow::setSaveButton(QPushButton* save) {
  // Connects only the boxes that exist now, so call it after the last addBox.
  for (UpperLineEdit* e : boxes_)
    connect(e, &QLineEdit::returnPressed, save, [save] {
      if (save->isEnabled()) save->click();
    });
}

void ConstantsWindow::showMessage(const QString& text) {
  if (state_.messages) state_.messages->show(text, MsgButtons::Ok, MsgIcon::Warning);
}

void ConstantsWindow::showNewExam(const QString& examNo, const HeadingBoxes& b) {
  setBoxText(box(b.number), examNo);
  setBoxText(box(b.institution), readInstitutionName(state_.programFolder));
}

QPushButton* ConstantsWindow::addSaveAndLeave(QBoxLayout* outer) {
  auto* buttons = new QHBoxLayout;
  auto* save = namedButton(this, QStringLiteral("Command1"), QStringLiteral("Kay&det"));
  auto* leave = namedButton(this, QStringLiteral("Command2"), QStringLiteral("Çı&kış"));
  buttons->addWidget(save);
  buttons->addStretch();
  buttons->addWidget(leave);
  // Until this call the row belongs to no layout; outer takes ownership of it. The buttons
  // themselves are children of the window.
  outer->addLayout(buttons);
  connect(leave, &QPushButton::clicked, this, &QWidget::close);
  return save;
}

bool ConstantsWindow::stored(SaveOutcome out, const QString& message) {
  if (out == SaveOutcome::Saved) return true;
  showMessage(message);
  return false;
}

void ConstantsWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // A refused close leaves the panels as they are. The flag keeps a second close event from
  // enabling them again, or from taking another cursor off the application's stack.
  if (!event->isAccepted() || panelsGiven_) return;
  panelsGiven_ = true;
  QApplication::restoreOverrideCursor();
  if (state_.mainWindow) state_.mainWindow->enableMainFrames();
}

QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

}  // namespace vemor
