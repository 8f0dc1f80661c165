#pragma once

#include <QList>

#include "sheets/check/SheetCheckForm.h"

class QComboBox;
class QPushButton;

namespace vemor {

// The TANI sheet check window: TGecici of vemor.mdb by the TANI column plan of the lesson count
// and student-number width; keys of booklets A to D into cevap7, all six lessons at once or one
// block per lesson. Only "Kayıt ve Çıkış" writes the file.
class frmTaniKontrol : public SheetCheckWindow {
  Q_OBJECT

 public:
  explicit frmTaniKontrol(AppState& state);

  int lessonCount() const { return lessons_; }
  // "Ata" beside the lesson list of a block (0 to 2).
  void AssignTaniKeyBySubjects(int block);
  // "Kaydetmeden Çık".
  void leaveWithoutWriting();

 protected:
  bool storeAnswerKey(const QString& examNo) override;
  bool bookletAllowsKey() const override;
  bool runPicker(bool* changedRows) override;
  void beforeLoad() override;

 private:
  bool storeKeyFields(const QString& examNo, const QStringList& fields, const QStringList& values);

  int lessons_ = 6;
  QList<QFrame*> layoutPanels_;
  QList<QComboBox*> lessonLists_;
  QList<QPushButton*> assignButtons_;
  QList<SheetBox*> answerBoxes_;
  QList<QWidget*> answerCaptions_;
};

}  // namespace vemor
