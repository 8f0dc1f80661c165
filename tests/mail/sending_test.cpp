/*
 * Runs mailResultsToParents against the SMTP services started by tests/mail/with_services and
 * compares its outcome with what those services received. Each test fills the fixture's tables
 * with result rows and parent addresses, builds a MailRunInput and passes it to run(). The checks
 * then read the returned MailRunEnd, the unsent student numbers in list1, the messages and status
 * texts, the files in the program folder and the recorded logins and mails. The services and the
 * system password store outlive a test, so SetUp empties what an earlier one left there. The last
 * two tests need no server and call the address and header helpers directly.
 */
#include <QApplication>
#include <QDirIterator>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "support/enter_on_box.h"
#include "base/codepages.h"
#include "mail/smtp_sender.h"
#include "ui/QtMessages.h"
#include "mail_fixture.h"

using namespace vemor;

namespace {

class Sending : public test::MailFixture {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so without the services a test
  // ends here with the hint instead of failing at its first connection. The password entry is
  // removed because the store is shared: one left by an earlier test would serve a run that has an
  // empty password box.
  void SetUp() override {
    MailFixture::SetUp();
    ASSERT_TRUE(services().ok) << "run the mail tests through tests/mail/with_services (ctest does)";
    services().clear();
    test::systemStore().remove(test::kServerUser, QStringLiteral("localhost"));
  }
  const test::SmtpServices& services() { return test::SmtpServices::get(); }
  PasswordStore& store() { return test::systemStore(); }
  // Passing no store means the system store. Runs made within one test share state and list1, so a
  // second call starts from what the first one left.
  MailRunEnd run(const MailRunInput& in, PasswordStore* s = nullptr) {
    return mailResultsToParents(state, context(s ? s : &store()), in, view());
  }
  // One student with a parent address, for the runs about the connection.
  void oneStudent() {
    addResult("fen12", fullRow("fen12", "00001", "TEK ÖĞRENCİ"));
    addParent("00001", "tek@example.com");
  }
  // The service reports each MIME part's data as base64, which keeps Windows-1254 bytes intact
  // inside JSON. The index must lie below the number of parts, so the caller asserts that count
  // first.
  static QByteArray part(const QJsonObject& mail, int i) {
    return QByteArray::fromBase64(mail["parts"].toArray()[i].toObject()["data"].toString().toLatin1());
  }
};

TEST_F(Sending, FiveStudentsOverStartTls) {
  // The five rows cover no parent at all, an address without an @, two addresses with a trailing
  // comma, an address padded with blanks, and a plain one.
  const struct {
    const char *no, *name, *address;
  } students[] = {{"00101", "VELİSİZ", nullptr},
                  {"00102", "ADRESSİZ", "veli.example.com"},
                  {"00103", "İKİ ADRES", " anne@example.com; baba@example.com,"},
                  {"00104", "ŞİRİN ÇAĞLA ĞÜLÖZ", "  cagla@example.com  "},
                  {"00105", "DÜZ ÖĞRENCİ", "duz@example.com"}};
  for (const auto& s : students) {
    // The last argument differs from student to student: 00103 gives 103 % 100 = 3 and so 403, and
    // the five run from 401 to 405.
    addResult("fen12", fullRow("fen12", s.no, QString::fromUtf8(s.name), 400 + QString(s.no).toInt() % 100));
    // A null address adds no parent row, so 00101 has no parent entry while 00102 has one with an
    // unusable address. Both must end up unsent.
    if (s.address) addParent(s.no, QString::fromUtf8(s.address));
  }
  ASSERT_TRUE(CreateFenResultsTable(*db, "fen11"));
  // Only 00105 has a row in the comparison exam, which is why the bar colours are checked in that
  // student's mail.
  addResult("fen11", fullRow("fen11", "00105", "DÜZ ÖĞRENCİ", 600));
  addRegisterRow("11", "ÖNCEKİ", QDate(2026, 11, 1), {});
  MailRunInput in = input(services().starttls);
  in.comparisons = {{"11", " 01.11.2026"}};
  // A leftover entry that the run has to replace; if it were appended to, the comparison of list1
  // below would find three entries.
  list1 = QStringList{"eski"};

  // Students without a usable address do not count as failures: the run still ends as AllSent, and
  // they are reported through list1 and gonderilmeyen.txt.
  EXPECT_EQ(run(in), MailRunEnd::AllSent);
  EXPECT_EQ(list1, QStringList({"00101", "00102"}));
  EXPECT_EQ(folder.read("gonderilmeyen.txt"), encodeWindows1254(QStringLiteral("00101 VELİSİZ\r\n00102 ADRESSİZ\r\n")));
  EXPECT_EQ(statuses.last(), kAllSentText);
  // The entry before the closing text belongs to the last student mailed, as number and address.
  EXPECT_EQ(statuses.value(statuses.size() - 2), QStringLiteral("00105 duz@example.com"));
  // The settings file holds user, server, port, sender, subject and the encryption flag, one per
  // line. The flag has a blank on both sides, 1 here and 0 after an unencrypted run. The password
  // has no line in it.
  EXPECT_EQ(folder.read("ePosta.ini"),
            encodeWindows1254(test::kServerUser + "\r\nlocalhost\r\n" + QString::number(services().starttls) +
                              "\r\nOkul Müdürlüğü <okul@example.com>\r\nDeneme sınavı sonuçları: Öğrenci karnesi\r\n 1 \r\n"));

  const QList<QJsonObject> mails = services().messages();
  // Five students less the two without an address leave three mails. The two addresses of 00103
  // share one mail. This has to be an ASSERT because the loop indexes mails up to 2.
  ASSERT_EQ(mails.size(), 3);
  const QStringList recipients[] = {{"anne@example.com", "baba@example.com"}, {"cagla@example.com"}, {"duz@example.com"}};
  const char* names[] = {"İKİ ADRES", "ŞİRİN ÇAĞLA ĞÜLÖZ", "DÜZ ÖĞRENCİ"};
  for (int i = 0; i < 3; ++i) {
    const QJsonObject& m = mails[i];
    SCOPED_TRACE(names[i]);
    QStringList rcpt;
    for (const QJsonValue& v : m["rcpt_tos"].toArray()) rcpt << v.toString();
    EXPECT_EQ(rcpt, recipients[i]);
    EXPECT_EQ(m["mail_from"].toString(), "okul@example.com");
    EXPECT_EQ(m["login"].toString(), test::kServerUser);
    EXPECT_TRUE(m["tls"].toBool());
    const QJsonObject mail = m["mail"].toObject();
    EXPECT_EQ(mail["subject"].toString(), QStringLiteral("Deneme sınavı sonuçları: Öğrenci karnesi"));
    EXPECT_EQ(mail["from"].toString(), QStringLiteral("Okul Müdürlüğü <okul@example.com>"));
    EXPECT_EQ(mail["content_type"].toString(), "multipart/mixed");
    // Message id and date change from run to run, so only their presence is checked.
    EXPECT_FALSE(mail["message_id"].toString().isEmpty());
    EXPECT_FALSE(mail["date"].toString().isEmpty());
    const QJsonArray parts = mail["parts"].toArray();
    // Part 0 is the letter, part 1 the text report and part 2 the HTML page; the lines below index
    // all three.
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(QString::fromUtf8(part(mail, 0)), QStringLiteral("Sayın veli,\r\nsonuç ektedir. "));
    EXPECT_EQ(parts[1].toObject()["filename"].toString(), "SinavSonucu.txt");
    EXPECT_EQ(parts[2].toObject()["filename"].toString(), "SinavSonucu.htm");
    EXPECT_EQ(parts[2].toObject()["charset"].toString(), "windows-1254");
    const QString text = decodeWindows1254(part(mail, 1));
    const QString page = decodeWindows1254(part(mail, 2));
    // Finding the name after decoding shows that letters such as Ş, İ and Ğ came through the
    // Windows-1254 encoding unharmed.
    EXPECT_TRUE(text.contains(QStringLiteral("Adı Soyadı             :") + QString::fromUtf8(names[i]) + "\r\n"));
    EXPECT_TRUE(page.contains(QStringLiteral("SINAV TARİHİ")));
    EXPECT_TRUE(page.contains(QStringLiteral("<B>") + QString::fromUtf8(names[i]) + "</B>"));
    // The closing line must be the last thing in the text, so a report cut short on its way fails
    // here.
    EXPECT_TRUE(text.endsWith(QStringLiteral("---Mesaj Sonu---\r\n")));
    // The reports of all students go out under the same two file names, so at the end of the run
    // the folder can be compared with the third mail only.
    if (i == 2) {
      // The last mailed student's files are the attachments, byte for byte.
      EXPECT_EQ(part(mail, 1), folder.read("SinavSonucu.txt"));
      EXPECT_EQ(part(mail, 2), folder.read("SinavSonucu.htm"));
      // Red bar of the comparison exam, green bar of this exam, white spacers.
      static const QRegularExpression src(QStringLiteral("src='data:image/png;base64,([^']*)'"));
      QList<QColor> colours;
      for (auto it = src.globalMatch(page); it.hasNext();) {
        const QImage image = QImage::fromData(QByteArray::fromBase64(it.next().captured(1).toLatin1()), "PNG");
        // Samples one pixel at half height, 44 pixels from the left, so an image must be at least
        // 45 pixels wide. QColor built from a pixel value drops the alpha, which lets it equal the
        // opaque colours below.
        colours << QColor(image.pixel(44, image.height() / 2));
      }
      // Nine images are expected in page order; the checks below reach index 7, hence the ASSERT.
      ASSERT_EQ(colours.size(), 9);
      EXPECT_EQ(colours[1], QColor(220, 0, 0));
      EXPECT_EQ(colours[7], QColor(0, 170, 40));
      EXPECT_EQ(colours[0], QColor(Qt::white));
    }
  }
  // Two students must not get the same report, as would happen if the file of the previous student
  // were attached again.
  EXPECT_NE(part(mails[0]["mail"].toObject(), 1), part(mails[1]["mail"].toObject(), 1));
}

TEST_F(Sending, TlsFromTheStartAndChosenStudents) {
  oneStudent();
  addResult("fen12", fullRow("fen12", "00002", "İKİNCİ"));
  addParent("00002", "iki@example.com");
  MailRunInput in = input(services().tls);
  // A filled choice limits the run to those students: 00001 has both a result and an address but
  // gets no mail. 00009 is chosen without having a result row.
  in.chosen = {{"00002", "00002 İKİNCİ"}, {"00009", "00009 SİLİNMİŞ"}};
  EXPECT_EQ(run(in), MailRunEnd::AllSent);
  const auto mails = services().messages();
  ASSERT_EQ(mails.size(), 1);
  EXPECT_TRUE(mails[0]["tls"].toBool());
  EXPECT_EQ(mails[0]["rcpt_tos"].toArray()[0].toString(), "iki@example.com");
  // A chosen student missing from the results is unsent.
  EXPECT_EQ(list1, QStringList{"00009"});
  // No result row can supply the name of 00009, so the log line has to come from the text that was
  // passed with the choice.
  EXPECT_EQ(folder.read("gonderilmeyen.txt"), encodeWindows1254(QStringLiteral("00009 SİLİNMİŞ\r\n")));
}

TEST_F(Sending, NoStartTlsMeansNoLoginAndTheRunEnds) {
  oneStudent();
  // The second student shows that the whole run ends: one message appears instead of two, and
  // 00002 is listed as unsent without an attempt of their own.
  addResult("fen12", fullRow("fen12", "00002", "İKİNCİ"));
  addParent("00002", "iki@example.com");
  EXPECT_EQ(run(input(services().plain)), MailRunEnd::Stopped);
  // The server offers no STARTTLS while the input asks for encryption, so the run must stop before
  // it gives user name and password to an unencrypted connection.
  EXPECT_TRUE(services().logins().isEmpty());
  EXPECT_TRUE(services().messages().isEmpty());
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown[0].startsWith(QStringLiteral("Hata\r")));
  EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("STARTTLS")));
  EXPECT_EQ(list1, QStringList({"00001", "00002"}));
  EXPECT_EQ(statuses.last(), kStoppedText);
}

