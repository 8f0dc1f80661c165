#pragma once

class QWidget;

namespace vemor {

struct AppState;

// The top at which the main window shows its function panels, in twips.
inline constexpr int kPanelTop = 2100;

// "Cevap": the key editor of the checked exam type for its current exam number. ÖSS, FEN/SBS,
// DBS and YGS get their panel (Frame1_0, Frame6, Frame8, FrameYgs) on the main window's client
// widget, made on first use; TANI gets the window TaniCevap. Without an exam number, and for
// LYS, nothing opens.
void openAnswerKeyPanel(AppState& state, QWidget* mainClient);

// The answer-key record form ("Cevap" of the menu "Diğer İşlemler").
void openAnswerKeyRecordForm(AppState& state, QWidget* owner);

}  // namespace vemor
