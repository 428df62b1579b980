// The interpreter with its windows as the main window hands it to the system
// manager: started by the manager into the MDI area, its console toggled by
// the Command Window command, active while it is the MDI area's current
// child, and gone after the manager stopped it.
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <filesystem>
#include <memory>

#include "app/core/BatchSystemUi.h"
#include "app/core/SystemManager.h"
#include "interp/ui/QtInterpreter.h"
#include "platform/Profile.h"
#include "platform/qt/GuiBridge.h"
#include "tests/platform/TempDir.h"

class QtInterpreterTest : public QObject {
    Q_OBJECT

private slots:
    void theManagerStartsTogglesAndStopsTheConsole()
    {
        quillon::GuiBridge bridge;
        quillon::ResetApplicationProfileForTests();
        quillon::test::TempDir folder;
        std::filesystem::copy(INTER_DATA_DIR, folder.Path() / "INTER", std::filesystem::copy_options::recursive);
        QMdiArea area;
        area.resize(1200, 800);
        area.show();
        std::vector<uint32_t> posted;
        {
            CBatchSystemUi systemUi;
            CSystemManager manager(systemUi, CSystemManager::Options{nullptr, folder.Path()});
            QtInterpreterWindows windows;
            windows.mdiArea = &area;
            windows.postCommand = [&](uint32_t id) { posted.push_back(id); };
            manager.SetInterpreter(CreateQtInterpreter(manager, windows, {folder.Path(), 2000}));
            manager.StartInterpreter();
            QVERIFY(manager.Interpreter().Exists());
            QCOMPARE(area.subWindowList().size(), 1);
            QMdiSubWindow* console = area.subWindowList().front();
            QCOMPARE(console->windowTitle(), QStringLiteral("QOR Interpreter"));
            QVERIFY(console->isHidden());
            // The startup file of the program folder ran: nothing was posted.
            QVERIFY(posted.empty());

            QVERIFY(manager.OnCmdMsg(ID_COMMAND_WINDOW, CN_COMMAND, nullptr, nullptr));
            QVERIFY(!console->isHidden());
            QCOMPARE(area.activeSubWindow(), console);
            QVERIFY(manager.Interpreter().IsConsoleActive());
            // Another active child: the console is shown but not active.
            QMdiSubWindow* other = area.addSubWindow(new QLabel(QStringLiteral("other")));
            other->show();
            area.setActiveSubWindow(other);
            QVERIFY(!manager.Interpreter().IsConsoleActive());
            area.setActiveSubWindow(console);
            QVERIFY(manager.Interpreter().IsConsoleActive());
            QVERIFY(manager.OnCmdMsg(ID_COMMAND_WINDOW, CN_COMMAND, nullptr, nullptr));
            QVERIFY(console->isHidden());
            QVERIFY(!manager.Interpreter().IsConsoleActive());
            delete other;

            manager.StopInterpreter();
            QVERIFY(area.subWindowList().isEmpty());
            QVERIFY(!manager.Interpreter().IsConsoleActive());
        }
        quillon::ResetApplicationProfileForTests();
    }
};

QTEST_MAIN(QtInterpreterTest)

#include "QtInterpreterTest.moc"
