/*
 * Builds the button panels for three exam types and turns each click into a preview window, a
 * written file or a message. The base class lays the buttons out and owns the sort box; the
 * derived constructors fill it through addButton. A typical click sets the wait cursor, passes the
 * sort box's text to the exam type's sort function, which works on the shared AppState, and then
 * opens a preview or runs an export. The sort choice has to come before the output, because
 * previews and exports take their order from that state. The wait cursor must be gone before a
 * dialog or message asks for the user's attention.
 */
#include "reports/ListsPanels.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "base/app_state.h"
#include "base/messages.h"
#include "data/database.h"
#include "reports/lists/list_exports.h"
#include "reports/lists/list_shapes.h"
#include "reports/spreadsheet/open_workbook.h"
#include "ui/clsDialog.h"
#include "reports/ReportPreviewForm.h"
#include "reports/cards/card_windows.h"
#include "reports/preview_windows.h"
#include "reports/sort_orders.h"
#include "ui/twips.h"
#include "ui/WindowColours.h"

namespace vemor {

namespace {
// Four columns across the work area, so that a panel of up to twenty buttons ends above the
// graphs panel, which the main window shows beside it.
constexpr int kColumns = 4, kButtonWidth = 3045, kButtonHeight = 450, kGap = 60, kTop = 600, kLeft = 120;

// Override cursors form a stack and each hourglass() pushes one more, so a single restore could
// leave an older wait cursor showing. Emptying the stack also makes a second call harmless, which
// the export commands rely on: they restore before their dialogs and RunDbsListCommand restores
// once more at its end.
void restorePointer() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}
}  // namespace

ListsPanel::ListsPanel(AppState& state, QWidget* parent, const QString& name, QColor colour, const QString& boxName,
                       const QStringList& items)
    : QFrame(parent), state_(state) {
  setObjectName(name);
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  setWindowColours(this, colour);
  auto* label = new QLabel(QStringLiteral("Sıralama Şeklini Seçin :"), this);
  label->setObjectName(QStringLiteral("LabelSiralama"));
  // On the dark red of FEN/SBS black cannot be read: the light captions of the dark windows.
  if (qGray(colour.rgb()) < 100) {
    // The grey value decides, not the exam type: the FEN red (C0, 0, 0) comes to 66 and gets the
    // yellow caption, while the DBS colour comes to 126 and the ÖSS colour to 171, so both keep
    // the palette's own.
    QPalette lp = label->palette();
    lp.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0x00));
    label->setPalette(lp);
  }
  placeTwips(label, kLeft, 150, 2400, 300);
  sortBox_ = new QComboBox(this);
  sortBox_->setObjectName(boxName);
  sortBox_->addItems(items);
  sortBox_->setCurrentIndex(-1);  // nothing chosen: an empty text
  placeTwips(sortBox_, kLeft + 2500, 100, 3500, 360);
  hide();
}

QPushButton* ListsPanel::button(const QString& name) const { return findChild<QPushButton*>(name); }

// When the box has no such item findText gives -1, which leaves nothing chosen, as after
// construction.
void ListsPanel::resetSortChoice() { sortBox_->setCurrentIndex(sortBox_->findText(QStringLiteral("Adı Soyadı"))); }

// Places the button in the next free cell, row by row, so the order of the calls is the order on
// the panel. With four buttons present the fifth gets column 0, row 1: left 120, top 600 + 510 =
// 1110 twips. An empty onClick is left unconnected, since calling an empty std::function would
// throw.
void ListsPanel::addButton(const QString& name, const QString& caption, std::function<void()> onClick) {
  auto* b = new QPushButton(caption, this);
  b->setObjectName(name);
  const int col = buttons_ % kColumns, row = buttons_ / kColumns;
  placeTwips(b, kLeft + col * (kButtonWidth + kGap), kTop + row * (kButtonHeight + kGap), kButtonWidth, kButtonHeight);
  ++buttons_;
  if (onClick) connect(b, &QPushButton::clicked, this, std::move(onClick));
  // Rounded up, so a row begun counts in full: 13 buttons need (13 + 3) / 4 = 4 rows. The size is
  // set again after each button, so the panel fits whatever has been added so far, and no closing
  // call is needed.
  const int rows = (buttons_ + kColumns - 1) / kColumns;
  setFixedSize(twips(2 * kLeft + kColumns * kButtonWidth + (kColumns - 1) * kGap),
               twips(kTop + rows * (kButtonHeight + kGap) + kLeft));
}

