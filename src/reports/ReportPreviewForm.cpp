/*
 * Turns a preview descriptor into a window: it reads the rows, lays the report out as pages, and
 * shows, prints or saves those pages. The work is done in load(), which must succeed before the
 * form is shown or exported and which closes the form itself when it fails. Printing and PDF
 * output use only the finished pages, so they still work once the databases have been released.
 * Descriptors with a toolbar open as modal windows that hold up the caller; the others open beside
 * the main window, one visible window per name.
 */
#include "reports/ReportPreviewForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>

#include "base/app_state.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/exam_tables.h"
#include "report_engine/report_painter.h"
#include "reports/PrinterDialog.h"
#include "reports/ReportViewer.h"
#include "reports/preview_opener.h"
#include "ui/clsDialog.h"
#include "ui/screen_fit.h"
#include "ui/twips.h"

namespace vemor {

namespace {
// Both the height of the toolbar and the side of its square buttons. The constructor, sizeHint and
// resizeEvent share it, so the viewer begins exactly where the buttons end.
constexpr int kToolbarTwips = 615;

QString databaseFile(PreviewDatabase database) {
  return database == PreviewDatabase::Dbs      ? QStringLiteral("dbs.mdb")
         : database == PreviewDatabase::Rehber ? QStringLiteral("rehber.mdb")
                                               : QStringLiteral("vemor.mdb");
}

void restorePointer() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// A printer: the sheet going in at the top, the body, the printed sheet coming out.
QIcon drawnPrinterIcon() {
  QPixmap pm(64, 64);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 60), 3));
  p.setBrush(Qt::white);
  // The drawing order matters, as later shapes cover earlier ones: the body starts at y 22 and
  // hides the foot of the paper, which reaches 24; the printed sheet starts at 38 and covers the
  // body's lower edge at 46.
  p.drawRect(18, 6, 28, 18);                          // paper going in
  p.setBrush(QColor(150, 155, 165));
  p.drawRoundedRect(6, 22, 52, 24, 5, 5);             // body
  p.setBrush(QColor(90, 200, 90));
  p.drawEllipse(QPointF(49, 30), 2.5, 2.5);           // the lamp
  p.setBrush(Qt::white);
  p.drawRect(16, 38, 32, 22);                         // printed sheet
  p.setPen(QPen(QColor(60, 60, 60), 2));
  for (int y : {45, 50, 55}) p.drawLine(21, y, 43, y);
  // The painter has to finish with the pixmap before the icon takes it.
  p.end();
  return QIcon(pm);
}

// What a PDF viewer's title bar and a print queue show: the window's caption and the heading
// the report prints ("Liste - 2010-2011 DENEME SINAVI").
QString documentTitle(const QString& caption, const ReportPages& pages, const QString& heading) {
  // Searches the pages in order and takes the first text of the heading that is not blank;
  // simplified() turns line breaks and runs of spaces into single spaces, as a title needs. With
  // no heading, or only blank ones, the caption stands alone.
  if (!heading.isEmpty())
    for (int p = 0; p < pages.count(); ++p)
      for (const QString& text : pages.texts(p, heading))
        if (!text.trimmed().isEmpty()) return caption + QStringLiteral(" - ") + text.simplified();
  return caption;
}
}  // namespace

