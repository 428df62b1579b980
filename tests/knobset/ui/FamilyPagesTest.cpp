// The family pages: exposure timers, triggers, gain and user bits, grab
// direction, the Tarsel options and the IEEE-1394 camera features.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "KnobsetQtSupport.h"
#include "dcfedit/controls/ImagingEdit.h"

using namespace knobsettest;

namespace {

// Enters text as a user does who then leaves the field. setText alone is not enough for the edits
// this is used on, because they take their value when the focus goes; calling the handler directly
// with a null event avoids depending on real window focus. Edits that react to each change of
// text, such as the time-out, are tested with plain setText.
void Type(CImagingEdit* edit, const QString& text)
{
    edit->setText(text);
    edit->OnKillFocus(nullptr);
}

}  // namespace

// Each test builds a SheetHarness for one board, hands it a new page, which the harness then owns,
// and acts on controls found by id. Results are checked on both sides: what the board reports
// through Inquire and what the controls show. A QdivIdedizi call in a test changes the board
// behind the page's back, so it comes either before Show, to be read when the page opens, or
// before a RefreshQuiet.
class FamilyPagesTest : public QObject {
    Q_OBJECT

private slots:
    // One bridge serves all the tests: it exists before the first harness is built and is released
    // only after the last one is gone.
    void initTestCase() { m_bridge = std::make_unique<quillon::GuiBridge>(); }
    void cleanupTestCase() { m_bridge.reset(); }

    // Exposure pages.
    void enablingATimerWithoutATimeSetsAThousandNanoseconds()
    {
        SheetHarness h(kHalvik);
        // The per-timer settings are addressed as base plus timer number, here 2. Setting the time
        // to 0 before the page opens creates the case under test: enabling the timer must then
        // supply 1000 itself.
        QdivIdedizi(h.board.digitizer, Q_GRAB_EXPOSURE_TIME + 2, 0);
        auto* page = h.Show(new CDigPPControlHal1(2));
        QCOMPARE(page->GetCaption(), QString("Exposure 2"));
        auto* enable = Item<QCheckBox>(page, CDigPPExposure::IDC_ENABLE);
        QVERIFY(!enable->isChecked());
        enable->click();
        QCOMPARE(h.board.InquireDouble(Q_GRAB_EXPOSURE_TIME + 2), 1000.0);
        QCOMPARE(h.board.Inquire(Q_GRAB_EXPOSURE + 2), Q_ENABLE);
        QVERIFY(enable->isChecked());
        QCOMPARE(Item<QLineEdit>(page, CDigPPExposure::IDC_TIME)->text(), QString("1000"));
        // The time filled in by the page is recorded as a setting of its own, although the user
        // only clicked the enable box.
        QVERIFY(h.Entry(Q_GRAB_EXPOSURE_TIME + 2));
    }

    void withoutBypassNoSourceCanBeChosenAndActivateNeedsSoftware()
    {
        SheetHarness h(kHalvik);
        auto* page = h.Show(new CDigPPControlHal1(1));
        QCOMPARE(page->GetCaption(), QString("Exposure 1"));
        QVERIFY(!Item<QRadioButton>(page, 1201)->isEnabled());
        QVERIFY(!Item<QPushButton>(page, CDigPPExposure::IDC_ACTIVATE)->isEnabled());
        // The bypass is switched on directly at the board, so the page still shows its sources
        // locked until the refresh.
        QdivIdedizi(h.board.digitizer, Q_GRAB_EXPOSURE_BYPASS, Q_ENABLE);
        page->RefreshQuiet();
        QVERIFY(Item<QRadioButton>(page, 1201)->isEnabled());
        Item<QCheckBox>(page, CDigPPExposure::IDC_ENABLE)->click();
        auto* activate = Item<QPushButton>(page, CDigPPExposure::IDC_ACTIVATE);
        // Activate needs more than an enabled timer: it is available here with the bypass on and
        // the timer enabled, and goes off again as soon as VSync becomes the source.
        QVERIFY(activate->isEnabled());
        Item<QRadioButton>(page, 1205)->click();  // VSync
        QCOMPARE(h.board.Inquire(Q_GRAB_EXPOSURE_SOURCE + 1), Q_VSYNC);
        QVERIFY(!activate->isEnabled());
    }

