// The interpreter's console window over a running interpreter thread: keys
// typed into it, what it paints, the caret, closing and showing again,
// scrolling and the size limit, its context menu, the focus flag, the stop
// protocol.
#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <memory>
#include <vector>

#include "app/AppStrings.h"
#include "interp/InterApp.h"
#include "interp/InterEngine.h"
#include "interp/ui/InterConsoleScreen.h"
#include "interp/ui/MDIInterWnd.h"
#include "interp/ui/QtInterAppUi.h"
#include "platform/Profile.h"
#include "platform/qt/ControlId.h"
#include "platform/qt/GuiBridge.h"
#include "platform/qt/Help.h"
#include "tests/platform/TempDir.h"
#include "tests/platform/qt/QtTestSupport.h"

namespace {

// The longest wait for anything that the interpreter thread has to do first. A check that succeeds
// earlier does not use it up.
constexpr int kWaitMs = 5000;

// Rows are padded with blanks, which are cut off so that a row can be compared with plain text. A
// blank row becomes an empty string.
std::string Trimmed(std::string row)
{
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

// The screen row that reads exactly the text; -1 when none does.
int FindRow(CInterConsoleModel& screen, const std::string& text)
{
    for (int row = 0; row < kInterConsoleRows; ++row)
        if (Trimmed(screen.Row(row)) == text)
            return row;
    return -1;
}

// Only rows equal to the whole text count, so the output hello is counted but the typed line echo
// "hello" is not.
int CountRows(CInterConsoleModel& screen, const std::string& text)
{
    int count = 0;
    for (int row = 0; row < kInterConsoleRows; ++row)
        count += Trimmed(screen.Row(row)) == text ? 1 : 0;
    return count;
}

// Whether any pixel of the area differs from the colour.
bool HasInk(const QImage& image, const QRect& area, QRgb background)
{
    // QRect's bottom() and right() are the last pixels inside the area, hence <=. An area 8 pixels
    // wide at x = 0 covers 0 to 7.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background)
                return true;
    return false;
}

}  // namespace

// QtTest calls init() before and cleanup() after each test slot, so each test gets a new main
// area, window and interpreter. Only the private slots are run as tests; the helpers above them
// are not.
class InterConsoleWindowTest : public QObject {
    Q_OBJECT

private:
    // Created once for the whole run, so the bridge outlives every app and window that the tests
    // create.
    std::unique_ptr<quillon::GuiBridge> m_bridge;
    std::unique_ptr<quillon::test::TempDir> m_dir;
    std::unique_ptr<QMdiArea> m_area;
    std::unique_ptr<CQtInterAppUi> m_ui;
    std::unique_ptr<CInterApp> m_app;
    // Commands the interpreter posts and commands the context menu routes are kept apart, so a
    // test can tell which way one took.
    std::vector<uint32_t> m_posted, m_routed;

    // Null once the window has been destroyed; the last tests rely on that.
    CMDIInterWnd* Window() { return m_ui->Console(); }
    CInterConsoleScreen& ScreenWidget() { return Window()->Screen(); }
    CInterConsoleModel& Model() { return m_app->Screen(); }

    // Typed no faster than the interpreter takes the keys: the window
    // queues at most 30.
    void TypeLine(const QString& text)
    {
        // One key at a time: the next is sent when the queue is empty again. The loop may sleep
        // without serving GUI events, because the interpreter thread takes the keys by itself.
        // After the deadline typing goes on, and the caller's own check then fails.
        for (QChar c : text) {
            QTest::keyClicks(&ScreenWidget(), QString(c));
            QDeadlineTimer deadline(kWaitMs);
            while (Model().KeyHit() && !deadline.hasExpired())
                QThread::msleep(1);
        }
        QTest::keyClick(&ScreenWidget(), Qt::Key_Return);
    }
    int32_t Number(const std::string& name)
    {
        auto value = m_app->Engine().HostNumber(name);
        return value ? *value : -12345;
    }

private slots:
    void initTestCase() { m_bridge = std::make_unique<quillon::GuiBridge>(); }
    void cleanupTestCase() { m_bridge.reset(); }

