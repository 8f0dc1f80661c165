/*
 * Holds what the key panels share: an input line that accepts only key codes, helpers that place
 * captions, rulers and the legend, the KeyPanel base and the prepared-key group. In KeyPanel a
 * booklet choice calls the derived loadBooklet(), which fills the boxes registered by addBox(). A
 * grid button sends a box's text through runKeyGrid(), and the accepted key comes back by way of
 * AppState and writeBackOwnBox().
 */
#include "keys/KeyBox.h"

#include <QFont>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QValidator>

#include "base/app_state.h"
#include "base/messages.h"
#include "base/turkish.h"
#include "keys/CevapGir.h"
#include "keys/answer_keys.h"
#include "keys/key_grid.h"
#include "keys/prepared_keys.h"
#include "ui/box_text.h"
#include "ui/twips.h"
#include "ui/WindowColours.h"

namespace vemor {

namespace {

int nonCodes(const QString& s) {
  int n = 0;
  for (QChar c : s)
    if (!isAnswerKeyCode(c)) ++n;
  return n;
}

// Rulers and boxes need a fixed pitch to line up. The style hint asks for a typewriter face where
// Courier New is missing.
QFont keyFont(double pointSize) {
  QFont f(QStringLiteral("Courier New"));
  f.setStyleHint(QFont::TypeWriter);
  f.setPointSizeF(pointSize);
  return f;
}

void setTextColour(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, colour);
  w->setPalette(p);
}

}  // namespace

// Upper-cases what is typed and refuses characters outside the key codes and keys longer
// than the box. A key stored with other characters can still be corrected: only edits that
// add such characters are refused.
class KeyCodeValidator : public QValidator {
 public:
  // The box is also the validator's parent, so the validator is destroyed with it and box_ does
  // not dangle.
  explicit KeyCodeValidator(KeyBox* box) : QValidator(box), box_(box) {}

  State validate(QString& input, int&) const override {
    // Changes the input in place, one character for one, so its length and the cursor position
    // still fit. QLineEdit takes over the changed text.
    for (QChar& c : input) c = upperCaseKey(c);
    // A stored key may already be too long. With width 30 and 32 characters accepted, deleting one
    // leaves 31, which passes because it is not longer than before, while 33 is refused.
    if (input.size() > box_->width_ && input.size() > box_->accepted_.size()) {
      box_->refuseTooLong();
      return Invalid;
    }
    const int bad = nonCodes(input);
    // With two foreign characters in the accepted text, an edit that leaves two or one passes as
    // Intermediate, and one that makes three is refused.
    if (bad > nonCodes(box_->accepted_)) return Invalid;
    return bad > 0 ? Intermediate : Acceptable;
  }

 private:
  KeyBox* box_;
};

KeyBox::KeyBox(AppState& state, int width, QWidget* parent, double pointSize)
    : QLineEdit(parent), state_(state), width_(width) {
  setFont(keyFont(pointSize));
  setValidator(new KeyCodeValidator(this));
  // textChanged also fires for text set by code, so validate() compares the next edit with what
  // the box really shows.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& t) { accepted_ = t; });
}

void KeyBox::refuseTooLong() {
  // Several refusals before the event loop runs again give a single message.
  if (messagePending_) return;
  messagePending_ = true;
  // Not from inside the edit that is being refused.
  QTimer::singleShot(0, this, [this] {
    // Cleared before the message is shown, so that a later refusal can post its own. With the box
    // as context, the timer does nothing once the box is destroyed.
    messagePending_ = false;
    if (state_.messages)
      state_.messages->show(
          QStringLiteral("Bu cevap anahtarı en fazla %1 karakter olabilir; daha uzun bir "
                         "anahtar alınmadı.")
              .arg(width_),
          MsgButtons::Ok, MsgIcon::Warning);
  });
}

QLabel* addCaption(QWidget* parent, const QString& name, const QString& text, int left, int top,
                   int width, int height, const QColor& colour) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  placeTwips(l, left, top, width, height);
  setTextColour(l, colour);
  return l;
}

void addRuler(QWidget* parent, const QString& tensName, const QString& unitsName,
              const QString& tens, const QString& units, int left, int top, int width,
              double pointSize, const QColor& colour) {
  int t = top;
  // The units line stands 180 twips below the tens line: a top of 345 puts them at 345 and 525.
  for (const auto& [name, text] : {std::pair{tensName, tens}, std::pair{unitsName, units}}) {
    QLabel* l = addCaption(parent, name, text, left, t, width, 195, colour);
    l->setFont(keyFont(pointSize));
    t += 180;
  }
}

