/*
 * Turns a report definition and its rows into placed pages. A Run fixes the print order, the
 * groups and the summaries of one definition, then flattens them into a list of bands; the
 * Layouter walks that list, formats the section of each band for a row position and puts the
 * result on the page from the top down. Subreports get a Run of their own but share the Layouter's
 * page and vertical position, so they flow over the same pages as the main rows. Callables of the
 * definition read values through ReportEval and change a section's objects through SectionFormat,
 * before anything is placed. Texts that need the page count are completed after the last page is
 * closed.
 */
#include "report_engine/report_engine.h"

#include <QDate>
#include <algorithm>
#include <numeric>

#include "base/text_hash.h"
#include "base/turkish.h"
#include "report_engine/text_fit.h"

namespace vemor {

namespace report_detail {

namespace {

// The folded form in which keys are compared: " ab " and "AB" are one key. A missing value and an
// empty text both give the empty key, so they match each other.
QString keyText(const QVariant& v) {
  return v.isNull() || !v.isValid() ? QString() : upperTr(v.toString().trimmed());
}

// Used both to fill a link's index and to look a main row up in it; the two sides must go through
// the same folding or no key would match.
QString linkKey(const TableLink& link, const QVariant& v) { return link.key ? link.key(v) : keyText(v); }

// Bool counts as a number, so true adds 1 to a sum. A text made of digits does not, and is
// compared as text.
bool isNumeric(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Bool:
      return true;
    default:
      return false;
  }
}

bool hasValue(const QVariant& v) { return v.isValid() && !v.isNull(); }

// Order for group keys, minimum and maximum. A missing value comes before a present one (0 - 1 =
// -1) and two missing ones are equal; two numbers compare by size, and a number against a text
// compares as text.
int compareKeys(const QVariant& a, const QVariant& b) {
  if (!hasValue(a) || !hasValue(b)) return hasValue(a) - hasValue(b);
  if (isNumeric(a) && isNumeric(b)) {
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  return compareTr(a.toString(), b.toString());
}

// Text is parsed with a point as the decimal mark, whatever the locale: "12.5" gives 12.5, while
// "12,5" does not parse and gives 0.
double asNumber(const QVariant& v) {
  if (isNumeric(v)) return v.toDouble();
  bool ok = false;
  const double d = v.toString().trimmed().toDouble(&ok);
  return ok ? d : 0;
}

}  // namespace

// Where a field was found: link -1 is the main table, otherwise an index into the links; column -1
// means not found at all.
struct Resolved {
  int link = -1;
  int column = -1;
};

enum class BandType { ReportHeader, GroupHeader, Detail, GroupFooter, ReportFooter };
// One section to print. `level` is set for group bands and -1 otherwise; `pos` is the position in
// print order of the row the section is formatted for, -1 when the report has no rows.
struct Band {
  BandType type;
  int level;
  int pos;
};

// One definition over its rows: print order, groups, summaries, linked tables.
struct Run {
  // Null `candidates` takes all source rows, while an empty list takes none. The definition,
  // report and data are held by reference or pointer and must outlive the Run.
  Run(const ReportDefinition& d, const Report& r, const ReportData* data, const QVector<int>* candidates,
      const RowFilter& filter, const int* page)
      : def(d), report(r), source(data ? &data->rows : nullptr), pageIndex(page) {
    for (const TableLink& l : def.links) {
      Link link;
      link.design = &l;
      auto it = data ? data->tables.constFind(l.name) : QHash<QString, RowSet>::const_iterator();
      if (data && it != data->tables.constEnd()) {
        link.rows = &it.value();
        if (!l.keyField.isEmpty()) {
          link.keyColumn = link.rows->column(l.keyField);
          // Goes from the last row to the first, so where several rows share a key the first of
          // them is inserted last.
          if (link.keyColumn >= 0)
            for (int i = link.rows->count() - 1; i >= 0; --i)
              link.byKey.insert(linkKey(l, link.rows->row(i).value(link.keyColumn)), i);
        }
      }
      if (source && !l.mainField.isEmpty()) link.mainColumn = source->column(l.mainField);
      links.append(link);
    }
    // Formula names are folded here and again in formulaIdx, so a definition may refer to a
    // formula in any letter case.
    for (int i = 0; i < def.formulas.size(); ++i) formulaIndex.insert(def.formulas[i].name.toCaseFolded(), i);
    collectTexts();

    if (source) {
      if (candidates) {
        order = *candidates;
      } else {
        order.resize(source->count());
        std::iota(order.begin(), order.end(), 0);
      }
      // The filter sees the source row alone, without its linked tables, and the rows that pass
      // keep their relative order.
      if (!filter.isEmpty()) {
        QVector<int> kept;
        kept.reserve(order.size());
        for (int i : order)
          if (filter.matches(source->row(i))) kept.append(i);
        order = kept;
      }
    }
    // Groups come before summaries: sorting them changes `order`, and the summaries are sized and
    // indexed by the groups. Links and formula names must be ready by now because a group key may
    // read them. A group key that reads a summary gets no value, as none is computed yet.
    buildGroups();
    buildSummaries();
  }

  const ReportRow* rowAt(int pos) const {
    return source && pos >= 0 && pos < order.size() ? &source->row(order[pos]) : nullptr;
  }

