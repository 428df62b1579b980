// The main window over a started application (offscreen): the status bar
// and its messages from any thread, the flash window's periods, the stored
// placement, the toolbars, the "Active System" combo, the menus of the
// active frame, the context menu, the document-modified notice, and the
// close with its hard-close road.

#include "ShellTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTimer>

#include <thread>

#include "app/AppStrings.h"
#include "app/core/MainWindowTarget.h"
#include "app/core/System.h"
#include "app/core/SystemManager.h"
#include "app/ui/CommandActions.h"
#include "app/ui/FlashWnd.h"
#include "app/ui/HistoryCombo.h"
#include "app/ui/MDIChildFrame.h"
#include "app/ui/MenuResources.h"
#include "app/ui/QuillonStatusBar.h"
#include "app/ui/QuillonToolBar.h"
#include "platform/qt/Colors.h"
#include "tests/platform/qt/QtTestSupport.h"

using shelltest::GuiAppRun;

namespace {

// Passes the address of the string's own characters without a copy, so the string must stay alive
// and unchanged until the message has been handled.
quillon::LParam TextParam(const std::string& text) { return reinterpret_cast<quillon::LParam>(text.c_str()); }

// The titles keep their & marks, so expected lists must be written with them, as in "&File".
QStringList MenuTitles(QMenuBar& bar)
{
    QStringList titles;
    for (QAction* action : bar.actions()) titles << action->text();
    return titles;
}

// The title must match exactly, & included. Null means that no title matched or that the entry has
// no menu. The tests look a menu up again after the active frame has changed.
QMenu* MenuOf(QMenuBar& bar, const QString& title)
{
    for (QAction* action : bar.actions()) {
        if (action->text() == title) return action->menu();
    }
    return nullptr;
}

// The command ids of a menu's visible items, 0 for a visible separator.
QList<uint32_t> VisibleItems(QMenu& menu)
{
    // Reads visibility as it stands at the moment. A test that depends on freshly updated items
    // emits the menu's aboutToShow first.
    QList<uint32_t> ids;
    for (QAction* action : menu.actions()) {
        if (action->isVisible()) ids << (action->isSeparator() ? 0 : CommandIdOf(action));
    }
    return ids;
}

// Answers the next box with the button of that text.
std::unique_ptr<quillon::test::ModalAnswerer> AnswerBox(const QString& button, QString* text = nullptr)
{
    // The answerer must exist before the box opens, because the modal box holds up the caller. A
    // modal window that is not a QMessageBox is left alone. Through the captured pointer the box's
    // text is written out, so that string has to outlive the answerer.
    return std::make_unique<quillon::test::ModalAnswerer>([button, text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) return;
        if (text) *text = box->text();
        for (QAbstractButton* candidate : box->buttons()) {
            // The mnemonic mark is removed before comparing, so "No" finds a button labelled
            // "&No". The function returns with the click, since the box may be closing and its
            // other buttons are of no more interest.
            if (candidate->text().remove('&') == button) return candidate->click();
        }
    });
}

// The flash window's fill at each of its paints.
class FillRecorder : public QObject {
public:
    explicit FillRecorder(CFlashWnd& window) : m_window(window) { window.installEventFilter(this); }
    // A filter runs before the window handles the event, so the fill is noted just ahead of each
    // paint. Returning false lets the event go on to the window, which therefore paints as usual.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) seen << m_window.CurrentFill();
        return false;
    }
    QList<QColor> seen;

private:
    CFlashWnd& m_window;
};

}  // namespace

class MainFrameTest : public QObject {
    Q_OBJECT

private slots:
    void statusBarTakesTextsFromAnyThread();
    void flashWindowCountsPeriods();
    // Qt Test pairs this with the slot of the same name without _data and runs that slot once for
    // each row added here.
    void placementParseAndClamp_data();
    void placementParseAndClamp();
    void placementRestoredAndKept();
    void toolbarsFollowSettings();
    void systemComboChoosesActiveSystem();
    void menusFollowActiveFrame();
    void contextMenuOffersMainCommands();
    void modifiedNoticeOnlyForOpenDocuments();
    void closeAsksDocumentsThenEndsLoop();
    void hardCloseWhenDeviceHangs();
    void optionsCommandsOpenTheirDialogs();
};

