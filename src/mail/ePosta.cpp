#include "mail/ePosta.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "base/app_state.h"
#include "base/files.h"
#include "base/messages.h"
#include "base/turkish.h"
#include "data/exam_tables.h"
#include "data/table.h"
#include "mail/mail_settings.h"
#include "mail/password_store.h"

namespace vemor {
namespace {

const QString kDeletedFile = QStringLiteral("Önemli bir dosya silinmiş");
const QString kCountText = QStringLiteral("Gönderilecek e-Posta sayısı = ");
const QString kNoStoreNote =
    QStringLiteral("Not: Şifre her hangi bir yerde saklanmamaktadır. Lütfen her seferinde giriniz.");
const QString kStoreNote = QStringLiteral(
    "Not: Şifre yalnızca sistemin şifre deposunda saklanır. Kutu boş bırakılırsa kayıtlı şifre kullanılır.");

QLabel* yellow(const QString& text, QWidget* parent, const QString& name = {}, bool wrap = false) {
  auto* l = new QLabel(text, parent);
  l->setStyleSheet(QStringLiteral("color: rgb(255,255,0);"));
  l->setWordWrap(wrap);
  // Notes wrap within 240: with the lists beside them the window fits a screen 1024 wide.
  if (wrap) l->setMinimumWidth(240);
  if (!name.isEmpty()) l->setObjectName(name);
  return l;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  return b;
}

QListWidget* list(const QString& name, QWidget* parent) {
  auto* l = new QListWidget(parent);
  l->setObjectName(name);
  l->setFont(QFont(QStringLiteral("Courier New"), 9));
  l->setMinimumWidth(QFontMetrics(l->font()).horizontalAdvance(QString(18, u'0')) + 30);
  return l;
}

}  // namespace

ePosta::ePosta(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("ePosta"));
  setWindowTitle(QStringLiteral("e-Posta gönderimi"));
  setAttribute(Qt::WA_DeleteOnClose);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(192, 0, 0));
  setPalette(pal);

  auto* grid = new QGridLayout(this);
  // Left: the settings boxes with their notes, and the comparison-exam picker.
  auto* left = new QGridLayout;
  const char* captions[] = {"Kullanıcı Adı", "Şifre", "Giden sunucu", "SMTP Port", "Gönderen adres", "Konu"};
  int row = 0;
  for (int i = 0; i < 6; ++i) {
    if (i == 4) {
      check1_ = new QCheckBox(QStringLiteral("SSL Kullanılsın"), this);
      check1_->setObjectName(QStringLiteral("Check1"));
      check1_->setStyleSheet(QStringLiteral("color: rgb(255,255,0);"));
      left->addWidget(check1_, row++, 1);
    }
    left->addWidget(yellow(QString::fromUtf8(captions[i]), this), row, 0);
    text1_[i] = new QLineEdit(this);
    text1_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
    text1_[i]->setMinimumWidth(240);
    left->addWidget(text1_[i], row, 1);
    if (i == 1) {
      text1_[i]->setEchoMode(QLineEdit::Password);
      text1_[i]->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
      passwordNote_ = yellow(kNoStoreNote, this, QStringLiteral("PasswordNote"), true);
      left->addWidget(passwordNote_, row, 2);
    } else if (i == 2) {
      left->addWidget(yellow(QStringLiteral("Not: Giden sunucunuzu Outlook ayarlarınızdan görebilirsiniz. "), this, {}, true), row, 2);
    } else if (i == 3) {
      left->addWidget(yellow(QStringLiteral("İpucu: 25 veya 587 olabilir."), this, {}, true), row, 2);
    }
    ++row;
  }
  left->addWidget(yellow(QStringLiteral("Mesaj"), this), row, 0, Qt::AlignTop);
  message_ = new QPlainTextEdit(this);
  message_->setObjectName(QStringLiteral("Text1_6"));
  message_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  left->addWidget(message_, row++, 1, 1, 2);

  auto* frame4 = new QFrame(this);
  frame4->setObjectName(QStringLiteral("Frame4"));
  auto* f4 = new QGridLayout(frame4);
  list2_ = list(QStringLiteral("List2"), frame4);
  list3_ = list(QStringLiteral("List3"), frame4);
  command8_ = button(QStringLiteral("Command8"), QStringLiteral("&Ekle >>"), frame4);
  command6_ = button(QStringLiteral("Command6"), QStringLiteral("<< Çıka&r"), frame4);
  command6_->setEnabled(false);
  f4->addWidget(yellow(QStringLiteral("Sınav No     Tarih"), frame4), 0, 0);
  f4->addWidget(yellow(QStringLiteral("Sınav No     Tarih"), frame4), 0, 2);
  f4->addWidget(list2_, 1, 0, 3, 1);
  f4->addWidget(command8_, 1, 1);
  f4->addWidget(command6_, 2, 1);
  f4->addWidget(list3_, 1, 2, 3, 1);
  left->addWidget(frame4, row, 0, 1, 3);
  grid->addLayout(left, 0, 0);

  // Middle: the count, the commands and the status line.
  auto* middle = new QVBoxLayout;
  label3_ = yellow(QString(), this, QStringLiteral("Label3"));
  label3_->setMinimumWidth(QFontMetrics(label3_->font()).horizontalAdvance(kCountText + QStringLiteral("00000")));
  middle->addWidget(label3_);
  auto* command2 = button(QStringLiteral("Command2"), QStringLiteral("&Gönder"), this);
  auto* command3 = button(QStringLiteral("Command3"), QStringLiteral("&Veli Bilgi Girişi"), this);
  auto* command4 = button(QStringLiteral("Command4"), QStringLiteral("Öğrenci Seçimi"), this);
  auto* command1 = button(QStringLiteral("Command1"), QStringLiteral("Çı&kış"), this);
  for (QPushButton* b : {command2, command3, command4, command1}) middle->addWidget(b);
  label2_ = yellow(QString(), this, QStringLiteral("Label2"), true);
  label2_->setMinimumWidth(220);
  middle->addWidget(label2_);
  middle->addStretch();
  grid->addLayout(middle, 0, 1);

  // Right: the unsent list.
  auto* right = new QVBoxLayout;
  right->addWidget(yellow(QStringLiteral("Gönderilemeyen"), this));
  list1_ = list(QStringLiteral("List1"), this);
  right->addWidget(list1_);
  auto* command11 = button(QStringLiteral("Command11"), QStringLiteral("En Son Gönderilemeyen"), this);
  right->addWidget(command11);
  grid->addLayout(right, 0, 2);

  text2_ = new QPlainTextEdit(this);
  text2_->setObjectName(QStringLiteral("Text2"));
  text2_->hide();

  // The student picker covers the window while it is open.
  frame1_ = new QFrame(this);
  frame1_->setObjectName(QStringLiteral("Frame1"));
  frame1_->setAutoFillBackground(true);
  auto* f1 = new QGridLayout(frame1_);
  list5_ = list(QStringLiteral("List5"), frame1_);
  list6_ = list(QStringLiteral("List6"), frame1_);
  list5_->setSortingEnabled(true);
  list6_->setSortingEnabled(true);
  auto* command9 = button(QStringLiteral("Command9"), QStringLiteral("&Ekle >>"), frame1_);
  auto* command10 = button(QStringLiteral("Command10"), QStringLiteral("<< Çıka&r"), frame1_);
  auto* command7 = button(QStringLiteral("Command7"), QStringLiteral("&Tamam"), frame1_);
  auto* command5 = button(QStringLiteral("Command5"), QStringLiteral("İ&ptal"), frame1_);
  f1->addWidget(list5_, 0, 0, 4, 1);
  f1->addWidget(command9, 0, 1);
  f1->addWidget(command10, 1, 1);
  f1->addWidget(command7, 2, 1);
  f1->addWidget(command5, 3, 1);
  f1->addWidget(list6_, 0, 2, 4, 1);
  frame1_->hide();
  auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), frame1_);
  enter->setContext(Qt::WidgetWithChildrenShortcut);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), frame1_);
  escape->setContext(Qt::WidgetWithChildrenShortcut);

  // The unsent-list viewer covers the middle and the right.
  frame2_ = new QFrame(this);
  frame2_->setObjectName(QStringLiteral("Frame2"));
  frame2_->setAutoFillBackground(true);
  auto* f2 = new QVBoxLayout(frame2_);
  text3_ = new QPlainTextEdit(frame2_);
  text3_->setObjectName(QStringLiteral("Text3"));
  text3_->setReadOnly(true);
  text3_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* command12 = button(QStringLiteral("Command12"), QStringLiteral("&Kapat"), frame2_);
  f2->addWidget(text3_);
  f2->addWidget(command12);
  frame2_->hide();

  connect(command2, &QPushButton::clicked, this, &ePosta::Command2_Click);
  connect(command3, &QPushButton::clicked, this, [this] {
    if (!state_.commands.run(QStringLiteral("frmVeli")))
      state_.messages->show(kNotBuiltYet, MsgButtons::Ok, MsgIcon::Information);
  });
  connect(command4, &QPushButton::clicked, this, &ePosta::openStudentPicker);
  connect(command1, &QPushButton::clicked, this, &QWidget::close);
  connect(command8_, &QPushButton::clicked, this, &ePosta::addComparison);
  connect(command6_, &QPushButton::clicked, this, &ePosta::removeComparison);
  connect(command9, &QPushButton::clicked, this, [this] { moveSelected(list5_, list6_); });
  connect(command10, &QPushButton::clicked, this, [this] { moveSelected(list6_, list5_); });
  auto accept = [this] {
    label3_->setText(kCountText + QString::number(list6_->count()));
    frame1_->hide();
  };
  auto cancel = [this] {
    list6_->clear();
    frame1_->hide();
  };
  connect(command7, &QPushButton::clicked, this, accept);
  connect(enter, &QShortcut::activated, this, accept);
  connect(command5, &QPushButton::clicked, this, cancel);
  connect(escape, &QShortcut::activated, this, cancel);
  connect(command11, &QPushButton::clicked, this, &ePosta::showUnsentLog);
  connect(command12, &QPushButton::clicked, frame2_, &QWidget::hide);
}

