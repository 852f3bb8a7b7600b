#include "ui/TableView.h"

#include "ui/Palette.h"
#include "ui/ScrollFeel.h"
#include "ui/ScrollIndicator.h"
#include "ui/ViewExtension.h"
#include "ui/Window.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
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
    m_bottomGap = new QWidget(m_content);
    m_bottomGap->setObjectName(QStringLiteral("tableBottomGap"));
    m_bottomGap->setFixedHeight(0);
    m_layout->addWidget(m_bottomGap);
    m_layout->addStretch();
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
    for (QFrame *line : std::as_const(m_lines)) {
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, m_separator);
        line->setPalette(palette);
    }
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
    m_bottomGap->setFixedHeight(m_bottomInset);
}

int TableView::numberOfSections() const
{
    return int(m_rowCounts.size());
}

int TableView::numberOfRows(int section) const
{
    return section >= 0 && section < m_rowCounts.size() ? m_rowCounts.at(section) : 0;
}

bool TableView::isBuilding() const
{
    return m_buildSection < m_rowCounts.size();
}

QWidget *TableView::cellForRow(int section, int row) const
{
    if (section < 0 || section >= m_cells.size() || row < 0 || row >= m_rowCounts.at(section))
        return nullptr;
    if (row >= m_cells.at(section).size() && !m_inBlock) {
        // Asked for a row still to come: the rest is made now (the table
        // as it will be after its last block, only sooner).
        const_cast<TableView *>(this)->buildRest();
    }
    return madeCellForRow(section, row);
}

QWidget *TableView::madeCellForRow(int section, int row) const
{
    if (section < 0 || section >= m_cells.size() || row < 0)
        return nullptr;
    return m_cells.at(section).value(row);
}

void TableView::selectRow(int section, int row)
{
    if (cellForRow(section, row))
        emit didSelectRow(section, row);
}

void TableView::reloadData()
{
    // Rebuild from scratch; a block still to be made for the last reload
    // is not made any more.
    ++m_generation;
    m_blockScheduled = false;
    for (QWidget *block : std::as_const(m_blocks)) {
        // Views that their screen keeps for its whole life (the advice
        // banner) survive a reload; everything else goes with its block.
        const QObjectList children = block->children();
        for (QObject *child : children) {
            auto *w = qobject_cast<QWidget *>(child);
            if (w && w->property(kKeepProperty).toBool()) {
                w->hide();
                w->setParent(this);
            }
        }
        m_layout->removeWidget(block);
        block->deleteLater();
    }
    m_blocks.clear();
    m_cells.clear();
    m_lines.clear();
    m_rowCounts.clear();

    const int sections = m_source.numberOfSections ? m_source.numberOfSections() : 1;
    int total = 0;
    for (int s = 0; s < sections; ++s) {
        const int count = m_source.numberOfRows ? qMax(0, m_source.numberOfRows(s)) : 0;
        m_rowCounts.append(count);
        m_cells.append(QList<QWidget *>());
        m_cells.last().reserve(count);
        total += count;
    }
    m_buildSection = 0;
    m_buildStep = Step::Header;
    m_buildRow = 0;

    if (total <= m_rowsAtOnce) {
        buildRest();
        emit reloaded();
        return;
    }
    // As far as the eye reaches (a table not laid out yet reaches a phone
    // screen): down to the bottom of the place scrolled to, so the view
    // stays where it was; the rest follows block by block.
    const int reach = verticalScrollBar()->value() + qMax(viewport()->height(), Window::phoneSize().height());
    buildBlock([reach](int madeHeight) { return madeHeight >= reach; });
    if (isBuilding())
        scheduleBlock();
    emit reloaded();
}

void TableView::buildRest()
{
    if (isBuilding())
        buildBlock([](int) { return false; });
}

