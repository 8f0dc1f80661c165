/*
 * Shows an exam's question numbers and points in an editable grid. The arrow buttons go through
 * sortByBooklet() to the model, which reloads the rows in that booklet's order. An edit travels
 * from the delegate's editor to setData() and on to DbsPointRows::setCell(), which writes it to
 * the database at once, so there is no separate save step. Without an open DBS database no model
 * is created and the grid stays empty.
 */
#include "constants/frmDBSPuan.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "base/app_state.h"
#include "base/exam_type.h"
#include "base/messages.h"
#include "ui/twips.h"

namespace vemor {

// Adapts DbsPointRows to Qt's table view. It holds no rows until sortBy() has run once.
class DbsPointsModel : public QAbstractTableModel {
 public:
  DbsPointsModel(AppState& state, Database& dbs, const QString& examNo, QObject* parent)
      : QAbstractTableModel(parent), state_(state), rows_(dbs, examNo) {}

  void sortBy(QChar letter) {
    // Reloading can change both the order and the number of rows, so the view is told to drop
    // every index it holds.
    beginResetModel();
    rows_.load(letter);
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    // A cell has no children; returning 0 for a valid parent keeps the table flat.
    return parent.isValid() ? 0 : rows_.count();
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : DbsPointRows::kColumns.size();
  }
  QVariant data(const QModelIndex& ix, int role) const override {
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return rows_.cell(ix.row(), ix.column());
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return DbsPointRows::kColumns.value(section);
    return {};
  }
  Qt::ItemFlags flags(const QModelIndex& ix) const override {
    return QAbstractTableModel::flags(ix) | Qt::ItemIsEditable;
  }
  bool setData(const QModelIndex& ix, const QVariant& value, int role) override {
    if (role != Qt::EditRole) return false;
    // Leaving an editor without a change counts as success and causes no database write.
    if (value.toString() == rows_.cell(ix.row(), ix.column())) return true;
    QString message;
    if (!rows_.setCell(ix.row(), ix.column(), value.toString(), &message)) {
      if (state_.messages) state_.messages->show(message, MsgButtons::Ok, MsgIcon::Warning);
      return false;
    }
    // Only this cell is announced. A changed number in the sorted column does not move its row
    // until the next sortBy().
    emit dataChanged(ix, ix);
    return true;
  }

 private:
  AppState& state_;
  DbsPointRows rows_;
};

namespace {

// Cells hold at most four characters, as their fields.
class FourCharacterDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    // The cap stops typing at the length setCell() accepts; the cast guards against an editor that
    // is not a line edit.
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setMaxLength(4);
    return w;
  }
};

}  // namespace

frmDBSPuan::frmDBSPuan(AppState& state, QWidget* owner) : QDialog(owner), state_(state) {
  setObjectName(QStringLiteral("frmDBSPuan"));
  setWindowTitle(QStringLiteral("DBS Soru No ve Puan Girişi"));
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  auto* pictures = new QHBoxLayout;
  pictures->addStretch();
  for (int i = 0; i < 6; ++i) {
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("Image1_%1").arg(i));
    b->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    // Index 0 gives A and index 5 gives F, the same sum sortByBooklet() uses.
    b->setToolTip(QStringLiteral("%1 kitapçığına göre sırala").arg(QChar(u'A' + i)));
    connect(b, &QToolButton::clicked, this, [this, i] { sortByBooklet(i); });
    pictures->addWidget(b);
  }
  pictures->addStretch();
  outer->addLayout(pictures);

  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("DBGrid1"));
  grid_->setItemDelegate(new FourCharacterDelegate(grid_));
  if (state_.dbsDb) {
    model_ = new DbsPointsModel(state_, *state_.dbsDb, state_.examNo(ExamType::Dbs), this);
    grid_->setModel(model_);
    // Column 0 is s_no, the exam number shared by all the rows. It can be hidden only once the
    // model has given the view its columns.
    grid_->setColumnHidden(0, true);
    sortByBooklet(0);
  }
  outer->addWidget(grid_);
  resize(twips(13590), twips(7020));
}

frmDBSPuan::~frmDBSPuan() = default;

void frmDBSPuan::sortByBooklet(int index) {
  // An index of 6 would give the letter G, which has no column in the table.
  if (!model_ || index < 0 || index > 5) return;
  model_->sortBy(QChar(u'A' + index));
}

}  // namespace vemor
