#include "masterdata/workbook_reader.h"

#include <zip.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "masterdata/workbook_sheet_builder.h"
#include "masterdata/xls_answer.h"

namespace vemor {
namespace {

const QString kNotWorkbook = QStringLiteral("Dosya bir Excel çalışma kitabı değil.");
const QString kTooManyStrings = QStringLiteral(
    "Çalışma kitabının ortak metin tablosu, programın okuyabileceği en çok 2.000.000 metni aşıyor.");

// The characters of the texts a read keeps, against the program's bound.
struct TextBudget {
  qsizetype used = 0;
  bool take(qsizetype characters) {
    used += characters;
    return used <= WorkbookSheet::kMaxTextCharacters;
  }
};

// --- .xls through FreeXL ---

enum class DirectoryCheck { Sound, NotCompound, Damaged, Stopped };

// The fields of a compound file's header and directory entries this check reads, by offset.
namespace compound {
constexpr char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr qsizetype kSignatureSize = 8;
constexpr qsizetype kHeaderSize = 512;
constexpr qsizetype kSectorShift = 0x1E;
constexpr qsizetype kFirstDirectorySector = 0x30;
constexpr qsizetype kFirstExtensionSector = 0x44;
// Where the allocation table's first sectors are named, and how many; the extension chain
// names the others.
constexpr qsizetype kHeaderTable = 0x4C;
constexpr quint32 kHeaderTableSectors = 109;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr int kEntrySize = 128;
constexpr qsizetype kEntryNameLength = 0x40;
constexpr qsizetype kEntryType = 0x42;
constexpr int kNameField = 64;
// A workbook's sheets all stand in its one workbook stream; beside it the directory names its
// properties, a VBA project's modules (one a sheet) and embedded objects: a few sectors, seldom
// hundreds of entries. 65,536 entries (8 MB) are far beyond what an office program writes, and
// walked in a moment.
constexpr qint64 kMaxDirectoryEntries = 65536;
}  // namespace compound

// FreeXL converts the names of the compound file's directory entries with the length each entry
// states, never held to the 64 bytes of the name field: a larger length makes it read far past
// its own buffer. A directory with such an entry in use, or whose sectors cannot be followed, is
// refused before FreeXL is handed the file, and so is one longer than any workbook's.
//
// The chain is followed once: a sector met again is a loop. Each allocation-table sector and
// each link of the table's extension chain is read once, however many steps look into it, so
// that a file of a few gigabytes whose chain loops costs no more than the sectors it names.
// `step` is called for every sector visited; false from it ends the check.
DirectoryCheck checkCompoundDirectory(QIODevice& file, const std::function<bool()>& step) {
  using namespace compound;
  const QByteArray header = file.read(kHeaderSize);
  if (!header.startsWith(QByteArrayView(kSignature, kSignatureSize))) return DirectoryCheck::NotCompound;
  if (header.size() < kHeaderSize) return DirectoryCheck::Damaged;
  auto u16 = [](const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); };
  auto u32 = [](const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); };
  const int shift = u16(header, kSectorShift);
  if (shift != 9 && shift != 12) return DirectoryCheck::Damaged;  // 512 or 4096 bytes
  const qint64 sectorSize = qint64(1) << shift;
  // The header takes the place of sector -1.
  const qint64 sectors = file.size() / sectorSize - 1;
  const quint32 perSector = quint32(sectorSize / 4);
  const qint64 maxDirectorySectors = kMaxDirectoryEntries * kEntrySize / sectorSize;
  auto readAt = [&](quint32 sector, qint64 offset, qint64 length) -> QByteArray {
    if (sector >= sectors || !file.seek((qint64(sector) + 1) * sectorSize + offset)) return {};
    return file.read(length);
  };
  // The extension chain's sectors in order, found as far as a lookup has needed them; the last
  // slot of each names the next.
  std::vector<quint32> extensions{u32(header, kFirstExtensionSector)};
  // The allocation-table sectors read, by their place in the table.
  QHash<quint32, QByteArray> tables;
  // The sector after `sector` in its chain; nullopt where the table cannot be read.
  auto next = [&](quint32 sector) -> std::optional<quint32> {
    const quint32 slot = sector / perSector;
    auto table = tables.constFind(slot);
    if (table == tables.cend()) {
      quint32 tableSector = 0;
      if (slot < kHeaderTableSectors) {
        tableSector = u32(header, kHeaderTable + 4 * slot);
      } else {
        const quint32 hop = (slot - kHeaderTableSectors) / (perSector - 1);
        while (extensions.size() <= hop) {
          const QByteArray link = readAt(extensions.back(), sectorSize - 4, 4);
          if (link.size() != 4) return std::nullopt;
          extensions.push_back(u32(link, 0));
        }
        const QByteArray entry =
            readAt(extensions[hop], 4 * qint64((slot - kHeaderTableSectors) % (perSector - 1)), 4);
        if (entry.size() != 4) return std::nullopt;
        tableSector = u32(entry, 0);
      }
      const QByteArray read = readAt(tableSector, 0, sectorSize);
      if (read.size() != sectorSize) return std::nullopt;
      table = tables.insert(slot, read);
    }
    return u32(*table, 4 * qint64(sector % perSector));
  };
  QSet<quint32> seen;
  for (quint32 sector = u32(header, kFirstDirectorySector); sector != kEndOfChain;) {
    // A loop, or a directory longer than a workbook's: nothing more of it is read.
    if (seen.contains(sector) || seen.size() == maxDirectorySectors) return DirectoryCheck::Damaged;
    seen.insert(sector);
    if (!step()) return DirectoryCheck::Stopped;
    const QByteArray entries = readAt(sector, 0, sectorSize);
    if (entries.size() < kEntrySize) return DirectoryCheck::Damaged;
    for (qsizetype at = 0; at + kEntrySize <= entries.size(); at += kEntrySize)
      if (entries[at + kEntryType] != 0 && u16(entries, at + kEntryNameLength) > kNameField)
        return DirectoryCheck::Damaged;
    const auto following = next(sector);
    if (!following) return DirectoryCheck::Damaged;
    sector = *following;
  }
  return DirectoryCheck::Sound;
}

