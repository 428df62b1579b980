// The board plug-ins' windows on the offscreen platform: the real Halvik
// plug-in loaded by the program's driver host, its board-type dialog and
// its settings sheet shown through the program's Qt windows, and what the
// user chose reaching the plug-in.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "app/ui/PlugInSettingsSheet.h"
#include "app/ui/QtPlugInWindows.h"
#include "app/ui/SystemSelectionDlg.h"
#include "platform/Profile.h"
#include "tests/app/core/SystemTestSupport.h"
#include "tests/platform/qt/QtTestSupport.h"

using quillon::test::ModalAnswerer;

namespace {

constexpr int32_t kHalvikChoiceIds[] = {1080, 1084, 1085, 1086};
constexpr int32_t kSaveBoardTypeId = 1082;

QWidget* Item(QWidget* window, int32_t id) { return quillon::GetDlgItem(window, id); }

void Click(QWidget* window, int32_t id) { static_cast<QAbstractButton*>(Item(window, id))->click(); }

QString Text(QWidget* window, int32_t id) { return quillon::GetWindowText(Item(window, id)); }

void SetText(QWidget* window, int32_t id, const QString& text) { quillon::SetWindowText(Item(window, id), text); }

QTabWidget* Tabs(QWidget* sheet) { return sheet->findChild<QTabWidget*>(); }

QStringList TabTexts(QWidget* sheet)
{
    QStringList texts;
    for (int i = 0; i < Tabs(sheet)->count(); ++i) texts << Tabs(sheet)->tabText(i);
    return texts;
}

// The page shown: its controls are found there, not on the other page.
QWidget* ShownPage(QWidget* sheet) { return Tabs(sheet)->currentWidget(); }

QStringList ComboItems(QWidget* page)
{
    auto* combo = static_cast<QComboBox*>(Item(page, IDC_SYSTEM_INIT_FLAG));
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

}  // namespace

class PlugInWindowsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<apptest::ScopedEnv> devices;
    std::unique_ptr<apptest::ProgramFolder> folder;
    std::unique_ptr<apptest::ManagerRun> run;
    CQtPlugInWindows windows;

    CUIDriver* Halvik() const { return run->Driver("Halvik"); }

    // The driver's dialog for the record in the mode, as the System
    // Selection dialog opens it; the sheet is closed afterwards.
    void RunSheet(SystemDialogRecord& record, int32_t mode)
    {
        run->manager->EnableLibraryErrorBoxes(false);
        Halvik()->SystemDialog(record, mode);
        run->manager->EnableLibraryErrorBoxes(true);
        Halvik()->CloseDialog(false);
    }
    // The record of the listed device 0 of the Halvik.
    SystemDialogRecord ListedDevice()
    {
        CSystem* system = Halvik()->FindSystem(0);
        SystemDialogRecord record;
        record.device = system->GetDeviceNumber();
        record.digitizerDevice = system->GetDigitizerDevice();
        record.key = &system->GetRegistry();
        return record;
    }

private slots:
    void init()
    {
        quillon::ResetApplicationProfileForTests();
        QorFaultClear();
        WriteProfileInt("Settings", "Maximum Number Of Systems", 2);
        devices = std::make_unique<apptest::ScopedEnv>("QOR_SIM_DEVICES_HAL", "2");
        folder = std::make_unique<apptest::ProgramFolder>();
        std::filesystem::create_symlink(std::filesystem::path(APPCORE_BIN_DIR) / "OVAHAL.so", folder->Path() / "OVAHAL.so");
        run = std::make_unique<apptest::ManagerRun>(folder->Path());
        run->ui.plugInWindows = &windows;
        run->manager->LoadDrivers(false);
        QVERIFY(Halvik());
        QVERIFY(Halvik()->FindSystem(0));
    }
    void cleanup()
    {
        run.reset();
        folder.reset();
        devices.reset();
        quillon::SetProgramFileOverride({});
    }

