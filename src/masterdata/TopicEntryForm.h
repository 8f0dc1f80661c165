#pragma once

#include <QColor>
#include <QList>
#include <QWidget>
#include <memory>

#include "base/exam_type.h"
#include "masterdata/topic_entry.h"

class QComboBox;
class QLabel;
class QScrollBar;
class QToolButton;

namespace vemor {

struct AppState;
class Database;

inline const QString kTopicSaveFailed = QStringLiteral("Konu bilgileri kaydedilemedi.");

// The topic-per-question windows: every question of the current exam gets a topic of the
// catalogue per subject and booklet, stored as the topic's code in the exam's map. Modeless;
// the window keeps its connection until it closes.
class TopicEntryForm : public QWidget {
  Q_OBJECT

 public:
  struct Subject {
    QString caption;
    QString prefix;  // map column = prefix + booklet letter
  };
  struct Look {
    QString name;
    QString caption;
    ExamType type;
    QString dbFile;
    QString catalogue;
    QList<Subject> subjects;  // empty: one fixed column per booklet (DBS)
    QString booklets;
    int questions;
    int rows;  // lists shown at once
    QColor background;
    QColor captions;
    QSize twipsSize;
  };

  ~TopicEntryForm() override;

  // The window's database is open; otherwise it has said so and is not shown.
  bool isReady() const { return db_ != nullptr; }
  // Closing gives the main panels back (the opener switched them off).
  void setEnablesMainOnClose(bool on) { enablesMainOnClose_ = on; }

  void FillTopicLists();
  void LoadQuestionTopics();
  void UpdateSaveCommand();
  void save();
  void clearAll();

  QComboBox* subjectList() const { return subjects_; }
  QComboBox* bookletList() const { return booklets_; }
  QComboBox* topicList(int row) const { return lists_.value(row); }
  QScrollBar* scrollBar() const { return scroll_; }
  QString mapTable() const { return mapTable_; }
  // The map column of the chosen subject and booklet; empty when none is chosen.
  QString column() const;

 protected:
  TopicEntryForm(AppState& state, const Look& look);

  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  // The list `row` shows the topic of this code (none when the list has no such entry).
  void select(int row, const QString& code);
  QString chosenCode(int row) const;
  bool paged() const { return look_.rows < look_.questions; }
  // DBS: the page at the scroll bar's value, from the store.
  void showPage();
  void storeRow(int row);
  void enterRow(int row);
  // QuestionTopicNames: the DBS questions' topic codes, kept for the run across openings.
  QString entry(int question) const;
  void setEntry(int question, const QString& code);

  AppState& state_;
  Look look_;
  std::unique_ptr<Database> db_;
  QString mapTable_;
  QString examNo_;
  QList<CatalogueTopic> topics_;
  QComboBox* subjects_ = nullptr;
  QComboBox* booklets_ = nullptr;
  QList<QComboBox*> lists_;
  QList<QLabel*> numbers_;
  QScrollBar* scroll_ = nullptr;
  QToolButton* save_ = nullptr;
  QLabel* status_ = nullptr;
  bool firstActivation_ = true;
  bool enablesMainOnClose_ = false;
  bool filling_ = false;
};

// TANI: six subjects, booklets A to D, 30 questions; vemor.mdb, Konular, KonuT.
class KonuGiris : public TopicEntryForm {
  Q_OBJECT
 public:
  explicit KonuGiris(AppState& state);
};

// DBS: booklets A to F in their fixed columns, 120 questions shown 20 at a time; dbs.mdb.
class KonuDBS : public TopicEntryForm {
  Q_OBJECT
 public:
  explicit KonuDBS(AppState& state);
};

// YGS: four subjects, booklets A to E, 40 questions; vemor.mdb, KonularY, KonuY.
class KonuGirisY : public TopicEntryForm {
  Q_OBJECT
 public:
  explicit KonuGirisY(AppState& state);
};

// Opens the topic entry of an exam type (TANI, DBS or YGS): "Sınav no girilmedi" without an
// exam number; otherwise the window, modeless, after switching the main panels off when
// `disableMain` (they come back when it closes). An open window of the type comes to the front.
void openTopicEntry(AppState& state, ExamType type, bool disableMain);

}  // namespace vemor
