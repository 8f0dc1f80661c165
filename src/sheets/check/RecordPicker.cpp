/*
 * Shows the rows of one sheet table in a modal grid and hands the row the user settles on back
 * through the shared application state. A Look value describes a picker: its table, columns,
 * colour and whether rows may be edited; the three dialogs at the end differ only in their Look
 * and database. PickerModel reads the rows once and sends each edit to the table before it touches
 * its own copy, so the view follows what was stored. The dialog takes its starting row from
 * pickedRecordPosition when first shown, and done() writes the current row there again. Insert and
 * Delete reach the model through an event filter on the grid.
 */
#include "sheets/check/RecordPicker.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/app_state.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/sheet_tables.h"
#include "ui/screen_fit.h"
#include "ui/twips.h"
#include "ui/WindowColours.h"

namespace vemor {

// The rows of the table in their stored order; edits go through the table layer, which keeps
// every value within its field.
class PickerModel : public QAbstractTableModel {
 public:
  // A null database leaves the table closed and the row list empty, so the dialog still opens with
  // its headers. The rows are read once here; later changes made elsewhere to the table do not
  // appear.
  PickerModel(Database* db, const RecordPickerGrid::Look& look, QObject* parent)
      : QAbstractTableModel(parent), look_(look) {
    if (db) table_ = Table(*db, look.table);
    if (table_.isOpen()) rows_ = table_.rows();
  }

  bool isOpen() const { return table_.isOpen(); }
  bool changed() const { return changed_; }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : int(rows_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : int(look_.columns.size());
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return look_.columns.value(section).header;
    return {};
  }
  // A column without a field shows an empty text. EditRole returns the same text as DisplayRole,
  // so an editor opens with the value the cell shows.
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const QString& field = look_.columns[index.column()].field;
    return field.isEmpty() ? QString() : rows_[index.row()].text(field);
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (look_.editable && !look_.columns[index.column()].field.isEmpty()) f |= Qt::ItemIsEditable;
    return f;
  }
  // The change is made on a copy of the row, and the cached row is replaced only after the table
  // has taken the update. A refused update therefore leaves the grid showing the stored value.
  // Entering the text that is already there counts as success but does not mark the rows as
  // changed.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (!look_.editable || role != Qt::EditRole || !index.isValid()) return false;
    Row row = rows_[index.row()];
    const QString& field = look_.columns[index.column()].field;
    if (row.text(field) == value.toString()) return true;
    row.set(field, value.toString());
    if (!table_.update(row)) return false;
    rows_[index.row()] = row;
    changed_ = true;
    emit dataChanged(index, index);
    return true;
  }
  // Returns 0 when the table is closed or the column has no matching field; FieldDelegate then
  // sets no length limit.
  int fieldSize(int column) const {
    const QString& field = look_.columns.value(column).field;
    const int i = table_.isOpen() ? table_.layout().fieldIndex(field) : -1;
    return i < 0 ? 0 : table_.layout().fields[i].size;
  }
  // The table comes first: if it refuses the row, the view is not told of an insertion. The new
  // row goes to the end of the list, which is why the caller selects the last index afterwards.
  bool appendRow() {
    Row row = table_.newRow();
    if (!table_.add(row)) return false;
    beginInsertRows({}, rowCount(), rowCount());
    rows_ << row;
    endInsertRows();
    changed_ = true;
    return true;
  }
  // An index out of range, such as the -1 of currentPosition() when no row is current, is refused
  // before the table is asked.
  bool removeAt(int r) {
    if (r < 0 || r >= rowCount() || !table_.remove(rows_[r])) return false;
    beginRemoveRows({}, r, r);
    rows_.removeAt(r);
    endRemoveRows();
    changed_ = true;
    return true;
  }

 private:
  RecordPickerGrid::Look look_;
  Table table_;
  QList<Row> rows_;
  bool changed_ = false;
};

namespace {

// Typing in the grid stays within the field.
class FieldDelegate : public QStyledItemDelegate {
 public:
  // The delegate keeps a plain pointer to the model for its field sizes, so the model must exist
  // as long as editing is possible; the dialog is the parent of the model and, through the grid,
  // of the delegate.
  FieldDelegate(PickerModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o,
                        const QModelIndex& index) const override {
    QWidget* w = QStyledItemDelegate::createEditor(parent, o, index);
    if (auto* e = qobject_cast<QLineEdit*>(w); e && model_->fieldSize(index.column()) > 0)
      e->setMaxLength(model_->fieldSize(index.column()));
    return w;
  }

 private:
  PickerModel* model_;
};

}  // namespace