// The reader beside the program, and nowhere else: a program folder travels with its reader.
QString xlsReaderProgram() {
#ifdef _WIN32
  const QString name = QStringLiteral("vemor_xls.exe");
#else
  const QString name = QStringLiteral("vemor_xls");
#endif
  if (!QCoreApplication::instance()) return {};
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
  return QFileInfo(beside).isExecutable() ? beside : QString();
}

std::optional<WorkbookSheet> readXls(const QString& path, QString* error, const WorkbookReading& how) {
  auto fail = [&](const QString& why) -> std::optional<WorkbookSheet> {
    if (error) *error = why;
    return std::nullopt;
  };
  auto stopped = [&] { return how.stopped && how.stopped(); };
  const QString stop = QStringLiteral("Excel dosyasının okunması durduruldu.");
  {
    const QString damaged = QStringLiteral("Excel dosyasının iç dizini bozuk.");
    QFile file(path);
    // Unbuffered: the check reads a few bytes here and there, never what lies between.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return fail(damaged);
    // No row is read yet, but the window's events go on.
    const DirectoryCheck check = checkCompoundDirectory(file, [&] {
      if (how.progress) how.progress(0, 1);
      return !stopped();
    });
    if (check == DirectoryCheck::Stopped) return fail(stop);
    if (check == DirectoryCheck::NotCompound) return fail(kNotWorkbook);
    if (check == DirectoryCheck::Damaged) return fail(damaged);
  }
  const QString program = how.xlsReader.isEmpty() ? xlsReaderProgram() : how.xlsReader;
  const QString missing =
      QStringLiteral("Excel dosyası okunamadı: .xls dosyalarını okuyan program (vemor_xls) program "
                     "klasöründe bulunamadı.");
  if (program.isEmpty()) return fail(missing);
  QProcess reader;
  reader.setProgram(program);
  reader.setArguments(how.xlsReaderArguments + QStringList{path});
  reader.setProcessChannelMode(QProcess::SeparateChannels);
  reader.setStandardInputFile(QProcess::nullDevice());
  reader.setStandardErrorFile(QProcess::nullDevice());
  reader.start(QIODevice::ReadOnly);
  if (!reader.waitForStarted(10000)) return fail(missing);
  struct Ender {
    QProcess& p;
    ~Ender() {
      if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
      }
    }
  } ender{reader};
  XlsAnswer answer;
  QElapsedTimer clock;
  clock.start();
  const qint64 bound = qint64(how.xlsReaderSeconds) * 1000;
  // Short waits, so the window's events are let through while FreeXL is at work.
  for (;;) {
    const bool running = reader.state() != QProcess::NotRunning;
    if (running) reader.waitForReadyRead(40);
    const QByteArray got = reader.readAllStandardOutput();
    if (!got.isEmpty() && !answer.take(got)) return fail(answer.error());
    if (how.progress) how.progress(answer.rowsRead(), std::max<qint64>(answer.rows(), 1));
    // Ending the read ends the reader with it, at once.
    if (stopped()) return fail(stop);
    if (!running && reader.bytesAvailable() == 0) break;
    if (clock.elapsed() > bound)
      return fail(QStringLiteral("Excel dosyası okunamadı: okuyucu program %1 saniyede bitiremedi; dosya "
                                 "bozuk olabilir.")
                      .arg(how.xlsReaderSeconds));
  }
  if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
    return fail(QStringLiteral("Excel dosyası okunamadı: okuyucu program dosyayı okurken durdu; dosya "
                               "bozuk olabilir."));
  return answer.finish(error);
}

