// The tolerant collection helpers: every read, build and write over the
// cases that would crash or misbehave with the plain containers.
#include "util/JYWSafeCategory.h"
#include "support/TestMain.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <limits>

using namespace JYWSafeCategory;
using namespace Qt::StringLiterals;

namespace {

// One case: runs the helper and describes its result as JSON, so the table
// can state "missing" (undefined), null and real values side by side.
using Probe = std::function<QJsonValue()>;

// An undefined JSON value stands for "nothing there": it is the expected result when a helper
// finds nothing, and the input that helpers must skip or refuse when storing.
const QJsonValue kMissing(QJsonValue::Undefined);
// Three elements of mixed types, so indices 0 to 2 are valid and 3 is the first past the end.
const QJsonArray kThree{1, u"two"_s, 3};

// An empty optional means the helper refused to build an array. Mapping it to undefined keeps it
// apart from a built but empty array.
QJsonValue orMissing(const std::optional<QJsonArray> &array)
{
    return array ? QJsonValue(*array) : kMissing;
}

QJsonValue fromVariant(const QVariant &v)
{
    // The variant helpers report "nothing" with an invalid QVariant. Any valid value, even one
    // that converts to JSON null, goes through the normal conversion.
    return v.isValid() ? QJsonValue::fromVariant(v) : kMissing;
}

} // namespace

// Registering the std::function type lets QTest store it in a data column and QFETCH read it back.
Q_DECLARE_METATYPE(Probe)

