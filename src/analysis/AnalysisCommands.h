#pragma once

#include <QString>
#include <functional>

namespace vemor {

struct AppState;

// What the question-analysis commands read of the main window.
struct AnalysisHost {
  // The text of a combo box of the main window by its name ("Combo6_1", "Combo6_0",
  // "Combo2", "Combo4"); empty when the window has none.
  std::function<QString(const QString& combo)> comboText;
};

inline const QString kComputeQuestion = QStringLiteral("Hesaplanacak mı?");
inline const QString kAnalysisRunning = QStringLiteral("Soru Analizi yapılıyor...");
inline const QString kAnalysisDone = QStringLiteral("Soru Analizi yapıldı.");

// "Genel" and "Soru Analizleri": asks, runs the analysis of the checked type, shows preFrekans.
void RunGeneralQuestionAnalysis(AppState& state, const AnalysisHost& host);
// "Grup": the same per group, shown in preFrekans1.
void RunGroupQuestionAnalysis(AppState& state, const AnalysisHost& host);
// "Öğrenci": the answer listing of the checked type in the chosen order.
void ShowStudentQuestionAnalysis(AppState& state, const AnalysisHost& host);
// "Karışık Genel" and "Karışık Grup": the DBS analyses across booklets, without asking.
void RunMixedGeneralAnalysis(AppState& state, const AnalysisHost& host);
void RunMixedGroupAnalysis(AppState& state, const AnalysisHost& host);
// "Dört Ders Soru Analizi": the four-lesson TANI analysis without asking, shown in preFrekans.
void RunFourLessonTaniAnalysis(AppState& state, const AnalysisHost& host);

}  // namespace vemor
