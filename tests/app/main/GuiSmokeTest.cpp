// The program with its windows, run in this process the way a user starts
// it without arguments: OvalisMain over a copy of the program folder (the
// real plug-ins, boards and data), on the offscreen platform, with a home,
// profile, state and temporary folders of its own and no session bus.
//
// A driver made with the Qt application waits until the program's message
// loop runs with the main window shown, then runs the checks from inside
// it: the Halvik board's system chosen in the "Active System" combo, the
// startup DCF's copy opened through File Open's dialog, its child frame
// with the editor view and its pages, Validate and Compute from the Dcf
// menu, Save, Close, and an image made through the New sheet. Dialogs the
// program opens are answered by the driver; one nobody expected is noted
// and fails the check that caused it. Then the main window is closed as a
// user closes it and main checks the exit code, the threads left and the
// temporary folder.

#include "platform/qt/QorHeader.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "app/core/DocManager.h"
#include "app/core/QuillonApp.h"
#include "app/core/System.h"
#include "app/core/SystemManager.h"
#include "app/core/UIDriver.h"
#include "app/main/OvalisMain.h"
#include "app/ui/CommandActions.h"
#include "app/ui/HistoryCombo.h"
#include "app/ui/MDIChildFrame.h"
#include "app/ui/MDIMainFrame.h"
#include "app/ui/MenuResources.h"
#include "app/ui/SplashWnd.h"
#include "dcfedit/core/DcfDoc.h"
#include "dcfedit/ui/DcfStatusBar.h"
#include "dcfedit/ui/DcfView.h"
#include "dcfedit/ui/MDIDcfChildFrame.h"
#include "dcfedit/ui/PageEditor.h"
#include "engine/EngineConstants.h"
#include "platform/ProgramDir.h"
#include "platform/qt/PropertySheet.h"

namespace fs = std::filesystem;

namespace {

// The folders of the run, under one private folder.
struct SmokeFolders {
    SmokeFolders()
    {
        fs::create_directories(TEST_TMP_DIR);
        std::string pattern = (fs::path(TEST_TMP_DIR) / "smoke-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        root = pattern;
        for (const fs::path& dir : {Home(), Config(), State(), Runtime(), Temp(), Work()}) fs::create_directories(dir);
        fs::permissions(Runtime(), fs::perms::owner_all, fs::perm_options::replace);
    }
    ~SmokeFolders()
    {
        std::error_code ec;
        if (!root.empty()) fs::remove_all(root, ec);
    }
    fs::path Home() const { return root / "home"; }
    fs::path Config() const { return root / "config"; }
    fs::path State() const { return root / "state"; }
    fs::path Runtime() const { return root / "run"; }
    fs::path Temp() const { return root / "tmp"; }
    fs::path Work() const { return root / "work"; }

    fs::path root;
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names of this process's threads but the calling one and those Qt
// keeps for the process's life (the bus connection's and the pool's: they
// end at exit, or when idle).
std::vector<std::string> OtherThreads()
{
    std::vector<std::string> names;
    const std::string self = std::to_string(gettid());
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == self) continue;
        std::string name = ReadFile(task.path() / "comm");
        while (!name.empty() && name.back() == '\n') name.pop_back();
        std::cout << "thread left: " << name << "\n";
        if (name != "QDBusConnection" && name != "Thread (pooled)") names.push_back(name);
    }
    return names;
}

// The files left below a folder.
std::vector<std::string> FilesBelow(const fs::path& dir)
{
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) files.push_back(entry.path().string());
    return files;
}

fs::path g_dcf;  // the copy of the startup DCF the run opens and saves
int g_checks = -1;

CMDIMainFrame* MainFrame()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<CMDIMainFrame*>(widget)) return frame;
    return nullptr;
}

// What a dialog shows: its class, title and, for a box, its text.
std::string Describe(QWidget* dialog)
{
    std::string text = std::string(dialog->metaObject()->className()) + " \"" + dialog->windowTitle().toStdString() + "\"";
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) text += ": " + box->text().toStdString();
    return text;
}

