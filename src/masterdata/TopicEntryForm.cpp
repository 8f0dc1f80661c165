/*
 * Lets the user give each question of an exam booklet a topic from a catalogue and stores the
 * codes in one column of the exam's topic map table. The look chooses between two layouts. With
 * subjects, each row is one question and the lists themselves hold the choices. Without subjects,
 * the rows are a scrolling view of 120 questions whose codes are kept in AppState, and each change
 * of a row is stored there at once. The first show fills the lists from the catalogue and then
 * loads the codes; save writes them back under the column that column() names.
 */
#include "masterdata/TopicEntryForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

#include "ui/twips.h"
#include "base/app_state.h"
#include "base/messages.h"
#include "base/turkish.h"
#include "data/database.h"
#include "data/schema.h"
#include "exams/topic_maps.h"
#include "masterdata/frmKonular.h"
#include "ui/WindowColours.h"
#include "ui/screen_fit.h"

namespace vemor {
namespace {

// Key of the string list in AppState::values that holds the codes of the paged layout. The index
// is the question number, so slot 0 stays unused, and the list outlives the window.
const QString kStoreName = QStringLiteral("QuestionTopicNames");
constexpr int kDbsQuestions = 120;

QLabel* label(QWidget* parent, const QString& name, const QString& text, int left, int top,
              int width, int height = 255) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setWordWrap(true);
  placeTwips(l, left, top, width, height);
  return l;
}

}  // namespace