ReportPreviewForm::ReportPreviewForm(AppState& state, PreviewDescriptor descriptor, QWidget* owner)
    : QDialog(owner), state_(state), descriptor_(std::move(descriptor)) {
  setObjectName(descriptor_.window);
  setWindowTitle(descriptor_.caption);
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  if (descriptor_.toolbar) {
    toolbar_ = new QWidget(this);
    const QIcon printer = QIcon::fromTheme(QStringLiteral("document-print"), drawnPrinterIcon());
    toolbar_->setObjectName(QStringLiteral("Picture1"));
    // The index is both part of the object name and the command that PrintFromPreview receives: 4
    // prints, 7 closes. Another number would give a button that does nothing.
    auto tool = [this](int index, int left, const QString& tip, const QIcon& icon) {
      auto* b = new QToolButton(toolbar_);
      b->setObjectName(QStringLiteral("Picture2_%1").arg(index));
      b->setToolTip(tip);
      b->setIcon(icon);
      b->setIconSize(QSize(twips(kToolbarTwips) - 8, twips(kToolbarTwips) - 8));
      b->setAutoRaise(true);
      placeTwips(b, left, 0, kToolbarTwips, kToolbarTwips);
      connect(b, &QToolButton::clicked, this, [this, index] { PrintFromPreview(index); });
    };
    tool(4, 0, QStringLiteral("Yazdır"), printer);
    tool(7, 1440, QStringLiteral("Çıkış"),
         QIcon::fromTheme(QStringLiteral("application-exit"), style()->standardIcon(QStyle::SP_DialogCloseButton)));
    auto* label = new QLabel(toolbar_);
    label->setObjectName(QStringLiteral("Label1"));
    placeTwips(label, 2400, 0, 4000, kToolbarTwips);
  }
  viewer_ = new ReportViewer(this);
  // Printing is offered in one place: by the toolbar where there is one, otherwise by the viewer.
  // The viewer's signal is connected in both cases and sends the same command 4.
  viewer_->setPrintVisible(!descriptor_.toolbar);
  connect(viewer_, &ReportViewer::savePdfRequested, this, [this] { saveAsPdf(); });
  connect(viewer_, &ReportViewer::printRequested, this, [this] { PrintFromPreview(4); });
}

ReportPreviewForm::~ReportPreviewForm() = default;

void ReportPreviewForm::showPreview(AppState& state, const QString& window, QWidget* owner,
                                    const RowFilter& selection) {
  const PreviewDescriptor* d = findPreviewWindow(window);
  if (!d || !d->makeDefinition) {
    restorePointer();
    if (state.messages) state.messages->show(kNotReadyMessage);
    return;
  }
  showPreview(state, *d, owner, selection);
}

void ReportPreviewForm::showPreview(AppState& state, const PreviewDescriptor& descriptor, QWidget* owner,
                                    const RowFilter& selection) {
  const PreviewDescriptor* d = &descriptor;
  const QString& window = d->window;
  // A window without a toolbar is not modal, so it may still be open when it is asked for again.
  // It is then brought to the front as it stands, with no new load, and the wait cursor, which
  // load() would otherwise clear, is taken off here.
  if (!d->toolbar) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* open = qobject_cast<ReportPreviewForm*>(w);
      if (open && open->objectName() == window && open->isVisible()) {
        restorePointer();
        open->raise();
        open->activateWindow();
        return;
      }
    }
  }
  auto* form = new ReportPreviewForm(state, *d, d->toolbar ? owner : nullptr);
  // Nothing keeps the pointer, so the form has to delete itself. The attribute must be set before
  // load(), which closes the form on failure, and the selection too, since load() hands it to the
  // report.
  form->setAttribute(Qt::WA_DeleteOnClose);
  form->setSelection(selection);
  if (!form->load()) return;  // closed and deleted itself
  // What the window restores to, and how a platform that maximises nothing shows it.
  fitToScreen(form, form->sizeHint());
  if (d->toolbar) {
    // Modality takes effect when a window is shown, so it is set first. exec() returns once the
    // window is closed, and by then the form has been deleted: it must not be touched afterwards.
    form->setWindowModality(Qt::WindowModal);
    form->showMaximized();
    form->exec();
  } else {
    form->showMaximized();
  }
}

