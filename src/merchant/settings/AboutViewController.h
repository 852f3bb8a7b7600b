#pragma once

#include "ui/BaseTableViewController.h"

class BaseButton;
class BaseLabel;

// "关于澄禾": the installed version with a marker when the store holds a newer
// one (and the update offer), the user agreement, the store page and the
// download QR code.
class AboutViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit AboutViewController(QWidget *parent = nullptr);

    BaseLabel *lbl_Version() const { return m_lblVersion; }
    BaseButton *btn_New() const { return m_btnNew; }
    // The marker's width: 0 hides it, kNewMarkerWidth shows it.
    int btn_newWithConstraint() const { return m_newWidth; }
    BaseLabel *footerLabel();

    QString oldVersion() const { return m_oldVersion; }
    // The store's version as known when the page loaded (null while the
    // lookup had not finished).
    QString appNewVersion() const { return m_appNewVersion; }
    // True when the store's version is newer than the installed one.
    bool hasNewerVersion() const;

    static constexpr int kNewMarkerWidth = 34;
    static constexpr int kFooterFromBottom = 100;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;

private:
    void setupClear();
    void setupUI();
    void setupData();
    void setNewWidth(int width);
    void offerUpdate();
    void openStorePage();
    void placeFooter();

    QWidget *m_rows[4] = {};
    QPointer<BaseLabel> m_footer;
    int m_newWidth = 0;
    QString m_oldVersion;
    QString m_appNewVersion;

    BaseLabel *m_lblVersion = nullptr;
    BaseButton *m_btnNew = nullptr;
};