  // Search order: a dotted name in the link of that name, then its last part in the main table;
  // then the whole name in the main table, and finally in the links in their order. So for a plain
  // name the main table wins over a linked one. Misses are cached too, so an unknown field is
  // searched for once.
  Resolved resolve(const QString& field) const {
    auto it = resolved.constFind(field);
    if (it != resolved.constEnd()) return it.value();
    Resolved r;
    const int dot = field.indexOf(u'.');
    if (dot > 0) {
      const QString table = field.left(dot), name = field.mid(dot + 1);
      for (int k = 0; k < links.size() && r.column < 0; ++k)
        if (links[k].rows && links[k].design->name.compare(table, Qt::CaseInsensitive) == 0)
          r = {k, links[k].rows->column(name)};
      // The main table named by its own table name ("Dersler.E_TD").
      if (r.column < 0 && source) r = {-1, source->column(name)};
    }
    if (r.column < 0 && source) r = {-1, source->column(field)};
    for (int k = 0; k < links.size() && r.column < 0; ++k)
      if (links[k].rows) r = {k, links[k].rows->column(field)};
    resolved.insert(field, r);
    return r;
  }

  // A link without a key field gives its first row for whichever main row is asked. Otherwise the
  // main row's key is looked up, and null means no partner was found or a key column is absent.
  const ReportRow* linkedRow(int k, int pos) const {
    const Link& l = links[k];
    if (!l.rows || l.rows->isEmpty()) return nullptr;
    if (l.design->keyField.isEmpty()) return &l.rows->row(0);
    const ReportRow* main = rowAt(pos);
    if (!main || l.mainColumn < 0 || l.keyColumn < 0) return nullptr;
    const int i = l.byKey.value(linkKey(*l.design, main->value(l.mainColumn)), -1);
    return i < 0 ? nullptr : &l.rows->row(i);
  }

  QVariant value(int pos, const QString& field) const {
    const ReportRow* row = rowAt(pos);
    if (!row) return {};
    const Resolved r = resolve(field);
    if (r.column < 0) return {};
    if (r.link < 0) return row->value(r.column);
    const ReportRow* linked = linkedRow(r.link, pos);
    return linked ? linked->value(r.column) : QVariant();
  }

  int formulaIdx(const QString& name) const { return formulaIndex.value(name.toCaseFolded(), -1); }

  // Value formulas are evaluated anew on each call; the other kinds read results stored by
  // buildSummaries. A whole-report summary needs no row, so a report without rows still prints a
  // Count or Sum of 0, while group, running and per-key results are empty at position -1.
  QVariant formula(int pos, int fi) const {
    if (fi < 0) return {};
    const ReportFormula& f = def.formulas[fi];
    switch (f.kind) {
      case ReportFormula::Kind::Value:
        return f.value ? f.value(ReportEval(this, pos)) : QVariant();
      case ReportFormula::Kind::RunningCount:
      case ReportFormula::Kind::RunningSum:
        return pos >= 0 && fi < running.size() ? running[fi].value(pos) : QVariant();
      default: {
        if (!f.perKey.isEmpty()) return pos >= 0 && fi < running.size() ? running[fi].value(pos) : QVariant();
        if (fi >= summaries.size()) return {};
        const int level = scopeLevel(f);
        if (level < 0) return summaries[fi].value(0);
        if (pos < 0 || pos >= order.size()) return {};
        return summaries[fi].value(instance[level][pos]);
      }
    }
  }

  // Gives the key as the first row of the group holds it, not the folded form that groups are
  // compared by.
  QVariant groupKey(int level, int pos) const {
    if (level < 0 || level >= levels || pos < 0 || pos >= order.size()) return {};
    return keys[level].value(instance[level][pos]);
  }

  // A level the report does not have falls back to the whole report: with two groups, levels 0 and
  // 1 are kept and 2 becomes -1.
  int scopeLevel(const ReportFormula& f) const { return f.groupLevel < levels ? f.groupLevel : -1; }

  // The value one row gives to a summary. `field` wins over the callable; with neither, each row
  // gives 1, so Count and Sum both yield the number of rows.
  QVariant input(const ReportFormula& f, int pos) const {
    if (!f.field.isEmpty()) return value(pos, f.field);
    if (f.value) return f.value(ReportEval(this, pos));
    return QVariant(1);  // counts rows
  }

  // Flattens the groups into print order. With two levels and rows A/x, A/y, B/y: row 0 opens
  // levels 0 and 1 and closes 1; row 1 opens 1 and closes 1, then 0; row 2 opens and closes both.
  // The report header and footer are there even without rows.
  QVector<Band> bands() const {
    QVector<Band> out;
    const int n = order.size();
    out.append({BandType::ReportHeader, -1, n ? 0 : -1});
    for (int pos = 0; pos < n; ++pos) {
      // The outermost level whose group starts at this row; `levels` means none does. That level
      // and all inner ones print a header.
      int changed = pos == 0 ? 0 : levels;
      for (int l = 0; l < levels && pos > 0; ++l)
        if (instance[l][pos] != instance[l][pos - 1]) {
          changed = l;
          break;
        }
      for (int l = changed; l < levels; ++l) out.append({BandType::GroupHeader, l, pos});
      out.append({BandType::Detail, -1, pos});
      int ends = pos == n - 1 ? 0 : levels;
      for (int l = 0; l < levels && pos < n - 1; ++l)
        if (instance[l][pos + 1] != instance[l][pos]) {
          ends = l;
          break;
        }
      // Footers run from the innermost group outwards and carry the group's last row, so their
      // fields and summaries still read the group being closed.
      for (int l = levels - 1; l >= ends; --l) out.append({BandType::GroupFooter, l, pos});
    }
    out.append({BandType::ReportFooter, -1, n ? n - 1 : -1});
    return out;
  }

  const ReportSection& section(const Band& b) const {
    switch (b.type) {
      case BandType::ReportHeader: return def.reportHeader;
      case BandType::GroupHeader: return def.groups[b.level].header;
      case BandType::Detail: return def.detail;
      case BandType::GroupFooter: return def.groups[b.level].footer;
      case BandType::ReportFooter: break;
    }
    return def.reportFooter;
  }

