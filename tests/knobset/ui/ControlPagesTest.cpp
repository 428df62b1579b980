// The control pages: scaling, start and grab modes and the field count
// reach the digitizer; the family variants narrow them.
#include <QRadioButton>

#include "KnobsetQtSupport.h"
#include "knobset/ui/PageBuilder.h"

using namespace knobsettest;

// Slots allocate a simulated board, show a control page on its sheet, change a control and compare
// what the digitizer answers, often with the journal as well. Settings made directly through
// QdivIdedizi stand for changes from outside the page, and RefreshQuiet then makes the page read
// them. The family pages derive from CDigPPControl, so its control ids serve for them too.
class ControlPagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_bridge = std::make_unique<quillon::GuiBridge>(); }
    void cleanupTestCase() { m_bridge.reset(); }

    void choicesReachTheDigitizerAndTheJournal()
    {
        SheetHarness h(kHalvik);
        // Set before the page exists, so the checked button below proves that the page reads the
        // digitizer rather than showing a fixed default.
        QdivIdedizi(h.board.digitizer, Q_GRAB_START_MODE, Q_FIELD_START_EVEN);
        auto* page = h.Show(new CDigPPControl);
        // Filling the controls from the digitizer must not count as the user's choice, or opening
        // a page would write entries of its own.
        QCOMPARE(h.JournalCount(), size_t(0));
        QVERIFY(Item<QRadioButton>(page, CDigPPControl::IDC_START_EVEN)->isChecked());
        QVERIFY(Item<QRadioButton>(page, CDigPPControl::IDC_SYNCHRONOUS)->isChecked());
        Item<QAbstractButton>(page, CDigPPControl::IDC_START_NEXT)->click();
        Item<QAbstractButton>(page, CDigPPControl::IDC_ASYNCHRONOUS)->click();
        Pick(Item<QComboBox>(page, CDigPPControl::IDC_SCALE_X), "1/2");
        Pick(Item<QComboBox>(page, CDigPPControl::IDC_SCALE_Y), "1/4");
        Item<QLineEdit>(page, CDigPPControl::IDC_FIELD_COUNT)->setText("4");
        QCOMPARE(h.board.Inquire(Q_GRAB_START_MODE), Q_FIELD_START);
        QCOMPARE(h.board.Inquire(Q_GRAB_MODE), Q_ASYNCHRONOUS);
        QCOMPARE(h.board.InquireDouble(Q_GRAB_SCALE_X), 0.5);
        QCOMPARE(h.board.InquireDouble(Q_GRAB_SCALE_Y), 0.25);
        QCOMPARE(h.board.Inquire(Q_GRAB_FIELD_NUM), 4);
        // One entry for each setting changed: start mode, grab mode, the two scales and the field
        // count.
        QCOMPARE(h.JournalCount(), size_t(5));
    }

    void aFillChoiceStaysShownWhateverTheFactor()
    {
        SheetHarness h(kHalvik);
        auto* page = h.Show(new CDigPPControl);
        auto* x = Item<QComboBox>(page, CDigPPControl::IDC_SCALE_X);
        Pick(x, "Fill display");
        QCOMPARE(h.board.InquireDouble(Q_GRAB_SCALE_X), double(Q_FILL_DISPLAY));
        // A factor of 0.5 has its own entry, "1/2", yet the refresh must leave the fill choice
        // standing once it was picked.
        QdivIdedizi(h.board.digitizer, Q_GRAB_SCALE_X, 0.5);
        page->RefreshQuiet();
        QCOMPARE(x->currentText(), QString("Fill display"));
        QdivIdedizi(h.board.digitizer, Q_GRAB_SCALE_Y, 0.125);
        page->RefreshQuiet();
        // A factor not in the list.
        QCOMPARE(Item<QComboBox>(page, CDigPPControl::IDC_SCALE_Y)->currentIndex(), -1);
    }

    // Rows for the test below. The family column selects the page: 0 is the base page, 1 Fennix
    // and 2 Dravio. The base page holds the count between 1 and 32, so 40 becomes 32 and 0 becomes
    // 1; the other two stop at 2.
    void theFieldCountIsHeldToThePagesLimit_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        QTest::newRow("base 40") << 0 << "40" << 32;
        QTest::newRow("base 0") << 0 << "0" << 1;
        QTest::newRow("Fennix 40") << 1 << "40" << 2;
        QTest::newRow("Dravio 40") << 2 << "40" << 2;
    }
    void theFieldCountIsHeldToThePagesLimit()
    {
        QFETCH(int, family);
        QFETCH(QString, typed);
        QFETCH(int, count);
        SheetHarness h(kHalvik);
        // The cast gives the branches a common type. Pointers to two sibling classes can't be
        // combined by the conditional operator, but both convert to the base page.
        CDigPPControl* page = family == 0   ? h.Show(new CDigPPControl)
                              : family == 1 ? static_cast<CDigPPControl*>(h.Show(new CDigPPControlFen))
                                            : h.Show(new CDigPPControlDravio);
        auto* edit = Item<QLineEdit>(page, CDigPPControl::IDC_FIELD_COUNT);
        edit->setText(typed);
        QCOMPARE(edit->text(), QString::number(count));
        // The corrected number is left selected, so the next digit typed replaces it instead of
        // being added to it.
        QCOMPARE(edit->selectedText(), QString::number(count));
        QCOMPARE(h.board.Inquire(Q_GRAB_FIELD_NUM), count == 2 ? 2 : count);
    }

    // The spin control and the edit have separate limits. On the Fennix page the spin control may
    // go up to 32, but the edit still pulls the count back to 2.
    void theUpDownControlStopsAt32()
    {
        SheetHarness h(kHalvik);
        auto* page = h.Show(new CDigPPControlFen);
        auto* spin = Item<CUpDownCtrl>(page, CDigPPControl::IDC_FIELD_SPIN);
        QCOMPARE(spin->GetUpper(), 32);
        auto* edit = Item<QLineEdit>(page, CDigPPControl::IDC_FIELD_COUNT);
        edit->setText("31");
        QCOMPARE(edit->text(), QString("2"));
        // A step up from 2 is within the spin control's range, so it is the edit's own limit that
        // restores 2.
        spin->Step(1);
        QCOMPARE(edit->text(), QString("2"));
        auto* base = new CDigPPControl;
        h.Show(base);
        auto* baseEdit = Item<QLineEdit>(base, CDigPPControl::IDC_FIELD_COUNT);
        baseEdit->setText("31");
        Item<CUpDownCtrl>(base, CDigPPControl::IDC_FIELD_SPIN)->Step(1);
        // The first step takes 31 to 32; this second one must have no effect.
        Item<CUpDownCtrl>(base, CDigPPControl::IDC_FIELD_SPIN)->Step(1);
        QCOMPARE(baseEdit->text(), QString("32"));
        QCOMPARE(h.board.Inquire(Q_GRAB_FIELD_NUM), 32);
    }

    void theFieldCountNeedsInterlacedScanning()
    {
        // This board's default format is not interlaced, so a count of fields has no use and the
        // edit is disabled.
        SheetHarness progressive(k1394);
        auto* page = progressive.Show(new CDigPPControl);
        QVERIFY(!Item<QLineEdit>(page, CDigPPControl::IDC_FIELD_COUNT)->isEnabled());
        SheetHarness interlaced(kHalvik);
        auto* other = interlaced.Show(new CDigPPControl);
        QVERIFY(Item<QLineEdit>(other, CDigPPControl::IDC_FIELD_COUNT)->isEnabled());
    }

    void theBrintoAxesScaleTogetherExceptForItsPairs()
    {
        SheetHarness h(kBrinto);
        auto* page = h.Show(new CDigPPControlBri);
        auto* x = Item<QComboBox>(page, CDigPPControl::IDC_SCALE_X);
        auto* y = Item<QComboBox>(page, CDigPPControl::IDC_SCALE_Y);
        // Picking one axis moves the other with it, and the pair is recorded as a single
        // Q_GRAB_SCALE entry.
        Pick(y, "1/4");
        QCOMPARE(x->currentText(), QString("1/4"));
        QCOMPARE(h.board.InquireDouble(Q_GRAB_SCALE_X), 0.25);
        QCOMPARE(h.board.InquireDouble(Q_GRAB_SCALE_Y), 0.25);
        QVERIFY(h.Entry(Q_GRAB_SCALE));
        Pick(y, "1");
        // With Y at 1, an X of 1/2 is one of the pairs the page accepts as it stands. Y keeps 1.0,
        // and the change is recorded for X alone, under Q_GRAB_SCALE_X.
        Pick(x, "1/2");
        QCOMPARE(h.board.InquireDouble(Q_GRAB_SCALE_X), 0.5);
        QCOMPARE(h.board.InquireDouble(Q_GRAB_SCALE_Y), 1.0);
        QVERIFY(h.Entry(Q_GRAB_SCALE_X));
        QVERIFY(!h.Entry(Q_GRAB_SCALE_Y));
    }

    void theTarselPageOffersNoNextFieldAndNoScalingInRgb()
    {
        {
            SheetHarness h(kTarsel, "Q_NTSC_RGB");
            // Puts the digitizer in a mode the page does not offer. The button must show that
            // state by being checked, while staying disabled so that it can't be chosen.
            QdivIdedizi(h.board.digitizer, Q_GRAB_START_MODE, Q_FIELD_START);
            auto* page = h.Show(new CDigPPControlTar);
            auto* next = Item<QRadioButton>(page, CDigPPControl::IDC_START_NEXT);
            QVERIFY(!next->isEnabled());
            QVERIFY(next->isChecked());
            auto* x = Item<QComboBox>(page, CDigPPControl::IDC_SCALE_X);
            QVERIFY(!x->isEnabled());
            QCOMPARE(x->currentText(), QString("1"));
        }
        // The same page in a monochrome format shows that scaling is switched off by RGB and not
        // by the board family.
        SheetHarness mono(kTarsel, "Q_RS170");
        auto* other = mono.Show(new CDigPPControlTar);
        QVERIFY(Item<QComboBox>(other, CDigPPControl::IDC_SCALE_X)->isEnabled());
    }

private:
    std::unique_ptr<quillon::GuiBridge> m_bridge;
};

QTEST_MAIN(ControlPagesTest)
#include "ControlPagesTest.moc"
