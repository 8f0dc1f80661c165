#pragma once

#include <QWidget>
#include <memory>

#include "mail/mail_run.h"
#include "mail/mail_tables.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace vemor {

struct AppState;
class PasswordStore;

// "e-Posta gönderimi": mails the current SBS or FEN exam's results to the parents. Modeless,
// one at a time, with its own connections to vemor.mdb and veli.mdb.
class ePosta : public QWidget {
  Q_OBJECT

 public:
  explicit ePosta(AppState& state, QWidget* parent = nullptr);
  ~ePosta() override;

  // Opens the tables; false (after its message, if any) when the window must not appear.
  bool load();
  // Tests: the password store, a certificate to trust and the ports that speak TLS at once.
  void setSeams(PasswordStore* store, const QString& caFile, const QList<int>& implicitTlsPorts);

  void Command2_Click();  // "&Gönder"

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void firstActivation();
  void moveSelected(QListWidget* from, QListWidget* to);
  void addComparison();
  void removeComparison();
  void openStudentPicker();
  void showUnsentLog();
  void updatePasswordNote();

  AppState& state_;
  MailTables tables_;
  std::unique_ptr<PasswordStore> ownStore_;
  PasswordStore* store_ = nullptr;
  QString caFile_;
  QList<int> implicitTlsPorts_ = {465};
  bool firstActivation_ = true;
  int comparisonExamCount_ = 0;

  QLineEdit* text1_[6] = {};
  QPlainTextEdit* message_ = nullptr;
  QCheckBox* check1_ = nullptr;
  QLabel* passwordNote_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  QListWidget* list1_ = nullptr;
  QListWidget* list2_ = nullptr;
  QListWidget* list3_ = nullptr;
  QListWidget* list5_ = nullptr;
  QListWidget* list6_ = nullptr;
  QPushButton* command6_ = nullptr;
  QPushButton* command8_ = nullptr;
  QFrame* frame1_ = nullptr;
  QFrame* frame2_ = nullptr;
  QPlainTextEdit* text2_ = nullptr;
  QPlainTextEdit* text3_ = nullptr;
};

// The "e-Posta gönderimi" entry: brings an open window forward, or opens a new one.
void openMailWindow(AppState& state);

}  // namespace vemor