// Takes the next cell like any other button, so it is added last to stand at the end of the grid.
void ListsPanel::addCloseButton(const QString& name) {
  addButton(name, QStringLiteral("&Kapat"), [this] {
    if (state_.mainWindow) state_.mainWindow->enableMainFrames();
    hide();
  });
}

// Tests the descriptor before showPreview does, so that these panels answer with
// kNotAddedYetMessage instead of the preview's own message. Callers arrive with the wait cursor
// set: notAddedYet takes it off on this path, and the preview form on the other.
void ListsPanel::openPreview(const QString& window) {
  const PreviewDescriptor* d = findPreviewWindow(window);
  if (!d || !d->makeDefinition) {
    notAddedYet();
    return;
  }
  ReportPreviewForm::showPreview(state_, window, nullptr);
}

void ListsPanel::notReady() {
  restorePointer();
  if (state_.messages) state_.messages->show(kNotReadyMessage);
}

void ListsPanel::openWorkbook(const QString& path) { openWrittenWorkbook(state_, path); }

void ListsPanel::notAddedYet() {
  restorePointer();
  if (state_.messages) state_.messages->show(kNotAddedYetMessage);
}

namespace {
QStringList itemsOf(const QList<SortOrder>& orders) {
  QStringList items;
  for (const SortOrder& o : orders) items << o.item;
  return items;
}
// Pushes a cursor that stays until restorePointer empties the stack, so a path that starts here
// must end in one, its early returns included.
void hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
}  // namespace

DbsListsPanel::DbsListsPanel(AppState& state, QWidget* parent)
    : ListsPanel(state, parent, QStringLiteral("Frame9"), QColor(0x00, 0xC0, 0xC0), QStringLiteral("Combo6_0"),
                 itemsOf(dbsSortOrders())) {
  // Returns the click handler. The inner lambda copies the two pointers, because the outer one is
  // gone when the constructor ends; they point to string literals, which live as long as the
  // program. groupedListFlag is read at the click, not here, so a later change of the setting
  // picks the other window.
  auto list = [this](const char* grouped, const char* plain) {
    return [this, grouped, plain] {
      hourglass();
      selectSortOrder();
      openPreview(QString::fromLatin1(state_.groupedListFlag != 0 ? grouped : plain));
    };
  };
  auto card = [this](const char* window) {
    return [this, window] {
      hourglass();
      selectSortOrder();
      openPreview(QString::fromLatin1(window));
    };
  };
  addButton(QStringLiteral("Command22"), QStringLiteral("&Liste"), list("PreListeD1", "PreListeD"));
  addButton(QStringLiteral("Command37"), QStringLiteral("Sadece &Numara Olan Liste"), list("PreListeD1No", "PreListeDNo"));
  addButton(QStringLiteral("Command51_0"), QStringLiteral("Ka&rne"), card("PreKarneD"));
  addButton(QStringLiteral("Command23"), QStringLiteral("Karne (&Grafikli)"), card("PreKarneD2"));
  addButton(QStringLiteral("Command51_1"), QStringLiteral("M&atbu Karne (Madde)"), card("PreKarneDMatbu"));
  addButton(QStringLiteral("Command51_2"), QStringLiteral("Karne &Çizgili (Madde)"), card("PreKarneDDuz"));
  int i = 0;
  for (const char* caption : {"Liste &Dosya", "&MEM Excel", "Liste (Metin &Biçemi)", "İki &Sınav Listesi",
                              "Numara &Not Excel", "&Excel Liste"}) {
    // The handler copies i, so each button keeps its own number while the loop counts on. The
    // order of the captions must match the cases of RunDbsListCommand: "&MEM Excel" is second,
    // becomes Command28_1 and runs case 1, writeMem.
    addButton(QStringLiteral("Command28_%1").arg(i), QString::fromUtf8(caption), [this, i] { RunDbsListCommand(i); });
    ++i;
  }
  addCloseButton(QStringLiteral("Command20"));
}

