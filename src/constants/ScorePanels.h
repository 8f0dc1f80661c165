#pragma once

#include <QFrame>
#include <QMap>

class QLineEdit;

namespace vemor {

struct AppState;

// "Puan Hesabı" of FEN and SBS exams (Frame10): MF and TM scores for typed nets.
class FenSbsScorePanel : public QFrame {
  Q_OBJECT

 public:
  FenSbsScorePanel(AppState& state, QWidget* parent);
  void clearBoxes();
  void calculate();  // "Hesapla"

 private:
  AppState& state_;
  QMap<int, QLineEdit*> boxes_;
};

// "Puan Hesabı" of ÖSS exams (Frame16): the six scores of both parts for typed nets.
class OssScorePanel : public QFrame {
  Q_OBJECT

 public:
  OssScorePanel(AppState& state, QWidget* parent);
  void clearBoxes();  // also "Temizle"
  void calculate();   // "Hesapla"

 private:
  AppState& state_;
  QMap<int, QLineEdit*> boxes_;
};

}  // namespace vemor