  const ReportDefinition& def;
  const Report& report;
  const RowSet* source;
  // Points at the Layouter's page counter, so a callable sees the page that is current when it
  // runs.
  const int* pageIndex;
  // Print order: the position is the index and the entry is a row number in `source`. Other
  // positions in this code refer to this list, not to the source.
  QVector<int> order;
  struct Link {
    const TableLink* design = nullptr;
    const RowSet* rows = nullptr;
    int mainColumn = -1;
    int keyColumn = -1;
    TextHash<int> byKey;
  };
  QVector<Link> links;
  int levels = 0;
  QVector<QVector<int>> instance;   // [level][pos]: the group the row belongs to
  QVector<QVector<QVariant>> keys;  // [level][group]
  QVector<QVector<int>> firstPos;   // [level][group]
  TextHash<int> formulaIndex;
  QVector<QVector<QVariant>> summaries;  // [formula][group, or 0 for the report]
  // Holds the running kinds and also the per-key summaries, which have a value for each row rather
  // than for each group.
  QVector<QVector<QVariant>> running;    // [formula][pos]
  TextHash<QString> designedTexts;
  // A cache filled from const lookups, hence mutable.
  mutable TextHash<Resolved> resolved;

 private:
  // Where several text objects share a name, the first one counts, in the order of the calls
  // below; reportText falls back on these.
  void collectTexts() {
    auto add = [this](const ReportSection& s) {
      for (const ReportObject& o : s.objects)
        if (o.kind == ReportObject::Kind::Text && !designedTexts.contains(o.name))
          designedTexts.insert(o.name, o.text);
    };
    add(def.reportHeader);
    add(def.pageHeader);
    add(def.pageUnderlay);
    for (const ReportGroup& g : def.groups) add(g.header);
    add(def.detail);
    for (const ReportGroup& g : def.groups) add(g.footer);
    add(def.pageFooter);
    add(def.reportFooter);
  }

  void buildGroups() {
    levels = qMin<int>(def.groups.size(), 3);
    const int n = order.size();
    // Keys are taken at the unsorted positions, once per row, since a key function may be costly
    // and the sort compares them many times.
    QVector<QVector<QVariant>> raw(levels);
    for (int l = 0; l < levels; ++l) {
      const ReportGroup& g = def.groups[l];
      raw[l].resize(n);
      for (int pos = 0; pos < n; ++pos)
        raw[l][pos] = g.key ? g.key(ReportEval(this, pos)) : value(pos, g.field);
    }
    bool anyAscending = false;
    for (int l = 0; l < levels; ++l) anyAscending |= def.groups[l].ascending;
    if (anyAscending) {
      QVector<int> perm(n);
      std::iota(perm.begin(), perm.end(), 0);
      // A level that is not ascending takes no part in the comparison. The sort is stable, so rows
      // equal on the sorted levels keep the order they came in.
      std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
        for (int l = 0; l < levels; ++l) {
          if (!def.groups[l].ascending) continue;
          const int c = compareKeys(raw[l][a], raw[l][b]);
          if (c != 0) return c < 0;
        }
        return false;
      });
      QVector<int> sorted(n);
      QVector<QVector<QVariant>> sortedRaw(levels, QVector<QVariant>(n));
      // The keys are moved together with the rows, so raw[l][pos] still belongs to the row at
      // `pos`.
      for (int i = 0; i < n; ++i) {
        sorted[i] = order[perm[i]];
        for (int l = 0; l < levels; ++l) sortedRaw[l][i] = raw[l][perm[i]];
      }
      order = sorted;
      raw = sortedRaw;
    }
    instance = QVector<QVector<int>>(levels, QVector<int>(n));
    keys = QVector<QVector<QVariant>>(levels);
    firstPos = QVector<QVector<int>>(levels);
    for (int pos = 0; pos < n; ++pos) {
      bool outerChanged = pos == 0;
      for (int l = 0; l < levels; ++l) {
        // A group is a run of neighbouring rows with the same key: unsorted keys A, B, A make
        // three groups. A change further out starts a new inner group even when the inner key
        // stays, so A/x, B/x has two groups x. At row 0 the flag is already true, which keeps pos
        // - 1 from being read.
        const bool changed = outerChanged || keyText(raw[l][pos]) != keyText(raw[l][pos - 1]);
        if (changed) {
          keys[l].append(raw[l][pos]);
          firstPos[l].append(pos);
        }
        instance[l][pos] = keys[l].size() - 1;
        outerChanged = changed;
      }
    }
  }

