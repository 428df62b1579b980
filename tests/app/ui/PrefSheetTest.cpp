// The Preferences sheet on the offscreen platform: the pages the flags add,
// what each page shows of the option word and the settings and stores on
// OK, visited pages only, the restart box, colours stored at once, the
// category pages and their children's keys, and the interpreter page.
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <memory>

#include "app/core/InterpreterHost.h"
#include "app/core/PreferenceValues.h"
#include "app/core/SystemManager.h"
#include "app/ui/CategoryParentPage.h"
#include "app/ui/ColorSample.h"
#include "app/ui/PrefImagePage.h"
#include "app/ui/PrefInterPage.h"
#include "app/ui/PrefPages.h"
#include "app/ui/PrefSheet.h"
#include "engine/EngineConstants.h"
#include "platform/Profile.h"
#include "tests/app/core/RecordingSystemUi.h"
#include "tests/platform/qt/QtTestSupport.h"

using quillon::test::ModalAnswerer;

namespace {

// Stands in for a present interpreter: the getters return fixed values that the page can show, and
// the setters only record what they receive. A test can then compare exactly what OK handed over.
class FakeInterpreter : public CNoInterpreter {
public:
    bool Exists() const override { return true; }
    std::string GetCommandLine(int button) const override { return "line " + std::to_string(button); }
    InterpreterPaths GetPaths() const override { return {"start.cmd", "/help", "/images"}; }
    void SetPaths(const InterpreterPaths& paths) override { setPaths.push_back(paths); }
    void SetCommandLine(int button, const std::string& line) override
    {
        lines.push_back(std::to_string(button) + "=" + line);
    }
    // One entry per SetPaths call, so the size also tells how often the paths were handed over.
    std::vector<InterpreterPaths> setPaths;
    // Entries read "button=line" and stand in call order, so a comparison checks the order as well
    // as the content.
    std::vector<std::string> lines;
};

// An unknown id gives a warning and null. The callers below dereference the result at once, so the
// warning is what names the bad id in the test output.
QWidget* Item(QWidget* window, int32_t id)
{
    QWidget* item = quillon::GetDlgItem(window, id);
    if (!item) qWarning("no control %d", id);
    return item;
}

bool IsChecked(QWidget* window, int32_t id) { return quillon::GetCheck(Item(window, id)) == quillon::BST_CHECKED; }

void Click(QWidget* window, int32_t id) { static_cast<QAbstractButton*>(Item(window, id))->click(); }

QStringList TabTexts(const CPrefSheet& sheet)
{
    QStringList texts;
    for (int i = 0; i < sheet.GetTabControl()->count(); ++i) texts << sheet.GetTabControl()->tabText(i);
    return texts;
}

// Answers the next colour dialog with the colour, or cancels it.
std::unique_ptr<ModalAnswerer> AnswerColor(QColor color, bool ok = true, int custom = -1)
{
    // The lambda copies the colour and flags because it runs when the dialog opens, after this
    // function has returned.
    return std::make_unique<ModalAnswerer>([=](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        QVERIFY(dialog);
        // Custom colours are static to QColorDialog. The slot is filled while the dialog is still
        // open, so the new value is already there when the code that opened the dialog continues.
        if (custom >= 0) QColorDialog::setCustomColor(custom, color);
        dialog->setCurrentColor(color);
        ok ? dialog->accept() : dialog->reject();
    });
}

}  // namespace

// Each test works on its own recording UI and system manager, with the option word and toolbar
// flag held here so that the sheets can write to them through pointers.
class PrefSheetTest : public QObject {
    Q_OBJECT

private:
    // The manager is built on a reference to this object, so it must be created after it and
    // destroyed before it.
    std::unique_ptr<RecordingSystemUi> ui;
    std::unique_ptr<CSystemManager> manager;
    int32_t word = 0;
    bool largeToolbar = false;

    // Builds and shows a sheet for the given page flags. Showing it matters: the first page counts
    // as visited from then on, and OK stores visited pages only. The caller owns the sheet and
    // drops it before cleanup() destroys the manager it refers to.
    std::unique_ptr<CPrefSheet> Sheet(uint32_t flags)
    {
        auto sheet = std::make_unique<CPrefSheet>(flags, &word, *manager, &largeToolbar);
        sheet->show();
        return sheet;
    }
    // Sends the OK command straight to the sheet instead of clicking the button.
    static void Ok(CPrefSheet& sheet) { sheet.OnCommand(IDOK, BN_CLICKED, sheet.GetDlgItem(IDOK)); }

private slots:
    void init()
    {
        // Settings go through the application profile, so it is reset first; otherwise values
        // stored by one test would become the starting values of the next.
        quillon::ResetApplicationProfileForTests();
        ui = std::make_unique<RecordingSystemUi>();
        manager = std::make_unique<CSystemManager>(*ui);
        word = 0;
        largeToolbar = false;
    }
    void cleanup()
    {
        manager.reset();
        ui.reset();
    }