    void theOtherTimerStaysChosenAfterARefresh()
    {
        SheetHarness h(kHalvik);
        QdivIdedizi(h.board.digitizer, Q_GRAB_EXPOSURE_BYPASS, Q_ENABLE);
        auto* page = h.Show(new CDigPPControlHal1(1));
        // The button for the other timer depends on the page: on the page of timer 1 it is
        // labelled Exposure2 and sends Q_TIMER2.
        auto* other = Item<QRadioButton>(page, CDigPPExposure::IDC_OTHER_TIMER);
        QCOMPARE(other->text(), QString("Exposure2"));
        other->click();
        QCOMPARE(h.board.Inquire(Q_GRAB_EXPOSURE_SOURCE + 1), Q_TIMER2);
        // The refresh reads the source back from the board, and Q_TIMER2 has to lead to this same
        // button again, or the user's choice would seem lost.
        page->RefreshQuiet();
        QVERIFY(other->isChecked());
        Item<QRadioButton>(page, 1204)->click();  // Continuous also fires the timer
        QCOMPARE(h.board.Inquire(Q_GRAB_EXPOSURE_SOURCE + 1), Q_CONTINUOUS);
    }

    void typedTimesAreHeldAndRoundedByTheLibrary()
    {
        SheetHarness h(kFennix);
        auto* page = h.Show(new CDigPPControlFen1(1));
        auto* time = Item<CImagingEdit>(page, CDigPPExposure::IDC_TIME);
        // Times are held between 0 and 1e12: -5 becomes 0 and 2e12 becomes 1e12.
        Type(time, "-5");
        QCOMPARE(h.board.InquireDouble(Q_GRAB_EXPOSURE_TIME + 1), 0.0);
        Type(time, "2e12");
        QCOMPARE(h.board.InquireDouble(Q_GRAB_EXPOSURE_TIME + 1), 1e12);
        Type(time, "1010");
        QCOMPARE(time->text(), QString("1000"));
        // The journal and the edit differ on purpose: the journal keeps the 1010 that was sent,
        // while the edit shows the 1000 the board settled on. A comparison of the two must allow
        // for this rounding.
        QCOMPARE(h.Entry(Q_GRAB_EXPOSURE_TIME + 1)->value, 1010.0);
        auto* delay = Item<CImagingEdit>(page, CDigPPExposure::IDC_DELAY);
        Type(delay, "40");
        QCOMPARE(h.board.InquireDouble(Q_GRAB_EXPOSURE_TIME_DELAY + 1), 50.0);
        // The edge and level buttons write to different settings: a falling edge goes to the
        // trigger mode, a low level to the exposure mode.
        Item<QRadioButton>(page, CDigPPExposure::IDC_FALLING)->click();
        QCOMPARE(h.board.Inquire(Q_GRAB_EXPOSURE_TRIGGER_MODE + 1), Q_EDGE_FALLING);
        Item<QRadioButton>(page, CDigPPExposure::IDC_LOW)->click();
        QCOMPARE(h.board.Inquire(Q_GRAB_EXPOSURE_MODE + 1), Q_LEVEL_LOW);
    }

