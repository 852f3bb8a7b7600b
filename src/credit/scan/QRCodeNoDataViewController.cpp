/*
 * Shows a scanned text in a read-only, selectable box sized to fit its content. setDataStr stores
 * the text, and once viewDidLoad has built the box it also puts the text in and lays the box out
 * again. viewDidLoad fills the box from whatever text was stored before it ran. layoutData
 * measures the text on a separate document at the box's inner width and makes the box that tall,
 * no taller than the screen, on every resize.
 */
#include "credit/scan/QRCodeNoDataViewController.h"

#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QResizeEvent>
#include <QTextDocument>
#include <QTextEdit>
#include <QtMath>

namespace {
// Padding and border of the box are used both in the style sheet and in layoutData's size sums, so
// a change here changes both the look and the measured height together.
constexpr int kPadding = 8;
constexpr int kBorder = 1;
} // namespace

QRCodeNoDataViewController::QRCodeNoDataViewController(QWidget *parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("QRCodeNoDataViewController"));
}

void QRCodeNoDataViewController::setDataStr(const QString &text)
{
    m_dataStr = text;
    // Before viewDidLoad the box does not exist, so the text is only kept and is put in when the
    // box is built.
    if (m_data) {
        m_data->setPlainText(text);
        layoutData();
    }
}

void QRCodeNoDataViewController::viewDidLoad()
{
    setTitle(QStringLiteral("扫描二维码"));
    setStyleSheet(QStringLiteral("QRCodeNoDataViewController { background: %1; }").arg(Palette::css(Palette::background)));
    m_data = new QTextEdit(this);
    m_data->setObjectName(QStringLiteral("lbl_Data"));
    m_data->setReadOnly(true);
    m_data->setAcceptRichText(false);
    m_data->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_data->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_data->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_data->setFont(FontHelp::systemFont(Metrics::formFontSize));
    m_data->setStyleSheet(QStringLiteral("QTextEdit { background: %1; color: %2; border: %3px solid %4; "
                                         "border-radius: 5px; padding: %5px; }")
                              .arg(Palette::css(Palette::white), Palette::css(Palette::textDark))
                              .arg(kBorder)
                              .arg(Palette::css(Palette::separator))
                              .arg(kPadding));
    m_data->clear();
    m_data->setPlainText(m_dataStr);
    layoutData();
    // Made while the screen is being shown: shown by hand.
    m_data->show();
}

void QRCodeNoDataViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutData();
}

void QRCodeNoDataViewController::layoutData()
{
    if (!m_data)
        return;
    // The box spans the width minus one margin on each side; with a margin of 15 on a 375-wide
    // screen that is 345.
    const int w = width() - 2 * Metrics::margin;
    // The text laid out at the box's width on a document of its own (the
    // box keeps its document at the width it has now).
    QTextDocument text;
    text.setDefaultFont(m_data->font());
    text.setDocumentMargin(m_data->document()->documentMargin());
    text.setPlainText(m_dataStr);
    // Padding and border on both sides come to 2 * (8 + 1) = 18 points, taken off the width for
    // the layout and added back to the height.
    const int frame = 2 * (kPadding + kBorder);
    // qMax keeps the layout width from going negative on a screen narrower than the margins plus
    // the frame.
    text.setTextWidth(qMax(0, w - frame));
    const int wanted = qCeil(text.size().height()) + frame;
    // As tall as the text, up to the screen; a longer text scrolls.
    const int room = qMax(0, height() - 2 * Metrics::margin);
    m_data->setGeometry(Metrics::margin, Metrics::margin, w, qMin(wanted, room));
}
