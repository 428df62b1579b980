// The interpreter's dialogs: the command buttons' lines and the paths.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "interp/ui/InterButtonsDlg.h"
#include "interp/ui/InterSetupDlg.h"
#include "platform/qt/ControlId.h"
#include "tests/platform/qt/QtTestSupport.h"

// Runs the interpreter's modal dialogs without a user. Each test builds a dialog from known values
// and then a ModalAnswerer, whose callback gets the open modal widget, checks and edits its
// controls by id, and clicks OK or Cancel. The answerer has to exist before DoModal, because the
// test goes on only once the dialog has closed. After that the test compares the result code and
// the values read back from the dialog object.
class InterDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void theButtonsDialogEditsTheThreeLines()
    {
        CInterButtonsDlg dialog({"a", "b", "c"}, nullptr);
        quillon::test::ModalAnswerer answer([](QWidget* modal) {
            // The lines have consecutive ids, so IDC_FIRST_LINE + 1 is the second one, which
            // starts as "b". The static_cast checks nothing: the id must belong to a QLineEdit.
            auto* second = static_cast<QLineEdit*>(quillon::GetDlgItem(modal, CInterButtonsDlg::IDC_FIRST_LINE + 1));
            QCOMPARE(second->text(), QStringLiteral("b"));
            QCOMPARE(second->maxLength(), CInterButtonsDlg::kMaxLine);
            // Its pictures "USER2U" and "USER2D" show in place of the caption.
            auto* user2 = static_cast<QPushButton*>(quillon::GetDlgItem(modal, CInterButtonsDlg::IDC_FIRST_BUTTON + 2));
            QVERIFY(user2->text().isEmpty());
            QVERIFY(!user2->icon().isNull());
            second->setText(QStringLiteral("QbufClear ActIm 0"));
            static_cast<QPushButton*>(quillon::GetDlgItem(modal, IDOK))->click();
        });
        QCOMPARE(dialog.DoModal(), IDOK);
        QCOMPARE(dialog.Lines(), (std::array<std::string, 3>{"a", "QbufClear ActIm 0", "c"}));
    }

    void theSetupDialogsEditThePaths()
    {
        for (bool startup : {false, true}) {
            InterPaths paths{"/p/QORINTER.INI", "/p/HELP", "/p/IMAGES"};
            std::unique_ptr<CInterSetupDlg> dialog = startup ? std::make_unique<CInterStartupDlg>(paths, nullptr)
                                                             : std::make_unique<CInterSetupDlg>(paths, nullptr);
            quillon::test::ModalAnswerer answer([startup](QWidget* modal) {
                auto* message = qobject_cast<QLabel*>(quillon::GetDlgItem(modal, CInterStartupDlg::IDC_MESSAGE));
                // qobject_cast gives null for a missing control, so this one check covers both
                // passes: the label must exist in the startup dialog and must not in the plain
                // one.
                QCOMPARE(message != nullptr, startup);
                if (message)
                    QVERIFY(message->text().startsWith("Unable to find the interpreter startup file\n"));
                auto* help = static_cast<QLineEdit*>(quillon::GetDlgItem(modal, CInterSetupDlg::IDC_HELP_PATH));
                QCOMPARE(help->text(), QStringLiteral("/p/HELP"));
                help->setText(QStringLiteral("/q/HELP"));
                static_cast<QPushButton*>(quillon::GetDlgItem(modal, IDOK))->click();
            });
            QCOMPARE(dialog->DoModal(), IDOK);
            QCOMPARE(dialog->Paths().helpFolder, std::string("/q/HELP"));
            // Only the help path was edited, so the startup file must come back as it was passed
            // in.
            QCOMPARE(dialog->Paths().startupFile, std::string("/p/QORINTER.INI"));
        }
    }

    void cancelKeepsTheValues()
    {
        CInterSetupDlg dialog({"s", "h", "i"}, nullptr);
        quillon::test::ModalAnswerer answer([](QWidget* modal) {
            static_cast<QLineEdit*>(quillon::GetDlgItem(modal, CInterSetupDlg::IDC_IMAGE_PATH))->setText("x");
            static_cast<QPushButton*>(quillon::GetDlgItem(modal, IDCANCEL))->click();
        });
        QCOMPARE(dialog.DoModal(), IDCANCEL);
        // The typed "x" is dropped on Cancel, and Paths still gives the "i" from the constructor.
        QCOMPARE(dialog.Paths().imageFolder, std::string("i"));
    }
};

QTEST_MAIN(InterDialogsTest)

#include "InterDialogsTest.moc"