// --- .xlsx through libzip and QXmlStreamReader ---

// One part of the package, inflated as the XML reader asks for it: no part is held whole,
// whatever size it claims or really has. What the reader must hold at once is bounded by a
// light scan of the bytes going past, since it keeps each token whole: no run of text or
// markup longer than kMaxRun code units, no element nested deeper than kMaxDepth, and no
// document type (a package's parts carry none, and its declarations would be kept). What the
// reader reads at all is bounded too, by the markup it keeps: a tag, comment or instruction
// beyond kMarkupAllowance that what the part gave (allow()) has not paid for ends the read, so
// that a part of small elements repeated to gigabytes ends in a moment.
class PartDevice final : public QIODevice {
 public:
  enum class Fault { None, Unreadable, LongRun, Structure, Markup };
  static constexpr qint64 kMaxRun = 1 << 20;
  static constexpr int kMaxDepth = 64;
  // Tags a part may hold beside what it gives: far more than a sheet's views, columns, merged
  // cells, formatted empty cells and conditional formats come to.
  static constexpr qint64 kMarkupAllowance = 4000000;
  // The tags a kept cell or shared string pays for (a few rich-text runs with their formats),
  // and a row.
  static constexpr qint64 kMarkupPerValue = 64, kMarkupPerRow = 8;