  void buildSummaries() {
    const int n = order.size();
    summaries.resize(def.formulas.size());
    running.resize(def.formulas.size());
    // Summaries are computed in the order of the definition. One whose callable reads another
    // summary must stand after it; before that the other is still empty.
    for (int fi = 0; fi < def.formulas.size(); ++fi) {
      const ReportFormula& f = def.formulas[fi];
      if (f.kind == ReportFormula::Kind::Value) continue;
      const int level = scopeLevel(f);
      if (f.kind == ReportFormula::Kind::RunningCount || f.kind == ReportFormula::Kind::RunningSum) {
        running[fi].resize(n);
        double acc = 0;
        for (int pos = 0; pos < n; ++pos) {
          // A running value starts again with each group of its level. Rows without a value add
          // nothing but still show the total so far: 5, none, 3 gives 5, 5, 8.
          if (pos > 0 && level >= 0 && instance[level][pos] != instance[level][pos - 1]) acc = 0;
          const QVariant v = input(f, pos);
          if (hasValue(v)) acc += f.kind == ReportFormula::Kind::RunningCount ? 1 : asNumber(v);
          running[fi][pos] = acc;
        }
        continue;
      }
      // Per key: every row's own key value is its "group", wherever the row stands.
      QVector<int> keyOf;
      int keyed = 0;
      if (!f.perKey.isEmpty()) {
        QHash<QString, int> ids;
        keyOf.resize(n);
        for (int pos = 0; pos < n; ++pos) {
          const QString k = keyText(value(pos, f.perKey));
          auto it = ids.constFind(k);
          // Keys are numbered by first appearance, since size() is taken before the insert: K1,
          // K2, K1 gives 0, 1, 0.
          keyOf[pos] = it != ids.constEnd() ? it.value() : *ids.insert(k, ids.size());
        }
        keyed = ids.size();
      }
      // One slot per key, one for the whole report, or one per group of the level. A per-key
      // formula ignores its group level.
      const int groups = !f.perKey.isEmpty() ? keyed : (level < 0 ? 1 : keys[level].size());
      QVector<double> sum(groups, 0), count(groups, 0);
      QVector<QVariant> best(groups);
      for (int pos = 0; pos < n; ++pos) {
        const QVariant v = input(f, pos);
        // Missing values count neither in the sum nor in the number of rows, so the average of 4,
        // none, 8 is 12 / 2 = 6.
        if (!hasValue(v)) continue;
        const int g = !f.perKey.isEmpty() ? keyOf[pos] : (level < 0 ? 0 : instance[level][pos]);
        sum[g] += asNumber(v);
        count[g] += 1;
        if (f.kind == ReportFormula::Kind::Minimum || f.kind == ReportFormula::Kind::Maximum) {
          // The first value is taken as it is and later ones must beat it, so of equal values the
          // earliest stays. Texts work too, through compareKeys.
          const int c = hasValue(best[g]) ? compareKeys(v, best[g]) : 0;
          if (!hasValue(best[g]) || (f.kind == ReportFormula::Kind::Minimum ? c < 0 : c > 0)) best[g] = v;
        }
      }
      QVector<QVariant>& out = summaries[fi];
      out.resize(groups);
      for (int g = 0; g < groups; ++g) {
        switch (f.kind) {
          case ReportFormula::Kind::Sum: out[g] = sum[g]; break;
          case ReportFormula::Kind::Count: out[g] = count[g]; break;
          // A group without values has an empty average, minimum and maximum, whereas its sum and
          // count are 0.
          case ReportFormula::Kind::Average: out[g] = count[g] > 0 ? QVariant(sum[g] / count[g]) : QVariant(); break;
          default: out[g] = best[g]; break;
        }
      }
      // The result of a key is copied to each of its rows, so formula() can read it by position as
      // it does a running value.
      if (!f.perKey.isEmpty()) {
        running[fi].resize(n);
        for (int pos = 0; pos < n; ++pos) running[fi][pos] = out[keyOf[pos]];
      }
    }
  }
};

// Pending items of a formatted section: page numbers are known only where it is placed.
struct Pending {
  PlacedItem item;
  // A SpecialField as an int when the text depends on the page, -1 otherwise.
  int special = -1;
};
// A subreport to lay out once its section is placed. The rectangle is the one left by the
// section's handler, relative to the section.
struct SubCall {
  const ReportObject* design;
  QRect rect;
  int pos;
};
struct Formatted {
  bool visible = false;
  int height = 0;
  QList<Pending> items;
  QList<SubCall> subs;
  bool newPageBefore = false;
  bool newPageAfter = false;
};

// Progress of a block of detail columns. Across-then-down uses the line fields, down-then-across
// the column ones; `page` shows whether the state still belongs to the current page.
struct Columns {
  bool active = false;
  int page = -1;
  int col = 0;
  int lineTop = 0;
  int lineHeight = 0;
  int colTop = 0;
  int colBottom = 0;
};

// Good for a single run(): the result is moved out and the page state is not reset.
class Layouter {
 public:
  explicit Layouter(const Report& report) : report_(report), def_(report.definition()) {}

  ReportPages run() {
    const RowFilter filter = def_.selection && report_.selection();
    Run main(def_, report_, &report_.data(), nullptr, filter, &pageIndex_);
    // Both pointers refer to locals of this method and must be set before newPage(), which formats
    // the page header from them.
    main_ = &main;
    const QVector<Band> bands = main.bands();
    mainBands_ = &bands;
    out_.name = def_.name;
    out_.paper = def_.paper;
    out_.orientation = def_.orientation;
    out_.pageSize = paperSizeTwips(def_.paper, def_.orientation);
    out_.recordCount = main.order.size();
    // The first page is opened before any band, so a report without rows still gives one page with
    // its header and footer.
    newPage();
    runBands(main, bands, def_.marginLeft, true);
    closePage();
    // Taken after the last closePage(), because that page's footer may itself add texts waiting
    // for the count. On the second page of five, PageNofM becomes "2 / 5".
    const QString total = QString::number(out_.pages.size());
    for (const auto& [page, item, kind] : pageCountItems_) {
      PlacedItem& it = out_.pages[page].items[item];
      it.text = kind == int(SpecialField::PageCount) ? total
                                                     : QStringLiteral("%1 / %2").arg(page + 1).arg(total);
    }
    return std::move(out_);
  }

 private:
  struct FontKey {
    QString family;
    double pointSize;
    int style;
    bool operator==(const FontKey& o) const {
      return pointSize == o.pointSize && style == o.style && family == o.family;
    }
    friend size_t qHash(const FontKey& k, size_t seed = 0) {
      return qHashMulti(seed, k.family, k.pointSize, k.style);
    }
  };

