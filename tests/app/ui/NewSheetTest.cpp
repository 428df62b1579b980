// The New sheet over a started application (offscreen): the pages of the
// templates available on the active system, the DCF page's list, its
// browsed files and its result, the image page's defaults, checks and
// stored choice, and a page's OK making the document only when shown.

#include "ShellTestSupport.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QTimer>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

#include "app/AppStrings.h"
#include "app/core/System.h"
#include "app/core/SystemManager.h"
#include "app/ui/NewDCF.h"
#include "app/ui/NewDocument.h"
#include "app/ui/NewImage.h"
#include "tests/platform/qt/QtTestSupport.h"

using shelltest::GuiAppRun;
using shelltest::TestShellDocument;

namespace {

constexpr uint32_t ID_FILE_NEW = 57600;

QStringList ListTexts(const QListWidget& list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row) texts << list.item(row)->text();
    return texts;
}

// Runs the New command; the handler works the sheet from inside its loop.
void RunNew(GuiAppRun& run, const std::function<void(CNewDocument&)>& handler)
{
    quillon::test::ModalAnswerer answer([&](QWidget* modal) {
        auto* sheet = dynamic_cast<CNewDocument*>(modal);
        QVERIFY(sheet);
        handler(*sheet);
    });
    run.Frame().RunCommand(ID_FILE_NEW);
    QVERIFY(answer.Answered());
}

// Chooses the file in the next file dialog, from inside its loop.
struct FileDialogAnswer : QObject {
    explicit FileDialogAnswer(const std::string& path)
    {
        connect(&timer, &QTimer::timeout, this, [this, path] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            timer.stop();
            title = dialog->windowTitle();
            dialog->selectFile(QString::fromStdString(path));
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        });
        timer.start(2);
    }
    QTimer timer;
    QString title;
};

void PressOk(CNewDocument& sheet) { sheet.OnCommand(IDOK, BN_CLICKED, nullptr); }

}  // namespace

class NewSheetTest : public QObject {
    Q_OBJECT

private slots:
    void dcfPageListsFormatsAndBrowsedFiles();
    void imagePageFillsFromDefaultsAndChecksValues();
    void onlyTheShownPageMakesTheDocument();
};

void NewSheetTest::dcfPageListsFormatsAndBrowsedFiles()
{
    GuiAppRun run({}, {}, {"formats=Q_RS170,Q_CCIR,NTSC_OWN"});
    QVERIFY(run.Start());
    QVERIFY(run.Manager().ChooseDefaultSystem());  // a device lists its formats
    auto* page = dynamic_cast<CNewDCF*>(run.docTemplate->GetNewPage());
    QVERIFY(page);
    run.folder.Write("Wide.tst", "");
    const std::string browsed = (run.folder.Path() / "Wide.tst").string();

    RunNew(run, [&](CNewDocument& sheet) {
        QCOMPARE(sheet.GetPageCount(), 1);
        QCOMPARE(sheet.windowTitle().toStdString(), AppString(CNewDCF::IDS_CAPTION));
        auto* list = qobject_cast<QListWidget*>(page->GetDlgItem(CNewDCF::IDC_FORMAT_LIST));
        QCOMPARE(ListTexts(*list), (QStringList{"RS170", "CCIR"}));
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(page->GetDlgItem(CNewDCF::IDC_BROWSE)->isVisible());
        FileDialogAnswer dialog(browsed);
        qobject_cast<QPushButton*>(page->GetDlgItem(CNewDCF::IDC_BROWSE))->click();
        QCOMPARE(dialog.title.toStdString(), AppString(CNewDCF::IDS_CAPTION));
        QCOMPARE(ListTexts(*list).last(), QString::fromStdString(browsed));
        QCOMPARE(list->currentRow(), 2);
        PressOk(sheet);
    });
    // Not a DCF name: a format name of that text.
    QCOMPARE(page->GetResult(), "Q_" + QString::fromStdString(browsed).toUpper().toStdString());
    QCOMPARE(run.docTemplate->GetDocuments().size(), size_t(1));

    // A DCF file comes back as its path, case kept.
    run.folder.Write("cam.dcf", "");
    const std::string dcf = (run.folder.Path() / "cam.dcf").string();
    RunNew(run, [&](CNewDocument& sheet) {
        FileDialogAnswer dialog(dcf);
        qobject_cast<QPushButton*>(page->GetDlgItem(CNewDCF::IDC_BROWSE))->click();
        PressOk(sheet);
    });
    QCOMPARE(page->GetResult(), dcf);

    // The browsed files are still offered; a format comes back with its prefix.
    RunNew(run, [&](CNewDocument& sheet) {
        auto* list = qobject_cast<QListWidget*>(page->GetDlgItem(CNewDCF::IDC_FORMAT_LIST));
        QCOMPARE(ListTexts(*list),
                 (QStringList{"RS170", "CCIR", QString::fromStdString(browsed), QString::fromStdString(dcf)}));
        list->setCurrentRow(1);
        PressOk(sheet);
    });
    QCOMPARE(page->GetResult(), std::string("Q_CCIR"));
    QCOMPARE(run.docTemplate->GetDocuments().size(), size_t(3));

    // Cancel makes nothing.
    RunNew(run, [](CNewDocument& sheet) { sheet.OnCommand(IDCANCEL, BN_CLICKED, nullptr); });
    QCOMPARE(run.docTemplate->GetDocuments().size(), size_t(3));
}