void DbsListsPanel::selectSortOrder() { SelectDbsSortOrder(state_, sortBox()->currentText()); }

// The commands restore the pointer themselves before they open a dialog or message; the restore at
// the end covers the paths that return without doing so, such as exportListAsPdf when its window
// is not found.
void DbsListsPanel::RunDbsListCommand(int index) {
  hourglass();
  selectSortOrder();
  switch (index) {
    case 0: exportListAsPdf(); break;
    case 1: writeMem(); break;
    case 2: writeTextList(); break;
    case 3:
      // The exam choice lives with the exam records; the main window hands it over.
      restorePointer();
      if (!state_.commands.run(QStringLiteral("SecondExamChoice"))) notReady();
      break;
    case 4: writeNumberWorkbook(); break;
    case 5: writeExcelList(); break;
    default: break;
  }
  restorePointer();
}

namespace {
// Opens a database of the program folder for one command. The caller owns it, so it closes when
// the command returns; the callers take a null result as a database that did not open.
std::unique_ptr<Database> openOwn(const AppState& state, const char* file) {
  return Database::open(QDir(state.programFolder).filePath(QString::fromLatin1(file)));
}
}  // namespace

// The list as PDF, with no preview: the plain list's exam line has no description.
void DbsListsPanel::exportListAsPdf() {
  const bool grouped = state_.groupedListFlag != 0;
  const PreviewDescriptor* found = findPreviewWindow(grouped ? QStringLiteral("PreListeD1") : QStringLiteral("PreListeD"));
  if (!found) return;
  // A copy, so the changes below do not reach the descriptor that the preview windows use. With
  // offerExport left on, load() would ask for a file name itself and saveAsPdf() below would ask a
  // second time.
  PreviewDescriptor d = *found;
  d.offerExport = false;
  if (!grouped) d.fillTexts = [](Report& r, const AppState& s) { fillDbsListTexts(r, s, false); };
  ReportPreviewForm form(state_, d);
  // The form lives on the stack and is never shown; it serves to read the rows and lay out the
  // pages. A false result needs no message here, as load() has dealt with the failure or the user
  // has cancelled a parameter question.
  if (!form.load()) return;
  restorePointer();
  form.saveAsPdf();
}

void DbsListsPanel::writeTextList() {
  auto db = openOwn(state_, "dbs.mdb");
  // A database that does not open and results that cannot be read both end as nullopt, so one test
  // and one message serve the two cases.
  const auto rows = db ? dbsResultRows(state_, *db, {}) : std::nullopt;
  restorePointer();
  if (!rows) {
    if (state_.messages) state_.messages->show(kNotEvaluatedMessage);
    return;
  }
  clsDialog dialog(state_);
  // The filter is one string of label and pattern pairs, each part closed by a null character. The
  // nulls are added as QChar(0) so that they become part of the QString instead of ending it.
  const QString filter = QStringLiteral("Metin Dosyaları") + QChar(0) + QStringLiteral("*.txt") + QChar(0) +
                         QStringLiteral("Veri Dosyaları") + QChar(0) + QStringLiteral("*.dat") + QChar(0) +
                         QStringLiteral("Tüm Dosyalar") + QChar(0) + QStringLiteral("*.*") + QChar(0);
  const QString path = dialog.ShowSave(QStringLiteral("Dosya Aç"), {}, filter, QStringLiteral("txt"));
  // An empty path means that no file was chosen: the command ends quietly and writes nothing.
  if (path.isEmpty()) return;
  const ExportOutcome out = writeNumberScoreList(*rows, state_.settings.studentNoWidth, path);
  if (!out.ok && state_.messages) state_.messages->show(out.message);
}