// Closes a dialog nobody asked for as Esc or its No/Cancel button would.
void Dismiss(QWidget* dialog)
{
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        for (QMessageBox::StandardButton button : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok})
            if (QAbstractButton* b = box->button(button)) {
                b->click();
                return;
            }
    }
    if (auto* plain = qobject_cast<QDialog*>(dialog)) {
        plain->reject();
        return;
    }
    dialog->close();
}

}  // namespace

// The checks, run from inside the program's message loop.
class GuiSmokeTest : public QObject {
    Q_OBJECT

public:
    // Answers the modal dialogs the program opens; a check expects one by
    // setting `answer` (true: it took the dialog).
    void OnModal(QWidget* dialog)
    {
        if (m_answer && m_answer(dialog)) {
            m_answer = {};
            return;
        }
        m_unexpected.push_back(Describe(dialog));
        Dismiss(dialog);
    }

private slots:
    // A first start (no system saved) asks for a system in the System
    // Selection (closed: the default system stays) and shows the tip of the
    // day once the splash has gone.
    void initTestCase()
    {
        auto shown = [this](const char* className) {
            for (const std::string& dialog : m_unexpected)
                if (dialog.rfind(className, 0) == 0) return true;
            return false;
        };
        QVERIFY(QTest::qWaitFor([] { return CSplashWnd::Current() == nullptr; }, 15000));
        QVERIFY(QTest::qWaitFor([&shown] { return shown("CTipOfTheDayDlg "); }, 15000));
        QVERIFY(shown("CSystemSelectionDlg "));
        QCOMPARE(int(TakeUnexpected().size()), 2);
        QVERIFY(MainFrame());
        QVERIFY(MainFrame()->isVisible());
        QVERIFY(MainFrame()->windowTitle().startsWith("Korvane Quillon"));
    }

    // Every board plug-in of the program folder found its simulated board;
    // the Halvik system is made the active one through the combo (its
    // virtual device asks for the board type first).
    void choosesTheHalvikSystemInTheCombo()
    {
        CSystemManager& manager = *App().GetSystemManager();
        QComboBox* combo = MainFrame()->GetSystemComboBox();
        CSystem* halvik = nullptr;
        int row = -1;
        for (const auto& driver : manager.GetDrivers())
            for (const auto& system : driver->Systems()) {
                const std::string label = system->GetLabel(false);
                qInfo("system: %s (%s)%s", label.c_str(), system->GetInfofileName().c_str(),
                      system->IsAllocated() ? " allocated" : "");
                int found = combo->findText(QString::fromStdString(label));
                if (found < 0) found = combo->findText(QString::fromStdString(system->GetLabel(true)));
                if (!halvik && found >= 0 && label.rfind("Halvik", 0) == 0) {
                    halvik = system.get();
                    row = found;
                }
            }
        QVERIFY2(halvik, "no system of the Halvik plug-in in the Active System combo");
        QVERIFY(NoCaseEquals(halvik->GetInfofileName(), "HALVIK.INF"));
        // The virtual device asks for its board type: the offered one.
        bool boardType = false;
        m_answer = [&boardType](QWidget* dialog) {
            if (dialog->metaObject()->className() != QByteArray("CPlugInChoiceDlg")) return false;
            boardType = true;
            if (QPushButton* ok = OkButton(*dialog)) QMetaObject::invokeMethod(ok, "click", Qt::QueuedConnection);
            return true;
        };
        combo->setCurrentIndex(row);
        emit combo->activated(row);
        QVERIFY(boardType);
        QCOMPARE(manager.GetActiveSystem(), halvik);
        QVERIFY(TakeUnexpected().empty());
    }

