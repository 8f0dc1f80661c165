/*
 * Checks how an error code, the system's message and a path become one Turkish sentence. A table
 * feeds in invented failures, so Linux and Windows wordings are both tried on one machine; the
 * second test then provokes real failures and reads the same sentences back through QFile and the
 * file helpers.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "base/failure_reason.h"
#include "base/files.h"

using namespace vemor;

TEST(FailureReason, CommonFileFailuresAreSaidInTurkish) {
  // The folder itself exists but "yok" is not created in it. That difference decides between two
  // answers for the same system text "No such file or directory": a path directly in the folder
  // gives "Dosya bulunamadı.", one below "yok" gives "Klasör bulunamadı."
  QTemporaryDir dir;
  const QString inFolder = dir.filePath("DegDBS.ini");
  const QString inMissingFolder = dir.filePath("yok/DegDBS.ini");
  const struct {
    QFileDevice::FileError error;
    const char* system;
    // Left empty where the code or the wording must be enough without looking at the disk.
    QString path;
    const char* reason;
  } cases[] = {
      {QFileDevice::WriteError, "No space left on device", {}, "Diskte yer kalmadı."},
      {QFileDevice::ResourceError, "There is not enough space on the disk.", {}, "Diskte yer kalmadı."},
      {QFileDevice::OpenError, "Permission denied", inFolder,
       "Bu dosyaya ya da klasöre erişim izniniz yok."},
      {QFileDevice::OpenError, "Access is denied.", {}, "Bu dosyaya ya da klasöre erişim izniniz yok."},
      {QFileDevice::PermissionsError, "", {}, "Bu dosyaya ya da klasöre erişim izniniz yok."},
      {QFileDevice::WriteError, "Existing file /tmp/x/DegDBS.ini is not writable", inFolder,
       "Dosya ya da disk salt okunur; üzerine yazılamıyor."},
      {QFileDevice::OpenError, "Read-only file system", inFolder,
       "Dosya ya da disk salt okunur; üzerine yazılamıyor."},
      {QFileDevice::OpenError, "No such file or directory", inMissingFolder, "Klasör bulunamadı."},
      {QFileDevice::OpenError, "The system cannot find the path specified.", {}, "Klasör bulunamadı."},
      {QFileDevice::OpenError, "No such file or directory", inFolder, "Dosya bulunamadı."},
      {QFileDevice::OpenError,
       "The process cannot access the file because it is being used by another process.", {},
       "Dosya başka bir program tarafından kullanılıyor (kilitli)."},
      // What it does not know keeps the system's own text.
      {QFileDevice::FatalError, "Stale file handle", inFolder, "Stale file handle"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fileFailureReason(c.error, QString::fromUtf8(c.system), c.path),
              QString::fromUtf8(c.reason))
        << c.system;
}

TEST(FailureReason, RealFailuresOfTheSystem) {
  QFile full(QStringLiteral("/dev/full"));
  // Writes to this Linux device fail as on a full disk. Where it cannot be opened this part is
  // skipped. Unbuffered matters: with a buffer, write() would accept the 64 bytes and the failure
  // would show up only at a flush.
  if (full.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    EXPECT_EQ(full.write(QByteArray(64, 'x')), -1);
    EXPECT_EQ(fileFailureReason(full), "Diskte yer kalmadı.");
  }
  QTemporaryDir dir;
  QString error;
  EXPECT_FALSE(writeFileAtomically(dir.filePath("yok/DegDBS.ini"), "x", &error));
  EXPECT_EQ(error, "DegDBS.ini dosyası yazılamadı: Klasör bulunamadı.");
  // The folder exists and the source does not, so the message speaks of reading the source. It
  // also has to replace the text left in error by the call before.
  EXPECT_FALSE(copyFileReplacing(dir.filePath("vemor.mdb"), dir.filePath("yedek.mdb"), &error));
  EXPECT_EQ(error, "vemor.mdb dosyası okunamadı: Dosya bulunamadı.");
}