  // Made once per report for each design font: every text item asks for one.
  QFont font(const ReportFont& design) {
    // The style packs bold as 1, italic as 2 and underline as 4, so bold italic is 3.
    const FontKey key{design.family, design.pointSize,
                      int(design.bold) | int(design.italic) << 1 | int(design.underline) << 2};
    auto it = fonts_.constFind(key);
    if (it != fonts_.constEnd()) return it.value();
    QFont f(design.family);
    // One pixel stands for one twip, so 10 points become 200 pixels and text is measured in the
    // units of the layout. The lower bound of 1 is there because Qt refuses a pixel size of 0.
    f.setPixelSize(qMax(1, qRound(design.pointSize * 20)));
    f.setBold(design.bold);
    f.setItalic(design.italic);
    f.setUnderline(design.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    fonts_.insert(key, f);
    return f;
  }

  // A valid group level gives one bar per group, whatever the fixed bars; otherwise the fixed bars
  // are read for the row at `pos`. A value that is missing or not a number draws as 0.
  std::shared_ptr<const ChartData> chartData(const Run& run, const ChartDesign& design, int pos) {
    auto data = std::make_shared<ChartData>();
    data->title = design.title;
    data->colour = design.barColour;
    if (design.perGroupLevel >= 0 && design.perGroupLevel < run.levels) {
      const int fi = run.formulaIdx(design.groupValueFormula);
      const auto& keys = run.keys[design.perGroupLevel];
      for (int g = 0; g < keys.size(); ++g) {
        data->labels << (design.groupLabel ? design.groupLabel(keys[g]) : formatValue(keys[g], {-1, false}));
        // The formula is read at the group's first row; a summary of that level is the same at any
        // row of the group.
        data->values << asNumber(run.formula(run.firstPos[design.perGroupLevel][g], fi));
      }
      if (design.highestFirst) {
        QVector<int> byValue(data->values.size());
        std::iota(byValue.begin(), byValue.end(), 0);
        // Sorts indexes rather than values, so labels and values stay paired: 3, 9, 5 gives the
        // order 1, 2, 0. Equal bars keep their group order.
        std::stable_sort(byValue.begin(), byValue.end(),
                         [&](int a, int b) { return data->values[a] > data->values[b]; });
        QStringList labels;
        QVector<double> values;
        for (int i : byValue) {
          labels << data->labels[i];
          values << data->values[i];
        }
        data->labels = labels;
        data->values = values;
      }
    } else {
      const ReportEval ev(&run, pos);
      for (const ChartBar& bar : design.bars) {
        data->labels << bar.label;
        data->values << (bar.value ? asNumber(bar.value(ev)) : 0.0);
      }
    }
    return data;
  }

  // Builds a section for one row without placing it; the rectangles stay relative to the section's
  // corner until put(). The handler works on copies of the objects, so the definition is unchanged
  // for the next row.
  Formatted format(const Run& run, const ReportSection& s, int pos) {
    Formatted f;
    if (!s.visible) return f;
    const ReportEval ev(&run, pos);
    QList<ObjectState> states;
    states.reserve(s.objects.size());
    for (const ReportObject& o : s.objects) {
      ObjectState st;
      st.design = &o;
      st.name = o.name;
      st.rect = o.rect;
      st.font = o.font;
      st.colour = o.colour;
      st.picture = o.picture;
      // The condition is decided before the handler runs, so the handler can still override it
      // with show() or hide().
      st.visible = o.visible && (!o.visibleWhen || o.visibleWhen(ev));
      switch (o.kind) {
        case ReportObject::Kind::Text:
          st.text = report_.hasText(o.name) ? report_.text(o.name) : o.text;
          break;
        case ReportObject::Kind::Field:
          st.value = ev.value(o.field);
          st.text = formatValue(st.value, o.format);
          break;
        case ReportObject::Kind::Formula:
          st.value = run.formula(pos, run.formulaIdx(o.formula));
          st.text = formatValue(st.value, o.format);
          break;
        case ReportObject::Kind::Special:
          if (o.special == SpecialField::RecordNumber && pos >= 0) {
            st.value = ev.recordNumber();
            st.text = QString::number(ev.recordNumber());
          } else if (o.special == SpecialField::PrintDate) {
            st.text = turkishDateText(QDate::currentDate());
          }
          break;
        default:
          break;
      }
      states.append(std::move(st));
    }
    SectionFormat sf(ev, s.name, s.height, &states);
    // Runs when the values and texts are filled in and before any of them is read, so its changes
    // to text, place, height or visibility all take effect below.
    if (s.onFormat) s.onFormat(sf);
    if (sf.sectionHidden()) return f;
    f.visible = true;
    f.height = sf.height();
    f.newPageBefore = s.newPageBefore;
    f.newPageAfter = s.newPageAfter || sf.newPageAfter();
    // The vertical rules of the section, which its texts keep clear of.
    QVector<QRect> rules;
    // Read from the states after the handler, so a line it moved counts at its new place and a
    // hidden one not at all.
    for (const ObjectState& st : states)
      if (st.visible && st.design->kind == ReportObject::Kind::Line && st.rect.width() <= 1 && st.rect.height() > 1)
        rules.append(st.rect);
    for (const ObjectState& st : states) {
      if (!st.visible) continue;
      const ReportObject& o = *st.design;
      if (o.kind == ReportObject::Kind::Subreport) {
        f.subs.append({&o, st.rect, pos});
        continue;
      }
      Pending p;
      PlacedItem& it = p.item;
      it.rect = st.rect;
      it.name = st.name;
      it.section = s.name;
      it.row = pos;
      it.colour = st.colour;
      it.penWidth = o.penWidth;
      switch (o.kind) {
        case ReportObject::Kind::Line:
          it.kind = PlacedItem::Kind::Line;
          break;
        case ReportObject::Kind::Box:
          it.kind = PlacedItem::Kind::Box;
          it.fill = o.fill;
          break;
        case ReportObject::Kind::Picture:
          // This continues the loop over the objects, so a picture object without an image leaves
          // no item behind.
          if (st.picture.isNull()) continue;
          it.kind = PlacedItem::Kind::Picture;
          it.picture = st.picture;
          break;
        case ReportObject::Kind::Chart:
          it.kind = PlacedItem::Kind::Chart;
          it.chart = chartData(run, o.chart, pos);
          break;
        default:
          it.kind = PlacedItem::Kind::Text;
          if (!rules.isEmpty()) it.rect = clearOfRules(st.rect, rules);
          it.text = st.text;
          it.font = font(st.font);
          it.align = o.align;
          it.wordWrap = o.wordWrap;
          // The last argument tells whether the text is a number. Fields and formulas are judged
          // by the type of their value or by how the text looks, designed and special texts by
          // their look alone.
          fitPlacedText(it, o.kind == ReportObject::Kind::Text || o.kind == ReportObject::Kind::Special
                                ? looksLikeNumber(it.text)
                                : isNumeric(st.value) || looksLikeNumber(it.text));
          if (o.kind == ReportObject::Kind::Special &&
              (o.special == SpecialField::PageNumber || o.special == SpecialField::PageCount ||
               o.special == SpecialField::PageNofM))
            p.special = int(o.special);
          break;
      }
      f.items.append(std::move(p));
    }
    return f;
  }

  // Moves the section's items to their place on the current page. The page number is known here;
  // texts with the page count are noted by page and item index, taken just before the append, and
  // filled in at the end of run().
  void put(const Formatted& f, int x, int y) {
    QList<PlacedItem>& items = out_.pages[pageIndex_].items;
    for (const Pending& p : f.items) {
      PlacedItem it = p.item;
      it.rect.translate(x, y);
      if (p.special == int(SpecialField::PageNumber))
        it.text = QString::number(pageIndex_ + 1);
      else if (p.special >= 0)
        pageCountItems_.append({pageIndex_, int(items.size()), p.special});
      items.append(std::move(it));
    }
  }

  // The row the page header is formatted for: the next detail row still to print, counting the
  // current band. When none follows, as on a page opened for the report footer, it is the last row
  // printed.
  int firstRowOfPage() const {
    for (int b = mainBand_; b < mainBands_->size(); ++b)
      if ((*mainBands_)[b].type == BandType::Detail) return (*mainBands_)[b].pos;
    return lastMainPos_ >= 0 ? lastMainPos_ : (main_->order.isEmpty() ? -1 : 0);
  }

  void newPage() {
    // The old page gets its footer while the page index still points at it.
    if (pageIndex_ >= 0) closePage();
    ++pageIndex_;
    out_.pages.append(ReportPage());
    y_ = def_.marginTop;
    const int first = firstRowOfPage();
    pageFirstPos_ = first;
    const Formatted header = format(*main_, def_.pageHeader, first);
    const int headerHeight = header.visible ? header.height : 0;
    // The underlay is drawn first, so everything else of the page lies over it.
    const Formatted under = format(*main_, def_.pageUnderlay, first);
    if (under.visible) put(under, def_.marginLeft, y_ + headerHeight);
    if (header.visible) put(header, def_.marginLeft, y_);
    y_ += headerHeight;
    // Room for the footer is reserved by its designed height. With a page height of 10000, a
    // bottom margin of 567 and a footer of 400, the body ends at 9033.
    const int footer = def_.pageFooter.visible ? def_.pageFooter.height : 0;
    bodyBottom_ = out_.pageSize.height() - def_.marginBottom - footer;
    // The page header does not count as body. Breaks ask for a body first, so a page with nothing
    // but its header is not left behind.
    hasBody_ = false;
    pendingBreak_ = false;
  }

  // The footer is formatted for the last detail row placed so far, or for the page's first row
  // when none has been. It stands on the bottom margin, whatever height its handler gave it.
  void closePage() {
    const int pos = lastMainPos_ >= 0 ? lastMainPos_ : pageFirstPos_;
    const Formatted footer = format(*main_, def_.pageFooter, pos);
    if (footer.visible)
      put(footer, def_.marginLeft, out_.pageSize.height() - def_.marginBottom - footer.height);
  }

  void placeBlock(const Run& run, const Formatted& f, int x) {
    if (!f.visible) return;
    // A section that prints nothing takes no page, not even one a break asked for.
    if (f.height == 0 && f.items.isEmpty() && f.subs.isEmpty()) {
      if (f.newPageAfter) pendingBreak_ = true;
      return;
    }
    // A break asked for by the previous section and one asked for by this section together make
    // one new page.
    if ((pendingBreak_ || f.newPageBefore) && hasBody_) newPage();
    pendingBreak_ = false;
    // A section taller than the page stays on a page that has no body yet; moving it on would gain
    // no room.
    if (y_ + f.height > bodyBottom_ && hasBody_) newPage();
    const int top = y_;
    const int page = pageIndex_;
    put(f, x, top);
    y_ = top + f.height;
    if (f.height > 0 || !f.items.isEmpty()) hasBody_ = true;
    for (const SubCall& sc : f.subs) {
      const int before = y_;
      const int end = runSubreport(run, sc, x, top + sc.rect.top());
      // The designed space below the subreport, kept under its last row; QRect's bottom() is top +
      // height - 1, hence the extra 1. For a section at 0 of height 1000 with the subreport at
      // 200, 300 high, the tail is 500: rows ending at 800 move the next section to 1300.
      const int tail = qMax(0, f.height - sc.rect.bottom() - 1);
      // On the same page the section keeps at least its own height. After a page change the old
      // position says nothing about the new page, so the end of the rows decides alone.
      y_ = pageIndex_ == page ? qMax(before, end + tail) : end + tail;
    }
    if (f.newPageAfter) pendingBreak_ = true;
  }

  // Prints a detail row in columns. One column, or a section with subreports, goes through
  // placeBlock at full width, since a subreport can run over several pages.
  void placeDetail(const Run& run, const Formatted& f, int x, Columns& c) {
    const ReportDefinition& d = run.def;
    if (d.detailColumns <= 1 || !f.subs.isEmpty()) {
      placeBlock(run, f, x);
      return;
    }
    if (!f.visible) return;
    if (c.page != pageIndex_) c = Columns();
    const int step = d.columnWidth + d.columnGap;
    if (d.columnOrder == ColumnOrder::AcrossThenDown) {
      // The first cell of a line goes through placeBlock, which handles the page breaks; the
      // others are put beside it at the same top. With columns 3000 wide and 200 apart, the third
      // starts at 2 * 3200 = 6400.
      if (c.active && c.col > 0 && !pendingBreak_ && !f.newPageBefore) {
        put(f, x + c.col * step, c.lineTop);
        c.lineHeight = qMax(c.lineHeight, f.height);
        y_ = c.lineTop + c.lineHeight;
      } else {
        placeBlock(run, f, x);
        c = Columns();
        c.active = true;
        c.page = pageIndex_;
        // Worked back from the bottom placeBlock left, because it may have moved the cell to a new
        // page.
        c.lineTop = y_ - f.height;
        c.lineHeight = f.height;
        c.col = 0;
      }
      // Back to 0 after the last column, which makes the next row start a new line.
      c.col = (c.col + 1) % d.detailColumns;
      if (f.newPageAfter) pendingBreak_ = true;
      return;
    }
    if (pendingBreak_ && hasBody_) {
      newPage();
      c = Columns();
    }
    pendingBreak_ = false;
    if (!c.active) {
      c.active = true;
      c.page = pageIndex_;
      // Columns start where the first detail row stands, so the later ones begin below the headers
      // already on the page, not at its top.
      c.colTop = c.colBottom = y_;
    }
    if (y_ + f.height > bodyBottom_ && hasBody_) {
      // A full column goes on at the top of the next one; after the last column a new page starts
      // with column 0.
      if (c.col + 1 < d.detailColumns) {
        ++c.col;
        y_ = c.colTop;
      } else {
        newPage();
        c = Columns();
        c.active = true;
        c.page = pageIndex_;
        c.colTop = c.colBottom = y_;
      }
    }
    put(f, x + c.col * step, y_);
    y_ += f.height;
    hasBody_ = true;
    c.colBottom = qMax(c.colBottom, y_);
    if (f.newPageAfter) pendingBreak_ = true;
  }

  // Brings the position below the deepest column before a full-width section prints. In
  // down-then-across order the last column may end higher than the others, and without this the
  // next section would lie over them.
  void finishColumns(Columns& c) {
    if (c.active && c.page == pageIndex_) y_ = qMax(y_, qMax(c.colBottom, c.lineTop + c.lineHeight));
    c = Columns();
  }

  void runBands(const Run& run, const QVector<Band>& bands, int x, bool isMain) {
    Columns columns;
    for (int b = 0; b < bands.size(); ++b) {
      const Band& band = bands[b];
      // Set before the band is placed, because a new page opened on its behalf looks up its header
      // row from here. Subreport bands leave it alone, so page headers follow the main rows.
      if (isMain) mainBand_ = b;
      const Formatted f = format(run, run.section(band), band.pos);
      if (band.type == BandType::Detail) {
        placeDetail(run, f, x, columns);
      } else {
        finishColumns(columns);
        placeBlock(run, f, x);
      }
      // Set after placing: if this row opened a new page, the footer of the page before was still
      // formatted for the previous row.
      if (isMain && band.type == BandType::Detail) lastMainPos_ = band.pos;
      // Asked for here and not by the section, so the break holds even when the footer itself is
      // hidden.
      if (band.type == BandType::GroupFooter && run.def.groups[band.level].newPageAfter)
        pendingBreak_ = true;
    }
    finishColumns(columns);
  }

  // Lays the subreport's rows for one main row from `top` down, on as many pages as they take.
  int runSubreport(const Run& run, const SubCall& sc, int x, int top) {
    const SubreportLink& design = sc.design->subreport;
    const ReportData* data = report_.subreportData(sc.design->name);
    // A subreport without data takes no room: the position comes back as it was given.
    if (!design.definition || !data) return top;
    const QVector<int>* candidates = nullptr;
    QVector<int> picked;
    if (!design.subField.isEmpty() && !design.mainField.isEmpty()) {
      // Row numbers by key, built at the first main row and reused for the following ones, so the
      // subreport's table is not scanned again for each of them.
      auto& index = subIndexes_[sc.design];
      if (index.isEmpty()) {
        const int col = data->rows.column(design.subField);
        for (int i = 0; i < data->rows.count() && col >= 0; ++i)
          index[keyText(data->rows.row(i).value(col))].append(i);
      }
      picked = index.value(keyText(run.value(sc.pos, design.mainField)));
      // Set even when nothing was picked: the empty list makes a subreport without rows, where
      // null would take them all.
      candidates = &picked;
    }
    // A new Run for each main row, so groups, summaries and record numbers cover just the rows
    // picked for it.
    const Run sub(*design.definition, report_, data, candidates, design.definition->selection, &pageIndex_);
    y_ = top;
    runBands(sub, sub.bands(), x + sc.rect.left(), false);
    return y_;
  }

  const Report& report_;
  const ReportDefinition& def_;
  ReportPages out_;
  const Run* main_ = nullptr;
  const QVector<Band>* mainBands_ = nullptr;
  int mainBand_ = 0;
  // Position of the last main detail row placed, -1 until there is one.
  int lastMainPos_ = -1;
  int pageFirstPos_ = -1;
  int pageIndex_ = -1;
  int y_ = 0;
  int bodyBottom_ = 0;
  // Whether the current page holds anything besides its header and underlay.
  bool hasBody_ = false;
  // A break waiting for the next section that prints; if none comes, no page is added.
  bool pendingBreak_ = false;
  QHash<FontKey, QFont> fonts_;
  QHash<const ReportObject*, QHash<QString, QVector<int>>> subIndexes_;
  struct PageCountItem {
    int page;
    int item;
    int kind;
  };
  QList<PageCountItem> pageCountItems_;
};

}  // namespace report_detail