    // The board type chosen reaches the plug-in, which takes its section;
    // it is stored only when the check box was ticked.
    void theBoardTypeChosenGivesTheSection_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("stored");
        QTest::newRow("Halvik Pelmar, saved") << 2 << true << "[OPTION2]" << 2;
        QTest::newRow("Halvik Pelmar/Dig, not saved") << 3 << false << "[OPTION3]" << -1;
        QTest::newRow("Halvik, as preselected") << 0 << true << "[OPTION]" << 0;
    }
    void theBoardTypeChosenGivesTheSection()
    {
        QFETCH(int, variant);
        QFETCH(bool, save);
        QString caption, group;
        QStringList choices;
        bool firstPreselected = false;
        int okButtons = 0;
        ModalAnswerer dialog([&](QWidget* modal) {
            caption = modal->windowTitle();
            for (int32_t id : kHalvikChoiceIds) choices << Text(modal, id);
            firstPreselected = static_cast<QRadioButton*>(Item(modal, kHalvikChoiceIds[0]))->isChecked();
            okButtons = modal->findChildren<QPushButton*>().size();
            group = modal->findChild<QGroupBox*>() ? modal->findChild<QGroupBox*>()->title() : QString();
            Click(modal, kHalvikChoiceIds[variant]);
            if (save) Click(modal, kSaveBoardTypeId);
            Click(modal, IDOK);
        });
        QTEST(QString::fromStdString(Halvik()->GetOptionSection(0)), "section");
        QVERIFY(dialog.Answered());
        QCOMPARE(caption, QString("Halvik Board Type"));
        QCOMPARE(group, QString("Select the correct board  type"));
        QCOMPARE(choices, (QStringList{"Halvik", "Halvik Dig/Mod", "Halvik Pelmar", "Halvik Pelmar/Dig"}));
        QVERIFY(firstPreselected);
        QCOMPARE(okButtons, 1);
        QTEST(GetProfileInt("Settings", "HalvikBoardType", 99), "stored");
        // The variant is settled for the run: no dialog again.
        QTEST(QString::fromStdString(Halvik()->GetOptionSection(0)), "section");
    }

    // Esc (the dialog has no Cancel button) closes it without a choice: no
    // variant, the first section, and asked again at the next start.
    void aBoardTypeDialogClosedWithoutAChoiceLeavesNoVariant()
    {
        ModalAnswerer dialog([&](QWidget* modal) {
            Click(modal, kHalvikChoiceIds[2]);
            Click(modal, kSaveBoardTypeId);
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        QCOMPARE(QString::fromStdString(Halvik()->GetOptionSection(0)), QString("[OPTION]"));
        QVERIFY(dialog.Answered());
        QCOMPARE(GetProfileInt("Settings", "HalvikBoardType", 99), -1);
    }

    // The window active when the dialog opens (the splash at start-up) may
    // go while the dialog runs; the dialog stays and is answered.
    void theBoardTypeDialogOutlivesTheWindowActiveWhenItOpened()
    {
        auto splash = std::make_unique<QWidget>();
        QVERIFY(quillon::test::ShowActive(*splash));
        ModalAnswerer dialog([&](QWidget* modal) {
            splash.reset();
            Click(modal, kHalvikChoiceIds[1]);
            Click(modal, IDOK);
        });
        QCOMPARE(QString::fromStdString(Halvik()->GetOptionSection(0)), QString("[OPTION1]"));
        QVERIFY(dialog.Answered());
    }

    // Mode 2 (a new system): the device and init flag typed on the System
    // page are what the plug-in allocates with.
    void anOkSheetAllocatesTheSystemTyped()
    {
        SystemDialogRecord record;
        record.device = 1;
        record.digitizerDevice = 0;
        QString caption, description;
        QStringList tabs, items;
        ModalAnswerer sheet([&](QWidget* modal) {
            caption = modal->windowTitle();
            tabs = TabTexts(modal);
            QWidget* page = ShownPage(modal);
            description = Text(page, IDC_SYSTEM_DESCRIPTION);
            items = ComboItems(page);
            SetText(page, IDC_SYSTEM_DEVICE, "1");
            SetText(page, IDC_SYSTEM_INIT_FLAG, "Q_PARTIAL");
            Click(modal, IDOK);
        });
        RunSheet(record, UISYSTEM_DIALOG_ALLOCATE_NEW);
        QVERIFY(sheet.Answered());
        QCOMPARE(caption, QString("System allocation"));
        QCOMPARE(tabs, (QStringList{"System", "Digitizer"}));
        QCOMPARE(description, QString("Halvik PCI Frame Grabber"));
        QCOMPARE(items, (QStringList{"Q_COMPLETE", "Q_DEFAULT", "Q_NO_DDRAW", "Q_PARTIAL"}));
        QVERIFY(record.systemId != 0);
        QCOMPARE(record.device, 1);
        QCOMPARE(record.digitizerDevice, 0);
        QCOMPARE(QsysInquire(record.systemId, Q_NUMBER, nullptr), 1);
        QCOMPARE(QsysInquire(record.systemId, Q_INIT_FLAG, nullptr) & Q_PARTIAL, Q_PARTIAL);
        void* module = record.module;
        QVERIFY(module);
        QVERIFY(Halvik()->FreeSystem(module, record.systemId, nullptr));
    }

    void aCancelledSheetAllocatesNothing()
    {
        SystemDialogRecord record;
        record.device = 1;
        record.digitizerDevice = 0;
        ModalAnswerer sheet([&](QWidget* modal) {
            SetText(ShownPage(modal), IDC_SYSTEM_DEVICE, "1");
            Click(modal, IDCANCEL);
        });
        RunSheet(record, UISYSTEM_DIALOG_ALLOCATE_NEW);
        QVERIFY(sheet.Answered());
        QCOMPARE(record.systemId, 0u);
        QCOMPARE(record.device, 0);
        QCOMPARE(record.digitizerId, 0u);
        QCOMPARE(record.digitizerDevice, 0);
        QVERIFY(!record.module);
    }

    // Mode 3 (a listed system): the device is fixed, the names are stored
    // in the system's key as typed, and the program allocates.
    void anOkSheetOfAListedSystemStoresTheNamesAsTyped()
    {
        SystemDialogRecord record = ListedDevice();
        bool deviceEnabled = true, flagEnabled = false;
        QString digitizerFlag;
        ModalAnswerer sheet([&](QWidget* modal) {
            QWidget* system = ShownPage(modal);
            deviceEnabled = Item(system, IDC_SYSTEM_DEVICE)->isEnabled();
            flagEnabled = Item(system, IDC_SYSTEM_INIT_FLAG)->isEnabled();
            SetText(system, IDC_SYSTEM_INIT_FLAG, "Q_NO_INTERRUPT");
            Tabs(modal)->setCurrentIndex(1);
            QWidget* digitizer = ShownPage(modal);
            digitizerFlag = Text(digitizer, IDC_SYSTEM_INIT_FLAG);
            SetText(digitizer, IDC_SYSTEM_INIT_FLAG, "Q_PARTIAL");
            Click(modal, IDOK);
        });
        RunSheet(record, UISYSTEM_DIALOG_ALLOCATE_LISTED);
        QVERIFY(sheet.Answered());
        QVERIFY(!deviceEnabled);
        QVERIFY(flagEnabled);
        QCOMPARE(digitizerFlag, QString("Q_DEFAULT"));
        QCOMPARE(record.systemId, 0xFFFFFFFFu);
        QCOMPARE(record.device, 0);
        CRegistry& key = Halvik()->FindSystem(0)->GetRegistry();
        QCOMPARE(QString::fromStdString(key.GetString(nullptr, "System InitFlag", "")), QString("Q_NO_INTERRUPT"));
        QCOMPARE(QString::fromStdString(key.GetString(nullptr, "Digitizer InitFlag", "")), QString("Q_PARTIAL"));
    }

    // Mode 1: an allocated system's flags are shown, nothing can be changed
    // and OK gives nothing back.
    void anInformationSheetShowsTheSystemWithoutChanges()
    {
        CSystem* system = Halvik()->FindSystem(0);
        QVERIFY(system->AllocSystem(0, 0, nullptr));
        SystemDialogRecord record;
        record.module = system->GetBoardModule();
        record.systemId = system->GetSystemId();
        record.device = 0;
        record.digitizerDevice = -1;
        QString caption, flag;
        QStringList tabs;
        bool enabled = true;
        ModalAnswerer sheet([&](QWidget* modal) {
            caption = modal->windowTitle();
            tabs = TabTexts(modal);
            QWidget* page = ShownPage(modal);
            flag = Text(page, IDC_SYSTEM_INIT_FLAG);
            enabled = Item(page, IDC_SYSTEM_DEVICE)->isEnabled() || Item(page, IDC_SYSTEM_INIT_FLAG)->isEnabled();
            Click(modal, IDOK);
        });
        RunSheet(record, UISYSTEM_DIALOG_INFORMATION);
        QVERIFY(sheet.Answered());
        QCOMPARE(caption, QString("System information"));
        QCOMPARE(tabs, QStringList{"System"});
        QCOMPARE(flag, QString("Q_DEFAULT"));
        QVERIFY(!enabled);
        QCOMPARE(record.systemId, 0u);
    }

    // A device number outside 0..16 is refused with the framework's box and
    // the sheet stays open until a good one is typed.
    void aDeviceOutsideTheRangeKeepsTheSheetOpen()
    {
        SystemDialogRecord record;
        record.digitizerDevice = -1;
        QString refusal;
        bool stayedOpen = false;
        ModalAnswerer sheet([&](QWidget* modal) {
            SetText(ShownPage(modal), IDC_SYSTEM_DEVICE, "17");
            ModalAnswerer box([&](QWidget* shown) {
                for (QLabel* label : shown->findChildren<QLabel*>())
                    if (label->text().startsWith("Please")) refusal = label->text();
                QTest::keyClick(shown, Qt::Key_Return);
            });
            Click(modal, IDOK);
            stayedOpen = modal->isVisible();
            SetText(ShownPage(modal), IDC_SYSTEM_DEVICE, "1");
            Click(modal, IDOK);
        });
        RunSheet(record, UISYSTEM_DIALOG_ALLOCATE_NEW);
        QVERIFY(sheet.Answered());
        QCOMPARE(refusal, QString("Please enter an integer between 0 and 16."));
        QVERIFY(stayedOpen);
        QCOMPARE(record.device, 1);
        QVERIFY(record.systemId != 0);
        QVERIFY(Halvik()->FreeSystem(record.module, record.systemId, nullptr));
    }

    // With a parent the sheet is a visible child at the placement, without
    // buttons, and stays open until the plug-in's sheet is closed.
    void aChildSheetLivesUntilTheSheetIsClosed()
    {
        QWidget parent;
        parent.resize(600, 400);
        parent.show();
        SystemDialogRecord record = ListedDevice();
        record.parent = &parent;
        record.placement = {10, 20, 410, 320};
        Halvik()->SystemDialog(record, UISYSTEM_DIALOG_ALLOCATE_LISTED);
        auto* child = parent.findChild<CPlugInSettingsSheet*>();
        QVERIFY(child);
        QVERIFY(child->isVisible());
        QVERIFY(!child->isWindow());
        QCOMPARE(child->geometry(), QRect(10, 20, 400, 300));
        QVERIFY(!Item(child, IDOK)->isVisible());
        QCOMPARE(Text(ShownPage(child), IDC_SYSTEM_DESCRIPTION), QString("Halvik PCI Frame Grabber"));
        QCOMPARE(record.systemId, 0u);
        QCOMPARE(record.device, 0);
        Halvik()->CloseDialog(true);
        QVERIFY(!parent.findChild<CPlugInSettingsSheet*>());
    }

    // The virtual device has no number and no flag: both controls hidden,
    // their labels empty.
    void theVirtualDevicesSheetShowsNoDeviceOrFlag()
    {
        SystemDialogRecord record;
        record.device = -1;
        record.digitizerDevice = -1;
        bool shown = true;
        QString deviceLabel = "x", flagLabel = "x";
        ModalAnswerer sheet([&](QWidget* modal) {
            QWidget* page = ShownPage(modal);
            shown = Item(page, IDC_SYSTEM_DEVICE)->isVisible() || Item(page, IDC_SYSTEM_INIT_FLAG)->isVisible();
            deviceLabel = Text(page, IDC_SYSTEM_DEVICE_LABEL);
            flagLabel = Text(page, IDC_SYSTEM_INIT_FLAG_LABEL);
            Click(modal, IDCANCEL);
        });
        RunSheet(record, UISYSTEM_DIALOG_INFORMATION);
        QVERIFY(sheet.Answered());
        QVERIFY(!shown);
        QCOMPARE(deviceLabel, QString());
        QCOMPARE(flagLabel, QString());
    }

    // A child sheet whose parent window went first is not deleted again
    // when the plug-in closes its sheet.
    void aChildSheetGoesWithItsParentWindow()
    {
        auto parent = std::make_unique<QWidget>();
        parent->show();
        SystemDialogRecord record = ListedDevice();
        record.parent = parent.get();
        record.placement = {0, 0, 300, 200};
        Halvik()->SystemDialog(record, UISYSTEM_DIALOG_ALLOCATE_LISTED);
        QVERIFY(parent->findChild<CPlugInSettingsSheet*>());
        parent.reset();
        Halvik()->CloseDialog(true);
        // A new request shows a sheet again.
        QWidget other;
        other.show();
        record = ListedDevice();
        record.parent = &other;
        Halvik()->SystemDialog(record, UISYSTEM_DIALOG_INFORMATION);
        QVERIFY(other.findChild<CPlugInSettingsSheet*>());
        Halvik()->CloseDialog(false);
        QVERIFY(!other.findChild<CPlugInSettingsSheet*>());
    }

    // The System Selection dialog's Allocate on a listed device opens the
    // plug-in's sheet; its OK lets the program allocate the device.
    void allocateInTheSystemSelectionOpensThePlugInSheet()
    {
        CSystemSelectionDlg dialog(*run->manager);
        dialog.show();
        const auto found = dialog.Tree()->findItems("Halvik Device 0", Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY(!found.isEmpty());
        dialog.Tree()->setCurrentItem(found.first());
        QString caption;
        ModalAnswerer sheet([&](QWidget* modal) {
            caption = modal->windowTitle();
            Click(modal, IDOK);
        });
        Click(&dialog, IDC_SYSTEM_ALLOCATE);
        QVERIFY(sheet.Answered());
        QCOMPARE(caption, QString("System allocation"));
        QVERIFY(Halvik()->FindSystem(0)->IsAllocated());
    }
};

QTEST_MAIN(PlugInWindowsTest)
#include "PlugInWindowsTest.moc"