  // Open when the package holds the part.
  PartDevice(zip_t* z, const QString& name) {
    const QByteArray n = name.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z, n.constData(), 0, &st) != 0) return;
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (!(st.valid & ZIP_STAT_SIZE) || !(file_ = zip_fopen_index(z, st.index, 0))) fault_ = Fault::Unreadable;
    else left_ = size_ = st.size;
  }
  ~PartDevice() override {
    if (file_) zip_fclose(file_);
  }
  bool found() const { return isOpen(); }
  Fault fault() const { return fault_; }
  // The size the package gives the part, and what has been inflated of it.
  qint64 partSize() const { return qint64(std::min<zip_uint64_t>(size_, zip_uint64_t(1) << 62)); }
  qint64 inflated() const { return qint64(size_ - left_); }
  void allow(qint64 tags) { markupLeft_ += tags; }
  // Called after each piece inflated.
  std::function<void()> onRead;
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 max) override {
    qint64 n = 0;
    while (fault_ == Fault::None && n < max && left_ > 0) {
      const zip_int64_t got = zip_fread(file_, data + n, std::min<zip_uint64_t>(left_, zip_uint64_t(max - n)));
      // An entry that ends before the size it claims is damaged.
      if (got <= 0) fault_ = Fault::Unreadable;
      else {
        n += got;
        left_ -= zip_uint64_t(got);
      }
    }
    if (fault_ == Fault::None) scan(reinterpret_cast<const uchar*>(data), n);
    if (onRead) onRead();
    return fault_ == Fault::None ? n : -1;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  enum class Lex { Text, Open, Bang, Tag, Quote, Comment, CData, Pi };

  void scan(const uchar* p, qint64 n) {
    qint64 i = 0;
    if (!started_ && n > 0) {
      started_ = true;
      // UTF-8 or UTF-16, the encodings a package's parts may have; the scan reads code units.
      auto at = [&](qint64 k) { return k < n ? p[k] : -1; };
      if (n >= 4 && ((at(0) == 0 && at(1) == 0) || (at(2) == 0 && at(3) == 0))) {
        fault_ = Fault::Structure;  // UTF-32
        return;
      }
      bom_ = (at(0) == 0xFF && at(1) == 0xFE) || (at(0) == 0xFE && at(1) == 0xFF);
      if (at(0) == 0xFF || (at(0) == '<' && at(1) == 0)) wide_ = Wide::Little;
      else if (at(0) == 0xFE || (at(0) == 0 && at(1) == '<')) wide_ = Wide::Big;
    }
    for (; i < n && fault_ == Fault::None; ++i) {
      if (wide_ == Wide::No) {
        if (lex_ == Lex::Text) {  // most of a sheet: passed over to the next tag at once
          const auto* tag = static_cast<const uchar*>(std::memchr(p + i, '<', size_t(n - i)));
          const qint64 end = tag ? tag - p : n;
          run_ += end - i;
          i = end;
          if (run_ > kMaxRun) fault_ = Fault::LongRun;
          if (i == n || fault_ != Fault::None) break;
        }
        step(p[i]);
      } else if (!halfHeld_) {
        half_ = p[i];
        halfHeld_ = true;
      } else {
        halfHeld_ = false;
        step(wide_ == Wide::Little ? char16_t(p[i] << 8 | half_) : char16_t(half_ << 8 | p[i]));
      }
    }
  }

  void step(char16_t u) {
    if (++run_ > kMaxRun) {
      fault_ = Fault::LongRun;
      return;
    }
    const char16_t before = prev_, beforeThat = prevPrev_;
    prevPrev_ = prev_;
    prev_ = u;
    switch (lex_) {
      case Lex::Text:
        if (u == u'<') {
          if (--markupLeft_ < 0) fault_ = Fault::Markup;
          startToken(Lex::Open);
        }
        break;
      case Lex::Open:
        if (u == u'!') {
          begin(Lex::Bang);
          matched_ = 0;
        } else if (u == u'?') {
          begin(Lex::Pi);
        } else {
          begin(Lex::Tag);
          closing_ = u == u'/';
        }
        break;
      case Lex::Bang: {
        // "<!--" opens a comment, "<![CDATA[" a section; anything else is a document type.
        static constexpr std::u16string_view kComment = u"--", kCData = u"[CDATA[";
        if (matched_ == 0) comment_ = u == u'-';
        const std::u16string_view want = comment_ ? kComment : kCData;
        if (u != want[matched_]) fault_ = Fault::Structure;
        else if (++matched_ == want.size()) begin(comment_ ? Lex::Comment : Lex::CData);
        break;
      }
      case Lex::Tag:
        if (u == u'"' || u == u'\'') {
          quote_ = u;
          lex_ = Lex::Quote;
        } else if (u == u'>') {
          if (closing_) depth_ = std::max(0, depth_ - 1);
          else if (before != u'/' && ++depth_ > kMaxDepth) fault_ = Fault::Structure;
          startToken(Lex::Text);
        }
        break;
      case Lex::Quote:
        if (u == quote_) lex_ = Lex::Tag;
        break;
      case Lex::Comment:
        if (u == u'>' && before == u'-' && beforeThat == u'-') startToken(Lex::Text);
        break;
      case Lex::CData:
        if (u == u'>' && before == u']' && beforeThat == u']') startToken(Lex::Text);
        break;
      case Lex::Pi:
        if (firstToken_) {
          if (declaration_.size() == 256) fault_ = Fault::Structure;  // no declaration is as long
          declaration_ += u;
        }
        if (u == u'>' && before == u'?') {
          if (firstToken_ && !declarationAgrees()) fault_ = Fault::Structure;
          startToken(Lex::Text);
        }
        break;
    }
  }

  // The XML reader takes up the encoding its declaration names: it must be the one the scan
  // reads, UTF-8 (or a code page that keeps ASCII as it is) or UTF-16 in the same byte order.
  bool declarationAgrees() const {
    static const QRegularExpression encoding(QStringLiteral(R"(^xml\s.*\sencoding\s*=\s*["']([^"']*)["'])"),
                                             QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = encoding.match(QString::fromStdU16String(declaration_));
    if (!m.hasMatch()) return true;
    const QString name = m.captured(1);
    const QString plain = name.toLower().remove(u'-').remove(u'_');
    if (wide_ == Wide::Little) return plain == u"utf16" || plain == u"utf16le";
    if (wide_ == Wide::Big) return (plain == u"utf16" && bom_) || plain == u"utf16be";
    if (plain == u"utf8") return true;
    QStringDecoder decoder(name.toUtf8().constData());
    if (!decoder.isValid()) return false;
    char bytes[256];
    for (int i = 0; i < 256; ++i) bytes[i] = char(i);
    const QString units = decoder(QByteArrayView(bytes, 256));
    if (units.size() != 256) return false;
    for (int i = 0; i < 128; ++i)
      if (units[i] != QChar(i)) return false;
    return true;
  }

  // The units that opened a token are not read as its end.
  void begin(Lex lex) {
    lex_ = lex;
    prev_ = prevPrev_ = 0;
  }
  // A new token of the XML reader: its run starts again.
  void startToken(Lex lex) {
    if (lex == Lex::Text) firstToken_ = false;
    begin(lex);
    run_ = 0;
  }

  zip_file_t* file_ = nullptr;
  zip_uint64_t left_ = 0, size_ = 0;
  qint64 markupLeft_ = kMarkupAllowance;
  Fault fault_ = Fault::None;
  enum class Wide { No, Little, Big } wide_ = Wide::No;
  bool started_ = false, bom_ = false, halfHeld_ = false, firstToken_ = true;
  std::u16string declaration_;
  uchar half_ = 0;
  Lex lex_ = Lex::Text;
  qint64 run_ = 0;
  int depth_ = 0;
  size_t matched_ = 0;
  bool comment_ = false, closing_ = false;
  char16_t quote_ = 0, prev_ = 0, prevPrev_ = 0;
};