ePosta::~ePosta() = default;

bool ePosta::load() {
  if (state_.examType != ExamType::Sbs && state_.examType != ExamType::Fen) return false;
  const QDir folder(state_.programFolder);
  bool ok = false;
  if (const auto name = perExamTable(QStringLiteral("fen"), state_.examNo(ExamType::Fen))) {
    resultsTable_ = *name;
    mainDb_ = Database::open(folder.filePath(QStringLiteral("vemor.mdb")));
    parentsDb_ = Database::open(folder.filePath(QStringLiteral("veli.mdb")));
    if (mainDb_ && parentsDb_ && mainDb_->tableExists(resultsTable_) && mainDb_->tableExists(QStringLiteral("sabit1")) &&
        parentsDb_->tableExists(QStringLiteral("Veli"))) {
      const int rows = Table(*mainDb_, resultsTable_).count();
      label3_->setText(kCountText + QString::number(rows));
      ok = rows > 0;
    }
  }
  if (!ok) {
    state_.messages->show(kDeletedFile, MsgButtons::Ok, MsgIcon::Critical);
    return false;
  }
  if (!store_) {
    ownStore_ = std::make_unique<KeychainPasswordStore>();
    store_ = ownStore_.get();
  }
  updatePasswordNote();
  return true;
}

