// The family sheets: their pages at the first build and at a re-sync,
// help, the journal written on a double click, the setting-changed notice,
// and the window the entry point makes in each mode.
#include <QDesktopServices>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <filesystem>

#include "KnobsetQtSupport.h"
#include "knobset/Knobset.h"
#include "knobset/ui/DigitizerControl.h"
#include "knobset/ui/MDIKnobsetWnd.h"
#include "platform/ProgramDir.h"
#include "tests/platform/TempDir.h"
#include "tests/platform/qt/QtTestSupport.h"

using namespace knobsettest;
using Classes = std::vector<std::string>;

// The test table's addColumn and QFETCH look a type up by its meta-type, so BoardSpec is declared
// here, at global scope and ahead of both uses.
Q_DECLARE_METATYPE(knobsettest::BoardSpec)

// A program window that takes the sheet's notices.
class NoticeTaker : public QWidget {
    Q_OBJECT

public:
    // Nothing in this file calls it directly. Q_INVOKABLE makes it reachable by name through the
    // meta-object, so a changed name or parameter type would still compile here and the notices
    // would no longer arrive.
    Q_INVOKABLE void OnKnobsetMessage(uint msg, qulonglong wParam, qlonglong lParam)
    {
        notices.push_back({msg, wParam, lParam});
    }
    struct Notice {
        uint msg;
        qulonglong wParam;
        qlonglong lParam;
    };
    // Kept in order of arrival; the notice test compares the first entry with the second.
    std::vector<Notice> notices;
};

// Records the help pages opened.
class HelpViewer : public QObject {
    Q_OBJECT

public:
    // From here on QDesktopServices hands file URLs to the slot named in the string instead of the
    // desktop, so the string has to match the name of Open below. The handler is global to the
    // process; the destructor takes it out again.
    HelpViewer() { QDesktopServices::setUrlHandler("file", this, "Open"); }
    ~HelpViewer() override { QDesktopServices::unsetUrlHandler("file"); }
    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened << url; }
};

