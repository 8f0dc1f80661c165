/*
 * Shows laid-out report pages one at a time on a scrolling canvas, with buttons to page, zoom,
 * save and print. The setters store a page index or zoom held within its range, then call refresh,
 * which rewrites the page label and hands the shared pages, index and zoom to the canvas for
 * painting. Saving and printing leave as signals for the holding window to carry out.
 */
#include "reports/ReportViewer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "report_engine/report_definition.h"
#include "report_engine/report_painter.h"

namespace vemor {

namespace {
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 4.0;
}

// Pixels per twip: an inch is 1440 twips, so zoom 1 on a 96 dpi screen gives 1/15, and a page
// 12000 twips wide takes 800 pixels.
double ReportPageCanvas::scale() const { return zoom_ * logicalDpiX() / 1440.0; }

void ReportPageCanvas::show(std::shared_ptr<const ReportPages> pages, int page, double zoom) {
  pages_ = std::move(pages);
  page_ = page;
  zoom_ = zoom;
  resize(sizeHint());
  // Another page of the same size leaves resize with nothing to do, so the repaint has to be asked
  // for.
  update();
}

QSize ReportPageCanvas::sizeHint() const {
  if (!pages_) return {0, 0};
  return (QSizeF(pages_->pageSize) * scale()).toSize();
}

void ReportPageCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Filled in pixels, before the painter is scaled so that the page can be drawn in twips.
  p.fillRect(rect(), Qt::white);
  if (!pages_ || page_ < 0 || page_ >= pages_->count()) return;
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(scale(), scale());
  paintReportPage(p, pages_->pages[page_]);
}

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CRViewer1"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  auto* bar = new QHBoxLayout;
  bar_ = bar;
  auto button = [&](const char* name, const QString& text, const QString& tip) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(tip);
    bar->addWidget(b);
    return b;
  };
  connect(button("cmdFirstPage", QStringLiteral("|◀"), QStringLiteral("İlk Sayfa")), &QToolButton::clicked, this,
          [this] { setCurrentPage(0); });
  connect(button("cmdPreviousPage", QStringLiteral("◀"), QStringLiteral("Önceki Sayfa")), &QToolButton::clicked,
          this, [this] { setCurrentPage(page_ - 1); });
  pageLabel_ = new QLabel(this);
  pageLabel_->setObjectName(QStringLiteral("lblPage"));
  bar->addWidget(pageLabel_);
  connect(button("cmdNextPage", QStringLiteral("▶"), QStringLiteral("Sonraki Sayfa")), &QToolButton::clicked, this,
          [this] { setCurrentPage(page_ + 1); });
  connect(button("cmdLastPage", QStringLiteral("▶|"), QStringLiteral("Son Sayfa")), &QToolButton::clicked, this,
          [this] { setCurrentPage(pageCount() - 1); });
  connect(button("cmdZoomOut", QStringLiteral("−"), QStringLiteral("Uzaklaştır")), &QToolButton::clicked, this,
          [this] { setZoom(zoom_ / 1.25); });
  connect(button("cmdZoomIn", QStringLiteral("+"), QStringLiteral("Yakınlaştır")), &QToolButton::clicked, this,
          [this] { setZoom(zoom_ * 1.25); });
  connect(button("cmdSavePdf", QStringLiteral("PDF"), QStringLiteral("PDF Olarak Kaydet")), &QToolButton::clicked,
          this, &ReportViewer::savePdfRequested);
  print_ = button("cmdPrint", QStringLiteral("Yazdır"), QStringLiteral("Yazdır"));
  connect(print_, &QToolButton::clicked, this, &ReportViewer::printRequested);
  print_->hide();
  bar->addStretch();
  layout->addLayout(bar);
  canvas_ = new ReportPageCanvas;
  canvas_->setObjectName(QStringLiteral("PageCanvas"));
  scroll_ = new QScrollArea(this);
  scroll_->setBackgroundRole(QPalette::Dark);
  scroll_->setAlignment(Qt::AlignHCenter);
  // The scroll area takes ownership of the canvas, hence no parent at its creation, and leaves it
  // the size it gives itself in show.
  scroll_->setWidget(canvas_);
  layout->addWidget(scroll_, 1);
  // Uses pageLabel_ and canvas_, so it must come after both exist; without pages the label reads 0
  // / 0.
  refresh();
}

void ReportViewer::setPages(std::shared_ptr<const ReportPages> pages) {
  pages_ = std::move(pages);
  page_ = 0;
  refresh();
}

void ReportViewer::setCurrentPage(int page) {
  // The buttons pass page_ - 1 or page_ + 1 unchecked and rely on this clamp. Without pages the
  // upper bound would be -1, so qMax raises it to 0.
  page_ = qBound(0, page, qMax(0, pageCount() - 1));
  refresh();
}

void ReportViewer::setZoom(double zoom) {
  // Steps of 1.25 from zoom 1 reach about 3.81 after six; the seventh, about 4.77, is cut to 4.
  zoom_ = qBound(kMinZoom, zoom, kMaxZoom);
  refresh();
}

QSize ReportViewer::sizeHint() const {
  QSize page = canvas_->sizeHint();
  if (page.isEmpty())
    page = (QSizeF(paperSizeTwips(PaperSize::A4, PaperOrientation::Portrait)) * zoom_ * logicalDpiX() / 1440.0).toSize();
  // The view's frame, and a scroll bar across and down: a narrower or lower window scrolls.
  const int bars = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
  const QSize view = page + QSize(2 * scroll_->frameWidth() + bars, 2 * scroll_->frameWidth() + bars);
  const QSize top = bar_->sizeHint();
  return {qMax(top.width(), view.width()), top.height() + layout()->spacing() + view.height()};
}

void ReportViewer::setPrintVisible(bool visible) { print_->setVisible(visible); }

void ReportViewer::refresh() {
  pageLabel_->setText(QStringLiteral("Sayfa %1 / %2").arg(pageCount() ? page_ + 1 : 0).arg(pageCount()));
  canvas_->show(pages_, page_, zoom_);
}

}  // namespace vemor
