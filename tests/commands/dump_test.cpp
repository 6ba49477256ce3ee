// `--dump` shows the document as the editor holds it after "&Öffnen...":
// the JSON of the command line against the editor's records, field by field,
// for generated documents of every version and for the sample.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <cmath>

#include "commands/cli_tools.h"
#include "commands/document_commands.h"
#include "document/record_codec.h"
#include "files/document_file.h"
#include "files/layout_config.h"
#include "fixtures.h"
#include "genogram_generator.h"
#include "older_writers.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"
#include "test_registry.h"

namespace {

// Compares a JSON value with a field and names the first difference.
class FieldComparer {
 public:
  // Holds only the first mismatch, because check writes it only while it is still empty. An empty
  // string after a comparison means every value that was compared matched.
  QString difference;

  // The integer overloads widen to double and go through number. JSON numbers are held as doubles,
  // so quint8, qint16 and qint32 fields compare exactly.
  bool same(const QJsonValue& j, quint8 v, const QString& at) { return number(j, v, at); }
  bool same(const QJsonValue& j, qint16 v, const QString& at) { return number(j, v, at); }
  bool same(const QJsonValue& j, qint32 v, const QString& at) { return number(j, v, at); }
  bool same(const QJsonValue& j, double v, const QString& at) { return number(j, v, at); }
  bool same(const QJsonValue& j, const QString& v, const QString& at) {
    return check(j.isString() && j.toString() == v, at, j);
  }
  // A Variant is checked in one of three ways. An empty one must be JSON null, a string one is
  // compared as text, and any other is compared by its double value: Variant::real(-4242) must
  // appear as the number -4242.
  bool same(const QJsonValue& j, const Variant& v, const QString& at) {
    if (v.isEmpty()) return check(j.isNull(), at, j);
    if (v.isString()) return same(j, v.toString(), at);
    return number(j, v.toDouble(), at);
  }
  // Points must come as an array of [x, y] pairs of the same length. A wrong pair is reported
  // under the path of the whole array, not under its index.
  bool same(const QJsonValue& j, const QVector<QPoint>& pts, const QString& at) {
    const QJsonArray a = j.toArray();
    if (!check(j.isArray() && a.size() == pts.size(), at, j)) return false;
    for (int i = 0; i < pts.size(); ++i) {
      const QJsonArray xy = a[i].toArray();
      if (!check(xy.size() == 2 && xy[0].toDouble() == pts[i].x() && xy[1].toDouble() == pts[i].y(),
                 at, j))
        return false;
    }
    return true;
  }
  // Fixed arrays are compared element by element, adding the index to the path, so a mismatch
  // reads like "Features[2]" below its record.
  template <class T, std::size_t N>
  bool same(const QJsonValue& j, const std::array<T, N>& a, const QString& at) {
    const QJsonArray arr = j.toArray();
    if (!check(j.isArray() && arr.size() == qsizetype(N), at, j)) return false;
    for (std::size_t i = 0; i < N; ++i)
      if (!same(arr[qsizetype(i)], a[i], QStringLiteral("%1[%2]").arg(at).arg(i))) return false;
    return true;
  }
  // Each field the record visits is looked up by its own name in the JSON object. Once one field
  // fails, ok stays false, and the remaining fields are still counted but no longer compared. The
  // closing size check catches keys the record does not have: an object with one key more than the
  // record has fields fails with "(number of fields)".
  template <HasFields T>
  bool same(const QJsonValue& j, const T& rec, const QString& at) {
    if (!check(j.isObject(), at, j)) return false;
    const QJsonObject o = j.toObject();
    bool ok = true;
    int fields = 0;
    visitFields(rec, [&](const char* name, const auto& v) {
      ++fields;
      if (ok) ok = same(o.value(QLatin1String(name)), v, at + '.' + QLatin1String(name));
    });
    return ok && check(o.size() == fields, at + QStringLiteral(" (number of fields)"), j);
  }
  // Tables are addressed by slot from 1, while the JSON array starts at 0, so slot 1 is element 0.
  // The count is checked first, so the loop only reads elements that exist.
  template <class Table>
  bool sameTable(const QJsonValue& j, const Table& t, const QString& at) {
    const QJsonArray a = j.toArray();
    if (!check(j.isArray() && a.size() == t.count(), at + QStringLiteral(" (count)"), j)) return false;
    for (int slot = 1; slot <= t.count(); ++slot)
      if (!same(a[slot - 1], t.at(slot), QStringLiteral("%1[%2]").arg(at).arg(slot - 1))) return false;
    return true;
  }