    void init()
    {
        quillon::ResetApplicationProfileForTests();
        m_posted.clear();
        m_routed.clear();
        m_dir = std::make_unique<quillon::test::TempDir>();
        const std::filesystem::path startup = m_dir->Path() / "QORINTER.INI";
        quillon::test::WriteFile(startup, "macro fromstartup 1\n");
        m_area = std::make_unique<QMdiArea>();
        // Large enough to hold the whole console, so that its own size limit can be told from the
        // limit of the area.
        m_area->resize(1400, 900);
        m_area->show();
        QtInterpreterWindows windows;
        windows.mdiArea = m_area.get();
        // The commands are only recorded. Nothing carries them out, so a test has to do itself
        // what the main window would do.
        windows.postCommand = [this](uint32_t id) { m_posted.push_back(id); };
        windows.runCommand = [this](uint32_t id) { m_routed.push_back(id); };
        m_ui = std::make_unique<CQtInterAppUi>(windows);
        InterAppResources resources;
        resources.loadString = [](uint32_t id) { return AppString(id); };
        m_app = std::make_unique<CInterApp>(*m_ui, resources, InterAppConfig{QOR_BIN_DIR, 5000});
        m_app->SetDefaultPaths({startup.string(), m_dir->Path().string(), m_dir->Path().string()}, INTER_DATA_DIR);
        QCOMPARE(m_app->Startup(), CInterApp::kStarted);
        QVERIFY(Window());
        // Startup() creates the window hidden; it appears with ShowConsole() below.
        QVERIFY(!m_app->IsConsoleVisible());
        QVERIFY(m_app->Resume());
        m_app->ShowConsole(true);
        QVERIFY(m_app->IsConsoleVisible());
        // A test may type only when the prompt is waiting and the screen widget has the focus.
        // Focus arrives through the event loop, so both are polled.
        QTRY_VERIFY_WITH_TIMEOUT(m_app->IsPromptWaiting(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(ScreenWidget().hasFocus(), kWaitMs);
    }

    void cleanup()
    {
        // The app goes first because its thread and its console use the UI, and the UI uses the
        // area. A test that reset the app itself leaves null here.
        if (m_app)
            m_app->Shutdown();
        m_app.reset();
        m_ui.reset();
        m_area.reset();
        m_dir.reset();
        quillon::ResetApplicationProfileForTests();
    }

    // F1 while the console is the active child opens the console's own topic; other windows name none.
    void theConsoleNamesItsHelpTopic()
    {
        QCOMPARE(quillon::GetHelpContext(Window()), std::optional<uint32_t>(119));
        QMdiSubWindow other;
        // A window without a topic gives an empty optional, not a topic number 0.
        QCOMPARE(quillon::GetHelpContext(&other), std::optional<uint32_t>());
    }

    void keysTypedIntoTheWindowRunAndArePainted()
    {
        TypeLine(QStringLiteral("echo \"hello\""));
        QTRY_VERIFY_WITH_TIMEOUT(FindRow(Model(), "hello") >= 0, kWaitMs);
        // Up recalls the line and Enter runs it again.
        QTest::keyClick(&ScreenWidget(), Qt::Key_Up);
        QTest::keyClick(&ScreenWidget(), Qt::Key_Return);
        // The recalled line has to run a second time and print a second row.
        QTRY_COMPARE_WITH_TIMEOUT(CountRows(Model(), "hello"), 2, kWaitMs);

        const int row = FindRow(Model(), "hello");
        // The paint events for the new rows are handled before the picture is taken.
        QApplication::processEvents();
        const QImage image = ScreenWidget().viewport()->grab().toImage();
        const QSize cell = ScreenWidget().CellSize();
        const QRgb background = ScreenWidget().palette().color(QPalette::Base).rgb();
        // The first cell of the row holds the h and must contain ink. The word fills cells 0 to 4,
        // so cell 10 has to be plain background.
        QVERIFY(HasInk(image, QRect(0, row * cell.height(), cell.width(), cell.height()), background));
        QVERIFY(!HasInk(image, QRect(10 * cell.width(), row * cell.height(), cell.width(), cell.height()),
                        background));
    }

    // Supplies the rows for the test below, which runs once for each. A code of 0 means that the
    // key has no extended code, as for letters and for Ctrl with Up or Del.
    void navigationKeysQueueTheirExtendedCodes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<int>("code");
        QTest::newRow("PgUp") << int(Qt::Key_PageUp) << false << 329;
        QTest::newRow("PgDn") << int(Qt::Key_PageDown) << false << 337;
        QTest::newRow("End") << int(Qt::Key_End) << false << 335;
        QTest::newRow("Home") << int(Qt::Key_Home) << false << 327;
        QTest::newRow("Left") << int(Qt::Key_Left) << false << 331;
        QTest::newRow("Up") << int(Qt::Key_Up) << false << 328;
        QTest::newRow("Right") << int(Qt::Key_Right) << false << 333;
        QTest::newRow("Down") << int(Qt::Key_Down) << false << 336;
        QTest::newRow("Ins") << int(Qt::Key_Insert) << false << 338;
        QTest::newRow("Del") << int(Qt::Key_Delete) << false << 339;
        QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << true << 388;
        QTest::newRow("Ctrl+PgDn") << int(Qt::Key_PageDown) << true << 374;
        QTest::newRow("Ctrl+End") << int(Qt::Key_End) << true << 373;
        QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << true << 375;
        QTest::newRow("Ctrl+Left") << int(Qt::Key_Left) << true << 371;
        QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << true << 372;
        QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << true << 0;
        QTest::newRow("Ctrl+Del") << int(Qt::Key_Delete) << true << 0;
        QTest::newRow("a") << int(Qt::Key_A) << false << 0;
    }

    void navigationKeysQueueTheirExtendedCodes()
    {
        QFETCH(int, key);
        QFETCH(bool, ctrl);
        QFETCH(int, code);
        // The mapping is a static function of the key and the Ctrl state, so it is checked without
        // sending key events.
        QCOMPARE(CInterConsoleScreen::ExtendedKeyCode(key, ctrl), code);
    }

    void ctrlBreakStopsARunningListAndRunsTheOnbreakList()
    {
        const std::filesystem::path spin = m_dir->Path() / "spin.cl";
        const std::filesystem::path after = m_dir->Path() / "after.cl";
        // The list loops without end, so nothing but the break can bring the prompt back. Its echo
        // tells the test that it has started.
        quillon::test::WriteFile(spin, "echo \"spinning\"\nwhile 1 { delay 1 }\n");
        quillon::test::WriteFile(after, "setnbr handled 1\n");
        TypeLine(QString::fromStdString("loadcl spin \"" + spin.string() + "\""));
        TypeLine(QString::fromStdString("loadcl after \"" + after.string() + "\""));
        TypeLine(QStringLiteral("onbreak after"));
        TypeLine(QStringLiteral("spin"));
        // The engine is busy until the break: only the screen can be read.
        QTRY_VERIFY_WITH_TIMEOUT(FindRow(Model(), "spinning") >= 0, kWaitMs);
        // Sent as a key event from the GUI thread while the interpreter thread is busy in the
        // loop.
        QTest::keyClick(&ScreenWidget(), Qt::Key_Pause, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(m_app->IsPromptWaiting(), kWaitMs);
        // The engine may be read again because the prompt is back. The value shows that the
        // onbreak list ran.
        QCOMPARE(Number("handled"), 1);
        // Error messages are printed with "--", so no row may contain it: a handled break is not
        // an error.
        for (int row = 0; row < kInterConsoleRows; ++row)
            QVERIFY2(Model().Row(row).find("--") == std::string::npos, Model().Row(row).c_str());
    }

    void theCloseBoxHidesAndTheCommandWindowShowsTheTextAgain()
    {
        TypeLine(QStringLiteral("echo \"kept\""));
        QTRY_VERIFY_WITH_TIMEOUT(FindRow(Model(), "kept") >= 0, kWaitMs);
        // close() returns false because the window refuses the close event and hides, so the
        // object and its text survive.
        QVERIFY(Window()->close() == false);
        QVERIFY(!m_app->IsConsoleVisible());
        QVERIFY(Window());
        // What the Command Window command does.
        m_app->ShowConsole(!m_app->IsConsoleVisible());
        QVERIFY(m_app->IsConsoleVisible());
        QVERIFY(FindRow(Model(), "kept") >= 0);
        QTRY_VERIFY_WITH_TIMEOUT(ScreenWidget().hasFocus(), kWaitMs);

        // `quit` sends the Command Window command to the main window.
        TypeLine(QStringLiteral("quit"));
        // The whole list is compared, so this also shows that hiding and showing the window posted
        // nothing.
        QTRY_COMPARE_WITH_TIMEOUT(m_posted, std::vector<uint32_t>{CMDIInterWnd::kCommandWindow}, kWaitMs);
    }

    void hidingActivatesTheNextChildAndAnotherActiveChildIsOnlyLeft()
    {
        // addSubWindow() wraps the label in a sub-window that the area owns, so it is not deleted
        // here.
        auto* other = m_area->addSubWindow(new QLabel(QStringLiteral("other")));
        other->show();
        m_area->setActiveSubWindow(Window());
        m_app->ShowConsole(false);
        QVERIFY(!m_app->IsConsoleVisible());
        QCOMPARE(m_area->activeSubWindow(), other);
        m_app->ShowConsole(true);
        QCOMPARE(m_area->activeSubWindow(), Window());
        // While another child is active, hiding only activates the console.
        m_area->setActiveSubWindow(other);
        // The first call only brings the console to the front. Now that it is active, another such
        // call would hide it, as in the first half.
        m_app->ShowConsole(false);
        QVERIFY(m_app->IsConsoleVisible());
        QCOMPARE(m_area->activeSubWindow(), Window());
    }

    void aSmallWindowScrollsAndTheCaretFollows()
    {
        Window()->showNormal();
        const QSize cell = ScreenWidget().CellSize();
        // The part of the window around the viewport. Adding it to 30 by 10 cells gives a window
        // whose view has about that size.
        const QSize grow = Window()->size() - ScreenWidget().viewport()->size();
        Window()->resize(grow + QSize(30 * cell.width(), 10 * cell.height()));
        QApplication::processEvents();
        const QSize range = ScreenWidget().ScrollRange();
        // With 30 columns and 10 rows in view, ranges of 50 and 15 stand for a screen of 80 by 25
        // cells. Scroll bars that appear take some of the view and widen the range, hence >= and
        // not an exact value.
        QVERIFY2(range.width() >= 50 && range.height() >= 15,
                 qPrintable(QStringLiteral("%1x%2").arg(range.width()).arg(range.height())));
        QVERIFY(ScreenWidget().verticalScrollBar()->isVisible());
        QVERIFY(ScreenWidget().horizontalScrollBar()->isVisible());

        int column = 0, row = 0;
        Model().WhereXY(column, row);
        // The caret stands on the bottom edge of its cell. In row 2 with cells 16 high and a caret
        // of 3, its top is 3 * 16 - 3 = 45.
        QTRY_COMPARE_WITH_TIMEOUT(ScreenWidget().CaretRect().topLeft(),
                                  QPoint(column * cell.width(),
                                         (row + 1) * cell.height() - ScreenWidget().CaretHeight()),
                                  kWaitMs);
        const QRect before = ScreenWidget().CaretRect();
        ScreenWidget().verticalScrollBar()->setValue(2);
        ScreenWidget().horizontalScrollBar()->setValue(1);
        // Scroll positions count cells, not pixels: x is the column and y the row at the top left.
        QCOMPARE(ScreenWidget().ScrollPosition(), QPoint(1, 2));
        // The caret keeps its place in the text, so it moves left by one cell and up by two in the
        // view.
        QCOMPARE(ScreenWidget().CaretRect().topLeft(),
                 before.topLeft() - QPoint(cell.width(), 2 * cell.height()));
        // Scrolling past the range stops at it.
        ScreenWidget().verticalScrollBar()->setValue(1000);
        QCOMPARE(ScreenWidget().ScrollPosition().y(), range.height());
    }

    void theWindowIsAtMostTheScreenUnlessMaximized()
    {
        Window()->showNormal();
        QApplication::processEvents();
        // Larger than the area in both directions, so only the window's own limit can hold it
        // back.
        Window()->resize(3000, 3000);
        QApplication::processEvents();
        QVERIFY(Window()->width() <= Window()->MaximumNormalSize().width());
        QVERIFY(Window()->height() <= Window()->MaximumNormalSize().height());
        // At its largest normal size the window shows the entire screen, so nothing is left to
        // scroll. The area is wider still, which proves that the limit does not come from it.
        QCOMPARE(ScreenWidget().ScrollRange(), QSize(0, 0));
        QVERIFY(Window()->width() < m_area->viewport()->width());

        Window()->showMaximized();
        QApplication::processEvents();
        // The limit is lifted while the window is maximized, and it fills the area.
        QCOMPARE(Window()->size(), m_area->viewport()->size());
        // Shown again after hiding, it is maximized as it was.
        m_app->ShowConsole(false);
        m_app->ShowConsole(true);
        QVERIFY(Window()->isMaximized());
    }

    void theContextMenuRoutesItsCommandsToTheMainWindow()
    {
        // The caller owns the menu, so the unique_ptr deletes it.
        std::unique_ptr<QMenu> menu(Window()->BuildContextMenu());
        QStringList texts;
        std::vector<uint32_t> ids;
        for (QAction* action : menu->actions()) {
            // Separators carry no command and would add empty texts and zero ids to the lists.
            if (action->isSeparator())
                continue;
            texts << action->text();
            ids.push_back(action->data().toUInt());
        }
        QCOMPARE(texts, QStringList({"Command Button &0", "Command Button &1", "Command Button &2",
                                     "&Preferences...", "&Close\tCtrl+F4"}));
        // Compared in the same order as the texts, so each id is tied to its menu entry.
        QCOMPARE(ids, (std::vector<uint32_t>{32777, 32778, 32779, 32813, 61536}));

        Window()->OnMenuCommand(32778);
        Window()->OnMenuCommand(32813);
        QCOMPARE(m_routed, (std::vector<uint32_t>{32778, 32813}));
        // The close command is handled by the window itself: it hides the console and is not
        // routed, so the count of routed commands stays at 2.
        Window()->OnMenuCommand(CMDIInterWnd::kCloseCommand);
        QVERIFY(!m_app->IsConsoleVisible());
        QVERIFY(m_routed.size() == 2);
    }

    void theFocusSetsTheFocusBackFlagAndShowsTheCaret()
    {
        // init() has already given the screen widget the focus, so the flag and the caret must be
        // set at the start.
        QVERIFY(Model().HasFocus());
        QVERIFY(ScreenWidget().IsCaretShown());
        // A separate top-level window takes the focus. The model's flag must then fall, since the
        // interpreter reads the focus from the model and not from the widget.
        QLineEdit elsewhere;
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        elsewhere.setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(!ScreenWidget().hasFocus(), kWaitMs);
        QVERIFY(!Model().HasFocus());
        QVERIFY(!ScreenWidget().IsCaretShown());
    }

    void theLineEditorsCaretHeightReachesTheWindow()
    {
        // Insert toggles the line editor between its two caret heights. The window first takes
        // the height the prompt set, so that only the toggle can change it below.
        QTRY_COMPARE_WITH_TIMEOUT(ScreenWidget().CaretHeight(), Model().CaretHeight(), kWaitMs);
        // Taken after the window and the model agree, so the difference seen below can come only
        // from the Insert key.
        const int before = ScreenWidget().CaretHeight();
        QTest::keyClick(&ScreenWidget(), Qt::Key_Insert);
        // The model changes first, on the interpreter's thread, and the window follows later, so
        // the two are waited for one after the other.
        QTRY_VERIFY_WITH_TIMEOUT(Model().CaretHeight() != before, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(ScreenWidget().CaretHeight(), Model().CaretHeight(), kWaitMs);
    }

    void theStopProtocolDestroysTheWindow()
    {
        m_app->Shutdown();
        // The UI has to drop its pointer when the window is destroyed, or Window() would return a
        // deleted object.
        QVERIFY(!Window());
        QVERIFY(m_app->IsThreadEnded());
        // Leaves null for cleanup(), which then does not call Shutdown() a second time.
        m_app.reset();
    }

    void aWindowDestroyedWithTheMainWindowIsForgotten()
    {
        // Destroying the area deletes its sub-windows, the console among them, without the app
        // having asked for it. The UI object lives on and has to notice.
        m_area.reset();
        QVERIFY(!Window());
        QVERIFY(!m_app->ConsoleExists());
        // The stop must still end the thread although there is no console left to destroy.
        m_app->Shutdown();
        QTRY_VERIFY_WITH_TIMEOUT(m_app->IsThreadEnded(), kWaitMs);
        m_app.reset();
    }
};

// Creates the QApplication that the widgets need and runs the slots. They are found through the
// meta-object code that moc generates for the class above, so the include at the end has to stay.
QTEST_MAIN(InterConsoleWindowTest)

#include "InterConsoleWindowTest.moc"
