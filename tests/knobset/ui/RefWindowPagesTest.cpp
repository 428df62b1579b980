// The reference-level pages (sliders, edits, lock, reset, the probe of the
// hue page) and the input-region pages.
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "KnobsetQtSupport.h"

using namespace knobsettest;

// The tests read the board through Inquire and the journal through Entry, because a page must keep
// three things in step: slider and edit, the digitizer's level, and the recorded setting. Two
// tests also hook the library's trace to see the calls themselves, their number and their order,
// which the final levels cannot show.
class RefWindowPagesTest : public QObject {
    Q_OBJECT

private slots:
    // The bridge outlives all the harnesses, each of which is local to its test.
    void initTestCase() { m_bridge = std::make_unique<quillon::GuiBridge>(); }
    void cleanupTestCase() { m_bridge.reset(); }

    void lockedRgbSlidersSendTheSameLevelOnce()
    {
        SheetHarness h(kHalvik, "Q_PAL_RGB");
        auto* page = h.Show(new CDigPPRefRGB);
        Item<QCheckBox>(page, 1006)->click();
        QVERIFY(page->IsLocked());
        int sent = 0;
        // The lambda captures nothing so that it can serve as a plain callback; the counter
        // reaches it through the user pointer. It counts only calls named QdigReference, since the
        // hook sees other library calls too.
        auto count = [](int32_t, QHOOKEVENT event, void* user) -> int32_t {
            char name[Q_ERROR_FUNCTION_NAME_SIZE] = {};
            QappGetHookInfo(event, Q_MESSAGE + Q_CURRENT_FCT, name);
            if (std::string(name) == "QdigReference") ++*static_cast<int*>(user);
            return 0;
        };
        QappHookFunction(Q_TRACE_START, count, &sent);
        auto* redBlack = Item<QSlider>(page, 1032);
        redBlack->setSliderDown(true);
        redBlack->setSliderPosition(40);
        // The hook is removed before the slider is released, so the count covers the move alone:
        // one call for each of the three bands, without repeats caused by the locked sliders
        // moving each other.
        QappHookFunction(Q_TRACE_START + Q_UNHOOK, count, &sent);
        redBlack->setSliderDown(false);
        QCOMPARE(sent, 3);
        for (int32_t band : {Q_CH0, Q_CH1, Q_CH2}) QCOMPARE(h.board.Inquire(band + Q_BLACK_REF), 40);
        QCOMPARE(Item<QLineEdit>(page, 1052)->text(), QString("40"));
        QCOMPARE(Item<QSlider>(page, 1163)->value(), 40);
        QVERIFY(h.Entry(Q_CH2 + Q_BLACK_REF));
        // The lock couples the bands, not black and white: moving black to 40 leaves white at 255.
        QCOMPARE(h.board.Inquire(Q_CH1 + Q_WHITE_REF), 255);
    }

    void switchingTheLockOnAlignsGreenAndBlueToRed()
    {
        SheetHarness h(kHalvik, "Q_PAL_RGB");
        // Only red is changed, so the bands differ when the page opens. Switching the lock on must
        // send 200 to green and blue at once, without waiting for a slider to move.
        QdigReference(h.board.digitizer, Q_CH0 + Q_WHITE_REF, 200);
        auto* page = h.Show(new CDigPPRefRGB);
        Item<QCheckBox>(page, 1006)->click();
        QCOMPARE(h.board.Inquire(Q_CH1 + Q_WHITE_REF), 200);
        QCOMPARE(h.board.Inquire(Q_CH2 + Q_WHITE_REF), 200);
        QCOMPARE(Item<QLineEdit>(page, 1164)->text(), QString("200"));
    }

    void aTypedLevelIsHeldTo255()
    {
        SheetHarness h(kHalvik);
        auto* page = h.Show(new CDigPPRefBW);
        auto* edit = Item<QLineEdit>(page, 1014);
        edit->setText("300");
        QCOMPARE(edit->text(), QString("255"));
        QCOMPARE(Item<QSlider>(page, 1007)->value(), 255);
        // The journal takes the level after it was held to 255, not the 300 that was typed.
        QCOMPARE(h.Entry(Q_WHITE_REF)->value, 255.0);
        Item<QLineEdit>(page, 1010)->setText("17");
        QCOMPARE(h.board.Inquire(Q_BLACK_REF), 17);
    }

