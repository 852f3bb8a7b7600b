#pragma once

#include "controls/ChoosePickerView.h"
#include "controls/ShowInfoModel.h"
#include "rewards/addresses/AddressModel.h"
#include "rewards/addresses/AddressXMLParser.h"
#include "ui/BaseTableViewController.h"

#include <QFutureWatcher>
#include <QList>
#include <QPointer>

class AddressPickerView;
class BaseButton;
class JobCell;
class PickerView;

// The one form for a delivery address: receiver, mobile number, province,
// city and district from the area sheet, street, detail and postal code.
// Its type says who opened it:
//
//   1 add     the address list's "添加"                    "添加收货地址"
//   2 edit    a row's edit button, with that address      "修改收货地址"
//   3, 4      the points mall's prize road (a prize's first address, or one
//             added from the prize's address chooser)     "添加收货地址"
//
// The save runs the checks, sends the address, asks the application server
// for the merchant record again, and then (whatever that answers: the
// address is saved) goes on with getDataSuccessInfo():
// types 1 and 2 say "地址保存成功！" and return to the list a second later.
// The prize road subclasses the form: it overrides getDataSuccessInfo() to
// run the exchange, and the section header (viewForHeaderInSection /
// heightForHeaderInSection) to show its notice above the rows.
//
// Once an address is saved, the form holds its id: saving again edits that
// address instead of adding it a second time. The writes go on the one money
// path: sent once, and when an answer is lost the form reads the address
// list again before it can send anything more; an add that went through
// unanswered is found there, so the next save edits it. An add answered
// without a usable id is treated the same way: its id is only ever one the
// server gave, in the answer or in the list.
class AddAddressViewController : public BaseTableViewController,
                                 public AddressXMLParserDelegate,
                                 public ChoosePickerViewDelegate
{
    Q_OBJECT
public:
    enum Type { TypeAdd = 1, TypeEdit = 2, TypePrize = 3, TypePrizeFromChooser = 4 };

    // The rows, in their order.
    enum Row { RowName, RowPhone, RowArea, RowStreet, RowDetail, RowZipCode, RowCount };

    static constexpr int kLeaveDelayMs = 1000;

    explicit AddAddressViewController(QWidget *parent = nullptr);
    ~AddAddressViewController() override;

    int type() const { return m_type; }
    void setType(int type);
    // The address to edit (type 2); the other types start from an empty one.
    const AddressModel &addressModel() const { return m_addressModel; }
    void setAddressModel(const AddressModel &address);

    BaseButton *btn_Confirm() const { return m_btnConfirm; }
    QWidget *footerView() const { return m_footerView; }
    JobCell *cell(int row) const;
    const QList<ShowInfoModel> &dataItems() const { return m_dataItems; }
    // The province list of the area file, and the choice the area sheet keeps;
    // both arrive shortly after the form loads (the file is read off the
    // window's thread).
    const AreaList &companyAddressItems() const { return m_companyAddressItems; }
    AddressPickerView *addressPickerView() const { return m_addressPickerView; }
    // The area sheet last opened, while it is up.
    ChoosePickerView *companyAddressPickerView() const { return m_companyAddressPickerView; }

    // The first check a save fails, as the text shown; empty when all pass.
    static QString checkFailure(const AddressModel &address);
    // Exactly six ASCII digits, not all zero.
    static bool isPostalCode(const QString &text);

    void companyAddressPickerViewShow();
    void btn_ConfirmClick();

    void addressXMLParserList(const AreaList &array) override;
    void pickerViewDidDoneClick(PickerView *pickerView) override;

signals:
    // The area file has been read (or found unreadable).
    void areasLoaded();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;

    // What follows a saved address once the merchant record is fresh again.
    // Types 1 and 2: the success overlay, and back to the list a second later.
    virtual void getDataSuccessInfo();
    // A subclass may take a tap on "完成" itself instead of a save (true:
    // nothing is checked or sent).
    virtual bool takeConfirmTap() { return false; }
    // After a write the form does not fully know the end of (its answer was
    // lost, or an add was answered without the new address's id): the
    // address list again, under the blocking overlay, so the form sends
    // nothing before it has come. When the write may have added this form's
    // address, the list tells whether it did, and its id (the list's, never
    // one made up) is kept for the next save. Until a list has come, a tap
    // on "完成" asks for it again instead of saving. `then` runs when the
    // read has ended, and learns whether the list came.
    void readSavedAddress(std::function<void(bool)> then = {});

    // Starts reading the area file and builds the rows.
    void setupData();
    // The table's look, the footer with "完成", the title by type.
    void setupUI();
    // The six rows from the record.
    void dataItemsData();

private:
    void loadAreas();
    void save();
    void findSavedAddress(const QList<AddressModel> &addresses);
    void moveToCurrentChoice(PickerView *picker);

    int m_type = TypeAdd;
    AddressModel m_addressModel;
    // A save of this form succeeded: the next one edits that address.
    bool m_saved = false;
    // The success path is under way: the form is about to go.
    bool m_leaving = false;
    // A write's answer was lost (or an add's answer named no id) and no
    // address list has come since.
    bool m_writeUnsure = false;
    QList<ShowInfoModel> m_dataItems;
    QList<JobCell *> m_cells;
    AreaList m_companyAddressItems;
    AddressPickerView *m_addressPickerView = nullptr;
    QPointer<ChoosePickerView> m_companyAddressPickerView;
    QFutureWatcher<std::optional<AreaList>> *m_areaWatcher = nullptr;
    // The area file has been read (or found unreadable) and its list handed over.
    bool m_areasRead = false;
    bool m_showAreasWhenLoaded = false;
    QWidget *m_footerView = nullptr;
    BaseButton *m_btnConfirm = nullptr;
};