    void theFlagsAddPagesInOrderAndTheInterpreterPageOnlyWithAnInterpreter()
    {
        // All sixteen low flag bits are set, the interpreter bit among them, yet only four tabs
        // appear because the manager has no interpreter so far.
        auto sheet = Sheet(0xFFFF);
        QCOMPARE(sheet->windowTitle(), QString("Quillon Preferences"));
        QCOMPARE(TabTexts(*sheet), (QStringList{"DCF Editor", "Register Compute", "Images", "System"}));
        sheet.reset();
        manager->SetInterpreter(std::make_unique<FakeInterpreter>());
        QCOMPARE(TabTexts(*Sheet(0xFFFF)), (QStringList{"DCF Editor", "Register Compute", "Images", "System",
                                                        "Interpreter"}));
        // The flags are written with the interpreter first, but the tabs keep the sheet's own
        // order.
        QCOMPARE(TabTexts(*Sheet(PREF_PAGE_INTERPRETER | PREF_PAGE_REGISTER_COMPUTE)),
                 (QStringList{"Register Compute", "Interpreter"}));
    }

    void theOptionWordPagesShowAndStoreTheirBits()
    {
        // Both overwrite bits are set on purpose to see which one wins, and 0x80 is a bit that
        // neither page shows, to see that it survives.
        word = DCF_OPT_ASK_BEFORE_OVERWRITE | DCF_OPT_NEVER_OVERWRITE | DCF_OPT_SHOW_ALL_MESSAGES | 0x80 |
               DCF_OPT_NO_CONTINUOUS_VALIDATION;
        auto sheet = Sheet(PREF_PAGE_DCF_EDITOR | PREF_PAGE_REGISTER_COMPUTE);
        QWidget* dcf = sheet->m_pDcfPage;
        // This box is the inverse of its bit: DCF_OPT_NO_CONTINUOUS_VALIDATION is set, so the box
        // is clear, and checking it removes the bit on OK.
        QVERIFY(!IsChecked(dcf, 2008));
        QVERIFY(!IsChecked(dcf, 2012));
        QVERIFY(!IsChecked(dcf, 2010));
        Click(dcf, 2008);
        Click(dcf, 2010);
        // Activating the second page makes it a visited one, so OK will store it as well.
        QVERIFY(sheet->SetActivePage(1));
        QWidget* hw = sheet->m_pHwedPage;
        QVERIFY(IsChecked(hw, 2049));
        // With both overwrite bits set, asking wins over never overwriting.
        QVERIFY(IsChecked(hw, 2013));
        QVERIFY(!IsChecked(hw, 2014));
        Ok(*sheet);
        QCOMPARE(sheet->result(), static_cast<int>(IDOK));
        // Against the starting word, the never-overwrite bit is gone because asking won, the
        // no-validation bit is gone through the click on 2008, and auto-correct has come in
        // through 2010. The 0x80 bit is untouched.
        QCOMPARE(word, DCF_OPT_ASK_BEFORE_OVERWRITE | DCF_OPT_SHOW_ALL_MESSAGES | 0x80 | DCF_OPT_AUTO_CORRECT);
    }

    void aPageNeverShownChangesNothing()
    {
        auto sheet = Sheet(PREF_PAGE_DCF_EDITOR | PREF_PAGE_REGISTER_COMPUTE);
        QVERIFY(!IsChecked(sheet->m_pHwedPage, 2013));
        Ok(*sheet);
        QCOMPARE(word, 0); // neither overwrite bit was set, but the page was not visited
        sheet = Sheet(PREF_PAGE_REGISTER_COMPUTE);
        QVERIFY(!IsChecked(sheet->m_pHwedPage, 2013) && !IsChecked(sheet->m_pHwedPage, 2014));
        Ok(*sheet);
        QCOMPARE(word, static_cast<int32_t>(DCF_OPT_NEVER_OVERWRITE)); // shown with neither: OK sets never
    }