using report_detail::Run;

QVariant ReportEval::value(const QString& field) const { return run_ ? run_->value(pos_, field) : QVariant(); }

// Missing values and texts that are not numbers read as 0, so arithmetic in a definition needs no
// check of its own.
double ReportEval::number(const QString& field) const {
  const QVariant v = value(field);
  return v.isValid() && !v.isNull() ? report_detail::asNumber(v) : 0.0;
}

QString ReportEval::text(const QString& field) const {
  const QVariant v = value(field);
  return v.isValid() && !v.isNull() ? v.toString() : QString();
}

QVariant ReportEval::formula(const QString& name) const {
  return run_ ? run_->formula(pos_, run_->formulaIdx(name)) : QVariant();
}

QString ReportEval::parameter(const QString& name) const { return run_ ? run_->report.parameter(name) : QString(); }

QVariant ReportEval::groupKey(int level) const { return run_ ? run_->groupKey(level, pos_) : QVariant(); }

// Counts from 1 in print order, after filter and sorting; in a subreport within its own rows. It
// is 0 when there is no row.
int ReportEval::recordNumber() const { return pos_ + 1; }

// Counts from 1. It is 0 while the main report's groups and summaries are built, as no page is
// open then.
int ReportEval::pageNumber() const { return run_ && run_->pageIndex ? *run_->pageIndex + 1 : 0; }

