/*
 * Adapts the shared layout dialog to the DBS sheet and adds a button that stores the sample sheet
 * as an answer key. The base class supplies the sample line and its cut fields. assignKeySheet
 * hands the booklet and answers to assignSheetAsAnswerKey, and only a stored key leads on to
 * removeKeyLine, which asks before it deletes the line and then reads the sample again.
 */
#include "sheets/transferD.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "base/app_state.h"
#include "base/messages.h"
#include "base/turkish.h"
#include "data/database.h"
#include "data/schema.h"
#include "sheets/dbs_key_sheet.h"
#include "ui/twips.h"
#include "ui/WindowColours.h"

namespace vemor {
namespace {

DataFileLayoutDialog::Look look() {
  DataFileLayoutDialog::Look l;
  l.width = 12885;
  l.height = 6765;
  l.background = QColor(0, 192, 192);
  l.buttonsTop = 5760;
  l.proceedLeft = 240;
  l.cancelLeft = 6120;
  return l;
}

// One colour per row, in the order of DbsLayoutRow.
QList<QColor> rowColours() {
  return {{255, 128, 128}, {255, 0, 0}, {255, 128, 255}, {0, 0, 255}, {255, 128, 0}, {0, 255, 255}};
}

// The main window's connection to dbs.mdb, or one of the dialog's own when there is none.
Database* dbsConnection(AppState& state, std::unique_ptr<Database>& own) {
  // The caller's `own` must outlive the pointer returned, which is null when the file cannot be
  // opened.
  if (state.dbsDb) return state.dbsDb;
  own = Database::open(QDir(state.programFolder).filePath(QString::fromUtf16(kDbsDb)));
  return own.get();
}

// These follow the row order of the DBS plan, as DbsLayoutRow does, and index samples_ and the
// caption labels.
constexpr int kBookletRow = 4;
constexpr int kAnswersRow = 5;

}  // namespace

transferD::transferD(AppState& state, QString dataFile, QWidget* parent)
    : DataFileLayoutDialog(state, SheetLayoutKind::Dbs, std::move(dataFile), look(), rowColours(), parent) {
  setObjectName(QStringLiteral("transferD"));
  // The answers row keeps its cyan boxes under a green caption.
  setWindowColours(rowCaptionLabels_[kAnswersRow], QColor(0, 255, 0));

  // The caption stands on three lines: even "Cevap Anahtarı" is wider than the button.
  assignAsKeyButton_ = new QPushButton(QStringLiteral("Cevap\nAnahtarı\nOlarak Ata"), this);
  assignAsKeyButton_->setObjectName(QStringLiteral("Command6"));
  // Otherwise Enter in the dialog could press this button and start an assignment.
  assignAsKeyButton_->setAutoDefault(false);
  placeTwips(assignAsKeyButton_, 7920, 3240, 1335, 855);
  connect(assignAsKeyButton_, &QPushButton::clicked, this, &transferD::assignKeySheet);
}

// Needs the button, so it may run only once the constructor has made it.
void transferD::sampleLineRead(int lineNumber) { assignAsKeyButton_->setEnabled(lineNumber == 1); }

QString transferD::sampleText(int row, const QString& cut) const {
  return row == kBookletRow ? upperTr(cut) : cut;
}

void transferD::assignKeySheet() {
  // The method is public and can be called while the button is disabled.
  if (sampleLineNumber_ != 1) return;
  std::unique_ptr<Database> own;
  Database* db = dbsConnection(state_, own);
  if (!db) {
    state_.messages->show(
        QStringLiteral("Dosya açılamadı. Internet sitemizden MDB dosyasını indirin lütfen."));
    return;
  }
  QString error;
  switch (assignSheetAsAnswerKey(*db, state_.examNo(ExamType::Dbs), samples_[kBookletRow],
                                 samples_[kAnswersRow], &error)) {
    // Ends without a message; the line stays in the file.
    case KeyAssignment::NotABooklet: return;
    case KeyAssignment::Failed:
      state_.messages->show(error, MsgButtons::Ok, MsgIcon::Critical);
      return;
    case KeyAssignment::Stored: break;
  }
  removeKeyLine();
}

void transferD::removeKeyLine() {
  if (state_.messages->show(QStringLiteral("Cevap Anahtarı olarak atama tamam. Bu kayıt silinecek!"),
                            MsgButtons::YesNoDefaultNo, MsgIcon::None,
                            QApplication::applicationName()) == MsgAnswer::Yes) {
    std::unique_ptr<Database> own;
    Database* db = dbsConnection(state_, own);
    // Shown when there is no connection, since the && below then skips the call that would set its
    // own text.
    QString error = QStringLiteral("dbs.mdb açılamadı.");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = db && removeKeySheetLine(*db, dataFile_, state_.programFolder, &error);
    // Restored before the message, so that the wait cursor does not stay over it.
    QApplication::restoreOverrideCursor();
    if (!ok) state_.messages->show(error, MsgButtons::Ok, MsgIcon::Critical);
  }
  sampleLineNumber_ = 1;
  readSample();
}

std::optional<HeldSheets> runTransferD(AppState& state, const QString& dataFile, QWidget* owner) {
  transferD d(state, dataFile, owner);
  return runLayoutDialog(d);
}

}  // namespace vemor