class TestSafeCategory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row is a name, a probe that calls one helper, and the JSON form of the result it must
    // give.
    void table_data()
    {
        QTest::addColumn<Probe>("probe");
        QTest::addColumn<QJsonValue>("expected");
        auto row = [](const char *name, Probe probe, const QJsonValue &expected) {
            QTest::newRow(name) << probe << expected;
        };
        // The largest qsizetype, the value a failed search returns. It must read as missing, like
        // any other index past the end.
        constexpr qsizetype notFound = std::numeric_limits<qsizetype>::max();

        // Reading by index.
        row("index 0", [] { return jyw_safeObjectAtIndex(kThree, 0); }, 1);
        row("last index", [] { return jyw_safeObjectAtIndex(kThree, 2); }, 3);
        // For a count of 3 the valid indices end at 2, so index 3 is the first out of range.
        row("index == count", [] { return jyw_safeObjectAtIndex(kThree, 3); }, kMissing);
        row("index not found", [] { return jyw_safeObjectAtIndex(kThree, notFound); }, kMissing);
        // A negative index is not counted from the end; it reads as missing.
        row("negative index", [] { return jyw_safeObjectAtIndex(kThree, -1); }, kMissing);
        row("any index of an empty array", [] { return jyw_safeObjectAtIndex(QJsonArray(), 0); }, kMissing);
        // Reading by index returns a stored null as null, unlike reading by key below, where a
        // stored null reads as missing.
        row("stored null is returned as null",
            [] { return jyw_safeObjectAtIndex(QJsonArray{QJsonValue::Null}, 0); }, QJsonValue::Null);
        row("variant list past the end",
            [] { return fromVariant(jyw_safeObjectAtIndex(QVariantList{1, 2}, 2)); }, kMissing);
        row("variant list in range",
            [] { return fromVariant(jyw_safeObjectAtIndex(QVariantList{1, u"b"_s}, 1)); }, u"b"_s);
        // For typed lists the result is an optional holding the element, and it is empty when the
        // index is out of range.
        row("typed list past the end", [] {
            const auto v = jyw_safeObjectAtIndex(QList<int>{7, 8}, 5);
            return v ? QJsonValue(*v) : kMissing;
        }, kMissing);
        row("typed list in range", [] {
            const auto v = jyw_safeObjectAtIndex(QList<int>{7, 8}, 1);
            return v ? QJsonValue(*v) : kMissing;
        }, 8);

        // Building from elements.
        row("literal with a missing second element",
            [] { return orMissing(jyw_safeInitWithObjects({1, kMissing, 3})); }, kMissing);
        // The row above shows that one undefined element makes the whole build return no array.
        // Without such elements the result is the same array as kThree.
        row("literal without missing elements",
            [] { return orMissing(jyw_safeInitWithObjects({1, u"two"_s, 3})); }, kThree);
        // Null is a real element and is kept.
        row("null is an element", [] { return orMissing(jyw_safeInitWithObjects({QJsonValue::Null})); },
            QJsonArray{QJsonValue::Null});
        // In the pointer-and-count form, a count of 0 never reads the pointer, so a null pointer
        // gives an empty array rather than none.
        row("count 0 gives an empty array",
            [] { return orMissing(jyw_safeInitWithObjects(nullptr, 0)); }, QJsonArray());
        row("count covers the elements given", [] {
            // The undefined third element lies beyond the count of 2, so it is never read and the
            // build succeeds with the first two.
            const QJsonValue values[] = {1, 2, kMissing};
            return orMissing(jyw_safeInitWithObjects(values, 2));
        }, QJsonArray{1, 2});

        // Appending.
        row("appending a missing element leaves the array", [] {
            QJsonArray a = kThree;
            // Appending undefined leaves the array unchanged, so it still equals kThree.
            jyw_safeAddObject(a, kMissing);
            return QJsonValue(a);
        }, kThree);
        row("appending null appends it", [] {
            QJsonArray a;
            // Null is appended like any other value.
            jyw_safeAddObject(a, QJsonValue::Null);
            return QJsonValue(a);
        }, QJsonArray{QJsonValue::Null});
        row("appending a value", [] {
            QJsonArray a{1};
            jyw_safeAddObject(a, 2);
            return QJsonValue(a);
        }, QJsonArray{1, 2});
        row("appending an invalid variant", [] {
            QVariantList l{1};
            // An invalid QVariant is not appended, so the size stays 1.
            jyw_safeAddObject(l, QVariant());
            return QJsonValue(qint64(l.size()));
        }, 1);

        // Reading by key.
        const QJsonObject answer{{u"des"_s, QJsonValue::Null}, {u"phone"_s, u"400"_s}, {u""_s, 1}};
        // A stored null reads the same as an absent key: both give undefined.
        row("stored null reads as missing", [answer] { return jyw_safeObjectForKey(answer, u"des"_s); }, kMissing);
        // A null QString key reads as missing. The row for "" below shows that an empty but
        // non-null key is an ordinary key, here holding 1.
        row("null key", [answer] { return jyw_safeObjectForKey(answer, QString()); }, kMissing);
        row("absent key", [answer] { return jyw_safeObjectForKey(answer, u"x"_s); }, kMissing);
        row("present key", [answer] { return jyw_safeObjectForKey(answer, u"phone"_s); }, u"400"_s);
        row("empty key is a key", [answer] { return jyw_safeObjectForKey(answer, u""_s); }, 1);
        row("variant map null value", [] {
            // toVariantMap turns the JSON null into a QVariant. The key helper reports it as
            // invalid, the same as a null stored in a JSON object.
            const QVariantMap m = QJsonObject{{u"k"_s, QJsonValue::Null}}.toVariantMap();
            return fromVariant(jyw_safeObjectForKey(m, u"k"_s));
        }, kMissing);
        row("variant map null key",
            [] { return fromVariant(jyw_safeObjectForKey(QVariantMap{{u"k"_s, 1}}, QString())); }, kMissing);
        row("variant map value",
            [] { return fromVariant(jyw_safeObjectForKey(QVariantMap{{u"k"_s, 1}}, u"k"_s)); }, 1);

        // Storing under a key.
        row("storing a missing value keeps the old one", [] {
            // Storing undefined does nothing, so the old value 1 is kept.
            QJsonObject o{{u"k"_s, 1}};
            jyw_safeSetObject(o, kMissing, u"k"_s);
            return QJsonValue(o);
        }, QJsonObject{{u"k"_s, 1}});
        row("storing under a null key does nothing", [] {
            QJsonObject o{{u"k"_s, 1}};
            // A null key is refused, and the object keeps its single entry.
            jyw_safeSetObject(o, 2, QString());
            return QJsonValue(o);
        }, QJsonObject{{u"k"_s, 1}});
        row("storing replaces", [] {
            QJsonObject o{{u"k"_s, 1}};
            jyw_safeSetObject(o, 2, u"k"_s);
            return QJsonValue(o);
        }, QJsonObject{{u"k"_s, 2}});
        row("storing null stores null", [] {
            // Storing null does store it, even though reading it back by key reports it as
            // missing.
            QJsonObject o;
            jyw_safeSetObject(o, QJsonValue::Null, u"k"_s);
            return QJsonValue(o);
        }, QJsonObject{{u"k"_s, QJsonValue::Null}});
        row("variant map: invalid value keeps the old one", [] {
            QVariantMap m{{u"k"_s, 1}};
            // An invalid QVariant is not stored, and the key keeps its old value 1.
            jyw_safeSetObject(m, QVariant(), u"k"_s);
            return fromVariant(m.value(u"k"_s));
        }, 1);
        row("variant map: null key does nothing", [] {
            QVariantMap m;
            jyw_safeSetObject(m, 1, QString());
            // Size 0 shows that nothing was inserted under the null key.
            return QJsonValue(qint64(m.size()));
        }, 0);

        // Files.
        row("file URL of a null path", [] { return QJsonValue(jyw_safeFileURLWithPath(QString(), false).isValid()); },
            false);
        // An empty path gives an empty URL even with the folder flag set.
        row("file URL of an empty path", [] { return QJsonValue(jyw_safeFileURLWithPath(u""_s, true).isEmpty()); }, true);
        // The space stays as is in QUrl's default text form.
        row("file URL of a file", [] { return QJsonValue(jyw_safeFileURLWithPath(u"/tmp/a b.txt"_s, false).toString()); },
            u"file:///tmp/a b.txt"_s);
        row("file URL of a folder ends with a slash",
            [] { return QJsonValue(jyw_safeFileURLWithPath(u"/tmp/dir"_s, true).toString()); }, u"file:///tmp/dir/"_s);
        // A relative path is resolved against the current directory before it becomes a file URL.
        row("relative path is made absolute", [] {
            return QJsonValue(jyw_safeFileURLWithPath(u"x.txt"_s, false).toLocalFile()
                              == QDir::current().absoluteFilePath(u"x.txt"_s));
        }, true);
        // An empty URL gives no enumerator. The next row shows that a non-file URL gives none
        // either.
        row("enumerator of an empty URL", [] { return QJsonValue(jyw_safeEnumeratorAtURL(QUrl()) == nullptr); }, true);
        row("enumerator of a web URL",
            [] { return QJsonValue(jyw_safeEnumeratorAtURL(QUrl(u"https://example.com/"_s)) == nullptr); }, true);
    }
    // Runs one row's probe and compares it with the expected JSON value, also checking that the
    // types match.
    void table()
    {
        QFETCH(Probe, probe);
        QFETCH(QJsonValue, expected);
        const QJsonValue actual = probe();
        // QJsonValue compares undefined with undefined as equal; say which is which on failure.
        QVERIFY2(actual == expected && actual.type() == expected.type(),
                 qPrintable(u"got %1 (type %2)"_s.arg(QString::fromUtf8(QJsonDocument(QJsonArray{actual}).toJson(QJsonDocument::Compact)))
                                .arg(int(actual.type()))));
    }

    // For lists of pointers, nullptr plays the part that undefined plays for JSON.
    void pointerListsIgnoreNull()
    {
        int a = 1;
        int b = 2;
        QList<int *> list{&a};
        // Appending nullptr is skipped, so the size stays 1.
        jyw_safeAddObject(list, static_cast<int *>(nullptr));
        QCOMPARE(list.size(), 1);
        jyw_safeAddObject(list, &b);
        QCOMPARE(list.size(), 2);
        QCOMPARE(jyw_safeObjectAtIndex(list, 1), &b);
        // Reading out of range, in either direction, gives nullptr.
        QCOMPARE(jyw_safeObjectAtIndex(list, 2), nullptr);
        QCOMPARE(jyw_safeObjectAtIndex(list, -1), nullptr);
        // One null element makes the build return no list. Without one, the result holds the
        // pointers in order.
        QVERIFY(!jyw_safeInitWithObjects<int>({&a, nullptr}));
        QCOMPARE(jyw_safeInitWithObjects<int>({&a, &b}).value(), (QList<int *>{&a, &b}));
    }

    void enumeratorWalksAFolder()
    {
        // QTemporaryDir removes the folder and its contents when it goes out of scope at the end
        // of the test.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(u"sub"_s));
        for (const QString &name : {u"a.txt"_s, u".hidden"_s, u"sub/b.txt"_s}) {
            QFile f(dir.filePath(name));
            // Opening for writing creates the empty file. QFile closes it when f is destroyed at
            // the end of each pass.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Collects the enumerated paths relative to the folder and sorts them, so the comparison
        // does not depend on the order the enumerator returns.
        auto names = [&](EnumerationOptions options) {
            auto it = jyw_safeEnumeratorAtURL(jyw_safeFileURLWithPath(dir.path(), true), options);
            QStringList found;
            // A null enumerator ends the loop at once, giving an empty list.
            while (it && it->hasNext())
                found << QDir(dir.path()).relativeFilePath(it->next());
            found.sort();
            return found;
        };
        // With no options the listing includes the hidden file, the subfolder itself and the file
        // inside the subfolder.
        QCOMPARE(names({}), (QStringList{u".hidden"_s, u"a.txt"_s, u"sub"_s, u"sub/b.txt"_s}));
        // Skipping hidden files drops .hidden, and skipping descendants drops sub/b.txt but keeps
        // the sub entry.
        QCOMPARE(names(SkipsHiddenFiles | SkipsSubdirectoryDescendants), (QStringList{u"a.txt"_s, u"sub"_s}));
    }
};

APP_TEST_MAIN(TestSafeCategory)
#include "tst_safecategory.moc"
