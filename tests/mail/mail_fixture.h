/*
 * Sets up what a mail run needs and collects what it leaves behind. MailFixture opens the
 * databases, creates the results table of exam 12 and offers builders for rows and for the run's
 * context, input and view. A test adds its rows first, then passes those three to the code under
 * test and compares the statuses and unsent entries gathered by the view. What reached the SMTP
 * servers is read from their spool folder through SmtpServices. Ports, certificate and folder come
 * from the environment once per process, so the tests in a process share one spool.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "base/app_state.h"
#include "base/messages.h"
#include "data/table.h"
#include "evaluation/fen_results_table.h"
#include "mail/mail_run.h"
#include "mail/password_store.h"
#include "support/program_state.h"

namespace vemor::test {

inline const QString kServerUser = QStringLiteral("okul@example.com");
inline const QString kServerPassword = QStringLiteral("Doğru-şifre-42");

// The source folder is joined to the path at compile time, so the helpers are found whatever the
// working directory is.
inline QString mailScript(const char* name) {
  return QStringLiteral(VEMOR_SOURCE_DIR "/tests/mail/") + QString::fromLatin1(name);
}

// Runs one of the Python helpers and gives its standard output.
inline QByteArray runPython(const char* script, const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), QStringList{mailScript(script)} + args);
  p.waitForFinished(60000);
  return p.readAllStandardOutput();
}

// The SMTP servers the test script started (tests/mail/with_services).
struct SmtpServices {
  // Stays false when the ports file cannot be opened or one of the three ports is missing, since
  // an absent key reads as 0. Check it before connecting to a port.
  bool ok = false;
  int starttls = 0, tls = 0, plain = 0;
  QString ca, spool;

  // The local static is filled at the first call, so a later change to the environment variables
  // or the ports file goes unnoticed in the same process.
  static const SmtpServices& get() {
    static const SmtpServices s = [] {
      SmtpServices r;
      QFile f(qEnvironmentVariable("VEMOR_SMTP_PORTS"));
      if (!f.open(QIODevice::ReadOnly)) return r;
      const QJsonObject ports = QJsonDocument::fromJson(f.readAll()).object();
      r.starttls = ports.value("starttls").toInt();
      r.tls = ports.value("tls").toInt();
      r.plain = ports.value("plain").toInt();
      r.ca = qEnvironmentVariable("VEMOR_SMTP_CA");
      r.spool = qEnvironmentVariable("VEMOR_SMTP_SPOOL");
      r.ok = r.starttls && r.tls && r.plain;
      return r;
    }();
    return s;
  }
  // The login log lies in the same folder, so this empties the results of both messages() and
  // logins(). Subfolders stay.
  void clear() const {
    QDir d(spool);
    for (const QString& f : d.entryList(QDir::Files)) d.remove(f);
  }
  // The saved messages in the order received: the server's record ("mail_from", "rcpt_tos",
  // "login", "tls") and, under "mail", the message as Python's email package reads it.
  QList<QJsonObject> messages() const {
    QList<QJsonObject> out;
    QDir d(spool);
    // Names are sorted as text, so the list follows the order of arrival just as long as the
    // server's file names sort that way; "10.json" would come before "9.json".
    for (const QString& name : d.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
      QFile f(d.filePath(name));
      f.open(QIODevice::ReadOnly);
      QJsonObject record = QJsonDocument::fromJson(f.readAll()).object();
      // Cutting the five characters of ".json" gives the shared base name: "0001.json" leads to
      // "0001.eml".
      const QString eml = d.filePath(name.chopped(5) + QStringLiteral(".eml"));
      record["mail"] = QJsonDocument::fromJson(runPython("read_mail.py", {eml})).object();
      // Latin-1 turns every byte into one character, so the raw message keeps its exact bytes and
      // can be searched even where it is not valid UTF-8.
      record["raw"] = QString::fromLatin1([&] { QFile e(eml); e.open(QIODevice::ReadOnly); return e.readAll(); }());
      out << record;
    }
    return out;
  }
  QList<QJsonObject> logins() const {
    QList<QJsonObject> out;
    QFile f(QDir(spool).filePath(QStringLiteral("logins.log")));
    if (!f.open(QIODevice::ReadOnly)) return out;
    // One JSON object per line; the split leaves an empty piece after the final line break, which
    // is skipped. Without a log file the list is empty, as after clear().
    for (const QByteArray& line : f.readAll().split('\n'))
      if (!line.isEmpty()) out << QJsonDocument::fromJson(line).object();
    return out;
  }
};

// The password store where the system's cannot be reached, and a store that is not there.
class MemoryPasswordStore : public PasswordStore {
 public:
  // With false, reads give nothing and writes are refused, whatever entries holds. That member is
  // public, so a test can fill it or look into it directly.
  explicit MemoryPasswordStore(bool available = true) : available_(available) {}
  bool available() override { return available_; }
  std::optional<QString> read(const QString& user, const QString& server) override {
    // Returning nullopt for an unknown key keeps "nothing stored" apart from a stored password
    // that is empty.
    if (!available_ || !entries.contains(user + u'@' + server)) return std::nullopt;
    return entries.value(user + u'@' + server);
  }
  bool write(const QString& user, const QString& server, const QString& password) override {
    if (!available_) return false;
    entries[user + u'@' + server] = password;
    return true;
  }
  void remove(const QString& user, const QString& server) override { entries.remove(user + u'@' + server); }
  QHash<QString, QString> entries;

 private:
  bool available_;
};

// The secret service the test script started, or the double where it could not start.
inline PasswordStore& systemStore() {
  static KeychainPasswordStore keychain(QStringLiteral("Vemor Sınav test"));
  static MemoryPasswordStore memory;
  // Chosen once per process. The variable is tested before available(), so without it the system's
  // service is not even asked. Either store outlives the single test, so passwords written by one
  // test are still there for the next unless removed.
  static PasswordStore* chosen = [] () -> PasswordStore* {
    if (qEnvironmentVariable("VEMOR_TEST_KEYRING") == QLatin1String("1") && keychain.available())
      return &keychain;
    std::fprintf(stderr, "note: no secret service could start; the password store is the test double\n");
    return &memory;
  }();
  return *chosen;
}

// A program folder with exam 12 (FEN/SBS) and its register row.
class MailFixture : public ProgramStateTest {
 protected:
  void SetUp() override {
    wireState({.mainDbOnState = false});
    parents = folder.open("veli.mdb");
    ASSERT_TRUE(db && parents);
    state.examType = ExamType::Sbs;
    state.setExamNo(ExamType::Fen, "12");
    ASSERT_TRUE(CreateFenResultsTable(*db, "fen12"));
    addRegisterRow("12", "DENEME SINAVI", QDate(2026, 12, 5), {20, 20, 20, 20, 10});
  }

  // An empty title, an invalid date or a short list leaves those fields unset, which is how a test
  // gets a register row that is silent about them. Counts go in the order of the names below, so
  // three counts fill FenSS, MatSS and TurSS; values after the fifth are ignored.
  void addRegisterRow(const QString& no, const QString& title, const QDate& date,
                      const QList<QVariant>& counts) {
    Table t(*db, "sabit1");
    Row r = t.newRow();
    r.set("S_No", no);
    if (!title.isEmpty()) r.set("der_adi", title);
    if (date.isValid()) r.set("tarih", date);
    const char* fields[] = {"FenSS", "MatSS", "TurSS", "SosSS", "ingss"};
    for (int i = 0; i < counts.size() && i < 5; ++i) r.set(QString::fromLatin1(fields[i]), counts[i]);
    ASSERT_TRUE(t.add(r));
  }

  // A results row with every field filled.
  Row fullRow(const QString& table, const QString& no, const QString& name, double total = 455.5) {
    // The row is built but not stored, so a test can still change fields before addResult. Other
    // than text, each field first gets 10 plus its position, so a value read from the wrong column
    // shows up: 23 can come just from position 13. Fields set by name afterwards replace these.
    Table t(*db, table);
    Row r = t.newRow();
    for (int i = 0; i < r.layout().fields.size(); ++i) {
      const Field& f = r.layout().fields[i];
      if (f.type == FieldType::Text) r.set(i, QString(qMin(f.size, 5), u'A'));
      else r.set(i, 10 + i);
    }
    // Takes the exam number from the table name, "fen12" giving "12", so the prefix must be three
    // characters long.
    r.set("s_no", table.mid(3));
    r.set("E_Adi", name);
    r.set("E_DERNO", no);
    r.set("E_Grno", "001");
    r.set("GrupAdi", "8-A");
    r.set("E_KT", "A");
    r.set("E_TOPPUAN", total);
    r.set("E_TOPPUANT", total);
    r.set("E_FN", 12.25);
    r.set("E_MN", 7.5);
    r.set("E_TN", 13.333333);
    for (const char* k : {"DFEN", "DTUR", "DMAT", "DSOS", "DING"}) r.set(k, "ABCDABCDAB");
    for (const char* k : {"E_CEVFEN", "E_CEVTUR", "E_CEVMAT", "E_CEVSOS", "E_CEVING"}) r.set(k, "AbC DAbCDA");
    return r;
  }
  void addResult(const QString& table, Row r) {
    Table t(*db, table);
    ASSERT_TRUE(t.add(r));
  }
  void addParent(const QString& no, const QString& address) {
    Table t(*parents, "Veli");
    Row r = t.newRow();
    r.set("Derno", no);
    r.set("Adi", "VELİ");
    r.set("ePostasi", address);
    ASSERT_TRUE(t.add(r));
  }

  // The context borrows plain pointers: the databases belong to the fixture, and the store must
  // live until the run ends.
  MailRunContext context(PasswordStore* store) {
    MailRunContext c;
    c.mainDb = db.get();
    c.parentsDb = parents.get();
    c.resultsTable = "fen12";
    c.passwords = store;
    c.caFile = SmtpServices::get().ca;
    // The test server listens on a port of its own, so it is listed beside 465, the standard port
    // for SMTP that starts in TLS.
    c.implicitTlsPorts = {465, SmtpServices::get().tls};
    return c;
  }
  MailRunInput input(int port, bool ssl = true) {
    MailRunInput in;
    in.settings = {kServerUser, QStringLiteral("localhost"), QString::number(port),
                   QStringLiteral("Okul Müdürlüğü <okul@example.com>"),
                   QStringLiteral("Deneme sınavı sonuçları: Öğrenci karnesi"), ssl};
    in.typedPassword = kServerPassword;
    in.message = QStringLiteral("Sayın veli,\nsonuç ektedir.");
    return in;
  }
  // The callbacks capture the fixture, so the view must not outlive it. Statuses pile up as a
  // history, list1 holds what was added since the last clear, and text2 keeps the latest value
  // alone.
  MailRunView view() {
    MailRunView v;
    v.setStatus = [this](const QString& s) { statuses << s; };
    v.clearUnsent = [this] { list1.clear(); };
    v.addUnsent = [this](const QString& s) { list1 << s; };
    v.setHidden = [this](const QString& s) { text2 = s; };
    return v;
  }

  // Another name for the base class's pointer, not a second owner. It is bound at construction,
  // before the database is opened, and still sees it afterwards because it refers to the pointer
  // itself.
  std::unique_ptr<Database>& db = vemor;
  std::unique_ptr<Database> parents;
  QStringList statuses, list1;
  QString text2;
};

}  // namespace vemor::test