TEST_F(Sending, AWrongPasswordIsTriedOnceAndNotKept) {
  oneStudent();
  addResult("fen12", fullRow("fen12", "00002", "İKİNCİ"));
  addParent("00002", "iki@example.com");
  // First a wrong typed password, which must not enter the store, then a wrong stored one, which
  // must be deleted from it.
  for (bool typed : {true, false}) {
    SCOPED_TRACE(typed ? "typed" : "stored");
    // The recorded logins would otherwise add up, and the second pass would count two instead of
    // one.
    services().clear();
    messages.clear();
    MailRunInput in = input(services().starttls);
    if (typed) {
      in.typedPassword = QStringLiteral("yanlış");
    } else {
      // An empty box makes the run take the password from the store, where the next line puts a
      // wrong one.
      in.typedPassword.clear();
      ASSERT_TRUE(store().write(test::kServerUser, QStringLiteral("localhost"), QStringLiteral("eski-yanlış")));
    }
    EXPECT_EQ(run(in), MailRunEnd::Stopped);
    const auto logins = services().logins();
    // Two students are waiting but there is a single login: after a refusal the password is not
    // tried again for the next student.
    ASSERT_EQ(logins.size(), 1);
    EXPECT_FALSE(logins[0]["ok"].toBool());
    EXPECT_TRUE(logins[0]["tls"].toBool());
    // Read after both passes. For the typed password it proves that nothing was saved, for the
    // stored one that the refused entry was removed.
    EXPECT_FALSE(store().read(test::kServerUser, QStringLiteral("localhost")));
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Hata\rKullanıcı adı veya şifre giden sunucu tarafından kabul edilmedi.")});
    EXPECT_EQ(list1, QStringList({"00001", "00002"}));
  }
}

