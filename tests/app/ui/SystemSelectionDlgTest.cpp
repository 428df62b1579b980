// The System Selection dialog and the built-in drivers' system sheet on the
// offscreen platform, over a manager with the built-in drivers and the test
// plug-in: the tree as shown, the buttons, a double click, the system page
// of each mode and its device range.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "app/ui/DialogPageSystem.h"
#include "app/ui/SystemSelectionDlg.h"
#include "platform/Profile.h"
#include "tests/app/core/SystemTestSupport.h"
#include "tests/platform/qt/QtTestSupport.h"

using quillon::test::ModalAnswerer;

namespace {

// The shell's side: the built-in drivers' sheet is the real one.
class SheetShell : public apptest::RecordingShell {
public:
    // The leading :: picks the free function. Without it the name would mean this method, which
    // takes one argument, and the call would not compile. The sheet gets no parent window.
    BuiltInSheetResult RunBuiltInSystemSheet(const BuiltInSheetRequest& request) override
    {
        return ::RunBuiltInSystemSheet(nullptr, request);
    }
};

// Searches below the driver rows too and gives the first match, or null. The whole text must
// match, including a space at its end, as in "VGA Device ".
QTreeWidgetItem* FindItem(QTreeWidget* tree, const QString& text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Lists the rows from top to bottom as indent, text, image number and a mark for a closed branch;
// the image is -1 where an item has no row data. "  HOST Device  6" has two spaces before the 6
// because the row's text itself ends with one.
QStringList Shown(QTreeWidget* tree)
{
    QStringList rows;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem* item = *it;
        const SystemTreeRow* row = CSystemSelectionDlg::RowOf(item);
        rows << QString("%1%2 %3%4")
                    .arg(item->parent() ? "  " : "")
                    .arg(item->text(0))
                    .arg(row ? row->image : -1)
                    .arg(item->isExpanded() || item->childCount() == 0 ? "" : " (closed)");
    }
    return rows;
}

// The control must exist, as the pointer is used without a check. A hidden control can still count
// as enabled, so visibility is checked separately.
bool Enabled(QWidget* dialog, int32_t id) { return quillon::GetDlgItem(dialog, id)->isEnabled(); }

void SetText(QWidget* window, int32_t id, const QString& text)
{
    static_cast<QLineEdit*>(quillon::GetDlgItem(window, id))->setText(text);
}

// Returns after the button's handler has finished. If the handler opens a modal window, that is
// after the window has closed, so its answer must be prepared before this call.
void Click(QWidget* window, int32_t id) { static_cast<QAbstractButton*>(quillon::GetDlgItem(window, id))->click(); }

}  // namespace

// Each test gets its own environment, plug-in folder and manager, built in that order by init and
// released in the reverse order by cleanup. The shell object is shared by the tests and outlives
// each manager that points to it.
class SystemSelectionDlgTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<apptest::ScopedEnv> devices;
    std::unique_ptr<apptest::ProgramFolder> folder;
    std::unique_ptr<apptest::ManagerRun> run;
    SheetShell shell;

    CUIDriver* Driver(const std::string& name) const { return run->Driver(name); }