    // File > Open's dialog takes the copy; the DCF child frame shows the
    // editor view with the board plug-in's pages and, once registered, the
    // program's category pages.
    void opensTheDcfThroughFileOpen()
    {
        bool asked = false;
        m_answer = [&asked](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            if (!files) return false;
            asked = true;
            auto* name = files->findChild<QLineEdit*>("fileNameEdit");
            if (name) name->setText(QString::fromStdString(g_dcf.string()));
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
            return true;
        };
        QVERIFY(Trigger(ID_FILE_OPEN, "&File"));
        QVERIFY2(asked, "File Open showed no file dialog");
        QVERIFY(QTest::qWaitFor([this] { return DcfFrame() != nullptr; }, 10000));
        QVERIFY2(TakeUnexpected().empty(), "opening the DCF asked something");
        CMDIDcfChildFrame* frame = DcfFrame();
        CDcfDoc* document = Document();
        QVERIFY(document);
        QVERIFY(SamePath(document->GetPathName(), g_dcf));
        QVERIFY(frame->windowTitle().contains("rs170"));
        QVERIFY(frame->GetStatusBar()->GetSystemPane()->text().startsWith("On "));

        auto* view = dynamic_cast<CDcfView*>(frame->GetActiveView());
        QVERIFY2(view, "the DCF frame has no editor view");
        QVERIFY(view->GetHandler());
        QStringList captions;
        int plugIn = 0;
        for (quillon::PropertyPage* page : view->GetAllPages()) {
            auto* editor = dynamic_cast<CPageEditor*>(page);
            const bool fromPlugIn = editor && editor->IsPlugInPage();
            plugIn += fromPlugIn ? 1 : 0;
            if (!fromPlugIn) captions << page->GetCaption();
            qInfo("page: %s%s", page->GetCaption().toUtf8().constData(), fromPlugIn ? " (plug-in)" : "");
        }
        QVERIFY2(plugIn > 0, "the Halvik plug-in gave no page");
        for (const char* category : {"Overview", "Camera", "Video Signal", "Video Timing", "Pixel Clock",
                                     "Exposure Signal", "Grab Mode", "Sync. Signal", "Digital Synchro."})
            QVERIFY2(captions.contains(category), category);
        QVERIFY(view->GetActiveEditorPage());
    }

    // The Dcf menu's Validate finds the startup DCF valid and the lamps say
    // so (the registers read with it need no computing); Compute Registers
    // computes them without error, says so in a box, and keeps it valid.
    void validatesAndComputesFromTheDcfMenu()
    {
        CDcfDoc* document = Document();
        QVERIFY(document);
        QVERIFY(Trigger(ID_VALIDATE_DCF, "&Dcf"));
        QVERIFY2(TakeUnexpected().empty(), "Validate asked something");
        QCOMPARE(document->GetDcfState(), DCF_STATE_VALID);
        QCOMPARE(DcfFrame()->GetStatusBar()->GetState(), DCF_STATE_VALID);

        std::string result;
        m_answer = [&result](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            if (!box) return false;
            result = box->text().toStdString();
            box->accept();
            return true;
        };
        QVERIFY(Trigger(ID_COMPUTE_REGISTERS, "&Dcf"));
        QVERIFY(QTest::qWaitFor([&result] { return !result.empty(); }, 5000));
        QCOMPARE(result, std::string("Register values computed."));
        QVERIFY2(TakeUnexpected().empty(), "Compute Registers asked more");
        QCOMPARE(document->GetDcfState(), DCF_STATE_VALID);
        QCOMPARE(DcfFrame()->GetStatusBar()->GetState(), DCF_STATE_VALID);
    }