// A text set on the report wins over the designed one, as it does when the object is printed.
QString ReportEval::reportText(const QString& object) const {
  if (!run_) return {};
  if (run_->report.hasText(object)) return run_->report.text(object);
  return run_->designedTexts.value(object);
}

// The first object with that name, or null; the setters below then do nothing, so a handler may
// name an object its section lacks.
ObjectState* SectionFormat::object(const QString& name) {
  for (ObjectState& s : *objects_)
    if (s.name == name) return &s;
  return nullptr;
}

void SectionFormat::setText(const QString& name, const QString& text) {
  if (ObjectState* s = object(name)) s->text = text;
}

void SectionFormat::hide(const QString& name) {
  if (ObjectState* s = object(name)) s->visible = false;
}

void SectionFormat::show(const QString& name) {
  if (ObjectState* s = object(name)) s->visible = true;
}

// Changes the place and keeps the size; the coordinates are relative to the section.
void SectionFormat::move(const QString& name, int left, int top) {
  if (ObjectState* s = object(name)) s->rect.moveTo(left, top);
}

void SectionFormat::setPicture(const QString& name, const QImage& picture) {
  if (ObjectState* s = object(name)) s->picture = picture;
}

QString SectionFormat::text(const QString& name) const {
  for (const ObjectState& s : *objects_)
    if (s.name == name) return s.text;
  return {};
}

