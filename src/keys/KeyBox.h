#pragma once

#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QString>
#include <functional>
#include <span>

#include "base/exam_type.h"

class QPushButton;

namespace vemor {

struct AppState;
struct KeyTable;
struct PreparedKeyKind;

inline const QString kBookletReminder =
    QStringLiteral("KİTAPÇIK TÜRÜNÜ DEĞİŞTİRMEDEN ÖNCE KAYDET TUŞUNA BASMAYI UNUTMAYIN.");

// A key box: one line in a fixed-pitch font that takes the key codes only, typed letters
// upper-cased; a key longer than the box is refused with a message instead of being cut.
class KeyBox : public QLineEdit {
  Q_OBJECT

 public:
  KeyBox(AppState& state, int width, QWidget* parent, double pointSize = 8.25);
  int keyWidth() const { return width_; }

 private:
  friend class KeyCodeValidator;
  void refuseTooLong();

  AppState& state_;
  int width_;
  QString accepted_;  // the text as last accepted
  bool messagePending_ = false;
};

// A caption of a panel at a place given in twips.
QLabel* addCaption(QWidget* parent, const QString& name, const QString& text, int left, int top,
                   int width, int height, const QColor& colour);
// The two ruler lines over a key box, in the box's font.
void addRuler(QWidget* parent, const QString& tensName, const QString& unitsName,
              const QString& tens, const QString& units, int left, int top, int width,
              double pointSize, const QColor& colour);
// The legend of the key codes: heading, then code and text rows (labels Label12_<n> from
// `firstIndex`).
void addKeyLegend(QWidget* parent, const QString& headingName, bool fiveOptions, int codeLeft,
                  int textLeft, int headingTop, int firstRowTop, int rowStep, int firstIndex,
                  const QColor& colour);

// What the key panels of the main window share: the booklet list and the key boxes by their
// index in the main window's txtFields array.
class KeyPanel : public QFrame {
  Q_OBJECT

 public:
  KeyPanel(AppState& state, QWidget* parent, const QString& name, const QColor& back,
           const QString& booklets, const QString& comboName);

  // Chooses the booklet and loads it, also when it was chosen already.
  void selectBooklet(QChar booklet);
  QChar booklet() const;
  KeyBox* box(int index) const { return boxes_.value(index); }
  // Where an accepted grid result goes; by default straight into this panel's box.
  void setKeyGridWriteBack(std::function<void()> writeBack) { writeBack_ = std::move(writeBack); }
  // Hides the panel and gives the main panels back.
  virtual void closePanel();

 protected:
  virtual void loadBooklet() = 0;
  KeyBox* addBox(int index, int width, int left, int top, int w, int h, double pointSize);
  // "Kitapçık Türü" with the booklet list, and the reminder under them.
  void addBookletChoice(const QString& labelName, int top, int comboLeft,
                        const QString& reminderName, int reminderTop, int reminderWidth,
                        int reminderHeight, const QColor& colour);
  QPushButton* addButton(const QString& name, const QString& caption, int left, int top,
                         std::function<void()> clicked);
  // The stored keys of the chosen booklet into the boxes, lesson by lesson; nothing without
  // the exam's row.
  void loadBoxes(const KeyTable& keys, ExamType type, std::span<const int> boxes);
  QStringList boxTexts(std::span<const int> boxes) const;
  void setBoxTexts(std::span<const int> boxes, const QStringList& texts);
  // The picture beside a box that opens the key grid for it.
  void addGridPicture(int picture, int left, int top);
  void showError(const QString& text);

  AppState& state_;
  QComboBox* combo_ = nullptr;
  QMap<int, KeyBox*> boxes_;

 private:
  void writeBackOwnBox();
  std::function<void()> writeBack_;
};

// The group "Hazırlanmış Cevap Anahtarları" of a key panel: "Al" and "Sakla" with their
// one-character number boxes.
struct PreparedKeyNames {
  QString frame;
  int takeBox;   // Text2 index of the "Al" row
  int storeBox;  // Text2 index of the "Sakla" row
  QString takeButton;
  QString storeButton;
  int labels[4];  // Label12 indexes of the four lines, top to bottom
};
QFrame* addPreparedKeyGroup(KeyPanel* panel, AppState& state, const PreparedKeyKind& kind,
                            const PreparedKeyNames& names, int left, int top, const QColor& back);

}  // namespace vemor
