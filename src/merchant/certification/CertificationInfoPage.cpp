/*
 * Subclasses call addRow in their constructors, and each row pairs a value label with a key in the
 * server's answer. numberOfRowsInSection and cellForRowAtIndexPath serve these rows in the order
 * they were added. setupData requests the full info and fills the labels only when every key reads
 * as text. Otherwise loadFailed lays the failed view over the page, and its retry calls setupData
 * again.
 */
#include "merchant/certification/CertificationInfoPage.h"

#include "controls/NoInfoView.h"
#include "ui/AnswerCheck.h"
#include "ui/FormBuilder.h"
#include "net/JYWNetworkingHelp.h"
#include "net/JsonValueHelp.h"
#include "net/ParamsExtension.h"
#include "ui/CellLabel.h"
#include "ui/CellValueLabel.h"

#include <QHBoxLayout>

namespace {
constexpr int kTitleWidth = 80;
}

CertificationInfoPage::CertificationInfoPage(QWidget *parent)
    : BaseTableViewController(parent)
{
}

CellValueLabel *CertificationInfoPage::addRow(const QString &title, const QString &outlet, const QString &key)
{
    auto *cell = FormBuilder::keep(new QWidget(this));
    auto *layout = new QHBoxLayout(cell);
    // Values start 15 from the edges, after a title column fixed at kTitleWidth (80).
    layout->setContentsMargins(15, 0, 15, 0);
    layout->setSpacing(10);
    auto *titleLabel = new CellLabel(title, cell);
    titleLabel->setFixedWidth(kTitleWidth);
    layout->addWidget(titleLabel);
    auto *label = new CellValueLabel(cell);
    label->setObjectName(outlet);
    // Selectable so that a submitted value can be copied.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label, 1);
    // The position in m_rows is the table row number used by cellForRowAtIndexPath.
    m_rows.append({cell, label, key});
    return label;
}

void CertificationInfoPage::setupClear()
{
    for (const Row &row : std::as_const(m_rows))
        row.label->setText(QString());
}

void CertificationInfoPage::setupData()
{
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("auth/getMerchantAuthFullInfo"), getParams(),
        [this](const JYWResponse &response) {
            // A rejected answer goes to the failed cover.
            if (!AnswerCheck::acceptQuietly(response))
                return loadFailed();
            const QJsonObject answer = response.textDictionary();
            // A detail that cannot be read is no blank row.
            for (const Row &row : std::as_const(m_rows)) {
                // Every key is checked before any label is written, so the page never shows a
                // partial fill.
                if (!JsonValueHelp::isReadableText(answer.value(row.key)))
                    return loadFailed();
            }
            // Hides the cover left by an earlier failure once a load succeeds.
            if (m_failedView)
                m_failedView->hide();
            for (const Row &row : std::as_const(m_rows))
                row.label->setText(JsonValueHelp::textValue(answer.value(row.key)));
        },
        JYWNetworkingHelp::onFailedRead([this] { loadFailed(); }));
}

void CertificationInfoPage::loadFailed()
{
    // Empty values would read as nothing submitted: the failed state lies
    // over them until they are read.
    NoInfoView::failedCover(m_failedView, [this] { setupData(); }, this);
}

int CertificationInfoPage::numberOfRowsInSection(int)
{
    return int(m_rows.size());
}

QWidget *CertificationInfoPage::cellForRowAtIndexPath(int, int row)
{
    // Returns nullptr for a row outside the list.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).cell : nullptr;
}