TEST_F(Sending, PlainOnlyWhenTheUserSaysYes) {
  oneStudent();
  list1 = QStringList{"eski"};
  // Answered No, and left to its default (what Enter gives): nothing is written or sent.
  for (const bool answered : {true, false}) {
    SCOPED_TRACE(answered ? "Hayır" : "default");
    messages.clear();
    // With no answer queued the fixture's messages return the question's default, which is what
    // the second pass relies on.
    if (answered) messages.answers = {MsgAnswer::No};
    EXPECT_EQ(run(input(services().plain, false)), MailRunEnd::NotStarted);
    EXPECT_EQ(messages.shown, QStringList{kPlainQuestion});
    // The old entry survives because the question comes before the run resets list1 or writes a
    // file.
    EXPECT_EQ(list1, QStringList{"eski"});
    EXPECT_FALSE(folder.exists("ePosta.ini"));
    EXPECT_FALSE(folder.exists("gonderilmeyen.txt"));
    EXPECT_FALSE(folder.exists("SinavSonucu.txt"));
    EXPECT_TRUE(services().messages().isEmpty());
  }

  // With Yes the same input goes through: the mail arrives without TLS, the login still takes
  // place, and the settings file keeps flag 0.
  messages.answers = {MsgAnswer::Yes};
  EXPECT_EQ(run(input(services().plain, false)), MailRunEnd::AllSent);
  const auto mails = services().messages();
  ASSERT_EQ(mails.size(), 1);
  EXPECT_FALSE(mails[0]["tls"].toBool());
  EXPECT_EQ(mails[0]["login"].toString(), test::kServerUser);
  EXPECT_TRUE(folder.read("ePosta.ini").endsWith(" 0 \r\n"));
}