void MainFrameTest::statusBarTakesTextsFromAnyThread()
{
    GuiAppRun run;
    QVERIFY(run.Start());
    CQuillonStatusBar* bar = run.Frame().GetStatusBar();
    // The application and the frame must hand out the same object, or messages sent through the
    // application would miss the visible bar.
    QCOMPARE(run.app->GetStatusBar(), static_cast<quillon::MessageTarget*>(bar));
    QVERIFY(bar->GetFlashWnd());
    // The flash window lies exactly over the second pane and covers its text while a message is
    // flashing.
    QCOMPARE(bar->GetFlashWnd()->geometry(), bar->GetPane(1)->geometry());

    const std::string pane0 = "Grabbing…", pane1 = "On HAL Device 0", flash = "Device lost";
    // Written by the worker and read by the GUI thread, hence atomic.
    std::atomic<bool> done{false};
    // The strings are locals of the test and are joined with before they go, so the addresses
    // passed in the messages stay good for the worker's whole life.
    std::thread worker([&] {
        quillon::SendMessage(*bar, WM_SETSTATUSTEXT, 0, TextParam(pane0));
        quillon::SendMessage(*bar, WM_SETSTATUSTEXT2, 0, TextParam(pane1));
        quillon::SendMessage(*bar, WM_FLASHSTATUSTEXT, 0, TextParam(flash));
        done = true;
    });
    // Keeps this thread's event loop turning while the worker sends. Joining straight away would
    // block it, and messages that wait to be handled here could never finish.
    QTRY_VERIFY(done.load());
    worker.join();
    QCOMPARE(bar->GetPaneText(0), QString::fromStdString(pane0));
    QCOMPARE(bar->GetPaneText(1), QString::fromStdString(pane1));
    CFlashWnd* window = bar->GetFlashWnd();
    QVERIFY(window->isVisible());
    QCOMPARE(window->GetText(), QString::fromStdString(flash));
    QCOMPARE(window->GetMessageColour(), QColor(Qt::red));  // colour 0 is red

    run.app->FlashInfo(CMDIMainFrame::IDS_MAIN_TOOLBAR);
    // A message from the application flashes yellow, in contrast to the red of the plain message
    // above, and it replaces the running one with the count back at 0.
    QCOMPARE(window->GetMessageColour(), quillon::ToQColor(FLASH_YELLOW));
    QCOMPARE(window->GetCounter(), 0);
    const std::string empty;
    // An empty text ends the flashing: the window hides, and the counter goes to -1, which stands
    // for no message running.
    quillon::SendMessage(*bar, WM_FLASHSTATUSTEXT, FLASH_YELLOW, TextParam(empty));
    QVERIFY(!window->isVisible());
    QCOMPARE(window->GetCounter(), -1);
}

void MainFrameTest::flashWindowCountsPeriods()
{
    constexpr int kPeriodMs = 60;
    // The second argument runs ahead of the start, so the 60 ms period and the count of 3 are in
    // the profile when the flash window comes to read them.
    GuiAppRun run({}, [] {
        WriteProfileInt("Settings", AppString(1228), kPeriodMs);
        WriteProfileInt("Settings", AppString(1229), 3);
    });
    QVERIFY(run.Start());
    CFlashWnd* window = run.Frame().GetStatusBar()->GetFlashWnd();
    // Installed before the first Show, so that the first paint is recorded too.
    FillRecorder fills(*window);
    window->Show(QStringLiteral("first"), FLASH_RED);
    QCOMPARE(window->CurrentFill(), window->GetMessageColour());
    QVERIFY(window->GetAlternateColour() != window->GetMessageColour());
    // A second message during the first starts the count again.
    QTRY_COMPARE_WITH_TIMEOUT(window->GetCounter(), 1, 5000);
    // Sent after one period has been counted, so the 0 below shows a restart and not just a
    // counter that had never moved.
    window->Show(QStringLiteral("second"), FLASH_RED);
    QCOMPARE(window->GetCounter(), 0);
    QElapsedTimer shown;
    shown.start();
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 5000);
    // The lower bound is two periods, 120 ms, although the stored count is 3. That leaves a full
    // period of slack for timer inaccuracy, while a window that vanished after a single period
    // would still fail.
    QVERIFY(shown.elapsed() >= 2 * kPeriodMs);
    QCOMPARE(window->GetCounter(), -1);
    QCOMPARE(window->GetText(), QStringLiteral("second"));
    // Each period repaints in the other colour.
    QVERIFY(fills.seen.contains(window->GetMessageColour()));
    QVERIFY(fills.seen.contains(window->GetAlternateColour()));
    // Paints can also come from outside the timer, so equal neighbours are allowed. Only a change
    // of colour is checked, and it must land on one of the two expected fills.
    for (qsizetype i = 1; i < fills.seen.size(); ++i) {
        if (fills.seen[i] == fills.seen[i - 1]) continue;  // a repaint within one period
        QVERIFY(fills.seen[i] == window->GetMessageColour() || fills.seen[i] == window->GetAlternateColour());
    }
}

