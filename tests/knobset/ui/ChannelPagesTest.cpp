// The channel pages: lists by colour mode, board type and format, the sync
// channel, the Halvik check boxes and the Tarsel tuner.
#include <QCheckBox>
#include <QRadioButton>

#include "KnobsetQtSupport.h"
#include "knobset/ui/PageBuilder.h"

using namespace knobsettest;

namespace {

// Control ids from the page layouts. The Tarsel pages list their inputs in IDC_INPUT_OTHER, while
// the base, Fennix, Dravio and Zelmar pages use IDC_INPUT.
constexpr int32_t IDC_INPUT = 1079, IDC_INPUT_OTHER = 1004, IDC_SYNC = 1093;

}  // namespace

// Slots here allocate a simulated board inside a SheetHarness, show one page on its sheet, work
// the controls as a user would and then read the result back from the digitizer, the journal or
// the widgets. The board's type and format are fixed before the page is shown, because the lists
// are built from them. One GuiBridge is made before the first slot and serves them all.
class ChannelPagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_bridge = std::make_unique<quillon::GuiBridge>(); }
    void cleanupTestCase() { m_bridge.reset(); }

    void theBasePageSetsTheInputChannel()
    {
        SheetHarness h(kHalvik);
        auto* page = h.Show(new CDigPPChannel);
        auto* input = Item<QComboBox>(page, IDC_INPUT);
        QCOMPARE(Entries(input), (QStringList{"Default", "0", "1", "2", "3"}));
        QCOMPARE(input->currentText(), QString("Default"));
        QVERIFY(!Item<QWidget>(page, IDC_SYNC)->isEnabled());
        Pick(input, "2");
        QCOMPARE(h.board.Inquire(Q_CHANNEL), Q_CH2);
        QCOMPARE(h.Entry(Q_CHANNEL)->value, double(Q_CH2));
        // The channel is changed behind the page's back, so the combo box can show it only after a
        // refresh reads the digitizer again.
        QdigChannel(h.board.digitizer, Q_CH1);
        page->RefreshQuiet();
        QCOMPARE(input->currentText(), QString("1"));
    }

    void theFennixListsFollowTheColourModeAndTheSyncChannelItsOwnType()
    {
        SheetHarness h(kFennix, MemoryDcf({{"DIG_COLOR", Q_MONO8_VIA_RGB}}), Q_MEMORY_DCF);
        auto* page = h.Show(new CDigPPChannelFen);
        auto* input = Item<QComboBox>(page, IDC_INPUT);
        QCOMPARE(Entries(input), (QStringList{"Default", "0", "1", "2"}));
        auto* sync = Item<QComboBox>(page, IDC_SYNC);
        QVERIFY(sync->isEnabled());
        Pick(sync, "3");
        // The sync channel is kept under Q_CHANNEL + Q_SYNC, both on the digitizer and in the
        // journal, so setting it does not overwrite the input channel's entry.
        QCOMPARE(h.board.Inquire(Q_CHANNEL + Q_SYNC), Q_CH3);
        QVERIFY(h.Entry(Q_CHANNEL + Q_SYNC));
        // The colour mode changes on the same digitizer while the page is open. The refresh must
        // rebuild the input list and disable the sync list, not just reselect an entry.
        h.board.UpdateFormat(MemoryDcf({{"DIG_COLOR", Q_MONOCHROME}}));
        page->RefreshQuiet();
        QCOMPARE(Entries(input), (QStringList{"Default", "0", "1", "2", "3"}));
        QVERIFY(!sync->isEnabled());
    }

    void aDravioInYcOnAnotherBoardTypeOffersNoInput()
    {
        // Board type 61 is neither 60 nor 70, the types with Y/C inputs, so the list is empty. The
        // 0 keeps the family's own system type.
        SheetHarness h({"qordravio.so", "DRAVIO", 0, 61}, "Q_NTSC_YC");
        auto* page = h.Show(new CDigPPChannelDravio);
        QVERIFY(Entries(Item<QComboBox>(page, IDC_INPUT)).isEmpty());
    }

    void theZelmarSyncListIsChosenFromTheChannelAtFirst()
    {
        SheetHarness h(kZelmar, MemoryDcf({{"DIG_COLOR", Q_MONO8_VIA_RGB}}), Q_MEMORY_DCF);
        // Must come before the page is shown, since the first sync list depends on the channel
        // then selected.
        QdigChannel(h.board.digitizer, Q_CH1);
        auto* page = h.Show(new CDigPPChannelZelmar);
        QCOMPARE(Entries(Item<QComboBox>(page, IDC_SYNC)), (QStringList{"0", "1", "2", "3"}));
        QCOMPARE(Item<QComboBox>(page, IDC_INPUT)->currentText(), QString("1"));
    }

    void uncheckingTheLastHalvikBoxKeepsChannel0()
    {
        SheetHarness h(kHalvik, "Q_PAL_RGB");
        auto* page = h.Show(new CDigPPChannelHal);
        QVERIFY(Item<QWidget>(page, IDC_INPUT_OTHER)->isHidden());
        Item<QCheckBox>(page, 1057)->click();
        QCOMPARE(h.board.Inquire(Q_CHANNEL), Q_CH1);
        Item<QCheckBox>(page, 1143)->click();
        QCOMPARE(h.board.Inquire(Q_CHANNEL), Q_CH1 | Q_CH2);
        // Both boxes are cleared in turn. When the last one goes, the page checks channel 0's box
        // itself, so the digitizer is left with a channel.
        Item<QCheckBox>(page, 1057)->click();
        Item<QCheckBox>(page, 1143)->click();
        QVERIFY(Item<QCheckBox>(page, 1054)->isChecked());
        QCOMPARE(h.board.Inquire(Q_CHANNEL), Q_CH0);
        // All the clicks set the same kind and type, so they replace one another in a single
        // entry.
        QCOMPARE(h.sheet->Controller().Journal().Count(), size_t(1));
        QVERIFY(Item<QWidget>(page, IDC_SYNC)->isEnabled());
    }

    void theTarselTvPageOffersTheTunerForCompositeAndRs170Only()
    {
        {
            // The inner scope frees this board and its sheet before the next harness is allocated.
            SheetHarness ccir({"qortar2cl.so", "TAR2CL", 15, 21}, "Q_CCIR");
            auto* page = ccir.Show(new CDigPPChannelTarTV);
            QCOMPARE(Entries(Item<QComboBox>(page, IDC_INPUT_OTHER)), QStringList{"RCA"});
        }
        SheetHarness h({"qortar2cl.so", "TAR2CL", 15, 21}, "Q_NTSC");
        auto* page = h.Show(new CDigPPChannelTarTV);
        auto* input = Item<QComboBox>(page, IDC_INPUT_OTHER);
        QCOMPARE(Entries(input), (QStringList{"RCA", "TV"}));
        // A digitizer on no listed input shows the tuner.
        QCOMPARE(input->currentText(), QString("TV"));
        auto* edit = Item<QLineEdit>(page, 1138);
        QVERIFY(edit->isEnabled());
        Pick(input, "RCA");
        QVERIFY(!edit->isEnabled());
        QCOMPARE(h.board.Inquire(Q_CHANNEL), Q_CH0);
        Pick(input, "TV");
        QVERIFY(edit->isEnabled());
        QCOMPARE(h.board.Inquire(Q_CHANNEL), Q_TUNER_CHANNEL);
        // Switching to the tuner starts it at channel 2, the lower end of the spin control's
        // range.
        QCOMPARE(h.board.Inquire(Q_TUNER_CHANNEL), 2);
        // Choosing an input is a digitizer change for the sheet: the journal starts again.
        QCOMPARE(h.JournalCount(), size_t(0));
        // Two steps stand for typing 12 a digit at a time; the second text must replace the value
        // taken from the first.
        edit->setText("1");
        edit->setText("12");
        QCOMPARE(h.board.Inquire(Q_TUNER_CHANNEL), 12);
        // One above the limit: the page writes 126 back into the edit and sends the same number to
        // the digitizer.
        edit->setText("127");
        QCOMPARE(edit->text(), QString("126"));
        QCOMPARE(h.board.Inquire(Q_TUNER_CHANNEL), 126);
        Item<QRadioButton>(page, 1083)->click();
        QCOMPARE(h.board.Inquire(Q_TUNER_BAND), Q_CABLE);
        // The tuner's band and channel are channel settings: one entry.
        QCOMPARE(h.JournalCount(), size_t(1));
        // The band is stored as type plus value in one number, and it replaces the channel number
        // recorded before it.
        QCOMPARE(h.Entry(Q_CHANNEL)->value, double(Q_TUNER_BAND + Q_CABLE));
        auto* spin = Item<CUpDownCtrl>(page, 1097);
        QCOMPARE(spin->GetLower(), 2);
        QCOMPARE(spin->GetUpper(), 126);
    }

    void theTarselRgbPageAddsTheSignalBitThroughRgb()
    {
        SheetHarness h({"qortar2cl.so", "TAR2CL", 15, 22}, "Q_NTSC_RGB");
        auto* page = h.Show(new CDigPPChannelTarRGB);
        auto* input = Item<QComboBox>(page, IDC_INPUT_OTHER);
        QCOMPARE(Entries(input), QStringList{"RGB"});
        // The single entry must be selected as well as listed, which shows that the digitizer's
        // channel was matched to it.
        QCOMPARE(input->currentIndex(), 0);
        QVERIFY(Item<QWidget>(page, IDC_SYNC)->isEnabled());
        QVERIFY(Item<QWidget>(page, 1138)->isHidden());
    }

    void theTarselYcPageOffersYc()
    {
        SheetHarness h(kTarsel, "Q_NTSC_YC");
        auto* page = h.Show(new CDigPPChannelTar);
        auto* input = Item<QComboBox>(page, IDC_INPUT_OTHER);
        QCOMPARE(Entries(input), QStringList{"YC"});
        QCOMPARE(input->currentIndex(), 0);
    }

private:
    std::unique_ptr<quillon::GuiBridge> m_bridge;
};

QTEST_MAIN(ChannelPagesTest)
#include "ChannelPagesTest.moc"
