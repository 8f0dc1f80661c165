#pragma once

#include "sheets/DataFileLayoutDialog.h"

class QPushButton;

namespace vemor {

// The DBS layout dialog: the plan in DegDBS.ini, the sheets into OSGECICI of dbs.mdb; while
// line 1 of the file is the sample, "Cevap Anahtarı Olarak Ata" turns that key sheet into the
// answer key of its booklet for the current DBS exam and removes it from the file.
class transferD : public DataFileLayoutDialog {
  Q_OBJECT

 public:
  transferD(AppState& state, QString dataFile, QWidget* parent = nullptr);

  // "Cevap Anahtarı Olarak Ata".
  void assignKeySheet();

 protected:
  void sampleLineRead(int lineNumber) override;
  QString sampleText(int row, const QString& cut) const override;

 private:
  void removeKeyLine();

  QPushButton* assignAsKeyButton_ = nullptr;
};

// The DBS evaluation's layout dialog: shows transferD modally over `owner` for the data file
// `dataFile`. The sheets it read; nothing when the user left the dialog. Keys assigned from key
// sheets stay stored either way.
std::optional<HeldSheets> runTransferD(AppState& state, const QString& dataFile, QWidget* owner);

}  // namespace vemor