    void theBrintoTimer1PageHasNoButtonForTheOtherTimer()
    {
        SheetHarness h(kBrinto);
        QdivIdedizi(h.board.digitizer, Q_GRAB_EXPOSURE_BYPASS, Q_ENABLE);
        auto* first = h.Show(new CDigPPControlBri1(1));
        // isHidden tells whether the control itself was hidden, whatever the state of its page or
        // sheet; isVisible would also be false if a parent were not shown.
        QVERIFY(Item<QWidget>(first, CDigPPExposure::IDC_OTHER_TIMER)->isHidden());
        QVERIFY(Item<QWidget>(first, 1202)->isEnabled());
        auto* second = h.Show(new CDigPPControlBri1(2));
        auto* other = Item<QRadioButton>(second, CDigPPExposure::IDC_OTHER_TIMER);
        QVERIFY(!other->isHidden());
        QCOMPARE(other->text(), QString("Exposure1"));
        // The bypass is on, so these sources are not locked for want of it: the page of timer 2
        // refuses 1202 although the page of timer 1 offers it.
        QVERIFY(!Item<QWidget>(second, 1202)->isEnabled());
        QVERIFY(!Item<QWidget>(second, 1204)->isEnabled());
    }

    // Trigger pages.
    void aSoftwareSourceEnablesTheTriggerAndLocksTheState()
    {
        SheetHarness h(kFennix);
        auto* page = h.Show(new CDigPPControlFen2);
        auto* source = Item<QComboBox>(page, CDigPPControlBri2::IDC_SOURCE);
        // One choice leads to two writes: the source becomes software and the trigger is enabled
        // with it. The state buttons are then locked, so the user cannot disable the trigger while
        // software is its source.
        Pick(source, "Software");
        QCOMPARE(h.board.Inquire(Q_GRAB_TRIGGER_SOURCE), Q_SOFTWARE);
        QCOMPARE(h.board.Inquire(Q_GRAB_TRIGGER), Q_ENABLE);
        QVERIFY(Item<QWidget>(page, CDigPPControlBri2::IDC_TRIGGER)->isEnabled());
        QVERIFY(!Item<QWidget>(page, CDigPPControlBri2::IDC_DISABLE)->isEnabled());
        QVERIFY(!Item<QWidget>(page, CDigPPControlBri2::IDC_DEFAULT_BOX)->isEnabled());
        // Going back to a hardware source undoes both effects: the software trigger button is
        // locked and the trigger reads Q_DISABLE again, not the Q_ENABLE that came with the
        // software source.
        Pick(source, "Hardware Port 0");
        QVERIFY(!Item<QWidget>(page, CDigPPControlBri2::IDC_TRIGGER)->isEnabled());
        // The "Default" box hands the trigger state back to the DCF.
        QCOMPARE(h.board.Inquire(Q_GRAB_TRIGGER), Q_DISABLE);
        QCOMPARE(page->GetStateIndex(), 0);
        auto* box = Item<QCheckBox>(page, CDigPPControlBri2::IDC_DEFAULT_BOX);
        // Toggling the box only unlocks the state buttons. The count taken before the click must
        // not change, since nothing is sent until a state is chosen, as the click on Enable then
        // does.
        const size_t entries = h.JournalCount();
        box->click();
        QVERIFY(Item<QWidget>(page, CDigPPControlBri2::IDC_ENABLE)->isEnabled());
        QCOMPARE(h.JournalCount(), entries);
        Item<QRadioButton>(page, CDigPPControlBri2::IDC_ENABLE)->click();
        QCOMPARE(h.board.Inquire(Q_GRAB_TRIGGER), Q_ENABLE);
        Pick(Item<QComboBox>(page, CDigPPControlBri2::IDC_MODE), "Level high");
        QCOMPARE(h.board.Inquire(Q_GRAB_TRIGGER_MODE), Q_LEVEL_HIGH);
    }

