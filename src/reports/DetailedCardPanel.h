#pragma once

#include <QFrame>

class QListWidget;
class QPushButton;

namespace vemor {

struct AppState;

// The detailed report-card panel of the main window: the earlier FEN/SBS exams in List1,
// List2 beside it, and "&Kapat", which gives the main panels back. What a detailed card
// prints is not decided yet, so the panel offers no printing.
class DetailedCardPanel : public QFrame {
  Q_OBJECT
 public:
  DetailedCardPanel(AppState& state, QWidget* parent);
  QListWidget* earlierExams() const { return earlierExams_; }

 private:
  AppState& state_;
  QListWidget* earlierExams_;
  QListWidget* reservedList_;  // stays empty: what it lists is not decided
};

// "&Detaylı Karne": ÖSS says the part is not ready, DBS does nothing; otherwise the main panels
// go off and the panel shows at left 1080, top `panelTop` (twips), filled for FEN and SBS.
void ShowDetailedReportCard(AppState& state, QWidget* client, int panelTop);

}  // namespace vemor