// Why a part that was found could not be read; `what` names it ("ilk sayfası"). Empty when
// it was read whole or as far as it was wanted.
QString partError(const PartDevice& part, const QXmlStreamReader& x, const QString& what) {
  switch (part.fault()) {
    case PartDevice::Fault::None: break;
    case PartDevice::Fault::Unreadable: return QStringLiteral("Çalışma kitabının %1 okunamadı.").arg(what);
    case PartDevice::Fault::LongRun:
      return QStringLiteral("Çalışma kitabının %1 bozuk: bir hücrenin alabileceğinden çok daha uzun, "
                            "bölünmemiş bir bölüm içeriyor.")
          .arg(what);
    case PartDevice::Fault::Structure:
      return QStringLiteral("Çalışma kitabının %1 bozuk: bir Excel dosyasında bulunmayan bir XML yapısı "
                            "içeriyor.")
          .arg(what);
    case PartDevice::Fault::Markup:
      return QStringLiteral("Çalışma kitabının %1 bozuk: tuttuğu değerlere göre bir Excel dosyasında "
                            "bulunmayacak kadar çok XML öğesi içeriyor.")
          .arg(what);
  }
  return x.hasError() ? kNotWorkbook : QString();
}

// A reference's column or row beyond the sheet's bounds.
constexpr int kBeyond = -2;

bool isColumnLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// "B12" -> column 1 (0-based); -1 when the reference holds no letters.
int columnOf(QStringView ref) {
  int col = 0;
  qsizetype i = 0;
  for (; i < ref.size() && isColumnLetter(ref[i]); ++i) {
    col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    if (col > WorkbookSheet::kMaxColumns) return kBeyond;
  }
  return i == 0 ? -1 : col - 1;
}

// A 1-based row number as a 0-based row; -1 when the text is no row number.
int rowOfNumber(QStringView digits) {
  if (digits.isEmpty()) return -1;
  int r = 0;
  for (QChar c : digits) {
    if (c < u'0' || c > u'9') return -1;
    r = r * 10 + (c.unicode() - '0');
    if (r > WorkbookSheet::kMaxRows) return kBeyond;
  }
  return r - 1;
}

int rowOf(QStringView ref) {
  qsizetype i = 0;
  while (i < ref.size() && isColumnLetter(ref[i])) ++i;
  return rowOfNumber(ref.mid(i));
}

// The text of the current element, as readElementText gives it, read no further than a cell
// holds: nullopt past kMaxCellText characters.
std::optional<QString> elementText(QXmlStreamReader& x) {
  QString out;
  for (int depth = 1; depth > 0 && !x.atEnd();) {
    x.readNext();
    if (x.isStartElement()) ++depth;
    else if (x.isEndElement()) --depth;
    else if (x.isCharacters() && depth == 1) {
      out += x.text();
      if (out.size() > WorkbookSheet::kMaxCellText) return std::nullopt;
    }
  }
  return out;
}

