#pragma once

class QWidget;

namespace vemor {

struct AppState;

// "Sabit": the constants window of the ticked exam type for its current exam, modeless, with
// the main panels disabled until it closes. Nothing opens without a current exam number.
// After an LYS save the main window's "LoadChosenExam" loads the exam's values again.
// `owner` (the main window) keeps the window alive no longer than itself.
void openConstantsWindow(AppState& state, QWidget* owner);

// "Puan Hesabı": the score calculator panel of the ticked exam type (FEN/SBS or ÖSS), with
// empty boxes, placed in `client` (the main window's AnaClient) at the panel top.
void openScoreCalculator(AppState& state, QWidget* client);

// "Diğer Sınavlar" of an LYS evaluation, modal over `owner`. Fills the linked exam numbers
// and returns relatedExamsCancelled (1 after "İptal" or the close box).
int showRelatedExamsPicker(AppState& state, QWidget* owner);

}  // namespace vemor