// Qt Test runs the private slots as tests in the order they are declared, and a slot ending in
// _data supplies the rows of its namesake. Each test builds its own board and sheet; what they
// share is the bridge and the program file override, both set once for the whole run.
class SheetTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test. The override makes the program file end in Ovalis, the same
    // name the help test later expects as the help folder of a board without a family help.
    void initTestCase()
    {
        m_bridge = std::make_unique<quillon::GuiBridge>();
        quillon::SetProgramFileOverride(std::filesystem::path(KNOBSET_TEST_BIN_DIR) / "Ovalis");
    }
    // Undoes initTestCase in reverse order: the override goes first, then the bridge.
    void cleanupTestCase()
    {
        quillon::SetProgramFileOverride({});
        m_bridge.reset();
    }

    // A row holds the board, its format, the mask of pages asked for and the classes expected from
    // left to right. 0xFFFF asks for the full set, smaller masks for a part of it. The fourth
    // value of a spec is the board type, as the Fennix loop shows.
    void eachFamilyHasItsPagesInTabOrder_data()
    {
        QTest::addColumn<BoardSpec>("spec");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("flags");
        QTest::addColumn<Classes>("pages");
        const BoardSpec other = {"qorbri.so", "BRI", 99};
        // System type 99 belongs to no family, so the sheet falls back to the four general page
        // classes without a family suffix.
        QTest::newRow("another system type") << other << "Q_DEFAULT" << 0xFFFF
                                             << Classes{"CDigPPChannel", "CDigPPWindow", "CDigPPControl", "CDigPPRefBW"};
        QTest::newRow("Tarsel") << kTarsel << "Q_RS170" << 0xFFFF
                                << Classes{"CDigPPChannelTar", "CDigPPWindowTar", "CDigPPControlTar",
                                           "CDigPPControlTar1", "CDigPPRefCB"};
        // Against the Tarsel row above, board type 22 swaps the channel page for its RGB form, and
        // the format leaves no CDigPPRef page at the end: four pages instead of five.
        QTest::newRow("Tarsel RGB, a format without reference")
            << BoardSpec{"qortar2cl.so", "TAR2CL", 15, 22} << "Q_ASYNC_ONLY" << 0xFFFF
            << Classes{"CDigPPChannelTarRGB", "CDigPPWindowTar", "CDigPPControlTar", "CDigPPControlTar1"};
        // CDigPPControlBri1 stands twice because two tabs are made from one class. The comparison
        // is by position and count, so dropping the duplicate would fail the row.
        QTest::newRow("Brinto") << kBrinto << "Q_DEFAULT" << 0xFFFF
                                << Classes{"CDigPPWindow",      "CDigPPControlBri",  "CDigPPControlBri3",
                                           "CDigPPControlBri2", "CDigPPControlBri1", "CDigPPControlBri1",
                                           "CDigPPChannel",     "CDigPPRefBW"};
        QTest::newRow("Halvik RGB") << kHalvik << "Q_PAL_RGB" << 0xFFFF
                                    << Classes{"CDigPPWindow",      "CDigPPControlHal",  "CDigPPControlHal3",
                                               "CDigPPControlBri2", "CDigPPControlHal1", "CDigPPControlHal1",
                                               "CDigPPChannelHal",  "CDigPPRefRGB"};
        // 0x03 has two bits set and yet one page comes out: a set bit asks for a page but does not
        // guarantee one on each board type.
        QTest::newRow("Halvik 35") << BoardSpec{"qorhal.so", "HAL", 0, 35} << "Q_DEFAULT" << 0x03
                                   << Classes{"CDigPPChannelHal"};
        QTest::newRow("Fennix") << kFennix << "Q_RS170" << 0xFFFF
                                << Classes{"CDigPPWindow",      "CDigPPControlFen",  "CDigPPControlFen3",
                                           "CDigPPChannelFen",  "CDigPPRefCB",       "CDigPPControlFen2",
                                           "CDigPPControlFen1", "CDigPPControlFen1", "CDigPPControlFen4"};
        // The board type goes into the row name ("Fennix 21", "Fennix 27", "Fennix 539"), so a
        // failure tells which of the three broke. The mask 0x60 again has two bits and gives one
        // page.
        for (int32_t boardType : {21, 27, 539})
            QTest::addRow("Fennix %d", boardType) << BoardSpec{"qorfen2.so", "FEN2", 0, boardType} << "Q_RS170" << 0x60
                                                  << Classes{"CDigPPControlFen2"};
        QTest::newRow("Zelmar") << kZelmar << "Q_NTSC" << 0xFFFF
                                << Classes{"CDigPPWindow",        "CDigPPControlFen", "CDigPPControlZelmar3",
                                           "CDigPPChannelZelmar", "CDigPPRefHSCB",    "CDigPPControlZelmar2"};
        QTest::newRow("Dravio") << kDravio << "Q_PAL_RGB" << 0xFFFF
                                << Classes{"CDigPPWindow", "CDigPPControlDravio", "CDigPPChannelDravio", "CDigPPRefRGB",
                                           "CDigPPControlDravioTrigger", "CDigPPControlDravioGrabDirection"};
        QTest::newRow("IEEE-1394") << k1394 << "Q_DEFAULT" << 0xFFFF
                                   << Classes{"CDigPPControl1394",      "CDigPPControl1394_Picture",
                                              "CDigPPControl1394_Lens", "CDigPPControl1394_Misc",
                                              "CDigPPWindow",           "CDigPPControl1394_Trigger"};
        // With a partial mask the chosen pages keep the order of the full sheet: Lens and Misc are
        // third and fourth in the row above and first and second here.
        QTest::newRow("IEEE-1394 lens only") << k1394 << "Q_DEFAULT" << 0x41
                                             << Classes{"CDigPPControl1394_Lens", "CDigPPControl1394_Misc"};
    }
    // Runs once for each row. Besides the pages it checks that the sheet keeps the mask as it was
    // passed, even where fewer pages came out, and that filling the pages with the digitizer's
    // state records nothing in the journal.
    void eachFamilyHasItsPagesInTabOrder()
    {
        QFETCH(BoardSpec, spec);
        QFETCH(QString, format);
        QFETCH(int, flags);
        QFETCH(Classes, pages);
        SheetHarness h(spec, format.toStdString());
        h.Build(flags);
        QCOMPARE(h.PageClasses(), pages);
        QCOMPARE(h.sheet->GetPageFlags(), flags);
        QCOMPARE(h.JournalCount(), size_t(0));
    }

    void aTarselTunerChannelAddsTheSoundPage()
    {
        SheetHarness h({"qortar2cl.so", "TAR2CL", 15, 24}, "Q_NTSC+Q_VCR");
        // The tuner channel is set before Build, so that the first choice of pages already sees
        // it.
        QdigChannel(h.board.digitizer, Q_TUNER_CHANNEL + 5);
        h.Build();
        // The extra parentheses keep the preprocessor from splitting the braced list at its commas
        // into separate macro arguments.
        QCOMPARE(h.PageClasses(), (Classes{"CDigPPChannelTarTV", "CDigPPWindowTar", "CDigPPControlTar",
                                           "CDigPPControlTar1", "CDigPPRefHSCB", "CDigPPRefSound"}));
        // The input chosen on the TV page re-syncs the sheet: no tuner, no sound page.
        h.sheet->SetActivePage(0);
        Pick(Item<QComboBox>(h.sheet->GetPage(0), 1004), "RCA");
        QCOMPARE(h.PageClasses().back(), std::string("CDigPPRefHSCB"));
    }

    void aTarselResyncToAFormatWithoutReferenceRemovesIt()
    {
        SheetHarness h(kTarsel, "Q_RS170");
        h.Build();
        // Index 3 is the last page that stays. The sheet starts with five pages and the reference
        // sits behind it at index 4, so removing that one must not move the selection.
        h.sheet->SetActivePage(3);
        h.board.Reallocate(MemoryDcf({}));
        // The handle is read after the reallocation, so the message gives the sheet the digitizer
        // now in use.
        quillon::SendMessage(*h.sheet, WM_KNOBSET_SETDIGITIZER, h.board.digitizer);
        QCOMPARE(h.PageClasses(), (Classes{"CDigPPChannelTar", "CDigPPWindowTar", "CDigPPControlTar", "CDigPPControlTar1"}));
        QCOMPARE(h.sheet->GetActiveIndex(), 3);
    }

    void digitalInputShowsNoChannelPageAndAResyncRemovesTheReference()
    {
        struct Case {
            BoardSpec spec;
            // Whether the first build still has a reference page with digital input. Brinto is the
            // one family here that leaves it out from the start.
            bool referenceAtFirst;
        };
        for (const Case& c : {Case{kFennix, true}, Case{kZelmar, true}, Case{kDravio, true}, Case{kHalvik, true},
                              Case{kBrinto, false}}) {
            // DIG_INPUT 0 makes the input digital; the 1 used further down makes it analog.
            SheetHarness h(c.spec, MemoryDcf({{"DIG_INPUT", 0}}), Q_MEMORY_DCF);
            h.Build();
            Classes first = h.PageClasses();
            bool reference = false;
            for (const std::string& page : first) {
                QVERIFY(page.find("Channel") == std::string::npos);
                // A result of 0 means the name starts with CDigPPRef, which covers the reference
                // pages of the different families.
                reference = reference || page.find("CDigPPRef") == 0;
            }
            QCOMPARE(reference, c.referenceAtFirst);
            // The last page is made active on purpose. When the re-sync takes the reference away,
            // a sheet of n pages has n-1 left, so the old index n-1 no longer exists and the
            // selection has to move to the new last page.
            h.sheet->SetActivePage(static_cast<int>(first.size()) - 1);
            quillon::SendMessage(*h.sheet, WM_KNOBSET_REALLOC, 0);
            Classes later = h.PageClasses();
            for (const std::string& page : later) QVERIFY(page.find("CDigPPRef") == std::string::npos);
            QCOMPARE(h.sheet->GetActiveIndex(), h.sheet->GetPageCount() - 1);
            // The digitizer is reallocated for analog input: channel and reference come back at the end.
            h.board.Reallocate(MemoryDcf({{"DIG_INPUT", 1}}));
            quillon::SendMessage(*h.sheet, WM_KNOBSET_SETDIGITIZER, h.board.digitizer);
            Classes analog = h.PageClasses();
            // Two more than before: the channel page and the reference. They are appended in that
            // order, unlike in a first build, where Fennix for example has its channel page fourth
            // and further control pages after the reference.
            QCOMPARE(analog.size(), later.size() + 2);
            QVERIFY(analog[analog.size() - 2].find("Channel") != std::string::npos);
            QVERIFY(analog.back().find("CDigPPRef") == 0);
        }
    }

    // Board type 33 leaves the reference out at the first build although the mask asks for it. The
    // sheet remembers the mask, so the re-sync caused by the reallocated query can add the page
    // afterwards.
    void aHalvik33GetsItsReferenceAtTheFirstResync()
    {
        SheetHarness h({"qorhal.so", "HAL", 0, 33});
        h.Build(0x01 | 0x04);
        QCOMPARE(h.PageClasses(), Classes{"CDigPPWindow"});
        quillon::SendMessage(*h.sheet, WM_KNOBSET_QUERY, KNOBSET_QUERY_REALLOCATED, 0);
        QCOMPARE(h.PageClasses(), (Classes{"CDigPPWindow", "CDigPPRefBW"}));
    }

    void aPageActivatedAgainShowsTheDigitizersNewState()
    {
        SheetHarness h(kHalvik);
        // For this family the mask 0x08 puts the page with the scale boxes at index 0. The journal
        // and notice tests below build the same sheet.
        h.Build(0x08);
        // The pointer is kept across the refresh, so the existing box has to take the new value; a
        // page built anew would not satisfy the check.
        auto* scaleX = Item<QComboBox>(h.sheet->GetPage(0), CDigPPControl::IDC_SCALE_X);
        QCOMPARE(scaleX->currentText(), QString("1"));
        // The scale is changed behind the sheet's back, directly on the digitizer. The box shows 1
        // until the refresh query makes the page read the state again: 0.25 becomes "1/4". That is
        // no choice of the user, so the journal stays empty.
        QdivIdedizi(h.board.digitizer, Q_GRAB_SCALE_X, 0.25);
        quillon::SendMessage(*h.sheet, WM_KNOBSET_QUERY, KNOBSET_QUERY_REFRESH, 0);
        QCOMPARE(scaleX->currentText(), QString("1/4"));
        QCOMPARE(h.JournalCount(), size_t(0));
    }

    void f1OpensTheFamilysHelpAtThePagesTopic()
    {
        // Made before the sheets and outside their blocks, so one handler collects both help pages
        // and the count of two covers them together.
        HelpViewer viewer;
        {
            SheetHarness h(kTarsel, "Q_RS170");
            h.Build();
            // Index 2 is CDigPPControlTar; its topic is the fragment t234 checked below.
            h.sheet->SetActivePage(2);
            QCOMPARE(quillon::SendMessage(*h.sheet, WM_HELP), 1);
        }
        {
            // A board of no family has no help folder of its own, so the index page in the
            // program's folder is opened instead.
            SheetHarness base({"qorbri.so", "BRI", 99});
            base.Build();
            QCOMPARE(quillon::SendMessage(*base.sheet, WM_HELP), 1);
        }
        QCOMPARE(viewer.opened.size(), 2);
        QVERIFY(viewer.opened[0].path().endsWith("/help/TARSEL/pages.html"));
        QCOMPARE(viewer.opened[0].fragment(), QString("t234"));
        QVERIFY(viewer.opened[1].path().endsWith("/help/Ovalis/index.html"));
    }

    void aDoubleClickWritesKnobcodeEvenWithAnEmptyJournal()
    {
        quillon::test::TempDir dir;
        const std::filesystem::path old = std::filesystem::current_path();
        // The journal goes to Knobcode.c in the current folder, so the test moves into a temporary
        // one first.
        std::filesystem::current_path(dir.Path());
        {
            SheetHarness h(kHalvik);
            h.Build(0x08);
            QWidget* page = h.sheet->GetPage(0);
            QTest::mouseDClick(page, Qt::LeftButton, {}, QPoint(2, 2));
            // Nothing has been changed yet, so the file holds just the heading comment and an
            // empty line. An empty journal still has to produce the file.
            QCOMPARE(quillon::test::ReadFile(dir / "Knobcode.c"), std::string("/* Quillon generated digitizer settings */\n\n"));
            Pick(Item<QComboBox>(page, CDigPPControl::IDC_SCALE_X), "1/2");
            QTest::mouseDClick(page, Qt::LeftButton, {}, QPoint(2, 2));
        }
        // The working folder is put back ahead of the last check, which reads the file through the
        // path of dir and does not depend on it.
        std::filesystem::current_path(old);
        // The choice "1/2" is written as the number 0.500000 in a call. The text is searched for
        // the line and not compared whole, since the heading stands in the same file.
        QVERIFY(quillon::test::ReadFile(dir / "Knobcode.c").find("QdivIdedizi(QorDigitizer, 4011, 0.500000) ;\n") !=
                std::string::npos);
    }

    void eachRecordedSettingIsPostedToTheParent()
    {
        NoticeTaker parent;
        SheetHarness h(kHalvik);
        // Qt::Dialog keeps the sheet a window of its own although it now has a parent.
        h.sheet->setParent(&parent, Qt::Dialog);
        h.Build(0x08);
        auto* page = h.sheet->GetPage(0);
        auto* x = Item<QComboBox>(page, CDigPPControl::IDC_SCALE_X);
        Pick(x, "1/2");
        // A second choice for the same setting. It sends its own notice, but with the same id in
        // lParam as the first: the journal entry is kept and not doubled.
        Pick(x, "1/4");
        // The notices are posted, so they arrive once the event loop runs. QTRY_COMPARE runs it
        // while it waits; a plain QCOMPARE would see an empty list.
        QTRY_COMPARE(parent.notices.size(), size_t(2));
        QCOMPARE(parent.notices[0].msg, uint(WM_KNOBSET_SETTINGCHANGED));
        QCOMPARE(parent.notices[0].wParam, 1ull);
        QCOMPARE(parent.notices[1].lParam, parent.notices[0].lParam);
        QCOMPARE(parent.notices[0].lParam, qlonglong(h.Entry(Q_GRAB_SCALE_X)->id));
        // A QWidget deletes its children, so the sheet is taken away from the parent before both
        // are destroyed.
        h.sheet->setParent(nullptr);
    }

    // The window of each mode.
    void aModelessSheetOnlyHidesWhenClosed()
    {
        SimulatedBoard board(kHalvik);
        QWidget owner;
        const int32_t handle = knobset::CreateControl(board.system, board.digitizer, 0xFFFF, KNOBSET_MODE_MODELESS, &owner);
        // A QPointer turns null when its widget is deleted. That is how the checks below tell a
        // hidden window from a destroyed one; a raw pointer would look the same in both cases.
        QPointer<QWidget> window = knobset::WindowFromHandle(handle);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->parentWidget(), &owner);
        QVERIFY(window->isWindow());
        // A modeless sheet has its OK button hidden; the modal test at the end expects the
        // opposite.
        QVERIFY(!quillon::GetDlgItem(window, IDOK)->isVisibleTo(window));
        // Closing hides the window and leaves the object alive. It goes away at DestroyWindow,
        // which still finds it by the same handle.
        window->close();
        QVERIFY(window);
        QVERIFY(!window->isVisible());
        QCOMPARE(knobset::SendToWindow(handle, WM_KNOBSET_ENUMSETTINGS, 0, 0), 0);
        knobset::DestroyWindow(handle);
        QVERIFY(!window);
        QVERIFY(!knobset::WindowFromHandle(handle));
        // After DestroyWindow the number leads to no window, and a message sent to it is answered
        // with 0.
        QCOMPARE(knobset::SendToWindow(handle, WM_KNOBSET_REALLOC, 0, 0), 0);
    }

    void anMdiFrameHoldsTheSheetAndPassesAllButQueries()
    {
        SimulatedBoard board(kHalvik);
        QMainWindow frame;
        // Not deleted here: setCentralWidget makes the frame its owner.
        auto* area = new QMdiArea;
        frame.setCentralWidget(area);
        frame.show();
        const int32_t handle = knobset::CreateControl(board.system, board.digitizer, 0xFFFF, KNOBSET_MODE_MDI, &frame);
        auto* child = qobject_cast<CMDIKnobsetWnd*>(knobset::WindowFromHandle(handle));
        QVERIFY(child);
        QCOMPARE(child->windowTitle(), QString("Digitizer Control"));
        QCOMPARE(area->subWindowList().size(), 1);
        QVERIFY(child->GetSheet());
        QCOMPARE(knobset::SendToWindow(handle, WM_KNOBSET_SETDIGITIZER, board.digitizer, 0), 1);
        // The sheet answers this query with 77, the value it was sent, as the next line shows.
        // Through the handle the answer is 0, so the MDI window keeps queries to itself while it
        // passes on the SETDIGITIZER above.
        QCOMPARE(knobset::SendToWindow(handle, WM_KNOBSET_QUERY, KNOBSET_QUERY_TYPE, 77), 0);
        QCOMPARE(quillon::SendMessage(*child->GetSheet(), WM_KNOBSET_QUERY, KNOBSET_QUERY_TYPE, 77), 77);
        child->close();
        QVERIFY(!child->isVisible());
        // The closed child is hidden but still belongs to the area; DestroyWindow is what takes it
        // out of the list.
        QCOMPARE(area->subWindowList().size(), 1);
        knobset::DestroyWindow(handle);
        QCOMPARE(area->subWindowList().size(), 0);
    }

    // The owner is a plain widget without an MDI area. The handle then stands for the sheet itself
    // as a window of its own, with no CMDIKnobsetWnd around it.
    void anMdiModeWithoutMdiParentGivesAModelessSheet()
    {
        SimulatedBoard board(kHalvik);
        QWidget owner;
        const int32_t handle = knobset::CreateControl(board.system, board.digitizer, 0xFFFF, KNOBSET_MODE_MDI, &owner);
        QWidget* window = knobset::WindowFromHandle(handle);
        QVERIFY(qobject_cast<CKnobset*>(window));
        QVERIFY(window->isWindow());
        knobset::DestroyWindow(handle);
    }

    void aChildSheetFillsItsParent()
    {
        SimulatedBoard board(kHalvik);
        QWidget parent;
        // The parent gets its size before the sheet is made, because the sheet is expected to fill
        // 700 by 500 as soon as CreateControl returns.
        parent.resize(700, 500);
        parent.show();
        const int32_t handle = knobset::CreateControl(board.system, board.digitizer, 0xFFFF, KNOBSET_MODE_CHILD, &parent);
        QWidget* window = knobset::WindowFromHandle(handle);
        QVERIFY(!window->isWindow());
        QCOMPARE(window->parentWidget(), &parent);
        QCOMPARE(window->pos(), QPoint(0, 0));
        QCOMPARE(window->size(), QSize(700, 500));
        QVERIFY(window->isVisible());
        knobset::DestroyWindow(handle);
    }

    void aModalSheetAnswersZeroAfterItsRun()
    {
        SimulatedBoard board(kHalvik);
        bool shown = false;
        // Set up before CreateControl, which does not return until the dialog has ended. The
        // function runs meanwhile with the modal window, checks it and accepts it.
        quillon::test::ModalAnswerer answer([&shown](QWidget* modal) {
            shown = qobject_cast<CKnobset*>(modal) != nullptr;
            QVERIFY(quillon::GetDlgItem(modal, IDOK)->isVisibleTo(modal));
            static_cast<QDialog*>(modal)->accept();
        });
        // The window is gone when the call returns, so there is no handle to give and the answer
        // is 0.
        QCOMPARE(knobset::CreateControl(board.system, board.digitizer, 0xFFFF, KNOBSET_MODE_MODAL, nullptr), 0);
        // Without this check the test would also pass if no sheet had come up.
        QVERIFY(shown);
    }

private:
    // A pointer, so that the bridge can be made in initTestCase, once the application object
    // exists, and dropped in cleanupTestCase.
    std::unique_ptr<quillon::GuiBridge> m_bridge;
};

// Makes the application object and runs the slots. The moc output is included after it because the
// Q_OBJECT classes are defined in this source file and not in a header.
QTEST_MAIN(SheetTest)
#include "SheetTest.moc"