void MainFrameTest::placementParseAndClamp_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QRect>("clamped");  // on an 800 × 600 screen
    QTest::addColumn<uint32_t>("show");
    // The second number is the show command, and the last four are left, top, right and bottom.
    // They are corners, not a size: 410 - 10 = 400 wide and 320 - 20 = 300 high.
    QTest::newRow("inside") << "0,1,-1,-1,-1,-1,10,20,410,320" << true << QRect(10, 20, 400, 300) << SW_SHOWNORMAL;
    // The negative edges are cut to 0 while right and bottom stay, so the window shrinks from
    // 330x240 to 300x200; it is not shifted as a whole.
    QTest::newRow("left and top below 0") << "0,3,-1,-1,-8,-8,-30,-40,300,200" << true << QRect(0, 0, 300, 200)
                                          << SW_SHOWMAXIMIZED;
    // Right 1900 is cut to 800 and bottom 1200 to 600, which leaves 800 - 100 = 700 by 600 - 50 =
    // 550 with the top left corner in place.
    QTest::newRow("right and bottom beyond the screen")
        << "2,1,-1,-1,-1,-1,100,50,1900,1200" << true << QRect(100, 50, 700, 550) << SW_SHOWNORMAL;
    // Ten whole numbers are required. Nine of them, an empty text, or a tenth field that is not a
    // number are all refused, with no partial result.
    QTest::newRow("nine numbers") << "0,1,-1,-1,-1,-1,10,20,410" << false << QRect() << 0u;
    QTest::newRow("empty") << "" << false << QRect() << 0u;
    QTest::newRow("a word") << "0,1,-1,-1,-1,-1,10,20,410,x" << false << QRect() << 0u;
}

void MainFrameTest::placementParseAndClamp()
{
    QFETCH(QString, stored);
    QFETCH(bool, read);
    QFETCH(QRect, clamped);
    QFETCH(uint32_t, show);
    std::optional<WindowPlacement> placement = WindowPlacement::Parse(stored.toStdString());
    QCOMPARE(placement.has_value(), read);
    // For the refused rows there is no placement to look into, so the test stops before the
    // optional is dereferenced.
    if (!read) return;
    QCOMPARE(placement->showCommand, show);
    placement->ClampTo(800, 600);
    QCOMPARE(placement->normal, clamped);
}

void MainFrameTest::placementRestoredAndKept()
{
    const std::string stored = "0,1,-1,-1,-1,-1,-30,-40,300,200";
    {
        // Each run sits in a block of its own, so one application is gone before the next starts.
        // The profile text is written again each time, because the start resets nothing the test
        // could rely on here.
        GuiAppRun run({}, [&] { WriteProfileString("General", "WindowPos", stored); });
        QVERIFY(run.Start());
        // The stored corner of -30, -40 is cut to 0, 0, which leaves the 300x200 checked next.
        QCOMPARE(run.Frame().pos(), QPoint(0, 0));
        QCOMPARE(run.Frame().size(), QSize(300, 200));
        // Closed while minimized: the stored place stays.
        run.Frame().move(50, 60);
        run.Frame().showMinimized();
        QVERIFY(run.Frame().close());
        QCOMPARE(GetProfileString("General", "WindowPos"), stored);
    }
    {
        GuiAppRun run({}, [&] { WriteProfileString("General", "WindowPos", stored); });
        QVERIFY(run.Start());
        run.Frame().move(50, 60);
        run.Frame().resize(400, 300);
        QVERIFY(run.Frame().close());
        // Stored as corners again: 50 + 400 = 450 and 60 + 300 = 360.
        QCOMPARE(GetProfileString("General", "WindowPos"), std::string("0,1,-1,-1,-1,-1,50,60,450,360"));
        QCOMPARE(GetProfileInt("General-Summary", "Bars", -1), 2);
    }
    {
        // Too few numbers: the window comes at its default place.
        GuiAppRun run({}, [] { WriteProfileString("General", "WindowPos", "0,1,5,5"); });
        QVERIFY(run.Start());
        QVERIFY(run.Frame().isVisible());
        QVERIFY(run.Frame().width() > 0);
    }
}

