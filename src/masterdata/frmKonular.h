#pragma once

#include "masterdata/RecordEditorForm.h"

class QComboBox;

namespace vemor {

// The subjects a TANI topic may belong to, as the TANI topic entry lists them.
const QStringList& taniSubjectCaptions();

// "Kod Girişi" of the TANI topic catalogue Konular in vemor.mdb, with the subject list and
// the code table grid.
class frmKonular : public RecordEditorForm {
  Q_OBJECT
 public:
  frmKonular(AppState& state, QWidget* owner);

  QComboBox* subjectList() const { return combo_; }
  // "Tablo": the catalogue in the code grid, on the current topic.
  void showCodeTable();

 protected:
  bool prepareSave() override;
  void showExtra() override;
  void clearExtra() override;
  void extraValues(QStringList* fields, QStringList* values) const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QComboBox* combo_ = nullptr;
  // A stored subject that is none of the list's entries: kept unless an entry is chosen.
  QString unlistedSubject_;
};

// "Kod Girişi" of the DBS topic catalogue Konular in dbs.mdb; it never writes E_Ders.
class frmKonularDBS : public RecordEditorForm {
  Q_OBJECT
 public:
  frmKonularDBS(AppState& state, QWidget* owner);

 protected:
  bool prepareSave() override;
};

}  // namespace vemor
