// The school search at 3,000 names: the index and sections built from the
// names, then one search keystroke over the prepared names, against a bare
// QString::contains scan over the same names, alternately in the same run.
// Prints both medians and their ratio, and once what preparing the pinyin
// (ICU's start included) costs, which the school list does on a worker
// thread.
#include "credit/personal/ChineseString.h"
#include "credit/personal/SearchResultHandle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

constexpr int kNames = 3000;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// 3,000 school names: the bundled schools, then names made of the bundled
// cities and the common kinds of school.
QStringList schoolNames()
{
    QStringList names;
    QFile schools(QStringLiteral(":/school/city-school.json"));
    QFile areas(QStringLiteral(":/school/school-area.json"));
    if (!schools.open(QIODevice::ReadOnly) || !areas.open(QIODevice::ReadOnly))
        return names;
    const QJsonObject byCity = QJsonDocument::fromJson(schools.readAll()).object();
    for (const QJsonValue &list : byCity)
        for (const QJsonValue &school : list.toArray())
            names << school.toObject().value(QLatin1String("name")).toString();
    QStringList cities;
    for (const QJsonValue &area : QJsonDocument::fromJson(areas.readAll()).array()) {
        cities << area.toObject().value(QLatin1String("name")).toString();
        for (const QJsonValue &city : area.toObject().value(QLatin1String("sub")).toArray())
            cities << city.toObject().value(QLatin1String("name")).toString();
    }
    const QStringList kinds{QStringLiteral("职业技术学院"), QStringLiteral("师范专科学校"), QStringLiteral("医学高等专科学校"),
                            QStringLiteral("理工学院"),     QStringLiteral("财经学院"),     QStringLiteral("艺术学院"),
                            QStringLiteral("第一中学"),     QStringLiteral("外国语学校"),   QStringLiteral("开放大学")};
    for (int k = 0; names.size() < kNames; ++k) {
        for (const QString &city : cities) {
            if (names.size() >= kNames)
                break;
            names << city.chopped(city.endsWith(u'市') ? 1 : 0) + kinds.at(k % kinds.size());
        }
    }
    return names;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 51;
    const QString keystroke = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("j");
    const QStringList names = schoolNames();
    if (names.size() != kNames) {
        out << "bench-pinyin: no names\n";
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    const SearchResultHandle::SearchIndex index = SearchResultHandle::prepare(names);
    const double prepared = double(clock.nsecsElapsed()) / 1e6;

    std::vector<double> sections, search, bare;
    qsizetype found = 0;
    qsizetype scanned = 0;
    for (int i = 0; i < rounds; ++i) {
        clock.restart();
        QStringList letters;
        QList<QStringList> rows;
        ChineseString::indexAndSections(names, &letters, &rows);
        sections.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (letters.size() != rows.size())
            return 1;
        // One keystroke over the prepared names, and the bare scan, in turns.
        auto ours = [&] {
            clock.restart();
            found = SearchResultHandle::search(keystroke, index).size();
            search.push_back(double(clock.nsecsElapsed()) / 1e6);
        };
        auto plain = [&] {
            clock.restart();
            QStringList hits;
            for (const QString &name : names) {
                if (name.contains(keystroke))
                    hits << name;
            }
            scanned = hits.size();
            bare.push_back(double(clock.nsecsElapsed()) / 1e6);
        };
        if (i % 2) {
            ours();
            plain();
        } else {
            plain();
            ours();
        }
    }
    const double s = median(search);
    const double b = median(bare);
    out << "pinyin search over " << kNames << " names (" << rounds << " rounds, keystroke \"" << keystroke << "\")\n";
    out << "  pinyin prepared once (ICU started): " << QString::number(prepared, 'f', 2) << " ms\n";
    out << "  index and sections: " << QString::number(median(sections), 'f', 3) << " ms (median)\n";
    out << "  search keystroke:   " << QString::number(s, 'f', 3) << " ms (median), " << found << " found\n";
    out << "  bare contains scan: " << QString::number(b, 'f', 3) << " ms (median), " << scanned << " found\n";
    out << "  ratio:              " << QString::number(b > 0 ? s / b : 0, 'f', 2) << "\n";
    return 0;
}