// On the screen the question holds "Hayır" as its default and focus: Enter sends nothing.
TEST_F(Sending, EnterAtThePlainQuestionAnswersNo) {
  oneStudent();
  QtMessages screen;
  // The real message box replaces the recording one for this run. The pointer refers to a local
  // object, so it is set back before that object goes out of scope.
  state.messages = &screen;
  QString defaultCaption, focusCaption;
  // The timer has to be set before run(), which blocks in the box's own event loop; that loop
  // fires it. The captions are copied out and checked after the run, because an ASSERT inside the
  // lambda leaves only the lambda.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    const auto met = vemor::test::pressEnterOn(box);
    defaultCaption = met.defaultCaption;
    focusCaption = met.focusCaption;
  });
  EXPECT_EQ(run(input(services().plain, false)), MailRunEnd::NotStarted);
  state.messages = &messages;
  EXPECT_EQ(defaultCaption, "Hayır");
  EXPECT_EQ(focusCaption, "Hayır");
  EXPECT_FALSE(folder.exists("ePosta.ini"));
  EXPECT_TRUE(services().messages().isEmpty());
}

TEST_F(Sending, ThePasswordIsStoredOnlyInTheStore) {
  oneStudent();
  MailRunInput in = input(services().starttls);
  EXPECT_EQ(run(in), MailRunEnd::AllSent);
  EXPECT_EQ(store().read(test::kServerUser, QStringLiteral("localhost")), test::kServerPassword);
  // An empty box takes the stored password.
  in.typedPassword = QStringLiteral("   ");
  // Three blanks count as an empty box. Taken as a password they would be refused by the server,
  // and the run would end as Stopped.
  EXPECT_EQ(run(in), MailRunEnd::AllSent);
  EXPECT_EQ(services().messages().size(), 2);
  EXPECT_TRUE(messages.shown.isEmpty());

  // The program's text files are in Windows-1254, so the password is searched for in that encoding
  // as well as in UTF-8.
  QList<QByteArray> forms = {test::kServerPassword.toUtf8(), encodeWindows1254(test::kServerPassword)};
  for (QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    for (const QByteArray& form : forms) EXPECT_FALSE(content.contains(form)) << qPrintable(it.filePath());
  }
  for (const QJsonObject& m : services().messages()) {
    EXPECT_FALSE(m["raw"].toString().contains(test::kServerPassword));
    // Also looks for the password encoded as base64 on its own, a form in which the plain search
    // above would miss it.
    EXPECT_FALSE(m["raw"].toString().toLatin1().contains(test::kServerPassword.toUtf8().toBase64()));
  }
  EXPECT_FALSE(text2.contains(test::kServerPassword));
}