    void theTimeOutKeepsItsLastValueForLetters()
    {
        SheetHarness h(kZelmar);
        auto* page = h.Show(new CDigPPControlZelmar2);
        auto* edit = Item<QLineEdit>(page, CDigPPControlBri2::IDC_TIMEOUT);
        QVERIFY(!edit->isHidden());
        // The page corrects the text while it is being set: 0 is raised to 1, the smallest
        // time-out, and 500 is accepted and sent. Letters give no number, so the edit returns to
        // 500, the last value accepted.
        edit->setText("0");
        QCOMPARE(edit->text(), QString("1"));
        edit->setText("500");
        QCOMPARE(h.board.Inquire(Q_GRAB_TIMEOUT), 500);
        edit->setText("abc");
        QCOMPARE(edit->text(), QString("500"));
        // Two boards can live side by side here because they belong to different families.
        SheetHarness brinto(kBrinto);
        auto* other = brinto.Show(new CDigPPControlBri2);
        QVERIFY(Item<QWidget>(other, CDigPPControlBri2::IDC_TIMEOUT)->isHidden());
    }

    void theBypassBoxFollowsItsState()
    {
        SheetHarness h(kZelmar);
        auto* page = h.Show(new CDigPPControlZelmar2);
        auto* bypass = Item<QCheckBox>(page, CDigPPControlBri2::IDC_BYPASS);
        QVERIFY(bypass->isEnabled());
        bypass->click();
        QCOMPARE(h.board.Inquire(Q_GRAB_EXPOSURE_BYPASS), Q_ENABLE);
        bypass->click();
        QCOMPARE(h.board.Inquire(Q_GRAB_EXPOSURE_BYPASS), Q_DISABLE);
        SheetHarness fennix({"qorfen2.so", "FEN2", 0, 24});
        auto* fen = fennix.Show(new CDigPPControlFen2);
        // On this board the bypass box is checked but locked: it reports a state that the user
        // cannot change, so both properties are tested.
        QVERIFY(!Item<QWidget>(fen, CDigPPControlBri2::IDC_BYPASS)->isEnabled());
        QVERIFY(Item<QCheckBox>(fen, CDigPPControlBri2::IDC_BYPASS)->isChecked());
    }

    // Gain and user-bit pages.
    void theFennixGainIsAListInRgbAndANumberOtherwise()
    {
        {
            // The inner block matters: both boards are Fennix, and the harness stops the whole
            // program with qFatal if it gets no digitizer, as can happen while one of the same
            // family is still allocated. Leaving the block frees the first.
            SheetHarness rgb(kFennix, "Q_PAL_RGB");
            auto* page = rgb.Show(new CDigPPControlFen3);
            QVERIFY(!Item<QWidget>(page, CDigPPGain::IDC_GAIN_LIST)->isHidden());
            QVERIFY(Item<QWidget>(page, CDigPPGain::IDC_GAIN_EDIT)->isHidden());
            Pick(Item<QComboBox>(page, CDigPPGain::IDC_GAIN_LIST), "Q_GAIN2 (0.7-1.0Vpp)");
            QCOMPARE(rgb.board.Inquire(Q_GRAB_INPUT_GAIN), Q_GAIN2);
        }

        SheetHarness composite(kFennix, "Q_NTSC");
        auto* numeric = composite.Show(new CDigPPControlFen3);
        auto* edit = Item<CImagingEdit>(numeric, CDigPPGain::IDC_GAIN_EDIT);
        QVERIFY(!edit->isHidden());
        QVERIFY(edit->isEnabled());
        // The typed gain is held to 255, so 300 arrives at the board as 255.
        Type(edit, "300");
        QCOMPARE(composite.board.Inquire(Q_GRAB_INPUT_GAIN), 255);
        Item<QCheckBox>(numeric, CDigPPGain::IDC_AUTOMATIC)->click();
        QCOMPARE(composite.board.Inquire(Q_GRAB_AUTOMATIC_INPUT_GAIN), Q_ENABLE);
        // With automatic gain on, a typed number would have no say, so the edit is locked.
        QVERIFY(!edit->isEnabled());
    }