    void theSystemPageStoresItsValuesAndAsksForARestartOnEveryClick()
    {
        manager->SetSetting(Setting::ErrorFlashTime, 600);
        manager->SetSetting(Setting::ErrorFlashCount, 7);
        largeToolbar = true;
        auto sheet = Sheet(PREF_PAGE_SYSTEM);
        QWidget* page = sheet->m_pSysPage;
        QVERIFY(IsChecked(page, 2023)); // the interpreter is not used
        QVERIFY(IsChecked(page, 2024));
        QCOMPARE(static_cast<QLineEdit*>(Item(page, 2027))->text(), QString("600"));
        QCOMPARE(static_cast<QLineEdit*>(Item(page, 2028))->text(), QString("7"));
        // The edit field is read-only, so the test changes the number through the spin box that
        // belongs to it.
        QVERIFY(static_cast<QLineEdit*>(Item(page, 2027))->isReadOnly());
        QCOMPARE(static_cast<QSpinBox*>(Item(page, 2016))->maximum(), 9999);
        // Clears the "not used" box, which is why the manager reports the interpreter as used
        // after OK.
        Click(page, 2023);
        Click(page, 2024);
        // The second click puts the large-toolbar box back to checked. The restart box still opens
        // for each click, so one click on 2023 and two here make three boxes, even though the flag
        // ends where it began.
        Click(page, 2024);
        QCOMPARE(ui->Boxes().size(), size_t{3});
        QCOMPARE(QString::fromStdString(ui->Boxes()[0].text),
                 QString("You must restart Quillon to activate this new setting."));
        // 600 + 5 gives the 605 checked below, and 7 - 2 gives the 5.
        static_cast<QSpinBox*>(Item(page, 2016))->stepBy(5);
        static_cast<QSpinBox*>(Item(page, 2020))->stepBy(-2);
        Ok(*sheet);
        QVERIFY(manager->IsInterpreterUsed());
        QVERIFY(largeToolbar);
        QCOMPARE(manager->GetSetting(Setting::ErrorFlashTime), 605);
        QCOMPARE(manager->GetSetting(Setting::ErrorFlashCount), 5);
    }

    void aKeyingColourIsStoredWhenChosenEvenIfTheSheetIsCancelled()
    {
        auto sheet = Sheet(PREF_PAGE_SYSTEM);
        auto* sample = static_cast<CColorSample*>(Item(sheet->m_pSysPage, 2033));
        QCOMPARE(sample->GetColor(), 0x40000010u); // the default value shown as it is
        auto answer = AnswerColor(QColor(0x12, 0x34, 0x56));
        Click(sheet->m_pSysPage, 2032);
        QVERIFY(answer->Answered());
        // The colour is packed with red in the lowest byte: 0x12, 0x34, 0x56 becomes 0x563412, and
        // the top byte carries 0x40 as in the default value.
        QCOMPARE(manager->GetSetting(Setting::KeyingColour), 0x40563412);
        QCOMPARE(sample->GetColor(), 0x40563412u);
        answer = AnswerColor(QColor(0xFF, 0, 0), false);
        Click(sheet->m_pSysPage, 2032);
        QCOMPARE(manager->GetSetting(Setting::KeyingColour), 0x40563412); // a cancelled dialog changes nothing
        sheet->OnCommand(IDCANCEL, BN_CLICKED, sheet->GetDlgItem(IDCANCEL));
        QCOMPARE(manager->GetSetting(Setting::KeyingColour), 0x40563412);
    }