// Builds the grid, the close button and the record bar, then sizes the window. The order matters
// in places: the model is set before the selection model is connected, and the caption is
// connected before the first row is selected.
RecordPickerGrid::RecordPickerGrid(AppState& state, Database* db, const Look& look,
                                   QWidget* owner)
    : QDialog(owner), state_(state), look_(look) {
  setObjectName(look.name);
  setWindowTitle(look.caption);
  if (look.colour.isValid()) {
    setAutoFillBackground(true);
    setWindowColours(this, look.colour);
  }

  model_ = new PickerModel(db, look, this);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("grdDataGrid"));
  grid_->setModel(model_);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // A picker that is not editable gets no edit triggers at all, which leaves the double click free
  // to close it.
  grid_->setEditTriggers(look.editable ? QAbstractItemView::DoubleClicked |
                                             QAbstractItemView::EditKeyPressed |
                                             QAbstractItemView::AnyKeyPressed
                                       : QAbstractItemView::NoEditTriggers);
  grid_->setItemDelegate(new FieldDelegate(model_, grid_));
  grid_->installEventFilter(this);
  grid_->verticalHeader()->setDefaultSectionSize(20);
  if (look.doubleClickPicks) connect(grid_, &QTableView::doubleClicked, this, [this] { accept(); });

  auto* buttons = new QWidget(this);
  buttons->setObjectName(QStringLiteral("picButtons"));
  auto* bl = new QHBoxLayout(buttons);
  auto* close = new QPushButton(look.closeCaption, buttons);
  close->setObjectName(QStringLiteral("cmdClose"));
  close->setFont(QFont(QStringLiteral("Arial"), 8));
  // Without this, Enter in the grid could press the button and close the dialog, since a QDialog
  // passes Enter to its default button.
  close->setAutoDefault(false);
  bl->addWidget(close);
  bl->addStretch();
  connect(close, &QPushButton::clicked, this, [this] { accept(); });

  auto* data = new QWidget(this);
  data->setObjectName(QStringLiteral("datPrimaryRS"));
  auto* dl = new QHBoxLayout(data);
  dl->setContentsMargins(0, 0, 0, 0);
  // Makes one button of the record bar. The move function gets the current row (-1 if none) and
  // the row count, and its result is clamped to the existing rows: with 5 rows, "next" on row 4
  // gives 5 and stays on 4. The click handler copies the move function, because it outlives this
  // constructor.
  auto nav = [&](const QString& name, QStyle::StandardPixmap icon, auto move) {
    auto* b = new QToolButton(data);
    b->setObjectName(name);
    b->setIcon(style()->standardIcon(icon));
    connect(b, &QToolButton::clicked, this, [this, move] {
      const int n = model_->rowCount();
      if (n == 0) return;
      const int r = qBound(0, move(grid_->currentIndex().row(), n), n - 1);
      grid_->setCurrentIndex(model_->index(r, 0));
    });
    dl->addWidget(b);
  };
  nav(QStringLiteral("cmdFirst"), QStyle::SP_MediaSkipBackward, [](int, int) { return 0; });
  nav(QStringLiteral("cmdPrevious"), QStyle::SP_MediaSeekBackward, [](int r, int) { return r - 1; });
  caption_ = new QLabel(data);
  caption_->setObjectName(QStringLiteral("datPrimaryRSCaption"));
  dl->addWidget(caption_, 1);
  nav(QStringLiteral("cmdNext"), QStyle::SP_MediaSeekForward, [](int r, int) { return r + 1; });
  nav(QStringLiteral("cmdLast"), QStyle::SP_MediaSkipForward, [](int, int n) { return n - 1; });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(twips(30));
  layout->addWidget(grid_, 1);
  layout->addWidget(buttons);
  layout->addWidget(data);

  // The caption counts from 1 while rows count from 0, so row 0 reads "Record: 1". Connecting
  // before the first selection below lets that selection fill the caption.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            caption_->setText(current.isValid()
                                  ? QStringLiteral("Record: %1").arg(current.row() + 1)
                                  : QString());
          });
  if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, 0));
  // Restored, or where nothing maximises it, the grid shows its columns and a page of rows.
  constexpr int kShownRows = 25;
  // The size is the sum of the parts: 25 rows at the 20 pixels set above make 500, to which the
  // header, the frame and room for a scroll bar are added.
  const int frame = 2 * grid_->frameWidth();
  const int bars = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid_);
  const QSize shown(grid_->verticalHeader()->sizeHint().width() + grid_->horizontalHeader()->length() + frame + bars,
                    grid_->horizontalHeader()->sizeHint().height() +
                        kShownRows * grid_->verticalHeader()->defaultSectionSize() + frame + bars);
  fitToScreen(this, {qMax(shown.width(), layout->minimumSize().width()),
                     shown.height() + 2 * layout->spacing() + buttons->sizeHint().height() + data->sizeHint().height()});
  // Set after fitToScreen(), so the window opens maximised and has the size worked out above to
  // return to.
  setWindowState(Qt::WindowMaximized);
}

RecordPickerGrid::~RecordPickerGrid() = default;

bool RecordPickerGrid::changedRows() const { return model_->changed(); }

int RecordPickerGrid::currentPosition() const {
  const QModelIndex i = grid_->currentIndex();
  return i.isValid() ? i.row() : -1;
}

