/*
 * Checks the text helpers: code page conversion, Turkish upper and lower case and ordering, line
 * splitting, and the hash for text keys. Where a fast form exists beside a plain one, such as
 * compareTrUtf8 beside compareTr or the line decoder beside the text decoder, the two are run on
 * the same input and must agree.
 */
#include <gtest/gtest.h>

#include "base/codepages.h"
#include "base/lines.h"
#include "base/text_hash.h"
#include "base/turkish.h"

using namespace vemor;

TEST(ConvertOemTurkish, MapsTheTwelveLettersAndNothingElse) {
  // Ç is 0x80 in code page 857 and 0xC7 in Windows-1254, ş is 0x9F and 0xFE; the "a" between them
  // stays.
  EXPECT_EQ(convertOemTurkishBytes(QByteArray("\x80\x61\x9F")), QByteArray("\xC7\x61\xFE"));
  const QByteArray oem("\xA6\x9A\x9E\x98\x99\x80\xA7\x81\x9F\x8D\x94\x87");
  EXPECT_EQ(decodeDataFileText(oem), QStringLiteral("ĞÜŞİÖÇğüşıöç"));
  EXPECT_EQ(decodeCp857(oem), QStringLiteral("ĞÜŞİÖÇğüşıöç"));
  // Windows-1254 text passes unchanged.
  const QByteArray ansi("\xD0\xDC\xDE\xDD\xD6\xC7\xF0\xFC\xFE\xFD\xF6\xE7 ABC");
  // The twelve OEM codes lie at 0xA7 or below and the Windows-1254 letters at 0xC7 or above, so
  // one decoder can read both kinds of file without being told which it has.
  EXPECT_EQ(decodeDataFileText(ansi), QStringLiteral("ĞÜŞİÖÇğüşıöç ABC"));
  EXPECT_EQ(convertOemTurkishText(QStringLiteral("AHMET YILMAZ")), QStringLiteral("AHMET YILMAZ"));
}

TEST(CodePages, RoundTripTurkishLetters) {
  const QString tr = QStringLiteral("Çağrı Şenöz İğdır ü");
  EXPECT_EQ(decodeWindows1254(encodeWindows1254(tr)), tr);
  EXPECT_EQ(decodeCp857(encodeCp857(tr)), tr);
  EXPECT_EQ(encodeWindows1254(QStringLiteral("İ")), QByteArray("\xDD"));
  EXPECT_EQ(encodeWindows1254(QStringLiteral("€")), QByteArray("\x80"));
  // A character without a place in the code page becomes a question mark, so a round trip holds
  // only for text the code page can express.
  EXPECT_EQ(encodeWindows1254(QStringLiteral("✓")), QByteArray("?"));
}

TEST(UpperCaseKey, KeysStayWithinTheirCodesNamesGoTurkish) {
  EXPECT_EQ(upperCaseKey(QChar(u'a')), QChar(u'A'));
  // A key i gives the plain I, while upperTr below turns the same letter into İ. Using one for the
  // other would change the letter.
  EXPECT_EQ(upperCaseKey(QChar(u'i')), QChar(u'I'));
  EXPECT_EQ(upperCaseKey(QChar(u'x')), QChar(u'X'));
  EXPECT_EQ(upperCaseKey(QChar(u'5')), QChar(u'5'));
  EXPECT_EQ(upperCaseKey(QChar(u' ')), QChar(u' '));
  EXPECT_EQ(upperCaseKey('a'), 'A');
  EXPECT_EQ(upperCaseKey('7'), '7');
  EXPECT_EQ(upperCaseKey(0xFE), 0xDE);  // ş -> Ş in Windows-1254
  EXPECT_EQ(upperTr(QStringLiteral("ilk ışık çağ")), QStringLiteral("İLK IŞIK ÇAĞ"));
  EXPECT_EQ(lowerTr(QStringLiteral("IŞIK İZ")), QStringLiteral("ışık iz"));
}