 private:
  // NaN and infinity have no JSON number form, so they are expected as null. Finite values must be
  // JSON numbers that are exactly equal, with no tolerance.
  bool number(const QJsonValue& j, double v, const QString& at) {
    if (!std::isfinite(v)) return check(j.isNull(), at, j);
    return check(j.isDouble() && j.toDouble() == v, at, j);
  }
  // The offending value is wrapped in a one-element array because QJsonDocument serialises only
  // arrays and objects. A missing key therefore shows as "[null]" after the path.
  bool check(bool ok, const QString& at, const QJsonValue& j) {
    if (!ok && difference.isEmpty())
      difference = at + QStringLiteral(": ") +
                   QString::fromUtf8(QJsonDocument(QJsonArray{j}).toJson(QJsonDocument::Compact));
    return ok;
  }
};

// What `kinscribe --dump path` prints, run in this process.
QJsonObject dump(const QString& path, QString* errors = nullptr) {
  // Output goes to an in-memory buffer and error text to a string rather than to the console. The
  // printed JSON can then be parsed straight from the bytes.
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QTextStream out(&buffer);
  QString errText;
  QTextStream err(&errText);
  const int rc = runCommandLineTool({QStringLiteral("--dump"), path}, out, err);
  // Both QTextStreams buffer internally. Without the flushes, buffer.data() and errText could
  // still lack the end of the output.
  out.flush();
  err.flush();
  // The error text is handed back even when the run succeeds, so a caller's failure message shows
  // whatever the tool reported.
  if (errors) *errors = errText;
  // A nonzero exit code and unparsable output both give an empty object, which callers treat as
  // failure.
  if (rc != 0) return {};
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(buffer.data(), &parseError);
  return parseError.error == QJsonParseError::NoError ? doc.object() : QJsonObject();
}

// The editor's way in: program start prepares the layout, "&Öffnen..." asks
// for the file and opens it.
struct Editor {
  MemorySettingsStore settings;
  ScriptedPrompts prompts;
  Genogram g;
  // Members are built in declaration order, so g, prompts and settings already exist when commands
  // binds to them.
  DocumentCommands commands{g, prompts, settings};
  explicit Editor(const QString& path) {
    g.programFolder = programFolder();
    LayoutInitialisieren(g);
    // The path is queued in the scripted prompts before the open command runs, so it serves as the
    // answer when the command asks for a file.
    prompts.files << path;
    commands.MDOeffnen_Click();
  }
};

// The && chain stops at the first mismatch, and its value is discarded; only the comparer's
// difference is returned. The version is cast to qint32 so that it takes the numeric path.
QString compare(const QJsonObject& j, const Genogram& g) {
  FieldComparer c;
  c.same(j.value("version"), qint32(g.versionRead), "version") &&
      c.same(j.value("Title"), g.Title, "Title") && c.same(j.value("Subtitle"), g.Subtitle, "Subtitle") &&
      c.same(j.value("DateItem"), g.DateItem, "DateItem") && c.same(j.value("Author"), g.Author, "Author") &&
      c.same(j.value("layout"), g.layout, "layout") &&
      c.same(j.value("CentralPerson"), g.CentralPerson, "CentralPerson") &&
      c.same(j.value("ZoomSetting"), g.ZoomSetting, "ZoomSetting") &&
      c.same(j.value("SymbolScale"), g.SymbolScale, "SymbolScale") &&
      c.same(j.value("NextPersonId"), g.store.NextPersonId, "NextPersonId") &&
      c.same(j.value("NextPartnershipId"), g.store.NextPartnershipId, "NextPartnershipId") &&
      c.same(j.value("NextParenthoodId"), g.store.NextParenthoodId, "NextParenthoodId") &&
      c.same(j.value("NextCommentId"), g.store.NextCommentId, "NextCommentId") &&
      c.sameTable(j.value("persons"), g.store.persons, "persons") &&
      c.sameTable(j.value("partnerships"), g.store.partnerships, "partnerships") &&
      c.sameTable(j.value("parenthoods"), g.store.parenthoods, "parenthoods") &&
      c.sameTable(j.value("comments"), g.store.comments, "comments") &&
      c.sameTable(j.value("lines"), g.store.lines, "lines");
  // An empty result means the dump and the editor's records agree in every field compared.
  return c.difference;
}

// A generated family whose parenthoods carry parents' extents that no
// longer match their partnerships, as in documents of the first versions.
DocumentData staleFamily() {
  Genogram g;
  generateGenogram(g, 40, 7);
  // The quote, backslash, tab and euro sign test JSON escaping and UTF-8 output in the dump.
  g.store.persons.edit(1).Surname = QStringLiteral("Quote \" Backslash \\ Tab\t Euro €");
  DocumentData d;
  ReadFailure f;
  // Serialising and parsing again turns the generated Genogram into the DocumentData that the
  // writers take. The ReadFailure is not inspected.
  parseDocument(serializeDocument(g), g.layout, Language::German, d, f);
  // Every parenthood gets extents of -4242 and 4242, values that the tests expect no partnership's
  // X1 and X2 to take. This makes refreshed and stored extents easy to tell apart.
  for (ParenthoodRecord& e : d.store.parenthoods.editAll()) {
    e.ParentX1 = Variant::real(-4242);
    e.ParentX2 = Variant::real(4242);
  }
  return d;
}

// Returns the path it was given, so the call can be nested directly inside the path argument.
QString write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(bytes);
  return path;
}

}  // namespace

