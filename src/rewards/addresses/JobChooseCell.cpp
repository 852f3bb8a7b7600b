#include "rewards/addresses/JobChooseCell.h"

#include "ui/BaseTextField.h"
#include "ui/FontHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

namespace {
constexpr int kArrowSide = 22;
// A line edit keeps this much room on either side of its text.
constexpr int kLineEditTextMargin = 2;
}

JobChooseCell::JobChooseCell(QWidget *parent)
    : JobCell(parent)
{
    setObjectName(QStringLiteral("JobChooseCell"));
    BaseTextField *field = txt_Value();
    field->setReadOnly(true);
    // Taps reach the row: the table selects it and the screen opens the chooser.
    field->setFocusPolicy(Qt::NoFocus);
    field->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The value is fitted again whenever the field's width changes.
    field->installEventFilter(this);
    m_arrowIcon = new QLabel;
    m_arrowIcon->setObjectName(QStringLiteral("arrowIcon"));
    m_arrowIcon->setPixmap(ImageExtension::imageNamed(QStringLiteral("arrow22"), QSize(kArrowSide, kArrowSide)));
    m_arrowIcon->setFixedSize(kArrowSide, kArrowSide);
    m_arrowIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    rowLayout()->addWidget(m_arrowIcon);
}

void JobChooseCell::setModel(const ShowInfoModel &model)
{
    JobCell::setModel(model);
    m_arrowIcon->setVisible(model.arrow);
    fitValue();
}

bool JobChooseCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txt_Value() && event->type() == QEvent::Resize)
        fitValue();
    return JobCell::eventFilter(watched, event);
}

// A chosen area of three long names (an autonomous prefecture and county)
// is wider than the row: its font shrinks down to the small size, and what
// still does not fit is cut at the end, so the value always reads from its
// start rather than from the edit's cursor at the end.
void JobChooseCell::fitValue()
{
    BaseTextField *field = txt_Value();
    const int room = field->contentsRect().width() - 2 * kLineEditTextMargin;
    int size = Metrics::cellFontSize;
    while (size > Metrics::smallFontSize
           && QFontMetrics(FontHelp::systemFont(size)).horizontalAdvance(field->text()) > room)
        --size;
    field->setFont(FontHelp::systemFont(size));
    field->setCursorPosition(0);
}