TopicEntryForm::TopicEntryForm(AppState& state, const Look& look)
    : QWidget(nullptr, Qt::Window), state_(state), look_(look) {
  setObjectName(look.name);
  setWindowTitle(look.caption);
  setAutoFillBackground(true);
  setWindowColours(this, look.background, look.captions);

  QString error;
  db_ = Database::open(QDir(state.programFolder).filePath(look.dbFile), &error);
  if (!db_)
    state_.messages->show(QStringLiteral("%1 veri tabanı açılamadı.").arg(look.dbFile) +
                              kLineBreak + error,
                          MsgButtons::Ok, MsgIcon::Critical);
  const QString no = state.examNo(look.type).trimmed();
  mapTable_ = topicMapName(look.type, no);
  // When topicMapName gives no name, one is built from the type and the exam number: number 7
  // gives KonuT7 for Tani and KonuD7 for Dbs.
  if (mapTable_.isEmpty())
    mapTable_ = (look.type == ExamType::Tani ? QStringLiteral("KonuT")
                 : look.type == ExamType::Dbs ? QStringLiteral("KonuD")
                                              : QStringLiteral("KonuY")) +
                no;

  // The subject and booklet lists.
  subjects_ = new QComboBox(this);
  subjects_->setObjectName(QStringLiteral("Combo2"));
  for (const Subject& s : look.subjects) subjects_->addItem(s.caption, s.prefix);
  subjects_->setCurrentIndex(-1);
  booklets_ = new QComboBox(this);
  booklets_->setObjectName(QStringLiteral("Combo3"));
  for (QChar b : look.booklets) booklets_->addItem(QString(b));
  // Adding the first item to an empty combo box selects it. Going back to -1 makes the later
  // setCurrentIndex(0) in showEvent a real change, which the signal that loads booklet A depends
  // on.
  booklets_->setCurrentIndex(-1);

  const bool dbs = look.subjects.isEmpty();
  int picturesTop;
  if (dbs) {
    subjects_->hide();
    placeTwips(booklets_, 1440, 120, 1335, 315);
    for (int r = 0; r < look.rows; ++r) {
      numbers_ << label(this, QStringLiteral("Label2_%1").arg(r), QString::number(r + 1), 480,
                        630 + r * 360, 735);
      numbers_.last()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      auto* c = new QComboBox(this);
      placeTwips(c, 1440, 600 + r * 360, 3855, 315);
      lists_ << c;
    }
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName(QStringLiteral("VScroll1"));
    // The value is the question in the first row. With 20 rows the range ends at 120 - 20 + 1 =
    // 101, where the last row shows question 120.
    scroll_->setRange(1, kDbsQuestions - look.rows + 1);
    scroll_->setPageStep(look.rows);
    scroll_->setSingleStep(1);
    scroll_->setFocusPolicy(Qt::StrongFocus);
    scroll_->installEventFilter(this);
    placeTwips(scroll_, 9360, 0, 300, 9135);
    connect(scroll_, &QScrollBar::valueChanged, this, [this] { showPage(); });
    picturesTop = 8040;
  } else {
    placeTwips(subjects_, 780, 120, 2400, 315);
    placeTwips(booklets_, 3480, 120, 900, 315);
    const int perColumn = (look.rows + 1) / 2;
    for (int r = 0; r < look.rows; ++r) {
      const int col = r / perColumn, line = r % perColumn;
      numbers_ << label(this, QStringLiteral("Label2_%1").arg(r), QString::number(r + 1),
                        120 + col * 4500, 630 + line * 360, 540);
      numbers_.last()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      auto* c = new QComboBox(this);
      placeTwips(c, 780 + col * 4500, 600 + line * 360, 3600, 315);
      lists_ << c;
    }
    picturesTop = 600 + perColumn * 360 + 240;
  }
  for (int r = 0; r < lists_.size(); ++r) {
    QComboBox* c = lists_[r];
    c->setObjectName(QStringLiteral("Combo1_%1").arg(r));
    c->installEventFilter(this);
    // currentIndexChanged also fires for changes made by code, which the paged layout needs to
    // keep its store in step. activated fires only for the user's choice, so in the other layout
    // code that changes rows must call UpdateSaveCommand itself.
    if (dbs)
      connect(c, &QComboBox::currentIndexChanged, this, [this, r] { storeRow(r); });
    else
      connect(c, &QComboBox::activated, this, [this] { UpdateSaveCommand(); });
  }

  auto picture = [this](const QString& name, QStyle::StandardPixmap icon, const QString& caption,
                        const QString& captionName, int left, int top) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setIcon(style()->standardIcon(icon));
    b->setIconSize(QSize(twips(420), twips(420)));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    placeTwips(b, left, top, 480, 480);
    label(this, captionName, caption, left + 540, top + 120, 1440);
    return b;
  };
  auto* clear = picture(QStringLiteral("Image9"), QStyle::SP_DialogResetButton,
                        QStringLiteral("Temizle (Esc)"), QStringLiteral("Label1_55"), 240,
                        picturesTop);
  save_ = picture(QStringLiteral("Image8"), QStyle::SP_DialogSaveButton,
                  QStringLiteral("Kaydet (F2)"), QStringLiteral("Label1_53"), 2280, picturesTop);
  auto* leave = picture(QStringLiteral("Image1"), QStyle::SP_DialogCloseButton,
                        QStringLiteral("Çıkış (F10)"), QStringLiteral("Label1_52"), 4320,
                        picturesTop);
  status_ = label(this, QStringLiteral("Label4"), QString(), 2280, picturesTop + 600, 1800);
  const QString tabTip =
      QStringLiteral("İPUCU : TAB tuşunu kullanarak daha pratik bilgi girişi yapabilirsiniz");
  if (dbs) {
    label(this, QStringLiteral("Label5"),
          QStringLiteral("İPUCU : BOŞLUK tuşunu kullanarak bulunduğunuz kutuyu "
                         "temizleyebilirsiniz."),
          6360, 7080, 3000, 720)
        ->setAlignment(Qt::AlignCenter);
    label(this, QStringLiteral("Label3"), tabTip, 6360, 8040, 3000, 720)
        ->setAlignment(Qt::AlignCenter);
  } else {
    save_->hide();
    label(this, QStringLiteral("Label3"), tabTip, 6360, picturesTop, 2760, 720);
  }
  connect(clear, &QToolButton::clicked, this, &TopicEntryForm::clearAll);
  connect(save_, &QToolButton::clicked, this, &TopicEntryForm::save);
  connect(leave, &QToolButton::clicked, this, &QWidget::close);
  // The keys the captions name.
  auto key = [this](Qt::Key k, auto slot) {
    auto* s = new QShortcut(QKeySequence(k), this);
    s->setContext(Qt::WindowShortcut);
    connect(s, &QShortcut::activated, this, slot);
  };
  key(Qt::Key_F2, [this] {
    if (!save_->isHidden()) save();
  });
  key(Qt::Key_Escape, [this] { clearAll(); });
  key(Qt::Key_F10, [this] { close(); });

  // Tab order.
  QList<QWidget*> order;
  // The scroll bar follows the last row on purpose: Tab out of that row focuses it, and
  // eventFilter turns this into a move to the next question.
  if (!dbs) order << subjects_;
  for (QComboBox* c : lists_) order << c;
  if (scroll_) order << scroll_;
  order << booklets_;
  for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  connect(subjects_, &QComboBox::currentIndexChanged, this, [this] {
    if (!firstActivation_) FillTopicLists();
  });
  connect(booklets_, &QComboBox::currentIndexChanged, this, [this] {
    if (!firstActivation_) LoadQuestionTopics();
  });

  setFixedSize(twips(look.twipsSize.width()), twips(look.twipsSize.height()));
}

