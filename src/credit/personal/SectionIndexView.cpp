/*
 * Draws the section titles as a column of equal rows centred vertically, and turns a press or a
 * drag into a row index. sectionTouched is emitted only when that index changes. The row height
 * shrinks to fit the widget, never above 16 pixels and never below 1.
 */
#include "credit/personal/SectionIndexView.h"

#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kWidth = 20;
constexpr int kLetterHeight = 16;
} // namespace

SectionIndexView::SectionIndexView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("indexView"));
    setAttribute(Qt::WA_TranslucentBackground);
}

void SectionIndexView::setTitles(const QStringList &titles)
{
    m_titles = titles;
    m_last = -1;
    updateGeometry();
    update();
}

QSize SectionIndexView::sizeHint() const
{
    return {kWidth, int(m_titles.size()) * kLetterHeight};
}

int SectionIndexView::letterHeight() const
{
    if (m_titles.isEmpty())
        return kLetterHeight;
    // Example: 26 titles in 260 pixels give rows of 10. In 600 pixels, the rows stay at 16.
    return std::min(kLetterHeight, std::max(1, height() / int(m_titles.size())));
}

QRect SectionIndexView::letterRect(int index) const
{
    const int h = letterHeight();
    // Centres the column. Example: 26 rows of 16 in 600 pixels give top = (600 - 416) / 2 = 92.
    const int top = (height() - h * int(m_titles.size())) / 2;
    return {0, top + index * h, width(), h};
}

void SectionIndexView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(FontHelp::systemFont(Metrics::smallFontSize - 1));
    painter.setPen(Palette::color(Palette::textLight));
    for (int i = 0; i < m_titles.size(); ++i)
        painter.drawText(letterRect(i), Qt::AlignCenter, m_titles.at(i));
}

void SectionIndexView::touch(int y)
{
    if (m_titles.isEmpty())
        return;
    const int h = letterHeight();
    const int top = (height() - h * int(m_titles.size())) / 2;
    // A touch above or below the column clamps to the first or the last title.
    const int index = std::clamp((y - top) / h, 0, int(m_titles.size()) - 1);
    // A drag that stays within one row emits once, not on every move.
    if (index == m_last)
        return;
    m_last = index;
    emit sectionTouched(index);
}

void SectionIndexView::mousePressEvent(QMouseEvent *event)
{
    // Resets the last row, so a new press emits again even for the row touched before.
    m_last = -1;
    touch(int(event->position().y()));
}

void SectionIndexView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        touch(int(event->position().y()));
}