    void aZelmarBoardWithoutTheDigitalModuleShowsNotAvailable()
    {
        {
            // The block frees this Zelmar board before a second one of the family is allocated
            // below.
            SheetHarness h(kZelmar);
            auto* page = h.Show(new CDigPPControlZelmar3);
            QCOMPARE(Item<QLabel>(page, 1045)->text(), QString("N/A"));
            QCOMPARE(Item<QLabel>(page, 1144)->text(), QString("N/A"));
            QVERIFY(!Item<QWidget>(page, 1021)->isEnabled());
            QVERIFY(!Item<QWidget>(page, 1050)->isEnabled());
        }
        SheetHarness digital({"qorzelmar.so", "ZELMAR", 0, 276});
        // Bit 7 is set before the page opens, so its label must read ON at once. Without the
        // module the same label shows N/A, which keeps an unavailable bit apart from one that is
        // merely off.
        QdivIdedizi(digital.board.digitizer, Q_USER_BIT + 7, 1);
        auto* module = digital.Show(new CDigPPControlZelmar3);
        QCOMPARE(Item<QLabel>(module, 1045)->text(), QString("ON"));
        auto* bit5 = Item<QCheckBox>(module, 1021);
        QVERIFY(bit5->isEnabled());
        // The box is tied to bit 5, addressed as Q_USER_BIT + 5, and one click sets it to 1.
        bit5->click();
        QCOMPARE(digital.board.Inquire(Q_USER_BIT + 5), 1);
    }

    void theHalvikBoxesShowWhatThisPageSet()
    {
        SheetHarness h(kHalvik);
        // Bit 1 is set outside the page. Its label reports the board and reads ON, while its box
        // stays unchecked because the page did not set it.
        QdivIdedizi(h.board.digitizer, Q_USER_BIT + 1, 1);
        auto* page = h.Show(new CDigPPControlHal3);
        QCOMPARE(Item<QLabel>(page, 1034)->text(), QString("ON"));
        auto* bit1 = Item<QCheckBox>(page, 1015);
        QVERIFY(!bit1->isChecked());
        Item<QCheckBox>(page, 1038)->click();
        QCOMPARE(h.board.Inquire(Q_USER_BIT), 1);
        // The reverse case: the page set bit 0 to 1 and the board is then changed to 0 from
        // outside. After the refresh the label reads OFF, but the box stays checked. Boxes hold
        // what the page did and labels what the board says, so neither may be filled from the
        // other.
        QdivIdedizi(h.board.digitizer, Q_USER_BIT, 0);
        page->RefreshQuiet();
        QVERIFY(Item<QCheckBox>(page, 1038)->isChecked());
        QCOMPARE(Item<QLabel>(page, 1023)->text(), QString("OFF"));
    }

    void aBrintoBoardOfType20OffersOnlyBits1And2()
    {
        SheetHarness h(kBrinto);
        auto* page = h.Show(new CDigPPControlBri3);
        for (int32_t id : {1015, 1011}) QVERIFY(Item<QWidget>(page, id)->isEnabled());
        for (int32_t id : {1017, 1019, 1021}) QVERIFY(!Item<QWidget>(page, id)->isEnabled());
        // The list shows gains as text, and the entry 1.40 stands for the constant Q_GAIN4.
        Pick(Item<QComboBox>(page, CDigPPGain::IDC_GAIN_LIST), "1.40");
        QCOMPARE(h.board.Inquire(Q_GRAB_INPUT_GAIN), Q_GAIN4);
    }