private slots:
    void init()
    {
        quillon::ResetApplicationProfileForTests();
        QorFaultClear();
        // Profile values are set before the manager is created and loads its drivers.
        WriteProfileInt("Settings", "Maximum Number Of Systems", 3);
        // Two simulated devices give the rows "HAL Device 0" and "HAL Device 1". The variable has
        // to be set before the drivers are loaded.
        devices = std::make_unique<apptest::ScopedEnv>("QOR_SIM_DEVICES_HAL", "2");
        folder = std::make_unique<apptest::ProgramFolder>();
        folder->AddPlugIn("OVAHAL.so", {"name=HAL", "driver=qorhal.so", "type=17", "mode=1", "dialog=1,0,Q_PARTIAL"});
        run = std::make_unique<apptest::ManagerRun>(folder->Path());
        run->manager->LoadDrivers(false);
        // From here on, a request for the built-in drivers' sheet opens the real dialog, which a
        // test must answer.
        run->manager->SetShell(&shell);
        // Gives the tests a known start: the VGA virtual device is active, so its row is the
        // current one when the dialog opens.
        run->manager->SetActiveSystem(Driver("VGA")->GetVirtualSystem());
    }
    void cleanup()
    {
        // The manager goes first, while the folder it loaded its plug-in from and the device
        // setting still exist.
        run.reset();
        folder.reset();
        devices.reset();
        quillon::SetProgramFileOverride({});
    }

    void theTreeShowsEveryDriverExpandedWithTheActiveRowCurrent()
    {
        CSystemSelectionDlg dialog(*run->manager);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QString("System Selection"));
        // Image 6 marks a device not yet allocated, 8 a virtual device that is not active and 10
        // the active system; driver rows have 0. The extra parentheses keep the commas of the list
        // from splitting the macro's arguments.
        QCOMPARE(Shown(dialog.Tree()), (QStringList{
                                           "HAL 0",
                                           "  HAL Device 0 6",
                                           "  HAL Device 1 6",
                                           "  HAL Virtual Device 8",
                                           "HOST 0",
                                           "  HOST Device  6",
                                           "  HOST Virtual Device 8",
                                           "VGA 0",
                                           "  VGA Device  6",
                                           "  VGA Virtual Device 10",
                                       }));
        QCOMPARE(dialog.Tree()->currentItem(), FindItem(dialog.Tree(), "VGA Virtual Device"));
        // Add and Delete are hidden while a system row is current. A virtual device can be neither
        // allocated nor freed, but it can be made active.
        QVERIFY(!quillon::GetDlgItem(&dialog, IDC_SYSTEM_ADD)->isVisible());
        QVERIFY(!quillon::GetDlgItem(&dialog, IDC_SYSTEM_DELETE)->isVisible());
        QVERIFY(Enabled(&dialog, IDC_SYSTEM_INFO) && Enabled(&dialog, IDC_SYSTEM_MAKE_ACTIVE));
        QVERIFY(!Enabled(&dialog, IDC_SYSTEM_ALLOCATE) && !Enabled(&dialog, IDC_SYSTEM_FREE));

        // A driver row turns this round: Add can be used, while Make Active cannot, as there is no
        // system to activate.
        dialog.Tree()->setCurrentItem(FindItem(dialog.Tree(), "HAL"));
        QVERIFY(Enabled(&dialog, IDC_SYSTEM_INFO) && Enabled(&dialog, IDC_SYSTEM_ADD));
        QVERIFY(!Enabled(&dialog, IDC_SYSTEM_MAKE_ACTIVE));
    }

    void aDoubleClickAllocatesAListedDeviceAndMakesItActive()
    {
        CSystemSelectionDlg dialog(*run->manager);
        dialog.show();
        QTreeWidgetItem* item = FindItem(dialog.Tree(), "HAL Device 0");
        dialog.Tree()->setCurrentItem(item);
        QVERIFY(Enabled(&dialog, IDC_SYSTEM_ALLOCATE));
        // Sending the signal directly runs the dialog's handler before the next line and needs no
        // mouse position.
        emit dialog.Tree()->itemDoubleClicked(item, 0);
        QVERIFY(Driver("HAL")->FindSystem(0)->IsAllocated());
        QCOMPARE(run->manager->GetActiveSystem(), Driver("HAL")->FindSystem(0));
        // The current row is read afresh, so the checks do not depend on the old item still
        // existing after the double click.
        QTreeWidgetItem* current = dialog.Tree()->currentItem();
        QVERIFY(current);
        QCOMPARE(current->text(0), QString("HAL Device 0"));
        // The image goes from 6 to 10 for the newly active device, and from 10 back to 8 for the
        // VGA virtual device it replaces.
        QCOMPARE(CSystemSelectionDlg::RowOf(current)->image, 10);
        QCOMPARE(CSystemSelectionDlg::RowOf(FindItem(dialog.Tree(), "VGA Virtual Device"))->image, 8);
        QVERIFY(Enabled(&dialog, IDC_SYSTEM_FREE));
        QVERIFY(!Enabled(&dialog, IDC_SYSTEM_ALLOCATE));
    }

    void allocateOnACompensationSystemAddsThroughTheSystemPageWithItsDeviceRange()
    {
        CSystemSelectionDlg dialog(*run->manager);
        dialog.show();
        // The space at the end belongs to the row's text: this row has no device number yet, and
        // the number is asked for on the system page.
        dialog.Tree()->setCurrentItem(FindItem(dialog.Tree(), "VGA Device "));
        QString description, rangeBox;
        bool enabled = false;
        ModalAnswerer sheet([&](QWidget* modal) {
            description = static_cast<QLabel*>(quillon::GetDlgItem(modal, IDC_SYSTEM_DESCRIPTION))->text();
            enabled = quillon::GetDlgItem(modal, IDC_SYSTEM_DEVICE)->isEnabled();
            // 17 is one above the upper limit of 16, so OK must refuse it.
            SetText(modal, IDC_SYSTEM_DEVICE, "17");
            // The refusal is a second modal box, opened inside the click on OK. Its answerer must
            // therefore exist before that click.
            ModalAnswerer box([&](QWidget* refusal) {
                for (QLabel* label : refusal->findChildren<QLabel*>())
                    if (label->text().startsWith("Please")) rangeBox = label->text();
                // Return closes the box, which lets the click on OK return to the sheet.
                QTest::keyClick(refusal, Qt::Key_Return);
            });
            Click(modal, IDOK);
            // A refused number leaves the sheet open, so it can be corrected to 2 and accepted
            // with the second OK.
            QVERIFY(modal->isVisible());
            SetText(modal, IDC_SYSTEM_DEVICE, "2");
            Click(modal, IDOK);
        });
        Click(&dialog, IDC_SYSTEM_ALLOCATE);
        // Shows that the sheet did open; otherwise the values compared below would still be their
        // starting ones.
        QVERIFY(sheet.Answered());
        QCOMPARE(description, QString("Korvane Imaging Library VGA device"));
        QVERIFY(enabled);
        QCOMPARE(rangeBox, QString("Please enter an integer between 0 and 16."));
        // The new system gets its own row under the VGA driver, named after the number entered,
        // and becomes both the current row and the active system.
        QTreeWidgetItem* added = FindItem(dialog.Tree(), "VGA Device 2");
        QVERIFY(added);
        QCOMPARE(added->parent(), FindItem(dialog.Tree(), "VGA"));
        QCOMPARE(dialog.Tree()->currentItem(), added);
        QCOMPARE(run->manager->GetActiveSystem(), Driver("VGA")->FindSystem(2));
    }

    void theSystemPageOfTheVirtualDeviceShowsNoControls()
    {
        BuiltInSheetRequest request;
        request.mode = UISYSTEM_DIALOG_INFORMATION;
        // Device -1 asks for the virtual device.
        request.device = -1;
        request.driver = Driver("HOST");
        request.caption = "System information";
        bool hidden = false;
        // Starts as "x" so that the empty text expected at the end proves the label was read. In
        // the same way hidden starts as false.
        QString deviceLabel = "x", caption;
        ModalAnswerer sheet([&](QWidget* modal) {
            caption = modal->windowTitle();
            hidden = !quillon::GetDlgItem(modal, IDC_SYSTEM_DEVICE)->isVisible() &&
                     !quillon::GetDlgItem(modal, IDC_SYSTEM_INIT_FLAG)->isVisible();
            deviceLabel = static_cast<QLabel*>(quillon::GetDlgItem(modal, IDC_SYSTEM_DEVICE_LABEL))->text();
            Click(modal, IDCANCEL);
        });
        // Calls the sheet directly, without the selection dialog or the shell. Cancel gives a
        // result that is not ok.
        const BuiltInSheetResult result = RunBuiltInSystemSheet(nullptr, request);
        QVERIFY(!result.ok);
        QCOMPARE(caption, QString("System information"));
        QVERIFY(hidden);
        QCOMPARE(deviceLabel, QString());
    }

    void theSystemPageOfAListedSystemTakesTheInitFlagOnly()
    {
        BuiltInSheetRequest request;
        // In this mode the device is already chosen: its field is disabled, and the number 1 from
        // the request comes back in the result.
        request.mode = UISYSTEM_DIALOG_ALLOCATE_LISTED;
        request.device = 1;
        request.driver = Driver("VGA");
        QStringList flags;
        bool deviceEnabled = true;
        ModalAnswerer sheet([&](QWidget* modal) {
            auto* combo = static_cast<QComboBox*>(quillon::GetDlgItem(modal, IDC_SYSTEM_INIT_FLAG));
            for (int i = 0; i < combo->count(); ++i) flags << combo->itemText(i);
            deviceEnabled = quillon::GetDlgItem(modal, IDC_SYSTEM_DEVICE)->isEnabled();
            // Index 0 is "Q_COMPLETE" in the list just read, so that is the name the result must
            // carry.
            combo->setCurrentIndex(0);
            Click(modal, IDOK);
        });
        const BuiltInSheetResult result = RunBuiltInSystemSheet(nullptr, request);
        QVERIFY(result.ok);
        QCOMPARE(flags, (QStringList{"Q_COMPLETE", "Q_PARTIAL", "Q_DEFAULT"}));
        QVERIFY(!deviceEnabled);
        QCOMPARE(result.device, 1);
        QCOMPARE(QString::fromStdString(result.initFlagName), QString("Q_COMPLETE"));
    }
};

// The slots run in their declared order under one QApplication. The moc file has to follow, since
// the Q_OBJECT class is defined here and not in a header.
QTEST_MAIN(SystemSelectionDlgTest)
#include "SystemSelectionDlgTest.moc"