void TableView::scheduleBlock()
{
    if (m_blockScheduled)
        return;
    m_blockScheduled = true;
    const quint64 generation = m_generation;
    QTimer::singleShot(0, this, [this, generation] {
        // A newer reload has blocks of its own.
        if (generation != m_generation || !m_blockScheduled)
            return;
        m_blockScheduled = false;
        if (!isBuilding())
            return;
        QElapsedTimer clock;
        clock.start();
        buildBlock([&clock](int) { return clock.elapsed() >= kBlockMs; });
        if (isBuilding())
            scheduleBlock();
    });
}

void TableView::buildBlock(const std::function<bool(int madeHeight)> &done)
{
    // The block is filled while it is not shown, so no row sets off a
    // layout pass over the rows before it; shown once, it is laid out once.
    m_inBlock = true;
    auto *block = new QWidget(m_content);
    block->setObjectName(QStringLiteral("tableRows"));
    block->hide();
    block->resize(m_content->width(), 0);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    int madeHeight = 0;
    auto place = [block, layout, &madeHeight](QWidget *view, int height) {
        if (view->parentWidget() != block)
            view->setParent(block);
        layout->addWidget(view);
        // A kept view was hidden by an earlier reload; it shows again with the block.
        view->show();
        madeHeight += height;
    };
    auto spacer = [block, place](double height) {
        auto *gap = new QWidget(block);
        gap->setFixedHeight(int(std::ceil(height)));
        place(gap, gap->height());
    };

    bool stop = false;
    while (isBuilding() && !stop) {
        const int s = m_buildSection;
        switch (m_buildStep) {
        case Step::Header: {
            QWidget *header = m_source.viewForHeader ? m_source.viewForHeader(s) : nullptr;
            const double headerHeight = m_source.heightForHeader ? m_source.heightForHeader(s) : 0;
            if (header) {
                header->setFixedHeight(int(std::ceil(headerHeight)));
                place(header, header->height());
            } else if (headerHeight >= 1) {
                spacer(headerHeight);
            }
            m_buildStep = Step::Rows;
            m_buildRow = 0;
            break;
        }
        case Step::Rows: {
            const int count = m_rowCounts.at(s);
            if (m_buildRow >= count) {
                m_buildStep = Step::Footer;
                break;
            }
            const int r = m_buildRow++;
            QWidget *cell = m_source.cellForRow ? m_source.cellForRow(s, r) : nullptr;
            if (!cell)
                cell = new QWidget;
            cell->setAttribute(Qt::WA_StyledBackground);
            if (cell->styleSheet().isEmpty() && !cell->autoFillBackground()) {
                ViewExtension::fillBackground(cell, Palette::color(Palette::white));
            }
            const int h = m_source.heightForRow ? m_source.heightForRow(s, r) : 44;
            if (h > 0)
                cell->setFixedHeight(h);
            cell->setProperty(kSectionProperty, s);
            cell->setProperty(kRowProperty, r);
            cell->installEventFilter(this);
            place(cell, h > 0 ? h : cell->sizeHint().height());
            m_cells[s].append(cell);
            if (r + 1 < count) {
                auto *line = new QFrame(block);
                line->setFixedHeight(1);
                ViewExtension::fillBackground(line, m_separator);
                place(line, 1);
                m_lines.append(line);
            }
            stop = done(madeHeight);
            break;
        }
        case Step::Footer: {
            QWidget *footer = m_source.viewForFooter ? m_source.viewForFooter(s) : nullptr;
            const double footerHeight = m_source.heightForFooter ? m_source.heightForFooter(s) : 0;
            if (footer) {
                footer->setFixedHeight(int(std::ceil(footerHeight)));
                place(footer, footer->height());
            } else if (footerHeight >= 1) {
                spacer(footerHeight);
            }
            m_buildStep = Step::Header;
            ++m_buildSection;
            break;
        }
        }
    }
    m_layout->insertWidget(int(m_blocks.size()), block);
    m_blocks.append(block);
    m_inBlock = false;
    block->show();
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