void DbsListsPanel::writeNumberWorkbook() {
  auto db = openOwn(state_, "dbs.mdb");
  // Here the rows are asked for by reportSortIndex, so selectSortOrder must have run before;
  // RunDbsListCommand sees to that.
  const auto rows = db ? dbsResultRows(state_, *db, state_.reportSortIndex) : std::nullopt;
  restorePointer();
  if (!rows) {
    if (state_.messages) state_.messages->show(kNotEvaluatedMessage);
    return;
  }
  clsDialog dialog(state_);
  const QString filter = QStringLiteral("Excel Dosyaları") + QChar(0) + QStringLiteral("*.xlsx") + QChar(0);
  QString path = dialog.ShowSave(QStringLiteral("Excel Olarak Kaydet"), {}, filter, QStringLiteral("xlsx"));
  if (path.isEmpty()) return;
  // Adds the ending only where it is absent, in any case of letters: "liste" becomes "liste.xlsx",
  // "LISTE.XLSX" stays as it is.
  if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) path += QStringLiteral(".xlsx");
  const ExportOutcome out = writeNumberListWorkbook(state_, *rows, path);
  if (!out.ok && state_.messages) state_.messages->show(out.message);
}

void DbsListsPanel::writeMem() {
  auto db = openOwn(state_, "dbs.mdb");
  // A database that does not open is turned into a failed outcome with its own message, so the
  // line below can show out.message for success and failure alike.
  const ExportOutcome out = db ? writeMemWorkbook(state_, *db) : ExportOutcome{false, {}, kNotEvaluatedMessage};
  restorePointer();
  if (state_.messages) state_.messages->show(out.message);
}

void DbsListsPanel::writeExcelList() {
  auto db = openOwn(state_, "dbs.mdb");
  // Unlike writeMem, success shows no message: the workbook is opened instead, and only a failure
  // speaks.
  const ExportOutcome out =
      db ? writeDbsExcelList(state_, *db, QDateTime::currentDateTime()) : ExportOutcome{false, {}, kNotEvaluatedMessage};
  restorePointer();
  if (!out.ok) {
    if (state_.messages) state_.messages->show(out.message);
    return;
  }
  openWorkbook(out.path);
}

FenListsPanel::FenListsPanel(AppState& state, QWidget* parent)
    : ListsPanel(state, parent, QStringLiteral("Frame7"), QColor(0xC0, 0x00, 0x00), QStringLiteral("Combo4"),
                 itemsOf(fenSortOrders())) {
  addButton(QStringLiteral("Command32"), QStringLiteral("Liste &Excel"), [this] { ExportFenListToExcel(); });
  // Lists and cards that no report of the program prints: the sort order is handed over.
  for (const auto& [name, caption] :
       {std::pair{"Command15", "&Liste (Fen Ağırlıklı)"}, {"Command16", "Kar&ne (Fen Ağırlıklı)"},
        {"Command12", "&Matbu Karne (Fen Ağırlıklı Eski Tip)"}, {"Command29", "&Başarı Liste"},
        {"Command38", "&Liste (Toplam ve Fen Puan)"}, {"Command39", "Liste (&Toplam Puan Yok)"},
        {"Command40", "Der&s Listesi (Üniteler)"}, {"Command42", "&Liste (Doğru, Yanlış, Net)"},
        {"Command47", "Kar&ne (Toplam Ağırlıklı)"}, {"Command48", "SBS &LİSTE (Toplam Ağırlıklı)"},
        {"Command57", "&Matbu Karne   (Yeni Tip)"},
        {"Command61", "&Liste (Toplam ve Fen Puan)\nTC Kimlik No ve Telefon No"},
        {"Command62", "   Ders Listesi      (D, Y, N)"}, {"Command67", "SBS (&Doğru, Yanlış, Net)"},
        {"Command68", "SBS Başarı Liste"}, {"Command69", "SBS &LİSTE (Okul Kodu)"},
        {"Command70", "&Matbu Karne  (Madde Analizi)"}})
    addButton(QString::fromLatin1(name), QString::fromUtf8(caption), [this] {
      // The buttons of this loop share one handler that captures nothing but the panel; name and
      // caption serve only to build them. notReady takes the wait cursor off again.
      hourglass();
      selectSortOrder();
      notReady();
    });
  addCloseButton(QStringLiteral("Command17"));
}