// Works in stages: open the database and get the main rows, open the further tables, build and
// fill the report, ask its parameters, lay out the pages. A failure in the early stages only sets
// `failed`, so that one message covers them. Returns false after closing the form, which a form
// with WA_DeleteOnClose does not survive.
bool ReportPreviewForm::load() {
  const QString folder = state_.programFolder;
  // The folder is made current in any case; folderFailureCloses only decides whether a failure to
  // do so stops the report.
  bool failed = !QDir::setCurrent(folder);
  if (!descriptor_.folderFailureCloses) failed = false;

  // A databaseFor function, where given, decides by the current state and overrides the fixed
  // database.
  const PreviewDatabase database =
      descriptor_.databaseFor ? descriptor_.databaseFor(state_) : descriptor_.database;
  db_ = Database::open(QDir(folder).filePath(databaseFile(database)));
  RowSet rows;
  if (!db_) {
    failed = true;
  } else if (descriptor_.readRows) {
    // The main rows come from the first source the descriptor names: its own reader, then a fixed
    // table, then the results table of the current exam.
    if (!descriptor_.readRows(*db_, state_, &rows)) failed = true;
  } else if (!descriptor_.fixedTable.isEmpty()) {
    if (openReportTable(*db_, descriptor_.fixedTable, descriptor_.fixedIndex, &rows) != TableOpen::Ok) failed = true;
  } else {
    const auto table = perExamTable(descriptor_.resultsPrefix, descriptor_.resultsNo
                                                                   ? descriptor_.resultsNo(state_)
                                                                   : state_.examNo(descriptor_.examType));
    const QString index =
        descriptor_.resultsIndex.isEmpty() ? state_.reportSortIndex : descriptor_.resultsIndex;
    // No exam number names no table; the sort index must be one of the table's own.
    if (!table || index.isEmpty() || openReportTable(*db_, *table, index, &rows) != TableOpen::Ok)
      failed = true;
  }

  // Further tables: one that does not open leaves its part of the report empty, unless the
  // window needs it.
  struct Extra {
    // Points into descriptor_.tables, the form's own copy, which must not change while the extras
    // are in use.
    const PreviewTable* table;
    RowSet rows;
  };
  QList<Extra> extras;
  if (!failed && db_) {
    for (const PreviewTable& t : descriptor_.tables) {
      const QString no = t.examNo ? t.examNo(state_) : state_.examNo(descriptor_.examType);
      const auto name = t.perExam ? perExamTable(t.name, no) : std::optional<QString>(t.name);
      Database* db = db_.get();
      if (t.database && *t.database != database) {
        if (!otherDb_) otherDb_ = Database::open(QDir(folder).filePath(databaseFile(*t.database)));
        db = otherDb_.get();
      }
      const QString index = t.sortIndex ? state_.reportSortIndex : t.index;
      RowSet extra;
      // An empty index is refused only for a table that follows the chosen sort order; for the
      // others it is passed on as the descriptor gives it. The tests run from left to right, so db
      // and name are used only after they are known to be there.
      if (!db || !name || (t.sortIndex && index.isEmpty()) || openReportTable(*db, *name, index, &extra) != TableOpen::Ok) {
        if (t.required) failed = true;
        continue;
      }
      extras.append({&t, std::move(extra)});
    }
  }

  bool close = false;
  if (failed || !descriptor_.makeDefinition) {
    close = true;
    if (state_.messages)
      state_.messages->show(descriptor_.failureMessage.isEmpty() ? kNotEvaluatedMessage : descriptor_.failureMessage,
                            MsgButtons::Ok);
  } else {
    report_ = std::make_unique<Report>(descriptor_.makeDefinition(state_));
    // Rows and tables saved with the definition go first, so that the report prints what is set
    // below.
    report_->discardSavedData();
    report_->setRows(std::move(rows));
    for (Extra& e : extras) {
      const PreviewTable& t = *e.table;
      switch (t.binding) {
        case PreviewTable::Binding::Linked: report_->setTable(t.link, std::move(e.rows)); break;
        case PreviewTable::Binding::SubreportRows: report_->setSubreportRows(t.subreport, std::move(e.rows)); break;
        case PreviewTable::Binding::SubreportLinked:
          report_->setSubreportTable(t.subreport, t.link, std::move(e.rows));
          break;
      }
    }
    // Texts and selection are set before the questions and the layout, because layout() works from
    // the report as it stands at that moment.
    if (descriptor_.fillTexts) descriptor_.fillTexts(*report_, state_);
    if (descriptor_.selection) report_->setSelection(selection_);
    const bool answered = report_->askParameters(
        [this](const ReportParameter& p, QString* answer) {
          // The current answer is passed in as the proposal and is overwritten by what the user
          // enters. With no message service the question counts as answered and the proposal
          // stands. A false result stops the report with no failure message.
          return !state_.messages || state_.messages->input(p.prompt, descriptor_.caption, *answer, answer);
        },
        [this](const QString& refused) {
          if (state_.messages) state_.messages->show(refused, MsgButtons::Ok);
        });
    if (!answered) {
      close = true;
    } else {
      auto pages = std::make_shared<ReportPages>(report_->layout());
      // The title can only be made after the layout, since it looks for the heading among the
      // texts of the finished pages. It is set before the viewer receives them.
      pages->title = documentTitle(descriptor_.caption, *pages, report_->definition().heading);
      pages_ = std::move(pages);
      viewer_->setPages(pages_);
    }
  }
  restorePointer();
  // Rows are read: the window holds no statement on the tables a later run rebuilds.
  if (descriptor_.readRows) unload();
  // The pointer is already back here, so the save dialog opens without the wait cursor. Cancelling
  // it does not close the window, as its result is not used.
  if (!close && descriptor_.offerExport) saveAsPdf();
  if (close) {
    unload();
    this->close();
    return false;
  }
  return true;
}