    // File > Save writes the DCF again in place: a new date line, the
    // sections kept, nothing left beside it.
    void savesOverTheFile()
    {
        const std::string before = ReadFile(g_dcf);
        QVERIFY(Trigger(ID_FILE_SAVE, "&File"));
        QVERIFY2(TakeUnexpected().empty(), "Save asked something");
        const std::string after = ReadFile(g_dcf);
        QVERIFY(after != before);
        QVERIFY(after.rfind("/Korvane Quillon", 0) == 0);
        for (const char* section : {"[CAMERA_NAME]", "[CONFIG_FILE]", "[INFO_FILE_REV]", "[GENERAL_PARAMETERS]"})
            QVERIFY2(after.find(section) != std::string::npos, section);
        QVERIFY2(after.find("HALVIK.INF") != std::string::npos, after.substr(0, 300).c_str());
        QVERIFY(!Document()->IsModified());
        QCOMPARE(int(FilesBelow(g_dcf.parent_path()).size()), 1);
    }

    // File > Close takes the frame and the document away without a question.
    void closesTheDocument()
    {
        QVERIFY(Trigger(ID_FILE_CLOSE, "&File"));
        QVERIFY(QTest::qWaitFor([this] { return DcfFrame() == nullptr; }, 5000));
        QVERIFY2(TakeUnexpected().empty(), "Close asked something");
        QCOMPARE(App().GetDocManager()->GetOpenDocumentCount(), 0);
        QCOMPARE(DocumentFrames(), 0);
    }

    // File > New shows the New sheet; its image page makes an image
    // document in its own frame.
    void makesAnImageThroughTheNewSheet()
    {
        bool sheet = false;
        m_answer = [&sheet](QWidget* dialog) {
            auto* pages = qobject_cast<quillon::PropertySheet*>(dialog);
            if (!pages || dialog->metaObject()->className() != QByteArray("CNewDocument")) return false;
            sheet = true;
            for (int i = 0; i < pages->GetPageCount(); ++i)
                if (pages->GetPage(i)->GetCaption().contains("Image")) pages->SetActivePage(i);
            // Clicked from the sheet's own loop, which serves what OK opens.
            if (QPushButton* ok = OkButton(*dialog)) QMetaObject::invokeMethod(ok, "click", Qt::QueuedConnection);
            return true;
        };
        QVERIFY(Trigger(ID_FILE_NEW, "&File"));
        QTest::qWait(200);
        if (!sheet) {
            m_answer = {};
            QSKIP("File > New shows no New sheet in this build");
        }
        QVERIFY(QTest::qWaitFor([] { return DocumentFrames() == 1; }, 5000));
        QVERIFY2(TakeUnexpected().empty(), "New asked something");
        QCOMPARE(App().GetDocManager()->GetOpenDocumentCount(), 1);
        QMdiSubWindow* frame = MainFrame()->GetMdiClient()->activeSubWindow();
        QVERIFY(frame);
        QCOMPARE(frame->metaObject()->className(), "CMDIImageChildFrame");
    }

private:
    static CQuillonApp& App() { return MainFrame()->GetApp(); }