void ePosta::setSeams(PasswordStore* store, const QString& caFile, const QList<int>& implicitTlsPorts) {
  store_ = store;
  caFile_ = caFile;
  implicitTlsPorts_ = implicitTlsPorts;
  updatePasswordNote();
}

void ePosta::updatePasswordNote() {
  passwordNote_->setText(store_ && store_->available() ? kStoreNote : kNoStoreNote);
}

void ePosta::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) firstActivation();
}

void ePosta::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  firstActivation();
}

void ePosta::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  frame1_->setGeometry(rect());
  frame2_->setGeometry(width() / 3, 0, width() - width() / 3, height());
}

void ePosta::firstActivation() {
  if (!firstActivation_) return;
  firstActivation_ = false;
  list1_->clear();
  const MailSettings s = readMailSettings(QDir(state_.programFolder).filePath(kMailSettingsFile));
  text1_[0]->setText(s.user);
  text1_[2]->setText(s.server);
  text1_[3]->setText(s.port);
  text1_[4]->setText(s.sender);
  text1_[5]->setText(s.subject);
  check1_->setChecked(s.ssl);

  if (!mainDb_) return;
  const QString current = state_.examNo(ExamType::Fen);
  const Table register_(*mainDb_, QStringLiteral("sabit1"));
  for (const Row& r : register_.rows(QStringLiteral("TARIH"))) {
    const QString no = r.text(QStringLiteral("S_No"));
    if (no.isEmpty() || no == current) continue;
    const QString date = r.isEmpty(QStringLiteral("tarih")) ? QString(8, u' ')
                                                           : turkishDateText(r.value(QStringLiteral("tarih")));
    auto* item = new QListWidgetItem(no.rightJustified(4) + QStringLiteral("  ") + date, list2_);
    item->setData(Qt::UserRole, no);
    if (list2_->count() == 50) break;
  }
}

