/*
 * Edits the two topic catalogues, both in a table named Konular but in different databases. The
 * forms share their setup and the check for an empty code or name. frmKonular adds a subject list,
 * which showExtra fills from the current record, clearExtra empties and extraValues turns into
 * E_Ders. A stored subject missing from the list is carried in unlistedSubject_, so that saving
 * the record does not lose it.
 */
#include "masterdata/frmKonular.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QToolButton>

#include "base/app_state.h"
#include "base/messages.h"
#include "data/schema.h"
#include "ui/twips.h"
#include "masterdata/frmKodGrid.h"

namespace vemor {
namespace {

// Holds what both catalogues have in common. The 1 is the index of the key box, so both forms must
// add E_GrNo as box 1.
RecordEditorForm::Setup topicSetup(const QString& name, const QString& dbFile, QSize size,
                                   QColor back, QColor fore) {
  return {name,
          QStringLiteral("Kod Girişi"),
          dbFile,
          QStringLiteral("Konular"),
          QStringLiteral("txtFields"),
          1,
          QStringLiteral("E_GrNo"),
          kEditorDuplicateCode,
          size,
          back,
          fore};
}

// Box 0 is the name and box 1 the code in both forms. Only empty text is refused; a space passes.
bool codeAndNameGiven(RecordEditorForm& form, MessageSink& messages) {
  if (form.box(0)->text().isEmpty() || form.box(1)->text().isEmpty()) {
    messages.show(kEditorMissingEntry);
    return false;
  }
  return true;
}

}  // namespace

const QStringList& taniSubjectCaptions() {
  static const QStringList captions{QStringLiteral("Türkçe"),   QStringLiteral("Matematik"),
                                    QStringLiteral("Din Kül."), QStringLiteral("Fen"),
                                    QStringLiteral("İnkılap"),  QStringLiteral("Yab. Dil")};
  return captions;
}

frmKonular::frmKonular(AppState& state, QWidget* owner)
    : RecordEditorForm(state,
                       topicSetup(QStringLiteral("frmKonular"), QString::fromUtf16(kVemorDb),
                                  QSize(7455, 4620), QColor(0, 0, 192), QColor(255, 255, 0)),
                       owner) {
  auto* name = addBox(0, QStringLiteral("E_GrAd"), 25, 2, QStringLiteral("Konu Adı"), 1740, 780,
                      4200);
  auto* key =
      addBox(1, QStringLiteral("E_GrNo"), 3, 1, QStringLiteral("Konu Kodu"), 1740, 300, 900);
  combo_ = new QComboBox(this);
  combo_->setObjectName(QStringLiteral("Combo1"));
  // The blank entry takes index 0, so the subjects start at 1; extraValues relies on this.
  combo_->addItem(QString());
  combo_->addItems(taniSubjectCaptions());
  combo_->setCurrentIndex(-1);
  combo_->installEventFilter(this);
  placeTwips(combo_, 1740, 1260, 2400, 315);
  addCaption(QStringLiteral("lblLabels_0"), QStringLiteral("Ders Adı"), 240, 1290, 1440);
  // The activated signal comes only from a choice by the user, not from setCurrentIndex. Setting
  // the list in showExtra therefore leaves the kept subject alone, while picking an entry, even
  // the blank one, drops it.
  connect(combo_, &QComboBox::activated, this, [this] { unlistedSubject_.clear(); });
  setTabOrder(key, name);
  setTabOrder(name, combo_);
  placePicture(6, 8, QStringLiteral("Ara"), 2760, 240);
  placeStandardPictures(1980);
  placePicture(11, 10, QStringLiteral("Tablo"), 240, 3900);
  connect(picture(11), &QToolButton::clicked, this, &frmKonular::showCodeTable);
  finishLayout(true);
}

bool frmKonular::eventFilter(QObject* watched, QEvent* event) {
  if (watched == combo_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
    // The press is swallowed too, since the list would otherwise react to it; the choice is
    // cleared once, on release.
    if (event->type() == QEvent::KeyRelease) {
      combo_->setCurrentIndex(-1);
      unlistedSubject_.clear();
    }
    return true;  // Space clears the choice; it does not open the list
  }
  return RecordEditorForm::eventFilter(watched, event);
}

// The kept subject is dropped first, so that one from the record shown before cannot be saved into
// this one.
void frmKonular::showExtra() {
  const Row* r = records_.current();
  const QString subject = r ? r->text(QStringLiteral("E_Ders")) : QString();
  unlistedSubject_.clear();
  if (subject.isEmpty()) {
    combo_->setCurrentIndex(-1);
    return;
  }
  // The match is exact, so "fen" does not select "Fen". Without a match the index is -1, which
  // leaves the list with no choice, and the stored text is kept aside.
  const int i = combo_->findText(subject, Qt::MatchExactly | Qt::MatchCaseSensitive);
  combo_->setCurrentIndex(i);
  if (i < 0) unlistedSubject_ = subject;
}

void frmKonular::clearExtra() {
  combo_->setCurrentIndex(-1);
  unlistedSubject_.clear();
}

// An index above 0 is a real subject and wins. Otherwise the kept text is written: a stored
// subject "Kimya", which is not in the list, is saved back as "Kimya", while the blank entry gives
// an empty subject.
void frmKonular::extraValues(QStringList* fields, QStringList* values) const {
  *fields << QStringLiteral("E_Ders");
  *values << (combo_->currentIndex() > 0 ? combo_->currentText() : unlistedSubject_);
}

bool frmKonular::prepareSave() { return codeAndNameGiven(*this, *state_.messages); }

void frmKonular::showCodeTable() {
  // The code comes from the current record, not from the box, so a code typed but not saved does
  // not move the grid. Without a record the code is empty.
  const Row* r = records_.current();
  frmKodGrid::showCodeTable(state_, QStringLiteral("Konular"),
                            r ? r->text(QStringLiteral("E_GrNo")) : QString(), this);
}

frmKonularDBS::frmKonularDBS(AppState& state, QWidget* owner)
    : RecordEditorForm(state,
                       topicSetup(QStringLiteral("frmKonularDBS"), QString::fromUtf16(kDbsDb),
                                  QSize(7455, 4380), QColor(0, 192, 192), QColor(0, 0, 0)),
                       owner) {
  auto* name = addBox(0, QStringLiteral("E_GrAd"), 25, 2, QStringLiteral("Konu Adı"), 1740, 780,
                      4200);
  auto* key =
      addBox(1, QStringLiteral("E_GrNo"), 3, 1, QStringLiteral("Konu Kodu"), 1740, 300, 900);
  setTabOrder(key, name);
  placePicture(6, 8, QStringLiteral("Ara"), 2760, 240);
  placeStandardPictures(1500);
  finishLayout(true);
}

bool frmKonularDBS::prepareSave() { return codeAndNameGiven(*this, *state_.messages); }

}  // namespace vemor
