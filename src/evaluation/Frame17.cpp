// The FEN/SBS choice panel Frame17.

#include <QGroupBox>
#include <QPushButton>

#include "evaluation/evaluation_dispatch.h"
#include "evaluation/fen_evaluation.h"

namespace vemor {

// Provides the FEN/SBS choice panel and hands back a callback that hides it. The panel is looked
// up under `client` by object name and built there, hidden, only when absent; one built by an
// earlier call keeps the state and hooks captured then. A null `client` gives an empty function,
// which the caller must test before calling.
std::function<void()> fenSbsChoicePanel(AppState& state, QWidget* client,
                                        const ExamEvaluationHooks& hooks) {
  auto* panel = client ? client->findChild<QGroupBox*>(QStringLiteral("Frame17")) : nullptr;
  if (client && !panel) {
    // Nothing shows the panel; its start buttons run the same evaluation.
    panel = new QGroupBox(QStringLiteral("OKS Değerlendirme şeklini seçin"), client);
    panel->setObjectName(QStringLiteral("Frame17"));
    panel->hide();
    const struct {
      const char* name;
      const char* caption;
      bool starts;
    } buttons[] = {{"Command58", "DAT dosyasında TC Kimlik No &VAR", true},
                   {"Command59", "DAT dosyasında TC Kimlik No &YOK", true},
                   {"Command60", "İptal", false}};
    int top = 24;
    for (const auto& b : buttons) {
      auto* button = new QPushButton(QString::fromUtf8(b.caption), panel);
      button->setObjectName(QString::fromLatin1(b.name));
      button->setGeometry(12, top, 260, 28);
      top += 34;
      AppState* st = &state;
      QGroupBox* p = panel;
      if (b.starts) {
        QObject::connect(button, &QPushButton::clicked, panel, [st, p, hooks] {
          // The captured hooks are const here, so each click changes its own copy, whose hide
          // callback points at this panel.
          ExamEvaluationHooks h = hooks;
          h.hideChoicePanel = [p] { p->hide(); };
          EvaluateFenSbsExam(*st, h);
        });
      } else {
        QObject::connect(button, &QPushButton::clicked, panel, [st, p] {
          finishEvaluation(*st);
          p->hide();
        });
      }
    }
    // Three buttons move `top` from 24 to 126, so the panel is 134 high.
    panel->resize(284, top + 8);
  }
  if (!panel) return {};
  return [panel] { panel->hide(); };
}

}  // namespace vemor