Report::Report(std::shared_ptr<const ReportDefinition> definition) : definition_(std::move(definition)) {}

// Makes the subreport's data on first use, as setSubreportTable does, so rows and linked tables
// can be set in either order.
void Report::setSubreportRows(const QString& object, RowSet rows) {
  auto& d = subreports_[object];
  if (!d) d = std::make_shared<ReportData>();
  d->rows = std::move(rows);
}

void Report::setSubreportTable(const QString& object, const QString& link, RowSet rows) {
  auto& d = subreports_[object];
  if (!d) d = std::make_shared<ReportData>();
  d->tables.insert(link, std::move(rows));
}

// Clears the rows of the report and its subreports; answers to parameters are kept.
void Report::discardSavedData() {
  data_ = ReportData();
  subreports_.clear();
}

const ReportData* Report::subreportData(const QString& object) const {
  auto it = subreports_.constFind(object);
  return it == subreports_.constEnd() ? nullptr : it.value().get();
}

// The answer given, else the default of the definition, else an empty text for an unknown name.
QString Report::parameter(const QString& name) const {
  auto it = parameters_.constFind(name);
  if (it != parameters_.constEnd()) return it.value();
  for (const ReportParameter& p : definition_->parameters)
    if (p.name == name) return p.defaultValue;
  return {};
}

// Asks for the parameters in turn and returns false when the user gives up; answers accepted
// before that stay stored. Without an asker the present values are checked once, and a refused one
// ends the call with false.
bool Report::askParameters(const ParameterAsker& ask, const std::function<void(const QString&)>& refuse) {
  for (const ReportParameter& p : definition_->parameters) {
    QString answer = parameter(p.name);
    for (;;) {
      if (ask && !ask(p, &answer)) return false;
      const QString refused = p.check ? p.check(answer) : QString();
      if (refused.isEmpty()) break;
      if (!ask) return false;  // nobody to ask again
      if (refuse) refuse(refused);
      // Drops the refused answer, so the next question starts again from the last accepted value
      // or the default.
      answer = parameter(p.name);
    }
    parameters_.insert(p.name, answer);
  }
  return true;
}

// Uses a fresh Layouter, so no page state carries over from an earlier layout.
ReportPages Report::layout() const { return report_detail::Layouter(*this).run(); }

}  // namespace vemor