    void resetSendsTheDefaultsWhiteFirstAndShowsWhatTheDigitizerReports()
    {
        SheetHarness h(kHalvik);
        // Levels other than the defaults are set first, so that the reset has something visible to
        // change.
        QdigReference(h.board.digitizer, Q_WHITE_REF, 100);
        QdigReference(h.board.digitizer, Q_BLACK_REF, 50);
        auto* page = h.Show(new CDigPPRefBW);
        QCOMPARE(Item<QLineEdit>(page, 1014)->text(), QString("100"));
        std::vector<int32_t> types;
        // Keeps the second argument of each QdigReference call, the reference type, so that the
        // order of the calls can be compared.
        auto trace = [](int32_t, QHOOKEVENT event, void* user) -> int32_t {
            char name[Q_ERROR_FUNCTION_NAME_SIZE] = {};
            QappGetHookInfo(event, Q_MESSAGE + Q_CURRENT_FCT, name);
            if (std::string(name) == "QdigReference")
                static_cast<std::vector<int32_t>*>(user)->push_back(QappGetHookInfo(event, Q_PARAM_VALUE + 2, nullptr));
            return 0;
        };
        QappHookFunction(Q_TRACE_START, trace, &types);
        Item<QAbstractButton>(page, 3)->click();
        QappHookFunction(Q_TRACE_START + Q_UNHOOK, trace, &types);
        QCOMPARE(types, (std::vector<int32_t>{Q_WHITE_REF, Q_BLACK_REF}));
        QCOMPARE(Item<QLineEdit>(page, 1014)->text(), QString("255"));
        QCOMPARE(Item<QLineEdit>(page, 1010)->text(), QString("0"));
        // The journal records the request, Q_DEFAULT, while the edit shows the 255 read back.
        // Recording 255 would turn "use the default" into a fixed level.
        QCOMPARE(h.Entry(Q_WHITE_REF)->value, double(Q_DEFAULT));
    }

    void theHuePageDisablesTheLevelsTheDigitizerRefuses()
    {
        SheetHarness h(kFennix, "Q_RS170");
        auto* page = h.Show(new CDigPPRefHSCB);
        for (int32_t id : {1022, 1027, 1018, 1029}) QVERIFY(!Item<QWidget>(page, id)->isEnabled());
        for (int32_t id : {1003, 1016, 1024, 1020}) QVERIFY(Item<QWidget>(page, id)->isEnabled());
        // The page finds out what is supported by trying, and the refusals must not stay behind as
        // a current error for the next caller to find.
        QCOMPARE(QappGetError(Q_CURRENT, nullptr), 0);
        QCOMPARE(Item<QLineEdit>(page, 1016)->maxLength(), 3);
    }

    void aTarselRgbPageSetsTheLevelOfTheChannelsBand()
    {
        SheetHarness h(kTarsel, "Q_RS170_VIA_RGB");
        // The channel is chosen before the page opens, and the page has to add its band to the
        // reference type: the slider writes Q_CH1 + Q_BLACK_REF, not plain Q_BLACK_REF.
        QdigChannel(h.board.digitizer, Q_CH1);
        auto* page = h.Show(new CDigPPRefBWTarRGB);
        Drag(Item<QSlider>(page, 1001), 33);
        QCOMPARE(h.board.Inquire(Q_CH1 + Q_BLACK_REF), 33);
        QVERIFY(h.Entry(Q_CH1 + Q_BLACK_REF));
    }

    void aLevelAtZeroIsRewrittenByARefresh()
    {
        SheetHarness h(kHalvik);
        auto* page = h.Show(new CDigPPRefBW);
        auto* black = Item<QLineEdit>(page, 1010);
        QCOMPARE(black->text(), QString("0"));
        // Blank text could pass for level 0, which is what the board holds, so the refresh must
        // write the 0 even though the level has not changed.
        black->setText("");
        page->RefreshQuiet();
        QCOMPARE(black->text(), QString("0"));
    }

    void theSoundPageLocksRightToLeft()
    {
        SheetHarness h({"qortar2cl.so", "TAR2CL", 15, 21}, "Q_NTSC");
        QdigReference(h.board.digitizer, Q_SOUND_TYPE_REF, 1);
        auto* page = h.Show(new CDigPPRefSound);
        QVERIFY(Item<QRadioButton>(page, 1078)->isChecked());
        Item<QRadioButton>(page, 1081)->click();
        QCOMPARE(h.board.Inquire(Q_SOUND_TYPE_REF), 0);
        // The drag happens while the channels are still independent. Switching the lock on then
        // carries 90 over to the right volume, and with the lock on the typed 60 reaches the left
        // one.
        Drag(Item<QSlider>(page, 1153), 90);
        Item<QCheckBox>(page, 1006)->click();
        QCOMPARE(h.board.Inquire(Q_SOUND_VOLUME_RIGHT_REF), 90);
        Item<QLineEdit>(page, 1064)->setText("60");
        QCOMPARE(h.board.Inquire(Q_SOUND_VOLUME_LEFT_REF), 60);
    }

