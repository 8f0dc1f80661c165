/*
 * Edits the ÖSS key table one record at a time from rows_, a list read at the start and on refresh
 * and kept in step with the table after each write. pos_ is the shown row, or -1 for none, and
 * adding_ means the boxes hold a record not yet in the list. Moving, adding and updating go
 * through storeEdits() first, so a failed write keeps the user on the record with the typed text
 * still in the boxes.
 */
#include "keys/sallamasyon.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "base/app_state.h"
#include "base/messages.h"
#include "keys/KeyBox.h"
#include "keys/answer_keys.h"
#include "ui/box_text.h"
#include "ui/twips.h"

namespace vemor {

namespace {

// Entry k belongs to boxes_[k]; labels, loading and storing all rely on this order.
const QStringList& boundFields() {
  static const QStringList f{"Tur1A", "Sos1A", "Mat1A", "Fen1A"};
  return f;
}

}  // namespace

sallamasyon::sallamasyon(AppState& state, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      state_(state) {
  setObjectName(QStringLiteral("sallamasyon"));
  setWindowTitle(QStringLiteral("Cevap"));
  setFixedSize(twips(5550), twips(1920));
  for (int k = 0; k < 4; ++k) {
    auto* l = new QLabel(boundFields()[k] + u':', this);
    l->setObjectName(QStringLiteral("lblLabels_%1").arg(k));
    placeTwips(l, 120, 75 + 330 * k, 1000, 255);
    boxes_[k] = new KeyBox(state_, ossKeyTable().width, this);
    boxes_[k]->setObjectName(QStringLiteral("txtFields_%1").arg(k));
    placeTwips(boxes_[k], 1200, 60 + 330 * k, 4215, 300);
  }
  const std::pair<const char16_t*, void (sallamasyon::*)()> buttons[] = {
      {u"cmdAdd", &sallamasyon::addRecord},
      {u"cmdDelete", &sallamasyon::deleteRecord},
      {u"cmdRefresh", &sallamasyon::refresh},
      {u"cmdUpdate", &sallamasyon::updateRecord},
      {u"cmdClose", nullptr}};
  const char16_t* captions[] = {u"&Add", u"&Delete", u"&Refresh", u"&Update", u"&Close"};
  for (int i = 0; i < 5; ++i) {
    auto* b = new QPushButton(QString::fromUtf16(captions[i]), this);
    b->setObjectName(QString::fromUtf16(buttons[i].first));
    // The last button ends at 60 + 4 * 1095 + 975 = 5415, flush with the key boxes (1200 + 4215).
    placeTwips(b, 60 + 1095 * i, 1395, 975, 300);
    if (buttons[i].second)
      connect(b, &QPushButton::clicked, this, buttons[i].second);
    else
      connect(b, &QPushButton::clicked, this, &QWidget::close);
  }

  auto* bar = new QFrame(this);
  bar->setObjectName(QStringLiteral("datPrimaryRS"));
  bar->setFrameShape(QFrame::Panel);
  placeTwips(bar, 0, 1710, 5550, 210);
  const char16_t* arrows[] = {u"|<", u"<", u">", u">|"};
  const char16_t* names[] = {u"datPrimaryRS_First", u"datPrimaryRS_Previous", u"datPrimaryRS_Next",
                             u"datPrimaryRS_Last"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromUtf16(names[i]));
    b->setText(QString::fromUtf16(arrows[i]));
    // Two arrows stand at 0 and 300, two at 4950 and 5250; the caption fills the 4350 between
    // them.
    placeTwips(b, i < 2 ? 300 * i : 4950 + 300 * (i - 2), 0, 300, 210);
    connect(b, &QToolButton::clicked, this, [this, i] {
      // The target is worked out before moveTo() stores anything. With 5 rows at pos_ 4, next
      // gives min(4, 5) = 4; an empty list gives 0 or -1, which moveTo() rejects.
      const int last = rows_.size() - 1;
      moveTo(i == 0   ? 0
             : i == 1 ? std::max(0, pos_ - 1)
             : i == 2 ? std::min(last, pos_ + 1)
                      : last);
    });
  }
  caption_ = new QLabel(QStringLiteral(" "), bar);
  caption_->setObjectName(QStringLiteral("datPrimaryRS_Caption"));
  caption_->setAlignment(Qt::AlignCenter);
  placeTwips(caption_, 600, 0, 4350, 210);

  if (state_.mainDb) table_ = Table(*state_.mainDb, ossKeyTable().table);
  rows_ = table_.rows();
  // pos_ is still -1 here, so storeEdits() returns at once and the empty boxes are not written
  // over the first row.
  if (!rows_.isEmpty()) moveTo(0);
}

void sallamasyon::dataError(const QString& description) {
  if (state_.messages)
    state_.messages->show(QStringLiteral("Data error event hit err:") + description, MsgButtons::Ok,
                          MsgIcon::Critical);
}

bool sallamasyon::storeEdits(bool always) {
  if (!adding_ && (pos_ < 0 || pos_ >= rows_.size())) return true;
  // Works on a copy of the row, so a failed write leaves rows_ unchanged.
  Row row = adding_ ? table_.newRow() : rows_[pos_];
  // A new record counts as changed even when its boxes are empty.
  bool changed = adding_;
  for (int k = 0; k < 4; ++k) {
    if (row.text(boundFields()[k]) != boxes_[k]->text()) changed = true;
    row.set(boundFields()[k], boxes_[k]->text());
  }
  if (!changed && !always) return true;
  // This text is shown when the table is not open, since neither add() nor update() is then called
  // to replace it.
  QString error = QStringLiteral("Cevap tablosu açılamadı.");
  const bool ok =
      table_.isOpen() && (adding_ ? table_.add(row, &error) : table_.update(row, &error));
  if (!ok) {
    dataError(error);
    return false;
  }
  if (adding_) {
    rows_.append(row);
    pos_ = rows_.size() - 1;
    adding_ = false;
  } else {
    rows_[pos_] = row;
  }
  // The report cards' copy holds the current ÖSS exam's keys.
  const QString no = state_.examNo(ExamType::Oss);
  // The test for an empty number keeps a record without a number from matching when no exam is
  // selected.
  if (!no.isEmpty() && row.text(ossKeyTable().noField) == no) {
    QList<QPair<QString, QVariant>> copy;
    for (const QString& f : boundFields()) copy.append({f, row.value(f)});
    const KeyWrite w = writeKeyCopy(state_.mainDb, copy);
    // A failed copy is reported but does not undo the move: the record itself is already stored.
    if (!w.ok) dataError(w.error);
  }
  return true;
}

void sallamasyon::showRow() {
  const bool has = pos_ >= 0 && pos_ < rows_.size();
  for (int k = 0; k < 4; ++k)
    setBoxText(boxes_[k], has ? rows_[pos_].text(boundFields()[k]) : QString());
  caption_->setText(QStringLiteral("Record: %1").arg(has ? pos_ + 1 : 0));
}

void sallamasyon::moveTo(int position) {
  if (position < 0 || position >= rows_.size()) return;
  // Must come before pos_ changes, because storeEdits() writes the boxes into the row at pos_.
  if (!storeEdits(false)) return;
  pos_ = position;
  showRow();
}

void sallamasyon::addRecord() {
  if (!storeEdits(false)) return;
  // pos_ stays on the old row, so deleteRecord() can drop the new record and show that row again.
  adding_ = true;
  for (KeyBox* b : boxes_) b->clear();
  caption_->setText(QStringLiteral("Record: %1").arg(rows_.size() + 1));
}

void sallamasyon::deleteRecord() {
  if (adding_) {
    adding_ = false;
  } else if (pos_ >= 0 && pos_ < rows_.size()) {
    QString error;
    if (!table_.remove(rows_[pos_], &error)) return dataError(error);
    rows_.removeAt(pos_);
    // Deleting the last of 5 rows moves pos_ from 4 to 3; deleting the only row gives -1, shown as
    // empty boxes and "Record: 0".
    if (pos_ >= rows_.size()) pos_ = rows_.size() - 1;
  }
  showRow();
}

void sallamasyon::refresh() {
  // Drops an unfinished new record and unsaved typing; the boxes are filled again from the table.
  adding_ = false;
  rows_ = table_.rows();
  pos_ = rows_.isEmpty() ? -1 : 0;
  showRow();
}

void sallamasyon::updateRecord() {
  // Writes even unchanged boxes, then shows the row, which gives a newly added record its own
  // number in the caption.
  if (storeEdits(true)) showRow();
}

}  // namespace vemor