// The text of the <t> elements inside the current element (rich text runs joined; phonetic
// runs left out); nullopt past what a cell holds.
std::optional<QString> innerText(QXmlStreamReader& x) {
  QString out;
  int depth = 1;
  bool inPhonetic = false;
  while (!x.atEnd() && depth > 0) {
    x.readNext();
    if (x.isStartElement()) {
      ++depth;
      if (x.name() == QLatin1String("rPh")) inPhonetic = true;
      if (x.name() == QLatin1String("t") && !inPhonetic) {
        const auto run = elementText(x);
        if (!run || out.size() + run->size() > WorkbookSheet::kMaxCellText) return std::nullopt;
        out += *run;
        --depth;
      }
    } else if (x.isEndElement()) {
      --depth;
      if (x.name() == QLatin1String("rPh")) inPhonetic = false;
    }
  }
  return out;
}

std::optional<WorkbookSheet> readXlsx(const QString& path, QString* error, const WorkbookReading& how) {
  int zerr = 0;
  const QByteArray name = QFile::encodeName(path);
  zip_t* z = zip_open(name.constData(), ZIP_RDONLY, &zerr);
  if (!z) {
    if (error) *error = QStringLiteral("Excel dosyası açılamadı.");
    return std::nullopt;
  }
  struct Closer {
    zip_t* z;
    ~Closer() { zip_discard(z); }
  } closer{z};
  auto fail = [&](const QString& why) -> std::optional<WorkbookSheet> {
    if (error) *error = why;
    return std::nullopt;
  };
  const QString sheetList = QStringLiteral("sayfa listesi");

  // The first sheet of the workbook and the part it lives in.
  QString sheetRel;
  {
    PartDevice part(z, QStringLiteral("xl/workbook.xml"));
    if (!part.found()) return fail(kNotWorkbook);
    QXmlStreamReader x(&part);
    while (!x.atEnd() && sheetRel.isEmpty()) {
      x.readNext();
      if (x.isStartElement() && x.name() == QLatin1String("sheet"))
        for (const QXmlStreamAttribute& a : x.attributes())
          if (a.name() == QLatin1String("id")) sheetRel = a.value().toString();
    }
    if (const QString why = partError(part, x, sheetList); !why.isEmpty()) return fail(why);
  }
  QString sheetPath;
  if (PartDevice part(z, QStringLiteral("xl/_rels/workbook.xml.rels")); part.found()) {
    QXmlStreamReader x(&part);
    while (!x.atEnd() && sheetPath.isEmpty()) {
      x.readNext();
      if (x.isStartElement() && x.name() == QLatin1String("Relationship") &&
          x.attributes().value(QLatin1String("Id")) == sheetRel) {
        const QString target = x.attributes().value(QLatin1String("Target")).toString();
        sheetPath = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
      }
    }
    if (const QString why = partError(part, x, sheetList); !why.isEmpty()) return fail(why);
  }
  if (sheetPath.isEmpty()) return fail(QStringLiteral("Çalışma kitabının ilk sayfası bulunamadı."));

  // The progress over the shared strings and the sheet, by what is inflated of them.
  PartDevice strings(z, QStringLiteral("xl/sharedStrings.xml"));
  PartDevice part(z, sheetPath);
  if (!part.found()) return fail(QStringLiteral("Çalışma kitabının ilk sayfası okunamadı."));
  if (how.progress) {
    const qint64 before = strings.found() ? strings.partSize() : 0;
    const qint64 total = std::max<qint64>(1, before + part.partSize());
    strings.onRead = [&strings, &how, total] { how.progress(strings.inflated(), total); };
    part.onRead = [&part, &how, before, total] { how.progress(before + part.inflated(), total); };
  }

  TextBudget budget;
  QList<QString> shared;
  if (strings.found()) {
    QXmlStreamReader x(&strings);
    while (!x.atEnd()) {
      x.readNext();
      if (!x.isStartElement() || x.name() != QLatin1String("si")) continue;
      const auto text = innerText(x);
      if (!text) return fail(kCellTooLong);
      if (!budget.take(text->size())) return fail(kTooMuchText);
      if (shared.size() == WorkbookSheet::kMaxCells) return fail(kTooManyStrings);
      shared << *text;
      strings.allow(PartDevice::kMarkupPerValue);
    }
    if (const QString why = partError(strings, x, QStringLiteral("ortak metin tablosu")); !why.isEmpty())
      return fail(why);
  }

  WorkbookSheet sheet;
  QXmlStreamReader x(&part);
  // Rows ascend, and a row's cells by column: one that does not follow the one before is
  // damage (and a sheet of one row repeated would otherwise hold the read for minutes).
  const QString outOfOrder = QStringLiteral(
      "Çalışma kitabının ilk sayfası bozuk: satırları veya bir satırın hücreleri sırayla gelmiyor.");
  int row = -1, nextColumn = 0;
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement()) continue;
    if (x.name() == QLatin1String("row")) {
      const int r = rowOfNumber(x.attributes().value(QLatin1String("r")));
      if (r == kBeyond) return fail(kBeyondSheet);
      if (r >= 0 && r <= row) return fail(outOfOrder);
      row = r >= 0 ? r : row + 1;
      if (row >= WorkbookSheet::kMaxRows) return fail(kBeyondSheet);
      nextColumn = 0;
      WorkbookSheetBuilder::ensureRows(sheet, row + 1);
      part.allow(PartDevice::kMarkupPerRow);
    } else if (x.name() == QLatin1String("c")) {
      const QString ref = x.attributes().value(QLatin1String("r")).toString();
      const QString type = x.attributes().value(QLatin1String("t")).toString();
      const int col = ref.isEmpty() ? nextColumn : columnOf(ref);
      const int refRow = ref.isEmpty() ? -1 : rowOf(ref);
      const int r = refRow < 0 && refRow != kBeyond ? row : refRow;
      if (col == kBeyond || col >= WorkbookSheet::kMaxColumns || r == kBeyond) return fail(kBeyondSheet);
      if (col < nextColumn || (row >= 0 && r != row)) return fail(outOfOrder);
      nextColumn = col + 1;
      std::optional<QString> value = QString();
      bool inlineText = false;
      while (value && !x.atEnd()) {
        x.readNext();
        if (x.isEndElement() && x.name() == QLatin1String("c")) break;
        if (!x.isStartElement()) continue;
        if (x.name() == QLatin1String("v")) value = elementText(x);
        else if (x.name() == QLatin1String("is")) {
          value = innerText(x);
          inlineText = true;
        }
      }
      if (!value) return fail(kCellTooLong);
      // A cell that holds a value pays for its markup; an empty one does not.
      auto keep = [&](WorkbookCell cell) {
        part.allow(PartDevice::kMarkupPerValue);
        return WorkbookSheetBuilder::set(sheet, r, col, std::move(cell));
      };
      bool kept = true;
      if (type == QLatin1String("s")) {
        bool ok = false;
        const int i = value->toInt(&ok);
        if (ok && i >= 0 && i < shared.size())
          kept = keep(textCell(shared[i]));
      } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr") ||
                 type == QLatin1String("e") || inlineText) {
        if (!budget.take(value->size())) return fail(kTooMuchText);
        kept = keep(textCell(*value));
      } else if (!value->isEmpty()) {
        bool ok = false;
        const double d = value->toDouble(&ok);
        if (!ok && !budget.take(value->size())) return fail(kTooMuchText);
        kept = keep(ok ? numberCell(d) : textCell(*value));
      }
      if (!kept) return fail(kTooManyCells);
    }
  }
  if (const QString why = partError(part, x, QStringLiteral("ilk sayfası")); !why.isEmpty()) return fail(why);
  return sheet;
}

}  // namespace

QString WorkbookCell::asText() const {
  switch (kind) {
    case Kind::Empty: return {};
    case Kind::Text: return text;
    case Kind::Number:
      if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15)
        return QString::number(qint64(number));
      return QString::number(number, 'g', 15);
  }
  return {};
}

const WorkbookCell& WorkbookSheet::cell(int row, int column) const {
  static const WorkbookCell empty;
  if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns) return empty;
  const auto found = cells_.constFind(qint64(row) * kMaxColumns + column);
  return found == cells_.cend() ? empty : *found;
}

std::optional<WorkbookSheet> WorkbookSheet::read(const QString& path, QString* error,
                                                 const WorkbookReading& how) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("Dosya açılamadı.");
    return std::nullopt;
  }
  const QByteArray head = f.read(4);
  f.close();
  if (head == "PK\x03\x04") return readXlsx(path, error, how);
  // The .xls check tells a file that is no compound file.
  return readXls(path, error, how);
}

}  // namespace vemor