void NewSheetTest::imagePageFillsFromDefaultsAndChecksValues()
{
    GuiAppRun run({}, {}, {}, true);
    QVERIFY(run.Start());
    CDynViewDocTemplate* images = run.app->GetImageTemplate();
    QVERIFY(images);
    CSystem* system = run.Manager().GetActiveSystem();
    system->SetDefaultImageFormat({320, 240, 1, 16, Q_SIGNED, 0x10});

    QString refused;
    RunNew(run, [&](CNewDocument& sheet) {
        QCOMPARE(sheet.GetPageCount(), 2);
        auto* page = dynamic_cast<CNewImage*>(images->GetNewPage());
        QVERIFY(sheet.SetActivePage(page));
        QCOMPARE(sheet.windowTitle().toStdString(), AppString(CNewImage::IDS_CAPTION));
        // No digitizer answered: the stored defaults, nothing to fill from.
        QVERIFY(!page->GetDlgItem(CNewImage::IDC_FILL)->isVisible());
        auto* sizeX = qobject_cast<QSpinBox*>(page->GetDlgItem(CNewImage::IDC_SIZE_X));
        auto* bands = qobject_cast<QSpinBox*>(page->GetDlgItem(CNewImage::IDC_BANDS));
        QCOMPARE(sizeX->value(), 320);
        QVERIFY(qobject_cast<QAbstractButton*>(page->GetDlgItem(CNewImage::IDC_SIGNED))->isChecked());
        QVERIFY(qobject_cast<QAbstractButton*>(page->GetDlgItem(CNewImage::IDC_FOR_PROCESSING))->isChecked());
        QVERIFY(!qobject_cast<QAbstractButton*>(page->GetDlgItem(CNewImage::IDC_FOR_DISPLAY))->isChecked());

        // Two bands are refused with 1121; the sheet stays.
        bands->setValue(2);
        quillon::test::ModalAnswerer box([&](QWidget* modal) {
            auto* message = qobject_cast<QMessageBox*>(modal);
            refused = message ? message->text() : QString();
            if (message) message->accept();
        });
        PressOk(sheet);
        QVERIFY(box.Answered());
        QVERIFY(sheet.isVisible());
        bands->setValue(3);
        sizeX->setValue(1024);
        qobject_cast<QAbstractButton*>(page->GetDlgItem(CNewImage::IDC_FOR_DISPLAY))->setChecked(true);
        PressOk(sheet);
    });
    QCOMPARE(refused.toStdString(), AppString(CNewImage::IDS_BAD_BANDS));
    QCOMPARE(images->GetDocuments().size(), size_t(1));
    QCOMPARE(run.docTemplate->GetDocuments().size(), size_t(0));
    // The choice is the next image's default.
    ImageFormat stored;
    system->GetDefaultImageFormat(false, stored);
    QCOMPARE(stored, (ImageFormat{1024, 240, 3, 16, Q_SIGNED, 0x30}));
}

void NewSheetTest::onlyTheShownPageMakesTheDocument()
{
    GuiAppRun run({}, {}, {}, true);
    QVERIFY(run.Start());
    CDynViewDocTemplate* images = run.app->GetImageTemplate();
    ImageFormat before;
    run.Manager().GetActiveSystem()->GetDefaultImageFormat(false, before);
    RunNew(run, [&](CNewDocument& sheet) {
        // The image page was shown, then the DCF page took its place.
        auto* image = dynamic_cast<CNewImage*>(images->GetNewPage());
        QVERIFY(sheet.SetActivePage(image));
        qobject_cast<QSpinBox*>(image->GetDlgItem(CNewImage::IDC_SIZE_X))->setValue(99);
        QVERIFY(sheet.SetActivePage(dynamic_cast<CNewDCF*>(run.docTemplate->GetNewPage())));
        PressOk(sheet);
    });
    QCOMPARE(run.docTemplate->GetDocuments().size(), size_t(1));
    QCOMPARE(images->GetDocuments().size(), size_t(0));
    ImageFormat after;
    run.Manager().GetActiveSystem()->GetDefaultImageFormat(false, after);
    QCOMPARE(after, before);

    // New DCF offers the DCF page alone.
    quillon::test::ModalAnswerer answer([&](QWidget* modal) {
        auto* sheet = dynamic_cast<CNewDocument*>(modal);
        QCOMPARE(sheet->GetPageCount(), 1);
        QVERIFY(dynamic_cast<CNewDCF*>(sheet->GetPage(0)));
        sheet->OnCommand(IDCANCEL, BN_CLICKED, nullptr);
    });
    run.Frame().RunCommand(32796);
    QVERIFY(answer.Answered());
}

QTEST_MAIN(NewSheetTest)
#include "NewSheetTest.moc"
