// Message boxes, help, file dialogs, colours and the numeric locale.

#include <QAbstractButton>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/LogSink.h"
#include "platform/ProgramDir.h"
#include "platform/qt/Colors.h"
#include "platform/qt/FileDialog.h"
#include "platform/qt/GuiBridge.h"
#include "platform/qt/Help.h"
#include "platform/qt/MessageBox.h"
#include "QtTestSupport.h"

using namespace quillon;
using quillon::test::TempDir;
using quillon::test::WriteFile;

namespace {

// Takes the URLs the desktop would open.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    // Qt calls the slot by its name, so "Open" must stay a slot with this exact spelling and take
    // a QUrl. From here on file URLs land in the list instead of starting a browser.
    UrlCatcher() { QDesktopServices::setUrlHandler("file", this, "Open"); }
    // The handler is registered for the whole process and has to go before the object it points
    // to.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("file"); }
    QList<QUrl> urls;

public slots:
    void Open(const QUrl& url) { urls.append(url); }
};

// What a message box looked like while it was open, copied out so that the test can compare it
// after the box has closed.
struct SeenBox {
    QString text, caption;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

}  // namespace

class BridgeServicesTest : public QObject {
    Q_OBJECT

private slots:
    // One bridge serves the whole run; the locale test replaces it with a new one.
    void initTestCase() { m_bridge = std::make_unique<GuiBridge>(); }
    void cleanupTestCase() { m_bridge.reset(); }

    void init()
    {
        m_dir = std::make_unique<TempDir>();
        // No file named "Ovalis" is written. The override supplies just the folder and the program
        // name, from which "help/Ovalis" follows.
        SetProgramFileOverride(m_dir->Path() / "Ovalis");
        WriteFile(*m_dir / "help/Ovalis/index.html", "<html>start</html>");
        WriteFile(*m_dir / "help/Ovalis/tips.html", "<html>tips</html>");
        // A line maps a context number, hex or decimal, to a page with an optional anchor, parted
        // by a tab or a space. "missing.html" is deliberately not created, so context 0x30007 has
        // an entry but no page.
        WriteFile(*m_dir / "help/Ovalis/contexts.txt",
                  "# context  page\n0x20FA2\ttips.html#next\n200001 tips.html\n0x30007\tmissing.html\n");
    }
    void cleanup()
    {
        // These settings outlast a test, and a failing check returns from the test early, so they
        // are put back here rather than at the end of the test. The override is cleared before the
        // folder it points into is removed.
        SetBatchMode(false);
        ResetLogSinkForTests();
        SetProgramFileOverride({});
        m_dir.reset();
    }