void MainFrameTest::toolbarsFollowSettings()
{
    struct Case {
        int32_t large;
        int32_t interpreter;
        QList<uint32_t> interButtons;
    };
    // A 0 stands for a separator. The large interpreter toolbar ends in two more of them than the
    // small one, and with the interpreter switched off there is no toolbar to compare.
    const Case cases[] = {
        {1, 1, {32776, 0, 32777, 32778, 32779, 0, 0}},
        {0, 1, {32776, 0, 32777, 32778, 32779}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        GuiAppRun run({}, [&] {
            WriteProfileInt("Settings", "Use Large Toolbar", c.large);
            WriteProfileInt(AppString(1151), AppString(1200), c.interpreter);
        });
        QVERIFY(run.Start());
        CMDIMainFrame& frame = run.Frame();
        CQuillonToolBar* main = frame.GetMainToolBar();
        QVERIFY(main && main->isVisible());
        QCOMPARE(main->windowTitle(), QStringLiteral("Quillon Main Toolbar"));
        // Button sizes come from the toolbar resource, 120 for the large set and 115 for the
        // small, so the icon size must follow the choice.
        const ToolbarResource& resource = GetToolbarResource(c.large ? 120 : 115);
        QCOMPARE(main->iconSize(), QSize(resource.buttonWidth, resource.buttonHeight));
        QList<uint32_t> ids;
        for (QAction* action : main->actions()) ids << (action->isSeparator() ? 0 : CommandIdOf(action));
        // The combo takes the place of button 13.
        QCOMPARE(ids.size(), 19);
        QCOMPARE(ids.mid(0, 5), (QList<uint32_t>{57600, 32796, 32797, 57601, 57603}));
        QCOMPARE(ids[13], 0u);
        // A 0 in the list could also be a separator, so the widget behind the action is checked to
        // be the combo itself.
        QVERIFY(main->widgetForAction(main->actions()[13]) == frame.GetSystemComboBox());
        QCOMPARE(ids.mid(14), (QList<uint32_t>{0, 57607, 0, 57667, 57669}));
        CQuillonToolBar* inter = frame.GetInterpreterToolBar();
        // The setting governs toolbar and menu together: without the toolbar, the Interpreter menu
        // must be missing as well. The continue then keeps the null pointer from being used.
        QCOMPARE(inter != nullptr, c.interpreter != 0);
        if (!inter) {
            QVERIFY(!MenuTitles(*frame.menuBar()).contains(QStringLiteral("I&nterpreter")));
            continue;
        }
        QCOMPARE(inter->windowTitle(), QStringLiteral("Quillon Interpreter Toolbar"));
        QCOMPARE(frame.toolBarArea(inter), frame.toolBarArea(main));
        QList<uint32_t> interIds;
        for (QAction* action : inter->actions()) {
            // The command box is an embedded widget and not a button, so it is left out of the
            // list being compared.
            if (inter->widgetForAction(action) == frame.GetCommandBox()) continue;
            interIds << (action->isSeparator() ? 0 : CommandIdOf(action));
        }
        QCOMPARE(interIds, c.interButtons);
    }
}

void MainFrameTest::systemComboChoosesActiveSystem()
{
    GuiAppRun run;
    QVERIFY(run.Start());
    QComboBox* combo = run.Frame().GetSystemComboBox();
    // One entry before a system has been chosen; choosing one below brings the list to two and
    // selects it.
    QCOMPARE(combo->count(), 1);
    CSystem* active = run.Manager().ChooseDefaultSystem();
    QVERIFY(active);
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->currentText(), QString::fromStdString(active->GetLabel(false)));
    const int other = combo->currentIndex() == 0 ? 1 : 0;
    combo->setCurrentIndex(other);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is emitted by hand to reach the frame's handler.
    emit combo->activated(other);
    QVERIFY(run.Manager().GetActiveSystem() != active);
    QCOMPARE(run.Manager().GetActiveSystem(), run.Frame().GetSystemCombo().GetSelected());
    QCOMPARE(combo->currentIndex(), other);
}

