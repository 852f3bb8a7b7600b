/*
 * Builds one white list row with a stretching title, an orange position text and a checkable tick
 * whose off and on pictures follow its checked state. A tap passes the row index and the tick's
 * new state to reportCellDidSelected. setModel re-applies a StatisticsModel to all three widgets,
 * so the owner keeps the records and pushes them back after every change.
 */
#include "merchant/home/ReportCell.h"

#include "ui/FontHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/ViewExtension.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

ReportCell::ReportCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ReportCell"));
    ViewExtension::fillBackground(this, Palette::color(Palette::white));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(15, 0, 15, 0);
    row->setSpacing(10);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lbl_Title"));
    m_title->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(m_title, Palette::textDark, Metrics::formFontSize);
    m_position = new QLabel(this);
    m_position->setObjectName(QStringLiteral("lbl_Position"));
    m_position->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(m_position, Palette::orange, Metrics::bodyFontSize);
    m_selected = new QToolButton(this);
    m_selected->setObjectName(QStringLiteral("btn_Selected"));
    // Because the button is checkable, a tap flips its checked state before clicked fires, so the
    // handler receives the new state.
    m_selected->setCheckable(true);
    m_selected->setAutoRaise(true);
    m_selected->setCursor(Qt::PointingHandCursor);
    QIcon tick;
    tick.addPixmap(ImageExtension::imageNamed(QStringLiteral("report_normal")), QIcon::Normal, QIcon::Off);
    tick.addPixmap(ImageExtension::imageNamed(QStringLiteral("report_selected")), QIcon::Normal, QIcon::On);
    m_selected->setIcon(tick);
    m_selected->setIconSize(QSize(22, 22));
    m_selected->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    row->addWidget(m_title, 1);
    row->addWidget(m_position);
    row->addWidget(m_selected);
    connect(m_selected, &QToolButton::clicked, this, [this](bool checked) {
        // With no handler set, a tap only flips the tick on screen; nothing else changes until
        // setModel is called again.
        if (reportCellDidSelected)
            reportCellDidSelected(this, m_row, checked);
    });
    // Both labels stay empty until the first setModel.
    m_title->clear();
    m_position->clear();
}

void ReportCell::setModel(const StatisticsModel &model)
{
    m_model = model;
    m_title->setText(model.typeStr());
    m_selected->setChecked(model.selected);
    // A position shows only for a selected record whose page and slot are both non-zero; page 2,
    // slot 3 shows "2-3".
    if (model.selected && model.page != 0 && model.index != 0)
        m_position->setText(QStringLiteral("%1-%2").arg(model.page).arg(model.index));
    else
        m_position->clear();
}