    // A default of 0 means none was given, and the first button answers: Retry for retry/cancel.
    // The same happens if the default is not among the buttons, so OK/Cancel with IDNO gives IDOK.
    void batchBoxAnswersItsDefault_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("answer");
        QTest::newRow("ok") << int(BoxButtons::Ok) << 0 << IDOK;
        QTest::newRow("yes/no, no") << int(BoxButtons::YesNo) << IDNO << IDNO;
        QTest::newRow("yes/no/cancel, cancel") << int(BoxButtons::YesNoCancel) << IDCANCEL << IDCANCEL;
        QTest::newRow("retry/cancel, none given") << int(BoxButtons::RetryCancel) << 0 << IDRETRY;
        QTest::newRow("ok/cancel, default not among them") << int(BoxButtons::OkCancel) << IDNO << IDOK;
        QTest::newRow("abort/retry/ignore, ignore") << int(BoxButtons::AbortRetryIgnore) << IDIGNORE << IDIGNORE;
    }

    // Batch mode shows nothing: the default answers, the text goes to stderr
    // and, with the log switch, to the log file.
    void batchBoxAnswersItsDefault()
    {
        QFETCH(int, buttons);
        QFETCH(int, defaultButton);
        QFETCH(int, answer);
        SetBatchMode(true);
        SetLogSwitches({true, false, false});
        // Nothing should be there to close. The answerer is present so that a box shown by mistake
        // is dismissed instead of blocking the run.
        test::ModalAnswerer answerer([](QWidget* w) { w->close(); });
        test::StderrCapture err;
        QCOMPARE(MessageBox("The DCF has errors.", "Generate", static_cast<BoxButtons>(buttons), BoxIcon::Warning,
                            defaultButton, 1234),
                 answer);
        QCOMPARE(err.Text(), std::string("Generate: The DCF has errors.\n"));
        // Pending events are handled first, giving the answerer its chance to run before the check
        // that it met no window.
        QCoreApplication::processEvents();
        QVERIFY(!answerer.Answered());
        QVERIFY(test::ReadFile(GetLogFilePath()).find("Generate: The DCF has errors.\n") != std::string::npos);
    }

    // A shown box has the buttons, default, icon, caption and text asked for,
    // and answers the button chosen.
    void shownBoxAnswersTheChosenButton()
    {
        SeenBox seen;
        // This runs while MessageBox is still waiting in its modal loop. The state is copied
        // before the click, since the click ends the box.
        test::ModalAnswerer answerer([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            seen = {box->text(), box->windowTitle(), box->standardButtons(),
                    box->standardButton(box->defaultButton()), box->icon()};
            box->button(QMessageBox::Yes)->click();
        });
        // The default is No but Yes is clicked, so the answer IDYES can come just from the click.
        // The empty caption is shown as "Quillon".
        QCOMPARE(MessageBox("Close all documents without saving changes?", "", BoxButtons::YesNoCancel,
                            BoxIcon::Question, IDNO, 32000),
                 IDYES);
        QCOMPARE(seen.text, QString("Close all documents without saving changes?"));
        QCOMPARE(seen.caption, QString("Quillon"));
        QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(seen.defaultButton, QMessageBox::No);
        QCOMPARE(seen.icon, QMessageBox::Question);
    }

    // F1 in a box opens the program's help at the prompt's context.
    void helpKeyInBoxOpensThePromptTopic()
    {
        // The context is the prompt number added to 0x30000: prompt 32000 is 0x7D00, which gives
        // 0x37D00. This file replaces the one written in init.
        WriteFile(*m_dir / "help/Ovalis/contexts.txt", "0x37D00\ttips.html#closeall\n");
        UrlCatcher urls;
        // F1 leaves the box open, so Escape is needed to end it and let MessageBox return.
        test::ModalAnswerer answerer([](QWidget* box) {
            QTest::keyClick(box, Qt::Key_F1);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        MessageBox("Close all?", "", BoxButtons::OkCancel, BoxIcon::Question, IDCANCEL, 32000);
        QCOMPARE(urls.urls.size(), 1);
        QCOMPARE(urls.urls[0].fileName(), QString("tips.html"));
        QCOMPARE(urls.urls[0].fragment(), QString("closeall"));
    }

    // A context without an entry and one whose page does not exist both fall back to the start
    // page, without an anchor. The last row shows that the help file's name is matched to its
    // folder without case.
    void helpContextPicksItsPage_data()
    {
        QTest::addColumn<QString>("helpFile");
        QTest::addColumn<uint>("context");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("hex context with anchor") << "Ovalis.HLP" << 0x20FA2u << "tips.html" << "next";
        QTest::newRow("decimal context") << "Ovalis.HLP" << 200001u << "tips.html" << "";
        QTest::newRow("unmapped context") << "Ovalis.HLP" << 7u << "index.html" << "";
        QTest::newRow("mapped to a missing page") << "Ovalis.HLP" << 0x30007u << "index.html" << "";
        QTest::newRow("name in another case") << "OVALIS.hlp" << 0x20FA2u << "tips.html" << "next";
    }

    void helpContextPicksItsPage()
    {
        QFETCH(QString, helpFile);
        QFETCH(uint, context);
        QFETCH(QString, page);
        QFETCH(QString, fragment);
        // The name has no folder, so the pages are looked for below the program folder set in
        // init.
        std::optional<QUrl> url = ResolveHelpTopic(helpFile.toStdString(), context);
        QVERIFY(url);
        QCOMPARE(url->fileName(), page);
        QCOMPARE(url->fragment(), fragment);
    }

    // A help file with a folder has its pages below that folder.
    void helpFileWithFolderUsesThatFolder()
    {
        TempDir board;
        WriteFile(board / "help/TARSEL/index.html", "tarsel");
        // "TARSEL.HLP" itself is not created: what counts is the folder "help/TARSEL" beside it.
        // There is no context list, so 0x20001 leads to the start page. "OTHER.HLP" has no such
        // folder and gives no URL at all.
        std::optional<QUrl> url = ResolveHelpTopic(board / "TARSEL.HLP", 0x20001);
        QVERIFY(url);
        QCOMPARE(QString::fromStdString(board.Path().string()) + "/help/TARSEL/index.html", url->toLocalFile());
        QVERIFY(!ResolveHelpTopic(board / "OTHER.HLP", 0x20001));
    }

    // A missing help file is told, naming the file and where its pages
    // should be, and nothing is opened.
    void missingHelpFileIsTold()
    {
        UrlCatcher urls;
        // Batch mode sends the message to stderr, where the capture can read it, and no box has to
        // be answered.
        SetBatchMode(true);
        test::StderrCapture err;
        QVERIFY(!OpenHelp("FENNIX.HLP", 0x20001));
        QVERIFY(urls.urls.isEmpty());
        std::string text = err.Text();
        QVERIFY2(text.find("\"FENNIX.HLP\" was not found") != std::string::npos, text.c_str());
        QVERIFY2(text.find((m_dir->Path() / "help/FENNIX").string()) != std::string::npos, text.c_str());
    }

    void programHelpOpensTheContextPage()
    {
        UrlCatcher urls;
        // The help file is not named here: it follows from the program name, "Ovalis" through the
        // override.
        QVERIFY(OpenProgramHelp(0x20FA2));
        QCOMPARE(urls.urls.size(), 1);
        QCOMPARE(urls.urls[0].toLocalFile(), QString::fromStdString((m_dir->Path() / "help/Ovalis/tips.html").string()));
    }

    void fileDialogGivesTheChosenPath()
    {
        WriteFile(*m_dir / "cam.dcf", "x");
        QString chosen = QString::fromStdString((m_dir->Path() / "cam.dcf").string());
        // The dialog's type is checked because this works on Qt's own dialog widget; a native
        // system dialog could not be driven this way.
        test::ModalAnswerer answerer([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QString("Open Digitizer Configuration file"));
            QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
            dialog->selectFile(chosen);
            // accept is protected in QFileDialog, so it is called by name through the meta-object
            // system.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        QCOMPARE(QString::fromStdString(PromptForFileName(FileDialogKind::Open, "Open Digitizer Configuration file",
                                                          "DCF files (*.dcf)", m_dir->Path().string())),
                 chosen);
    }

    void cancelledOrBatchFileDialogGivesNothing()
    {
        // A cancelled dialog gives an empty string, the same result as batch mode below, so a
        // caller cannot tell the two apart.
        test::ModalAnswerer answerer([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
        QCOMPARE(PromptForFileName(FileDialogKind::Save, "Save", "All files (*)"), std::string());
        QVERIFY(answerer.Answered());
        SetBatchMode(true);
        // A second answerer starts with a clean record; the first has already answered the Save
        // dialog.
        test::ModalAnswerer unused([](QWidget* w) { w->close(); });
        QCOMPARE(PromptForFileName(FileDialogKind::Open, "Open", "All files (*)"), std::string());
        QCoreApplication::processEvents();
        QVERIFY(!unused.Answered());
    }

    // Red sits in the lowest byte, then green, then blue. 0x00123456 therefore has red 0x56, green
    // 0x34 and blue 0x12, the reverse of the usual web order.
    void colourValuesAreBlueGreenRed_data()
    {
        QTest::addColumn<uint>("colorRef");
        QTest::addColumn<QColor>("color");
        QTest::newRow("red") << 0x000000FFu << QColor(255, 0, 0);
        QTest::newRow("yellow") << 0x0000FFFFu << QColor(255, 255, 0);
        QTest::newRow("mixed") << 0x00123456u << QColor(0x56, 0x34, 0x12);
        QTest::newRow("black") << 0u << QColor(0, 0, 0);
    }

    void colourValuesAreBlueGreenRed()
    {
        QFETCH(uint, colorRef);
        QFETCH(QColor, color);
        QCOMPARE(ToQColor(colorRef), color);
        QCOMPARE(ToColorRef(color), colorRef);
        // The top byte is ignored and must not end up as transparency. It is not kept either, so
        // the round trip above uses values where it is zero.
        QCOMPARE(ToQColor(colorRef | 0xFF000000u), color);
    }

    // Qt's start sets the locale from the environment; the bridge puts the
    // numbers back to "C" and leaves the rest.
    void bridgeRestoresNumericLocale()
    {
        // The old bridge goes first, so that the German locale is in force when the new one is
        // built and its constructor has something to put back.
        m_bridge.reset();
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) QSKIP("de_DE.UTF-8 is not available");
        m_bridge = std::make_unique<GuiBridge>();
        QCOMPARE(std::string(std::setlocale(LC_NUMERIC, nullptr)), std::string("C"));
        QCOMPARE(std::string(std::setlocale(LC_CTYPE, nullptr)), std::string("de_DE.UTF-8"));
        char text[16];
        // With German numbers this would print "1,5", which code reading or writing numbers with a
        // point could not use.
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        QCOMPARE(std::string(text), std::string("1.5"));
        // The locale belongs to the whole process, so it is put back to "C" here.
        std::setlocale(LC_ALL, "C");
    }

private:
    std::unique_ptr<GuiBridge> m_bridge;
    std::unique_ptr<TempDir> m_dir;
};

QTEST_MAIN(BridgeServicesTest)
#include "BridgeServicesTest.moc"