TopicEntryForm::~TopicEntryForm() = default;

// Subject prefix plus booklet letter: Fen and C give FenC. Without subjects the letters A to E
// give TurA to TurE, and F gives MatA. An empty result means a choice is still open, and loading
// and saving both stop on it.
QString TopicEntryForm::column() const {
  const QString booklet = booklets_->currentText();
  if (booklet.isEmpty()) return {};
  if (look_.subjects.isEmpty())
    return booklet == QLatin1String("F") ? QStringLiteral("MatA") : QStringLiteral("Tur") + booklet;
  if (subjects_->currentIndex() < 0) return {};
  return subjects_->currentData().toString() + booklet;
}

QString TopicEntryForm::entry(int question) const {
  return state_.values.value(kStoreName).toStringList().value(question);
}

// The list grows to 121 entries on first use, so question must lie in 0 to 120. An unchanged code
// returns early, which spares a write when showPage merely redisplays a stored entry.
void TopicEntryForm::setEntry(int question, const QString& code) {
  QStringList s = state_.values.value(kStoreName).toStringList();
  while (s.size() <= kDbsQuestions) s << QString();
  if (s[question] == code) return;
  s[question] = code;
  state_.values[kStoreName] = s;
}

// Only the first show sets the window up. Without subjects the topics must be there before the
// booklet is chosen, because loading blanks codes the catalogue lacks. With subjects both choices
// are made while firstActivation_ still mutes their signals, so the codes load once, from
// FillTopicLists.
void TopicEntryForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!firstActivation_) return;
  centreOnScreen(this);
  if (look_.subjects.isEmpty()) {
    FillTopicLists();
    firstActivation_ = false;
    booklets_->setCurrentIndex(0);  // loads booklet A
  } else {
    subjects_->setCurrentIndex(0);
    booklets_->setCurrentIndex(0);
    firstActivation_ = false;
    FillTopicLists();
  }
  if (!lists_.isEmpty() && scroll_) lists_[0]->setFocus();
}

// db_ is null from here on, so the methods that use it test it first. Clearing enablesMainOnClose_
// keeps a second close event from enabling the main window again.
void TopicEntryForm::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  db_.reset();  // the maintenance commands need every other connection closed
  if (enablesMainOnClose_ && state_.mainWindow) state_.mainWindow->enableMainFrames();
  enablesMainOnClose_ = false;
}

// topics_ keeps the catalogue's order and only the copy for the lists is sorted by name. filling_
// must be up while the lists are rebuilt: clearing them and adding items changes their index, and
// storeRow would otherwise write those passing choices over the stored entries.
void TopicEntryForm::FillTopicLists() {
  if (db_) {
    std::optional<QString> subject;
    if (!look_.subjects.isEmpty()) subject = subjects_->currentText();
    topics_ = catalogueTopics(*db_, look_.catalogue, subject);
  } else {
    topics_.clear();
  }
  QList<CatalogueTopic> sorted = topics_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const CatalogueTopic& a, const CatalogueTopic& b) {
    return compareTr(a.name, b.name) < 0;
  });
  filling_ = true;
  for (QComboBox* c : lists_) {
    c->clear();
    for (const CatalogueTopic& t : sorted) c->addItem(t.name, t.code);
    c->setCurrentIndex(-1);
  }
  filling_ = false;
  if (!look_.subjects.isEmpty()) LoadQuestionTopics();
}

// findData gives -1 for a code that is not in the list, so an unknown code leaves the row empty,
// just as a blank one does.
void TopicEntryForm::select(int row, const QString& code) {
  QComboBox* c = lists_.value(row);
  if (!c) return;
  c->setCurrentIndex(code.trimmed().isEmpty() ? -1 : c->findData(code.trimmed()));
}

QString TopicEntryForm::chosenCode(int row) const {
  QComboBox* c = lists_.value(row);
  return c && c->currentIndex() >= 0 ? c->currentData().toString() : QString();
}

