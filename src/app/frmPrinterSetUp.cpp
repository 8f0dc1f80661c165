/*
 * Lets the user choose a printer, copies and page range, and turns the result into a configured
 * QPrinter. ShowPrinterSetUp() runs the dialog, which fills the caller's PrinterChoice only when
 * printing is confirmed; printerFor() later builds the printer from that choice, either for a PDF
 * file or for an installed device. The current printer's name lives in AppState, so it carries
 * over from one dialog to the next. Orientation is set by the caller, not by the user.
 */
#include "app/frmPrinterSetUp.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>

#include "base/app_state.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "ui/box_text.h"
#include "ui/clsDialog.h"
#include "ui/twips.h"
#include "ui/screen_fit.h"

namespace vemor {
namespace {

// A file named in the state takes the place of the store kept under the organization and
// application names.
std::unique_ptr<QSettings> printerSettings(const AppState& state) {
  if (!state.printerSettingsFile.isEmpty())
    return std::make_unique<QSettings>(state.printerSettingsFile, QSettings::IniFormat);
  return std::make_unique<QSettings>(QCoreApplication::organizationName(),
                                     QCoreApplication::applicationName());
}

// A list set in the state replaces the system's printers. The fallback is static, so the returned
// reference stays valid after the call.
const PrinterList& printerList(const AppState& state) {
  static const SystemPrinters system;
  if (state.printers) return *state.printers;
  return system;
}

// Draws a 40 x 28 page for landscape or 28 x 40 for portrait.
QPixmap pagePicture(bool landscape) {
  QPixmap pm(48, 48);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(Qt::white);
  const QRect page = landscape ? QRect(4, 12, 40, 28) : QRect(10, 4, 28, 40);
  p.drawRect(page);
  p.setPen(QPen(Qt::gray, 1));
  // Text lines start 6 pixels below the top edge and stop short of the bottom. Landscape spans y
  // 12 to 39 and gets lines at 18, 23, 28 and 33; portrait gets six, from 10 to 35.
  for (int y = page.top() + 6; y < page.bottom() - 3; y += 5)
    p.drawLine(page.left() + 4, y, page.right() - 4, y);
  return pm;
}

// Capping before the cast keeps huge input within int: 40000 becomes 32767. There is no lower
// limit here, so print() passes only values of at least 1.
int pageValue(double v) {
  const double r = roundHalfEven(v);
  return r > 32767 ? 32767 : static_cast<int>(r);
}

}  // namespace

QList<PrinterEntry> SystemPrinters::printers() const {
  QList<PrinterEntry> out;
  for (const QPrinterInfo& p : QPrinterInfo::availablePrinters()) {
    const QString name = p.description().isEmpty() ? p.printerName() : p.description();
    out.append({name, p.makeAndModel(), p.printerName()});
  }
  return out;
}

// Must choose between description and name exactly as printers() does, since the result is
// compared with the deviceName of the entries. It is empty when the system has no default printer.
QString SystemPrinters::defaultPrinter() const {
  const QPrinterInfo d = QPrinterInfo::defaultPrinter();
  if (d.isNull()) return {};
  return d.description().isEmpty() ? d.printerName() : d.description();
}

frmPrinterSetUp::frmPrinterSetUp(AppState& state, PrinterChoice& choice, QWidget* owner)
    : QDialog(owner), state_(state), choice_(choice) {
  setObjectName(QStringLiteral("frmPrinterSetUp"));
  setWindowTitle(QStringLiteral("Printer Setup"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(twips(6495), twips(4500));
  // Set before anything else, so every way of closing the dialog other than a successful print()
  // counts as cancelled.
  choice_.cancelled = true;

  auto label = [this](const QString& text, int l, int t, int w) {
    auto* lb = new QLabel(text, this);
    placeTwips(lb, l, t, w, 255);
    return lb;
  };
  label(QStringLiteral("Printer:"), 120, 180, 855);
  printerChoice_ = new QComboBox(this);
  printerChoice_->setObjectName(QStringLiteral("cboPrinter"));
  printerChoice_->setEditable(true);
  // Text typed into the editable box must not become a printer entry of its own.
  printerChoice_->setInsertPolicy(QComboBox::NoInsert);
  placeTwips(printerChoice_, 1080, 120, 5175, 315);
  label(QStringLiteral("Type:"), 120, 600, 855);
  driverBox_ = new QLineEdit(this);
  driverBox_->setObjectName(QStringLiteral("txtDriver"));
  driverBox_->setReadOnly(true);
  driverBox_->setFrame(false);
  placeTwips(driverBox_, 1080, 570, 5175, 285);
  label(QStringLiteral("Port:"), 120, 960, 855);
  portBox_ = new QLineEdit(this);
  portBox_->setObjectName(QStringLiteral("txtPort"));
  portBox_->setReadOnly(true);
  portBox_->setFrame(false);
  placeTwips(portBox_, 1080, 930, 5175, 285);

  auto* fraOrientation = new QGroupBox(QStringLiteral("Yönlendirme"), this);
  fraOrientation->setObjectName(QStringLiteral("fraOrientation"));
  placeTwips(fraOrientation, 120, 1380, 3015, 1335);
  const char* orientCaptions[2] = {"Dikey", "Yatay"};
  for (int i = 0; i < 2; ++i) {
    orientationChoice_[i] = new QRadioButton(QString::fromUtf8(orientCaptions[i]), fraOrientation);
    orientationChoice_[i]->setObjectName(QStringLiteral("optOrien_%1").arg(i));
    // Disabled because the orientation comes from the caller; the buttons only display it.
    orientationChoice_[i]->setEnabled(false);
    placeTwips(orientationChoice_[i], 1080, 360 + i * 420, 1695, 315);
  }
  orientationPicture_ = new QLabel(fraOrientation);
  orientationPicture_->setObjectName(QStringLiteral("imgPrinterOrien"));
  placeTwips(orientationPicture_, 120, 360, 720, 720);

  auto* fraCopies = new QGroupBox(QStringLiteral("Kopya Sayısı"), this);
  fraCopies->setObjectName(QStringLiteral("fraCopies"));
  placeTwips(fraCopies, 3255, 1380, 3015, 1335);
  auto* imgCopies = new QLabel(fraCopies);
  imgCopies->setObjectName(QStringLiteral("imgCopies"));
  imgCopies->setPixmap(pagePicture(false));
  placeTwips(imgCopies, 120, 360, 720, 720);
  copiesBox_ = new QLineEdit(QStringLiteral("1"), fraCopies);
  copiesBox_->setObjectName(QStringLiteral("txtCopies"));
  placeTwips(copiesBox_, 1080, 480, 900, 315);
  copiesBox_->installEventFilter(this);
  copiesSpinner_ = new QScrollBar(Qt::Vertical, fraCopies);
  copiesSpinner_->setObjectName(QStringLiteral("VScroll"));
  // The same limits as in copiesChanged(); the two must agree or box and spinner would drift
  // apart.
  copiesSpinner_->setRange(1, 999);
  placeTwips(copiesSpinner_, 1980, 420, 255, 435);

  auto* frame1 = new QGroupBox(QStringLiteral("Yazdırma Aralığı"), this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  placeTwips(frame1, 120, 2835, 6150, 915);
  const char* rangeCaptions[2] = {"Tümü", "Sayfalar"};
  for (int i = 0; i < 2; ++i) {
    pageRange_[i] = new QRadioButton(QString::fromUtf8(rangeCaptions[i]), frame1);
    pageRange_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    placeTwips(pageRange_[i], 120 + i * 1320, 360, 1215, 315);
  }
  pageRange_[0]->setChecked(true);
  const char* pageCaptions[2] = {"İlk", "Son"};
  for (int i = 0; i < 2; ++i) {
    auto* l = new QLabel(QString::fromUtf8(pageCaptions[i]), frame1);
    placeTwips(l, 2880 + i * 1620, 390, 435, 255);
    pageBounds_[i] = new QLineEdit(frame1);
    pageBounds_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
    placeTwips(pageBounds_[i], 3360 + i * 1620, 360, 900, 315);
    // textEdited comes only from typing, not from text set by code, so entering a page number
    // switches from "Tümü" to "Sayfalar".
    connect(pageBounds_[i], &QLineEdit::textEdited, this, [this] { pageRange_[1]->setChecked(true); });
  }

  auto* cmdPrint = new QPushButton(QStringLiteral("Yazdır"), this);
  cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
  cmdPrint->setDefault(true);
  placeTwips(cmdPrint, 3240, 3930, 1455, 375);
  auto* cmdQuit = new QPushButton(QStringLiteral("İptal"), this);
  cmdQuit->setObjectName(QStringLiteral("cmdQuit"));
  placeTwips(cmdQuit, 4815, 3930, 1455, 375);
  connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
  connect(cmdQuit, &QPushButton::clicked, this, &frmPrinterSetUp::quit);

  connect(copiesBox_, &QLineEdit::textChanged, this, &frmPrinterSetUp::copiesChanged);
  connect(copiesSpinner_, &QScrollBar::valueChanged, this, [this](int v) {
    const QString t = QString::number(v);
    // Box and spinner update each other, and this test ends the exchange: with 12 in both there is
    // nothing left to set.
    if (copiesBox_->text() != t) setBoxText(copiesBox_, t);
  });
  connect(printerChoice_, &QComboBox::currentIndexChanged, this, &frmPrinterSetUp::printerChosen);

  // Load.
  centreOnScreen(this);
  const auto settings = printerSettings(state_);
  settings->beginGroup(QStringLiteral("Options"));
  // This stored name takes precedence over the current printer in the search below.
  preferred_ = settings->value(QStringLiteral("Printer"), QStringLiteral("None")).toString();
  setBoxText(copiesBox_, settings->value(QStringLiteral("Copies"), QStringLiteral("1")).toString());
  // Called directly because setting the text that is already there, "1" over "1", emits no
  // textChanged. It also pulls a stored count outside 1 to 999 back into range.
  copiesChanged();
  printers_ = printerList(state_).printers();
  // With no printers at all, the PDF entry becomes the only choice, and print() then asks for a
  // file.
  if (printers_.isEmpty()) printers_.append({kPdfPrinterEntry, QStringLiteral("PDF"), QString()});
  // A printer chosen earlier in the run is kept; the system default is used only when there is
  // none.
  if (state_.currentPrinter.isEmpty()) state_.currentPrinter = printerList(state_).defaultPrinter();
  int select = -1, current = -1;
  // The first item added to an empty box becomes current. Unblocked, that would run
  // printerChosen() and overwrite preferred_ and currentPrinter while the loop is still comparing
  // against them.
  printerChoice_->blockSignals(true);
  for (int i = 0; i < printers_.size(); ++i) {
    printerChoice_->addItem(printers_[i].deviceName);
    // Testing for a negative index keeps the first of several entries with the same name. With
    // printers A, B and C, B stored and C current, select becomes 1 and current 2, and B wins.
    if (select < 0 && printers_[i].deviceName == preferred_) select = i;
    if (current < 0 && printers_[i].deviceName == state_.currentPrinter) current = i;
  }
  if (select < 0) select = current;
  // The PDF entry is the last resort. If it isn't first either, the box stays empty and no printer
  // is preselected.
  if (select < 0 && printers_.first().deviceName == kPdfPrinterEntry) select = 0;
  // Cleared so that choosing entry 0 afterwards is still a change of index, which is what fills
  // the driver and port boxes.
  printerChoice_->setCurrentIndex(-1);
  printerChoice_->setEditText(QString());
  printerChoice_->blockSignals(false);
  if (select >= 0) setComboChoice(printerChoice_, select);
  // Repeated here because printerChosen() doesn't run when nothing was selected.
  orientationChosen(choice_.orientation == 2 ? 2 : 1);
}

// Searches by the name in AppState, not by the text in the combo box, and gives null when no entry
// matches. The pointer refers into printers_, so it is valid only while that list is unchanged.
const PrinterEntry* frmPrinterSetUp::currentEntry() const {
  for (const PrinterEntry& p : printers_)
    if (p.deviceName == state_.currentPrinter) return &p;
  return nullptr;
}

// Stores the printer in AppState right away, so the choice outlasts a cancelled dialog. An index
// of -1, meaning no selection, changes nothing.
void frmPrinterSetUp::printerChosen(int index) {
  if (index < 0) return;
  const QString text = printerChoice_->itemText(index);
  for (const PrinterEntry& p : printers_) {
    if (p.deviceName != text) continue;
    state_.currentPrinter = p.deviceName;
    setBoxText(driverBox_, p.driver);
    setBoxText(portBox_, p.port);
    preferred_ = text;
    orientationChosen(choice_.orientation == 2 ? 2 : 1);
    return;
  }
}

void frmPrinterSetUp::orientationChosen(int orientation) {
  // 2 means landscape and everything else becomes 1, portrait, which keeps the button index below
  // at 0 or 1.
  orientation_ = orientation == 2 ? 2 : 1;
  orientationChoice_[orientation_ - 1]->setChecked(true);
  orientationPicture_->setPixmap(pagePicture(orientation_ == 2));
}

// Correcting the text emits textChanged and so calls this method again; the inner call moves the
// spinner, and the outer one must return without using its outdated value. For 1000 the box
// becomes "999" and the inner call sets the spinner to 999.
void frmPrinterSetUp::copiesChanged() {
  const double v = numericValue(copiesBox_->text());
  if (v > 999) {
    copiesBox_->setText(QStringLiteral("999"));
    return;
  }
  if (v < 1) {
    copiesBox_->setText(QStringLiteral("1"));
    return;
  }
  copiesSpinner_->setValue(static_cast<int>(roundHalfEven(v)));
}

bool frmPrinterSetUp::eventFilter(QObject* watched, QEvent* e) {
  if (watched == copiesBox_ && e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      // Enter moves on to the next field. Consuming the key keeps it from pressing the default
      // print button while the count is being typed.
      focusNextChild();
      return true;
    }
    const QString t = k->text();
    // Only a key that yields exactly one digit from 0 to 9 gets through to the box.
    if (t.size() != 1 || t[0] < u'0' || t[0] > u'9') return true;
  }
  return QDialog::eventFilter(watched, e);
}

// Both early exits come before choice_ is touched, so a missing first page or an abandoned file
// dialog leaves it cancelled and this dialog open.
bool frmPrinterSetUp::print() {
  // The pair 1 and 32767 stands for the whole document; printerFor() tests for exactly these
  // values.
  int first = 1, last = 32767;
  if (pageRange_[1]->isChecked()) {
    const double f = numericValue(pageBounds_[0]->text());
    if (f < 1) {
      state_.messages->show(QStringLiteral("Lütfen sayfa numarasını yazın"), MsgButtons::Ok);
      return false;
    }
    const double l = numericValue(pageBounds_[1]->text());
    first = pageValue(f);
    // Without a usable last page only the first one is printed: 5 and an empty box give 5 to 5.
    last = pageValue(l >= 1 ? l : f);
  }
  const PrinterEntry* p = currentEntry();
  QString pdf;
  if (p && p->deviceName == kPdfPrinterEntry) {
    clsDialog dlg(state_);
    // The filter is a description and a pattern, each ended by a null character.
    pdf = dlg.ShowSave(QStringLiteral("PDF dosyası olarak kaydet"), state_.programFolder,
                       QStringLiteral("PDF Dosyaları") + QChar(0) + QStringLiteral("*.pdf") +
                           QChar(0),
                       QStringLiteral("pdf"));
    if (pdf.isEmpty()) return false;
  }
  choice_.firstPage = first;
  choice_.lastPage = last;
  choice_.cancelled = false;
  // Driver and port come from the entry of the current printer, and stay empty when there is none,
  // while the device name is taken from the text in the box.
  choice_.driverName = p ? p->driver : QString();
  choice_.port = p ? p->port : QString();
  choice_.deviceName = printerChoice_->currentText();
  choice_.orientation = orientation_;
  const double c = numericValue(copiesBox_->text());
  // Clamps again to 1 to 999, so the stored count doesn't depend on the box having been corrected.
  choice_.copies = c < 1 ? 1 : c > 999 ? 999 : static_cast<int>(roundHalfEven(c));
  choice_.pdfFile = pdf;
  accept();
  return true;
}

void frmPrinterSetUp::quit() {
  choice_.cancelled = true;
  reject();
}

bool ShowPrinterSetUp(AppState& state, PrinterChoice& choice, QWidget* owner) {
  frmPrinterSetUp dlg(state, choice, owner);
  dlg.exec();
  // The result is read from the flag rather than from exec(), since print() is what clears it.
  return !choice.cancelled;
}

// Gives null, after a message, when the chosen device is gone, so callers must test the result. A
// PDF choice skips that check because it needs no installed device.
std::unique_ptr<QPrinter> printerFor(AppState& state, const PrinterChoice& choice) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!choice.pdfFile.isEmpty()) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(choice.pdfFile);
  } else {
    bool found = false;
    // The list is fetched anew, as a printer may have been removed since the dialog closed. Port
    // and name must both match the same entry.
    for (const PrinterEntry& p : printerList(state).printers())
      found = found || (p.port == choice.port && p.deviceName == choice.deviceName);
    if (!found) {
      state.messages->show(
          QStringLiteral("Seçilen yazıcı (%1) artık kurulu değil.").arg(choice.deviceName) +
              kLineBreak + QStringLiteral("Yazdırılamadı."),
          MsgButtons::Ok, MsgIcon::Warning);
      return nullptr;
    }
    // Here port carries the system's printer name, which can differ from the description shown to
    // the user.
    printer->setPrinterName(choice.port);
  }
  printer->setPageOrientation(choice.orientation == 2 ? QPageLayout::Landscape
                                                      : QPageLayout::Portrait);
  printer->setCopyCount(choice.copies);
  printer->setCollateCopies(true);
  // For the whole document the range is left unset. A choice of 3 to 3 sets a page range and
  // prints just that page.
  if (choice.firstPage != 1 || choice.lastPage != 32767) {
    printer->setPrintRange(QPrinter::PageRange);
    printer->setFromTo(choice.firstPage, choice.lastPage);
  }
  return printer;
}

PrinterChoice AppPrinterDialog::choose(QWidget* owner, int orientation) {
  PrinterChoice choice;
  choice.orientation = orientation;
  // A cancelled choice is still returned, so callers must look at its flag before using the other
  // values.
  if (!ShowPrinterSetUp(state_, choice, owner)) choice.cancelled = true;
  // The preview prints in the orientation its report was designed for.
  choice.orientation = orientation;
  return choice;
}

}  // namespace vemor
