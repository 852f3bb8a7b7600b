/*
 * Builds the statement line: a centred label filling the view with no margins, its width taken
 * once from the phone size.
 */
#include "ui/CopyrightStatementView.h"

#include "ui/ReminderLabel.h"
#include "ui/Window.h"

#include <QVBoxLayout>

CopyrightStatementView::CopyrightStatementView(QWidget *parent)
    : QWidget(parent)
{
    resize(Window::phoneSize().width(), 40);
    m_label = new ReminderLabel(QStringLiteral("Copyright \u00A9 澄禾"), this);
    m_label->setObjectName(QStringLiteral("lbl_CopyRight"));
    m_label->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
}
