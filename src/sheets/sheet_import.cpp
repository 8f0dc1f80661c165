#include "sheets/sheet_import.h"

#include <functional>

#include "base/codepages.h"
#include "base/files.h"
#include "base/lines.h"
#include "base/messages.h"
#include "base/turkish.h"
#include "data/database.h"

namespace vemor {
namespace {

constexpr int kListedLines = 20;  // lines named in one message box

QString booklet(const QString& cut) {
  QString b = cut.trimmed();
  for (QChar& c : b) c = upperCaseKey(c);
  return b.isEmpty() ? QStringLiteral(" ") : b;
}

QString trimmedOr(const QString& cut, const QString& whenEmpty) {
  const QString t = cut.trimmed();
  return t.isEmpty() ? whenEmpty : t;
}

QString name(const SheetLayout& l, const QString& line, int width) {
  QString n = l.cut(line, 0).trimmed() + u' ';
  if (l.nameOption == 1) n += l.cut(line, 1).trimmed();
  return n.leftJustified(width, u' ', true);
}

bool allBlank(const QString& s) {
  for (QChar c : s)
    if (c != u' ') return false;
  return true;
}

// Calls `each(lineNumber, text)` for every line that is not empty or all blank.
template <typename F>
void forEachSheetLine(const QByteArray& content, F each) {
  const QList<QByteArray> lines = splitLines(content);
  for (int i = 0; i < lines.size(); ++i)
    if (!isBlankLine(lines[i])) each(i + 1, decodeDataFileText(lines[i]));
}

struct LineCheck {
  QStringList problems;
  void fits(const QString& value, int width, const QString& caption) {
    if (value.size() > width) problems << caption;
  }
};

void finishLine(ParsedSheets& p, int line, LineCheck& check, const QStringList& values) {
  if (!check.problems.isEmpty()) {
    p.bad.append({line, check.problems});
    return;
  }
  if (p.bad.isEmpty()) p.rows.values << values;
}

QString badLinesMessage(const QString& head, const QList<ParsedSheets::BadLine>& bad) {
  QString m = head;
  for (int i = 0; i < bad.size() && i < kListedLines; ++i)
    m += kLineBreak + QStringLiteral("Satır %1: %2").arg(bad[i].line).arg(bad[i].problems.join(", "));
  if (bad.size() > kListedLines)
    m += kLineBreak + QStringLiteral("... ve %1 satır daha").arg(bad.size() - kListedLines);
  return m;
}

}  // namespace

QString sheetTableName(SheetLayoutKind kind) {
  switch (kind) {
    case SheetLayoutKind::Sbs: return QStringLiteral("FNGECICI");
    case SheetLayoutKind::Ygs: return QStringLiteral("YGGecici");
    case SheetLayoutKind::Dbs: return QStringLiteral("OSGECICI");
  }
  return {};
}

ParsedSheets parseDbsSheets(const QByteArray& content, const SheetLayout& l, int n) {
  ParsedSheets p;
  p.rows.fields = {"E_ADI", "E_GRNO", "E_DERNO", "E_KT", "E_CEVSOS"};
  p.rows.reserve(int(content.size() / (145 + n)) + 1);
  const QStringList cap = sheetLayoutCaptions(SheetLayoutKind::Dbs, l.nameOption, n);
  const QString noAnswers(120, u' ');
  forEachSheetLine(content, [&](int lineNo, const QString& line) {
    LineCheck check;
    const QString group = trimmedOr(l.cut(line, 2), QStringLiteral("   "));
    check.fits(group, 3, cap[2]);
    const QString no = l.cut(line, 3).trimmed();
    check.fits(no, n, cap[3]);
    const QString kt = booklet(l.cut(line, 4));
    check.fits(kt, 1, cap[4]);
    QString answers = l.cut(line, 5);
    if (answers.isEmpty() || answers == QLatin1String(" ")) answers = noAnswers;
    check.fits(answers, 120, cap[5]);
    finishLine(p, lineNo, check,
               {name(l, line, 20), group, no.rightJustified(n, u'0'), kt, answers});
  });
  return p;
}

ParsedSheets parseSbsSheets(const QByteArray& content, const SheetLayout& l) {
  ParsedSheets p;
  p.rows.fields = {"E_Adi",    "E_Grno",   "E_DERNO", "E_Kt",  "E_CevFen", "E_CEVMAT",
                   "E_CEVTUR", "E_CEVSOS", "E_TelNo", "E_TC",  "E_Gr2",    "E_CEVING"};
  const QStringList cap = sheetLayoutCaptions(SheetLayoutKind::Sbs, l.nameOption);
  forEachSheetLine(content, [&](int lineNo, const QString& line) {
    LineCheck check;
    const QString group = trimmedOr(l.cut(line, 2), QStringLiteral("   "));
    check.fits(group, 3, cap[2]);
    const QString no = l.cut(line, 3).trimmed();
    check.fits(no, 5, cap[3]);
    auto plain = [&](int row, int width) {
      const QString v = trimmedOr(l.cut(line, row), QStringLiteral(" "));
      check.fits(v, width, cap[row]);
      return v;
    };
    auto answers = [&](int row) {
      QString v = l.cut(line, row);
      if (allBlank(v)) v = QString(30, u' ');
      check.fits(v, 30, cap[row]);
      return v;
    };
    const QString tel = plain(4, 10), tc = plain(5, 11);
    const QString kt = booklet(l.cut(line, 6));
    check.fits(kt, 1, cap[6]);
    const QString tur = answers(7), mat = answers(8), fen = answers(9), sos = answers(10),
                  ing = answers(11);
    const QString gr2 = plain(12, 3);
    finishLine(p, lineNo, check,
               {name(l, line, 20), group, no.rightJustified(5, u'0'), kt, fen, mat, tur, sos, tel,
                tc, gr2, ing});
  });
  return p;
}

ParsedSheets parseYgsSheets(const QByteArray& content, const SheetLayout& l) {
  ParsedSheets p;
  p.rows.fields = {"E_Adi",    "E_Grno",    "E_DERNO",   "E_Kt",    "E_Bolum",
                   "E_Kimlik", "E_CevSoz1", "E_CevSay1", "E_Evtel", "E_Ceptel"};
  const QStringList cap = sheetLayoutCaptions(SheetLayoutKind::Ygs, l.nameOption);
  forEachSheetLine(content, [&](int lineNo, const QString& line) {
    LineCheck check;
    const QString group = trimmedOr(l.cut(line, 2), QStringLiteral("   "));
    check.fits(group, 3, cap[2]);
    const QString no = l.cut(line, 3).trimmed();
    check.fits(no, 5, cap[3]);
    auto plain = [&](int row, int width) {
      const QString v = trimmedOr(l.cut(line, row), QStringLiteral(" "));
      check.fits(v, width, cap[row]);
      return v;
    };
    auto half = [&](int row, bool padded) {
      QString v = l.cut(line, row);
      if (v.isEmpty()) v = QStringLiteral(" ");
      check.fits(v, 50, cap[row]);
      return padded ? v.leftJustified(50, u' ') : v;
    };
    const QString kt = booklet(l.cut(line, 4));
    check.fits(kt, 1, cap[4]);
    const QString bolum = plain(5, 1), kimlik = plain(6, 11);
    const QString tur = half(7, true), mat = half(8, true);
    const QString soz = tur + half(9, false), say = mat + half(10, false);
    const QString ev = plain(11, 10), cep = plain(12, 10);
    finishLine(p, lineNo, check,
               {name(l, line, 18), group, no.rightJustified(5, u'0'), kt, bolum, kimlik, soz, say,
                ev, cep});
  });
  return p;
}

namespace {

bool allNul(const QString& s) {
  for (QChar c : s)
    if (c != QChar(0)) return false;
  return !s.isEmpty();
}

// Fixed records read as lines; `build` turns the cut fields into the row.
template <typename F>
ParsedSheets parseFixed(const QByteArray& content, const SheetRecordLayout& record,
                        int nameField, int noField, F build) {
  ParsedSheets p;
  p.rows.fields = record.tableFields();
  forEachSheetLine(content, [&](int lineNo, const QString& line) {
    if (allNul(line)) return;
    if (line.size() != record.dataLength) {
      p.bad.append({lineNo, {QStringLiteral("%1 karakter").arg(line.size())}});
      return;
    }
    const QStringList f = cutSheetFields(record, line);
    if (allNul(f[nameField]) && allNul(f[noField])) return;
    if (p.bad.isEmpty()) p.rows.values << build(f);
  });
  return p;
}

}  // namespace

ParsedSheets parseLysSheets(const QByteArray& content, int lysType) {
  const SheetRecordLayout record = lysSheetRecord(lysType);
  return parseFixed(content, record, 0, 3, [](const QStringList& f) {
    QStringList row;
    row << f[0].trimmed() + u' ' + f[1].trimmed();
    row << f[2] << f[3] << bookletOrA(booklet(f[4]));
    for (int i = 5; i < f.size(); ++i) row << f[i];
    return row;
  });
}

ParsedSheets parseQuestionnaireSheets(const QByteArray& content,
                                      const SheetRecordLayout& record) {
  return parseFixed(content, record, 0, 2, [](const QStringList& f) { return f; });
}

SheetImportResult storeParsedSheets(Database& db, const QString& table, const ParsedSheets& p) {
  SheetImportResult r;
  if (!p.bad.isEmpty()) {
    r.message = badLinesMessage(
        QStringLiteral("Veri dosyasında alanına sığmayan değerler var; hiçbir kağıt aktarılmadı."),
        p.bad);
    return r;
  }
  if (p.rows.count() == 0) {
    r.message = QStringLiteral("Veri dosyasında aktarılacak kağıt bulunamadı.");
    return r;
  }
  QString error;
  if (!replaceSheetRows(db, table, p.rows, &error)) {
    r.message = error + kLineBreak + QStringLiteral("Kağıtlar aktarılamadı.");
    return r;
  }
  r.ok = true;
  r.sheets = p.rows.count();
  return r;
}

SheetImportResult importSheetFile(Database& db, SheetLayoutKind kind, const QString& path,
                                  const SheetLayout& layout, int studentNoWidth) {
  const auto content = readWholeFile(path);
  if (!content) return {false, 0, kDataFileErrorMessage};
  switch (kind) {
    case SheetLayoutKind::Sbs:
      return storeParsedSheets(db, sheetTableName(kind), parseSbsSheets(*content, layout));
    case SheetLayoutKind::Ygs:
      return storeParsedSheets(db, sheetTableName(kind), parseYgsSheets(*content, layout));
    case SheetLayoutKind::Dbs:
      return storeParsedSheets(db, sheetTableName(kind),
                               parseDbsSheets(*content, layout, studentNoWidth));
  }
  return {};
}

namespace {

SheetImportResult transferFixed(Database& db, const QString& table, const QString& path,
                                int length,
                                const std::function<ParsedSheets(const QByteArray&)>& parse) {
  const auto content = readWholeFile(path);
  if (!content) return {false, 0, path + QStringLiteral(" isimli dosya bulunamadı")};
  const ParsedSheets p = parse(*content);
  if (!p.bad.isEmpty())
    return {false, 0,
            badLinesMessage(QStringLiteral("Şu satırların uzunluğu %1 karakter değil; hiçbir "
                                           "kağıt aktarılmadı.")
                                .arg(length),
                            p.bad)};
  return storeParsedSheets(db, table, p);
}

SheetImportResult transferQuestionnaire(Database& db, const QString& table, const QString& path,
                                        const SheetRecordLayout& r) {
  return transferFixed(db, table, path, r.dataLength,
                       [&](const QByteArray& c) { return parseQuestionnaireSheets(c, r); });
}

}  // namespace

SheetImportResult transferLysSheets(Database& vemor, int lysType, const QString& path) {
  return transferFixed(vemor, QStringLiteral("L%1Gecici").arg(lysType), path,
                       lysSheetRecord(lysType).dataLength,
                       [&](const QByteArray& c) { return parseLysSheets(c, lysType); });
}

SheetImportResult transferAbkoKdeSheets(Database& rehber, const QString& path) {
  return transferQuestionnaire(rehber, QStringLiteral("FNGECICI"), path, abkoKdeSheetRecord());
}

SheetImportResult transferSkoSheets(Database& rehber, const QString& path) {
  return transferQuestionnaire(rehber, QStringLiteral("skoGecici"), path, skoSheetRecord());
}

SheetImportResult transferCddoSheets(Database& rehber, const QString& path) {
  return transferQuestionnaire(rehber, QStringLiteral("Gecici"), path, cddoSheetRecord());
}

}  // namespace vemor