    void theImagesPageShowsOneChildPerCategory()
    {
        auto sheet = Sheet(PREF_PAGE_IMAGES);
        CPrefImagePage* page = sheet->m_pImagePage;
        auto* combo = static_cast<QComboBox*>(Item(page, IDC_CATEGORY_COMBO));
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(1), QString("16-Bit Display"));
        QCOMPARE(page->GetShownIndex(), 0);
        QVERIFY(page->m_pChildArea->isVisible());
        QCOMPARE(page->m_pChildArea->pos(), QPoint(12, 28));
        combo->setCurrentIndex(2);
        // The test passes the page the selection-change notification itself, after the combo
        // already stands on the new row.
        page->OnCommand(IDC_CATEGORY_COMBO, CBN_SELCHANGE, combo);
        QVERIFY(!page->m_pChildArea->isVisible());
        QVERIFY(page->m_pFrames->isVisible());
        QCOMPARE(page->GetShownIndex(), 2);
    }

    void theImageChildrenStoreTheirSettingsOnOkAndColoursAtOnce()
    {
        manager->SetSetting(Setting::ViewArea, 1);
        manager->SetSetting(Setting::AreaPointWidth, 3);
        manager->SetSetting(Setting::AreaWidth, 4);
        manager->SetSetting(Setting::Display16To8, 0);
        manager->SetSetting(Setting::Display16To8BitShift, 2);
        manager->SetSetting(Setting::FrameWidth, 4);
        auto sheet = Sheet(PREF_PAGE_IMAGES);
        CPrefImagePage* page = sheet->m_pImagePage;
        QWidget* area = page->m_pChildArea;
        QVERIFY(IsChecked(area, 2018));
        QVERIFY(!IsChecked(area, 2017));
        QCOMPARE(static_cast<QLineEdit*>(Item(area, 2019))->text(), QString("3"));
        // The two boxes are independent: this click clears 2018 and the next sets 2017, so
        // ViewArea goes from 1 to 0 and GrabInChildArea ends as 1.
        Click(area, 2018);
        Click(area, 2017);
        static_cast<QSpinBox*>(Item(area, 2026))->stepBy(2);

        // The combo stays on its first row throughout, so this child and the frames child are
        // never chosen. Their controls can still be operated, and OK stores their values too.
        QWidget* display = page->m_pDisplay16;
        QVERIFY(IsChecked(display, 2034));
        QVERIFY(!Item(display, 2037)->isEnabled()); // the shift only counts for the most significant bits
        Click(display, 2035);
        QVERIFY(Item(display, 2037)->isEnabled());
        // 2 + 10 would be 12, but the spin box stops at its maximum.
        static_cast<QSpinBox*>(Item(display, 2037))->stepBy(10);
        QCOMPARE(static_cast<QLineEdit*>(Item(display, 2036))->text(), QString("8")); // range 0 to 8

        QWidget* frames = page->m_pFrames;
        QVERIFY(IsChecked(frames, 2048)); // a width above 1 shows frames enabled
        // The frames child is itself hidden here, so isVisible() would be false for any control on
        // it. isVisibleTo() asks whether the control would show if its parent did.
        QVERIFY(!Item(frames, 2043)->isVisibleTo(frames));

        auto answer = AnswerColor(QColor(1, 2, 3), true, 5);
        Click(frames, 2046);
        // Packed with red lowest again, but unlike the keying colour the top byte stays zero.
        QCOMPARE(manager->GetSetting(Setting::FrameColour), 0x030201);
        QCOMPARE(CPrefFramesDlg::CustomColorTable()[5], 0x030201u); // the custom colours are kept

        Ok(*sheet);
        QCOMPARE(manager->GetSetting(Setting::ViewArea), 0);
        QCOMPARE(manager->GetSetting(Setting::GrabInChildArea), 1);
        QCOMPARE(manager->GetSetting(Setting::AreaPointWidth), 3);
        QCOMPARE(manager->GetSetting(Setting::AreaWidth), 6);
        QCOMPARE(manager->GetSetting(Setting::Display16To8), 1);
        QCOMPARE(manager->GetSetting(Setting::Display16To8BitShift), 8);
        QCOMPARE(manager->GetSetting(Setting::FrameWidth), 1);
    }

    void enterInAChildIsTheSheetsOkAndEscapeDoesNothing()
    {
        // The set bit gives the DCF Editor page something to change, so the final word shows
        // whether that page was applied from a key pressed on another page's child.
        word = DCF_OPT_NO_CONTINUOUS_VALIDATION;
        auto sheet = Sheet(PREF_PAGE_DCF_EDITOR | PREF_PAGE_IMAGES);
        Click(sheet->m_pDcfPage, 2008);
        QVERIFY(sheet->SetActivePage(1));
        QWidget* child = sheet->m_pImagePage->m_pChildArea;
        QTest::keyClick(child, Qt::Key_Escape);
        QVERIFY(sheet->isVisible());
        QTest::keyClick(child, Qt::Key_Return);
        QVERIFY(!sheet->isVisible());
        QCOMPARE(sheet->result(), static_cast<int>(IDOK));
        QCOMPARE(word, 0); // the DCF Editor page was applied too
    }

    void aCategoryRowWithoutChildShowsNothing()
    {
        // The page is used without a sheet, so the test has to call EnsureInitialised() itself
        // before showing it. It has three rows but only one child, which belongs to row 0.
        CCategoryParentPage page(999, "Test", {"one", "two", "three"});
        QVERIFY(page.AddChild(std::make_unique<CCategoryChildDlg>(1, nullptr)));
        page.EnsureInitialised();
        page.show();
        QVERIFY(page.GetChild(0)->isVisible());
        auto* combo = static_cast<QComboBox*>(Item(&page, IDC_CATEGORY_COMBO));
        combo->setCurrentIndex(1);
        page.OnCommand(IDC_CATEGORY_COMBO, CBN_SELCHANGE, combo);
        QVERIFY(!page.GetChild(0)->isVisible());
        // The shown index follows the chosen row, even when that row has no child.
        QCOMPARE(page.GetShownIndex(), 1);
        // Starts at 1 because one child is already in. The limit is kMaxChildren and not the
        // number of rows: children beyond the three rows are accepted too.
        for (int i = 1; i < CCategoryParentPage::kMaxChildren; ++i)
            QVERIFY(page.AddChild(std::make_unique<CCategoryChildDlg>(1, nullptr)));
        QVERIFY(!page.AddChild(std::make_unique<CCategoryChildDlg>(1, nullptr))); // six at most
    }

    void theInterpreterPageHandsItsValuesToTheInterpreter()
    {
        auto interpreter = std::make_unique<FakeInterpreter>();
        // The manager takes ownership below, so this reference is kept to read the records
        // afterwards. It stays valid as long as the manager keeps the interpreter.
        FakeInterpreter& fake = *interpreter;
        manager->SetInterpreter(std::move(interpreter));
        auto sheet = Sheet(PREF_PAGE_INTERPRETER);
        CPrefInterPage* page = sheet->m_pInterPage;
        auto* combo = static_cast<QComboBox*>(Item(page, IDC_CATEGORY_COMBO));
        QCOMPARE(combo->itemText(0), QString("Command buttons"));
        QCOMPARE(combo->itemText(2), QString("Startup file"));
        auto* user1 = static_cast<QPushButton*>(Item(page->m_pButtons, 1516));
        QVERIFY(user1->text().isEmpty());  // its pictures "USER1U" and "USER1D" show instead
        QCOMPARE(user1->size(), QSize(48, 24));
        QVERIFY(!user1->icon().isNull());
        auto* line1 = static_cast<QLineEdit*>(Item(page->m_pButtons, 1512));
        QCOMPARE(line1->text(), QString("line 1"));
        QCOMPARE(line1->maxLength(), 256);
        // Id 1516 is also the push button on the buttons child, so controls must be looked up on
        // the child they belong to and not on the whole page.
        QCOMPARE(static_cast<QLineEdit*>(Item(page->m_pPaths, 1516))->text(), QString("/images"));
        line1->setText("QappInquire");
        static_cast<QLineEdit*>(Item(page->m_pPaths, 1515))->setText("/new/help");
        static_cast<QLineEdit*>(Item(page->m_pStartup, 1514))->setText("other.cmd");
        Ok(*sheet);
        // The help folder and the startup file were edited on two different children, yet they
        // arrive together in a single call, along with the image folder that was left alone.
        QCOMPARE(fake.setPaths.size(), size_t{1});
        QCOMPARE(QString::fromStdString(fake.setPaths[0].startupFile), QString("other.cmd"));
        QCOMPARE(QString::fromStdString(fake.setPaths[0].helpFolder), QString("/new/help"));
        QCOMPARE(QString::fromStdString(fake.setPaths[0].imageFolder), QString("/images"));
        // All three lines are handed over in button order, whether edited or not.
        QCOMPARE(fake.lines, (std::vector<std::string>{"0=line 0", "1=QappInquire", "2=line 2"}));
    }

    void theColorSamplePaintsAFramedColour()
    {
        CColorSample sample;
        sample.resize(40, 20);
        // Green lies in the second byte; the 0x40 on top must not affect what is painted.
        sample.SetColor(0x4000FF00);
        const QImage image = sample.grab().toImage();
        QCOMPARE(image.size(), QSize(40, 20));
        // In a 40 by 20 sample the valid pixels run to (39, 19). White covers the top row and left
        // column, and grey covers column 39 and row 19, which leaves (1, 1) to (38, 18) for the
        // colour itself. The pixels checked are the ends of these runs, where an error of one
        // would show.
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
        QCOMPARE(image.pixelColor(38, 0), QColor(Qt::white));
        QCOMPARE(image.pixelColor(0, 18), QColor(Qt::white));
        QCOMPARE(image.pixelColor(39, 0), QColor(0x80, 0x80, 0x80));  // the grey edges take the corners
        QCOMPARE(image.pixelColor(0, 19), QColor(0x80, 0x80, 0x80));
        QCOMPARE(image.pixelColor(1, 1), QColor(0, 0xFF, 0));
        QCOMPARE(image.pixelColor(38, 18), QColor(0, 0xFF, 0)); // the high byte is not a colour
    }
};

QTEST_MAIN(PrefSheetTest)
#include "PrefSheetTest.moc"