    // Opening a page fills its controls, and their change signals must not be taken for user
    // actions. After four pages the count is still 0; the level of 99 set directly at the
    // digitizer is not recorded either.
    void recordingIsSilentWhileAPageRefreshesItself()
    {
        SheetHarness h(kHalvik);
        QdigReference(h.board.digitizer, Q_WHITE_REF, 99);
        h.Show(new CDigPPRefBW);
        h.Show(new CDigPPWindow);
        h.Show(new CDigPPControl);
        h.Show(new CDigPPChannel);
        QCOMPARE(h.JournalCount(), size_t(0));
    }

    // Input region.
    void theWholeCameraOpensOnFullSize()
    {
        SheetHarness h(kHalvik);
        auto* page = h.Show(new CDigPPWindow);
        QCOMPARE(page->GetChoice(), 0);
        QVERIFY(Item<QRadioButton>(page, CDigPPWindow::IDC_FULL_SIZE)->isChecked());
        QCOMPARE(Item<QLabel>(page, CDigPPWindow::IDC_CAMERA_SIZE)->text(), QString("(640*480)"));
        QVERIFY(!Item<QWidget>(page, CDigPPWindow::IDC_OFFSET_X)->isEnabled());
    }

    void aLargerOffsetShrinksTheWindowSizeFirst()
    {
        SheetHarness h(kHalvik);
        // A width of 600 is less than the camera's 640, so the page opens on the window choice and
        // its offset can be edited.
        QdivIdedizi(h.board.digitizer, Q_SOURCE_SIZE_X, 600);
        auto* page = h.Show(new CDigPPWindow);
        QCOMPARE(page->GetChoice(), 1);
        auto* offset = Item<QLineEdit>(page, CDigPPWindow::IDC_OFFSET_X);
        QVERIFY(offset->isEnabled());
        offset->setText("100");
        // An offset of 100 leaves 640 - 100 = 540 columns, so the width of 600 is cut to 540.
        QCOMPARE(Item<QLineEdit>(page, CDigPPWindow::IDC_SIZE_X)->text(), QString("540"));
        QCOMPARE(h.board.Inquire(Q_SOURCE_SIZE_X), 540);
        QCOMPARE(h.board.Inquire(Q_SOURCE_OFFSET_X), 100);
        std::vector<CDigSetting> entries = h.sheet->Controller().Journal().Entries();
        QCOMPARE(entries.size(), size_t(2));
        // The size goes first: sending the offset first would ask for 100 + 600 = 700 columns of a
        // 640-column camera in between. The journal keeps the same order, so replaying it is
        // subject to the same rule.
        QCOMPARE(entries[0].type, Q_SOURCE_SIZE_X);
        QCOMPARE(entries[1].type, Q_SOURCE_OFFSET_X);
    }

    void aSizeOfZeroLeavesOneAndLettersTheLastSize()
    {
        SheetHarness h(kHalvik);
        QdivIdedizi(h.board.digitizer, Q_SOURCE_SIZE_Y, 300);
        auto* page = h.Show(new CDigPPWindow);
        auto* size = Item<QLineEdit>(page, CDigPPWindow::IDC_SIZE_Y);
        size->setText("0");
        QCOMPARE(size->text(), QString("1"));
        QCOMPARE(h.board.Inquire(Q_SOURCE_SIZE_Y), 1);
        size->setText("250");
        // Letters restore the last size accepted, 250, whereas 0 is a number and is raised to 1.
        size->setText("ab");
        QCOMPARE(size->text(), QString("250"));
        Item<QRadioButton>(page, CDigPPWindow::IDC_FULL_SIZE)->click();
        QCOMPARE(h.board.Inquire(Q_SOURCE_SIZE_Y), 480);
        // Full size sends 480 but does not forget the window: choosing the window again brings
        // back 250.
        Item<QRadioButton>(page, CDigPPWindow::IDC_WINDOW)->click();
        QCOMPARE(h.board.Inquire(Q_SOURCE_SIZE_Y), 250);
    }

    void aTarselWindowBecomesFullSizeInRgb()
    {
        SheetHarness h({"qortar2cl.so", "TAR2CL", 15, 22}, "Q_NTSC_RGB");
        // The window is set before the page opens. In RGB this page offers no window, so opening
        // it already writes to the board: the width goes from 320 back to 640.
        QdivIdedizi(h.board.digitizer, Q_SOURCE_SIZE_X, 320);
        auto* page = h.Show(new CDigPPWindowTar);
        QCOMPARE(page->GetChoice(), 0);
        QVERIFY(!Item<QWidget>(page, CDigPPWindow::IDC_WINDOW)->isEnabled());
        QCOMPARE(h.board.Inquire(Q_SOURCE_SIZE_X), 640);
    }

private:
    std::unique_ptr<quillon::GuiBridge> m_bridge;
};

QTEST_MAIN(RefWindowPagesTest)
#include "RefWindowPagesTest.moc"
