#include "ui/HtmlFeed.h"

#include "htmlhelper/HtmlRebuild.h"

#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

HtmlFeed::HtmlFeed(QTextEdit *view)
    : QObject(view), m_view(view)
{
}

void HtmlFeed::start(const QString &html)
{
    stop();
    m_pieces = html.split(HtmlRebuild::kPieceMark, Qt::SkipEmptyParts);
    if (m_pieces.isEmpty())
        m_pieces.append(QString());
    // Nothing fed is ever undone: the view is read only.
    m_view->document()->setUndoRedoEnabled(false);
    m_view->setHtml(m_pieces.first());
    m_view->document()->setUndoRedoEnabled(false);
    m_next = 1;
    carryOn();
}

void HtmlFeed::stop()
{
    ++m_serial;
    m_pieces.clear();
    m_next = 0;
}

void HtmlFeed::feedTurn()
{
    QElapsedTimer turn;
    turn.start();
    do {
        append(m_pieces.at(m_next++));
    } while (isFeeding() && turn.elapsed() < kTurnMs);
    carryOn();
}

void HtmlFeed::carryOn()
{
    if (!isFeeding()) {
        m_pieces.clear();
        m_next = 0;
        emit finished();
        return;
    }
    const quint64 serial = m_serial;
    QTimer::singleShot(0, this, [this, serial] {
        if (serial == m_serial)
            feedTurn();
    });
}

void HtmlFeed::append(const QString &piece)
{
    // HTML added at a cursor joins its first block to the block at the
    // cursor, which keeps its own format: a heading or list item first in
    // the piece would lose its own. So the piece goes in behind a block of
    // one blank of no width, which joins the document's last block and is
    // taken out again, and the piece's first block is a block of its own.
    static const QString kJoint = QStringLiteral("<p>\u200B</p>");
    QTextCursor cursor(m_view->document());
    cursor.movePosition(QTextCursor::End);
    const int joint = cursor.position();
    cursor.insertHtml(kJoint + piece);
    cursor.setPosition(joint);
    cursor.setPosition(joint + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}
