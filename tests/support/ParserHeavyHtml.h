#pragma once

// Server HTML whose cost lies in the HTML5 parser's own work, not in its
// size or its count of tags: the tree builder copies every formatting
// element left open, with all its attributes, into each paragraph after it
// ("reconstructing the active formatting elements"), and compares each
// attribute's name with every earlier one of its tag. Parsed on the window's
// thread, the first row held it 12 to 44 s and grew the app by gigabytes; in
// the HTML helper it passes the helper's limits instead, and the app shows
// the notice. The screens' tests open each row and check the window's gaps
// and the app's memory (HeavyHtml::held); the stall benchmark walks the same
// tests, their meter started (addRows).

#include "support/StallMeter.h"

#include <QList>
#include <QString>
#include <QTest>

struct ParserHeavyHtml
{
    QString name;
    QString html;

    // `count` distinct attribute names of three letters, each after a blank.
    static QString attributeNames(int count)
    {
        QString names;
        names.reserve(count * 4);
        for (int i = 0; i < count; ++i) {
            names += u' ';
            names += QChar(u'a' + i / 676 % 26);
            names += QChar(u'a' + i / 26 % 26);
            names += QChar(u'a' + i % 26);
        }
        return names;
    }

    static QList<ParserHeavyHtml> rows()
    {
        using namespace Qt::StringLiterals;
        const QString bold = u"<p><b"_s + attributeNames(15000) + u'>';
        QString open;
        for (int i = 0; i < 500; ++i)
            open += u"<b x=%1>"_s.arg(i);
        return {
            {u"15,000 attributes copied into 1,020 paragraphs"_s, bold + u"<p>x"_s.repeated(1020)},
            {u"15,000 attributes copied into 240 paragraphs"_s, bold + u"<p>x"_s.repeated(240)},
            {u"one tag of 15,000 attributes"_s, u"<p"_s + attributeNames(15000) + u">x"_s},
            {u"500 open bold runs over 520 paragraphs"_s, open + u"<p>x"_s.repeated(520)},
        };
    }

    // One test row a row, by its name; when the stall benchmark runs the
    // test (STALL_REPORT set), this also starts the stall meter for it, once
    // the rows are built.
    static void addRows()
    {
        QTest::addColumn<QString>("html");
        for (const ParserHeavyHtml &row : rows())
            QTest::newRow(qPrintable(row.name)) << row.html;
        if (qEnvironmentVariableIsSet("STALL_REPORT"))
            StallMeter::start();
    }
};
