/*
 * Builds one menu row from a ShowInfoModel: an optional icon, the title, a stretch, and the detail
 * label pushed to the right edge. When the model asks for an arrow, the right margin grows to
 * leave room for the chevron, which paintEvent draws by hand.
 */
#include "controls/MenuRowCell.h"

#include "controls/ShowInfoModel.h"
#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kMargin = 15;
constexpr int kArrowRoom = 20;
constexpr int kArrowSize = 7;
constexpr int kIconSize = 22;
} // namespace

MenuRowCell::MenuRowCell(const ShowInfoModel &model, QWidget *parent)
    : QWidget(parent)
    , m_arrow(model.arrow)
{
    setObjectName(QStringLiteral("Cell"));
    auto *layout = new QHBoxLayout(this);
    // With an arrow the right margin is 35 instead of 15, so the detail text stops short of the
    // chevron.
    layout->setContentsMargins(kMargin, 0, m_arrow ? kMargin + kArrowRoom : kMargin, 0);
    layout->setSpacing(10);
    // Rows whose icon name is empty get no icon, and the title starts at the left margin.
    if (!model.iconNamed.isEmpty()) {
        auto *icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("imageView"));
        icon->setPixmap(ImageExtension::imageNamed(model.iconNamed, QSize(kIconSize, kIconSize)));
        layout->addWidget(icon);
    }
    m_textLabel = new QLabel(model.title, this);
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    // Plain text, so titles and details are never read as rich text.
    m_textLabel->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(m_textLabel, Palette::textMiddle, Metrics::cellFontSize);
    layout->addWidget(m_textLabel);
    layout->addStretch();
    m_detailLabel = new QLabel(model.desc, this);
    m_detailLabel->setObjectName(QStringLiteral("detailTextLabel"));
    m_detailLabel->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(m_detailLabel, Palette::textLight, Metrics::bodyFontSize);
    // The detail label keeps its default light colour unless the model gives a valid one.
    if (model.descColor.isValid()) {
        QPalette palette = m_detailLabel->palette();
        palette.setColor(QPalette::WindowText, model.descColor);
        m_detailLabel->setPalette(palette);
    }
    layout->addWidget(m_detailLabel);
}

void MenuRowCell::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_arrow)
        return;
    // The disclosure chevron, drawn rather than loaded so every row looks the same.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Palette::color(Palette::chevron));
    pen.setWidthF(2);
    painter.setPen(pen);
    // Worked case at width 375: x is 356.5, and the chevron runs from (353, y-7) to its tip at
    // (360, y) and back to (353, y+7), so the tip sits 15 from the right edge.
    const qreal x = width() - kMargin - kArrowSize / 2.0;
    const qreal y = height() / 2.0;
    QPainterPath path;
    path.moveTo(x - kArrowSize / 2.0, y - kArrowSize);
    path.lineTo(x + kArrowSize / 2.0, y);
    path.lineTo(x - kArrowSize / 2.0, y + kArrowSize);
    painter.drawPath(path);
}