TEST(CompareTr, TurkishAlphabetOrderWithoutCase) {
  EXPECT_EQ(compareTr(QStringLiteral("ali"), QStringLiteral("ALİ")), 0);
  EXPECT_EQ(compareTr(QStringLiteral("ılık"), QStringLiteral("ILIK")), 0);
  EXPECT_NE(compareTr(QStringLiteral("I"), QStringLiteral("i")), 0);
  EXPECT_LT(compareTr(QStringLiteral("Cem"), QStringLiteral("Çağ")), 0);
  EXPECT_LT(compareTr(QStringLiteral("Çağ"), QStringLiteral("Deniz")), 0);
  EXPECT_LT(compareTr(QStringLiteral("Irmak"), QStringLiteral("İlker")), 0);
  EXPECT_LT(compareTr(QStringLiteral("Oya"), QStringLiteral("Ömer")), 0);
  EXPECT_LT(compareTr(QStringLiteral("Ömer"), QStringLiteral("Pelin")), 0);
  EXPECT_LT(compareTr(QStringLiteral("Ab"), QStringLiteral("Abc")), 0);
  // The database's UTF-8 form orders the same way.
  const QStringList words{"cem",     "Çağla",   "Deniz",      "ırmak",      "İlker",
                          "Irmak",   "ömer",    "Oya",        "Ab",         "abc",
                          "ÖĞRENCİ 12", "öğrenci 12", "ÖĞRENCİ 2", "ÖĞRENCİ", "ÖĞRENCI",
                          "ÖĞRENCİ 1Ş", "ÖĞRENCİ 1S", "Ö",       "ö€",         "ö😀"};
  // Runs through every pair in both orders, and each word against itself. Just the signs are
  // compared, since the two functions may return different sizes for the same order.
  for (const QString& x : words)
    for (const QString& y : words) {
      const QByteArray ux = x.toUtf8(), uy = y.toUtf8();
      const int u = compareTrUtf8(ux.constData(), ux.size(), uy.constData(), uy.size());
      const int w = compareTr(x, y);
      EXPECT_EQ((u > 0) - (u < 0), (w > 0) - (w < 0)) << x.toStdString() << " " << y.toStdString();
    }
  // Bytes that are no UTF-8 still order one way, whichever side they stand on.
  const QList<QByteArray> bytes{"\xC3", "\xC3\xB6", "\xC3\xB6" "a", "\xB6", "a\xB6", "a\xC3\xB6", "a\xC3", ""};
  // The samples are whole, cut and stray pieces of ö, which is C3 B6 in UTF-8. Swapping the sides
  // must flip the sign, and a result of 0 is allowed for identical bytes alone; a sort could not
  // rely on the order otherwise.
  for (const QByteArray& x : bytes)
    for (const QByteArray& y : bytes) {
      const int xy = compareTrUtf8(x.constData(), x.size(), y.constData(), y.size());
      const int yx = compareTrUtf8(y.constData(), y.size(), x.constData(), x.size());
      EXPECT_EQ((xy > 0) - (xy < 0), (yx < 0) - (yx > 0)) << x.toHex().toStdString() << " " << y.toHex().toStdString();
      EXPECT_EQ(xy == 0, x == y) << x.toHex().toStdString() << " " << y.toHex().toStdString();
    }
}

// CR LF counts as one end and a lone CR or LF as one each, so "a\r\r\nb" has an empty line in the
// middle. An end after the last line adds no further line: empty content has none, and "\r\n" has
// one empty line.
TEST(SplitLines, EveryLineEndAndTheLastLine) {
  struct Case {
    QByteArray content;
    QList<QByteArray> lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"", {}},
      {"\r\n", {""}},
      {"   \r\nx", {"   ", "x"}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitLines(c.content), c.lines) << c.content.toStdString();
  EXPECT_TRUE(isBlankLine(""));
  EXPECT_TRUE(isBlankLine(" \t "));
  EXPECT_FALSE(isBlankLine(" a"));
}

// The line decoder widens plain ASCII eight bytes at a time: a letter above 0x7F reads the same
// wherever it stands, and so does every byte value.
TEST(DecodeDataFileLine, EveryByteAtEveryPlaceAsTheTextDecoder) {
  for (const char letter : {'\x9E', '\xDE', '\x80', '\xFF'})
    for (int at = 0; at < 20; ++at) {
      // Twenty bytes make two blocks of eight and a rest of four, so the letter stands at each
      // place of a block and in the rest.
      QByteArray line = QByteArray("AHMET YILMAZ 12345 ABCDE").left(20);
      line[at] = letter;
      EXPECT_EQ(decodeDataFileLine(line), decodeDataFileText(line)) << at;
    }
  QByteArray all;
  for (int b = 1; b < 256; ++b) all += char(b);
  EXPECT_EQ(decodeDataFileLine(all), decodeDataFileText(all));
  QString kept = QStringLiteral("a longer line left from before");
  // This form writes into a string the caller already has, so it must shorten the old text as well
  // as overwrite it.
  decodeDataFileLine("ab", kept);
  EXPECT_EQ(kept, QStringLiteral("ab"));
}

// Short keys are hashed by our own mix: equal texts meet, and student numbers spread over the
// low bits a hash table uses as well as random values would.
TEST(TextHash, ShortAndLongKeysAreFoundAndNumbersSpread) {
  TextHash<int> h;
  const QStringList keys = {"", "7", "00042", "9A", "ABCDEFG", "ABCDEFGH", "ŞÜKRÜ ÖZTÜRK ÇAĞRI"};
  for (int i = 0; i < keys.size(); ++i) h.insert(keys[i], i);
  for (int i = 0; i < keys.size(); ++i) EXPECT_EQ(h.value(QString(keys[i])), i) << i;
  // Leading zeros are part of the key: 0042 is not 00042.
  EXPECT_FALSE(h.contains(QStringLiteral("0042")));
  // A view and a QString with the same text and seed must hash alike, or a lookup by one would
  // miss a key stored as the other.
  EXPECT_EQ(textHash(u"00042", 5), textHash(QString("00042"), 5));

  QSet<size_t> whole, low;
  for (int i = 0; i < 100000; ++i) {
    // Padding to five digits makes 100,000 different keys from 00000 to 99999. The fixed seed
    // gives the same result on each run.
    const size_t v = textHash(QString::number(i).rightJustified(5, u'0'), 12345);
    whole.insert(v);
    low.insert(v & 0xFFFF);
  }
  // Not one pair of these keys may share its full hash value.
  EXPECT_EQ(whole.size(), 100000);
  // 65,536 slots for 100,000 random values leave about 51,800 of them used.
  EXPECT_GT(low.size(), 50000);
}