void FenListsPanel::selectSortOrder() { SelectFenSortOrder(state_, sortBox()->currentText()); }

// The writer receives only the state and the database, so the order chosen in the sort box can
// reach it only through the state: selectSortOrder has to come first. The message is shown for
// success and failure alike.
void FenListsPanel::ExportFenListToExcel() {
  selectSortOrder();
  auto db = openOwn(state_, "vemor.mdb");
  const ExportOutcome out = db ? writeFenResultsWorkbook(state_, *db) : ExportOutcome{false, {}, kNotEvaluatedMessage};
  if (state_.messages) state_.messages->show(out.message);
}

OssListsPanel::OssListsPanel(AppState& state, QWidget* parent)
    : ListsPanel(state, parent, QStringLiteral("Frame3"), QColor(0xFF, 0x80, 0x80), QStringLiteral("Combo2"),
                 itemsOf(ossSortOrders())) {
  // Builds a click handler for one preview window; the window name is copied into it, so it
  // outlives this constructor.
  auto card = [this](const char* window) {
    return [this, window] {
      hourglass();
      selectSortOrder();
      openPreview(QString::fromLatin1(window));
    };
  };
  addButton(QStringLiteral("Command3"), QStringLiteral("Genel &Liste"), [this] {
    hourglass();
    selectSortOrder();
    // The flag is read at the click, so the panel need not be rebuilt when grouping is switched on
    // or off.
    openPreview(state_.groupedListFlag != 0 ? QStringLiteral("PreListe1") : QStringLiteral("PreListe"));
  });
  addButton(QStringLiteral("Command4"), QStringLiteral("Kar&ne"), card("PreKarne"));
  addButton(QStringLiteral("Command21"), QStringLiteral("&Matbu Karne"), card("PreKarneMatbu"));
  addButton(QStringLiteral("Command56"), QStringLiteral("Matbu Karne (&Grafikli)"), card("PreKarneMatbu2"));
  // Lists that no report of the program prints yet: the sort order is handed over all the same.
  for (const auto& [name, caption] :
       {std::pair{"Command13", "&Sayısal - 1 Bölüm"}, {"Command14", "Sözel - 1 Bölüm"},
        {"Command25", "S&ayısal - 2 Tüm Dersler"}, {"Command26", "Sö&zel - 2 Tüm Dersler"},
        {"Command27", "Tüm &Dersler"}, {"Command63", "Eşit Ağırlıklı 2 Tüm Dersler"},
        {"Command64", "Sözel - 1  Dersler"}, {"Command66", "Sözel - 1  Sayısal - 1\nEşit Ağırlıklı - 1 Tüm Dersler"}})
    addButton(QString::fromLatin1(name), QString::fromUtf8(caption), [this] {
      selectSortOrder();
      notReady();
    });
  addButton(QStringLiteral("Command65"), QStringLiteral("Sayısal - 1 Dersler"), [this] {
    if (state_.messages) state_.messages->show(kNotReadyMessage);
  });
  addButton(QStringLiteral("Command41"), QStringLiteral("Matematik Ünite Listesi"), {});
  addButton(QStringLiteral("Command43"), QStringLiteral("Türkçe Ünite Listesi"), {});
  addCloseButton(QStringLiteral("Command5"));
}

void OssListsPanel::selectSortOrder() { SelectOssSortOrder(state_, sortBox()->currentText()); }

}  // namespace vemor