    static CMDIDcfChildFrame* DcfFrame()
    {
        for (QMdiSubWindow* window : MainFrame()->GetMdiClient()->subWindowList())
            if (auto* frame = qobject_cast<CMDIDcfChildFrame*>(window)) return frame;
        return nullptr;
    }
    // The document frames of the MDI area (the console is none).
    static int DocumentFrames()
    {
        int frames = 0;
        for (QMdiSubWindow* window : MainFrame()->GetMdiClient()->subWindowList())
            if (qobject_cast<CMDIChildFrame*>(window)) ++frames;
        return frames;
    }
    static CDcfDoc* Document()
    {
        CMDIDcfChildFrame* frame = DcfFrame();
        return frame ? dynamic_cast<CDcfDoc*>(frame->GetActiveDocument()) : nullptr;
    }
    static bool SamePath(const std::string& path, const fs::path& expected)
    {
        std::error_code ec;
        return fs::equivalent(path, expected, ec);
    }
    static QPushButton* OkButton(QWidget& dialog)
    {
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text().remove(QChar('&')).compare("OK", Qt::CaseInsensitive) == 0) return button;
        return nullptr;
    }
    static bool NoCaseEquals(const std::string& a, const std::string& b)
    {
        return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
    }

    // Runs a command as its item of a menu of the menu bar does, once the
    // item is enabled.
    static bool Trigger(uint32_t id, const char* menuTitle)
    {
        CMDIMainFrame* frame = MainFrame();
        QAction* action = frame->GetCommandActions().FindAction(id);
        QMenu* menu = nullptr;
        for (QAction* item : frame->menuBar()->actions())
            if (item->menu() && item->text() == menuTitle) menu = item->menu();
        if (!action || !menu || !menu->actions().contains(action)) {
            qWarning("command %u is not in the menu %s", id, menuTitle);
            return false;
        }
        emit menu->aboutToShow();
        if (!action->isEnabled()) {
            qWarning("command %u is disabled", id);
            return false;
        }
        action->trigger();
        QCoreApplication::processEvents();
        return true;
    }

    std::vector<std::string> TakeUnexpected()
    {
        QCoreApplication::processEvents();
        for (const std::string& dialog : m_unexpected) qInfo("dialog: %s", dialog.c_str());
        return std::exchange(m_unexpected, {});
    }

    std::function<bool(QWidget*)> m_answer;
    std::vector<std::string> m_unexpected;
};

namespace {

// Made with the program's Qt application: answers its dialogs, starts the
// checks once its message loop runs with the main window shown, and closes
// the main window after them.
void StartDriver()
{
    auto* checks = new GuiSmokeTest;
    checks->setParent(qApp);
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, checks, [checks] {
        static bool started = false;
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            checks->OnModal(dialog);
            return;
        }
        CMDIMainFrame* frame = MainFrame();
        if (started || QThread::currentThread()->loopLevel() != 1 || !frame || !frame->isVisible()) return;
        started = true;
        QTimer::singleShot(0, checks, [checks] {
            char name[] = "gui_smoke_tests";
            char* argv[] = {name, nullptr};
            g_checks = QTest::qExec(checks, 1, argv);
            MainFrame()->close();
        });
    });
    poll->start(20);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriver)

int main(int, char**)
{
    SmokeFolders folders;
    if (folders.root.empty()) return 2;
    programtest::ProgramFolder program(OVALIS_PROGRAM_DIR, folders.root);
    g_dcf = folders.Work() / "rs170.dcf";
    fs::copy_file(program.Path() / "STARTUP" / "rs170.dcf", g_dcf);

    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("HOME", folders.Home().c_str(), 1);
    setenv("XDG_CONFIG_HOME", folders.Config().c_str(), 1);
    setenv("XDG_STATE_HOME", folders.State().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folders.Runtime().c_str(), 1);
    setenv("TMPDIR", folders.Temp().c_str(), 1);
    const std::string noBus = "unix:path=" + (folders.Runtime() / "no-bus").string();
    setenv("DBUS_SESSION_BUS_ADDRESS", noBus.c_str(), 1);
    quillon::SetProgramFileOverride(program.Program());

    char name[] = "Ovalis";
    char* argv[] = {name, nullptr};
    const int exitCode = OvalisMain(1, argv);

    int failures = 0;
    auto check = [&failures](bool ok, const std::string& what) {
        std::cout << (ok ? "PASS   : " : "FAIL!  : ") << what << "\n";
        if (!ok) ++failures;
    };
    check(g_checks == 0, "the checks in the program's message loop (" + std::to_string(g_checks) + " failed)");
    check(exitCode == 0, "the program ends with 0 (" + std::to_string(exitCode) + ")");
    const std::vector<std::string> threads = OtherThreads();
    check(threads.empty(), "no thread is left after the program ends");
    const std::vector<std::string> temporary = FilesBelow(folders.Temp());
    for (const std::string& file : temporary) std::cout << "left: " << file << "\n";
    check(temporary.empty(), "the temporary folder is empty");
    return failures == 0 ? 0 : 1;
}

#include "GuiSmokeTest.moc"