// codes[0] belongs to question 1. A null code leaves the question's entry or row as it is. In the
// paged layout a code the catalogue does not know becomes blank, and the page is redrawn even when
// nothing could be loaded.
void TopicEntryForm::LoadQuestionTopics() {
  const QString col = column();
  std::optional<QList<std::optional<QString>>> codes;
  if (db_ && !col.isEmpty())
    codes = loadTopicCodes(*db_, mapTable_, state_.examNo(look_.type), col,
                           paged() ? kDbsQuestions : look_.questions);
  if (paged()) {
    if (codes) {
      for (int q = 1; q <= codes->size(); ++q) {
        const std::optional<QString>& code = (*codes)[q - 1];
        if (!code) continue;
        const bool known = std::any_of(topics_.begin(), topics_.end(),
                                       [&](const CatalogueTopic& t) { return t.code == *code; });
        setEntry(q, known ? *code : QString());
      }
    }
    showPage();
    return;
  }
  if (!codes) return;
  for (int q = 1; q <= codes->size(); ++q)
    if ((*codes)[q - 1]) select(q - 1, *(*codes)[q - 1]);
  UpdateSaveCommand();
}

// With the scroll bar at 21, row 0 shows question 21 and row 19 question 40.
void TopicEntryForm::showPage() {
  const int first = scroll_ ? scroll_->value() : 1;
  for (int r = 0; r < lists_.size(); ++r) {
    // The number first: a change of the row's choice stores into the question it names.
    numbers_[r]->setText(QString::number(first + r));
    select(r, entry(first + r));
  }
}

// The row's number label decides the question: row 3 on a page that starts at 21 stores into
// question 24.
void TopicEntryForm::storeRow(int row) {
  if (filling_ || !paged()) return;
  setEntry(numbers_[row]->text().toInt(), chosenCode(row));
}

// Carries a topic down as the user tabs through the rows. In the layout with subjects the topic of
// the row above replaces even one the row already has; an empty row above changes nothing.
void TopicEntryForm::enterRow(int row) {
  UpdateSaveCommand();
  if (row <= 0) return;
  if (paged()) {
    // Only an empty row takes the topic of the row above.
    if (chosenCode(row).isEmpty()) select(row, chosenCode(row - 1));
    storeRow(row);
  } else if (!chosenCode(row - 1).isEmpty()) {
    select(row, chosenCode(row - 1));
  }
}

// The paged layout offers saving at each call, even with every question blank; the other needs at
// least one chosen row. Showing the button also removes the Kaydedildi note of the last save.
void TopicEntryForm::UpdateSaveCommand() {
  bool any = paged();
  for (int r = 0; r < lists_.size() && !any; ++r) any = !chosenCode(r).isEmpty();
  if (any) {
    save_->show();
    status_->clear();
  } else {
    save_->hide();
  }
}

// codes is in question order, the first for question 1. The paged layout reads the store and not
// the rows, so questions scrolled out of view are saved too. After a failure the button stays, and
// the save can be tried again.
void TopicEntryForm::save() {
  const QString col = column();
  QStringList codes;
  if (paged())
    for (int q = 1; q <= kDbsQuestions; ++q) codes << entry(q);
  else
    for (int r = 0; r < lists_.size(); ++r) codes << chosenCode(r);
  QString error;
  bool ok = false;
  if (!db_)
    error = QStringLiteral("%1 veri tabanı açık değil.").arg(look_.dbFile);
  else if (col.isEmpty())
    error = QStringLiteral("Ders ve kitapçık seçilmedi.");
  else
    ok = saveTopicCodes(*db_, mapTable_, state_.examNo(look_.type), col, codes, &error);
  if (!ok) {
    state_.messages->show(kTopicSaveFailed + kLineBreak + error, MsgButtons::Ok, MsgIcon::Critical);
    return;
  }
  save_->hide();
  status_->setText(QStringLiteral("Kaydedildi"));
}

// Clears the entries on screen and in the store; the database changes only at the next save. In
// the paged layout the rows cover just the visible questions, so the loop blanks all 120.
void TopicEntryForm::clearAll() {
  for (QComboBox* c : lists_) c->setCurrentIndex(-1);
  if (paged())
    for (int q = 1; q <= kDbsQuestions; ++q) setEntry(q, QString());
  else
    UpdateSaveCommand();
}

