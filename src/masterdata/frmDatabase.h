#pragma once

#include "masterdata/RecordEditorForm.h"
#include "sheets/check/RecordPicker.h"

class QLabel;

namespace vemor {

// The record picker of the student records: every row of OgrenciDB in its stored order.
class FrmGridDB : public RecordPickerGrid {
  Q_OBJECT
 public:
  FrmGridDB(AppState& state, Database* db, QWidget* owner);
};

// "Öğrenci Bilgi Girişi": the student records of vemor.mdb with their YGS results typed in;
// modeless beside the main window.
class frmDatabase : public RecordEditorForm {
  Q_OBJECT
 public:
  frmDatabase(AppState& state, QWidget* owner = nullptr);

  // Correct minus a quarter of the wrong answers, never below 0.
  static double Net(double dogru, double yanlis);

  void searchBySurname();
  void openPicker();
  bool surnameSearchActive() const { return surnameSearch_; }
  QLabel* netLabel(int section) const;  // sections 4 (Türkçe) to 7 (Fen)

  void newRecord() override;
  void clearCommand() override;

 protected:
  bool keyChangeSearches(const QString&) const override { return false; }
  bool prepareSave() override;
  void extraValues(QStringList* fields, QStringList* values) const override;
  QString deleteQuestion() const override;
  void afterDelete() override;
  void afterExit() override;
  void showEvent(QShowEvent* event) override;

 private:
  void updateNet(int section);
  double count(int index) const;
  // The first activation and the return from the picker show a row; no other activation moves
  // the row or drops the typing.
  void showPickedRow(bool first);

  QMap<int, QLabel*> nets_;
  QMap<int, QString> countCaptions_;
  bool firstActivation_ = true;
  bool surnameSearch_ = false;
  QString surnameText_;
};

}  // namespace vemor
