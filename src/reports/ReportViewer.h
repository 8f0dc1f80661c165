#pragma once

#include <QWidget>
#include <memory>

#include "report_engine/report_pages.h"

class QLabel;
class QLayout;
class QScrollArea;
class QToolButton;

namespace vemor {

// Draws one laid-out page at the viewer's zoom.
class ReportPageCanvas : public QWidget {
 public:
  explicit ReportPageCanvas(QWidget* parent = nullptr) : QWidget(parent) {}
  void show(std::shared_ptr<const ReportPages> pages, int page, double zoom);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  double scale() const;
  std::shared_ptr<const ReportPages> pages_;
  int page_ = 0;
  double zoom_ = 1.0;
};

// The report viewer: pages through laid-out pages and zooms; saving as PDF and printing are
// asked of the window that holds it. Paging never lays the report out again.
class ReportViewer : public QWidget {
  Q_OBJECT
 public:
  explicit ReportViewer(QWidget* parent = nullptr);

  void setPages(std::shared_ptr<const ReportPages> pages);
  const std::shared_ptr<const ReportPages>& pages() const { return pages_; }
  int pageCount() const { return pages_ ? pages_->count() : 0; }
  int currentPage() const { return page_; }  // 0-based
  void setCurrentPage(int page);
  double zoom() const { return zoom_; }
  void setZoom(double zoom);
  void setPrintVisible(bool visible);
  // The whole page at the zoom (an A4 page before there is one) under the viewer's bar.
  QSize sizeHint() const override;

 signals:
  void savePdfRequested();
  void printRequested();

 private:
  void refresh();

  std::shared_ptr<const ReportPages> pages_;
  int page_ = 0;
  double zoom_ = 1.0;
  QLayout* bar_ = nullptr;
  ReportPageCanvas* canvas_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* pageLabel_ = nullptr;
  QToolButton* print_ = nullptr;
};

}  // namespace vemor
