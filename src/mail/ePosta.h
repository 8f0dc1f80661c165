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

  void sendResults();  // "&Gönder"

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

  QLineEdit* settingBoxes_[6] = {};
  QPlainTextEdit* message_ = nullptr;
  QCheckBox* sslBox_ = nullptr;
  QLabel* passwordNote_ = nullptr;
  QLabel* statusLine_ = nullptr;
  QLabel* countLine_ = nullptr;
  QListWidget* unsentList_ = nullptr;
  QListWidget* otherExamsList_ = nullptr;
  QListWidget* comparisonList_ = nullptr;
  QListWidget* pickerStudents_ = nullptr;
  QListWidget* pickerChosen_ = nullptr;
  QPushButton* removeComparisonButton_ = nullptr;
  QPushButton* addComparisonButton_ = nullptr;
  QFrame* studentPicker_ = nullptr;
  QFrame* unsentViewer_ = nullptr;
  QPlainTextEdit* lastWrittenFile_ = nullptr;
  QPlainTextEdit* unsentLogView_ = nullptr;
};

// The "e-Posta gönderimi" entry: brings an open window forward, or opens a new one.
void openMailWindow(AppState& state);

}  // namespace vemor
