#include "ui/TableView.h"

#include "ui/ScrollFeel.h"
#include "ui/ScrollIndicator.h"

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace {
const char *kSectionProperty = "tableSection";
const char *kRowProperty = "tableRow";
const char *kKeepProperty = "keepAcrossReload";
}

TableView::TableView(QWidget *parent)
    : QScrollArea(parent)
    , m_separator(0xe5, 0xe5, 0xe5)
{
    setObjectName(QStringLiteral("tableView"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollIndicator::attach(this);
    ScrollFeel::setWheelStep(this);
    // A tap on a row leaves the keyboard with the field that has it.
    setFocusPolicy(Qt::NoFocus);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("tableContent"));
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setWidget(m_content);
    viewport()->setAutoFillBackground(true);
    m_content->setAutoFillBackground(false);
    // Only the user's own scrolling (wheel, scroll bar, page keys) counts as a
    // drag; scrolling a newly focused field into view must not, or the field
    // would lose the focus it has just received.
    for (QScrollBar *bar : {verticalScrollBar(), horizontalScrollBar()}) {
        connect(bar, &QAbstractSlider::actionTriggered, this, [this](int action) {
            if (action != QAbstractSlider::SliderNoAction)
                emit willBeginDragging();
        });
    }
}

void TableView::setSeparatorColor(const QColor &colour)
{
    m_separator = colour;
}

void TableView::setBackgroundColor(const QColor &colour)
{
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, colour);
    viewport()->setPalette(palette);
}

void TableView::setBottomInset(int inset)
{
    m_bottomInset = qMax(0, inset);
    if (m_bottomGap)
        m_bottomGap->setFixedHeight(m_bottomInset);
}

int TableView::numberOfSections() const
{
    return int(m_cells.size());
}

int TableView::numberOfRows(int section) const
{
    return section >= 0 && section < m_cells.size() ? int(m_cells.at(section).size()) : 0;
}

QWidget *TableView::cellForRow(int section, int row) const
{
    if (section < 0 || section >= m_cells.size())
        return nullptr;
    const auto &rows = m_cells.at(section);
    return row >= 0 && row < rows.size() ? rows.at(row) : nullptr;
}

void TableView::selectRow(int section, int row)
{
    if (cellForRow(section, row))
        emit didSelectRow(section, row);
}

void TableView::reloadData()
{
    // Rebuild from scratch: the tables of this app are short forms and menus.
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Views that their screen keeps for its whole life (the advice
            // banner) survive a reload; everything else is rebuilt.
            if (w->property(kKeepProperty).toBool()) {
                w->hide();
                w->setParent(this);
            } else {
                w->deleteLater();
            }
        }
        delete item;
    }
    m_cells.clear();
    m_bottomGap = nullptr;

    auto spacer = [this](double height) {
        auto *gap = new QWidget(m_content);
        gap->setFixedHeight(int(std::ceil(height)));
        return gap;
    };

    const int sections = m_source.numberOfSections ? m_source.numberOfSections() : 1;
    for (int s = 0; s < sections; ++s) {
        QWidget *header = m_source.viewForHeader ? m_source.viewForHeader(s) : nullptr;
        const double headerHeight = m_source.heightForHeader ? m_source.heightForHeader(s) : 0;
        if (header) {
            header->setParent(m_content);
            header->setFixedHeight(int(std::ceil(headerHeight)));
            m_layout->addWidget(header);
            header->show();
        } else if (headerHeight >= 1) {
            m_layout->addWidget(spacer(headerHeight));
        }

        QList<QWidget *> rows;
        const int count = m_source.numberOfRows ? m_source.numberOfRows(s) : 0;
        for (int r = 0; r < count; ++r) {
            QWidget *cell = m_source.cellForRow ? m_source.cellForRow(s, r) : nullptr;
            if (!cell)
                cell = new QWidget;
            cell->setParent(m_content);
            cell->setAttribute(Qt::WA_StyledBackground);
            if (cell->styleSheet().isEmpty() && !cell->autoFillBackground()) {
                cell->setAutoFillBackground(true);
                QPalette palette = cell->palette();
                palette.setColor(QPalette::Window, Qt::white);
                cell->setPalette(palette);
            }
            const int h = m_source.heightForRow ? m_source.heightForRow(s, r) : 44;
            if (h > 0)
                cell->setFixedHeight(h);
            cell->setProperty(kSectionProperty, s);
            cell->setProperty(kRowProperty, r);
            cell->installEventFilter(this);
            m_layout->addWidget(cell);
            // A kept row was hidden by an earlier reload; it shows again here.
            cell->show();
            if (r + 1 < count) {
                auto *line = new QFrame(m_content);
                line->setFixedHeight(1);
                line->setAutoFillBackground(true);
                QPalette palette = line->palette();
                palette.setColor(QPalette::Window, m_separator);
                line->setPalette(palette);
                m_layout->addWidget(line);
            }
            rows.append(cell);
        }
        m_cells.append(rows);

        QWidget *footer = m_source.viewForFooter ? m_source.viewForFooter(s) : nullptr;
        const double footerHeight = m_source.heightForFooter ? m_source.heightForFooter(s) : 0;
        if (footer) {
            footer->setParent(m_content);
            footer->setFixedHeight(int(std::ceil(footerHeight)));
            m_layout->addWidget(footer);
            footer->show();
        } else if (footerHeight >= 1) {
            m_layout->addWidget(spacer(footerHeight));
        }
    }
    m_bottomGap = spacer(m_bottomInset);
    m_layout->addWidget(m_bottomGap);
    m_layout->addStretch();
}

bool TableView::eventFilter(QObject *watched, QEvent *event)
{
    // The scroll area also filters its content widget, which receives every
    // release a row leaves unhandled: only rows select.
    auto *cell = qobject_cast<QWidget *>(watched);
    if (cell && event->type() == QEvent::MouseButtonRelease && cell->property(kSectionProperty).isValid()) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && cell->rect().contains(mouse->position().toPoint()))
            emit didSelectRow(cell->property(kSectionProperty).toInt(), cell->property(kRowProperty).toInt());
    }
    return QScrollArea::eventFilter(watched, event);
}
