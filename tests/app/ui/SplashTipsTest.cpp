// The splash window, the Tip of the Day and the About box.

#include <QAbstractButton>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <memory>
#include <string>

#include "app/AppStrings.h"
#include "app/ui/AboutDlg.h"
#include "app/ui/DibCtrl.h"
#include "app/ui/SplashWnd.h"
#include "app/ui/TipOfTheDayDlg.h"
#include "platform/Profile.h"
#include "platform/ProgramDir.h"
#include "platform/qt/ControlId.h"
#include "platform/qt/GuiBridge.h"
#include "BmpFixture.h"
#include "tests/platform/qt/QtTestSupport.h"

using quillon::test::BmpSpec;
using quillon::test::MakeBmp;
using quillon::test::TempDir;
using quillon::test::WriteFile;

namespace {

// The offsets matter to the position tests: "One" starts at 10, "Two" at 38, ";another" at 42 and
// "Three" at 51. A line that is empty or starts with a semicolon, a space or a tab is no tip, so
// three tips remain.
constexpr char kTips[] =
    "; comment\n"
    "One\n"
    " indented\n"
    "\tafter a tab\n"
    "\n"
    "Two\n"
    ";another\n"
    "Three\n";

// Reads the label on the dialog, where GetTipText gives the dialog's own copy. The tests call this
// after show(). The cast is unchecked, so the control must be a QLabel.
std::string TipShown(CTipOfTheDayDlg& dialog)
{
    return static_cast<QLabel*>(dialog.GetDlgItem(CTipOfTheDayDlg::IDC_TIPSTRING))->text().toStdString();
}

// click() runs the connected handler before it returns, so the next tip can be read at once. On a
// disabled button it does nothing.
void ClickNext(CTipOfTheDayDlg& dialog)
{
    static_cast<QAbstractButton*>(dialog.GetDlgItem(CTipOfTheDayDlg::IDC_NEXTTIP))->click();
}

}  // namespace