void MainFrameTest::menusFollowActiveFrame()
{
    GuiAppRun run;
    QVERIFY(run.Start());
    CMDIMainFrame& frame = run.Frame();
    const QStringList topLevel = {"&File", "&Edit", "&View",    "&Dcf",    "Di&gitizer",
                                  "&Image", "I&nterpreter", "&Options", "&Window", "&Help"};
    QCOMPARE(MenuTitles(*frame.menuBar()), topLevel);
    QCOMPARE(frame.GetMenuResourceId(), IDR_MAINFRAME);
    QMenu* file = MenuOf(*frame.menuBar(), "&File");
    QVERIFY(!VisibleItems(*file).contains(57602));
    QCOMPARE(frame.windowTitle(), QStringLiteral("Korvane Quillon"));

    shelltest::TestShellDocument* document = run.NewDocument();
    QVERIFY(document);
    QCOMPARE(frame.GetMenuResourceId(), IDR_DCF_MENU);
    // Looked up again, because the menu bar now shows the menus of another resource.
    file = MenuOf(*frame.menuBar(), "&File");
    // Stands in for opening the menu: the items are brought up to date on this signal, without a
    // popup that would wait for input.
    emit file->aboutToShow();
    QVERIFY(VisibleItems(*file).contains(57602));
    QCOMPARE(frame.windowTitle(), QStringLiteral("Korvane Quillon - ") + QString::fromStdString(document->GetTitle()));

    // Without hwreg and without a document taking it, the register editor
    // and its separator leave the Dcf menu.
    QMenu* dcf = MenuOf(*frame.menuBar(), "&Dcf");
    emit dcf->aboutToShow();
    // The zeros are the separators still visible, so the comparison also catches one left behind
    // without its items.
    QCOMPARE(VisibleItems(*dcf), (QList<uint32_t>{35002, 2250, 0, 35001, 35006, 0, 35003}));

    // The last frame gone, the main frame's menu is back.
    run.Frame().GetActiveChildFrame()->close();
    // Polled, since the closing of a child frame may be finished only in the event loop.
    QTRY_COMPARE(frame.GetMenuResourceId(), IDR_MAINFRAME);
    QVERIFY(!run.app->IsOpenDocument(document));
}

void MainFrameTest::contextMenuOffersMainCommands()
{
    GuiAppRun run;
    QVERIFY(run.Start());
    QStringList texts;
    QList<bool> enabled;
    // Set before the event is sent, because the context menu holds sendEvent until it is closed.
    // The timer fires inside that wait, reads the entries and closes the menu. If no popup is
    // found, texts stays empty and the comparison below fails.
    QTimer::singleShot(20, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            texts << action->text();
            enabled << action->isEnabled();
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), run.Frame().mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&run.Frame(), &event);
    // Each text carries its shortcut after a tab, so labels and keys are compared together;
    // separators were skipped.
    QCOMPARE(texts, (QStringList{"&New...\tCtrl+N", "&Open...\tCtrl+O", "&System Selection...\tCtrl+Shift+S",
                                 "&Preferences...\tCtrl+Shift+P", "&Cascade Windows", "&Tile Windows",
                                 "Cl&ose All Documents"}));
    QVERIFY(enabled[1]);  // Open
}

void MainFrameTest::modifiedNoticeOnlyForOpenDocuments()
{
    GuiAppRun run;
    QVERIFY(run.Start());
    shelltest::TestShellDocument* document = run.NewDocument();
    QVERIFY(document && !document->IsModified());
    quillon::MessageTarget* target = quillon::GetMainWindowTarget();
    QCOMPARE(target, static_cast<quillon::MessageTarget*>(&run.Frame()));
    const uint32_t notice = quillon::ModifiedDocumentMessage();
    // Registering the same name again must give the same number, which is how sender and receiver
    // agree on it.
    QCOMPARE(notice, quillon::RegisterMessage("WM_MODIFIEDDOCUMENT_FOR_KORVANE_QUILLON"));
    // The join may come at once because SendNotifyMessage does not wait for the receiver. The
    // document is therefore polled afterwards, while the event loop delivers the notice.
    std::thread([&] { quillon::SendNotifyMessage(*target, notice, 0, reinterpret_cast<quillon::LParam>(document)); })
        .join();
    QTRY_VERIFY(document->IsModified());

    // A notice for a document that has gone is ignored.
    document->SetModifiedFlag(false);
    // Converted to the base pointer while the document is still alive. After the close it serves
    // only as an address to compare and is not dereferenced here.
    auto* gone = static_cast<CDocument*>(document);
    document->OnCloseDocument();
    QVERIFY(!run.app->IsOpenDocument(gone));
    QCOMPARE(target->OnMessage(notice, 0, reinterpret_cast<quillon::LParam>(gone)), quillon::LResult(0));
}