bool TopicEntryForm::eventFilter(QObject* watched, QEvent* event) {
  // From questions 1 to 20, Tab in the last row scrolls to 2, so that row becomes question 21 and,
  // if empty, takes the topic of question 20 now above it. enterRow is called by hand when the row
  // did not get the focus, as no FocusIn then does it.
  if (watched == scroll_ && event->type() == QEvent::FocusIn) {
    // Tab in the last row: one question on, and back into the last row.
    if (scroll_->value() < scroll_->maximum()) scroll_->setValue(scroll_->value() + 1);
    lists_.last()->setFocus(Qt::TabFocusReason);
    if (!lists_.last()->hasFocus()) enterRow(int(lists_.size()) - 1);
    return false;
  }
  const int row = lists_.indexOf(qobject_cast<QComboBox*>(watched));
  if (row < 0) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusIn: enterRow(row); break;
    case QEvent::FocusOut:
      if (!paged()) UpdateSaveCommand();
      break;
    case QEvent::KeyPress:
      // The press is swallowed so that the combo box does not act on the space bar itself; the
      // release below then clears the row.
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) return true;
      break;
    case QEvent::KeyRelease:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) lists_[row]->setCurrentIndex(-1);
      UpdateSaveCommand();
      break;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

namespace {

// Pairs the lists by position, so prefixes must be at least as long as captions and in the same
// order.
QList<TopicEntryForm::Subject> subjects(const QStringList& captions, const QStringList& prefixes) {
  QList<TopicEntryForm::Subject> out;
  for (int i = 0; i < captions.size(); ++i) out << TopicEntryForm::Subject{captions[i], prefixes[i]};
  return out;
}

}  // namespace

KonuGiris::KonuGiris(AppState& state)
    : TopicEntryForm(state, {QStringLiteral("KonuGiris"), QStringLiteral("Konu Madde Girişi"),
                             ExamType::Tani, QString::fromUtf16(kVemorDb), QStringLiteral("Konular"),
                             subjects(taniSubjectCaptions(), {"Tur", "Mat", "Din", "Fen", "Sos", "Ing"}),
                             QStringLiteral("ABCD"), 30, 30, QColor(192, 0, 0),
                             QColor(255, 255, 0), QSize(9240, 7320)}) {}

// The empty subject list is what selects the paged layout, here with 120 questions on 20 rows.
KonuDBS::KonuDBS(AppState& state)
    : TopicEntryForm(state, {QStringLiteral("KonuDBS"), QStringLiteral("Konu Bilgi Girişi"),
                             ExamType::Dbs, QString::fromUtf16(kDbsDb), QStringLiteral("Konular"),
                             {}, QStringLiteral("ABCDEF"), kDbsQuestions, 20, QColor(0, 192, 192),
                             QColor(0, 0, 0), QSize(9780, 9180)}) {}

KonuGirisY::KonuGirisY(AppState& state)
    : TopicEntryForm(state,
                     {QStringLiteral("KonuGirisY"), QStringLiteral("Konu Madde Girişi"),
                      ExamType::Ygs, QString::fromUtf16(kVemorDb), QStringLiteral("KonularY"),
                      subjects({QStringLiteral("Türkçe"), QStringLiteral("Matematik"),
                                QStringLiteral("Fen"), QStringLiteral("Sosyal")},
                               {"Tur", "Mat", "Fen", "Sos"}),
                      QStringLiteral("ABCDE"), 40, 40, QColor(0, 128, 128), QColor(255, 255, 0),
                      QSize(9240, 9120)}) {}

// Keeps one window per exam type: if one is already visible it is raised, and disableMain then has
// no effect.
void openTopicEntry(AppState& state, ExamType type, bool disableMain) {
  if (state.examNo(type).isEmpty()) {
    state.messages->show(QStringLiteral("Sınav no girilmedi"), MsgButtons::Ok);
    return;
  }
  const QString name = type == ExamType::Tani  ? QStringLiteral("KonuGiris")
                       : type == ExamType::Dbs ? QStringLiteral("KonuDBS")
                                               : QStringLiteral("KonuGirisY");
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) {
      w->raise();
      w->activateWindow();
      return;
    }
  TopicEntryForm* w = type == ExamType::Tani  ? static_cast<TopicEntryForm*>(new KonuGiris(state))
                      : type == ExamType::Dbs ? static_cast<TopicEntryForm*>(new KonuDBS(state))
                                              : new KonuGirisY(state);
  w->setAttribute(Qt::WA_DeleteOnClose);
  // A window that was never shown gets no close, so WA_DeleteOnClose would not free it. Leaving
  // before the main window is disabled also keeps that window usable.
  if (!w->isReady()) {
    delete w;
    return;
  }
  if (disableMain && state.mainWindow) state.mainWindow->disableMainFrames();
  // Pairs with the disabling above: closeEvent enables the main window again only when this was
  // set.
  w->setEnablesMainOnClose(disableMain);
  w->show();
}

}  // namespace vemor