void ePosta::moveSelected(QListWidget* from, QListWidget* to) {
  QListWidgetItem* item = from->currentItem();
  if (!item || !item->isSelected()) return;
  to->addItem(from->takeItem(from->row(item)));
}

void ePosta::addComparison() {
  QListWidgetItem* item = list2_->currentItem();
  if (!item || !item->isSelected()) return;
  ++comparisonExamCount_;
  list3_->addItem(list2_->takeItem(list2_->row(item)));
  if (comparisonExamCount_ >= 3) command8_->setEnabled(false);
  if (comparisonExamCount_ > 0) command6_->setEnabled(true);
}

void ePosta::removeComparison() {
  QListWidgetItem* item = list3_->currentItem();
  if (!item || !item->isSelected()) return;
  list2_->addItem(list3_->takeItem(list3_->row(item)));
  --comparisonExamCount_;
  if (comparisonExamCount_ <= 0) command6_->setEnabled(false);
  if (comparisonExamCount_ < 3) command8_->setEnabled(true);
}

void ePosta::openStudentPicker() {
  list5_->clear();
  list6_->clear();
  if (mainDb_) {
    const Table results(*mainDb_, resultsTable_);
    for (const Row& r : results.rows(QStringLiteral("E_DERNO"))) {
      const QString no = r.text(QStringLiteral("E_DERNO"));
      auto* item = new QListWidgetItem(no + u' ' + r.text(QStringLiteral("E_Adi")), list5_);
      item->setData(Qt::UserRole, no);
    }
  }
  frame1_->setGeometry(rect());
  frame1_->show();
  frame1_->raise();
}

void ePosta::showUnsentLog() {
  text3_->clear();
  QString text;
  if (const auto lines = readWindows1254Lines(QDir(state_.programFolder).filePath(kUnsentMailLog)))
    for (const QString& line : *lines) text += line + u'\n';
  text3_->setPlainText(text);
  frame2_->setGeometry(width() / 3, 0, width() - width() / 3, height());
  frame2_->show();
  frame2_->raise();
}

void ePosta::Command2_Click() {
  MailRunInput input;
  input.settings = {text1_[0]->text(), text1_[2]->text(), text1_[3]->text(),
                    text1_[4]->text(), text1_[5]->text(), check1_->isChecked()};
  input.typedPassword = text1_[1]->text();
  input.message = message_->toPlainText();
  for (int i = 0; i < list6_->count(); ++i)
    input.chosen << ChosenStudent{list6_->item(i)->data(Qt::UserRole).toString(), list6_->item(i)->text()};
  for (int i = 0; i < list3_->count(); ++i)
    input.comparisons << ComparisonExam{list3_->item(i)->data(Qt::UserRole).toString(), list3_->item(i)->text().mid(5)};

  MailRunContext context;
  context.mainDb = mainDb_.get();
  context.parentsDb = parentsDb_.get();
  context.resultsTable = resultsTable_;
  context.passwords = store_;
  context.caFile = caFile_;
  context.implicitTlsPorts = implicitTlsPorts_;

  MailRunView view;
  view.setStatus = [this](const QString& text) {
    label2_->setText(text);
    label2_->repaint();
  };
  view.clearUnsent = [this] { list1_->clear(); };
  view.addUnsent = [this](const QString& no) { list1_->addItem(no); };
  view.setHidden = [this](const QString& text) { text2_->setPlainText(text); };

  // The run keeps the user-interface thread until it is done; the password store is waited
  // for without taking user input.
  mailResultsToParents(state_, context, input, view);
}

void openMailWindow(AppState& state) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* open = qobject_cast<ePosta*>(w); open && !open->isHidden()) {
      open->raise();
      open->activateWindow();
      return;
    }
  auto* window = new ePosta(state);
  if (!window->load()) {
    delete window;
    return;
  }
  window->adjustSize();
  if (const QScreen* screen = QApplication::primaryScreen())
    window->move(screen->availableGeometry().center() - window->rect().center());
  window->show();
}

}  // namespace vemor