class DumpTest : public QObject {
  Q_OBJECT
 private slots:
  void agreesWithEditor_data() {
    QTest::addColumn<int>("version");
    // One row for each older version the writers produce, plus version 210, which uses the current
    // serialiser. Row 0 stands for the shipped sample document.
    for (int v : {101, 102, 104, 105, 150, 199, 200, 202, 203, 204, 209, 210})
      QTest::newRow(qPrintable(QStringLiteral("version %1").arg(v))) << v;
    QTest::newRow("sample") << 0;
  }
  void agreesWithEditor() {
    QFETCH(int, version);
    QString path;
    if (version == 0) {
      // If KINSCRIBE_SOURCE_DIR is unset, the path falls back to one under the filesystem root,
      // and the test is normally skipped.
      path = qEnvironmentVariable("KINSCRIBE_SOURCE_DIR") + "/data/samples/familie.kns";
      if (!QFile::exists(path)) QSKIP("sample document not available");
    } else {
      const DocumentData d = staleFamily();
      path = write(tempFolder() + "/doc.kns",
                   version == 210 ? serializeDocument(d) : writeOlderDocument(d, version));
    }
    Editor editor(path);
    // No prompt may appear while opening, so a warning or error dialog during the open fails the
    // row.
    QVERIFY(editor.prompts.asked.isEmpty());
    QVERIFY(editor.g.PersonCount() > 0);
    QString errors;
    const QJsonObject j = dump(path, &errors);
    QVERIFY2(!j.isEmpty(), qPrintable(errors));
    // The dump runs on the same file independently of the editor, so any field the two read
    // differently shows up here.
    const QString difference = compare(j, editor.g);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  // Documents older than 2.00 show the parents' extents refreshed from their
  // partnerships; from 2.00 on the stored ones.
  void parentExtentsOfOlderDocuments_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("refreshed");
    QTest::newRow("1.01") << 101 << true;
    QTest::newRow("1.50") << 150 << true;
    QTest::newRow("1.99") << 199 << true;
    QTest::newRow("2.00") << 200 << false;
    QTest::newRow("2.10") << 210 << false;
  }
  void parentExtentsOfOlderDocuments() {
    QFETCH(int, version);
    QFETCH(bool, refreshed);
    const DocumentData d = staleFamily();
    const QString path = write(tempFolder() + "/old.kns", version == 210 ? serializeDocument(d)
                                                                        : writeOlderDocument(d, version));
    const QJsonObject j = dump(path);
    QVERIFY(!j.isEmpty());
    // Partnership extents are keyed by their Id as a JSON double, matching how the parenthoods'
    // Partnership field is read below.
    QHash<double, QPair<double, double>> extents;
    for (const QJsonValue& p : j.value("partnerships").toArray())
      extents.insert(p["Id"].toDouble(), {p["X1"].toDouble(), p["X2"].toDouble()});
    const QJsonArray parenthoods = j.value("parenthoods").toArray();
    QVERIFY(!parenthoods.isEmpty());
    for (const QJsonValue& e : parenthoods) {
      // An unknown partnership gives (-1, -1), so a refreshed parenthood pointing nowhere fails
      // the comparisons below.
      const auto [x1, x2] = extents.value(e["Partnership"].toDouble(), {-1, -1});
      // Neither a partnership extent nor the fallback may equal the stored values. Otherwise the
      // refreshed and stored cases could not be told apart.
      QVERIFY(x1 != -4242 && x2 != 4242);
      if (refreshed) {
        QCOMPARE(e["ParentX1"].toDouble(), x1);
        QCOMPARE(e["ParentX2"].toDouble(), x2);
      } else {
        QCOMPARE(e["ParentX1"].toDouble(), -4242.0);
        QCOMPARE(e["ParentX2"].toDouble(), 4242.0);
      }
    }
  }
};

KINSCRIBE_TEST(DumpTest)
#include "dump_test.moc"