// A dialog supplied by the state takes precedence; otherwise the form makes its own at the first
// print and keeps it for later ones.
PrinterDialogSeam& ReportPreviewForm::printerDialog() {
  if (state_.printerDialog) return *state_.printerDialog;
  if (!ownDialog_) ownDialog_ = std::make_unique<QtPrinterDialog>();
  return *ownDialog_;
}

void ReportPreviewForm::PrintFromPreview(int index) {
  if (index == 7) {
    close();
    return;
  }
  // Without laid-out pages a print request does nothing.
  if (index != 4 || !pages_) return;
  const int orientation = static_cast<int>(descriptor_.orientation);
  const PrinterChoice choice = printerDialog().choose(this, orientation);
  if (choice.cancelled) return;
  // The window's own orientation, whatever the dialog hands back.
  QString error;
  if (!printReport(*pages_, choice, descriptor_.orientation, &error) && state_.messages)
    state_.messages->error(error);
}

// Needs only pages_, so it works on a form that was never shown and after unload(). False means no
// pages, no file chosen or a failed write; only the last shows a message.
bool ReportPreviewForm::saveAsPdf() {
  if (!pages_) return false;
  clsDialog dialog(state_);
  const QString filter = QStringLiteral("PDF Dosyaları") + QChar(0) + QStringLiteral("*.pdf") + QChar(0);
  QString path = dialog.ShowSave(QStringLiteral("PDF Olarak Kaydet"), {}, filter, QStringLiteral("pdf"));
  if (path.isEmpty()) return false;
  if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
  QString error;
  if (!writeReportPdf(*pages_, path, &error)) {
    if (state_.messages) state_.messages->error(error);
    return false;
  }
  return true;
}

QSize ReportPreviewForm::sizeHint() const {
  const QSize view = viewer_->sizeHint();
  return {view.width(), view.height() + (toolbar_ ? twips(kToolbarTwips) : 0)};
}

void ReportPreviewForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int top = toolbar_ ? twips(kToolbarTwips) : 0;
  if (toolbar_) toolbar_->setGeometry(0, 0, width(), top);
  // The viewer takes what the toolbar leaves, and height 0, not a negative one, when the window is
  // lower than the toolbar.
  viewer_->setGeometry(0, top, width(), qMax(0, height() - top));
}

void ReportPreviewForm::closeEvent(QCloseEvent* event) {
  unload();
  QDialog::closeEvent(event);
}

// Releases the databases but keeps the pages. Resetting an empty pointer does nothing, so load()
// and closeEvent may both call it.
void ReportPreviewForm::unload() {
  db_.reset();
  otherDb_.reset();
}

void openPreviewWindow(AppState& state, const QString& window, QWidget* owner, const RowFilter& selection) {
  ReportPreviewForm::showPreview(state, window, owner, selection);
}

// The same test that showPreview makes, so a caller can find out beforehand whether a window would
// open, without a message appearing.
bool previewWindowReady(const QString& window) {
  const PreviewDescriptor* d = findPreviewWindow(window);
  return d && d->makeDefinition;
}

}  // namespace vemor