TEST_F(Sending, WithoutAStoreAnEmptyBoxIsRefused) {
  oneStudent();
  // The argument false makes a store that cannot keep passwords.
  test::MemoryPasswordStore none(false);
  MailRunInput in = input(services().starttls);
  list1 = QStringList{"eski"};
  EXPECT_EQ(run(in, &none), MailRunEnd::AllSent);  // a typed password serves the run
  EXPECT_TRUE(none.entries.isEmpty());
  // Removed so that the check at the end tells whether the refused run wrote the file.
  folder.remove("gonderilmeyen.txt");
  in.typedPassword.clear();
  list1 = QStringList{"eski"};
  // With no typed password and no store to ask, the run is refused before it begins, so list1
  // keeps its old entry and no log is written.
  EXPECT_EQ(run(in, &none), MailRunEnd::NotStarted);
  EXPECT_EQ(messages.last(), kNoPasswordMessage);
  EXPECT_EQ(list1, QStringList{"eski"});
  EXPECT_FALSE(folder.exists("gonderilmeyen.txt"));
}

TEST_F(Sending, ARefusedRecipientIsUnsentAndTheRunGoesOn) {
  addResult("fen12", fullRow("fen12", "00001", "BİR"));
  addParent("00001", "reddedilen@example.com");
  addResult("fen12", fullRow("fen12", "00002", "İKİ"));
  addParent("00002", "iki@example.com");
  // A refused recipient concerns one student, so the run goes on to the next, unlike a refused
  // login, which stops it. The result is SomeFailed because the failure came from the server and
  // not from a missing address.
  EXPECT_EQ(run(input(services().starttls)), MailRunEnd::SomeFailed);
  EXPECT_EQ(list1, QStringList{"00001"});
  EXPECT_EQ(services().messages().size(), 1);
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown[0].startsWith(QStringLiteral("Hata\rAlıcı")));
  EXPECT_EQ(statuses.last(), kSomeFailedText);
  // Third from the end, since the other student's line and the closing text come after it.
  EXPECT_EQ(statuses.value(statuses.size() - 3), QStringLiteral("00001 reddedilen@example.com"));
}

TEST(RecipientAddresses, BadPartsKeepTheStudentUnsent) {
  const struct {
    const char* field;
    QStringList want;
  } cases[] = {{"  a@b.c  ", {"a@b.c"}},
               {"a@b.c; d@e.f", {"a@b.c", "d@e.f"}},
               {"a@b.c,d@e.f;", {"a@b.c", "d@e.f"}},
               {"a@b.c; de.f", {}},
               {"a b@c.d", {}},
               {"a@b.c\r\nBcc: x@y.z", {}},
               {"a@b.c\tx", {}},
               {" ", {}},
               {"<a@b.c>", {}}};
  for (const auto& c : cases) {
    const auto got = recipientAddresses(QString::fromUtf8(c.field));
    // An empty want stands for no value at all, not for an empty list.
    if (c.want.isEmpty()) EXPECT_FALSE(got) << c.field;
    else EXPECT_EQ(got.value_or(QStringList{}), c.want) << c.field;
  }
}

TEST(HeaderText, NonAsciiIsEncodedInWords) {
  EXPECT_EQ(encodedHeaderText(QStringLiteral("Sonuclar")), QByteArray("Sonuclar"));
  // CR and LF each turn into a blank, hence the two blanks, and the text stays on one header line.
  EXPECT_EQ(encodedHeaderText(QStringLiteral("a\r\nBcc: x")), QByteArray("a  Bcc: x"));
  // RFC 2047 limits an encoded word to 75 characters. Each ş takes 2 bytes, so 22 of them make 44
  // bytes and 60 base64 characters, 72 with the 12 of the frame. A 23rd would give 46 bytes, 64
  // characters and 76 in all. The remaining 18 go into a second word on a folded line, and no
  // letter is split between words.
  const QByteArray long_ = encodedHeaderText(QString(40, QChar(u'ş')));
  EXPECT_EQ(long_, "=?UTF-8?B?" + QString(22, QChar(u'ş')).toUtf8().toBase64() + "?=\r\n =?UTF-8?B?" +
                       QString(18, QChar(u'ş')).toUtf8().toBase64() + "?=");
}

}  // namespace