void MainFrameTest::closeAsksDocumentsThenEndsLoop()
{
    GuiAppRun run;
    QVERIFY(run.Start());
    shelltest::TestShellDocument* document = run.NewDocument();
    document->SetModifiedFlag(true);
    // A refused save must stop the whole close: the window stays visible and the document stays
    // open.
    document->saveAnswer = false;
    QVERIFY(!run.Frame().close());
    QVERIFY(run.Frame().isVisible());
    QVERIFY(run.app->IsOpenDocument(document));

    // Exit from the loop: the prompt, the documents closed, the loop ended.
    document->saveAnswer = true;
    // Copied now, as the document will be gone when the journal is compared.
    const std::string title = document->GetPlainTitle();
    // Queued with no delay, so the exit command runs only once Run has entered its loop.
    QTimer::singleShot(0, [&] { run.Frame().RunCommand(ID_APP_EXIT); });
    QCOMPARE(run.app->Run(), 0);
    QVERIFY(!run.Frame().isVisible());
    // Two prompts for one document: the first from the close that was refused, the second from the
    // exit. The document is closed once, after the second.
    QCOMPARE(run.journal, (shelltest::Journal{"prompt " + title, "prompt " + title, "close " + title}));
}

void MainFrameTest::hardCloseWhenDeviceHangs()
{
    GuiAppRun run({}, [] { WriteProfileInt("Settings", AppString(1244), 1); });
    QVERIFY(run.Start());
    shelltest::TestShellDocument* document = run.NewDocument();
    document->SetModifiedFlag(true);
    std::vector<int> exits;
    // Replaces the real exit, which would end the test process, and notes the exit code instead.
    run.Frame().hardExit = [&](int code) { exits.push_back(code); };
    run.Manager().GetActiveSystem()->SetNotResponding(true);

    QString text;
    // Made before close is called, since the question holds up that call until it is answered.
    auto no = AnswerBox("No", &text);
    QVERIFY(!run.Frame().close());
    QVERIFY(no->Answered());
    QCOMPARE(text.toStdString(), AppString(CMDIMainFrame::IDS_HARD_CLOSE));
    // "No" leaves everything as it was: the window was not closed and no exit was requested.
    QVERIFY(exits.empty());

    auto yes = AnswerBox("Yes");
    run.Frame().close();
    QVERIFY(yes->Answered());
    // "Yes" goes straight to the exit with code 1, once. The result of close itself is not looked
    // at on this road.
    QCOMPARE(exits, std::vector<int>{1});
    // Nothing was asked of the documents on either road.
    QVERIFY(run.journal.empty());
    // The mark is removed before the run is taken down, so that its own closing does not meet a
    // hanging device.
    run.Manager().GetActiveSystem()->SetNotResponding(false);
}

// System Selection and Preferences, by menu command and by key.
void MainFrameTest::optionsCommandsOpenTheirDialogs()
{
    GuiAppRun run;
    QVERIFY(run.Start());
    struct Case {
        uint32_t command;
        QKeySequence keys;
        const char* dialogClass;
    };
    const Case cases[] = {
        {32786, QKeySequence(QStringLiteral("Ctrl+Shift+S")), "CSystemSelectionDlg"},
        {32811, QKeySequence(QStringLiteral("Ctrl+Shift+P")), "CPrefSheet"},
    };
    for (const Case& c : cases) {
        // Each command is tried twice, first by its id and then by its shortcut, and both must
        // open the same dialog.
        for (bool byKey : {false, true}) {
            QString opened;
            // The class name is noted before Escape is sent. Escape closes the dialog, which lets
            // the modal call return and the loop go on.
            quillon::test::ModalAnswerer answer([&](QWidget* modal) {
                opened = QString::fromLatin1(modal->metaObject()->className());
                QTest::keyClick(modal, Qt::Key_Escape);
            });
            if (byKey) {
                // Shortcuts are handled only in an active window, so the frame is activated before
                // the keys are sent.
                QVERIFY(quillon::test::ShowActive(run.Frame()));
                QTest::keySequence(&run.Frame(), c.keys);
            } else {
                run.Frame().RunCommand(c.command);
            }
            // Fails with the command and the way it was called, since the loop runs through four
            // combinations on the same line.
            QVERIFY2(answer.Answered(), QByteArray::number(c.command) + (byKey ? " by key" : " by command"));
            QCOMPARE(opened, QString::fromLatin1(c.dialogClass));
        }
    }
}

QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