// The splash switch, batch mode, profile and program path are shared by the whole process. init
// and cleanup put them back around each test, so no test may count on what an earlier one wrote.
class SplashTipsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_bridge = std::make_unique<quillon::GuiBridge>(); }
    void cleanupTestCase() { m_bridge.reset(); }

    void init()
    {
        m_dir = std::make_unique<TempDir>();
        // Points the program path into the empty temporary folder, so Ovalis.bmp and ovatips.txt
        // are looked for there. A test must write its files before it creates the dialog or the
        // splash.
        quillon::SetProgramFileOverride(m_dir->Path() / "Ovalis");
        quillon::ResetApplicationProfileForTests();
    }
    void cleanup()
    {
        CSplashWnd::SetEnabled(false);
        quillon::SetBatchMode(false);
        // The override is dropped before the folder it points into is deleted.
        quillon::SetProgramFileOverride({});
        m_dir.reset();
    }

    void disabledSplashShowsNothing()
    {
        // The test does not turn the splash on first; cleanup turns it off again after each test
        // that does.
        QVERIFY(!CSplashWnd::ShowAtStartup(nullptr, 1000, [] {}));
        QVERIFY(!CSplashWnd::Current());
    }

    // "Ovalis.bmp" from the program folder, at its own size, centred; one
    // splash at a time; after the splash time it closes and the start-up
    // tip routine runs once.
    void splashShowsThePictureThenRunsTheTipRoutine()
    {
        BmpSpec spec;
        spec.width = 120;
        spec.height = 80;
        WriteFile(*m_dir / "Ovalis.bmp", MakeBmp(spec));
        CSplashWnd::SetEnabled(true);
        QWidget frame;
        int tips = 0;
        // The true result means that a splash was opened. The 50 ms cannot run out during the
        // checks below, as they do not return to the event loop.
        QVERIFY(CSplashWnd::ShowAtStartup(&frame, 50, [&] { ++tips; }));
        CSplashWnd* splash = CSplashWnd::Current();
        QVERIFY(splash);
        // The refused call must also drop its routine: if it were kept, tips would end at 2
        // instead of 1.
        QVERIFY(!CSplashWnd::ShowAtStartup(&frame, 50, [&] { ++tips; }));
        QVERIFY(splash->GetPicture());
        QCOMPARE(quillon::GetControlId(splash->GetPicture()), int32_t(0xFFFF));
        QCOMPARE(splash->size(), QSize(120, 80));
        QCOMPARE(splash->geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
        QVERIFY(splash->isVisible());
        // Runs the event loop while waiting, which lets the splash timer fire. The count is
        // compared straight afterwards, so the tip routine must have run by the time Current()
        // becomes null.
        QTRY_VERIFY(!CSplashWnd::Current());
        QCOMPARE(tips, 1);
    }

    // A missing or unusable picture file shows the built-in picture; a
    // splash time below 1 closes after 1 ms.
    void splashFallsBackToItsBuiltInPicture()
    {
        WriteFile(*m_dir / "Ovalis.bmp", "not a picture");
        CSplashWnd::SetEnabled(true);
        bool tipShown = false;
        QVERIFY(CSplashWnd::ShowAtStartup(nullptr, -5, [&] { tipShown = true; }));
        QVERIFY(CSplashWnd::Current());
        // No picture control exists in this case; the size checked next is that of the built-in
        // picture.
        QVERIFY(!CSplashWnd::Current()->GetPicture());
        QCOMPARE(CSplashWnd::Current()->size(), QSize(382, 236));
        // Waiting for the routine itself also keeps tipShown alive until the lambda that refers to
        // it has run.
        QTRY_VERIFY_WITH_TIMEOUT(tipShown, 2000);
    }

    void missingTipsFileIsTold()
    {
        CTipOfTheDayDlg dialog;
        // The text is set by the constructor, before the dialog is shown. The fresh folder holds
        // no ovatips.txt, so the message takes the place of a tip.
        QCOMPARE(dialog.GetTipText(), AppString(32002));
        dialog.show();
        QCOMPARE(TipShown(dialog), AppString(32002));
        QVERIFY(!dialog.GetDlgItem(CTipOfTheDayDlg::IDC_NEXTTIP)->isEnabled());
    }

    // Skipped lines are never shown; after the last tip comes the first.
    void nextTipCyclesThroughTheTips()
    {
        WriteFile(*m_dir / "ovatips.txt", kTips);
        CTipOfTheDayDlg dialog;
        dialog.show();
        QVERIFY(dialog.GetDlgItem(CTipOfTheDayDlg::IDC_NEXTTIP)->isEnabled());
        // Four reads for three tips: the fourth proves the step from the end of the file back to
        // its start. Each tip keeps its line end.
        std::string shown[4];
        for (std::string& tip : shown) {
            tip = TipShown(dialog);
            ClickNext(dialog);
        }
        QCOMPARE(shown[0], std::string("One\n"));
        QCOMPARE(shown[1], std::string("Two\n"));
        QCOMPARE(shown[2], std::string("Three\n"));
        QCOMPARE(shown[3], std::string("One\n"));
    }

    // The next dialog goes on after the last tip shown.
    void filePositionIsKeptBetweenDialogs()
    {
        WriteFile(*m_dir / "ovatips.txt", kTips);
        {
            CTipOfTheDayDlg dialog;
            ClickNext(dialog);
            QCOMPARE(dialog.GetTipText(), std::string("Two\n"));
        }
        // The stored position is 42, just after "Two\n". The comment line found there is skipped
        // by the next read, which gives "Three".
        QCOMPARE(GetProfileInt("Tip", "FilePos", -1), int32_t(std::string(kTips).find(";another")));
        CTipOfTheDayDlg again;
        QCOMPARE(again.GetTipText(), std::string("Three\n"));
        // 24 characters is the length of a stamp such as "Mon Jan  1 00:00:00 2001", without a
        // line end.
        QCOMPARE(GetProfileString("Tip", "TimeStamp").size(), size_t(24));
    }

    // A tips file changed since the last time starts from its first tip.
    void changedTipsFileStartsAgain()
    {
        WriteFile(*m_dir / "ovatips.txt", kTips);
        // Position 51 would give "Three" if the stamp matched. The old stamp below makes the file
        // count as changed, so the position is ignored and "One" comes first.
        WriteProfileInt("Tip", "FilePos", int32_t(std::string(kTips).find("Three")));
        WriteProfileString("Tip", "TimeStamp", "Mon Jan  1 00:00:00 2001");
        CTipOfTheDayDlg dialog;
        QCOMPARE(dialog.GetTipText(), std::string("One\n"));
        QVERIFY(GetProfileString("Tip", "TimeStamp") != "Mon Jan  1 00:00:00 2001");
    }

    // Close stores the check box; closing any other way leaves "StartUp".
    void closeStoresStartUpEscapeDoesNot()
    {
        WriteFile(*m_dir / "ovatips.txt", kTips);
        WriteProfileInt("Tip", "StartUp", 1);
        {
            CTipOfTheDayDlg dialog;
            // The profile value is the reverse of the check box: 1 means do not show at start-up,
            // 0 means show.
            QVERIFY(!dialog.IsShownAtStartup());
            QVERIFY(quillon::test::ShowActive(dialog));
            auto* box = static_cast<QCheckBox*>(dialog.GetDlgItem(CTipOfTheDayDlg::IDC_STARTUP));
            QVERIFY(!box->isChecked());
            box->setChecked(true);
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QVERIFY(!dialog.isVisible());
        }
        QCOMPARE(GetProfileInt("Tip", "StartUp", -1), 1);
        // The reading position is stored even though Escape discarded the check box.
        QVERIFY(GetProfileInt("Tip", "FilePos", -1) > 0);
        {
            CTipOfTheDayDlg dialog;
            dialog.show();
            static_cast<QCheckBox*>(dialog.GetDlgItem(CTipOfTheDayDlg::IDC_STARTUP))->setChecked(true);
            static_cast<QAbstractButton*>(dialog.GetDlgItem(IDOK))->click();
            QCOMPARE(dialog.result(), IDOK);
        }
        // The checked box was stored as 0, which the next dialog reads back as shown at start-up.
        QCOMPARE(GetProfileInt("Tip", "StartUp", -1), 0);
        {
            CTipOfTheDayDlg dialog;
            QVERIFY(dialog.IsShownAtStartup());
            dialog.show();
            static_cast<QCheckBox*>(dialog.GetDlgItem(CTipOfTheDayDlg::IDC_STARTUP))->setChecked(false);
            static_cast<QAbstractButton*>(dialog.GetDlgItem(IDOK))->click();
        }
        QCOMPARE(GetProfileInt("Tip", "StartUp", -1), 1);
    }

    // A file without a tip ends after one pass; CR LF line ends and a
    // Ctrl-Z end are read as text files are.
    void oddTipsFiles()
    {
        WriteFile(*m_dir / "ovatips.txt", "; only\n  comments\n");
        {
            CTipOfTheDayDlg dialog;
            QCOMPARE(dialog.GetTipText(), std::string());
            // With no tip to find, the search must stop and leave the text empty instead of going
            // round for ever.
            ClickNext(dialog);
            QCOMPARE(dialog.GetTipText(), std::string());
        }
        WriteFile(*m_dir / "ovatips.txt", "First\r\nLast\x1aignored\r\nNever\r\n");
        // The dialog above has stored a position in the old file. The stamp counts whole seconds,
        // so a rewrite within the same second could pass as unchanged; setting 0 makes the start
        // certain.
        WriteProfileInt("Tip", "FilePos", 0);
        CTipOfTheDayDlg dialog;
        QCOMPARE(dialog.GetTipText(), std::string("First\n"));
        ClickNext(dialog);
        // Ctrl-Z cuts the line before its line end, so this tip has none. The next click goes back
        // to "First", and "Never" is not reached.
        QCOMPARE(dialog.GetTipText(), std::string("Last"));
        ClickNext(dialog);
        QCOMPARE(dialog.GetTipText(), std::string("First\n"));
    }

    // A position the file cannot be set to shows message 32003 and no tip.
    void unusablePositionIsTold()
    {
        WriteFile(*m_dir / "ovatips.txt", kTips);
        // Without a matching stamp the file would count as changed and start from its first tip,
        // and position -4 would not be tried.
        CTipOfTheDayDlg first;  // records the time stamp
        WriteProfileInt("Tip", "FilePos", -4);
        // In batch mode the message goes to the standard error stream, where the test can read it,
        // and no box waits for an answer. Both this and the capture must come before the dialog,
        // whose constructor reads the tip.
        quillon::SetBatchMode(true);
        quillon::test::StderrCapture err;
        CTipOfTheDayDlg dialog;
        QCOMPARE(dialog.GetTipText(), std::string());
        QVERIFY(err.Text().find("Trouble reading the tips file") != std::string::npos);
    }

    void aboutBoxShowsTheVersion()
    {
        CAboutDlg about;
        QCOMPARE(about.GetTemplateId(), int32_t(100));
        QCOMPARE(about.windowTitle(), QString("About Quillon"));
        auto* version = qobject_cast<QLabel*>(about.GetDlgItem(CAboutDlg::IDC_VERSION));
        QVERIFY(version);
        QVERIFY(version->text().contains(QUILLON_VERSION));
        // DoModal returns only after the box is closed, so the answer has to be arranged
        // beforehand.
        quillon::test::ModalAnswerer answerer([](QWidget* w) {
            static_cast<QAbstractButton*>(quillon::GetDlgItem(w, IDOK))->click();
        });
        QCOMPARE(about.DoModal(), IDOK);
    }

private:
    std::unique_ptr<quillon::GuiBridge> m_bridge;
    std::unique_ptr<TempDir> m_dir;
};

// Creates the QApplication and runs the test slots in their declared order. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(SplashTipsTest)
#include "SplashTipsTest.moc"