    // Grab direction and Tarsel options.
    void aDravioBoardOfSystemType34ChangesOnlyY()
    {
        SheetHarness h(kDravio);
        // X is reversed beforehand, so its buttons are shown to be locked even when the board
        // holds a direction other than forward. Y stays free and is written as usual.
        QdivIdedizi(h.board.digitizer, Q_GRAB_DIRECTION_X, Q_REVERSE);
        auto* page = h.Show(new CDigPPControlDravioGrabDirection);
        QVERIFY(!Item<QWidget>(page, 1181)->isEnabled());
        QVERIFY(!Item<QWidget>(page, CDigPPGrabDirection::IDC_X_REVERSE)->isEnabled());
        Item<QRadioButton>(page, CDigPPGrabDirection::IDC_Y_REVERSE)->click();
        QCOMPARE(h.board.Inquire(Q_GRAB_DIRECTION_Y), Q_REVERSE);
        SheetHarness fennix(kFennix);
        // The same preset on a board that does allow X: the page opens with reverse checked, and
        // the user can turn it back to forward.
        QdivIdedizi(fennix.board.digitizer, Q_GRAB_DIRECTION_X, Q_REVERSE);
        auto* fen = fennix.Show(new CDigPPControlFen4);
        QVERIFY(Item<QRadioButton>(fen, CDigPPGrabDirection::IDC_X_REVERSE)->isChecked());
        Item<QRadioButton>(fen, CDigPPGrabDirection::IDC_X_FORWARD)->click();
        QCOMPARE(fennix.board.Inquire(Q_GRAB_DIRECTION_X), Q_FORWARD);
    }

    void theTarselOptionsFollowTheBoardAndColourMode()
    {
        {
            // The block releases this Tarsel board before the second one is allocated. With this
            // format the VCR box opens checked, so a click switches the input type off.
            SheetHarness standard(kTarsel, "Q_RS170+Q_VCR");
            auto* page = standard.Show(new CDigPPControlTar1);
            QVERIFY(Item<QWidget>(page, CDigPPControlTar1::IDC_CHROMINANCE)->isHidden());
            QVERIFY(Item<QWidget>(page, CDigPPControlTar1::IDC_TRIGGER_MODE)->isHidden());
            auto* vcr = Item<QCheckBox>(page, CDigPPControlTar1::IDC_VCR);
            QVERIFY(vcr->isChecked());
            vcr->click();
            QCOMPARE(standard.board.Inquire(Q_VCR_INPUT_TYPE), Q_DISABLE);
        }

        // Another board and an RGB format turn the page round: the trigger mode box, hidden
        // before, is shown and usable, and the VCR box is locked.
        SheetHarness rgb({"qortar2cl.so", "TAR2CL", 15, 22}, "Q_NTSC_RGB");
        auto* rgbPage = rgb.Show(new CDigPPControlTar1);
        auto* trigger = Item<QCheckBox>(rgbPage, CDigPPControlTar1::IDC_TRIGGER_MODE);
        QVERIFY(!trigger->isHidden());
        QVERIFY(trigger->isEnabled());
        QVERIFY(!Item<QWidget>(rgbPage, CDigPPControlTar1::IDC_VCR)->isEnabled());
        trigger->click();
        // This page uses the trigger mode setting as a switch, so the check box writes Q_ENABLE
        // where the trigger pages write an edge or level.
        QCOMPARE(rgb.board.Inquire(Q_GRAB_TRIGGER_MODE), Q_ENABLE);
    }

    // IEEE-1394 pages.
    void cameraFeaturesTakeTheirRangesAndMissingOnesAreDisabled()
    {
        SheetHarness h(k1394);
        auto* lens = h.Show(new CDigPPControl1394_Lens);
        auto* zoom = Item<QSlider>(lens, 1155);
        // The page asks the camera for its features when it opens: zoom is missing and its slider
        // is locked, while shutter takes its limits 1 and 4095 from the camera.
        QVERIFY(!zoom->isEnabled());
        auto* shutter = Item<QSlider>(lens, 1042);
        QVERIFY(shutter->isEnabled());
        QCOMPARE(shutter->minimum(), 1);
        QCOMPARE(shutter->maximum(), 4095);
        Drag(shutter, 700);
        QCOMPARE(h.board.Inquire(Q_FEATURE_SHUTTER), 700);
        QCOMPARE(Item<QLineEdit>(lens, 1046)->text(), QString("700"));
        auto* edit = Item<QLineEdit>(lens, 1046);
        edit->setText("9000");
        QCOMPARE(edit->text(), QString("4095"));
        // A corrected value is left selected, so the next key typed replaces it. The slider and
        // the board must follow to 4095 as well, not keep the 700 from the drag.
        QCOMPARE(edit->selectedText(), QString("4095"));
        QCOMPARE(shutter->value(), 4095);
        QCOMPARE(h.board.Inquire(Q_FEATURE_SHUTTER), 4095);
    }

