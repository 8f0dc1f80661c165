#include "base/process_locale.h"

#include "base/turkish.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcessEnvironment>
#include <QTranslator>

#include <clocale>

namespace vemor {

QProcessEnvironment turkishLocaleEnvironment(QProcessEnvironment machine) {
  // LC_ALL would hide the categories set below. Where the machine sets it, it decides every
  // other category, so LANG takes it over and the other LC_ variables, which it hid, go.
  const QString all = machine.value(QStringLiteral("LC_ALL"));
  if (!all.isEmpty()) {
    for (const QString& name : machine.keys())
      if (name.startsWith(QLatin1String("LC_"))) machine.remove(name);
    machine.insert(QStringLiteral("LANG"), all);
  }
  machine.remove(QStringLiteral("LC_ALL"));
  // Dates and numbers, and the languages of Qt's texts and of the MIME types' comments.
  for (const char* name : {"LC_TIME", "LC_NUMERIC", "LC_MESSAGES"})
    machine.insert(QString::fromLatin1(name), QStringLiteral("tr_TR.UTF-8"));
  machine.insert(QStringLiteral("LANGUAGE"), QStringLiteral("tr_TR:tr"));
  return machine;
}

TurkishLocaleStart::TurkishLocaleStart() {
  const QProcessEnvironment now = QProcessEnvironment::systemEnvironment();
  const QProcessEnvironment turkish = turkishLocaleEnvironment(now);
  QStringList names = now.keys() + turkish.keys();
  names.removeDuplicates();
  for (const QString& name : names) {
    if (now.contains(name) == turkish.contains(name) && now.value(name) == turkish.value(name)) continue;
    const QByteArray key = name.toLocal8Bit();
    machine_.append({key, now.contains(name) ? std::optional(qgetenv(key.constData())) : std::nullopt});
    if (turkish.contains(name))
      qputenv(key.constData(), turkish.value(name).toLocal8Bit());
    else
      qunsetenv(key.constData());
  }
}

void TurkishLocaleStart::applicationMade() {
  settleTurkishLocale();
  for (const auto& [name, value] : machine_) {
    if (value)
      qputenv(name.constData(), *value);
    else
      qunsetenv(name.constData());
  }
  machine_.clear();
}

namespace {

// Qt's texts that its Turkish catalogue lacks: the type names of the file dialog.
class MissingQtTexts final : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
    static const QHash<QByteArray, QString> texts = {
        {"Folder", QStringLiteral("Klasör")},       {"File Folder", QStringLiteral("Dosya klasörü")},
        {"Drive", QStringLiteral("Sürücü")},        {"File", QStringLiteral("Dosya")},
        {"Shortcut", QStringLiteral("Kısayol")},    {"Unknown", QStringLiteral("Bilinmeyen")}};
    return texts.value(QByteArray(source));
  }
};

}  // namespace

void settleTurkishLocale() {
#ifdef Q_OS_UNIX
  // The application applied the environment to the C library in one call, which fails as a
  // whole where the C library lacks the Turkish locale: each category on its own keeps what it
  // can have. Numbers stay the C library's own.
  for (int category : {LC_CTYPE, LC_COLLATE, LC_MONETARY, LC_TIME, LC_MESSAGES})
    std::setlocale(category, "");
#endif
  std::setlocale(LC_NUMERIC, "C");
  // Read while the environment names it: Qt keeps it.
  (void)QLocale::system();
  QLocale::setDefault(turkishLocale());
  static bool installed = false;
  if (!installed && QCoreApplication::instance()) {
    // Installed first, so that a Turkish catalogue of Qt's that has these texts comes before.
    QCoreApplication::installTranslator(new MissingQtTexts(QCoreApplication::instance()));
    installed = true;
  }
}

}  // namespace vemor