void addKeyLegend(QWidget* parent, const QString& headingName, bool fiveOptions, int codeLeft,
                  int textLeft, int headingTop, int firstRowTop, int rowStep, int firstIndex,
                  const QColor& colour) {
  addCaption(parent, headingName, QStringLiteral("Hatalı Sorular için"), codeLeft, headingTop, 2400,
             255, colour);
  int top = firstRowTop;
  int index = firstIndex;
  // Each code uses two label numbers, one for the code and one for its meaning. Starting at 0, the
  // second code gets Label12_2 and Label12_3.
  for (QChar code : legendCodes(fiveOptions)) {
    // A space would leave its label looking empty, so a word stands for it.
    const QString shown = code == u' ' ? QStringLiteral("boşluk") : QString(code);
    addCaption(parent, QStringLiteral("Label12_%1").arg(index++), shown, codeLeft, top,
               textLeft - codeLeft, 255, colour);
    addCaption(parent, QStringLiteral("Label12_%1").arg(index++), answerKeyCodeText(code), textLeft,
               top, 2400, 255, colour);
    top += rowStep;
  }
}

KeyPanel::KeyPanel(AppState& state, QWidget* parent, const QString& name, const QColor& back,
                   const QString& booklets, const QString& comboName)
    : QFrame(parent), state_(state) {
  setObjectName(name);
  setAutoFillBackground(true);
  setWindowColours(this, back);
  combo_ = new QComboBox(this);
  combo_->setObjectName(comboName);
  for (QChar b : booklets) combo_->addItem(QString(b));
  // Adding the first item makes it current, so the index is put back to -1. The signal is
  // connected only afterwards, because loadBooklet() is virtual and the derived panel is not built
  // yet.
  combo_->setCurrentIndex(-1);
  connect(combo_, &QComboBox::currentIndexChanged, this, [this] { loadBooklet(); });
  writeBack_ = [this] { writeBackOwnBox(); };
}

void KeyPanel::selectBooklet(QChar booklet) {
  const int i = combo_->findText(QString(booklet));
  // currentIndexChanged is silent when the index stays the same, so the load is called directly.
  // That is how reopening a panel on booklet A, or taking a prepared key, reads the stored keys
  // again. A letter not in the list gives index -1.
  if (i == combo_->currentIndex())
    loadBooklet();
  else
    combo_->setCurrentIndex(i);
}

QChar KeyPanel::booklet() const {
  const QString t = combo_->currentText();
  // Gives a null QChar while no booklet is selected.
  return t.size() == 1 ? t.at(0) : QChar();
}

KeyBox* KeyPanel::addBox(int index, int width, int left, int top, int w, int h, double pointSize) {
  auto* b = new KeyBox(state_, width, this, pointSize);
  b->setObjectName(QStringLiteral("txtFields_%1").arg(index));
  placeTwips(b, left, top, w, h);
  // The index is the key by which box() finds it again and must be unique within the panel, since
  // a second insert would replace the first.
  boxes_.insert(index, b);
  return b;
}

void KeyPanel::addBookletChoice(const QString& labelName, int top, int comboLeft,
                                const QString& reminderName, int reminderTop, int reminderWidth,
                                int reminderHeight, const QColor& colour) {
  addCaption(this, labelName, QStringLiteral("Kitapçık Türü"), 120, top, 1260, 255, colour);
  // The constructor creates the combo but only this call places it, 60 twips above its caption's
  // top: 4920 gives 4860.
  placeTwips(combo_, comboLeft, top - 60, 2535, 315);
  QLabel* reminder = addCaption(this, reminderName, kBookletReminder, 120, reminderTop,
                                reminderWidth, reminderHeight, colour);
  reminder->setAlignment(Qt::AlignCenter);
  reminder->setWordWrap(true);
  reminder->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
}

QPushButton* KeyPanel::addButton(const QString& name, const QString& caption, int left, int top,
                                 std::function<void()> clicked) {
  auto* b = new QPushButton(caption, this);
  b->setObjectName(name);
  placeTwips(b, left, top, 1095, 495);
  connect(b, &QPushButton::clicked, this, std::move(clicked));
  return b;
}

void KeyPanel::loadBoxes(const KeyTable& keys, ExamType type, std::span<const int> boxes) {
  const auto stored =
      loadBookletKeys(keyDatabase(state_, keys), keys, state_.examNo(type), booklet());
  // When nothing could be loaded the boxes keep their text. Otherwise the order of `boxes` must
  // match the order of the stored keys.
  if (stored) setBoxTexts(boxes, *stored);
}

QStringList KeyPanel::boxTexts(std::span<const int> boxes) const {
  QStringList out;
  for (int b : boxes) out << box(b)->text();
  return out;
}

void KeyPanel::setBoxTexts(std::span<const int> boxes, const QStringList& texts) {
  // value() gives an empty string past the end of the list, so a short list empties the remaining
  // boxes.
  for (size_t i = 0; i < boxes.size(); ++i) setBoxText(box(boxes[i]), texts.value(int(i)));
}