    // An edit that shows no number is easily mistaken for one that shows 0. If the refresh wrote
    // only when the level seemed to differ, a feature at 0 would leave the cleared edit blank.
    void aFeatureAtZeroIsRewrittenAtEveryRefresh()
    {
        SheetHarness h(k1394);
        QdivIdedizi(h.board.digitizer, Q_FEATURE_GAIN, 0);
        auto* picture = h.Show(new CDigPPControl1394_Picture);
        auto* edit = Item<QLineEdit>(picture, 1051);
        QCOMPARE(edit->text(), QString("0"));
        edit->setText("");
        edit->setText("");  // an empty edit shows no level
        picture->RefreshQuiet();
        QCOMPARE(edit->text(), QString("0"));
    }

    void aContextThatCannotStartDisablesNothing()
    {
        SheetHarness h(k1394);
        // The injected fault makes the start of the camera context fail, and it has to be in place
        // before the page opens. The page then knows nothing of the camera's features, so it
        // leaves zoom enabled and the shutter slider ends at 99 instead of the camera's 4095.
        QFAULT fault = {};
        fault.function = "Knobset1394";
        fault.device = Q_DEFAULT;
        QorFaultAdd(&fault);
        auto* lens = h.Show(new CDigPPControl1394_Lens);
        QVERIFY(Item<QSlider>(lens, 1155)->isEnabled());
        QCOMPARE(Item<QSlider>(lens, 1042)->maximum(), 99);
    }

    void aCameraWithoutTriggerShowsADisabledTriggerPage()
    {
        SheetHarness h(k1394);
        auto* page = h.Show(new CDigPPControl1394_Trigger);
        QVERIFY(Item<QWidget>(page, CDigPPControlBri2::IDC_SOURCE)->isEnabled());
        // These two checks test the pointer, not the enabled state: the page has no such controls
        // at all, so code shared with other trigger pages must cope with null.
        QVERIFY(!Item<QWidget>(page, CDigPPControlBri2::IDC_TRIGGER));
        QVERIFY(!Item<QWidget>(page, CDigPPControlBri2::IDC_BYPASS));
        // The text must match exactly, since findText minds upper and lower case: this list says
        // "port" where the Fennix list says "Port".
        Pick(Item<QComboBox>(page, CDigPPControlBri2::IDC_SOURCE), "Hardware port 0");
        QCOMPARE(h.board.Inquire(Q_GRAB_TRIGGER_SOURCE), 16);
        QCOMPARE(Entries(Item<QComboBox>(page, CDigPPControlBri2::IDC_MODE)), QStringList{"Default"});
    }

    void theIeee1394ControlPageHasNoStartModes()
    {
        SheetHarness h(k1394);
        auto* page = h.Show(new CDigPPControl1394);
        // The start and field controls exist on this page but are locked, so Item returns them and
        // only their state is tested. The grab mode itself can still be changed, as the click
        // below shows.
        for (int32_t id : {CDigPPControl::IDC_START_ODD, CDigPPControl::IDC_START_EVEN, CDigPPControl::IDC_START_NEXT,
                           CDigPPControl::IDC_FIELD_COUNT, CDigPPControl::IDC_FIELD_SPIN})
            QVERIFY(!Item<QWidget>(page, id)->isEnabled());
        Item<QRadioButton>(page, CDigPPControl::IDC_ASYNCHRONOUS)->click();
        QCOMPARE(h.board.Inquire(Q_GRAB_MODE), Q_ASYNCHRONOUS);
    }

private:
    std::unique_ptr<quillon::GuiBridge> m_bridge;
};

QTEST_MAIN(FamilyPagesTest)
#include "FamilyPagesTest.moc"
