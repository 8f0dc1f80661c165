#pragma once

#include <QGroupBox>

#include "base/exam_type.h"

class QComboBox;
class QLineEdit;

namespace vemor {

struct AppState;

// The three ways to the missed-question panels: Label53 of the main panel's command strip,
// Command79 of Frame22 and the menu item yapama.
enum class MissedEntry { CommandStrip, GraphsPanel, Menu };

// Frame11 (TANI and DBS) and Frame12 (ÖSS), "Belli Bir Soruyu Yapamayan Öğrenciler".
class MissedQuestionPanel : public QGroupBox {
  Q_OBJECT
 public:
  MissedQuestionPanel(AppState& state, QWidget* parent, bool oss);
  // "Liste": Command34 of Frame11, Command35 of Frame12.
  void List();

 private:
  void listTaniOrDbs();
  void listOss();

  AppState& state_;
  bool oss_;
};

// Runs an entry: its preparation of the panel's lists, then yapama_Click's defaults for the
// exam type; `panelTop` in twips.
void openMissedQuestionPanel(AppState& state, QWidget* client, int panelTop, MissedEntry entry);

// Frame22 "Grafik ve Diğer Listeler": each button hides the panel, then runs its command by
// name; "Kapat" only hides it.
class GraphsPanel : public QGroupBox {
  Q_OBJECT
 public:
  GraphsPanel(AppState& state, QWidget* parent);

 private:
  AppState& state_;
};

// Shows Frame22 of the main window's client area.
void showGraphsPanel(AppState& state, QWidget* client);

// The preview a graph routine opens for the exam type (empty: none).
QString groupGraphWindow(ExamType type, int graph);
// The graph routines: 0 scores, 1 lessons, 2 exams by lesson.
void ShowGroupGraph(AppState& state, int graph);

// The all-exams list: merges the type's exams, then its preview per student or per group.
void ListAllExamsPerStudent(AppState& state, bool byGroup = false);

// Opens a preview window by its name once its report is built; until then says so.
void openSummaryPreview(AppState& state, const QString& window);

}  // namespace vemor