// Text that is no number, a negative position or one past the last row is ignored, and the first
// row selected by the constructor stays current.
void RecordPickerGrid::reposition() {
  bool ok = false;
  const int pos = state_.pickedRecordPosition.toInt(&ok);
  if (ok && pos >= 0 && pos < model_->rowCount()) grid_->setCurrentIndex(model_->index(pos, 0));
}

void RecordPickerGrid::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Later show events must not repeat the message or throw the user back to the starting row.
  if (shown_) return;
  shown_ = true;
  if (!model_->isOpen() && look_.reportsErrors)
    state_.messages->show(QStringLiteral("Bu sınav değerlendirilmemiş"));
  reposition();
}

// The close button, a double click, Escape and the window's close box all end in QDialog::done(),
// so the position is stored here once for every way out, whether or not the user meant to pick.
void RecordPickerGrid::done(int result) {
  if (look_.handsBackPosition) state_.pickedRecordPosition = currentPosition();
  QDialog::done(result);
}

// Takes Insert and Delete before the view sees them, as its AnyKeyPressed trigger could otherwise
// treat them as the start of an edit. Both keys are consumed even when the table refuses the
// change.
bool RecordPickerGrid::eventFilter(QObject* watched, QEvent* event) {
  // While a cell is edited its editor takes the keys, not the grid.
  if (watched == grid_ && look_.editable && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Insert) {
      if (model_->appendRow()) grid_->setCurrentIndex(model_->index(model_->rowCount() - 1, 0));
      return true;
    }
    if (key == Qt::Key_Delete) {
      const int r = currentPosition();
      // The row after the deleted one moves into its place, so the same index is selected again.
      // Deleting the last of 5 rows, index 4, leaves 4 rows and selects index 3.
      if (model_->removeAt(r) && model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(qMin(r, model_->rowCount() - 1), 0));
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

namespace {

using Col = RecordPickerGrid::Column;

// A column showing `field`, named through its sheet table's declaration so that a misspelt
// one does not compile.
Col col(const char* header, std::string_view field) { return {QString::fromUtf8(header), sheetText(field)}; }

// The values follow the member order of Look: after the columns come editable, doubleClickPicks
// and reportsErrors. The remaining members keep their defaults, so the position is handed back.
RecordPickerGrid::Look ossLook() {
  // "Sözel" and "Sayisal" show the first answer pair of each section: the sheet table has no
  // fields of those names.
  constexpr const SheetTable& t = sheet_tables::OSGECICI;
  return {QStringLiteral("FrmGrid"),
          t.tableName(),
          {col("Dersane No", t.field("E_DERNO")), col("Ad Soyad", t.field("E_Adi")),
           col("Grup", t.field("E_Grno")), col("No", t.field("E_DERNO")), col("Kitap", t.field("E_Kt")),
           col("Sözel", t.field("E_CevSoz1")), col("Sayisal", t.field("E_CevSay1"))},
          false,
          true,
          true,
          QColor(0, 0, 192)};
}

// The last column has neither header nor field and stays blank.
RecordPickerGrid::Look dbsLook() {
  constexpr const SheetTable& t = sheet_tables::dbsOSGECICI;
  return {QStringLiteral("FrmGridD"),
          t.tableName(),
          {col("Ad Soyad", t.field("E_ADI")), col("Grup", t.field("E_GRNO")), col("No", t.field("E_DERNO")),
           col("Kit", t.field("E_KT")), col("Test", t.field("E_CEVSOS")), Col{QString(), QString()}},
          false,
          true,
          true,
          QColor(0, 192, 192)};
}

// Here rows can be edited, so a double click opens the cell editor instead of closing the dialog.
// A table that cannot be opened is not reported; the grid is just empty.
RecordPickerGrid::Look sbsLook() {
  constexpr const SheetTable& t = sheet_tables::FNGECICI;
  return {QStringLiteral("FrmGridF"),
          t.tableName(),
          {col("Dersane No", t.field("E_DERNO")), col("Adı Soyadı", t.field("E_Adi")),
           col("Grup", t.field("E_Grno")), col("Kitapçık", t.field("E_Kt")),
           col("Türkçe", t.field("E_CEVTUR")), col("Matematik", t.field("E_CEVMAT")),
           col("Fen Bilgisi", t.field("E_CevFen")), col("Sosyal Bilgiler", t.field("E_CEVSOS"))},
          true,
          false,
          false,
          QColor(192, 0, 0)};
}

}  // namespace

FrmGrid::FrmGrid(AppState& state, QWidget* owner)
    : RecordPickerGrid(state, state.mainDb, ossLook(), owner) {}

FrmGridD::FrmGridD(AppState& state, QWidget* owner)
    : RecordPickerGrid(state, state.dbsDb, dbsLook(), owner) {}

FrmGridF::FrmGridF(AppState& state, QWidget* owner)
    : RecordPickerGrid(state, state.mainDb, sbsLook(), owner) {}

}  // namespace vemor