void KeyPanel::addGridPicture(int picture, int left, int top) {
  auto* b = new QToolButton(this);
  b->setObjectName(QStringLiteral("Image28_%1").arg(picture));
  b->setText(QStringLiteral("…"));
  b->setToolTip(QStringLiteral("Cevap anahtarını tablodan gir"));
  placeTwips(b, left, top, 360, 360);
  // The box is looked up at the click, so the grid starts from the text as it stands then.
  // window() as owner puts the dialog over the whole main window instead of the panel.
  connect(b, &QToolButton::clicked, this, [this, picture] {
    const int index = keyGridPictures().at(picture).box;
    const KeyBox* target = box(index);
    runKeyGrid(state_, picture, target ? target->text() : QString(), window(), writeBack_);
  });
}

void KeyPanel::writeBackOwnBox() {
  const int target = state_.keyEntryTargetBox;
  if (state_.keyEntryAccepted != 1 || target < 0 || target >= int(keyGridPictures().size())) return;
  // Cleared as soon as it is read, so one accepted key is written once. A hidden panel still
  // clears the flag but does not take the text.
  state_.keyEntryAccepted = 0;
  if (KeyBox* b = box(keyGridPictures().at(target).box); b && isVisible())
    setBoxText(b, state_.keyEntryText);
}

void KeyPanel::showError(const QString& text) {
  if (state_.messages) state_.messages->show(text, MsgButtons::Ok, MsgIcon::Critical);
}

void KeyPanel::closePanel() {
  // Only hides, because panelOn() finds the panel by name and shows it again. Enabling the frames
  // undoes the disabling done when it was opened.
  hide();
  if (state_.mainWindow) state_.mainWindow->enableMainFrames();
}

// The click handlers keep references to `state` and `kind`, so both must outlive the panel, and
// `kind` must not be a temporary.
QFrame* addPreparedKeyGroup(KeyPanel* panel, AppState& state, const PreparedKeyKind& kind,
                            const PreparedKeyNames& names, int left, int top, const QColor& back) {
  const QColor yellow = windowsColour(0x0000FFFF);
  auto* g = new QFrame(panel);
  g->setObjectName(names.frame);
  g->setFrameShape(QFrame::Box);
  g->setAutoFillBackground(true);
  setWindowColours(g, back);
  placeTwips(g, left, top, 3495, 2175);
  addCaption(g, names.frame + QStringLiteral("_caption"),
             QStringLiteral("Hazırlanmış Cevap Anahtarları"), 120, 60, 3255, 255, yellow);

  auto row = [&](int boxIndex, int labelIndex, const QString& text, const QString& button,
                 const QString& caption, int rowTop) {
    auto* number = new QLineEdit(g);
    number->setObjectName(QStringLiteral("Text2_%1").arg(boxIndex));
    // Limits the length but not the kind of character. The text goes to the take and store
    // functions as typed.
    number->setMaxLength(1);
    placeTwips(number, 120, rowTop, 375, 315);
    addCaption(g, QStringLiteral("Label12_%1").arg(labelIndex), text, 540, rowTop + 30, 2265, 255,
               yellow);
    auto* b = new QPushButton(caption, g);
    b->setObjectName(button);
    placeTwips(b, 2820, rowTop - 30, 615, 375);
    return std::pair{number, b};
  };
  auto [takeNo, take] =
      row(names.takeBox, names.labels[0], QStringLiteral("nolu cevap anahtarından"),
          names.takeButton, QStringLiteral("Al"), 420);
  auto [storeNo, store] =
      row(names.storeBox, names.labels[1], QStringLiteral("nolu cevap anahtarına"),
          names.storeButton, QStringLiteral("Sakla"), 900);
  addCaption(g, QStringLiteral("Label12_%1").arg(names.labels[2]),
             QStringLiteral("0 - 9 arası no yazınız."), 120, 1290, 3255, 255, yellow);
  QLabel* warning = addCaption(
      g, QStringLiteral("Label12_%1").arg(names.labels[3]),
      QStringLiteral("DİKKAT! Hazırlanmış Cevap Anahtarı olarak saklamadan önce kaydetmeniz "
                     "gerekir"),
      120, 1530, 3255, 630, yellow);  // three lines
  warning->setWordWrap(true);

  QObject::connect(take, &QPushButton::clicked, panel, [panel, &state, &kind, takeNo] {
    // Taking a key changes the stored data and not the boxes, so booklet A is loaded again, even
    // if it is already selected. After a failure the boxes stay as they are.
    if (takePreparedAnswerKey(state, kind, takeNo->text())) panel->selectBooklet(u'A');
  });
  QObject::connect(store, &QPushButton::clicked, panel, [&state, &kind, storeNo] {
    // Gets the number but no box text, which is why the warning above asks the user to save first.
    storePreparedAnswerKey(state, kind, storeNo->text());
  });
  return g;
}

}  // namespace vemor
